// The player shop's lists: the listing page received into the table, the local page laid into the sale
// grid and the panel rows, paging, the labels and in-shop tints, and the three balances.
#include <cstdio>
#include <cstring>

#include "core/message_check.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// Turns a received listing page into sale grid items, panel rows and tints on the own storage, and
// moves between pages. OnReceivePlayerShop14715 replaces m_PlayerShopTable and goes back to the
// first local page, RefreshPlayerShopList lays that page out, and RefreshPlayerShopPanel then sets
// the labels and tints. Two page numbers work together: the local page steps through the table
// already received, and another server page is requested once the local pages run out. The
// balances message stands apart and only fills three text controls.
constexpr int32_t kPageLabelId = 6010069;
constexpr int32_t kMyListingsLabelId = 665810;
constexpr int32_t kMyListingsToggleId = 665811;
constexpr int32_t kOpenShopButtonId = 6002211;
constexpr int32_t kDonateBalanceId = 6000069;
constexpr int32_t kGoldBalanceId = 6300069;
constexpr int32_t kBarsBalanceId = 6400069;
constexpr int32_t kGridKindBrowsing = 29;
constexpr int32_t kGridKindVisiting = 30;
// Also serves as a mark: a new listing page takes the tint only off storage items that have
// exactly this colour.
constexpr uint32_t kInShopTint = 0xffff0000;
constexpr uint32_t kPlainTint = 0xffffffff;
constexpr uint32_t kOwnRowMark = 0x55ff0000;
constexpr uint32_t kOtherRowMark = 0x25ffff00;
constexpr uint32_t kNameColour = 0xffffffff;
constexpr uint32_t kPriceColour = 0xffffffa0;
constexpr int32_t kRowTextAlignment = 3;
constexpr int kPageLabelBytes = 56;
constexpr int kCargoPageSlots = 40;
constexpr int kCargoColumns = 5;
constexpr size_t kBalancesBytes = 24;

// 0 without an object manager, which matches no seller that OnReceivePlayerShop14715 keeps, as
// those ids are positive.
int32_t OwnClientId() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0;
}

// The grid item covering a cell, without the hover mark the grid's own picks set.
SGridControlItem* ItemAt(SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    // The null test sits in the loop condition, so a missing grid simply yields null.
    for (int32_t i = 0; pGrid != nullptr && i < pGrid->m_nItemCount; ++i) {
        if (SGridControlItem* p = pGrid->m_apItems[i]; p != nullptr && p->CoversCell(nColumn, nRow)) {
            return p;
        }
    }
    return nullptr;
}

// The cargo-grid item showing storage slot 0..159 (page slot / 40, column slot % 40 % 5, row slot % 40 / 5).
SGridControlItem* StorageItem(KXFieldScene& rScene, int32_t nSlot) {
    if (nSlot < 0 || nSlot >= kPlayerShopStorageSlots) {
        return nullptr;
    }
    const int32_t nInPage = nSlot % kCargoPageSlots;
    // Slot 93 is page 2 with 13 left over, so it is looked up at column 3, row 2.
    return ItemAt(rScene.m_apCargoGrids[nSlot / kCargoPageSlots], nInPage % kCargoColumns, nInPage / kCargoColumns);
}

// A true answer also proves that the object manager exists and the slot is in range, so a caller
// may index m_aStorage after it.
bool StorageHoldsItem(int32_t nSlot) {
    return g_pObjectManager != nullptr && nSlot >= 0 && nSlot < kPlayerShopStorageSlots &&
           g_pObjectManager->m_aStorage[nSlot].m_nItemCode > 0;
}

// An id that is missing or is not a text control is skipped; a null pColour leaves the control's
// colour alone.
void SetText(SControlContainer& rControls, int32_t nId, const char* szText, const uint32_t* pColour = nullptr) {
    if (auto* p = dynamic_cast<SText*>(rControls.FindControl(nId)); p != nullptr) {
        p->SetText(szText, 0);
        if (pColour != nullptr) {
            p->SetTextColor(*pColour);
        }
    }
}

} // namespace

