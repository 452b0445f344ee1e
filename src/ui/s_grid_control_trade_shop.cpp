// The player shop's clicks: preparing a listing from a cargo item (kind 10) and visiting, removing and
// buying listings on the shop grid (kinds 29 and 30); the listing index of a shop grid row.
#include <cstdio>

#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_trade.h"
#include "ui/s_text.h"

namespace {

// Handles the player shop's clicks in two separate paths. A click on a cargo page fills the
// listing box: it stores the cargo slot, clears the choices of an earlier listing and shows a copy
// of the item. A click on a shop row turns into an entry index and, by the grid's kind and whether
// the listing is the player's own, asks to confirm a visit, a removal or a purchase. The paths
// share the shop globals, and the second does nothing while the listing box is visible. No request
// is sent here: the confirmation carries the request number, and the selection globals hold the
// listing it is about.
constexpr int32_t kListingBoxId = 565885;
constexpr int32_t kListingPreviewGridId = 565225;
constexpr int32_t kListingSaleTypeFirst = 565811; // .. 565813
constexpr int32_t kListingPromptId = 565888;
constexpr int32_t kListingPriceFieldId = 565889;
constexpr int32_t kListingItemNameId = 565819;
constexpr int32_t kChatModePanelId = 90113;
constexpr int32_t kListingInputCode = 4;
constexpr int32_t kSaleTypeUnchosenPicture = 280;
constexpr int32_t kNotListableEffect = 111;
constexpr int32_t kVisitRequest = 6200011;
constexpr int32_t kRemoveRequest = 6400011;
constexpr int32_t kBuyRequest = 6200012;
constexpr int32_t kKindBrowsing = 29;
constexpr int32_t kKindVisiting = 30;
constexpr int32_t kKindRemoving = 31;
constexpr int32_t kConfirmTextBytes = 128;

// Five single codes plus the closed range 526 to 537 are refused whatever their abilities, so 537
// is blocked and 538 passes.
bool IsNeverListed(int32_t nCode) {
    switch (nCode) {
    case 508:
    case 509:
    case 522:
    case 747:
    case 4905:
        return true;
    default:
        return nCode >= 526 && nCode <= 537;
    }
}

// A control that is absent from the scene counts as hidden, so callers need no null test.
bool IsVisible(int32_t nControlId) {
    const SControl* p = gridclick::FindControl(nControlId);
    return p != nullptr && p->IsVisible() != 0;
}

// Keeps only the index and sale type. The entry itself is the caller's local copy and is gone
// after the click.
void Select(int32_t nIndex, const PlayerShopEntry& rEntry) {
    g_nPlayerShopSelectedEntry = nIndex;
    g_nPlayerShopSaleType = rEntry.m_nSaleType;
}

} // namespace

// Page 0 gives the row itself, and each further page adds one full page of entries. The result is
// not range checked, so callers must let GetPlayerShopEntry accept it first.
int32_t GetPlayerShopSlot(int32_t nRow) {
    return nRow + kPlayerShopEntriesPerPage * g_nPlayerShopLocalPage;
}

