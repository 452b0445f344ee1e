// The buy-request board page, its buttons and rows, the board page and the board results from the server,
// and what the confirm box's OK sends for the board's windows.
#include "trade/auction_board.h"

#include <algorithm>
#include <cstdio>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/scene.h"
#include "trade/auction_amounts.h"
#include "trade/auction_price_history.h"
#include "trade/auction_request.h"
#include "trade/auction_texts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Draws the buy-request board from the last page stored in g_AuctionWindowState, reacts to its
// buttons, and handles the server's pages and results. A reply is stored first and then drawn; a
// row click copies what it needs into the shared state and opens a window or a confirm box. The
// box hands back only a code, so OnAuctionRequestConfirm builds the message from that state, which
// must be filled in before the question is asked. The result then closes the window concerned,
// shows a notice and schedules a delayed refresh instead of asking at once.
constexpr int32_t kInventoryWindowId = 589832;
constexpr const char* kColumnNames = "Name|Class|Price|Per unit|Time left|^|v";
constexpr const char* kSortNames = "Ending soon|Newest|Price low|Price high";
constexpr const char* kCouldNotDo = "The auction house could not do it";

AuctionWindowState& State() {
    return g_AuctionWindowState;
}

// Controls may be null, and such a control is skipped.
void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

// Returned by value, so the text of a ListField call stays alive until the end of the full
// expression that uses its m_sz.
struct Field64 {
    char m_sz[64];
};
// Fields count from zero: in kColumnNames, 2 is "Price", 4 is "Time left", and 5 and 6 are the
// arrows. A replacement text must keep this order.
Field64 ListField(int nTextId, const char* szDefault, int32_t nIndex) {
    Field64 f{};
    PickTextField(GetStringById(nTextId, szDefault), nIndex, f.m_sz, sizeof(f.m_sz));
    return f;
}

// The row count that is usable as a bound for m_aRows: zero without a valid page, and never above
// the array's page size. The drawing and click code rely on it instead of reading m_nRows
// themselves.
int32_t BoardRows() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 ? std::clamp(st.m_LastBoard.m_nRows, 0, kAuctionRowsPerPage) : 0;
}

void OpenInventory(KXFieldScene& rScene) {
    // The scene offers a toggle here, so calling it with the inventory already open would close
    // it.
    if (!windowfamily::IsShown(rScene, kInventoryWindowId)) {
        rScene.ToggleInventory();
    }
}

// Only notes what to ask for and when. A second call overwrites both fields, so quick repeated
// clicks leave one pending request with a later due time.
void DelayBoard() {
    AuctionWindowState& st = State();
    st.m_nDelayedKind = kAuctionBoardAll;
    st.m_dwDelayedDue = GetGameTimeNow() + kAuctionBoardDelayMs;
}

