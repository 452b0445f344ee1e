// The sell window: picks from the bag (greyed while picked), the currency and duration steps, the typed
// start and buy-now prices, and the post that re-checks every pick against the bag first.
#include "trade/auction_sell.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/auction_amounts.h"
#include "trade/auction_texts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

// Keeps a pending listing in the shared auction window state and redraws the whole sell window
// from it after each change. Bag clicks, button presses and typed prices edit that state and then
// call ShowAuctionSellWindow, so the controls hold no data of their own. BuildAuctionSellControls
// has to run first to fill the pointers that the redraw writes through. A post goes through the
// pick and price checks in order, stops at the first failure with a notice, and otherwise sends
// the request and closes the window.
AuctionSellControls g_AuctionSellControls;

namespace {

constexpr int32_t kBagGridFirstId = 67072;
constexpr int32_t kInventoryWindowId = 589832;

AuctionWindowState& State() {
    return g_AuctionWindowState;
}

// Closes the gap by moving later picks down one place, in both arrays so that slot and item copy
// stay paired. With four picks, removing index 1 moves 2 and 3 to 1 and 2 and leaves a count of 3.
// The index must be below the current count, because the count drops by one regardless.
void RemovePick(int32_t i) {
    AuctionWindowState& st = State();
    for (int32_t k = i; k + 1 < st.m_nPickCount; ++k) {
        st.m_anPickSlots[k] = st.m_anPickSlots[k + 1];
        st.m_aPickItems[k] = st.m_aPickItems[k + 1];
    }
    --st.m_nPickCount;
}

// Hours come from the last list once one is valid, and from the fixed table until then. An option
// outside 0 to 2 is read as 0, which keeps both array reads in range.
int32_t DurationHours(int32_t nOption) {
    const AuctionWindowState& st = State();
    if (nOption < 0 || nOption > 2) {
        nOption = 0;
    }
    if (st.m_bLastListValid != 0) {
        return st.m_LastList.m_anDurationHours[nOption];
    }
    constexpr int32_t kHours[3] = {12, 24, 48};
    return kHours[nOption];
}

} // namespace

void BuildAuctionSellControls(KXFieldScene& rScene, AuctionWindow* pSell) {
    AuctionSellControls& c = g_AuctionSellControls;
    // Resetting before the null check means a missing window leaves null pointers here, not ones
    // from an earlier build.
    c = AuctionSellControls{};
    if (pSell == nullptr) {
        return;
    }
    IEventListener* pListener = rScene.m_pControlContainer.get();
    c.pTitle = NewAuctionText(pSell, 10, 8, 300, kAuctionTitleColour, kTextAlignLeft);
    c.pStatus = NewAuctionText(pSell, 188, 38, 124, kAuctionPlainColour, kTextAlignLeft);
    c.pHint = NewAuctionText(pSell, 188, 60, 124, kAuctionSecondaryColour, kTextAlignLeft);
    c.pCurrency = NewAuctionButton(pSell, pListener, kAuctionSellCurrencyId, 10, 108, 140, 22, "");
    c.pDuration = NewAuctionButton(pSell, pListener, kAuctionSellDurationId, 160, 108, 150, 22, "");
    c.pStartLabel = NewAuctionText(pSell, 10, 138, 300, kAuctionLabelColour, kTextAlignLeft);
    NewAuctionField(pSell, pListener, kAuctionSellStartPriceId, 10, 156, 300, &c.pStartValue, nullptr);
    c.pBuyNowLabel = NewAuctionText(pSell, 10, 182, 300, kAuctionLabelColour, kTextAlignLeft);
    NewAuctionField(pSell, pListener, kAuctionSellBuyNowId, 10, 200, 300, &c.pBuyNowValue, nullptr);
    // The post and close buttons aren't kept in the controls struct because their labels are set
    // once here and the redraw never touches them.
    NewAuctionButton(pSell, pListener, kAuctionSellPostId, 60, 238, 90, 24, GetStringById(2554, "Sell an item"));
    NewAuctionButton(pSell, pListener, kAuctionSellCloseId, 170, 238, 90, 24, GetStringById(2577, "Close"));
    auto* pGrid = new SGridControl(-2, 2, 5, 10, 30, 170, 68, 0);
    pGrid->SetControlId(kAuctionSellGridId);
    pGrid->m_nGridKind = 55;
    pSell->AddChild(pGrid);
    c.pGrid = pGrid;
}

