// The world boss reward list of 4083: rank groups, reward texts and chances, the Rewards tab, the compact
// reward cells and the row tooltip, with a measurer of 7 pixels a byte.
#include <gtest/gtest.h>

#include <climits>

#include "ui/s_cursor.h"
#include "world_boss_fixture.h"

namespace {

using namespace bosstest;

// Fixture for the reward list tests. Its helpers read the global list and the window state, so a
// test first has to feed in messages through ReceiveRewards or Receive.
class WorldBossRewards : public WorldBossTest {
protected:
    // The item names are kept short because the expected texts and pixel widths further down are
    // built from them: item 11 with an amount of 3 must read "A x3".
    void SetUp() override {
        WorldBossTest::SetUp();
        NameItem(11, "A");
        NameItem(12, "B");
        NameItem(13, "Potion");
    }
    // The pairs come out in stored order, so comparing them also checks the order of the groups,
    // including that the last-hit group {-1, -1} stands after the numbered ranks.
    std::vector<std::pair<int32_t, int32_t>> Ranges() {
        std::vector<std::pair<int32_t, int32_t>> v;
        for (const WorldBossRewardGroup& g : g_WorldBossRewardList.groups) {
            v.emplace_back(g.first, g.last);
        }
        return v;
    }
    // Hidden lines are skipped because a line object may still hold the text of an earlier, longer
    // tooltip. An empty result means that no line is on show.
    std::vector<std::string> Tooltip() {
        std::vector<std::string> v;
        for (SText* p : St().tooltipLines) {
            if (Visible(p)) {
                v.push_back(TextOf(p));
            }
        }
        return v;
    }
};

// The first two ranges overlap at rank 1. Rank 1 is therefore covered by entries 0 and 1, ranks 2
// to 10 by entry 1 alone and ranks 11 to 99999 by entry 2, which makes three groups out of three
// entries.
const std::vector<Entry> kEdgeEntries = {
    {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1000000},
    {.nFirst = 1, .nLast = 10, .nKind = 4, .nItem = 11, .nAmount = 1},
    {.nFirst = 11, .nLast = 99999, .nKind = 4, .nItem = 12, .nAmount = 2, .nChance = 250},
};

// Follows one list from the message to the drawn tab: first the cut ranges, then the labels,
// colours and backgrounds, and last that control 62152 takes it all away again.
TEST_F(WorldBossRewards, ThreeRangesGiveThreeLabelledGroupsOnTheRewardsTab) {
    Receive(Ranking({.nFlags = 1}));
    ReceiveRewards(Rewards(kEdgeEntries));
    EXPECT_EQ(Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 10}, {11, 99999}}));
    m_pField->OnWorldBossControl(62153);
    // Every group gives a heading and then its rewards, with two spaces between rewards on a line.
    // A group that ends at 99999 is worded "and below" instead of naming its last rank.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Rank 1", "Gold 1,000,000  A", "Rank 2 - 10", "A",
                                                  "Rank 11 and below", "B x2 25%"}));
    // Labels 0 and 1 are the heading and the sure line of the first group, and label 5 is the
    // chance line of the third. The last two colours have to agree with the green and blue that
    // the footer explains.
    EXPECT_EQ(ColourOf(St().labels[0]), 0xFFF0C878u);
    EXPECT_EQ(ColourOf(St().labels[1]), 0xFF8CD46Au);
    EXPECT_EQ(ColourOf(St().labels[5]), 0xFF9CC0FFu);
    // Three groups take the backgrounds 0 to 2. Background 3 exists but has to stay hidden, since
    // the panels outlast the list they were last used for.
    EXPECT_TRUE(Visible(St().groupBackgrounds[2]));
    EXPECT_FALSE(Visible(St().groupBackgrounds[3]));
    EXPECT_EQ(TextOf(St().footer),
              "Green: sure, blue: chance. Mailed (/mail) after the kill; rewards for all included.");
    m_pField->OnWorldBossControl(62152);
    EXPECT_TRUE(Labels().empty()) << "the Ranking tab hides the reward blocks";
    EXPECT_FALSE(Visible(St().groupBackgrounds[0]));
}