// Fills one row from a request. Three flags steer it: own decides between managing and serving the
// request, gear changes the meaning of the quantities, and same computer adds a warning and takes
// the button away.
void ShowBoardRow(const AuctionBuyRequest& r, const AuctionRowControls& row) {
    char sz[192];
    const bool bOwn = (r.m_dwFlags & kAuctionRequestOwn) != 0;
    const bool bSame = (r.m_dwFlags & kAuctionRequestSameComputer) != 0;
    const bool bGear = (r.m_dwFlags & kAuctionRequestGear) != 0;
    SetAuctionText(row.pName, GetItemDef(r.m_nItemCode).m_szName, kAuctionPlainColour);
    char szWho[96];
    if (bOwn) {
        std::snprintf(szWho, sizeof(szWho), "%s", GetStringById(3054, "Your request"));
    } else {
        FormatStringById(szWho, sizeof(szWho), 3027, "Buyer: %s", ReadAuctionName(r.m_szBuyerName).m_sz);
    }
    std::snprintf(sz, sizeof(sz), "%s%s", szWho, bSame ? GetStringById(2566, " (same computer)") : "");
    SetAuctionText(row.pSecond, sz, bSame ? kAuctionWarningColour : kAuctionSecondaryColour);
    std::snprintf(sz, sizeof(sz), "%s %s", FormatAuctionAmount(r.m_nUnitPrice).m_sz,
                  GetAuctionCurrencyName(r.m_nCurrency));
    SetAuctionText(row.pPrice, sz, kAuctionTitleColour);
    // For ordinary items the two quantities are what is left and the total, as in "Wants 3 / 10".
    // For gear, m_nQuantity is the number after the plus sign, and m_nQuantityLeft is shown to the
    // owner alone, as in "Gear +7: 2".
    if (!bGear) {
        FormatStringById(sz, sizeof(sz), 3026, "Wants %d / %d", r.m_nQuantityLeft, r.m_nQuantity);
    } else if (bOwn) {
        FormatStringById(sz, sizeof(sz), 3092, "Gear +%d: %d", r.m_nQuantity, r.m_nQuantityLeft);
    } else {
        FormatStringById(sz, sizeof(sz), 3091, "Gear +%d", r.m_nQuantity);
    }
    SetAuctionText(row.pSecondPrice, sz, 0);
    SetAuctionText(row.pUnit, FormatAuctionTimeLeft(r.m_nSecondsLeft).m_sz, kAuctionWeakColour);
    const char* szButton = bGear ? (bOwn ? GetStringById(3093, "Offers") : GetStringById(3085, "Offer"))
                                 : (bOwn ? GetStringById(3024, "Cancel") : GetStringById(3023, "Sell"));
    SetAuctionButtonText(row.pAction, szButton);
    // A request from the same computer cannot be served or managed from its row. The page hides
    // every action button before filling rows, so this is what brings one back.
    Show(row.pAction, !bSame);
}

} // namespace

// The answer carries nCode and nothing else, so the caller stores the ids, slots and prices in the
// window state beforehand. Without a confirm box nothing is asked and nothing is sent.
void AskAuctionConfirm(KXFieldScene& rScene, const char* szText, int32_t nCode) {
    if (SMessageBox* pBox = rScene.GetConfirmBox()) {
        pBox->Ask(szText, nCode, nullptr);
        pBox->SetVisible(1);
    }
}

