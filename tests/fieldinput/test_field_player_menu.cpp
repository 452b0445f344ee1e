// The player menu, the trade request and accept, the party window's ids and member rows with the party
// cast and its echo, the character points with the mastery caps, the lookup and the quiz answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/item_request_buffers.h"
#include "core/object_manager.h"
#include "field_window_fixture.h"
#include "fieldinput/player_menu_rules.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

using windowtest::WindowFamilyTest;
using Bytes = std::vector<uint8_t>;

// The player goes by two ids on the wire, and some messages carry the character's and others the
// client's. Two different values let a mix-up show in the compared bytes.
constexpr uint16_t kOwnHumanId = 0x0044;
constexpr uint16_t kOwnClientId = 0x0102;
// Large enough that subtracting the waits used below, up to 3000 ms, never wraps the unsigned
// time.
constexpr uint32_t kNow = 100000;

// ----- the rules alone -----

struct CapCase {
    const char* szName;
    int32_t nMastery;
    int32_t nClass;
    int32_t nLevel;
    int32_t nTier;
    int nSkill; // the one learned skill, -1 none
    int32_t nCap;
};

// The rule asks about skills through a function that receives only the skill number, so the one
// learned skill of a case reaches it through this global. The test has to set it before calling
// the rule.
int g_nLearnedSkill = -1;
bool HasOnlyLearned(int nSkill) {
    return nSkill == g_nLearnedSkill;
}

class MasteryCapTest : public testing::TestWithParam<CapCase> {};

TEST_P(MasteryCapTest, Cap) {
    const CapCase& c = GetParam();
    g_nLearnedSkill = c.nSkill;
    EXPECT_EQ(GetMasteryCap(c.nMastery, c.nClass, c.nLevel, c.nTier, HasOnlyLearned), c.nCap);
}

// The level-bound rows fit (level + 1) * 3 / 2 with the remainder dropped: level 10 gives 16, 132
// gives 199 and 399 gives 600. For mastery 1 the same sum stops at 200, as level 300 shows. A
// learned skill raises the cap only with the right class: skill 238 gives 400 to class 3 but
// leaves class 2 at 16.
INSTANTIATE_TEST_SUITE_P(
    Table, MasteryCapTest,
    testing::Values(
        CapCase{"m0_tier1_level10", 0, 1, 10, 1, -1, 16}, CapCase{"m0_tier1_level399", 0, 1, 399, 1, -1, 600},
        CapCase{"m0_tier2_class0_205", 0, 0, 10, 2, 205, 280}, CapCase{"m0_tier2_class1_205", 0, 1, 10, 2, 205, 200},
        CapCase{"m0_tier2_class2_233", 0, 2, 10, 2, 233, 230}, CapCase{"m0_tier2_plain", 0, 3, 10, 2, -1, 200},
        CapCase{"m1_class3_238", 1, 3, 10, 1, 238, 400}, CapCase{"m1_class2_238", 1, 2, 10, 1, 238, 16},
        CapCase{"m1_200", 1, 0, 10, 1, 200, 320}, CapCase{"m1_31", 1, 0, 10, 1, 31, 255},
        CapCase{"m1_level_bound", 1, 0, 10, 1, -1, 16}, CapCase{"m1_level_at_most_200", 1, 0, 300, 1, -1, 200},
        CapCase{"m1_tier2", 1, 0, 10, 2, -1, 200}, CapCase{"m2_204", 2, 0, 10, 1, 204, 320},
        CapCase{"m2_39", 2, 0, 10, 1, 39, 255}, CapCase{"m3_208", 3, 0, 10, 1, 208, 320},
        CapCase{"m3_47", 3, 0, 10, 1, 47, 255}, CapCase{"m3_level_bound", 3, 0, 132, 1, -1, 199}),
    [](const auto& info) { return std::string(info.param.szName); });

// The guild word and rank of both characters, with the answers of three rules that are checked
// together. A refusal of 0 means that the split may go ahead.
struct GuildCase {
    const char* szName;
    int32_t nOwnWord, nOwnRank, nTargetWord, nTargetRank;
    bool bPage, bSplit;
    int32_t nRefusal;
};

class GuildRuleTest : public testing::TestWithParam<GuildCase> {};

TEST_P(GuildRuleTest, PageSplitAndRefusal) {
    const GuildCase& c = GetParam();
    EXPECT_EQ(CanOfferGuildPage(c.nOwnWord, c.nOwnRank, c.nTargetWord, c.nTargetRank), c.bPage);
    EXPECT_EQ(CanOfferGuildSplit(c.nOwnWord, c.nOwnRank, c.nTargetWord, c.nTargetRank), c.bSplit);
    // The gold, 60000000 against a price of 50000000, is ample, so the refusal depends on guild
    // and rank alone.
    EXPECT_EQ(GuildSplitRefusal(c.nOwnWord, c.nTargetWord, c.nTargetRank, 60000000, 50000000), c.nRefusal);
}

