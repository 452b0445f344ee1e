// The request windows: the post window (item and gear requests), the item pick by name, selling to an
// item request, offering to a gear request and the offers of a gear request, with their typed inputs.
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
#include "trade/auction_texts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

AuctionRequestControls g_AuctionRequestControls;

namespace {

constexpr int32_t kBagGridFirstId = 67072;
constexpr int32_t kLargestQuantityDefault = 999;

AuctionWindowState& State() {
    return g_AuctionWindowState;
}
AuctionRequestControls& Controls() {
    return g_AuctionRequestControls;
}

void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

void Notice(KXFieldScene& rScene, const char* szText) {
    rScene.ShowAuctionNotice(szText);
}

void ShowNear(AuctionWindow* w, float fDx, float fDy) {
    if (w == nullptr) {
        return;
    }
    if (w->IsVisible() == 0) {
        if (AuctionWindow* pMain = g_AuctionWindowControls.main.Get()) {
            w->SetPosition(pMain->m_fX + ScaleAuctionX(fDx), pMain->m_fY + ScaleAuctionY(fDy));
        }
    }
    w->SetVisible(1);
}

int64_t LowestPrice() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 && st.m_LastBoard.m_nLowestUnitPrice >= 2 ? st.m_LastBoard.m_nLowestUnitPrice : 1;
}

int32_t LargestQuantity() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 && st.m_LastBoard.m_nLargestQuantity >= 1 ? st.m_LastBoard.m_nLargestQuantity
                                                                               : kLargestQuantityDefault;
}

