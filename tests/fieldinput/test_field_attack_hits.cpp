// Hit points and floating numbers of the attack messages: the HP multiplier, double hits, the damage cap,
// the hidden-number rules, the range stop, party-row bars, the own mana at the end, and the numbers'
// places and styles under a known projection.
#include "field_attack_fixture.h"

#include <array>

#include "core/game_clock.h"
#include "core/reduced_effects.h"
#include "effects/effect_mesh.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace attacktest {
namespace {

// Each test sends an attack message through the handler and then reads what it left behind: the
// hit points of the humans, the floating numbers and the own character's mana. The suites with
// parameters run rows of a table through one body, while the plain tests build scenes that need
// several messages or special state. Targets start with 800 hit points unless a test gives others,
// so 770 means a loss of 30. The ids matter: an attacker above 1000 counts as a monster for the
// own mana, so 2001 does and 5 does not. The handler's result is 0 for the range stop and 1 for
// the other messages checked here.
constexpr uint16_t kPlayer = 5;
constexpr uint16_t kMonster = 2001;

// ---- hit points with the multiplier and the scaled HP ----

struct HpCase {
    const char* szName;
    // A multiplier of 0 works as 1: the Plain row loses the whole 30, and the last row ends with
    // 39995 in both values.
    uint8_t byMultiplier;
    // A scaled maximum above zero moves the loss to the scaled HP. With 0 here the damage is taken
    // from the plain HP and the scaled value stays 0.
    int32_t nScaledMax;
    int32_t nScaled;
    int32_t nHp;
    int32_t nDamage;
    int32_t nHpAfter;
    int32_t nScaledAfter;
};

class AttackHitPoints : public AttackTest, public testing::WithParamInterface<HpCase> {};

// Without scaled HP the damage is divided by the multiplier and the remainder dropped: 30 / 4 = 7,
// so 800 becomes 793. With scaled HP the whole damage comes off them, 40000 - 1005 = 38995, and
// the plain HP are then derived from the result, 38995 / 10 = 3899.
TEST_P(AttackHitPoints, LossByMultiplier) {
    const HpCase& c = GetParam();
    // The maximum of 100000 lies above the largest expected HP, 39995, so a clamp to the maximum
    // cannot change a row's result.
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f, c.nHp, 100000);
    pMonster->m_byHpMultiplier = c.byMultiplier;
    pMonster->m_nBigHpMax = c.nScaledMax;
    pMonster->m_nBigHp = c.nScaled;
    Add(kPlayer, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .vRecords = {{kMonster, c.nDamage}}})), 1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, c.nHpAfter);
    EXPECT_EQ(pMonster->m_nBigHp, c.nScaledAfter);
}

// Both kinds of HP stop at zero: 20 - 30 gives 0, and 500 scaled HP against 1005 damage leave 0 in
// both values.
INSTANTIATE_TEST_SUITE_P(Cases, AttackHitPoints,
                         testing::Values(HpCase{"Plain", 0, 0, 0, 800, 30, 770, 0},
                                         HpCase{"MultiplierDividesDamage", 4, 0, 0, 800, 30, 793, 0},
                                         HpCase{"NotBelowZero", 1, 0, 0, 20, 30, 0, 0},
                                         HpCase{"ScaledLosesWholeDamage", 10, 50000, 40000, 4000, 1005, 3899, 38995},
                                         HpCase{"ScaledNotBelowZero", 10, 50000, 500, 50, 1005, 0, 0},
                                         HpCase{"ScaledMultiplierZeroIsOne", 0, 50000, 40000, 4000, 5, 39995, 39995}),
                         [](const testing::TestParamInfo<HpCase>& i) { return i.param.szName; });

