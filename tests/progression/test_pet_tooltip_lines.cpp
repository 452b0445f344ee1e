// The pet's lines of the item tooltip: what an egg, a young pet and a mount write, the downed forms, the
// twelve-line end and the items that write nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progression/pet_fixture.h"
#include "progression/tooltip_lines.h"
#include "ui/item_tooltip.h"

namespace {

using namespace pettest;

// Puts its own text controls, all reading "old", into the global tooltip, so a test can tell the
// lines that were written from those left alone. Append passes the number of lines already used
// and returns the number used afterwards; writing starts at that index. The global is copied
// before the swap and put back after each test.
class PetTooltip : public PetWindowTest {
protected:
    void SetUp() override {
        PetWindowTest::SetUp();
        m_saved = g_ItemTooltip;
        for (int i = 0; i < kTooltipLineCount; ++i) {
            m_apLines[i] = std::make_unique<SText>(-2, "old", 0xFF000001, 0, 0, 200, 16, 0, 0, 1, 0);
            g_ItemTooltip.m_apTooltipLines[i] = m_apLines[i].get();
        }
    }
    // The global has to be restored while m_apLines still lives. The texts are destroyed with the
    // fixture afterwards, and the tooltip would otherwise keep pointers to them.
    void TearDown() override {
        g_ItemTooltip = m_saved;
        PetWindowTest::TearDown();
    }
    int32_t Append(const ItemSlot& r, int32_t n) { return AppendPetTooltipLines(m_pField, r, n); }
    std::string Line(int i) { return m_apLines[i]->GetText(); }
    uint32_t Colour(int i) { return ColourOf(m_apLines[i].get()); }