// A total of a quantity at a price, held at the largest amount instead of wrapping: a server's unit price
// near the 64-bit edge times a quantity must not turn into a small or negative total.
int64_t MultiplyAmount(int64_t nQuantity, int64_t nPrice) {
    const __int128 n = static_cast<__int128>(nQuantity) * nPrice;
    return int64_t(std::clamp<__int128>(n, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
}

// Percent of an amount; the wide product keeps a server's large price from overflowing.
int64_t PercentOf(int64_t nAmount, int32_t nPercent) {
    return int64_t(static_cast<__int128>(nAmount) * nPercent / 100);
}

struct FeeSplit {
    int64_t nFee = 0;
    int64_t nTax = 0;
};
// Fee and city tax of an amount with the board's percents; both 0 when together above the amount.
FeeSplit SplitFees(int64_t nAmount) {
    const MsgAuctionReply3973& b = State().m_LastBoard;
    FeeSplit s{PercentOf(nAmount, b.m_nFeePercent), PercentOf(nAmount, b.m_nTaxPercent)};
    if (static_cast<__int128>(s.nFee) + s.nTax > nAmount) {
        s = FeeSplit{};
    }
    return s;
}

// The slot still holds the copied item.
bool IsSlotUnchanged(int32_t nSlot, const ItemSlot& rCopy) {
    if (nSlot < 0 || nSlot >= kInventorySlots) {
        return false;
    }
    return std::memcmp(&GetOwnCharacterRecord().m_aInventory[nSlot], &rCopy, sizeof(ItemSlot)) == 0;
}

bool HasOnlyStackEffect(const ItemSlot& rSlot) {
    for (const ItemEffectPair& pair : rSlot.m_aEffects) {
        if (pair.m_byCode != 0 && pair.m_byCode != kEffectAmount) {
            return false;
        }
    }
    return true;
}

int64_t SellLimit() {
    const AuctionWindowState& st = State();
    return std::min<int64_t>(GetSlotStackAmount(st.m_SellItem), st.m_SellRequest.m_nQuantityLeft);
}

void AskAmount(KXFieldScene& rScene, int32_t nCode, const char* szPrompt, int32_t nLimit, int64_t nAmount,
               bool bAlways) {
    char sz[32] = {};
    if (bAlways || nAmount > 0) {
        std::snprintf(sz, sizeof(sz), "%" PRId64, nAmount);
    }
    rScene.AskAuctionText(nCode, szPrompt, nLimit, sz);
}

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

void ActOnPickedItem(KXFieldScene& rScene, int32_t nCode) {
    AuctionWindowState& st = State();
    if (st.m_nPickPurpose == 1) {
        OpenAuctionPriceHistory(rScene, nCode);
    } else {
        st.m_nPostItem = nCode;
        ShowAuctionPostWindow(rScene);
    }
}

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
    NewAuctionField(w, pListener, nFieldId, 10, 116, 130, &c.pValue, nullptr);
    c.pTotal = NewAuctionText(w, 10, 148, 280, kAuctionTitleColour, kTextAlignLeft);
    c.pNet = NewAuctionText(w, 10, 168, 280, kAuctionSecondaryColour, kTextAlignLeft);
    NewAuctionButton(w, pListener, nSendId, 50, 202, 90, 24, szSend);
    NewAuctionButton(w, pListener, nCloseId, 160, 202, 90, 24, GetStringById(2577, "Close"));
    auto* pGrid = new SGridControl(-2, 1, 2, 10, 36, 68, 34, 0);
    pGrid->SetControlId(nGridId);
    pGrid->m_nGridKind = 55;
    w->AddChild(pGrid);
    c.pGrid = pGrid;
}

void FillServeGrid(const AuctionServeControls& c, int32_t nWantedCode, int32_t nSlot, const ItemSlot* pChosen) {
    if (c.pGrid == nullptr) {
        return;
    }
    c.pGrid->Clear();
    ItemSlot wanted{};
    wanted.m_nItemCode = int16_t(nWantedCode & 0xFFFF);
    if (wanted.m_nItemCode > 0) {
        c.pGrid->AddItem(&wanted, 0, 0);
    }
    if (nSlot >= 0 && pChosen != nullptr) {
        c.pGrid->AddItem(pChosen, 1, 0);
    }
}

// The bag slot of a clicked bag item, or -1.
int32_t ClickedBagSlot(int32_t nGridId, SGridControl* pGrid, int32_t nColumn, int32_t nRow, ItemSlot* pCopy) {
    if (nGridId < kBagGridFirstId || nGridId >= kBagGridFirstId + 4 || pGrid == nullptr ||
        (g_pCursor != nullptr && g_pCursor->m_pCarried != nullptr)) {
        return -1;
    }
    SGridControlItem* pItem = pGrid->PickItemAt(nColumn, nRow);
    if (pItem == nullptr || pItem->m_pItem == nullptr || pItem->m_pItem->m_nItemCode <= 0) {
        return -1;
    }
    *pCopy = *pItem->m_pItem;
    return (nGridId - kBagGridFirstId) * 30 + pItem->m_nColumn + 5 * pItem->m_nRow;
}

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
    const int64_t nTotal = MultiplyAmount(st.m_nPostQuantity, st.m_nPostPrice);
    if (st.m_bLastBoardValid != 0) {
        const MsgAuctionReply3973& b = st.m_LastBoard;
        const int32_t nCurrency = std::clamp(st.m_nPostCurrency, 0, kAuctionCurrencyCount - 1);
        if (nTotal > b.m_anBalance[nCurrency]) {
            Notice(rScene, GetStringById(2592, "Not enough money"));
            return;
        }
        if (b.m_nMostMoneyInRequests > 0 && nTotal > b.m_nMostMoneyInRequests) {
            FormatStringById(sz, sizeof(sz), 3040, "Too much held: at most %s in open requests",
                             FormatAuctionAmount(b.m_nMostMoneyInRequests).m_sz);
            Notice(rScene, sz);
            return;
        }
    }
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

void SellToRequest(KXFieldScene& rScene) {
    AuctionWindowState& st = State();
    char sz[256];
    if (!IsSlotUnchanged(st.m_nSellSlot, st.m_SellItem)) {
        st.m_nSellSlot = -1;
        ShowAuctionSellToRequest(rScene);
        Notice(rScene, GetStringById(2616, "An item was moved: pick it again"));
        return;
    }
    const int64_t nLimit = SellLimit();
    if (st.m_nSellQuantity < 1 || st.m_nSellQuantity > nLimit) {
        FormatStringById(sz, sizeof(sz), 3041, "Quantity 1 to %d", int(nLimit));
        Notice(rScene, sz);
        return;
    }
    const AuctionBuyRequest& r = st.m_SellRequest;
    const int64_t nTotal = MultiplyAmount(st.m_nSellQuantity, r.m_nUnitPrice);
    const FeeSplit fees = SplitFees(nTotal);
    const char* szCurrency = GetAuctionCurrencyName(r.m_nCurrency);
    FormatStringById(sz, sizeof(sz), 3025, "Sell %d x %s for %s %s? You get %s %s after fees.", int(st.m_nSellQuantity),
                     GetItemDef(r.m_nItemCode).m_szName, FormatAuctionAmount(nTotal).m_sz, szCurrency,
                     FormatAuctionAmount(nTotal - fees.nFee - fees.nTax).m_sz, szCurrency);
    AskAuctionConfirm(rScene, sz, kAuctionConfirmSellToRequest);
}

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
    if (GetItemRefineLevel(st.m_OfferItem) < r.m_nQuantity) {
        Notice(rScene, GetStringById(3076, "The refine of that item is too low for this request"));
        return;
    }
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

void OnOfferButton(KXFieldScene& rScene, int32_t w, bool bAgree) {
    AuctionWindowState& st = State();
    const MsgAuctionReply3976& page = st.m_LastOffers;
    if (st.m_bLastOffersValid == 0 || page.m_nRequestId <= 0 || w < 0 || w >= page.m_nOffers ||
        w >= kAuctionMostGearOffers) {
        return;
    }
    const AuctionGearOffer& o = page.m_aOffers[w];
    st.m_nAgreeOfferId = o.m_nOfferId;
    st.m_nAgreePrice = o.m_nPrice;
    st.m_nAgreeCurrency = page.m_nCurrency;
    const bool bBuyer = (page.m_dwFlags & 1u) != 0;
    char sz[256];
    if (bAgree) {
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

void BuildAuctionRequestControls(KXFieldScene& rScene) {
    AuctionRequestControls& c = Controls();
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
        NewAuctionField(p, pListener, kAuctionPostFirstFieldId, 10, 136, 130, &c.apPostValues[0], nullptr);
        NewAuctionField(p, pListener, kAuctionPostPriceFieldId, 150, 136, 140, &c.apPostValues[1], nullptr);
        const uint32_t adwLine[3] = {kAuctionTitleColour, kAuctionSecondaryColour, kAuctionHighlightColour};
        for (int i = 0; i < 3; ++i) {
            c.apPostLines[i] = NewAuctionText(p, 10, 166.0f + 18.0f * float(i), 280, adwLine[i], kTextAlignLeft);
        }
        NewAuctionButton(p, pListener, kAuctionPostSendId, 50, 224, 90, 24, GetStringById(3015, "Post"));
        NewAuctionButton(p, pListener, kAuctionPostCloseId, 160, 224, 90, 24, GetStringById(2577, "Close"));
        c.pPostType = NewAuctionButton(p, pListener, kAuctionPostTypeId, 168, 4, 124, 24, "");
    }
    if (AuctionWindow* p = w.itemPick.Get()) {
        c.pPickTitle = NewAuctionText(p, 10, 8, 210, kAuctionTitleColour, kTextAlignLeft);
        for (int n = 0; n < kAuctionPickButtons; ++n) {
            c.apPickButtons[n] =
                NewAuctionButton(p, pListener, kAuctionPickFirstId + n, 10, 36.0f + 28.0f * float(n), 210, 25, "");
        }
        c.pPickLine = NewAuctionText(p, 10, 264, 210, kAuctionSecondaryColour, kTextAlignLeft);
        NewAuctionButton(p, pListener, kAuctionPickCloseId, 70, 286, 90, 24, GetStringById(2577, "Close"));
    }
    BuildServeWindow(rScene, w.sellToRequest.Get(), c.sellTo, kAuctionSellToGridId, kAuctionSellToQuantityId,
                     kAuctionSellToSendId, GetStringById(3023, "Sell"), kAuctionSellToCloseId);
    BuildServeWindow(rScene, w.offer.Get(), c.offer, kAuctionOfferGridId, kAuctionOfferPriceId, kAuctionOfferSendId,
                     GetStringById(3085, "Offer"), kAuctionOfferCloseId);
    if (AuctionWindow* p = w.offers.Get()) {
        c.pOffersTitle = NewAuctionText(p, 10, 8, 310, kAuctionTitleColour, kTextAlignLeft);
        NewAuctionButton(p, pListener, kAuctionOffersXId, 326, 6, 26, 22, "X");
        c.pOffersCondition = NewAuctionText(p, 10, 34, 340, kAuctionLabelColour, kTextAlignLeft);
        for (int n = 0; n < kAuctionMostGearOffers; ++n) {
            const float y = 58.0f + 36.0f * float(n);
            c.apOfferTexts[n][0] = NewAuctionText(p, 50, y + 2, 150, kAuctionPlainColour, kTextAlignLeft);
            c.apOfferTexts[n][1] = NewAuctionText(p, 50, y + 18, 150, kAuctionTitleColour, kTextAlignLeft);
            c.apOfferAgree[n] = NewAuctionButton(p, pListener, kAuctionOffersAgreeFirstId + n, 206, y + 5, 70, 24,
                                                 GetStringById(3086, "Agree"));
            c.apOfferSecond[n] =
                NewAuctionButton(p, pListener, kAuctionOffersSecondFirstId + n, 280, y + 5, 70, 24, "");
        }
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

bool IsGearRequestOpen() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 && (st.m_LastBoard.m_dwFlags & kAuctionBoardGearOpen) != 0;
}

int32_t SearchAskableItems(const char* szText) {
    AuctionWindowState& st = State();
    st.m_nPickCodeCount = 0;
    st.m_nPickMoreCount = 0;
    const bool bGear = st.m_nPickPurpose == 0 && st.m_bGearMode != 0;
    for (int32_t nCode = 1; nCode <= 9999; ++nCode) {
        if (!(bGear ? IsAskableGearItem(nCode) : IsAskableItem(nCode))) {
            continue;
        }
        const char* szName = GetItemDef(nCode).m_szName;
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

void ShowAuctionPostWindow(KXFieldScene&) {
    AuctionWindowState& st = State();
    AuctionRequestControls& c = Controls();
    AuctionWindow* w = g_AuctionWindowControls.post.Get();
    if (w == nullptr) {
        return;
    }
    const bool bGearOpen = IsGearRequestOpen();
    if (!bGearOpen) {
        st.m_bGearMode = 0;
    }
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
    Show(c.pPostCurrency, !HasSingleBoardCurrency());
    const int32_t nOption = std::clamp(st.m_nPostDuration, 0, 2);
    const int32_t nHours = st.m_bLastBoardValid != 0 ? st.m_LastBoard.m_anDurationHours[nOption] : 24;
    FormatStringById(sz, sizeof(sz), 2574, "Duration: %d hours", nHours);
    SetAuctionButtonText(c.pPostDuration, sz);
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
        const int64_t nHeld = MultiplyAmount(st.m_nPostQuantity, st.m_nPostPrice);
        FormatStringById(sz, sizeof(sz), 3013, "Held until used: %s %s", FormatAuctionAmount(nHeld).m_sz, szCurrency);
        SetAuctionText(c.apPostLines[0], sz, 0);
    }
    SetAuctionText(c.apPostValues[1], st.m_nPostPrice > 0 ? FormatAuctionAmount(st.m_nPostPrice).m_sz : "", 0);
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
    ShowNear(w, 130, 70);
}

void ShowAuctionItemPick(KXFieldScene&) {
    const AuctionWindowState& st = State();
    AuctionRequestControls& c = Controls();
    AuctionWindow* w = g_AuctionWindowControls.itemPick.Get();
    if (w == nullptr) {
        return;
    }
    SetAuctionText(c.pPickTitle, GetStringById(3009, "Pick the item"), 0);
    for (int n = 0; n < kAuctionPickButtons; ++n) {
        const bool bMatch = n < st.m_nPickCodeCount;
        SetAuctionButtonText(c.apPickButtons[n], bMatch ? GetItemDef(st.m_anPickCodes[n]).m_szName : "");
        Show(c.apPickButtons[n], bMatch);
    }
    char sz[160] = {};
    if (st.m_nPickMoreCount > 0) {
        FormatStringById(sz, sizeof(sz), 3065, "%d more match: type more of the name", st.m_nPickMoreCount);
    }
    SetAuctionText(c.pPickLine, sz, 0);
    if (AuctionWindow* pMain = g_AuctionWindowControls.main.Get()) {
        w->SetPosition(pMain->m_fX + ScaleAuctionX(200), pMain->m_fY + ScaleAuctionY(50));
    }
    w->SetVisible(1);
}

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
    FillServeGrid(c, r.m_nItemCode, st.m_nSellSlot, &st.m_SellItem);
    SetAuctionText(c.pItemName, GetItemDef(r.m_nItemCode).m_szName, 0);
    const char* szCurrency = GetAuctionCurrencyName(r.m_nCurrency);
    FormatStringById(sz, sizeof(sz), 3061, "Wants %d at %s %s each", r.m_nQuantityLeft,
                     FormatAuctionAmount(r.m_nUnitPrice).m_sz, szCurrency);
    SetAuctionText(c.pCondition, sz, 0);
    if (st.m_nSellSlot < 0) {
        SetAuctionText(c.pOwnItem, GetStringById(2570, "Click an item in your bag"), kAuctionHighlightColour);
    } else {
        FormatStringById(sz, sizeof(sz), 3062, "Your stack: %d", GetSlotStackAmount(st.m_SellItem));
        SetAuctionText(c.pOwnItem, sz, kAuctionGoodColour);
    }
    SetAuctionText(c.pLabel, GetStringById(3010, "Quantity"), 0);
    sz[0] = '\0';
    if (st.m_nSellQuantity > 0) {
        std::snprintf(sz, sizeof(sz), "%" PRId64, st.m_nSellQuantity);
    }
    SetAuctionText(c.pValue, sz, 0);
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
    FormatStringById(sz, sizeof(sz), 3095, "Refine +%d or more, up to %s %s", r.m_nQuantity,
                     FormatAuctionAmount(r.m_nUnitPrice).m_sz, szCurrency);
    SetAuctionText(c.pCondition, sz, 0);
    if (st.m_nOfferSlot < 0) {
        SetAuctionText(c.pOwnItem, GetStringById(2570, "Click an item in your bag"), kAuctionHighlightColour);
    } else {
        const int nRefine = GetItemRefineLevel(st.m_OfferItem);
        FormatStringById(sz, sizeof(sz), 3096, "Your item: refine +%d", nRefine);
        SetAuctionText(c.pOwnItem, sz, nRefine < r.m_nQuantity ? kAuctionWarningColour : kAuctionGoodColour);
    }
    SetAuctionText(c.pLabel, GetStringById(3097, "Your price"), 0);
    SetAuctionText(c.pValue, st.m_nOfferPrice > 0 ? FormatAuctionAmount(st.m_nOfferPrice).m_sz : "", 0);
    const FeeSplit fees = SplitFees(st.m_nOfferPrice);
    FormatStringById(sz, sizeof(sz), 3064, "You get %s (fee %d%% + city tax %d%%)",
                     FormatAuctionAmount(st.m_nOfferPrice - fees.nFee - fees.nTax).m_sz, st.m_LastBoard.m_nFeePercent,
                     st.m_LastBoard.m_nTaxPercent);
    SetAuctionText(c.pTotal, sz, 0);
    SetAuctionText(c.pNet, GetStringById(3098, "The item is held until the buyer decides (3 days at most)"),
                   kAuctionSecondaryColour);
    ShowNear(w, 130, 80);
}

void ShowAuctionOffers(KXFieldScene&) {
    const AuctionWindowState& st = State();
    AuctionRequestControls& c = Controls();
    AuctionWindow* w = g_AuctionWindowControls.offers.Get();
    if (w == nullptr) {
        return;
    }
    const MsgAuctionReply3976& page = st.m_LastOffers;
    const bool bBuyer = (page.m_dwFlags & 1u) != 0;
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
    const int32_t nOffers = std::clamp(page.m_nOffers, 0, kAuctionMostGearOffers);
    for (int n = 0; n < kAuctionMostGearOffers; ++n) {
        const bool bValid = !bGone && n < nOffers;
        SetAuctionText(c.apOfferTexts[n][0], "", 0);
        SetAuctionText(c.apOfferTexts[n][1], "", 0);
        Show(c.apOfferAgree[n], bValid && bBuyer);
        SetAuctionButtonText(c.apOfferSecond[n],
                             bBuyer ? GetStringById(3080, "Refuse") : GetStringById(3081, "Withdraw"));
        Show(c.apOfferSecond[n], bValid);
        if (!bValid) {
            continue;
        }
        const AuctionGearOffer& o = page.m_aOffers[n];
        if (c.pOffersGrid != nullptr && o.m_Item.m_nItemCode > 0) {
            c.pOffersGrid->AddItem(&o.m_Item, 0, n);
        }
        std::snprintf(sz, sizeof(sz), "%s  +%d", ReadAuctionName(o.m_szSellerName).m_sz, GetItemRefineLevel(o.m_Item));
        SetAuctionText(c.apOfferTexts[n][0], sz, kAuctionPlainColour);
        std::snprintf(sz, sizeof(sz), "%s %s  %s", FormatAuctionAmount(o.m_nPrice).m_sz, szCurrency,
                      FormatAuctionTimeLeft(o.m_nSecondsLeft).m_sz);
        SetAuctionText(c.apOfferTexts[n][1], sz, kAuctionTitleColour);
    }
    if (!bGone && nOffers == 0) {
        SetAuctionText(c.apOfferTexts[0][0], GetStringById(3082, "No offers yet"), 0);
    }
    sz[0] = '\0';
    if (bBuyer && !bGone) {
        FormatStringById(sz, sizeof(sz), 2615, "Can pay: %s %s", FormatAuctionAmount(page.m_nBalance).m_sz, szCurrency);
    }
    SetAuctionText(c.pOffersBalance, sz, 0);
    Show(c.pOffersCancel, bBuyer && !bGone);
    ShowNear(w, 100, 40);
}

int32_t OnAuctionRequestControl(KXFieldScene& rScene, int32_t nId, uint32_t uNow) {
    AuctionWindowState& st = State();
    const AuctionWindowControls& w = g_AuctionWindowControls;
    const bool bThrottled = uNow - st.m_dwLastRequestTime < kAuctionThrottleMs;
    char sz[160];
    if (nId >= kAuctionPickFirstId && nId < kAuctionPickFirstId + kAuctionPickButtons) {
        const int32_t n = nId - kAuctionPickFirstId;
        if (n < st.m_nPickCodeCount) {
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
        st.m_nPostDuration = (std::clamp(st.m_nPostDuration, 0, 2) + 1) % 3;
        ShowAuctionPostWindow(rScene);
        return 1;
    case kAuctionPostFirstFieldId:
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
        st.m_bGearMode = st.m_bGearMode != 0 ? 0 : 1;
        st.m_nPostItem = 0;
        st.m_nPostPrice = 0;
        st.m_nPostLeastRefine = 0;
        if (st.m_bGearMode != 0 && st.m_bGearTableLoaded == 0) {
            rScene.SendAuctionBoardRequest(kAuctionAskableTables, 0, 0, 0, 0, 0, nullptr);
        }
        ShowAuctionPostWindow(rScene);
        return 1;
    case kAuctionPostCloseId:
        Show(w.post.Get(), false);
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
            st.m_nCancelRequestId = st.m_LastOffers.m_nRequestId;
            AskAuctionConfirm(rScene,
                              GetStringById(3070, "Cancel this gear request? Every offer goes back to its seller."),
                              kAuctionConfirmCancelRequest);
        }
        return 1;
    case kAuctionOffersXId:
    case kAuctionOffersCloseId:
        Show(w.offers.Get(), false);
        st.m_dwOffersRefreshDue = 0;
        return 1;
    default:
        return 0;
    }
}

void OnAuctionRequestInput(KXFieldScene& rScene, int32_t nCode, const char* szText) {
    AuctionWindowState& st = State();
    if (!IsAuctionWindowShown(g_AuctionWindowControls.main)) {
        return;
    }
    char sz[160];
    if (nCode == kAuctionInputItemName) {
        if (szText == nullptr || szText[0] == '\0') {
            return;
        }
        SearchAskableItems(szText);
        if (st.m_nPickCodeCount == 0) {
            Notice(rScene, GetStringById(3008, "No item that can be asked for matches"));
        } else if (st.m_nPickCodeCount == 1 && st.m_nPickMoreCount == 0) {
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
        st.m_nPostPrice = nAmount;
        ShowAuctionPostWindow(rScene);
        return;
    case kAuctionInputSellQuantity: {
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

bool OnAuctionRequestGridClick(KXFieldScene& rScene, int32_t nGridId, SGridControl* pGrid, int32_t nColumn,
                               int32_t nRow) {
    AuctionWindowState& st = State();
    const AuctionWindowControls& w = g_AuctionWindowControls;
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
    if (copy.m_nItemCode != int16_t(r.m_nItemCode & 0xFFFF)) {
        Notice(rScene, GetStringById(3058, "That is not the wanted item"));
        return true;
    }
    if (bOffer) {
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
    st.m_nSellQuantity = SellLimit();
    ShowAuctionSellToRequest(rScene);
    return true;
}

void OnAuctionOffersReply(KXFieldScene& rScene, const MsgAuctionReply3976& rPage) {
    const AuctionWindowControls& w = g_AuctionWindowControls;
    if (!w.offers || !IsAuctionWindowShown(w.main) || rPage.m_nOffers < 0 || rPage.m_nOffers > kAuctionMostGearOffers) {
        return;
    }
    State().m_LastOffers = rPage;
    State().m_bLastOffersValid = 1;
    ShowAuctionOffers(rScene);
}