// Redraws the whole board from the state without sending anything, so it can be called at any
// time, also while a page is still awaited.
void ShowAuctionBoardPage(KXFieldScene&) {
    AuctionWindowState& st = State();
    AuctionWindowControls& c = g_AuctionWindowControls;
    char sz[192];
    SetAuctionText(c.pNameHeader, ListField(2619, kColumnNames, 0).m_sz, 0);
    Show(c.pNameHeader, true);
    const Field64 price = ListField(2619, kColumnNames, 2);
    // Sorts 2 and 3 are the price orders. With the default texts, 2 shows "Price v" and 3 shows
    // "Price ^"; other sorts show the bare name.
    if (st.m_nBoardSort == 2 || st.m_nBoardSort == 3) {
        std::snprintf(sz, sizeof(sz), "%s %s", price.m_sz,
                      ListField(2619, kColumnNames, st.m_nBoardSort == 2 ? 6 : 5).m_sz);
    } else {
        std::snprintf(sz, sizeof(sz), "%s", price.m_sz);
    }
    SetAuctionButtonText(c.pPriceColumn, sz);
    if (c.pPriceColumn != nullptr) {
        c.pPriceColumn->SetSelected(st.m_nBoardSort == 2 || st.m_nBoardSort == 3 ? 1 : 0);
    }
    // Sort 0 shows field 1 of the sort names, "Newest", so the board's sort number is not an index
    // into that text. Every other sort shows the time column's name with an arrow, even when the
    // price column is the selected one.
    if (st.m_nBoardSort == 0) {
        std::snprintf(sz, sizeof(sz), "%s", ListField(2547, kSortNames, 1).m_sz);
    } else {
        std::snprintf(sz, sizeof(sz), "%s %s", ListField(2619, kColumnNames, 4).m_sz,
                      ListField(2619, kColumnNames, 5).m_sz);
    }
    SetAuctionButtonText(c.pTimeColumn, sz);
    if (c.pTimeColumn != nullptr) {
        c.pTimeColumn->SetSelected(st.m_nBoardSort <= 1 ? 1 : 0);
    }
    Show(c.pPriceColumn, true);
    Show(c.pTimeColumn, true);
    Show(c.pUnitColumn, false);
    // The label names the list a click leads to, not the one on screen: while only own requests
    // are shown it reads "All requests".
    SetAuctionButtonText(c.pMyRequests, st.m_bOwnRequestsOnly != 0 ? GetStringById(3003, "All requests")
                                                                   : GetStringById(3002, "My requests"));
    if (c.pMyRequests != nullptr) {
        c.pMyRequests->SetSelected(st.m_bOwnRequestsOnly != 0 ? 1 : 0);
    }
    SetAuctionText(c.pBalance, "", 0);
    // The stored page may be outdated while m_bLastBoardValid is 0. Its header fields are read
    // only under that flag, and its rows only below nRows, which is then 0.
    const MsgAuctionReply3973& page = st.m_LastBoard;
    if (st.m_bLastBoardValid != 0) {
        FormatStringById(sz, sizeof(sz), 3028, "Requests %d / %d", page.m_nOwnRequests, page.m_nMostRequests);
        SetAuctionText(c.pInfo, sz, 0);
        FormatAuctionPageText(sz, sizeof(sz), page.m_nPage, page.m_nPageCount);
        SetAuctionText(c.pPageText, sz, 0);
    } else {
        SetAuctionText(c.pInfo, "", 0);
        SetAuctionText(c.pPageText, "", 0);
    }
    if (c.pListGrid != nullptr) {
        c.pListGrid->Clear();
    }
    const int32_t nRows = BoardRows();
    // Goes over every row, filled or not, because the row controls keep the texts and buttons of
    // whatever was drawn before.
    for (int j = 0; j < kAuctionRowsPerPage; ++j) {
        AuctionRowControls& row = c.aRows[j];
        Show(row.pPanel, j < nRows);
        for (SText* p : {row.pName, row.pSecond, row.pClass, row.pPrice, row.pSecondPrice, row.pUnit, row.pTime}) {
            SetAuctionText(p, "", 0);
        }
        Show(row.pAction, false);
        Show(row.pBuyNow, false);
        if (j >= nRows) {
            continue;
        }
        const AuctionBuyRequest& r = page.m_aRows[j];
        // A request without a positive item code gets its texts but no icon in the grid.
        if (r.m_nItemCode > 0 && c.pListGrid != nullptr) {
            ItemSlot item{};
            item.m_nItemCode = int16_t(r.m_nItemCode & 0xFFFF);
            c.pListGrid->AddItem(&item, 0, j);
        }
        ShowBoardRow(r, row);
    }
    // Needs a valid page, so a page still on its way is not reported as an empty board.
    if (st.m_bLastBoardValid != 0 && nRows == 0) {
        SetAuctionText(c.aRows[0].pName, GetStringById(3055, "No requests"), kAuctionSecondaryColour);
    }
}

