// The NPC shop's messages: a merchant's wares or a skill seller's books fill their grid and open the
// window, the price page of 1000, the closing messages, a sold item leaving the field shop grid, and the
// buy request of the field shop (920).
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/message_check.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/item_slot.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// The layout is 16 bytes before the slots, 27 slots of 8 bytes up to byte 231, and the 4-byte shop
// value at 232. Changing the slot count or the slot size moves the value and the total as well.
constexpr size_t kShopListBytes = 236;
constexpr size_t kPricePageBytes = 176;
constexpr size_t kHeaderOnlyBytes = 12;
constexpr size_t kShopItemSoldBytes = 20;
constexpr size_t kShopListSlotsAt = 16;
constexpr size_t kShopListValueAt = 232;
constexpr int kShopListSlots = 27;
constexpr int32_t kListKindShop = 1;
constexpr int32_t kListKindSkillBooks = 3;
constexpr int32_t kNpcShopGridId = 65694;
constexpr int32_t kSkillBookGridId = 65607;
constexpr int32_t kSkillSellerPanelId = 65602;
constexpr int32_t kFieldShopGridId = 3200011;
constexpr int32_t kNpcShopColumns = 5;
constexpr int32_t kFieldShopColumns = 8;
// Column 4 of row 7 is place 39 in a grid of five columns. The 27 wares end at place 26, so the
// page item does not compete with them.
constexpr int32_t kPageItemColumn = 4;
constexpr int32_t kPageItemRow = 7;
constexpr int16_t kNextPageItem = 4998;
constexpr int16_t kPreviousPageItem = 4999;
constexpr int32_t kSkillBookFirst = 5000;
constexpr int32_t kSkillBooksPerClass = 24;
constexpr int16_t kMovedSkillBook = 5027;
constexpr int kMovedSkillBookSearch = 25;
constexpr int32_t kSkillCaptionIds[3] = {685, 686, 687};
constexpr int32_t kSkillCaptionTexts[4][3] = {{107, 108, 109}, {110, 111, 112}, {113, 114, 115}, {133, 134, 135}};
constexpr uint16_t kMsgShopBuy = 920;
constexpr int32_t kShopBuyBytes = 36;
constexpr int32_t kFieldShopSlotControlFirst = 653;
constexpr int32_t kNoAmountFirst = 2331;
constexpr int32_t kNoAmountLast = 2389;

// Gives null when there is no container, when the id is unknown, or when the control is of another
// class, so callers need a single test.
template <typename T> T* FindIn(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? dynamic_cast<T*>(rScene.m_pControlContainer->FindControl(nId))
                                                 : nullptr;
}

ItemSlot SlotAt(const uint8_t* pBytes) {
    ItemSlot slot{};
    // Copied bytewise because a slot inside a message need not be aligned for its type.
    std::memcpy(&slot, pBytes, sizeof(slot));
    return slot;
}

// A refused place deletes the new control with its copy, so a full or short grid leaks nothing.
SGridControlItem* PlaceCopy(SGridControl* pGrid, const ItemSlot& rSlot, int32_t nColumn, int32_t nRow) {
    auto* pItem = new SGridControlItem(pGrid, new ItemSlot(rSlot), 0.0f, 0.0f, 1);
    if (pGrid->PlaceItem(pItem, nColumn, nRow) == 0) {
        delete pItem;
        return nullptr;
    }
    return pItem;
}

// The shop's amount rule: a stack above 0 shows "%2d" in the corner, except items 2331..2389.
void ShowShopAmount(SGridControlItem* pItem) {
    // Accepts the null of a refused placement, so callers can pass the result of PlaceCopy
    // straight in.
    if (pItem == nullptr) {
        return;
    }
    const int32_t nCode = pItem->GetItemCode();
    const int32_t nAmount = GetItemAmount(*pItem->GetItem());
    // The text is emptied here whatever the amount is. Outside this range an amount of 0 or less
    // leaves the control's text as it was, and an amount of 5 is written with a leading space.
    if (nCode >= kNoAmountFirst && nCode <= kNoAmountLast) {
        pItem->m_Sprite.m_szText[0] = '\0';
        pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
    } else if (nAmount > 0) {
        std::snprintf(pItem->m_Sprite.m_szText, sizeof(pItem->m_Sprite.m_szText), "%2d", nAmount);
        pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
    }
}

// The grid's click code knows the two page items by their codes (4998 asks for the next page).
void PlacePageItem(SGridControl* pGrid, int16_t nCode) {
    ItemSlot page{};
    page.m_nItemCode = nCode;
    PlaceCopy(pGrid, page, kPageItemColumn, kPageItemRow);
}

