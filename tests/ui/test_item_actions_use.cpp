// The right press of the item grid: casting from the skill list (cooldowns, mana, the three forms and the
// local copy), putting a carried item back, and the uses of bag items by code and use kind with their
// requests, confirm boxes, throttles and stack changes.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/skill_rules.h"
#include "test_item_actions_support.h"

namespace {

using itemtest::Bytes;
using itemtest::g_uClock;
using itemtest::g_vCalls;
using itemtest::g_vSent;
using itemtest::ItemActionTest;
using itemtest::kOwnId;

// The skill number is the index into the skill table, the bit in the learned mask (1 << 5 = 32)
// and the offset of the list item's code (5000 + 5 = 5005).
constexpr int kSkill = 5;
// A right press on the grid with this control id casts, while the bag pages use their items.
constexpr int32_t kSkillList = 65574;

// Holds the casts handed to the packet hook, 168 bytes each whatever the size of the request that
// was sent.
std::vector<Bytes> g_vLocalCopies;
// The use requests handed to the scene's deferred item use, with their start times.
std::vector<std::pair<Bytes, uint32_t>> g_vDeferredUses;

// Prepares one skill that can be cast as it stands, so a test changes just the condition it is
// about. The hooks write to logs instead of opening windows, which lets a test compare both the
// calls and their order.
class RightPress : public ItemActionTest {
protected:
    // The base SetUp has to run first: it replaces the whole hook table with an empty one and
    // clears the call log, so hooks installed before it would be lost.
    void SetUp() override {
        ItemActionTest::SetUp();
        // The skill table is global, so the entry is saved here and put back in TearDown;
        // otherwise the changed skill would leak into later tests.
        m_SavedSkill = g_aSkillDefs[kSkill];
        SkillDef& d = g_aSkillDefs[kSkill];
        d = SkillDef{};
        // A positive value is needed here for the skill to be cast; the NoPositiveValue case
        // covers zero.
        d.m_nWord28 = 1;
        d.m_nCooldown = 5;
        d.m_nManaCostBase = 10;
        CharacterRecord& r = m_pManager->m_OwnCharacter;
        r.m_nClass = 0;
        r.m_dwLearnedMask = 1u << kSkill;
        r.m_nMp = 1000;
        // The fractions show that requests carry the truncated position: 1234.7 is sent as 1234,
        // where rounding would give 1235.
        m_Human.m_afPosition[0] = 1234.7f;
        m_Human.m_afPosition[2] = 2345.2f;
        g_vLocalCopies.clear();
        g_FieldItemHooks.OnPacketEvent = [](int32_t, const uint8_t* p) {
            // Reads 168 bytes for every form, so the caller's buffer must be that long even when
            // the request itself has 72 or 80.
            g_vLocalCopies.emplace_back(p, p + 168);
            return 1;
        };
        g_FieldItemHooks.RefreshStatusPanel = [](int32_t n) { g_vCalls.push_back("status" + std::to_string(n)); };
        g_FieldItemHooks.UseItem = [](SGridControlItem*, int32_t nUse, int32_t nCode, int32_t c, int32_t r) {
            g_vCalls.push_back("use:" + std::to_string(nUse) + "," + std::to_string(nCode) + "," + std::to_string(c) +
                               "," + std::to_string(r));
        };
        g_FieldItemHooks.ShowNpcShopWindow = [](int32_t b) { g_vCalls.push_back("shop" + std::to_string(b)); };
        g_FieldItemHooks.ShowCargoWindow = [](int32_t b) { g_vCalls.push_back("cargo" + std::to_string(b)); };
        g_FieldItemHooks.ShowPortalListWindow = [](int32_t b, int32_t i) {
            g_vCalls.push_back("portal" + std::to_string(b) + "," + std::to_string(i));
        };
        g_vDeferredUses.clear();
        g_FieldItemHooks.StartDeferredItemUse = [](const uint8_t* p, uint32_t uNow) {
            // Keeps a copy of the 36-byte use request, since the pointer need not stay valid after
            // the hook returns.
            g_vDeferredUses.push_back({Bytes(p, p + 36), uNow});
        };
        g_FieldItemHooks.ClearAttackTarget = [] { g_vCalls.push_back("stop attack"); };
        m_pSkillList = AddGrid(kSkillList, 0, 1, 1);
        // A recognisable id: the local copy of a cast carries it low byte first, as 0x21 and 0x43,
        // where the sent request has the own id.
        m_pSkillList->m_nId = 0x4321;
    }
    void TearDown() override {
        g_aSkillDefs[kSkill] = m_SavedSkill;
        ItemActionTest::TearDown();
    }
    // An item type (use kind, ability 38).
    void Typed(int nCode, int k) {
        // The use kind goes into effect entry 2, which leaves entry 3 free for tests that add a
        // further effect to the definition.
        ItemDef& r = DefineItem(nCode, 0);
        r.m_aEffects[2] = ItemDefEffect{38, int16_t(k)};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "Item%d", nCode);
    }
    // The list has a single cell, so the skill item is placed on the first call and reused by
    // later ones; a test may cast repeatedly.
    void Cast() {
        if (m_pSkillList->m_nItemCount == 0) {
            Put(*m_pSkillList, 5000 + kSkill, 0, 0);
        }
        m_pSkillList->OnItemRightPress(0, 0, 1);
    }
    // The expected use request of a bag item. The slot counts through the pages: page x 30 + row x
    // 5 + column, as a page has 6 rows of 5 cells. Bytes not named here must be zero.
    Bytes UseBytes(int32_t nSlot) {
        return Request(883, 36, {{12, U32(1)}, {16, U32(nSlot)}, {28, U16(1234)}, {30, U16(2345)}});
    }
    // Tells whether a right press has been taken; while this is set, further presses do nothing
    // until the flag is cleared on release.
    bool RightDrag() const { return m_Translator.m_nRightPressConsumed != 0; }

