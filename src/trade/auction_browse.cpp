// The main auction window: its controls, the tabs, filters and sort columns, the eight rows with their
// bid, buy-now, remove and collect buttons, "Collect all", the listing contents window, and what the list
// pages, action results and listing items from the server do to it.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/scene.h"
#include "trade/auction_amounts.h"
#include "trade/auction_board.h"
#include "trade/auction_request.h"
#include "trade/auction_sell.h"
#include "trade/auction_texts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Draws the main auction window from shared state and turns its clicks, typed texts and
// confirmations into requests to the server. A click changes the list kind, page, filters or sort
// in the state and sends a request; the reply is stored as the last list and ShowAuctionPage
// redraws the controls from it. Bids, purchases and removals take more steps: the row's values are
// saved first, the player confirms, and only then are the saved values sent. The controls must be
// built before a redraw, and replies that arrive without a main window are ignored. While the
// board is the current list, its rows, clicks and results go to the board's own functions.
constexpr int32_t kCategoryIds[kAuctionCategoryCount] = {61787, 61788, 61789, 61790, 61791, 61792, 61832, 61833};
// The category code of each button, in the buttons' order.
constexpr int32_t kCategoryCodes[kAuctionCategoryCount] = {0, 1, 2, 3, 4, 6, 7, 5};
// These lists hold fields separated by '|', and the code picks them by position. Field n here is
// the caption of kCategoryIds[n], so the ids, codes and names must stay in the same order.
constexpr const char* kCategoryNames = "All|Weapons|Armor|Accessories|Mounts|Skill books|Consumables|Other";
// Fields 5 and 6 are not columns but the marks for the sort direction. Field 6 also marks the
// class column as a drop-down.
constexpr const char* kColumnNames = "Name|Class|Price|Per unit|Time left|^|v";
// Field 0 means no filter, so the class of bit n is field n + 1.
constexpr const char* kClassNames = "All classes|WR|CS|CJ|RG";
// Field 0 stands for filter value -1, so the caption of a filter is found at its value plus one.
constexpr const char* kCurrencyFilterNames = "Any currency|Gold|Cash|Honor";
constexpr const char* kSortNames = "Ending soon|Newest|Price low|Price high";
// Indexed directly by the status code of a collection box entry, 0 to 8. Codes 9 and 10 continue
// in kRequestStatusNames from its field 0.
constexpr const char* kBoxStatusNames = "?|Bought|Sold|Not sold|Removed|Outbid|Refund|Returned|GM";
constexpr const char* kRequestStatusNames = "Bought (request)|Request refund";
// The order matches the field numbers that OnAuctionActionReply chooses for successful results.
constexpr const char* kResultNames = "Listed|Bid placed|Bought - in your collection box|Removed - in your collection "
                                     "box|Collected";
constexpr const char* kCouldNotDo = "The auction house could not do it";
// Row j starts at 118 + 34 * j before scaling, so row 3 starts at 220. The item grid begins at the
// same height and is 8 * 34 = 272 high, which keeps its cells level with the rows.
constexpr float kRowTop = 118.0f;
constexpr float kRowStep = 34.0f;
// Wait between an action's reply and the follow-up request, in milliseconds of the game clock.
constexpr uint32_t kDelayMs = 400;

AuctionWindowState& State() {
    return g_AuctionWindowState;
}
AuctionWindowControls& Controls() {
    return g_AuctionWindowControls;
}

void Field(const char* szList, int32_t nIndex, char* szOut, size_t uSize) {
    PickTextField(szList, nIndex, szOut, uSize);
}

// Field n of a numbered list text.
struct FieldText {
    // Held by value so that a caption can be used in the expression that fetched it. The buffer of
    // an unnamed result is gone once that full expression ends, so keep a named copy if the text
    // is needed later.
    char m_sz[64];
};
FieldText ListField(int nTextId, const char* szDefault, int32_t nIndex) {
    FieldText f{};
    Field(GetStringById(nTextId, szDefault), nIndex, f.m_sz, sizeof(f.m_sz));
    return f;
}

void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

void Select(SButton* p, bool bSelected) {
    if (p != nullptr) {
        p->SetSelected(bSelected ? 1 : 0);
    }
}

// Records one follow-up request and when it is due; nothing is sent here. There is a single slot,
// so a second call replaces the kind and the time of the first.
void Delay(int32_t nKind) {
    State().m_nDelayedKind = nKind;
    State().m_dwDelayedDue = GetGameTimeNow() + kDelayMs;
}

// The stored page counts only while its kind is the one being shown. After a change of list the
// old rows therefore can neither be drawn nor clicked, even before a new page arrives.
bool IsPageValid() {
    const AuctionWindowState& st = State();
    return st.m_bLastListValid != 0 && st.m_LastList.m_nKind == st.m_nListKind;
}

// Number of rows that may be read from the stored page, 0 when it belongs to another list. The
// clamp keeps an index below this number inside the page's row array.
int32_t ValidRows() {
    return IsPageValid() ? std::clamp(State().m_LastList.m_nRows, 0, kAuctionRowsPerPage) : 0;
}

// Opens the confirm box with a code that comes back through OnAuctionConfirm. The box carries only
// that code, so callers must save the listing, currency and price in the state first.
void Ask(KXFieldScene& rScene, const char* szText, int32_t nCode) {
    if (SMessageBox* pBox = rScene.GetConfirmBox()) {
        pBox->Ask(szText, nCode, nullptr);
        pBox->SetVisible(1);
    }
}

// The sort column's caption: "Price ^" for its first order, "Price v" for its second.
void SetAuctionColumnButton(SFlatButton* pButton, int nField, int32_t nFirst, int32_t nSecond, int32_t nSort) {
    // nField is the caption's position in kColumnNames; nFirst and nSecond are the two sort orders
    // this column switches between.
    if (pButton == nullptr) {
        return;
    }
    FieldText name = ListField(2619, kColumnNames, nField);
    // The time column in order 1 sorts by newest, so "Time left" would mislead and the caption is
    // taken from the sort names instead.
    if (nField == 4 && nSort == 1) {
        name = ListField(2547, kSortNames, 1);
    }
    char sz[160];
    // The price column has orders 2 and 3: order 2 gives "Price ^", order 3 gives "Price v", and
    // any other order leaves plain "Price" with the button not selected.
    if (nSort == nFirst || nSort == nSecond) {
        std::snprintf(sz, sizeof(sz), "%s %s", name.m_sz, ListField(2619, kColumnNames, nSort == nFirst ? 5 : 6).m_sz);
    } else {
        std::snprintf(sz, sizeof(sz), "%s", name.m_sz);
    }
    SetAuctionButtonText(pButton, sz);
    Select(pButton, nSort == nFirst || nSort == nSecond);
}

