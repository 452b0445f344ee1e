// The mount tables: skin rows, mount indexes of item codes, the HP model index and the aptitude grade.
#include <gtest/gtest.h>

#include "characters/kx_human_mount.h"

namespace {

// For a code with bRow false the remaining values are placeholders and are not compared.
struct SkinCase {
    int nCode;
    bool bRow;
    int nModelType;
    float fFactor;
    int nPart0Mesh, nPart0Texture, nPart2Mesh, nPart3Mesh;
    int anTint[3];
    // Kept apart from the tint because the two can differ: skin 21 has tint 0 but saved tint 13,
    // and skin 34 has tints with nothing saved.
    int anSaved[3];
};

// kKeepMountFactor and kMountFactorOfKind stand in the factor column as markers and not as scales:
// keep the present factor, or look it up by model kind. They are compared here like any other
// number.
const SkinCase kSkinCases[] = {
    {11, true, 29, 1.25f, 5, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
    {13, true, 31, 1.0f, 8, 0, 0, 0, {12, 12, 12}, {12, 12, 12}},
    {19, true, 50, kKeepMountFactor, 0, 0, 0, 0, {13, 13, 13}, {13, 13, 13}},
    {21, true, 51, 1.0f, 0, 0, 0, 0, {0, 0, 0}, {13, 13, 13}},
    {34, true, 20, 0.5f, 48, 0, 0, 0, {0, 13, 12}, {0, 0, 0}},
    {35, true, 40, 1.0f, 46, 3, 46, 0, {0, 6, 6}, {0, 0, 0}},
    {41, true, 31, 1.0f, 19, 0, 0, 0, {255, 255, 255}, {0, 0, 0}},
    {43, true, 31, kKeepMountFactor, 20, 0, 0, 0, {12, 12, 12}, {0, 0, 0}},
    {44, true, 59, 1.0f, 1, 0, 1, 1, {12, 12, 12}, {0, 0, 0}},
    {48, true, 31, kMountFactorOfKind, 17, 0, 0, 0, {12, 12, 12}, {0, 0, 0}},
    {58, true, 49, 0.7f, 0, 14, 0, 0, {0, 0, 0}, {0, 0, 0}},
    {73, true, 20, 1.1f, 43, 0, 0, 0, {12, 12, 12}, {0, 0, 0}},
    {91, true, 40, 1.0f, 40, 0, 0, 0, {3, 3, 12}, {0, 0, 0}},
    {112, true, 29, 1.2f, 42, 0, 0, 0, {13, 13, 0}, {0, 0, 0}},
    {118, true, 31, 1.0f, 49, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
    // Numbers without a row, and numbers outside the skins.
    {10, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {54, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {55, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {63, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {69, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {74, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {90, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {119, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {200, false, 0, 0, 0, 0, 0, 0, {}, {}},
    {201, false, 0, 0, 0, 0, 0, 0, {}, {}},
};

class MountSkinRowTest : public ::testing::TestWithParam<SkinCase> {};

TEST_P(MountSkinRowTest, FindsTheRow) {
    const SkinCase& c = GetParam();
    const MountSkinRow* p = FindMountSkinRow(c.nCode);
    // Checks both directions, a missing row and an unexpected one. Where no row is expected the
    // test ends just below, as there is nothing to read.
    ASSERT_EQ(p != nullptr, c.bRow);
    if (p == nullptr) {
        return;
    }
    EXPECT_EQ(p->m_nCode, c.nCode);
    EXPECT_EQ(p->m_nModelType, c.nModelType);
    EXPECT_FLOAT_EQ(p->m_fFactor, c.fFactor);
    EXPECT_EQ(p->m_asPart[0][0], c.nPart0Mesh);
    EXPECT_EQ(p->m_asPart[0][1], c.nPart0Texture);
    EXPECT_EQ(p->m_asPart[2][0], c.nPart2Mesh);
    // Part 3 has a mesh field of its own, outside the m_asPart array that holds mesh and texture
    // pairs for the lower parts.
    EXPECT_EQ(p->m_nPart3Mesh, c.nPart3Mesh);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->m_acTint[i], c.anTint[i]) << i;
        EXPECT_EQ(p->m_acSavedTint[i], c.anSaved[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, MountSkinRowTest, ::testing::ValuesIn(kSkinCases),
                         [](const auto& info) { return "Skin" + std::to_string(info.param.nCode); });

// Walks the whole range, so a row that is missing, added or filed under the wrong number is
// noticed even if the cases above do not name it.
TEST(MountSkinRowTest, EveryNumberWithARowFindsItself) {
    int nRows = 0;
    for (int n = kFirstMountSkin; n <= kLastMountSkin; ++n) {
        if (const MountSkinRow* p = FindMountSkinRow(n)) {
            EXPECT_EQ(p->m_nCode, n);
            ++nRows;
        }
    }
    // 11..118 less the numbers without a row: 54, 55, 63..69 and 74..90.
    EXPECT_EQ(nRows, 118 - 11 + 1 - 2 - 7 - 17);
}

struct MountIndexCase {
    int nCode;
    int nIndex;
};

// Codes 2360 to 2382 in this list are their index plus 2045, so 2377 gives 332. After that the
// rule breaks: 2387 and 2388 share 336, and 2389 gives 346.
const MountIndexCase kMountIndexCases[] = {
    {2360, 315}, {2377, 332}, {2378, 333}, {2382, 337}, {2387, 336}, {2388, 336}, {2389, 346}, {3980, 342}, {3982, 344},
    {3983, 342}, {3985, 344}, {3986, 342}, {3988, 344}, {3989, 345}, {3990, 334}, {3991, 335}, {3992, 318}, {3993, 200},
    {3994, 200}, {3995, 352}, {3996, 389}, {3997, 293}, {2960, 344}, {2961, 345}, {2962, 917},
};

class MountIndexTest : public ::testing::TestWithParam<MountIndexCase> {};

TEST_P(MountIndexTest, MapsTheCode) {
    EXPECT_EQ(MountIndexOfCode(GetParam().nCode), GetParam().nIndex);
}

INSTANTIATE_TEST_SUITE_P(Codes, MountIndexTest, ::testing::ValuesIn(kMountIndexCases),
                         [](const auto& info) { return "Code" + std::to_string(info.param.nCode); });

// The mounts are 2360 to 2389, 2960 to 2999 and 3980 to 3998, tested at their ends and one step
// outside. 7580 is not among them although an appearance with that code is ridden, so this
// function alone does not tell whether a character can ride.
TEST(MountItemCodeTest, RangesOfMounts) {
    for (int n : {2360, 2389, 3980, 3998, 2960, 2999}) {
        EXPECT_TRUE(IsMountItemCode(n)) << n;
    }
    for (int n : {0, 2359, 2390, 3979, 3999, 2959, 3000, 7580}) {
        EXPECT_FALSE(IsMountItemCode(n)) << n;
    }
}

// Up to index 334 the result is the index less 315, as in 325 - 315 = 10. Then the order changes:
// 335 gives 21 and 346 gives 22. Index 336 gives 20 for code 2387 but 21 for 2388, which is why
// the function needs the code as well as the index.
TEST(MountHpModelIndexTest, CodesAndIndexes) {
    EXPECT_EQ(MountHpModelIndex(2360, 315), 0);
    EXPECT_EQ(MountHpModelIndex(2370, 325), 10);
    EXPECT_EQ(MountHpModelIndex(2378, 333), 18);
    EXPECT_EQ(MountHpModelIndex(2379, 334), 19);
    EXPECT_EQ(MountHpModelIndex(2380, 335), 21);
    EXPECT_EQ(MountHpModelIndex(2381, 336), 20);
    EXPECT_EQ(MountHpModelIndex(2387, 336), 20);
    EXPECT_EQ(MountHpModelIndex(2388, 336), 21);
    EXPECT_EQ(MountHpModelIndex(2389, 346), 22);
    // Below 315 counts as 0; past the table as 0.
    EXPECT_EQ(MountHpModelIndex(3993, 200), 0);
    EXPECT_EQ(MountHpModelIndex(3996, 389), 0);
    EXPECT_EQ(MountHpModelIndex(2961, 345), 0);
    EXPECT_EQ(MountHpModelIndex(3985, 344), 0);
    // 342 - 315 = 27 is still inside the table, while 344 with its 29 falls back to entry 0.
    EXPECT_EQ(MountHpModelIndex(2363, 342), 27);
    EXPECT_EQ(MountMaxHpTable[0], 7000);
    EXPECT_EQ(MountMaxHpTable[21], 25000);
    // An entry can be 0, so code that divides by the maximum HP must allow for it.
    EXPECT_EQ(MountMaxHpTable[27], 0);
}

// Each pair is a value and its grade, taken on both sides of the steps at 85, 100, 120 and 140: 84
// is still grade 0 and 85 is grade 1.
TEST(PetAptitudeGradeTest, Boundaries) {
    const int aCases[][2] = {{0, 0},   {84, 0},  {85, 1},  {99, 1},  {100, 2},
                             {119, 2}, {120, 3}, {139, 3}, {140, 4}, {153, 4}};
    for (const auto& c : aCases) {
        EXPECT_EQ(PetAptitudeGrade(c[0]), c[1]) << c[0];
    }
}

} // namespace
