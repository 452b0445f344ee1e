// The point shop's views over its state: the header every tab shares, the category page with its twelve
// cells, the detail panel of the selected item and the try-on preview that can take the icon's place.
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "core/game_clock.h"
#include "core/new_app.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/auction_texts.h"
#include "trade/point_shop_state.h"
#include "trade/point_shop_texts.h"
#include "trade/preview_tryon.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kWhite = 0xFFF2EEE6;
constexpr uint32_t kGrey = 0xFFA89F92;
constexpr uint32_t kHelp = 0xFFE0E0E0;
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kShort = 0xFFFF8A7A;
constexpr uint32_t kCard = 0xFF25201A;
constexpr uint32_t kSelectedCard = 0xFF3A2F20;
constexpr uint32_t kSaleBadge = 0xFFA8432E;
constexpr uint32_t kCountBadge = 0xFF5E8E3A;
// Fallback for text 2314. The field positions are the row numbers of the detail panel; field 1
// holds a %s, so it has to be formatted before it is shown.
constexpr const char* kRowLabels = "Price|Sale until %s|Quantity|Total|Points after";
constexpr size_t kTextSize = 256;

bool IsBlankLine(const char* sz) {
    for (; *sz != 0; ++sz) {
        if (*sz != ' ') {
            return false;
        }
    }
    return true;
}

const char* ItemNameOf(const ItemSlot& rItem) {
    return GetItemDef(rItem.m_nItemCode).m_szName;
}

// The item's help lines into the eight line controls, each in its own colour; text 2327 when none.
void ShowHelpLines(PointShopControls& c, int32_t nCode) {
    int nShown = 0;
    if (nCode >= 1 && nCode < kItemHelpRecords) {
        const ItemHelpRecord& r = g_aItemHelp[nCode];
        for (int i = 0; i < kItemHelpLines && nShown < kPointShopHelpLines; ++i) {
            char szLine[kHelpTextSize + 1] = {};
            std::memcpy(szLine, r.m_aszTexts[i], kHelpTextSize);
            if (szLine[0] == 0 || IsBlankLine(szLine)) {
                continue;
            }
            SetPointShopText(c.apHelp[nShown++], szLine, r.m_adwColors[i]);
        }
    }
    if (nShown == 0) {
        SetPointShopText(c.apHelp[0], GetStringById(2327, "(No description: point at the icon for its details.)"),
                         kGrey);
        nShown = 1;
    }
    // The remaining controls are blanked, or a shorter help text would leave the previous item's
    // last lines standing.
    for (int k = nShown; k < kPointShopHelpLines; ++k) {
        SetPointShopText(c.apHelp[k], "", kHelp);
    }
}

// With bInUse false pRec may be null and nSlot is -1, so neither is used before the early return.
// Otherwise pRec must be the current category's record: the price comes from
// GetPointShopItemPrice, which looks that record up itself.
void ShowCell(PointShopControls& c, int i, const PointShopCategoryCache* pRec, int32_t nSlot, bool bInUse) {
    PointShopCell& r = c.aCells[i];
    for (SControl* p :
         {static_cast<SControl*>(r.pBackground), static_cast<SControl*>(r.pArea), static_cast<SControl*>(r.pIcon),
          static_cast<SControl*>(r.pName1), static_cast<SControl*>(r.pName2), static_cast<SControl*>(r.pPrice)}) {
        SetPointShopVisible(p, bInUse);
    }
    if (!bInUse) {
        SetPointShopVisible(r.pFrame, false);
        SetPointShopVisible(r.pBadge, false);
        SetPointShopVisible(r.pBadgeText, false);
        return;
    }
    const PointShopState& s = GetPointShopState();
    const ItemSlot& rItem = pRec->items[nSlot];
    // The selection is a slot number and not a cell number, so the highlight stays with the item
    // when another page is shown.
    const bool bSelected = nSlot == s.selected;
    SetPointShopVisible(r.pFrame, bSelected);
    if (r.pBackground != nullptr) {
        r.pBackground->m_Sprite.m_dwColor = bSelected ? kSelectedCard : kCard;
    }
    SetPointShopIcon(r.pIcon, &rItem, 56);
    char szLine1[kTextSize];
    char szLine2[kTextSize];
    // At 16 bytes a line, "Healing Potion(50)" is 18 long and breaks into "Healing Potion" and
    // "(50)"; when it is not on sale its badge reads 50.
    SplitItemName(ItemNameOf(rItem), 16, szLine1, szLine2, sizeof(szLine1));
    SetPointShopText(r.pName1, szLine1, kWhite);
    SetPointShopText(r.pName2, szLine2, kWhite);
    const bool bSale = pRec->salePrice[nSlot] > 0;
    char szPrice[64];
    FormatPointAmount(szPrice, sizeof(szPrice), GetPointShopItemPrice(nSlot));
    SetPointShopText(r.pPrice, szPrice, bSale ? kGreen : kGold);
    char szBadge[64];
    // A sale takes the badge before the bracket number does. A name without such a number leaves
    // szBadge empty, which hides the badge.
    if (bSale) {
        std::snprintf(szBadge, sizeof(szBadge), "%s", GetStringById(2328, "Sale"));
    } else {
        GetBracketNumber(ItemNameOf(rItem), szBadge, sizeof(szBadge));
    }
    const bool bBadge = szBadge[0] != 0;
    SetPointShopVisible(r.pBadge, bBadge);
    SetPointShopVisible(r.pBadgeText, bBadge);
    if (bBadge) {
        SetPointShopText(r.pBadgeText, szBadge, kWhite);
        if (r.pBadge != nullptr) {
            r.pBadge->m_Sprite.m_dwColor = bSale ? kSaleBadge : kCountBadge;
        }
    }
}

} // namespace