// The class of a listing: the lowest class of the mask, with the count of the others.
void ClassText(int32_t nMask, char* szOut, size_t uSize, uint32_t* pColour) {
    // An empty mask means the listing has no class limit, not that no class can use it.
    if (nMask == 0) {
        std::snprintf(szOut, uSize, "%s", GetStringById(2235, "All"));
        *pColour = kAuctionSecondaryColour;
        return;
    }
    // Finds the lowest set bit among the four classes. Mask 6 has bits 1 and 2: the lowest is 1,
    // the name is field 2, "CS", and the count is 2, so the text becomes "CS+1".
    int nLowest = 0;
    while (nLowest < 4 && (nMask & (1 << nLowest)) == 0) {
        ++nLowest;
    }
    // Only the four class bits are counted, so other bits in the mask do not raise the "+n".
    const int nCount = __builtin_popcount(unsigned(nMask) & 0xFu);
    const FieldText name = ListField(2236, kClassNames, nLowest + 1);
    if (nCount > 1) {
        std::snprintf(szOut, uSize, "%s+%d", name.m_sz, nCount - 1);
    } else {
        std::snprintf(szOut, uSize, "%s", name.m_sz);
    }
    *pColour = kAuctionGoodColour;
}

// A collection box entry uses the listing record with other meanings: the bid count is a status
// code, the seller name is a note, and the seconds tell how long ago it happened. Only the name,
// second line, time and action controls are filled, so the caller must have cleared the rest of
// the row.
void ShowBoxRow(const AuctionListing& r, const AuctionRowControls& row) {
    char sz[160];
    // In the box, 0 means the entry is an item and a positive currency means money, stored one
    // higher than the usual currency index. Currency 1 is therefore shown with the name of
    // currency 0.
    if (r.m_nCurrency > 0) {
        std::snprintf(sz, sizeof(sz), "%s %s", FormatAuctionAmount(r.m_nPrice).m_sz,
                      GetAuctionCurrencyName(r.m_nCurrency - 1));
        SetAuctionText(row.pName, sz, kAuctionTitleColour);
    } else {
        SetAuctionText(row.pName, GetItemDef(r.m_Item.m_nItemCode).m_szName, kAuctionPlainColour);
    }
    // Starts empty, so a status code outside 0 to 10 leaves no status text instead of picking a
    // wrong field.
    FieldText status{};
    if (r.m_nBids >= 0 && r.m_nBids <= 8) {
        status = ListField(2567, kBoxStatusNames, r.m_nBids);
    } else if (r.m_nBids == 9 || r.m_nBids == 10) {
        status = ListField(3056, kRequestStatusNames, r.m_nBids - 9);
    }
    const AuctionName note = ReadAuctionName(r.m_szSellerName);
    // The note is optional; the brackets are added only when there is one, as in "Sold (name)".
    if (note.m_sz[0] != '\0') {
        std::snprintf(sz, sizeof(sz), "%s (%s)", status.m_sz, note.m_sz);
    } else {
        std::snprintf(sz, sizeof(sz), "%s", status.m_sz);
    }
    SetAuctionText(row.pSecond, sz, 0);
    FormatStringById(sz, sizeof(sz), 2568, "%s ago", FormatAuctionTimeLeft(r.m_nSecondsLeft).m_sz);
    SetAuctionText(row.pTime, sz, 0);
    SetAuctionButtonText(row.pAction, GetStringById(2552, "Collect"));
    Show(row.pAction, true);
}

// Fills a row for a listing on sale. It relies on the caller having hidden both buttons, because
// it only shows those that apply: remove for an own listing, bid and perhaps buy now for someone
// else's, and none for a listing from the same computer.
void ShowListingRow(const AuctionListing& r, const AuctionRowControls& row) {
    char sz[160];
    const bool bOwn = (r.m_dwFlags & kAuctionListingOwn) != 0;
    const bool bSameComputer = (r.m_dwFlags & kAuctionListingSameComputer) != 0;
    const bool bTopBid = (r.m_dwFlags & kAuctionListingTopBid) != 0;
    SetAuctionText(row.pName, FormatListingName(r).m_sz,
                   GetListingItemCount(r) > 1 ? kAuctionHighlightColour : kAuctionPlainColour);
    char szWho[96];
    if (bOwn) {
        std::snprintf(szWho, sizeof(szWho), "%s", GetStringById(2605, "Your listing"));
    } else {
        FormatStringById(szWho, sizeof(szWho), 2562, "Seller: %s", ReadAuctionName(r.m_szSellerName).m_sz);
    }
    // The same-computer note wins over the top-bid note, since it explains why the row has no
    // buttons. The price colour below still shows a top bid in either case.
    const char* szTail = bSameComputer ? GetStringById(2566, " (same computer)")
                         : bTopBid     ? GetStringById(2565, " (top bid)")
                                       : "";
    std::snprintf(sz, sizeof(sz), "%s%s", szWho, szTail);
    SetAuctionText(row.pSecond, sz, bSameComputer ? kAuctionWarningColour : kAuctionSecondaryColour);
    std::snprintf(sz, sizeof(sz), "%s %s", FormatAuctionAmount(r.m_nPrice).m_sz, GetAuctionCurrencyName(r.m_nCurrency));
    SetAuctionText(row.pPrice, sz, bTopBid ? kAuctionGoodColour : kAuctionTitleColour);
    // A buy-now price of 0 or less means there is none, and the line then shows the number of bids
    // instead.
    if (r.m_nBuyNowPrice <= 0) {
        FormatStringById(sz, sizeof(sz), 2245, "%d bids", r.m_nBids);
    } else {
        FormatStringById(sz, sizeof(sz), 2558, "Buy now %s  ", FormatAuctionAmount(r.m_nBuyNowPrice).m_sz);
    }
    SetAuctionText(row.pSecondPrice, sz, 0);
    uint32_t dwClassColour = kAuctionSecondaryColour;
    ClassText(GetListingClassMask(r), sz, sizeof(sz), &dwClassColour);
    SetAuctionText(row.pClass, sz, dwClassColour);
    const int32_t nQuantity = GetListingQuantity(r);
    // A unit price tells the buyer something only from two pieces up, so for a single piece it is
    // drawn in the weak colour.
    SetAuctionText(row.pUnit, FormatAuctionUnitPrice(r.m_nPrice, nQuantity).m_sz,
                   nQuantity >= 2 ? kAuctionPlainColour : kAuctionWeakColour);
    SetAuctionText(row.pTime, FormatAuctionTimeLeft(r.m_nSecondsLeft).m_sz, 0);
    if (bOwn) {
        SetAuctionButtonText(row.pAction, GetStringById(2551, "Remove"));
        // An own listing can be taken back only while nobody has bid on it.
        Show(row.pAction, r.m_nBids == 0);
    } else if (!bSameComputer) {
        SetAuctionButtonText(row.pAction, GetStringById(2549, "Bid"));
        Show(row.pAction, true);
        Show(row.pBuyNow, r.m_nBuyNowPrice > 0);
    }
}

// Sends a kind with no listing or price. The page, filters, sort order and search text are not
// passed on; they stay in the state, so they must be set before this call.
void SendKind(KXFieldScene& rScene, int32_t nKind) {
    rScene.SendAuctionRequest(nKind);
}

