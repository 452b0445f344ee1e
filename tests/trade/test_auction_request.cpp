// The request windows: the item pick by name over the askable tables, the post window's limits and its
// snapshot, selling to an item request (stack and wanted limits, fees), offering to a gear request (refine
// and price limits) and the offers window in the buyer's and the seller's view.
#include <climits>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "trade/auction_board.h"
#include "trade/auction_board_fixture.h"
#include "trade/auction_request.h"

namespace {

using auctiontest::AuctionBoardTest;
using auctiontest::kBladeCode;
using auctiontest::kHerbCode;

constexpr int32_t kFirstHerb = 2001; // "Red Herb 1" .. "Red Herb 9"
// Its name contains "herb" too, so a search that ignored the askable table would count ten matches
// instead of nine.
constexpr int32_t kBlueHerb = 2100;  // named, but in no askable table

// Each code owns one bit, lowest bit first: 2001 is byte 250, bit 1, so 0x02 is added there. Other
// codes sharing the byte keep their bits. The code is not checked, so it must lie inside the
// table.
void SetTableBit(uint8_t* pTable, int32_t nCode) {
    pTable[nCode / 8] = uint8_t(pTable[nCode / 8] | (1u << (nCode % 8)));
}

// Most tests here go the same way: put items in the bag, enter a board page, open a window through
// its control, then type, click or press send. They read the outcome from the notice, the
// confirmation box, g_AuctionWindowState or the requests sent.
class AuctionRequestWindowTest : public AuctionBoardTest {
protected:
    void SetUp() override {
        AuctionBoardTest::SetUp();
        AuctionWindowState& st = g_AuctionWindowState;
        // Nine names are made so that a search for "herb" finds one more than the eight buttons of
        // the pick window.
        for (int i = 0; i < 9; ++i) {
            std::snprintf(GetItemDef(kFirstHerb + i).m_szName, 64, "Red Herb %d", i + 1);
            SetTableBit(st.m_abyItemTable, kFirstHerb + i);
        }
        std::strcpy(GetItemDef(kBlueHerb).m_szName, "Blue Herb");
        SetTableBit(st.m_abyGearTable, kBladeCode);
        // The tables are filled by hand here, so the loaded flags that a 3975 reply would set must
        // be set by hand too.
        st.m_bItemTableLoaded = 1;
        st.m_bGearTableLoaded = 1;
    }
    // Pressing the control comes first, since it decides which field the typed text is for. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    void Type(int32_t nControl, const char* szText) {
        m_pField->OnAuctionControl(nControl);
        ASSERT_TRUE(m_pField->OnAuctionInput(szText)) << nControl;
    }
    AuctionRequestControls& C() { return g_AuctionRequestControls; }
    // Opens the sell-to-request window on a row of another player's item request.
    void OpenSellTo(const MsgAuctionReply3973& page) {
        EnterBoard(page);
        // The first row's action opens the sell window only if that row is another player's item
        // request, so the page passed in must start with one.
        m_pField->OnAuctionControl(kAuctionRowActionFirstId);
        ASSERT_TRUE(Shown(kAuctionSellToRequestWindowId));
    }
    // Opens the offer window on a row of another player's gear request for the blade, refine 7 or more,
    // paying at most 100.
    void OpenOffer() {
        MsgAuctionReply3973 page = Board(1);
        AuctionBuyRequest& r = page.m_aRows[0];
        r.m_dwFlags = kAuctionRequestGear;
        r.m_nItemCode = kBladeCode;
        // On a gear request this field carries the least refine and not a number of pieces.
        r.m_nQuantity = 7;
        EnterBoard(page);
        m_pField->OnAuctionControl(kAuctionRowActionFirstId);
        ASSERT_TRUE(Shown(kAuctionOfferWindowId));
    }
};

