// The price-history window: bar heights against the week's largest day, the bars' order and texts, the
// reply for another item, the switch to a currency with sales, the currencies offered, and the one
// delayed request when two items are asked for quickly.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "trade/auction_amounts.h"
#include "trade/auction_board_fixture.h"
#include "trade/auction_price_history.h"

namespace {

using auctiontest::AuctionBoardTest;
using auctiontest::kBladeCode;
using auctiontest::kHerbCode;

// Checks the price history from its arithmetic up to the finished window. A table of values goes
// straight through AuctionHistoryBarHeight; the fixture's tests open the window for an item, let
// the delayed request go and feed replies to the handler. Statistics are indexed by currency (0
// Gold, 1 Cash, 2 Honor) and then by days back, while the bars run from six days ago to today. The
// window must be open for an item before its reply counts, and the list and board pages share in
// deciding which currencies are offered.
struct BarCase {
    const char* szName;
    int64_t nValue;
    int64_t nLargest;
    float fHeight;
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// its raw bytes.
void PrintTo(const BarCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Zero or less gives 2. Anything else gives the whole percent of the largest day, cut off and
// raised to at least 3, so a day with sales stands above one without: 49 of 1000 is 4.9 and gives
// 4. In the last cases value * 100 would not fit 64 bits. Half of kMax, rounded down, is just
// under 50 percent and gives 49; dividing the largest by 100 first would give 50.
const BarCase kBarCases[] = {
    {"NoSalesThatDay", 0, 1000, 2.0f},        {"NegativeAverage", -5, 1000, 2.0f},
    {"NoSalesAllWeek", 0, 0, 2.0f},           {"OnePercentIsRaisedToThree", 10, 1000, 3.0f},
    {"BelowOnePercent", 1, 1000, 3.0f},       {"ThreePercent", 30, 1000, 3.0f},
    {"FourPercentTruncated", 49, 1000, 4.0f}, {"Half", 500, 1000, 50.0f},
    {"TheLargestDay", 1000, 1000, 100.0f},    {"HugeAveragesDoNotOverflow", kMax, kMax, 100.0f},
    {"HugeHalf", kMax / 2, kMax, 49.0f},
};

class AuctionBarTest : public testing::TestWithParam<BarCase> {};

TEST_P(AuctionBarTest, HeightIsThePercentOfTheLargestDay) {
    // Exact comparison works because small whole numbers have an exact float form.
    EXPECT_EQ(AuctionHistoryBarHeight(GetParam().nValue, GetParam().nLargest), GetParam().fHeight);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Bars, AuctionBarTest, testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.szName); });

class AuctionHistoryTest : public AuctionBoardTest {
protected:
    // A page with a valid header and no sales in any currency; each test fills in only the figures
    // it is about.
    static MsgAuctionReply3974 History(int32_t nItem) {
        MsgAuctionReply3974 page{};
        page.m_header.m_wType = MSG_AuctionReply3974;
        page.m_header.m_wSize = sizeof(page);
        page.m_nItemCode = nItem;
        return page;
    }
    AuctionPriceHistoryControls& C() { return g_AuctionPriceHistoryControls; }
    // Opens the window for the item and lets its request go.
    void Open(int32_t nItem) {
        OpenAuctionPriceHistory(*m_pField, nItem);
        Advance(300);
        // The result is dropped on purpose: taking the messages here keeps the opening request out
        // of later checks.
        Sent();
    }
};

TEST_F(AuctionHistoryTest, TwoItemsWithinTheDelaySendOneRequestForTheSecond) {
    OpenAuctionPriceHistory(*m_pField, kHerbCode);
    Advance(200);
    OpenAuctionPriceHistory(*m_pField, kBladeCode);
    // The second opening starts the delay anew: 499 ms after the first opening and 299 after the
    // second, nothing has gone out.
    Advance(299);
    EXPECT_TRUE(BoardRequests().empty());
    Advance(1);
    const std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionPriceHistory);
    EXPECT_EQ(v[0].m_nArgA, kBladeCode);
    // The first item's request was replaced, not queued, so nothing follows later.
    Advance(1000);
    EXPECT_TRUE(BoardRequests().empty());
}

