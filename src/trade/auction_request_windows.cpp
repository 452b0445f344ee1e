// The request windows' controls and drawing: the post window, the item pick, the sell-to-request and
// offer windows (one layout) and the offers of a gear request.
#include "trade/auction_request.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/core_services.h"
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/auction_amounts.h"
#include "trade/auction_board.h"
#include "trade/auction_price_history.h"
#include "trade/auction_request_support.h"
#include "trade/auction_texts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

// Creates the controls of the five request windows and fills them from the shared window state.
// BuildAuctionRequestControls runs first and leaves the control pointers in this global; the Show
// functions then write texts, grids and button visibility through them and make the window
// visible. Each Show function redraws its whole window, so it can be called again after any change
// of the state. Most of them only read the state, but ShowAuctionPostWindow also corrects a post
// type or currency that the board does not allow. A missing window makes its build and Show steps
// do nothing.
AuctionRequestControls g_AuctionRequestControls;

using namespace auctionrequest;

namespace {

// Builds the layout shared by the sell-to-request and offer windows. The callers differ only in
// the control ids and the send caption; titles, labels and amounts stay empty until the matching
// Show function runs. A null window leaves the pointers in c null.
void BuildServeWindow(KXFieldScene& rScene, AuctionWindow* w, AuctionServeControls& c, int32_t nGridId,
                      int32_t nFieldId, int32_t nSendId, const char* szSend, int32_t nCloseId) {
    if (w == nullptr) {
        return;
    }
    IEventListener* pListener = rScene.m_pControlContainer.get();
    c.pTitle = NewAuctionText(w, 10, 8, 280, kAuctionTitleColour, kTextAlignLeft);
    c.pItemName = NewAuctionText(w, 86, 36, 204, kAuctionPlainColour, kTextAlignLeft);
    c.pCondition = NewAuctionText(w, 86, 54, 204, kAuctionTitleColour, kTextAlignLeft);
    c.pOwnItem = NewAuctionText(w, 86, 72, 204, kAuctionHighlightColour, kTextAlignLeft);
    c.pLabel = NewAuctionText(w, 10, 100, 280, kAuctionLabelColour, kTextAlignLeft);
    // Pressing the field sends nFieldId, which opens a typed input; the value shown in it is
    // written through c.pValue.
    NewAuctionField(w, pListener, nFieldId, 10, 116, 130, &c.pValue, nullptr);
    c.pTotal = NewAuctionText(w, 10, 148, 280, kAuctionTitleColour, kTextAlignLeft);
    c.pNet = NewAuctionText(w, 10, 168, 280, kAuctionSecondaryColour, kTextAlignLeft);
    NewAuctionButton(w, pListener, nSendId, 50, 202, 90, 24, szSend);
    NewAuctionButton(w, pListener, nCloseId, 160, 202, 90, 24, GetStringById(2577, "Close"));
    // Two cells side by side, 68 / 2 = 34 units wide: the wanted item in the left one and the
    // player's own in the right one.
    auto* pGrid = new SGridControl(-2, 1, 2, 10, 36, 68, 34, 0);
    pGrid->SetControlId(nGridId);
    pGrid->m_nGridKind = 55;
    w->AddChild(pGrid);
    c.pGrid = pGrid;
}

// Redraws the two cells from nothing: the wanted item at column 0 and the picked bag item at
// column 1. A negative slot leaves the right cell empty even though pChosen still points at an
// older copy, so the slot alone decides whether something is picked.
void FillServeGrid(const AuctionServeControls& c, int32_t nWantedCode, int32_t nSlot, const ItemSlot* pChosen) {
    if (c.pGrid == nullptr) {
        return;
    }
    c.pGrid->Clear();
    ItemSlot wanted{};
    // The wanted item is a bare slot with just its code set, because the request names a kind of
    // item and not a certain piece. Codes that are not positive after the cut to 16 bits are not
    // drawn.
    wanted.m_nItemCode = int16_t(nWantedCode & 0xFFFF);
    if (wanted.m_nItemCode > 0) {
        c.pGrid->AddItem(&wanted, 0, 0);
    }
    if (nSlot >= 0 && pChosen != nullptr) {
        c.pGrid->AddItem(pChosen, 1, 0);
    }
}

} // namespace

