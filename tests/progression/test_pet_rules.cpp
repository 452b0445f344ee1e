// The pet display rules: caps, power, hatch centre, level caps, gold texts, chances, costs, the inherit
// result, list fields and the bag counts.
#include <gtest/gtest.h>

#include <string>

#include "progression/pet_fixture.h"
#include "progression/pet_rules.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/string_table.h"

namespace {

using pettest::MountBits;
using pettest::MountSpec;
using pettest::PetItem;

// One row of the cap table. The rows fit code = 18 + 2 x rarity + awakenings, held at 31, and
// percent = 60 + 3 x code. Rarity 4 with two awakenings gives 18 + 8 + 2 = 28, which is 144%.
struct CapCase {
    int nRarity, nAwakenings, nCode, nPercent;
};
class PetCapCode : public testing::TestWithParam<CapCase> {};
// The code is checked first and then its percent, so a failure shows whether the cap or the
// conversion has changed.
TEST_P(PetCapCode, FollowsRarityAndAwakeningsUpTo31) {
    const CapCase& c = GetParam();
    EXPECT_EQ(GetPetAptitudeCapCode(c.nRarity, c.nAwakenings), c.nCode);
    EXPECT_EQ(AptitudeCodeToPercent(GetPetAptitudeCapCode(c.nRarity, c.nAwakenings)), c.nPercent);
}
// The last two rows would reach 33 and 32 without the limit. 31 is the highest aptitude code, so
// both have to stop there.
INSTANTIATE_TEST_SUITE_P(Table, PetCapCode,
                         testing::Values(CapCase{.nRarity = 0, .nAwakenings = 0, .nCode = 18, .nPercent = 114},
                                         CapCase{.nRarity = 1, .nAwakenings = 0, .nCode = 20, .nPercent = 120},
                                         CapCase{.nRarity = 4, .nAwakenings = 2, .nCode = 28, .nPercent = 144},
                                         CapCase{.nRarity = 6, .nAwakenings = 3, .nCode = 31, .nPercent = 153},
                                         CapCase{.nRarity = 7, .nAwakenings = 0, .nCode = 31, .nPercent = 153}));

// In these cases the power equals the sum of the five percents less 500: five times 99 is 495,
// giving -5. Percents move in steps of 3, so 500 itself is never reached and the power passes from
// -2 to 1.
TEST(PetRules, PowerIsZeroAtOneHundredPercentAndTruncatesTowardZero) {
    // 100 % lies between code 13 (99 %) and code 14 (102 %).
    MountSpec s;
    s.anCodes[0] = s.anCodes[1] = s.anCodes[2] = s.anCodes[3] = s.anCodes[4] = 13;
    EXPECT_EQ(GetPetPower(PetItem(2360, MountBits(s))), -5); // total 990: (4950 - 5000) / 10
    s.anCodes[0] = 14;
    EXPECT_EQ(GetPetPower(PetItem(2360, MountBits(s))), -2); // total 996: -20 / 10
    s.anCodes[1] = 14;
    EXPECT_EQ(GetPetPower(PetItem(2360, MountBits(s))), 1); // total 1002: 10 / 10
    // The lowest possible mount: five times 60% is 300, hence -200.
    s.anCodes[0] = s.anCodes[1] = s.anCodes[2] = s.anCodes[3] = s.anCodes[4] = 0;
    EXPECT_EQ(GetPetPower(PetItem(2360, MountBits(s))), -200);
}

// The centre starts at 100 and gains 2 for rarity 1 and 2 for each of two catalysts. A kind below
// 0 takes the lowest cap, and from kind 6 on the tested kinds share the cap of 100.
TEST(PetRules, HatchCentreAndYoungLevelCaps) {
    EXPECT_EQ(GetHatchCenterPercent(1, 2), 106);
    EXPECT_EQ(GetHatchCenterPercent(0, 0), 100);
    struct {
        int nKind, nCap;
    } const kCases[] = {{0, 25}, {2, 45}, {6, 100}, {9, 100}, {29, 100}, {-1, 25}};
    for (const auto& c : kCases) {
        EXPECT_EQ(GetYoungPetLevelCap(c.nKind), c.nCap) << c.nKind;
    }
}

// Only positive multiples of 10000 are shortened; zero and negative amounts are written out. The
// last case is 127 times the largest 32-bit price and needs 64-bit arithmetic from start to end.
TEST(PetRules, GoldAmountsShortenOnlyWholeTenThousands) {
    struct {
        int64_t nAmount;
        const char* szText;
    } const kCases[] = {{1200000, "1200k"}, {1255000, "1255000"},
                        {9000, "9000"},     {10000, "10k"},
                        {50000, "50k"},     {0, "0"},
                        {-20000, "-20000"}, {int64_t(127) * 2147483647, "272730423169"}};
    for (const auto& c : kCases) {
        char sz[32];
        FormatGoldAmount(c.nAmount, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.szText) << c.nAmount;
    }
}

// The text receives the number of ten-thousands and supplies the last zero itself: 1200000 gives
// 120, and "%d0 mil" makes it "1200 mil". A text with %s would treat that number as a pointer, so
// it must not reach the formatter.
TEST(PetRules, GoldTextFromDataKeepsItsArgumentOrSwitchesToTheDefault) {
    SetStringTableEntry(2896, "%d0 mil");
    char sz[32];
    FormatGoldAmount(1200000, sz, sizeof(sz));
    EXPECT_STREQ(sz, "1200 mil");
    SetStringTableEntry(2896, "%s0k"); // a wrong conversion falls back to the default
    FormatGoldAmount(1200000, sz, sizeof(sz));
    EXPECT_STREQ(sz, "1200k");
    // The string table outlives this test, so the wrong text is not left behind for later ones.
    SetStringTableEntry(2896, "");
}

// Each point of streak adds one percent to a base set by rarity and level: rarity 3 at level 45
// has 60, and a streak of 2 makes it 62. A base of 100 stays at 100 however long the streak.
TEST(PetRules, EssenceChanceByLevelAndRarityPlusStreakCappedAt100) {
    struct {
        int nRarity, nLevel, nStreak, nChance;
    } const kCases[] = {{5, 120, 4, 5}, {0, 5, 0, 100}, {0, 5, 30, 100}, {3, 45, 2, 62},
                        {7, 127, 0, 1}, {9, 100, 0, 5}, {2, 99, 10, 30}};
    for (const auto& c : kCases) {
        EXPECT_EQ(GetEssenceSuccessChance(c.nRarity, c.nLevel, c.nStreak), c.nChance) << c.nRarity << " " << c.nLevel;
    }
}

// The cases stand on both sides of the band borders at 100, 112, 124 and 136. The success chance
// drops from band to band, but the fall chance rises to 6% in band 2 and then sinks again.
TEST(PetRules, BoostBandsAndTheirChances) {
    struct {
        int nPercent, nBand, nSuccess, nFall;
    } const kCases[] = {{60, 0, 30, 3}, {99, 0, 30, 3}, {100, 1, 15, 5}, {112, 2, 8, 6}, {123, 2, 8, 6},
                        {124, 3, 5, 4}, {135, 3, 5, 4}, {136, 4, 3, 2},  {153, 4, 3, 2}};
    for (const auto& c : kCases) {
        EXPECT_EQ(GetBoostBand(c.nPercent), c.nBand) << c.nPercent;
        EXPECT_EQ(GetBoostSuccessChance(c.nPercent), c.nSuccess) << c.nPercent;
        EXPECT_EQ(GetBoostFallChance(c.nPercent), c.nFall) << c.nPercent;
    }
}

// A reroll takes one stone more than its locks. Inheritance gold is the price times the count so
// far plus 2, and awakening stones and gold go by the count plus 1.
TEST(PetRules, CostsOfRerollInheritanceAndAwakening) {
    EXPECT_EQ(GetRerollStoneCost(3), 4);
    EXPECT_EQ(GetInheritStoneCost(2), 9);
    EXPECT_EQ(GetInheritGoldCost(2, 10000), 40000);
    EXPECT_EQ(GetInheritGoldCost(5, 2147483647), int64_t(7) * 2147483647); // no 32-bit overflow
    EXPECT_EQ(GetAwakenStoneCost(2), 3);
    EXPECT_EQ(GetAwakenGoldCost(2, 100000), 300000);
    // Indexed by the awakenings already done; the fourth entry is 0 because no awakening follows
    // the third.
    const int kChances[] = {20, 10, 5, 0};
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(GetAwakenSuccessChance(a), kChances[a]) << a;
    }
}

