// Pet bits, pet stages and kinds, the pet tables, aptitude factors and the pet item abilities.
#include <gtest/gtest.h>

#include "rules/pet_bits.h"
#include "rules_fixture.h"

namespace {

using qeltest::MakePetSlot;

// The PetBits of a young pet or mount.
uint64_t AnimalBits(int nLevel, int nHpShare, int nAwakenings, std::initializer_list<int> aptitudes = {}) {
    // Fields are packed without masking, so a level above 127 would spill into the HP share, a
    // share above 31 into the awakenings. Level takes bits 25 to 31, the share bits 32 to 36, the
    // awakenings bits 37 and 38.
    uint64_t u = (uint64_t(nLevel) << 25) | (uint64_t(nHpShare) << 32) | (uint64_t(nAwakenings) << 37);
    int k = 0;
    for (int nCode : aptitudes) {
        // Codes fill the number upward from bit 0, five bits each. Five of them end at bit 24,
        // just below the level; a sixth would overwrite it.
        u |= uint64_t(nCode) << (5 * k++);
    }
    return u;
}

// An egg reads the same low bits differently: two 4-bit counts, then the steps from bit 8. The
// caller keeps both counts at 15 or less, since nothing is masked here.
uint64_t EggBits(int nFed, int nNeeded, int nSteps) {
    return uint64_t(nFed) | (uint64_t(nNeeded) << 4) | (uint64_t(nSteps) << 8);
}

// Tests that read the pet tables or change the rule globals run on this fixture, while those that
// only decode bits use plain TEST.
class PetRules : public qeltest::RulesTables {};

TEST(PetBitsFields, SixBytesAreOneLittleEndianNumber) {
    // Six different bytes make a wrong byte order or shift visible. The level, for example, is the
    // top seven bits of byte 3: 0x67 >> 1 = 51.
    const uint8_t abyBytes[6] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB};
    EXPECT_EQ(ReadPetBits(abyBytes), 0xAB8967452301ull);
    EXPECT_EQ(MakePetBits(abyBytes).m_uValue, 0xAB8967452301ull);
    EXPECT_EQ(GetPetLevel(abyBytes), 51);
    EXPECT_EQ(GetPetHpShare(abyBytes), 9);
    // Byte 4 is 0x89, or 100 01001 in binary. The low five bits are the HP share 9 and the next
    // two are 0; the set top bit belongs to neither field.
    EXPECT_EQ(GetPetAwakenCount(abyBytes), 0);
    EXPECT_EQ(GetEggFedCount(abyBytes), 1);
    EXPECT_EQ(GetEggFeedsNeeded(abyBytes), 0);
    EXPECT_EQ(GetEggStepsToFeed(abyBytes), 0x23);
    EXPECT_EQ(GetPetAptitudeCode(abyBytes, 0), 1);
    EXPECT_EQ(GetPetAptitudeCode(abyBytes, 1), (0x2301 >> 5) & 31);
    // Index 5 is past the last aptitude and gives 0 instead of reading into the level bits.
    EXPECT_EQ(GetPetAptitudeCode(abyBytes, 5), 0);
    EXPECT_EQ(GetPetBits(abyBytes, 40, 8), 0xABu);
    // Bit 48 lies just past the six bytes, so the reader must answer 0 without touching a seventh
    // byte.
    EXPECT_EQ(GetPetBits(abyBytes, 48, 4), 0u);
    EXPECT_FALSE(IsPetDataEmpty(abyBytes));
    const uint8_t abyZero[6] = {};
    EXPECT_TRUE(IsPetDataEmpty(abyZero));
}

TEST(PetBitsFields, FieldWidths) {
    // Each field is at its maximum and the aptitudes alternate between 31 and 0, so a mask one bit
    // too wide or a shift off by one picks up a neighbour's bits.
    const ItemSlot slot = MakePetSlot(2360, AnimalBits(127, 31, 3, {31, 0, 31, 0, 31}));
    const uint8_t* p = GetPetData(slot);
    EXPECT_EQ(GetPetLevel(p), 127);
    EXPECT_EQ(GetPetHpShare(p), 31);
    EXPECT_EQ(GetPetAwakenCount(p), 3);
    EXPECT_EQ(GetPetAptitudeCode(p, 0), 31);
    EXPECT_EQ(GetPetAptitudeCode(p, 1), 0);
    EXPECT_EQ(GetPetAptitudeCode(p, 4), 31);
    // A code c stands for 60 + 3 x c percent: 31 gives 153 and 0 gives 60.
    EXPECT_EQ(GetPetAptitudePercent(p, 4), 153);
    EXPECT_EQ(GetPetAptitudePercent(p, 1), 60);
}

struct StageCase {
    int nItemCode;
    int nStage;
    int nKind;
    bool bExtraMount;
};

