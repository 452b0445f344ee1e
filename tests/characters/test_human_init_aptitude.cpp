// The packed aptitude value of a pet or mount item: the grade fields, awakenings, HP flag, stage and rule
// bit, and the items that give no value.
#include <gtest/gtest.h>

#include "characters/aptitude_circle_code.h"

namespace {

struct AptitudeCase {
    const char* szName;
    uint64_t uBits;
    int32_t nStage;
    bool bRule;
    int32_t nCode;
};

class AptitudeCircleCode : public testing::TestWithParam<AptitudeCase> {};

TEST_P(AptitudeCircleCode, PacksTheGrades) {
    const AptitudeCase& c = GetParam();
    const int32_t nCode = PackAptitudeCircleCode(PetBits{c.uBits}, c.nStage, c.bRule);
    EXPECT_EQ(nCode, c.nCode);
    if (c.nCode != 0) {
        EXPECT_EQ(AptitudeCodeStage(nCode), c.nStage);
        EXPECT_EQ(AptitudeCodeShown(nCode), c.bRule ? 1 : 0);
    }
}

// Aptitude codes 8, 9, 14, 20, 27 are 84, 87, 102, 120 and 141 percent (grades 0 to 4, total 1068, overall
// grade 2), with HP share 5 and two awakenings.
constexpr uint64_t kMixedBits = 0x4501ba3928;

const AptitudeCase kAptitudeCases[] = {
    {"mount_with_awakenings_and_rule", kMixedBits, 3, true, 0xe9d8d1},
    {"young_pet_leaves_out_awakenings", kMixedBits, 2, false, 0x41d8d1},
    {"best_pet_without_hp_share", 0x1ffffff, 2, false, 0x52db6d},
    {"lowest_aptitudes", 0x100000000, 3, false, 0x609249},
    {"egg_stage", kMixedBits, 1, true, 0},
    {"no_stage", kMixedBits, 0, false, 0},
    {"empty_bits", 0, 3, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, AptitudeCircleCode, testing::ValuesIn(kAptitudeCases),
                         [](const testing::TestParamInfo<AptitudeCase>& i) { return std::string(i.param.szName); });

TEST(AptitudeCircleCodeFields, ReadTheirBits) {
    EXPECT_EQ(AptitudeCodeHpFlag(0x52db6d), 1);
    EXPECT_EQ(AptitudeCodeHpFlag(0xe9d8d1), 0);
    EXPECT_EQ(AptitudeCodeStage(0xe9d8d1), 3);
    EXPECT_EQ(AptitudeCodeShown(0xe9d8d1), 1);
}

} // namespace
