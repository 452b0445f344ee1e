// Item abilities: refine scaling, caps, alternate codes, the fixed table, the four variants, the
// character totals and the name colours.
#include <gtest/gtest.h>

#include "core/core_services.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules_fixture.h"

namespace {

using qeltest::DefineItem;
using qeltest::MakePetSlot;
using qeltest::MakeSlot;

// Tests define the items they need themselves, so codes such as 1001 mean different things from
// one test to the next.
class ItemAbility : public qeltest::RulesTables {};

struct RefineScaleCase {
    int nRefineValue;
    int nExpected; // code 2 of a base value of 100
};

class RefineScale : public ItemAbility, public testing::WithParamInterface<RefineScaleCase> {};

// The refine value travels as slot pair 43. With a base of 100 the result reads directly as a
// percentage.
TEST_P(RefineScale, MultiplierByLevel) {
    DefineItem(1001, 41, 64, {{2, 100}});
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{43, GetParam().nRefineValue}}), 2), GetParam().nExpected);
}

// Values 0 to 9 are the level itself, at 10 percent each. From 230 on, every 4 is one more level:
// 230 is 10, 238 is 12 and 250 is 15. Above level 10 the steps grow, from 200 percent up to 380 at
// level 15.
const RefineScaleCase kRefineScale[] = {
    {0, 100},   {1, 110},   {5, 150},   {9, 190},   {230, 200}, {234, 220},
    {238, 250}, {242, 280}, {246, 330}, {250, 380}, {254, 380}, // level 16 counts as 15
};
INSTANTIATE_TEST_SUITE_P(ItemAbility, RefineScale, testing::ValuesIn(kRefineScale));

TEST_F(ItemAbility, MultiplierTruncatesTowardZero) {
    DefineItem(1001, 41, 64, {{2, 7}});
    DefineItem(1002, 41, 64, {{2, -7}});
    DefineItem(1003, 41, 64, {{2, 33}});
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{43, 3}}), 2), 9);     // 13 x 7 / 10 = 9.1
    // The negative value separates truncation from rounding down, which would give -10. Replacing
    // the integer division by a floor or a shift would break this line.
    EXPECT_EQ(GetItemAbility(MakeSlot(1002, {{43, 3}}), 2), -9);    // -9.1
    EXPECT_EQ(GetItemAbility(MakeSlot(1003, {{43, 246}}), 2), 108); // 33 x 330 / 100 = 108.9
    EXPECT_EQ(GetItemAbility(MakeSlot(1003, {}), 2), 33);
}

TEST_F(ItemAbility, UnscaledCodesStayAtTheirValue) {
    auto& def = DefineItem(1001, 41, 64, {{2, 100}, {27, 3}, {87, 100}, {112, 2}});
    def.m_nLevelRequirement = 10;
    def.m_anStatRequirement[0] = 20;
    // Refine value 230 doubles whatever is scaled, so an unscaled code is easy to spot. Codes 1
    // and 22 come from the requirement fields and 17 returns the slot mask, with no pair behind
    // them.
    const ItemSlot slot = MakeSlot(1001, {{43, 230}});
    EXPECT_EQ(GetItemAbility(slot, 2), 200);
    EXPECT_EQ(GetItemAbility(slot, 1), 10);
    EXPECT_EQ(GetItemAbility(slot, 22), 20);
    EXPECT_EQ(GetItemAbility(slot, 27), 3);
    EXPECT_EQ(GetItemAbility(slot, 87), 100);
    EXPECT_EQ(GetItemAbility(slot, 112), 2);
    EXPECT_EQ(GetItemAbility(slot, 17), 64);
    // The base variant's shorter list scales 87 and 112.
    EXPECT_EQ(GetItemBaseAbility(slot, 87), 200);
    EXPECT_EQ(GetItemBaseAbility(slot, 112), 4);
}

TEST_F(ItemAbility, ItemsUpToCode40AreNeverScaled) {
    DefineItem(40, 41, 64, {{2, 100}});
    DefineItem(41, 41, 64, {{2, 100}});
    // Refine level 8 means 180 percent, so 100 shows that no scaling took place, and code 41 is
    // the first to get it.
    EXPECT_EQ(GetItemAbility(MakeSlot(40, {{43, 8}}), 2), 100);
    EXPECT_EQ(GetItemAbility(MakeSlot(41, {{43, 8}}), 2), 180);
    // The narrower variants scale them anyway.
    EXPECT_EQ(GetItemBaseAbility(MakeSlot(40, {{43, 8}}), 2), 180);
    // The slot variant leaves out the definition's 100 and scales the slot pair alone: 10 x 180 /
    // 100 = 18.
    EXPECT_EQ(GetItemSlotAbility(MakeSlot(40, {{43, 8}, {2, 10}}), 2), 18);
}

