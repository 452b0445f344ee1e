// Keys that give no character, or whose meaning does not follow the keyboard layout: Escape during the
// exit countdown, the function keys, Insert, the return item on F11, the keypad emotes and the chat
// list's paging.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_wing.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/core_messages.h"
#include "core/sound_manager.h"
#include "field/exit_countdown.h"
#include "field/field_bindings.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_scroll_bar.h"

namespace {

// These are Windows virtual-key codes. F1 to F4 and keypad 0 to 9 are unbroken runs, which the
// range tests and subtractions below depend on.
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyPageUp = 33;
constexpr int32_t kKeyPageDown = 34;
constexpr int32_t kKeyInsert = 45;
constexpr int32_t kKeyPad0 = 96;
constexpr int32_t kKeyPad9 = 105;
constexpr int32_t kKeyF1 = 112;
constexpr int32_t kKeyF4 = 115;
constexpr int32_t kKeyF11 = 122;

constexpr uint32_t kInputLockMs = 6000;
constexpr uint32_t kKeypadSpacingMs = 500;
constexpr int kBagPageRows = 6;
constexpr int kReturnItemAbility = 38;
constexpr int32_t kReturnItemKind = 11;
constexpr int32_t kBagTabFirst = 67076;
constexpr int32_t kBagTabCurrentPicture = 527;
constexpr int32_t kBagTabOtherPicture = 528;
constexpr int32_t kSoundReturnItem = 54;
constexpr int32_t kPagedListWindowId = 669;
constexpr int32_t kPagedListId = 670;
constexpr int32_t kChatListId = 65667;

constexpr uint16_t kChatCommandSize = 288;
constexpr uint16_t kUseItemSize = 36;
constexpr uint16_t kObjectEmoteSize = 20;
constexpr uint16_t kMsgChatCommand = 820;
constexpr uint16_t kMsgUseItem = 883;
constexpr uint16_t kMsgObjectEmote = 874;

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// Clears the whole buffer before writing the header, so a field the caller leaves alone goes out
// as 0. The buffer must hold at least wSize bytes, and callers write their own fields from offset
// 12 on, after this call.
void StartMessage(uint8_t* p, uint16_t wSize, uint16_t wType, uint16_t wId) {
    std::memset(p, 0, wSize);
    SetMsgU16(p, 0, wSize);
    SetMsgType(p, wType);
    SetMsgId(p, wId);
}

// Both bounds are strict: a step fraction of exactly 0 counts as standing on a point, and 0.9 or
// more counts as arrived. With no character the answer is false.
bool IsBetweenRoutePoints(const KXHuman* pOwn) {
    return pOwn != nullptr && pOwn->m_fStepFraction > 0.0f && pOwn->m_fStepFraction < 0.9f;
}

// The motions a keypad emote may not interrupt (sitting down and standing, and the two lying poses).
bool IsEmoteBlockingMotion(int32_t nMotion) {
    return nMotion == 13 || nMotion == 15 || nMotion == 25 || nMotion == 27;
}

} // namespace

bool KXFieldScene::IsFieldInputLocked(uint32_t uNow) const {
    // Each time blocks the 6000 ms that follow it; a time of 0 therefore blocks the clock's first 6000 ms.
    const uint32_t auTimes[] = {g_dwLeaveRequestTime, m_nLogoutTime,         m_nReconnectLeaveTime,
                                m_nReturnPortalTime,  m_nTimedSkillTime,     m_nDeferredUseItemTime,
                                m_nRelocateTime,      m_nKingdomCommandTime};
    for (uint32_t uTime : auTimes) {
        // One recent time is enough to lock. A time of 10000 locks up to 15999, and at 16000 it no
        // longer counts.
        if (uNow < uTime + kInputLockMs) {
            return true;
        }
    }
    return false;
}

// Returns 1 when the key is used up and 0 when it may go on. The tests run from the most general
// to the field's own keys, and the first one that takes the key ends the chain.
int KXFieldScene::OnKeyDownEvent(int32_t nKey) {
    // Tested ahead of the input lock, so Escape can still stop the countdown while other keys are
    // blocked. When nothing was cancelled, Escape runs through the tests below like another key.
    if (nKey == kKeyEscape && CancelExitCountdown() != 0) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    if (IsFieldInputLocked(uNow)) {
        return 1;
    }
    if (OfferKeyToWingEditor(nKey)) {
        return 1;
    }
    if (KXScene::OnKeyDownEvent(nKey) == 1) {
        return 1;
    }
    // The || stops at the first handler that takes the key, so the order decides which one wins if
    // two could use it.
    if (OnActivityCenterKey(nKey) || OnPetBreedingKey(nKey) || OnMercenaryKey(nKey)) {
        return 1;
    }
    if (nKey == kKeyInsert) {
        uint8_t aby[kChatCommandSize];
        StartMessage(aby, kChatCommandSize, kMsgChatCommand, OwnClientId());
        // No terminator is copied; the zeroed buffer already supplies the 0 after the four
        // letters.
        std::memcpy(aby + 12, "time", 4);
        SendGameMessage(aby, kChatCommandSize);
        return 0;
    }
    if (nKey >= kKeyF1 && nKey <= kKeyF4) {
        // F1 gives page 0 and F4 (115 - 112) gives page 3.
        ShowBagPageByKey(nKey - kKeyF1);
        return 0;
    }
    // F11 is used up even when UseReturnItem refuses or finds no item.
    if (nKey == kKeyF11) {
        UseReturnItem(uNow);
        return 1;
    }
    if (nKey >= kKeyPad0 && nKey <= kKeyPad9) {
        return OnKeypadEmote(nKey);
    }
    if (nKey == kKeyPageUp || nKey == kKeyPageDown) {
        ScrollChatListByKey(nKey == kKeyPageUp);
        return 1;
    }
    return 0;
}

