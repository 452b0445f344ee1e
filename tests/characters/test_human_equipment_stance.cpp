// The weapon stance rules and the high bits of item codes, as tables of bodies and weapons.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/kx_human_equipment.h"

namespace {

// Runs ChooseWeaponStance, GetItemCodeHighBits and GetPetBitsHigh over fixed inputs and compares
// each result with expected numbers. Every row of a table becomes its own named test through a
// gtest parameter suite, so a failure points at a single body, weapon or slot. For stances, a row
// carries the input, the stance held before the call and everything the call may change: stance,
// shown hands, hand flags and motion restart. The tests share no state and need no game folder or
// scene, so they can run in any order.
struct StanceCase {
    const char* szName;
    // The rows fill these fields by position and most of them are plain integers, so swapping two
    // fields here still compiles while shifting the meaning of the whole table.
    WeaponStanceInput in;
    // The stance already held before the call. It matters because some inputs match no rule and
    // must leave it as it was.
    int nStartStance;
    int nStance;
    int bLeft;
    int bRight;
    int nLeftHand;  // -1: the model's flag is left alone
    int nRightHand; // -1: the model's flag is left alone
    bool bRestart;
};

// Shorthand for the inputs: body, weapon classes and masks, codes.
WeaponStanceInput Body(int nClass, int nType, bool bMounted, int L, int R, int lm, int rm, int nLeftCode = 100,
                       int nRightCode = 100, int nPart0Mesh = 0) {
    WeaponStanceInput in;
    in.m_nModelClass = nClass;
    in.m_nModelType = nType;
    in.m_bMounted = bMounted;
    in.m_nLeftClass = L;
    in.m_nRightClass = R;
    in.m_nLeftMask = lm;
    in.m_nRightMask = rm;
    // Both item codes default to 100, so a row that does not care about codes still counts as
    // holding something in each hand. Only T10ShowsWhatIsHeld depends on them: left code 0 and
    // right code 300 must hide the left hand and show the right. The T3 rows spell out 100, 100
    // merely to reach the part 0 mesh behind them.
    in.m_nLeftCode = nLeftCode;
    in.m_nRightCode = nRightCode;
    in.m_nPart0Mesh = nPart0Mesh;
    return in;
}

// The start stance differs from the expected one except in rows where no rule applies; there both
// are equal, which proves that the stance was left alone. For example, class 13 on model type 0
// with mask 64 goes from 9 to 7 and shows the left hand, while the same class with mask 128 stays
// at 9 and shows neither hand, yet still restarts the motion. When adding a row, pick a start
// value that the rule under test cannot produce, or a rule that never fires would pass unnoticed.
const StanceCase kStanceCases[] = {
    // Bodies chosen by model class end the choice: no hand flags, no motion restart.
    {"Class36Sword", Body(36, 0, false, 1, 0, 64, 0), 7, 11, 1, 0, -1, -1, false},
    {"Class36Bow", Body(36, 0, false, 11, 0, 64, 0), 7, 15, 1, 0, -1, -1, false},
    {"Class36Staff", Body(36, 0, false, 13, 0, 64, 0), 7, 12, 1, 0, -1, -1, false},
    {"Class36Claw", Body(36, 0, false, 22, 0, 64, 0), 7, 13, 1, 0, -1, -1, false},
    {"Class36Axe", Body(36, 0, false, 63, 0, 64, 0), 7, 14, 1, 0, -1, -1, false},
    {"Class36OtherKeepsStance", Body(36, 0, false, 99, 0, 64, 0), 7, 7, 1, 0, -1, -1, false},
    {"Class37Any", Body(37, 0, false, 99, 0, 0, 0), 3, 11, 1, 0, -1, -1, false},
    {"Class60TwoHanded", Body(60, 0, false, 41, 0, 192, 0), 5, 0, 0, 1, 1, -1, false},
    {"Class60BowRight", Body(60, 0, false, 11, 0, 64, 128), 5, 1, 0, 1, -1, -1, false},
    {"Class60BowBoth", Body(60, 0, false, 11, 0, 64, 192), 5, 4, 1, 1, -1, -1, false},
    {"Class60Other", Body(60, 0, false, 2, 0, 64, 0), 5, 0, 1, 1, -1, -1, false},
    {"Class61Any", Body(61, 0, false, 0, 0, 0, 0), 5, 1, 1, 0, -1, -1, false},
    {"Class62Blade", Body(62, 0, false, 62, 0, 64, 0), 5, 1, 1, 1, -1, -1, false},
    {"Class62Other", Body(62, 0, false, 13, 0, 64, 0), 5, 0, 0, 0, -1, -1, false},
    // Model type 0 standing.
    {"T0RightOnly", Body(1, 0, false, 0, 1, 0, 128), 9, 2, 0, 0, 0, -1, true},
    {"T0BothTwoHand", Body(1, 0, false, 1, 1, 192, 192), 9, 4, 1, 1, 0, -1, true},
    {"T0SwordAlone", Body(1, 0, false, 1, 0, 64, 0), 9, 1, 1, 0, 0, -1, true},
    {"T0SwordWithRightHand", Body(1, 0, false, 11, 1, 64, 128), 9, 1, 1, 0, 0, -1, true},
    {"T0SwordWithBothMaskRight", Body(1, 0, false, 61, 1, 64, 192), 9, 4, 1, 1, 0, -1, true},
    {"T0SwordNoRule", Body(1, 0, false, 31, 1, 64, 64), 9, 9, 0, 0, 0, -1, true},
    {"T0SpearRightHand", Body(1, 0, false, 2, 1, 64, 128), 9, 3, 1, 0, 0, -1, true},
    {"T0SpearAlone", Body(1, 0, false, 12, 0, 64, 0), 9, 5, 1, 0, 0, -1, true},
    {"T0SpearBothMask", Body(1, 0, false, 62, 1, 64, 192), 9, 4, 1, 1, 0, -1, true},
    {"T0Axe", Body(1, 0, false, 3, 1, 0, 0), 9, 6, 1, 0, 0, -1, true},
    {"T0StaffLeftHand", Body(1, 0, false, 13, 0, 64, 0), 9, 7, 1, 0, 0, -1, true},
    {"T0StaffWrongHandKeeps", Body(1, 0, false, 13, 0, 128, 0), 9, 9, 0, 0, 0, -1, true},
    {"T0Claw", Body(1, 0, false, 23, 0, 64, 0), 9, 8, 1, 0, 0, -1, true},
    {"T0Crossbow", Body(1, 0, false, 103, 0, 64, 0), 9, 10, 1, 0, 0, -1, true},
    {"T0Gun", Body(1, 0, false, 104, 0, 64, 0), 0, 9, 1, 0, 0, -1, true},
    {"T0Bow", Body(1, 0, false, 101, 0, 0, 0), 9, 3, 1, 0, 0, -1, true},
    {"T0Fan", Body(1, 0, false, 33, 0, 0, 0), 9, 5, 1, 0, 0, -1, true},
    {"T0TwoHandedShowsBoth", Body(1, 0, false, 41, 0, 192, 0), 9, 0, 1, 1, 1, -1, true},
    {"T0Unarmed", Body(1, 0, false, 0, 0, 0, 0), 9, 0, 0, 0, 0, -1, true},
    // Riding (model types 0 and 1).
    {"RideRightOnly", Body(1, 0, true, 0, 1, 0, 128), 9, 3, 0, 0, 0, -1, true},
    {"RideBothTwoHand", Body(1, 0, true, 1, 1, 192, 192), 9, 2, 1, 1, 0, -1, true},
    {"RideSwordAlone", Body(1, 0, true, 12, 0, 64, 0), 9, 1, 1, 0, 0, -1, true},
    {"RideSwordWithShield", Body(1, 0, true, 12, 5, 64, 64), 9, 1, 0, 0, 0, -1, true},
    {"RideStaffLeftHand", Body(1, 1, true, 13, 0, 64, 0), 9, 4, 1, 0, 0, -1, true},
    {"RideStaffWrongHand", Body(1, 1, true, 13, 0, 128, 0), 9, 9, 0, 0, 0, -1, true},
    {"RideBow", Body(1, 1, true, 101, 0, 0, 0), 9, 5, 1, 0, 0, -1, true},
    {"RideCrossbow", Body(1, 1, true, 102, 0, 64, 0), 9, 1, 1, 0, 0, -1, true},
    {"RideType0TwoHanded", Body(1, 0, true, 41, 0, 64, 0), 9, 0, 1, 1, 1, -1, true},
    {"RideType1TwoHanded", Body(1, 1, true, 41, 0, 64, 0), 9, 0, 1, 1, 1, -1, true},
    // Model type 1 standing.
    {"T1RightOnly", Body(2, 1, false, 0, 1, 0, 128), 9, 2, 0, 0, 0, -1, true},
    {"T1Axe", Body(2, 1, false, 63, 0, 64, 0), 9, 10, 1, 0, 0, -1, true},
    {"T1SwordAlone", Body(2, 1, false, 2, 0, 64, 0), 9, 1, 1, 0, 0, -1, true},
    {"T1SwordRightHand", Body(2, 1, false, 2, 1, 64, 128), 9, 3, 1, 0, 0, -1, true},
    {"T1SwordBothMask", Body(2, 1, false, 2, 1, 64, 192), 9, 4, 1, 1, 0, -1, true},
    {"T1Claw", Body(2, 1, false, 21, 0, 0, 0), 9, 5, 1, 0, 0, -1, true},
    {"T1Staff", Body(2, 1, false, 13, 0, 0, 0), 9, 7, 1, 0, 0, -1, true},
    {"T1FanLeftHand", Body(2, 1, false, 32, 0, 64, 0), 0, 9, 1, 0, 0, -1, true},
    {"T1BowLeftHand", Body(2, 1, false, 101, 0, 64, 0), 0, 6, 1, 0, 0, -1, true},
    {"T1BowWrongHand", Body(2, 1, false, 101, 0, 128, 0), 7, 7, 0, 0, 0, -1, true},
    // Model type 2.
    {"T2Bow", Body(3, 2, false, 101, 0, 64, 0), 9, 1, 0, 0, 0, -1, true},
    {"T2Spear", Body(3, 2, false, 12, 0, 64, 0), 9, 2, 1, 0, 0, -1, true},
    {"T2RightHandWeapon", Body(3, 2, false, 13, 0, 64, 128), 9, 5, 1, 0, 0, -1, true},
    {"T2Staff", Body(3, 2, false, 13, 0, 64, 0), 9, 3, 1, 0, 0, -1, true},
    {"T2Fan", Body(3, 2, false, 31, 0, 64, 0), 9, 4, 1, 0, 0, -1, true},
    {"T2OtherWithMask", Body(3, 2, false, 77, 0, 64, 0), 9, 0, 1, 0, 0, -1, true},
    {"T2OtherWithoutMask", Body(3, 2, false, 77, 0, 0, 0), 9, 0, 0, 0, 0, -1, true},
    {"T2RideStaff", Body(3, 2, true, 13, 0, 64, 0), 9, 5, 1, 0, 0, -1, true},
    {"T2RideOther", Body(3, 2, true, 21, 0, 0, 0), 9, 0, 0, 0, 0, -1, true},
    // Model types 3, 4, 10, 11 and the rest.
    {"T3Mesh0", Body(5, 3, false, 1, 0, 64, 0, 100, 100, 0), 9, 0, 0, 0, 0, -1, true},
    {"T3Mesh1", Body(5, 3, false, 1, 0, 64, 0, 100, 100, 1), 9, 1, 0, 0, 0, -1, true},
    {"T3Mesh1Riding", Body(5, 3, true, 1, 0, 64, 0, 100, 100, 1), 9, 0, 0, 0, 0, -1, true},
    {"T3OtherMeshKeeps", Body(5, 3, false, 1, 0, 64, 0, 100, 100, 2), 9, 9, 0, 0, 0, -1, true},
    {"T4Sword", Body(6, 4, false, 61, 0, 0, 0), 9, 1, 1, 0, 0, -1, true},
    {"T4Staff", Body(6, 4, false, 13, 0, 0, 0), 9, 2, 1, 0, 0, -1, true},
    {"T4Crossbow", Body(6, 4, false, 102, 0, 64, 0), 9, 3, 0, 0, 0, -1, true},
    {"T4Other", Body(6, 4, false, 5, 0, 64, 0), 9, 0, 1, 0, 0, -1, true},
    {"T10ShowsWhatIsHeld", Body(9, 10, false, 1, 0, 64, 0, 0, 300), 9, 0, 0, 1, 0, 1, true},
    {"T11HoldsLeftTurned", Body(9, 11, false, 1, 0, 64, 0), 9, 9, 0, 0, 1, -1, true},
    {"T7KeepsStance", Body(9, 7, false, 1, 0, 64, 0), 9, 9, 0, 0, 0, -1, true},
};

// Needs no members of its own, since each test builds its WeaponStance on the stack.
class WeaponStanceTest : public ::testing::TestWithParam<StanceCase> {};

TEST_P(WeaponStanceTest, ChoosesStanceAndHands) {
    const StanceCase& c = GetParam();
    WeaponStance s;
    // ChooseWeaponStance updates the struct in place, so the old stance has to be stored before
    // the call. The hand flags are not preset, and a row expecting -1 therefore relies on the
    // value a new WeaponStance starts with.
    s.m_nStance = c.nStartStance;
    ChooseWeaponStance(c.in, s);
    EXPECT_EQ(s.m_nStance, c.nStance);
    EXPECT_EQ(s.m_bLeftShown, c.bLeft);
    EXPECT_EQ(s.m_bRightShown, c.bRight);
    EXPECT_EQ(s.m_nLeftHandFlag, c.nLeftHand);
    EXPECT_EQ(s.m_nRightHandFlag, c.nRightHand);
    EXPECT_EQ(s.m_bRestartMotion, c.bRestart);
}

// The row name becomes part of the gtest test name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, WeaponStanceTest, ::testing::ValuesIn(kStanceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A row gives four packed bytes, the slot to look up and the two-bit value, 0 to 3, that must come
// out.
struct HighBitsCase {
    const char* szName;
    uint8_t acHigh[4];
    int nSlot;
    int nBits;
};

// Each byte packs four pairs, lowest bits first. Slots 0 to 7 use the pair of their own number:
// slot 1 reads bits 2 and 3 of the first byte, so 0x08 gives 2. The later slots do not follow that
// order: 15, 14, 18 and 19 map to pairs 8, 9, 10 and 11, all in the third byte. Slots without a
// pair must give 0 even when every bit is set, and so must a negative slot.
const HighBitsCase kHighBitsCases[] = {
    {"Slot0LowestPair", {0x03, 0, 0, 0}, 0, 3},
    {"Slot1SecondPair", {0x08, 0, 0, 0}, 1, 2},
    {"Slot3TopPair", {0xC0, 0, 0, 0}, 3, 3},
    {"Slot4SecondByte", {0xFF, 0x01, 0, 0}, 4, 1},
    {"Slot7", {0, 0x80, 0, 0}, 7, 2},
    {"Slot15IsPair8", {0, 0, 0x02, 0}, 15, 2},
    {"Slot14IsPair9", {0, 0, 0x04, 0}, 14, 1},
    {"Slot18IsPair10", {0, 0, 0x30, 0}, 18, 3},
    {"Slot19IsPair11", {0, 0, 0x40, 0}, 19, 1},
    {"Slot8HasNone", {0xFF, 0xFF, 0xFF, 0xFF}, 8, 0},
    {"Slot12HasNone", {0xFF, 0xFF, 0xFF, 0xFF}, 12, 0},
    {"NegativeSlot", {0xFF, 0xFF, 0xFF, 0xFF}, -1, 0},
    {"FourthByteUnused", {0, 0, 0, 0xFF}, 19, 0},
};

class ItemCodeHighBitsTest : public ::testing::TestWithParam<HighBitsCase> {};

TEST_P(ItemCodeHighBitsTest, ReadsThePairOfTheSlot) {
    const HighBitsCase& c = GetParam();
    EXPECT_EQ(GetItemCodeHighBits(c.acHigh, c.nSlot), c.nBits);
}

INSTANTIATE_TEST_SUITE_P(Slots, ItemCodeHighBitsTest, ::testing::ValuesIn(kHighBitsCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(PetBitsHighTest, ReadsBits42To47) {
    // The other bytes are all ones, so a read from the wrong byte would show up in the result.
    // 0xAB is 10101011 in binary; dropping the two lowest bits leaves 101010, which is 42.
    const uint8_t aBytes[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xAB}; // bits 40..47 = 0xAB
    EXPECT_EQ(GetPetBitsHigh(aBytes), 0xAB >> 2);
    // Only bits 40 and 41 are set in the last byte. They lie just below the range, so the result
    // must be 0.
    const uint8_t aLow[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03};
    EXPECT_EQ(GetPetBitsHigh(aLow), 0);
}

} // namespace