// The real roads: a monster made by its creation message with item 786 at refine 5 in appearance slot 13
// keeps its HP five times over, and a hit message takes the scaled HP down with the HP following within
// their maximum.
TEST_F(AttackTest, AScaledMonsterFromItsCreationMessageKeepsItsHpWithinTheMaximum) {
    enteringtest::HumanLook look;
    look.wId = kMonster;
    look.nHp = 100;
    look.nMaxHp = 100;
    look.sCellX = 104; // beside the own character at (100, 100)
    look.sCellY = 100;
    std::vector<uint8_t> v = enteringtest::CreateHuman(look);
    // Appearance slots take two bytes each, so slot 13 starts at offset 26. The item fills the low
    // 12 bits and the refine the bits above them: 786 + 5 * 4096 = 21266.
    enteringtest::Put<uint16_t>(v, createhuman::kAppearance + 26, uint16_t(786 | (5 << 12)));
    m_pManager->DispatchPacket(GetMsgType(v.data()), v.data());
    KXHuman* pMonster = Human(kMonster);
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_NE(pMonster, nullptr);
    ASSERT_EQ(pMonster->m_nBigHpMax, 500);
    // The attacker's place is derived from the monster itself, since the creation message decided
    // where that one stands.
    Add(kPlayer, pMonster->m_fX + 2.0f, pMonster->m_fZ);
    const Bytes hit = Build({.wAttacker = kPlayer, .vRecords = {{kMonster, 50}}});
    m_pManager->DispatchPacket(GetMsgType(hit.data()), hit.data());
    // 500 - 50 = 450 scaled HP, and 450 / 5 = 90 plain HP, which fits under the maximum of 100
    // from the creation message.
    EXPECT_EQ(pMonster->m_nBigHp, 450);
    EXPECT_EQ(pMonster->m_Score.m_nHp, 90) << "the HP stay within the maximum";
}

// ---- double hits, the cap, hidden numbers ----

struct NumberCase {
    const char* szName;
    // Negative values are result codes and not losses: -3 and -4 are misses that leave the HP
    // alone. A value above 1000000 counts as zero, while 1000000 itself still hits.
    int32_t nDamage;
    uint8_t byFlags;
    float fX; // the target's place
    float fZ;
    // In the arena the number is hidden behind a question mark when somebody else hits the
    // monster, but the own character's hits show their value.
    bool bOwnAttacker;
    int32_t nHpAfter;
    // Expected texts in the order of the number list; an empty list means that the hit shows
    // nothing at all.
    std::vector<std::string> vTexts;
};

class AttackNumbers : public AttackTest, public testing::WithParamInterface<NumberCase> {};

// HP and texts are checked apart because they can disagree: a double hit of 1 takes one hit point,
// yet its halves round down to 0 and no number appears.
TEST_P(AttackNumbers, TextsOfATarget) {
    const NumberCase& c = GetParam();
    // The own character moves along with the target, so the arena rows are not ended by the range
    // stop before a number is made.
    Place(*m_pOwn, c.fX - 4.0f, c.fZ);
    KXHuman* pMonster = Add(kMonster, c.fX, c.fZ);
    Add(kPlayer, c.fX, c.fZ + 4.0f);
    // Project every place to the screen centre: the arena lies far outside the test projection.
    m_pDevice->m_matView._41 = -c.fX;
    EXPECT_EQ(Handle(Build({.wAttacker = c.bOwnAttacker ? uint16_t(kOwnId) : kPlayer,
                            .byFlags = c.byFlags,
                            .vRecords = {{kMonster, c.nDamage}}})),
              1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, c.nHpAfter);
    EXPECT_EQ(NumberTexts(), c.vTexts);
}

// A double hit shows two numbers of half the damage each, rounded down, while the HP lose the
// undivided amount: 101 gives two times 50 but 800 - 101 = 699.
constexpr uint8_t kDouble = attackmsg::kFlagDouble;
// The arena rows each move one coordinate out of the hidden area: x 2175 with z 3900, and x 2200
// with z 3839, both show the plain 30. Place (2310, 3900) is past both edges and still shows it,
// so the hidden area is not simply everything beyond them.
INSTANTIATE_TEST_SUITE_P(Cases, AttackNumbers,
                         testing::Values(NumberCase{"Single", 101, 0, 104, 100, false, 699, {"101"}},
                                         NumberCase{"DoubleHalves", 101, kDouble, 104, 100, false, 699, {"50", "50"}},
                                         NumberCase{"DoubleOfOneShowsNothing", 1, kDouble, 104, 100, false, 799, {}},
                                         NumberCase{"SingleOfOne", 1, 0, 104, 100, false, 799, {"1"}},
                                         NumberCase{"AtTheCap", 1000000, 0, 104, 100, false, 0, {"1000000"}},
                                         NumberCase{"AboveTheCapCountsAsZero", 2000000, 0, 104, 100, false, 800, {}},
                                         NumberCase{"HiddenArena", 30, 0, 2200, 3900, false, 770, {"?"}},
                                         NumberCase{"HiddenArenaOwnHitsMonster", 30, 0, 2200, 3900, true, 770, {"30"}},
                                         NumberCase{"HiddenArenaBlock18And30", 30, 0, 2310, 3900, false, 770, {"30"}},
                                         NumberCase{"ArenaEdgeX2175", 30, 0, 2175, 3900, false, 770, {"30"}},
                                         NumberCase{"ArenaEdgeZ3839", 30, 0, 2200, 3839, false, 770, {"30"}},
                                         NumberCase{"Miss", -3, 0, 104, 100, false, 800, {"miss"}},
                                         NumberCase{"Miss4", -4, 0, 104, 100, false, 800, {"miss"}}),
                         [](const testing::TestParamInfo<NumberCase>& i) { return i.param.szName; });