// Returns 1 when the control was handled. An id not known here is offered to the request windows
// first and to the price history last.
int32_t OnAuctionBoardControl(KXFieldScene& rScene, int32_t nId, uint32_t uNow) {
    AuctionWindowState& st = State();
    switch (nId) {
    case kAuctionRequestsTabId:
        // A click on the open tab, or one too soon after the last request, is swallowed but still
        // counts as handled. The unsigned difference stays right when the clock wraps: 0x10 minus
        // 0xFFFFFFF0 is 32.
        if (st.m_nListKind == kAuctionListBoard || uNow - st.m_dwLastRequestTime < kAuctionThrottleMs) {
            return 1;
        }
        // Kind, page and validity change before the redraw; otherwise the rows of the previous
        // board page would show until the reply comes.
        st.m_nListKind = kAuctionListBoard;
        st.m_nPage = 0;
        st.m_bLastBoardValid = 0;
        if (AuctionWindow* p = g_AuctionWindowControls.classList.Get()) {
            p->SetVisible(0);
        }
        rScene.ShowAuctionPage();
        rScene.SendAuctionRequest(kAuctionBoardAll);
        return 1;
    case kAuctionPricesId:
        // The name prompt needs the item table. Without it this click only asks the server for the
        // tables, and the prompt opens on a click made after they have arrived.
        if (st.m_bItemTableLoaded != 0) {
            st.m_nPickPurpose = 1;
            rScene.AskAuctionText(kAuctionInputItemName, GetStringById(3007, "Type the item name"), 20, "");
        } else {
            rScene.SendAuctionBoardRequest(kAuctionAskableTables, 0, 0, 0, 0, 0, nullptr);
            rScene.ShowAuctionNotice(GetStringById(3059, "Loading..."));
        }
        return 1;
    case kAuctionMyRequestsId:
        // Switching the filter restarts at the first page and drops the stored one, since its rows
        // belong to the other filter. The request goes out through DelayBoard, so flipping back
        // and forth does not send one message per click.
        st.m_bOwnRequestsOnly = st.m_bOwnRequestsOnly != 0 ? 0 : 1;
        st.m_nPage = 0;
        st.m_bLastBoardValid = 0;
        DelayBoard();
        rScene.ShowAuctionPage();
        return 1;
    default:
        if (OnAuctionRequestControl(rScene, nId, uNow) != 0) {
            return 1;
        }
        return OnAuctionPriceHistoryControl(rScene, nId) ? 1 : 0;
    }
}

void OnAuctionBoardPost(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    // The window opens without waiting for the tables; until they arrive, IsAskableItem and
    // IsAskableGearItem answer false for every code.
    if (st.m_bItemTableLoaded == 0) {
        rScene.SendAuctionBoardRequest(kAuctionAskableTables, 0, 0, 0, 0, 0, nullptr);
    }
    // Each opening starts without the item and price of an earlier request.
    st.m_nPostItem = 0;
    st.m_nPostPrice = 0;
    ShowAuctionPostWindow(rScene);
}

// The action depends on the flags ShowBoardRow uses for the label: "Offers" and "Cancel" on own
// requests, "Offer" and "Sell" on those of others. A change to one of the two methods needs the
// same change in the other.
void OnAuctionBoardRowButton(KXFieldScene& rScene, int32_t nRow) {
    AuctionWindowState& st = State();
    if (nRow < 0 || nRow >= BoardRows()) {
        return;
    }
    const AuctionBuyRequest& r = st.m_LastBoard.m_aRows[nRow];
    const bool bOwn = (r.m_dwFlags & kAuctionRequestOwn) != 0;
    const bool bGear = (r.m_dwFlags & kAuctionRequestGear) != 0;
    if (bGear && bOwn) {
        rScene.SendAuctionBoardRequest(kAuctionGearOffers, r.m_nRequestId, 0, 0, 0, 0, nullptr);
        return;
    }
    if (bOwn) {
        // The id is kept because a new page may move the rows before the player presses OK.
        st.m_nCancelRequestId = r.m_nRequestId;
        AskAuctionConfirm(rScene, GetStringById(3020, "Cancel this request? The money goes back to your box."),
                          kAuctionConfirmCancelRequest);
        return;
    }
    // Comes after the own-request cases, so looking at offers and cancelling do not depend on
    // m_bCanServe; only selling and offering do.
    if (st.m_LastBoard.m_bCanServe == 0) {
        rScene.ShowAuctionNotice(GetStringById(2587, "Only in a town"));
        return;
    }
    if (bGear) {
        // Copied whole, not referred to by row, so a page arriving while the window is open cannot
        // swap the request under it. Slot -1 means no item chosen yet, and the confirm step sends
        // nothing in that state.
        st.m_OfferRequest = r;
        st.m_nOfferSlot = -1;
        st.m_OfferItem = ItemSlot{};
        // The price starts at the one named in the request.
        st.m_nOfferPrice = r.m_nUnitPrice;
        OpenInventory(rScene);
        ShowAuctionOfferWindow(rScene);
    } else {
        // Same preparation as for an offer, but with a quantity that starts at 0 in place of a
        // price.
        st.m_SellRequest = r;
        st.m_nSellSlot = -1;
        st.m_SellItem = ItemSlot{};
        st.m_nSellQuantity = 0;
        OpenInventory(rScene);
        ShowAuctionSellToRequest(rScene);
    }
}