// A row button of a valid row: collect, remove, buy now or bid.
void OnRowButton(KXFieldScene& rScene, int32_t j, bool bBuyNow) {
    AuctionWindowState& st = State();
    // The page may have changed or become invalid since the button was drawn. Testing the row here
    // keeps the array access below within the rows that were received.
    if (j >= ValidRows()) {
        return;
    }
    const AuctionListing& r = st.m_LastList.m_aRows[j];
    char sz[256];
    if (st.m_nListKind == kAuctionCollectionBox) {
        // Collecting a single entry ends a running "Collect all"; otherwise the reply to this
        // entry would schedule the next collection.
        st.m_bCollectAll = 0;
        rScene.SendAuctionRequest(kAuctionCollect, r.m_nListingId);
        return;
    }
    const AuctionText name = FormatListingName(r);
    if ((r.m_dwFlags & kAuctionListingOwn) != 0) {
        // The listing id is saved because a new page can replace the rows while the confirm box is
        // open. OnAuctionConfirm uses the saved id and never looks at the row again.
        st.m_nActionListingId = r.m_nListingId;
        FormatStringById(sz, sizeof(sz), 2581, "Take %s off the auction?", name.m_sz);
        Ask(rScene, sz, kAuctionConfirmRemove);
        return;
    }
    if (bBuyNow) {
        // The price and currency are saved with the id so that the request carries exactly what
        // the question showed, even if the list is refreshed before the answer.
        st.m_nActionListingId = r.m_nListingId;
        st.m_nActionCurrency = r.m_nCurrency;
        st.m_nActionPrice = r.m_nBuyNowPrice;
        FormatStringById(sz, sizeof(sz), 2580, "Buy %s now for %s %s?", name.m_sz,
                         FormatAuctionAmount(r.m_nBuyNowPrice).m_sz, GetAuctionCurrencyName(r.m_nCurrency));
        Ask(rScene, sz, kAuctionConfirmBuyNow);
        return;
    }
    // A bid has its own set of saved values because it passes through two steps, the typed amount
    // in OnTypedBid and then the confirm box.
    st.m_nBidListingId = r.m_nListingId;
    st.m_nBidCurrency = r.m_nCurrency;
    st.m_nBidLowest = r.m_nLowestBid;
    st.m_nBidBuyNowPrice = r.m_nBuyNowPrice;
    // Copies the name cut to the target's size less one, which leaves room for the terminator set
    // below.
    const size_t uNameLength = strnlen(name.m_sz, sizeof(st.m_szBidItemName) - 1);
    std::memcpy(st.m_szBidItemName, name.m_sz, uNameLength);
    st.m_szBidItemName[uNameLength] = '\0';
    FormatStringById(sz, sizeof(sz), 2579, "Lowest bid: %s %s", FormatAuctionAmount(r.m_nLowestBid).m_sz,
                     GetAuctionCurrencyName(r.m_nCurrency));
    char szInitial[32];
    // The entry starts with the lowest bid as plain digits, so accepting it unchanged gives a
    // valid bid.
    std::snprintf(szInitial, sizeof(szInitial), "%lld", static_cast<long long>(r.m_nLowestBid));
    rScene.AskAuctionText(kAuctionInputBid, sz, 10, szInitial);
}

// Sorts a typed amount into three cases. With a lowest bid of 100 and a buy-now price of 500,
// typing 90 only repeats the lowest bid, 300 asks to confirm a bid of 300, and 700 asks to buy at
// 500. Without a buy-now price, any amount from the lowest bid up is a bid.
void OnTypedBid(KXFieldScene& rScene, const char* szText) {
    AuctionWindowState& st = State();
    bool bOk = false;
    const int64_t nBid = ParseAuctionAmount(szText, bOk);
    const char* szCurrency = GetAuctionCurrencyName(st.m_nBidCurrency);
    char sz[256];
    // Text that cannot be read as an amount is treated like a bid that is too low. Nothing is
    // sent, and the notice names the lowest amount that would do.
    if (!bOk || nBid < st.m_nBidLowest) {
        FormatStringById(sz, sizeof(sz), 2579, "Lowest bid: %s %s", FormatAuctionAmount(st.m_nBidLowest).m_sz,
                         szCurrency);
        rScene.ShowAuctionNotice(sz);
        return;
    }
    if (st.m_nBidBuyNowPrice <= 0 || nBid < st.m_nBidBuyNowPrice) {
        st.m_nBidAmount = nBid;
        FormatStringById(sz, sizeof(sz), 2608, "Bid on %s: %s %s? A bid cannot be taken back.", st.m_szBidItemName,
                         FormatAuctionAmount(nBid).m_sz, szCurrency);
        Ask(rScene, sz, kAuctionConfirmBid);
        return;
    }
    // The bid becomes a purchase, so the saved bid values move to the fields that the buy-now
    // confirmation sends. The price is the buy-now price and not the higher amount typed.
    st.m_nActionListingId = st.m_nBidListingId;
    st.m_nActionCurrency = st.m_nBidCurrency;
    st.m_nActionPrice = st.m_nBidBuyNowPrice;
    FormatStringById(sz, sizeof(sz), 2614, "Your bid reaches the buy-now price: pay %s %s and buy %s now?",
                     FormatAuctionAmount(st.m_nBidBuyNowPrice).m_sz, szCurrency, st.m_szBidItemName);
    Ask(rScene, sz, kAuctionConfirmBuyNow);
}

// Moves a row by a difference from where it is now, not to a fixed place. A repeated call moves it
// again, which is why ShiftAuctionRows passes only the change.
void PlaceRow(AuctionRowControls& row, float fDx, float fDy) {
    const float fX = ScaleAuctionX(fDx);
    const float fY = ScaleAuctionY(fDy);
    for (SControl* p :
         {static_cast<SControl*>(row.pName), static_cast<SControl*>(row.pSecond), static_cast<SControl*>(row.pPanel)}) {
        if (p != nullptr) {
            p->SetPosition(p->m_fX + fX, p->m_fY + fY);
        }
    }
    // These columns keep their horizontal place under their headers and move only up or down.
    for (SControl* p : {static_cast<SControl*>(row.pClass), static_cast<SControl*>(row.pPrice),
                        static_cast<SControl*>(row.pSecondPrice), static_cast<SControl*>(row.pUnit),
                        static_cast<SControl*>(row.pTime), static_cast<SControl*>(row.pAction),
                        static_cast<SControl*>(row.pBuyNow)}) {
        if (p != nullptr) {
            p->SetPosition(p->m_fX, p->m_fY + fY);
        }
    }
    if (row.pPanel != nullptr) {
        // The panel's left edge has moved by fX, so its width changes by the opposite amount and
        // the right edge stays where it was.
        row.pPanel->SetSize(row.pPanel->m_fWidth - fX, row.pPanel->m_fHeight);
    }
}

} // namespace