struct PickCase {
    const char* szName;
    bool bGear;
    const char* szTyped;
    int nButtons;         // -1: no pick window
    const char* szLine;   // the pick window's line
    const char* szNotice; // null: none expected
    int32_t nPostItem;    // the post item afterwards
};
void PrintTo(const PickCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// A typed text matches anywhere in the name, whatever its case: "herb 3" finds only "Red Herb 3",
// code 2001 + 2 = 2003. One match is taken at once without the pick window. "HERB" has nine, so
// eight are shown and the line tells of the one left over.
const PickCase kPickCases[] = {
    {"NineMatchesShowEight", false, "HERB", 8, "1 more match: type more of the name", nullptr, 0},
    {"OneMatchIsTakenAtOnce", false, "herb 3", -1, "", nullptr, kFirstHerb + 2},
    {"NotInTheTable", false, "blue", -1, "", "No item that can be asked for matches", 0},
    {"GearModeSearchesTheGearTable", true, "blade", -1, "", nullptr, kBladeCode},
    {"GearModeSkipsTheItemTable", true, "herb", -1, "", "No item that can be asked for matches", 0},
};

class AuctionPickTest : public AuctionRequestWindowTest, public testing::WithParamInterface<PickCase> {};

TEST_P(AuctionPickTest, TypedNamesFindTheAskableItems) {
    const PickCase& c = GetParam();
    EnterBoard(Board(1));
    m_pField->OnAuctionControl(kAuctionActionId); // "Post a request"
    ASSERT_TRUE(Shown(kAuctionPostWindowId));
    if (c.bGear) {
        // The type button switches the post window from item to gear requests, and with it the
        // table that the name search uses.
        m_pField->OnAuctionControl(kAuctionPostTypeId);
        ASSERT_EQ(g_AuctionWindowState.m_bGearMode, 1);
    }
    Type(kAuctionPostChooseId, c.szTyped);
    if (c.szNotice != nullptr) {
        EXPECT_EQ(Notice(), c.szNotice);
    }
    EXPECT_EQ(Shown(kAuctionItemPickWindowId), c.nButtons >= 0);
    if (c.nButtons >= 0) {
        // All buttons are checked, so one left visible beyond the matches would fail too.
        for (int n = 0; n < kAuctionPickButtons; ++n) {
            EXPECT_EQ(Visible(C().apPickButtons[n]), n < c.nButtons) << n;
        }
        EXPECT_EQ(Caption(C().apPickButtons[0]), "Red Herb 1");
        EXPECT_EQ(Text(C().pPickLine), c.szLine);
    }
    // While the pick window is still open nothing is chosen, so NineMatchesShowEight expects 0
    // here.
    EXPECT_EQ(g_AuctionWindowState.m_nPostItem, c.nPostItem);
}

INSTANTIATE_TEST_SUITE_P(Names, AuctionPickTest, testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The pick window serves both the post window and the price history. Opened from Prices, a pick
// must go to the history and leave the post item alone.
TEST_F(AuctionRequestWindowTest, APickedButtonOpensThePriceHistoryFromPrices) {
    EnterBoard(Board(1));
    m_pField->OnAuctionControl(kAuctionPricesId);
    ASSERT_TRUE(m_pField->OnAuctionInput("herb"));
    ASSERT_TRUE(Shown(kAuctionItemPickWindowId));
    // Button 4 is the fifth match, code 2001 + 4 = 2005.
    m_pField->OnAuctionControl(kAuctionPickFirstId + 4);
    EXPECT_FALSE(Shown(kAuctionItemPickWindowId));
    EXPECT_TRUE(Shown(kAuctionPriceHistoryWindowId));
    EXPECT_EQ(g_AuctionWindowState.m_nHistoryItem, kFirstHerb + 4);
    EXPECT_EQ(g_AuctionWindowState.m_nPostItem, 0) << "the post item is not touched";
}

struct PostCase {
    const char* szName;
    int64_t nQuantity;
    int64_t nPrice;
    const char* szNotice; // null: asks for confirmation
};
void PrintTo(const PostCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The board: lowest unit price 10, largest quantity 50, balance 6,000, at most 5,500 held.
const PostCase kPostCases[] = {
    {"NoQuantity", 0, 100, "Quantity 1 to 50"},
    {"AboveTheLargestQuantity", 51, 100, "Quantity 1 to 50"},
    {"BelowTheLowestPrice", 5, 9, "Unit price at least 10"},
    {"AboveTheBalance", 50, 121, "Not enough money"},
    {"AboveTheMostHeld", 50, 111, "Too much held: at most 5,500 in open requests"},
    {"AtTheMostHeld", 50, 110, nullptr},
    {"AtTheLowestPrice", 1, 10, nullptr},
};

// The cases sit on both sides of each limit. 50 at 121 is 6,050, above the balance of 6,000. 50 at
// 111 is 5,550, which the balance covers but the 5,500 limit does not, and 50 at 110 is exactly
// 5,500 and passes. As 6,050 breaks both limits and the notice speaks of money, the balance is
// checked first.
class AuctionPostTest : public AuctionRequestWindowTest, public testing::WithParamInterface<PostCase> {};

TEST_P(AuctionPostTest, TheItemRequestIsCheckedBeforeItIsConfirmed) {
    const PostCase& c = GetParam();
    MsgAuctionReply3973 page = Board(0);
    page.m_nLowestUnitPrice = 10;
    page.m_nLargestQuantity = 50;
    // Index 1 must match the m_nPostCurrency chosen below, or another currency's balance would be
    // checked.
    page.m_anBalance[1] = 6000;
    page.m_nMostMoneyInRequests = 5500;
    EnterBoard(page);
    m_pField->OnAuctionControl(kAuctionActionId);
    AuctionWindowState& st = g_AuctionWindowState;
    // The values are written straight into the state, past the checks made while typing, so the
    // send button's own check is what refuses them.
    st.m_nPostItem = kHerbCode;
    st.m_nPostCurrency = 1;
    st.m_nPostQuantity = c.nQuantity;
    st.m_nPostPrice = c.nPrice;
    m_pField->OnAuctionControl(kAuctionPostSendId);
    if (c.szNotice != nullptr) {
        EXPECT_EQ(Notice(), c.szNotice);
        EXPECT_EQ(Box()->IsVisible(), 0);
        // A refused post has nothing to confirm, so the rest applies only to the accepted cases.
        return;
    }
    ASSERT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), kAuctionConfirmPostItems);
    // What the player confirmed goes out, even when the window changed meanwhile.
    st.m_nPostQuantity = 2;
    st.m_nPostPrice = 999;
    m_pField->OnAuctionRequestConfirm(kAuctionConfirmPostItems);
    const std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionPostItemRequest);
    EXPECT_EQ(v[0].m_nArgA, kHerbCode);
    EXPECT_EQ(v[0].m_nArgB, 1);
    // For AtTheMostHeld this is still 50 and not the 2 written after the box opened.
    EXPECT_EQ(v[0].m_nArgD, c.nQuantity);
    EXPECT_EQ(v[0].m_nArgE, c.nPrice);
}