// vRanges and vCovering run in parallel: vCovering[i] holds the indices into vEntries of the
// entries that apply to the ranks of vRanges[i].
struct GroupCase {
    const char* szName;
    std::vector<Entry> vEntries;
    std::vector<std::pair<int32_t, int32_t>> vRanges;
    std::vector<std::vector<int32_t>> vCovering;
};

// The fixture base already brings in the gtest test class, so the parameter is added with
// WithParamInterface. TestWithParam would bring in a second test base.
class WorldBossGroups : public WorldBossRewards, public testing::WithParamInterface<GroupCase> {};

// Ranges and covering entries are compared separately, so a group with the right ranks but the
// wrong rewards still fails. The entry indices are expected in ascending order.
TEST_P(WorldBossGroups, CutTheRanksWhereTheirRewardsChange) {
    ReceiveRewards(Rewards(GetParam().vEntries));
    EXPECT_EQ(Ranges(), GetParam().vRanges);
    std::vector<std::vector<int32_t>> v;
    for (const WorldBossRewardGroup& g : g_WorldBossRewardList.groups) {
        v.push_back(g.entries);
    }
    EXPECT_EQ(v, GetParam().vCovering);
}

// A new group starts wherever the set of covering entries changes: 1-5 with 1-3 inside it is cut
// after rank 3. Ranks 1-3 and 5-10 can have the same entry and still stay apart, because rank 4
// between them has one more, even though that one's item code is 0. A first rank of 0 drops the
// entry although its range reaches rank 5. Entries with a negative first rank share one group {-1,
// -1}, whatever the number. The last case has no rank after 2147483647, so stepping to last + 1 in
// 32 bits would overflow.
const GroupCase kGroupCases[] = {
    {.szName = "NestedRanges",
     .vEntries = {{.nFirst = 1, .nLast = 5, .nKind = 1, .nAmount = 1},
                  {.nFirst = 1, .nLast = 3, .nKind = 2, .nAmount = 1}},
     .vRanges = {{1, 3}, {4, 5}},
     .vCovering = {{0, 1}, {0}}},
    {.szName = "AGapFormsNoGroup",
     .vEntries = {{.nFirst = 1, .nLast = 2, .nKind = 1, .nAmount = 1},
                  {.nFirst = 5, .nLast = 6, .nKind = 1, .nAmount = 1}},
     .vRanges = {{1, 2}, {5, 6}},
     .vCovering = {{0}, {1}}},
    {.szName = "AdjacentSameEntriesMerge",
     .vEntries = {{.nFirst = 1, .nLast = 10, .nKind = 1, .nAmount = 1},
                  {.nFirst = 4, .nLast = 4, .nKind = 9, .nItem = 0}},
     .vRanges = {{1, 3}, {4, 4}, {5, 10}},
     .vCovering = {{0}, {0, 1}, {0}}},
    {.szName = "RankZeroAndInvertedRangesCountNowhere",
     .vEntries = {{.nFirst = 0, .nLast = 5, .nKind = 1, .nAmount = 1},
                  {.nFirst = 9, .nLast = 3, .nKind = 1, .nAmount = 1}},
     .vRanges = {},
     .vCovering = {}},
    {.szName = "NegativeFirstRanksAreTheLastHitGroup",
     .vEntries = {{.nFirst = -1, .nLast = 0, .nKind = 1, .nAmount = 1},
                  {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1},
                  {.nFirst = -5, .nLast = -5, .nKind = 2, .nAmount = 1}},
     .vRanges = {{1, 1}, {-1, -1}},
     .vCovering = {{1}, {0, 2}}},
    {.szName = "TheWidestRanksDoNotOverflow",
     .vEntries = {{.nFirst = 2147483647, .nLast = 2147483647, .nKind = 1, .nAmount = 1}},
     .vRanges = {{2147483647, 2147483647}},
     .vCovering = {{0}}},
};
// The case name becomes part of the test name, so gtest needs it to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossGroups, testing::ValuesIn(kGroupCases),
                         [](const testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.szName); });

