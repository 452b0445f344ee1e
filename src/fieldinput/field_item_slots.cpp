// The field scene's handlers of the server's item decisions: a slot cleared, gold or a new bag item, an
// item taken by an owner and a swap between two slots. The record copies and the grid items agree after
// each message.
#include "fieldinput/field_item_slots.h"

#include <array>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "fieldinput/equipment_grid_ids.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// Applies the server's item messages to the own character's record copies and to the grid cells
// that show them. Each handler checks the size, copies the bytes it needs and finds the slot
// through FindItemSlotPlace, which gives the record and, where there is one, the grid cell. The
// old grid item is taken out before the record changes, and a new one is built from the record
// afterwards, so the record decides what is shown. An item taken out belongs to this code, which
// deletes it through DeleteTaken once the cursor has let go. Sounds, the status panel and, where
// needed, the player model follow last.
constexpr int32_t kPageColumns = 5;
constexpr int32_t kPages = 4;
// Item codes below this (face items and the like) are never shown in a grid.
constexpr int16_t kLowestGridCode = 41;
constexpr int32_t kSlotSound = 45;
constexpr int32_t kMoveSound = 31;
constexpr int kBackSlot = 13;
constexpr int kCloakSlot = 15;
// An item whose ability 38 equals 2 is not an item for the bag but an amount of gold, with the
// high byte in ability 36 and the low byte in ability 37.
constexpr int32_t kGoldKindAbility = 38;
constexpr int32_t kGoldKind = 2;
constexpr int32_t kGoldHighAbility = 36;
constexpr int32_t kGoldLowAbility = 37;
constexpr int32_t kOwnerGrid6208 = 6208;
constexpr int32_t kOwnerFreeClass = 3;
constexpr uint32_t kOwnerFreeSkillBit = 1u << 12;
// Byte offset of a 16-bit word inside CharacterRecord, read by OnReceiveMoveItem. It must follow
// any change to that record's layout.
constexpr size_t kRecordGuildWordOffset = 18;
constexpr int32_t kGoldTextIds[] = {65564, 1041};
constexpr int32_t kGoldTextById = 3300069;
constexpr int32_t kGoldLessAmountText = 6408;

// Id 0 means the slot has no grid. A control of another type also gives null through the cast, so
// callers need to test only the pointer.
SGridControl* FindGrid(SControlContainer* pControls, int32_t nId) {
    if (pControls == nullptr || nId == 0) {
        return nullptr;
    }
    return dynamic_cast<SGridControl*>(pControls->FindControl(nId));
}

// Removes the item from its cell and hands it to the caller, who must delete it. The bag asks by
// top-left cell, so a slot merely covered by a larger item does not remove that item.
SGridControlItem* TakeFromGrid(const ItemSlotPlace& r) {
    if (r.pGrid == nullptr) {
        return nullptr;
    }
    return r.bByOrigin ? r.pGrid->TakeItemWithOrigin(r.nColumn, r.nRow) : r.pGrid->TakeItemAt(r.nColumn, r.nRow);
}

// A grid item that left its grid: the cursor lets go of it, then it is deleted.
void DeleteTaken(SGridControlItem* pItem) {
    if (pItem == nullptr) {
        return;
    }
    // Only a drag of this very item ends here, since the cursor would otherwise keep a pointer to
    // a deleted item. A drag of another item goes on.
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
        g_pCursor->EndDrag();
    }
    delete pItem;
}

// Shows the record copy in the slot's grid cell; an item the grid does not take is deleted.
void ShowRecordInGrid(const ItemSlotPlace& r) {
    // An emptied record has code 0, below 41, so a cleared slot simply shows nothing.
    if (r.pGrid == nullptr || r.pRecord == nullptr || r.pRecord->m_nItemCode < kLowestGridCode) {
        return;
    }
    // The grid item gets its own copy of the slot, so later changes to the record do not reach the
    // cell until it is shown again.
    auto* pItem = new SGridControlItem(nullptr, new ItemSlot(*r.pRecord), 0.0f, 0.0f, 1);
    if (r.pGrid->PlaceItem(pItem, r.nColumn, r.nRow) == 0) {
        delete pItem;
    }
}