INSTANTIATE_TEST_SUITE_P(Limits, AuctionPostTest, testing::ValuesIn(kPostCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A billion units at ten digits each are beyond 63 bits: the total stays the largest amount, so the
// balance check refuses it instead of a wrapped (negative) total passing.
TEST_F(AuctionRequestWindowTest, AHugeTotalIsNotWrappedPastTheChecks) {
    MsgAuctionReply3973 page = Board(0);
    // The limit is raised above the billion units posted, so the quantity check lets them through
    // and the total is really computed.
    page.m_nLargestQuantity = 2000000000;
    page.m_anBalance[1] = 1000000000000LL;
    EnterBoard(page);
    m_pField->OnAuctionControl(kAuctionActionId);
    AuctionWindowState& st = g_AuctionWindowState;
    st.m_nPostItem = kHerbCode;
    st.m_nPostCurrency = 1;
    st.m_nPostQuantity = 1000000000;
    // The product is 9,999,999,999,000,000,000, above the 63-bit maximum of about 9.22 * 10^18.
    // Wrapped, it would be negative and seem to fit the balance.
    st.m_nPostPrice = 9999999999LL;
    m_pField->OnAuctionControl(kAuctionPostSendId);
    EXPECT_EQ(Notice(), "Not enough money");
    EXPECT_EQ(Box()->IsVisible(), 0);
}

TEST_F(AuctionRequestWindowTest, APostWithoutAnItemAsksForOne) {
    EnterBoard(Board(0));
    m_pField->OnAuctionControl(kAuctionActionId);
    m_pField->OnAuctionControl(kAuctionPostSendId);
    EXPECT_EQ(Notice(), "Choose an item first");
    // The window's item line carries the same words as the notice, so the player sees what is
    // absent before pressing send too.
    EXPECT_EQ(Text(C().pPostItem), "Choose an item first");
}

TEST_F(AuctionRequestWindowTest, AGearRequestOfRefineSixteenIsRefusedBeforeConfirming) {
    EnterBoard(Board(0));
    m_pField->OnAuctionControl(kAuctionActionId);
    m_pField->OnAuctionControl(kAuctionPostTypeId);
    EXPECT_EQ(Text(C().pPostTitle), "Gear request");
    AuctionWindowState& st = g_AuctionWindowState;
    st.m_nPostItem = kBladeCode;
    // The price is entered first so that at the end, with refine 15, nothing else holds back the
    // confirmation.
    Type(kAuctionPostPriceFieldId, "500");
    Type(kAuctionPostFirstFieldId, "16");
    EXPECT_EQ(Notice(), "Refine 0 to 15");
    EXPECT_EQ(st.m_nPostLeastRefine, 0) << "the typed refine is not kept";
    // Typing cannot store 16, so it is written directly to show that sending checks the refine
    // again.
    st.m_nPostLeastRefine = 16;
    m_pField->OnAuctionControl(kAuctionPostSendId);
    EXPECT_EQ(Notice(), "Refine 0 to 15");
    EXPECT_EQ(Box()->IsVisible(), 0);
    Type(kAuctionPostFirstFieldId, "15");
    m_pField->OnAuctionControl(kAuctionPostSendId);
    ASSERT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), kAuctionConfirmPostGear);
}