    SkillDef m_SavedSkill{};
    SGridControl* m_pSkillList = nullptr;
};

// The cooldown is in seconds, the two elapsed times in milliseconds. They are separate because a
// cast has to pass both the skill's own wait and a wait of one second after a cast of any skill.
struct CooldownCase {
    const char* szName;
    int32_t nCooldown;
    int32_t nRefineLevel;
    bool bAffect8;
    uint32_t uSinceThisSkill;
    uint32_t uSinceAnySkill;
    bool bSent;
};

class SkillCooldown : public RightPress, public testing::WithParamInterface<CooldownCase> {};

TEST_P(SkillCooldown, CastsOnlyOnceTheWaitIsOver) {
    const CooldownCase& c = GetParam();
    g_aSkillDefs[kSkill].m_nCooldown = c.nCooldown;
    g_FieldItemState.m_nCooldownRefineLevel = c.nRefineLevel;
    m_Human.m_bAffect8 = c.bAffect8 ? 1 : 0;
    // The times are set back from the fixture's clock of 100000, so 4999 ms ago is stored as
    // 95001.
    g_FieldItemState.m_anSkillUseTimes[kSkill] = g_uClock - c.uSinceThisSkill;
    g_FieldItemState.m_nLastSkillUseTime = g_uClock - c.uSinceAnySkill;
    Cast();
    EXPECT_EQ(g_vSent.size(), c.bSent ? 1u : 0u);
    // A cast that goes out stamps both times with the current clock, which starts both waits
    // again.
    if (c.bSent) {
        EXPECT_EQ(g_FieldItemState.m_anSkillUseTimes[kSkill], g_uClock);
        EXPECT_EQ(g_FieldItemState.m_nLastSkillUseTime, g_uClock);
    }
}

