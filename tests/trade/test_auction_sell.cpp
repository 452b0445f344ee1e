// The auction's sell window: picking and unpicking bag items (greyed while picked), the ten-item limit, the
// typed prices against the server's lowest start price, the re-check of every pick when posting, and the
// post request byte for byte.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "trade/auction_board_fixture.h"
#include "trade/auction_sell.h"

namespace {

using auctiontest::AuctionBoardTest;
using auctiontest::kHerbCode;

// Drives the sell window as a player would: bag clicks make picks, Type enters prices and the post
// control sends the listing. The results are read back from notices, item tints, the sell grid,
// the global window state and the messages sent.
class AuctionSellTest : public AuctionBoardTest {
protected:
    // Fills fifteen bag slots, enough for an eleventh pick to be tried. The item code is kHerbCode
    // plus the slot, so a code found in the sell grid tells which slot it came from.
    void SetUp() override {
        AuctionBoardTest::SetUp();
        for (int32_t nSlot = 0; nSlot < 15; ++nSlot) {
            PutInBag(nSlot, Item(kHerbCode + nSlot, 1 + nSlot));
        }
    }
    void OpenSell() {
        m_pField->OnAuctionControl(kAuctionActionId);
        ASSERT_TRUE(Shown(kAuctionSellWindowId));
    }
    // A list page of the browse tab with the server's lowest start price.
    void ReceiveList(int32_t nLowestStartPrice) {
        // The page is zeroed first, so fees and rows are absent. m_bCanPost has to be 1, as a page
        // with 0 keeps the sell window shut. The page goes straight to the reply handler, without
        // passing through the dispatcher.
        MsgAuctionList page{};
        page.m_nKind = kAuctionBrowse;
        page.m_nPageCount = 1;
        page.m_bCanPost = 1;
        page.m_nLowestStartPrice = nLowestStartPrice;
        page.m_anDurationHours[0] = 6;
        page.m_anDurationHours[1] = 12;
        page.m_anDurationHours[2] = 24;
        OnAuctionListReply(*m_pField, page);
    }
    // The control has to be clicked first, as that decides which price the typed text belongs to.
    // The input call returns true for text such as 12a as well, so a wrong price is not seen here
    // but in the notice after posting.
    void Type(int32_t nControl, const char* szText) {
        m_pField->OnAuctionControl(nControl);
        ASSERT_TRUE(m_pField->OnAuctionInput(szText));
    }
    // Keeps the messages of type MSG_AuctionRequest and drops the rest. Other auction requests
    // share that type, so tests call Sent just before posting to empty the queue of earlier ones.
    std::vector<std::vector<uint8_t>> Posts() {
        std::vector<std::vector<uint8_t>> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == MSG_AuctionRequest) {
                vOut.push_back(v);
            }
        }
        return vOut;
    }
    // The bag grid has five columns: slot 12 is column 2, row 2. An empty cell gives 0, which
    // differs from the untinted 0xFFFFFFFF, so a missing item does not pass as an ungreyed one.
    uint32_t BagTint(int32_t nSlot) {
        SGridControlItem* p = m_pBag->PickItemAt(nSlot % 5, nSlot / 5);
        return p != nullptr ? p->m_Sprite.m_dwColor : 0u;
    }
    // Returns 0 for a cell without an item, which the tests use to check that a cell was vacated.
    int16_t SellGridCode(int32_t nColumn, int32_t nRow) {
        SGridControlItem* p = g_AuctionSellControls.pGrid->PickItemAt(nColumn, nRow);
        return p != nullptr && p->m_pItem != nullptr ? p->m_pItem->m_nItemCode : int16_t(0);
    }
};

