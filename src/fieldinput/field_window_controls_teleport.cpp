// The shared teleport list window's rows, OK and cancel: a server teleport list, the quest subjects' travel,
// or the destination of an item use that leaves the game (942) and sends its use (883) 5000 ms later.
#include <cstdio>
#include <cstring>

#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_teleport_list.h"
#include "field/field_text_tables.h"
#include "fieldinput/field_window_controls.h"
#include "rules/client_log.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"

using namespace windowcontrols;

namespace {

// Serves one list window for three uses, told apart in a fixed order: an open server teleport
// list, then the quest subjects, then a waiting item use. m_PendingUseItemMsg holds that use while
// the player picks a row. On OK, ConfirmTeleportList takes one piece of the item, moves the
// request into m_DeferredUseItemMsg with a time stamp and a flag, and sends only the leave message
// itself. Cancel wipes the pending request, so a later OK finds nothing waiting.
constexpr int32_t kSourceEquipment = 0;
constexpr int32_t kSourceBag = 1;
constexpr int32_t kSourceStorage = 2;

// The mark lies inside the pending message, so zeroing the whole buffer also ends the wait.
bool IsItemUseWaiting(const uint8_t* pPending) {
    return GetMsgU16(pPending, kPendingUseMark) != 0;
}

// -1 without a list box; callers add 1 to store a row, which turns that into 0, no row.
int32_t SelectedTeleportRow(KXFieldScene& rScene) {
    auto* pList = rScene.m_pControlContainer != nullptr
                      ? dynamic_cast<SListBox*>(rScene.m_pControlContainer->FindControl(kTeleportListId))
                      : nullptr;
    return pList != nullptr ? pList->GetSelectedIndex() : -1;
}

// Each source has its own slot limit. An unknown source or a slot out of range changes nothing.
void ClearRecordSlot(int32_t nSource, int32_t nSlot) {
    if (g_pObjectManager == nullptr || nSlot < 0) {
        return;
    }
    ObjectManager& r = *g_pObjectManager;
    if (nSource == kSourceEquipment && nSlot < kEquipmentSlots) {
        r.m_OwnCharacter.m_aEquipment[nSlot] = ItemSlot{};
    } else if (nSource == kSourceBag && nSlot < kInventorySlots) {
        r.m_OwnCharacter.m_aInventory[nSlot] = ItemSlot{};
    } else if (nSource == kSourceStorage && nSlot < kStorageSlots) {
        r.m_aStorage[nSlot] = ItemSlot{};
    }
}

// One piece of the item in bag slot nSlot goes at once; the last piece leaves its grid and its record slot.
void TakeOnePiece(KXFieldScene& rScene, int32_t nSource, int32_t nSlot) {
    if (nSlot < 0 || nSlot >= kInventorySlots) {
        WriteLogLine("Teleport item use with bag slot %d left alone\r\n", nSlot);
        return;
    }
    SGridControl* pGrid = rScene.m_apBagGrids[GetBagSlotPage(nSlot)];
    SGridControlItem* pItem =
        pGrid != nullptr ? pGrid->PickItemAt(GetBagSlotColumn(nSlot), GetBagSlotRow(nSlot)) : nullptr;
    ItemSlot* pSlot = pItem != nullptr ? pItem->GetItem() : nullptr;
    if (pSlot == nullptr) {
        return;
    }
    const int32_t nAmount = GetItemAmount(*pSlot);
    // The stack is edited in place through pSlot and its printed count renewed: 2 pieces become 1,
    // drawn as " 1".
    if (nAmount >= 2) {
        SetItemAmount(*pSlot, nAmount - 1);
        std::snprintf(pItem->m_Sprite.m_szText, sizeof(pItem->m_Sprite.m_szText), "%2d", nAmount - 1);
        pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
        return;
    }
    // The item must leave the grid, and the cursor if it is being carried, before the delete;
    // otherwise they would be left pointing at freed memory.
    pGrid->TakeItemAt(pItem->m_nColumn, pItem->m_nRow);
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
        g_pCursor->EndDrag();
    }
    delete pItem;
    ClearRecordSlot(nSource, nSlot);
}

} // namespace