// Refine level 9 takes one second off and affect 8 another: 5 - 1 - 1 = 3, so 3000 ms is enough.
// With a cooldown of 0 the result would be -2, but the wait stays at one second. In the last row
// the skill's own wait is long over, and the 999 ms since another cast refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, SkillCooldown,
                         testing::Values(CooldownCase{"FiveSecondsLater", 5, 0, false, 5000, 5000, true},
                                         CooldownCase{"OneMillisecondEarly", 5, 0, false, 4999, 4999, false},
                                         CooldownCase{"RefineNineShortensByOne", 5, 9, false, 4000, 4000, true},
                                         CooldownCase{"RefineNineOneEarly", 5, 9, false, 3999, 3999, false},
                                         CooldownCase{"RefineEightDoesNot", 5, 8, false, 4000, 4000, false},
                                         CooldownCase{"AffectEightShortensAgain", 5, 9, true, 3000, 3000, true},
                                         CooldownCase{"NeverBelowOneSecond", 0, 9, true, 1000, 1000, true},
                                         CooldownCase{"NeverWithinOneSecond", 0, 9, true, 999, 5000, false},
                                         CooldownCase{"AnyOtherCastWithinOneSecond", 1, 0, false, 9000, 999, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Ties the skill's form to the type and length of its request. Forms 1 and 2 have their own; 0 and
// 3 both give type 871 with 168 bytes.
struct FormCase {
    int32_t nForm;
    uint16_t wType;
    size_t uSize;
};

class SkillForm : public RightPress, public testing::WithParamInterface<FormCase> {};

// Builds the expected request from a header and one body table shared by all forms, then derives
// the local copy from it.
TEST_P(SkillForm, SendsTheAttackFormAndShowsTheCastAtOnce) {
    const FormCase& c = GetParam();
    g_aSkillDefs[kSkill].m_nUseCount = c.nForm;
    Cast();
    Bytes vExpected = Request(c.wType, c.uSize, {});
    // Offsets into the whole request, header included. The position appears twice, at 34 and 38,
    // and the own id at 42 and 60. The last entry ends at byte 68, so even the 72-byte form holds
    // the complete table.
    const std::vector<std::pair<size_t, std::vector<uint8_t>>> aBody = {
        {34, U16(1234)}, {36, U16(2345)}, {38, U16(1234)},   {40, U16(2345)},   {42, U16(kOwnId)},
        {46, {0xFF}},    {52, U32(-1)},   {56, U16(kSkill)}, {60, U16(kOwnId)}, {64, U32(-1)}};
    for (const auto& [uAt, v] : aBody) {
        // The bound and the clipped length keep the copy inside the vector should a form shorter
        // than the table be added.
        if (uAt < c.uSize) {
            std::memcpy(vExpected.data() + uAt, v.data(), std::min(v.size(), c.uSize - uAt));
        }
    }
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], vExpected);
    ASSERT_EQ(g_vLocalCopies.size(), 1u);
    // The local copy is the request padded with zeros to 168 bytes, with two changes: the grid's
    // id replaces the own id at 6, and byte 47 becomes 1.
    Bytes vCopy(168, 0);
    std::memcpy(vCopy.data(), vExpected.data(), c.uSize);
    vCopy[6] = 0x21;
    vCopy[7] = 0x43;
    vCopy[47] = 1;
    EXPECT_EQ(g_vLocalCopies[0], vCopy);
    // Comparing the whole log also proves that the cast wrote no chat line and refreshed no status
    // panel.
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"stop attack"}) << "a cast ends the automatic attack";
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillForm,
                         testing::Values(FormCase{1, 925, 72}, FormCase{2, 926, 80}, FormCase{0, 871, 168},
                                         FormCase{3, 871, 168}));

TEST_F(RightPress, NotEnoughManaRefusesInTheChat) {
    // With this mastery the base cost of 10 rises to 15, so 14 is one point short and 15 is
    // exactly enough.
    m_pManager->m_OwnCharacter.m_awMastery[0] = 100; // (100 / 2 + 100) x 10 / 100 = 15
    m_pManager->m_OwnCharacter.m_nMp = 14;
    Cast();
    EXPECT_TRUE(g_vSent.empty());
    // The refusal's text is empty in this test, hence the two colons in a row before the colour.
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"chat::FFFFAAAA"});
    // The clock has not moved since the refusal. The second cast can go out because the refused
    // one left the cooldown times alone.
    m_pManager->m_OwnCharacter.m_nMp = 15;
    Cast();
    EXPECT_EQ(g_vSent.size(), 1u);
}