// The switch suppresses only the number. The hit points must still change, or the HP of other
// characters would go wrong whenever effects are reduced.
TEST_F(AttackTest, ReducedEffectsHideOthersNumbersButHpChange) {
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    // A global that outlives the fixture's objects, so the test has to set it back itself.
    g_bReducedEffects = 1;
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .vRecords = {{kMonster, 30}}})), 1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, 770);
    // Checked before the second message, so that the single "30" below can only come from the hit
    // on the own character.
    EXPECT_TRUE(Numbers().empty());
    // A hit on the own character still shows.
    EXPECT_EQ(Handle(Build({.wAttacker = kMonster, .vRecords = {{uint16_t(kOwnId), 30}}})), 1);
    EXPECT_EQ(NumberTexts(), std::vector<std::string>{"30"});
    // The checks above are expectations, which do not leave the test on failure, so this reset is
    // reached even when one of them fails.
    g_bReducedEffects = 0;
}

// A negative damage with a heal skill adds HP: 500 + 40 = 540. The arena replaces the usual "+ 40"
// by the question mark, even though the own character is the target.
TEST_F(AttackTest, HealsOnTheOwnCharacterInTheArenaShowAQuestionMark) {
    Place(*m_pOwn, 2200.0f, 3900.0f);
    // Shifts the view so that x 2200 projects to the screen; the arena lies far outside the test's
    // normal projection.
    m_pDevice->m_matView._41 = -2200.0f;
    Add(kPlayer, 2201.0f, 3900.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .sSkill = kHealSkill, .vRecords = {{uint16_t(kOwnId), -40}}})), 1);
    EXPECT_EQ(m_pOwn->m_Score.m_nHp, 540);
    // The manager keeps its own copy of the character's HP, which must follow the human's value.
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nHp, 540);
    EXPECT_EQ(NumberTexts(), std::vector<std::string>{"?"});
}

// 990 + 40 would be 1030 and is cut to 1000. The number still reports the full 40 and not the 10
// that were added.
TEST_F(AttackTest, HealsStopAtTheMaximum) {
    KXHuman* pFriend = Add(kPlayer + 1, 104.0f, 100.0f, 990, 1000);
    Add(kPlayer, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .sSkill = kHealSkill, .vRecords = {{uint16_t(kPlayer + 1), -40}}})),
              1);
    EXPECT_EQ(pFriend->m_Score.m_nHp, 1000);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_STREQ(Numbers()[0]->m_Label.GetText(), "+ 40");
    EXPECT_EQ(Numbers()[0]->m_nStyle, 2);
}

// ---- the range stop ----