// Builds the contents window as a grid of five columns and two rows. The pointers kept here are
// what OnAuctionItemsReply fills later.
void BuildAuctionContentsControls(KXFieldScene& rScene, AuctionWindow* pContents) {
    if (pContents == nullptr) {
        return;
    }
    AuctionWindowControls& c = Controls();
    IEventListener* pListener = rScene.m_pControlContainer.get();
    NewAuctionButton(pContents, pListener, kAuctionContentsCloseId, 166, 6, 26, 22, "X");
    auto* pGrid = new SGridControl(-2, 2, 5, 15, 30, 170, 68, 0);
    pGrid->SetControlId(kAuctionContentsGridId);
    pGrid->m_nGridKind = 55;
    pContents->AddChild(pGrid);
    c.pContentsGrid = pGrid;
    c.pContentsTitle = NewAuctionText(pContents, 10, 8, 180, kAuctionTitleColour, kTextAlignLeft);
}

// Creates the controls once at unscaled positions; ShowAuctionPage later decides which are visible
// and writes the captions left empty here. pClassList may be null, in which case the class buttons
// are not made.
void BuildAuctionMainControls(KXFieldScene& rScene, AuctionWindow* pMain, AuctionWindow* pClassList) {
    AuctionWindowControls& c = Controls();
    IEventListener* pListener = rScene.m_pControlContainer.get();
    SControl* w = pMain;
    c.pTitle = NewAuctionText(w, 10, 8, 200, kAuctionTitleColour, kTextAlignLeft);
    c.pPersonalShop =
        NewAuctionButton(w, pListener, kAuctionPersonalShopId, 380, 6, 130, 22, GetStringById(2541, "Personal shop"));
    c.pClose = NewAuctionButton(w, pListener, kAuctionCloseId, 528, 6, 26, 22, "X");
    const float afTabX[3] = {10, 84, 172};
    const float afTabW[3] = {70, 84, 92};
    const int anTabText[3] = {2542, 2543, 2544};
    const char* aszTab[3] = {"Browse", "My listings", "Collection box"};
    for (int i = 0; i < 3; ++i) {
        // The tab ids run on from the first one, and OnAuctionControl derives the list kind from
        // the id, so the order of the tabs matters.
        c.apTabs[i] = NewAuctionButton(w, pListener, kAuctionTabFirstId + i, afTabX[i], 34, afTabW[i], 22,
                                       GetStringById(anTabText[i], aszTab[i]));
    }
    c.pRequestsTab =
        NewAuctionButton(w, pListener, kAuctionRequestsTabId, 268, 34, 78, 22, GetStringById(3000, "Requests"));
    c.pInfo = NewAuctionText(w, 352, 38, 200, kAuctionLabelColour, kTextAlignRight);
    for (int n = 0; n < kAuctionCategoryCount; ++n) {
        c.apCategories[n] = NewAuctionButton(w, pListener, kCategoryIds[n], 10, 64.0f + 30.0f * float(n), 66, 26,
                                             ListField(2618, kCategoryNames, n).m_sz);
    }
    c.pCurrencyFilter = NewAuctionButton(w, pListener, kAuctionCurrencyFilterId, 10, 312, 66, 22,
                                         ListField(2546, kCurrencyFilterNames, 0).m_sz);
    c.pSearchField = NewAuctionField(w, pListener, kAuctionSearchFieldId, 84, 64, 146, &c.pSearchLabel, &c.pSearchBack);
    c.pSearch = NewAuctionButton(w, pListener, kAuctionSearchId, 234, 64, 50, 22, GetStringById(2548, "Search"));
    c.pReset = NewAuctionButton(w, pListener, kAuctionResetId, 288, 64, 78, 22, GetStringById(2237, "Reset all"));
    c.pBalance = NewAuctionText(w, 370, 68, 182, kAuctionHighlightColour, kTextAlignRight);
    // Shares its place with the reset button, as "My requests" below does with the balance text.
    // They never clash because the first pair member is shown while browsing and the other on the
    // board.
    c.pPrices = NewAuctionButton(w, pListener, kAuctionPricesId, 288, 64, 78, 22, GetStringById(3001, "Prices"));
    c.pMyRequests =
        NewAuctionButton(w, pListener, kAuctionMyRequestsId, 370, 64, 100, 22, GetStringById(3002, "My requests"));
    c.pNameHeader = NewAuctionText(w, 120, 96, 110, kAuctionSecondaryColour, kTextAlignLeft);
    SetAuctionText(c.pNameHeader, ListField(2619, kColumnNames, 0).m_sz, 0);
    c.pClassColumn = NewAuctionButton(w, pListener, kAuctionClassColumnId, 232, 92, 46, 22, "");
    c.pPriceColumn = NewAuctionButton(w, pListener, kAuctionPriceColumnId, 280, 92, 74, 22, "");
    c.pUnitColumn = NewAuctionButton(w, pListener, kAuctionUnitColumnId, 356, 92, 62, 22, "");
    c.pTimeColumn = NewAuctionButton(w, pListener, kAuctionTimeColumnId, 422, 92, 130, 22, "");
    // Row j's buttons get the first id plus j, which is how a click is turned back into a row
    // number.
    for (int j = 0; j < kAuctionRowsPerPage; ++j) {
        const float y = kRowTop + kRowStep * float(j);
        AuctionRowControls& row = c.aRows[j];
        row.pAction = NewAuctionButton(w, pListener, kAuctionRowActionFirstId + j, 422, y + 4, 52, 24, "");
        row.pBuyNow = NewAuctionButton(w, pListener, kAuctionRowBuyNowFirstId + j, 478, y + 4, 74, 24,
                                       GetStringById(2550, "Buy now"));
        row.pName = NewAuctionText(w, 120, y + 1, 112, kAuctionPlainColour, kTextAlignLeft);
        row.pSecond = NewAuctionText(w, 120, y + 17, 112, kAuctionSecondaryColour, kTextAlignLeft);
        row.pClass = NewAuctionText(w, 234, y + 9, 46, kAuctionGoodColour, kTextAlignLeft);
        row.pPrice = NewAuctionText(w, 282, y + 1, 74, kAuctionTitleColour, kTextAlignLeft);
        row.pSecondPrice = NewAuctionText(w, 282, y + 17, 74, kAuctionWeakColour, kTextAlignLeft);
        row.pUnit = NewAuctionText(w, 358, y + 1, 62, kAuctionPlainColour, kTextAlignLeft);
        row.pTime = NewAuctionText(w, 358, y + 17, 62, kAuctionWeakColour, kTextAlignLeft);
    }
    // A single column of eight cells, so the cell's row is also the row number of the listing.
    auto* pGrid = new SGridControl(-2, 8, 1, 84, 118, 34, 272, 0);
    pGrid->SetControlId(kAuctionListGridId);
    pGrid->m_nGridKind = 55;
    w->AddChild(pGrid);
    c.pListGrid = pGrid;
    c.pPrev = NewAuctionButton(w, pListener, kAuctionPrevId, 84, 402, 60, 22, "<");
    c.pNext = NewAuctionButton(w, pListener, kAuctionNextId, 262, 402, 60, 22, ">");
    c.pPageText = NewAuctionText(w, 148, 405, 110, kAuctionPlainColour, kTextAlignCentre);
    c.pRefresh = NewAuctionButton(w, pListener, kAuctionRefreshId, 330, 402, 70, 22, GetStringById(2604, "Refresh"));
    c.pAction = NewAuctionButton(w, pListener, kAuctionActionId, 430, 402, 120, 22, "");
    // The row backgrounds come last so that the texts and buttons above are drawn over them.
    for (int j = 0; j < kAuctionRowsPerPage; ++j) {
        auto* pPanel = new SPanel(-2, 80, kRowTop + kRowStep * float(j), 474, 32,
                                  j % 2 == 0 ? kAuctionRowEvenColour : kAuctionRowOddColour, 4);
        // Without this the backgrounds, which cover the whole row, could take clicks meant for the
        // controls on it.
        pPanel->m_bTakesMouse = 0;
        w->AddChild(pPanel);
        c.aRows[j].pPanel = pPanel;
    }
    if (pClassList != nullptr) {
        for (int n = 0; n < kAuctionClassButtons; ++n) {
            c.apClassButtons[n] =
                NewAuctionButton(pClassList, pListener, kAuctionClassButtonFirstId + n, 8, 8.0f + 29.0f * float(n), 94,
                                 25, ListField(2236, kClassNames, n).m_sz);
        }
    }
}