int32_t KXFieldScene::OnReceivePlayerShop14715(const uint8_t* pMessage) {
    // Only the table's bytes are read; a longer page keeps its tail to itself.
    if (!CheckMessageSize(pMessage, kPlayerShopTableBytes)) {
        // A message that fails the size check leaves the table and the pages as they were, and
        // still counts as handled.
        return 1;
    }
    PlayerShopTable received;
    std::memcpy(&received, pMessage, sizeof(received));
    // Entries without a seller are not copied below, so the wipe is what keeps the previous page's
    // listings from staying in their places.
    std::memset(&m_PlayerShopTable, 0, sizeof(m_PlayerShopTable));
    if (m_pPlayerShopGrid != nullptr) {
        m_pPlayerShopGrid->Clear();
    }
    // RefreshPlayerShopPanel also resets these tints, but it returns early while the window is
    // hidden. This loop clears the marks of the old table in that case too.
    for (int32_t nSlot = 0; nSlot < kPlayerShopStorageSlots; ++nSlot) {
        SGridControlItem* pItem = StorageHoldsItem(nSlot) ? StorageItem(*this, nSlot) : nullptr;
        if (pItem != nullptr && pItem->m_Sprite.m_dwColor == kInShopTint) {
            pItem->m_Sprite.m_dwColor = kPlainTint;
        }
    }
    bool bAnyItem = false;
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        const PlayerShopEntry& rEntry = received.m_aEntries[i];
        if (rEntry.m_nSellerId > 0) {
            m_PlayerShopTable.m_aEntries[i] = rEntry;
            bAnyItem = bAnyItem || rEntry.m_Item.m_nItemCode > 0;
        }
    }
    // A page without any item leaves the page number and the page count alone, and so does a value
    // of 0 or less in the message.
    if (bAnyItem) {
        if (received.m_nPage > 0) {
            g_nPlayerShopPage = received.m_nPage;
        }
        if (received.m_nPageCount > 0) {
            g_nPlayerShopPageCount = received.m_nPageCount;
        }
    }
    g_nPlayerShopLocalPage = 0;
    int32_t nSeller = received.m_aEntries[0].m_nSellerId;
    // Reads the received entries, not the filtered table. One entry with seller 0 or another
    // seller is enough to make nSeller 0, so only a page whose every entry names the same seller
    // counts as a visit.
    for (int32_t i = 1; i < kPlayerShopEntryCount && nSeller > 0; ++i) {
        if (received.m_aEntries[i].m_nSellerId != nSeller) {
            nSeller = 0;
        }
    }
    if (m_pPlayerShopGrid != nullptr) {
        // The grid goes back to browsing only from the visiting kind; any other kind it has is
        // kept.
        if (nSeller > 0 && nSeller != OwnClientId()) {
            m_pPlayerShopGrid->m_nGridKind = kGridKindVisiting;
        } else if (m_pPlayerShopGrid->m_nGridKind == kGridKindVisiting) {
            m_pPlayerShopGrid->m_nGridKind = kGridKindBrowsing;
        }
    }
    RefreshPlayerShopList();
    return 1;
}

void KXFieldScene::RefreshPlayerShopList() {
    if (m_pPlayerShopGrid == nullptr || m_pPlayerShopPanel == nullptr) {
        return;
    }
    m_pPlayerShopGrid->Clear();
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        m_pPlayerShopPanel->ClearSlot(i);
    }
    for (int32_t r = 0; r < kPlayerShopEntriesPerPage; ++r) {
        // The panel's slots are addressed by the table index i, while the sale grid uses the
        // visible row r.
        const int32_t i = kPlayerShopEntriesPerPage * g_nPlayerShopLocalPage + r;
        if (i < 0 || i >= kPlayerShopEntryCount) {
            break;
        }
        const PlayerShopEntry& rEntry = m_PlayerShopTable.m_aEntries[i];
        if (rEntry.m_Item.m_nItemCode <= 0) {
            continue;
        }
        auto* pItem = new SGridControlItem(m_pPlayerShopGrid, new ItemSlot(rEntry.m_Item), 0.0f, 0.0f, 1);
        // An item the grid does not take is deleted here. The panel row is filled in all the same.
        if (m_pPlayerShopGrid->PlaceItem(pItem, 0, r) == 0) {
            delete pItem;
        }
        CapeLeilaoStore& rPanel = *m_pPlayerShopPanel;
        rPanel.SetSlotMark(i, rEntry.m_nSellerId == OwnClientId() ? kOwnRowMark : kOtherRowMark);
        // Each known sale type has its own icon and size; another value leaves the row without an
        // icon.
        switch (rEntry.m_nSaleType) {
        case 1:
            rPanel.SetSlotIcon(i, 763);
            rPanel.SetSlotIconSize(i, 24.0f, 16.0f);
            break;
        case 2:
            rPanel.SetSlotIcon(i, 764);
            rPanel.SetSlotIconSize(i, 20.0f, 20.0f);
            break;
        case 3:
            rPanel.SetSlotIcon(i, 765);
            rPanel.SetSlotIconSize(i, 20.0f, 20.0f);
            break;
        default:
            break;
        }
        const ItemDef& rDef = GetItemDef(rEntry.m_Item.m_nItemCode);
        char szName[sizeof(rDef.m_szName) + 1];
        // The name may fill its whole array without a terminator, so its length is bounded and
        // szName has one byte more.
        const size_t uNameLength = strnlen(rDef.m_szName, sizeof(rDef.m_szName));
        std::memcpy(szName, rDef.m_szName, uNameLength);
        szName[uNameLength] = '\0';
        char szText[96];
        const int nAmount = GetItemAmount(rEntry.m_Item);
        // An amount of 5 adds " x5" to the name; a single item shows the name alone.
        if (nAmount >= 2) {
            std::snprintf(szText, sizeof(szText), "%s x%d", szName, nAmount);
        } else {
            std::snprintf(szText, sizeof(szText), "%s", szName);
        }
        rPanel.SetSlotName(i, szText);
        rPanel.SetSlotNameColor(i, kNameColour);
        char szPrice[24];
        FormatGroupedPrice(rEntry.m_nPrice, szPrice, sizeof(szPrice));
        rPanel.SetSlotPrice(i, szPrice);
        rPanel.SetSlotPriceColor(i, kPriceColour);
        rPanel.SetSlotAlignment(i, kRowTextAlignment);
        rPanel.SetSlotVisible(i, 1);
    }
    // Must come after the rows are laid, because it looks up the new grid items to tint them.
    RefreshPlayerShopPanel();
}