TEST_F(AttackTest, ATargetBeyond20CellsEndsWithZeroAndKeepsTheEarlierTargets) {
    // The distance counts one more than the difference of the cells: x 119 against x 100 gives 20
    // and is still allowed, x 120 gives 21 and is not.
    KXHuman* pNear = Add(kMonster, 119.0f, 100.0f);    // distance 20
    KXHuman* pFar = Add(kMonster + 1, 120.0f, 100.0f); // distance 21
    KXHuman* pAfter = Add(kMonster + 2, 101.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    const Bytes v = Build({.wType = MSG_AttackMulti,
                           .uSize = 168,
                           .wAttacker = kPlayer,
                           .vRecords = {{kMonster, 10}, {kMonster + 1, 10}, {kMonster + 2, 10}}});
    // The result 0 sets the range stop apart from the early end of a skill without reaction, which
    // returns 1.
    EXPECT_EQ(Handle(v), 0);
    EXPECT_EQ(pNear->m_Score.m_nHp, 790);
    EXPECT_EQ(pFar->m_Score.m_nHp, 800);
    EXPECT_EQ(pAfter->m_Score.m_nHp, 800);
    EXPECT_EQ(NumberTexts(), std::vector<std::string>{"10"});
    EXPECT_NE(Log().find(">>> damage font error distance : 21"), std::string::npos);
}

// ---- a skill without hit reaction ends after its first target ----

TEST_F(AttackTest, NoReactionSkillEndsAfterTheFirstTarget) {
    KXHuman* pFirst = Add(kMonster, 104.0f, 100.0f);
    KXHuman* pSecond = Add(kMonster + 1, 105.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    // With a clock away from zero, the pending time of 0 checked below shows that no reaction time
    // was stored.
    SetClock(5000);
    const Bytes v = Build({.wType = MSG_AttackArea,
                           .uSize = 80,
                           .wAttacker = kPlayer,
                           .sSkill = kNoReactionSkill,
                           .vRecords = {{kMonster, 10}, {kMonster + 1, 10}}});
    EXPECT_EQ(Handle(v), 1);
    EXPECT_EQ(pFirst->m_Score.m_nHp, 790);
    EXPECT_EQ(pSecond->m_Score.m_nHp, 800);
    EXPECT_EQ(pFirst->m_dwDelayedHitTime, 0u); // it ended before the reaction step
}

// ---- the pending hit reaction's delay ----

struct DelayCase {
    // The delay depends on the attacker's model class, its part 2, the motion and the skill
    // together. Class 20 with motion 7 waits 1000 ms, but only while part 2 is 0; with part 2 at 3
    // the delay is 0.
    int32_t nModelClass;
    int16_t sPart2;
    uint8_t byMotion;
    int16_t sSkill;
    uint32_t uDelay;
};

class AttackReactionDelay : public AttackTest, public testing::WithParamInterface<DelayCase> {};

// The reaction is stored on the target as a due time with three values: the damage after the
// multiplier, here 90 / 2 = 45, and then 100 and 104, which equal the attacker's x and z.
TEST_P(AttackReactionDelay, DelayByHitKindAndMotion) {
    const DelayCase& c = GetParam();
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    pMonster->m_byHpMultiplier = 2;
    KXHuman* pAttacker = Add(kPlayer, 100.0f, 104.0f);
    pAttacker->m_nModelClass = c.nModelClass;
    pAttacker->m_asPart[2] = c.sPart2;
    SetClock(10000);
    // The expected due time is built from the game's own clock reading, so the test does not
    // depend on how that clock follows the value set above.
    const uint32_t uNow = GetGameTimeNow();
    EXPECT_EQ(
        Handle(Build({.wAttacker = kPlayer, .sSkill = c.sSkill, .byMotion = c.byMotion, .vRecords = {{kMonster, 90}}})),
        1);
    EXPECT_EQ(pMonster->m_dwDelayedHitTime, uNow + c.uDelay);
    EXPECT_EQ(pMonster->m_anDelayedHit[0], 45);
    EXPECT_EQ(pMonster->m_anDelayedHit[1], 100);
    EXPECT_EQ(pMonster->m_anDelayedHit[2], 104);
}

// Class 11 waits 700 ms with motion 4 and 1000 ms with motion 200. Skill 151 brings 1000 ms even
// to class 1, which has no delay with the same motion otherwise.
INSTANTIATE_TEST_SUITE_P(Kinds, AttackReactionDelay,
                         testing::Values(DelayCase{1, 0, 4, -1, 0}, DelayCase{20, 0, 4, -1, 0},
                                         DelayCase{20, 0, 7, -1, 1000}, DelayCase{20, 3, 7, -1, 0},
                                         DelayCase{11, 0, 4, -1, 700}, DelayCase{11, 0, 200, -1, 1000},
                                         DelayCase{1, 0, 4, 151, 1000}));

// ---- party rows ----

TEST_F(AttackTest, TheFirstMatchingPartyRowGetsTheBar) {
    auto* pList = new SListBox(-1, 20, 5, 0, 0, 200, 100, 0, 4, 1, 0, 0);
    m_pField->m_pControlContainer->AddControl(pList);
    m_pField->m_pPartyList = pList;
    auto* pOther = new SListBoxPartyItem("other", 0xffffffff, 0, 0, 100, 20, 9, 0, 0, 1, 1);
    auto* pRow = new SListBoxPartyItem("friend", 0xffffffff, 0, 0, 100, 20, kPlayer + 1, 0, 1, 1, 1);
    auto* pSecondRow = new SListBoxPartyItem("again", 0xffffffff, 0, 0, 100, 20, kPlayer + 1, 0, 2, 1, 1);
    pList->AddItem(pOther);
    pList->AddItem(pRow);
    pList->AddItem(pSecondRow);
    Add(kPlayer + 1, 104.0f, 100.0f, 600, 900);
    Add(kMonster, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kMonster, .vRecords = {{uint16_t(kPlayer + 1), 100}}})), 1);
    EXPECT_EQ(pRow->m_pBar->m_nMaximum, 900);
    EXPECT_EQ(pRow->m_pBar->m_nValue, 500);
    EXPECT_EQ(pSecondRow->m_pBar->m_nValue, 1);
    EXPECT_EQ(pOther->m_pBar->m_nValue, 1);
    // The field's pointer is dropped at the end, while the list itself was handed to the control
    // container above.
    m_pField->m_pPartyList = nullptr;
}