TEST_F(ItemAbility, SlotMaskBits8To11AddALevelFromNine) {
    DefineItem(1001, 41, 64 | 0x100, {{2, 100}});
    // Bit 8 lifts level 9 to 10, hence 200 instead of 190. At level 8 the bit adds nothing, and
    // the result stays at 180.
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{43, 9}}), 2), 200);
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{43, 8}}), 2), 180);
    DefineItem(1002, 41, 64 | 0x800, {{2, 100}});
    EXPECT_EQ(GetItemAbility(MakeSlot(1002, {{43, 250}}), 2), 380); // 15 + 1 is capped at 15
}

struct CapCase {
    int nCode;
    int nDefValue;
    int nRefineValue;
    int nExpected;
};

class AbilityCaps : public ItemAbility, public testing::WithParamInterface<CapCase> {};

TEST_P(AbilityCaps, Codes29And33) {
    const CapCase& c = GetParam();
    DefineItem(1001, 41, 64, {{c.nCode, c.nDefValue}});
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{43, c.nRefineValue}}), c.nCode), c.nExpected);
}

// The rows for 29 fit a limit of 2, plus one from level 9 up unless the value is 0: 5 at level 9
// gives 3, 5 at level 8 gives 2, and 1 at level 9 gives 2. Code 33 is not clamped: a value outside
// 0 to 7 becomes 0, so 8 gives 0 and not 7.
const CapCase kCaps[] = {
    {29, 5, 9, 3},   {29, 5, 8, 2}, {29, 0, 9, 0}, {29, 1, 0, 1},  {29, 1, 9, 2},
    {29, 2, 230, 3}, {33, 7, 0, 7}, {33, 8, 0, 0}, {33, -1, 0, 0}, {33, 5, 230, 5}, // 33 is unscaled
};
INSTANTIATE_TEST_SUITE_P(ItemAbility, AbilityCaps, testing::ValuesIn(kCaps));

TEST_F(ItemAbility, Code26CountsAValueOfOneAsTen) {
    DefineItem(1001, 41, 64, {{26, 1}});
    DefineItem(1002, 41, 64);
    EXPECT_EQ(GetItemAbility(MakeSlot(1001), 26), 10);
    EXPECT_EQ(GetItemAbility(MakeSlot(1002, {{26, 1}}), 26), 10);
    // The exchange applies to a value of exactly 1, whether it comes from the definition or the
    // slot; 2 stays 2.
    EXPECT_EQ(GetItemAbility(MakeSlot(1002, {{26, 2}}), 26), 2);
}

TEST_F(ItemAbility, Codes67And68OnlyForClasses41To50) {
    DefineItem(1001, 40, 64, {{67, 5}});
    DefineItem(1002, 41, 64, {{67, 5}});
    DefineItem(1003, 50, 64, {{68, 5}});
    DefineItem(1004, 51, 64, {{68, 5}});
    // Outside the class range the slot's own 3 is dropped along with the definition's 5, whereas
    // class 41 adds them to 8.
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{67, 3}}), 67), 0);
    EXPECT_EQ(GetItemAbility(MakeSlot(1002, {{67, 3}}), 67), 8);
    EXPECT_EQ(GetItemAbility(MakeSlot(1003), 68), 5);
    EXPECT_EQ(GetItemAbility(MakeSlot(1004), 68), 0);
    EXPECT_EQ(GetItemAbilityUnrefined(MakeSlot(1001, {{67, 3}}), 67), 0);
    // The slot variants do not apply the class rule.
    EXPECT_EQ(GetItemSlotAbility(MakeSlot(1001, {{67, 3}}), 67), 3);
}

