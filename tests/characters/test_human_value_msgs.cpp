// The bar, heal, hostile, amount, progress and gold messages (385, 394, 403, 463, 823, 943): HP and MP cut to
// their maxima, the auto-attack target, revival, the own status panel, the heal label, the skill bar's
// update 888 byte for byte; and every short size of every message of these handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_chat_msgs.h"
#include "characters/kx_human_move_msgs.h"
#include "characters/kx_human_status_msgs.h"
#include "characters/kx_human_value_msgs.h"
#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "scenes/select_char_messages.h"
#include "test_human_request_fixture.h"
#include "test_human_value_builders.h"
#include "ui/s_button.h"
#include "ui/s_list_box.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"
#include "world/kx_font3.h"

namespace {

using humanmsg::Values;

// Feeds finished messages to KXHuman through OnPacketEvent and checks what they leave behind in
// the score, the bars, the own record, the status panel and the sent messages. ValueMsgsTest
// prepares this: it hooks the panel refresh with a counter, clears the status links and offers
// helpers that add characters and panel controls. Own and Add decide the main distinction, because
// several messages touch the record and panel only when the receiver is the field's own character.
// Controls are looked up by id, so a test adds those it wants filled before it delivers.
constexpr uint16_t kOwnId = 7;
constexpr uint16_t kOtherId = 5;
// The value the status panel bars start with.
constexpr int32_t kUntouched = 7;

// Kept at namespace scope so that the hook lambda can count without capturing anything. SetUp sets
// it to zero, since it would otherwise carry over from test to test.
int g_nPanelRefreshes = 0;

class ValueMsgsTest : public requesttest::RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        // The hooks are global, so the full set is kept here and restored in TearDown; otherwise
        // later tests would go on calling this counter.
        m_SavedHooks = g_FieldItemHooks;
        g_FieldItemHooks.RefreshStatusPanel = [](int32_t) { ++g_nPanelRefreshes; };
        g_nPanelRefreshes = 0;
        g_HumanStatusLinks = HumanStatusLinks{};
        // The progress test depends on this choice: the gold is expected in entry 1 of the
        // character list, 4 bytes after the first value.
        m_pManager->m_bySelectedCharacter = 1;
        g_nGameTime = 50000;
    }
    void TearDown() override {
        g_HumanStatusLinks = HumanStatusLinks{};
        g_FieldItemHooks = m_SavedHooks;
        RequestTest::TearDown();
    }
    // The maxima of 100 HP and 50 MP are what the expected cut values rest on. The character is
    // handed to the object group through AddChild, and the tests do not delete it themselves.
    KXHuman* Add(uint16_t wId) {
        auto* p = new KXHuman(m_pField);
        p->m_nValue = wId;
        p->m_Score.m_nMaxHp = 100;
        p->m_Score.m_nMaxMp = 50;
        // Wide enough that the bars show every value a test sends.
        for (SProgressBar* pBar :
             {static_cast<SProgressBar*>(p->m_pHpBar.Get()), static_cast<SProgressBar*>(p->m_pMpBar.Get())}) {
            if (pBar != nullptr) {
                pBar->SetMaximum(1000);
            }
        }
        m_pField->m_pObjectGroup->AddChild(p);
        return p;
    }
    // Making the character the field's m_pMyHuman is what turns it into the own one; the id alone
    // does not. The name is set because the status panel shows it.
    KXHuman* Own() {
        KXHuman* p = Add(kOwnId);
        std::strcpy(p->m_szName, "Hero");
        m_pField->m_pMyHuman = p;
        return p;
    }
    // The type is read back from the message header, so the type passed to the handler and the one
    // in the bytes cannot differ.
    static int Deliver(KXHuman* p, const std::vector<uint8_t>& v) {
        return p->OnPacketEvent(GetMsgType(v.data()), v.data());
    }
    template <class T> T* AddControl(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Starts at 7 of 1000, so a test can tell a bar that was never written from one that was set
    // to 0.
    SProgressBar* AddBar(int32_t nId) {
        return AddControl(new SProgressBar(-1, kUntouched, 1000, 0, 0, 50, 8, 0xFFFFFFFF, 0, 0), nId);
    }
    SText* AddText(int32_t nId) { return AddControl(new SText(-2, "?", 0xFFFFFFFF, 0, 0, 80, 16, 0, 0, 0, 0), nId); }

    FieldItemHooks m_SavedHooks;
};

