// The point shop window on a field scene: what it asks the server for, how the category cache fills from
// page messages, picks from the home page, the quantity, the purchase with its confirm box and lock, and
// the messages it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "point_shop_fixture.h"

namespace {

using pointshoptest::kCape;
using pointshoptest::kPotion;
using pointshoptest::PointShopTest;

// The home request is 12 bytes long, and its id field carries the scene's m_nValue in
// little-endian order, so 0x0203 must appear as 03 02.
TEST_F(PointShopTest, OpeningAsksForTheHomeDataWithTheSceneValueAsId) {
    m_pField->m_nValue = 0x0203;
    m_pField->OpenPointShopWindow();
    const auto v = SentOf(MSG_PointShopRequest);
    ASSERT_EQ(v.size(), 1u);
    // Bytes 2 and 3 are copied from the message itself because their values are not fixed here.
    // The comparison below stops after byte 7, so the last four bytes are covered only by the size
    // check.
    const std::vector<uint8_t> expected = {12, 0, v[0][2], v[0][3], 0xB4, 0x0F, 0x03, 0x02};
    ASSERT_EQ(v[0].size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin(), v[0].begin() + 8), expected);
    EXPECT_TRUE(m_pField->IsPointShopWindowOpen());
    // A second press of the menu button closes it.
    m_pField->OpenPointShopWindow();
    EXPECT_FALSE(m_pField->IsPointShopWindowOpen());
}

TEST_F(PointShopTest, PageRequestLayout) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 4);
    const auto v = SentOf(MSG_PointShopPageRequest);
    ASSERT_EQ(v.size(), 1u);
    // Tab 0 is the home page, so tab n asks for category index n - 1: tab 4 gives index 3 at byte
    // 12. The id at bytes 6 and 7 stays 0 here, unlike in the home request. Bytes copied from v[0]
    // are accepted as they come.
    const std::vector<uint8_t> expected = {16,      0,       v[0][2],  v[0][3],  0xF3, 0x0A, 0, 0,
                                           v[0][8], v[0][9], v[0][10], v[0][11], 3,    0,    0, 0};
    EXPECT_EQ(v[0], expected);
}

// One page count as the server states it, with the follow-up requests it must cause and the number
// of pages after which the category is complete.
struct PageCountCase {
    const char* szLabel;
    int nPageCount;
    std::vector<int> vExpectedRequests; // pages asked after page 0 arrives, one at a time
    int nPagesToComplete;
};
// Counts from 1 to 4 are taken as sent, and the values tried outside that range, 0 and 7, are both
// treated as 1, so a single page completes the category.
const PageCountCase kPageCountCases[] = {
    {.szLabel = "ZeroCountsAsOne", .nPageCount = 0, .vExpectedRequests = {}, .nPagesToComplete = 1},
    {.szLabel = "ThreeAsksOneAfterAnother", .nPageCount = 3, .vExpectedRequests = {1, 2}, .nPagesToComplete = 3},
    {.szLabel = "SevenCountsAsOne", .nPageCount = 7, .vExpectedRequests = {}, .nPagesToComplete = 1},
    {.szLabel = "FourIsTheMost", .nPageCount = 4, .vExpectedRequests = {1, 2, 3}, .nPagesToComplete = 4},
};
class PointShopPageCountTest : public PointShopTest, public testing::WithParamInterface<PageCountCase> {};

// Pages are fetched one at a time: the arrival of one page triggers the request for the next. With
// a count of 3, page 0 leads to a request for 1, page 1 to a request for 2, and page 2 to none.
TEST_P(PointShopPageCountTest, AsksForEachMissingPageInTurn) {
    const PageCountCase& c = GetParam();
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 2);
    // This also takes the first request out of the sent messages. Without it, page 0 would turn up
    // in vAsked in the loop below.
    EXPECT_EQ(PageRequests(), (std::vector<std::pair<int, int>>{{1, 0}}));
    const PointShopCategoryCache& r = g_aPointShopCache[1];
    std::vector<int> vAsked;
    for (int p = 0; p < c.nPagesToComplete; ++p) {
        // Checked before each delivery, so a category that reports itself complete one page early
        // fails here.
        EXPECT_FALSE(r.IsComplete());
        Deliver(Page(1, p, c.nPageCount, {kPotion, kCape}));
        for (const auto& [nIndex, nPage] : PageRequests()) {
            EXPECT_EQ(nIndex, 1);
            vAsked.push_back(nPage);
        }
    }
    EXPECT_EQ(vAsked, c.vExpectedRequests);
    EXPECT_TRUE(r.IsComplete());
    // Each page holds two items, so three pages must give six filled slots.
    EXPECT_EQ(r.filled.size(), size_t(2 * c.nPagesToComplete));
    // Nothing was picked, so completion selects the first filled slot.
    EXPECT_EQ(S().selected, 0);
}
// The label becomes the suffix of the test's name, so it has to be unique in the table and hold
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Counts, PointShopPageCountTest, testing::ValuesIn(kPageCountCases),
                         [](const testing::TestParamInfo<PageCountCase>& info) { return info.param.szLabel; });