TEST_F(AuctionHistoryTest, BeforeTheReplyTheWindowIsLoading) {
    OpenAuctionPriceHistory(*m_pField, kHerbCode);
    EXPECT_TRUE(Shown(kAuctionPriceHistoryWindowId));
    EXPECT_EQ(Text(C().pTitle), "Price history, 7 days: Red Herb");
    EXPECT_EQ(Text(C().apLines[0]), "Loading...");
    EXPECT_EQ(Text(C().apLines[1]), "");
    EXPECT_EQ(Text(C().apValues[0]), "-");
    // Until figures arrive a bar has the height of a day without sales.
    EXPECT_EQ(C().apBars[3]->m_fHeight, ScaleAuctionY(2));
}

TEST_F(AuctionHistoryTest, ThePageShowsSevenBarsFromSixDaysAgoToToday) {
    Open(kHerbCode);
    MsgAuctionReply3974 page = History(kHerbCode);
    AuctionPriceStats& cash = page.m_aStats[1];
    // Today 1,000, yesterday nothing, two days ago 10 (1 %), six days ago 500.
    cash.m_anDayAverage[0] = 1000;
    cash.m_anDayAverage[2] = 10;
    cash.m_anDayAverage[6] = 500;
    cash.m_nWeekAverage = 503;
    cash.m_nLowest = 10;
    cash.m_nHighest = 1200;
    cash.m_nSales = 4;
    cash.m_nUnitsSold = 9;
    cash.m_nUnitsSoldToRequests = 2;
    cash.m_nCheapestListing = 1100;
    OnAuctionPriceHistoryReply(*m_pField, page);
    // Cash is shown from the start and has sales, so the currency stays.
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryCurrency, 1);
    EXPECT_EQ(Text(C().apLines[0]), "Average 503   Lowest 10   Highest 1,200");
    EXPECT_EQ(Text(C().apLines[1]), "4 sales, 9 units (2 to buy requests)");
    EXPECT_EQ(Text(C().apLines[2]), "Cheapest listing now: 1,100");
    EXPECT_EQ(Text(C().apLines[3]), "");
    // Entry n belongs to day 6 - n: 500 of 1000 gives 50, 10 gives 1 percent raised to 3, and
    // today is the largest with 100.
    const float afHeight[7] = {50, 2, 2, 2, 3, 2, 100};
    const char* aszValue[7] = {"500", "-", "-", "-", "10", "-", "1,000"};
    const char* aszDay[7] = {"6d ago", "5d ago", "4d ago", "3d ago", "2d ago", "1d ago", "Today"};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(C().apBars[n]->m_fHeight, ScaleAuctionY(afHeight[n])) << n;
        // Y grows downwards, so the top is the foot at 256 less the height: a bar of 50 starts at
        // 206.
        EXPECT_EQ(C().apBars[n]->m_fY, ScaleAuctionY(256 - afHeight[n])) << "the bars stand on one line " << n;
        EXPECT_EQ(Text(C().apValues[n]), aszValue[n]) << n;
        EXPECT_EQ(Text(C().apDays[n]), aszDay[n]) << n;
    }
}

TEST_F(AuctionHistoryTest, AReplyForAnotherItemChangesNothing) {
    Open(kHerbCode);
    MsgAuctionReply3974 page = History(kBladeCode);
    // Sales in the shown currency make sure the text would change if the page were taken by
    // mistake.
    page.m_aStats[1].m_nSales = 3;
    OnAuctionPriceHistoryReply(*m_pField, page);
    EXPECT_EQ(g_AuctionWindowState.m_bLastHistoryValid, 0);
    EXPECT_EQ(Text(C().apLines[0]), "Loading...");
}

TEST_F(AuctionHistoryTest, AShownCurrencyWithoutSalesSwitchesToTheFirstWithSales) {
    Open(kHerbCode);
    MsgAuctionReply3974 page = History(kHerbCode);
    // Cash is shown but has no sales, so the reply moves the window to Honor.
    page.m_aStats[2].m_nSales = 1;
    page.m_aStats[2].m_anDayAverage[0] = 40;
    OnAuctionPriceHistoryReply(*m_pField, page);
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryCurrency, 2);
    EXPECT_EQ(Caption(C().pCurrency), "Honor");
    EXPECT_TRUE(Visible(C().pCurrency)) << "Cash from the board and Honor from its sales";
    EXPECT_EQ(Text(C().apValues[6]), "40");
}

