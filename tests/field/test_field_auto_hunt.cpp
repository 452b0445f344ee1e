// The automatic hunting on a fake clock and a hand-built object group: the start and pause rules, the
// care of HP and the mount, the buff pass with and without the fix switch, the patrol centre, the weapon
// and skill modes, the walk home's 876, the mount's 883 and the 3809 interval.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human_motion.h"
#include "field/field_rules.h"
#include "field_hunt_fixture.h"
#include "packs/settings.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"

namespace fieldtest {
namespace {

constexpr int32_t kBuffA = 3;        // affect type 14
constexpr int32_t kBuffB = 5;        // affect type 17
constexpr int32_t kSingle = 4;       // single target, range 3
constexpr int16_t kMountCode = 3980; // an older mount, not of the pet kind
constexpr int16_t kFoodCode = 3000;
// PutInBag writes this pair into an item's third effect. The tests rely on its value part: 38 with
// 1 is drunk by the hunting, 38 with 7 is passed over, and 38 with 15 is what FeedMount sends as
// mount food.
constexpr ItemEffectPair kPotionKind{38, 1};

int32_t g_nClicks = 0;
int32_t g_nClickAnswer = 0;
std::vector<int32_t> g_vClickSlots;
// Takes the place of the scene's click action. It notes which skill bar slot is selected at the
// moment of the click, because the buff pass selects a slot before it clicks, so the list shows
// the order in which buffs were tried. The answer is g_nClickAnswer: 0 lets the pass go on to the
// next buff, 1 ends it.
int32_t RecordClick(KXFieldScene&, int32_t, int32_t, Vector3, uint32_t, int32_t, KXHuman*) {
    ++g_nClicks;
    g_vClickSlots.push_back(g_pObjectManager->m_bySkillBarSlot);
    return g_nClickAnswer;
}
// Accepts exactly one pair of codes, so the feeding tests do not hang on the field's own food
// table. A test that equips another mount code has to install its own rule.
bool FoodOfTheTestMount(uint16_t wMount, uint16_t wFood) {
    return wMount == uint16_t(kMountCode) && wFood == uint16_t(kFoodCode);
}

// Base of the hunting tests. A test sets the mode and the clock, calls Step once per frame and
// then looks at the scene's fields and at the messages sent. Reading the sent messages also
// empties the list, so a later count covers the time since the last reading and not the whole
// test.
class AutoHuntTest : public HuntTest {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        // The click recorders are globals and outlive a test, so they start from zero here;
        // otherwise clicks of an earlier test would be counted.
        g_nClicks = 0;
        g_nClickAnswer = 0;
        g_vClickSlots.clear();
        m_pScene->m_pfnHuntClickAction = RecordClick;
        m_pScene->m_pfnIsFoodForMount = FoodOfTheTestMount;
        DefineSkill(kSingle, 1, 3, 1, 10, 1, 1);
        DefineSkill(kBuffA, 0, 0, 1, 10, 0, 1);
        DefineSkill(kBuffB, 0, 0, 1, 10, 0, 1);
        // The test owns the page grids and the scene gets bare pointers to them. A page has 5
        // columns and 6 rows, 30 cells, which is the page stride PutInBag uses.
        for (int i = 0; i < kFieldBagPages; ++i) {
            m_apBags[i] = std::make_unique<SGridControl>(-1, 6, 5, 0, 0, 160, 192, 0);
            m_pScene->m_apBagGrids[i] = m_apBags[i].get();
        }
        m_nSavedSpeed = g_nOwnMoveSpeed;
        // Reach 1: the bonus bit.
        m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 29;
        m_pOwn->m_LastSentTarget = {kOwnX, kOwnY};
        // With both percents at 0 neither low HP nor the mount's HP triggers care, so a test that
        // wants it has to raise the percent itself.
        g_nPotionPercent = 0;
        g_nMountCarePercent = 0;
    }
    // The scene's pointers are cleared before the grids are freed, and both happen before the base
    // teardown, so no later cleanup can follow a pointer to a deleted grid.
    void TearDown() override {
        for (int i = 0; i < kFieldBagPages; ++i) {
            m_pScene->m_apBagGrids[i] = nullptr;
            m_apBags[i].reset();
        }
        g_nOwnMoveSpeed = m_nSavedSpeed;
        HuntTest::TearDown();
    }
    // One frame of the hunting. It does not move the clock, so two steps without a SetNow between
    // them run at the same time.
    void Step() { m_pScene->UpdateAutoHunt(); }
    // A bag item at a page's cell (the bag's inventory slot holds the item).
    SGridControlItem* PutInBag(int nPage, int nColumn, int nRow, int16_t nCode, int nAmount, ItemEffectPair kind = {}) {
        // The inventory is one flat array over the pages. Page 1, column 2, row 3 gives 1 x 30 + 3
        // x 5 + 2 = 47, the same number the use message carries at offset 16.
        ItemSlot& r = m_pManager->m_OwnCharacter.m_aInventory[nPage * 30 + nRow * 5 + nColumn];
        r = ItemSlot{nCode, {}};
        r.m_aEffects[2] = kind;
        // A single item gets no amount written, so the tests with one item also cover a record
        // that carries no amount.
        if (nAmount > 1) {
            SetItemAmount(r, nAmount);
        }
        EXPECT_EQ(m_apBags[nPage]->AddItem(&r, nColumn, nRow), 1);
        return m_apBags[nPage]->PickItemAt(nColumn, nRow);
    }
    std::unique_ptr<SGridControl> m_apBags[kFieldBagPages];
    int32_t m_nSavedSpeed = 0;
};

// ---- start, pause, death ----

TEST_F(AutoHuntTest, OutsideTheFieldSceneTheModeTurnsOff) {
    g_nAutoHuntMode = 1;
    g_pCurrentScene = nullptr;
    Step();
    // The scene is put back before the check, since the teardown and the later tests expect a
    // current scene.
    g_pCurrentScene = m_pScene;
    EXPECT_EQ(g_nAutoHuntMode, 0);
}

TEST_F(AutoHuntTest, ModeZeroDoesNothing) {
    // The monster stands within reach, so a step that overlooked mode 0 would show up as a target
    // or an attack.
    AddCharacter(1500, kOwnX + 1, kOwnY);
    Step();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
}

// A non-zero pending action time drops the target and stamps the pause with the current time. The
// pause ends once more than 2000 ms have passed, and a stamp of 0 means that no pause runs.
TEST_F(AutoHuntTest, ARequestStampPausesForTwoSeconds) {
    g_nAutoHuntMode = 1;
    KXHuman* pMonster = AddCharacter(1500, kOwnX + 1, kOwnY);
    m_pScene->m_pHuntTarget.Set(pMonster);
    m_pScene->m_adwPendingActionTime[2] = 5;
    Step();
    EXPECT_EQ(m_pScene->m_nHuntPauseTime, Now());
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    // The request has to be gone before the clock moves on, or the following steps would find it
    // still pending and the length of the pause could not be measured.
    m_pScene->m_adwPendingActionTime[2] = 0;
    const uint32_t uStart = Now();
    SetNow(uStart + 2000);
    Step();
    EXPECT_EQ(m_pScene->m_nHuntPauseTime, uStart) << "2000 ms are not yet more than 2000";
    SetNow(uStart + 2001);
    Step();
    EXPECT_EQ(m_pScene->m_nHuntPauseTime, 0u);
    // The step that ends the pause does not hunt yet. The monster is taken up again one step
    // later, at 2002 ms.
    EXPECT_TRUE(Sent().empty());
    SetNow(uStart + 2002);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), pMonster);
}