// A page covers 32 slots, and an item's slot is page * 32 + position. Position 1 of page 1 is slot
// 33, and position 2 of page 2 is slot 66. A code of 0 leaves its slot empty but still takes up a
// position.
TEST_F(PointShopTest, PagesOfThreeFillSlotsByPageAndPosition) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    Deliver(Page(0, 0, 3, {kPotion}));
    // Page 2 comes before page 1 on purpose: completion depends on which pages are present, not on
    // the order or on having seen the last one.
    Deliver(Page(0, 2, 3, {0, 0, kCape}));
    EXPECT_FALSE(g_aPointShopCache[0].IsComplete());
    Deliver(Page(0, 1, 3, {0, kPotion}));
    const PointShopCategoryCache& r = g_aPointShopCache[0];
    ASSERT_TRUE(r.IsComplete());
    EXPECT_EQ(r.filled, (std::vector<int32_t>{0, 33, 66}));
    EXPECT_EQ(r.price[66], 300);
    EXPECT_EQ(r.items[66].m_nItemCode, kCape);
}

// A sale belongs to the page contents it was announced for. When the page is stored again, both
// the sale price and its end must go, or the new item in the slot would keep the old item's
// discount.
TEST_F(PointShopTest, ARepeatedPageIsStoredAgainAndClearsItsSales) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    Deliver(Page(0, 0, 2, {kPotion}));
    // The arguments are category index, page, position on the page, sale price and end of the
    // sale, so this one addresses slot 0.
    const MsgPointShopReply sale = SaleReply(0, 0, 0, 50, 12312359);
    m_pField->OnReceivePointShopReply(reinterpret_cast<const uint8_t*>(&sale));
    EXPECT_EQ(g_aPointShopCache[0].salePrice[0], 50);
    EXPECT_EQ(g_aPointShopCache[0].saleEnd[0], 12312359);
    Deliver(Page(0, 0, 2, {kCape}));
    EXPECT_EQ(g_aPointShopCache[0].items[0].m_nItemCode, kCape);
    EXPECT_EQ(g_aPointShopCache[0].salePrice[0], 0);
    EXPECT_EQ(g_aPointShopCache[0].saleEnd[0], 0);
}

// The server's pages of one category in turn, through the field's dispatcher: a page whose count leaves the
// pages already there complete (here the stray page 3 of a category back at one page) shows what those pages
// hold now, never the list of an earlier completion.
TEST_F(PointShopTest, ACategoryCompletedByAPageCountShowsItsItemsAsTheyAreNow) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    // The first page fills slots 0 and 1 and completes the category. The second replaces page 0
    // with a single item and raises the count to 2, so page 1 is now awaited. The third lowers the
    // count to 1, which makes page 0 alone complete again although page 3 itself adds nothing.
    const std::vector<std::vector<uint8_t>> vPages = {
        Page(0, 0, 1, {kPotion, kCape}),
        Page(0, 0, 2, {kCape}),
        Page(0, 3, 1, {}),
    };
    for (const std::vector<uint8_t>& v : vPages) {
        m_pManager->DispatchPacket(2801, v.data());
    }
    const PointShopCategoryCache& r = g_aPointShopCache[0];
    ASSERT_TRUE(r.IsComplete());
    EXPECT_EQ(r.filled, (std::vector<int32_t>{0}));
    EXPECT_TRUE(Shown(C().aCells[0].pArea));
    EXPECT_FALSE(Shown(C().aCells[1].pArea)) << "slot 1 is empty now";
    // A click on the emptied cell must not move the selection to a slot without an item.
    m_pField->OnPointShopControl(kPointShopFirstCellAreaId + 1);
    EXPECT_EQ(S().selected, 0);
}