// Takes the wanted shift from the built layout, not a step. The shift already applied is
// remembered, so calling this on each redraw moves the rows only when the wanted shift changes,
// and a call with 0, 0 undoes the previous one.
void KXFieldScene::ShiftAuctionRows(float fX, float fY) {
    AuctionWindowControls& c = Controls();
    const float fDx = fX - c.fRowShiftX;
    const float fDy = fY - c.fRowShiftY;
    if (fDx == 0.0f && fDy == 0.0f) {
        return;
    }
    for (AuctionRowControls& row : c.aRows) {
        PlaceRow(row, fDx, fDy);
    }
    // The item grid moves by the same difference as the rows so that the icons stay beside their
    // texts.
    if (c.pListGrid != nullptr) {
        c.pListGrid->SetPosition(c.pListGrid->m_fX + ScaleAuctionX(fDx), c.pListGrid->m_fY + ScaleAuctionY(fDy));
    }
    c.fRowShiftX = fX;
    c.fRowShiftY = fY;
}

// Redraws the whole window from the state and the last page, and may be called at any time. It
// does nothing until the main window exists. With no valid page the tabs and filters are still
// drawn, while the rows and page texts are left blank.
void KXFieldScene::ShowAuctionPage() {
    AuctionWindowState& st = State();
    AuctionWindowControls& c = Controls();
    if (!c.main) {
        return;
    }
    const int32_t nKind = st.m_nListKind;
    const bool bBrowse = nKind == kAuctionBrowse;
    const bool bBoard = nKind == kAuctionListBoard;
    const bool bMailbox = st.m_bMailboxMode != 0;
    for (int i = 0; i < 3; ++i) {
        // Tab i stands for list kind i + 1, the same relation OnAuctionControl uses when a tab is
        // clicked.
        Select(c.apTabs[i], nKind == i + 1);
        Show(c.apTabs[i], !bMailbox);
    }
    Select(c.pRequestsTab, bBoard);
    Show(c.pRequestsTab, !bMailbox && st.m_bRequestsOpen != 0);
    if (bBrowse || bBoard) {
        ShiftAuctionRows(0, 0);
    } else {
        ShiftAuctionRows(kAuctionRowShiftX, kAuctionRowShiftY);
    }
    SetAuctionText(c.pTitle, bMailbox ? GetStringById(2631, "System mailbox") : GetStringById(2540, "Auction"), 0);
    Show(c.pPersonalShop, !bMailbox);
    // A category can be closed while it is still selected. The selection then falls back to code
    // 0, and a new browse request is scheduled because the stored page was fetched for the old
    // category.
    if (!IsAuctionCategoryOpen(st.m_nCategory)) {
        st.m_nCategory = 0;
        Delay(kAuctionBrowse);
    }
    // Open categories are stacked without gaps: each takes the next place 30 lower, and a closed
    // one uses no space. If only the third is closed, the fourth is placed at 64 + 2 * 30 = 124.
    float fY = 64.0f;
    for (int n = 0; n < kAuctionCategoryCount; ++n) {
        SFlatButton* p = c.apCategories[n];
        const bool bOpen = bBrowse && IsAuctionCategoryOpen(kCategoryCodes[n]);
        Show(p, bOpen);
        Select(p, kCategoryCodes[n] == st.m_nCategory);
        if (bOpen && p != nullptr) {
            p->SetPosition(p->m_fX, ScaleAuctionY(fY));
            fY += 30.0f;
        }
    }
    // Placed after the last open category. With six open, fY has reached 64 + 6 * 30 = 244 and the
    // filter is set at 248.
    if (c.pCurrencyFilter != nullptr) {
        c.pCurrencyFilter->SetPosition(c.pCurrencyFilter->m_fX, ScaleAuctionY(fY + 4.0f));
        SetAuctionButtonText(c.pCurrencyFilter, ListField(2546, kCurrencyFilterNames, st.m_nCurrencyFilter + 1).m_sz);
        // A choice of currency makes no sense when the listings can use only one.
        Show(c.pCurrencyFilter, bBrowse && !HasSingleListCurrency());
    }
    SetAuctionColumnButton(c.pPriceColumn, 2, 2, 3, st.m_nSortOrder);
    SetAuctionColumnButton(c.pUnitColumn, 3, 4, 5, st.m_nSortOrder);
    SetAuctionColumnButton(c.pTimeColumn, 4, 0, 1, st.m_nSortOrder);
    for (SFlatButton* p : {c.pPriceColumn, c.pUnitColumn, c.pTimeColumn}) {
        Show(p, bBrowse);
    }
    Show(c.pNameHeader, bBrowse);
    {
        // Finds the selected class to show its name in the column header. Mask 4 gives index 2 and
        // field 3, "CJ"; mask 0 shows the plain column name instead.
        int nIndex = 0;
        while (nIndex < 4 && st.m_nClassMask != 0 && (st.m_nClassMask & (1 << nIndex)) == 0) {
            ++nIndex;
        }
        const FieldText name =
            st.m_nClassMask != 0 ? ListField(2236, kClassNames, nIndex + 1) : ListField(2619, kColumnNames, 1);
        char sz[160];
        std::snprintf(sz, sizeof(sz), "%s%s", name.m_sz, ListField(2619, kColumnNames, 6).m_sz);
        SetAuctionButtonText(c.pClassColumn, sz);
        Select(c.pClassColumn, st.m_nClassMask != 0);
        Show(c.pClassColumn, bBrowse);
        Show(c.pReset, bBrowse);
        // The class list is a separate window, so it does not disappear with the column button
        // that opens it.
        if (!bBrowse) {
            Show(c.classList.Get(), false);
        }
    }
    SetAuctionText(c.pSearchLabel, st.m_szSearchText, 0);
    for (SControl* p : {static_cast<SControl*>(c.pSearchField), static_cast<SControl*>(c.pSearchLabel),
                        static_cast<SControl*>(c.pSearchBack), static_cast<SControl*>(c.pSearch)}) {
        Show(p, bBrowse || bBoard);
    }
    Show(c.pPrices, bBoard);
    Show(c.pMyRequests, bBoard);
    // The caption has to match what OnAuctionControl does for kAuctionActionId in the same list
    // kind.
    SetAuctionButtonText(c.pAction, nKind == kAuctionCollectionBox ? GetStringById(2553, "Collect all")
                                    : bBoard                       ? GetStringById(3004, "Post a request")
                                                                   : GetStringById(2554, "Sell an item"));
    // The board draws its own rows. Nothing below runs for it, including the clearing of the grid
    // and of the row texts.
    if (bBoard) {
        ShowAuctionBoardPage(*this);
        return;
    }
    const bool bValid = IsPageValid();
    const MsgAuctionList& page = st.m_LastList;
    char sz[192];
    if (!bValid) {
        SetAuctionText(c.pInfo, "", 0);
        SetAuctionText(c.pBalance, "", 0);
        SetAuctionText(c.pPageText, "", 0);
    } else {
        if (bMailbox) {
            FormatStringById(sz, sizeof(sz), 2632, "In the mailbox: %d", page.m_nBoxEntries);
        } else {
            FormatStringById(sz, sizeof(sz), 2564, "Listings %d / %d   Box %d", page.m_nOwnListings,
                             page.m_nMostListings, page.m_nBoxEntries);
        }
        SetAuctionText(c.pInfo, sz, 0);
        if (bMailbox) {
            sz[0] = '\0';
        } else if (HasSingleListCurrency()) {
            // The default currency is used both to pick the balance and to name it, so the two
            // always agree.
            const int32_t nCurrency = GetDefaultListCurrency();
            FormatStringById(sz, sizeof(sz), 2615, "Can pay: %s %s",
                             FormatAuctionAmount(page.m_anBalance[nCurrency]).m_sz, GetAuctionCurrencyName(nCurrency));
        } else {
            FormatStringById(sz, sizeof(sz), 2563, "Can pay: Gold %s  Cash %s  Honor %s",
                             FormatAuctionAmount(page.m_anBalance[0]).m_sz,
                             FormatAuctionAmount(page.m_anBalance[1]).m_sz,
                             FormatAuctionAmount(page.m_anBalance[2]).m_sz);
        }
        SetAuctionText(c.pBalance, sz, 0);
        FormatAuctionPageText(sz, sizeof(sz), page.m_nPage, page.m_nPageCount);
        SetAuctionText(c.pPageText, sz, 0);
    }
    Show(c.pBalance, bBrowse);
    if (c.pListGrid != nullptr) {
        c.pListGrid->Clear();
    }
    const int32_t nRows = ValidRows();
    for (int j = 0; j < kAuctionRowsPerPage; ++j) {
        AuctionRowControls& row = c.aRows[j];
        Show(row.pPanel, j < nRows);
        // Each row is blanked before it is filled. A box row does not write the class, price or
        // unit texts, so without this they would keep what a listing showed there before.
        for (SText* p : {row.pName, row.pSecond, row.pClass, row.pPrice, row.pSecondPrice, row.pUnit, row.pTime}) {
            SetAuctionText(p, "", 0);
        }
        Show(row.pAction, false);
        Show(row.pBuyNow, false);
        if (j >= nRows) {
            continue;
        }
        const AuctionListing& r = page.m_aRows[j];
        // An entry without an item, such as money in the collection box, leaves its grid cell
        // empty.
        if (r.m_Item.m_nItemCode > 0 && c.pListGrid != nullptr) {
            c.pListGrid->AddItem(&r.m_Item, 0, j);
        }
        if (nKind == kAuctionCollectionBox) {
            ShowBoxRow(r, row);
        } else {
            ShowListingRow(r, row);
        }
    }
}