// Must run after the windows themselves exist, since the controls are added to them as children.
// Buttons created with an empty caption get theirs when the window is shown, because it depends on
// the state.
void BuildAuctionRequestControls(KXFieldScene& rScene) {
    AuctionRequestControls& c = Controls();
    // Clearing the pointers first means a window that is missing now leaves nulls behind, not
    // pointers from an earlier build.
    c = AuctionRequestControls{};
    const AuctionWindowControls& w = g_AuctionWindowControls;
    IEventListener* pListener = rScene.m_pControlContainer.get();
    if (AuctionWindow* p = w.post.Get()) {
        c.pPostTitle = NewAuctionText(p, 10, 8, 280, kAuctionTitleColour, kTextAlignLeft);
        c.pPostItem = NewAuctionText(p, 52, 38, 238, kAuctionPlainColour, kTextAlignLeft);
        auto* pGrid = new SGridControl(-2, 1, 1, 10, 36, 34, 34, 0);
        pGrid->SetControlId(kAuctionPostGridId);
        pGrid->m_nGridKind = 55;
        p->AddChild(pGrid);
        c.pPostGrid = pGrid;
        NewAuctionButton(p, pListener, kAuctionPostChooseId, 52, 58, 110, 22, GetStringById(3006, "Choose item"));
        NewAuctionButton(p, pListener, kAuctionPostPricesId, 168, 58, 80, 22, GetStringById(3001, "Prices"));
        c.pPostCurrency = NewAuctionButton(p, pListener, kAuctionPostCurrencyId, 10, 90, 140, 22, "");
        c.pPostDuration = NewAuctionButton(p, pListener, kAuctionPostDurationId, 160, 90, 130, 22, "");
        c.apPostLabels[0] = NewAuctionText(p, 10, 120, 130, kAuctionLabelColour, kTextAlignLeft);
        c.apPostLabels[1] = NewAuctionText(p, 150, 120, 140, kAuctionLabelColour, kTextAlignLeft);
        // The first field holds the quantity or the least refine, depending on the post type, so
        // its label and value are set on each redraw.
        NewAuctionField(p, pListener, kAuctionPostFirstFieldId, 10, 136, 130, &c.apPostValues[0], nullptr);
        NewAuctionField(p, pListener, kAuctionPostPriceFieldId, 150, 136, 140, &c.apPostValues[1], nullptr);
        const uint32_t adwLine[3] = {kAuctionTitleColour, kAuctionSecondaryColour, kAuctionHighlightColour};
        for (int i = 0; i < 3; ++i) {
            // The lines lie 18 units apart, at 166, 184 and 202, which keeps the last one above
            // the buttons at 224.
            c.apPostLines[i] = NewAuctionText(p, 10, 166.0f + 18.0f * float(i), 280, adwLine[i], kTextAlignLeft);
        }
        NewAuctionButton(p, pListener, kAuctionPostSendId, 50, 224, 90, 24, GetStringById(3015, "Post"));
        NewAuctionButton(p, pListener, kAuctionPostCloseId, 160, 224, 90, 24, GetStringById(2577, "Close"));
        c.pPostType = NewAuctionButton(p, pListener, kAuctionPostTypeId, 168, 4, 124, 24, "");
    }
    if (AuctionWindow* p = w.itemPick.Get()) {
        c.pPickTitle = NewAuctionText(p, 10, 8, 210, kAuctionTitleColour, kTextAlignLeft);
        for (int n = 0; n < kAuctionPickButtons; ++n) {
            // Button n carries the id of entry n in the pick list; OnAuctionRequestControl
            // subtracts the first id to get the entry back. The eighth button starts at 36 + 28 *
            // 7 = 232 and ends at 257, just above the line at 264.
            c.apPickButtons[n] =
                NewAuctionButton(p, pListener, kAuctionPickFirstId + n, 10, 36.0f + 28.0f * float(n), 210, 25, "");
        }
        c.pPickLine = NewAuctionText(p, 10, 264, 210, kAuctionSecondaryColour, kTextAlignLeft);
        NewAuctionButton(p, pListener, kAuctionPickCloseId, 70, 286, 90, 24, GetStringById(2577, "Close"));
    }
    // Both calls use the same layout but separate control sets, so the two windows can hold
    // different items and amounts.
    BuildServeWindow(rScene, w.sellToRequest.Get(), c.sellTo, kAuctionSellToGridId, kAuctionSellToQuantityId,
                     kAuctionSellToSendId, GetStringById(3023, "Sell"), kAuctionSellToCloseId);
    BuildServeWindow(rScene, w.offer.Get(), c.offer, kAuctionOfferGridId, kAuctionOfferPriceId, kAuctionOfferSendId,
                     GetStringById(3085, "Offer"), kAuctionOfferCloseId);
    if (AuctionWindow* p = w.offers.Get()) {
        c.pOffersTitle = NewAuctionText(p, 10, 8, 310, kAuctionTitleColour, kTextAlignLeft);
        NewAuctionButton(p, pListener, kAuctionOffersXId, 326, 6, 26, 22, "X");
        c.pOffersCondition = NewAuctionText(p, 10, 34, 340, kAuctionLabelColour, kTextAlignLeft);
        for (int n = 0; n < kAuctionMostGearOffers; ++n) {
            // Rows are 36 units high, so the fifth starts at 58 + 36 * 4 = 202. The same pitch is
            // used by the grid below and has to change together with it.
            const float y = 58.0f + 36.0f * float(n);
            c.apOfferTexts[n][0] = NewAuctionText(p, 50, y + 2, 150, kAuctionPlainColour, kTextAlignLeft);
            c.apOfferTexts[n][1] = NewAuctionText(p, 50, y + 18, 150, kAuctionTitleColour, kTextAlignLeft);
            c.apOfferAgree[n] = NewAuctionButton(p, pListener, kAuctionOffersAgreeFirstId + n, 206, y + 5, 70, 24,
                                                 GetStringById(3086, "Agree"));
            // The caption stays empty here because the button refuses for the buyer and withdraws
            // for the seller, which is known only from an offers page.
            c.apOfferSecond[n] =
                NewAuctionButton(p, pListener, kAuctionOffersSecondFirstId + n, 280, y + 5, 70, 24, "");
        }
        // One column of five cells, 180 / 5 = 36 units each, starting at the same height as the
        // rows so that every item stands beside its texts.
        auto* pGrid = new SGridControl(-2, 5, 1, 10, 58, 34, 180, 0);
        pGrid->SetControlId(kAuctionOffersGridId);
        pGrid->m_nGridKind = 55;
        p->AddChild(pGrid);
        c.pOffersGrid = pGrid;
        c.pOffersBalance = NewAuctionText(p, 10, 242, 340, kAuctionHighlightColour, kTextAlignLeft);
        c.pOffersCancel = NewAuctionButton(p, pListener, kAuctionOffersCancelId, 10, 266, 150, 24,
                                           GetStringById(3087, "Cancel request"));
        NewAuctionButton(p, pListener, kAuctionOffersCloseId, 260, 266, 90, 24, GetStringById(2577, "Close"));
    }
}