struct IgnoredPageCase {
    const char* szLabel;
    int nCategory;
    int nPage;
    int nPageCount;
    bool bRequested;
};
// Valid category indexes run from 0 to 9 and pages from 0 to 3. A page must also be below its own
// count: with a count of 2 only pages 0 and 1 exist. Category 5 is in range but was never asked
// for, since the test opens tab 1, which is index 0.
const IgnoredPageCase kIgnoredPages[] = {
    {.szLabel = "PageNotBelowCount", .nCategory = 0, .nPage = 2, .nPageCount = 2, .bRequested = true},
    {.szLabel = "CategoryNotRequested", .nCategory = 5, .nPage = 0, .nPageCount = 1, .bRequested = false},
    {.szLabel = "CategoryOutOfRange", .nCategory = 10, .nPage = 0, .nPageCount = 1, .bRequested = false},
    {.szLabel = "NegativeCategory", .nCategory = -1, .nPage = 0, .nPageCount = 1, .bRequested = false},
    {.szLabel = "PageOutOfRange", .nCategory = 0, .nPage = 4, .nPageCount = 4, .bRequested = true},
};
class PointShopIgnoredPageTest : public PointShopTest, public testing::WithParamInterface<IgnoredPageCase> {};
TEST_P(PointShopIgnoredPageTest, LeavesTheCacheAlone) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    Deliver(Page(GetParam().nCategory, GetParam().nPage, GetParam().nPageCount, {kPotion}));
    // Every category is checked, not just the one named in the message, so a page stored under a
    // wrong index is noticed too.
    for (const PointShopCategoryCache& r : g_aPointShopCache) {
        EXPECT_EQ(r.receivedPages, 0u);
    }
}
INSTANTIATE_TEST_SUITE_P(Pages, PointShopIgnoredPageTest, testing::ValuesIn(kIgnoredPages),
                         [](const testing::TestParamInfo<IgnoredPageCase>& info) { return info.param.szLabel; });

// A page needs at least 1088 bytes. One byte less is dropped with a log line, and the category can
// still be completed by a proper page afterwards.
TEST_F(PointShopTest, AShortPageIsNotReadAndLogsOneLine) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    std::vector<uint8_t> v = Page(0, 0, 1, {kPotion});
    v.resize(1087);
    // The size field at offset 0 is lowered together with the buffer, so the message states the
    // length it really has.
    SetMsgU16(v.data(), 0, 1087);
    Deliver(v);
    EXPECT_EQ(g_aPointShopCache[0].receivedPages, 0u);
    EXPECT_NE(Log().find("Point shop page of 1087 bytes ignored"), std::string::npos);
    // The least size is read.
    Deliver(Page(0, 0, 1, {kPotion}));
    EXPECT_TRUE(g_aPointShopCache[0].IsComplete());
}

// The category was requested before the window closed, so it is the closed window, and not a
// missing request, that makes the page be ignored.
TEST_F(PointShopTest, PagesWhileHiddenAreIgnored) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    m_pField->OnPointShopControl(kPointShopCloseButtonId);
    Deliver(Page(0, 0, 1, {kPotion}));
    EXPECT_EQ(g_aPointShopCache[0].receivedPages, 0u);
}

// Data lives for one opening only. After closing and opening again, the home data, the received
// pages and the requested flag are all gone. The flag matters most: if it survived, the tab press
// at the end would send no request and the category would stay empty.
TEST_F(PointShopTest, ReopeningDropsTheCacheAndHomeAndAsksAgain) {
    OpenCategoryWith({kPotion});
    DeliverHome(Home());
    ASSERT_TRUE(S().homeLoaded);
    m_pField->OpenPointShopWindow(); // closes
    m_pField->OpenPointShopWindow(); // opens
    EXPECT_FALSE(S().homeLoaded);
    EXPECT_FALSE(g_aPointShopCache[0].requested);
    EXPECT_EQ(g_aPointShopCache[0].receivedPages, 0u);
    EXPECT_EQ(SentOf(MSG_PointShopRequest).size(), 1u);
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    EXPECT_EQ(PageRequests(), (std::vector<std::pair<int, int>>{{0, 0}}));
}

// Going to the home page and back while page 0 is still outstanding must not ask for it a second
// time.
TEST_F(PointShopTest, ACategoryIsAskedOncePerOpening) {
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    m_pField->OnPointShopControl(kPointShopTabFirstId + 0);
    m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
    EXPECT_EQ(PageRequests(), (std::vector<std::pair<int, int>>{{0, 0}}));
}