TEST_F(ItemAbility, AlternateCodesFromPairsZeroAndOne) {
    DefineItem(1001, 41, 64, {{45, 10}, {69, 30}});
    // A slot pair coded 69 in position 0 or 1 switches the request to 69, and the definition then
    // gives both its 45 and its 69: 10 + 30 + 5 = 45. Without the switch the answer is 10.
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{69, 5}}), 45), 45);
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{4, 1}, {69, 5}}), 45), 45);
    // Pair 2 does not switch the code: only the definition's 45 counts.
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{4, 1}, {4, 1}, {69, 5}}), 45), 10);
    EXPECT_EQ(GetItemAbility(MakeSlot(1001), 45), 10);
    // A request for 69 itself reads the definition's 45 too.
    EXPECT_EQ(GetItemAbility(MakeSlot(1001), 69), 40);
    // The unrefined variant never counts definition pairs coded 45 or 69.
    EXPECT_EQ(GetItemAbilityUnrefined(MakeSlot(1001, {{69, 5}}), 45), 5);
    EXPECT_EQ(GetItemAbilityUnrefined(MakeSlot(1001), 45), 0);
    // The base variant matches exact codes only.
    EXPECT_EQ(GetItemBaseAbility(MakeSlot(1001, {{69, 5}}), 45), 10);
    EXPECT_EQ(GetItemBaseAbility(MakeSlot(1001), 69), 30);
}

TEST_F(ItemAbility, Code2Reads73OnlyOnSlotMask32) {
    DefineItem(1001, 14, 32, {{2, 50}, {73, 20}});
    DefineItem(1002, 41, 64, {{2, 50}, {73, 20}});
    // The slot pair 73 redirects code 2, so the result is 20 + 4 and the definition's 50 drops
    // out. Without that pair the same item answers 50, so both the mask and the pair are needed.
    EXPECT_EQ(GetItemAbility(MakeSlot(1001, {{73, 4}}), 2), 24);
    EXPECT_EQ(GetItemAbility(MakeSlot(1002, {{73, 4}}), 2), 50);
    EXPECT_EQ(GetItemAbility(MakeSlot(1001), 2), 50);
}

TEST_F(ItemAbility, InvalidItemCodesGiveZero) {
    // Record 0 is filled on purpose: a variant that reads it by mistake would return 9 or more
    // instead of 0.
    DefineItem(0, 41, 64, {{2, 9}});
    for (int nCode : {0, -1, 10000, 32767}) {
        EXPECT_EQ(GetItemAbility(MakeSlot(nCode, {{2, 5}}), 2), 0) << nCode;
        EXPECT_EQ(GetItemBaseAbility(MakeSlot(nCode), 2), 0) << nCode;
        EXPECT_EQ(GetItemSlotAbility(MakeSlot(nCode, {{2, 5}}), 2), 0) << nCode;
        EXPECT_EQ(SumItemSlotEffect(MakeSlot(nCode, {{2, 5}}), 2), 0) << nCode;
    }
    // The unrefined variant reads record 0.
    EXPECT_EQ(GetItemAbilityUnrefined(MakeSlot(0, {{2, 5}}), 2), 14);
    EXPECT_EQ(GetItemAbilityUnrefined(MakeSlot(-1), 2), 0);
}

// nFull is the answer of GetItemAbility and nBase that of GetItemBaseAbility; they part where the
// base variant no longer uses the fixed table.
struct FixedCase {
    int nItemCode;
    int nCode;
    int nFull;
    int nBase;
};

class FixedAbilities : public ItemAbility, public testing::WithParamInterface<FixedCase> {};

TEST_P(FixedAbilities, TableRowsAndTheirReach) {
    const FixedCase& c = GetParam();
    // The values 7, 3 and 11 differ from the fixed ones, so each result tells its source. For 3997
    // and code 2 the full variant gives the table's 400 and the base variant the definition's 7.
    // The slot pair of 1 is never added: 3992 gives 80, not 81.
    DefineItem(c.nItemCode, 0, 32, {{2, 7}, {40, 3}, {3, 11}});
    EXPECT_EQ(GetItemAbility(MakeSlot(c.nItemCode, {{2, 1}}), c.nCode), c.nFull);
    EXPECT_EQ(GetItemBaseAbility(MakeSlot(c.nItemCode), c.nCode), c.nBase);
    // The slot variant refuses these items altogether, so even the pair coded 2 gives 0.
    EXPECT_EQ(GetItemSlotAbility(MakeSlot(c.nItemCode, {{2, 1}}), c.nCode), 0);
}

const FixedCase kFixed[] = {
    {3992, 40, 0, 0},  {3992, 2, 80, 80},    {3992, 60, 15, 15}, {3992, 54, 31, 31},
    {3992, 3, 11, 11}, // other codes: the definition's sum, without the slot pairs
    {3980, 2, 35, 35}, {3993, 60, 145, 145}, {3994, 40, 60, 60}, {3997, 2, 400, 7}, // the base variant stops at 3994
    {3998, 40, 80, 3}, {3999, 2, 0, 7},
};
INSTANTIATE_TEST_SUITE_P(ItemAbility, FixedAbilities, testing::ValuesIn(kFixed));

