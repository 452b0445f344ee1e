// The older point-shop list panel: the category tabs and page buttons with their requests, the page and
// balance messages (the +952 flag, short messages), the cell click and its id guard, the quantity 1..10,
// the buy and cancel guard of the first second, and the menu entry's choice of front end.
#include <string>
#include <vector>

#include "point_shop_fixture.h"
#include "social/cash_honor_labels.h"
#include "social/hud_lock.h"

namespace {

using fieldtest::PointShopTest;
using sampledata::kSampleCap;
using sampledata::kSampleSword;

// Plays the client side of the list shop: control ids and cell clicks go in, and the tests compare
// g_PointShopList, the controls' visibility and text, and the messages sent. Tabs and page buttons
// change the category or page and request it, and a page message then fills the cells. A cell
// click swaps the panel for the buy dialog, where the quantity is set and the order is sent or
// cancelled. The dialog's opening time holds back both of its closing buttons, so those tests set
// the clock before the click. The last tests reach the same handlers through the HUD lock and the
// packet switch.
constexpr uint16_t kNodeId = 30000;

// The size is asserted first because the reads below reach byte 15. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectPageRequest(const std::vector<uint8_t>& v, uint16_t wCategory, uint16_t wPage) {
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(GetMsgSize(v.data()), 16);
    EXPECT_EQ(GetMsgType(v.data()), MSG_PointShopPageRequest);
    EXPECT_EQ(GetMsgId(v.data()), kNodeId);
    EXPECT_EQ(GetMsgU16(v.data(), 12), wCategory);
    EXPECT_EQ(GetMsgU16(v.data(), 14), wPage);
}

struct TabCase {
    const char* szName;
    int32_t nId;
    uint16_t wCategory;
};

class PointShopTabs : public PointShopTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(PointShopTabs, ATabChoosesItsCategoryOnTheFirstPage) {
    // Starts away from each expected category and from page 0, so an unchanged value cannot pass.
    g_PointShopList.m_wCategory = 6;
    g_PointShopList.m_wPage = 2;
    EXPECT_EQ(m_pScene->OnPointShopListControl(GetParam().nId), 1);
    EXPECT_EQ(g_PointShopList.m_wCategory, GetParam().wCategory);
    EXPECT_EQ(g_PointShopList.m_wPage, 0);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ExpectPageRequest(v[0], GetParam().wCategory, 0);
}

