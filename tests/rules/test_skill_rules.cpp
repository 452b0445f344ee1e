// Skill values, mana costs, learned skills, skill items and the attack chance roll.
#include <gtest/gtest.h>

#include "core/core_services.h"
#include "rules/character_record.h"
#include "rules/skill_rules.h"
#include "rules_fixture.h"

namespace {

// The rows fill this struct by position. Nearly all members are int, so a new or moved member
// shifts the later numbers without a compiler error.
struct SkillValueCase {
    const char* szName;
    int nSkill;
    int nKind;
    int nBase;
    int nBonus;
    int nClass;
    int nLevel;
    int nStat1;
    int nStat2;
    int anMastery[3];
    int nPower;
    // A learned passive raises other skills of its own tree. Bit 7 serves the first tree and bit
    // 15 the second, so skill 58 ignores bit 7's neighbour tree and skill 48 needs bit 7.
    uint32_t dwLearned;
    // In the rows the code is class x 10 + 1 for a normal character and 5 more for an advanced
    // one, so class 1 has 11 and 16.
    int nCharacterCode;
    int nMode;
    int nExtra;
    int nExpected;
};

// The fixture already is a gtest test class, so only the parameter interface is added to it.
class SkillValues : public qeltest::RulesTables, public testing::WithParamInterface<SkillValueCase> {};

TEST_P(SkillValues, Formula) {
    const SkillValueCase& c = GetParam();
    // The definition is written straight into the global table, so a row depends on its own
    // numbers and not on loaded game data.
    g_aSkillDefs[c.nSkill].m_nKind = c.nKind;
    g_aSkillDefs[c.nSkill].m_nBaseValue = c.nBase;
    g_aSkillDefs[c.nSkill].m_nBonusValue = c.nBonus;
    CharacterRecord record{};
    // The record's fields are narrower than the int members of a row. Class must fit in 8 signed
    // bits, level and stats in 16.
    record.m_nClass = static_cast<int8_t>(c.nClass);
    record.m_nLevel = static_cast<int16_t>(c.nLevel);
    record.m_anStat[0] = static_cast<int16_t>(c.nStat1);
    record.m_anStat[1] = static_cast<int16_t>(c.nStat2);
    for (int i = 0; i < 3; ++i) {
        record.m_awMastery[i] = static_cast<uint16_t>(c.anMastery[i]);
    }
    record.m_wSkillPowerBonus = static_cast<uint16_t>(c.nPower);
    record.m_dwLearnedMask = c.dwLearned;
    // This marker is set for all rows, but only the row for skill 79 may return it. There the
    // stored value replaces the formula, even with a passive learned.
    record.m_nSkill79Value = 777;
    EXPECT_EQ(GetSkillValue(c.nSkill, record, c.nMode, c.nExtra, c.nCharacterCode), c.nExpected);
}

// Kind 0 skills each have their own small formula: skill 13 gives 4 + 3 x 10 = 34, skill 41 gives
// 9 - 50 / 10 = 4. Kind 6 gives 12 + 20 x 3 / 2 = 42, and learned bit 7 raises skill 29 by a fifth
// to 50. An unlisted kind ignores its base and returns twice the power, 2 x 6 = 12. Skill 97 holds
// the level between 0 and 400, hence 200 + 400 x 15 = 6200. An advanced class 1 character gets 128
// x 120 / 100 = 153, and mode 2 does the same for kind 3.
const SkillValueCase kSkillValues[] = {
    // name, skill, kind, base, bonus, class, level, S1, S2, masteries, power, learned, code, mode, extra, value
    {"Kind0Skill44", 44, 0, 0, 0, 0, 1, 0, 0, {0, 0, 30}, 0, 0, 1, 0, 0, 125},
    {"Kind0Skill11", 11, 0, 0, 5, 0, 1, 0, 0, {0, 25, 0}, 0, 0, 1, 0, 0, 7},
    {"Kind0Skill13", 13, 0, 0, 4, 0, 1, 0, 0, {0, 10, 0}, 0, 0, 1, 0, 0, 34},
    {"Kind0Skill41", 41, 0, 0, 9, 0, 1, 0, 0, {0, 0, 50}, 0, 0, 1, 0, 0, 4},
    {"Kind0Skill43", 43, 0, 0, 1, 0, 1, 0, 0, {0, 0, 30}, 0, 0, 1, 0, 0, 26},
    {"Kind0Other", 12, 0, 50, 50, 0, 1, 0, 0, {9, 9, 9}, 0, 0, 1, 0, 0, 0},
    {"Kind6", 29, 6, 12, 0, 1, 1, 0, 0, {20, 0, 0}, 0, 0, 11, 0, 0, 42},
    {"Kind6Skill29Learned7", 29, 6, 12, 0, 1, 1, 0, 0, {20, 0, 0}, 0, 1u << 7, 11, 0, 0, 50},
    {"Kind11", 100, 11, 33, 0, 0, 1, 0, 0, {0, 0, 0}, 9, 0, 1, 0, 0, 33},
    {"UnlistedKind", 203, 7, 33, 0, 0, 1, 0, 0, {0, 0, 0}, 6, 0, 1, 0, 0, 12},
    {"Skill97LevelBelowZero", 97, 1, 200, 0, 2, -3, 0, 0, {0, 0, 0}, 0, 0, 21, 0, 0, 200},
    {"Skill97LevelAbove400", 97, 1, 200, 0, 2, 450, 0, 0, {0, 0, 0}, 0, 0, 21, 0, 0, 6200},
    {"Class1Normal", 30, 3, 50, 0, 1, 20, 0, 90, {10, 0, 0}, 0, 0, 11, 0, 0, 128},
    {"Class1Advanced", 30, 3, 50, 0, 1, 20, 0, 90, {10, 0, 0}, 0, 0, 16, 0, 0, 153},
    {"Class1Mode2Kind3", 30, 3, 50, 0, 1, 20, 0, 90, {10, 0, 0}, 0, 0, 11, 2, 0, 153},
    {"Class0Tree1Mode1", 8, 2, 45, 0, 0, 20, 15, 0, {0, 10, 0}, 0, 0, 1, 1, 2, 130},
    {"Class0Tree1Passive", 8, 2, 45, 0, 0, 20, 15, 0, {0, 10, 0}, 0, 1u << 15, 1, 1, 2, 156},
    {"Class0Tree0Normal", 0, 1, 30, 0, 0, 20, 0, 80, {10, 0, 0}, 2, 0, 1, 0, 2, 98},
    {"Class0Tree0Advanced", 0, 1, 30, 0, 0, 20, 0, 80, {10, 0, 0}, 2, 0, 6, 0, 2, 112},
    {"Class3Skill79", 79, 1, 30, 0, 3, 20, 0, 0, {10, 10, 10}, 0, 1u << 15, 31, 0, 0, 777},
    {"Class3Passive", 80, 4, 70, 0, 3, 20, 10, 0, {0, 10, 0}, 0, 1u << 15, 31, 0, 0, 165},
    {"Class2Mode1Kind5", 50, 5, 80, 0, 2, 20, 0, 60, {10, 0, 0}, 0, 0, 21, 1, 0, 197},
    {"Class2Tree1NoPassive", 58, 1, 10, 0, 2, 0, 0, 0, {0, 0, 0}, 0, 1u << 15, 21, 0, 0, 12},
    {"Class2Tree0Passive", 48, 1, 10, 0, 2, 0, 0, 0, {0, 0, 0}, 0, 1u << 7, 21, 0, 0, 13},
    {"UnknownClass", 30, 3, 50, 0, 5, 20, 0, 90, {10, 0, 0}, 0, 0, 11, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(SkillRules, SkillValues, testing::ValuesIn(kSkillValues),
                         [](const testing::TestParamInfo<SkillValueCase>& info) { return info.param.szName; });

class SkillRules : public qeltest::RulesTables {};

TEST_F(SkillRules, OutOfRangeSkillsAreZero) {
    CharacterRecord record{};
    EXPECT_EQ(GetSkillValue(-1, record, 0, 0, 1), 0);
    // Skill 247 is the last one, so 248 is the first index that must not reach the table.
    EXPECT_EQ(GetSkillValue(248, record, 0, 0, 1), 0);
    EXPECT_EQ(GetSkillManaCost(248, 0, 0), 0);
    // A bad index still yields a definition that can be read, with kind 0, so callers need no null
    // check.
    EXPECT_EQ(GetSkillDef(-5).m_nKind, 0);
}

struct ManaCase {
    int nBase;
    int nReduction;
    int nMastery;
    int nExpected;
};

class ManaCosts : public SkillRules, public testing::WithParamInterface<ManaCase> {};

TEST_P(ManaCosts, CostFormula) {
    // Skill 5 is just a free slot for the base cost; the formula takes everything else from its
    // arguments.
    g_aSkillDefs[5].m_nManaCostBase = GetParam().nBase;
    EXPECT_EQ(GetSkillManaCost(5, GetParam().nReduction, GetParam().nMastery), GetParam().nExpected);
}

// The reduction is a percentage and each mastery point adds half a percent: 100 less 10 percent is
// 90, and 40 points add 20 percent, giving 108. Fractions are cut, so 33 with 3 points stays 33
// (33.495). A reduction of 100 makes the skill free whatever the mastery.
const ManaCase kManaCases[] = {
    {100, 10, 40, 108}, {50, 0, 0, 50}, {33, 0, 3, 33}, {33, 100, 40, 0}, {99, 33, 1, 66}, {7, 0, 99, 10},
};
INSTANTIATE_TEST_SUITE_P(SkillRules, ManaCosts, testing::ValuesIn(kManaCases));

TEST(LearnedSkills, ClassSkillsNeedTheOwnClassAndTheirBit) {
    CharacterRecord record{};
    record.m_nClass = 0;
    EXPECT_FALSE(CanUseClassSkillOf(record, 30));
    // Skill 100 and -1 pass although nothing is learned. A true result therefore means that
    // nothing forbids the skill, not that the character has it.
    EXPECT_TRUE(CanUseClassSkillOf(record, 100));
    EXPECT_TRUE(CanUseClassSkillOf(record, -1));
    EXPECT_FALSE(CanUseClassSkillOf(record, 5));
    record.m_dwLearnedMask = 1u << 5;
    EXPECT_TRUE(CanUseClassSkillOf(record, 5));
    record.m_nClass = 1;
    record.m_dwLearnedMask = 1u << 6;
    // Skills go 24 to a class at the start of the numbering, so 30 is class 1, bit 30 - 24 = 6.
    // Skill 6 uses the same bit but belongs to class 0 and fails below.
    EXPECT_TRUE(CanUseClassSkillOf(record, 30));
    EXPECT_FALSE(CanUseClassSkillOf(record, 6));
}

TEST(LearnedSkills, LearnedBitsOfTheThreeRanges) {
    CharacterRecord record{};
    record.m_nClass = 1;
    // The second mask covers the skills from 200, twelve to a class, and holds the bits of the own
    // class only. Bit 6 is therefore 218 for class 1 and 230 for class 2, and the class must be
    // checked here.
    record.m_dwLearnedMask2 = 1u << 6;
    EXPECT_FALSE(HasLearnedSkillOf(record, 230)); // skill 230 belongs to class 2
    EXPECT_TRUE(HasLearnedSkillOf(record, 218));  // class 1, bit 6
    record.m_nClass = 2;
    EXPECT_TRUE(HasLearnedSkillOf(record, 230));

    record.m_dwLearnedMask = 1u << 6;
    EXPECT_TRUE(HasLearnedSkillOf(record, 30)); // whatever the class
    EXPECT_TRUE(HasLearnedSkillOf(record, 54));
    EXPECT_FALSE(HasLearnedSkillOf(record, 31));
    record.m_dwLearnedMask = 1u << 25;
    // The last class has more than 24 skills in the first range. It starts at 72, so 97 is bit 25.
    EXPECT_TRUE(HasLearnedSkillOf(record, 97));
    EXPECT_FALSE(HasLearnedSkillOf(record, 96));
    // With all bits set, only the range checks can still say no. The numbers cover both ends and
    // the gap between the two ranges.
    record.m_dwLearnedMask = 0xFFFFFFFFu;
    record.m_dwLearnedMask2 = 0xFFFFFFFFu;
    for (int nSkill : {-1, 104, 150, 199, 248, 1000}) {
        EXPECT_FALSE(HasLearnedSkillOf(record, nSkill)) << nSkill;
    }
}

TEST(LearnedSkills, TheOwnCharacterIsTheObjectManagersRecord) {
    CharacterRecord& rOwn = GetOwnCharacterRecord();
    // The own record is global, so it is copied first and put back at the end. The checks between
    // use EXPECT, since a failed ASSERT would return early and leave the changes to later tests.
    const CharacterRecord saved = rOwn;
    rOwn.m_nClass = 1;
    rOwn.m_dwLearnedMask = 1u << 6;
    rOwn.m_dwLearnedMask2 = 1u << 3;
    EXPECT_TRUE(CanUseClassSkill(30));
    EXPECT_FALSE(CanUseClassSkill(6));
    // Skill 6 counts as learned although the character can't use it: the first mask is read
    // without regard to the class.
    EXPECT_TRUE(HasLearnedSkill(6));
    EXPECT_TRUE(HasLearnedSkill(215));
    EXPECT_FALSE(HasLearnedSkill(203));
    rOwn = saved;
}

TEST_F(SkillRules, SkillItems) {
    EXPECT_TRUE(IsCharacterSkill(0));
    EXPECT_TRUE(IsCharacterSkill(103));
    EXPECT_FALSE(IsCharacterSkill(104));
    EXPECT_FALSE(IsCharacterSkill(-1));
    for (int nCode : {5000, 5104, 5400, 5447}) {
        EXPECT_TRUE(IsSkillItemCode(nCode)) << nCode;
    }
    for (int nCode : {4999, 5105, 5399, 5448}) {
        EXPECT_FALSE(IsSkillItemCode(nCode)) << nCode;
    }
    // Item codes from 5400 lose 5200, which leads to the second skill range, and lower ones lose
    // 5000. A code below 5000 comes back unchanged. The conversion doesn't check the item ranges,
    // so 5399 still becomes 399.
    EXPECT_EQ(SkillItemToSkillId(5403), 203);
    EXPECT_EQ(SkillItemToSkillId(5007), 7);
    EXPECT_EQ(SkillItemToSkillId(4999), 4999);
    EXPECT_EQ(SkillItemToSkillId(5399), 399);

    g_aSkillDefs[203].m_nNoSkillBar = 1;
    // Only the value 1 blocks the skill bar; 2 must not count as set.
    g_aSkillDefs[7].m_nNoSkillBar = 2;
    EXPECT_TRUE(IsUnbindableSkill(5403));
    EXPECT_FALSE(IsUnbindableSkill(5007));
    // A plain skill number works as well as an item code, because the conversion leaves small
    // numbers alone.
    EXPECT_TRUE(IsUnbindableSkill(203));
    EXPECT_FALSE(IsUnbindableSkill(5600)); // skill 400 is outside the table
    EXPECT_FALSE(IsUnbindableSkill(-1));
}

TEST(SkillRulesSpecial, SecondSeriesDisplaySkills) {
    // These are the last skills of each group of four from 200 to 247. The number after each one
    // belongs to the next group or lies past the end, and gives -1.
    const int anSkill[12] = {203, 207, 211, 215, 219, 223, 227, 231, 235, 239, 243, 247};
    const int anShown[12] = {7, 12, 19, 27, 33, 40, 48, 53, 43, 72, 86, 88};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(GetSpecialSkillIndex(anSkill[i]), anShown[i]) << anSkill[i];
        EXPECT_EQ(GetSpecialSkillIndex(anSkill[i] + 1), -1);
    }
    EXPECT_EQ(GetSpecialSkillIndex(199), -1);
    EXPECT_EQ(GetSpecialSkillIndex(251), -1);
}

TEST(SpreadTable, KnownEntries) {
    BuildSpreadTable();
    // The exact values matter because the attack roll takes its numbers from this table in order;
    // another build order would change the sequence of hits.
    const int anStart[8] = {512, 384, 448, 640, 480, 896, 576, 129};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g_aSpreadTable[i], anStart[i]) << i;
    }
    EXPECT_EQ(g_aSpreadTable[256], 999);
    EXPECT_EQ(g_aSpreadTable[768], 1);
    EXPECT_EQ(g_aSpreadTable[1023], 256);
    // The range 0 to 999 gives the roll its limits: no entry is below threshold 0 and each one is
    // below 1000.
    for (int v : g_aSpreadTable) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1000);
    }
}