TEST_F(ItemAbility, SlotVariantsReadOnlyTheSlotPairs) {
    DefineItem(1001, 41, 64, {{2, 100}});
    // One slot sets all five variants apart: definition 100, slot pair 10, refine factor 2. The
    // full variant adds before it scales, (100 + 10) x 2 = 220.
    const ItemSlot slot = MakeSlot(1001, {{43, 230}, {2, 10}});
    EXPECT_EQ(GetItemSlotAbility(slot, 2), 20);
    EXPECT_EQ(SumItemSlotEffect(slot, 2), 10);
    EXPECT_EQ(GetItemBaseAbility(slot, 2), 200);
    EXPECT_EQ(GetItemAbilityUnrefined(slot, 2), 110);
    EXPECT_EQ(GetItemAbility(slot, 2), 220);
    for (int nRefused : {2300, 2389, 3200, 3300, 3980, 3999, 7580}) {
        DefineItem(nRefused, 41, 64, {{2, 100}});
        // The slot pair of 10 would give 10 if the code were accepted, so 0 proves the refusal.
        EXPECT_EQ(GetItemSlotAbility(MakeSlot(nRefused, {{2, 10}}), 2), 0) << nRefused;
        EXPECT_EQ(SumItemSlotEffect(MakeSlot(nRefused, {{2, 10}}), 2), 0) << nRefused;
    }
    DefineItem(3300, 41, 64, {{2, 100}});
    // The base variant refuses 3300 as well, while the full one still reads its definition.
    EXPECT_EQ(GetItemBaseAbility(MakeSlot(3300), 2), 0);
    EXPECT_EQ(GetItemAbility(MakeSlot(3300), 2), 100);
}

TEST_F(ItemAbility, PetItemsAnswerThroughThePetRules) {
    DefineItem(2360, 0, 16384, {{2, 7}, {81, 2}});
    // Level 40 (bits 25..31), HP share 31 (bits 32..36): the mount answers code 2 itself.
    const uint64_t uBits = (uint64_t{40} << 25) | (uint64_t{31} << 32);
    const ItemSlot mount = MakePetSlot(2360, uBits);
    EXPECT_EQ(GetItemAbility(mount, 81), 40);
    int32_t nPet = 0;
    ASSERT_TRUE(GetPetItemAbility(mount, 2, nPet));
    // The expected value is taken from the pet rules themselves, so this checks that the call is
    // passed on, not what the number is.
    EXPECT_EQ(GetItemAbility(mount, 2), nPet);
    // With HP share 0 the pet rules do not answer code 2: the definition's values stand.
    const ItemSlot tired = MakePetSlot(2360, uint64_t{40} << 25);
    EXPECT_EQ(GetItemAbility(tired, 2), 7);
    // Eggs answer 78 and fall back to the definition for other codes.
    DefineItem(2300, 0, 0, {{4, 6}, {78, 50}});
    const ItemSlot egg = MakePetSlot(2300, 0x53); // fed 3, needs 5
    // 5 needed minus 3 fed leaves 2; the definition's 50 for code 78 is not used.
    EXPECT_EQ(GetItemAbility(egg, 78), 2);
    EXPECT_EQ(GetItemAbility(egg, 4), 6);
}

// Character totals over the worn items. The weapons differ in class and strength for the two-hand
// rules, and 1102 carries a negative value for the clamp. Class 1 with no learned skills earns no
// bonus in these tests.
class CharacterAbility : public ItemAbility {
protected:
    void SetUp() override {
        ItemAbility::SetUp();
        DefineItem(1001, 41, 64, {{2, 100}, {60, 9}, {27, 3}});
        DefineItem(1002, 42, 64, {{2, 40}, {60, 4}});
        DefineItem(1003, 41, 64, {{2, 40}});
        DefineItem(1004, 47, 64, {{2, 100}});
        DefineItem(1005, 45, 64, {{2, 40}});
        DefineItem(1101, 11, 4, {{4, 8}, {27, 1}});
        DefineItem(1102, 12, 8, {{4, -50}});
        m_record.m_nClass = 1;
    }
    CharacterRecord m_record{};
};