    std::unique_ptr<SText> m_apLines[kTooltipLineCount];
    // A copy of the whole control set, taken in SetUp before any line pointer is replaced.
    ItemTooltipControls m_saved;
};

TEST_F(PetTooltip, AMountWritesTenLinesWithGradesAndAbilities) {
    MountSpec s;
    s.anCodes[0] = 31; // 153 %: Legend
    s.nLevel = 77;
    s.nAwaken = 1;
    s.nInherit = 2;
    EXPECT_EQ(Append(PetItem(kMountBase, MountBits(s)), 1), 11);
    EXPECT_EQ(Line(0), "old");
    EXPECT_EQ(Line(1), "R0   Adult mount   Lv 77");
    EXPECT_EQ(Colour(1), kPetGold);
    // rfind with position 0 matches only at the start of the line, which leaves the HP numbers
    // open.
    EXPECT_EQ(Line(2).rfind("HP ", 0), 0u);
    EXPECT_EQ(Colour(2), kPetWhite);
    EXPECT_EQ(Line(3), "Overall Good   Power 49"); // total 1098
    EXPECT_EQ(Colour(3), PetGradeColours[2]);
    EXPECT_EQ(Line(4), "Attack  153%  Legend");
    EXPECT_EQ(Colour(4), PetGradeColours[4]);
    EXPECT_EQ(Line(8), "HP  99%  Normal");
    EXPECT_EQ(Colour(8), PetGradeColours[1]);
    EXPECT_EQ(Line(9), "Awakened 1 / 3   Inherited 2 / 5");
    EXPECT_EQ(Colour(9), kPetGold);
    EXPECT_EQ(Line(10).rfind("Atk ", 0), 0u) << Line(10);
    EXPECT_EQ(Colour(10), kPetWhite);
    EXPECT_EQ(Line(11), "old");
}

// Writing ends at twelve lines although the array reaches at least to index 13, so the limit is a
// rule of its own. With twelve already used, nothing is written and the count comes back
// unchanged.
TEST_F(PetTooltip, TenLinesUsedLeaveRoomForTwoAndReturnTwelve) {
    EXPECT_EQ(Append(PetItem(kMountBase, MountBits({})), 10), 12);
    EXPECT_EQ(Line(9), "old");
    EXPECT_EQ(Line(10), "R0   Adult mount   Lv 50");
    EXPECT_EQ(Line(11).rfind("HP ", 0), 0u);
    EXPECT_EQ(Line(12), "old");
    EXPECT_EQ(Line(13), "old");
    EXPECT_EQ(Append(PetItem(kMountBase, MountBits({})), 12), 12);
    EXPECT_EQ(Line(12), "old");
}

TEST_F(PetTooltip, AnEggWritesFourLines) {
    EXPECT_EQ(Append(PetItem(kEggBase + 4, EggBits(3, 5, 2, 2)), 3), 7);
    EXPECT_EQ(Line(3), "R1   Egg");
    EXPECT_EQ(Colour(3), kPetGold);
    EXPECT_EQ(Line(4), "Fed 3 / 5");
    EXPECT_EQ(Line(5), "Next feeding in 2 steps");
    EXPECT_EQ(Colour(5), kPetGrey);
    EXPECT_EQ(Line(6), "Catalysts 2 / 5 (+4%)");
    EXPECT_EQ(Colour(6), kPetBlue);
    EXPECT_EQ(Line(7), "old");
    // With no steps left, the feeding line changes its colour from grey to green.
    Append(PetItem(kEggBase + 4, EggBits(3, 5, 0, 2)), 3);
    EXPECT_EQ(Colour(5), kPetGreen);
}

// Three ways to be no pet: a mount code without bits, and the codes 101 and 0 with valid bits. The
// returned count must stay 4, or the caller would leave a gap.
TEST_F(PetTooltip, NoPetOrEmptyBitsWriteNothing) {
    EXPECT_EQ(Append(PetItem(kMountBase, 0), 4), 4);
    EXPECT_EQ(Append(PetItem(101, MountBits({})), 4), 4);
    EXPECT_EQ(Append(PetItem(0, MountBits({})), 4), 4);
    for (int i = 0; i < kTooltipLineCount; ++i) {
        EXPECT_EQ(Line(i), "old") << i;
    }
}

// Without the ability line a downed mount writes nine lines. A young pet writes eight, as it has
// no line of awakenings and inheritances either, and shows its HP as a percent instead of an
// amount.
TEST_F(PetTooltip, DownedPetsShowTheirHpInRedAndAMountLosesItsAbilityLine) {
    MountSpec s;
    s.nHp = 0;
    EXPECT_EQ(Append(PetItem(kMountBase, MountBits(s)), 0), 9);
    EXPECT_EQ(Line(1).rfind("HP 0 / ", 0), 0u) << Line(1);
    EXPECT_EQ(Colour(1), kPetRed);
    EXPECT_EQ(Line(8), "Awakened 0 / 3   Inherited 0 / 5");
    EXPECT_EQ(Colour(8), kPetGrey);
    EXPECT_EQ(Line(9), "old");
    EXPECT_EQ(Append(PetItem(kYoungBase + 2, MountBits(s)), 0), 8);
    EXPECT_EQ(Line(0), "R0   Young pet   Lv 50");
    EXPECT_EQ(Line(1), "HP 0%");
    EXPECT_EQ(Colour(1), kPetRed);
    s.nHp = 31;
    EXPECT_EQ(Append(PetItem(kYoungBase + 2, MountBits(s)), 0), 8); // a young pet never has the ability line
    EXPECT_EQ(Line(1), "HP 100%");
}

// Each part may hold 23 bytes. "Power of this mount = -5" has 24, so the 5 is lost.
TEST_F(PetTooltip, ShortPartsAreCutAt23BytesWithoutSplittingACharacter) {
    SetText(2336, "Power of this mount = %d");
    // Twelve two-byte characters: the twelfth would end at byte 24.
    SetText(2337, "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1%d");
    Append(PetItem(kMountBase, MountBits({})), 0);
    EXPECT_EQ(Line(2), "Overall Normal   Power of this mount = -"); // 23 of its 24 bytes
    // Eleven whole characters make 22 bytes; half of the twelfth would still fit but is left out.
    // The three spaces between the parts bring the compared piece to 25.
    EXPECT_EQ(Line(8).substr(0, 25),
              "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1   ");
}

} // namespace