// The category is the id's distance from the first tab: 78049 - 78042 = 7.
const TabCase kTabCases[] = {
    {.szName = "First", .nId = 78042, .wCategory = 0},
    {.szName = "Fourth", .nId = 78042 + 3, .wCategory = 3},
    {.szName = "Last", .nId = 78049, .wCategory = 7},
};
INSTANTIATE_TEST_SUITE_P(Tabs, PointShopTabs, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct PageCase {
    const char* szName;
    int32_t nButton;
    uint16_t wFrom;
    uint16_t wTo;
    bool bSent;
};

class PointShopPages : public PointShopTest, public ::testing::WithParamInterface<PageCase> {};

// Category 5 has to come through unchanged, as the buttons move only the page. A press that cannot
// move is still taken and returns 1, but sends no request.
TEST_P(PointShopPages, ThePageButtonsStepWithinFourPages) {
    const PageCase& c = GetParam();
    g_PointShopList.m_wCategory = 5;
    g_PointShopList.m_wPage = c.wFrom;
    EXPECT_EQ(m_pScene->OnPointShopListControl(c.nButton), 1);
    EXPECT_EQ(g_PointShopList.m_wPage, c.wTo);
    const auto v = Sent();
    ASSERT_EQ(v.size(), c.bSent ? 1u : 0u);
    if (c.bSent) {
        ExpectPageRequest(v[0], 5, c.wTo);
    }
}

// The two ends differ: previous stops at page 0, while next goes from 3 back to 0. The server may
// set a page above 3, such as 7; next then neither steps nor wraps.
const PageCase kPageCases[] = {
    {.szName = "PreviousOnTheFirstPageSendsNothing", .nButton = 78052, .wFrom = 0, .wTo = 0, .bSent = false},
    {.szName = "PreviousFromTheThird", .nButton = 78052, .wFrom = 2, .wTo = 1, .bSent = true},
    {.szName = "PreviousFromTheSecond", .nButton = 78052, .wFrom = 1, .wTo = 0, .bSent = true},
    {.szName = "NextFromTheFirst", .nButton = 78053, .wFrom = 0, .wTo = 1, .bSent = true},
    {.szName = "NextFromTheFourthWrapsToTheFirst", .nButton = 78053, .wFrom = 3, .wTo = 0, .bSent = true},
    {.szName = "NextAfterAServerPageAboveThreeDoesNothing", .nButton = 78053, .wFrom = 7, .wTo = 7, .bSent = false},
};
INSTANTIATE_TEST_SUITE_P(Pages, PointShopPages, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PointShopTest, APageFillsTheCellsAndShowsItsNumber) {
    // The dialog is shown first so that the page message can be seen to close it.
    Find(kPointShopDialogId)->SetVisible(1);
    std::vector<sampledata::SamplePointShopItem> vItems = sampledata::SamplePointShopPage();
    ASSERT_EQ(Receive(sampledata::BuildPointShopPageMessage(2, 0, vItems)), 1);
    EXPECT_FALSE(Shown(kPointShopDialogId));
    EXPECT_EQ(g_PointShopList.m_wPage, 2);
    // Pages count from 0 in the state and the messages, but from 1 on screen.
    EXPECT_EQ(TextOf(kPointShopPageTextId), "3");
    for (int32_t nId : {kPointShopPrevPageId, kPointShopNextPageId, kPointShopPageTextId}) {
        EXPECT_TRUE(Shown(nId)) << nId;
    }
    for (int k = 0; k < kPointShopCells; ++k) {
        SCOPED_TRACE(k);
        auto* pGrid = FindAs<SGridControl>(kPointShopFirstCellId + k);
        ASSERT_NE(pGrid, nullptr);
        EXPECT_EQ(pGrid->m_nGridKind, kPointShopCellGridKind);
        int16_t nCode = 0;
        uint16_t wPrice = 0;
        // Looks up what this cell should hold. A cell without a record keeps code 0 and price 0,
        // and must then have an empty grid and the text "$:0".
        for (const auto& r : vItems) {
            if (r.m_nCell == k) {
                nCode = r.m_nItemCode;
                wPrice = r.m_wPrice;
            }
        }
        EXPECT_EQ(g_PointShopList.m_aSlots[k].m_nItemCode, nCode);
        EXPECT_EQ(g_PointShopList.m_awPrices[k], wPrice);
        ASSERT_EQ(pGrid->m_nItemCount, nCode != 0 ? 1 : 0);
        if (nCode != 0) {
            EXPECT_EQ(pGrid->m_apItems[0]->GetItem()->m_nItemCode, nCode);
        }
        EXPECT_EQ(TextOf(kPointShopFirstPriceTextId + k), "$:" + std::to_string(wPrice));
    }
    // A second page empties what the first placed.
    ASSERT_EQ(Receive(sampledata::BuildPointShopPageMessage(0, 0, {})), 1);
    EXPECT_EQ(FindAs<SGridControl>(kPointShopFirstCellId)->m_nItemCount, 0);
    EXPECT_EQ(TextOf(kPointShopFirstPriceTextId), "$:0");
}

TEST_F(PointShopTest, TheFlagAt952HidesThePageButtonsAndNumber) {
    // 1 hides the three controls. The 2 sent next brings them back, and a page with 0 shows them
    // as well, so the flag is not a plain zero or non-zero test.
    ASSERT_EQ(Receive(sampledata::BuildPointShopPageMessage(1, 1, {})), 1);
    for (int32_t nId : {kPointShopPrevPageId, kPointShopNextPageId, kPointShopPageTextId}) {
        EXPECT_FALSE(Shown(nId)) << nId;
    }
    ASSERT_EQ(Receive(sampledata::BuildPointShopPageMessage(1, 2, {})), 1);
    EXPECT_TRUE(Shown(kPointShopNextPageId));
}

TEST_F(PointShopTest, TheBalanceShowsInThePanelAndTheHud) {
    ASSERT_EQ(Receive(sampledata::BuildPointBalanceMessage(sampledata::kSamplePointBalance)), 1);
    EXPECT_EQ(g_PointShopList.m_nPointBalance, sampledata::kSamplePointBalance);
    EXPECT_EQ(TextOf(kPointShopPointTextId), "12500");
    EXPECT_EQ(TextOf(kPointShopHudPointLabelId), "12500");
    // The balance is signed: -5 is shown as it is, not as a large unsigned number.
    ASSERT_EQ(Receive(sampledata::BuildPointBalanceMessage(-5)), 1);
    EXPECT_EQ(TextOf(kPointShopPointTextId), "-5");
}

struct ShortCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
};