// nLeft goes into equipment slot 6 and nRight into slot 7; an item code of 0 leaves that hand
// empty.
struct HandCase {
    int nLeft;
    int nRight;
    int nClass;
    uint32_t dwLearned;
    int nExpected;
};

class TwoHands : public CharacterAbility, public testing::WithParamInterface<HandCase> {};

TEST_P(TwoHands, AttackOfBothHands) {
    const HandCase& c = GetParam();
    m_record.m_aEquipment[6] = MakeSlot(c.nLeft);
    m_record.m_aEquipment[7] = MakeSlot(c.nRight);
    m_record.m_nClass = static_cast<int8_t>(c.nClass);
    m_record.m_dwLearnedMask = c.dwLearned;
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 2, false), c.nExpected);
}

// The stronger hand counts in full and a share of the weaker is added: 100 + 40 x 30 / 100 = 112.
// Which is weaker depends on the value, not the side, as 1005 with 1004 shows. Bit 10 on class 3
// raises the share to 40 percent, while bit 9 does nothing for that class. The 47 and 45 rule
// depends on the order of the hands.
const HandCase kHands[] = {
    {1001, 1002, 1, 0, 112},       // different classes: 30 percent of the weaker hand
    {1001, 1003, 1, 0, 120},       // same class: 50 percent
    {1001, 1002, 0, 1u << 9, 118}, // class 0 with skill bit 9: 45 percent
    {1001, 1002, 3, 1u << 10, 116},
    {1001, 1002, 3, 1u << 9, 112},
    {1004, 1005, 1, 0, 100}, // class 47 with class 45: the first hand alone
    {1005, 1004, 1, 0, 112},
    {1001, 0, 1, 0, 100}, // one empty hand: the stronger
    {0, 1002, 1, 0, 40},
    {0, 0, 1, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(CharacterAbility, TwoHands, testing::ValuesIn(kHands));

TEST_F(CharacterAbility, OtherCodesWalkEverySlotAndClampAtZero) {
    m_record.m_aEquipment[6] = MakeSlot(1001);
    m_record.m_aEquipment[7] = MakeSlot(1002);
    m_record.m_aEquipment[2] = MakeSlot(1101);
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 60, false), 9); // slot 7 never counts for 60
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 4, false), 8);
    m_record.m_aEquipment[3] = MakeSlot(1102);
    // 8 - 50 would be -42, so the sum is raised to 0. The best-item query takes the largest single
    // value instead and stays at 8.
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 4, false), 0);
    EXPECT_EQ(GetBestEquipAbility(m_record, 4), 8);
}

TEST_F(CharacterAbility, RangeIsTheBestItemWithTheClassRules) {
    m_record.m_aEquipment[6] = MakeSlot(1001);
    m_record.m_aEquipment[2] = MakeSlot(1101);
    // The larger of 3 and 1, not their sum of 4.
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 27, false), 3);

    m_record.m_aEquipment[6] = MakeSlot(0);
    m_record.m_nClass = 3;
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 27, false), 1);
    m_record.m_dwLearnedMask = 1u << 19;
    // Class 3 gets one more with skill bit 19: 1 + 1 = 2.
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 27, false), 2);

    // The bonus is a global that counts for class 2 with skill bit 15 when the last argument is
    // true: 1 + 3 = 4. With false the same record stays at 1.
    g_nClassSkillBonus = 3;
    m_record.m_nClass = 2;
    m_record.m_dwLearnedMask = 1u << 15;
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 27, false), 1);
    EXPECT_EQ(GetCharacterAbilityOf(m_record, 27, true), 4);
}

TEST_F(CharacterAbility, RangeBonusOnlyForTheOwnRecord) {
    CharacterRecord& rOwn = GetOwnCharacterRecord();
    // The own record is shared by the whole process, so it is saved here and put back at the end.
    // The checks between must stay EXPECT: a failing ASSERT would return early and leave the
    // changed record to later tests.
    const CharacterRecord saved = rOwn;
    rOwn = m_record;
    rOwn.m_nClass = 2;
    rOwn.m_dwLearnedMask = 1u << 15;
    rOwn.m_aEquipment[6] = MakeSlot(1001);
    g_nClassSkillBonus = 2;
    // Copied after the last change, so it matches the own record in content and differs only in
    // being another object. That alone costs it the bonus of 2, giving 3 instead of 5.
    const CharacterRecord copy = rOwn;
    EXPECT_EQ(GetCharacterAbility(rOwn, 27), 5);
    EXPECT_EQ(GetCharacterAbility(copy, 27), 3);
    EXPECT_EQ(GetCharacterAbility(rOwn, 2), 100);
    rOwn = saved;
}

