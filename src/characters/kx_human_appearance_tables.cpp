// The appearance rules that need no character.
#include <algorithm>
#include <iterator>

#include "characters/kx_human_appearance.h"
#include "characters/kx_human_tables.h"

namespace {

// Turns item codes and texture numbers into appearance values by table lookups and code ranges,
// keeping no state between calls. ResolveHeadCostume tries its sources in a fixed order, and the
// first one that knows the code decides the model type, costume number and flags. The costume
// switch is binary searched, so its rows must stay sorted by code, while the shorter lists are
// scanned from the front. The two back piece texture functions are each other's inverse, so their
// tables must change together.
struct CostumeRow {
    int16_t m_nCode;
    int16_t m_nModelType;
    int16_t m_nCostume;
};

// The costume switch, sorted by code.
const CostumeRow kCostumeSwitch[] = {
    {4150, 0, 16},  {4151, 0, -1},  {4152, 1, 1},   {4153, 0, 2},   {4154, 1, 3},   {4155, 0, 4},   {4156, 1, 5},
    {4157, 1, 7},   {4158, 0, 6},   {4159, 1, 8},   {4160, 1, 9},   {4161, 1, 10},  {4162, 1, 11},  {4163, 1, 13},
    {4164, 1, 12},  {4165, 0, 14},  {4166, 1, 15},  {4167, 1, 17},  {4168, 1, 18},  {4169, 0, 21},  {4170, 0, 22},
    {4171, 0, 19},  {4172, 0, 20},  {4173, 0, 23},  {4174, 0, 24},  {4175, 1, 25},  {4176, 1, 26},  {4177, 1, 27},
    {4178, 0, 28},  {4179, 1, 29},  {4180, 1, 30},  {4181, 1, 31},  {4182, 1, 32},  {4183, 1, 33},  {4184, 0, 16},
    {4185, 0, 24},  {4186, 0, 23},  {4187, 1, 10},  {4188, 1, 8},   {4189, 1, 34},  {4300, 1, 130}, {4301, 0, 160},
    {4302, 1, 144}, {4303, 1, 145}, {4304, 1, 131}, {4305, 1, 143}, {4306, 1, 146}, {4307, 1, 132}, {4308, 1, 147},
    {4309, 0, 124}, {4310, 0, 128}, {4311, 0, 129}, {4312, 0, 35},  {4313, 0, 36},  {4314, 1, 133}, {4315, 1, 37},
    {4316, 0, 38},  {4317, 0, 39},  {4318, 0, 148}, {4319, 0, 40},  {4320, 0, 41},  {4321, 0, 42},  {4322, 0, 43},
    {4323, 1, 44},  {4324, 0, 45},  {4325, 0, 46},  {4326, 1, 47},  {4327, 0, 48},  {4328, 0, 49},  {4329, 1, 50},
    {4330, 0, 123}, {4331, 0, 125}, {4332, 1, 156}, {4333, 1, 157}, {4334, 0, 126}, {4335, 0, 127}, {4336, 1, 158},
    {4337, 1, 159}, {4338, 1, 134}, {4339, 0, 51},  {4340, 1, 135}, {4341, 0, 52},  {4342, 1, 136}, {4343, 1, 137},
    {4344, 0, 138}, {4345, 0, 139}, {4346, 1, 140}, {4347, 1, 141}, {4348, 1, 142}, {4349, 0, 107}, {4350, 1, 55},
    {4351, 0, 56},  {4352, 0, 54},  {4353, 1, 57},  {4354, 0, 58},  {4355, 1, 59},  {4356, 0, 60},  {4357, 0, 61},
    {4358, 0, 62},  {4359, 0, 63},  {4360, 1, 64},  {4361, 1, 65},  {4362, 1, 66},  {4363, 0, 67},  {4364, 1, 68},
    {4365, 1, 68},  {4366, 0, 69},  {4367, 0, 70},  {4368, 1, 71},  {4369, 1, 76},  {4370, 0, 77},  {4371, 0, 78},
    {4372, 1, 79},  {4373, 1, 80},  {4374, 0, 81},  {4375, 0, 88},  {4376, 1, 89},  {4377, 0, 90},  {4379, 0, 91},
    {4380, 1, 92},  {4381, 1, 93},  {4382, 1, 0},   {4383, 1, 94},  {4384, 1, 95},  {4385, 1, 96},  {4386, 0, 97},
    {4387, 1, 98},  {4388, 1, 150}, {4389, 0, 149}, {4390, 1, 101}, {4391, 1, 102}, {4392, 1, 103}, {4393, 1, 104},
    {4394, 0, 105}, {4395, 1, 106}, {4396, 0, 107}, {4397, 1, 151}, {4398, 1, 152}, {4399, 1, 153}, {4400, 1, 111},
    {4401, 0, 112}, {4402, 1, 154}, {4403, 1, 155}, {4404, 1, 115}, {4405, 0, 116}, {4410, 1, 117}, {4411, 1, 118},
    {4412, 0, 119}, {4415, 1, 120}, {4416, 1, 121}, {4417, 1, 122}, {4418, 1, 123}};

// Head costumes whose model files are numbered in the second table (number + 1000).
const CostumeRow kCostumePairs[] = {
    {4378, 0, 172}, {4406, 1, 218}, {4407, 0, 217}, {4408, 0, 219}, {4409, 0, 220},
    {4413, 1, 227}, {4414, 0, 228}, {4419, 0, 230}, {4420, 0, 232},
};

// The bodies of costumes 4421..4496 that take skeleton 1.
const int16_t kSecondSkeletonCostumes[] = {4423, 4430, 4432, 4434, 4436, 4439, 4444, 4445, 4449, 4453, 4455, 4460,
                                           4462, 4472, 4474, 4478, 4482, 4484, 4485, 4487, 4489, 4492, 4494, 4496};

// The elements are promoted to int for the comparison, so a number outside the 16-bit range finds
// no match. The scan is linear and needs no sorted list.
template <size_t N> bool Contains(const int16_t (&a)[N], int n) {
    return std::find(std::begin(a), std::end(a), n) != std::end(a);
}

} // namespace