// The page needs an own rank of at least 3 and a target that is guildless or an own member of rank
// 1. A split needs the master and an own member of low rank: rank 2 passes and rank 4 is refused
// with 366. A target without a guild gives 367 and one from another guild 365.
INSTANTIATE_TEST_SUITE_P(Table, GuildRuleTest,
                         testing::Values(GuildCase{"officer_and_guildless", 5, 3, 0, 0, true, false, 367},
                                         GuildCase{"member_and_guildless", 5, 2, 0, 0, false, false, 367},
                                         GuildCase{"master_and_own_recruit", 5, 9, 5, 1, true, true, 0},
                                         GuildCase{"master_and_own_rank2", 5, 9, 5, 2, false, true, 0},
                                         GuildCase{"master_and_own_officer", 5, 9, 5, 4, false, false, 366},
                                         GuildCase{"master_and_other_guild", 5, 9, 6, 0, false, false, 365},
                                         GuildCase{"officer_and_other_master", 5, 3, 0, 9, false, false, 367}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(GuildRuleGold, TooLittleGoldIsText155) {
    // One coin below the price, with a target that would pass the other tests, so the gold alone
    // decides.
    EXPECT_EQ(GuildSplitRefusal(5, 5, 0, 49999999, 50000000), 155);
}

// A refine of 9 takes one off and the bonus takes one more, so 5 becomes 4 and then 3. The result
// never drops under 1: 2 with both reductions would be 0 and stays 1.
TEST(PartyCastCooldown, RefineAndBonusShortenToAtLeastOne) {
    EXPECT_EQ(GetPartyCastCooldown(5, 8, false), 5);
    EXPECT_EQ(GetPartyCastCooldown(5, 9, false), 4);
    EXPECT_EQ(GetPartyCastCooldown(1, 9, false), 1);
    EXPECT_EQ(GetPartyCastCooldown(5, 9, true), 3);
    EXPECT_EQ(GetPartyCastCooldown(1, 0, true), 1);
    EXPECT_EQ(GetPartyCastCooldown(2, 9, true), 1);
}

// ----- the controls -----

class PlayerMenuControlTest : public WindowFamilyTest {
protected:
    // Builds the player, one other character as menu target, the open menu and a notice panel.
    // Most tests then change one thing and press a button through Control.
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_pOldTimer = g_pTimerManager;
        // With no timer manager and the game time fixed at kNow, the time spans in the tests are
        // exact to the millisecond.
        g_pTimerManager = nullptr;
        m_nOldGameTime = g_nGameTime;
        g_nGameTime = kNow;
        m_Me.m_nValue = kOwnHumanId;
        // Just east of the square in which no trade may be asked for, so trade tests that do not
        // move the player are not stopped by it.
        m_Me.m_fX = 2652.5f;
        m_Me.m_fZ = 1720.5f;
        std::strcpy(m_Me.m_szName, "Aria");
        m_Me.m_nModelClass = 3;
        m_Me.m_Score.m_nLevel = 41;
        // Both hit point values need more than 16 bits, so the invitation test can see which part
        // of them is sent.
        m_Me.m_Score.m_nMaxHp = 0x12345;
        m_Me.m_Score.m_nHp = 0x10203;
        m_pField->m_pMyHuman = &m_Me;
        MakeOther();
        // The same value as the other character's m_nValue. The id and the pointer are kept
        // separately, and the handlers do not always clear both.
        m_pField->m_nMenuTargetId = 77;
        m_pMenu = Window(640, 1);
        m_pNotice = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pNotice);
        m_pField->m_pMessagePanel = m_pNotice;
        // The trade state belongs to the manager and one test writes to it, so each test starts
        // from a cleared one.
        ResetTradeState(m_pManager->m_TradeStateMsg);
        // Each text names its own number, which lets a test tell from the notice which entry was
        // shown.
        for (int nText : {35, 39, 40, 41, 155, 156}) {
            std::snprintf(g_aStringTable[nText], sizeof(g_aStringTable[nText]), "text %d", nText);
        }
    }
    void TearDown() override {
        m_pField->m_pMessagePanel = nullptr;
        // m_Me is a member of the fixture and not a heap object of the field, so the field lets go
        // of it before the base class takes the field down.
        m_pField->m_pMyHuman = nullptr;
        m_pField->m_pMenuTarget = nullptr;
        g_nGameTime = m_nOldGameTime;
        g_pTimerManager = m_pOldTimer;
        WindowFamilyTest::TearDown();
    }
    // Presses a control and returns the handler's result. The start value -1 remains if the
    // handler leaves the result unset, and a control it does not take fails the test at once.
    int32_t Control(int32_t nId, int32_t nValue = 0) {
        int32_t nResult = -1;
        EXPECT_TRUE(m_pField->OnPlayerMenuControl(nId, nValue, &nResult)) << nId;
        return nResult;
    }
    // Empty as long as no text was ever shown, so tests can compare with an empty string to check
    // that there was no notice.
    std::string Notice() const { return m_pNotice->m_pTextLine != nullptr ? m_pNotice->m_pTextLine->GetText() : ""; }
    // A zeroed message with its size at byte 0, its type at 4 and the sender's id at 6. Tests then
    // fill in just the bytes they expect to differ from zero.
    static Bytes Request(uint16_t wSize, uint16_t wType, uint16_t wId) {
        Bytes v(wSize, 0);
        SetMsgU16(v.data(), 0, wSize);
        SetMsgU16(v.data(), 4, wType);
        SetMsgU16(v.data(), 6, wId);
        return v;
    }
    static void Expect(const Bytes& got, Bytes want) {
        ASSERT_EQ(got.size(), want.size());
        // These header bytes are copied from the received message and so are left out of the
        // comparison. The size check above must come first, because it stops a short message from
        // being indexed here. The expected bytes are passed by value so that the caller's copy
        // stays as it was.
        for (int i : {2, 3, 8, 9, 10, 11}) {
            want[size_t(i)] = got[size_t(i)];
        }
        EXPECT_EQ(got, want);
    }
    // The other character, in the field's object group (the field owns it).
    void MakeOther() {
        m_pOther = new KXHuman(m_pField.get());
        m_pOther->m_nValue = 77;
        m_pOther->m_fX = 2654.0f;
        m_pOther->m_fZ = 1721.0f;
        m_pField->m_pObjectGroup->AddChild(m_pOther);
        m_pField->m_pMenuTarget = m_pOther;
    }
    SListBox* PartyList() {
        auto* p = new SListBox(-1, 20, 5, 0.0f, 0.0f, 120.0f, 100.0f, 0xFFFFFFFF, 0, 1, 0, 0);
        // The id under which the tests report row clicks. The control value of such a click is the
        // row's index.
        p->m_nControlId = 475138;
        m_pField->m_pControlContainer->AddControl(p);
        m_pField->m_pPartyList = p;
        return p;
    }
    // The row is handed to the list and the pointer comes back so that a test can set flags on it
    // afterwards.
    SListBoxPartyItem* Row(SListBox* pList, const char* szName, int32_t nId) {
        auto* p = new SListBoxPartyItem(szName, 0xFFFFFFFF, 0.0f, 0.0f, 114.0f, 20.0f, nId, 0, 1, 1, 1);
        pList->AddItem(p);
        return p;
    }

    KXHuman m_Me;
    KXHuman* m_pOther = nullptr;
    SControl* m_pMenu = nullptr;
    SMessagePanel* m_pNotice = nullptr;
    TimerManager* m_pOldTimer = nullptr;
    uint32_t m_nOldGameTime = 0;
};