// A click on the icon looks up information: the offers for gear, whoever owns the request, and the
// price history for other items. False means that no row was hit.
bool OnAuctionBoardGridClick(KXFieldScene& rScene, int32_t nRow) {
    const AuctionWindowState& st = State();
    if (nRow < 0 || nRow >= BoardRows()) {
        return false;
    }
    const AuctionBuyRequest& r = st.m_LastBoard.m_aRows[nRow];
    if ((r.m_dwFlags & kAuctionRequestGear) != 0) {
        rScene.SendAuctionBoardRequest(kAuctionGearOffers, r.m_nRequestId, 0, 0, 0, 0, nullptr);
    } else {
        OpenAuctionPriceHistory(rScene, r.m_nItemCode);
    }
    return true;
}

void OnAuctionBoardReply(KXFieldScene& rScene, const MsgAuctionReply3973& rPage) {
    AuctionWindowState& st = State();
    const AuctionWindowControls& c = g_AuctionWindowControls;
    // A row count outside the page is dropped before anything is stored, so the previous page
    // stays in use.
    if (!c.main || rPage.m_nRows < 0 || rPage.m_nRows > kAuctionRowsPerPage) {
        return;
    }
    st.m_bRequestsOpen = 1;
    st.m_LastBoard = rPage;
    st.m_bLastBoardValid = 1;
    // m_nPage is shared with the other lists, so a board page that arrives after the player has
    // left the board must not change their page number.
    if (st.m_nListKind == kAuctionListBoard) {
        st.m_nPage = rPage.m_nPage;
    }
    // Both redraws come after the page is stored, because the currency switches and the rows are
    // read from it.
    if (IsAuctionWindowShown(c.post)) {
        ShowAuctionPostWindow(rScene);
    }
    if (IsAuctionWindowShown(c.main)) {
        rScene.ShowAuctionPage();
    }
}