// The result is own + (source - own) / 2, cut to a whole code and then held at the cap. 10 toward
// 25 is 10 + 7 = 17; 10 toward 31 would be 20 but stops at 18. In the last case 27 is cut to 20,
// which is below the mount's own 25.
TEST(PetRules, InheritMovesHalfwayTowardAHigherSourceWithinTheCap) {
    EXPECT_EQ(GetInheritResultCode(10, 25, 20), 17);
    EXPECT_EQ(AptitudeCodeToPercent(17), 111);
    EXPECT_EQ(GetInheritResultCode(10, 31, 18), 18); // the cap holds
    EXPECT_EQ(GetInheritResultCode(12, 5, 20), 12);  // a lower source keeps the own code
    EXPECT_EQ(GetInheritResultCode(12, 13, 20), 12); // one step up halves to nothing
    EXPECT_EQ(GetInheritResultCode(25, 30, 20), 20); // the cap bounds a rise even from past it
}

// Fields count from 0, and a missing field, an empty one and a null list all give an empty string.
// The size includes the terminator, so a buffer of 4 holds three bytes.
TEST(PetRules, ListFieldsSplitAtBarsAndKeepTwoByteCharactersWhole) {
    char sz[32];
    GetListField("Done|Failed|System closed", 1, sz, sizeof(sz));
    EXPECT_STREQ(sz, "Failed");
    GetListField("Done|Failed", 2, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    GetListField("Done||x", 1, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    // 0x81 0x7C is one character: its trail byte is no separator.
    GetListField("a|\x81|b|c", 1, sz, sizeof(sz));
    // Field 1 is three bytes long: the two-byte character, whose second byte has the value of a
    // bar, and "b".
    EXPECT_STREQ(sz, "\x81|b");
    GetListField("abcdef", 0, sz, 4);
    EXPECT_STREQ(sz, "abc");
    GetListField("ab\xB0\xA1", 0, sz, 4); // the two-byte character does not fit whole
    EXPECT_STREQ(sz, "ab");
    GetListField(nullptr, 0, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
}

// The limit counts bytes. Four would cut the character after "abc" in half, so it is dropped
// whole; five takes all of it. The 8-byte buffer leaves room for seven bytes and the terminator,
// whatever limit is passed.
TEST(PetRules, CopyPetTextStopsBeforeASplitCharacter) {
    char sz[8];
    CopyPetText(sz, sizeof(sz), "abc\xB0\xA1xyz", 4);
    EXPECT_STREQ(sz, "abc");
    CopyPetText(sz, sizeof(sz), "abc\xB0\xA1xyz", 5);
    EXPECT_STREQ(sz, "abc\xB0\xA1");
    CopyPetText(sz, sizeof(sz), "abcdefghijk", 100); // the buffer bounds it
    EXPECT_STREQ(sz, "abcdefg");
}

// Inheritances and awakenings are both set to their limits in the same item, so a field that ran
// into the other would change one of the counts.
TEST(PetRules, CatalystAndInheritCountsAreTheirBitFields) {
    const ItemSlot egg = PetItem(2301, pettest::EggBits(3, 5, 0, 2));
    EXPECT_EQ(GetEggCatalystCount(GetPetData(egg)), 2);
    MountSpec s;
    s.nInherit = 5;
    s.nAwaken = 3;
    const ItemSlot mount = PetItem(2360, MountBits(s));
    EXPECT_EQ(GetMountInheritCount(GetPetData(mount)), 5);
    EXPECT_EQ(GetPetAwakenCount(GetPetData(mount)), 3);
}

// Slots 7, 3 and 119 add 100 + 1 + 40 = 141. The first slot is the one with the lowest index, 3,
// although slot 7 was filled earlier. A null bag counts as empty.
TEST(PetRules, BagCountsTakeAtLeastOnePerSlotAndFindTheFirst) {
    ItemSlot aBag[kInventorySlots] = {};
    aBag[7].m_nItemCode = 7697;
    SetItemAmount(aBag[7], 100);
    aBag[3].m_nItemCode = 7697; // no amount: counts one
    aBag[119].m_nItemCode = 7697;
    SetItemAmount(aBag[119], 40);
    aBag[5].m_nItemCode = 7698;
    EXPECT_EQ(CountBagItemIn(aBag, 7697), 141);
    EXPECT_EQ(FindBagItemIn(aBag, 7697), 3);
    EXPECT_EQ(FindBagItemIn(aBag, 7694), -1);
    EXPECT_EQ(CountBagItemIn(aBag, 7694), 0);
    EXPECT_EQ(CountBagItemIn(nullptr, 7697), 0);
    EXPECT_EQ(FindBagItemIn(nullptr, 7697), -1);
}

} // namespace