struct TargetCase {
    int32_t nId;
    int32_t nKind;
};

class TargetRequestTest : public PlayerMenuControlTest, public testing::WithParamInterface<TargetCase> {};

// The message names the target at byte 12 and the kind at 16. Sending also drops the target and
// closes the menu, so a second press cannot repeat the request.
TEST_P(TargetRequestTest, KindByButtonThenTheMenuCloses) {
    EXPECT_EQ(Control(GetParam().nId), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes want = Request(20, 927, kOwnHumanId);
    SetMsgU32(want.data(), 12, 77);
    SetMsgU32(want.data(), 16, uint32_t(GetParam().nKind));
    Expect(v[0], want);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    EXPECT_FALSE(m_pMenu->IsVisible());
    // Without a target the buttons send nothing.
    m_pMenu->SetVisible(1);
    Control(GetParam().nId);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pMenu->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, TargetRequestTest,
                         testing::Values(TargetCase{621, 1}, TargetCase{622, 2}, TargetCase{623, 3},
                                         TargetCase{639, 0}),
                         [](const auto& info) { return "button_" + std::to_string(info.param.nId); });

// Two messages in a fixed order: the player's own party line addressed to the target, then the
// command word. The first carries the character's id and the second the client's.
TEST_F(PlayerMenuControlTest, PartyInviteSendsTheMemberLineThenEvoc2) {
    PartyList();
    EXPECT_EQ(Control(641), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 2u);
    Bytes line = Request(44, 895, kOwnHumanId);
    line[12] = 2;
    SetMsgU16(line.data(), 14, 41);
    // Only the low 16 bits fit into these fields, so 0x12345 goes out as 0x2345 and 0x10203 as
    // 0x0203.
    SetMsgU16(line.data(), 16, 0x2345);
    SetMsgU16(line.data(), 18, 0x0203);
    SetMsgU16(line.data(), 20, kOwnHumanId);
    // Four letters without a terminator are enough, because the rest of the field is already zero.
    std::memcpy(line.data() + 22, "Aria", 4);
    SetMsgU32(line.data(), 40, 77);
    Expect(v[0], line);
    Bytes word = Request(288, 820, kOwnClientId);
    std::memcpy(word.data() + 12, "evoc2", 5);
    Expect(v[1], word);
    EXPECT_EQ(m_pField->m_nMenuTargetId, 0);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    EXPECT_FALSE(m_pMenu->IsVisible());
}

// One unanswered invitation in the party list holds back the next. The target pointer is dropped,
// but its id stays at 77, unlike after an invitation that was sent.
TEST_F(PlayerMenuControlTest, PartyInviteWaitsForAPendingInvitation) {
    Row(PartyList(), "Invited", 300)->m_bPendingInvite = 1;
    Control(641);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notice(), "text 156");
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    EXPECT_EQ(m_pField->m_nMenuTargetId, 77);
}

TEST_F(PlayerMenuControlTest, PartyInviteOfAMemberOrWhileDeadOnlyClearsTheTarget) {
    m_pOther->m_bPartyMember = 1;
    Control(641);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    m_pOther->m_bPartyMember = 0;
    m_Me.m_bDead = 1;
    // The first press cleared the target, so it is set again. Otherwise the second press would
    // send nothing for lack of a target and not because the player is dead.
    m_pField->m_pMenuTarget = m_pOther;
    Control(641);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pMenu->IsVisible());
}

struct TradeCase {
    const char* szName;
    float fOwnX;
    float fOwnZ;
    bool bSent;
};

class TradeRequestTest : public PlayerMenuControlTest, public testing::WithParamInterface<TradeCase> {};

TEST_P(TradeRequestTest, NoTradeSquare) {
    // A camera distance of 20 allows ten cells, and the other character stands two cells away. The
    // range is met in all cases and the square alone decides.
    m_pManager->GetCamera()->m_fDistance = 20.0f;
    m_Me.m_fX = GetParam().fOwnX;
    m_Me.m_fZ = GetParam().fOwnZ;
    m_pOther->m_fX = m_Me.m_fX + 2.0f;
    m_pOther->m_fZ = m_Me.m_fZ;
    Control(643);
    auto v = Sent();
    // The target is dropped both when the request is sent and when the square forbids it, while
    // the menu's state is checked only for a sent one.
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    if (!GetParam().bSent) {
        EXPECT_TRUE(v.empty());
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 156u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 899);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnHumanId);
    EXPECT_EQ(GetMsgU16(v[0].data(), 154), 77);
    EXPECT_EQ(m_pField->m_nMenuTargetId, 0);
    EXPECT_FALSE(m_pMenu->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, TradeRequestTest,
                         testing::Values(TradeCase{"inside", 2630.5f, 1720.5f, false},
                                         TradeCase{"west_edge", 2601.0f, 1702.0f, false},
                                         TradeCase{"east_edge", 2651.9f, 1749.9f, false},
                                         TradeCase{"east_of_it", 2652.0f, 1720.0f, true},
                                         TradeCase{"north_of_it", 2630.0f, 1750.0f, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PlayerMenuControlTest, TradeRequestTooFarKeepsTheTarget) {
    m_pManager->GetCamera()->m_fDistance = 10.0f; // five cells
    // Half the camera distance is the limit, so six cells are too many and the five tried below
    // are just allowed. Keeping the target lets the player walk closer and press again.
    m_pOther->m_fX = m_Me.m_fX + 6.0f;
    Control(643);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->m_pMenuTarget, m_pOther);
    m_pOther->m_fX = m_Me.m_fX + 5.0f;
    Control(643);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PlayerMenuControlTest, TradeRequestWithAnOpenTradeIsText35) {
    m_pManager->GetCamera()->m_fDistance = 20.0f;
    Window(576, 1);
    // A trade counts as open here with its window shown and a partner id, at byte 154, that is not
    // zero.
    SetMsgU16(reinterpret_cast<uint8_t*>(&m_pManager->m_TradeStateMsg), 154, 12);
    Control(643);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notice(), "text 35");
}