class PointShopShortMessages : public PointShopTest, public ::testing::WithParamInterface<ShortCase> {};

// Returning 1 means the message counts as handled although nothing of it is used. The dialog is
// opened beforehand because a full page would have closed it.
TEST_P(PointShopShortMessages, AreTakenAndIgnored) {
    const ShortCase& c = GetParam();
    std::vector<uint8_t> v = c.wType == MSG_PointBalance
                                 ? sampledata::BuildPointBalanceMessage(777)
                                 : sampledata::BuildPointShopPageMessage(2, 0, sampledata::SamplePointShopPage());
    // Only the size field shrinks; the buffer keeps its full length. The handler therefore has to
    // go by the declared size, and the values it must ignore are really there.
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(c.uSize));
    Find(kPointShopDialogId)->SetVisible(1);
    EXPECT_EQ(Receive(v), 1);
    EXPECT_EQ(g_PointShopList.m_nPointBalance, 0);
    EXPECT_EQ(g_PointShopList.m_wPage, 0);
    EXPECT_EQ(g_PointShopList.m_aSlots[0].m_nItemCode, 0);
    EXPECT_TRUE(Shown(kPointShopDialogId));
    EXPECT_NE(Log().find("Short message"), std::string::npos);
}

// 1087 is a page that lacks only its end, while 952 stops right before the flag at +952, so not
// even that could be read.
const ShortCase kShortCases[] = {
    {.szName = "BalanceOf15", .wType = MSG_PointBalance, .uSize = 15},
    {.szName = "BalanceOfAHeader", .wType = MSG_PointBalance, .uSize = 12},
    {.szName = "PageOf1087", .wType = MSG_ShopPage2801, .uSize = 1087},
    {.szName = "PageOf952", .wType = MSG_ShopPage2801, .uSize = 952},
};
INSTANTIATE_TEST_SUITE_P(Sizes, PointShopShortMessages, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The type is checked apart from the content: a complete balance message under another number
// returns 0. A null message also returns 0 instead of being read.
TEST_F(PointShopTest, OtherTypesAreNotTaken) {
    std::vector<uint8_t> v = sampledata::BuildPointBalanceMessage(1);
    SetMsgType(v.data(), 946);
    EXPECT_EQ(Receive(v), 0);
    EXPECT_EQ(m_pScene->OnReceivePointShopListMessage(nullptr), 0);
}

TEST_F(PointShopTest, ACellClickOpensTheBuyDialog) {
    OpenWithSamplePage();
    SetNow(40000);
    // The click returns 0 even when it opens the dialog, so the result does not tell whether the
    // cell was accepted.
    EXPECT_EQ(m_pScene->OnPointShopListCellClick(kPointShopCellGridKind, kPointShopFirstCellId + 1), 0);
    EXPECT_TRUE(Shown(kPointShopDialogId));
    EXPECT_FALSE(Shown(kPointShopPanelId));
    EXPECT_EQ(g_PointShopList.m_wSelectedCell, 1);
    EXPECT_EQ(g_PointShopList.m_wQuantity, 1);
    // The buy and cancel buttons measure their first second from this time.
    EXPECT_EQ(g_PointShopList.m_dwDialogOpenTime, 40000u);
    EXPECT_EQ(g_PointShopList.m_wSelectedItemCode, kSampleCap);
    EXPECT_EQ(TextOf(kPointShopDialogNameId), "Leather Cap");
    // The total is price times quantity, here 120 * 1.
    EXPECT_EQ(TextOf(kPointShopDialogTotalId), "$:120");
    EXPECT_EQ(TextOf(kPointShopDialogQuantityId), "1");
    auto* pGrid = FindAs<SGridControl>(kPointShopDialogGridId);
    ASSERT_EQ(pGrid->m_nItemCount, 1);
    EXPECT_EQ(pGrid->m_apItems[0]->GetItem()->m_nItemCode, kSampleCap);
    // Choosing an item is local; the server hears of it only with the buy.
    EXPECT_TRUE(Sent().empty());
}

struct CellGuardCase {
    const char* szName;
    int32_t nKind;
    int32_t nId;
};

class PointShopCellGuard : public PointShopTest, public ::testing::WithParamInterface<CellGuardCase> {};

TEST_P(PointShopCellGuard, OnlyTheKind32CellsOfThePageAct) {
    OpenWithSamplePage();
    // 5 is none of the cells clicked here, so any write to the selection would show.
    g_PointShopList.m_wSelectedCell = 5;
    EXPECT_EQ(m_pScene->OnPointShopListCellClick(GetParam().nKind, GetParam().nId), 0);
    EXPECT_FALSE(Shown(kPointShopDialogId));
    EXPECT_TRUE(Shown(kPointShopPanelId));
    EXPECT_EQ(g_PointShopList.m_wSelectedCell, 5);
}

// The cells are the 32 ids from the first one on, so +31 is the last and +32 is already outside.
// Kind and id must both fit: the bag grid has kind 32 as well, and only its id rules it out.
const CellGuardCase kCellGuardCases[] = {
    {.szName = "AnotherKind", .nKind = 31, .nId = kPointShopFirstCellId},
    {.szName = "BelowTheFirstCell", .nKind = 32, .nId = kPointShopFirstCellId - 1},
    {.szName = "AfterTheLastCell", .nKind = 32, .nId = kPointShopFirstCellId + 32},
    {.szName = "ABagGrid", .nKind = 32, .nId = 65670},
};
INSTANTIATE_TEST_SUITE_P(Guard, PointShopCellGuard, ::testing::ValuesIn(kCellGuardCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PointShopTest, ACellClickWithThePanelHiddenPutsTheBagGridKindsBack) {
    auto* pBag = new SGridControl(-1, 4, 4, 0, 0, 100, 100, 0);
    // Gives the bag grid the kind of the shop cells, as the click should find it; the click must
    // set it back to 0.
    pBag->m_nGridKind = 32;
    m_pScene->m_pControlContainer->AddControl(pBag);
    m_pScene->m_apBagGrids[0] = pBag;
    // Panel and dialog are both hidden, so the click meets a closed shop: it opens nothing and
    // only restores the bag.
    Find(kPointShopPanelId)->SetVisible(0);
    Find(kPointShopDialogId)->SetVisible(0);
    EXPECT_EQ(m_pScene->OnPointShopListCellClick(kPointShopCellGridKind, kPointShopFirstCellId), 0);
    EXPECT_EQ(pBag->m_nGridKind, 0);
    EXPECT_FALSE(Shown(kPointShopDialogId));
    // Empties the slot so that the scene keeps no pointer to this test's grid.
    m_pScene->m_apBagGrids[0] = nullptr;
}

// Each press moves the quantity by one and rewrites both texts. From 1, three presses give 4 and 4
// * 250 = 1000; twelve more stop at 10 and 2500. Twelve presses down end at 1, never 0. A press at
// either end is still taken and returns 1.
TEST_F(PointShopTest, TheQuantityStaysWithinOneToTenAndPricesTheTotal) {
    OpenWithSamplePage();
    SetNow(1000);
    m_pScene->OnPointShopListCellClick(kPointShopCellGridKind, kPointShopFirstCellId); // price 250
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopMoreId), 1);
    }
    EXPECT_EQ(g_PointShopList.m_wQuantity, 4);
    EXPECT_EQ(TextOf(kPointShopDialogQuantityId), "4");
    EXPECT_EQ(TextOf(kPointShopDialogTotalId), "$:1000");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopMoreId), 1);
    }
    EXPECT_EQ(g_PointShopList.m_wQuantity, 10);
    EXPECT_EQ(TextOf(kPointShopDialogTotalId), "$:2500");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopLessId), 1);
    }
    EXPECT_EQ(g_PointShopList.m_wQuantity, 1);
    EXPECT_EQ(TextOf(kPointShopDialogQuantityId), "1");
    EXPECT_EQ(TextOf(kPointShopDialogTotalId), "$:250");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PointShopTest, TheBuyWaitsASecondThenOrdersAndCloses) {
    // Page 2 and category 4 differ from each other and from 0, so swapped or missing fields in the
    // order would be noticed.
    OpenWithSamplePage(2);
    g_PointShopList.m_wCategory = 4;
    SetNow(50000);
    m_pScene->OnPointShopListCellClick(kPointShopCellGridKind, kPointShopFirstCellId);
    m_pScene->OnPointShopListControl(kPointShopMoreId);
    m_pScene->OnPointShopListControl(kPointShopMoreId);

    SetNow(50999);
    // 999 ms after opening the press returns 0 and leaves the dialog and the quantity alone, so
    // the same order can still go out a millisecond later.
    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopBuyId), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Shown(kPointShopDialogId));

    SetNow(51000);
    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopBuyId), 1);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    const uint8_t* p = v[0].data();
    ASSERT_EQ(v[0].size(), 180u);
    EXPECT_EQ(GetMsgSize(p), 180);
    EXPECT_EQ(GetMsgType(p), MSG_PointShopBuy);
    EXPECT_EQ(GetMsgId(p), kNodeId);
    EXPECT_EQ(GetMsgU16(p, 12), 0);   // cell
    // The price of one piece, not the total: three pieces cost 750, but 250 is sent beside the
    // quantity.
    EXPECT_EQ(GetMsgU16(p, 14), 250); // its price
    EXPECT_EQ(GetMsgU16(p, 16), kSampleSword);
    EXPECT_EQ(GetMsgU16(p, 24), 3); // quantity
    // Category and page take four bytes each here, while the page request packs them into two
    // bytes each.
    EXPECT_EQ(GetMsgU32(p, 28), 4u);
    EXPECT_EQ(GetMsgU32(p, 32), 2u);
    // The rest of the 180 bytes must be zero, so no uninitialised memory goes out with the order.
    for (size_t i = 36; i < 180; ++i) {
        ASSERT_EQ(p[i], 0) << i;
    }
    EXPECT_FALSE(Shown(kPointShopDialogId));
    EXPECT_TRUE(Shown(kPointShopPanelId));
}