TEST_F(AutoHuntTest, ADeadPlayerLetsTheTargetGo) {
    g_nAutoHuntMode = 1;
    m_pScene->m_pHuntTarget.Set(AddCharacter(1500, kOwnX + 1, kOwnY));
    m_pOwn->m_bDead = 1;
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

// The three target holders must notice the deletion by themselves and answer null, as nothing
// clears them by hand. The step after it shows that the search then starts afresh and finds the
// new monster.
TEST_F(AutoHuntTest, ADeletedHuntTargetReadsAsNone) {
    g_nAutoHuntMode = 1;
    KXHuman* pMonster = AddCharacter(1500, kOwnX + 1, kOwnY);
    m_pScene->m_pHuntTarget.Set(pMonster);
    g_pSkippedTarget.Set(pMonster);
    g_pSkillChaseTarget.Set(pMonster);
    delete pMonster;
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    EXPECT_EQ(g_pSkippedTarget.Get(), nullptr);
    EXPECT_EQ(g_pSkillChaseTarget.Get(), nullptr);
    KXHuman* pNext = AddCharacter(1501, kOwnX + 1, kOwnY);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), pNext);
}

// ---- potions and mount care ----

TEST_F(AutoHuntTest, APotionPercentOfZeroNeverDrinks) {
    g_nAutoHuntMode = 3;
    PutInBag(0, 0, 0, 400, 1, kPotionKind);
    m_pManager->m_OwnCharacter.m_nHp = 1;
    // 300000 is divisible by three and HP is 1, so the percent of 0 is the one thing that holds
    // the potion back.
    SetNow(300000);
    Step();
    EXPECT_TRUE(Sent().empty());
}

// HP 299 is under 30 percent, yet the first step sends nothing: 300001 leaves 1 when divided by
// three. 300003 leaves 0 and the potion goes out. Tests that expect a drink must therefore choose
// their clock values with care.
TEST_F(AutoHuntTest, UnderThePercentAPotionIsDrunkOnlyOnFramesDivisibleByThree) {
    g_nAutoHuntMode = 3;
    g_nPotionPercent = 30;
    PutInBag(1, 2, 3, 400, 1, kPotionKind);
    m_pManager->m_OwnCharacter.m_nHp = 299;
    SetNow(300001);
    Step();
    EXPECT_TRUE(Sent().empty());
    SetNow(300003);
    Step();
    const auto v = SentOfType(MSG_UseItem);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(30 + 3 * 5 + 2));
}

// The limit itself does not count as low: 299 drinks in the test above, 300 does not here. The
// time is divisible by three, so the frame rule is not what stops it.
TEST_F(AutoHuntTest, AtThePercentNoPotionIsDrunk) {
    g_nAutoHuntMode = 3;
    g_nPotionPercent = 30;
    PutInBag(0, 0, 0, 400, 1, kPotionKind);
    m_pManager->m_OwnCharacter.m_nHp = 300;
    SetNow(300000);
    Step();
    EXPECT_TRUE(SentOfType(MSG_UseItem).empty());
}