// Handles a click in steps whose order matters: controls that only open or close things come
// first, then the text entries, then the throttle, and after it whatever may send a request.
// Returns 0 only when there is no main window; otherwise these ids report 1, or the board's own
// result.
int32_t KXFieldScene::OnAuctionControl(int32_t nId) {
    AuctionWindowState& st = State();
    AuctionWindowControls& c = Controls();
    AuctionWindow* pMain = c.main.Get();
    if (pMain == nullptr) {
        return 0;
    }
    const uint32_t uNow = GetGameTimeNow();
    if (nId > 62839) {
        return OnAuctionBoardControl(*this, nId, uNow);
    }
    switch (nId) {
    case kAuctionShopButtonId:
        OpenAuctionWindowNormal();
        return 1;
    case kAuctionPersonalShopId:
        CloseAuctionWindow();
        st.m_bNormalMode = 0;
        ShowPlayerShop(1, 0);
        return 1;
    case kAuctionCloseId:
        CloseAuctionWindow();
        return 1;
    case kAuctionClassColumnId:
        if (AuctionWindow* pList = c.classList.Get()) {
            pList->SetPosition(pMain->m_fX + ScaleAuctionX(230), pMain->m_fY + ScaleAuctionY(116));
            // A second click on the column closes the list. It is placed anew each time because
            // the main window may have been moved.
            pList->SetVisible(pList->IsVisible() != 0 ? 0 : 1);
        }
        return 1;
    case kAuctionContentsCloseId:
        Show(c.contents.Get(), false);
        return 1;
    default:
        break;
    }
    // A click on any other control closes the open class list. The class buttons are left out so
    // that their click can still be handled below.
    if (IsAuctionWindowShown(c.classList) &&
        (nId < kAuctionClassButtonFirstId || nId >= kAuctionClassButtonFirstId + kAuctionClassButtons)) {
        c.classList->SetVisible(0);
    }
    if (nId == kAuctionSearchFieldId) {
        AskAuctionText(kAuctionInputSearch, "Search", 20, st.m_szSearchText);
        return 1;
    }
    // The price fields only open a text entry, so like the search field they are handled before
    // the throttle.
    if (nId == kAuctionSellStartPriceId || nId == kAuctionSellBuyNowId) {
        OnAuctionSellControl(*this, nId);
        return 1;
    }
    // Clicks that come too soon after the last request are swallowed: they return 1 but change
    // nothing. The sell window's currency, duration and close buttons are let through.
    if (uNow - st.m_dwLastRequestTime < kAuctionThrottleMs && nId != kAuctionSellCurrencyId &&
        nId != kAuctionSellDurationId && nId != kAuctionSellCloseId) {
        return 1;
    }
    if (nId >= kAuctionSellCurrencyId && nId <= kAuctionSellCloseId) {
        OnAuctionSellControl(*this, nId);
        return 1;
    }
    if (nId >= kAuctionTabFirstId && nId < kAuctionTabFirstId + 3) {
        // This gives kinds 1 to 3 only while the tab ids directly follow the personal shop
        // button's id.
        st.m_nListKind = nId - kAuctionPersonalShopId;
        st.m_nPage = 0;
        // Dropping the page before the redraw empties the rows at once, so the old list is not
        // shown under the new tab while the reply is on its way.
        st.m_bLastListValid = 0;
        ShowAuctionPage();
        SendKind(*this, st.m_nListKind);
        return 1;
    }
    for (int n = 0; n < kAuctionCategoryCount; ++n) {
        if (nId == kCategoryIds[n]) {
            st.m_nCategory = kCategoryCodes[n];
            st.m_nPage = 0;
            SendKind(*this, kAuctionBrowse);
            ShowAuctionPage();
            return 1;
        }
    }
    const bool bBoard = st.m_nListKind == kAuctionListBoard;
    bool bFilter = true;
    // The board keeps a sort order of its own, so these two tests must come before the general
    // ones for the same columns; otherwise a click on the board would change the order of the
    // browse list.
    if (bBoard && nId == kAuctionPriceColumnId) {
        st.m_nBoardSort = st.m_nBoardSort == 2 ? 3 : 2;
    } else if (bBoard && nId == kAuctionTimeColumnId) {
        st.m_nBoardSort = st.m_nBoardSort != 1 ? 1 : 0;
    } else if (nId == kAuctionCurrencyFilterId) {
        // Steps through -1, 0, 1, 2 and back to -1, where -1 is any currency.
        st.m_nCurrencyFilter = st.m_nCurrencyFilter >= 2 ? -1 : st.m_nCurrencyFilter + 1;
    } else if (nId == kAuctionPriceColumnId) {
        // The first click picks order 2 and the next one 3, then back to 2. Coming from another
        // column always starts at 2; the unit column works the same way with 4 and 5.
        st.m_nSortOrder = st.m_nSortOrder == 2 ? 3 : 2;
    } else if (nId == kAuctionUnitColumnId) {
        st.m_nSortOrder = st.m_nSortOrder == 4 ? 5 : 4;
    } else if (nId == kAuctionTimeColumnId) {
        st.m_nSortOrder = st.m_nSortOrder == 0 ? 1 : 0;
    } else if (nId == kAuctionClassButtonFirstId) {
        st.m_nClassMask = 0;
    } else if (nId > kAuctionClassButtonFirstId && nId < kAuctionClassButtonFirstId + kAuctionClassButtons) {
        // The first button clears the filter, so the bit is the button's index less one: the
        // button at index 3 gives 1 << 2 = 4.
        st.m_nClassMask = 1 << (nId - kAuctionClassButtonFirstId - 1);
        Show(c.classList.Get(), false);
    } else if (nId == kAuctionResetId) {
        st.m_nCategory = 0;
        st.m_nClassMask = 0;
        st.m_nCurrencyFilter = -1;
        st.m_nSortOrder = 0;
        st.m_szSearchText[0] = '\0';
    } else if (nId != kAuctionSearchId && nId != kAuctionRefreshId) {
        bFilter = false;
    }
    if (bFilter) {
        // A new filter or order can make the current page number meaningless, so the list starts
        // again at page 0. Refresh keeps the page.
        if (nId != kAuctionRefreshId) {
            st.m_nPage = 0;
        }
        SendKind(*this, st.m_nListKind);
        ShowAuctionPage();
        return 1;
    }
    if (nId == kAuctionPrevId || nId == kAuctionNextId) {
        // The board pages by its own page count.
        const int32_t nCount = bBoard ? (st.m_bLastBoardValid != 0 ? std::max(st.m_LastBoard.m_nPageCount, 1) : 1)
                               : IsPageValid() ? std::max(st.m_LastList.m_nPageCount, 1)
                                               : 1;
        // Wide: the page is the server's and may lie at either end of its type.
        const int64_t nPage = int64_t(st.m_nPage) + (nId == kAuctionNextId ? 1 : -1);
        // With 3 pages, "Next" on page 2 gives 3 and is ignored, as is -1 from "Prev" on page 0.
        // Without a valid page the count is 1, so from page 0 neither button does anything. The
        // rows change only when the reply arrives.
        if (nPage >= 0 && nPage < nCount) {
            st.m_nPage = int32_t(nPage);
            SendKind(*this, st.m_nListKind);
        }
        return 1;
    }
    if (nId == kAuctionActionId) {
        if (st.m_nListKind == kAuctionCollectionBox) {
            // Listing id 0 names no single entry. The flag makes OnAuctionActionReply schedule
            // another collection after each success until one fails.
            st.m_bCollectAll = 1;
            SendAuctionRequest(kAuctionCollect, 0);
        } else if (bBoard) {
            OnAuctionBoardPost(*this);
        } else {
            OpenAuctionSellWindow(*this);
        }
        return 1;
    }
    if (nId >= kAuctionRowActionFirstId && nId < kAuctionRowActionFirstId + kAuctionRowsPerPage && bBoard) {
        OnAuctionBoardRowButton(*this, nId - kAuctionRowActionFirstId);
        return 1;
    }
    // One test covers both sets of ids, since the buy-now ids lie above the action ids. An id
    // between the two sets gives a row number past the last one, and OnRowButton ignores it.
    if (nId >= kAuctionRowActionFirstId && nId < kAuctionRowBuyNowFirstId + kAuctionRowsPerPage && !bBoard) {
        const bool bBuyNow = nId >= kAuctionRowBuyNowFirstId;
        OnRowButton(*this, nId - (bBuyNow ? kAuctionRowBuyNowFirstId : kAuctionRowActionFirstId), bBuyNow);
        return 1;
    }
    return 1;
}

