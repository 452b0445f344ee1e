// The request windows' buttons, typed inputs and bag clicks: posting an item or gear request, the item
// pick by name, selling to an item request, offering to a gear request and answering offers.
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

using namespace auctionrequest;

namespace {

// Turns button presses, typed texts and bag clicks of the request windows into changes of the
// shared window state, and ends a valid action in a confirmation question. OnAuctionRequestControl
// takes the presses and OnAuctionRequestInput the answers to the inputs those presses open; both
// write State() and redraw through the Show functions. A bag click stores a copy of the item with
// its slot, and the send buttons compare that copy with the bag again before they ask. The row
// buttons of the offers window index the page kept by OnAuctionOffersReply, so they do nothing
// until one has arrived.
constexpr int32_t kBagGridFirstId = 67072;

// The slot still holds the copied item.
bool IsSlotUnchanged(int32_t nSlot, const ItemSlot& rCopy) {
    // A slot of -1 means nothing is picked; it fails here, before the inventory is indexed.
    if (nSlot < 0 || nSlot >= kInventorySlots) {
        return false;
    }
    // The compare covers every byte of the slot, so a changed stack amount or effect counts as
    // much as another item would. A copied stack of 50 that has since dropped to 49 no longer
    // matches and has to be picked again.
    return std::memcmp(&GetOwnCharacterRecord().m_aInventory[nSlot], &rCopy, sizeof(ItemSlot)) == 0;
}

// Passes a slot whose effect pairs are empty (code 0) or hold the stack amount; a single pair with
// another code fails it, whatever its value. Items for an item request must pass, while gear
// offers are not put through it.
bool HasOnlyStackEffect(const ItemSlot& rSlot) {
    for (const ItemEffectPair& pair : rSlot.m_aEffects) {
        if (pair.m_byCode != 0 && pair.m_byCode != kEffectAmount) {
            return false;
        }
    }
    return true;
}

// The most that can be sold at once: the picked stack or what the request still wants, whichever
// is smaller. A stack of 50 against 20 wanted gives 20. It reads the copy in m_SellItem, so the
// result means something only once an item has been picked.
int64_t SellLimit() {
    const AuctionWindowState& st = State();
    return std::min<int64_t>(GetSlotStackAmount(st.m_SellItem), st.m_SellRequest.m_nQuantityLeft);
}

// Opens a typed input that starts with the current amount. An amount of 0 leaves the input empty,
// as it stands for "not entered yet"; bAlways is for the refine, where 0 is a real choice and has
// to be shown.
void AskAmount(KXFieldScene& rScene, int32_t nCode, const char* szPrompt, int32_t nLimit, int64_t nAmount,
               bool bAlways) {
    char sz[32] = {};
    if (bAlways || nAmount > 0) {
        std::snprintf(sz, sizeof(sz), "%" PRId64, nAmount);
    }
    rScene.AskAuctionText(nCode, szPrompt, nLimit, sz);
}

// Moves to the next currency whose bit is set in the board's mask, wrapping at the end. With three
// currencies and bits 0 and 2 set, 0 steps to 2 and 2 steps back to 0. The last turn of the loop
// tests the starting currency itself, so a sole currency stays chosen; with an empty mask the
// value is left as it was.
void StepBoardCurrency(int32_t& rnCurrency) {
    const uint32_t uMask = GetBoardCurrencyMask();
    int32_t n = std::clamp(rnCurrency, 0, kAuctionCurrencyCount - 1);
    for (int32_t i = 0; i < kAuctionCurrencyCount; ++i) {
        n = (n + 1) % kAuctionCurrencyCount;
        if ((uMask & (1u << n)) != 0) {
            rnCurrency = n;
            return;
        }
    }
}

// A pick serves two callers: purpose 1 opens the price history of the item, any other purpose
// makes it the item of the post window. m_nPickPurpose therefore has to be set before the name is
// asked for.
void ActOnPickedItem(KXFieldScene& rScene, int32_t nCode) {
    AuctionWindowState& st = State();
    if (st.m_nPickPurpose == 1) {
        OpenAuctionPriceHistory(rScene, nCode);
    } else {
        st.m_nPostItem = nCode;
        ShowAuctionPostWindow(rScene);
    }
}

// The bag slot of a clicked bag item, or -1.
int32_t ClickedBagSlot(int32_t nGridId, SGridControl* pGrid, int32_t nColumn, int32_t nRow, ItemSlot* pCopy) {
    // Four grid ids in a row belong to the bag. A click made while the cursor carries an item is
    // not a pick, and the -1 lets the caller leave that click to others.
    if (nGridId < kBagGridFirstId || nGridId >= kBagGridFirstId + 4 || pGrid == nullptr ||
        (g_pCursor != nullptr && g_pCursor->m_pCarried != nullptr)) {
        return -1;
    }
    SGridControlItem* pItem = pGrid->PickItemAt(nColumn, nRow);
    if (pItem == nullptr || pItem->m_pItem == nullptr || pItem->m_pItem->m_nItemCode <= 0) {
        return -1;
    }
    *pCopy = *pItem->m_pItem;
    // Each grid covers 30 slots in rows of 5. The position comes from the item found, not from the
    // clicked cell: grid id 67074 with an item at column 3, row 2 gives 2 * 30 + 3 + 5 * 2 = 73.
    return (nGridId - kBagGridFirstId) * 30 + pItem->m_nColumn + 5 * pItem->m_nRow;
}

// Checks the post window's fields in the order item, refine or quantity, price, money, and stops
// at the first failure with a notice. Nothing is sent here: a request that passes is copied to the
// snapshot fields and put to the player as a question.
void PostRequest(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    char sz[256];
    if (st.m_nPostItem <= 0) {
        Notice(rScene, GetStringById(3057, "Choose an item first"));
        return;
    }
    const int64_t nLowest = LowestPrice();
    const char* szItem = GetItemDef(st.m_nPostItem).m_szName;
    const char* szCurrency = GetAuctionCurrencyName(st.m_nPostCurrency);
    if (st.m_bGearMode != 0) {
        // The typed input checks the upper end only, so both ends are checked here.
        if (st.m_nPostLeastRefine < 0 || st.m_nPostLeastRefine > kAuctionMostLeastRefine) {
            FormatStringById(sz, sizeof(sz), 3104, "Refine 0 to %d", kAuctionMostLeastRefine);
            Notice(rScene, sz);
            return;
        }
        if (st.m_nPostPrice < nLowest) {
            FormatStringById(sz, sizeof(sz), 3039, "Unit price at least %s", FormatAuctionAmount(nLowest).m_sz);
            Notice(rScene, sz);
            return;
        }
        // The snapshot keeps the values named in the question apart from the m_nPost fields, which
        // later input goes on changing. For gear, m_nSnapQuantity carries the least refine; the
        // confirm code tells the two meanings apart.
        st.m_nSnapItem = st.m_nPostItem;
        st.m_nSnapCurrency = st.m_nPostCurrency;
        st.m_nSnapDuration = st.m_nPostDuration;
        st.m_nSnapQuantity = st.m_nPostLeastRefine;
        st.m_nSnapPrice = st.m_nPostPrice;
        FormatStringById(sz, sizeof(sz), 3069,
                         "Post: %s, refine +%d or more, up to %s %s? You pay only when you agree to an offer.", szItem,
                         int(st.m_nPostLeastRefine), FormatAuctionAmount(st.m_nPostPrice).m_sz, szCurrency);
        AskAuctionConfirm(rScene, sz, kAuctionConfirmPostGear);
        return;
    }
    const int32_t nLargest = LargestQuantity();
    // The limit is read again because it follows the last board page, which may have changed since
    // the quantity was typed.
    if (st.m_nPostQuantity < 1 || st.m_nPostQuantity > nLargest) {
        FormatStringById(sz, sizeof(sz), 3041, "Quantity 1 to %d", nLargest);
        Notice(rScene, sz);
        return;
    }
    if (st.m_nPostPrice < nLowest) {
        FormatStringById(sz, sizeof(sz), 3039, "Unit price at least %s", FormatAuctionAmount(nLowest).m_sz);
        Notice(rScene, sz);
        return;
    }
    // The total is held at the 64-bit maximum instead of wrapping, so a huge quantity times price
    // still compares as too large below.
    const int64_t nTotal = MultiplyAmount(st.m_nPostQuantity, st.m_nPostPrice);
    // Balance and cap are known only from a board page; without one both checks are skipped. At 5
    // x 200 the total is 1000, so a balance of 900 stops here.
    if (st.m_bLastBoardValid != 0) {
        const MsgAuctionReply3973& b = st.m_LastBoard;
        const int32_t nCurrency = std::clamp(st.m_nPostCurrency, 0, kAuctionCurrencyCount - 1);
        if (nTotal > b.m_anBalance[nCurrency]) {
            Notice(rScene, GetStringById(2592, "Not enough money"));
            return;
        }
        // A cap of 0 or less counts as no cap.
        if (b.m_nMostMoneyInRequests > 0 && nTotal > b.m_nMostMoneyInRequests) {
            FormatStringById(sz, sizeof(sz), 3040, "Too much held: at most %s in open requests",
                             FormatAuctionAmount(b.m_nMostMoneyInRequests).m_sz);
            Notice(rScene, sz);
            return;
        }
    }
    // Here m_nSnapQuantity is a true quantity, in contrast to the gear branch above.
    st.m_nSnapItem = st.m_nPostItem;
    st.m_nSnapCurrency = st.m_nPostCurrency;
    st.m_nSnapDuration = st.m_nPostDuration;
    st.m_nSnapQuantity = st.m_nPostQuantity;
    st.m_nSnapPrice = st.m_nPostPrice;
    FormatStringById(sz, sizeof(sz), 3016, "Post: %d x %s at %s %s each, %s %s held?", int(st.m_nPostQuantity), szItem,
                     FormatAuctionAmount(st.m_nPostPrice).m_sz, szCurrency, FormatAuctionAmount(nTotal).m_sz,
                     szCurrency);
    AskAuctionConfirm(rScene, sz, kAuctionConfirmPostItems);
}

// Asks before selling the picked stack, or a part of it, to the item request in m_SellRequest. The
// slot is checked first because the quantity limit and the price question both rest on the copied
// item.
void SellToRequest(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    char sz[256];
    if (!IsSlotUnchanged(st.m_nSellSlot, st.m_SellItem)) {
        // Dropping the slot and redrawing takes the stale item out of the window, so it must be
        // picked again before a sale can go on.
        st.m_nSellSlot = -1;
        ShowAuctionSellToRequest(rScene);
        Notice(rScene, GetStringById(2616, "An item was moved: pick it again"));
        return;
    }
    const int64_t nLimit = SellLimit();
    // The typed quantity was checked against the limit of that moment; this check uses the item
    // and request held now.
    if (st.m_nSellQuantity < 1 || st.m_nSellQuantity > nLimit) {
        FormatStringById(sz, sizeof(sz), 3041, "Quantity 1 to %d", int(nLimit));
        Notice(rScene, sz);
        return;
    }
    const AuctionBuyRequest& r = st.m_SellRequest;
    const int64_t nTotal = MultiplyAmount(st.m_nSellQuantity, r.m_nUnitPrice);
    // The percents come from the last board page. A total of 1000 with a 3% fee and 2% tax loses
    // 30 and 20, and the question names 950.
    const FeeSplit fees = SplitFees(nTotal);
    const char* szCurrency = GetAuctionCurrencyName(r.m_nCurrency);
    FormatStringById(sz, sizeof(sz), 3025, "Sell %d x %s for %s %s? You get %s %s after fees.", int(st.m_nSellQuantity),
                     GetItemDef(r.m_nItemCode).m_szName, FormatAuctionAmount(nTotal).m_sz, szCurrency,
                     FormatAuctionAmount(nTotal - fees.nFee - fees.nTax).m_sz, szCurrency);
    AskAuctionConfirm(rScene, sz, kAuctionConfirmSellToRequest);
}

// Asks before offering the picked item to the gear request in m_OfferRequest. In a gear request
// m_nQuantity is the least refine and m_nUnitPrice the most the buyer pays, which is what the two
// checks below rely on.
void OfferToRequest(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    char sz[256];
    if (!IsSlotUnchanged(st.m_nOfferSlot, st.m_OfferItem)) {
        st.m_nOfferSlot = -1;
        ShowAuctionOfferWindow(rScene);
        Notice(rScene, GetStringById(2616, "An item was moved: pick it again"));
        return;
    }
    const AuctionBuyRequest& r = st.m_OfferRequest;
    // The window lets a too low refine be picked and only colours it as a warning, so the refusal
    // has to happen here.
    if (GetItemRefineLevel(st.m_OfferItem) < r.m_nQuantity) {
        Notice(rScene, GetStringById(3076, "The refine of that item is too low for this request"));
        return;
    }
    // An untouched price of 0 fails this check too, so a price must be typed before an offer can
    // be made.
    if (st.m_nOfferPrice < 1 || st.m_nOfferPrice > r.m_nUnitPrice) {
        FormatStringById(sz, sizeof(sz), 3103, "Price 1 to %s", FormatAuctionAmount(r.m_nUnitPrice).m_sz);
        Notice(rScene, sz);
        return;
    }
    FormatStringById(sz, sizeof(sz), 3100, "Make this offer: %s for %s %s? It is held until the buyer decides.",
                     GetItemDef(r.m_nItemCode).m_szName, FormatAuctionAmount(st.m_nOfferPrice).m_sz,
                     GetAuctionCurrencyName(r.m_nCurrency));
    AskAuctionConfirm(rScene, sz, kAuctionConfirmOffer);
}

// Handles both buttons of an offer row; w is the row, counted from 0. The first button agrees; the
// second refuses for the buyer and withdraws for the seller.
void OnOfferButton(KXFieldScene& rScene, int32_t w, bool bAgree) {
    AuctionWindowState& st = State();
    const MsgAuctionReply3976& page = st.m_LastOffers;
    // The row is checked against the stored page and against the array size, so a press on an
    // empty row or before the first page ends here.
    if (st.m_bLastOffersValid == 0 || page.m_nRequestId <= 0 || w < 0 || w >= page.m_nOffers ||
        w >= kAuctionMostGearOffers) {
        return;
    }
    const AuctionGearOffer& o = page.m_aOffers[w];
    // The id, price and currency are copied out because a later reply replaces m_LastOffers while
    // the question is open, and the same row may then hold another offer.
    st.m_nAgreeOfferId = o.m_nOfferId;
    st.m_nAgreePrice = o.m_nPrice;
    st.m_nAgreeCurrency = page.m_nCurrency;
    // Bit 0 of the page's flags tells that the player is the buyer; it decides whether the second
    // button refuses or withdraws.
    const bool bBuyer = (page.m_dwFlags & 1u) != 0;
    char sz[256];
    if (bAgree) {
        // The balance compared is the one that came with the offers page, not the one on the board
        // page.
        if (o.m_nPrice > page.m_nBalance) {
            Notice(rScene, GetStringById(2592, "Not enough money"));
            return;
        }
        FormatStringById(sz, sizeof(sz), 3083, "Agree: %s from %s for %s %s? You pay now.",
                         GetItemDef(o.m_Item.m_nItemCode).m_szName, ReadAuctionName(o.m_szSellerName).m_sz,
                         FormatAuctionAmount(o.m_nPrice).m_sz, GetAuctionCurrencyName(page.m_nCurrency));
        AskAuctionConfirm(rScene, sz, kAuctionConfirmAgree);
    } else if (bBuyer) {
        AskAuctionConfirm(rScene, GetStringById(3084, "Refuse this offer? The item goes back to the seller."),
                          kAuctionConfirmRefuse);
    } else {
        AskAuctionConfirm(rScene, GetStringById(3101, "Take the offer back? The item comes back through your box."),
                          kAuctionConfirmWithdraw);
    }
}

} // namespace