TEST(AttackChances, ThresholdsFromTheRecord) {
    BuildSpreadTable();
    CharacterRecord record{};
    uint8_t byFlags = 0xFF;
    // Without a counter there is no roll. The result is 0, but the flags are still cleared, so the
    // old 0xFF can't be taken for two hits.
    EXPECT_EQ(RollAttackChances(record, nullptr, &byFlags), 0);
    EXPECT_EQ(byFlags, 0);

    uint16_t nCounter = 0;
    record.m_byAttackChance1 = 0x50; // threshold 0: never
    record.m_byAttackChance2 = 0;
    // One full pass of 1024 rolls uses each table entry once, so never and always are proved for
    // the whole table and not sampled.
    for (int i = 0; i < 1024; ++i) {
        ASSERT_EQ(RollAttackChances(record, &nCounter, &byFlags), 1);
        ASSERT_EQ(byFlags, 0);
    }
    // The stored counter isn't reduced after the last entry. It stays at 1024 and is wrapped by
    // the next roll.
    EXPECT_EQ(nCounter, 1024);
    record.m_byAttackChance1 = 0xF0; // threshold 1000: always
    record.m_byAttackChance2 = 250;  // 1000 - v < 1000: always
    for (int i = 0; i < 1024; ++i) {
        ASSERT_EQ(RollAttackChances(record, &nCounter, &byFlags), 1);
        // Both bits must be set on each roll. The second test would miss on an entry of 0, as 1000
        // - 0 is not below 1000, so this pass also needs entries of at least 1.
        ASSERT_EQ(byFlags, 3);
    }
}

TEST(AttackChances, CounterWrapsAndPicksItsEntry) {
    BuildSpreadTable();
    CharacterRecord record{};
    // The threshold rises by 100 for each 0x10 above 0x50, so 0x60 gives 100 and 0xF0 gives 1000.
    record.m_byAttackChance1 = 0x60; // threshold 100
    uint16_t nCounter = 1024 + 768;  // entry 768 holds 1
    uint8_t byFlags = 0;
    ASSERT_EQ(RollAttackChances(record, &nCounter, &byFlags), 1);
    EXPECT_EQ(byFlags, 1);
    // The counter wraps before it is used and then moves on: 1792 becomes 768, and 769 is stored.
    EXPECT_EQ(nCounter, 769);
    nCounter = 256;               // 999
    // The second chance counts four per point and reads the entry from the other end. Entry 999 is
    // far above the first threshold of 100, so one roll sets only the second bit.
    record.m_byAttackChance2 = 1; // 1000 - 999 = 1 < 4
    ASSERT_EQ(RollAttackChances(record, &nCounter, &byFlags), 1);
    EXPECT_EQ(byFlags, 2);
}

} // namespace
