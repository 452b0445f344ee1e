// The buy-request board: the Requests, Prices and My requests buttons with their throttle and delay, the
// rows and their buttons, the board results, and every request the board's windows send, byte for byte.
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/string_table.h"
#include "trade/auction_board.h"
#include "trade/auction_board_fixture.h"

namespace {

using auctiontest::AuctionBoardTest;
using auctiontest::Expected80;
using auctiontest::kBladeCode;
using auctiontest::kHerbCode;

// Drives the buy-request board as a player and the server would, and checks the shown texts and
// the requests sent. A test usually fills the board through EnterBoard with a built page, presses
// controls or delivers a reply, moves time on and reads the requests. Adding to g_nGameTime just
// moves the clock past the throttle, while Advance also lets delayed requests go out. Reading the
// sent messages consumes them, so a second read shows what came after the first. The result and
// confirm suites reuse this fixture with a table row per case.
class AuctionBoardPageTest : public AuctionBoardTest {
protected:
    // The board's rows: own item request, another's item request, own gear request, another's gear request
    // from the same computer.
    static MsgAuctionReply3973 MixedBoard() {
        // The built rows carry request ids counting up from 2001, so row 2 is request 2003 and row
        // 3 is 2004; the tests below rely on this.
        MsgAuctionReply3973 page = Board(4);
        page.m_aRows[0].m_dwFlags = kAuctionRequestOwn;
        page.m_aRows[2].m_dwFlags = kAuctionRequestOwn | kAuctionRequestGear;
        page.m_aRows[2].m_nItemCode = kBladeCode;
        // For a gear row the quantity field is shown as the refine, and the quantity left as the
        // number after it: "Gear +7: 2". An item row shows the same two fields as left and total,
        // such as "Wants 4 / 10" for row 1.
        page.m_aRows[2].m_nQuantity = 7;
        page.m_aRows[2].m_nQuantityLeft = 2;
        page.m_aRows[3].m_dwFlags = kAuctionRequestGear | kAuctionRequestSameComputer;
        page.m_aRows[3].m_nItemCode = kBladeCode;
        page.m_aRows[3].m_nQuantity = 7;
        page.m_aRows[1].m_nQuantityLeft = 4;
        return page;
    }
    AuctionRowControls& Row(int j) { return g_AuctionWindowControls.aRows[j]; }
    // The bytes of the one board request sent since the last call.
    std::vector<uint8_t> OneBoardRequest() {
        std::vector<std::vector<uint8_t>> vAll;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == MSG_AuctionRequest3972) {
                vAll.push_back(v);
            }
        }
        EXPECT_EQ(vAll.size(), 1u);
        // EXPECT_EQ reports a failure but does not stop the function, so an empty list must return
        // here before its first element is touched.
        if (vAll.empty()) {
            return {};
        }
        vAll[0][2] = vAll[0][3] = 0; // the sender's scramble key and check
        return vAll[0];
    }
};

TEST_F(AuctionBoardPageTest, RequestsTwiceQuicklySendsOneAndNothingWhileShown) {
    g_AuctionWindowState.m_bRequestsOpen = 1;
    std::strcpy(g_AuctionWindowState.m_szSearchText, "herb");
    m_pField->OnAuctionControl(kAuctionRequestsTabId);
    // Byte 12 holds the request kind, here 30, and the search text starts at byte 56. The number
    // is "herb" read as a little-endian integer: 'h' 0x68 is the lowest byte and 'b' 0x62 the
    // highest.
    EXPECT_EQ(OneBoardRequest(),
              Expected80(MSG_AuctionRequest3972, g_nGameTime).I32(12, 30).I32(20, -1).I32(56, 0x62726568).Get());
    EXPECT_EQ(g_AuctionWindowState.m_nListKind, kAuctionListBoard);
    // The second press comes 100 ms after the first, and the third a full second later. The third
    // shows that the shown board itself stops the request and not just the throttle.
    g_nGameTime += 100;
    m_pField->OnAuctionControl(kAuctionRequestsTabId);
    g_nGameTime += 1000;
    m_pField->OnAuctionControl(kAuctionRequestsTabId);
    EXPECT_TRUE(BoardRequests().empty()) << "the board is already shown";
}