// False until the first board page arrives, which keeps the gear type hidden before then.
bool IsGearRequestOpen() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 && (st.m_LastBoard.m_dwFlags & kAuctionBoardGearOpen) != 0;
}

// Brings the post type and currency in line with the board, then draws the window for items or for
// gear. Everything comes from the state, so the control and input handlers only store a value and
// call this.
void ShowAuctionPostWindow(KXFieldScene&) {
    AuctionWindowState& st = State();
    AuctionRequestControls& c = Controls();
    AuctionWindow* w = g_AuctionWindowControls.post.Get();
    if (w == nullptr) {
        return;
    }
    const bool bGearOpen = IsGearRequestOpen();
    // If the board does not take gear requests, the window falls back to items, even if the player
    // had switched to gear before.
    if (!bGearOpen) {
        st.m_bGearMode = 0;
    }
    // The clamp keeps the shift inside 32 bits; it does not make a bad currency valid. With -1 the
    // mask test looks at bit 0 and may pass, and the range test after it still puts the default
    // currency in.
    if ((GetBoardCurrencyMask() & (1u << std::clamp(st.m_nPostCurrency, 0, 31))) == 0 || st.m_nPostCurrency < 0 ||
        st.m_nPostCurrency >= kAuctionCurrencyCount) {
        st.m_nPostCurrency = GetDefaultBoardCurrency();
    }
    const bool bGear = st.m_bGearMode != 0;
    SetAuctionText(c.pPostTitle,
                   bGear ? GetStringById(3088, "Gear request") : GetStringById(3005, "Post a buy request"), 0);
    SetAuctionButtonText(c.pPostType, bGear ? GetStringById(3089, "Type: gear") : GetStringById(3090, "Type: items"));
    Show(c.pPostType, bGearOpen);
    if (c.pPostGrid != nullptr) {
        c.pPostGrid->Clear();
        if (st.m_nPostItem > 0) {
            ItemSlot item{};
            // Only the code is set, as the request asks for a kind of item and has no real piece
            // to show.
            item.m_nItemCode = int16_t(st.m_nPostItem & 0xFFFF);
            c.pPostGrid->AddItem(&item, 0, 0);
        }
    }
    if (st.m_nPostItem > 0) {
        SetAuctionText(c.pPostItem, GetItemDef(st.m_nPostItem).m_szName, kAuctionPlainColour);
    } else {
        SetAuctionText(c.pPostItem, GetStringById(3057, "Choose an item first"), kAuctionSecondaryColour);
    }
    const char* szCurrency = GetAuctionCurrencyName(st.m_nPostCurrency);
    char sz[192];
    std::snprintf(sz, sizeof(sz), "%s: %s", GetStringById(2571, "Currency"), szCurrency);
    SetAuctionButtonText(c.pPostCurrency, sz);
    // With a single currency there is nothing to step through, so the button is hidden.
    Show(c.pPostCurrency, !HasSingleBoardCurrency());
    const int32_t nOption = std::clamp(st.m_nPostDuration, 0, 2);
    // The board page gives the hours of the three options; 24 stands in until one has arrived.
    const int32_t nHours = st.m_bLastBoardValid != 0 ? st.m_LastBoard.m_anDurationHours[nOption] : 24;
    FormatStringById(sz, sizeof(sz), 2574, "Duration: %d hours", nHours);
    SetAuctionButtonText(c.pPostDuration, sz);
    // The two modes share labels, value fields and the first line, so both branches have to set
    // them all, or the texts of the other mode would remain after a switch.
    if (bGear) {
        SetAuctionText(c.apPostLabels[0], GetStringById(3066, "Least refine"), 0);
        SetAuctionText(c.apPostLabels[1], GetStringById(3067, "Most you pay"), 0);
        std::snprintf(sz, sizeof(sz), "+%" PRId64, st.m_nPostLeastRefine);
        SetAuctionText(c.apPostValues[0], sz, 0);
        SetAuctionText(c.apPostLines[0], GetStringById(3068, "Nothing is held: you pay when you agree to an offer"), 0);
    } else {
        SetAuctionText(c.apPostLabels[0], GetStringById(3010, "Quantity"), 0);
        SetAuctionText(c.apPostLabels[1], GetStringById(3011, "Unit price"), 0);
        std::snprintf(sz, sizeof(sz), "%" PRId64, st.m_nPostQuantity);
        SetAuctionText(c.apPostValues[0], sz, 0);
        // What posting would hold: 5 at 200 shows 1000. The product is held at the 64-bit maximum,
        // the same way PostRequest computes it, so the line and the question agree.
        const int64_t nHeld = MultiplyAmount(st.m_nPostQuantity, st.m_nPostPrice);
        FormatStringById(sz, sizeof(sz), 3013, "Held until used: %s %s", FormatAuctionAmount(nHeld).m_sz, szCurrency);
        SetAuctionText(c.apPostLines[0], sz, 0);
    }
    // A price of 0 means none has been entered and is shown as an empty field.
    SetAuctionText(c.apPostValues[1], st.m_nPostPrice > 0 ? FormatAuctionAmount(st.m_nPostPrice).m_sz : "", 0);
    // Fee, tax and balance come from the board page. Without one the lines are emptied, so that no
    // earlier figures stay on view.
    if (st.m_bLastBoardValid != 0) {
        const MsgAuctionReply3973& b = st.m_LastBoard;
        FormatStringById(sz, sizeof(sz), 3014, "Seller pays %d%% fee + %d%% city tax", b.m_nFeePercent,
                         b.m_nTaxPercent);
        SetAuctionText(c.apPostLines[1], sz, 0);
        const int32_t nCurrency = std::clamp(st.m_nPostCurrency, 0, kAuctionCurrencyCount - 1);
        FormatStringById(sz, sizeof(sz), 2615, "Can pay: %s %s", FormatAuctionAmount(b.m_anBalance[nCurrency]).m_sz,
                         szCurrency);
        SetAuctionText(c.apPostLines[2], sz, 0);
    } else {
        SetAuctionText(c.apPostLines[1], "", 0);
        SetAuctionText(c.apPostLines[2], "", 0);
    }
    // The window is placed beside the main one only if it was hidden; a redraw while it is open
    // leaves it where the player has put it.
    ShowNear(w, 130, 70);
}