// A texture in none of the lists, such as 4 or 10, is kind 4. Variant numbers are in no list
// either: 95 gives 4, while its base 0 from BackPieceBaseTexture gives 1. The lists share no
// number, so the order of the tests does not matter.
int BackPieceKind(int nTexture) {
    static const int16_t kKind1[] = {0, 2, 8, 9, 11, 24, 27, 31, 34};
    static const int16_t kKind2[] = {1, 3, 12, 13, 14, 25, 28, 30, 32, 35};
    static const int16_t kKind3[] = {6, 7, 15, 16, 17, 19, 26, 29, 33, 36};
    if (Contains(kKind1, nTexture)) {
        return 1;
    }
    if (Contains(kKind2, nTexture)) {
        return 2;
    }
    return Contains(kKind3, nTexture) ? 3 : 4;
}

namespace {
// Base texture and the number its variants count from.
struct BackVariant {
    int16_t m_nTexture;
    // One less than the number of variant 1, because variants count from 1: base 0 holds 89, so
    // its variants 1 to 10 are 90 to 99.
    int16_t m_nFirst;
};
const BackVariant kBackVariants[] = {{0, 89},   {1, 79},   {2, 59},   {3, 49},   {6, 69},   {7, 99},
                                     {19, 39},  {24, 119}, {25, 109}, {26, 129}, {27, 149}, {28, 139},
                                     {29, 159}, {31, 179}, {32, 169}, {33, 189}};
} // namespace

// Texture 19 with variant 3 gives 39 + 3 = 42. A variant outside 1 to 10, or a base without a row,
// leaves the texture as it is.
int BackPieceVariantTexture(int nTexture, int nVariant) {
    if (nVariant <= 0 || nVariant > 10) {
        return nTexture;
    }
    for (const BackVariant& r : kBackVariants) {
        if (r.m_nTexture == nTexture) {
            return r.m_nFirst + nVariant;
        }
    }
    return nTexture;
}