// --- 385 ---

struct BarsCase {
    const char* szName;
    int32_t nHp;
    int32_t nMp;
    int32_t nShownHp;
    int32_t nShownMp;
};

// Only the upper side is cut: 150 HP becomes 100 and 70 MP becomes 50, but -5 HP is stored as it
// came. The bar is different and shows 0 for that -5.
class BarsTest : public ValueMsgsTest, public ::testing::WithParamInterface<BarsCase> {};

const BarsCase kBarsCases[] = {
    {"WithinTheMaxima", 80, 40, 80, 40},
    {"AboveTheMaximaIsCut", 150, 70, 100, 50},
    {"ZeroAndNegativeStay", -5, 0, -5, 0},
};

TEST_P(BarsTest, HpAndMpAreStoredAndShownCutToTheirMaxima) {
    const BarsCase& c = GetParam();
    KXHuman* p = Add(kOtherId);
    EXPECT_EQ(Deliver(p, Values(385, kOtherId, 28, {c.nHp, c.nMp, 0, 0})), 1);
    EXPECT_EQ(p->m_Score.m_nHp, c.nShownHp);
    EXPECT_EQ(p->m_Score.m_nMp, c.nShownMp);
    ASSERT_TRUE(p->m_pHpBar && p->m_pMpBar);
    // A bar shows nothing below 0.
    EXPECT_EQ(p->m_pHpBar->m_nValue, std::max(c.nShownHp, 0));
    EXPECT_EQ(p->m_pMpBar->m_nValue, std::max(c.nShownMp, 0));
}