// The last entry with an item decides, so gaps before it count: an item at index
// kPlayerShopEntriesPerPage gives 2 pages even if the first page is empty. An empty table gives 1.
int32_t KXFieldScene::GetPlayerShopLocalPageCount() {
    for (int32_t i = kPlayerShopEntryCount - 1; i >= 0; --i) {
        if (m_PlayerShopTable.m_aEntries[i].m_Item.m_nItemCode >= 1) {
            return i / kPlayerShopEntriesPerPage + 1;
        }
    }
    return 1;
}

void KXFieldScene::FormatPlayerShopPageLabel(char* szBuffer, int32_t nSize) {
    if (szBuffer == nullptr || nSize <= 0) {
        return;
    }
    const int32_t nPages = GetPlayerShopLocalPageCount();
    // Local pages take precedence: local page 1 of 3 prints "2/3". With a single local page the
    // label shows the server's page and count instead, and a page of 0 prints as 1.
    if (nPages >= 2) {
        std::snprintf(szBuffer, size_t(nSize), "%d/%d", g_nPlayerShopLocalPage + 1, nPages);
    } else {
        std::snprintf(szBuffer, size_t(nSize), "%d/%d", g_nPlayerShopPage > 0 ? g_nPlayerShopPage : 1,
                      g_nPlayerShopPageCount);
    }
}

// Uses up the local pages before asking the server. On the last server page the number stays and
// the same page is requested again.
void KXFieldScene::PlayerShopNextPage() {
    if (g_nPlayerShopLocalPage + 1 < GetPlayerShopLocalPageCount()) {
        ++g_nPlayerShopLocalPage;
        RefreshPlayerShopList();
        return;
    }
    if (g_nPlayerShopPage < g_nPlayerShopPageCount) {
        ++g_nPlayerShopPage;
    }
    SendPlayerShopPrice(g_nPlayerShopSaleType);
}

// Steps back through the local pages first. The server page can go down to 0 but not below, and
// the label prints 0 as 1.
void KXFieldScene::PlayerShopPrevPage() {
    if (g_nPlayerShopLocalPage > 0) {
        --g_nPlayerShopLocalPage;
        RefreshPlayerShopList();
        return;
    }
    // At the first page the same page is asked for again.
    g_nPlayerShopPage = g_nPlayerShopPage > 0 ? g_nPlayerShopPage - 1 : 0;
    SendPlayerShopPrice(g_nPlayerShopSaleType);
}