TEST_F(AuctionBoardPageTest, RequestsWithinTheThrottleOfAnotherRequestSendsNothing) {
    g_AuctionWindowState.m_bRequestsOpen = 1;
    // The refresh starts the throttle that the next press runs into; its own message is then
    // thrown away.
    m_pField->OnAuctionControl(kAuctionRefreshId);
    Sent();
    g_nGameTime += 399;
    m_pField->OnAuctionControl(kAuctionRequestsTabId);
    EXPECT_TRUE(BoardRequests().empty());
    // A refused press must not switch the list kind either, or the window would wait for a board
    // page nobody asked for.
    EXPECT_EQ(g_AuctionWindowState.m_nListKind, kAuctionBrowse);
}

TEST_F(AuctionBoardPageTest, MyRequestsAsksLaterAndTwoPressesAskOnce) {
    EnterBoard(Board(2));
    m_pField->OnAuctionControl(kAuctionMyRequestsId);
    Advance(100);
    // The second press restarts the 300 ms delay: the request goes out 400 ms after the first
    // press and 300 ms after the second, and it carries the state at that moment.
    m_pField->OnAuctionControl(kAuctionMyRequestsId);
    Advance(299);
    EXPECT_TRUE(BoardRequests().empty());
    Advance(1);
    std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBoardAll) << "toggled back before the request went";
    EXPECT_EQ(Caption(g_AuctionWindowControls.pMyRequests), "My requests");
    g_nGameTime += 1000;
    m_pField->OnAuctionControl(kAuctionMyRequestsId);
    EXPECT_EQ(Caption(g_AuctionWindowControls.pMyRequests), "All requests");
    Advance(299);
    EXPECT_TRUE(BoardRequests().empty());
    Advance(1);
    v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBoardOwn);
}

TEST_F(AuctionBoardPageTest, TheBoardPagesByItsOwnPageCount) {
    MsgAuctionReply3973 page = Board(8);
    // Pages count from 0 in the messages, so with two pages the last one is 1. Next asks at once,
    // without the delay that My requests has.
    page.m_nPageCount = 2;
    EnterBoard(page);
    m_pField->OnAuctionControl(kAuctionNextId);
    std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBoardAll);
    EXPECT_EQ(v[0].m_nArgD, 1) << "the second page";
    // The reply moves the window to the last page. From there Next sends nothing, although the
    // clock is well past the throttle.
    page.m_nPage = 1;
    OnAuctionBoardReply(*m_pField, page);
    g_nGameTime += 1000;
    m_pField->OnAuctionControl(kAuctionNextId);
    EXPECT_TRUE(BoardRequests().empty()) << "there is no third page";
    m_pField->OnAuctionControl(kAuctionPrevId);
    v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nArgD, 0);
}

// The page and the page count are the server's: the shown number and the steps stay sound at the ends of
// their type, and a step never leaves the pages there are.
TEST_F(AuctionBoardPageTest, TheBoardTakesAnyPageTheServerSends) {
    struct Case {
        int32_t nPage, nPageCount;
        const char* szText;
        std::vector<int32_t> vPrevious, vNext;
    };
    // The shown number is the page plus one, held at INT32_MAX because adding one there would
    // overflow; INT32_MIN shows as -2147483647. A page count below 1 shows as 1. A step is sent
    // just when its target is an existing page: from -1 Next asks for 0 and Previous asks for
    // nothing.
    const Case aCases[] = {
        {INT32_MAX, INT32_MAX, "Page 2147483647 / 2147483647", {INT32_MAX - 1}, {}},
        {INT32_MIN, 2, "Page -2147483647 / 2", {}, {}},
        {-1, 2, "Page 0 / 2", {}, {0}},
        {0, INT32_MIN, "Page 1 / 1", {}, {}},
    };
    EnterBoard(Board(0));
    for (const Case& c : aCases) {
        for (const int32_t nControl : {kAuctionPrevId, kAuctionNextId}) {
            // The page is delivered afresh for each button, so the second press does not start
            // from where the first one led.
            MsgAuctionReply3973 page = Board(0);
            page.m_nPage = c.nPage;
            page.m_nPageCount = c.nPageCount;
            m_pManager->DispatchPacket(MSG_AuctionReply3973, reinterpret_cast<const uint8_t*>(&page));
            EXPECT_EQ(Text(g_AuctionWindowControls.pPageText), c.szText);
            // Moves past the throttle, so a missing request can be put down to the page limits
            // alone.
            g_nGameTime += 1000;
            Sent();
            m_pField->OnAuctionControl(nControl);
            std::vector<int32_t> vAsked;
            for (const MsgAuctionRequest3972& r : BoardRequests()) {
                vAsked.push_back(r.m_nArgD);
            }
            EXPECT_EQ(vAsked, nControl == kAuctionPrevId ? c.vPrevious : c.vNext) << c.szText;
            g_nGameTime += 1000;
        }
    }
}