// bBuyPressed is the buy button's state when the cancel arrives; bClosed means that the dialog is
// gone and the panel is back.
struct CancelCase {
    const char* szName;
    uint32_t uAfter;
    bool bBuyPressed;
    int32_t nResult;
    bool bClosed;
};

class PointShopCancel : public PointShopTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PointShopCancel, TheCancelKeepsTheDialogForItsFirstSecond) {
    const CancelCase& c = GetParam();
    OpenWithSamplePage();
    SetNow(20000);
    m_pScene->OnPointShopListCellClick(kPointShopCellGridKind, kPointShopFirstCellId);
    auto* pBuy = FindAs<SButton>(kPointShopBuyId);
    ASSERT_NE(pBuy, nullptr);
    // Sets the button's state directly: a pressed buy button lets the cancel through even in the
    // first second.
    pBuy->m_bPressed = c.bBuyPressed ? 1 : 0;
    SetNow(20000 + c.uAfter);
    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopCancelId), c.nResult);
    // The pressed state is cleared in each case, also when the cancel itself is refused.
    EXPECT_EQ(pBuy->m_bPressed, 0);
    EXPECT_EQ(Shown(kPointShopDialogId), !c.bClosed);
    // Panel and dialog take turns: a refused cancel leaves the dialog up and the panel hidden.
    EXPECT_EQ(Shown(kPointShopPanelId), c.bClosed);
    EXPECT_TRUE(Sent().empty());
}