TEST_F(AuctionSellTest, AnEleventhPickIsRefusedAndTheTenStayGrey) {
    OpenSell();
    EXPECT_EQ(Text(g_AuctionSellControls.pStatus), "Click an item in your bag");
    // Picks fill the sell grid row by row, so the tenth, with index 9, is at column 9 % 5 = 4 and
    // row 9 / 5 = 1.
    for (int32_t nSlot = 0; nSlot < 10; ++nSlot) {
        EXPECT_TRUE(ClickBag(nSlot));
    }
    EXPECT_EQ(Text(g_AuctionSellControls.pStatus), "Selected 10 / 10");
    EXPECT_TRUE(ClickBag(10)) << "the refused click is still taken";
    EXPECT_EQ(Notice(), "At most 10 items");
    EXPECT_EQ(g_AuctionWindowState.m_nPickCount, 10);
    EXPECT_EQ(BagTint(9), kAuctionPickTint);
    EXPECT_EQ(BagTint(10), 0xFFFFFFFFu) << "the refused item is not greyed";
    EXPECT_EQ(SellGridCode(4, 1), kHerbCode + 9) << "pick 9 sits in column 4 of row 1";
    // Closing drops the picks as well as hiding the window, and with them the tints in the bag.
    m_pField->OnAuctionControl(kAuctionSellCloseId);
    EXPECT_FALSE(Shown(kAuctionSellWindowId));
    EXPECT_EQ(g_AuctionWindowState.m_nPickCount, 0);
    EXPECT_EQ(BagTint(0), 0xFFFFFFFFu) << "closing takes the grey off";
}

TEST_F(AuctionSellTest, UnpickingMovesTheLaterPicksUpOneCell) {
    OpenSell();
    for (int32_t nSlot : {3, 7, 12}) {
        ClickBag(nSlot);
    }
    // A second click on a picked item takes the pick back. Slots 3, 7, 12 become 3, 12, so the
    // list stays without gaps and the third cell is empty.
    ClickBag(7);
    EXPECT_EQ(g_AuctionWindowState.m_nPickCount, 2);
    EXPECT_EQ(SellGridCode(0, 0), kHerbCode + 3);
    EXPECT_EQ(SellGridCode(1, 0), kHerbCode + 12) << "the third pick moved into the second cell";
    EXPECT_EQ(SellGridCode(2, 0), 0);
    EXPECT_EQ(BagTint(7), 0xFFFFFFFFu);
    EXPECT_EQ(BagTint(12), kAuctionPickTint);
}

TEST_F(AuctionSellTest, AnItemMovedAfterItWasPickedIsDroppedWhenPosting) {
    OpenSell();
    for (int32_t nSlot : {2, 4, 6}) {
        ClickBag(nSlot);
    }
    // A valid price is typed so that the moved item is what stops the posting.
    Type(kAuctionSellStartPriceId, "100");
    // The item in slot 4 went elsewhere; another item took its place.
    GetOwnCharacterRecord().m_aInventory[4] = Item(kHerbCode + 40, 1);
    // Empties the queue, so what Posts returns later can come from the post click alone.
    Sent();
    m_pField->OnAuctionControl(kAuctionSellPostId);
    EXPECT_EQ(Notice(), "An item was moved: pick it again");
    EXPECT_TRUE(Posts().empty());
    // The picks 2, 4, 6 become 2, 6 in their old order, and the window stays open so the player
    // can pick again and post.
    ASSERT_EQ(g_AuctionWindowState.m_nPickCount, 2) << "only the moved pick is dropped";
    EXPECT_EQ(g_AuctionWindowState.m_anPickSlots[0], 2);
    EXPECT_EQ(g_AuctionWindowState.m_anPickSlots[1], 6);
    EXPECT_TRUE(Shown(kAuctionSellWindowId));
}

TEST_F(AuctionSellTest, PostingWithoutPicksAsksForAnItem) {
    OpenSell();
    // The price is valid here, which leaves the missing pick as the reason for the refusal.
    Type(kAuctionSellStartPriceId, "100");
    m_pField->OnAuctionControl(kAuctionSellPostId);
    EXPECT_EQ(Notice(), "Click an item in your bag");
    EXPECT_TRUE(Posts().empty());
}