// A count out of range discards the whole list; it is not cut down to the entries that are there.
// 48 is the largest count accepted and 49 is already refused, as are negative counts and the
// largest 32-bit value.
TEST_F(WorldBossRewards, EntryCountsOutsideTheTableGiveAnEmptyList) {
    for (int32_t nCount : {49, -2, 0x7FFFFFFF}) {
        ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1}}, "", nCount));
        EXPECT_TRUE(g_WorldBossRewardList.groups.empty()) << nCount;
        // The kept message itself is checked as well as the groups, because later readers go back
        // to it for the entries: the value at offset 12 must be 0 after a refused count.
        EXPECT_EQ(GetMsgU32(g_WorldBossRewardList.message, 12), 0u) << nCount;
    }
    ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1}}, "", 48));
    EXPECT_EQ(g_WorldBossRewardList.groups.size(), 1u) << "48 entries are read, the unused ones cover nothing";
}

// Entries without an nChance are expected in vSure and those with one in vChance. The two are
// never added together, even for the same item.
struct TextCase {
    const char* szName;
    std::vector<Entry> vEntries;
    std::vector<std::string> vSure;
    std::vector<std::string> vChance;
};

class WorldBossRewardTexts : public WorldBossRewards, public testing::WithParamInterface<TextCase> {};

TEST_P(WorldBossRewardTexts, AreSummedMergedAndGivenTheirChance) {
    ReceiveRewards(Rewards(GetParam().vEntries));
    // BuildRewardTextLines gets indices, not entries, so the list has to be received first.
    // Passing every index bypasses the rank groups and tests the wording alone.
    std::vector<int32_t> vAll;
    for (size_t i = 0; i < GetParam().vEntries.size(); ++i) {
        vAll.push_back(int32_t(i));
    }
    const RewardTextLines lines = BuildRewardTextLines(vAll);
    EXPECT_EQ(lines.sure, GetParam().vSure);
    EXPECT_EQ(lines.chance, GetParam().vChance);
}

// Amounts of one kind or item are summed: 1 + 2 of item 11 give "A x3", while the one with chance
// 500 stays apart as "A 50%", and an amount of 1 is not written. The order is currencies, items,
// then descriptions, however the entries arrive. An unknown kind is read as an item, so kind 99
// with item 12 gives "B", while item codes -1, 0 and 10000 give no text. Sums of 0 or less vanish.
// Twice 2147483647 is 4,294,967,294, which a signed 32-bit sum could not hold.
const TextCase kTextCases[] = {
    {.szName = "SameItemCountsMergeChanceStaysApart",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 11, .nAmount = 1},
                  {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 11, .nAmount = 2},
                  {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 11, .nAmount = 1, .nChance = 500}},
     .vSure = {"A x3"},
     .vChance = {"A 50%"}},
    {.szName = "CurrenciesSumFirstThenItemsThenTheRest",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 5, .szDescription = "Title: Slayer"},
                  {.nFirst = 1, .nLast = 1, .nKind = 3, .nAmount = 20},
                  {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 13, .nAmount = 5},
                  {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1500},
                  {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 500},
                  {.nFirst = 1, .nLast = 1, .nKind = 2, .nAmount = 7, .nChance = 125}},
     .vSure = {"Gold 2,000", "Honor 20", "Potion x5", "Title: Slayer"},
     .vChance = {"Cash 7 12.5%"}},
    {.szName = "AnEmptyDescriptionIsARandomItem",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 5}, {.nFirst = 1, .nLast = 1, .nKind = 5, .nChance = 300}},
     .vSure = {"Random item"},
     .vChance = {"Random item 30%"}},
    {.szName = "UnknownKindsAreItemsAndBadCodesGiveNothing",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 99, .nItem = 12, .nAmount = 1},
                  {.nFirst = 1, .nLast = 1, .nKind = -4, .nItem = 0, .nAmount = 1},
                  {.nFirst = 1, .nLast = 1, .nKind = 0, .nItem = 10000, .nAmount = 2},
                  {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = -1, .nAmount = 2},
                  {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 10000, .nAmount = 2}},
     .vSure = {"B"},
     .vChance = {}},
    {.szName = "NonPositiveSumsAreLeftOut",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = -5},
                  {.nFirst = 1, .nLast = 1, .nKind = 2, .nAmount = 0}},
     .vSure = {},
     .vChance = {}},
    {.szName = "SumsDoNotOverflow",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 2147483647},
                  {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 2147483647}},
     .vSure = {"Gold 4,294,967,294"},
     .vChance = {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossRewardTexts, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& i) { return std::string(i.param.szName); });