// ---- the own mana ----

TEST_F(AttackTest, AMonsterHittingTheOwnCharacterTakesTheManaValue) {
    Add(kMonster, 104.0f, 100.0f);
    Add(1000, 104.0f, 101.0f);
    g_HumanStatusLinks.m_nOwnTrackedMp = 300;
    // The tracked value is held between the own mana and the maximum, so a maximum of 400 leaves
    // the 270 untouched.
    m_pOwn->m_Score.m_nMaxMp = 400;
    EXPECT_EQ(Handle(Build({.wAttacker = kMonster, .nMana16 = 30, .vRecords = {{uint16_t(kOwnId), 10}}})), 1);
    EXPECT_EQ(m_pOwn->m_Score.m_nMp, 270);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, 270);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nMp, 270);
    EXPECT_EQ(m_pOwn->m_Score.m_nHp, 490);
    // Id 1000 is not above 1000: the mana stays.
    EXPECT_EQ(Handle(Build({.wAttacker = 1000, .nMana16 = 30, .vRecords = {{uint16_t(kOwnId), 10}}})), 1);
    EXPECT_EQ(m_pOwn->m_Score.m_nMp, 270);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, 270);
}

struct FinishCase {
    const char* szName;
    bool bOwnAttacker;
    // A set echo flag keeps the message of an own attack from changing the tracked mana: it stays
    // at 7, below the lower bound of 200.
    uint8_t byEcho;
    int32_t nMana16;
    int32_t nTrackedBefore;
    int32_t nTrackedAfter;
};

class AttackFinish : public AttackTest, public testing::WithParamInterface<FinishCase> {};

// For an own attack without echo, the message's mana replaces the tracked value; for a hit on the
// own character, the old tracked value is kept. Both are then held between the own mana of 200 and
// the maximum of 400.
TEST_P(AttackFinish, TrackedManaClamps) {
    const FinishCase& c = GetParam();
    Add(kMonster, 104.0f, 100.0f);
    // Id 1000 is no monster for the mana rule: the own mana stays while the tracked value is clamped.
    Add(1000, 104.0f, 101.0f);
    g_HumanStatusLinks.m_nOwnTrackedMp = c.nTrackedBefore;
    m_pOwn->m_Score.m_nMp = 200;
    m_pOwn->m_Score.m_nMaxMp = 400;
    EXPECT_EQ(Handle(Build({.wAttacker = c.bOwnAttacker ? uint16_t(kOwnId) : uint16_t(1000),
                            .byEcho = c.byEcho,
                            .nMana16 = c.nMana16,
                            .vRecords = {{c.bOwnAttacker ? kMonster : uint16_t(kOwnId), 0}}})),
              1);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, c.nTrackedAfter);
}

// 9999 is cut to 400 and 50 is raised to 200. The -5 ends at 400 and not at 200, so a negative
// mana meets the upper bound.
INSTANTIATE_TEST_SUITE_P(Cases, AttackFinish,
                         testing::Values(FinishCase{"OwnInRange", true, 0, 300, 0, 300},
                                         FinishCase{"OwnAboveMaximum", true, 0, 9999, 0, 400},
                                         FinishCase{"OwnBelowOwnMana", true, 0, 50, 0, 200},
                                         FinishCase{"OwnNegativeIsAboveEveryMaximum", true, 0, -5, 0, 400},
                                         FinishCase{"OwnEchoLeavesIt", true, 1, 300, 7, 7},
                                         FinishCase{"HitOnOwnClampsTracked", false, 0, 0, 9999, 400},
                                         FinishCase{"HitOnOwnRaisesToOwnMana", false, 0, 0, 10, 200}),
                         [](const testing::TestParamInfo<FinishCase>& i) { return i.param.szName; });

// The clamp runs only when the own character attacks or is hit. Here neither holds, so even 9999
// stays, and so does the message's mana of 5 go unused.
TEST_F(AttackTest, AHitBetweenOthersLeavesTheTrackedMana) {
    Add(kMonster, 104.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    g_HumanStatusLinks.m_nOwnTrackedMp = 9999;
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .nMana16 = 5, .vRecords = {{kMonster, 3}}})), 1);
    EXPECT_EQ(g_HumanStatusLinks.m_nOwnTrackedMp, 9999);
}

