// SGridControl::OnItemClick: a left release on an item while the cursor is free, by the grid's kind: the
// trade offer (899), the mission and item-mix windows, the notice for cargo items on sale, and picking
// the item up; the shared helpers of the click actions.
#include "ui/s_grid_control_trade.h"

#include <cstring>

#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "rules/item_defs.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"

namespace {

// Decides what a click on an item does for each kind of grid. OnItemClick sends trade, shop and
// crafting kinds to the gridclick functions or window hooks, and lets the rest pick the item up
// with the cursor. Its answer steers OnMouseEvent: 2 lets the event go on, other values end it. An
// item that is already offered is marked with the flagged colour, which later clicks read to
// refuse it. The helpers for notices, lookups and copies also serve the combine windows.
constexpr int32_t kTradeOfferGridFirst = 8448; // .. 8462, one offered item each
constexpr int32_t kTradeAcceptButton = 617;
constexpr int32_t kTradeSecondAcceptButton = 601;
constexpr int32_t kOnSaleText = 1777;
constexpr uint32_t kOnSaleMs = 5000;
constexpr int32_t kBagSlotLimit = 122; // 120 inventory slots and the two bag extensions

// A grid that is not one of the four bag pages counts as page 0.
int32_t BagPageOf(const SGridControl& rGrid) {
    const int32_t nPage = rGrid.m_nControlId - kBagPageGridFirst;
    return nPage >= 0 && nPage <= 3 ? nPage : 0;
}

bool IsRed(const SGridControlItem* pItem) {
    return pItem->m_Sprite.m_dwColor == kGridFlaggedColor;
}

} // namespace

namespace gridclick {

// A set hook replaces the scene's panel entirely. With neither a hook nor a panel the notice is
// dropped silently.
void ShowNotice(int32_t nId, const char* szDefault, uint32_t uMs) {
    const char* szText = GetStringById(nId, szDefault);
    if (g_GridWindowHooks.pfnShowNotice != nullptr) {
        g_GridWindowHooks.pfnShowNotice(szText, uMs);
        return;
    }
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetMessagePanel() != nullptr) {
        g_pCurrentScene->GetMessagePanel()->ShowMessage(szText, uMs);
        g_pCurrentScene->GetMessagePanel()->Show(1, 1);
    }
}

// Follows the same order as ShowNotice; the text and request code are set before the box becomes
// visible.
void AskConfirm(const char* szText, int32_t nRequestCode, const char* szSecondLine) {
    if (g_GridWindowHooks.pfnAskConfirm != nullptr) {
        g_GridWindowHooks.pfnAskConfirm(szText, nRequestCode, szSecondLine);
        return;
    }
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetConfirmBox() != nullptr) {
        g_pCurrentScene->GetConfirmBox()->Ask(szText, nRequestCode, szSecondLine);
        g_pCurrentScene->GetConfirmBox()->SetVisible(1);
    }
}

SControl* FindControl(int32_t nControlId) {
    SControlContainer* pContainer = GetCurrentContainer();
    return pContainer != nullptr ? pContainer->FindControl(nControlId) : nullptr;
}

// Null means either that no control has this id or that it is not a grid.
SGridControl* FindGrid(int32_t nControlId) {
    return dynamic_cast<SGridControl*>(FindControl(nControlId));
}

bool IsFieldSceneCurrent() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField;
}

SGridControlItem* PlaceCopy(SGridControl* pGrid, const ItemSlot& rSlot, float fX, float fY) {
    auto* pItem = new SGridControlItem(nullptr, new ItemSlot(rSlot), fX, fY, 1);
    // A refused item has not been taken over by the grid, so it is deleted here.
    if (pGrid->PlaceItem(pItem, 0, 0) == 0) {
        delete pItem;
        return nullptr;
    }
    return pItem;
}

void GetItemName(const ItemSlot& rSlot, char (&szName)[kItemNameTextBytes + 1]) {
    const ItemDef& rDef = GetItemDef(rSlot.m_nItemCode);
    // A name may fill all 64 bytes without a terminator, so the length is bounded and the 65th
    // byte of the buffer takes the zero.
    const size_t uLength = strnlen(rDef.m_szName, kItemNameTextBytes);
    std::memcpy(szName, rDef.m_szName, uLength);
    szName[uLength] = '\0';
}

uint32_t Now() {
    return GetGridClock();
}