TEST(WorldBossChances, ReadAsTenthsOfAPercent) {
    // The fraction is left out when it is zero, so 300 gives "30%". The values from -1 to -9
    // matter because -5 / 10 is 0 in C++ and the minus sign would be lost with it. INT32_MIN has
    // no positive counterpart in 32 bits, so simply negating it would overflow.
    const std::pair<int32_t, const char*> aCases[] = {{125, "12.5%"},
                                                      {300, "30%"},
                                                      {5, "0.5%"},
                                                      {0, "0%"},
                                                      {999, "99.9%"},
                                                      {-15, "-1.5%"},
                                                      {-5, "-0.5%"},
                                                      {-1, "-0.1%"},
                                                      {-10, "-1%"},
                                                      {-9, "-0.9%"},
                                                      {INT32_MIN, "-214748364.8%"},
                                                      {INT32_MAX, "214748364.7%"}};
    for (const auto& [nChance, szText] : aCases) {
        EXPECT_EQ(FormatChancePercent(nChance), szText) << nChance;
    }
}

// fWidth is the room for the line in pixels. With the measurer's 7 pixels a byte it decides which
// amounts survive in szLine.
struct CompactCase {
    const char* szName;
    std::vector<Entry> vEntries;
    float fWidth;
    const char* szLine;
};

class WorldBossCompactCells : public WorldBossRewards, public testing::WithParamInterface<CompactCase> {};

TEST_P(WorldBossCompactCells, DropAmountsUntilTheLineFits) {
    ReceiveRewards(Rewards(GetParam().vEntries));
    EXPECT_EQ(BuildCompactRewardLine(1, false, GetParam().fWidth), GetParam().szLine);
}

// Two currencies and two items: the currencies are written out, and the items become the "+2",
// which counts the one with a chance of 10 like the sure one.
const std::vector<Entry> kFourRewards = {
    {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 5000000},
    {.nFirst = 1, .nLast = 1, .nKind = 2, .nAmount = 1234},
    {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 11, .nAmount = 1},
    {.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 12, .nAmount = 1, .nChance = 10}};
// Amounts are dropped from the end: one pixel short of 119, cash goes and "G 5M  +2" remains, 8
// bytes or 56 pixels. At 55 gold goes too, and the count stays even where it does not fit. Whole
// millions are shortened to M, so 2,500,000 is written in full and 1,000,000,000 becomes "1,000M".
// A rank without a group gives an empty line, not "+0".
const CompactCase kCompactCases[] = {
    // "G 5M  C 1,234  +2" is 17 bytes, 119 pixels.
    {.szName = "AllFits", .vEntries = kFourRewards, .fWidth = 119, .szLine = "G 5M  C 1,234  +2"},
    {.szName = "CashDropped", .vEntries = kFourRewards, .fWidth = 118, .szLine = "G 5M  +2"},
    {.szName = "OnlyTheCount", .vEntries = kFourRewards, .fWidth = 55, .szLine = "+2"},
    {.szName = "NothingFitsStillTheCount", .vEntries = kFourRewards, .fWidth = 1, .szLine = "+2"},
    {.szName = "NotAWholeMillion",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 2500000}},
     .fWidth = 500,
     .szLine = "G 2,500,000"},
    {.szName = "AThousandMillion",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1000000000}},
     .fWidth = 500,
     .szLine = "G 1,000M"},
    {.szName = "BelowOneMillion",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 3, .nAmount = 999999}},
     .fWidth = 500,
     .szLine = "H 999,999"},
    {.szName = "NoAmountsOnlyTheCount",
     .vEntries = {{.nFirst = 1, .nLast = 1, .nKind = 4, .nItem = 11, .nAmount = 1}},
     .fWidth = 500,
     .szLine = "+1"},
    {.szName = "RankOneHasNoGroup",
     .vEntries = {{.nFirst = 2, .nLast = 3, .nKind = 1, .nAmount = 5}},
     .fWidth = 500,
     .szLine = ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossCompactCells, testing::ValuesIn(kCompactCases),
                         [](const testing::TestParamInfo<CompactCase>& i) { return std::string(i.param.szName); });