TEST_F(AuctionBoardPageTest, RowsShowTheirKindAndSameComputerRowsHaveNoButton) {
    EnterBoard(MixedBoard());
    EXPECT_EQ(Text(g_AuctionWindowControls.pInfo), "Requests 0 / 10");
    EXPECT_EQ(Text(g_AuctionWindowControls.pPageText), "Page 1 / 1");
    struct {
        const char* szSecond;
        const char* szSecondPrice;
        const char* szButton;
        bool bButton;
    } const expected[] = {{"Your request", "Wants 10 / 10", "Cancel", true},
                          {"Buyer: Buyer", "Wants 4 / 10", "Sell", true},
                          {"Your request", "Gear +7: 2", "Offers", true},
                          {"Buyer: Buyer (same computer)", "Gear +7", "Offer", false}};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(Text(Row(j).pSecond), expected[j].szSecond) << j;
        EXPECT_EQ(Text(Row(j).pSecondPrice), expected[j].szSecondPrice) << j;
        EXPECT_EQ(Caption(Row(j).pAction), expected[j].szButton) << j;
        EXPECT_EQ(Visible(Row(j).pAction), expected[j].bButton) << j;
        EXPECT_FALSE(Visible(Row(j).pBuyNow)) << j;
        EXPECT_EQ(Text(Row(j).pUnit), "1:00") << j;
    }
    EXPECT_EQ(Text(Row(1).pName), "Red Herb");
    EXPECT_EQ(Text(Row(1).pPrice), "100 Gold");
    EXPECT_EQ(Colour(Row(3).pSecond), kAuctionWarningColour);
    EXPECT_EQ(Colour(Row(1).pSecond), kAuctionSecondaryColour);
    // The page has four rows, so the panel of the fifth screen row must be hidden.
    EXPECT_FALSE(Visible(Row(4).pPanel));
}

TEST_F(AuctionBoardPageTest, AnEmptyPageSaysSoAndAMissingPageShowsNothing) {
    g_AuctionWindowState.m_bRequestsOpen = 1;
    m_pField->OnAuctionControl(kAuctionRequestsTabId);
    // The board is in view but no page has come yet, so the texts stay blank. "No requests"
    // appears only after a page with zero rows, which keeps waiting and empty apart.
    EXPECT_EQ(Text(g_AuctionWindowControls.pInfo), "");
    EXPECT_EQ(Text(g_AuctionWindowControls.pPageText), "");
    EXPECT_EQ(Text(Row(0).pName), "");
    OnAuctionBoardReply(*m_pField, Board(0));
    EXPECT_EQ(Text(Row(0).pName), "No requests");
    EXPECT_EQ(Colour(Row(0).pName), kAuctionSecondaryColour);
}

TEST_F(AuctionBoardPageTest, APageWithRowsOutsideZeroToEightIsDropped) {
    EnterBoard(Board(2));
    MsgAuctionReply3973 page = Board(2);
    page.m_nRows = 9;
    // This value marks the bad page: the stored count staying at 0 shows that the page was dropped
    // whole, not merely cut to eight rows.
    page.m_nOwnRequests = 5;
    OnAuctionBoardReply(*m_pField, page);
    EXPECT_EQ(g_AuctionWindowState.m_LastBoard.m_nOwnRequests, 0);
}

