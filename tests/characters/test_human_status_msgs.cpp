// The status record (822) and the own character's affect timers (953): hidden players, the big HP bar, the
// party entry, the own record and character list, the quest note of a level-up, the group sign, the
// affects' change test, and the "day" query sent byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_status_msgs.h"
#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "models/skinned_model.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/model_kinds.h"
#include "sampledata/sample_scenes.h"
#include "scenes/select_char_messages.h"
#include "test_human_request_fixture.h"
#include "test_human_value_builders.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"
#include "ui/ui_messages.h"

namespace {

using humanmsg::StatusArgs;

constexpr uint16_t kOwnId = 7;
constexpr uint16_t kOtherId = 5;
// The handler tells players from monsters by the id: 1500 counts as a monster in these tests, 5
// and 7 as players.
constexpr uint16_t kMonsterId = 1500;

// Kept at namespace scope so that the hook lambdas can count without capturing anything. They
// outlive a single test, so SetUp resets them.
int g_nPanelRefreshes = 0;
int g_nLastPanelFlag = -1;
int g_nBagTabRefreshes = 0;
int g_nCooldownRefreshes = 0;

// Fixture that hands a built record straight to a character and then looks at the character, the
// own record and the controls. The hooks replace the panel and tab refreshes with counters, so no
// real panel is needed.
class StatusMsgsTest : public requesttest::RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        // The whole hook set is copied before one entry is replaced, so TearDown can put
        // everything back at once.
        m_SavedHooks = g_FieldItemHooks;
        g_FieldItemHooks.RefreshStatusPanel = [](int32_t n) {
            ++g_nPanelRefreshes;
            g_nLastPanelFlag = n;
        };
        // The links hold state that lasts between messages: affect stamps, quest codes, day values
        // and the time of the last query. Starting from a fresh object keeps one test from
        // deciding the outcome of the next.
        g_HumanStatusLinks = HumanStatusLinks{};
        g_HumanStatusLinks.m_pfnRefreshBagExtensionTabs = [] { ++g_nBagTabRefreshes; };
        g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel = [] { ++g_nCooldownRefreshes; };
        g_nPanelRefreshes = g_nBagTabRefreshes = g_nCooldownRefreshes = 0;
        // -1 means that no refresh has come yet, since the handlers pass 0 or 1.
        g_nLastPanelFlag = -1;
        m_nSavedFace = g_nSelectedFaceCode;
        m_pManager->m_nOwnClientId = 0x1234;
        // The selected character decides which entry of the character list the own status record
        // updates: number 2 means the third one.
        m_pManager->m_bySelectedCharacter = 2;
        g_nGameTime = 100000;
    }
    void TearDown() override {
        g_nSelectedFaceCode = m_nSavedFace;
        g_HumanStatusLinks = HumanStatusLinks{};
        g_FieldItemHooks = m_SavedHooks;
        RequestTest::TearDown();
    }
    KXHuman* Add(uint16_t wId) {
        auto* p = new KXHuman(m_pField);
        p->m_nValue = wId;
        m_pField->m_pObjectGroup->AddChild(p);
        return p;
    }
    // Adds a character and makes it the field's own one. Tests that call only Add therefore
    // exercise the path for other characters.
    KXHuman* Own() {
        KXHuman* p = Add(kOwnId);
        m_pField->m_pMyHuman = p;
        return p;
    }
    // Takes the type from the message itself and goes through OnPacketEvent, so the dispatch is
    // tested along with the handler.
    static int Deliver(KXHuman* p, const std::vector<uint8_t>& v) {
        return p->OnPacketEvent(GetMsgType(v.data()), v.data());
    }
    // The maximum comes before the current HP: Score(7, 300, 500) means 500 HP with a maximum of
    // 300, which some tests use on purpose.
    static HumanScore Score(int16_t nLevel, int32_t nMaxHp, int32_t nHp) {
        HumanScore s{};
        s.m_nLevel = nLevel;
        s.m_nMaxHp = nMaxHp;
        s.m_nHp = nHp;
        s.m_nMaxMp = 50;
        s.m_nMp = 20;
        return s;
    }
    // Reads a value of the own record by its byte offset, for fields that the tests reach through
    // an offset constant and not through a named member.
    template <class T> static T RecordAt(size_t uOffset) {
        T v{};
        ReadRecordBytes(GetOwnCharacterRecord(), uOffset, &v, sizeof(v));
        return v;
    }
    template <class T> T* AddControl(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SListBox* AddList(int32_t nId) {
        return AddControl(new SListBox(-1, 100, 10, 0, 0, 280, 160, 0xFFFFFFFF, 0, 0, 0, 0), nId);
    }

    FieldItemHooks m_SavedHooks;
    int32_t m_nSavedFace = 0;
};