INSTANTIATE_TEST_SUITE_P(Values, BarsTest, ::testing::ValuesIn(kBarsCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Either value at or below zero is enough to drop the target, but only with auto-attack on and
// only if the target is the character the message is for. The last part covers that condition:
// zero HP for one character leaves another as the target.
TEST_F(ValueMsgsTest, TheAutoAttackTargetIsDroppedWhenItsHpOrMpReachZero) {
    struct Case {
        int32_t bAutoAttack;
        int32_t nHp;
        int32_t nMp;
        bool bDropped;
    };
    const Case kCases[] = {{1, 0, 10, true}, {1, 10, 0, true}, {1, -3, 10, true}, {1, 10, 10, false}, {0, 0, 0, false}};
    KXHuman* p = Add(kOtherId);
    for (const Case& c : kCases) {
        m_pField->m_bAutoAttack = c.bAutoAttack;
        // Set again for every case, because the cases that drop the target leave it null.
        m_pField->m_pAttackTarget = p;
        Deliver(p, Values(385, kOtherId, 28, {c.nHp, c.nMp}));
        EXPECT_EQ(m_pField->m_pAttackTarget == nullptr, c.bDropped) << c.bAutoAttack << " " << c.nHp << " " << c.nMp;
    }
    KXHuman* pOther = Add(kOtherId + 1);
    m_pField->m_bAutoAttack = 1;
    m_pField->m_pAttackTarget = pOther;
    Deliver(p, Values(385, kOtherId, 28, {0, 0}));
    EXPECT_EQ(m_pField->m_pAttackTarget, pOther);
    m_pField->m_pAttackTarget = nullptr;
}

// Zero HP keeps the dead flag even though MP is 5; a single point of HP clears it.
TEST_F(ValueMsgsTest, ADeadCharacterWithHpStandsUp) {
    KXHuman* p = Add(kOtherId);
    p->m_bDead = 1;
    Deliver(p, Values(385, kOtherId, 28, {0, 5}));
    EXPECT_EQ(p->m_bDead, 1);
    Deliver(p, Values(385, kOtherId, 28, {1, 5}));
    EXPECT_EQ(p->m_bDead, 0);
}

TEST_F(ValueMsgsTest, TheOwnCharacterFillsTheStatusPanelAndTheRecord) {
    KXHuman* p = Own();
    SProgressBar* pHp = AddBar(kStatusHpBarId);
    SProgressBar* pMp = AddBar(kStatusMpBarId);
    SText* apTexts[7];
    const int32_t anIds[7] = {kStatusNameTextId,  kStatusHpTextId,    kStatusMaxHpTextId,   kStatusMpTextId,
                              kStatusMaxMpTextId, kStatusMountTextId, kStatusMountMaxTextId};
    for (int i = 0; i < 7; ++i) {
        apTexts[i] = AddText(anIds[i]);
    }
    // 120 HP is above the maximum of 100, so bar, text and record must all show the cut 100. Of
    // the third value only the low 16 bits are kept, which turns 0x7FFF0042 into 0x0042; the
    // fourth is stored whole.
    Deliver(p, Values(385, kOwnId, 28, {120, 30, 0x7FFF0042, 777}));
    EXPECT_EQ(pHp->m_nValue, 100);
    EXPECT_EQ(pMp->m_nValue, 30);
    // The two mount texts read "0" because this character is not riding.
    const char* aszExpected[7] = {"Hero", "100", "/ 100", "30", "/ 50", "0", "0"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(apTexts[i]->GetText(), aszExpected[i]) << anIds[i];
    }
    EXPECT_EQ(g_HumanStatusLinks.m_wOwnAbsorbValue, 0x0042);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, 777);
    EXPECT_EQ(GetOwnCharacterRecord().m_nHp, 100);
    EXPECT_EQ(GetOwnCharacterRecord().m_nMaxMp, 50);
}

// The mount numbers come from the character's extra bar and not from the message. The texts are
// filled at the first delivery, but the mount bar waits until the second mount control exists as
// well.
TEST_F(ValueMsgsTest, ARidingOwnCharacterShowsItsExtraBarWhenBothMountControlsExist) {
    KXHuman* p = Own();
    p->m_bMounted = 1;
    ASSERT_TRUE(p->m_pExtraBar);
    p->m_pExtraBar->m_nValue = 33;
    p->m_pExtraBar->m_nMaximum = 90;
    SProgressBar* pMount = AddBar(kStatusMountBarId);
    SText* pValue = AddText(kStatusMountTextId);
    SText* pMax = AddText(kStatusMountMaxTextId);
    Deliver(p, Values(385, kOwnId, 28, {10, 10}));
    EXPECT_EQ(pMount->m_nValue, kUntouched) << "without control 65626 the mount bar is left alone";
    EXPECT_STREQ(pValue->GetText(), "33");
    EXPECT_STREQ(pMax->GetText(), "90");
    AddBar(kStatusMountBar2Id);
    Deliver(p, Values(385, kOwnId, 28, {10, 10}));
    EXPECT_EQ(pMount->m_nValue, 33);
}

// The special state holds back the panel and the status links, while the character's own score
// still takes the new HP of 60.
TEST_F(ValueMsgsTest, DuringTheOwnSpecialStateThePanelIsLeftAlone) {
    KXHuman* p = Own();
    SProgressBar* pHp = AddBar(kStatusHpBarId);
    m_pField->m_bOwnSpecialState = 1;
    Deliver(p, Values(385, kOwnId, 28, {60, 30, 5, 6}));
    EXPECT_EQ(pHp->m_nValue, kUntouched);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, 0);
    EXPECT_EQ(p->m_Score.m_nHp, 60);
}

TEST_F(ValueMsgsTest, OutsideTheFieldBarsAndHealsChangeNothing) {
    KXHuman* p = Add(kOtherId);
    // Any scene id other than the field's must make both messages do nothing, so HP and MP keep
    // their starting 0. The id is set back before the checks, which leaves the field as the
    // fixture made it.
    m_pField->m_nSceneId = kSceneKindField + 1;
    Deliver(p, Values(385, kOtherId, 28, {60, 30}));
    Deliver(p, Values(394, kOtherId, 18, {70, 5}));
    m_pField->m_nSceneId = kSceneKindField;
    EXPECT_EQ(p->m_Score.m_nHp, 0);
    EXPECT_EQ(p->m_Score.m_nMp, 0);
}

// --- 394 ---

TEST(HealLabel, TextPictureAndColourByAmount) {
    struct Case {
        int32_t nAmount;
        bool bOwn;
        bool bShown;
        const char* szText;
        int32_t nKind;
        uint32_t dwColour;
    };
    const Case kCases[] = {
        {25, false, true, "+ 25", 2, 0xFF5555FF},
        {25, true, true, "+ 25", 2, 0xFF5555FF},
        {-1, true, true, "", 4, 0xFFFF0000},
        {-32768, false, true, "", 3, 0xFFFFFF00},
        {0, true, false, "", 0, 0},
    };
    for (const Case& c : kCases) {
        HealLabel label;
        ASSERT_EQ(MakeHealLabel(c.nAmount, c.bOwn, &label), c.bShown) << c.nAmount;
        if (c.bShown) {
            EXPECT_STREQ(label.szText, c.szText);
            EXPECT_EQ(label.nKind, c.nKind);
            EXPECT_EQ(label.dwColour, c.dwColour);
        }
    }
}