void EndCursorDrag() {
    if (g_pCursor != nullptr) {
        g_pCursor->EndDrag();
    }
}

// Does nothing for a missing control or one that is not a text, so callers can pass a lookup
// result directly. The number is padded on the left to 10 characters: 1500 gets six spaces in
// front.
void WriteGoldText(SControl* pControl, int32_t nGold) {
    auto* pText = dynamic_cast<SText*>(pControl);
    if (pText == nullptr) {
        return;
    }
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%10d", nGold);
    pText->m_byNumberMode = kNumberModeColoured;
    pText->SetText(szText, 0);
}

} // namespace

// On success the record pointer is always set, while the grid may still be null; callers must
// treat that as a slot that is not shown, not as a failure. The output is reset first, so a
// refused slot leaves no values of an earlier call. The record pointer leads into the object
// manager's own data, so writing through it changes the character.
bool FindItemSlotPlace(SControlContainer* pControls, int32_t nPlace, int32_t nSlot, ItemSlotPlace& rOut) {
    rOut = ItemSlotPlace{};
    if (!IsValidItemSlot(nPlace, nSlot) || g_pObjectManager == nullptr) {
        return false;
    }
    ObjectManager& rManager = *g_pObjectManager;
    switch (nPlace) {
    case kSlotPlaceEquipment:
        rOut.pRecord = &rManager.m_OwnCharacter.m_aEquipment[nSlot];
        // Each equipment slot has its own grid, so column and row stay 0.
        rOut.pGrid = FindGrid(pControls, GetEquipmentGridId(nSlot));
        return true;
    case kSlotPlaceBag: {
        rOut.pRecord = &rManager.m_OwnCharacter.m_aInventory[nSlot];
        const int nPage = GetBagSlotPage(nSlot);
        rOut.pGrid = nPage >= 0 && nPage < kPages ? FindGrid(pControls, kBagPageGridFirst + nPage) : nullptr;
        rOut.nColumn = GetBagSlotColumn(nSlot);
        rOut.nRow = GetBagSlotRow(nSlot);
        rOut.bByOrigin = true;
        return true;
    }
    case kSlotPlaceStorage: {
        rOut.pRecord = &rManager.m_aStorage[nSlot];
        rOut.pGrid = FindGrid(pControls, kCargoPageGridFirst + nSlot / kStoragePageSlots);
        // The slot number is split into a page and a cell on that page, with five cells to a row:
        // cell 7 is column 2, row 1.
        const int32_t nCell = nSlot % kStoragePageSlots;
        rOut.nColumn = nCell % kPageColumns;
        rOut.nRow = nCell / kPageColumns;
        return true;
    }
    default:
        return false;
    }
}

// Empties one slot in both the grid and the record. The drag is ended whatever it carries, before
// the taken item is deleted, so the cursor cannot point at freed memory.
int32_t KXFieldScene::OnReceiveInventorySlotUpdate(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kInventorySlotUpdateMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    std::array<uint8_t, kInventorySlotUpdateMinSize> aCopy;
    std::memcpy(aCopy.data(), pMessage, aCopy.size());
    const auto nPlace = static_cast<int32_t>(GetMsgU32(aCopy.data(), 12));
    const auto nSlot = static_cast<int32_t>(GetMsgU32(aCopy.data(), 16));
    ItemSlotPlace place;
    if (!FindItemSlotPlace(m_pControlContainer.get(), nPlace, nSlot, place)) {
        return 1;
    }
    SGridControlItem* pTaken = TakeFromGrid(place);
    *place.pRecord = ItemSlot{};
    EndCursorDrag();
    DeleteTaken(pTaken);
    if (m_pMyHuman != nullptr) {
        // Copied again from the equipment record whichever slot was cleared, because that slot may
        // have been the back slot itself. It has to come after the record is emptied and before
        // the model is rebuilt.
        m_pMyHuman->m_sBackCode = g_pObjectManager->m_OwnCharacter.m_aEquipment[kBackSlot].m_nItemCode;
    }
    PlaySoundById(kSlotSound, 0, 0);
    RefreshStatusPanel(0);
    RebuildPlayerModel();
    return 1;
}