// The hunting drinks as the 'q' key does: not while affect 32 holds, and the last potion leaves the bag
// and the record at once; a potion code of another kind earlier in the bags is passed over.
TEST_F(AutoHuntTest, TheHuntingDrinksAsThePotionKeyDoes) {
    g_nAutoHuntMode = 3;
    g_nPotionPercent = 30;
    PutInBag(0, 1, 0, 400, 1, kPotionKind);
    PutInBag(0, 2, 0, 405, 1, kPotionKind);
    // HP and MP are both low, so the order of the two potions shows: a step that drinks for HP
    // does not go on to MP.
    m_pManager->m_OwnCharacter.m_nHp = 10;
    m_pManager->m_OwnCharacter.m_nMp = 10;
    m_pOwn->m_bAffect32 = 1;
    SetNow(300000);
    Step();
    EXPECT_TRUE(SentOfType(MSG_UseItem).empty()) << "neither potion under affect 32";
    m_pOwn->m_bAffect32 = 0;
    // The clock moves in steps of 300, which keeps it divisible by three.
    SetNow(300300);
    Step();
    std::vector<std::vector<uint8_t>> v = SentOfType(MSG_UseItem);
    ASSERT_EQ(v.size(), 1u) << "the HP potion ends the step";
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 1u);
    // The grid and the inventory record are checked apart, because emptying one does not prove
    // that the other was emptied too. The MP potion in the next cell must stay.
    EXPECT_EQ(m_apBags[0]->PickItemAt(1, 0), nullptr);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[1].m_nItemCode, 0);
    EXPECT_NE(m_apBags[0]->PickItemAt(2, 0), nullptr);
    // HP has to be back above the percent before the MP potion gets its turn.
    m_pManager->m_OwnCharacter.m_nHp = 1000;
    SetNow(300600);
    Step();
    v = SentOfType(MSG_UseItem);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 2u) << "then the MP potion";
}

// A potion code of another kind first in the bags: the hunting drinks the real potion further on (here on
// the next page), and with none the step goes on to the MP potion.
TEST_F(AutoHuntTest, AnUndrinkablePotionFirstInTheBagsIsPassedOver) {
    g_nAutoHuntMode = 3;
    g_nPotionPercent = 30;
    // Two pieces are put in so that a wrongly used one would show as an amount of 1. Code 400 is
    // an HP potion code, but the value 7 makes it a kind that is not drunk.
    PutInBag(0, 0, 0, 400, 2, ItemEffectPair{38, 7});
    // The last cell of page 1: 30 + 5 x 5 + 4 = 59. The search has to pass every other cell of two
    // pages to get here.
    PutInBag(1, 4, 5, 401, 1, kPotionKind);
    PutInBag(2, 0, 0, 405, 1, kPotionKind);
    m_pManager->m_OwnCharacter.m_nHp = 10;
    m_pManager->m_OwnCharacter.m_nMp = 10;
    SetNow(300000);
    Step();
    std::vector<std::vector<uint8_t>> v = SentOfType(MSG_UseItem);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(30 + 5 * 5 + 4)) << "the HP potion of page 1";
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[30 + 5 * 5 + 4].m_nItemCode, 0) << "the last one is gone";
    EXPECT_EQ(GetItemAmount(m_pManager->m_OwnCharacter.m_aInventory[0]), 2) << "the other kind is kept";
    // Only the undrinkable one is left of the HP codes: the MP potion comes next.
    SetNow(300300);
    Step();
    v = SentOfType(MSG_UseItem);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 60u) << "the MP potion of page 2";
    // The 'q' key still takes the first listed HP potion, as it always did: nothing to drink, the refresh
    // only.
    SetNow(300600);
    // The answer 1 does not mean that a potion was drunk: the call returns it here although no
    // message goes out.
    EXPECT_EQ(m_pScene->UseFirstHpPotion(), 1);
    EXPECT_TRUE(SentOfType(MSG_UseItem).empty());
}

// The same low MP is met twice, first with state 3, which leaves the MP potion alone, then with
// state 2, which drinks it. No HP potion lies in the bags, so nothing else can account for the
// message. Both times are divisible by three.
TEST_F(AutoHuntTest, OptionStateThreeUsesNoManaPotion) {
    g_nAutoHuntMode = 3;
    g_nPotionPercent = 50;
    PutInBag(0, 0, 0, 405, 1, kPotionKind);
    m_pManager->m_OwnCharacter.m_nMp = 10;
    m_pScene->m_nHuntButtonState = 3;
    SetNow(300000);
    Step();
    EXPECT_TRUE(SentOfType(MSG_UseItem).empty());
    m_pScene->m_nHuntButtonState = 2;
    SetNow(300003);
    Step();
    EXPECT_EQ(SentOfType(MSG_UseItem).size(), 1u);
}

// Puts the test mount into equipment slot 14, where FeedMount looks for it. Most of these tests
// call FeedMount directly, so the mode, the percent and the frame rule play no part in them.
class FeedMountTest : public AutoHuntTest {
protected:
    void SetUp() override {
        AutoHuntTest::SetUp();
        m_pManager->m_OwnCharacter.m_aEquipment[14] = ItemSlot{kMountCode, {}};
    }
};

// Checks the use message field by field: offset 16 holds the source cell, 2 x 30 + 4 x 5 + 1 = 81,
// offset 24 the mount's equipment slot 14, and 28 and 30 the player's own cell.
TEST_F(FeedMountTest, AStackLosesOneAndShowsTheNewAmount) {
    SGridControlItem* pFood = PutInBag(2, 1, 4, kFoodCode, 3, {38, 15});
    EXPECT_TRUE(m_pScene->FeedMount());
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 36u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_UseItem);
    EXPECT_EQ(GetMsgId(v[0].data()), 0x55);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(2 * 30 + 4 * 5 + 1));
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), 0u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 24), 14u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 28), kOwnX);
    EXPECT_EQ(GetMsgU16(v[0].data(), 30), kOwnY);
    EXPECT_EQ(GetMsgU16(v[0].data(), 32), 0);
    // The client takes one piece off at once, without waiting for an answer, and redraws the
    // amount. The text is compared with its leading blank.
    EXPECT_EQ(GetItemAmount(*pFood->GetItem()), 2);
    EXPECT_STREQ(pFood->m_Sprite.m_szText, " 2");
}

// With one piece left there is no amount to lower, so the item itself has to go from both the grid
// and the record.
TEST_F(FeedMountTest, TheLastFoodLeavesTheBagAndTheRecord) {
    PutInBag(0, 3, 0, kFoodCode, 1, {38, 15});
    EXPECT_TRUE(m_pScene->FeedMount());
    EXPECT_EQ(SentOfType(MSG_UseItem).size(), 1u);
    EXPECT_EQ(m_apBags[0]->PickItemAt(3, 0), nullptr);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[3].m_nItemCode, 0);
}