// Unlike message 385, a heal is not limited by the maximum: 130 stays 130 although the maximum is
// 100. That holds for the score, the bar above the character, the panel and the record.
TEST_F(ValueMsgsTest, AHealSetsTheHpWithoutCuttingItAndTheOwnPanel) {
    KXHuman* p = Own();
    SProgressBar* pHp = AddBar(kStatusHpBarId);
    SText* pText = AddText(kStatusHpTextId);
    std::vector<uint8_t> v = humanmsg::Message(394, kOwnId, 18);
    SetMsgU32(v.data(), 12, 130);
    // The amount has only 16 bits and ends the 18-byte message, so it is written separately;
    // Values would need 4 bytes and skip it.
    SetMsgU16(v.data(), 16, 30);
    Deliver(p, v);
    EXPECT_EQ(p->m_Score.m_nHp, 130);
    EXPECT_EQ(p->m_pHpBar->m_nValue, 130);
    EXPECT_EQ(pHp->m_nValue, 130);
    EXPECT_STREQ(pText->GetText(), "130");
    EXPECT_EQ(GetOwnCharacterRecord().m_nHp, 130);
}

// With identity view and projection a point (x, y, z) with z in 0..1 shows at ((x + 1) w / 2, (1 - y) h / 2).
TEST_F(ValueMsgsTest, AHealOnScreenFloatsItsNumberOrPictureEightyUnitsBelowThePoint) {
    plat::D3DXMatrixIdentity(&g_pRenderDevice->m_matView);
    plat::D3DXMatrixIdentity(&g_pRenderDevice->m_matProjection);
    struct Case {
        int16_t nAmount;
        bool bOwn;
        const char* szText; // null: no label
        int32_t nStyle;
    };
    const Case kCases[] = {{40, false, "+ 40", 2}, {-3, true, "", 4}, {-3, false, "", 3}, {0, false, nullptr, 0}};
    for (const Case& c : kCases) {
        KXHuman* p = c.bOwn ? Own() : Add(kOtherId);
        p->m_fX = 0.0f;
        p->m_fHeight = -1.0f; // the point one unit above it is (0, 0, 0.5)
        p->m_fZ = 0.5f;
        std::vector<uint8_t> v = humanmsg::Message(394, p->m_nValue, 18);
        SetMsgU32(v.data(), 12, 60);
        SetMsgU16(v.data(), 16, uint16_t(c.nAmount));
        TreeNode* pGroup = m_pField->m_pTextGroup;
        // Empties the text group before each delivery, so that its first child can only be a label
        // made by this heal. A node is unlinked before it is deleted, which moves the next one to
        // the front and lets the loop end.
        while (TreeNode* pOld = pGroup->GetFirstChild()) {
            pOld->Unlink();
            delete pOld;
        }
        Deliver(p, v);
        auto* pLabel = dynamic_cast<KXFont3*>(pGroup->GetFirstChild());
        if (c.szText == nullptr) {
            EXPECT_EQ(pLabel, nullptr) << c.nAmount;
        } else {
            ASSERT_NE(pLabel, nullptr) << c.nAmount;
            EXPECT_EQ(pLabel->m_nStyle, c.nStyle);
            // The point at x 0 and height 0 lands in the middle of the screen, at 512 and 384. The
            // 80 units below it grow with the UI scale, and the sum is cut to a whole number.
            EXPECT_EQ(pLabel->m_nX, 512);
            EXPECT_EQ(pLabel->m_nY, int32_t(384.0f + 80.0f * g_fUIScaleY));
            EXPECT_EQ(pLabel->m_dwDuration, 1500u);
        }
        // Without this, the own character of one case would still be set when the next case runs
        // with another character.
        m_pField->m_pMyHuman = nullptr;
    }
}

// --- 403 ---