// Rebuilds the pick list from the beginning on each call, in rising item code order. With 11
// matches the first 8 are stored, m_nPickMoreCount becomes 3 and the result is 11.
int32_t SearchAskableItems(const char* szText) {
    AuctionWindowState& st = State();
    st.m_nPickCodeCount = 0;
    st.m_nPickMoreCount = 0;
    // Gear rules apply only when the pick is for a gear post; a pick for the price history follows
    // the item rules even while the post window is in gear mode.
    const bool bGear = st.m_nPickPurpose == 0 && st.m_bGearMode != 0;
    for (int32_t nCode = 1; nCode <= 9999; ++nCode) {
        if (!(bGear ? IsAskableGearItem(nCode) : IsAskableItem(nCode))) {
            continue;
        }
        const char* szName = GetItemDef(nCode).m_szName;
        // Codes without a name are skipped first, since they could not be shown on a button.
        if (szName[0] == '\0' || !ContainsTextNoCase(szName, szText)) {
            continue;
        }
        if (st.m_nPickCodeCount < kAuctionPickButtons) {
            st.m_anPickCodes[st.m_nPickCodeCount++] = nCode;
        } else {
            ++st.m_nPickMoreCount;
        }
    }
    return st.m_nPickCodeCount + st.m_nPickMoreCount;
}