// The wait ends at exactly 1000 ms: 999 is refused and 1000 closes. At 500 ms the result depends
// on the buy button alone.
const CancelCase kCancelCases[] = {
    {.szName = "Early", .uAfter = 500, .bBuyPressed = false, .nResult = 0, .bClosed = false},
    {.szName = "JustBeforeTheSecond", .uAfter = 999, .bBuyPressed = false, .nResult = 0, .bClosed = false},
    {.szName = "EarlyWithTheBuyPressed", .uAfter = 500, .bBuyPressed = true, .nResult = 1, .bClosed = true},
    {.szName = "AfterTheSecond", .uAfter = 1000, .bBuyPressed = false, .nResult = 1, .bClosed = true},
};
INSTANTIATE_TEST_SUITE_P(Guard, PointShopCancel, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PointShopTest, TheCloseButtonRequestsHidesAndDropsTheFocus) {
    Find(kPointShopPanelId)->SetVisible(1);
    g_PointShopList.m_wCategory = 2;
    g_PointShopList.m_wPage = 1;
    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopCloseId), 1);
    EXPECT_FALSE(Shown(kPointShopPanelId));
    // The focus has to leave the panel, or the container would go on pointing at a hidden control.
    EXPECT_EQ(m_pScene->m_pControlContainer->m_pFocus, nullptr);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // Closing sends a page request too, with the category and page as they stand.
    ExpectPageRequest(v[0], 2, 1);
}