// A gap of 199 ms is refused and one of 200 ms is accepted. The refusal gives the same false as a
// bag without food, so a caller cannot tell the two apart by the answer.
TEST_F(FeedMountTest, WithinTwoHundredMillisecondsOfTheLastUseItRefuses) {
    PutInBag(0, 0, 0, kFoodCode, 2, {38, 15});
    m_pScene->m_nLastItemUseTime = Now() - 199;
    EXPECT_FALSE(m_pScene->FeedMount());
    EXPECT_TRUE(Sent().empty());
    m_pScene->m_nLastItemUseTime = Now() - 200;
    EXPECT_TRUE(m_pScene->FeedMount());
}

// The code suits the mount but the effect pair is missing. The answer is still true, so true means
// that a suitable item was found and not that the mount was fed.
TEST_F(FeedMountTest, AnItemOfAnotherKindIsFoundButNotSent) {
    PutInBag(0, 0, 0, kFoodCode, 2);
    EXPECT_TRUE(m_pScene->FeedMount());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FeedMountTest, NoSuitableItemIsFalse) {
    PutInBag(0, 0, 0, 400, 1, kPotionKind);
    EXPECT_FALSE(m_pScene->FeedMount());
    EXPECT_TRUE(Sent().empty());
}

// Without a rule of its own the scene falls back to IsFoodForMount. The expected value is taken
// from that function, so the test holds whichever answer it gives for this pair.
TEST_F(FeedMountTest, TheDefaultRuleIsTheFieldRule) {
    m_pScene->m_pfnIsFoodForMount = nullptr;
    PutInBag(0, 0, 0, kFoodCode, 1, {38, 15});
    EXPECT_EQ(m_pScene->FeedMount(), IsFoodForMount(uint16_t(kMountCode), uint16_t(kFoodCode)));
}

// ---- the buff pass ----

TEST_F(AutoHuntTest, WithTheFixTheSelectedSlotReturnsAfterTheBuffPass) {
    g_nAutoHuntMode = 3;
    m_pManager->m_abySkillBar[2] = kBuffA;
    m_pManager->m_abySkillBar[5] = kBuffB;
    m_pManager->m_bySkillBarSlot = 7;
    Step();
    EXPECT_EQ(g_vClickSlots, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 7);
}

TEST_F(AutoHuntTest, WithoutTheFixTheSelectedSlotStaysOnTheLastBuffTried) {
    // The stored number is one above the one in the settings text, as with m_nPatrolHome further
    // down: a written 0 is kept as 1.
    GetSettings().m_nAutoHuntFix = 1; // "AutoHuntFix=0"
    g_nAutoHuntMode = 3;
    m_pManager->m_abySkillBar[2] = kBuffA;
    m_pManager->m_abySkillBar[5] = kBuffB;
    m_pManager->m_bySkillBarSlot = 7;
    Step();
    EXPECT_EQ(g_vClickSlots, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 5);
}

// The click on slot 2 answers 1, so slot 5 is not tried in this step and the count stays at one.
TEST_F(AutoHuntTest, AClickThatActsEndsTheBuffPass) {
    g_nAutoHuntMode = 3;
    g_nClickAnswer = 1;
    m_pManager->m_abySkillBar[2] = kBuffA;
    m_pManager->m_abySkillBar[5] = kBuffB;
    Step();
    EXPECT_EQ(g_nClicks, 1);
}

struct BuffCase {
    const char* szName;
    // Type and remaining time are written into one affect entry of the own character; bCast says
    // whether the buff in the skill bar is then clicked.
    int8_t nAffectType;
    int32_t nRemaining;
    bool bCast;
};

class AutoHuntBuffs : public AutoHuntTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(AutoHuntBuffs, ARunningBuffIsNotCastAgain) {
    const BuffCase& c = GetParam();
    g_nAutoHuntMode = 3;
    m_pManager->m_abySkillBar[0] = kBuffA;
    // Entry 9 and not entry 0, so that a check of the first entry alone would fail.
    m_pOwn->m_aAffectTime[9].m_nType = c.nAffectType;
    m_pOwn->m_aAffectTime[9].m_nTime = c.nRemaining;
    Step();
    EXPECT_EQ(g_nClicks, c.bCast ? 1 : 0);
}

// The limit lies between 3 and 4: with 4 left the buff counts as running, with 3 left it is
// renewed early. Type 17 belongs to kBuffB, so it does not hold back kBuffA however long it lasts.
const BuffCase kBuffs[] = {
    {"NoAffect", 0, 0, true},
    {"RunningWithFourLeft", 14, 4, false},
    {"RunningWithThreeLeft", 14, 3, true},
    {"AnotherSkillsAffect", 17, 100, true},
};
INSTANTIATE_TEST_SUITE_P(Field, AutoHuntBuffs, ::testing::ValuesIn(kBuffs),
                         [](const auto& info) { return std::string(info.param.szName); });

// Both steps run at the same clock time and the stamp of the last cast is moved instead. 999 ms is
// too short, exactly 1000 ms is enough.
TEST_F(AutoHuntTest, TheBuffDelayGrowsWithTheMastery) {
    g_nAutoHuntMode = 3;
    g_aSkillDefs[kBuffA].m_nWord44 = 2;
    m_pManager->m_OwnCharacter.m_awMastery[0] = 5; // delay 2 x 100 x 5 = 1000 ms
    m_pManager->m_abySkillBar[0] = kBuffA;
    m_pScene->m_aSkillCastTime[kBuffA] = Now() - 999;
    Step();
    EXPECT_EQ(g_nClicks, 0);
    m_pScene->m_aSkillCastTime[kBuffA] = Now() - 1000;
    Step();
    EXPECT_EQ(g_nClicks, 1);
}