// Pressing the button flips its state and sends it in byte 152, first 1 and then 0. Between two
// presses 2000 ms have to pass.
TEST_F(PlayerMenuControlTest, AcceptsAreSpacedBy2000Ms) {
    SButton* pAccept = Button(617);
    // Exactly 2000 ms ago, the shortest wait that is accepted.
    m_pField->m_dwTradeEndTime = kNow - 2000;
    EXPECT_EQ(Control(617), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][152], 1);
    EXPECT_EQ(pAccept->m_bPressed, 1);
    EXPECT_EQ(m_pField->m_dwTradeEndTime, kNow);
    g_nGameTime = kNow + 1999;
    Control(617);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notice(), "text 41");
    // A refused press stamps the time as well, so impatient pressing keeps pushing the next
    // accepted press back.
    EXPECT_EQ(m_pField->m_dwTradeEndTime, kNow + 1999);
    // The refusal restamped the time: 2000 ms after the first accept is still too early.
    g_nGameTime = kNow + 2000;
    Control(617);
    EXPECT_TRUE(Sent().empty());
    // The refusal at kNow + 2000 has set the stamp there, so the wait ends at kNow + 4000 and not
    // before.
    g_nGameTime = kNow + 2000 + 2000;
    Control(617);
    v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][152], 0);
}

struct PointCase {
    const char* szName;
    int32_t nButton;
    int16_t nFreeStats;
    int16_t nFreeMasteries;
    uint16_t wMastery; // the value of the button's mastery
    int32_t nKind;     // -1: nothing sent
    int32_t nIndex;
    const char* szNotice;
};

class PointButtonTest : public PlayerMenuControlTest, public testing::WithParamInterface<PointCase> {};

// Class 1 at level 10 has a mastery cap of (10 + 1) * 3 / 2, cut to 16. A mastery of 15 may still
// be raised and one of 16 may not.
TEST_P(PointButtonTest, SendsOnlyWithPointsAndBelowTheCap) {
    const PointCase& c = GetParam();
    CharacterRecord& r = m_pManager->m_OwnCharacter;
    r.m_nClass = 1;
    r.m_nLevel = 10;
    auto* pRecord = reinterpret_cast<uint8_t*>(&r);
    // The free stat points are a 16-bit value at this offset and the free mastery points the next
    // one. They are counted apart, so points of one sort do not help the buttons of the other.
    SetMsgU16(pRecord, kFreePointsOffset, uint16_t(c.nFreeStats));
    SetMsgU16(pRecord, kFreePointsOffset + 2, uint16_t(c.nFreeMasteries));
    // The value goes into both places, so the same setup serves the button of mastery 0 and that
    // of mastery 2.
    r.m_wMasteryShown = c.wMastery;
    r.m_awMastery[1] = c.wMastery;
    EXPECT_EQ(Control(c.nButton), 1);
    auto v = Sent();
    if (c.nKind < 0) {
        EXPECT_TRUE(v.empty());
    } else {
        ASSERT_EQ(v.size(), 1u);
        Bytes want = Request(20, 631, kOwnHumanId);
        SetMsgU16(want.data(), 12, uint16_t(c.nKind));
        SetMsgU16(want.data(), 14, uint16_t(c.nIndex));
        Expect(v[0], want);
    }
    EXPECT_EQ(Notice(), c.szNotice);
}

// Missing points are passed over in silence, and only a mastery at its cap brings up text 39. Id
// 65727 lies among the button ids and is taken, but it sends nothing even with points to spend.
INSTANTIATE_TEST_SUITE_P(Table, PointButtonTest,
                         testing::Values(PointCase{"stat0", 65716, 1, 0, 0, 0, 0, ""},
                                         PointCase{"stat3", 65725, 1, 0, 0, 0, 3, ""},
                                         PointCase{"stat_without_points", 65719, 0, 5, 0, -1, 0, ""},
                                         PointCase{"mastery0_below_cap", 65754, 0, 1, 15, 1, 0, ""},
                                         PointCase{"mastery0_at_cap_16", 65754, 0, 1, 16, -1, 0, "text 39"},
                                         PointCase{"mastery2_below_cap", 65760, 0, 1, 15, 1, 2, ""},
                                         PointCase{"mastery_without_points", 65763, 3, 0, 0, -1, 0, ""},
                                         PointCase{"status_text_in_range", 65727, 3, 3, 0, -1, 0, ""}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PlayerMenuControlTest, PointButtonsDoNothingWhileDead) {
    // Points are available, so the dead player is the only thing left that can stop the request.
    SetMsgU16(reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter), kFreePointsOffset, 5);
    m_Me.m_bDead = 1;
    Control(65716);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerMenuControlTest, QuizAnswersHideTheWindowAndSendTheAnswer) {
    for (int32_t nId = 897; nId <= 900; ++nId) {
        // A new visible panel for each answer, because the press before has hidden the last one.
        auto* pQuiz = new SPanel(-1, 0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFF, 0);
        m_pField->m_pControlContainer->AddControl(pQuiz);
        m_pField->m_pQuizWindow = pQuiz;
        pQuiz->SetVisible(1);
        EXPECT_EQ(Control(nId), 1);
        auto v = Sent();
        ASSERT_EQ(v.size(), 1u);
        Bytes want = Request(16, 711, kOwnHumanId);
        // The answer is the button's distance from the first one, so id 899 sends 2.
        SetMsgU32(want.data(), 12, uint32_t(nId - 897));
        Expect(v[0], want);
        EXPECT_FALSE(pQuiz->IsVisible());
    }
    // Lets go of the panel before the field and its controls are taken down.
    m_pField->m_pQuizWindow = nullptr;
}