TEST_F(ValueMsgsTest, ValueFourMarksTheNameHostileAndAnyOtherClearsTheFlagOnly) {
    KXHuman* p = Add(kOtherId);
    ASSERT_TRUE(p->m_pNameLabel);
    p->m_pNameLabel->m_byBackground = 0;
    Deliver(p, Values(403, kOtherId, 16, {4}));
    EXPECT_EQ(p->m_bHostile, 1);
    EXPECT_EQ(p->m_pNameLabel->m_byBackground, 1);
    EXPECT_EQ(p->m_pNameLabel->m_BackgroundSprite.m_dwColor, 0x5500AA00u);
    for (int32_t n : {0, 3, 5, -4}) {
        // Raised again before each delivery, so the check proves that this value cleared the flag.
        // The label's background colour is not reset by the clearing and keeps its 0x5500AA00.
        p->m_bHostile = 1;
        Deliver(p, Values(403, kOtherId, 16, {n}));
        EXPECT_EQ(p->m_bHostile, 0) << n;
    }
    EXPECT_EQ(p->m_pNameLabel->m_BackgroundSprite.m_dwColor, 0x5500AA00u);
}

// --- 823 ---

TEST(SkillBarDrop, EmptiesOnlyUnlearnedSlotsBelow24) {
    struct Case {
        const char* szName;
        int32_t nClass;
        uint32_t dwLearned;
        std::vector<uint8_t> vBefore;
        std::vector<uint8_t> vAfter;
        bool bChanged;
    };
    const Case kCases[] = {
        {"ClassZeroLosesSkillFive", 0, ~(1u << 5), {5, 6, 255, 96}, {255, 6, 255, 96}, true},
        {"AllLearnedKeepsAll", 0, 0xFFFFFFFF, {5, 6, 23}, {5, 6, 23}, false},
        {"CommonSkillsAreNeverEmptied", 0, 0, {96, 100, 103}, {96, 100, 103}, false},
        // Class 2's skills sit as 48 + n: never below 24, never emptied.
        {"ClassSkillsOfHigherClassesStay", 2, 0, {48, 50, 71}, {48, 50, 71}, false},
        // A value below 24 of class 1 reads bit (v - 24) mod 32 taken non-negative.
        {"LowValueOfClassOneReadsAWrappedBit", 1, ~(1u << 11), {3, 4}, {255, 4}, true},
    };
    for (const Case& c : kCases) {
        // The function edits the slots in place, so it works on a copy. Its return value tells
        // whether any slot was emptied.
        std::vector<uint8_t> v = c.vBefore;
        EXPECT_EQ(DropUnlearnedSkillSlots(v.data(), int(v.size()), c.dwLearned, c.nClass), c.bChanged) << c.szName;
        EXPECT_EQ(v, c.vAfter) << c.szName;
    }
}

TEST_F(ValueMsgsTest, ADroppedSkillEmptiesItsSlotAndSendsTheBarInItsClassRelativeForm) {
    KXHuman* p = Own();
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    rRecord.m_nClass = 1;
    rRecord.m_dwLearnedMask = 0xFFFFFFFF;
    uint8_t* pBar = m_pManager->m_abySkillBar;
    // All slots start empty, so the four set below are the only ones that can be dropped or
    // converted.
    std::memset(pBar, 255, kSkillBarSlots);
    pBar[0] = 3;   // below 24: its bit is (3 - 24) mod 32 = 11
    pBar[1] = 30;  // class 1 skill 6
    pBar[2] = 110; // a second-series skill
    pBar[3] = 97;
    humanmsg::ProgressArgs a;
    a.dwLearned = ~(1u << 11);
    Deliver(p, humanmsg::Progress(kOwnId, a));
    EXPECT_EQ(pBar[0], 255);
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    // The compared body has 24 bytes: type and id in the first 4, then the 20 bytes that follow
    // the 12-byte header of a 32-byte message.
    std::vector<uint8_t> vExpected(4 + 32 - 12, 255);
    SetMsgU16(vExpected.data(), 0, 888);
    SetMsgU16(vExpected.data(), 2, kOwnId);
    vExpected[4 + 0] = 255;
    // Class 1 takes off 24, so 30 is sent as 6, and 110 is sent as 98 after 12 is taken off. Only
    // the sent copy is converted; the emptied slot goes out as 255.
    vExpected[4 + 1] = 30 - 24;
    vExpected[4 + 2] = 110 - 12;
    vExpected[4 + 3] = 97; // skills 96 and above are sent as they are
    ASSERT_EQ(vSent[0].size(), 32u);
    EXPECT_EQ(Body(vSent[0]), vExpected);
}