// Shows the result that SearchAskableItems left in the state: one button for each stored match
// and, if there were more, a line with their number. The search has to run first, as nothing is
// looked up here except the names.
void ShowAuctionItemPick(KXFieldScene&) {
    const AuctionWindowState& st = State();
    AuctionRequestControls& c = Controls();
    AuctionWindow* w = g_AuctionWindowControls.itemPick.Get();
    if (w == nullptr) {
        return;
    }
    SetAuctionText(c.pPickTitle, GetStringById(3009, "Pick the item"), 0);
    for (int n = 0; n < kAuctionPickButtons; ++n) {
        // Buttons past the last match are emptied and hidden. With 3 matches, buttons 0 to 2 are
        // shown and 3 to 7 hidden.
        const bool bMatch = n < st.m_nPickCodeCount;
        SetAuctionButtonText(c.apPickButtons[n], bMatch ? GetItemDef(st.m_anPickCodes[n]).m_szName : "");
        Show(c.apPickButtons[n], bMatch);
    }
    char sz[160] = {};
    // The buffer starts empty, so the line is cleared when all matches fit on the buttons.
    if (st.m_nPickMoreCount > 0) {
        FormatStringById(sz, sizeof(sz), 3065, "%d more match: type more of the name", st.m_nPickMoreCount);
    }
    SetAuctionText(c.pPickLine, sz, 0);
    if (AuctionWindow* pMain = g_AuctionWindowControls.main.Get()) {
        // Unlike the other windows, the list goes back to its place beside the main window each
        // time it is shown, even if it was open already.
        w->SetPosition(pMain->m_fX + ScaleAuctionX(200), pMain->m_fY + ScaleAuctionY(50));
    }
    w->SetVisible(1);
}