// Makes one bag page current: opens the inventory if needed, swaps the grids, then repaints the
// tabs. The range check comes first because nPage indexes m_apBagGrids.
void KXFieldScene::ShowBagPageByKey(int32_t nPage) {
    if (nPage < 0 || nPage >= kFieldBagPages) {
        return;
    }
    SControl* pInventory = m_pControlContainer->FindControl(windowfamily::kInventoryWindowId);
    // Toggled only when hidden, so pressing a page key with the inventory open changes the page
    // and does not close the window.
    if (pInventory != nullptr && pInventory->IsVisible() == 0) {
        ToggleInventory();
    }
    // Hiding every grid first means the old page need not be known, and at most one of them is
    // shown afterwards.
    for (SGridControl* pGrid : m_apBagGrids) {
        if (pGrid != nullptr) {
            pGrid->SetVisible(0);
        }
    }
    m_pCurrentBagGrid = m_apBagGrids[nPage];
    if (m_pCurrentBagGrid != nullptr) {
        m_pCurrentBagGrid->SetVisible(1);
    }
    for (int32_t i = 0; i < kFieldBagPages; ++i) {
        if (auto* pTab = dynamic_cast<SPanel*>(m_pControlContainer->FindControl(kBagTabFirst + i))) {
            pTab->SetPicture(i == nPage ? kBagTabCurrentPicture : kBagTabOtherPicture);
        }
    }
    RefreshBagExtensionTabs();
}

// Finds the first return item in the bag, asks the server to leave, prepares the use message for
// later and takes one item off the local bag at once. It shares its 500 ms spacing stamp with the
// keypad emotes, so either one delays the other.
void KXFieldScene::UseReturnItem(uint32_t uNow) {
    if (uNow < m_dwKeypadEmoteTime + kKeypadSpacingMs || m_bTravelInProgress == 1 || IsBetweenRoutePoints(m_pMyHuman)) {
        return;
    }
    SGridControlItem* pFound = nullptr;
    int32_t nSlot = -1;
    // The break below leaves only the column loop; the pFound tests in the two outer loops end the
    // rest of the search. A missing page grid is skipped.
    for (int32_t p = 0; p < kFieldBagPages && pFound == nullptr; ++p) {
        SGridControl* pGrid = m_apBagGrids[p];
        for (int32_t r = 0; pGrid != nullptr && r < kBagPageRows && pFound == nullptr; ++r) {
            for (int32_t c = 0; c < kBagPageColumns; ++c) {
                SGridControlItem* pItem = pGrid->PickItemAt(c, r);
                const ItemSlot* pSlot = pItem != nullptr ? pItem->GetItem() : nullptr;
                if (pSlot != nullptr && GetItemAbility(*pSlot, kReturnItemAbility) == kReturnItemKind) {
                    pFound = pItem;
                    // Turns page, row and column into one running bag slot: page 0, row 0, column
                    // 3 is slot 3, and each further page adds kBagPageSlots.
                    nSlot = p * kBagPageSlots + r * kBagPageColumns + c;
                    break;
                }
            }
        }
    }
    if (pFound == nullptr) {
        return;
    }
    m_dwPortalRequestTime = uNow;
    // IsFieldInputLocked reads this time, so the field's keys and mouse stay locked for the 6000
    // ms after it.
    m_nDeferredUseItemTime = StampNotZero(uNow);
    m_bDeferredUseItem = 1;
    uint8_t abyLeave[kLeaveGameSize];
    StartMessage(abyLeave, kLeaveGameSize, MSG_LeaveGame, m_pMyHuman != nullptr ? uint16_t(m_pMyHuman->m_nValue) : 0);
    SetMsgU32(abyLeave, 12, 1);
    SendGameMessage(abyLeave, kLeaveGameSize);

    // Built in a member and not sent here, because it has to outlast this call. Slot and position
    // are therefore those of the moment the key was pressed.
    uint8_t* pUse = m_DeferredUseItemMsg;
    StartMessage(pUse, kUseItemSize, kMsgUseItem, OwnClientId());
    SetMsgU32(pUse, 12, kPlaceBag);
    SetMsgU32(pUse, 16, uint32_t(nSlot));
    if (m_pMyHuman != nullptr) {
        // The casts drop the fraction, so 1036.7 is written as 1036.
        SetMsgU16(pUse, 28, uint16_t(int16_t(m_pMyHuman->m_fX)));
        SetMsgU16(pUse, 30, uint16_t(int16_t(m_pMyHuman->m_fZ)));
    }

    ItemSlot* pSlot = pFound->GetItem();
    const int32_t nAmount = pSlot != nullptr ? GetItemAmount(*pSlot) : 0;
    // A stack of 5 becomes 4 and its label is redrawn. An amount of 1 or less takes the other
    // branch, where the item goes away entirely.
    if (nAmount > 1) {
        SetItemAmount(*pSlot, nAmount - 1);
        std::snprintf(pFound->m_Sprite.m_szText, sizeof(pFound->m_Sprite.m_szText), "%2d", nAmount - 1);
        pFound->m_Font.SetText(pFound->m_Sprite.m_szText, pFound->m_Sprite.m_dwColor, 0);
    } else {
        // The grid and the cursor must let go of the item before it is deleted, or they would keep
        // a pointer to freed memory.
        if (SGridControl* pGrid = pFound->m_pOwnerGrid; pGrid != nullptr) {
            pGrid->TakeItemWithOrigin(pFound->m_nColumn, pFound->m_nRow);
        }
        if (g_pCursor != nullptr && g_pCursor->m_pCarried == pFound) {
            g_pCursor->EndDrag();
        }
        delete pFound;
        // The character's own inventory record is emptied as well, so it agrees with the grid; the
        // bound keeps the slot inside the array.
        if (g_pObjectManager != nullptr && nSlot < kInventorySlots) {
            g_pObjectManager->m_OwnCharacter.m_aInventory[nSlot] = ItemSlot{};
        }
    }
    PlaySoundById(kSoundReturnItem, 0, 0);
    RefreshStatusPanel(0);
    m_dwKeypadEmoteTime = uNow;
}