// The control value selects the source: 1 reads the text of control 12881 and 0 that of control
// 148901. The two texts differ, so the bytes sent show which one was read.
TEST_F(PlayerMenuControlTest, LookupTakesTheNameByEvent) {
    for (auto [nId, szName] : {std::pair{12881, "FromField"}, std::pair{148901, "FromPanelNameX"}}) {
        auto* p = new SText(-1, szName, 0xFFFFFFFF, 0.0f, 0.0f, 10.0f, 10.0f, 0, 0, 0, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
    }
    Control(148335, 1);
    Control(148335, 0);
    auto v = Sent();
    ASSERT_EQ(v.size(), 2u);
    Bytes want = Request(32, 37162, kOwnClientId);
    std::memcpy(want.data() + 16, "FromField", 9);
    Expect(v[0], want);
    want = Request(32, 37162, kOwnClientId);
    std::memcpy(want.data() + 16, "FromPanelNameX", 14);
    Expect(v[1], want);
}

// The name field covers bytes 16 to 31. Of the 20 letters 15 are sent, and the last byte is kept
// for the terminator.
TEST_F(PlayerMenuControlTest, LookupNameIsCutToFifteenBytesAndEndsWithZero) {
    auto* p = new SText(-1, "ABCDEFGHIJKLMNOPQRST", 0xFFFFFFFF, 0.0f, 0.0f, 10.0f, 10.0f, 0, 0, 0, 0);
    p->m_nControlId = 148901;
    m_pField->m_pControlContainer->AddControl(p);
    Control(148335, 0);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 16), 15), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(v[0][31], 0);
}

// Window and button state change together on each press, so the button always shows whether the
// window is open.
TEST_F(PlayerMenuControlTest, PartyWindowButtonFlipsWindowAndButton) {
    SControl* pWindow = Window(475136, 0);
    SButton* pButton = Button(5742);
    Control(5742);
    EXPECT_TRUE(pWindow->IsVisible());
    EXPECT_EQ(pButton->m_bPressed, 1);
    Control(5742);
    EXPECT_FALSE(pWindow->IsVisible());
    EXPECT_EQ(pButton->m_bPressed, 0);
}

// With the channel menu open the press is taken but neither leaves the party nor hides the window.
// The same press works once that menu is hidden.
TEST_F(PlayerMenuControlTest, LeavingThePartySends894UnlessTheChannelMenuIsOpen) {
    SControl* pWindow = Window(475136, 1);
    SControl* pChannelMenu = Window(90128, 1);
    Control(475139);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(pWindow->IsVisible());
    pChannelMenu->SetVisible(0);
    Control(475139);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Expect(v[0], Request(16, 894, kOwnHumanId));
    EXPECT_FALSE(pWindow->IsVisible());
}

TEST_F(PlayerMenuControlTest, PartyListButtonFlipsTheListWindow) {
    SControl* pList = Window(19930, 0);
    m_pField->m_pListaGrupoWindow = pList;
    Control(2475137);
    EXPECT_TRUE(pList->IsVisible());
    Control(2475137);
    EXPECT_FALSE(pList->IsVisible());
    m_pField->m_pListaGrupoWindow = nullptr;
}

TEST_F(PlayerMenuControlTest, APendingInviteRowConfirmsTheInvitation) {
    SListBox* pList = PartyList();
    Row(pList, "Mira", 77)->m_bPendingInvite = 1;
    Control(475138, 0);
    auto v = Sent();
    ASSERT_FALSE(v.empty());
    // A row click may send other messages before the confirmation, so the last one is compared and
    // the count is left open.
    const Bytes& last = v.back();
    Bytes want = Request(32, 939, kOwnHumanId);
    SetMsgU16(want.data(), 12, 77);
    std::memcpy(want.data() + 14, "Mira", 4);
    Expect(last, want);
    // The invited character is marked as a member at once, on the client's side, without a reply
    // from the server.
    EXPECT_EQ(m_pOther->m_bPartyMember, 1);
}

// The box keeps the row's id as its argument, so the answer still refers to member 77 when the
// click is long over.
TEST_F(PlayerMenuControlTest, CtrlOnAMemberRowAsksTheConfirmBox) {
    SListBox* pList = PartyList();
    Row(pList, "Mira", 77);
    EventTranslator translator;
    translator.m_nCtrlHeld = 1;
    Control(475138, 0);
    ASSERT_NE(m_pField->m_pConfirmBox, nullptr);
    EXPECT_TRUE(m_pField->m_pConfirmBox->IsVisible());
    EXPECT_EQ(m_pField->m_pConfirmBox->GetRequestCode(), 50001);
    EXPECT_EQ(m_pField->m_pConfirmBox->m_nRequestArgument, 77);
}

// The list is empty, so both 3 and -1 lie outside it. The click is still reported as taken, and no
// row may be read.
TEST_F(PlayerMenuControlTest, RowsOutsideTheListAreTakenWithoutEffect) {
    PartyList();
    EXPECT_EQ(Control(475138, 3), 1);
    EXPECT_EQ(Control(475138, -1), 1);
}

// Adds the menu's buttons, all visible at first. A page is therefore right only if its handler
// also hides the buttons that do not belong to it.
class MenuPageTest : public PlayerMenuControlTest {
protected:
    void SetUp() override {
        PlayerMenuControlTest::SetUp();
        for (int32_t nId : {641, 642, 643, 620, 639, 621, 622, 623, 816, 817, 818, 863, 912, 913, 914, 915, 916}) {
            Window(nId, 1);
        }
        for (int nText : {36, 158, 159, 221, 364, 365, 366, 367}) {
            std::snprintf(g_aStringTable[nText], sizeof(g_aStringTable[nText]), "text %d", nText);
        }
    }
    void Guilds(int16_t nOwnWord, int16_t nOwnRank, int16_t nTargetWord, int16_t nTargetRank) {
        m_Me.m_sGroupSign = nOwnWord;
        m_Me.m_sGroupSignKind = nOwnRank;
        m_pOther->m_sGroupSign = nTargetWord;
        m_pOther->m_sGroupSignKind = nTargetRank;
    }
    // Keeps the order of the ids passed in, so an expected list has to name its ids in that same
    // order.
    std::vector<int32_t> ShownOf(std::initializer_list<int32_t> ids) {
        std::vector<int32_t> v;
        for (int32_t nId : ids) {
            if (Shown(nId)) {
                v.push_back(nId);
            }
        }
        return v;
    }
};