// Receives the text for the pending input code. It returns false, with the code untouched, when
// the entry was not opened by the auction, so that another handler can take it.
bool KXFieldScene::OnAuctionInput(const char* szText) {
    const int32_t nCode = m_nPendingInputCode;
    const bool bRequestCode = nCode >= kAuctionInputItemName && nCode <= kAuctionInputOfferPrice;
    if ((nCode < kAuctionInputSearch || nCode > kAuctionInputBid) && !bRequestCode) {
        return false;
    }
    // The code is cleared first, so one entry is answered once. The focus and the text entry are
    // released even if the auction window has since been closed; only the text is dropped then.
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    CloseTextEntry();
    if (!IsAuctionWindowShown(Controls().main)) {
        return true;
    }
    AuctionWindowState& st = State();
    if (bRequestCode) {
        OnAuctionRequestInput(*this, nCode, szText);
    } else if (nCode == kAuctionInputStartPrice || nCode == kAuctionInputBuyNow) {
        OnAuctionSellInput(*this, nCode, szText);
    } else if (nCode == kAuctionInputSearch) {
        // A null text counts as an empty search, and a longer one is cut to the size of the
        // state's buffer.
        std::snprintf(st.m_szSearchText, sizeof(st.m_szSearchText), "%s", szText != nullptr ? szText : "");
        st.m_nPage = 0;
        ShowAuctionPage();
        // A search from the board asks for board requests again; from the other lists that use it,
        // it is a browse request.
        SendAuctionRequest(st.m_nListKind == kAuctionListBoard ? kAuctionBoardAll : kAuctionBrowse);
    } else if (nCode == kAuctionInputBid) {
        OnTypedBid(*this, szText);
    }
    return true;
}