// Turns a keypad digit into an emote request. Apart from a key outside the keypad, every path
// returns 1, so a refused digit is used up too.
int32_t KXFieldScene::OnKeypadEmote(int32_t nKey) {
    if (nKey < kKeyPad0 || nKey > kKeyPad9) {
        return 0;
    }
    const SControl* pFocus = m_pControlContainer != nullptr ? m_pControlContainer->m_pFocus : nullptr;
    if (pFocus != nullptr && pFocus->m_nKind == kControlKindEditableText && g_bChatAlwaysOpen == 0) {
        return 1; // the digit belongs to the edit box
    }
    KXHuman* pOwn = m_pMyHuman;
    const uint32_t uNow = GetGameTimeNow();
    // A pending emote other than -1 is still waiting, so a second request is held back until that
    // field is reset.
    if (pOwn == nullptr || pOwn->m_bRiding != 0 || pOwn->m_bDead == 1 || uNow < m_dwKeypadEmoteTime + kKeypadSpacingMs ||
        pOwn->m_nPendingEmote != -1 || IsEmoteBlockingMotion(pOwn->m_nMotion)) {
        return 1;
    }
    // Keys 1 to 8 map straight: 97 - 81 = 16 up to 104 - 81 = 23. Keys 9 and 0 are replaced below.
    int32_t nEmote = nKey - 81;
    // Key 9 switches one pose on and off: 13 starts it, and 25 ends it from motion 24. It is
    // refused in motion 26, which belongs to key 0.
    if (nKey == kKeyPad9) {
        if (pOwn->m_nMotion == 26) {
            return 1;
        }
        nEmote = pOwn->m_nMotion == 24 ? 25 : 13;
    } else if (nKey == kKeyPad0) {
        // The mirror case for key 0: 15 starts the pose, 27 ends it from motion 26, and motion 24
        // refuses it.
        if (pOwn->m_nMotion == 24) {
            return 1;
        }
        nEmote = pOwn->m_nMotion == 26 ? 27 : 15;
    }
    pOwn->m_nPendingEmote = nEmote;
    uint8_t aby[kObjectEmoteSize];
    StartMessage(aby, kObjectEmoteSize, kMsgObjectEmote, OwnClientId());
    SetMsgU16(aby, 12, uint16_t(nEmote));
    SendGameMessage(aby, kObjectEmoteSize);
    m_dwKeypadEmoteTime = uNow;
    m_bSkipNextDigit = 1;
    return 1;
}

void KXFieldScene::ScrollChatListByKey(bool bUp) {
    // The list the player looks at: the paged list while its window is shown, else the chat list; a hidden
    // list is not scrolled.
    SControl* pWindow = m_pControlContainer->FindControl(kPagedListWindowId);
    // A missing paged window counts as hidden, so the chat list is chosen.
    const int32_t nListId = pWindow != nullptr && pWindow->IsVisible() != 0 ? kPagedListId : kChatListId;
    auto* pList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(nListId));
    if (pList == nullptr || pList->m_pScrollBar == nullptr || pList->IsVisible() == 0) {
        return;
    }
    // One scroll step is five rows.
    if (bUp) {
        pList->m_pScrollBar->ScrollUp();
    } else {
        pList->m_pScrollBar->ScrollDown();
    }
}