// The message has to arrive before the step, since it sets the interval that the cast time is
// compared with. A value of 3 gives 3 x 700 = 2100 ms; 2099 ms after the last cast the skill still
// waits, at 2100 ms it is clicked.
TEST_F(AutoHuntTest, ASummonWaitsForTheIntervalOfMessage3809) {
    g_nAutoHuntMode = 3;
    auto m = scenetest::MakeMessage(MSG_FieldTimer3809, 0, kFieldTimer3809Bytes);
    SetMsgU32(m.data(), 12, 3);
    EXPECT_EQ(OnReceiveFieldTimer3809(m.data()), 1);
    // An assertion that ends the test, because the cast stamps below are worked out from 2100.
    ASSERT_EQ(g_nSummonRecastMs, 2100);
    m_pManager->m_abySkillBar[4] = 56;
    m_pScene->m_aSkillCastTime[56] = Now() - 2099;
    Step();
    EXPECT_EQ(g_nClicks, 0);
    m_pScene->m_aSkillCastTime[56] = Now() - 2100;
    Step();
    EXPECT_EQ(g_vClickSlots, std::vector<int32_t>{4});
}

// ---- 3809 ----

struct TimerCase {
    const char* szName;
    // The size written into the message header. The buffer behind it is 16 bytes in all cases.
    size_t uSize;
    int32_t nValue;
    int32_t nExpected;
};

class FieldTimer3809 : public AutoHuntTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(FieldTimer3809, TheValueIsStoredOrScaled) {
    const TimerCase& c = GetParam();
    // A starting value that no accepted case produces, so an ignored message can be told from one
    // that stored 0 or 1.
    g_nSummonRecastMs = -5;
    std::vector<uint8_t> m = scenetest::MakeMessage(MSG_FieldTimer3809, 0, 16);
    SetMsgU32(m.data(), 12, uint32_t(c.nValue));
    // Written after the message is built, so the header can claim 15 bytes while the memory stays
    // whole. The handler has to judge by the header, log the short message and still answer 1.
    SetMsgU16(m.data(), 0, uint16_t(c.uSize));
    EXPECT_EQ(OnReceiveFieldTimer3809(m.data()), 1);
    EXPECT_EQ(g_nSummonRecastMs, c.nExpected);
    if (c.uSize < 16) {
        EXPECT_NE(Log().find("Short message 3809"), std::string::npos);
    }
}