void OpenAuctionSellWindow(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    // Opening is refused only when a valid list says posting isn't allowed; with no list yet, the
    // window opens.
    if (st.m_bLastListValid != 0 && st.m_LastList.m_bCanPost == 0) {
        rScene.ShowAuctionNotice(GetStringById(2587, "Only in a town"));
        return;
    }
    // Picks and prices start afresh, while the currency and duration keep their last choice.
    st.m_nPickCount = 0;
    st.m_nPickStartPrice = 0;
    st.m_nPickBuyNowPrice = 0;
    // The call is a toggle, so the check keeps it from hiding a bag that is already open.
    if (!windowfamily::IsShown(rScene, kInventoryWindowId)) {
        rScene.ToggleInventory();
    }
    ShowAuctionSellWindow(rScene);
}

// Safe to call repeatedly: it changes no picks or prices, and the only choice it may overwrite is
// the currency.
void ShowAuctionSellWindow(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    AuctionWindowControls& w = g_AuctionWindowControls;
    AuctionSellControls& c = g_AuctionSellControls;
    AuctionWindow* pSell = w.sell.Get();
    if (pSell == nullptr) {
        return;
    }
    SetAuctionText(c.pTitle, GetStringById(2569, "Put an item up for auction"), 0);
    if (c.pGrid != nullptr) {
        // The grid is rebuilt in full because removing a pick shifts the ones after it. Picks fill
        // rows of five, so pick 7 lands in column 2, row 1.
        c.pGrid->Clear();
        for (int32_t i = 0; i < st.m_nPickCount; ++i) {
            c.pGrid->AddItem(&st.m_aPickItems[i], i % 5, i / 5);
        }
    }
    char sz[192];
    if (st.m_nPickCount == 0) {
        SetAuctionText(c.pStatus, GetStringById(2570, "Click an item in your bag"), kAuctionHighlightColour);
        SetAuctionText(c.pHint, "", 0);
    } else {
        FormatStringById(sz, sizeof(sz), 2611, "Selected %d / %d", st.m_nPickCount, kAuctionMostListingItems);
        SetAuctionText(c.pStatus, sz, kAuctionPlainColour);
        SetAuctionText(c.pHint, GetStringById(2612, "Click again to remove"), 0);
    }
    // With a single currency on offer, an earlier choice is replaced here, so the button and the
    // later post both use the permitted one.
    if (HasSingleListCurrency()) {
        st.m_nPickCurrency = GetDefaultListCurrency();
    }
    FormatDataText(sz, sizeof(sz), "%s: %s", "%s: %s", GetStringById(2571, "Currency"),
                   GetAuctionCurrencyName(st.m_nPickCurrency));
    SetAuctionButtonText(c.pCurrency, sz);
    FormatStringById(sz, sizeof(sz), 2574, "Duration: %d hours", DurationHours(st.m_nPickDuration));
    SetAuctionButtonText(c.pDuration, sz);
    SetAuctionText(c.pStartLabel, GetStringById(2572, "Start price"), 0);
    // An unset start price shows as blank because one must be typed, while an unset buy-now price
    // shows as 0, a valid value meaning none.
    SetAuctionText(c.pStartValue, st.m_nPickStartPrice > 0 ? FormatAuctionAmount(st.m_nPickStartPrice).m_sz : "", 0);
    SetAuctionText(c.pBuyNowValue, st.m_nPickBuyNowPrice > 0 ? FormatAuctionAmount(st.m_nPickBuyNowPrice).m_sz : "0",
                   0);
    std::snprintf(sz, sizeof(sz), "%s  %s", GetStringById(2573, "Buy-now price (0 = none)"), "");
    if (st.m_bLastListValid != 0) {
        char szFee[96];
        FormatStringById(szFee, sizeof(szFee), 2575, "fee %d%% + city tax %d%%", st.m_LastList.m_nFeePercent,
                         st.m_LastList.m_nTaxPercent);
        // The last argument of strncat is the room left, not the buffer size, and excludes the
        // terminator. The 24-character fallback label plus two spaces makes 26, leaving 192 - 26 -
        // 1 = 165 characters for the fee text.
        std::strncat(sz, szFee, sizeof(sz) - std::strlen(sz) - 1);
    }
    SetAuctionText(c.pBuyNowLabel, sz, 0);
    // Position and visibility depend on the main window: without it the texts are updated but the
    // sell window isn't shown. Each redraw also puts the window back at this offset.
    if (AuctionWindow* pMain = w.main.Get()) {
        pSell->SetPosition(pMain->m_fX + ScaleAuctionX(120), pMain->m_fY + ScaleAuctionY(90));
        pSell->SetVisible(1);
    }
    rScene.RefreshAuctionBagTints(0);
}