// The mask goes from 1 to 3, so a skill is gained and none is lost. The bar message depends on an
// emptied slot and not on a changed mask.
TEST_F(ValueMsgsTest, ALearnedBitChangeThatEmptiesNoSlotSendsNothing) {
    KXHuman* p = Own();
    GetOwnCharacterRecord().m_dwLearnedMask = 1;
    std::memset(m_pManager->m_abySkillBar, 255, kSkillBarSlots);
    m_pManager->m_abySkillBar[0] = 0;
    humanmsg::ProgressArgs a;
    a.dwLearned = 3;
    Deliver(p, humanmsg::Progress(kOwnId, a));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pManager->m_abySkillBar[0], 0);
}

TEST_F(ValueMsgsTest, ProgressStoresEveryValueForTheOwnCharacterOnly) {
    KXHuman* pOther = Add(kOtherId);
    KXHuman* p = Own();
    humanmsg::ProgressArgs a;
    a.nProgress = 17;
    // Needs more than 32 bits, so a handler that reads or stores only half of the amount fails.
    a.nShown = 0x123456789AB;
    a.dwLearned = 0;
    a.dwLearned2 = 0xABCD;
    a.awWords[0] = 1;
    a.awWords[1] = 2;
    a.awWords[2] = 3;
    a.nGold = 987654;
    // The same message goes to another character first, and neither the progress value nor the
    // refresh count may move before the own character receives it.
    Deliver(pOther, humanmsg::Progress(kOtherId, a));
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnProgressValue, 0);
    EXPECT_EQ(g_nPanelRefreshes, 0);
    Deliver(p, humanmsg::Progress(kOwnId, a));
    const CharacterRecord& r = GetOwnCharacterRecord();
    EXPECT_EQ(r.m_dwLearnedMask2, 0xABCDu);
    EXPECT_EQ(r.m_nShownAmount, 0x123456789AB);
    uint16_t awWords[3] = {};
    ReadRecordBytes(r, 1300, awWords, sizeof(awWords));
    EXPECT_EQ(awWords[0], 1);
    EXPECT_EQ(awWords[2], 3);
    int32_t nGold = 0;
    ReadRecordBytes(r, kRecordGold, &nGold, 4);
    EXPECT_EQ(nGold, 987654);
    int32_t nListed = 0;
    // The gold is kept in two places, the own record and the selected character's entry in the
    // character list, and both have to follow the message.
    std::memcpy(&nListed, m_pManager->m_abyCharacterList + kCharListValueOffset + 4, 4);
    EXPECT_EQ(nListed, 987654);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnProgressValue, 17);
    EXPECT_EQ(g_nPanelRefreshes, 1);
}

// --- 943 and 463 ---

TEST_F(ValueMsgsTest, GoldAndTheSecondAmountAreTheOwnCharactersOnly) {
    KXHuman* pOther = Add(kOtherId);
    KXHuman* p = Own();
    Deliver(pOther, Values(943, kOtherId, 16, {500}));
    Deliver(pOther, Values(463, kOtherId, 16, {600}));
    int32_t nGold = 0;
    ReadRecordBytes(GetOwnCharacterRecord(), kRecordGold, &nGold, 4);
    EXPECT_EQ(nGold, 0);
    EXPECT_EQ(m_pManager->m_nLoginValue, 0);
    EXPECT_EQ(g_nPanelRefreshes, 0);
    EXPECT_EQ(Deliver(p, Values(943, kOwnId, 16, {500})), 1);
    EXPECT_EQ(Deliver(p, Values(463, kOwnId, 16, {-600})), 1);
    ReadRecordBytes(GetOwnCharacterRecord(), kRecordGold, &nGold, 4);
    EXPECT_EQ(nGold, 500);
    EXPECT_EQ(m_pManager->m_nLoginValue, -600);
    EXPECT_EQ(g_nPanelRefreshes, 2);
}

// --- every short size ---

struct ShortCase {
    uint16_t wType;
    size_t uMinSize;
    uint32_t dwAt12 = 0; // not 0: the value at offset 12 that makes the whole message act
};

class ShortSizeTest : public ValueMsgsTest, public ::testing::WithParamInterface<ShortCase> {};