// The defaults let a row name just what matters to it. With szNotice set the listing must be
// refused and nStart and nBuyNow are not read; with it null they are the amounts expected in the
// message.
struct PriceCase {
    const char* szName = nullptr;
    int32_t nLowest = -1; // -1: no list page received
    const char* szStart = nullptr;
    const char* szBuyNow = nullptr; // null: not typed
    const char* szNotice = nullptr; // null: the listing is posted
    int64_t nStart = 0;
    int64_t nBuyNow = 0;
};
void PrintTo(const PriceCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The rows sit on the limits: 499 fails and 500 passes under a lowest of 500, and a buy-now of 700
// passes against a start of 700 where 699 fails. A start price left out gets the lowest-price
// notice if the server set 300, and Wrong price if no page came. Commas and spaces between digits
// are dropped, so 3 000 reads as 3000.
const PriceCase kPriceCases[] = {
    {.szName = "BelowTheServersLowest", .nLowest = 500, .szStart = "499", .szNotice = "Start price at least 500 Gold"},
    {.szName = "AtTheServersLowest", .nLowest = 500, .szStart = "500", .nStart = 500},
    {.szName = "LowestOfOneMeansAnyPrice", .nLowest = 1, .szStart = "1", .nStart = 1},
    {.szName = "NoStartPrice", .nLowest = -1, .szStart = nullptr, .szNotice = "Wrong price"},
    {.szName = "NoStartPriceUnderALowest",
     .nLowest = 300,
     .szStart = nullptr,
     .szNotice = "Start price at least 300 Gold"},
    {.szName = "BuyNowEqualToStart", .nLowest = -1, .szStart = "700", .szBuyNow = "700", .nStart = 700, .nBuyNow = 700},
    {.szName = "BuyNowBelowStart", .nLowest = -1, .szStart = "700", .szBuyNow = "699", .szNotice = "Wrong price"},
    {.szName = "EmptyBuyNowIsNone", .nLowest = -1, .szStart = "700", .szBuyNow = "", .nStart = 700},
    {.szName = "GroupedDigits",
     .nLowest = -1,
     .szStart = "1,200",
     .szBuyNow = "3 000",
     .nStart = 1200,
     .nBuyNow = 3000},
    {.szName = "NotANumber", .nLowest = -1, .szStart = "12a", .szNotice = "Wrong price"},
    {.szName = "EleventhDigit", .nLowest = -1, .szStart = "12345678901", .szNotice = "Wrong price"},
};

class AuctionSellPriceTest : public AuctionSellTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(AuctionSellPriceTest, PricesAreCheckedBeforeTheListingGoesOut) {
    const PriceCase& c = GetParam();
    // A lowest of -1 means no list page is delivered, so the window works without a price limit
    // from the server.
    if (c.nLowest >= 0) {
        ReceiveList(c.nLowest);
    }
    OpenSell();
    ClickBag(0);
    if (c.szStart != nullptr) {
        Type(kAuctionSellStartPriceId, c.szStart);
    }
    if (c.szBuyNow != nullptr) {
        Type(kAuctionSellBuyNowId, c.szBuyNow);
    }
    Sent();
    m_pField->OnAuctionControl(kAuctionSellPostId);
    const std::vector<std::vector<uint8_t>> v = Posts();
    // A refused listing sends nothing and leaves the window open for correction; the checks after
    // this block apply to a posted one.
    if (c.szNotice != nullptr) {
        EXPECT_EQ(Notice(), c.szNotice);
        EXPECT_TRUE(v.empty());
        EXPECT_TRUE(Shown(kAuctionSellWindowId));
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    MsgAuctionRequest msg;
    // The sent bytes are copied into the record type so the amounts can be read by name: start
    // price in m_nArgD, buy-now in m_nArgE.
    std::memcpy(&msg, v[0].data(), sizeof(msg));
    EXPECT_EQ(msg.m_nArgD, c.nStart);
    EXPECT_EQ(msg.m_nArgE, c.nBuyNow);
    EXPECT_FALSE(Shown(kAuctionSellWindowId));
    EXPECT_EQ(g_AuctionWindowState.m_nPickCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Prices, AuctionSellPriceTest, testing::ValuesIn(kPriceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Ten picks from slot 5 on, Cash, the third duration, start 1,200 and buy-now 5,000.
TEST_F(AuctionSellTest, TheListingGoesOutByteForByte) {
    // Starting at slot 5 makes the first-slot field 5, which could not be mistaken for a field
    // left at zero.
    OpenSell();
    for (int32_t nSlot = 5; nSlot < 15; ++nSlot) {
        ClickBag(nSlot);
    }
    // One click moves the currency from 0 to 1 and two clicks move the duration from 0 to 2, the
    // values expected at offsets 20 and 24. No list page has come, so the 48 hours are the
    // window's own third choice.
    m_pField->OnAuctionControl(kAuctionSellCurrencyId);
    m_pField->OnAuctionControl(kAuctionSellDurationId);
    m_pField->OnAuctionControl(kAuctionSellDurationId);
    EXPECT_EQ(Caption(g_AuctionSellControls.pCurrency), "Currency: Cash");
    EXPECT_EQ(Caption(g_AuctionSellControls.pDuration), "Duration: 48 hours");
    Type(kAuctionSellStartPriceId, "1200");
    Type(kAuctionSellBuyNowId, "5000");
    EXPECT_EQ(Text(g_AuctionSellControls.pStartValue), "1,200");
    Sent();
    m_pField->OnAuctionControl(kAuctionSellPostId);
    const std::vector<std::vector<uint8_t>> v = Posts();
    ASSERT_EQ(v.size(), 1u);
    auctiontest::Expected80 expected(MSG_AuctionRequest, g_nGameTime);
    // The first picked slot, Cash, the third duration, the two prices and each picked slot plus 1.
    expected.I32(12, 4).I32(16, 5).I32(20, 1).I32(24, 2).I64(40, 1200).I64(48, 5000);
    // Slots 5 to 14 go out as 6 to 15 in bytes 56 to 65, in the order they were picked.
    for (int i = 0; i < 10; ++i) {
        expected.Byte(56 + size_t(i), uint8_t(5 + i + 1));
    }
    std::vector<uint8_t> vSent = v[0];
    vSent[2] = vSent[3] = 0; // the sender's scramble key and check
    EXPECT_EQ(vSent, expected.Get());
    EXPECT_FALSE(Shown(kAuctionSellWindowId));
    EXPECT_EQ(BagTint(5), 0xFFFFFFFFu);
}

TEST_F(AuctionSellTest, TheFeeLineFollowsTheListPage) {
    OpenSell();
    // Before a list page arrives the label has no percentages, just the two spaces where they will
    // follow.
    EXPECT_EQ(Text(g_AuctionSellControls.pBuyNowLabel), "Buy-now price (0 = none)  ");
    EXPECT_EQ(Text(g_AuctionSellControls.pBuyNowValue), "0");
    MsgAuctionList page{};
    page.m_nKind = kAuctionBrowse;
    page.m_bCanPost = 1;
    page.m_nFeePercent = 5;
    page.m_nTaxPercent = 2;
    OnAuctionListReply(*m_pField, page);
    // The window is shown again after the page arrives, and the label then carries the page's fee
    // and tax.
    ShowAuctionSellWindow(*m_pField);
    EXPECT_EQ(Text(g_AuctionSellControls.pBuyNowLabel), "Buy-now price (0 = none)  fee 5% + city tax 2%");
}

TEST_F(AuctionSellTest, OutsideATownTheWindowStaysShut) {
    MsgAuctionList page{};
    page.m_nKind = kAuctionBrowse;
    // This flag alone keeps the window shut. Without any list page the window does open, as the
    // tests that call OpenSell first show.
    page.m_bCanPost = 0;
    OnAuctionListReply(*m_pField, page);
    m_pField->OnAuctionControl(kAuctionActionId);
    EXPECT_FALSE(Shown(kAuctionSellWindowId));
    EXPECT_EQ(Notice(), "Only in a town");
}

} // namespace