// 3 becomes 3 x 700 = 2100, while 1, 0 and a negative value are stored as they come. The short
// message leaves the starting value of -5.
const TimerCase kTimers[] = {
    {"OneStaysOne", 16, 1, 1},     {"ZeroStaysZero", 16, 0, 0},   {"ThreeIsScaled", 16, 3, 2100},
    {"NegativeStays", 16, -4, -4}, {"ShortIsIgnored", 15, 3, -5},
};
INSTANTIATE_TEST_SUITE_P(Field, FieldTimer3809, ::testing::ValuesIn(kTimers),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- patrol centre ----

TEST_F(AutoHuntTest, AJumpOfMoreThanTwentyCellsWithinThreeSecondsRecentres) {
    g_nAutoHuntMode = 3;
    g_nPatrolMode = 1;
    m_pScene->m_nPatrolCenterX = kOwnX;
    m_pScene->m_nPatrolCenterY = kOwnY;
    // The jump is measured between two steps, so this first one gives the place and time to
    // compare with.
    Step();
    m_pOwn->m_fX += 21.0f;
    // 21 cells in 2999 ms counts as a jump. The distance from the old centre is well under 40, so
    // the other recentring rule cannot be the cause.
    SetNow(Now() + 2999);
    Step();
    EXPECT_EQ(m_pScene->m_nPatrolCenterX, kOwnX + 21);
}

// The same 21 cells as above, but 3000 ms apart, which is no longer within the time limit, so the
// centre stays where it was.
TEST_F(AutoHuntTest, ASlowWalkOfTwentyOneCellsKeepsTheCentre) {
    g_nAutoHuntMode = 3;
    g_nPatrolMode = 1;
    m_pScene->m_nPatrolCenterX = kOwnX;
    m_pScene->m_nPatrolCenterY = kOwnY;
    Step();
    m_pOwn->m_fX += 21.0f;
    SetNow(Now() + 3000);
    Step();
    EXPECT_EQ(m_pScene->m_nPatrolCenterX, kOwnX);
}

// One step is enough here: the distance from the centre is checked by itself, without an earlier
// position. 41 cells is the first whole number above the limit.
TEST_F(AutoHuntTest, MoreThanFortyCellsAwayRecentres) {
    g_nAutoHuntMode = 3;
    g_nPatrolMode = 1;
    m_pScene->m_nPatrolCenterX = kOwnX - 41;
    m_pScene->m_nPatrolCenterY = kOwnY;
    Step();
    EXPECT_EQ(m_pScene->m_nPatrolCenterX, kOwnX);
}

// Without a patrol mode or without a centre nothing counts as outside, so the range cannot shut
// out monsters then. The monster 11 cells away is outside at the range in force and inside once it
// is set to 20.
TEST_F(AutoHuntTest, TheOutsidePatrolRangeTest) {
    KXHuman* pNear = AddCharacter(1500, kOwnX + 10, kOwnY);
    KXHuman* pFar = AddCharacter(1501, kOwnX + 11, kOwnY);
    EXPECT_FALSE(m_pScene->IsOutsidePatrolRange(pFar)) << "no patrol mode";
    g_nPatrolMode = 1;
    EXPECT_FALSE(m_pScene->IsOutsidePatrolRange(pFar)) << "no centre";
    m_pScene->m_nPatrolCenterX = kOwnX;
    m_pScene->m_nPatrolCenterY = kOwnY;
    // The grid distance of 10 cells along one axis is 11.
    EXPECT_EQ(m_pScene->IsOutsidePatrolRange(pNear), GetGridDistance(kOwnX, kOwnY, kOwnX + 10, kOwnY) > 10);
    EXPECT_TRUE(m_pScene->IsOutsidePatrolRange(pFar));
    GetSettings().m_nPatrolRange = 20;
    EXPECT_FALSE(m_pScene->IsOutsidePatrolRange(pFar));
}

// ---- the old walk home ----

TEST_F(AutoHuntTest, WithoutTheFixTheWalkHomeSends876) {
    GetSettings().m_nAutoHuntFix = 1;
    g_nAutoHuntMode = 1;
    g_nPatrolMode = 1;
    g_nOwnMoveSpeed = 0x1234;
    m_pScene->m_nPatrolCenterX = kOwnX + 5;
    m_pScene->m_nPatrolCenterY = kOwnY - 2;
    // The target of the last move differs from the own cell on purpose: the message has to name
    // this cell as the start of the walk, not the cell the player stands on.
    m_pScene->m_nMoveTargetX = kOwnX + 1;
    m_pScene->m_nMoveTargetY = kOwnY + 1;
    Step();
    const auto v = SentOfType(MSG_Move);
    ASSERT_EQ(v.size(), 1u);
    const std::vector<uint8_t>& m = v[0];
    ASSERT_EQ(m.size(), 52u);
    EXPECT_EQ(GetMsgId(m.data()), kOwnId);
    EXPECT_EQ(GetMsgU16(m.data(), 12), kOwnX + 1);
    EXPECT_EQ(GetMsgU16(m.data(), 14), kOwnY + 1);
    EXPECT_EQ(GetMsgU32(m.data(), 16), 0u);
    EXPECT_EQ(GetMsgU32(m.data(), 20), 0x1234u);
    // Bytes 24 to 47 carry nothing for this walk and must be zero rather than left over from
    // earlier use of the memory.
    for (size_t i = 24; i < 48; ++i) {
        ASSERT_EQ(m[i], 0) << i;
    }
    // The walk ends on the patrol centre itself, not at the edge of the home radius.
    EXPECT_EQ(GetMsgU16(m.data(), 48), kOwnX + 5);
    EXPECT_EQ(GetMsgU16(m.data(), 50), kOwnY - 2);
    EXPECT_EQ(g_nLastMoveType, MSG_Move);
    EXPECT_EQ(m_pScene->m_LastMoveTarget, (FieldCell{kOwnX + 5, kOwnY - 2}));
    EXPECT_EQ(m_pScene->m_nLastWalkHomeTime, Now());
    // Within a second it is not sent again.
    SetNow(Now() + 1000);
    // Exactly 1000 ms later is still too early for a second message.
    Step();
    EXPECT_TRUE(SentOfType(MSG_Move).empty());
}

// Again 5 cells from the centre in x, but no 876 goes out, and the time stamp staying 0 shows that
// the old walk was not taken at all.
TEST_F(AutoHuntTest, WithTheFixThereIsNoOldWalkHome) {
    g_nAutoHuntMode = 1;
    g_nPatrolMode = 1;
    m_pScene->m_nPatrolCenterX = kOwnX + 5;
    m_pScene->m_nPatrolCenterY = kOwnY;
    m_pScene->m_nLastAttackTime = Now();
    Step();
    EXPECT_TRUE(SentOfType(MSG_Move).empty());
    EXPECT_EQ(m_pScene->m_nLastWalkHomeTime, 0u);
}

// ---- mode 1 ----

TEST_F(AutoHuntTest, TwoMonstersAtTheSameDistanceAreTriedInGroupOrder) {
    g_nAutoHuntMode = 1;
    AddCharacter(1500, kOwnX + 1, kOwnY);
    AddCharacter(1501, kOwnX - 1, kOwnY);
    // The first child is read from the group and not assumed to be the monster added first, so the
    // test does not depend on the order in which the group inserts.
    TreeNode* pFirst = m_pScene->m_pObjectGroup->GetFirstChild();
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), pFirst);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_AttackSingle);
}

// The monster is 4 cells off and the weapon reaches 1, so an attack would need a walk. In this
// patrol mode such a monster does not even become the target.
TEST_F(AutoHuntTest, InPatrolModeTwoOnlyMonstersInReachAreAttackedAndNothingWalks) {
    g_nAutoHuntMode = 1;
    g_nPatrolMode = 2;
    AddCharacter(1500, kOwnX + 4, kOwnY);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

// The chase is timed from its start while the player's cell does not change. At 3000 ms the target
// is still held, at 3001 ms it is dropped and remembered as skipped until 3001 + 5000 = 8001 ms
// after the start.
TEST_F(AutoHuntTest, AChaseThatMakesNoProgressSkipsTheMonsterForFiveSeconds) {
    g_nAutoHuntMode = 1;
    KXHuman* pMonster = AddCharacter(1500, kOwnX + 4, kOwnY);
    Step();
    ASSERT_EQ(m_pScene->m_pHuntTarget.Get(), pMonster);
    const uint32_t uStart = Now();
    EXPECT_EQ(g_nChaseStartTime, uStart);
    // The walk is never made: the player stays on the chase start cell.
    SetNow(uStart + 3000);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), pMonster) << "3000 ms are not more than the give-up time";
    SetNow(uStart + 3001);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    EXPECT_EQ(g_pSkippedTarget.Get(), pMonster);
    EXPECT_EQ(g_nSkipUntil, uStart + 3001 + 5000);
    Sent();
    SetNow(uStart + 4500);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr) << "skipped";
    // The skip ends at the very time stored in g_nSkipUntil, not one millisecond later.
    SetNow(uStart + 3001 + 5000);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), pMonster);
}