void KXFieldScene::RefreshPlayerShopPanel() {
    SControlContainer* pControls = m_pControlContainer.get();
    if (pControls == nullptr || m_pPlayerShopWindow == nullptr || m_pPlayerShopWindow->IsVisible() == 0) {
        return;
    }
    char szLabel[kPageLabelBytes];
    FormatPlayerShopPageLabel(szLabel, sizeof(szLabel));
    SetText(*pControls, kPageLabelId, szLabel);
    if (pControls->FindControl(kMyListingsLabelId) != nullptr) {
        const bool bShown = g_bPlayerShopShowMyListings != 0;
        if (auto* pToggle = dynamic_cast<SPanel*>(pControls->FindControl(kMyListingsToggleId)); pToggle != nullptr) {
            // Picture and text follow the current state, and the text offers the opposite: while
            // the own listings are shown it offers to hide them.
            pToggle->SetPicture(bShown ? 280 : 246);
        }
        SetText(*pControls, kMyListingsLabelId,
                bShown ? GetStringById(1866, "Nao quero ver meus Anuncios")
                       : GetStringById(1867, "Quero ver meus Anuncios"));
    }
    if (auto* pButton = dynamic_cast<SButton*>(pControls->FindControl(kOpenShopButtonId)); pButton != nullptr) {
        pButton->SetText(g_bPlayerShopOpen != 0 ? GetStringById(1868, "Fechar Lojinha")
                                                : GetStringById(1869, "Abrir Lojinha"));
    }
    // All storage items go back to plain first, so an item no longer listed loses its tint; the
    // loop below marks the current ones again.
    for (int32_t nSlot = 0; nSlot < kPlayerShopStorageSlots; ++nSlot) {
        if (SGridControlItem* p = StorageHoldsItem(nSlot) ? StorageItem(*this, nSlot) : nullptr; p != nullptr) {
            p->m_Sprite.m_dwColor = kPlainTint;
        }
    }
    const int32_t nOwnId = OwnClientId();
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        const PlayerShopEntry& rEntry = m_PlayerShopTable.m_aEntries[i];
        const int32_t r = i - kPlayerShopEntriesPerPage * g_nPlayerShopLocalPage;
        // r is negative for entries before the local page, and those are skipped like the ones
        // after it. Storage items are therefore tinted only for own entries on the page in view.
        if (rEntry.m_nSellerId <= 0 || rEntry.m_Item.m_nItemCode <= 0 || r < 0 || r >= kPlayerShopEntriesPerPage) {
            continue;
        }
        SGridControlItem* pRowItem = ItemAt(m_pPlayerShopGrid, 0, r);
        if (pRowItem == nullptr) {
            continue;
        }
        const bool bOwn = rEntry.m_nSellerId == nOwnId;
        pRowItem->m_Sprite.m_dwColor = bOwn ? kInShopTint : kPlainTint;
        // The storage slot may hold another item by now, so the item codes must agree before it is
        // marked. StorageHoldsItem has to be asked first, as it guards the index and the object
        // manager.
        if (bOwn && StorageHoldsItem(rEntry.m_nStorageSlot) &&
            g_pObjectManager->m_aStorage[rEntry.m_nStorageSlot].m_nItemCode == rEntry.m_Item.m_nItemCode) {
            if (SGridControlItem* pStored = StorageItem(*this, rEntry.m_nStorageSlot); pStored != nullptr) {
                pStored->m_Sprite.m_dwColor = kInShopTint;
            }
        }
    }
}

int32_t KXFieldScene::OnReceiveShopList3057(const uint8_t* pMessage) {
    // The balances go on to the next node of the walk in every case.
    if (!CheckMessageSize(pMessage, kBalancesBytes) || m_pControlContainer == nullptr) {
        return 0;
    }
    SControlContainer& rControls = *m_pControlContainer;
    // Three 32-bit balances at 12, 16 and 20 end exactly at the 24 bytes checked above.
    const auto nDonate = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    const auto nGold = static_cast<int32_t>(GetMsgU32(pMessage, 16));
    const auto nBars = static_cast<int32_t>(GetMsgU32(pMessage, 20));
    char szText[24];
    std::snprintf(szText, sizeof(szText), "%d", nDonate);
    SetText(rControls, kDonateBalanceId, szText);
    FormatGroupedPrice(nGold, szText, sizeof(szText));
    const uint32_t dwGoldColour = kPriceColour;
    SetText(rControls, kGoldBalanceId, szText, &dwGoldColour);
    // A negative bar balance is shown as 0; the donate balance is printed as received.
    std::snprintf(szText, sizeof(szText), "%d", nBars > 0 ? nBars : 0);
    SetText(rControls, kBarsBalanceId, szText);
    return 0;
}