TEST_F(AuctionBoardPageTest, RowButtonsServeCancelOrAskForOffers) {
    MsgAuctionReply3973 page = MixedBoard();
    EnterBoard(page);
    // Row 2 is the player's own gear request, so its button asks for the offers of request 2003
    // directly.
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 2);
    std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionGearOffers);
    EXPECT_EQ(v[0].m_nArgA, 2003);
    g_nGameTime += 1000;
    // Row 0 is the player's own item request. Its button opens a confirm box first, and the cancel
    // request leaves when that box's code is confirmed.
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 0);
    ASSERT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), kAuctionConfirmCancelRequest);
    m_pField->OnAuctionRequestConfirm(kAuctionConfirmCancelRequest);
    v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionCancelRequest);
    EXPECT_EQ(v[0].m_nArgA, 2001);
    g_nGameTime += 1000;
    // Row 1 belongs to another player, so its button opens the sell window for request 2002. Slot
    // -1 means that no item has been chosen yet.
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 1);
    EXPECT_TRUE(Shown(kAuctionSellToRequestWindowId));
    EXPECT_EQ(g_AuctionWindowState.m_SellRequest.m_nRequestId, 2002);
    EXPECT_EQ(g_AuctionWindowState.m_nSellSlot, -1);
}

TEST_F(AuctionBoardPageTest, ServingOutsideATownIsRefused) {
    MsgAuctionReply3973 page = MixedBoard();
    // The flag comes with the page, so serving is refused from the last reply with a notice, and
    // the sell window stays shut.
    page.m_bCanServe = 0;
    EnterBoard(page);
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 1);
    EXPECT_EQ(Notice(), "Only in a town");
    EXPECT_FALSE(Shown(kAuctionSellToRequestWindowId));
}

TEST_F(AuctionBoardPageTest, ClickingARowOpensItsPriceHistoryOrItsOffers) {
    EnterBoard(MixedBoard());
    EXPECT_TRUE(m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 1));
    EXPECT_TRUE(Shown(kAuctionPriceHistoryWindowId));
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryItem, kHerbCode);
    // Row 3 is a gear row, so a click on it asks for its offers even though its button is hidden.
    // That is the one request found below: the price history of the first click goes out after a
    // delay, and no time passes here.
    EXPECT_TRUE(m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 3));
    std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionGearOffers);
    EXPECT_EQ(v[0].m_nArgA, 2004);
    EXPECT_FALSE(m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 4)) << "below the row count only";
}

TEST_F(AuctionBoardPageTest, PricesLoadsTheTableFirst) {
    EnterBoard(Board(1));
    m_pField->OnAuctionControl(kAuctionPricesId);
    EXPECT_EQ(Notice(), "Loading...");
    // Kind 36 asks the server for the item table. The press has to be repeated once the table is
    // there; it then opens the item choice through the pending input code and sends no new table
    // request.
    EXPECT_EQ(OneBoardRequest(), Expected80(MSG_AuctionRequest3972, g_nGameTime).I32(12, 36).Get());
    g_AuctionWindowState.m_bItemTableLoaded = 1;
    m_pField->OnAuctionControl(kAuctionPricesId);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7010);
    EXPECT_EQ(g_AuctionWindowState.m_nPickPurpose, 1);
}

TEST_F(AuctionBoardPageTest, ResultOneClosesTheBoardAndAsksForTheBrowsePage) {
    EnterBoard(Board(1));
    MsgAuctionReply3970 reply{};
    reply.m_nKind = kAuctionSellToRequest;
    // Result 1 shuts the whole board, whatever the player was doing: the list falls back to
    // Browse, the Requests tab disappears, and exactly one message goes out, the request for the
    // browse page.
    reply.m_nResult = 1;
    OnAuctionActionReply(*m_pField, reply);
    EXPECT_EQ(Notice(), "Buy requests are closed");
    EXPECT_EQ(g_AuctionWindowState.m_nListKind, kAuctionBrowse);
    EXPECT_EQ(g_AuctionWindowState.m_bRequestsOpen, 0);
    std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_AuctionRequest);
    EXPECT_FALSE(Visible(g_AuctionWindowControls.pRequestsTab));
}