// Works on a local copy of the slots because one book may change places before the grid is filled.
// Without the grid nothing happens at all: the captions stay and the window is not opened.
void FillSkillBookList(KXFieldScene& rScene, const uint8_t* pMessage) {
    auto* pGrid = FindIn<SGridControl>(rScene, kSkillBookGridId);
    if (pGrid == nullptr) {
        return;
    }
    pGrid->Clear();
    ItemSlot aSlots[kShopListSlots];
    for (int i = 0; i < kShopListSlots; ++i) {
        aSlots[i] = SlotAt(pMessage + kShopListSlotsAt + size_t(i) * sizeof(ItemSlot));
    }
    // Integer division of a negative difference rounds towards zero, like the seller's class rule.
    const int32_t nClass = (int32_t(aSlots[0].m_nItemCode) - kSkillBookFirst) / kSkillBooksPerClass;
    // The first slot decides the captions: codes 5000 to 5023 give class 0 and 5072 to 5095 give
    // class 3. An empty first slot with code 0 gives -208, so the captions keep their earlier
    // texts.
    if (nClass >= 0 && nClass <= 3) {
        for (int k = 0; k < 3; ++k) {
            if (auto* pCaption = FindIn<SText>(rScene, kSkillCaptionIds[k]); pCaption != nullptr) {
                pCaption->SetText(GetStringById(kSkillCaptionTexts[nClass][k], ""), 0);
            }
        }
    }
    // Moves the book two places back and the two behind it forward, so the order A, B, C becomes
    // B, C, A. The search stops at index 24 because the swaps reach i + 2, and 26 is the last
    // slot. Without the break the loop would meet the same book again and carry it further.
    for (int i = 0; i < kMovedSkillBookSearch; ++i) {
        if (aSlots[i].m_nItemCode == kMovedSkillBook) {
            std::swap(aSlots[i], aSlots[i + 1]);
            std::swap(aSlots[i + 1], aSlots[i + 2]);
            break;
        }
    }
    for (int i = 0; i < kShopListSlots; ++i) {
        if (aSlots[i].m_nItemCode > 0) {
            // Each run of nine slots takes three rows of four, four and one. Slots 0 to 3 fill row
            // 0, slots 4 to 7 fill row 1, and slot 8 stands alone in column 0 of row 2. Slot 9
            // then starts row 3: 9 / 9 + (9 - 1) / 4 is 3.
            PlaceCopy(pGrid, aSlots[i], (i % 9) % 4, i / 9 + (i - i / 9) / 4);
        }
    }
    // If the panel is already visible, its content has just been replaced and the show call is
    // skipped.
    if (auto* pPanel = FindIn<SControl>(rScene, kSkillSellerPanelId); pPanel == nullptr || pPanel->IsVisible() == 0) {
        rScene.ShowSkillShopWindow();
    }
}

void FillShopGrid(KXFieldScene& rScene, const uint8_t* pMessage) {
    // The click mark is used up here and turned into the open mark, so a later list from an
    // ordinary merchant does not inherit it.
    if (rScene.m_bSpecialMerchantClicked == 1) {
        rScene.m_bSpecialMerchantClicked = 0;
        rScene.m_bSpecialShopOpen = 1;
    }
    if (auto* pGrid = FindIn<SGridControl>(rScene, kNpcShopGridId); pGrid != nullptr) {
        pGrid->Clear();
        for (int i = 0; i < kShopListSlots; ++i) {
            const ItemSlot slot = SlotAt(pMessage + kShopListSlotsAt + size_t(i) * sizeof(ItemSlot));
            if (slot.m_nItemCode > 0) {
                // Places follow the slot index, so an empty slot leaves a gap and does not pull
                // later wares forward. Slot 7 goes to column 2 of row 1.
                ShowShopAmount(PlaceCopy(pGrid, slot, i % kNpcShopColumns, i / kNpcShopColumns));
            }
        }
        PlacePageItem(pGrid, kNextPageItem);
    }
    // The value is stored and the window shown even when the grid was not found.
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_nShopValue = static_cast<int32_t>(GetMsgU32(pMessage, kShopListValueAt));
    }
    rScene.ShowNpcShopWindow(1);
}

} // namespace

int32_t KXFieldScene::OnReceiveNpcShopList(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kShopListBytes)) {
        return 1;
    }
    // Any kind other than 1 or 3 is ignored without opening a window, and the message still counts
    // as handled.
    const auto nKind = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    if (nKind == kListKindShop) {
        FillShopGrid(*this, pMessage);
    } else if (nKind == kListKindSkillBooks) {
        FillSkillBookList(*this, pMessage);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveNpcShopList6095(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kShopListBytes)) {
        return 1;
    }
    if (auto* pGrid = FindIn<SGridControl>(*this, kNpcShopGridId); pGrid != nullptr) {
        // In this message bytes 12 to 15 hold the grid's owner value and not a list kind, so the
        // wares are filled in without a kind test.
        pGrid->m_nOwnerValue = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    }
    FillShopGrid(*this, pMessage);
    return 1;
}