// Handles two cases with one message: a gold item adds to the character's gold and ignores the
// slot, and any other item goes into the bag slot named at +16. Both end with the same sound and
// panel refresh, but a refused bag slot returns before them.
int32_t KXFieldScene::OnReceiveItemGoldUpdate(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kItemGoldUpdateMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    std::array<uint8_t, kItemGoldUpdateMinSize> aCopy;
    std::memcpy(aCopy.data(), pMessage, aCopy.size());
    const auto nSlot = static_cast<int32_t>(GetMsgU32(aCopy.data(), 16));
    ItemSlot item;
    std::memcpy(&item, aCopy.data() + 20, sizeof(item));
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;

    if (GetItemAbility(item, kGoldKindAbility) == kGoldKind) {
        // The two abilities are the bytes of one amount: 3 and 232 give 3 * 256 + 232 = 1000. The
        // remainder keeps the high part within one byte.
        const int32_t nAmount =
            (GetItemAbility(item, kGoldHighAbility) % 256) * 256 + GetItemAbility(item, kGoldLowAbility);
        // The sum is made unsigned because signed overflow is undefined in C++; the subtraction
        // for the last gold text below does the same.
        const int32_t nGold =
            static_cast<int32_t>(static_cast<uint32_t>(GetRecordGold(rRecord)) + static_cast<uint32_t>(nAmount));
        SetRecordGold(rRecord, nGold);
        if (m_pControlContainer != nullptr) {
            SControlContainer& rControls = *m_pControlContainer;
            for (int32_t nId : kGoldTextIds) {
                WriteGoldText(rControls.FindControl(nId), nGold);
            }
            WriteGoldText(rControls.FindControl(kGoldTextById), nGold);
            // This text shows the gold left after m_nFieldObjectAmount is taken off, while the
            // other three show the full sum.
            WriteGoldText(
                rControls.FindControl(kGoldLessAmountText),
                static_cast<int32_t>(static_cast<uint32_t>(nGold) - static_cast<uint32_t>(m_nFieldObjectAmount)));
        }
    } else {
        ItemSlotPlace place;
        if (!FindItemSlotPlace(m_pControlContainer.get(), kSlotPlaceBag, nSlot, place)) {
            return 1;
        }
        // The record takes the item even when its page is not shown; the cell shows only this item.
        DeleteTaken(TakeFromGrid(place));
        *place.pRecord = item;
        ShowRecordInGrid(place);
    }
    PlaySoundById(kSlotSound, 0, 0);
    RefreshStatusPanel(0);
    return 1;
}

// Removes an item only if the message's owner matches one known here, and only from equipment or
// the bag. The player model is rebuilt for any valid slot, also when nothing was removed.
int32_t KXFieldScene::OnReceiveItemRequest890(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kItemRequest890MinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    std::array<uint8_t, kItemRequest890MinSize> aCopy;
    std::memcpy(aCopy.data(), pMessage, aCopy.size());
    const int32_t nOwner = GetMsgU16(aCopy.data(), 12);
    // Place and slot are read as signed 16-bit numbers, so 0xFFFF is -1 and not 65535. The owner
    // stays unsigned, from 0 to 65535.
    const int32_t nPlace = static_cast<int16_t>(GetMsgU16(aCopy.data(), 14));
    const int32_t nSlot = static_cast<int16_t>(GetMsgU16(aCopy.data(), 16));
    if (!IsValidItemSlot(nPlace, nSlot)) {
        return 1;
    }
    const CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    SGridControl* pGrid6208 = FindGrid(m_pControlContainer.get(), kOwnerGrid6208);
    // Three ways to match: the owner value of the shop grid, that of grid 6208, or an owner of 0
    // for a character of class 3 who has learned the skill at bit 12.
    const bool bOwner =
        (m_pNpcShopGrid != nullptr && nOwner == m_pNpcShopGrid->m_nOwnerValue) ||
        (pGrid6208 != nullptr && nOwner == pGrid6208->m_nOwnerValue) ||
        (nOwner == 0 && rRecord.m_nClass == kOwnerFreeClass && (rRecord.m_dwLearnedMask & kOwnerFreeSkillBit) != 0);
    if (bOwner && (nPlace == kSlotPlaceEquipment || nPlace == kSlotPlaceBag)) {
        ItemSlotPlace place;
        // The result need not be tested: the slot was validated above, the object manager is
        // present, and both places let through here always give a record.
        FindItemSlotPlace(m_pControlContainer.get(), nPlace, nSlot, place);
        SGridControlItem* pTaken = TakeFromGrid(place);
        *place.pRecord = ItemSlot{};
        DeleteTaken(pTaken);
        RefreshStatusPanel(0);
        PlaySoundById(kMoveSound, 0, 0);
        EndCursorDrag();
    }
    RebuildPlayerModel();
    return 1;
}