// Each base owns one block of ten numbers, so the tens digit finds it again: 42 / 10 = 4 gives 19.
// An entry of -1 marks a block without variants, and a new row in kBackVariants needs its entry
// here.
int BackPieceBaseTexture(int nTexture) {
    static const int16_t kByTens[20] = {-1, -1, -1, -1, 19, 3, 2, 6, 1, 0, 7, 25, 24, 26, 28, 27, 29, 32, 31, 33};
    const int nTens = nTexture / 10;
    // The range tests must come before the lookup, as a negative or too large number would index
    // outside the table. The sign is tested on the texture itself because -5 / 10 truncates to 0.
    if (nTexture < 0 || nTens >= 20 || kByTens[nTens] < 0) {
        return nTexture;
    }
    return kByTens[nTens];
}

// Codes 3503 to 3506, between the two ranges, do not count.
bool IsFaceHelmet(int nCode) {
    return (nCode >= 3500 && nCode <= 3502) || (nCode >= 3507 && nCode <= 3512);
}

namespace {
int DressedRefine(int nCode);
} // namespace

// The first three sources return without setting m_bClearParts or m_nRefine, so those keep the
// defaults of HeadCostume. Everything after them sets both, even for a code that no table knows.
HeadCostume ResolveHeadCostume(int nCode) {
    HeadCostume r;
    if (const WingMotionEntry* pRow = FindWingMotionEntry(nCode)) {
        r.m_nCostume = pRow->m_nMotion + 1000;
        r.m_bClass4 = true;
        return r;
    }
    // The costume number follows from the code: 4421 gives 1233 and 4496 gives 1308.
    if (nCode >= 4421 && nCode <= 4496) {
        r.m_nModelType = Contains(kSecondSkeletonCostumes, nCode) ? 1 : 0;
        r.m_nCostume = nCode - 3188;
        r.m_bClass4 = true;
        return r;
    }
    // Code 4378 gives costume 1172. These codes have no row in kCostumeSwitch, and they return
    // before DressedRefine is asked although most of its last range covers them.
    for (const CostumeRow& p : kCostumePairs) {
        if (p.m_nCode == nCode) {
            r.m_nModelType = p.m_nModelType;
            r.m_nCostume = p.m_nCostume + 1000;
            r.m_bClass4 = true;
            return r;
        }
    }
    r.m_bClearParts = true;
    r.m_nRefine = DressedRefine(nCode);
    // Takes the costume number of code 4150 but, unlike it, leaves the class 4 flag unset.
    if (nCode == 6301) {
        r.m_nCostume = 16;
        return r;
    }
    if (nCode == 6400) {
        r.m_nModelType = 1;
        r.m_nCostume = 34;
        r.m_bClass4 = true;
        return r;
    }
    const auto* pEnd = std::end(kCostumeSwitch);
    const auto* p = std::lower_bound(std::begin(kCostumeSwitch), pEnd, nCode,
                                     [](const CostumeRow& row, int n) { return row.m_nCode < n; });
    // lower_bound yields the first row not below the code, so a gap such as 4200 lands on the row
    // of 4300 and the codes must still be compared. A code above 4418 yields the end, which must
    // not be read.
    if (p != pEnd && p->m_nCode == nCode) {
        r.m_nModelType = p->m_nModelType;
        r.m_nCostume = p->m_nCostume;
        r.m_bClass4 = nCode != 4417;
    }
    return r;
}

namespace {
// The ranges have gaps inside the costume codes: 4306 to 4308, 4319 and 4375 give 0 although they
// have a costume row.
int DressedRefine(int nCode) {
    const bool bDressed = nCode == 4150 || nCode == 4151 || (nCode >= 4169 && nCode <= 4173) ||
                          (nCode >= 4176 && nCode <= 4179) || nCode == 4183 || (nCode >= 4300 && nCode <= 4305) ||
                          (nCode >= 4309 && nCode <= 4318) || (nCode >= 4320 && nCode <= 4420 && nCode != 4375);
    return bDressed ? 9 : 0;
}
} // namespace