// Each row breaks a condition of the castable skill from SetUp. nFlag72 is written to
// m_nSpecialFlag and nFlag88 to m_nNoSkillBar.
struct RefusedSkillCase {
    const char* szName;
    int32_t nTargetKind;
    int32_t nFlag72;
    int32_t nWord28;
    int32_t nFlag88;
    int32_t nMotion;
    bool bLearned;
};

class RefusedSkill : public RightPress, public testing::WithParamInterface<RefusedSkillCase> {};

TEST_P(RefusedSkill, SendsNothing) {
    const RefusedSkillCase& c = GetParam();
    SkillDef& d = g_aSkillDefs[kSkill];
    d.m_nTargetKind = c.nTargetKind;
    d.m_nSpecialFlag = c.nFlag72;
    d.m_nWord28 = c.nWord28;
    d.m_nNoSkillBar = c.nFlag88;
    m_Human.m_nMotion = c.nMotion;
    if (!c.bLearned) {
        m_pManager->m_OwnCharacter.m_dwLearnedMask = 0;
    }
    Cast();
    EXPECT_TRUE(g_vSent.empty());
}

// NoPositiveValue also sets target kind 2; the other rows differ from the castable skill in one
// value.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSkill,
                         testing::Values(RefusedSkillCase{"TargetKindOne", 1, 0, 1, 0, 0, true},
                                         RefusedSkillCase{"Flag72", 0, 1, 1, 0, 0, true},
                                         RefusedSkillCase{"NoPositiveValue", 2, 0, 0, 0, 0, true},
                                         RefusedSkillCase{"Flag88", 0, 0, 1, 1, 0, true},
                                         RefusedSkillCase{"WhileInMotionTwo", 0, 0, 1, 0, 2, true},
                                         RefusedSkillCase{"WhileInMotionThree", 0, 0, 1, 0, 3, true},
                                         RefusedSkillCase{"NotLearned", 0, 0, 1, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(RightPress, ACarriedItemGoesBackAndNothingIsUsedUntilTheRelease) {
    Typed(3468, 0);
    Typed(900, 0);
    // The item to be carried is placed and picked up before the usable one is added, so the first
    // press finds the cursor occupied.
    SGridControlItem* pCarried = Put(*m_apBags[0], 900, 4, 4);
    ASSERT_EQ(m_Cursor.BeginDrag(pCarried), 1);
    Put(*m_apBags[0], 3468, 0, 0, {{61, 3}});
    // This press is spent on putting the carried item back. It also sets the consumed flag, so the
    // next press on the same usable item is ignored.
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_EQ(m_Cursor.GetMode(), kCursorModeFree);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_TRUE(RightDrag());
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_TRUE(g_vSent.empty());
    m_Translator.m_nRightPressConsumed = 0; // the right button went up
    // All three presses happen at the same clock time. This one passes the 200 ms throttle because
    // the first two did not count as uses.
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_EQ(g_vSent.size(), 1u);
}

TEST_F(RightPress, AStackOfThreeSendsTheUseAndShowsTwo) {
    Typed(3468, 0);
    // Effect 61 holds the amount of a stack, here 3.
    SGridControlItem* p = Put(*m_apBags[1], 3468, 2, 1, {{61, 3}});
    m_apBags[1]->OnItemRightPress(2, 1, 1);
    ASSERT_EQ(g_vSent.size(), 1u);
    // Page 1, row 1, column 2 gives slot 30 + 5 + 2 = 37.
    EXPECT_EQ(g_vSent[0], UseBytes(30 + 5 + 2));
    EXPECT_EQ(GetItemAmount(*p->GetItem()), 2);
    // The amount drawn on the item is padded to two characters and changes with the press, without
    // waiting for an answer.
    EXPECT_STREQ(p->m_Sprite.m_szText, " 2");
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"status0"});
    EXPECT_EQ(g_FieldItemState.m_nLastItemUseTime, g_uClock);
}

