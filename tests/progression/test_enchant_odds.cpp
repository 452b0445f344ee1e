// The enchant window's odds over the outcome table, the rows of its pages, the chance texts, and what the
// redraw makes of them: sub-pages, bars, the summary, the refine rule and the texts from the table.
#include <cmath>

#include "progression/enchant_fixture.h"

namespace {

using namespace enchanttest;

// The odds tests build an info message from a list of outcomes, deliver it to the field and read
// the controls in the enchant state back. An outcome holds two attribute codes, their two values
// and a chance in millionths. Pressing a tab or the next button refills the same cells without a
// new message, so what a cell means depends on the last press. The chance and name tests call the
// text functions directly.
constexpr int32_t kOverviewTab = 62523;
constexpr int32_t kValuesTab = 62524;
constexpr int32_t kTopTab = 62525;
constexpr int32_t kNext = 62527;

struct ChanceCase {
    uint32_t dwMillionths;
    const char* szText;
};

class EnchantChanceTest : public testing::TestWithParam<ChanceCase> {};

// The decimals are chosen before rounding: one from 10 % up, two below. So 99999 millionths,
// 9.9999 %, keep two decimals and round up to "10.00%", while 100000 give "10.0%". Anything under
// 0.01 %, zero included, reads "<0.01%".
TEST_P(EnchantChanceTest, Formats) {
    EXPECT_EQ(FormatEnchantChance(GetParam().dwMillionths / 1000000.0), GetParam().szText);
}

INSTANTIATE_TEST_SUITE_P(Chances, EnchantChanceTest,
                         testing::Values(ChanceCase{123400, "12.3%"}, ChanceCase{45600, "4.56%"},
                                         ChanceCase{100, "0.01%"}, ChanceCase{99, "<0.01%"},
                                         ChanceCase{100000, "10.0%"}, ChanceCase{99999, "10.00%"},
                                         ChanceCase{0, "<0.01%"}, ChanceCase{1000000, "100.0%"}));

// An effect with value 0 is left out of a list even when its code is set: codes {2, 9, 0} with
// values {4, 0, 0} leave just "Damage +4".
TEST(EnchantNames, UnknownCodeIsNamedByNumber) {
    EXPECT_EQ(GetEnchantAttributeName(99), "#99");
    EXPECT_EQ(FormatEnchantEffect(99, 3), "#99 +3");
    EXPECT_EQ(GetEnchantAttributeName(2), "Damage");
    EXPECT_EQ(GetEnchantAttributeName(53), "Defense");
    EXPECT_EQ(GetEnchantAttributeName(41), "Hit rate");
    const int32_t anCodes[3] = {2, 9, 0};
    const int32_t anValues[3] = {4, 0, 0};
    EXPECT_EQ(FormatEnchantEffectList(anCodes, anValues), "Damage +4");
    const int32_t anNone[3] = {0, 0, 0};
    EXPECT_EQ(FormatEnchantEffectList(anNone, anNone), "None");
}

class EnchantOddsTest : public EnchantTest {
protected:
    void Open(std::vector<Outcome> vEntries) {
        Info r;
        r.vEntries = std::move(vEntries);
        Deliver(BuildInfo(r));
        ASSERT_TRUE(m_pField->IsEnchantWindowOpen());
    }
    std::vector<EnchantRow> Rows() {
        std::vector<EnchantRow> v;
        std::string astr[4];
        BuildEnchantRows(v, astr);
        return v;
    }
    // k counts rows on the sub-page now shown, not in the whole list.
    static std::string Cell(int32_t k, int32_t j) { return TextOf(S().m_apCells[k][j]); }
};

// The value decides, not the code. Code 9 with value 0 sends the first 0.3 to None, and beside
// Damage +5 it adds nothing, so the other 0.7 counts as one attribute.
TEST_F(EnchantOddsTest, CodeWithValueZeroIsNoEffect) {
    Open({{9, 0, 0, 0, 300000}, {2, 9, 5, 0, 700000}});
    EXPECT_DOUBLE_EQ(S().m_dNoneChance, 0.3);
    EXPECT_DOUBLE_EQ(S().m_dOneChance, 0.7);
    EXPECT_DOUBLE_EQ(S().m_dTwoChance, 0.0);
    ASSERT_EQ(S().m_vOdds.size(), 1u);
    EXPECT_EQ(S().m_vOdds[0].m_nCode, 2);
    Press(kTopTab);
    EXPECT_EQ(Cell(0, 0), "-");
    EXPECT_EQ(Cell(0, 1), "None");
    EXPECT_TRUE(HasColour(S().m_apCells[0][1], 0xffff8a7a));
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_EQ(Cell(1, 1), "Damage +5");
}

TEST_F(EnchantOddsTest, TwoValuesGiveOverviewAndValueRows) {
    Open({{7, 0, 3, 0, 100000}, {7, 2, 5, 1, 200000}, {0, 0, 0, 0, 700000}});
    ASSERT_EQ(S().m_vOdds.size(), 2u);
    // Greatest total first: STR 0.3 before Damage 0.2.
    EXPECT_EQ(S().m_vOdds[0].m_nCode, 7);
    EXPECT_EQ(Cell(0, 0), "STR");
    EXPECT_EQ(Cell(0, 1), "30.0%");
    // The average runs over the whole table, not just the outcomes that give STR: 0.1 x 3 + 0.2 x
    // 5 = 1.3. The next column is the greatest value.
    EXPECT_EQ(Cell(0, 2), "+1.3");
    EXPECT_EQ(Cell(0, 3), "+5");
    EXPECT_EQ(TextOf(S().m_pSummary), "Two attributes 20.0%    One attribute 10.0%    None 70.0%");
    EXPECT_TRUE(Shown(S().m_pSummary));

    Press(kValuesTab);
    EXPECT_FALSE(Shown(S().m_pSummary));
    EXPECT_EQ(TextOf(S().m_apHeaders[3]), "At least");
    EXPECT_EQ(Cell(0, 0), "STR");
    EXPECT_EQ(Cell(0, 1), "+5");
    EXPECT_EQ(Cell(0, 2), "20.0%");
    // Values run from the greatest down and this column adds up the chances so far: 20 % for +5,
    // then 20 + 10 = 30 % for +3.
    EXPECT_EQ(Cell(0, 3), "20.0%");
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(Cell(1, 1), "+3");
    EXPECT_EQ(Cell(1, 2), "10.0%");
    EXPECT_EQ(Cell(1, 3), "30.0%");
    EXPECT_EQ(Cell(2, 0), "Damage");
    const std::vector<EnchantRow> v = Rows();
    ASSERT_EQ(v.size(), 3u);
    // The bars of these two rows are four times the row's chance: 0.2 gives 0.8 and 0.1 gives 0.4.
    EXPECT_DOUBLE_EQ(v[0].m_dBar, 0.8);
    EXPECT_DOUBLE_EQ(v[1].m_dBar, 0.4);
}

TEST_F(EnchantOddsTest, TenRowsMakeTwoSubPagesAndTheLastOneHolds) {
    std::vector<Outcome> v;
    for (uint8_t i = 0; i < 10; ++i) {
        // Ten different values give ten rows, one more than the nine a sub-page holds.
        v.push_back({2, 0, uint8_t(i + 1), 0, 100000});
    }
    Open(v);
    Press(kTopTab);
    EXPECT_TRUE(Shown(S().m_pNext));
    EXPECT_EQ(TextOf(S().m_pSubPageText), "Page 1 / 2");
    EXPECT_TRUE(Shown(S().m_apCells[8][0]));
    Press(kNext);
    Press(kNext);
    EXPECT_EQ(S().m_nSubPage, 1);
    EXPECT_EQ(TextOf(S().m_pSubPageText), "Page 2 / 2");
    EXPECT_EQ(Cell(0, 0), "10");
    EXPECT_TRUE(Shown(S().m_apCells[0][0]));
    EXPECT_FALSE(Shown(S().m_apCells[1][0]));
    // The Overview has one row: one sub-page, no paging.
    Press(kOverviewTab);
    EXPECT_EQ(S().m_nSubPage, 0);
    EXPECT_FALSE(Shown(S().m_pNext));
}

// A None outcome keeps its row but takes no number. The fourth outcome is None because its 3
// belongs to code 0 and code 5 has 0; the fifth has the values the other way round and gives MP
// +1. With equal chances the rows stay in table order.
TEST_F(EnchantOddsTest, TopResultsNumberAcrossNoneRows) {
    Open({{2, 0, 1, 0, 100000},
          {0, 0, 0, 0, 100000},
          {26, 74, 2, 3, 100000},
          {0, 5, 3, 0, 100000},
          {0, 5, 0, 1, 100000}});
    Press(kTopTab);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(1, 0), "-");
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(Cell(2, 1), "Attack speed +2 + All skills +3");
    EXPECT_EQ(Cell(3, 0), "-");
    EXPECT_EQ(Cell(4, 0), "3");
    EXPECT_EQ(Cell(4, 1), "MP +1");
    EXPECT_EQ(TextOf(S().m_apHeaders[2]), "Chance");
    EXPECT_EQ(TextOf(S().m_apHeaders[3]), "");
}