TEST_F(MenuPageTest, PageTwoShowsItsButtonsAndTheInspectButton) {
    Control(620);
    EXPECT_EQ(ShownOf({641, 642, 643, 620, 639, 621, 622, 623, 912, 913, 914, 915, 916}),
              (std::vector<int32_t>{639, 621, 622, 623, 916}));
    EXPECT_TRUE(m_pMenu->IsVisible());
}

struct GuildPageCase {
    const char* szName;
    int16_t nOwnWord, nOwnRank, nTargetWord, nTargetRank;
    bool b863;
};

class GuildPageTest : public MenuPageTest, public testing::WithParamInterface<GuildPageCase> {};

// Button 863 follows the same conditions as the guild page rule tested above, while 816 and 818
// show in all cases. Button 817 stays hidden for these ranks.
TEST_P(GuildPageTest, TheGuildPageAndItsButton863) {
    const GuildPageCase& c = GetParam();
    Guilds(c.nOwnWord, c.nOwnRank, c.nTargetWord, c.nTargetRank);
    Control(642);
    std::vector<int32_t> want = {816, 818};
    if (c.b863) {
        want.push_back(863);
    }
    EXPECT_EQ(ShownOf({641, 642, 643, 620, 639, 621, 622, 623, 816, 817, 818, 863, 912, 913, 914, 915, 916}), want);
}

