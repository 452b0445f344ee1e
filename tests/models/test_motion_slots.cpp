// The motion slot table: where a file number lands for each model type, the fills that follow it, and the
// file numbers that name no slot.
#include <gtest/gtest.h>

#include <cstring>

#include "models/models_services.h"
#include "rules/client_log.h"

namespace {

struct SlotCheck {
    int nGroup;
    int nVariant;
    int16_t nExpected;
};

struct SlotCase {
    const char* szName;
    int nType;
    uint32_t uFileNumber;
    bool bValid;
    std::vector<SlotCheck> vChecks; // rows 0, 1, 2 and 11 start marked (SetUp), the others zero
};

class MotionSlotTest : public ::testing::TestWithParam<SlotCase> {
protected:
    void SetUp() override {
        std::memset(g_aMotionSlots, 0, sizeof(g_aMotionSlots));
        // Marks that the row copies make visible: row 0, 1, 2 and 11 of every type hold their own values.
        for (int t = 0; t < kMotionSlotTypes; ++t) {
            for (int v = 0; v < kMotionSlotVariants; ++v) {
                g_aMotionSlots[t][0][v] = int16_t(100 + v);
                g_aMotionSlots[t][1][v] = int16_t(200 + v);
                g_aMotionSlots[t][2][v] = int16_t(300 + v);
                g_aMotionSlots[t][11][v] = int16_t(1100 + v);
            }
        }
    }
    void TearDown() override { std::memset(g_aMotionSlots, 0, sizeof(g_aMotionSlots)); }
};

TEST_P(MotionSlotTest, EntersTheMotionAndItsFills) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(EnterMotionSlot(c.nType, c.uFileNumber, 7), c.bValid);
    for (const SlotCheck& k : c.vChecks) {
        EXPECT_EQ(g_aMotionSlots[c.nType][k.nGroup][k.nVariant], k.nExpected)
            << "group " << k.nGroup << " variant " << k.nVariant;
    }
}

const SlotCase kSlotCases[] = {
    // Group = N / 100 - 1, variant = N mod 100 - 1.
    {"PlainEntry", 3, 405, true, {{3, 4, 7}, {3, 3, 0}, {3, 5, 0}}},
    {"Type0RunOfFiveToNine", 0, 506, true, {{4, 5, 7}, {4, 6, 7}, {4, 9, 7}, {4, 10, 0}, {4, 4, 0}}},
    {"Type0RunFromTwentySix", 0, 526, true, {{4, 25, 7}, {4, 29, 7}, {4, 30, 0}}},
    {"Type0HighGroupTakesRowElevenPoses", 0, 1312, true, {{12, 11, 1111}, {12, 12, 1112}, {12, 14, 1114}, {12, 13, 0}}},
    {"Type0GroupElevenKeepsItsOwn", 0, 1213, true, {{11, 12, 7}, {11, 11, 1111}}},
    {"Type0File138CopiesRowZeroDown", 0, 138, true, {{0, 37, 7}, {1, 37, 7}, {59, 37, 7}, {59, 0, 100}, {11, 5, 105}}},
    {"Type1RunAndRowOneHead", 1, 305, true, {{2, 4, 7}, {2, 5, 7}, {2, 9, 7}, {2, 0, 200}, {2, 3, 203}}},
    {"Type1OtherGroupNoHeadCopy", 1, 405, true, {{3, 4, 7}, {3, 0, 0}}},
    {"Type1File137", 1, 137, true, {{0, 36, 7}, {30, 36, 7}}},
    {"Type2VariantThreeFillsFour", 2, 504, true, {{4, 3, 7}, {4, 4, 7}, {4, 5, 0}}},
    {"Type2File307CopiesRowTwoToThree", 2, 307, true, {{2, 6, 7}, {3, 6, 7}, {3, 0, 300}, {4, 6, 0}}},
    {"Type2File107", 2, 107, true, {{0, 6, 7}, {59, 6, 7}}},
    {"Type3File108", 3, 108, true, {{0, 7, 7}, {40, 7, 7}}},
    {"Type4VariantThreeFillsFour", 4, 204, true, {{1, 3, 7}, {1, 4, 7}}},
    {"Type4File108", 4, 108, true, {{0, 7, 7}, {59, 7, 7}}},
    {"Type5File111", 5, 111, true, {{0, 10, 7}, {59, 10, 7}}},
    {"Type5NoFillForVariantThree", 5, 204, true, {{1, 3, 7}, {1, 4, 204}}},
    // No slot: variant -1 (N mod 100 = 0), variant 56, group 60; and for every type a group below 0.
    {"VariantMinusOne", 0, 200, false, {{1, 0, 200}}},
    {"VariantFiftySix", 0, 157, false, {{0, 55, 155}}},
    {"GroupSixty", 2, 6101, false, {}},
    // Types 3 and 5 keep to their own rows: no write into type 2's or type 4's last row, none into type 4 or 5.
    {"Type3GroupMinusOneStaysOut", 3, 50, false, {}},
    {"Type3GroupSixtyStaysOut", 3, 6101, false, {}},
    {"Type5GroupMinusOneStaysOut", 5, 12, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Files, MotionSlotTest, ::testing::ValuesIn(kSlotCases),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return info.param.szName; });

// A refused file number writes nothing anywhere in the table, whatever type it names.
TEST(MotionSlots, RefusedNumbersLeaveTheWholeTableAlone) {
    std::memset(g_aMotionSlots, 0x11, sizeof(g_aMotionSlots));
    std::vector<uint8_t> vBefore(sizeof(g_aMotionSlots));
    std::memcpy(vBefore.data(), g_aMotionSlots, vBefore.size());
    for (int t = 0; t < kMotionSlotTypes; ++t) {
        for (uint32_t n : {0u, 1u, 99u, 100u, 157u, 6101u, 17950u, 0xFFFFFFFFu}) {
            EXPECT_FALSE(EnterMotionSlot(t, n, 3)) << t << " " << n;
        }
    }
    EXPECT_EQ(std::memcmp(vBefore.data(), g_aMotionSlots, vBefore.size()), 0);
    EXPECT_TRUE(EnterMotionSlot(6, 101, 3)) << "types from 6 on have no slots and nothing to refuse";
    EXPECT_EQ(std::memcmp(vBefore.data(), g_aMotionSlots, vBefore.size()), 0);
    std::memset(g_aMotionSlots, 0, sizeof(g_aMotionSlots));
}

} // namespace