// ---- mode 2 ----

TEST_F(AutoHuntTest, SkillModeCastsAtTheFirstMonsterThenSearchesAgain) {
    g_nAutoHuntMode = 2;
    SelectSkill(kSingle);
    KXHuman* pMonster = AddCharacter(1500, kOwnX + 2, kOwnY);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), pMonster);
    EXPECT_EQ(SentOfType(MSG_AttackSingle).size(), 1u);
    SetNow(Now() + 1000);
    Step();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr) << "cleared after the cast at it";
    EXPECT_EQ(SentOfType(MSG_AttackSingle).size(), 1u);
}

TEST_F(AutoHuntTest, SkillModeApproachesAMonsterOutOfRange) {
    g_nAutoHuntMode = 2;
    SelectSkill(kSingle);
    AddCharacter(1500, kOwnX + 7, kOwnY);
    Step();
    // One cell at a time until the range (3 + the bonus cell) covers the monster.
    const int32_t x = m_pScene->m_nMoveTargetX;
    EXPECT_EQ(m_pScene->m_nMoveTargetY, kOwnY);
    EXPECT_LE(GetGridDistance(x, kOwnY, kOwnX + 7, kOwnY), 4);
    // Together with the check above this proves that the walk stops at the first cell in range: x
    // is within 4, the cell before it is not.
    EXPECT_GT(GetGridDistance(x - 1, kOwnY, kOwnX + 7, kOwnY), 4);
    EXPECT_NE(g_pSkillChaseTarget.Get(), nullptr);
    EXPECT_EQ(g_nLastChaseTime, Now());
}

// The monster is in range and the skill is selected, so affect 5 alone keeps the cast from going
// out.
TEST_F(AutoHuntTest, TheSkillLockStopsSkillMode) {
    g_nAutoHuntMode = 2;
    SelectSkill(kSingle);
    AddCharacter(1500, kOwnX + 2, kOwnY);
    m_pOwn->m_bAffect5 = 1;
    Step();
    EXPECT_TRUE(Sent().empty());
}

// A number beyond the skill table has to end in a plain false with nothing sent, even with a
// monster to walk to, instead of being used as an index.
TEST_F(AutoHuntTest, TheApproachTreatsANumberPastTheTableAsEmpty) {
    SelectSkill(200); // 200 + 95 = 295
    AddCharacter(1500, kOwnX + 7, kOwnY);
    EXPECT_FALSE(m_pScene->ApproachSkillTarget());
    EXPECT_TRUE(Sent().empty());
}

// ---- the settings getters ----

struct SettingsCase {
    const char* szName;
    // The values as stored; 0 stands for a setting that was not given.
    int32_t nHome, nReturn, nGiveUp, nRange;
    int32_t nExpHome, nExpReturn, nExpGiveUp, nExpRange;
};

// Built on HuntTest directly, as the getters need neither bags nor skills.
class AutoHuntSettings : public HuntTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(AutoHuntSettings, TheGettersGiveTheStoredValueOrTheDefault) {
    const SettingsCase& c = GetParam();
    ClientSettings& s = GetSettings();
    s.m_nPatrolHome = c.nHome;
    s.m_nPatrolReturnMs = c.nReturn;
    s.m_nChaseGiveUpMs = c.nGiveUp;
    s.m_nPatrolRange = c.nRange;
    EXPECT_EQ(GetPatrolHomeRadius(), c.nExpHome);
    EXPECT_EQ(GetPatrolReturnMs(), c.nExpReturn);
    EXPECT_EQ(GetChaseGiveUpMs(), c.nExpGiveUp);
    EXPECT_EQ(GetPatrolRange(), c.nExpRange);
}

// The home radius is stored one higher than it is meant, so 1 gives 0 and 9 gives 8. That leaves 0
// free for unset, which gives 2. The other three values are returned as stored, since 0 is not
// among their settings.
const SettingsCase kSettings[] = {
    {"Unset", 0, 0, 0, 0, 2, 1500, 3000, 10},
    {"Lowest", 1, 500, 1000, 4, 0, 500, 1000, 4},
    {"Highest", 9, 10000, 10000, 20, 8, 10000, 10000, 20},
};
INSTANTIATE_TEST_SUITE_P(Field, AutoHuntSettings, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.szName); });

struct MountIndexCase {
    int32_t nCode;
    int32_t nIndex;
};

class MountCareIndexTest : public ::testing::TestWithParam<MountIndexCase> {};

TEST_P(MountCareIndexTest, TheCodeGivesTheTableIndex) {
    EXPECT_EQ(MountCareIndex(GetParam().nCode), GetParam().nIndex);
}

// From 2360 to 2378 the index is the code less 2360, so 2365 gives 5. From 2379 on the order is
// broken: 2380 gives 21 and 2381 gives 20. The codes 3980 to 3986 listed here share 27. For 3988
// the expected value works out to 0, because 29 is above 27. 0 is thus both the index of 2360 and
// the answer for codes outside the table, such as 2000 and 2390.
const MountIndexCase kMountIndexes[] = {
    {2360, 0},
    {2365, 5},
    {2378, 18},
    {2379, 19},
    {2380, 21},
    {2381, 20},
    {2387, 20},
    {2388, 21},
    {2389, 22},
    {3980, 27},
    {3983, 27},
    {3986, 27},
    {3988, 29 > 27 ? 0 : 29},
    {2000, 0},
    {2390, 0},
};
INSTANTIATE_TEST_SUITE_P(Field, MountCareIndexTest, ::testing::ValuesIn(kMountIndexes));