// A board page can arrive while the post window is open. When it no longer allows gear requests
// the type button disappears, and a player left in gear mode would have no way back, so the mode
// has to end by itself.
TEST_F(AuctionRequestWindowTest, GearModeEndsWhenTheBoardClosesGearRequests) {
    EnterBoard(Board(0));
    m_pField->OnAuctionControl(kAuctionActionId);
    m_pField->OnAuctionControl(kAuctionPostTypeId);
    ASSERT_EQ(g_AuctionWindowState.m_bGearMode, 1);
    MsgAuctionReply3973 page = Board(0);
    // Only the gear flag is cleared; the page's other flags stay, so the change of mode comes from
    // that flag.
    page.m_dwFlags &= ~kAuctionBoardGearOpen;
    OnAuctionBoardReply(*m_pField, page);
    EXPECT_EQ(g_AuctionWindowState.m_bGearMode, 0);
    EXPECT_FALSE(Visible(C().pPostType));
    EXPECT_EQ(Text(C().pPostTitle), "Post a buy request");
}

TEST_F(AuctionRequestWindowTest, SellingMoreThanTheStackIsRefused) {
    PutInBag(3, Item(kHerbCode, 3));
    // The stack of 3 is smaller than the 10 wanted, so 3 becomes both the starting quantity and
    // the upper limit in the notices.
    OpenSellTo(Board(1)); // wants 10
    EXPECT_EQ(Text(C().sellTo.pOwnItem), "Click an item in your bag");
    EXPECT_TRUE(ClickBag(3));
    EXPECT_EQ(g_AuctionWindowState.m_nSellSlot, 3);
    EXPECT_EQ(g_AuctionWindowState.m_nSellQuantity, 3) << "the smaller of the stack and the wanted";
    EXPECT_EQ(Text(C().sellTo.pOwnItem), "Your stack: 3");
    Type(kAuctionSellToQuantityId, "5");
    EXPECT_EQ(Notice(), "Quantity 1 to 3");
    // A refused input leaves the previous quantity in place.
    EXPECT_EQ(g_AuctionWindowState.m_nSellQuantity, 3);
    // Written past the input check, 5 must still be caught when the sale is sent.
    g_AuctionWindowState.m_nSellQuantity = 5;
    m_pField->OnAuctionControl(kAuctionSellToSendId);
    EXPECT_EQ(Notice(), "Quantity 1 to 3");
    EXPECT_EQ(Box()->IsVisible(), 0);
}

TEST_F(AuctionRequestWindowTest, OnlyTheWantedPlainItemCanBeSold) {
    PutInBag(0, Item(kBladeCode, 1));
    // The third argument is the refine. This herb has the wanted code but is refined, so it is not
    // a plain item.
    ItemSlot refined = Item(kHerbCode, 2, 3);
    PutInBag(1, refined);
    OpenSellTo(Board(1));
    // A refused item still uses up the click: ClickBag returns true and the reason comes as a
    // notice.
    EXPECT_TRUE(ClickBag(0));
    EXPECT_EQ(Notice(), "That is not the wanted item");
    EXPECT_TRUE(ClickBag(1));
    EXPECT_EQ(Notice(), "This item cannot be asked for or sold to a request");
    // -1 means that no bag slot is chosen; neither refusal may leave one behind.
    EXPECT_EQ(g_AuctionWindowState.m_nSellSlot, -1);
}