int32_t KXFieldScene::OnReceiveNpcShopPage(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kPricePageBytes)) {
        return 1;
    }
    // The tooltips price only the page's items and purchases go to the own id while it is shown.
    m_bPagedShop = 1;
    // Cleared before the grid is looked up, so no code of an earlier page survives, not even when
    // the grid is missing.
    std::memset(g_FieldItemState.m_aPagedShopEntries, 0, sizeof(g_FieldItemState.m_aPagedShopEntries));
    if (auto* pGrid = FindIn<SGridControl>(*this, kNpcShopGridId); pGrid != nullptr) {
        pGrid->Clear();
        for (int i = 0; i < kPricePageEntries; ++i) {
            const uint8_t* pEntry = pMessage + 16 + size_t(i) * kPricePageEntryBytes;
            const ItemSlot slot = SlotAt(pEntry + 4);
            // The index still advances over an empty entry, so entry i and grid place i stay
            // matched.
            if (slot.m_nItemCode <= 0) {
                continue;
            }
            // The code is recorded only once the item has really been placed. A refused one leaves
            // its entry at 0, so the table does not name an item the grid does not show.
            if (SGridControlItem* pItem = PlaceCopy(pGrid, slot, i % kNpcShopColumns, i / kNpcShopColumns)) {
                g_FieldItemState.m_aPagedShopEntries[i] = slot.m_nItemCode;
                ShowShopAmount(pItem);
            }
        }
        PlacePageItem(pGrid, kPreviousPageItem);
    }
    ShowNpcShopWindow(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveNpcShopClose(const uint8_t* pMessage) {
    if (CheckMessageSize(pMessage, kHeaderOnlyBytes)) {
        ShowNpcShopWindow(0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveCargoClose(const uint8_t* pMessage) {
    if (CheckMessageSize(pMessage, kHeaderOnlyBytes)) {
        ShowCargoWindow(0);
    }
    return 1;
}

// Closes all three windows without asking which one is open, since the message carries nothing but
// its header.
int32_t KXFieldScene::OnReceiveCloseCraftWindows(const uint8_t* pMessage) {
    if (CheckMessageSize(pMessage, kHeaderOnlyBytes)) {
        ShowEightSlotCombineWindow(0);
        ShowThreeSlotCombineWindow(0);
        ShowItemMixWindow(0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveShopItemSold(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kShopItemSoldBytes)) {
        return 1;
    }
    const auto nShop = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    const auto nSlot = static_cast<int32_t>(GetMsgU32(pMessage, 16));
    // A sale in a shop other than the open one is ignored, and the slot is checked before it
    // becomes a grid place. The field shop has eight columns, so slot 10 is column 2 of row 1.
    if (nShop != int32_t(m_wOpenShopId) || nSlot < 0 || nSlot >= kFieldShopSlots) {
        return 1;
    }
    auto* pGrid = FindIn<SGridControl>(*this, kFieldShopGridId);
    if (pGrid == nullptr) {
        return 1;
    }
    // Deleting the control lets the cursor's hold go with it.
    delete pGrid->TakeItemWithOrigin(nSlot % kFieldShopColumns, nSlot / kFieldShopColumns);
    return 1;
}

void KXFieldScene::SendShopBuy(int32_t nControlId) {
    // The controls are numbered in slot order, so control 653 is slot 0 and 655 is slot 2. An id
    // outside the shop's slots sends nothing, which also protects the two array reads below.
    const int32_t nSlot = nControlId - kFieldShopSlotControlFirst;
    if (nSlot < 0 || nSlot >= kFieldShopSlots) {
        return;
    }
    // Zeroed first, so the bytes that no field covers go out as 0.
    uint8_t m[kShopBuyBytes] = {};
    SetMsgU16(m, 0, uint16_t(kShopBuyBytes));
    SetMsgType(m, kMsgShopBuy);
    SetMsgU16(m, 6, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(m, 12, uint32_t(nSlot));
    SetMsgU16(m, 16, m_wOpenShopId);
    // The request repeats the price, the shop value and the item as this client holds them, next
    // to the slot number. All of them must come from the same slot and the same open shop.
    SetMsgU32(m, 20, uint32_t(m_anFieldShopPrices[nSlot]));
    SetMsgU32(m, 24, uint32_t(m_nOpenShopValue));
    // The item fills bytes 28 to 35, the end of the 36-byte request.
    std::memcpy(m + 28, m_aabyFieldShopItems[nSlot], sizeof(ItemSlot));
    SendGridRequest(m, kShopBuyBytes);
}