TEST_F(WorldBossRewards, WithoutAListTheCellsShowTheServersTextCutToTheColumn) {
    // The reward column is 520 - 327.2 = 192.8 pixels: 27 bytes of 7 pixels.
    Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}, {"Bob", 9, 4, ""}}}));
    // 27 bytes take 189 pixels and a 28th would make 196, more than the 192.8 of the column.
    EXPECT_EQ(TextOf(St().cells[0][4]), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
    EXPECT_EQ(TextOf(St().cells[1][4]), "") << "no reward text, no cell";
    m_pField->OnWorldBossControl(62153);
    EXPECT_EQ(Labels(), std::vector<std::string>{"No reward list from the server."});
    EXPECT_FALSE(Visible(St().noBossText));
}

TEST_F(WorldBossRewards, ADoubleByteRewardIsCutBeforeItsCharacter) {
    // 26 single bytes and a two-byte character at 26..27 (28 bytes, 196 pixels): the character goes whole.
    Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xb0\xa1"}}}));
    // 27 bytes would still fit, but the 27th is the first half of the character. Keeping it would
    // leave a lone lead byte at the end of the text, so the cut moves back to 26.
    EXPECT_EQ(TextOf(St().cells[0][4]), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// The last hitter is found by comparing the name sent with the reward list to the names in the
// ranking rows. Both rows share the gold of ranks 1 to 3, and Bob's cell also counts the last-hit
// potion as "+1". The server's own text "x" no longer appears.
TEST_F(WorldBossRewards, TheListMakesTheCellsCompactAndNamesTheLastHitter) {
    ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 3, .nKind = 1, .nAmount = 3000000},
                            {.nFirst = -1, .nLast = -1, .nKind = 4, .nItem = 13, .nAmount = 1}},
                           "Bob"));
    Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5, "x"}, {"Bob", 9, 4, "x"}}}));
    EXPECT_EQ(TextOf(St().cells[0][4]), "G 3M");
    EXPECT_EQ(TextOf(St().cells[1][4]), "G 3M  +1");
}

TEST_F(WorldBossRewards, TheLastHittersTooltipAddsALastHitSection) {
    ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 3, .nKind = 1, .nAmount = 3000000},
                            {.nFirst = 1, .nLast = 3, .nKind = 4, .nItem = 12, .nAmount = 2, .nChance = 100},
                            {.nFirst = -1, .nLast = -1, .nKind = 4, .nItem = 13, .nAmount = 1}},
                           "Bob"));
    Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5, "x"}, {"Bob", 9, 4, "x"}}}));
    // The first argument is the row index, not the rank: row 1 is Bob at rank 2. The last-hit
    // rewards get a section of their own with its own "Sure" heading and are not merged into the
    // rewards of the rank.
    ShowWorldBossRewardTooltip(1, 700, 300);
    EXPECT_EQ(Tooltip(), (std::vector<std::string>{"Rank 2", "Sure", "Gold 3,000,000", "Chance", "B x2 10%", "Last hit",
                                                   "Sure", "Potion"}));
    EXPECT_TRUE(Visible(St().tooltipBack));
    ShowWorldBossRewardTooltip(0, 700, 300);
    EXPECT_EQ(Tooltip(), (std::vector<std::string>{"Rank 1", "Sure", "Gold 3,000,000", "Chance", "B x2 10%"}));
    // Rows outside the kept rows, and row -1, hide it.
    ShowWorldBossRewardTooltip(2, 700, 300);
    // The ranking has two rows, so row 2 is the first one past the end. It has to clear the
    // tooltip of row 0 that is still showing.
    EXPECT_TRUE(Tooltip().empty());
    EXPECT_FALSE(Visible(St().tooltipBack));
    ShowWorldBossRewardTooltip(25, 700, 300);
    EXPECT_FALSE(Visible(St().tooltipFrame));
}