TEST_F(RightPress, TheLastOfAStackLeavesTheGridAndTheRecord) {
    Typed(3469, 0);
    SGridControlItem* p = Put(*m_apBags[0], 3469, 1, 0, {{61, 1}});
    // The character's record is indexed by the same slot number as the request: page 0, row 0,
    // column 1 is entry 1.
    m_pManager->m_OwnCharacter.m_aInventory[1] = Slot(3469);
    // The hover pointer is aimed at the item that is about to go. It has to be cleared with the
    // item, or later hover code would use an item that is no longer in the grid.
    g_pHoveredGridItem = p;
    m_apBags[0]->OnItemRightPress(1, 0, 1);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(m_apBags[0]->m_nItemCount, 0);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[1].m_nItemCode, 0);
}

TEST_F(RightPress, AffectThirtyTwoBlocksTheStatusItems) {
    Typed(3470, 0);
    Put(*m_apBags[0], 3470, 0, 0, {{61, 2}});
    m_Human.m_bAffect32 = 1;
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_TRUE(g_vSent.empty());
}

struct ThrottleCase {
    uint32_t uGap;
    size_t uSent;
};

class UseThrottle : public RightPress, public testing::WithParamInterface<ThrottleCase> {};

TEST_P(UseThrottle, UsesWithin200MsAreIgnored) {
    Typed(3468, 0);
    // A stack of nine leaves plenty for the second press, so a missing request can be put down to
    // the throttle.
    Put(*m_apBags[0], 3468, 0, 0, {{61, 9}});
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    g_uClock += GetParam().uGap;
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_EQ(g_vSent.size(), GetParam().uSent);
}

// The limit itself is allowed: 199 ms after a use is too early, 200 ms is enough.
INSTANTIATE_TEST_SUITE_P(Cases, UseThrottle,
                         testing::Values(ThrottleCase{150, 1}, ThrottleCase{199, 1}, ThrottleCase{200, 2}));

TEST_F(RightPress, TheBagExtensionAsksForItsSlotUnlessBothAreOpen) {
    Typed(3467, 0);
    Put(*m_apBags[0], 3467, 3, 2);
    m_apBags[0]->OnItemRightPress(3, 2, 1);
    // The press sends the ordinary use request first and then request 740 with the slot and the
    // item code. Slot 13 is row 2 x 5 + column 3.
    ASSERT_EQ(g_vSent.size(), 2u);
    EXPECT_EQ(g_vSent[0], UseBytes(13));
    EXPECT_EQ(g_vSent[1], Request(740, 20, {{12, U32(13)}, {16, U32(3467)}}));
    g_vSent.clear();
    // Moves past the throttle, which would otherwise swallow the second press. The item is still
    // in its cell, as the first use did not remove it.
    g_uClock += 200;
    m_pManager->m_OwnCharacter.m_aBagExtension[0] = Slot(3467);
    m_pManager->m_OwnCharacter.m_aBagExtension[1] = Slot(3467);
    m_apBags[0]->OnItemRightPress(3, 2, 1);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], UseBytes(13));
}

// nUse is the use kind of the definition, nFirstEffect the code of the item's own first effect,
// and nRequest the code the confirm box must hold.
struct AskCase {
    const char* szName;
    int nUse;
    int nFirstEffect;
    int32_t nRequest;
    bool bUsableFlag; // the definition's effect 98 = 1 makes the item usable
};

class UseAsks : public RightPress, public testing::WithParamInterface<AskCase> {};