// Draws the item request being served, the picked stack and what the sale would bring. It only
// reads the state; the slot and the quantity are set by the bag click and the typed input.
void ShowAuctionSellToRequest(KXFieldScene&) {
    const AuctionWindowState& st = State();
    AuctionServeControls& c = Controls().sellTo;
    AuctionWindow* w = g_AuctionWindowControls.sellToRequest.Get();
    if (w == nullptr) {
        return;
    }
    const AuctionBuyRequest& r = st.m_SellRequest;
    char sz[256];
    FormatStringById(sz, sizeof(sz), 3021, "Sell to %s", ReadAuctionName(r.m_szBuyerName).m_sz);
    SetAuctionText(c.pTitle, sz, 0);
    // The copied item is passed in any case; with a slot of -1 FillServeGrid ignores it.
    FillServeGrid(c, r.m_nItemCode, st.m_nSellSlot, &st.m_SellItem);
    SetAuctionText(c.pItemName, GetItemDef(r.m_nItemCode).m_szName, 0);
    const char* szCurrency = GetAuctionCurrencyName(r.m_nCurrency);
    FormatStringById(sz, sizeof(sz), 3061, "Wants %d at %s %s each", r.m_nQuantityLeft,
                     FormatAuctionAmount(r.m_nUnitPrice).m_sz, szCurrency);
    SetAuctionText(c.pCondition, sz, 0);
    // The slot decides between the prompt and the stack size, in step with the right cell of the
    // grid.
    if (st.m_nSellSlot < 0) {
        SetAuctionText(c.pOwnItem, GetStringById(2570, "Click an item in your bag"), kAuctionHighlightColour);
    } else {
        FormatStringById(sz, sizeof(sz), 3062, "Your stack: %d", GetSlotStackAmount(st.m_SellItem));
        SetAuctionText(c.pOwnItem, sz, kAuctionGoodColour);
    }
    SetAuctionText(c.pLabel, GetStringById(3010, "Quantity"), 0);
    sz[0] = '\0';
    // A quantity of 0 leaves the field empty instead of showing a zero.
    if (st.m_nSellQuantity > 0) {
        std::snprintf(sz, sizeof(sz), "%" PRId64, st.m_nSellQuantity);
    }
    SetAuctionText(c.pValue, sz, 0);
    // Quantity times unit price, then the shares of fee and tax taken from that total. 10 at 100
    // with a 3% fee and 2% tax shows a total of 1000 and 950 for the seller, the same figures
    // SellToRequest puts in its question.
    const int64_t nTotal = MultiplyAmount(st.m_nSellQuantity, r.m_nUnitPrice);
    const FeeSplit fees = SplitFees(nTotal);
    FormatStringById(sz, sizeof(sz), 3063, "Total %s %s", FormatAuctionAmount(nTotal).m_sz, szCurrency);
    SetAuctionText(c.pTotal, sz, 0);
    FormatStringById(sz, sizeof(sz), 3064, "You get %s (fee %d%% + city tax %d%%)",
                     FormatAuctionAmount(nTotal - fees.nFee - fees.nTax).m_sz, st.m_LastBoard.m_nFeePercent,
                     st.m_LastBoard.m_nTaxPercent);
    SetAuctionText(c.pNet, sz, 0);
    ShowNear(w, 130, 80);
}