struct BarCase {
    const char* szName;
    uint32_t dwChance;
    float fFillWidth;
};

class EnchantBarTest : public EnchantOddsTest, public testing::WithParamInterface<BarCase> {};

// The fill is the chance times the 170 of the background, held between 1 and 170: 100 millionths
// would be 0.017 and become 1, 500000 give 85, and 2000000 would be 340 and stop at 170.
TEST_P(EnchantBarTest, FillIsAtLeastOneUnitAndAtMostFull) {
    Open({{2, 0, 1, 0, GetParam().dwChance}});
    ASSERT_TRUE(Shown(S().m_apBarFills[0]));
    EXPECT_FLOAT_EQ(S().m_apBarBacks[0]->m_fWidth, 170);
    EXPECT_FLOAT_EQ(S().m_apBarFills[0]->m_fWidth, GetParam().fFillWidth);
    EXPECT_FLOAT_EQ(S().m_apBarFills[0]->m_fX, 420);
    EXPECT_FLOAT_EQ(S().m_apBarFills[0]->m_fY, 156);
    EXPECT_FALSE(Shown(S().m_apBarFills[1]));
}

INSTANTIATE_TEST_SUITE_P(Bars, EnchantBarTest,
                         testing::Values(BarCase{"Tiny", 100, 1}, BarCase{"Half", 500000, 85},
                                         BarCase{"AboveOne", 2000000, 170}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct RefineCase {
    const char* szName;
    int32_t nRefine, nLimit, nKept;
    const char* szText;
    uint32_t dwColour;
};

class EnchantRefineTest : public EnchantOddsTest, public testing::WithParamInterface<RefineCase> {};

// The limit is tested first, then the kept refine: 10 is above the limit 9 and bars the enchant, 8
// is allowed but drops to the kept 7, and 7 has nothing to lose. A refine equal to the limit would
// still be allowed.
TEST_P(EnchantRefineTest, RuleLine) {
    const RefineCase& c = GetParam();
    Info r;
    r.nRefine = c.nRefine;
    r.nLimit = c.nLimit;
    r.nKept = c.nKept;
    Deliver(BuildInfo(r));
    EXPECT_EQ(TextOf(S().m_pRefineRule), c.szText);
    EXPECT_TRUE(HasColour(S().m_pRefineRule, c.dwColour));
    EXPECT_EQ(TextOf(S().m_pItemName), "Test Sword +" + std::to_string(c.nRefine));
    EXPECT_EQ(CanEnchantNow(), c.nRefine <= c.nLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EnchantRefineTest,
    testing::Values(RefineCase{"Above", 10, 9, 7, "Refine +10 is above +9: cannot be enchanted", 0xffff8a7a},
                    RefineCase{"GoesBack", 8, 9, 7, "Refine +8: after the enchant it goes back to +7", 0xfff0c878},
                    RefineCase{"Stays", 7, 9, 7, "Refine +7: the refine stays", 0xff8cd46a}),
    [](const auto& info) { return std::string(info.param.szName); });

// Table entries whose conversions differ from their defaults fall back to the defaults.
TEST_F(EnchantOddsTest, HostileTableTextsFallBack) {
    // A number formatted through %s would be read as a text pointer, so the conversions have to be
    // compared before an entry is used.
    SetText(2846, "Refine %s");
    SetText(2856, "Ball %s %s");
    SetText(2864, "Page %n");
    SetText(2848, "%d %d %d");
    // Ten outcomes are needed here so that the page text has a second sub-page to name.
    std::vector<Outcome> v(10, Outcome{2, 0, 1, 0, 1000});
    Info r;
    r.nRefine = 2;
    r.vEntries = v;
    Deliver(BuildInfo(r));
    EXPECT_EQ(TextOf(S().m_pRefineRule), "Refine +2: the refine stays");
    EXPECT_EQ(TextOf(S().m_apBalls[2]), "Ball 3  1/1");
    Press(kTopTab);
    EXPECT_EQ(TextOf(S().m_pSubPageText), "Page 1 / 2");
}

TEST_F(EnchantOddsTest, MissingOrbsAreNamedWhenNoResultText) {
    Info r;
    r.anBalls[4] = 0;
    Deliver(BuildInfo(r));
    EXPECT_EQ(TextOf(S().m_pMessage), "Not enough enchant orbs");
    EXPECT_FALSE(Enabled(S().m_pEnchant));
    // The orb is still missing in this second message, so the result text has to win over the orb
    // text.
    r.nResult = -2;
    r.nOpen = 0;
    Deliver(BuildInfo(r));
    EXPECT_EQ(TextOf(S().m_pMessage), "Too far from the Enchanter");
}

TEST_F(EnchantOddsTest, WithoutAnItemOnlyTheHintShows) {
    Info r;
    // Slot -1 alone means that no item is chosen; the other fields keep their defaults and still
    // must not show.
    r.nSlot = -1;
    Deliver(BuildInfo(r));
    EXPECT_TRUE(Shown(S().m_pHint));
    EXPECT_FALSE(Shown(S().m_pItemName));
    EXPECT_FALSE(Shown(S().m_pTakeOut));
    EXPECT_EQ(TextOf(S().m_pHint), "Click a weapon in your bag (take it off first if you wear it)");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Shown(S().m_apHeaders[0]));
}

} // namespace