// Swaps two slots, which may lie in different places, such as bag and storage. Moving into an
// empty slot is the same swap with an empty record.
int32_t KXFieldScene::OnReceiveMoveItem(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kMoveItemMinSize) || g_pObjectManager == nullptr) {
        return 1;
    }
    std::array<uint8_t, kMoveItemMinSize> aCopy;
    std::memcpy(aCopy.data(), pMessage, aCopy.size());
    // Places are signed bytes, slots unsigned: 0xFF is place -1 but slot 255.
    const int32_t nSourcePlace = static_cast<int8_t>(aCopy[12]);
    const int32_t nSourceSlot = aCopy[13];
    const int32_t nTargetPlace = static_cast<int8_t>(aCopy[14]);
    const int32_t nTargetSlot = aCopy[15];
    ItemSlotPlace source;
    ItemSlotPlace target;
    // Both slots must be found before anything is touched, so a bad target cannot leave the source
    // half moved.
    if (!FindItemSlotPlace(m_pControlContainer.get(), nSourcePlace, nSourceSlot, source) ||
        !FindItemSlotPlace(m_pControlContainer.get(), nTargetPlace, nTargetSlot, target)) {
        return 1;
    }
    // The record is swapped first and both cells are shown from it, so a slot without a grid (the face
    // item, a missing page or wing grid) keeps its item.
    SGridControlItem* pSourceItem = TakeFromGrid(source);
    SGridControlItem* pTargetItem = TakeFromGrid(target);
    std::swap(*source.pRecord, *target.pRecord);
    DeleteTaken(pSourceItem);
    DeleteTaken(pTargetItem);
    ShowRecordInGrid(source);
    // When source and target are the same cell, the item was already placed by the call above; a
    // second one would be put onto an occupied cell.
    if (target.pGrid != source.pGrid || target.nColumn != source.nColumn || target.nRow != source.nRow) {
        ShowRecordInGrid(target);
    }

    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    if (m_pMyHuman != nullptr) {
        m_pMyHuman->m_sBackCode = rRecord.m_aEquipment[kBackSlot].m_nItemCode;
        if (nSourceSlot == kCloakSlot && nTargetSlot != kCloakSlot) {
            m_pMyHuman->m_sCloakItem = 0;
        }
    }
    uint16_t wGuildWord = 0;
    // Copied byte by byte because the word is reached by offset, not through a member; this avoids
    // an unaligned or wrongly typed read.
    std::memcpy(&wGuildWord, reinterpret_cast<const uint8_t*>(&rRecord) + kRecordGuildWordOffset, sizeof(wGuildWord));
    if (wGuildWord == 0) {
        g_pObjectManager->m_wOwnGroupSign = 0xFFFF;
    }
    PlaySoundById(kMoveSound, 0, 0);
    EndCursorDrag();
    // Dropped after the swap so that it cannot go on pointing at a grid item deleted above.
    g_pPendingGridItem = nullptr;
    RefreshStatusPanel(0);
    RebuildPlayerModel();
    return 1;
}