bool KXFieldScene::OnTeleportListControl(int32_t nControlId, int32_t nValue) {
    switch (nControlId) {
    case kTeleportRowsId:
        // For the server list and the quest subjects a row click stores nothing; OK decides what
        // happens.
        if (IsTeleportWindowOpen() != 0 || m_bQuestSubjectListShown != 0) {
            return true;
        }
        if (IsItemUseWaiting(m_PendingUseItemMsg)) {
            // Rows are stored plus one so that 0 can mean none chosen: row 0 becomes 1.
            SetMsgU16(m_PendingUseItemMsg, kPendingUseRow, uint16_t(nValue + 1));
        } else {
            ShowTeleportListWindow(0, 0);
        }
        return true;
    case kTeleportOkId:
        ConfirmTeleportList();
        return true;
    case kTeleportCancelId:
        ClearTeleportListValue();
        if (m_bQuestSubjectListShown != 0) {
            LoadQuestSubjects(0);
        }
        std::memset(m_PendingUseItemMsg, 0, sizeof(m_PendingUseItemMsg));
        ShowTeleportListWindow(0, 0);
        return true;
    case kTeleportHideId:
        ShowTeleportListWindow(0, 0);
        return true;
    default:
        return false;
    }
}

void KXFieldScene::ConfirmTeleportList() {
    if (IsTeleportWindowOpen() != 0) {
        RequestTeleport(this);
        return;
    }
    if (m_bQuestSubjectListShown != 0) {
        const int32_t nRow = SelectedTeleportRow(*this);
        // Travel needs a selected row and no travel under way. LoadQuestSubjects(0) runs in either
        // case.
        if (nRow >= 0 && m_bTravelInProgress == 0) {
            StartQuestTravel(nRow);
        }
        LoadQuestSubjects(0);
        return;
    }
    uint8_t* pPending = m_PendingUseItemMsg;
    // A row stored by a click is kept; otherwise the list's selection is used, and without one the
    // value stays 0.
    if (GetMsgU16(pPending, kPendingUseRow) == 0) {
        SetMsgU16(pPending, kPendingUseRow, uint16_t(SelectedTeleportRow(*this) + 1));
    }
    // Without an item use waiting there is nothing to leave the game for.
    if (!IsItemUseWaiting(pPending)) {
        ShowTeleportListWindow(0, 0);
        return;
    }
    // Read out now because the pending buffer is cleared further down, before the function ends.
    const int32_t nSource = int32_t(GetMsgU32(pPending, kPendingUseSource));
    const int32_t nSlot = int32_t(GetMsgU32(pPending, kPendingUseSlot));
    TakeOnePiece(*this, nSource, nSlot);

    const uint32_t uNow = GetGameTimeNow();
    m_nLastUseItemTime = uNow;
    m_nDeferredUseItemTime = StampNotZero(uNow);
    m_bDeferredUseItem = 1;
    uint8_t* pUse = m_DeferredUseItemMsg;
    // Type, source, slot and row are carried over from the pending message. The header gets the
    // current client id, and the cell stays 0, 0 if GetOwnCell fails.
    StartRequest(pUse, kUseItemSize, GetMsgU16(pPending, kPendingUseType),
                 g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(pUse, kPendingUseSource, uint32_t(nSource));
    SetMsgU32(pUse, kPendingUseSlot, uint32_t(nSlot));
    SetMsgU16(pUse, kPendingUseRow, GetMsgU16(pPending, kPendingUseRow));
    int32_t nX = 0;
    int32_t nY = 0;
    if (GetOwnCell(&nX, &nY)) {
        SetMsgU16(pUse, kDeferredUseCellX, uint16_t(int16_t(nX)));
        SetMsgU16(pUse, kDeferredUseCellY, uint16_t(int16_t(nY)));
    }
    // Cleared after its last read. A second OK then finds no mark and just hides the window, so
    // the item is not taken again.
    std::memset(pPending, 0, sizeof(m_PendingUseItemMsg));

    uint8_t abyLeave[kLeaveGameSize];
    // StartRequest zeroes the buffer, which is why it is declared without an initialiser.
    StartRequest(abyLeave, kLeaveGameSize, MSG_LeaveGame, OwnHumanId(*this));
    SetMsgU32(abyLeave, 12, 1);
    SendGameMessage(abyLeave, kLeaveGameSize);
    ShowTeleportListWindow(0, 0);
}