// Sends what was saved when the question was asked. The price goes along with a purchase or bid,
// so the request states the amount the player agreed to. Codes not listed here are left alone.
void KXFieldScene::OnAuctionConfirm(int32_t nRequestCode) {
    AuctionWindowState& st = State();
    switch (nRequestCode) {
    case kAuctionConfirmBuyNow:
        SendAuctionRequest(kAuctionBuyNow, st.m_nActionListingId, st.m_nActionCurrency, 0, st.m_nActionPrice);
        break;
    case kAuctionConfirmRemove:
        SendAuctionRequest(kAuctionRemoveListing, st.m_nActionListingId);
        break;
    case kAuctionConfirmBid:
        SendAuctionRequest(kAuctionBid, st.m_nBidListingId, st.m_nBidCurrency, 0, st.m_nBidAmount);
        break;
    default:
        break;
    }
}

// A click on an icon asks for the contents of a listing with more than one item; the answer opens
// the contents window through OnAuctionItemsReply. It returns false when there is nothing to open,
// as for a single item or a collection box entry.
bool KXFieldScene::OnAuctionListGridClick(int32_t nControlId, int32_t, int32_t nRow) {
    const AuctionWindowState& st = State();
    if (nControlId != kAuctionListGridId || !IsAuctionWindowShown(Controls().main)) {
        return false;
    }
    if (st.m_nListKind == kAuctionListBoard) {
        return OnAuctionBoardGridClick(*this, nRow);
    }
    if (st.m_nListKind == kAuctionCollectionBox || nRow < 0 || nRow >= ValidRows()) {
        return false;
    }
    const AuctionListing& r = st.m_LastList.m_aRows[nRow];
    if (GetListingItemCount(r) <= 1) {
        return false;
    }
    SendAuctionRequest(kAuctionListingItems, r.m_nListingId);
    return true;
}

// Takes over a page from the server. A row count outside 0 to kAuctionRowsPerPage drops the whole
// message before any state is changed.
void OnAuctionListReply(KXFieldScene& rScene, const MsgAuctionList& rPage) {
    AuctionWindowState& st = State();
    if (!Controls().main || rPage.m_nRows < 0 || rPage.m_nRows > kAuctionRowsPerPage) {
        return;
    }
    // An empty collection box leaves nothing to remind the player of.
    if (rPage.m_nBoxEntries == 0) {
        rScene.DropAuctionNotice();
    }
    // Updated from a page of any kind, before the kind is compared, because it applies to the
    // window as a whole.
    st.m_bRequestsOpen = (rPage.m_dwFlags & kAuctionListRequestsOpen) != 0 ? 1 : 0;
    // A reply to an earlier list can arrive after the player has changed tabs. It is not stored,
    // so it cannot replace the rows of the list now shown.
    if (rPage.m_nKind == st.m_nListKind) {
        st.m_LastList = rPage;
        st.m_bLastListValid = 1;
        // The server's page number replaces the one asked for, so "Prev" and "Next" count from the
        // page that is really shown.
        st.m_nPage = rPage.m_nPage;
        rScene.ShowAuctionPage();
    } else if (st.m_nListKind == kAuctionListBoard && st.m_bRequestsOpen == 0) {
        rScene.ShowAuctionPage();
    }
}

// Shows the outcome of an action and schedules a fresh list. Board kinds go to the board first;
// kind 0 shows no text and only leads to the refresh.
void OnAuctionActionReply(KXFieldScene& rScene, const MsgAuctionReply3970& rReply) {
    AuctionWindowState& st = State();
    if (!Controls().main) {
        return;
    }
    if (rReply.m_nKind >= kAuctionBoardAll && rReply.m_nKind <= kAuctionWithdrawOffer) {
        OnAuctionBoardResult(rScene, rReply);
        return;
    }
    if (rReply.m_nKind != 0) {
        char sz[160];
        if (rReply.m_nResult == 0) {
            const int32_t nField = rReply.m_nKind == kAuctionPostListing     ? 0
                                   : rReply.m_nKind == kAuctionBid           ? 1
                                   : rReply.m_nKind == kAuctionBuyNow        ? 2
                                   : rReply.m_nKind == kAuctionRemoveListing ? 3
                                                                             : 4;
            PickTextField(GetStringById(2606, kResultNames), nField, sz, sizeof(sz));
            rScene.ShowAuctionNotice(sz);
            // Continues "Collect all" one reply at a time. The early return matters: the refresh
            // at the end would overwrite the single delayed slot and stop the chain.
            if (rReply.m_nKind == kAuctionCollect && st.m_bCollectAll != 0) {
                Delay(kAuctionCollect);
                return;
            }
        } else {
            // Result 22 needs its own text id, because 2582 + 22 is 2604, which is the caption of
            // the refresh button.
            if (rReply.m_nResult == 22) {
                std::snprintf(sz, sizeof(sz), "%s", GetStringById(2613, "1 to 10 items in one listing"));
            } else if (rReply.m_nResult >= 1 && rReply.m_nResult <= 21) {
                std::snprintf(sz, sizeof(sz), "%s", GetStringById(2582 + rReply.m_nResult, kCouldNotDo));
            } else {
                std::snprintf(sz, sizeof(sz), "%s", GetStringById(2601, kCouldNotDo));
            }
            rScene.ShowAuctionNotice(sz);
            // An error ends a running "Collect all", and the code below then refreshes the list.
            st.m_bCollectAll = 0;
        }
    }
    // The list is fetched again after the delay, for the kind shown now, which may differ from the
    // one where the action began. A hidden window needs no refresh.
    if (IsAuctionWindowShown(Controls().main)) {
        Delay(st.m_nListKind);
    }
}

// Fills and opens the contents window. The reply is dropped when the main window is no longer
// shown, so a late answer does not bring up a window on its own.
void OnAuctionItemsReply(KXFieldScene& rScene, const MsgAuctionReply3971& rReply) {
    AuctionWindowControls& c = Controls();
    AuctionWindow* pContents = c.contents.Get();
    if (pContents == nullptr || !IsAuctionWindowShown(c.main)) {
        return;
    }
    // A zero id or a count outside the allowed range is reported as a listing that is gone. The
    // test on the count also keeps the loop below inside the reply's item array.
    if (rReply.m_nListingId == 0 || rReply.m_nCount < 1 || rReply.m_nCount > kAuctionMostListingItems) {
        rScene.ShowAuctionNotice(GetStringById(2594, "It is gone"));
        pContents->SetVisible(0);
        return;
    }
    char sz[96];
    FormatStringById(sz, sizeof(sz), 2610, "Items in this listing (%d)", rReply.m_nCount);
    SetAuctionText(c.pContentsTitle, sz, 0);
    if (c.pContentsGrid != nullptr) {
        c.pContentsGrid->Clear();
        for (int32_t i = 0; i < rReply.m_nCount; ++i) {
            if (rReply.m_aItems[i].m_nItemCode > 0) {
                // Fills the grid from left to right in rows of five: item 7 goes to column 2 of
                // row 1. A skipped item leaves its cell empty and does not move the others.
                c.pContentsGrid->AddItem(&rReply.m_aItems[i], i % 5, i / 5);
            }
        }
    }
    // Placed relative to the main window each time, so it appears over it wherever that has been
    // moved.
    pContents->SetPosition(c.main->m_fX + ScaleAuctionX(180), c.main->m_fY + ScaleAuctionY(120));
    pContents->SetVisible(1);
}