TEST_F(PointShopTest, TheMenuEntryOpensAndClosesTheOldPanel) {
    Find(kPointShopPanelId)->SetVisible(0);
    Find(kPointShopDialogId)->SetVisible(0);
    // Stands in the container under the id of the text entry box, as a visible control that
    // opening the shop must hide.
    auto* pEntry = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    pEntry->SetControlId(kFieldTextEntryBoxId);
    m_pScene->m_pControlContainer->AddControl(pEntry);

    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopMenuEntryId), 1);
    EXPECT_TRUE(Shown(kPointShopPanelId));
    EXPECT_FALSE(pEntry->IsVisible());
    EXPECT_EQ(m_pScene->m_pControlContainer->m_pFocus, Find(kPointShopPanelId));
    // Sent hands out only what is new since its last call, so this one message belongs to the
    // opening and the one counted at the end to the closing.
    ASSERT_EQ(Sent().size(), 1u);

    // With the dialog open the entry closes both.
    Find(kPointShopPanelId)->SetVisible(0);
    // Only the dialog is visible now. The entry has to count that as an open shop; if it looked at
    // the panel alone it would open the panel again.
    Find(kPointShopDialogId)->SetVisible(1);
    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopMenuEntryId), 1);
    EXPECT_FALSE(Shown(kPointShopPanelId));
    EXPECT_FALSE(Shown(kPointShopDialogId));
    ASSERT_EQ(Sent().size(), 1u);
}

TEST_F(PointShopTest, WithTheNewerShopChosenTheMenuEntryNeverShowsThePanel) {
    // The setting is read when the entry is pressed. The press is still taken with 1, but the old
    // panel stays hidden and no page is requested.
    GetSettings().m_nCashShopOld = 0;
    Find(kPointShopPanelId)->SetVisible(0);
    EXPECT_EQ(m_pScene->OnPointShopListControl(kPointShopMenuEntryId), 1);
    EXPECT_FALSE(Shown(kPointShopPanelId));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PointShopTest, OtherControlsAreNotTaken) {
    // 78041 and 78050 lie just outside the tabs, and 78051 lies just before the previous-page
    // button, so a range that is one too wide would be caught.
    for (int32_t nId : {78041, 78050, 78051, 82357, 82362, 0, -1}) {
        EXPECT_EQ(m_pScene->OnPointShopListControl(nId), 0) << nId;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PointShopTest, TheHudLockPassesCellPressesControlsAndMessagesOn) {
    OpenWithSamplePage();
    SetNow(9000);
    // Cell 9 arrives through the HUD lock's grid handler with the same kind and id as a direct
    // click, and the result is again 0.
    EXPECT_EQ(OnHudLockGridClick(kSceneKindField, 0, 0, 0, kPointShopCellGridKind, kPointShopFirstCellId + 9), 0);
    EXPECT_TRUE(Shown(kPointShopDialogId));
    EXPECT_EQ(g_PointShopList.m_wSelectedCell, 9);
    // The first argument selects the route: 30001 does not reach the shop, so the quantity stays
    // 1, while the same button under 30000 raises it to 2.
    EXPECT_EQ(OnHudLockControl(30001, kPointShopMoreId, 0), 0) << "another page's route";
    EXPECT_EQ(g_PointShopList.m_wQuantity, 1);
    EXPECT_EQ(OnHudLockControl(30000, kPointShopMoreId, 0), 1);
    EXPECT_EQ(g_PointShopList.m_wQuantity, 2);
    // On the right route an id the shop does not know still comes back as 0.
    EXPECT_EQ(OnHudLockControl(30000, 12345, 0), 0);
    EXPECT_EQ(OnReceiveHudLockStatus(30000, sampledata::BuildPointBalanceMessage(64).data()), 1);
    EXPECT_EQ(g_PointShopList.m_nPointBalance, 64);
}

TEST_F(PointShopTest, TheFieldsMessageSwitchLeavesOtherTypesAlone) {
    std::vector<uint8_t> v = sampledata::BuildPointBalanceMessage(5);
    SetMsgType(v.data(), 31999);
    // The switch has to report an unknown type as 0, even when the bytes behind it form a valid
    // balance message.
    EXPECT_EQ(m_pScene->OnPacketEvent(GetMsgType(v.data()), v.data()), 0);
    const auto vPage = sampledata::BuildPointShopPageMessage(1, 0, sampledata::SamplePointShopPage());
    EXPECT_EQ(m_pScene->OnPacketEvent(GetMsgType(vPage.data()), vPage.data()), 1);
    EXPECT_EQ(g_PointShopList.m_wPage, 1);
    // Not the current scene: nothing is taken.
    g_pCurrentScene = nullptr;
    // The same page message was taken a moment ago, so only the missing current scene can make the
    // result 0.
    EXPECT_EQ(m_pScene->OnPacketEvent(GetMsgType(vPage.data()), vPage.data()), 0);
    // Restored for the code that runs after the test body.
    g_pCurrentScene = m_pScene;
}

} // namespace