class PetStages : public testing::TestWithParam<StageCase> {};

TEST_P(PetStages, StageKindAndExtraMount) {
    // An item that is no pet has stage 0 and kind -1, so callers can't use the kind as a table
    // index before checking it.
    EXPECT_EQ(GetPetStageOfItem(GetParam().nItemCode), GetParam().nStage);
    EXPECT_EQ(GetPetKindIndex(GetParam().nItemCode), GetParam().nKind);
    EXPECT_EQ(IsExtraMountItem(GetParam().nItemCode), GetParam().bExtraMount);
}

// The rows sit on the range edges. Three runs of 30 items share the kinds 0 to 29, one run for
// each stage: 2300, 2330 and 2360 are all kind 0. Extra mounts go on from kind 30 in steps of
// three items, so 7622 is 30 + (7622 - 7580) / 3 = 44. The two codes after each of them are no
// pets here.
const StageCase kStages[] = {
    {2299, 0, -1, false}, {2300, 1, 0, false},  {2329, 1, 29, false}, {2330, 2, 0, false},  {2359, 2, 29, false},
    {2360, 3, 0, false},  {2389, 3, 29, false}, {2390, 0, -1, false}, {7577, 0, -1, false}, {7580, 3, 30, true},
    {7581, 0, -1, false}, {7582, 0, -1, false}, {7583, 3, 31, true},  {7622, 3, 44, true},  {7623, 0, -1, false},
    {7624, 0, -1, false}, {7625, 0, -1, false}, {1001, 0, -1, false},
};
// The prefix joins these cases to the fixture tests under names that start with PetRules, so one
// gtest filter can select both.
INSTANTIATE_TEST_SUITE_P(PetRules, PetStages, testing::ValuesIn(kStages));

TEST(ExtraMounts, EntriesByForm) {
    // ASSERT stops the test here on null, because the next line dereferences the result of the
    // same search.
    ASSERT_NE(FindExtraMountEntry(7581, 1), nullptr);
    EXPECT_EQ(FindExtraMountEntry(7581, 1)->m_nItemCode, 7580);
    EXPECT_EQ(FindExtraMountEntry(7581, 0), nullptr);
    EXPECT_EQ(GetExtraMountEntry(7583)->m_nModelItem, 2378);
    // The codes one and two above an entry's own item are its other forms and lead back to that
    // entry: 7581 as form 1, 7582 as form 2. A search with the wrong form finds nothing.
    EXPECT_EQ(GetExtraMountEntryForm2(7582)->m_nItemCode, 7580);
    EXPECT_EQ(GetExtraMountEntryForm2(7624)->m_nItemCode, 7622);
    EXPECT_EQ(GetExtraMountEntry(7625), nullptr);
    EXPECT_EQ(GetExtraMountEntry(7579), nullptr);
    // The loop pins the step of three between item codes, which the kind of an extra mount depends
    // on.
    for (int k = 0; k < kExtraMountCount; ++k) {
        EXPECT_EQ(g_aExtraMounts[k].m_nItemCode, 7580 + 3 * k);
        EXPECT_EQ(g_aExtraMounts[k].m_nWord12, 6);
        EXPECT_EQ(g_aExtraMounts[k].m_nBaseHp, 34000);
    }
    EXPECT_EQ(g_aExtraMounts[14].m_nAppearance, 269);
    EXPECT_EQ(g_aExtraMounts[7].m_anAptitudeBase[3], 52);
}

TEST_F(PetRules, RarityColumns) {
    EXPECT_EQ(GetPetRarity(35), 7);
    EXPECT_EQ(GetPetRarity(-1), 0);
    EXPECT_EQ(GetPetRarity(6), 2);
    EXPECT_EQ(GetPetRarity(16), 3);
    *GetPetRarityRuleFlag() = 1;
    // The accessor hands out the address of the global itself, so the write above must show here.
    // With the rule on, the same index reads another value: 6 drops from 2 to 1 while 16 rises
    // from 3 to 4.
    EXPECT_EQ(g_bPetRarityRule, 1);
    EXPECT_EQ(GetPetRarity(6), 1);
    EXPECT_EQ(GetPetRarity(16), 4);
    EXPECT_EQ(GetPetRarity(19), 6);
}