// A pick whose category is not yet loaded opens the category at once but is remembered until the
// last page is in, because the slot may be on any page.
TEST_F(PointShopTest, HotPickOnAnIncompleteCategoryWaitsForTheLastPage) {
    Open();
    MsgPointShopHome h = Home();
    // The entry names category index 3 and slot 40, which is page 1, position 8 (32 + 8).
    h.m_aHot[2] = Entry(3, 40, kCape, 300);
    DeliverHome(h);
    m_pField->OnPointShopControl(kPointShopFirstHotAreaId + 2);
    // The shown category is numbered as the tabs are, with 0 for home, while pendingCategory holds
    // the server's index. The same category is therefore 4 in one and 3 in the other.
    EXPECT_EQ(S().category, 4);
    EXPECT_EQ(S().pendingCategory, 3);
    // Page 0 holds 13 items, page 1 the picked slot 40 (position 8).
    std::vector<int16_t> v13(13, kPotion);
    Deliver(Page(3, 0, 2, v13));
    EXPECT_EQ(S().selected, -1);
    std::vector<int16_t> vSecond(9, 0);
    // The eight zeros before it leave slots 32 to 39 empty, so slot 40 directly follows slot 12 in
    // the filled list and lands at position 13.
    vSecond[8] = kCape;
    Deliver(Page(3, 1, 2, vSecond));
    EXPECT_EQ(S().selected, 40);
    EXPECT_EQ(S().page, 1); // position 13 in the filled list
    EXPECT_EQ(S().pendingCategory, -1);
}

// Slot 20 is picked but only slot 1 is filled when the category completes. The selection falls
// back to the first filled slot, and the pending pick is dropped so that it cannot act on a later
// page.
TEST_F(PointShopTest, APickOfASlotNotFilledSelectsTheFirstItem) {
    Open();
    MsgPointShopHome h = Home();
    h.m_aSale[0] = Entry(0, 20, kCape, 300, 200);
    DeliverHome(h);
    m_pField->OnPointShopGridClick(kPointShopFirstSaleGridId);
    Deliver(Page(0, 0, 1, {0, kPotion}));
    EXPECT_EQ(S().selected, 1);
    EXPECT_EQ(S().pendingCategory, -1);
}

// With all pages already present there is nothing to wait for, so the pick takes effect
// immediately and no pending category is left behind.
TEST_F(PointShopTest, APickOfACompleteCategorySelectsAtOnce) {
    OpenCategoryWith({kPotion, kCape});
    MsgPointShopHome h = Home();
    h.m_aFeatured[0] = Entry(0, 1, kCape, 300);
    DeliverHome(h);
    m_pField->OnPointShopControl(kPointShopTabFirstId);
    m_pField->OnPointShopControl(kPointShopBuyNowId);
    EXPECT_EQ(S().category, 1);
    EXPECT_EQ(S().selected, 1);
    EXPECT_EQ(S().pendingCategory, -1);
}

// Index 10 is just past the last category, and the second entry has item code 0. Either fault
// alone makes the pick do nothing: the window stays on the home page and no page is requested.
TEST_F(PointShopTest, AnInvalidEntryPicksNothing) {
    Open();
    MsgPointShopHome h = Home();
    h.m_aHot[0] = Entry(10, 0, kCape, 300);
    h.m_aHot[1] = Entry(2, 0, 0, 300);
    DeliverHome(h);
    m_pField->OnPointShopControl(kPointShopFirstHotAreaId);
    m_pField->OnPointShopControl(kPointShopFirstHotAreaId + 1);
    EXPECT_EQ(S().category, 0);
    EXPECT_TRUE(PageRequests().empty());
}