TEST_F(AuctionRequestWindowTest, TheRequestWindowsTakeBagClicksBeforeTheSellWindow) {
    PutInBag(0, Item(kBladeCode, 1));
    m_pField->OnAuctionControl(kAuctionActionId); // the listing's sell window on the browse page
    ASSERT_TRUE(Shown(kAuctionSellWindowId));
    g_nGameTime += 1000;
    OpenSellTo(Board(1));
    // The listing's sell window and the sell-to-request window both want bag clicks now. The
    // notice comes from the request window, and the unchanged pick count shows that the click did
    // not go on to the listing.
    EXPECT_TRUE(ClickBag(0));
    EXPECT_EQ(Notice(), "That is not the wanted item");
    EXPECT_EQ(g_AuctionWindowState.m_nPickCount, 0) << "the listing did not pick it";
    m_pField->OnAuctionControl(kAuctionSellToCloseId);
    // With the request window closed, the same click reaches the listing again.
    EXPECT_TRUE(ClickBag(0));
    EXPECT_EQ(g_AuctionWindowState.m_nPickCount, 1);
}

TEST_F(AuctionRequestWindowTest, AMovedStackIsForgottenWhenSelling) {
    PutInBag(2, Item(kHerbCode, 4));
    OpenSellTo(Board(1));
    ClickBag(2);
    // The slot is emptied behind the window's back. The window remembers a slot, so it must look
    // at what lies there again when selling.
    GetOwnCharacterRecord().m_aInventory[2] = ItemSlot{};
    m_pField->OnAuctionControl(kAuctionSellToSendId);
    EXPECT_EQ(Notice(), "An item was moved: pick it again");
    // Forgetting the slot keeps a later press from selling whatever has since moved into it.
    EXPECT_EQ(g_AuctionWindowState.m_nSellSlot, -1);
    EXPECT_EQ(Box()->IsVisible(), 0);
}