TEST_F(PetRules, BaseStats) {
    EXPECT_EQ(GetPetTableStat(0, 0, false), 20);
    EXPECT_EQ(GetPetTableStat(0, 0, true), 49);
    EXPECT_EQ(GetPetTableStat(20, 1, false), 104);
    EXPECT_EQ(GetPetTableStat(29, 3, true), 6);
    // Kind 30 and stat 4 are the first indexes outside this table and give 0. Extra mounts, whose
    // kinds start at 30, take their stats from their own entries.
    EXPECT_EQ(GetPetTableStat(30, 0, false), 0);
    EXPECT_EQ(GetPetTableStat(0, 4, false), 0);

    EXPECT_EQ(GetPetBaseStat(MakePetSlot(2362, 0), 1), 9);
    EXPECT_EQ(GetPetBaseStat(MakePetSlot(7583, 0), 2), 100);
    EXPECT_EQ(GetPetBaseStat(MakePetSlot(1001, 0), 0), 0);
    EXPECT_EQ(GetPetBaseStat(MakePetSlot(7583, 0), 4), 0);
    // For an ordinary mount the boost changes the table column, which may lower a stat, as here
    // from 9 to 8. For an extra mount it scales the entry's value by 120 percent with rounding.
    g_bPetBaseStatBoost = 1;
    EXPECT_EQ(GetPetBaseStat(MakePetSlot(2362, 0), 1), 8);
    EXPECT_EQ(GetPetBaseStat(MakePetSlot(7583, 0), 2), 120); // (100 x 120 + 50) / 100
    // The plain value is 760: (760 x 120 + 50) / 100 = 912.
    EXPECT_EQ(GetPetBaseStat(MakePetSlot(7580, 0), 0), 912);
}

struct FactorCase {
    int nCode;
    int nCoefficient;
    int nAwakenings;
    int nExpected;
};

class AptitudeFactors : public testing::TestWithParam<FactorCase> {};

TEST_P(AptitudeFactors, PerMille) {
    // The slot itself holds no awakenings. They are passed as an argument, so this function must
    // use that and not the bits.
    const ItemSlot slot = MakePetSlot(2360, AnimalBits(1, 1, 0, {GetParam().nCode}));
    EXPECT_EQ(GetAptitudeFactor(GetPetData(slot), 0, GetParam().nCoefficient, GetParam().nAwakenings),
              GetParam().nExpected);
}

// The distance from 100 percent is scaled by the coefficient, then each awakening adds one
// percent. Code 31 is 153 percent, so 530 + 1000 = 1530, and 1530 x 103 / 100 = 1575 after the
// cut. Code 0 with coefficient 5000 would give -2000 + 1000, which the lower limit of 100 catches.
const FactorCase kFactors[] = {
    {0, 1000, 0, 600}, {31, 1000, 0, 1530}, {31, 1000, 3, 1575}, {13, 1000, 0, 990}, {20, 500, 0, 1100},
    {0, 0, 0, 1000},   {31, 0, 3, 1030},    {0, 5000, 0, 100},   {0, 2000, 3, 206},
};
INSTANTIATE_TEST_SUITE_P(PetRules, AptitudeFactors, testing::ValuesIn(kFactors));

TEST_F(PetRules, AptitudeFactorOfASlot) {
    const uint64_t uBits = AnimalBits(1, 1, 3, {31});
    EXPECT_EQ(GetPetAptitudeFactor(MakePetSlot(2360, uBits), 0), 1575);
    EXPECT_EQ(GetPetAptitudeFactor(MakePetSlot(2330, uBits), 0), 1530); // awakenings only for mounts
    g_nPetAptitudeCoefficient = 500;
    EXPECT_EQ(GetPetAptitudeFactor(MakePetSlot(2360, uBits), 0), 1302); // (265 + 1000) x 103 / 100
    g_bPetAptitudeRule = 0;
    // With the rule off the factor is a neutral 1000, and the awakenings drop out too.
    EXPECT_EQ(GetPetAptitudeFactor(MakePetSlot(2360, uBits), 0), 1000);
    EXPECT_EQ(GetPetAptitudeFactor(MakePetSlot(2360, AnimalBits(9, 9, 0, {0})), 0), 1000);
}

TEST_F(PetRules, MaximumHp) {
    // Only stage 3 has a maximum HP. The fifth aptitude scales it: code 13 is 99 percent, so 6000
    // becomes 5940 in the next line.
    EXPECT_EQ(GetPetMaxHp(MakePetSlot(2330, AnimalBits(1, 1, 0, {0, 0, 0, 0, 13}))), 0);
    EXPECT_EQ(GetPetMaxHp(MakePetSlot(2360, AnimalBits(1, 1, 0, {0, 0, 0, 0, 13}))), 5940);
    EXPECT_EQ(GetPetMaxHp(MakePetSlot(2380, AnimalBits(1, 1, 0, {0, 0, 0, 0, 13}))), 29700); // kind 20
    EXPECT_EQ(GetPetMaxHp(MakePetSlot(7580, AnimalBits(1, 1, 0, {0, 0, 0, 0, 20}))), 40800);
    EXPECT_EQ(GetPetMaxHp(MakePetSlot(7581, AnimalBits(1, 1, 0, {0, 0, 0, 0, 20}))), 0);
    EXPECT_EQ(ScaleBy31(31, 40800), 40800);
    // The 5-bit share counts in 31sts and the result is cut, not rounded: 9 x 6000 / 31 = 1741.9.
    EXPECT_EQ(ScaleBy31(9, 6000), 1741);
}

