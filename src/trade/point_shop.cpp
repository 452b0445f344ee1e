// The point shop window's spine: opening and closing, the catalogue requests and replies, choosing a
// category, a cell or a home entry, the quantity, the purchase with its confirm box, and the update.
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/point_shop_state.h"
#include "trade/preview_camera.h"
#include "trade/preview_tryon.h"
#include "trade/top_up.h"
#include "trade/trade_messages.h"
#include "ui/s_button.h"
#include "ui/s_message_box.h"

namespace {

// Fills size, type and id only; callers start from a zeroed message, so the other header fields
// stay zero.
void FillHeader(KXFieldScene& rScene, MsgHeader& rHeader, uint16_t wType, size_t uSize) {
    rHeader.m_wSize = static_cast<uint16_t>(uSize);
    rHeader.m_wType = wType;
    // The point shop's requests carry the scene node's value word, not the client id.
    rHeader.m_wId = static_cast<uint16_t>(rScene.m_nValue);
}

// A pick waiting for its category is settled once that category is complete.
void SettlePendingPick(PointShopState& s, const PointShopCategoryCache& rCache) {
    // FindFilled turns the slot into its position among the filled cells, and the page follows
    // from that. If 8 cells were shown, position 19 would be on page 2.
    const int32_t n = rCache.FindFilled(s.pendingSlot);
    if (n >= 0) {
        s.selected = s.pendingSlot;
        s.page = n / kPointShopCellsShown;
    }
    // Cleared even when the slot turned out empty, so a pick that cannot be met is dropped and
    // does not override a later choice.
    s.pendingCategory = -1;
}

// Checks the balance, records the purchase and asks; nothing is sent here. OnPointShopConfirm
// sends it from the recorded buy fields.
void Purchase(KXFieldScene& rScene) {
    PointShopState& s = GetPointShopState();
    const PointShopCategoryCache* pCache = GetPointShopCategoryCache();
    if (pCache == nullptr || s.selected < 0 || s.selected >= kPointShopSlotCount ||
        pCache->items[s.selected].m_nItemCode <= 0) {
        return;
    }
    const int32_t nPrice = GetPointShopItemPrice(s.selected);
    // Widened before multiplying, so the product is formed in 64 bits and cannot wrap in 32.
    const int64_t nTotal = int64_t(nPrice) * s.quantity;
    if (nTotal > GetPointBalance()) {
        ShowPointShopNotice(rScene, GetStringById(2316, "Not enough points"));
        return;
    }
    // The state counts categories from 1 because 0 is the home page, while cache and messages
    // count from 0: category 3 is stored as 2. These buy fields are a copy, so changing the
    // selection or quantity while the box is open does not alter what was asked.
    s.buyCategory = s.category - 1;
    s.buySlot = s.selected;
    s.buyQuantity = s.quantity;
    s.buyPrice = nPrice;
    s.buyItem = pCache->items[s.selected];
    char szTotal[40];
    FormatGroupedNumber(szTotal, sizeof(szTotal), nTotal);
    char szText[256];
    FormatStringById(szText, sizeof(szText), 2320, "Buy %s x%d for %s points?",
                     GetItemDef(s.buyItem.m_nItemCode).m_szName, s.quantity, szTotal);
    if (SMessageBox* pBox = rScene.GetConfirmBox()) {
        pBox->Ask(szText, kPointShopConfirmCode, nullptr);
        pBox->SetVisible(1);
    }
}

void SetQuantity(int32_t nQuantity) {
    PointShopState& s = GetPointShopState();
    // Clamps to 1..kPointShopQuantityMax, so callers may pass values out of range: "less" at
    // quantity 1 passes 0 and gets 1 back.
    s.quantity = nQuantity < 1 ? 1 : (nQuantity > kPointShopQuantityMax ? kPointShopQuantityMax : nQuantity);
    RefreshPointShopView();
}

// Serves two sets of ids with the same layout, the clickable areas and the item grids; the caller
// passes the first id of each list. nFirstHot + 2 picks m_aHot[2]. False means the id is in none
// of the three ranges.
bool PickHomeEntry(KXFieldScene& rScene, int32_t nFirstFeatured, int32_t nFirstHot, int32_t nFirstSale, int32_t nId) {
    const MsgPointShopHome& h = GetPointShopState().home;
    if (nId >= nFirstFeatured && nId < nFirstFeatured + kPointShopFeatured) {
        PickPointShopEntry(rScene, h.m_aFeatured[nId - nFirstFeatured]);
    } else if (nId >= nFirstHot && nId < nFirstHot + kPointShopHot) {
        PickPointShopEntry(rScene, h.m_aHot[nId - nFirstHot]);
    } else if (nId >= nFirstSale && nId < nFirstSale + kPointShopSaleShown) {
        PickPointShopEntry(rScene, h.m_aSale[nId - nFirstSale]);
    } else {
        return false;
    }
    return true;
}

} // namespace