// The last three fields have defaults, so most rows state only the percents and the expected net
// line for an ordinary total of 300.
struct FeeCase {
    const char* szName;
    int32_t nFee;
    int32_t nTax;
    const char* szNet;
    int64_t nUnitPrice = 100;
    const char* szTotal = "Total 300 Gold";
    const char* szConfirmTail = nullptr; // the end of the sell confirmation, null: not asked
};
void PrintTo(const FeeCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Three units at 100 Gold.
const FeeCase kFeeCases[] = {
    {"FeeAndTax", 5, 3, "You get 276 (fee 5% + city tax 3%)"},
    {"AllTakenIsAllowed", 40, 60, "You get 0 (fee 40% + city tax 60%)"},
    {"AboveTheTotalTellsTheFullTotal", 50, 60, "You get 300 (fee 50% + city tax 60%)"},
    // The percents are the server's: a negative one takes nothing and never adds to the total.
    {"NegativeFeeTakesNothing", -50, 0, "You get 300 (fee -50% + city tax 0%)", 100, "Total 300 Gold",
     "You get 300 Gold after fees."},
    {"NegativeTaxTakesNothing", 10, INT32_MIN, "You get 270 (fee 10% + city tax -2147483648%)"},
    {"NegativeFeeOnAHugePrice", INT32_MIN, INT32_MIN,
     "You get 9,223,372,036,854,775,807 (fee -2147483648% + city tax -2147483648%)", INT64_MAX,
     "Total 9,223,372,036,854,775,807 Gold", "You get 9,223,372,036,854,775,807 Gold after fees."},
    {"HugePercentsOnAHugePrice", INT32_MAX, INT32_MAX,
     "You get 9,223,372,036,854,775,807 (fee 2147483647% + city tax 2147483647%)", INT64_MAX,
     "Total 9,223,372,036,854,775,807 Gold"},
};

// Fee and tax are added and taken from the total: 5% + 3% of 300 is 24, leaving 276. Exactly 100%
// leaves 0, while a sum above 100% shows the full total. Each negative percent counts as 0 on its
// own, so 10% with a negative tax still takes 30. Two INT32_MAX percents exceed 32 bits when
// added, so the sum needs a wider type.
class AuctionFeeTest : public AuctionRequestWindowTest, public testing::WithParamInterface<FeeCase> {};

TEST_P(AuctionFeeTest, TheSellerIsToldWhatRemainsAfterFees) {
    const FeeCase& c = GetParam();
    PutInBag(0, Item(kHerbCode, 3));
    MsgAuctionReply3973 page = Board(1);
    page.m_nFeePercent = c.nFee;
    page.m_nTaxPercent = c.nTax;
    page.m_aRows[0].m_nUnitPrice = c.nUnitPrice;
    OpenSellTo(page);
    // The click sets the quantity to the whole stack of 3, which the totals in the table rely on.
    // At a unit price of INT64_MAX, three units stay at INT64_MAX instead of wrapping.
    ClickBag(0);
    EXPECT_EQ(Text(C().sellTo.pTotal), c.szTotal);
    EXPECT_EQ(Text(C().sellTo.pNet), c.szNet);
    if (c.szConfirmTail != nullptr) {
        m_pField->OnAuctionControl(kAuctionSellToSendId);
        ASSERT_EQ(Box()->IsVisible(), 1);
        // The box spreads its question over two lines, so they are joined before the search in
        // case the sentence runs across both.
        const std::string strAsked = Text(Box()->m_pFirstLine) + Text(Box()->m_pSecondLine);
        EXPECT_NE(strAsked.find(c.szConfirmTail), std::string::npos) << strAsked;
    }
}

INSTANTIATE_TEST_SUITE_P(Fees, AuctionFeeTest, testing::ValuesIn(kFeeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AuctionRequestWindowTest, AnOfferBelowTheLeastRefineIsRefusedAndDrawnRed) {
    PutInBag(0, Item(kBladeCode, 0, 6));
    PutInBag(1, Item(kBladeCode, 0, 7));
    OpenOffer();
    // The opening price is the row's unit price, which for a gear request is the most the buyer
    // pays.
    EXPECT_EQ(g_AuctionWindowState.m_nOfferPrice, 100) << "the offer starts at the most the buyer pays";
    // An item of too low a refine can be picked; the colour warns at once, and only sending
    // refuses it.
    ClickBag(0);
    EXPECT_EQ(Text(C().offer.pOwnItem), "Your item: refine +6");
    EXPECT_EQ(Colour(C().offer.pOwnItem), kAuctionWarningColour);
    m_pField->OnAuctionControl(kAuctionOfferSendId);
    EXPECT_EQ(Notice(), "The refine of that item is too low for this request");
    EXPECT_EQ(Box()->IsVisible(), 0);
    ClickBag(1);
    EXPECT_EQ(Colour(C().offer.pOwnItem), kAuctionGoodColour);
    // The row's price is the upper limit, so 101 is refused and the 90 typed next is what the
    // request must carry.
    Type(kAuctionOfferPriceId, "101");
    EXPECT_EQ(Notice(), "Price 1 to 100");
    Type(kAuctionOfferPriceId, "90");
    m_pField->OnAuctionControl(kAuctionOfferSendId);
    ASSERT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), kAuctionConfirmOffer);
    m_pField->OnAuctionRequestConfirm(kAuctionConfirmOffer);
    const std::vector<MsgAuctionRequest3972> v = BoardRequests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].m_nKind, kAuctionOfferToGearRequest);
    EXPECT_EQ(v[0].m_nArgB, 1);
    EXPECT_EQ(v[0].m_nArgE, 90);
}

class AuctionOffersTest : public AuctionRequestWindowTest {
protected:
    // Row w has id 3001 + w, price 70 + 10 * w and refine 7 + w, so row 1 asks 80 for a +8 item.
    // The balance of 80 just covers that row.
    static MsgAuctionReply3976 Offers(int32_t nOffers, bool bBuyer) {
        MsgAuctionReply3976 page{};
        page.m_nRequestId = 2001;
        page.m_nItemCode = kBladeCode;
        page.m_nLeastRefine = 7;
        // The count is stored as given, even above the number of rows that fit, while the loop
        // below stops at the array's end. This lets a test build a page that claims too many
        // offers without writing past it.
        page.m_nOffers = nOffers;
        page.m_nCurrency = 0;
        page.m_dwFlags = bBuyer ? 1u : 0u;
        page.m_nMostPrice = 100;
        page.m_nBalance = 80;
        for (int w = 0; w < nOffers && w < kAuctionMostGearOffers; ++w) {
            AuctionGearOffer& o = page.m_aOffers[w];
            o.m_nOfferId = 3001 + w;
            o.m_nPrice = 70 + 10 * w;
            o.m_nSecondsLeft = 60;
            o.m_Item = Item(kBladeCode, 0, 7 + w);
            // The name fills all 16 bytes and has no terminator, so the window has to add one
            // before showing it.
            std::memcpy(o.m_szSellerName, "SellerNameFull16", 16);
        }
        return page;
    }
};