// Both ends clamp: a press on less at 1 stays at 1, and twelve presses on more, which would reach
// 13, stop at 10. The buttons are disabled at the limits.
TEST_F(PointShopTest, QuantityStaysWithinOneToTen) {
    OpenCategoryWith({kPotion, kCape});
    m_pField->OnPointShopControl(kPointShopQuantityLessId);
    EXPECT_EQ(S().quantity, 1);
    for (int i = 0; i < 12; ++i) {
        m_pField->OnPointShopControl(kPointShopQuantityMoreId);
    }
    EXPECT_EQ(S().quantity, 10);
    EXPECT_FALSE(Enabled(C().pQuantityMore));
    // The second of the fixed quantity buttons sets 5 outright, whatever the quantity was.
    m_pField->OnPointShopControl(kPointShopQuantityFirstId + 1);
    EXPECT_EQ(S().quantity, 5);
    // The same cell keeps the quantity, another resets it.
    m_pField->OnPointShopControl(kPointShopFirstCellAreaId);
    EXPECT_EQ(S().quantity, 5);
    // A cell can be chosen through its grid as well as through its area, and a new selection
    // starts again at quantity 1, so an amount chosen for one item is not carried over to another.
    m_pField->OnPointShopGridClick(kPointShopFirstCellGridId + 1);
    EXPECT_EQ(S().selected, 1);
    EXPECT_EQ(S().quantity, 1);
    EXPECT_FALSE(Enabled(C().pQuantityLess));
}

// A balance with the expected state of the Buy button and whether pressing it brings up the
// confirm box.
struct BalanceCase {
    const char* szLabel;
    int32_t nBalance;
    bool bBuyEnabled;
    bool bAsks;
};
// Slot 0 costs 100; quantity 10 makes a total of 1000.
const BalanceCase kBalanceCases[] = {
    {.szLabel = "ShortByOne", .nBalance = 999, .bBuyEnabled = false, .bAsks = false},
    {.szLabel = "Exact", .nBalance = 1000, .bBuyEnabled = true, .bAsks = true},
};
class PointShopBalanceTest : public PointShopTest, public testing::WithParamInterface<BalanceCase> {};
TEST_P(PointShopBalanceTest, BuyFollowsTheBalance) {
    SetBalance(GetParam().nBalance);
    OpenCategoryWith({kPotion});
    // The third fixed quantity button sets 10, which brings the total to 1000.
    m_pField->OnPointShopControl(kPointShopQuantityFirstId + 2);
    EXPECT_EQ(Enabled(C().pBuy), GetParam().bBuyEnabled);
    // The press is sent even when the button is disabled, so the handler must check the balance
    // itself and answer with the notice.
    m_pField->OnPointShopControl(kPointShopBuyButtonId);
    SMessageBox* pBox = m_pField->GetConfirmBox();
    // The box exists in both cases; only its visibility tells whether the question was asked.
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->IsVisible() != 0, GetParam().bAsks);
    if (GetParam().bAsks) {
        EXPECT_EQ(pBox->GetRequestCode(), kPointShopConfirmCode);
        const std::string strText = Text(pBox->m_pFirstLine) + Text(pBox->m_pSecondLine);
        EXPECT_NE(strText.find("Potion (10) x10 for 1,000 points?"), std::string::npos) << strText;
    } else {
        EXPECT_EQ(scenetest::NoticeText(*m_pField), "Not enough points");
    }
    // Pressing Buy never sends the purchase by itself here; that waits for the confirmation.
    EXPECT_TRUE(SentOf(MSG_PointShopBuy).empty());
}
INSTANTIATE_TEST_SUITE_P(Balances, PointShopBalanceTest, testing::ValuesIn(kBalanceCases),
                         [](const testing::TestParamInfo<BalanceCase>& info) { return info.param.szLabel; });