TEST_F(WorldBossRewards, TheTooltipSitsLeftOfTheMouseAndStaysInsideTheWindow) {
    ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 5}}));
    Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5, "x"}}}));
    // The mouse position is passed in screen coordinates, while the panels are placed relative to
    // the window. That is why the window's corner is added to the arguments and missing from the
    // expected values.
    const float wx = St().window->m_fX, wy = St().window->m_fY;
    ShowWorldBossRewardTooltip(0, wx + 400, wy + 100);
    // The tooltip is 270 wide and ends 14 left of the mouse, so a mouse at 400 puts it at 116.
    // Vertically it starts 12 below the mouse, and the frame reaches one pixel further out.
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fX, 400 - 270 - 14);
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fY, 112);
    // Three lines of 12 + 10 - 6 = 16: H = 10 + 48.
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fHeight, 58);
    EXPECT_FLOAT_EQ(St().tooltipFrame->m_fX, 400 - 270 - 14 - 1);
    // At x 100 the left placement would start at -184, so the tooltip changes sides and starts 18
    // right of the mouse. At y 590 it would start at 602, and the lower limit pulls it up to 536.
    ShowWorldBossRewardTooltip(0, wx + 100, wy + 590);
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fX, 118) << "too far left: right of the mouse";
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fY, 598 - 4 - 58);
    // A mouse above the window would give -88; the upper limit holds the tooltip at 32.
    ShowWorldBossRewardTooltip(0, wx + 400, wy - 100);
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fY, 32);
}

TEST_F(WorldBossRewards, TheOwnGroupIsHighlightedOnlyWithARankAndARewardText) {
    ReceiveRewards(Rewards(
        {{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 5}, {.nFirst = 2, .nLast = 5, .nKind = 1, .nAmount = 3}}));
    // Own rank 3 falls into the second group, ranks 2 to 5, so background 1 is the one that must
    // change colour.
    Receive(Ranking({.nFlags = 1, .nOwnRank = 3, .szOwnReward = "Gold 3"}));
    m_pField->OnWorldBossControl(62153);
    EXPECT_EQ(St().groupBackgrounds[0]->m_Sprite.m_dwColor, 0xFF25201Au);
    EXPECT_EQ(St().groupBackgrounds[1]->m_Sprite.m_dwColor, 0xFF3A2F20u);
    EXPECT_TRUE(Visible(St().yourRankTag));
    EXPECT_EQ(TextOf(St().yourRankTag), "Your rank");
    // The own block is two lines high although it has one reward line: 2 x (22 - 4) + 8.
    EXPECT_FLOAT_EQ(St().groupBackgrounds[1]->m_fHeight, 44);
    EXPECT_FLOAT_EQ(St().groupBackgrounds[0]->m_fHeight, 26);
    // The same rank with an empty reward text takes the highlight and the tag away. The Rewards
    // tab is still open here, so a new ranking message has to refresh it without another click.
    Receive(Ranking({.nFlags = 1, .nOwnRank = 3, .szOwnReward = ""}));
    EXPECT_EQ(St().groupBackgrounds[1]->m_Sprite.m_dwColor, 0xFF25201Au);
    EXPECT_FALSE(Visible(St().yourRankTag));
}