TEST_F(AuctionOffersTest, TheBuyerAgreesOrRefusesAndTheSellerWithdraws) {
    EnterBoard(Board(0));
    OnAuctionOffersReply(*m_pField, Offers(2, true));
    ASSERT_TRUE(Shown(kAuctionOffersWindowId));
    EXPECT_EQ(Text(C().pOffersTitle), "Offers: Steel Blade");
    EXPECT_EQ(Text(C().apOfferTexts[1][0]), "SellerNameFull16  +8");
    // The 60 seconds left appear as 0:01, hours and minutes.
    EXPECT_EQ(Text(C().apOfferTexts[1][1]), "80 Gold  0:01");
    EXPECT_TRUE(Visible(C().apOfferAgree[1]));
    // The page has two offers, so the third row's button must stay hidden.
    EXPECT_FALSE(Visible(C().apOfferAgree[2]));
    EXPECT_EQ(Caption(C().apOfferSecond[0]), "Refuse");
    EXPECT_EQ(Text(C().pOffersBalance), "Can pay: 80 Gold");
    m_pField->OnAuctionControl(kAuctionOffersAgreeFirstId + 1);
    ASSERT_EQ(Box()->IsVisible(), 1) << "80 is within the balance";
    EXPECT_EQ(Box()->GetRequestCode(), kAuctionConfirmAgree);
    // One less than the price of 80 is enough to refuse, so this and the step before mark both
    // sides of the limit.
    OnAuctionOffersReply(*m_pField, [] {
        MsgAuctionReply3976 p = Offers(2, true);
        p.m_nBalance = 79;
        return p;
    }());
    // The box is still open from the first agreement. Unless it is hidden here, the check that
    // none opened would fail.
    Box()->SetVisible(0);
    m_pField->OnAuctionControl(kAuctionOffersAgreeFirstId + 1);
    EXPECT_EQ(Notice(), "Not enough money");
    EXPECT_EQ(Box()->IsVisible(), 0);
    // The same window now shows the seller's view. Agreeing and cancelling belong to the buyer, so
    // both are hidden, and each row's second button changes from Refuse to Withdraw.
    OnAuctionOffersReply(*m_pField, Offers(1, false));
    EXPECT_FALSE(Visible(C().apOfferAgree[0]));
    EXPECT_EQ(Caption(C().apOfferSecond[0]), "Withdraw");
    EXPECT_FALSE(Visible(C().pOffersCancel));
    // The second button keeps its control id in both views, so the page's buyer flag decides which
    // confirmation it asks for.
    m_pField->OnAuctionControl(kAuctionOffersSecondFirstId);
    ASSERT_EQ(Box()->IsVisible(), 1);
    EXPECT_EQ(Box()->GetRequestCode(), kAuctionConfirmWithdraw);
}

TEST_F(AuctionOffersTest, GoneEmptyAndOversizedPages) {
    EnterBoard(Board(0));
    OnAuctionOffersReply(*m_pField, Offers(0, true));
    EXPECT_EQ(Text(C().apOfferTexts[0][0]), "No offers yet");
    // A request without offers can still be cancelled by its buyer.
    EXPECT_TRUE(Visible(C().pOffersCancel));
    MsgAuctionReply3976 gone = Offers(2, true);
    // Id 0 marks the request as gone. The page still claims two offers and the buyer's view, and
    // the window must ignore both and hide the buttons and the balance.
    gone.m_nRequestId = 0;
    OnAuctionOffersReply(*m_pField, gone);
    EXPECT_EQ(Text(C().pOffersCondition), "It is gone");
    EXPECT_FALSE(Visible(C().apOfferSecond[0]));
    EXPECT_FALSE(Visible(C().pOffersCancel));
    EXPECT_EQ(Text(C().pOffersBalance), "");
    OnAuctionOffersReply(*m_pField, Offers(6, true));
    // The oversized page carries id 2001. The stored id is still the 0 of the page before, so
    // nothing of the new one was kept.
    EXPECT_EQ(g_AuctionWindowState.m_LastOffers.m_nRequestId, 0) << "six offers are dropped";
}

} // namespace