// Redraws from the top: the header and tabs, then the home page or the category page, which goes
// on to the detail panel and the preview. Everything is read from the state at this moment, so
// change the state first and call this afterwards. Without a window it does nothing.
void RefreshPointShopView() {
    if (!IsPointShopBuilt()) {
        return;
    }
    PointShopControls& c = GetPointShopControls();
    const PointShopState& s = GetPointShopState();
    SetPointShopText(c.pTitle, GetStringById(2311, "Point Shop"), kGold);
    char szAmount[64];
    FormatPointAmount(szAmount, sizeof(szAmount), GetPointBalance());
    char szBalance[128];
    FormatStringById(szBalance, sizeof(szBalance), 2312, "Points %s", szAmount);
    SetPointShopText(c.pBalance, szBalance, kWhite);
    for (int i = 0; i < kPointShopTabs; ++i) {
        if (c.apTabs[i] != nullptr) {
            c.apTabs[i]->SetSelected(i == s.category ? 1 : 0);
        }
    }
    if (s.category == 0) {
        ShowPointShopHome();
    } else {
        ShowPointShopCategoryPage();
    }
}

void ShowPointShopCategoryPage() {
    // The page-wide switches come first, so that the cells, the detail panel and the preview have
    // the last word on the controls they hide.
    SetPointShopHomeVisible(false);
    SetPointShopPageVisible(true);
    PointShopControls& c = GetPointShopControls();
    PointShopState& s = GetPointShopState();
    const PointShopCategoryCache* pRec = GetPointShopCategoryCache();
    const bool bComplete = pRec != nullptr && pRec->IsComplete();
    // Items are listed only once every page of the category has arrived; until then the count is 0
    // and the loading text is shown.
    const int32_t nCount = bComplete ? int32_t(pRec->filled.size()) : 0;
    // Rounded up: 30 items give (30 + 11) / 12 = 3 pages. An empty or loading category still has
    // one page, so the counter reads "1 / 1".
    const int32_t nPages = nCount > 0 ? (nCount + kPointShopCellsShown - 1) / kPointShopCellsShown : 1;
    // The clamp is written back to the state. A list that became shorter moves to its last page;
    // while the category is loading the page becomes 0 and is not restored later.
    if (s.page > nPages - 1) {
        s.page = nPages - 1;
    }
    if (s.page < 0) {
        s.page = 0;
    }
    const char* szStatus = "";
    if (!bComplete) {
        szStatus = GetStringById(2321, "Loading...");
    } else if (nCount == 0) {
        szStatus = GetStringById(2322, "No items in this category.");
    }
    SetPointShopText(c.pStatus, szStatus, kGrey);
    SetPointShopVisible(c.pStatus, !(bComplete && nCount > 0));
    for (int i = 0; i < kPointShopCellsShown; ++i) {
        const int32_t k = s.page * kPointShopCellsShown + i;
        // k is a position in filled, which holds the slot number. With 30 items, page index 2
        // covers k from 24 to 35, so six cells show items and six are hidden.
        const bool bInUse = bComplete && k < nCount;
        ShowCell(c, i, pRec, bInUse ? pRec->filled[size_t(k)] : -1, bInUse);
    }
    char szCounter[32];
    std::snprintf(szCounter, sizeof(szCounter), "%d / %d", s.page + 1, nPages);
    SetPointShopText(c.pPageCounter, szCounter, kWhite);
    if (c.pPageBack != nullptr) {
        c.pPageBack->SetEnabled(s.page > 0 ? 1 : 0);
    }
    if (c.pPageForward != nullptr) {
        c.pPageForward->SetEnabled(s.page + 1 < nPages ? 1 : 0);
    }
    ShowPointShopDetail();
}