// The second number is the smallest size a handler accepts. 403 also needs the value 4 at offset
// 12, because any other value merely clears a flag that is already clear and would look like no
// change.
const ShortCase kShortCases[] = {{385, 28},  {394, 18},  {403, 16, 4}, {463, 16}, {819, 144},
                                 {820, 288}, {822, 149}, {823, 44},    {943, 16}, {953, 268}};

TEST_P(ShortSizeTest, EveryShortSizeIsConsumedAndChangesNothing) {
    const ShortCase& c = GetParam();
    KXHuman* p = Own();
    // The riding state, chat list and selected toggle are set up so that accepted messages have
    // somewhere to leave a trace. Without them "nothing changed" could also be true of a handler
    // that ignored the size.
    p->m_bMounted = 1;
    auto* pChat = AddControl(new SListBox(-1, 100, 10, 0, 0, 280, 160, 0xFFFFFFFF, 0, 0, 0, 0), kFieldChatListId);
    m_pField->m_pChatList = pChat;
    AddControl(new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, ""), kChatToggleId)->m_bSelected = 1;
    const std::vector<uint8_t> vRecordBefore(reinterpret_cast<const uint8_t*>(&GetOwnCharacterRecord()),
                                             reinterpret_cast<const uint8_t*>(&GetOwnCharacterRecord()) +
                                                 sizeof(CharacterRecord));
    const HumanScore scoreBefore = p->m_Score;
    for (size_t uSize = kMsgHeaderSize; uSize < c.uMinSize; ++uSize) {
        // The buffer has the full size in every round and only the size field is lowered. A
        // handler that reads past the stated size therefore finds the filling, from 0x41 to 0x47,
        // and shows up as a change instead of reading outside the buffer.
        std::vector<uint8_t> v = humanmsg::Message(c.wType, kOwnId, c.uMinSize);
        for (size_t i = kMsgHeaderSize; i < v.size(); ++i) {
            v[i] = uint8_t(0x41 + i % 7);
        }
        if (c.dwAt12 != 0) {
            SetMsgU32(v.data(), 12, c.dwAt12);
        }
        // Written after the filling, which starts behind the header and so leaves the type and id
        // intact.
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        // A short message still returns 1: it counts as handled although nothing is done with it.
        ASSERT_EQ(p->OnPacketEvent(c.wType, v.data()), 1) << uSize;
    }
    const HumanScore empty = scoreBefore;
    EXPECT_EQ(std::memcmp(&p->m_Score, &empty, sizeof(empty)), 0);
    for (int i = 0; i < kHumanAffects; ++i) {
        EXPECT_EQ(p->m_asAffect[i], 0);
        EXPECT_EQ(p->m_aAffectTime[i].m_nTime, 0);
    }
    EXPECT_EQ(p->m_bHostile, 0);
    EXPECT_EQ(pChat->GetItemCount(), 0);
    EXPECT_EQ(g_nPanelRefreshes, 0);
    EXPECT_TRUE(Sent().empty());
    // Compares the record byte by byte with the copy taken before the loop, so a change in any of
    // its fields is found.
    EXPECT_EQ(std::memcmp(vRecordBefore.data(), &GetOwnCharacterRecord(), sizeof(CharacterRecord)), 0);

    // At its smallest size the message is taken.
    std::vector<uint8_t> v = humanmsg::Message(c.wType, kOwnId, c.uMinSize);
    for (size_t i = kMsgHeaderSize; i < v.size(); ++i) {
        v[i] = uint8_t(0x41 + i % 7);
    }
    if (c.dwAt12 != 0) {
        SetMsgU32(v.data(), 12, c.dwAt12);
    }
    p->OnPacketEvent(c.wType, v.data());
    // The message types leave different traces, such as an affect time, a chat line or a panel
    // refresh, so one difference is enough. This also proves that the loop above stopped exactly
    // one byte short of an accepted size.
    const bool bChanged = std::memcmp(&p->m_Score, &empty, sizeof(empty)) != 0 || p->m_aAffectTime[0].m_nTime != 0 ||
                          p->m_bHostile != 0 || pChat->GetItemCount() != 0 || g_nPanelRefreshes != 0 ||
                          std::memcmp(vRecordBefore.data(), &GetOwnCharacterRecord(), sizeof(CharacterRecord)) != 0;
    EXPECT_TRUE(bChanged);
}

INSTANTIATE_TEST_SUITE_P(Types, ShortSizeTest, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return "Type" + std::to_string(info.param.wType); });

} // namespace