TEST_F(PointShopTest, ConfirmedPurchaseSendsTheBuyLayoutOnce) {
    SetBalance(1000000);
    Open();
    m_pField->OnPointShopControl(kPointShopTabFirstId + 3);
    // An empty page 0 makes slot 37 (32 + 5) the first filled one, so it is selected without a
    // click, and page and position both differ from 0 in the message.
    Deliver(Page(2, 0, 2, {}));
    std::vector<int16_t> v(6, 0);
    v[5] = kCape;
    Deliver(Page(2, 1, 2, v));
    ASSERT_EQ(S().selected, 37);
    // The effect pairs are put straight into the cache so that bytes 18 and 19 have distinct
    // values to look for.
    g_aPointShopCache[2].items[37].m_aEffects[0] = {43, 7};
    // The price is wider than 16 bits on purpose. The message carries only its low half, 0x2345,
    // while the balance of 1,000,000 covers two at the full price of 74,565 each.
    const MsgPointShopReply sale = SaleReply(2, 1, 5, 0x12345, 0);
    m_pField->OnReceivePointShopReply(reinterpret_cast<const uint8_t*>(&sale));
    m_pField->OnPointShopControl(kPointShopQuantityMoreId);
    m_pField->OnPointShopControl(kPointShopBuyButtonId);
    // Clears what has been sent so far, so that the check below sees only what the confirmation
    // sends.
    Sent();
    m_pField->OnPointShopConfirm();
    const auto vBuy = SentOf(MSG_PointShopBuy);
    ASSERT_EQ(vBuy.size(), 1u);
    // Starting from zeros means that all bytes not set below must be 0 in the message as well.
    std::vector<uint8_t> expected(180, 0);
    SetMsgU16(expected.data(), 0, 180);
    expected[2] = vBuy[0][2];
    expected[3] = vBuy[0][3];
    SetMsgType(expected.data(), MSG_PointShopBuy);
    std::memcpy(expected.data() + 8, vBuy[0].data() + 8, 4); // queuing time
    SetMsgU16(expected.data(), 12, 5);                       // position on the page
    SetMsgU16(expected.data(), 14, 0x2345);                  // unit price, low 16 bits
    SetMsgU16(expected.data(), 16, static_cast<uint16_t>(kCape));
    expected[18] = 43;
    expected[19] = 7;
    SetMsgU16(expected.data(), 24, 2); // quantity
    SetMsgU32(expected.data(), 28, 2); // category index
    SetMsgU32(expected.data(), 32, 1); // page
    EXPECT_EQ(vBuy[0], expected);
    // A second confirmation without a new press of Buy must not buy again.
    m_pField->OnPointShopConfirm();
    EXPECT_TRUE(SentOf(MSG_PointShopBuy).empty());
}

// The lock ends only in an update that does its work, and updates less than 500 ms after the last
// working one are skipped. Those at 600 and 1499 run and find the lock still on, the one at 1500
// is skipped, and the one at 2100 runs and frees the button.
TEST_F(PointShopTest, BuyStaysLockedFor1500MsAfterAPurchase) {
    OpenCategoryWith({kPotion});
    m_pField->OnPointShopControl(kPointShopBuyButtonId);
    m_pField->OnPointShopConfirm();
    EXPECT_FALSE(Enabled(C().pBuy));
    const uint32_t uBought = g_nGameTime;
    g_nGameTime = uBought + 600;
    m_pField->UpdatePointShopWindow(g_nGameTime);
    EXPECT_FALSE(Enabled(C().pBuy));
    g_nGameTime = uBought + 1499;
    m_pField->UpdatePointShopWindow(g_nGameTime);
    EXPECT_FALSE(Enabled(C().pBuy));
    g_nGameTime = uBought + 1500;
    m_pField->UpdatePointShopWindow(g_nGameTime);
    EXPECT_FALSE(Enabled(C().pBuy)); // within 500 ms of the last update
    g_nGameTime = uBought + 2100;
    m_pField->UpdatePointShopWindow(g_nGameTime);
    EXPECT_TRUE(Enabled(C().pBuy));
    // A lastBuyTime of 0 stands for no lock.
    EXPECT_EQ(S().lastBuyTime, 0u);
}

// The new balance must reach both the balance text and the detail panel, whose fifth row shows
// what is left after the purchase: 1,234,567 - 100 = 1,234,467.
TEST_F(PointShopTest, ABalanceMessageRefreshesTheWindow) {
    SetBalance(500);
    OpenCategoryWith({kPotion});
    std::vector<uint8_t> v(16, 0);
    SetMsgU16(v.data(), 0, 16);
    SetMsgType(v.data(), MSG_PointBalance);
    SetMsgU32(v.data(), 12, 1234567);
    m_pField->OnReceivePointShopListMessage(v.data());
    EXPECT_EQ(Text(C().pBalance), "Points \xA1\xF4 1,234,567");
    EXPECT_EQ(Text(C().apRowValues[4]), "\xA1\xF4 1,234,467");
}