// The board's own requests as they leave: the own board with sort, page and search text, the price
// history of a row's item and the offers of an own gear request.
TEST_F(AuctionBoardPageTest, TheBoardsOwnRequestsGoOutByteForByte) {
    // The 23 characters fill bytes 56 to 78 of the message.
    std::strcpy(g_AuctionWindowState.m_szSearchText, "abcdefghijklmnopqrstuvw"); // 23 characters
    EnterBoard(MixedBoard());
    g_AuctionWindowState.m_nBoardSort = 3;
    // The window stands on page 2, yet the request below carries 0 at byte 28: switching between
    // the two boards starts again at the first page.
    g_AuctionWindowState.m_nPage = 2;
    m_pField->OnAuctionControl(kAuctionMyRequestsId);
    Advance(300);
    Expected80 own(MSG_AuctionRequest3972, g_nGameTime);
    // Kind 31 asks for the player's own requests, with the sort at byte 16.
    own.I32(12, 31).I32(16, 3).I32(20, -1).I32(28, 0);
    for (int i = 0; i < 23; ++i) {
        own.Byte(56 + size_t(i), uint8_t('a' + i));
    }
    EXPECT_EQ(OneBoardRequest(), own.Get()) << "page 0 after the toggle";
    // Delivers the rows again, since the clicks below look up the item and the request id in the
    // last page.
    OnAuctionBoardReply(*m_pField, MixedBoard());
    g_nGameTime += 1000;
    m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 1);
    // The price history, kind 35, leaves after a delay of 300 ms, unlike the offers request, kind
    // 39, which goes out at once further down.
    Advance(300);
    EXPECT_EQ(OneBoardRequest(), Expected80(MSG_AuctionRequest3972, g_nGameTime).I32(12, 35).I32(16, kHerbCode).Get());
    g_nGameTime += 1000;
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 2);
    EXPECT_EQ(OneBoardRequest(), Expected80(MSG_AuctionRequest3972, g_nGameTime).I32(12, 39).I32(16, 2003).Get());
}

struct ResultCase {
    const char* szName;
    int32_t nKind;
    int32_t nResult;
    const char* szNotice;
};
// GoogleTest finds this by argument lookup and prints the case's name in its output instead of the
// raw bytes of the struct.
void PrintTo(const ResultCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The same result number reads differently by request kind: 11 means too many requests for the two
// posting kinds 32 and 37, enough offers for 38, and has no text of its own for 33. A result
// without its own text, such as 40, gives the general notice. Result 0 is success, again with a
// text for each kind.
const ResultCase kResultCases[] = {
    {"OfferEnoughOffers", 38, 11, "This request has enough offers already"},
    {"OfferNotTradable", 38, 7, "This item cannot be offered (not tradable, or a pet with no data)"},
    {"OfferRefineTooLow", 38, 15, "The refine of that item is too low for this request"},
    {"OfferAboveMostPay", 38, 8, "The price is above what the buyer pays at most"},
    {"PostAtMostRequests", 32, 11, "At most 10 requests"},
    {"GearPostAtMostRequests", 37, 11, "At most 10 requests"},
    {"SellElevenIsGeneric", 33, 11, "The auction house could not do it"},
    {"QuantityLimit", 32, 22, "Quantity 1 to 50"},
    {"TooMuchHeld", 32, 23, "Too much held: at most 5,000 in open requests"},
    {"NotAskable", 33, 7, "This item cannot be asked for or sold to a request"},
    {"OutOfTheTable", 34, 40, "The auction house could not do it"},
    {"Posted", 32, 0, "Request posted"},
    {"GearPosted", 37, 0, "Gear request posted"},
    {"Sold", 33, 0, "Sold - the money is in your collection box"},
    {"Agreed", 40, 0, "Agreed - the item is in your collection box"},
    {"Refused", 41, 0, "Offer refused - the item went back to the seller"},
    {"Withdrawn", 42, 0, "Offer withdrawn - the item is in your collection box"},
    {"Cancelled", 34, 0, "Cancelled - the money is in your collection box"},
};

class AuctionBoardResultTest : public AuctionBoardPageTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(AuctionBoardResultTest, EachResultTellsThePlayerAndRefreshesTheBoard) {
    const ResultCase& c = GetParam();
    MsgAuctionReply3973 page = Board(1);
    // The two limits are taken from the page, not fixed in the texts: they turn up as "1 to 50"
    // and, grouped, as "5,000" in the QuantityLimit and TooMuchHeld rows.
    page.m_nLargestQuantity = 50;
    page.m_nMostMoneyInRequests = 5000;
    EnterBoard(page);
    MsgAuctionReply3970 reply{};
    reply.m_nKind = c.nKind;
    reply.m_nResult = c.nResult;
    OnAuctionActionReply(*m_pField, reply);
    EXPECT_EQ(Notice(), c.szNotice);
    // Refused actions refresh the board as well as successful ones. The request leaves 400 ms
    // after the reply and not a millisecond earlier.
    Advance(399);
    EXPECT_TRUE(BoardRequests().empty());
    Advance(1);
    const std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u) << "the board is asked for again";
    EXPECT_EQ(v[0].m_nKind, kAuctionBoardAll);
}