// ---- places and styles ----

struct PlaceCase {
    const char* szName;
    uint16_t wType;
    uint8_t byFlags;
    int16_t sSkill;
    bool bOwnTarget;
    int nRecord; // the record index looked at (earlier records hit other monsters unless bRepeat)
    bool bRepeat;
    // expected numbers of that record: x, y, style, drift, lifetime, late
    std::vector<std::array<int32_t, 6>> vNumbers;
};

class AttackPlaces : public AttackTest, public testing::WithParamInterface<PlaceCase> {};

// The expected places are offsets from the projected point (622, 382). A plain number sits 30
// below it, at 412, and a critical one 60 below, at 442. The second number of a double hit follows
// 30 or 40 further down, lives 1000 ms longer and is marked late.
TEST_P(AttackPlaces, PlaceAndStyle) {
    const PlaceCase& c = GetParam();
    // The target stands at x 110 and height 0: its number point (110, 1, z) projects to (622, 382).
    Place(*m_pOwn, c.bOwnTarget ? 110.0f : 100.0f, 100.0f);
    if (!c.bOwnTarget) {
        Add(kMonster, 110.0f, 100.0f);
    }
    Add(kMonster + 50, 100.0f, 104.0f);
    const uint16_t wTarget = c.bOwnTarget ? uint16_t(kOwnId) : kMonster;
    AttackSpec s{
        .wType = c.wType, .uSize = 168, .wAttacker = uint16_t(kMonster + 50), .sSkill = c.sSkill, .byFlags = c.byFlags};
    for (int k = 0; k < c.nRecord; ++k) {
        if (c.bRepeat) {
            // The same target in an earlier record makes the last one a repeat, and zero damage
            // keeps the earlier record out of the list of numbers.
            s.vRecords.push_back({wTarget, 0}); // a zero damage shows nothing
        } else {
            // Id 0 differs from the target, so the last record only moves to a later index without
            // counting as a repeat.
            s.vRecords.push_back({0, 0});
        }
    }
    s.vRecords.push_back({wTarget, 100});
    EXPECT_EQ(Handle(Build(s)), 1);
    const std::vector<KXFont3*> v = Numbers();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(v.size(), c.vNumbers.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& e = c.vNumbers[i];
        EXPECT_EQ(v[i]->m_nStartX, e[0]) << i;
        EXPECT_EQ(v[i]->m_nStartY, e[1]) << i;
        EXPECT_EQ(v[i]->m_nStyle, e[2]) << i;
        EXPECT_EQ(v[i]->m_nDirection, e[3]) << i;
        EXPECT_EQ(int32_t(v[i]->m_dwDuration), e[4]) << i;
        EXPECT_EQ(v[i]->m_bLate, e[5]) << i;
    }
}

constexpr uint8_t kCrit = attackmsg::kFlagCritical;
// Styles: 3 for a plain hit, 7 with a character skill, 5 for a critical one, 8 for both, and 4
// when the own character is hit. An area number starts 80 below the point, at 462, and its second
// record moves 10 left and 20 up, to (612, 442); a critical one there sits 50 lower, at 492.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackPlaces,
    testing::Values(
        PlaceCase{"Plain", MSG_AttackSingle, 0, -1, false, 0, false, {{622, 412, 3, 1, 1000, 0}}},
        PlaceCase{"PlainDouble",
                  MSG_AttackSingle,
                  kDouble,
                  -1,
                  false,
                  0,
                  false,
                  {{622, 412, 3, 1, 1000, 0}, {622, 442, 3, 1, 2000, 1}}},
        PlaceCase{"CharacterSkill", MSG_AttackSingle, 0, 5, false, 0, false, {{622, 412, 7, 1, 1000, 0}}},
        PlaceCase{"OwnTarget", MSG_AttackSingle, 0, 5, true, 0, false, {{622, 412, 4, 1, 1000, 0}}},
        PlaceCase{"Critical", MSG_AttackSingle, kCrit, -1, false, 0, false, {{622, 442, 5, 9, 2100, 0}}},
        PlaceCase{"CriticalDouble",
                  MSG_AttackSingle,
                  kCrit | kDouble,
                  -1,
                  false,
                  0,
                  false,
                  {{622, 442, 5, 9, 2100, 0}, {622, 482, 5, 9, 3100, 1}}},
        PlaceCase{"CriticalCharacterSkill", MSG_AttackSingle, kCrit, 5, false, 0, false, {{622, 442, 8, 9, 2100, 0}}},
        PlaceCase{"RepeatedPlain",
                  MSG_AttackMulti,
                  kDouble,
                  -1,
                  false,
                  1,
                  true,
                  {{642, 442, 3, 1, 1200, 0}, {632, 462, 3, 1, 1200, 1}}},
        PlaceCase{"RepeatedCritical", MSG_AttackMulti, kCrit, -1, false, 1, true, {{642, 452, 5, 9, 1800, 0}}},
        PlaceCase{"NotRepeatedAfterAnotherId", MSG_AttackMulti, 0, -1, false, 1, false, {{622, 412, 3, 1, 1000, 0}}},
        PlaceCase{"AreaPlain", MSG_AttackArea, 0, kAreaSkill, false, 0, false, {{622, 462, 7, 1, 1200, 0}}},
        PlaceCase{"AreaSecondRecord", MSG_AttackArea, 0, kAreaSkill, false, 1, false, {{612, 442, 7, 1, 1200, 0}}},
        PlaceCase{"AreaCriticalSecondRecord",
                  MSG_AttackArea,
                  kCrit,
                  kAreaSkill,
                  false,
                  1,
                  false,
                  {{612, 492, 8, 1, 1200, 0}}},
        PlaceCase{"AreaOwnTarget", MSG_AttackArea, 0, kAreaSkill, true, 0, false, {{622, 462, 4, 1, 1200, 0}}}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return i.param.szName; });