// Tries the three runs of numbered buttons first, then the single ids. A known id returns 1 even
// when the press has no effect, such as an empty row or a throttled send, so that the caller does
// not offer it elsewhere; 0 means the id is not handled here.
int32_t OnAuctionRequestControl(KXFieldScene& rScene, int32_t nId, uint32_t uNow) {
    AuctionWindowState& st = State();
    const AuctionWindowControls& w = g_AuctionWindowControls;
    // The unsigned difference stays right when the clock wraps past its 32-bit end. Only the three
    // send buttons look at this flag.
    const bool bThrottled = uNow - st.m_dwLastRequestTime < kAuctionThrottleMs;
    char sz[160];
    if (nId >= kAuctionPickFirstId && nId < kAuctionPickFirstId + kAuctionPickButtons) {
        const int32_t n = nId - kAuctionPickFirstId;
        if (n < st.m_nPickCodeCount) {
            // The list is closed before the pick is acted on, which opens the post window or the
            // price history.
            Show(w.itemPick.Get(), false);
            ActOnPickedItem(rScene, st.m_anPickCodes[n]);
        }
        return 1;
    }
    if (nId >= kAuctionOffersAgreeFirstId && nId < kAuctionOffersAgreeFirstId + kAuctionMostGearOffers) {
        OnOfferButton(rScene, nId - kAuctionOffersAgreeFirstId, true);
        return 1;
    }
    if (nId >= kAuctionOffersSecondFirstId && nId < kAuctionOffersSecondFirstId + kAuctionMostGearOffers) {
        OnOfferButton(rScene, nId - kAuctionOffersSecondFirstId, false);
        return 1;
    }
    switch (nId) {
    case kAuctionPostChooseId:
        // The search needs the table of askable items. Without it this press requests the table
        // and shows a notice instead of opening the input.
        if (st.m_bItemTableLoaded != 0) {
            st.m_nPickPurpose = 0;
            rScene.AskAuctionText(kAuctionInputItemName, GetStringById(3007, "Type the item name"), 20, "");
        } else {
            rScene.SendAuctionBoardRequest(kAuctionAskableTables, 0, 0, 0, 0, 0, nullptr);
            Notice(rScene, GetStringById(3059, "Loading..."));
        }
        return 1;
    case kAuctionPostPricesId:
        if (st.m_nPostItem > 0) {
            OpenAuctionPriceHistory(rScene, st.m_nPostItem);
        } else {
            Notice(rScene, GetStringById(3057, "Choose an item first"));
        }
        return 1;
    case kAuctionPostCurrencyId:
        StepBoardCurrency(st.m_nPostCurrency);
        ShowAuctionPostWindow(rScene);
        return 1;
    case kAuctionPostDurationId:
        // Steps through the options 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0. The clamp
        // brings a stray value into range first.
        st.m_nPostDuration = (std::clamp(st.m_nPostDuration, 0, 2) + 1) % 3;
        ShowAuctionPostWindow(rScene);
        return 1;
    case kAuctionPostFirstFieldId:
        // One field serves both modes: least refine for gear, quantity for items.
        if (st.m_bGearMode != 0) {
            AskAmount(rScene, kAuctionInputLeastRefine, GetStringById(3066, "Least refine"), 3, st.m_nPostLeastRefine,
                      true);
        } else {
            AskAmount(rScene, kAuctionInputQuantity, GetStringById(3010, "Quantity"), 10, st.m_nPostQuantity, false);
        }
        return 1;
    case kAuctionPostPriceFieldId:
        AskAmount(rScene, kAuctionInputUnitPrice, GetStringById(3011, "Unit price"), 10, st.m_nPostPrice, false);
        return 1;
    case kAuctionPostTypeId:
        // Item, price and refine are cleared because they belong to the type just left: a
        // different test decides which items can be asked for, and the price means a unit price in
        // one mode and the most to pay in the other.
        st.m_bGearMode = st.m_bGearMode != 0 ? 0 : 1;
        st.m_nPostItem = 0;
        st.m_nPostPrice = 0;
        st.m_nPostLeastRefine = 0;
        // The gear table is fetched on the first switch to gear, ahead of the item search that
        // depends on it.
        if (st.m_bGearMode != 0 && st.m_bGearTableLoaded == 0) {
            rScene.SendAuctionBoardRequest(kAuctionAskableTables, 0, 0, 0, 0, 0, nullptr);
        }
        ShowAuctionPostWindow(rScene);
        return 1;
    case kAuctionPostCloseId:
        Show(w.post.Get(), false);
        // The pick list feeds the post window, so it is closed along with it.
        Show(w.itemPick.Get(), false);
        return 1;
    case kAuctionPostSendId:
        if (!bThrottled) {
            PostRequest(rScene);
        }
        return 1;
    case kAuctionPickCloseId:
        Show(w.itemPick.Get(), false);
        return 1;
    case kAuctionSellToQuantityId:
        // Without a picked item SellLimit would work from a stale or empty copy, so the player is
        // told to pick one first.
        if (st.m_nSellSlot < 0) {
            Notice(rScene, GetStringById(2570, "Click an item in your bag"));
        } else {
            FormatStringById(sz, sizeof(sz), 3053, "How many to sell (1 to %d)?", int(SellLimit()));
            AskAmount(rScene, kAuctionInputSellQuantity, sz, 10, st.m_nSellQuantity, false);
        }
        return 1;
    case kAuctionSellToSendId:
        if (!bThrottled) {
            SellToRequest(rScene);
        }
        return 1;
    case kAuctionSellToCloseId:
        Show(w.sellToRequest.Get(), false);
        // Forgetting the slot makes SellToRequest fail its slot check until an item is picked
        // again.
        st.m_nSellSlot = -1;
        return 1;
    case kAuctionOfferPriceId:
        AskAmount(rScene, kAuctionInputOfferPrice, GetStringById(3097, "Your price"), 10, st.m_nOfferPrice, false);
        return 1;
    case kAuctionOfferSendId:
        if (!bThrottled) {
            OfferToRequest(rScene);
        }
        return 1;
    case kAuctionOfferCloseId:
        Show(w.offer.Get(), false);
        st.m_nOfferSlot = -1;
        return 1;
    case kAuctionOffersCancelId:
        if (st.m_LastOffers.m_nRequestId > 0) {
            // The id is copied because another offers page may replace m_LastOffers before the
            // question is answered.
            st.m_nCancelRequestId = st.m_LastOffers.m_nRequestId;
            AskAuctionConfirm(rScene,
                              GetStringById(3070, "Cancel this gear request? Every offer goes back to its seller."),
                              kAuctionConfirmCancelRequest);
        }
        return 1;
    case kAuctionOffersXId:
    case kAuctionOffersCloseId:
        Show(w.offers.Get(), false);
        // Clearing the due time goes with hiding the window, as a closed window has no offers to
        // refresh.
        st.m_dwOffersRefreshDue = 0;
        return 1;
    default:
        return 0;
    }
}