struct GradeCase {
    int nMask;
    int nCode;
    int nValue;
    int nGrade;
};

// Grades depend on the three arguments alone, so the plain gtest base is enough and no item tables
// are set up.
class AbilityGrades : public testing::TestWithParam<GradeCase> {};

TEST_P(AbilityGrades, GradeOfOneValue) {
    const GradeCase& c = GetParam();
    EXPECT_EQ(GetNameColorGrade(GetAbilityGradeColor(c.nMask, c.nCode, c.nValue)), c.nGrade);
}

// Rows sit on the limits. For the hand masks 44 is grade 2, 45 and 54 are grade 3 and 55 is grade
// 4. Masks count as whole values: 65 contains bit 64 yet gets grade 2 even for 99. A code not
// graded for its mask stays at 2 however large the value, as 500 for code 4 on mask 64 shows.
const GradeCase kGrades[] = {
    {64, 2, 44, 2},  {64, 2, 45, 3},  {128, 73, 54, 3}, {192, 67, 55, 4}, {64, 60, 19, 2},  {64, 68, 20, 3},
    {64, 60, 25, 4}, {64, 26, 21, 3}, {64, 74, 25, 4},  {64, 4, 500, 2},  {256, 2, 999, 2}, {65, 60, 99, 2},
    {2, 60, 12, 3},  {2, 68, 15, 4},  {4, 60, 6, 3},    {4, 60, 7, 4},    {4, 60, 5, 2},    {8, 42, 50, 3},
    {8, 71, 60, 4},  {8, 26, 12, 3},  {8, 74, 13, 4},   {16, 3, 30, 3},   {16, 53, 31, 4},  {8, 72, 15, 3},
    {8, 3, 16, 4},   {32, 2, 24, 3},  {32, 73, 31, 4},  {8, 67, 18, 3},   {8, 2, 19, 4},    {8, 4, 40, 3},
    {8, 45, 41, 4},  {8, 69, 39, 2},  {8, 5, 1000, 2},  {-1, 4, 41, 4},
};
INSTANTIATE_TEST_SUITE_P(ItemNameColor, AbilityGrades, testing::ValuesIn(kGrades));

TEST(ItemNameColor, GradesOfTheFourColours) {
    EXPECT_EQ(GetNameColorGrade(0xFFAAAAFF), 1);
    EXPECT_EQ(GetNameColorGrade(0xFF99EE99), 2);
    EXPECT_EQ(GetNameColorGrade(0xFFFFFFAA), 3);
    EXPECT_EQ(GetNameColorGrade(0xFFFFAA00), 4);
    // A colour outside the four grades gives 0.
    EXPECT_EQ(GetNameColorGrade(0xFFFFFFFF), 0);
}

TEST_F(ItemAbility, NameColourIsTheBestListedGrade) {
    DefineItem(1001, 41, 64, {{2, 100}});
    EXPECT_EQ(GetItemNameColor(nullptr), kNameColorGrade2);
    const ItemSlot plain = MakeSlot(1001);
    // No slot pairs means grade 1. The definition's 100 is ignored, although as a slot pair it
    // would reach grade 4.
    EXPECT_EQ(GetItemNameColor(&plain), kNameColorGrade1);
    const ItemSlot common = MakeSlot(1001, {{2, 10}});
    // The first pair is worth grade 2 and the second grade 3; the better one decides, whatever its
    // position.
    const ItemSlot fine = MakeSlot(1001, {{4, 1}, {2, 50}});
    const ItemSlot best = MakeSlot(1001, {{2, 60}});
    EXPECT_EQ(GetItemNameColor(&common), kNameColorGrade2);
    EXPECT_EQ(GetItemNameColor(&fine), kNameColorGrade3);
    EXPECT_EQ(GetItemNameColor(&best), kNameColorGrade4);
    // 45 is read as 69: a slot pair coded 69 lifts the name on an item below mask 64.
    DefineItem(1101, 11, 4);
    // 41 is just past the limit of 40 for this kind of value, so the name gets grade 4.
    const ItemSlot armour = MakeSlot(1101, {{69, 41}});
    EXPECT_EQ(GetItemNameColor(&armour), kNameColorGrade4);
}

} // namespace