// Both numbers start 80 below the projected point, 382 + 80 = 462, but the miss uses style 4 and
// the heal style 2. They are read after both messages, so the list keeps them in the order they
// were made.
TEST_F(AttackTest, MissAndHealPlaces) {
    Add(kMonster, 110.0f, 100.0f);
    Add(kPlayer + 1, 110.0f, 101.0f, 100, 1000);
    Add(kPlayer, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .vRecords = {{kMonster, -3}}})), 1);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .sSkill = kHealSkill, .vRecords = {{uint16_t(kPlayer + 1), -50}}})),
              1);
    const std::vector<KXFont3*> v = Numbers();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_STREQ(v[0]->m_Label.GetText(), "miss");
    EXPECT_EQ(v[0]->m_nStartX, 622);
    EXPECT_EQ(v[0]->m_nStartY, 462);
    EXPECT_EQ(v[0]->m_nStyle, 4);
    EXPECT_EQ(v[0]->m_dwDuration, 1500u);
    EXPECT_STREQ(v[1]->m_Label.GetText(), "+ 50");
    EXPECT_EQ(v[1]->m_nStartY, 462);
    EXPECT_EQ(v[1]->m_nStyle, 2);
}

// The own character's slash and arrow colours follow its own last shown hit; others' hits, even on the
// own character, leave the flag as it was.
TEST_F(AttackTest, TheOwnCharactersLastShownHitDecidesItsHeavyHit) {
    const auto wOwn = uint16_t(m_pOwn->m_nValue);
    Add(kMonster, 110.0f, 100.0f, 800, 100000);
    Add(kPlayer, 100.0f, 104.0f);
    struct Step {
        const char* szWhat;
        uint16_t wAttacker;
        uint16_t wTarget;
        uint8_t byFlags;
        int32_t nDamage;
        int32_t bHeavyAfter;
    };
    // The steps build on each other and must keep their order: steps by others and the blow
    // without damage are expected to leave what the own step before them set.
    const Step aSteps[] = {
        {"own critical hit", wOwn, kMonster, kCrit, 30, 1},
        {"another's plain hit on the own character", kPlayer, wOwn, 0, 30, 1},
        {"own plain hit", wOwn, kMonster, 0, 30, 0},
        {"another's critical hit", kPlayer, kMonster, kCrit, 30, 0},
        {"own critical double hit", wOwn, kMonster, kCrit | kDouble, 30, 1},
        {"own blow without damage shows no number", wOwn, kMonster, 0, 0, 1},
    };
    for (const Step& step : aSteps) {
        EXPECT_EQ(
            Handle(Build(
                {.wAttacker = step.wAttacker, .byFlags = step.byFlags, .vRecords = {{step.wTarget, step.nDamage}}})),
            1);
        EXPECT_EQ(m_pOwn->m_bHeavyHit, step.bHeavyAfter) << step.szWhat;
    }
}

