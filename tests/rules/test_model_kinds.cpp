// Model kinds by item class, mount models, armour model indexes and the small appearance helpers.
#include <string>

#include <gtest/gtest.h>

#include "platform/base/scoped_game_folder.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"
#include "rules/model_kinds.h"
#include "rules_fixture.h"

namespace {

using qeltest::DefineItem;

struct ClassKindCase {
    int nClass;
    int nKind;
};

class ClassKinds : public testing::TestWithParam<ClassKindCase> {};

// Kind 0 is a regular result, for example for class 1, so the value alone does not show whether a
// class is listed.
TEST_P(ClassKinds, KindOfClass) {
    EXPECT_EQ(ItemClassToModelKind(GetParam().nClass), GetParam().nKind);
}

// The mapping has no single formula. From 95 on the rows follow class + 105, as in 150 to 255, but
// 142 and 143 inside that stretch are not listed. Two classes can share a kind: 28 and 35 both
// give 29.
const ClassKindCase kClassKinds[] = {
    {1, 0},   {4, 0},   {34, 0},  {63, 0},  {2, 1},   {8, 1},    {61, 1},    {21, 2},    {25, 2},    {26, 3},
    {30, 4},  {62, 5},  {29, 6},  {32, 7},  {33, 8},  {54, 9},   {55, 10},   {46, 11},   {57, 12},   {75, 13},
    {76, 14}, {16, 20}, {17, 21}, {20, 24}, {45, 23}, {22, 25},  {23, 26},   {24, 27},   {27, 28},   {28, 29},
    {35, 29}, {42, 30}, {43, 31}, {31, 32}, {44, 33}, {48, 34},  {47, 35},   {49, 36},   {53, 40},   {56, 41},
    {58, 42}, {59, 43}, {64, 44}, {66, 45}, {69, 48}, {70, 53},  {74, 57},   {41, 69},   {77, 88},   {86, 97},
    {87, 15}, {91, 19}, {92, 58}, {93, 98}, {94, 99}, {95, 200}, {100, 205}, {141, 246}, {144, 249}, {150, 255},
};
INSTANTIATE_TEST_SUITE_P(ModelKinds, ClassKinds, testing::ValuesIn(kClassKinds));

class UnlistedClasses : public testing::TestWithParam<int> {
protected:
    // Closes the log while the folder that holds it still exists; m_folder is destroyed after
    // TearDown.
    void TearDown() override { CloseClientLog(); }
    qeltest::ScopedGameFolder m_folder;
};

TEST_P(UnlistedClasses, LogTheClassAndGiveZero) {
    ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    EXPECT_EQ(ItemClassToModelKind(GetParam()), 0);
    // The log is read while it is still open, so the entry must have reached the file by the time
    // the call returns.
    const std::string strLog = qeltest::ScopedGameFolder::Read("clientlogs.log");
    // The spelling is part of the expected log text and has to match it letter for letter.
    EXPECT_NE(strLog.find("Invalide Item Class " + std::to_string(GetParam()) + "\n"), std::string::npos) << strLog;
}

// 142 and 143 are the gap between listed classes, and 151 lies just past the last one.
INSTANTIATE_TEST_SUITE_P(ModelKinds, UnlistedClasses,
                         testing::Values(3, 5, 7, 9, 15, 65, 142, 143, 0, -1, 151, 100000));

TEST(MountModels, SpecialModels) {
    struct Case {
        int nItemCode;
        int nModel;
        int nFirst;
        int nSecond;
    };
    const Case kCases[] = {
        {2962, 319, 0, 0},  {2963, 317, 3, 0},  {2964, 317, 0, 1},  {3998, 319, 2, 0},
        {7580, 335, 90, 0}, {7583, 317, 90, 0}, {7586, 339, 90, 0}, {7589, 334, 90, 0},
        {7592, 319, 90, 0}, {7595, 339, 0, 0},  {7622, 339, 0, 0},
    };
    for (const Case& c : kCases) {
        // -7 is a marker that no row expects. As 0 is a real output, only such a start value shows
        // whether the function wrote it.
        int nFirst = -7;
        int nSecond = -7;
        EXPECT_EQ(GetSpecialMountModel(c.nItemCode, &nFirst, &nSecond), c.nModel) << c.nItemCode;
        EXPECT_EQ(nFirst, c.nFirst) << c.nItemCode;
        EXPECT_EQ(nSecond, c.nSecond) << c.nItemCode;
    }
    // For a code without a special model both outputs stay as they were, so a caller has to set
    // them beforehand or check the result first. 7581 and 7596 lie between the steps of three that
    // the listed codes follow, and 7625 is one step past 7622.
    for (int nCode : {7596, 7581, 2360, 0, 7625}) {
        int nFirst = -7;
        int nSecond = -7;
        EXPECT_EQ(GetSpecialMountModel(nCode, &nFirst, &nSecond), 0) << nCode;
        EXPECT_EQ(nFirst, -7);
        EXPECT_EQ(nSecond, -7);
    }
}

// The index is mostly the code minus 2360, so 2377 gives 17. 2380 and 2381 come out exchanged, as
// 21 and 20, and 2387 to 2389 reuse the indexes 20, 21 and 22. Codes outside the range give 0, the
// same as 2360 itself.
TEST(MountModels, MountIndexesAndExtraKinds) {
    EXPECT_EQ(GetMountModelIndex(2360), 0);
    EXPECT_EQ(GetMountModelIndex(2377), 17);
    EXPECT_EQ(GetMountModelIndex(2379), 19);
    EXPECT_EQ(GetMountModelIndex(2380), 21);
    EXPECT_EQ(GetMountModelIndex(2388), 21);
    EXPECT_EQ(GetMountModelIndex(2381), 20);
    EXPECT_EQ(GetMountModelIndex(2387), 20);
    EXPECT_EQ(GetMountModelIndex(2382), 22);
    EXPECT_EQ(GetMountModelIndex(2386), 26);
    EXPECT_EQ(GetMountModelIndex(2389), 22);
    EXPECT_EQ(GetMountModelIndex(2390), 0);
    EXPECT_EQ(GetMountModelIndex(2359), 0);

    EXPECT_EQ(GetExtraMountModelKind(7595), 88);
    // Every third code from 7595 raises the kind by one: (7622 - 7595) / 3 = 9, and 88 + 9 = 97.
    EXPECT_EQ(GetExtraMountModelKind(7622), 97);
    EXPECT_EQ(GetExtraMountModelKind(7596), 0);
    EXPECT_EQ(GetExtraMountModelKind(7592), 0);
    EXPECT_EQ(GetExtraMountModelKind(7625), 0);
}

struct ModelIndexCase {
    int nMesh;
    int32_t nSlotMask;
    int nClassMask;
    int nExpected;
};

class ItemModelIndexes : public qeltest::RulesTables, public testing::WithParamInterface<ModelIndexCase> {};

TEST_P(ItemModelIndexes, IndexOfArmourAndClothing) {
    const ModelIndexCase& c = GetParam();
    // The lookup gets only the item code and reads the rest from the table, so the record has to
    // be defined first. The class mask travels as the value of effect 18.
    DefineItem(1101, 11, c.nSlotMask, {{18, c.nClassMask}}).m_nMeshNumber = static_cast<int16_t>(c.nMesh);
    EXPECT_EQ(GetItemModelIndex(1101), c.nExpected);
}

// The class masks 1, 4, 2 and 8 count as 0, 1, 2 and 3, so they do not follow the bit order: mask
// 4 adds 1 in the first row, while mask 2 adds 2 x 4 = 8 for mesh 46. The slot part is the lowest
// set bit from 2 up, minus 2, so mask 8 is part 1.
const ModelIndexCase kModelIndexes[] = {
    {44, 8, 4, 1418},                     // 1 + 4 x (44 + 1) + 1237
    {41, 4, 1, 1401},                     // 0 + 4 x 41 + 1237
    {45, 32, 8, 1432},                    // 3 + 4 x 48 + 1237
    {40, 8, 4, 0},     {46, 16, 2, 1443}, // 2 + 8 + 0 + 1433
    {49, 12, 8, 1493},                    // first bit 2: 0 + 12 + 48 + 1433
    {52, 8, 2, 2520},                     // 1 + 8 + 2511
    {52, 4, 16, 2511},                    // class mask 16 counts as 0
    {50, 8, 4, 1151},                     // not an armour part: 50 + 20 + 1081
    {44, 2, 2, 1245},                     // no bit 2..5: 44 + 200 + 1001
    {44, 1, 8, 44},                       // no slot bit 1..5
    {10, 32, 8, 1391},                    // 10 + 220 + 1161
    {10, 16, 1, 1131}, {10, 16, 9, 10},   // class mask above 8
    {30, 0, 2, 30},
};
INSTANTIATE_TEST_SUITE_P(ModelKinds, ItemModelIndexes, testing::ValuesIn(kModelIndexes));

// Gives 0 on both sides of the table instead of reading past it.
TEST(ModelKindsHelpers, IndexOfCodesOutsideTheTable) {
    EXPECT_EQ(GetItemModelIndex(-1), 0);
    EXPECT_EQ(GetItemModelIndex(10000), 0);
}

// The second argument matters only for some kinds: kind 25 grows to 1.4 with 1, and kind 20
// shrinks from 1.3 to 0.6 with 7. 1.0 is the neutral answer.
TEST(ModelKindsHelpers, KindFactors) {
    EXPECT_FLOAT_EQ(GetModelKindFactor(28, 0), 1.45f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(25, 1), 1.4f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(25, 0), 1.0f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(20, 7), 0.6f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(20, 0), 1.3f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(29, 4), 1.3f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(29, 0), 1.0f);
    EXPECT_FLOAT_EQ(GetModelKindFactor(0, 0), 1.0f);
}

TEST(ModelKindsHelpers, GroupIndexAndMoveSpeed) {
    // The position in the array is the input: 3 to 5 and 6 to 8 both give 1 to 3, and the rest
    // give 0.
    const int anExpected[11] = {0, 0, 0, 1, 2, 3, 1, 2, 3, 0, 0};
    for (int v = 0; v <= 10; ++v) {
        EXPECT_EQ(GroupIndex3to8(v), anExpected[v]) << v;
    }
    EXPECT_EQ(GroupIndex3to8(-3), 0);
    uint8_t abyScore[kScoreRecordSize] = {};
    // Only the low four bits of byte 13 count, held between 1 and 7: 0x2B has 11 there and gives
    // 7, 0x20 has 0 and gives 1.
    const std::pair<uint8_t, int> kSpeeds[] = {{0x2B, 7}, {0x20, 1}, {0x03, 3}, {0xF7, 7}, {0x08, 7}, {0x01, 1}};
    for (const auto& [by, nSpeed] : kSpeeds) {
        abyScore[13] = by;
        EXPECT_EQ(GetMoveSpeedOfScore(abyScore), nSpeed) << int(by);
    }
}

} // namespace