// --- what every character takes ---

struct HiddenCase {
    const char* szName;
    uint16_t wId;
    uint8_t byFlags;
    bool bInField;
    uint8_t bExpected;
};

class StatusHiddenTest : public StatusMsgsTest, public ::testing::WithParamInterface<HiddenCase> {};

// 0x11 and 0x10 differ in bit zero alone, so the other bit is shown to have no influence. The last
// row expects the flag to be followed outside the field as well, where the rest of the record is
// ignored.
const HiddenCase kHiddenCases[] = {
    {"PlayerWithBitZeroIsHidden", kOtherId, 0x11, true, 1},
    {"PlayerWithoutBitZeroIsShown", kOtherId, 0x10, true, 0},
    {"MonsterNeverHides", kMonsterId, 0x01, true, 0},
    {"OutsideTheFieldToo", kOtherId, 0x01, false, 1},
};

TEST_P(StatusHiddenTest, UntargetableFollowsTheFlagOfPlayers) {
    const HiddenCase& c = GetParam();
    KXHuman* p = Add(c.wId);
    // Starts from the opposite of the expected value, so a handler that leaves the flag alone
    // fails. For the monster row this means that a set flag has to be cleared.
    p->m_bUntargetable = c.bExpected == 0 ? 1 : 0;
    if (!c.bInField) {
        m_pField->m_nSceneId = kSceneKindField + 1;
    }
    StatusArgs a;
    a.score = Score(3, 100, 90);
    a.score.m_byFlags = c.byFlags;
    EXPECT_EQ(Deliver(p, humanmsg::Status(c.wId, a)), 1);
    m_pField->m_nSceneId = kSceneKindField;
    EXPECT_EQ(p->m_bUntargetable, c.bExpected);
    // Outside the field the record is not taken.
    EXPECT_EQ(p->m_Score.m_nHp, c.bInField ? 90 : 0);
    EXPECT_EQ(g_nBagTabRefreshes, c.bInField ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, StatusHiddenTest, ::testing::ValuesIn(kHiddenCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(StatusMsgsTest, OnlyAMonsterWithValueOneGetsItsBigHpBarBackFull) {
    struct Case {
        uint16_t wId;
        int32_t n136;
        int32_t nExpected;
    };
    // The first row meets both conditions and is refilled from 10 to 9000. Each of the others
    // breaks one of them, the value or the kind of character, and stays at 10.
    for (const Case c : {Case{kMonsterId, 1, 9000}, Case{kMonsterId, 2, 10}, Case{kOtherId, 1, 10}}) {
        KXHuman* p = Add(c.wId);
        p->m_nBigHpFull = 9000;
        p->m_nBigHp = 10;
        p->m_nBigHpMax = 10;
        StatusArgs a;
        a.n136 = c.n136;
        Deliver(p, humanmsg::Status(c.wId, a));
        EXPECT_EQ(p->m_nBigHp, c.nExpected) << c.wId << " " << c.n136;
        EXPECT_EQ(p->m_nBigHpMax, c.nExpected) << c.wId << " " << c.n136;
    }
}

TEST_F(StatusMsgsTest, ThePartyEntryShowsTheLevelAndAFullBarWhenHpIsAboveItsMaximum) {
    SListBox* pParty = AddList(475138);
    // This entry belongs to id 6 and must keep its bar value of 1, which shows that the party list
    // is searched by id.
    auto* pOther = new SListBoxPartyItem("other", 0xFFFFFFFF, 0, 0, 100, 16, 6, 0, 0, 1, 100);
    auto* pMine = new SListBoxPartyItem("mine", 0xFFFFFFFF, 0, 0, 100, 16, kOtherId, 0, 1, 1, 100);
    pParty->AddItem(pOther);
    pParty->AddItem(pMine);
    KXHuman* p = Add(kOtherId);
    StatusArgs a;
    a.score = Score(7, 300, 500);
    Deliver(p, humanmsg::Status(kOtherId, a));
    // The level is shown one higher than it is received: 7 becomes "8".
    EXPECT_STREQ(pMine->m_pNumber->GetText(), "8");
    EXPECT_EQ(pMine->m_pBar->m_nMaximum, 300);
    EXPECT_EQ(pMine->m_pBar->m_nValue, 300);
    // The cut from 500 to 300 is written back to the character's score, not just to the bar.
    EXPECT_EQ(p->m_Score.m_nHp, 300);
    EXPECT_EQ(pOther->m_pBar->m_nValue, 1);
}

// The limit on the HP belongs to the update of the party entry. With no entry in the list, 500 HP
// stay 500 even though the maximum is 300.
TEST_F(StatusMsgsTest, WithoutAPartyEntryTheHpIsKeptAsReceived) {
    KXHuman* p = Add(kOtherId);
    StatusArgs a;
    a.score = Score(7, 300, 500);
    Deliver(p, humanmsg::Status(kOtherId, a));
    EXPECT_EQ(p->m_Score.m_nHp, 500);
}

TEST_F(StatusMsgsTest, ANonZeroGroupSignFillsTheEmblemRequestAndZeroHidesItsPanel) {
    KXHuman* p = Add(kOtherId);
    p->m_sGroupSignKind = 4;
    StatusArgs a;
    // The sign packs two numbers: for 0x3ABC the low twelve bits give the guild index 0xABC and
    // the bits above them give group 3.
    a.wGroupSign = 0x3ABC;
    Deliver(p, humanmsg::Status(kOtherId, a));
    EXPECT_EQ(uint16_t(p->m_sGroupSign), 0x3ABC);
    EXPECT_EQ(p->m_GroupSignLabel.m_nGuildIndex, 0xABC);
    EXPECT_EQ(p->m_GroupSignLabel.m_nGroup, 3);
    EXPECT_EQ(p->m_GroupSignLabel.m_nGroupIndex, GroupIndex3to8(4));
    EXPECT_EQ(p->m_GroupSignLabel.m_nPanelKind, 4);
    EXPECT_EQ(p->m_GroupSignLabel.m_bHidden, 0);

    ASSERT_TRUE(p->m_GroupSignPanelRef);
    // Shown by hand first, so that the hidden state checked below can only come from the zero
    // sign.
    p->m_GroupSignPanelRef->SetVisible(1);
    a.wGroupSign = 0;
    Deliver(p, humanmsg::Status(kOtherId, a));
    EXPECT_EQ(p->m_sGroupSign, 0);
    EXPECT_EQ(p->m_GroupSignPanelRef->IsVisible(), 0);
}

TEST_F(StatusMsgsTest, AnotherCharacterTakesTheAffectsAndTheClassChangeKindAsReceived) {
    KXHuman* p = Add(kOtherId);
    // The record carries 0 for this entry. Another character's affects are overwritten as a whole,
    // so the old value has to go; the comparison with the remaining time is used for the own
    // character.
    p->m_asAffect[3] = 0x0505;
    StatusArgs a;
    a.awAffects[0] = 0x0A10;
    a.awAffects[31] = 0x2D01;
    a.byClassChange = 2;
    Deliver(p, humanmsg::Status(kOtherId, a));
    EXPECT_EQ(p->m_asAffect[0], 0x0A10);
    EXPECT_EQ(p->m_asAffect[3], 0);
    EXPECT_EQ(p->m_asAffect[31], 0x2D01);
    EXPECT_EQ(p->m_cClassChangeKind, 2);
    // Nothing of it reaches the own record or the status panel.
    EXPECT_EQ(g_nPanelRefreshes, 0);
    EXPECT_EQ(GetOwnCharacterRecord().m_nLevel, 0);
}

// --- the own character ---

TEST_F(StatusMsgsTest, TheOwnCharacterKeepsItsRecordCharacterListAndFieldValuesInStep) {
    KXHuman* p = Own();
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    const uint8_t byKind = 5;
    // The kind of group sign is not part of the message built here. The handler takes it from the
    // own record, so it is seeded there and expected on the character and in its label.
    WriteRecordBytes(rRecord, kRecordGroupSignKind, &byKind, 1);
    StatusArgs a;
    a.score = Score(41, 900, 800);
    a.by60 = 0x60;
    a.by61 = 12;
    a.wGroupSign = 0x1002;
    a.n130 = -77;
    // Only the low 16 bits are kept as the absorb value, so 0x00050123 has to arrive as 0x0123.
    a.n136 = 0x00050123;
    a.n140 = 4444;
    a.w144 = 0xBEEF;
    Deliver(p, humanmsg::Status(kOwnId, a));
    EXPECT_EQ(rRecord.m_nLevel, 41);
    EXPECT_EQ(rRecord.m_nMaxHp, 900);
    EXPECT_EQ(rRecord.m_nHp, 800);
    EXPECT_EQ(RecordAt<uint8_t>(kRecordValue1306), 0x60);
    EXPECT_EQ(rRecord.m_byManaReduction, 12);
    EXPECT_EQ(rRecord.m_wSkillPowerBonus, 0xBEEF);
    EXPECT_EQ(RecordAt<int32_t>(kRecordValue1318), -77);
    EXPECT_EQ(p->m_sGroupSignKind, 5);
    EXPECT_EQ(p->m_GroupSignLabel.m_nPanelKind, 5);
    uint16_t wListed = 0;
    // The guild values in the list are two bytes each, so character 2 has its value 4 bytes after
    // the start. It is copied out bytewise because the list is a plain byte buffer.
    std::memcpy(&wListed, m_pManager->m_abyCharacterList + kCharListGuildOffset + 2 * 2, 2);
    EXPECT_EQ(wListed, 0x1002);
    EXPECT_EQ(g_HumanStatusLinks.m_wOwnAbsorbValue, 0x0123);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, 4444);
    EXPECT_EQ(g_nCooldownRefreshes, 1);
    EXPECT_EQ(g_nPanelRefreshes, 1);
    EXPECT_EQ(g_nLastPanelFlag, 0);
}

TEST_F(StatusMsgsTest, TheOwnCharacterWithoutAGroupSignClearsTheOwnEmblemKey) {
    KXHuman* p = Own();
    // A zero sign has to replace this old key with 0xFFFF; leaving it would keep the former emblem
    // in use.
    m_pManager->m_wOwnGroupSign = 0x1234;
    Deliver(p, humanmsg::Status(kOwnId, StatusArgs{}));
    EXPECT_EQ(m_pManager->m_wOwnGroupSign, 0xFFFF);
}

TEST_F(StatusMsgsTest, AMountedOwnCharacterShowsTheMountItemsValue) {
    KXHuman* p = Own();
    p->m_bMounted = 1;
    auto* pBar = AddControl(new SProgressBar(-1, 0, 100, 0, 0, 50, 8, 0xFFFFFFFF, 0, 0), kMountBarId);
    // The text starts empty, so "0" proves that the handler wrote it. The bar could hold 0 without
    // any update.
    auto* pText = AddControl(new SText(-2, "", 0xFFFFFFFF, 0, 0, 50, 16, 0, 0, 0, 0), kMountValueTextId);
    Deliver(p, humanmsg::Status(kOwnId, StatusArgs{}));
    // No mount item: its value 0 everywhere.
    EXPECT_EQ(pBar->m_nValue, 0);
    EXPECT_STREQ(pText->GetText(), "0");
}

// The stored entry's time counts down from its stamp; only a real change replaces it.
TEST(AffectEntryChange, ComparesTheRemainingTimeAndTheType) {
    // An entry keeps its type in the high byte and the remaining time in the low byte, in steps of
    // 8 seconds. The expected count is (low byte * 8 - 4 - elapsed) >> 3, and a received entry
    // that differs from it in count or type is a change.
    struct Case {
        uint16_t wStored;
        uint16_t wReceived;
        uint32_t uElapsed;
        bool bChanged;
    };
    const Case kCases[] = {
        {0x030A, 0x0309, 0, false},                             // (80 - 4) >> 3 = 9
        {0x030A, 0x030A, 0, true},                              // the server's count is one step on
        {0x030A, 0x0307, 20, false},                            // (80 - 4 - 20) >> 3 = 7
        {0x030A, 0x0308, 20, true},  {0x030A, 0x0409, 0, true}, // another type
        {0x0000, 0x0000, 0, true},                              // an empty entry's count wraps
        {0x0301, 0x0300, 0, false},                             // (8 - 4) >> 3 = 0
        {0x0301, 0x0300, 5, true},                              // past its time: the count wraps
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(IsAffectEntryChanged(c.wStored, c.wReceived, c.uElapsed), c.bChanged)
            << std::hex << c.wStored << " " << c.wReceived << " " << std::dec << c.uElapsed;
    }
}

TEST_F(StatusMsgsTest, TheOwnCharacterReplacesOnlyChangedAffectsAndStampsThem) {
    KXHuman* p = Own();
    p->m_asAffect[0] = 0x030A;
    p->m_asAffect[1] = 0x030A;
    // Stamped 20 s before the game time of 100000, so a count of 10 is expected to have dropped to
    // (80 - 4 - 20) >> 3 = 7.
    g_HumanStatusLinks.m_adwAffectStamp[0] = 80000;
    g_HumanStatusLinks.m_adwAffectStamp[1] = 80000;
    StatusArgs a;
    a.awAffects[0] = 0x0307; // 20 s after its stamp: as expected
    a.awAffects[1] = 0x0305; // changed
    Deliver(p, humanmsg::Status(kOwnId, a));
    EXPECT_EQ(p->m_asAffect[0], 0x030A);
    // An unchanged entry must keep its old stamp along with its old count. A new stamp on the old
    // count would start the countdown again from the full time.
    EXPECT_EQ(g_HumanStatusLinks.m_adwAffectStamp[0], 80000u);
    EXPECT_EQ(p->m_asAffect[1], 0x0305);
    EXPECT_EQ(g_HumanStatusLinks.m_adwAffectStamp[1], 100000u);
}

struct QuestCase {
    const char* szName;
    int32_t nSelectedFace;
    int16_t nRecordLevel;
    int16_t nReceivedLevel;
    char cCode; // at the displayed level record + 2
    bool bTierTwo;
    bool bShown;
};

class QuestNoteTest : public StatusMsgsTest, public ::testing::WithParamInterface<QuestCase> {};

// The code is looked up by the level before the update, while the limit of 350 is tested on the
// received level. In these rows code 'b' gives a stage six character a note from 350 on, and code
// 'c' gives a stage five character one below 350.
const QuestCase kQuestCases[] = {
    {"LevelUpToACodedLevel", 15, 10, 11, 'a', true, true},
    {"CodeEAlsoShows", 15, 10, 11, 'e', true, true},
    {"NoLevelUp", 15, 10, 10, 'a', true, false},
    {"NoQuestAtThatLevel", 15, 10, 11, 0, true, false},
    {"TierOneGetsNoNote", 15, 10, 11, 'a', false, false},
    {"StageSixAt349GetsNone", 16, 300, 349, 'b', true, false},
    {"StageSixAt350GetsOne", 16, 300, 350, 'b', true, true},
    {"StageFiveAt349GetsOne", 15, 300, 349, 'c', true, true},
    {"StageFiveAt350GetsNone", 15, 300, 350, 'c', true, false},
    {"LevelBeyond500HasNoCode", 16, 499, 520, 0, true, false},
};

TEST_P(QuestNoteTest, ShowsTheNoteOnlyWhenEveryRuleHolds) {
    const QuestCase& c = GetParam();
    g_nSelectedFaceCode = c.nSelectedFace;
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    rRecord.m_nLevel = c.nRecordLevel;
    reinterpret_cast<uint8_t*>(&rRecord.m_aEquipment[0])[5] = 1;
    // Bit 30 of the learned mask decides the tier here; the equipment byte above is set in all
    // rows. Without the bit no note may appear, even with a fitting code.
    rRecord.m_dwLearnedMask = c.bTierTwo ? 1u << 30 : 0;
    // The stored level is one below the shown one, and the note concerns the level just reached:
    // from 10 to 11 the character shows 12, so the code goes to index 11. The bounds check keeps
    // rows beyond the table from writing outside it.
    const int nShown = c.nRecordLevel + 2;
    if (nShown >= 1 && nShown <= kQuestLevels) {
        g_HumanStatusLinks.m_acQuestLevelCode[nShown - 1] = c.cCode;
    }
    SPanel* pNote = AddControl(new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0), kQuestNotePanelId);
    pNote->SetVisible(0);
    SListBox* pQuests = AddList(kQuestListId);
    KXHuman* p = Own();
    StatusArgs a;
    a.score = Score(c.nReceivedLevel, 100, 100);
    Deliver(p, humanmsg::Status(kOwnId, a));
    EXPECT_EQ(pNote->IsVisible(), c.bShown ? 1 : 0);
    // Stops the test when the count is wrong, because the checks below read item 0.
    ASSERT_EQ(pQuests->GetItemCount(), c.bShown ? 1 : 0);
    if (c.bShown) {
        EXPECT_EQ(pQuests->GetItem(0)->m_aLineSprites[0].m_dwColor, kQuestNoteColour);
        EXPECT_STRNE(pQuests->GetItem(0)->GetText(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QuestNoteTest, ::testing::ValuesIn(kQuestCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(StatusMsgsTest, AQuestMessageLevelShowsItsLineInItsColourUnlessItDoesNotSuitTheStage) {
    qeltest::ScopedGameFolder folder;
    // Each line is built from a level, a colour and a text. The file has to exist before the first
    // delivery, which is when the level-up looks for its line.
    qeltest::ScopedGameFolder::Write("UI/QuestMessage.txt", sampledata::QuestLine(12, 0x33CC99, "Seek the elder") +
                                                                sampledata::QuestLine(13, 0xFFAAAA, "Only early"));
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    reinterpret_cast<uint8_t*>(&rRecord.m_aEquipment[0])[5] = 1;
    rRecord.m_dwLearnedMask = 1u << 30;
    rRecord.m_aEquipment[0].m_nItemCode = 16; // the line's stage: 6
    // The selected face and the equipped item disagree on purpose, 15 against 16: the message line
    // is judged by the stage of the item, not of the face.
    g_nSelectedFaceCode = 15;
    g_HumanStatusLinks.m_acQuestLevelCode[11] = kQuestCodeMessage;
    // Index 12 stands for level 13, which the second delivery reaches, just as index 11 serves the
    // first.
    g_HumanStatusLinks.m_acQuestLevelCode[12] = kQuestCodeMessage;
    SListBox* pQuests = AddList(kQuestListId);
    KXHuman* p = Own();
    rRecord.m_nLevel = 10;
    StatusArgs a;
    a.score = Score(11, 100, 100);
    Deliver(p, humanmsg::Status(kOwnId, a));
    ASSERT_EQ(pQuests->GetItemCount(), 1);
    EXPECT_STREQ(pQuests->GetItem(0)->GetText(), " Seek the elder");
    // The file gives a colour without alpha; the listed line has to be fully opaque, so 0x33CC99
    // becomes 0xFF33CC99.
    EXPECT_EQ(pQuests->GetItem(0)->m_aLineSprites[0].m_dwColor, 0xFF33CC99u);
    // Level 13's line is blanked for stage 6: nothing is listed.
    a.score = Score(12, 100, 100);
    // The first delivery raised the stored level to 11, so this one looks at level 11 + 2 = 13.
    // The count stays at one because the blanked line adds no item.
    Deliver(p, humanmsg::Status(kOwnId, a));
    EXPECT_EQ(pQuests->GetItemCount(), 1);
}

TEST_F(StatusMsgsTest, AnInvisibleRiderLosesItsMountGlowAndGetsItAndItsPartLookBackWhenVisibleAgain) {
    KXHuman* p = Add(kOtherId);
    const int16_t asParts[16] = {};
    p->m_pModel = new SkinnedModel(asParts, nullptr, 0, 0, nullptr, 1, 0, 0);
    p->m_bMounted = 1;
    for (int j = 0; j < 16; ++j) {
        // The three tables are filled from 10, 100 and 200 upwards, so each byte found later shows
        // which table and which index it came from.
        p->m_acMountPartGlow[j] = uint8_t(10 + j);
        p->m_acMountPartGlowPrev[j] = uint8_t(100 + j);
    }
    for (int j = 0; j < 32; ++j) {
        p->m_acPartPrev[j] = uint8_t(200 + j);
    }
    StatusArgs a;
    // The type 28 goes in the high byte and the count 9 in the low byte, as in the other affect
    // entries.
    a.awAffects[4] = uint16_t(28 << 8 | 9); // the invisibility affect
    Deliver(p, humanmsg::Status(kOtherId, a));
    ASSERT_EQ(p->m_bInvisible, 1);
    for (uint8_t by : p->m_acMountPartGlow) {
        EXPECT_EQ(by, 0);
    }
    // Index 1 is not a multiple of four, so the restore must pass over it and leave the 77 in
    // place.
    p->m_acPartRefine[1] = 77;
    Deliver(p, humanmsg::Status(kOtherId, StatusArgs{}));
    EXPECT_EQ(p->m_bInvisible, 0);
    for (int j = 0; j < 16; ++j) {
        // Just the entries 0, 4, 8 and 12 come back, as 100, 104, 108 and 112; the others stay at
        // the 0 they got on turning invisible.
        EXPECT_EQ(p->m_acMountPartGlow[j], j % 4 == 0 ? 100 + j : 0) << j;
    }
    // Every fourth of the 32 look bytes (refine, glow, extra) comes back from the kept copy.
    EXPECT_EQ(p->m_acPartRefine[0], 200);
    EXPECT_EQ(p->m_acPartRefine[4], 204);
    EXPECT_EQ(p->m_acPartRefine[1], 77);
    // The kept copy holds the three tables one after the other: refine from byte 0, glow from byte
    // 8 and extra from byte 16. Hence 208 and 216 here, and 200 + 16 + 12 = 228 for extra 12.
    EXPECT_EQ(p->m_acPartGlow[0], 208);
    EXPECT_EQ(p->m_acPartExtra[0], 216);
    EXPECT_EQ(p->m_acPartExtra[12], 228);
}

// --- 953 ---

TEST_F(StatusMsgsTest, OwnAffectTimersAreStoredWholeAndTypeEightSetsItsFlags) {
    KXHuman* p = Own();
    p->m_bAffect8 = 1;
    // A flag left over from before. The new data does not give it, so it has to be cleared and not
    // merely left out.
    p->m_abAffect8Flags[2] = 1;
    HumanAffectTimer aTimers[kHumanAffects] = {};
    aTimers[0] = {3, 0x55, 0x1234, 90000};
    aTimers[5] = {8, 0, 0x0013, 5000}; // bits 0, 1 and 4
    // A negative type and a negative time must be stored as they are; nothing is filtered or
    // limited on the way in.
    aTimers[31] = {-1, 0, 0xFFFF, -5};
    Deliver(p, humanmsg::OwnAffects(kOwnId, aTimers));
    EXPECT_EQ(std::memcmp(p->m_aAffectTime, aTimers, sizeof(aTimers)), 0);
    EXPECT_EQ(p->m_bAffect8, 1);
    EXPECT_EQ(p->m_abAffect8Flags[0], 1);
    // The flag number is not the bit number: flag 1 stays 0 although bit 1 is set, and flag 3 is
    // set although bit 3 is clear.
    EXPECT_EQ(p->m_abAffect8Flags[1], 0);
    EXPECT_EQ(p->m_abAffect8Flags[2], 0);
    EXPECT_EQ(p->m_abAffect8Flags[3], 1);
    // All the stamps take the current game time, including those of empty timers, because the
    // message replaces the whole table.
    for (uint32_t uStamp : g_HumanStatusLinks.m_adwAffectStamp) {
        EXPECT_EQ(uStamp, 100000u);
    }
    EXPECT_EQ(g_nPanelRefreshes, 1);
    // The panel refresh gets 1 after a timer message, where a status record passes 0.
    EXPECT_EQ(g_nLastPanelFlag, 1);
}

TEST_F(StatusMsgsTest, OwnAffectTimersForAnotherCharacterChangeNothing) {
    // An own character exists but is not the receiver, so the message is turned away because of
    // who gets it. No day query may go out either.
    Own();
    KXHuman* p = Add(kOtherId);
    HumanAffectTimer aTimers[kHumanAffects] = {};
    aTimers[0] = {8, 0, 1, 1};
    Deliver(p, humanmsg::OwnAffects(kOtherId, aTimers));
    EXPECT_EQ(p->m_bAffect8, 0);
    EXPECT_EQ(p->m_aAffectTime[0].m_nType, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StatusMsgsTest, BeforeAnyDayNoticeEveryTimerMessageSendsTheDayQuery) {
    KXHuman* p = Own();
    HumanAffectTimer aTimers[kHumanAffects] = {};
    Deliver(p, humanmsg::OwnAffects(kOwnId, aTimers));
    // Just 10 ms later and the query still goes out again: the hourly limit does not hold until a
    // day notice has come.
    g_nGameTime += 10;
    Deliver(p, humanmsg::OwnAffects(kOwnId, aTimers));
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 2u);
    // Type and id, then the body from offset 12: the command word and zeros.
    std::vector<uint8_t> vExpected(4 + 288 - 12, 0);
    // The type 820 and the client id 0x1234 from SetUp come first. The rest of the body is zero
    // apart from the command word, so stray bytes would show up in the comparison.
    SetMsgU16(vExpected.data(), 0, 820);
    SetMsgU16(vExpected.data(), 2, 0x1234);
    std::memcpy(vExpected.data() + 4, "day", 3);
    for (const std::vector<uint8_t>& v : vSent) {
        ASSERT_EQ(v.size(), 288u);
        EXPECT_EQ(Body(v), vExpected);
    }
    // The time of the second query, 100000 + 10, so each sending updates the stamp.
    EXPECT_EQ(g_HumanStatusLinks.m_dwLastDayQuery, 100010u);
}

TEST_F(StatusMsgsTest, AfterADayNoticeTheQueryGoesAtMostOnceAnHour) {
    struct Case {
        uint32_t uLastQuery;
        uint32_t uSinceLast;
        bool bSent;
    };
    // A last query time of 0 blocks the sending however long ago it was. Otherwise more than
    // 3600000 ms must have passed: exactly an hour is not enough, one millisecond more is.
    const Case kCases[] = {{0, 5000000, false}, {1000, 3600000, false}, {1000, 3600001, true}};
    KXHuman* p = Own();
    HumanAffectTimer aTimers[kHumanAffects] = {};
    for (const Case& c : kCases) {
        // A value other than zero here stands for a day notice that has arrived, which switches
        // the hourly limit on.
        g_HumanStatusLinks.m_anDayInfo[1] = 3;
        g_HumanStatusLinks.m_dwLastDayQuery = c.uLastQuery;
        g_nGameTime = c.uLastQuery + c.uSinceLast;
        Deliver(p, humanmsg::OwnAffects(kOwnId, aTimers));
        EXPECT_EQ(Sent().size(), c.bSent ? 1u : 0u) << c.uLastQuery << " " << c.uSinceLast;
    }
}

} // namespace