// Handles the outcome of every board action: 0 is success, 1 means the board is closed, and other
// values are refusals turned into a notice. The refresh steps at the end run after refusals as
// well as successes.
void OnAuctionBoardResult(KXFieldScene& rScene, const MsgAuctionReply3970& rReply) {
    AuctionWindowState& st = State();
    AuctionWindowControls& c = g_AuctionWindowControls;
    const int32_t nKind = rReply.m_nKind;
    const int32_t r = rReply.m_nResult;
    char sz[192];
    if (r == 1) {
        st.m_bRequestsOpen = 0;
        rScene.ShowAuctionNotice(GetStringById(3037, "Buy requests are closed"));
        // Only a player looking at the board is moved to browsing; another list stays as it is.
        // Clearing m_bLastListValid keeps the old list from being shown as the new answer.
        if (st.m_nListKind == kAuctionListBoard) {
            st.m_nListKind = kAuctionBrowse;
            st.m_bLastListValid = 0;
            rScene.ShowAuctionPage();
            rScene.SendAuctionRequest(kAuctionBrowse);
        }
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    if (r != 0) {
        // Must come before the general cases, because codes mean different things for different
        // kinds: 7 on a gear offer gives text 3079, on other kinds text 3042. Likewise 11 speaks
        // of too many offers here and of too many requests when posting.
        if (nKind == kAuctionOfferToGearRequest && (r == 11 || r == 7 || r == 15 || r == 8)) {
            const int nText = r == 11 ? 3078 : r == 7 ? 3079 : r == 15 ? 3076 : 3077;
            const char* szDefault = r == 11   ? "This request has enough offers already"
                                    : r == 7  ? "This item cannot be offered (not tradable, or a pet with no data)"
                                    : r == 15 ? "The refine of that item is too low for this request"
                                              : "The price is above what the buyer pays at most";
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(nText, szDefault));
        } else if (r == 11 && (nKind == kAuctionPostItemRequest || nKind == kAuctionPostGearRequest)) {
            FormatStringById(sz, sizeof(sz), 3038, "At most %d requests", st.m_LastBoard.m_nMostRequests);
        } else if (r == 22) {
            // The limit comes from the last board page; a value below 1 is shown as 999.
            const int32_t nLargest = st.m_LastBoard.m_nLargestQuantity < 1 ? 999 : st.m_LastBoard.m_nLargestQuantity;
            FormatStringById(sz, sizeof(sz), 3041, "Quantity 1 to %d", nLargest);
        } else if (r == 23) {
            FormatStringById(sz, sizeof(sz), 3040, "Too much held: at most %s in open requests",
                             FormatAuctionAmount(st.m_LastBoard.m_nMostMoneyInRequests).m_sz);
        } else if (r == 7) {
            std::snprintf(sz, sizeof(sz), "%s",
                          GetStringById(3042, "This item cannot be asked for or sold to a request"));
        } else if (r >= 1 && r <= 21) {
            // The texts lie in a row by result code: 5 gives 2582 + 5 = 2587, the "Only in a town"
            // text. Codes handled further up never get here, so their places in the row are not
            // used by this branch.
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(2582 + r, kCouldNotDo));
        } else {
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(2601, kCouldNotDo));
        }
        rScene.ShowAuctionNotice(sz);
    } else {
        const char* szText = nullptr;
        // Success closes the window the action came from; a refusal leaves it open, so the player
        // can correct the entry and try again.
        switch (nKind) {
        case kAuctionPostItemRequest:
            szText = GetStringById(3017, "Request posted");
            Show(c.post.Get(), false);
            break;
        case kAuctionPostGearRequest:
            szText = GetStringById(3071, "Gear request posted");
            Show(c.post.Get(), false);
            break;
        case kAuctionSellToRequest:
            szText = GetStringById(3018, "Sold - the money is in your collection box");
            Show(c.sellToRequest.Get(), false);
            // Without a slot, a further OK of the sell question sends nothing until an item is
            // chosen again.
            st.m_nSellSlot = -1;
            break;
        case kAuctionOfferToGearRequest:
            szText = GetStringById(3072, "Offer made - the item is held until the buyer decides");
            Show(c.offer.Get(), false);
            st.m_nOfferSlot = -1;
            // The offers state is pointed at the request just served and its refresh is forced,
            // whether or not the offers window is shown. The later step for agreeing, refusing and
            // withdrawing asks for an open window instead.
            st.m_LastOffers.m_nRequestId = st.m_OfferRequest.m_nRequestId;
            st.m_dwOffersRefreshDue = uNow + kAuctionOffersDelayMs;
            st.m_bOffersRefreshForced = 1;
            break;
        case kAuctionAgreeOffer:
            szText = GetStringById(3073, "Agreed - the item is in your collection box");
            break;
        case kAuctionRefuseOffer:
            szText = GetStringById(3074, "Offer refused - the item went back to the seller");
            break;
        case kAuctionWithdrawOffer:
            szText = GetStringById(3075, "Offer withdrawn - the item is in your collection box");
            break;
        case kAuctionCancelRequest:
            szText = GetStringById(3019, "Cancelled - the money is in your collection box");
            // The offers on display may belong to the cancelled request, so their window is closed
            // with it.
            Show(c.offers.Get(), false);
            break;
        default:
            break;
        }
        if (szText != nullptr) {
            rScene.ShowAuctionNotice(szText);
        }
    }
    // Tests the kinds as a range, so agreeing, refusing and withdrawing must keep neighbouring
    // values with no other kind between them.
    if (nKind >= kAuctionAgreeOffer && nKind <= kAuctionWithdrawOffer && IsAuctionWindowShown(c.offers)) {
        st.m_dwOffersRefreshDue = uNow + kAuctionOffersDelayMs;
    }
    // Only kinds that can change requests or offers lead to a refresh; a new kind of that sort
    // must be added here, or the page keeps showing the old rows.
    const bool bRefresh = nKind == kAuctionPostItemRequest || nKind == kAuctionSellToRequest ||
                          nKind == kAuctionCancelRequest || nKind == kAuctionPostGearRequest ||
                          nKind == kAuctionOfferToGearRequest ||
                          (nKind >= kAuctionAgreeOffer && nKind <= kAuctionWithdrawOffer);
    if (bRefresh && IsAuctionWindowShown(c.main)) {
        // Asks again for the list shown now, which need not be the board. The throttle time is
        // added so that the refresh does not follow the action at once.
        st.m_nDelayedKind = st.m_nListKind;
        st.m_dwDelayedDue = uNow + kAuctionThrottleMs;
    }
}