TEST_P(UseAsks, OpensTheConfirmBoxWithTheCell) {
    const AskCase& c = GetParam();
    Typed(950, c.nUse);
    if (c.bUsableFlag) {
        // Entry 3 is used because Typed has put the use kind into entry 2.
        g_aItemDefs[950].m_aEffects[3] = ItemDefEffect{98, 1};
    }
    Put(*m_apBags[0], 950, 3, 4, {{uint8_t(c.nFirstEffect), 1}});
    m_apBags[0]->OnItemRightPress(3, 4, 1);
    EXPECT_TRUE(g_vSent.empty());
    EXPECT_EQ(Box().m_nRequestCode, c.nRequest);
    // The box remembers the cell in one number, the column in the upper 16 bits and the row in the
    // lower: (3, 4) becomes 196612. Nothing is sent until the box is answered.
    EXPECT_EQ(Box().m_nRequestArgument, (3 << 16) | 4);
    EXPECT_EQ(Box().m_bVisible, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, UseAsks,
                         testing::Values(AskCase{"UseKind14", 14, 0, 38, false},
                                         AskCase{"UseKind187", 187, 0, 883, false},
                                         AskCase{"UseKind206", 206, 0, 883, false},
                                         AskCase{"UseKind211", 211, 0, 883, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(RightPress, UseKind211ThatIsNotUsableAsksNothing) {
    Typed(950, 211);
    Put(*m_apBags[0], 950, 0, 0);
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    // The request code of a box that nothing has opened is -1.
    EXPECT_EQ(Box().m_nRequestCode, -1);
}

TEST_F(RightPress, UseKind206WithEffect59PromptsForAText) {
    Typed(951, 206);
    // Effect 59 on the item itself, not on its definition, turns the question of use kind 206 into
    // a text prompt.
    Put(*m_apBags[0], 951, 1, 2, {{59, 1}});
    g_FieldItemHooks.PromptItemText = [](SGridControlItem*, int32_t c, int32_t r) {
        g_vCalls.push_back("prompt:" + std::to_string(c) + "," + std::to_string(r));
    };
    m_apBags[0]->OnItemRightPress(1, 2, 1);
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"prompt:1,2"});
    EXPECT_EQ(Box().m_nRequestCode, -1);
}

TEST_F(RightPress, AScrollStartsTheCastAndKeepsItsUse) {
    Typed(960, 11);
    SGridControlItem* p = Put(*m_apBags[0], 960, 0, 1, {{61, 2}});
    m_apBags[0]->OnItemRightPress(0, 1, 1);
    ASSERT_EQ(g_vSent.size(), 1u);
    // The request sent at once is 942, which starts the cast. The use request for slot 5 is handed
    // to the deferred use together with the clock time.
    EXPECT_EQ(g_vSent[0], Request(942, 16, {{12, U32(1)}}));
    ASSERT_EQ(g_vDeferredUses.size(), 1u);
    EXPECT_EQ(g_vDeferredUses[0].first, UseBytes(5));
    EXPECT_EQ(g_vDeferredUses[0].second, g_uClock);
    EXPECT_TRUE(RightDrag());
    // The stack drops from 2 to 1 at the press, although its use request has not been sent yet.
    EXPECT_EQ(GetItemAmount(*p->GetItem()), 1);
}

TEST_F(RightPress, AScrollWaitsWhileAnActionRuns) {
    Typed(960, 13);
    Put(*m_apBags[0], 960, 0, 0, {{61, 2}});
    // A step progress other than zero stands for a running action; the press then neither starts
    // the cast nor stores a use.
    m_Human.m_fStepProgress = 0.5f;
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_TRUE(g_vSent.empty());
    EXPECT_TRUE(g_vDeferredUses.empty());
}

TEST_F(RightPress, Item4030AsksForTheAmount) {
    Typed(4030, 0);
    Put(*m_apBags[0], 4030, 0, 0);
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    ASSERT_EQ(g_vSent.size(), 1u);
    // The request has no body values: the four bytes after the header stay zero. It still counts
    // as a use for the throttle.
    EXPECT_EQ(g_vSent[0], Request(3799, 16, {}));
    EXPECT_EQ(g_FieldItemState.m_nLastItemUseTime, g_uClock);
}

TEST_F(RightPress, AUsableItemGoesToTheFieldScenesUse) {
    Typed(970, 1);
    Put(*m_apBags[2], 970, 4, 3);
    // The first bag extension is filled for this press on page 2; the tests on pages 0 and 1 press
    // without one.
    m_pManager->m_OwnCharacter.m_aBagExtension[0] = Slot(3467);
    m_apBags[2]->OnItemRightPress(4, 3, 1);
    // The hook receives the use kind, the code and the cell within the page, not the slot number
    // counted over all pages.
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"use:1,970,4,3"});
}