void RequestPointShopHome(KXFieldScene& rScene) {
    // The home request has no body, so the bare header is the whole message.
    MsgHeader msg{};
    FillHeader(rScene, msg, MSG_PointShopRequest, sizeof(msg));
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

// Both numbers count from 0; a category taken from the state must have 1 subtracted first.
void RequestPointShopPage(KXFieldScene& rScene, int32_t nCategoryIndex, int32_t nPage) {
    MsgPointShopPageRequest msg{};
    FillHeader(rScene, msg.m_header, MSG_PointShopPageRequest, sizeof(msg));
    msg.m_wCategory = static_cast<uint16_t>(nCategoryIndex);
    msg.m_wPage = static_cast<uint16_t>(nPage);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

void RequestPointShopCategory(KXFieldScene& rScene, int32_t nCategoryIndex) {
    if (nCategoryIndex < 0 || nCategoryIndex >= kPointShopCategoryCount) {
        return;
    }
    PointShopCategoryCache& r = g_aPointShopCache[nCategoryIndex];
    // A category is asked for once until its cache is reset, so going back and forth between tabs
    // sends nothing new.
    if (r.requested) {
        return;
    }
    r.Reset();
    // Set after Reset and before sending: OnReceivePointShopPage drops pages of a category that
    // does not have this flag.
    r.requested = true;
    // Only the first page is asked for here. Its answer carries the page count, and the page
    // handler then requests the rest.
    RequestPointShopPage(rScene, nCategoryIndex, 0);
}

void SelectPointShopCategory(KXFieldScene& rScene, int32_t nCategory) {
    // The upper bound is inclusive because categories run from 1 to kPointShopCategoryCount, with
    // 0 as the home page. Anything outside falls back to home.
    if (nCategory < 0 || nCategory > kPointShopCategoryCount) {
        nCategory = 0;
    }
    PointShopState& s = GetPointShopState();
    s.category = nCategory;
    s.page = 0;
    s.selected = -1;
    s.quantity = 1;
    if (nCategory == 0) {
        RequestPointShopHome(rScene);
    } else {
        RequestPointShopCategory(rScene, nCategory - 1);
        const PointShopCategoryCache& r = g_aPointShopCache[nCategory - 1];
        // With the list already in the cache its first item is selected at once; otherwise
        // OnReceivePointShopPage does so when the last page arrives.
        if (r.IsComplete() && !r.filled.empty()) {
            s.selected = r.filled.front();
        }
    }
    RefreshPointShopView();
}

void SelectPointShopCell(int32_t nCell) {
    PointShopState& s = GetPointShopState();
    const PointShopCategoryCache* p = GetPointShopCategoryCache();
    // An incomplete category is refused because its filled list is only built once all its pages
    // are in.
    if (p == nullptr || !p->IsComplete() || nCell < 0 || nCell >= kPointShopCellsShown) {
        return;
    }
    // Cells show the filled slots one after another, so the index runs across pages. If 8 cells
    // were shown, cell 3 of page 2 would be entry 19. The test below rejects blank cells after the
    // last entry.
    const int32_t k = s.page * kPointShopCellsShown + nCell;
    if (k < 0 || k >= int32_t(p->filled.size())) {
        return;
    }
    // Clicking the selected item again keeps the quantity; only a different item puts it back to
    // 1.
    if (p->filled[size_t(k)] != s.selected) {
        s.quantity = 1;
    }
    s.selected = p->filled[size_t(k)];
    RefreshPointShopView();
}

void PickPointShopEntry(KXFieldScene& rScene, const PointShopEntry& rEntry) {
    if (!IsValidPointShopEntry(rEntry)) {
        return;
    }
    PointShopState& s = GetPointShopState();
    // Recorded before the category is requested, so that the pick is already waiting when the
    // pages arrive.
    s.pendingCategory = rEntry.m_sCategory;
    s.pendingSlot = rEntry.m_sSlot;
    SelectPointShopCategory(rScene, rEntry.m_sCategory + 1);
    const PointShopCategoryCache& r = g_aPointShopCache[rEntry.m_sCategory];
    // Settled only after SelectPointShopCategory, which resets page and selection and may choose
    // the first item; settling earlier would be undone. When pages are still on the way, the page
    // handler settles the pick.
    if (r.IsComplete()) {
        SettlePendingPick(s, r);
        RefreshPointShopView();
    }
}

void ShowPointShopNotice(KXFieldScene& rScene, const char* szText) {
    SMessagePanel* pPanel = rScene.GetMessagePanel();
    if (pPanel == nullptr) {
        return;
    }
    char szCopy[256] = {};
    // Null becomes an empty text, and longer ones are cut to 255 characters.
    std::snprintf(szCopy, sizeof(szCopy), "%s", szText != nullptr ? szText : "");
    pPanel->ShowMessage(szCopy, kPointShopNoticeMs);
    pPanel->Show(1, 1);
}

bool KXFieldScene::IsPointShopWindowOpen() {
    return IsPointShopShown();
}

// Works as a toggle: called while the window is visible, it closes it.
void KXFieldScene::OpenPointShopWindow() {
    PointShopWindow* pRoot = GetPointShopRoot();
    if (pRoot == nullptr) {
        return;
    }
    if (pRoot->IsVisible() != 0) {
        ClosePointShopWindow();
        return;
    }
    if (m_pRankingPanel != nullptr && m_pRankingPanel->IsVisible() != 0) {
        m_pRankingPanel->SetVisible(0);
    }
    // Every opening starts with a reset cache, so categories are requested again and not shown
    // from the previous visit.
    ResetPointShopCache();
    PointShopState& s = GetPointShopState();
    s.homeLoaded = false;
    s.detailsMode = false;
    SetPointShopVisible(GetPointShopControls().pTopUp, IsTopUpEnabled());
    // Centred across, with the top at 8 percent of the height: on a 1920 by 1080 screen a window
    // 1000 wide goes to x = 460, y = 86.4.
    pRoot->SetPosition(GetRenderWidth() * 0.5f - pRoot->m_fWidth * 0.5f, GetRenderHeight() * 0.08f);
    pRoot->SetVisible(1);
    // Comes after the window is visible and the cache reset; it selects the home page and sends
    // the request for it.
    SelectPointShopCategory(*this, 0);
}

void KXFieldScene::ClosePointShopWindow() {
    if (PointShopWindow* pRoot = GetPointShopRoot()) {
        pRoot->SetVisible(0);
    }
    ResetShopPreviewSlots();
}

void KXFieldScene::RefreshPointShopWindow() {
    if (IsPointShopShown()) {
        RefreshPointShopView();
    }
}

void KXFieldScene::OnReceivePointShopPage(const uint8_t* pMessage) {
    // Pages count only while the window is shown, unlike the sale and home replies below, which
    // are stored while it is closed too.
    if (pMessage == nullptr || !IsPointShopShown()) {
        return;
    }
    // The page is read up to its category and page words; a shorter one is not read at all.
    if (GetMsgSize(pMessage) < kPointShopPageLeastBytes) {
        WriteLogLine("Point shop page of %u bytes ignored, needs %u\r\n", unsigned(GetMsgSize(pMessage)),
                     unsigned(kPointShopPageLeastBytes));
        return;
    }
    // Read as signed, so a word of 0xffff becomes -1 and fails the range test instead of indexing
    // far beyond the cache.
    const int32_t nIndex = int16_t(GetMsgU16(pMessage, kPointShopPageCategoryAt));
    const int32_t nPage = int16_t(GetMsgU16(pMessage, kPointShopPagePageAt));
    if (nIndex < 0 || nIndex >= kPointShopCategoryCount || nPage < 0 || nPage >= kPointShopMaxPages) {
        return;
    }
    PointShopCategoryCache& r = g_aPointShopCache[nIndex];
    if (!r.requested) {
        return;
    }
    int32_t nCount = int16_t(GetMsgU16(pMessage, kPointShopPageCountAt));
    // A count outside 1..kPointShopMaxPages is taken as one page, so the loops and the bit mask
    // below stay within bounds.
    r.pageCount = nCount >= 1 && nCount <= kPointShopMaxPages ? nCount : 1;
    // A page beyond its own count is not stored, but the count it brought still counts: it may leave the
    // pages already there complete, and then the list is made from what they hold now.
    if (nPage < r.pageCount) {
        for (int i = 0; i < kPointShopPageItems; ++i) {
            // Slot number within the category. If a page held 15 items, item 4 of page 2 would be
            // slot 34; OnPointShopConfirm splits it again the same way.
            const int k = nPage * kPointShopPageItems + i;
            std::memcpy(&r.items[k], pMessage + kPointShopPageItemsAt + sizeof(ItemSlot) * size_t(i), sizeof(ItemSlot));
            r.price[k] = int16_t(GetMsgU16(pMessage, kPointShopPagePricesAt + 2 * size_t(i)));
            // Storing a page clears its sale values; they are filled only by
            // OnReceivePointShopReply.
            r.salePrice[k] = 0;
            r.saleEnd[k] = 0;
        }
        // One bit per page. With three pages, page 0 gives mask 1 and asks for page 1, mask 3 asks
        // for page 2, and mask 7 asks for nothing more.
        r.receivedPages |= 1u << nPage;
        for (int p = 0; p < r.pageCount; ++p) {
            if ((r.receivedPages & (1u << p)) == 0) {
                RequestPointShopPage(*this, nIndex, p);
                // One request per stored page: the answer to this one brings the handler back here
                // for the next gap.
                break;
            }
        }
    }
    if (r.IsComplete()) {
        // Rebuilt from scratch, so a page arriving again adds no duplicates. Slots go in ascending
        // order, and empty ones are left out.
        r.filled.clear();
        for (int k = 0; k < r.pageCount * kPointShopPageItems; ++k) {
            if (r.items[k].m_nItemCode > 0) {
                r.filled.push_back(k);
            }
        }
        PointShopState& s = GetPointShopState();
        // The waiting pick goes first; the default below applies only if nothing is selected after
        // it.
        if (s.pendingCategory == nIndex) {
            SettlePendingPick(s, r);
        }
        if (s.category == nIndex + 1 && s.selected < 0 && !r.filled.empty()) {
            s.selected = r.filled.front();
        }
    }
    RefreshPointShopView();
}

int32_t KXFieldScene::OnReceivePointShopReply(const uint8_t* pMessage) {
    // Needs the window built but not shown, and the exact size, since the whole message is copied
    // into the struct below.
    if (pMessage == nullptr || !IsPointShopBuilt() || GetMsgSize(pMessage) != kPointShopReplyBytes) {
        return 1;
    }
    MsgPointShopReply msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    if (msg.m_sCategory < 0 || msg.m_sCategory >= kPointShopCategoryCount || msg.m_sPage < 0 ||
        msg.m_sPage >= kPointShopMaxPages) {
        return 1;
    }
    PointShopCategoryCache& r = g_aPointShopCache[msg.m_sCategory];
    for (int i = 0; i < kPointShopPageItems; ++i) {
        const int k = msg.m_sPage * kPointShopPageItems + i;
        // A sale price of 0 means no sale. Negative values are stored as 0 too, and the end time
        // is kept only together with a price.
        r.salePrice[k] = msg.m_anSalePrice[i] > 0 ? msg.m_anSalePrice[i] : 0;
        r.saleEnd[k] = r.salePrice[k] != 0 ? msg.m_anSaleEnd[i] : 0;
    }
    if (IsPointShopShown()) {
        RefreshPointShopView();
    }
    return 1;
}

int32_t KXFieldScene::OnReceivePointShopRequest(const uint8_t* pMessage) {
    if (pMessage == nullptr || !IsPointShopBuilt() || GetMsgSize(pMessage) != kPointShopHomeBytes) {
        return 1;
    }
    PointShopState& s = GetPointShopState();
    std::memcpy(&s.home, pMessage, sizeof(s.home));
    for (PointShopEntry* pList : {s.home.m_aFeatured, s.home.m_aHot, s.home.m_aSale}) {
        const int n = pList == s.home.m_aFeatured ? kPointShopFeatured : kPointShopHot;
        for (int i = 0; i < n; ++i) {
            // The texts are copied raw from the message, so the last byte is forced to zero; a
            // label filling its whole array would otherwise be read past its end.
            pList[i].m_szLabel[sizeof(pList[i].m_szLabel) - 1] = 0;
            pList[i].m_szDescription[sizeof(pList[i].m_szDescription) - 1] = 0;
        }
    }
    s.homeLoaded = true;
    if (IsPointShopShown()) {
        RefreshPointShopView();
    }
    return 1;
}

// Returns 0 only for ids that are not the shop's. Its own ids count as handled even when the
// window is not built or the click has no effect.
int32_t KXFieldScene::OnPointShopControl(int32_t nId) {
    if (!IsPointShopControl(nId)) {
        return 0;
    }
    if (!IsPointShopBuilt()) {
        return 1;
    }
    PointShopState& s = GetPointShopState();
    if (nId == kPointShopCloseButtonId) {
        ClosePointShopWindow();
    } else if (nId == kPointShopTopUpId) {
        OnTopUpControl(kPointShopTopUpControl);
    } else if (nId >= kPointShopTabFirstId && nId < kPointShopTabFirstId + 10) {
        // The first ten tab ids run in sequence and map to categories 0 to 9, with 0 as home.
        // Category 10 has an id of its own and is handled separately below.
        SelectPointShopCategory(*this, nId - kPointShopTabFirstId);
    } else if (nId == kPointShopCompanionsTabId) {
        SelectPointShopCategory(*this, 10);
    } else if (nId == kPointShopPageBackId || nId == kPointShopPageForwardId) {
        s.page += nId == kPointShopPageBackId ? -1 : 1;
        RefreshPointShopView();
    } else if (nId == kPointShopBuyButtonId) {
        Purchase(*this);
    } else if (nId == kPointShopQuantityLessId || nId == kPointShopQuantityMoreId) {
        // May step to 0 or above the maximum; SetQuantity brings it back into range.
        SetQuantity(s.quantity + (nId == kPointShopQuantityLessId ? -1 : 1));
    } else if (nId >= kPointShopQuantityFirstId && nId < kPointShopQuantityFirstId + 3) {
        constexpr int32_t kQuantities[3] = {1, 5, 10};
        SetQuantity(kQuantities[nId - kPointShopQuantityFirstId]);
    } else if (nId >= kPointShopFirstCellAreaId && nId < kPointShopFirstCellAreaId + kPointShopCellsShown) {
        SelectPointShopCell(nId - kPointShopFirstCellAreaId);
    } else if (nId == kPointShopBuyNowId) {
        // Before the home data has arrived the entry may be unusable; PickPointShopEntry ignores
        // entries that are not valid.
        PickPointShopEntry(*this, s.home.m_aFeatured[0]);
    } else if (nId == kPointShopTryOnId) {
        s.detailsMode = !s.detailsMode;
        ShowPointShopDetail();
    } else if (nId == kPointShopTurnLeftId || nId == kPointShopTurnRightId) {
        RotateShopPreview(nId == kPointShopTurnLeftId ? -1 : 1);
    } else {
        PickHomeEntry(*this, kPointShopFirstBannerAreaId, kPointShopFirstHotAreaId, kPointShopFirstSaleAreaId, nId);
    }
    return 1;
}

bool KXFieldScene::OnPointShopGridClick(int32_t nId) {
    if (!IsPointShopShown()) {
        return false;
    }
    if (nId >= kPointShopFirstCellGridId && nId < kPointShopFirstCellGridId + kPointShopCellsShown) {
        SelectPointShopCell(nId - kPointShopFirstCellGridId);
        return true;
    }
    // Clicks on the detail item are used up without doing anything.
    if (nId == kPointShopDetailGridId) {
        return true;
    }
    return PickHomeEntry(*this, kPointShopFirstBannerGridId, kPointShopFirstHotGridId, kPointShopFirstSaleGridId, nId);
}

void KXFieldScene::OnPointShopConfirm() {
    PointShopState& s = GetPointShopState();
    // Nothing is sent unless Purchase recorded a slot and category; the slot is set back to -1
    // after sending, so a second confirm does nothing.
    if (s.buySlot < 0 || s.buyCategory < 0) {
        return;
    }
    MsgPointShopBuy msg{};
    FillHeader(*this, msg.m_header, MSG_PointShopBuy, sizeof(msg));
    // Splits the category-wide slot into cell and page. If a page held 15 items, slot 34 would be
    // sent as cell 4 of page 2.
    msg.m_wCell = static_cast<uint16_t>(s.buySlot % kPointShopPageItems);
    msg.m_wPrice = static_cast<uint16_t>(s.buyPrice);
    msg.m_Item = s.buyItem;
    msg.m_wQuantity = static_cast<uint16_t>(s.buyQuantity);
    msg.m_nCategory = s.buyCategory;
    msg.m_nPage = s.buySlot / kPointShopPageItems;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
    s.buySlot = -1;
    // Zero means no purchase is waiting, so a clock reading of exactly 0 must not be stored as the
    // stamp.
    s.lastBuyTime = StampNotZero(GetGameTimeNow());
    RefreshPointShopView();
}

void KXFieldScene::UpdatePointShopWindow(uint32_t now) {
    // Handled ahead of the time limit below, so a preview left over from a hidden window is
    // cleared on the next call, whichever way the window was hidden.
    if (!IsPointShopShown()) {
        if (PointShopPreviewShown() && IsTryOnPreviewShown() != 0) {
            ResetShopPreviewSlots();
        }
        PointShopPreviewShown() = false;
        return;
    }
    uint32_t& rLast = PointShopLastUpdate();
    // Unsigned subtraction stays right when the clock wraps: from 0xfffffff0 to 0x10 it gives 32.
    if (now - rLast < kPointShopUpdateMs) {
        return;
    }
    rLast = now;
    PointShopState& s = GetPointShopState();
    const PointShopControls& c = GetPointShopControls();
    // The home page has no item detail to refresh.
    if (s.category <= 0) {
        return;
    }
    if (c.pBuy != nullptr && c.pBuy->m_bEnabled == 0 && s.lastBuyTime != 0 &&
        now - s.lastBuyTime >= kPointShopBuyLockMs) {
        // Cleared before the detail is drawn again, so the lock counts as over by then and this
        // branch is not entered again for the same purchase.
        s.lastBuyTime = 0;
        ShowPointShopDetail();
        return;
    }
    // The panel is visible but no try-on preview is shown, so the detail is drawn again to bring
    // it back.
    if (c.pPreviewPanel != nullptr && c.pPreviewPanel->IsVisible() != 0 && IsTryOnPreviewShown() == 0) {
        ShowPointShopDetail();
    }
}