// GoogleTest accepts just letters, digits and underscores in these names, and they must be unique,
// so szName may not hold spaces.
INSTANTIATE_TEST_SUITE_P(Results, AuctionBoardResultTest, testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A numbered text whose conversions differ from the default is not used as a format.
TEST_F(AuctionBoardPageTest, ANoticeTextWithOtherConversionsFallsBackToTheDefault) {
    MsgAuctionReply3973 page = Board(1);
    EnterBoard(page);
    // The notice passes a number. Used as a format, %s would treat that number as a pointer to
    // text, so the entry is refused and the default notice is shown.
    SetStringTableEntry(3038, "At most %s requests");
    MsgAuctionReply3970 reply{};
    reply.m_nKind = kAuctionPostItemRequest;
    reply.m_nResult = 11;
    OnAuctionActionReply(*m_pField, reply);
    EXPECT_EQ(Notice(), "At most 10 requests");
    // The same single %d as in the default makes the entry usable, and the wording changes while
    // the limit stays 10.
    SetStringTableEntry(3038, "Up to %d requests");
    OnAuctionActionReply(*m_pField, reply);
    EXPECT_EQ(Notice(), "Up to 10 requests") << "a compatible text is used";
    SetStringTableEntry(3038, "");
}

TEST_F(AuctionBoardPageTest, AnOfferMadeAsksForTheOffersOfItsRequestLater) {
    EnterBoard(Board(1));
    // The reply does not say which request the offer was for in any field set here, so the id for
    // the later request comes from this stored one.
    g_AuctionWindowState.m_OfferRequest.m_nRequestId = 2001;
    MsgAuctionReply3970 reply{};
    reply.m_nKind = kAuctionOfferToGearRequest;
    OnAuctionActionReply(*m_pField, reply);
    EXPECT_EQ(Notice(), "Offer made - the item is held until the buyer decides");
    Advance(400); // the board's refresh goes first
    std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionBoardAll);
    // The offers request follows 500 ms after the board's refresh, so 900 ms after the reply. The
    // two are spread out instead of being sent together.
    Advance(499);
    EXPECT_TRUE(BoardRequests().empty());
    Advance(1);
    v = BoardRequests();
    ASSERT_EQ(v.size(), 1u) << "forced although the offers window is shut";
    EXPECT_EQ(v[0].m_nKind, kAuctionGearOffers);
    EXPECT_EQ(v[0].m_nArgA, 2001);
}