namespace gridclick {

// Returns 0 only when the grid is not one of the four cargo pages. Every refusal after that
// returns 1, which means the click was dealt with although nothing was prepared.
int32_t PrepareListing(SGridControl& rGrid, int32_t nColumn, int32_t nRow) {
    if (!IsFieldSceneCurrent()) {
        return 1;
    }
    const int32_t nPage = rGrid.m_nControlId - kCargoPageGridFirst;
    if (nPage < 0 || nPage > 3) {
        return 0;
    }
    SControl* pBox = FindControl(kListingBoxId);
    SGridControl* pPreview = FindGrid(kListingPreviewGridId);
    SControl* pPanel = FindControl(kPlayerShopWindowControlId);
    // The item is picked from the grid the hook supplies for this page, not from rGrid. Without
    // the hook there is no item and the click ends below.
    SGridControl* pCargo =
        g_GridWindowHooks.pfnGetCargoGrid != nullptr ? g_GridWindowHooks.pfnGetCargoGrid(nPage) : nullptr;
    SGridControlItem* pItem = pCargo != nullptr ? pCargo->PickItemAt(nColumn, nRow) : nullptr;
    // The listing box may be missing, but the shop window, the preview grid and a picked item are
    // required because the code below relies on them.
    if (pPanel == nullptr || pPreview == nullptr || pItem == nullptr || pItem->GetItem() == nullptr) {
        return 1;
    }
    const ItemSlot& rSlot = *pItem->GetItem();
    if (GetItemAbility(rSlot, kNotListableEffect) != 0 || IsNeverListed(rSlot.m_nItemCode)) {
        ShowNotice(309, "", 2000);
        return 1;
    }
    // An open box already holds a listing in preparation, and going on would overwrite its slot
    // and price. An item drawn in any colour but the normal one is refused as well.
    if ((pBox != nullptr && pBox->IsVisible() != 0) || pItem->m_Sprite.m_dwColor != kGridItemNormalColor) {
        return 1;
    }
    if (g_bPlayerShopOpen == 0) {
        ShowNotice(1774, "Voce precisa criar uma lojinha para anunciar itens!", 5000);
        return 1;
    }
    if (g_GridWindowHooks.pfnSetPendingInputCode != nullptr) {
        g_GridWindowHooks.pfnSetPendingInputCode(kListingInputCode);
    }
    // Flattens page, column and row into one cargo index, 5 columns to a row and 40 slots to a
    // page: page 2, column 3, row 4 gives 80 + 3 + 20 = 103.
    g_nPlayerShopStorageSlot = nPage * 40 + pItem->m_nColumn + pItem->m_nRow * 5;
    // All three sale type buttons go back to the unchosen picture, matching the -1 stored in
    // g_nPlayerShopSaleType below.
    for (int32_t nId = kListingSaleTypeFirst; nId < kListingSaleTypeFirst + 3; ++nId) {
        if (auto* pButton = dynamic_cast<SPanel*>(FindControl(nId)); pButton != nullptr) {
            pButton->SetPicture(kSaleTypeUnchosenPicture);
        }
    }
    if (auto* pPrompt = dynamic_cast<SText*>(FindControl(kListingPromptId)); pPrompt != nullptr) {
        pPrompt->SetText(GetStringById(142, ""), 0);
    }
    auto* pPrice = dynamic_cast<SEditableText*>(FindControl(kListingPriceFieldId));
    SControlContainer* pContainer = GetCurrentContainer();
    if (pPrice != nullptr && pContainer != nullptr) {
        pContainer->SetFocus(pPrice);
    }
    // Emptied before PlaceCopy, so the item of an earlier preparation does not stay beside the new
    // one.
    pPreview->Clear();
    if (auto* pName = dynamic_cast<SText*>(FindControl(kListingItemNameId)); pName != nullptr) {
        char szName[kItemNameTextBytes + 1];
        GetItemName(rSlot, szName);
        pName->SetText(szName, 0);
    }
    g_nPlayerShopSaleType = -1;
    PlaceCopy(pPreview, rSlot);
    pPreview->m_nGridKind = kKindBrowsing;
    if (pPrice != nullptr) {
        pPrice->SetInputText("");
        pPrice->SetFocused(1);
    }
    if (pBox != nullptr) {
        pBox->SetVisible(1);
    }
    if (SControl* pChatMode = FindControl(kChatModePanelId); pChatMode != nullptr) {
        pChatMode->SetVisible(0);
    }
    return 1;
}

// Always returns 1. The column only serves to pick the cell, while the entry index comes from the
// row and the local page.
int32_t ClickPlayerShopListing(SGridControl& rGrid, int32_t nColumn, int32_t nRow) {
    SGridControlItem* pItem = rGrid.PickItemAt(nColumn, nRow);
    SGridControl* pShopGrid = FindGrid(kPlayerShopGridId);
    if (pItem == nullptr || pShopGrid == nullptr || !IsFieldSceneCurrent() || IsVisible(kListingBoxId)) {
        return 1;
    }
    HideCurrentTooltipPanel();
    // The row comes from the pointer and the page from the shop window: both are checked before indexing.
    const int32_t nIndex = GetPlayerShopSlot(nRow);
    PlayerShopEntry entry;
    // An entry without an item code or with sale type 0 is treated as an empty row, even if the
    // grid still shows something there.
    if (!GetPlayerShopEntry(nIndex, &entry) || entry.m_Item.m_nItemCode == 0 || entry.m_nSaleType == 0) {
        return 1;
    }
    SGridControlItem* pShown = pShopGrid->PickItemAt(nColumn, nRow);
    // Ownership is read from the colour of the shown sprite, not from the entry. Code that
    // recolours shop rows therefore also changes which branch below is taken.
    const bool bOwn = pShown != nullptr && pShown->m_Sprite.m_dwColor == kGridFlaggedColor;
    char szText[kConfirmTextBytes];
    if (rGrid.m_nGridKind == kKindBrowsing && !bOwn) {
        Select(nIndex, entry);
        AskConfirm(GetStringById(1992, "Please confirm!"), kVisitRequest, nullptr);
        // The next click on the shop grid sees kind 30 and so skips both browsing branches.
        pShopGrid->m_nGridKind = kKindVisiting;
        return 1;
    }
    if (rGrid.m_nGridKind == kKindBrowsing) {
        // Removal needs the cargo window on screen. A missing hook counts as not shown and gives
        // the same notice.
        if (g_GridWindowHooks.pfnIsCargoWindowShown == nullptr || !g_GridWindowHooks.pfnIsCargoWindowShown()) {
            ShowNotice(1775, "Mude para categoria 'Meus itens' para remover este item", 5000);
            return 1;
        }
        Select(nIndex, entry);
        char szName[kItemNameTextBytes + 1];
        GetItemName(entry.m_Item, szName);
        FormatStringById(szText, sizeof(szText), 1915, "Deseja remover item: %s ? ", szName);
        AskConfirm(szText, kRemoveRequest, nullptr);
        pShopGrid->m_nGridKind = kKindRemoving;
        return 1;
    }
    if (!bOwn) {
        // The box names the shop of the listing chosen before this click (the visited one).
        char szShop[kPlayerShopNameBytes];
        GetPlayerShopEntryName(g_nPlayerShopSelectedEntry, szShop);
        FormatStringById(szText, sizeof(szText), 1916, "Confirmar compra em %s", szShop);
        AskConfirm(szText, kBuyRequest, nullptr);
        // Must come after the shop name is read above, because it overwrites
        // g_nPlayerShopSelectedEntry. Selected earlier, the box would name the entry just clicked.
        Select(nIndex, entry);
        return 1;
    }
    ShowNotice(1776, "Este item e seu nao e possivel", 5000);
    return 1;
}

} // namespace gridclick