TEST_F(WorldBossRewards, GroupsThatDoNotFitAreLeftOut) {
    // Each rank gets an entry of its own, so no two neighbouring ranks have the same covering and
    // twelve entries make twelve groups.
    std::vector<Entry> v;
    for (int32_t i = 0; i < 12; ++i) {
        v.push_back({.nFirst = i + 1, .nLast = i + 1, .nKind = 1, .nAmount = i + 1});
    }
    ReceiveRewards(Rewards(v));
    Receive(Ranking({.nFlags = 1}));
    m_pField->OnWorldBossControl(62153);
    EXPECT_EQ(g_WorldBossRewardList.groups.size(), 12u);
    EXPECT_EQ(Labels().size(), 20u) << "ten groups of a label and a line";
    // Every background is in use, so there is no spare panel for the two groups that are left
    // over. The list itself still keeps all twelve.
    for (SPanel* p : St().groupBackgrounds) {
        EXPECT_TRUE(Visible(p));
    }
}

} // namespace

namespace {

using namespace bosstest;

// Tests hovering through a real cursor object and Frame() instead of calling
// ShowWorldBossRewardTooltip directly.
class WorldBossHover : public WorldBossRewards {
protected:
    void SetUp() override {
        WorldBossRewards::SetUp();
        m_pCursor = std::make_unique<SCursor>(-2, 0, 0, 16, 16);
        // The list covers ranks 1 and 2 while the reward texts are in rows 0 and 2. The two differ
        // on purpose of the checks: row 1 has a group but no text, row 2 a text but no group, and
        // it is the text that decides whether a row can be hovered.
        ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 2, .nKind = 1, .nAmount = 5}}));
        Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5, "x"}, {"Bob", 9, 4, ""}, {"Cid", 8, 3, "y"}}}));
        Frame();
    }
    void TearDown() override {
        // Without the reset the cursor would live until the fixture object is destroyed, which is
        // after the base class has torn down its state.
        m_pCursor.reset();
        WorldBossRewards::TearDown();
    }
    // The mouse over row r's reward cell, dx right of the cell's start.
    void PointAtRow(int32_t r, float dx = 4) {
        // The x comes from the reward cell and the y from the row's background, 2 pixels below its
        // top edge. Both are relative to the window, so its position is added to get the screen
        // position the cursor uses.
        SText* pCell = St().cells[r][4];
        SPanel* pBack = St().rowBackgrounds[r];
        m_pCursor->SetPosition(St().window->m_fX + pCell->m_fX + dx, St().window->m_fY + pBack->m_fY + 2);
    }
    std::unique_ptr<SCursor> m_pCursor;
};

TEST_F(WorldBossHover, TheRewardCellUnderTheMouseShowsItsTooltipUntilTheMouseLeaves) {
    // Moving the cursor changes nothing in the window by itself; the hovered row is looked at
    // after the next Frame(), so each move is followed by one.
    PointAtRow(0);
    Frame();
    EXPECT_EQ(St().hoveredRow, 0);
    EXPECT_TRUE(Visible(St().tooltipBack));
    // Remembered to measure the movement: the offset in the cell goes from 4 to 30, so the tooltip
    // must shift by 26.
    const float fTooltipX = St().tooltipBack->m_fX;
    PointAtRow(0, 30);
    Frame();
    EXPECT_FLOAT_EQ(St().tooltipBack->m_fX, fTooltipX + 26) << "the tooltip follows the mouse";
    PointAtRow(1);
    Frame();
    EXPECT_EQ(St().hoveredRow, -1) << "a row without a reward text";
    EXPECT_FALSE(Visible(St().tooltipBack));
    PointAtRow(2, -1);
    Frame();
    EXPECT_EQ(St().hoveredRow, -1) << "left of the reward cell";
    PointAtRow(2);
    Frame();
    EXPECT_EQ(St().hoveredRow, 2);
    // The mouse stays where row 2 was, so the hover has to end because of the change of tab and
    // not because the mouse moved.
    m_pField->OnWorldBossControl(62153);
    Frame();
    EXPECT_EQ(St().hoveredRow, -1) << "none on the Rewards tab";
    EXPECT_FALSE(Visible(St().tooltipFrame));
}

} // namespace