INSTANTIATE_TEST_SUITE_P(Table, GuildPageTest,
                         testing::Values(GuildPageCase{"officer_guildless_target", 5, 3, 0, 0, true},
                                         GuildPageCase{"member_guildless_target", 5, 2, 0, 0, false},
                                         GuildPageCase{"officer_other_guild", 5, 4, 6, 0, false},
                                         GuildPageCase{"officer_own_rank1", 5, 4, 5, 1, true},
                                         GuildPageCase{"officer_own_rank2", 5, 4, 5, 2, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MenuPageTest, InviteAndAllyAskTheConfirmBoxOnceWithTheTargetId) {
    SMessageBox* pBox = m_pField->m_pConfirmBox;
    ASSERT_NE(pBox, nullptr);
    Control(816);
    EXPECT_TRUE(pBox->IsVisible());
    EXPECT_EQ(pBox->GetRequestCode(), 816);
    EXPECT_EQ(pBox->m_nRequestArgument, 77);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    // The press above cleared the target, so it is set again. Then the unchanged request code can
    // only come from the box being open.
    m_pField->m_pMenuTarget = m_pOther;
    Control(818);
    EXPECT_EQ(pBox->GetRequestCode(), 816) << "a shown box is not asked again";
    pBox->SetVisible(0);
    Control(818);
    EXPECT_EQ(pBox->GetRequestCode(), 818);
}

// Removal puts the target's guild word, 5, into the box and not its id 77. With the box already
// open, a further press closes the menu but leaves both the question and the target as they were.
TEST_F(MenuPageTest, RemoveKeepsTheTargetsGuildWordAndAShownBoxOnlyClosesTheMenu) {
    Guilds(5, 9, 5, 1);
    SMessageBox* pBox = m_pField->m_pConfirmBox;
    Control(817);
    EXPECT_EQ(pBox->GetRequestCode(), 817);
    EXPECT_EQ(pBox->m_nRequestArgument, 5);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    m_pField->m_pMenuTarget = m_pOther;
    Control(862);
    EXPECT_EQ(pBox->GetRequestCode(), 817);
    EXPECT_FALSE(m_pMenu->IsVisible());
    EXPECT_EQ(m_pField->m_pMenuTarget, m_pOther);
}

TEST_F(MenuPageTest, GuildSubPageShowsTheSplitButtonsOnlyToTheMaster) {
    Guilds(5, 9, 5, 2);
    Control(863);
    EXPECT_EQ(ShownOf({816, 817, 818, 863, 912, 913, 914, 915}), (std::vector<int32_t>{912, 913, 914, 915}));
    // The four are hidden again so that those visible after the second press were shown by it.
    for (int32_t nId : {912, 913, 914, 915}) {
        Window(nId, 0);
    }
    // Rank 8 is one below the master's 9, which leaves 912 as the single button of the four.
    Guilds(5, 8, 5, 2);
    Control(863);
    EXPECT_EQ(ShownOf({912, 913, 914, 915}), (std::vector<int32_t>{912}));
}

struct SubGuildCase {
    const char* szName;
    int16_t nTargetWord;
    int32_t nGold;
    const char* szNotice; // "": sent
};

class SubGuildTest : public MenuPageTest, public testing::WithParamInterface<SubGuildCase> {};

// The target's guild and the player's gold are tested before anything goes out. A refusal shows
// its text and keeps the target, whereas a sent request closes the menu and drops it.
TEST_P(SubGuildTest, Request981) {
    const SubGuildCase& c = GetParam();
    Guilds(5, 9, c.nTargetWord, 0);
    SetRecordGold(m_pManager->m_OwnCharacter, c.nGold);
    Control(912);
    auto v = Sent();
    EXPECT_EQ(Notice(), c.szNotice);
    if (c.szNotice[0] != 0) {
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(m_pField->m_pMenuTarget, m_pOther);
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    Bytes want = Request(20, 981, kOwnHumanId);
    SetMsgU32(want.data(), 12, 77);
    Expect(v[0], want);
    EXPECT_FALSE(m_pMenu->IsVisible());
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
}

// The price is met exactly by 1000000, and one coin less is refused with text 155.
INSTANTIATE_TEST_SUITE_P(Table, SubGuildTest,
                         testing::Values(SubGuildCase{"sent", 0, 1000000, ""},
                                         SubGuildCase{"target_in_a_guild", 7, 1000000, "text 364"},
                                         SubGuildCase{"too_little_gold", 0, 999999, "text 155"}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MenuPageTest, SplitButtonsOpenTheNamePromptOrRefuse) {
    auto* pPrompt = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    // The name prompt writes to control 65888 and reads its input from 65889, so both are added
    // before a button is pressed.
    pPrompt->m_nControlId = 65888;
    m_pField->m_pControlContainer->AddControl(pPrompt);
    auto* pEntry = new SEditableText(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    pEntry->m_nControlId = 65889;
    m_pField->m_pControlContainer->AddControl(pEntry);
    // Exactly the price of a split, which is enough.
    SetRecordGold(m_pManager->m_OwnCharacter, 50000000);
    Guilds(5, 9, 6, 0);
    // A start value that differs from the prompt's code 8, so the check after the refusal can tell
    // that no prompt was opened.
    m_pField->m_nPendingInputCode = -1;
    Control(913);
    EXPECT_EQ(Notice(), "text 365");
    EXPECT_EQ(m_pField->m_nPendingInputCode, -1);
    Guilds(5, 9, 5, 0);
    Control(914);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 8);
    EXPECT_FALSE(m_pMenu->IsVisible());
}

// The party cast: a field that records what its own message entry is handed.
class RecordingField : public KXFieldScene {
public:
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override {
        // Messages of type 871 end here and do not reach the scene's own handling, so the test
        // sees the echo without its effects. Other types take the normal way.
        if (nType == 871) {
            // Copies the whole 168 bytes, so the echo can still be compared after the click has
            // returned.
            m_vEchoes.emplace_back(pMessage, pMessage + 168);
            return 1;
        }
        return KXFieldScene::OnPacketEvent(nType, pMessage);
    }
    std::vector<Bytes> m_vEchoes;
};

// Replaces the plain field of the base class by the recording one and prepares a cast that would
// just succeed. The tests then spoil one condition at a time.
class PartyCastTest : public PlayerMenuControlTest {
protected:
    void SetUp() override {
        PlayerMenuControlTest::SetUp();
        // The old field is about to be destroyed, so its pointers to the notice panel and the
        // characters are cleared first.
        m_pField->m_pMessagePanel = nullptr;
        m_pField->m_pMyHuman = nullptr;
        m_pField->m_pMenuTarget = nullptr;
        // The old field goes before the new one is made, so two of them never exist at the same
        // time.
        m_pField.reset();
        m_pRecording = new RecordingField();
        m_pField.reset(m_pRecording);
        m_pField->m_pControlContainer->m_pScene = m_pField.get();
        g_pCurrentScene = m_pField.get();
        // The scene's own id. The local echo carries it in place of the character's, and the value
        // differs from both other ids so that this shows.
        m_pField->m_nValue = 0x0505;
        m_pField->m_pMyHuman = &m_Me;
        // The other character went with the old field that owned it, so it has to be made again,
        // and so does the notice panel.
        MakeOther();
        m_pNotice = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pNotice);
        m_pField->m_pMessagePanel = m_pNotice;
        m_pList = PartyList();
        m_pField->m_nPartyListCastMode = 1;
        m_pOther->m_bPartyMember = 1;
        // An attack sent by an earlier test at the same clock would hold this one back.
        m_nOldLastType = g_nLastSentType;
        g_nLastSentType = 0;
        // The skill table is global, so the two entries changed here are kept for TearDown to put
        // back.
        m_SavedDefs[0] = g_aSkillDefs[13];
        m_SavedDefs[1] = g_aSkillDefs[42];
        for (int s : {13, 42}) {
            g_aSkillDefs[s] = SkillDef{};
            g_aSkillDefs[s].m_nCooldown = 3;
            g_aSkillDefs[s].m_nLinkedIndex = 4;
        }
        // The cast takes its skill from the selected slot of the skill bar, here slot 2 with skill
        // 13. Changing that entry changes the skill of the next row click.
        m_pManager->m_bySkillBarSlot = 2;
        m_pManager->m_abySkillBar[2] = 13;
        m_pManager->m_OwnCharacter.m_nMp = 1000;
        // A cooldown of 3 means 3000 ms, and this is exactly that long ago, so the skill is just
        // ready.
        m_pField->m_adwSkillUsedAt[13] = kNow - 3000;
        // Two skill requests need 1000 ms between them, whatever the skill, and this wait has also
        // just ended.
        m_pField->m_dwLastSkillRequest = kNow - 1000;
        // Inside the scene's height grid, placed at (2048, 2048) whatever an earlier test left.
        m_anOldGrid[0] = g_nCellGridOriginX;
        m_anOldGrid[1] = g_nCellGridOriginY;
        m_anOldGrid[2] = g_nCellGridWidth;
        m_anOldGrid[3] = g_nCellGridHeight;
        g_nCellGridOriginX = 2048;
        g_nCellGridOriginY = 2048;
        g_nCellGridWidth = kCellGridSide;
        g_nCellGridHeight = kCellGridSide;
        m_Me.m_fX = 2103.5f;
        m_Me.m_fZ = 2103.5f;
        m_pOther->m_fX = 2106.5f;
        m_pOther->m_fZ = 2103.5f;
    }
    void TearDown() override {
        g_aSkillDefs[13] = m_SavedDefs[0];
        g_aSkillDefs[42] = m_SavedDefs[1];
        g_nLastSentType = m_nOldLastType;
        g_nCellGridOriginX = m_anOldGrid[0];
        g_nCellGridOriginY = m_anOldGrid[1];
        g_nCellGridWidth = m_anOldGrid[2];
        g_nCellGridHeight = m_anOldGrid[3];
        PlayerMenuControlTest::TearDown();
    }
    // Clearing the list first makes the new row number 0, which is the index that is then clicked.
    void ClickRow(const char* szName, int32_t nId) {
        m_pList->ClearItems();
        Row(m_pList, szName, nId);
        Control(475138, 0);
    }
    // Only the attack messages; the party list page request goes out with every row click.
    std::vector<Bytes> Casts() {
        // Sent hands out each message once, so the messages filtered out here are gone for later
        // calls too.
        std::vector<Bytes> v;
        for (Bytes& m : Sent()) {
            if (GetMsgU16(m.data(), 4) == 871) {
                v.push_back(m);
            }
        }
        return v;
    }

    RecordingField* m_pRecording = nullptr;
    SListBox* m_pList = nullptr;
    SkillDef m_SavedDefs[2];
    uint16_t m_nOldLastType = 0;
    int m_anOldGrid[4] = {};
};

// A successful cast does two things: it sends the request, and it hands the field a slightly
// changed copy so that the effect starts without waiting for the server.
TEST_F(PartyCastTest, CastBytesAndTheLocalEcho) {
    m_pManager->m_OwnCharacter.m_dwLearnedMask = 1u << 29; // the range bonus
    ClickRow("Mira", 77);
    auto v = Casts();
    ASSERT_EQ(v.size(), 1u);
    Bytes want = Request(168, 871, kOwnHumanId);
    // The player stands at 2103.5, and the fraction is dropped. While the player stands still, the
    // two cell pairs at bytes 34 and 38 are the same.
    SetMsgU16(want.data(), 34, 2103);
    SetMsgU16(want.data(), 36, 2103);
    SetMsgU16(want.data(), 38, 2103);
    SetMsgU16(want.data(), 40, 2103);
    SetMsgU16(want.data(), 42, kOwnHumanId);
    want[46] = 255;
    SetMsgU32(want.data(), 52, 0xFFFFFFFFu);
    SetMsgU16(want.data(), 56, 13);
    SetMsgU16(want.data(), 60, 77);
    SetMsgU32(want.data(), 64, 0xFFFFFFFFu);
    Expect(v[0], want);
    ASSERT_EQ(m_pRecording->m_vEchoes.size(), 1u);
    // The echo differs from the sent message in three places: the scene's id in the header and the
    // values at bytes 47 and 48.
    Bytes echo = want;
    SetMsgU16(echo.data(), 6, 0x0505);
    echo[47] = 1;
    echo[48] = 0x08;
    for (int i : {2, 3, 8, 9, 10, 11}) {
        echo[size_t(i)] = m_pRecording->m_vEchoes[0][size_t(i)];
    }
    EXPECT_EQ(m_pRecording->m_vEchoes[0], echo);
    // Both stamps move to the present, so the wait between requests and the skill's own cooldown
    // start again together.
    EXPECT_EQ(m_pField->m_dwLastSkillRequest, kNow);
    EXPECT_EQ(m_pField->m_adwSkillUsedAt[13], kNow);
}

// When a move cell is set it replaces the player's position in both cell pairs, so the message
// gives 2105 and 2104 although the player is at 2103.5.
TEST_F(PartyCastTest, TheMoveCellIsTheStartWhileWalking) {
    m_pField->m_nMoveCellX = 2105;
    m_pField->m_nMoveCellY = 2104;
    ClickRow("Mira", 77);
    auto v = Casts();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 34), 2105);
    EXPECT_EQ(GetMsgU16(v[0].data(), 36), 2104);
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), 2105);
    EXPECT_EQ(GetMsgU16(v[0].data(), 40), 2104);
    // Back to zero, the state in which the player's own position is used.
    m_pField->m_nMoveCellX = 0;
    m_pField->m_nMoveCellY = 0;
}