TEST_F(RightPress, TheTeleportBooksCloseTheShopAndCargoFirst) {
    Typed(4112, 1);
    Put(*m_apBags[0], 4112, 0, 0);
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    // The order is part of the check: both windows are closed with 0 before the item is used.
    EXPECT_EQ(g_vCalls, (std::vector<std::string>{"shop0", "cargo0", "use:1,4112,0,0"}));
}

TEST_F(RightPress, UseKind195OpensThePortalListAndKeepsTheUse) {
    Typed(3440, 195);
    Put(*m_apBags[0], 3440, 1, 1);
    m_apBags[0]->OnItemRightPress(1, 1, 1);
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"portal1,8"});
    // The 36-byte use request is kept in the field state while the list is open. Slot 6 is row 1 x
    // 5 + column 1.
    EXPECT_EQ(Bytes(g_FieldItemState.m_abyPortalUse, g_FieldItemState.m_abyPortalUse + 36), UseBytes(6));
}

TEST_F(RightPress, TheSkillTargetEntryAsksFirst) {
    Typed(980, 1);
    Put(*m_apBags[1], 980, 0, 2);
    // The entry 83 has to be in the selected slot of the skill bar; it turns the press on a bag
    // item into choosing that item as a target.
    m_pManager->m_bySkillBarSlot = 3;
    m_pManager->m_abySkillBar[3] = 83;
    g_FieldItemState.m_nLastSkillUseTime = g_uClock - 1001;
    m_apBags[1]->OnItemRightPress(0, 2, 1);
    EXPECT_EQ(Box().m_nRequestCode, 84);
    EXPECT_EQ(BoxLine(0), "Item980");
    EXPECT_EQ(g_FieldItemState.m_nSkillTargetPlace, 1);
    // The target is stored as place and slot: page 1, row 2, column 0 is 30 + 10 = 40.
    EXPECT_EQ(g_FieldItemState.m_nSkillTargetSlot, 30 + 10);
    EXPECT_TRUE(g_vCalls.empty()) << "the item itself is not used";
}

TEST_F(RightPress, TheSkillTargetEntryWithinASecondOfACastDoesNothing) {
    Typed(980, 1);
    Put(*m_apBags[0], 980, 0, 0);
    // The selected bar slot keeps its starting value here, so the entry goes into slot 0.
    m_pManager->m_abySkillBar[0] = 83;
    // Exactly 1000 ms is still too early, while the 1001 ms of the test above is enough. The press
    // does not fall back to using the item either.
    g_FieldItemState.m_nLastSkillUseTime = g_uClock - 1000;
    m_apBags[0]->OnItemRightPress(0, 0, 1);
    EXPECT_EQ(Box().m_nRequestCode, -1);
    EXPECT_TRUE(g_vCalls.empty());
}

TEST_F(RightPress, AnEquipmentGridUsesNothing) {
    Typed(970, 1);
    // The equip mask makes this an equipment grid. Item 970 with use kind 1 is the one that
    // reaches the use hook from a bag page, so the grid makes the difference.
    SGridControl* pSlot = AddGrid(65560, 0, 1, 1, 1u << 4);
    Put(*pSlot, 970, 0, 0);
    pSlot->OnItemRightPress(0, 0, 1);
    EXPECT_TRUE(g_vCalls.empty());
}

} // namespace