// Takes the text of an input opened above; nCode tells which one. An accepted value is stored and
// its window redrawn; a refused one gives a notice and leaves the stored value as it was.
void OnAuctionRequestInput(KXFieldScene& rScene, int32_t nCode, const char* szText) {
    AuctionWindowState& st = State();
    if (!IsAuctionWindowShown(g_AuctionWindowControls.main)) {
        return;
    }
    char sz[160];
    // The item name is handled ahead of the amounts because it must not go through the number
    // parser.
    if (nCode == kAuctionInputItemName) {
        if (szText == nullptr || szText[0] == '\0') {
            return;
        }
        SearchAskableItems(szText);
        if (st.m_nPickCodeCount == 0) {
            Notice(rScene, GetStringById(3008, "No item that can be asked for matches"));
        } else if (st.m_nPickCodeCount == 1 && st.m_nPickMoreCount == 0) {
            // A single match is taken at once, without showing the list.
            ActOnPickedItem(rScene, st.m_anPickCodes[0]);
        } else {
            ShowAuctionItemPick(rScene);
        }
        return;
    }
    bool bOk = false;
    const int64_t nAmount = ParseAuctionAmount(szText, bOk);
    if (!bOk) {
        Notice(rScene, GetStringById(2590, "Wrong price"));
        return;
    }
    switch (nCode) {
    case kAuctionInputQuantity: {
        const int32_t nLargest = LargestQuantity();
        if (nAmount < 1 || nAmount > nLargest) {
            FormatStringById(sz, sizeof(sz), 3041, "Quantity 1 to %d", nLargest);
            Notice(rScene, sz);
            return;
        }
        st.m_nPostQuantity = nAmount;
        ShowAuctionPostWindow(rScene);
        return;
    }
    case kAuctionInputUnitPrice:
        // The price is stored unchecked here; PostRequest compares it with the lowest price when
        // the request is sent.
        st.m_nPostPrice = nAmount;
        ShowAuctionPostWindow(rScene);
        return;
    case kAuctionInputSellQuantity: {
        // The limit is worked out anew, as the picked stack and the request may differ from those
        // at the time of the prompt.
        const int64_t nLimit = SellLimit();
        if (nAmount < 1 || nAmount > nLimit) {
            FormatStringById(sz, sizeof(sz), 3041, "Quantity 1 to %d", int(nLimit));
            Notice(rScene, sz);
            return;
        }
        st.m_nSellQuantity = nAmount;
        ShowAuctionSellToRequest(rScene);
        return;
    }
    case kAuctionInputLeastRefine:
        // Only the upper end is checked at this point; PostRequest checks both before it asks.
        if (nAmount > kAuctionMostLeastRefine) {
            FormatStringById(sz, sizeof(sz), 3104, "Refine 0 to %d", kAuctionMostLeastRefine);
            Notice(rScene, sz);
            return;
        }
        st.m_nPostLeastRefine = nAmount;
        ShowAuctionPostWindow(rScene);
        return;
    case kAuctionInputOfferPrice:
        if (nAmount < 1 || nAmount > st.m_OfferRequest.m_nUnitPrice) {
            FormatStringById(sz, sizeof(sz), 3103, "Price 1 to %s",
                             FormatAuctionAmount(st.m_OfferRequest.m_nUnitPrice).m_sz);
            Notice(rScene, sz);
            return;
        }
        st.m_nOfferPrice = nAmount;
        ShowAuctionOfferWindow(rScene);
        return;
    default:
        return;
    }
}