struct ConfirmCase {
    const char* szName;
    int32_t nCode;
    // Fills the window state that the confirm handler reads, in place of the windows a player
    // would go through.
    std::function<void(AuctionWindowState&)> setUp;
    std::function<void(Expected80&)> expect; // empty: nothing is sent
};
void PrintTo(const ConfirmCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Expected bytes have a fixed layout: the kind at 12, up to four 32-bit arguments from 16 to 28,
// and a 64-bit price at 40. Fields not named by a case must be 0. Unlike values within a case make
// a swapped pair of fields show up.
std::vector<ConfirmCase> ConfirmCases() {
    return {
        {"PostItems", kAuctionConfirmPostItems,
         [](AuctionWindowState& st) {
             // The request is built from the values stored in these fields, so what goes out is
             // what the confirmation was about.
             st.m_nSnapItem = 1500, st.m_nSnapCurrency = 2, st.m_nSnapDuration = 1, st.m_nSnapQuantity = 20;
             st.m_nSnapPrice = 250;
         },
         [](Expected80& e) { e.I32(12, 32).I32(16, 1500).I32(20, 2).I32(24, 1).I32(28, 20).I64(40, 250); }},
        {"CancelRequest", kAuctionConfirmCancelRequest, [](AuctionWindowState& st) { st.m_nCancelRequestId = 2003; },
         [](Expected80& e) { e.I32(12, 34).I32(16, 2003); }},
        {"SellToRequest", kAuctionConfirmSellToRequest,
         [](AuctionWindowState& st) {
             // Slot 37 is sent as it stands. The next case uses slot -1, meaning no item chosen,
             // and there confirming must send nothing.
             st.m_SellRequest.m_nRequestId = 2001, st.m_nSellSlot = 37, st.m_nSellQuantity = 3;
         },
         [](Expected80& e) { e.I32(12, 33).I32(16, 2001).I32(20, 37).I32(24, 3); }},
        {"SellWithoutASlot", kAuctionConfirmSellToRequest,
         [](AuctionWindowState& st) { st.m_SellRequest.m_nRequestId = 2001, st.m_nSellSlot = -1; }, nullptr},
        {"PostGear", kAuctionConfirmPostGear,
         [](AuctionWindowState& st) {
             st.m_nSnapItem = 1600, st.m_nSnapCurrency = 0, st.m_nSnapDuration = 2, st.m_nSnapQuantity = 12;
             // The price does not fit in 32 bits, so it shows that the full 64-bit value is
             // written. The currency is 0 here, which leaves byte 20 at its zero default.
             st.m_nSnapPrice = 7000000000LL;
         },
         [](Expected80& e) { e.I32(12, 37).I32(16, 1600).I32(24, 2).I32(28, 12).I64(40, 7000000000LL); }},
        {"Offer", kAuctionConfirmOffer,
         [](AuctionWindowState& st) {
             // The currency of an offer is taken from the request it answers, not from a choice of
             // the seller, and goes to byte 24 because byte 20 holds the slot.
             st.m_OfferRequest.m_nRequestId = 2002, st.m_OfferRequest.m_nCurrency = 1, st.m_nOfferSlot = 8;
             st.m_nOfferPrice = 80000;
         },
         [](Expected80& e) { e.I32(12, 38).I32(16, 2002).I32(20, 8).I32(24, 1).I64(40, 80000); }},
        {"OfferWithoutASlot", kAuctionConfirmOffer, [](AuctionWindowState& st) { st.m_nOfferSlot = -1; }, nullptr},
        {"Agree", kAuctionConfirmAgree,
         [](AuctionWindowState& st) { st.m_nAgreeOfferId = 3001, st.m_nAgreeCurrency = 1, st.m_nAgreePrice = 79000; },
         [](Expected80& e) { e.I32(12, 40).I32(16, 3001).I32(20, 1).I64(40, 79000); }},
        {"Refuse", kAuctionConfirmRefuse, [](AuctionWindowState& st) { st.m_nAgreeOfferId = 3001; },
         [](Expected80& e) { e.I32(12, 41).I32(16, 3001); }},
        {"Withdraw", kAuctionConfirmWithdraw, [](AuctionWindowState& st) { st.m_nAgreeOfferId = 3002; },
         [](Expected80& e) { e.I32(12, 42).I32(16, 3002); }},
        {"OtherCode", 62848, [](AuctionWindowState& st) { st.m_nAgreeOfferId = 3002; }, nullptr},
    };
}

class AuctionBoardConfirmTest : public AuctionBoardPageTest, public testing::WithParamInterface<ConfirmCase> {};

TEST_P(AuctionBoardConfirmTest, TheConfirmedRequestGoesOutByteForByte) {
    const ConfirmCase& c = GetParam();
    c.setUp(g_AuctionWindowState);
    m_pField->OnAuctionRequestConfirm(c.nCode);
    // An empty std::function tests false. In that case the whole queue must be empty, not just the
    // board's own message type.
    if (!c.expect) {
        EXPECT_TRUE(Sent().empty());
        return;
    }
    Expected80 expected(MSG_AuctionRequest3972, g_nGameTime);
    c.expect(expected);
    EXPECT_EQ(OneBoardRequest(), expected.Get());
}

INSTANTIATE_TEST_SUITE_P(Codes, AuctionBoardConfirmTest, testing::ValuesIn(ConfirmCases()),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