struct CastCase {
    const char* szName;
    int nSkill;
    float fMemberX;    // the member's x (own at 2103.5)
    bool bMember;      // flagged as a party member
    uint32_t uUsedAgo; // ms since the skill's last use
    uint32_t uAskedAgo;
    int32_t nMp;
    bool bSent;
};

class PartyCastRuleTest : public PartyCastTest, public testing::WithParamInterface<CastCase> {};

// The row click is the same in all cases, and the echo must appear exactly when the request is
// sent.
TEST_P(PartyCastRuleTest, SentOrNot) {
    const CastCase& c = GetParam();
    m_pManager->m_abySkillBar[2] = uint8_t(c.nSkill);
    g_aSkillDefs[c.nSkill].m_nCooldown = 3;
    g_aSkillDefs[c.nSkill].m_nLinkedIndex = 4;
    m_pOther->m_fX = c.fMemberX;
    m_pOther->m_bPartyMember = c.bMember ? 1 : 0;
    m_pField->m_adwSkillUsedAt[c.nSkill] = kNow - c.uUsedAgo;
    m_pField->m_dwLastSkillRequest = kNow - c.uAskedAgo;
    m_pManager->m_OwnCharacter.m_nMp = c.nMp;
    ClickRow("Mira", 77);
    EXPECT_EQ(Casts().size(), c.bSent ? 1u : 0u);
    EXPECT_EQ(m_pRecording->m_vEchoes.size(), c.bSent ? 1u : 0u);
}

// Distance 4 is accepted and 5 refused. Waits one millisecond short, 2999 and 999, are both
// refused. Skill 42 goes out to someone 50 cells away who is not flagged as a member, and skill 14
// is not cast from the list at all.
INSTANTIATE_TEST_SUITE_P(Table, PartyCastRuleTest,
                         testing::Values(CastCase{"in_range", 13, 2107.5f, true, 3000, 1000, 1000, true},
                                         CastCase{"out_of_range", 13, 2108.5f, true, 3000, 1000, 1000, false},
                                         CastCase{"not_a_member", 13, 2106.5f, false, 3000, 1000, 1000, false},
                                         CastCase{"cooling_down", 13, 2106.5f, true, 2999, 1000, 1000, false},
                                         CastCase{"asked_too_soon", 13, 2106.5f, true, 3000, 999, 1000, false},
                                         CastCase{"skill_42_skips_range", 42, 2153.5f, false, 3000, 1000, 1000, true},
                                         CastCase{"other_skill_does_nothing", 14, 2106.5f, true, 3000, 1000, 1000,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Skill 42 cannot be aimed at the player's own row. The row's id equals the player's, which brings
// up the notice for 1000 ms instead of a cast.
TEST_F(PartyCastTest, Skill42OnTheOwnRowIsText40) {
    m_pManager->m_abySkillBar[2] = 42;
    ClickRow("Aria", kOwnHumanId);
    EXPECT_TRUE(Casts().empty());
    EXPECT_EQ(Notice(), "text 40");
    EXPECT_EQ(m_pNotice->m_dwDuration, 1000u);
}

// All other conditions for a cast are met by the fixture, so the mode alone keeps the row click
// from casting.
TEST_F(PartyCastTest, CastModeOffCastsNothing) {
    m_pField->m_nPartyListCastMode = 0;
    ClickRow("Mira", 77);
    EXPECT_TRUE(Casts().empty());
}

} // namespace