// The number of this target starts from a point halfway to the attacker's x, (100 + 110) / 2 =
// 105, instead of at the target, and its glyphs are drawn at half size.
TEST_F(AttackTest, AGiantTargetsNumberSitsHalfwayAndShrinks) {
    KXHuman* pGiant = Add(kMonster, 110.0f, 100.0f);
    pGiant->m_nModelType = 56;
    pGiant->m_asPart[0] = 0;
    Add(kPlayer, 100.0f, 100.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .byFlags = kCrit, .vRecords = {{kMonster, 100}}})), 1);
    const std::vector<KXFont3*> v = Numbers();
    ASSERT_EQ(v.size(), 1u);
    // Halfway (105, -1): screen (617, 385).
    EXPECT_EQ(v[0]->m_nStartX, 617);
    // This comes to 445, which is 60 below the point, the same offset as for other critical hits;
    // the style is 6 instead of 5.
    EXPECT_EQ(v[0]->m_nStartY, 80 + 385 - 20);
    EXPECT_EQ(v[0]->m_nStyle, 6);
    EXPECT_FLOAT_EQ(v[0]->m_fGlyphScale, 0.5f);
}

// This pair of message points suppresses the number only; the damage is still applied, 800 - 30 =
// 770.
TEST_F(AttackTest, QuietPointsShowNoNumber) {
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .wPointX = 1116, .wPointZ = 1707, .vRecords = {{kMonster, 30}}})), 1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, 770);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(AttackTest, ShieldFlashPerShownHit) {
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    pMonster->m_bShieldAffect = 1;
    Add(kPlayer, 100.0f, 104.0f);
    // Meshes already in the effect group are counted first, so the check below sees only those
    // added by the hit.
    size_t uBefore = 0;
    for (TreeNode* p = m_pField->GetEffectGroup()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        uBefore += dynamic_cast<KXEffectMesh*>(p) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(Handle(Build({.wAttacker = kPlayer, .byFlags = kDouble, .vRecords = {{kMonster, 30}}})), 1);
    std::vector<KXEffectMesh*> vMeshes;
    for (TreeNode* p = m_pField->GetEffectGroup()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pMesh = dynamic_cast<KXEffectMesh*>(p)) {
            vMeshes.push_back(pMesh);
        }
    }
    // A double hit shows two numbers and so brings two flashes. The assertion also guards the
    // calls to back(), which need a list with elements.
    ASSERT_EQ(vMeshes.size() - uBefore, 2u);
    EXPECT_EQ(vMeshes.back()->m_nMesh, 2838);
    EXPECT_EQ(vMeshes.back()->m_nTexture, 413);
    EXPECT_EQ(vMeshes.back()->m_nLifeTime, 500u);
}

} // namespace
} // namespace attacktest

namespace attacktest {
namespace {

// Results of -1 and -2 are neither misses, which are -3 and -4, nor heals without a heal skill, so
// they change no HP and show no text.
TEST_F(AttackTest, AnAreaResultBelowZeroThatIsNoMissTakesNothing) {
    KXHuman* pMonster = Add(2001, 104.0f, 100.0f, 800, 1000);
    Add(5, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wType = MSG_AttackArea,
                            .uSize = 80,
                            .wAttacker = 5,
                            .sSkill = kAreaSkill,
                            .vRecords = {{2001, -1}, {2001, -2}}})),
              1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, 800);
    EXPECT_TRUE(Numbers().empty());
}

// The negated INT32_MIN does not fit into 32 signed bits, so the amount must be worked out in a
// wider type. The text shows all of 2147483648, while the scaled HP rise from 40000 only to their
// maximum of 50000.
TEST_F(AttackTest, ExtremeResultsStayInRange) {
    KXHuman* pMonster = Add(2001, 104.0f, 100.0f, 800, 1000);
    pMonster->m_nBigHpMax = 50000;
    pMonster->m_nBigHp = 40000;
    Add(5, 100.0f, 104.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = 5, .sSkill = kHealSkill, .vRecords = {{2001, INT32_MIN}}})), 1);
    EXPECT_EQ(pMonster->m_nBigHp, 50000);
    EXPECT_EQ(NumberTexts(), std::vector<std::string>{"+ 2147483648"});
    EXPECT_EQ(Handle(Build({.uSize = 76,
                            .wAttacker = 5,
                            .byFlags = attackmsg::kFlagBonus,
                            .vRecords = {{2001, 1000}},
                            .bBonus = true,
                            .nBonus = INT32_MIN})),
              1);
    // Only the record's 1000 is taken, 50000 - 1000; the bonus does not reach the HP.
    EXPECT_EQ(pMonster->m_nBigHp, 49000);
    EXPECT_EQ(Numbers().size(), 1u); // the amount less the bonus passes the cap: no second number
}

} // namespace
} // namespace attacktest