void ShowPointShopDetail() {
    PointShopControls& c = GetPointShopControls();
    const PointShopState& s = GetPointShopState();
    const PointShopCategoryCache* pRec = GetPointShopCategoryCache();
    // The panel does not wait for the whole category: a selected slot is shown as soon as its item
    // is there. The null and range tests must stay ahead of the indexing.
    const bool bItem = pRec != nullptr && s.selected >= 0 && s.selected < kPointShopSlotCount &&
                       pRec->items[s.selected].m_nItemCode > 0;
    const char* szLabels = GetStringById(2314, kRowLabels);
    // Row 1 is left out because its label depends on the sale and is set further down.
    for (int k : {0, 2, 3, 4}) {
        char szLabel[kTextSize] = {};
        if (bItem) {
            PickTextField(szLabels, k, szLabel, sizeof(szLabel));
        }
        SetPointShopText(c.apRowLabels[k], szLabel, kGrey);
    }
    SControl* const apBuying[] = {c.pQuantityLess, c.pQuantityMore, c.apQuantity[0],
                                  c.apQuantity[1], c.apQuantity[2], c.pBuy};
    // With nothing selected the texts are emptied and the buying controls hidden. The preview is
    // updated with null before the return, or the last item's preview would stay up.
    if (!bItem) {
        SetPointShopIcon(c.pDetailIcon, nullptr, 64);
        SetPointShopText(c.pDetailName, "", kGold);
        for (SText* p : c.apHelp) {
            SetPointShopText(p, "", kHelp);
        }
        for (int k = 0; k < kPointShopDetailRows; ++k) {
            SetPointShopText(c.apRowValues[k], "", kHelp);
            SetPointShopText(c.apRowLabels[k], "", kGrey);
        }
        for (SControl* p : apBuying) {
            SetPointShopVisible(p, false);
        }
        UpdatePointShopPreview(nullptr);
        return;
    }
    const ItemSlot& rItem = pRec->items[s.selected];
    SetPointShopIcon(c.pDetailIcon, &rItem, 64);
    SetPointShopText(c.pDetailName, ItemNameOf(rItem), kGold);
    ShowHelpLines(c, rItem.m_nItemCode);

    const int32_t nPrice = GetPointShopItemPrice(s.selected);
    const int32_t nSale = pRec->salePrice[s.selected];
    char szValue[kTextSize];
    FormatPointAmount(szValue, sizeof(szValue), nPrice);
    SetPointShopText(c.apRowValues[0], szValue, nSale > 0 ? kGreen : kGold);

    if (nSale > 0) {
        char szLabel[kTextSize];
        if (pRec->saleEnd[s.selected] != 0) {
            char szField[kTextSize];
            PickTextField(szLabels, 1, szField, sizeof(szField));
            char szEnd[32];
            FormatSaleEndTime(szEnd, sizeof(szEnd), pRec->saleEnd[s.selected]);
            FormatDataText(szLabel, sizeof(szLabel), szField, "Sale until %s", szEnd);
        } else {
            std::snprintf(szLabel, sizeof(szLabel), "%s", GetStringById(2328, "Sale"));
        }
        SetPointShopText(c.apRowLabels[1], szLabel, kGreen);
        char szNormal[40];
        FormatGroupedNumber(szNormal, sizeof(szNormal), pRec->price[s.selected]);
        FormatStringById(szValue, sizeof(szValue), 2326, "Was %s  Now %s", szNormal, "");
        SetPointShopText(c.apRowValues[1], szValue, kGrey);
    } else {
        SetPointShopText(c.apRowLabels[1], "", kGrey);
        SetPointShopText(c.apRowValues[1], "", kGrey);
    }

    std::snprintf(szValue, sizeof(szValue), "%d", s.quantity);
    SetPointShopText(c.apRowValues[2], szValue, kWhite);
    // Computed in 64 bits: ten of an item at 300,000,000 cost 3,000,000,000, more than an int32_t
    // can hold.
    const int64_t nTotal = int64_t(nPrice) * s.quantity;
    FormatPointAmount(szValue, sizeof(szValue), nTotal);
    SetPointShopText(c.apRowValues[3], szValue, kGold);
    const int64_t nRest = int64_t(GetPointBalance()) - nTotal;
    // Exactly 0 left is still enough. With 500 points and a price of 120, four cost 480 and leave
    // 20; five cost 600, which shows the shortage text and disables the buy button below.
    if (nRest >= 0) {
        FormatPointAmount(szValue, sizeof(szValue), nRest);
        SetPointShopText(c.apRowValues[4], szValue, kGreen);
    } else {
        SetPointShopText(c.apRowValues[4], GetStringById(2316, "Not enough points"), kShort);
    }

    for (SControl* p : apBuying) {
        SetPointShopVisible(p, true);
    }
    if (c.pQuantityLess != nullptr) {
        c.pQuantityLess->SetEnabled(s.quantity > 1 ? 1 : 0);
    }
    if (c.pQuantityMore != nullptr) {
        c.pQuantityMore->SetEnabled(s.quantity < kPointShopQuantityMax ? 1 : 0);
    }
    if (c.pBuy != nullptr) {
        // lastBuyTime 0 is "no purchase yet"; otherwise the lock holds for 1500 ms of game clock.
        const bool bLocked = s.lastBuyTime != 0 && GetGameTimeNow() - s.lastBuyTime < kPointShopBuyLockMs;
        c.pBuy->SetEnabled(nRest >= 0 && !bLocked ? 1 : 0);
    }
    UpdatePointShopPreview(&rItem);
}