// With no sales anywhere there is nothing to switch to, and a single offered currency needs no
// button.
TEST_F(AuctionHistoryTest, NoSalesAtAllKeepsTheCurrencyAndSaysSo) {
    Open(kHerbCode);
    OnAuctionPriceHistoryReply(*m_pField, History(kHerbCode));
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryCurrency, 1);
    EXPECT_EQ(Text(C().apLines[0]), "No sales in the last 7 days");
    EXPECT_FALSE(Visible(C().pCurrency)) << "one currency offered";
}

// For the flags, -1 means that the page never arrives, which differs from 0, a page without
// currency bits. The expected results are indexed by currency.
struct OfferedCase {
    const char* szName;
    int32_t nListFlags;  // -1: no list page
    int32_t nBoardFlags; // -1: no board page
    int32_t nSalesIn;    // -1: no history page
    bool abOffered[3];
};
void PrintTo(const OfferedCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Without pages only Cash is offered. Bits from both pages are joined: 1 from the list is Gold and
// 4 from the board is Honor, which leaves Cash out. Sales in currency 0 add Gold to the default
// Cash.
const OfferedCase kOfferedCases[] = {
    {"NoPagesMeansCash", -1, -1, -1, {false, true, false}},
    {"AListPageWithNoBitsMeansAll", 0, -1, -1, {true, true, true}},
    {"ListGoldAndBoardHonor", 1, 4, -1, {true, false, true}},
    {"SalesAddTheirCurrency", -1, -1, 0, {true, true, false}},
};

// The fixture is already a test class, so the parameter comes in through the interface alone.
class AuctionOfferedTest : public AuctionHistoryTest, public testing::WithParamInterface<OfferedCase> {};

TEST_P(AuctionOfferedTest, TheCurrenciesOfferedComeFromThePagesAndTheSales) {
    const OfferedCase& c = GetParam();
    // Both pages are handed over before the window opens, and the sales after it, since a history
    // reply needs its item to be shown.
    if (c.nListFlags >= 0) {
        MsgAuctionList list{};
        list.m_nKind = kAuctionBrowse;
        list.m_dwFlags = uint32_t(c.nListFlags);
        OnAuctionListReply(*m_pField, list);
    }
    if (c.nBoardFlags >= 0) {
        MsgAuctionReply3973 board = Board(0);
        board.m_dwFlags = uint32_t(c.nBoardFlags);
        OnAuctionBoardReply(*m_pField, board);
    }
    Open(kHerbCode);
    if (c.nSalesIn >= 0) {
        MsgAuctionReply3974 page = History(kHerbCode);
        page.m_aStats[c.nSalesIn].m_nSales = 2;
        OnAuctionPriceHistoryReply(*m_pField, page);
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(IsPriceHistoryCurrency(n), c.abOffered[n]) << n;
    }
    // Numbers just outside the range on either side are answered with false.
    EXPECT_FALSE(IsPriceHistoryCurrency(3));
    EXPECT_FALSE(IsPriceHistoryCurrency(-1));
}

INSTANTIATE_TEST_SUITE_P(Currencies, AuctionOfferedTest, testing::ValuesIn(kOfferedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AuctionHistoryTest, TheCurrencyButtonStepsThroughTheOfferedOnes) {
    MsgAuctionReply3973 board = Board(0);
    board.m_dwFlags = 0x5u; // Gold and Honor
    OnAuctionBoardReply(*m_pField, board);
    Open(kHerbCode);
    // Cash is not on offer here, so the window opens on the first currency that is.
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryCurrency, 0);
    m_pField->OnAuctionControl(kAuctionHistoryCurrencyId);
    // The step from Gold passes over Cash to Honor, and the next one wraps round to Gold.
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryCurrency, 2);
    m_pField->OnAuctionControl(kAuctionHistoryCurrencyId);
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryCurrency, 0);
    m_pField->OnAuctionControl(kAuctionHistoryCloseId);
    EXPECT_FALSE(Shown(kAuctionPriceHistoryWindowId));
}

} // namespace