struct SizeCase {
    const char* szLabel;
    uint16_t wType;
    size_t uSize;
};
// Home data and replies must have their exact size, unlike category pages, so one byte more is
// refused just as one byte less is.
const SizeCase kWrongSizes[] = {
    {.szLabel = "HomeShort", .wType = MSG_PointShopRequest, .uSize = kPointShopHomeBytes - 1},
    {.szLabel = "HomeLong", .wType = MSG_PointShopRequest, .uSize = kPointShopHomeBytes + 1},
    {.szLabel = "ReplyShort", .wType = MSG_PointShopReply, .uSize = kPointShopReplyBytes - 1},
    {.szLabel = "ReplyLong", .wType = MSG_PointShopReply, .uSize = kPointShopReplyBytes + 1},
};
class PointShopWrongSizeTest : public PointShopTest, public testing::WithParamInterface<SizeCase> {};
TEST_P(PointShopWrongSizeTest, IsConsumedWithoutEffect) {
    OpenCategoryWith({kPotion});
    // The fill is nonzero so that a message taken by mistake would leave a visible value. The
    // eight spare bytes keep a read of the full structure inside the buffer even when the stated
    // size is one short.
    std::vector<uint8_t> v(GetParam().uSize + 8, 0x11);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(GetParam().uSize));
    SetMsgType(v.data(), GetParam().wType);
    SetMsgU16(v.data(), 12, 0);
    SetMsgU16(v.data(), 14, 0);
    const int32_t n = GetParam().wType == MSG_PointShopRequest ? m_pField->OnReceivePointShopRequest(v.data())
                                                               : m_pField->OnReceivePointShopReply(v.data());
    // A message of the wrong size still counts as handled, so the return value is 1 although
    // nothing changes.
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(S().homeLoaded);
    EXPECT_EQ(g_aPointShopCache[0].salePrice[0], 0);
}
INSTANTIATE_TEST_SUITE_P(Sizes, PointShopWrongSizeTest, testing::ValuesIn(kWrongSizes),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.szLabel; });

// Both fields are filled to the last byte with no terminator. The stored copy must end in 0
// regardless, which leaves 23 characters of the label and 63 of the description.
TEST_F(PointShopTest, HomeDataTextsAreTerminated) {
    Open();
    MsgPointShopHome h = Home();
    std::memset(h.m_aFeatured[0].m_szLabel, 'L', sizeof(h.m_aFeatured[0].m_szLabel));
    std::memset(h.m_aSale[7].m_szDescription, 'D', sizeof(h.m_aSale[7].m_szDescription));
    DeliverHome(h);
    EXPECT_EQ(S().home.m_aFeatured[0].m_szLabel[23], 0);
    EXPECT_EQ(S().home.m_aSale[7].m_szDescription[63], 0);
}

// Ids 62430 to 62519 all belong to the window and return 1, including those inside the range with
// no special action. The neighbours 62429 and 62520 must be left for others.
TEST_F(PointShopTest, ControlRangeIsHandledWholeAndGridsOnlyTheirIds) {
    Open();
    for (int32_t nId : {62491, 62494, 62510, 62513, 62519, 62430}) {
        EXPECT_EQ(m_pField->OnPointShopControl(nId), 1) << nId;
    }
    EXPECT_EQ(m_pField->OnPointShopControl(62429), 0);
    EXPECT_EQ(m_pField->OnPointShopControl(62520), 0);
    EXPECT_TRUE(m_pField->OnPointShopGridClick(kPointShopDetailGridId));
    // A cell's area id is not a grid id, so the grid handler turns it down.
    EXPECT_FALSE(m_pField->OnPointShopGridClick(kPointShopFirstCellAreaId));
    m_pField->ClosePointShopWindow();
    // Even a proper cell grid id is refused once the window is closed.
    EXPECT_FALSE(m_pField->OnPointShopGridClick(kPointShopFirstCellGridId));
}

// The companions tab has an id of its own but follows the same numbering: category 10 on screen is
// index 9, the last one, at the server.
TEST_F(PointShopTest, CompanionsTabOpensCategoryTen) {
    Open();
    m_pField->OnPointShopControl(kPointShopCompanionsTabId);
    EXPECT_EQ(S().category, 10);
    EXPECT_EQ(PageRequests(), (std::vector<std::pair<int, int>>{{9, 0}}));
}

TEST_F(PointShopTest, TheWindowIsCentredAndSizedToDesign) {
    Open();
    PointShopWindow* pRoot = GetPointShopRoot();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_FLOAT_EQ(pRoot->m_fWidth, 760.0f);
    EXPECT_FLOAT_EQ(pRoot->m_fHeight, 480.0f);
    // The scene is 1024 x 768, so x is 132, while y is 8% of the height, 61.44. Only the
    // horizontal position is centred.
    EXPECT_FLOAT_EQ(pRoot->m_fX, (1024.0f - 760.0f) / 2.0f);
    EXPECT_FLOAT_EQ(pRoot->m_fY, 768.0f * 0.08f);
}

} // namespace