bool IsAuctionRequestPickShown() {
    return IsAuctionWindowShown(g_AuctionWindowControls.offer) ||
           IsAuctionWindowShown(g_AuctionWindowControls.sellToRequest);
}

// Takes a bag click as the choice of the item to sell or offer. False leaves the click to other
// handlers; true means it was used, even if the item was refused with a notice.
bool OnAuctionRequestGridClick(KXFieldScene& rScene, int32_t nGridId, SGridControl* pGrid, int32_t nColumn,
                               int32_t nRow) {
    AuctionWindowState& st = State();
    const AuctionWindowControls& w = g_AuctionWindowControls;
    // When both windows are shown, the offer window gets the click.
    const bool bOffer = IsAuctionWindowShown(w.offer);
    if (!bOffer && !IsAuctionWindowShown(w.sellToRequest)) {
        return false;
    }
    ItemSlot copy{};
    const int32_t nSlot = ClickedBagSlot(nGridId, pGrid, nColumn, nRow, &copy);
    if (nSlot < 0) {
        return false;
    }
    const AuctionBuyRequest& r = bOffer ? st.m_OfferRequest : st.m_SellRequest;
    // A slot keeps its item code in 16 bits, so the request's wider code is cut to the same width
    // before comparing.
    if (copy.m_nItemCode != int16_t(r.m_nItemCode & 0xFFFF)) {
        Notice(rScene, GetStringById(3058, "That is not the wanted item"));
        return true;
    }
    if (bOffer) {
        // The refine is not checked yet: the window shows it in a warning colour and
        // OfferToRequest refuses it.
        st.m_nOfferSlot = nSlot;
        st.m_OfferItem = copy;
        ShowAuctionOfferWindow(rScene);
        return true;
    }
    if (!HasOnlyStackEffect(copy)) {
        Notice(rScene, GetStringById(3042, "This item cannot be asked for or sold to a request"));
        return true;
    }
    st.m_nSellSlot = nSlot;
    st.m_SellItem = copy;
    // Starts with the largest possible quantity. This must follow the copy into m_SellItem, since
    // SellLimit reads the stack from there.
    st.m_nSellQuantity = SellLimit();
    ShowAuctionSellToRequest(rScene);
    return true;
}

// Stores an offers page and redraws from it. A page whose request id is not positive is accepted
// as well; the window then shows that the request is gone.
void OnAuctionOffersReply(KXFieldScene& rScene, const MsgAuctionReply3976& rPage) {
    const AuctionWindowControls& w = g_AuctionWindowControls;
    // A page is dropped when the main window is closed or when its offer count is outside the
    // array.
    if (!w.offers || !IsAuctionWindowShown(w.main) || rPage.m_nOffers < 0 || rPage.m_nOffers > kAuctionMostGearOffers) {
        return;
    }
    // The page is stored before drawing because ShowAuctionOffers reads it from the state, not
    // from an argument.
    State().m_LastOffers = rPage;
    State().m_bLastOffersValid = 1;
    ShowAuctionOffers(rScene);
}