// 0.1 and 6.2 differ by 6.1, but across the full turn of about 6.283 they are only 0.18 apart. A
// quarter of pi is about 0.7854, so 0.785 lies just inside and 0.8 outside.
TEST(AngleWithinQuarterPi, TheDifferenceWrapsAroundTheTurn) {
    EXPECT_TRUE(IsAngleWithinQuarterPi(0.1f, 6.2f));
    EXPECT_TRUE(IsAngleWithinQuarterPi(0.0f, 0.785f));
    EXPECT_FALSE(IsAngleWithinQuarterPi(0.0f, 0.8f));
    EXPECT_FALSE(IsAngleWithinQuarterPi(-1.0f, 1.0f));
}

} // namespace
} // namespace fieldtest

namespace fieldtest {
namespace {

// The scene with a monster beside the own character: the hunting attacks it frame after frame until
// the recording socket holds the attack of the selected mode.
struct SceneAttackCase {
    const char* szName;
    int32_t nMode;
    int32_t nTargets; // the skill's target count (mode 2)
    // The message type and size expected for this mode and target count.
    uint16_t wType;
    size_t uSize;
};

class AutoHuntScene : public AutoHuntTest, public ::testing::WithParamInterface<SceneAttackCase> {};

TEST_P(AutoHuntScene, AMonsterBesideTheOwnCharacterIsAttacked) {
    const SceneAttackCase& c = GetParam();
    // Overwrites the definition made by SetUp, so that the target count of the case applies before
    // the skill is selected.
    DefineSkill(kSingle, 1, 3, 1, 10, 1, c.nTargets);
    SelectSkill(kSingle);
    KXHuman* pMonster = AddCharacter(1500, kOwnX + 1, kOwnY);
    g_nAutoHuntMode = c.nMode;
    std::vector<std::vector<uint8_t>> vAttacks;
    // Frames of 100 ms, at most 60 of them, so a hunting that never attacks ends the loop after
    // six seconds of clock time and fails the count below instead of hanging.
    for (int nFrame = 0; nFrame < 60 && vAttacks.size() < 2; ++nFrame) {
        SetNow(Now() + 100);
        Step();
        for (std::vector<uint8_t>& m : Sent()) {
            // Messages of other types sent in between are dropped; the test is about the attacks
            // alone.
            if (GetMsgType(m.data()) == c.wType) {
                vAttacks.push_back(std::move(m));
            }
        }
    }
    ASSERT_EQ(vAttacks.size(), 2u) << "one attack a second";
    for (const std::vector<uint8_t>& m : vAttacks) {
        ASSERT_EQ(m.size(), c.uSize);
        // Offset 60 names the attacked monster and offset 42 the attacker. Both lie at the same
        // place in all three message types.
        EXPECT_EQ(GetMsgU16(m.data(), 60), pMonster->m_nValue);
        EXPECT_EQ(GetMsgU16(m.data(), 42), kOwnId);
    }
    if (c.nMode == 2) {
        EXPECT_EQ(GetMsgU16(vAttacks[0].data(), 56), kSingle);
        EXPECT_EQ(static_cast<int32_t>(GetMsgU32(vAttacks[0].data(), 64)), kSkillTargetNormal);
    }
}

// The target count of the skill picks the message: one target gives 925, two give 926 and five
// give 871. The weapon mode sends 925 although a skill is selected.
const SceneAttackCase kSceneAttacks[] = {
    {"WeaponMode", 1, 1, 925, 72},
    {"SkillOfOneTarget", 2, 1, 925, 72},
    {"SkillOfTwoTargets", 2, 2, 926, 80},
    {"SkillOfSeveralTargets", 2, 5, 871, 168},
};
INSTANTIATE_TEST_SUITE_P(Field, AutoHuntScene, ::testing::ValuesIn(kSceneAttacks),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
} // namespace fieldtest

namespace fieldtest {
namespace {

// The mount's food value feeds it even while the mount percent is 0 (which only turns the HP check off).
struct MountFoodCase {
    const char* szName;
    uint8_t byFood;
    int32_t nPercent;
    bool bFed;
};

class AutoHuntMountFood : public AutoHuntTest, public ::testing::WithParamInterface<MountFoodCase> {};

TEST_P(AutoHuntMountFood, ALowFoodValueFeedsTheMount) {
    const MountFoodCase& c = GetParam();
    constexpr int16_t kOldMount = 2960; // a mount by its code, of no pet stage
    m_pManager->m_OwnCharacter.m_aEquipment[14] = ItemSlot{kOldMount, {{82, c.byFood}}};
    const int32_t nFood = GetMountCareValues(m_pManager->m_OwnCharacter).nFood;
    // Makes sure of the premise before the step: a value from 1 to 5 is low and leads to feeding,
    // 6 is enough, and 0 counts as no value rather than as an empty stomach.
    ASSERT_EQ(nFood > 0 && nFood < 6, c.bFed) << "the food value " << nFood;
    // The rule set up by AutoHuntTest knows mount 3980 alone. With it even the low food case would
    // send nothing.
    m_pScene->m_pfnIsFoodForMount = [](uint16_t wMount, uint16_t wFood) {
        return wMount == uint16_t(kOldMount) && wFood == uint16_t(kFoodCode);
    };
    PutInBag(0, 0, 0, kFoodCode, 2, {38, 15});
    g_nAutoHuntMode = 3;
    g_nMountCarePercent = c.nPercent;
    SetNow(300000);
    Step();
    EXPECT_EQ(SentOfType(MSG_UseItem).size(), c.bFed ? 1u : 0u);
}

const MountFoodCase kMountFood[] = {
    {"LowFoodWithPercentZero", 3, 0, true},
    {"NoFoodValue", 0, 0, false},
    {"EnoughFood", 6, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Field, AutoHuntMountFood, ::testing::ValuesIn(kMountFood),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
} // namespace fieldtest