struct PetAbilityCase {
    const char* szName;
    int nItemCode;
    uint64_t uBits;
    int nCode;
    bool bAnswers;
    int nValue;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class PetAbilities : public PetRules, public testing::WithParamInterface<PetAbilityCase> {};

TEST_P(PetAbilities, Answer) {
    const PetAbilityCase& c = GetParam();
    // The odd start value can't pass for a result, so a call that answers true without writing the
    // value fails.
    int32_t nValue = -12345;
    EXPECT_EQ(GetPetItemAbility(MakePetSlot(c.nItemCode, c.uBits), c.nCode, nValue), c.bAnswers);
    if (c.bAnswers) {
        EXPECT_EQ(nValue, c.nValue);
    }
}

const uint64_t kMountBits = AnimalBits(80, 31, 0, {20, 0, 31, 10, 13});
// For the attack row, 760 grows to 912 at level 100, and the factor 1575 makes it 1436.
const uint64_t kExtraBits = AnimalBits(100, 31, 3, {31, 31, 31, 31, 31});

// Codes 80 and 84 depend on the stage: a young pet gives its HP as a percentage (9 x 100 / 31 =
// 29), a mount as points. An overfed egg needs 0 more feeds, not -2. A mount with an HP share of 0
// gives no stats at all.
const PetAbilityCase kPetAbilities[] = {
    {"NotAPet", 1001, kMountBits, 2, false, 0},
    {"EggStillNeeded", 2300, EggBits(3, 5, 9), 78, true, 2},
    {"EggOverfed", 2300, EggBits(7, 5, 9), 78, true, 0},
    {"EggSteps", 2300, EggBits(3, 5, 9), 84, true, 9},
    {"EggEmpty", 2300, 0, 84, true, 0},
    {"EggOtherCode", 2300, EggBits(3, 5, 9), 2, false, 0},
    {"YoungHpPercent", 2330, AnimalBits(10, 9, 0), 80, true, 29},
    {"YoungFullHp", 2330, AnimalBits(10, 31, 0), 80, true, 100},
    {"YoungEmptyHp", 2330, 0, 80, true, 0},
    {"YoungLevel", 2330, AnimalBits(10, 9, 0), 81, true, 10},
    {"YoungEmptyLevel", 2330, 0, 81, true, 0},
    {"Code79", 2330, 0, 79, true, 100},
    {"Code82", 2360, 0, 82, true, 100},
    {"Code83", 2360, kMountBits, 83, true, 0},
    {"YoungNoStats", 2330, kMountBits, 2, false, 0},
    {"MountHp", 2360, kMountBits, 80, true, 5940},
    {"MountAttack", 2360, kMountBits, 2, true, 24},
    {"MountCode60", 2360, kMountBits, 60, true, 2},
    {"MountCode40", 2360, kMountBits, 40, true, 6},
    {"MountCode54", 2360, kMountBits, 54, true, 1},
    {"MountCode52", 2360, kMountBits, 52, true, 1},
    {"MountOtherCode", 2360, kMountBits, 5, false, 0},
    {"MountWithoutHp", 2360, AnimalBits(80, 0, 0, {20}), 2, false, 0},
    {"MountEmpty", 2360, 0, 2, false, 0},
    {"ExtraMountAttack", 7580, kExtraBits, 2, true, 1436},
};
// Case names become part of the test names, so gtest needs them unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PetRules, PetAbilities, testing::ValuesIn(kPetAbilities),
                         [](const testing::TestParamInfo<PetAbilityCase>& info) { return info.param.szName; });

TEST_F(PetRules, BoostAndSixteenBitCut) {
    int32_t nValue = 0;
    // The boost applies before level and aptitude: 760 becomes 912, then 1094 at level 100, and
    // 1094 x 1575 / 1000 = 1723.
    g_bPetBaseStatBoost = 1;
    ASSERT_TRUE(GetPetItemAbility(MakePetSlot(7580, kExtraBits), 2, nValue));
    EXPECT_EQ(nValue, 1723);
    g_bPetBaseStatBoost = 0;
    g_nPetAptitudeCoefficient = 100000; // factor 54,000 per mille: 912 x 54000 / 1000 = 49248
    ASSERT_TRUE(GetPetItemAbility(MakePetSlot(7580, AnimalBits(100, 31, 0, {31})), 2, nValue));
    // The result passes through a signed 16-bit number, so 49248, above 32767, comes back as
    // -16288.
    EXPECT_EQ(nValue, 49248 - 65536);
}

} // namespace
