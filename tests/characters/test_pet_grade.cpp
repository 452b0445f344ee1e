// The overall grade of a pet from its five aptitudes.
#include <gtest/gtest.h>

#include "characters/kx_human_tables.h"
#include "characters/pet_grade.h"
#include "characters/pet_slot.h"

namespace humantest {
namespace {

struct TotalCase {
    int32_t nTotal;
    int32_t nGrade;
};

class PetGradeOfTotalTest : public testing::TestWithParam<TotalCase> {};

TEST_P(PetGradeOfTotalTest, FollowsTheBands) {
    EXPECT_EQ(PetGradeOfTotal(GetParam().nTotal), GetParam().nGrade);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PetGradeOfTotalTest,
                         testing::Values(TotalCase{600, 0}, TotalCase{918, 0}, TotalCase{920, 1}, TotalCase{998, 1},
                                         TotalCase{1000, 2}, TotalCase{1098, 2}, TotalCase{1100, 3}, TotalCase{1248, 3},
                                         TotalCase{1250, 4}, TotalCase{1530, 4}));

struct PetCase {
    int nCodeSum; // total = 600 + 6 x the sum of the five codes
    int32_t nTotal;
    int32_t nGrade;
};

class PetOverallGradeTest : public testing::TestWithParam<PetCase> {};

TEST_P(PetOverallGradeTest, ReadsTheAptitudesOfThePet) {
    const ItemSlot s = MakePetWithCodeSum(GetParam().nCodeSum);
    EXPECT_EQ(PetAptitudeTotal(s), GetParam().nTotal);
    EXPECT_EQ(PetOverallGrade(s), GetParam().nGrade);
}

// The totals a pet can have next to each boundary.
INSTANTIATE_TEST_SUITE_P(ReachableTotals, PetOverallGradeTest,
                         testing::Values(PetCase{0, 600, 0}, PetCase{53, 918, 0}, PetCase{54, 924, 1},
                                         PetCase{66, 996, 1}, PetCase{67, 1002, 2}, PetCase{83, 1098, 2},
                                         PetCase{84, 1104, 3}, PetCase{108, 1248, 3}, PetCase{109, 1254, 4},
                                         PetCase{155, 1530, 4}));

TEST(PetAptitudeTotalTest, CountsEachAptitudeAtItsOwnBits) {
    // Codes 1, 2, 4, 8, 16: any bit read from the wrong place changes the sum.
    const ItemSlot s = MakePetSlot({1, 2, 4, 8, 16});
    EXPECT_EQ(PetAptitudeTotal(s), 2 * (5 * 60 + 3 * 31));
}

TEST(PetAptitudeTotalTest, BitsAboveTheAptitudesDoNotCount) {
    ItemSlot s = MakePetSlot({0, 0, 0, 0, 0});
    auto* pBytes = reinterpret_cast<uint8_t*>(s.m_aEffects);
    pBytes[3] = 0xfe; // bits 25..31: the level
    pBytes[5] = 0xff;
    EXPECT_EQ(PetAptitudeTotal(s), 600);
}

} // namespace
} // namespace humantest