// Runs on the confirm box's OK and sends the action its code stands for. The meaning of the number
// arguments changes with the kind: the first is an item when posting, a request id when
// cancelling, selling or offering, and an offer id for the last three.
void KXFieldScene::OnAuctionRequestConfirm(int32_t nRequestCode) {
    AuctionWindowState& st = State();
    switch (nRequestCode) {
    case kAuctionConfirmPostItems:
        // Sends the m_nSnap values, not m_nPostItem and m_nPostPrice, so a change to those two
        // while the question is open does not by itself alter the request.
        SendAuctionBoardRequest(kAuctionPostItemRequest, st.m_nSnapItem, st.m_nSnapCurrency, st.m_nSnapDuration,
                                int32_t(st.m_nSnapQuantity), st.m_nSnapPrice, nullptr);
        break;
    case kAuctionConfirmCancelRequest:
        SendAuctionBoardRequest(kAuctionCancelRequest, st.m_nCancelRequestId, 0, 0, 0, 0, nullptr);
        break;
    case kAuctionConfirmSellToRequest:
        // The slot is checked again at this point, since it may have been set back to -1 after the
        // question was asked.
        if (st.m_nSellSlot >= 0) {
            SendAuctionBoardRequest(kAuctionSellToRequest, st.m_SellRequest.m_nRequestId, st.m_nSellSlot,
                                    int32_t(st.m_nSellQuantity), 0, 0, nullptr);
        }
        break;
    case kAuctionConfirmPostGear:
        // Shares the snapshot with the item request; only the kind tells the two apart, so the
        // code passed to the box must match what was stored.
        SendAuctionBoardRequest(kAuctionPostGearRequest, st.m_nSnapItem, st.m_nSnapCurrency, st.m_nSnapDuration,
                                int32_t(st.m_nSnapQuantity), st.m_nSnapPrice, nullptr);
        break;
    case kAuctionConfirmOffer:
        if (st.m_nOfferSlot >= 0) {
            // The currency is that of the request and not a choice of the seller; only the price
            // is the seller's own. No quantity is sent.
            SendAuctionBoardRequest(kAuctionOfferToGearRequest, st.m_OfferRequest.m_nRequestId, st.m_nOfferSlot,
                                    st.m_OfferRequest.m_nCurrency, 0, st.m_nOfferPrice, nullptr);
        }
        break;
    case kAuctionConfirmAgree:
        // Agreeing sends the currency and price along with the offer id, whereas refusing and
        // withdrawing need the id alone. All three share m_nAgreeOfferId, so it must be set anew
        // before each question.
        SendAuctionBoardRequest(kAuctionAgreeOffer, st.m_nAgreeOfferId, st.m_nAgreeCurrency, 0, 0, st.m_nAgreePrice,
                                nullptr);
        break;
    case kAuctionConfirmRefuse:
        SendAuctionBoardRequest(kAuctionRefuseOffer, st.m_nAgreeOfferId, 0, 0, 0, 0, nullptr);
        break;
    case kAuctionConfirmWithdraw:
        SendAuctionBoardRequest(kAuctionWithdrawOffer, st.m_nAgreeOfferId, 0, 0, 0, 0, nullptr);
        break;
    default:
        break;
    }
}