void UpdatePointShopPreview(const ItemSlot* pItem) {
    PointShopControls& c = GetPointShopControls();
    const PointShopState& s = GetPointShopState();
    const int32_t nCode = pItem != nullptr ? pItem->m_nItemCode : 0;
    const bool bPreviewable = IsPreviewableItem(nCode);
    // The order matters: ShowShopPreviewItem is called only for a previewable item outside details
    // mode, and its result decides whether the preview replaces the icon.
    const bool bShown = bPreviewable && !s.detailsMode && ShowShopPreviewItem(nCode);
    // Whatever the reason for showing no preview, the slots are reset so that the previous item's
    // try-on does not linger.
    if (!bShown) {
        ResetShopPreviewSlots();
    }
    PointShopPreviewShown() = bShown;
    // The button stays in details mode because it is the way back to the preview. When the preview
    // failed outside details mode there is nothing to switch between, so it is hidden.
    const bool bButton = bPreviewable && (bShown || s.detailsMode);
    SetPointShopVisible(c.pTryOn, bButton);
    if (bButton && c.pTryOn != nullptr) {
        c.pTryOn->SetText(bShown ? GetStringById(2034, "Details") : GetStringById(2033, "Try on"));
    }
    SetPointShopVisible(c.pPreviewPanel, bShown);
    SetPointShopVisible(c.pPreviewName, bShown);
    SetPointShopVisible(c.pPreviewNote, bShown);
    const bool bTurn = bShown && IsTryOnPreviewModel();
    SetPointShopVisible(c.pTurnLeft, bTurn);
    SetPointShopVisible(c.pTurnRight, bTurn);
    // The icon, name and help lines take the opposite of bShown, so they and the preview are never
    // visible together.
    SetPointShopVisible(c.pDetailIcon, !bShown);
    SetPointShopVisible(c.pDetailName, !bShown);
    for (SText* p : c.apHelp) {
        SetPointShopVisible(p, !bShown);
    }
    // A null pItem was given code 0 above, so the dereference below relies on IsPreviewableItem
    // refusing that code.
    if (bShown) {
        SetPointShopText(c.pPreviewName, ItemNameOf(*pItem), kGold);
        SetPointShopText(c.pPreviewNote, GetStringById(2035, "Only you see this preview"), kGrey);
    }
}