bool OnAuctionSellGridClick(KXFieldScene& rScene, int32_t nGridId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    AuctionWindowState& st = State();
    // Returning false leaves the click to the caller. That covers grids outside the four bag ids
    // 67072 to 67075, and clicks made while the cursor carries something.
    if (!IsAuctionWindowShown(g_AuctionWindowControls.sell) || nGridId < kBagGridFirstId ||
        nGridId >= kBagGridFirstId + 4 || pGrid == nullptr ||
        (g_pCursor != nullptr && g_pCursor->m_pCarried != nullptr)) {
        return false;
    }
    SGridControlItem* pItem = pGrid->PickItemAt(nColumn, nRow);
    if (pItem == nullptr || pItem->m_pItem == nullptr || pItem->m_pItem->m_nItemCode <= 0) {
        return false;
    }
    // Each bag grid covers 30 slots in rows of five. Grid 67073 with an item at column 2, row 3
    // gives 30 + 2 + 15 = 47. The item's own column and row are used, not the clicked cell, so the
    // same item always gives the same slot.
    const int32_t nSlot = (nGridId - kBagGridFirstId) * 30 + pItem->m_nColumn + 5 * pItem->m_nRow;
    for (int32_t i = 0; i < st.m_nPickCount; ++i) {
        if (st.m_anPickSlots[i] == nSlot) {
            RemovePick(i);
            ShowAuctionSellWindow(rScene);
            return true;
        }
    }
    // This limit is tested after the search for an existing pick, so a full selection can still be
    // reduced by clicking a picked item.
    if (st.m_nPickCount >= kAuctionMostListingItems) {
        char sz[96];
        FormatStringById(sz, sizeof(sz), 2617, "At most %d items", kAuctionMostListingItems);
        rScene.ShowAuctionNotice(sz);
        return true;
    }
    st.m_anPickSlots[st.m_nPickCount] = nSlot;
    // The item is copied by value, as a snapshot for the post to compare with the bag.
    st.m_aPickItems[st.m_nPickCount] = *pItem->m_pItem;
    ++st.m_nPickCount;
    ShowAuctionSellWindow(rScene);
    return true;
}

void CloseAuctionSellWindow(KXFieldScene& rScene) {
    if (AuctionWindow* pSell = g_AuctionWindowControls.sell.Get()) {
        pSell->SetVisible(0);
    }
    // The count is zeroed before the tints are refreshed, so no pick remains by then. Prices stay
    // until the next OpenAuctionSellWindow.
    State().m_nPickCount = 0;
    rScene.RefreshAuctionBagTints(1);
}