// Draws the gear request being served, the picked item and the price asked for it. The layout is
// the one of the sell window, but the two lower lines have other uses here: pTotal shows what the
// seller gets and pNet the note about holding the item.
void ShowAuctionOfferWindow(KXFieldScene&) {
    const AuctionWindowState& st = State();
    AuctionServeControls& c = Controls().offer;
    AuctionWindow* w = g_AuctionWindowControls.offer.Get();
    if (w == nullptr) {
        return;
    }
    const AuctionBuyRequest& r = st.m_OfferRequest;
    const char* szCurrency = GetAuctionCurrencyName(r.m_nCurrency);
    char sz[256];
    FormatStringById(sz, sizeof(sz), 3094, "Offer to %s", ReadAuctionName(r.m_szBuyerName).m_sz);
    SetAuctionText(c.pTitle, sz, 0);
    FillServeGrid(c, r.m_nItemCode, st.m_nOfferSlot, &st.m_OfferItem);
    SetAuctionText(c.pItemName, GetItemDef(r.m_nItemCode).m_szName, 0);
    // In a gear request the quantity field carries the least refine and the unit price the most
    // the buyer pays.
    FormatStringById(sz, sizeof(sz), 3095, "Refine +%d or more, up to %s %s", r.m_nQuantity,
                     FormatAuctionAmount(r.m_nUnitPrice).m_sz, szCurrency);
    SetAuctionText(c.pCondition, sz, 0);
    if (st.m_nOfferSlot < 0) {
        SetAuctionText(c.pOwnItem, GetStringById(2570, "Click an item in your bag"), kAuctionHighlightColour);
    } else {
        const int nRefine = GetItemRefineLevel(st.m_OfferItem);
        FormatStringById(sz, sizeof(sz), 3096, "Your item: refine +%d", nRefine);
        // A refine below the wanted one is only marked by colour, so the player can see why
        // OfferToRequest would refuse it. A +6 item against a request for +7 is shown as a
        // warning; +7 counts as good.
        SetAuctionText(c.pOwnItem, sz, nRefine < r.m_nQuantity ? kAuctionWarningColour : kAuctionGoodColour);
    }
    SetAuctionText(c.pLabel, GetStringById(3097, "Your price"), 0);
    SetAuctionText(c.pValue, st.m_nOfferPrice > 0 ? FormatAuctionAmount(st.m_nOfferPrice).m_sz : "", 0);
    // The price covers one item, so it is split directly without a quantity. Shares are cut down
    // to whole units: 5% of 99 is 4.
    const FeeSplit fees = SplitFees(st.m_nOfferPrice);
    FormatStringById(sz, sizeof(sz), 3064, "You get %s (fee %d%% + city tax %d%%)",
                     FormatAuctionAmount(st.m_nOfferPrice - fees.nFee - fees.nTax).m_sz, st.m_LastBoard.m_nFeePercent,
                     st.m_LastBoard.m_nTaxPercent);
    SetAuctionText(c.pTotal, sz, 0);
    SetAuctionText(c.pNet, GetStringById(3098, "The item is held until the buyer decides (3 days at most)"),
                   kAuctionSecondaryColour);
    ShowNear(w, 130, 80);
}

