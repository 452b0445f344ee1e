// The appearance rules that need no character: back-piece kinds and textures, head costumes, face helmets.
#include <gtest/gtest.h>

#include "characters/kx_human_appearance.h"

namespace {

TEST(BackPieceKindTest, KindsByTexture) {
    // Each pair is texture then expected kind. The kinds do not follow ranges: 18 gives 4, its
    // neighbour 19 gives 3, and 34 to 37 give 1, 2, 3 and 4.
    const int aCases[][2] = {{0, 1},  {2, 1},  {34, 1}, {1, 2}, {3, 2},  {35, 2}, {6, 3},
                             {19, 3}, {36, 3}, {4, 4},  {5, 4}, {10, 4}, {18, 4}, {37, 4}};
    for (const auto& c : aCases) {
        EXPECT_EQ(BackPieceKind(c[0]), c[1]) << c[0];
    }
}

struct VariantCase {
    int nTexture;
    int nVariant;
    int nResult;
};

// A result equal to the texture means no variant exists. Texture 4 has none for variant 3, and for
// texture 0 the variant numbers 11 and -1 are out of range, while 10 still works for texture 2.
const VariantCase kVariantCases[] = {
    {0, 0, 0},    {0, 1, 90},   {1, 3, 82},   {2, 10, 69},  {3, 1, 50},   {6, 2, 71},   {7, 1, 100},
    {19, 1, 40},  {24, 1, 120}, {25, 5, 114}, {26, 1, 130}, {27, 1, 150}, {28, 1, 140}, {29, 1, 160},
    {31, 1, 180}, {32, 1, 170}, {33, 1, 190}, {4, 3, 4},    {0, 11, 0},   {0, -1, 0},
};

class BackPieceVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(BackPieceVariantTest, VariantAndBackAgain) {
    const VariantCase& c = GetParam();
    EXPECT_EQ(BackPieceVariantTexture(c.nTexture, c.nVariant), c.nResult);
    // Every variant texture leads back to its base texture.
    if (c.nResult != c.nTexture) {
        EXPECT_EQ(BackPieceBaseTexture(c.nResult), c.nTexture);
    }
}

INSTANTIATE_TEST_SUITE_P(Textures, BackPieceVariantTest, ::testing::ValuesIn(kVariantCases));

TEST(BackPieceBaseTextureTest, OtherNumbersStay) {
    // 39 sits just below 40, the first variant of texture 19, and 200 lies above 190, the first
    // variant of texture 33. 19 is itself a base and must not be mapped further.
    for (int n : {0, 5, 19, 39, 200, 250, -5}) {
        EXPECT_EQ(BackPieceBaseTexture(n), n) << n;
    }
}

TEST(FaceHelmetTest, Ranges) {
    for (int n : {3500, 3501, 3502, 3507, 3510, 3512}) {
        EXPECT_TRUE(IsFaceHelmet(n)) << n;
    }
    // 3503 and 3506 bound a gap inside the span, so a plain check from 3500 to 3512 would fail
    // here.
    for (int n : {3499, 3503, 3506, 3513, 0}) {
        EXPECT_FALSE(IsFaceHelmet(n)) << n;
    }
}

struct CostumeCase {
    int nCode;
    int nModelType;
    int nCostume;
    bool bClass4;
    bool bClear;
    int nRefine;
};

// Costume 0 alone does not mean "none": 4382 resolves to costume 0 with class 4 and refine 9. 4378
// gives 1172, not 4378 - 3188 = 1190, so the pair table must win over the subtraction.
const CostumeCase kCostumeCases[] = {
    // The transform costumes take the second table.
    {4084, 0, 1423, true, false, 0},
    {4089, 0, 1428, true, false, 0},
    // 4421..4496: code - 3188, some on skeleton 1.
    {4421, 0, 1233, true, false, 0},
    {4423, 1, 1235, true, false, 0},
    {4496, 1, 1308, true, false, 0},
    // The pair table.
    {4378, 0, 1172, true, false, 0},
    {4406, 1, 1218, true, false, 0},
    {4407, 0, 1217, true, false, 0},
    {4413, 1, 1227, true, false, 0},
    {4420, 0, 1232, true, false, 0},
    // The switch.
    {4150, 0, 16, true, true, 9},
    {4151, 0, -1, true, true, 9},
    {4152, 1, 1, true, true, 0},
    {4174, 0, 24, true, true, 0},
    {4183, 1, 33, true, true, 9},
    {4189, 1, 34, true, true, 0},
    {4300, 1, 130, true, true, 9},
    {4306, 1, 146, true, true, 0},
    {4319, 0, 40, true, true, 0},
    {4375, 0, 88, true, true, 0},
    {4382, 1, 0, true, true, 9},
    {4417, 1, 122, false, true, 9},
    {4418, 1, 123, true, true, 9},
    {6301, 0, 16, false, true, 0},
    {6400, 1, 34, true, true, 0},
    // Codes of no costume.
    {4190, 0, 0, false, true, 0},
    {4378 + 1000, 0, 0, false, true, 0},
    {0, 0, 0, false, true, 0},
};

class HeadCostumeTest : public ::testing::TestWithParam<CostumeCase> {};

TEST_P(HeadCostumeTest, ResolvesTheCostume) {
    const CostumeCase& c = GetParam();
    const HeadCostume r = ResolveHeadCostume(c.nCode);
    EXPECT_EQ(r.m_nModelType, c.nModelType);
    EXPECT_EQ(r.m_nCostume, c.nCostume);
    EXPECT_EQ(r.m_bClass4, c.bClass4);
    EXPECT_EQ(r.m_bClearParts, c.bClear);
    EXPECT_EQ(r.m_nRefine, c.nRefine);
}

// The code becomes the test name, as in Code5378 for 4378 + 1000, so a code may appear once in the
// table and must not be negative.
INSTANTIATE_TEST_SUITE_P(Codes, HeadCostumeTest, ::testing::ValuesIn(kCostumeCases),
                         [](const auto& info) { return "Code" + std::to_string(info.param.nCode); });

} // namespace