void OnAuctionSellControl(KXFieldScene& rScene, int32_t nId) {
    AuctionWindowState& st = State();
    char sz[192];
    switch (nId) {
    case kAuctionSellCurrencyId: {
        const uint32_t uMask = GetListCurrencyMask();
        int32_t nCurrency = st.m_nPickCurrency;
        // Looks for the next currency whose mask bit is set, wrapping round and trying the current
        // one last. If there were three currencies with bits 0 and 2 set, 0 would skip 1 and go to
        // 2, then back to 0. An empty mask leaves the choice unchanged.
        for (int32_t n = 0; n < kAuctionCurrencyCount; ++n) {
            nCurrency = (nCurrency + 1) % kAuctionCurrencyCount;
            if ((uMask & (1u << nCurrency)) != 0) {
                st.m_nPickCurrency = nCurrency;
                break;
            }
        }
        ShowAuctionSellWindow(rScene);
        return;
    }
    case kAuctionSellDurationId:
        st.m_nPickDuration = (st.m_nPickDuration + 1) % 3;
        ShowAuctionSellWindow(rScene);
        return;
    case kAuctionSellStartPriceId:
    case kAuctionSellBuyNowId: {
        const bool bStart = nId == kAuctionSellStartPriceId;
        const int64_t nAmount = bStart ? st.m_nPickStartPrice : st.m_nPickBuyNowPrice;
        char szInitial[32] = {};
        // The prompt is prefilled with plain digits, not the display format, and stays empty when
        // no price is set.
        if (nAmount > 0) {
            std::snprintf(szInitial, sizeof(szInitial), "%" PRId64, nAmount);
        }
        rScene.AskAuctionText(bStart ? kAuctionInputStartPrice : kAuctionInputBuyNow,
                              bStart ? GetStringById(2572, "Start price")
                                     : GetStringById(2573, "Buy-now price (0 = none)"),
                              10, szInitial);
        return;
    }
    case kAuctionSellCloseId:
        CloseAuctionSellWindow(rScene);
        return;
    // The only case that leaves the switch by break; the posting steps follow below.
    case kAuctionSellPostId:
        break;
    default:
        return;
    }
    if (st.m_nPickCount == 0) {
        rScene.ShowAuctionNotice(GetStringById(2570, "Click an item in your bag"));
        return;
    }
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    for (int32_t i = 0; i < st.m_nPickCount; ++i) {
        const int32_t nSlot = st.m_anPickSlots[i];
        // The range test comes first so that a bad slot never indexes the inventory. The
        // comparison covers the whole ItemSlot, so a change to any part of the item counts as well
        // as a move.
        if (nSlot < 0 || nSlot >= kInventorySlots ||
            std::memcmp(&rRecord.m_aInventory[nSlot], &st.m_aPickItems[i], sizeof(ItemSlot)) != 0) {
            // Returning straight after the removal matters, since the picks have shifted under the
            // loop index. Each press therefore drops at most one stale pick.
            RemovePick(i);
            ShowAuctionSellWindow(rScene);
            rScene.ShowAuctionNotice(GetStringById(2616, "An item was moved: pick it again"));
            return;
        }
    }
    // The floor is at least 1, so an unset start price of 0 is always refused. A listed minimum of
    // 500 refuses 300 and names 500 in the notice; a floor of 1 gets the general text.
    const int64_t nLowest =
        st.m_bLastListValid != 0 && st.m_LastList.m_nLowestStartPrice >= 2 ? st.m_LastList.m_nLowestStartPrice : 1;
    if (st.m_nPickStartPrice < nLowest) {
        if (nLowest == 1) {
            rScene.ShowAuctionNotice(GetStringById(2590, "Wrong price"));
        } else {
            FormatStringById(sz, sizeof(sz), 2607, "Start price at least %s %s", FormatAuctionAmount(nLowest).m_sz,
                             GetAuctionCurrencyName(st.m_nPickCurrency));
            rScene.ShowAuctionNotice(sz);
        }
        return;
    }
    // With a start price of 100, a buy-now price of 0 or 100 passes and 99 is refused.
    if (st.m_nPickBuyNowPrice != 0 && st.m_nPickBuyNowPrice < st.m_nPickStartPrice) {
        rScene.ShowAuctionNotice(GetStringById(2590, "Wrong price"));
        return;
    }
    // The request is sent before the close, which zeroes the pick count.
    rScene.SendAuctionRequest(kAuctionPostListing, st.m_anPickSlots[0], st.m_nPickCurrency, st.m_nPickDuration,
                              st.m_nPickStartPrice, st.m_nPickBuyNowPrice);
    CloseAuctionSellWindow(rScene);
}

// Stores a typed price without comparing it to the minimum or to the other price; those checks
// wait for the post. A refused text leaves the stored price as it was. Any code other than the
// start price one writes the buy-now price.
void OnAuctionSellInput(KXFieldScene& rScene, int32_t nCode, const char* szText) {
    AuctionWindowState& st = State();
    bool bOk = false;
    int64_t nAmount = ParseAuctionAmount(szText, bOk);
    // Clearing the buy-now field counts as 0, meaning none, even when the parser rejects empty
    // text. The start price gets no such allowance, and a null text isn't treated as empty.
    if (!bOk && nCode == kAuctionInputBuyNow && szText != nullptr && szText[0] == '\0') {
        nAmount = 0;
        bOk = true;
    }
    if (!bOk) {
        rScene.ShowAuctionNotice(GetStringById(2590, "Wrong price"));
        return;
    }
    (nCode == kAuctionInputStartPrice ? st.m_nPickStartPrice : st.m_nPickBuyNowPrice) = nAmount;
    ShowAuctionSellWindow(rScene);
}