// Draws the last stored offers page for its buyer or for a seller. Each row is emptied before it
// is filled, so offers that are no longer on the page do not stay visible.
void ShowAuctionOffers(KXFieldScene&) {
    const AuctionWindowState& st = State();
    AuctionRequestControls& c = Controls();
    AuctionWindow* w = g_AuctionWindowControls.offers.Get();
    if (w == nullptr) {
        return;
    }
    const MsgAuctionReply3976& page = st.m_LastOffers;
    // Bit 0 marks the player as the buyer, who gets the agree, refuse and cancel buttons and the
    // balance; anyone else gets a withdraw button on each offer.
    const bool bBuyer = (page.m_dwFlags & 1u) != 0;
    // A page without a positive request id means the request no longer exists; the window stays
    // open but shows no offers.
    const bool bGone = page.m_nRequestId <= 0;
    const char* szCurrency = GetAuctionCurrencyName(page.m_nCurrency);
    char sz[512];
    FormatStringById(sz, sizeof(sz), 3099, "Offers: %s", bGone ? "" : GetItemDef(page.m_nItemCode).m_szName);
    SetAuctionText(c.pOffersTitle, sz, 0);
    if (bGone) {
        SetAuctionText(c.pOffersCondition, GetStringById(2594, "It is gone"), kAuctionSecondaryColour);
    } else {
        FormatStringById(sz, sizeof(sz), 3095, "Refine +%d or more, up to %s %s", page.m_nLeastRefine,
                         FormatAuctionAmount(page.m_nMostPrice).m_sz, szCurrency);
        SetAuctionText(c.pOffersCondition, sz, kAuctionLabelColour);
    }
    if (c.pOffersGrid != nullptr) {
        c.pOffersGrid->Clear();
    }
    // The count is held to the number of rows here too, since it is used to index the page's
    // array.
    const int32_t nOffers = std::clamp(page.m_nOffers, 0, kAuctionMostGearOffers);
    for (int n = 0; n < kAuctionMostGearOffers; ++n) {
        const bool bValid = !bGone && n < nOffers;
        SetAuctionText(c.apOfferTexts[n][0], "", 0);
        SetAuctionText(c.apOfferTexts[n][1], "", 0);
        Show(c.apOfferAgree[n], bValid && bBuyer);
        // The caption is set for empty rows as well; whether the button is seen depends on the
        // next call.
        SetAuctionButtonText(c.apOfferSecond[n],
                             bBuyer ? GetStringById(3080, "Refuse") : GetStringById(3081, "Withdraw"));
        Show(c.apOfferSecond[n], bValid);
        if (!bValid) {
            continue;
        }
        const AuctionGearOffer& o = page.m_aOffers[n];
        if (c.pOffersGrid != nullptr && o.m_Item.m_nItemCode > 0) {
            // Row n of the grid matches text row n and the button ids counted from 0, so a press
            // on a row finds the same offer in OnOfferButton.
            c.pOffersGrid->AddItem(&o.m_Item, 0, n);
        }
        std::snprintf(sz, sizeof(sz), "%s  +%d", ReadAuctionName(o.m_szSellerName).m_sz, GetItemRefineLevel(o.m_Item));
        SetAuctionText(c.apOfferTexts[n][0], sz, kAuctionPlainColour);
        std::snprintf(sz, sizeof(sz), "%s %s  %s", FormatAuctionAmount(o.m_nPrice).m_sz, szCurrency,
                      FormatAuctionTimeLeft(o.m_nSecondsLeft).m_sz);
        SetAuctionText(c.apOfferTexts[n][1], sz, kAuctionTitleColour);
    }
    // With no offers the first text row is free, so the note is put there; it must follow the
    // loop, which empties that text.
    if (!bGone && nOffers == 0) {
        SetAuctionText(c.apOfferTexts[0][0], GetStringById(3082, "No offers yet"), 0);
    }
    sz[0] = '\0';
    // Only the buyer pays, so the balance line stays empty for a seller and for a request that is
    // gone.
    if (bBuyer && !bGone) {
        FormatStringById(sz, sizeof(sz), 2615, "Can pay: %s %s", FormatAuctionAmount(page.m_nBalance).m_sz, szCurrency);
    }
    SetAuctionText(c.pOffersBalance, sz, 0);
    // Cancelling is the buyer's choice and needs a request that still exists.
    Show(c.pOffersCancel, bBuyer && !bGone);
    ShowNear(w, 100, 40);
}