// Lays a copy of the item into the first free offer grid, records it in the trade message and
// sends the whole message. The answer is 1 when sent, 2 when there is no item to offer or its
// colour is not the normal one, and 0 when the slot, the manager or a free place is lacking.
int32_t OfferTradeItem(SGridControl& rGrid, int32_t nColumn, int32_t nRow) {
    SGridControlItem* pItem = rGrid.PickItemAt(nColumn, nRow);
    if (pItem == nullptr || pItem->GetItem() == nullptr || pItem->m_Sprite.m_dwColor != kGridItemNormalColor) {
        return 2;
    }
    // Each page holds 30 slots in rows of five: page 2, column 3, row 4 is 60 + 3 + 20 = 83.
    const int32_t nBagSlot = BagPageOf(rGrid) * 30 + pItem->m_nColumn + pItem->m_nRow * 5;
    if (nBagSlot < 0 || nBagSlot >= kBagSlotLimit || g_pObjectManager == nullptr) {
        return 0;
    }
    int32_t nOffer = -1;
    SGridControl* pOfferGrid = nullptr;
    // The search ends at the first grid whose only tested cell (0, 0) is empty, so gaps left in
    // the offer are filled first.
    for (int32_t i = 0; i < kTradeOfferSlots && nOffer < 0; ++i) {
        SGridControl* pGrid = FindGrid(kTradeOfferGridFirst + i);
        if (pGrid != nullptr && pGrid->GetCell(0, 0) == 0) {
            nOffer = i;
            pOfferGrid = pGrid;
        }
    }
    // The copy is placed before the message and the colour change, so a refusal leaves both as
    // they were.
    if (pOfferGrid == nullptr || PlaceCopy(pOfferGrid, *pItem->GetItem()) == nullptr) {
        return 0;
    }
    TradeStateMsg& rMsg = g_pObjectManager->m_TradeStateMsg;
    // The message lives in the object manager and keeps the earlier offers, so each send carries
    // the full list. Item and bag slot must be written at the same index.
    rMsg.m_aOffered[nOffer] = *pItem->GetItem();
    rMsg.m_abyBagSlot[nOffer] = int8_t(nBagSlot);
    // From here on a second click on the same item fails the colour test at the top and cannot
    // offer it twice.
    pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    int32_t bAccepted = 0;
    // A changed offer clears the player's own acceptance. The flag sent is read back from the
    // first button after it was reset, and stays 0 if that button does not exist.
    for (int32_t nId : {kTradeAcceptButton, kTradeSecondAcceptButton}) {
        if (auto* pButton = dynamic_cast<SButton*>(FindControl(nId)); pButton != nullptr) {
            pButton->SetSelected(0);
            if (nId == kTradeAcceptButton) {
                bAccepted = pButton->m_bSelected;
            }
        }
    }
    const uint32_t uNow = Now();
    if (g_GridWindowHooks.pfnTradeOfferTime != nullptr) {
        if (uint32_t* p = g_GridWindowHooks.pfnTradeOfferTime(); p != nullptr) {
            *p = uNow;
        }
    }
    rMsg.m_byAccept = uint8_t(bAccepted);
    rMsg.m_header.m_wType = MSG_TradeState;
    rMsg.m_header.m_wId = uint16_t(g_pObjectManager->m_nOwnClientId);
    rMsg.m_header.m_wSize = uint16_t(sizeof(rMsg));
    SendGridRequest(&rMsg, int(sizeof(rMsg)));
    return 1;
}

} // namespace gridclick

int32_t SGridControl::OnItemClick(int32_t nColumn, int32_t nRow) {
    switch (m_nGridKind) {
    case 7:
        return gridclick::OfferTradeItem(*this, nColumn, nRow);
    case 10:
        return gridclick::PrepareListing(*this, nColumn, nRow);
    // Both kinds only report the item and its bag page to their window; the answer is 2 whether or
    // not a hook took it.
    case 13:
    case 16: {
        SGridControlItem* pItem = PickItemAt(nColumn, nRow);
        auto pfn =
            m_nGridKind == 13 ? g_GridWindowHooks.pfnMissionItemDropped : g_GridWindowHooks.pfnItemMixItemDropped;
        if (pItem != nullptr && pfn != nullptr) {
            pfn(pItem, BagPageOf(*this));
        }
        return 2;
    }
    case 15:
        return gridclick::AddThreeSlotMaterial(*this, nColumn, nRow);
    case 12:
    case 14:
        return gridclick::TakeMaterial(*this, nColumn, nRow);
    case 6:
        return 1;
    case 29:
    case 30:
        return gridclick::ClickPlayerShopListing(*this, nColumn, nRow);
    case 2: {
        SGridControlItem* pItem = PickItemAt(nColumn, nRow);
        if (pItem != nullptr && gridclick::IsFieldSceneCurrent() &&
            g_GridWindowHooks.pfnGetCurrentCargoGrid != nullptr) {
            // Looks at the same column and row in the cargo grid now open. If the item there is
            // flagged, the click ends with the notice; otherwise it goes on to the normal pick-up
            // below.
            SGridControl* pCargo = g_GridWindowHooks.pfnGetCurrentCargoGrid();
            SGridControlItem* pSame = pCargo != nullptr ? pCargo->PickItemAt(nColumn, nRow) : nullptr;
            if (pSame != nullptr && IsRed(pSame)) {
                gridclick::ShowNotice(kOnSaleText, "Pressione 'b' para remover este item do leilao ", kOnSaleMs);
                return 1;
            }
        }
        break;
    }
    // These kinds do not pick anything up. The 2 lets OnMouseEvent carry on, which is how kinds 24
    // and 26 reach their item selection.
    case 1:
    case 4:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
        return 2;
    default:
        break;
    }
    SGridControlItem* pItem = HighlightItemAt(nColumn, nRow);
    if (pItem == nullptr) {
        return 1;
    }
    // Such skills cannot be dragged, yet the click still counts as handled.
    if (IsUnbindableSkill(pItem->GetItemCode())) {
        return 1;
    }
    // A flagged item stays where it is, because another window already refers to it. The answer is
    // 1 with or without a drag, so the same release does not go on to drop the item.
    if (!IsRed(pItem) && g_pCursor != nullptr) {
        g_pCursor->BeginDrag(pItem);
    }
    return 1;
}
