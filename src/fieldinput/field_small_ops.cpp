// Small field operations behind HUD buttons and keys: the camera mode cycle, the chat-mode button pairs,
// the grid mode, the text-entry box's cancel, the attack-all option (921), the status detail switch, the
// value 43761, the scroll macro key, the player menu, the mount potion and the naming item's send (972).
#include <cmath>
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "fieldinput/field_small_ops.h"
#include "fieldinput/field_status_panel.h"
#include "fieldinput/field_window_family.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

using namespace windowfamily;

namespace {

constexpr int32_t kViewToggleButtonId = 308;
constexpr int32_t kAttackAllButtonId = 306;
constexpr int32_t kOption921ButtonId = 65786;
// The camera's rest distance (its start zoom distance).
constexpr float kDefaultCameraDistance = 5.5f;
constexpr uint16_t MSG_FieldRequest921 = 921;
constexpr uint16_t MSG_FieldValue43761 = 43761;
constexpr int32_t kTextEntryFieldId = 65889;
constexpr int32_t kChatInputId = 65671;
// A storage page is five columns wide, so 40 slots make eight rows.
constexpr int32_t kStoragePageSlots = 40;
constexpr int kMountSlot = 14;
constexpr uint32_t kMountPotionSpacingMs = 10500;
constexpr int32_t kMountPotions[3] = {3315, 3316, 3317};
constexpr int32_t kNameTooShortText = 15;
constexpr int32_t kNameTooLongText = 16;
constexpr int32_t kNameRefusedText = 17;
constexpr uint32_t kNameNoticeMs = 2000;
constexpr int32_t kPlayerMenuText = 60;
constexpr uint32_t kPlayerMenuSpacingMs = 500;
constexpr int32_t kPlayerMenuWindowId = 640;
constexpr int32_t kPlayerMenuExtraId = 916;
constexpr int32_t kPlayerMenuNameId = 645;
constexpr int32_t kPlayerMenuShown[] = {642, 641, 643, 620};
constexpr int32_t kPlayerMenuHidden[] = {816, 817, 862, 863, 639, 621, 622, 623, 912, 913, 914, 915};

#pragma pack(push, 1)
// Packing to one byte and the size check below fix the layout that is sent: a 12-byte header
// followed by the 4-byte value.
struct MsgFieldValue16 {
    MsgHeader m_header;
    int32_t m_nValue;
};
#pragma pack(pop)
static_assert(sizeof(MsgFieldValue16) == 16);

// Without an object manager the messages go out with id 0.
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

void SendValue(uint16_t wType, int32_t nValue) {
    MsgFieldValue16 msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = wType;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nValue = nValue;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Flips one chat button; the partner (when any) shows the opposite.
void FlipChatButton(KXFieldScene& rScene, int32_t nId, int32_t nPartnerId) {
    auto* pButton = dynamic_cast<SButton*>(Find(rScene, nId));
    // Without the first button the partner is left alone too, because its state is derived from
    // the first one.
    if (pButton == nullptr) {
        return;
    }
    // The chat filter and the field start use the selected state: a chat button's "pressed" is that one.
    pButton->SetSelected(pButton->m_bSelected != 0 ? 0 : 1);
    pButton->Refresh();
    if (auto* pPartner = dynamic_cast<SButton*>(Find(rScene, nPartnerId))) {
        pPartner->SetSelected(pButton->m_bSelected != 0 ? 0 : 1);
        pPartner->Refresh();
    }
}

// Looks for the byte pair A1 A1 on character boundaries. In B0 A1 A1 B1 the two middle bytes
// belong to different characters, so the result is false. Reading sz[i + 1] stays within the
// string, since at the last character it is the terminator.
bool IsDoubleByteBlank(const char* sz) {
    for (size_t i = 0; sz[i] != 0; ++i) {
        const auto by = uint8_t(sz[i]);
        if (by == 0xA1 && uint8_t(sz[i + 1]) == 0xA1) {
            return true;
        }
        // A lead byte takes its trail byte with it, so that a trail 0xA1 never pairs with the next lead.
        if (by >= 0x81 && sz[i + 1] != 0) {
            ++i;
        }
    }
    return false;
}

} // namespace

void KXFieldScene::CycleCameraMode() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (m_bCameraLocked != 0) {
        return;
    }
    // The modes run 0, 1, 2 and back to 0. With m_bCameraSkipMode1 set, mode 1 is replaced by 2 at
    // once, which leaves 0 and 2.
    m_nCameraMode = m_nCameraMode + 1 > 2 ? 0 : m_nCameraMode + 1;
    if (m_bCameraSkipMode1 == 1 && m_nCameraMode == 1) {
        m_nCameraMode = 2;
    }
    // Without a camera the mode still advances and the flags and the button below are still
    // updated; only the view values are skipped.
    if (pCamera != nullptr) {
        if (m_nCameraMode == 2) {
            pCamera->m_fPitch = 0.1f;
            pCamera->m_fDistance = 3.5f;
            pCamera->m_fZoomDistance = 3.5f;
            pCamera->m_fYaw = float(M_PI);
        } else {
            const TreeNode* pFocus = pCamera->GetFocus();
            const auto* pHuman = dynamic_cast<const KXHuman*>(pFocus);
            // The position array holds X, Y, Z, while the focus point keeps Z at index 1; hence
            // the different indices for the same axis.
            const float fX = pHuman != nullptr ? pHuman->m_afPosition[0] : pCamera->m_afFocusPoint[0];
            const float fZ = pHuman != nullptr ? pHuman->m_afPosition[2] : pCamera->m_afFocusPoint[1];
            const int32_t nCellX = int32_t(fX / 128.0f);
            const int32_t nCellY = int32_t(fZ / 128.0f);
            // Cells are 128 units wide: X 3600 gives 28.125, cut to cell 28. This is the same
            // rectangle, 27 to 30 by 21 to 24, that AdjustSkyState treats specially.
            const bool bHall = nCellX >= 27 && nCellX <= 30 && nCellY >= 21 && nCellY <= 24;
            pCamera->m_fPitch = bHall ? -0.6411414f : -0.77f;
            pCamera->m_fYaw = bHall ? 1.013417f : 0.8014267f;
            // This branch handles modes 0 and 1: 5.5 for the first, 11 for the second.
            const float fDistance = m_nCameraMode == 0 ? kDefaultCameraDistance : 11.0f;
            pCamera->m_fDistance = fDistance;
            pCamera->m_fZoomDistance = fDistance;
        }
        // The camera keeps no roll and no blend value: both stay at their rest values.
    }
    m_bCameraChanged = 1;
    m_nViewToggle = 0;
    SetButtonSelected(*this, kViewToggleButtonId, 0);
}

void KXFieldScene::ToggleWhisperMode() {
    FlipChatButton(*this, 65680, 65676);
}

void KXFieldScene::ToggleGuildChatMode() {
    FlipChatButton(*this, 65678, 65674);
}

void KXFieldScene::ToggleTradeChatMode() {
    FlipChatButton(*this, 131074, 0);
}

void KXFieldScene::ResetGridMode() {
    m_nPendingGridMode = 0;
    SetEquipmentGridKind(1);
}

void KXFieldScene::CancelPetRename() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    m_pControlContainer->SetFocus(nullptr);
    SetShown(*this, kTextEntryPanelId, 0);
    if (auto* pField = dynamic_cast<SEditableText*>(Find(*this, kTextEntryFieldId))) {
        pField->SetInputText("");
    }
    if (m_nMarkedStorageSlot >= 0 && m_nMarkedStorageSlot < kStorageSlots) {
        // Slot 87 is on page 2 at place 7, which is column 2, row 1.
        const int32_t nPage = m_nMarkedStorageSlot / kStoragePageSlots;
        const int32_t nInPage = m_nMarkedStorageSlot % kStoragePageSlots;
        SGridControl* pGrid = nPage < kFieldBagPages ? m_apCargoGrids[nPage] : nullptr;
        if (SGridControlItem* pItem = pGrid != nullptr ? pGrid->PickItemAt(nInPage % 5, nInPage / 5) : nullptr) {
            pItem->SetHighlighted(0);
        }
    }
    // The mark is dropped even when no grid or item was found, so a later cancel does not act on
    // an old slot.
    m_nMarkedStorageSlot = -1;
    // The focus was cleared at the start; with the chat always open it goes back to the chat
    // input.
    if (g_bChatAlwaysOpen != 0) {
        if (SControl* pChat = Find(*this, kChatInputId)) {
            m_pControlContainer->SetFocus(pChat);
        }
    }
}

void KXFieldScene::ToggleOption921() {
    g_bAttackAllMode = g_bAttackAllMode != 0 ? 0 : 1;
    m_nOption921 = g_bAttackAllMode;
    // The stored button pointer is preferred; the search by id is the fallback while it is null.
    auto* pButton =
        m_pOption921Button != nullptr ? m_pOption921Button : dynamic_cast<SButton*>(Find(*this, kOption921ButtonId));
    if (pButton != nullptr) {
        // The two buttons show opposite things: this one is selected while the mode is off, the
        // one set at the end is selected while it is on.
        pButton->SetSelected(g_bAttackAllMode != 0 ? 0 : 1);
        pButton->Refresh();
    }
    SendValue(MSG_FieldRequest921, g_bAttackAllMode);
    SetButtonSelected(*this, kAttackAllButtonId, g_bAttackAllMode);
}

void KXFieldScene::ToggleStatusDetail() {
    const KXHuman* pOwn = m_pMyHuman;
    if (pOwn == nullptr || pOwn->m_bMounted != 1) {
        return;
    }
    const int32_t nKind = pOwn->m_nMountModelType;
    // Kinds 31, 39 and 40 qualify with any model number, kind 20 with any except 7. On other
    // mounts the switch is ignored and the flag keeps its value.
    const bool bDetailMount =
        nKind == 31 || nKind == 40 || nKind == 39 || (nKind == 20 && pOwn->m_sMountModelNumber != 7);
    if (!bDetailMount) {
        return;
    }
    g_bStatusDetail = g_bStatusDetail != 0 ? 0 : 1;
    RefreshStatusPanel(0);
}

void KXFieldScene::SendFieldValue43761(int32_t nValue) {
    SendValue(MSG_FieldValue43761, nValue);
}

int32_t KXFieldScene::OnScrollMacroKey(int32_t nChar) {
    // The result tells the caller whether the key was used: 1 for either case of the letter, 0 for
    // the rest.
    if (nChar != 'a' && nChar != 'A') {
        return 0;
    }
    ToggleScrollMacroWindow();
    return 1;
}

void KXFieldScene::EmptyHook() {}

void KXFieldScene::OpenPlayerMenu(uint32_t uNow) {
    KXHuman* pTarget = m_pPickedHuman;
    // A player character whose own menu flag (the state the picking and the skill targets read) is 1.
    if (pTarget == nullptr || pTarget->m_nValue < 1 || pTarget->m_nValue > 1000 || pTarget->m_nPickState != 1) {
        return;
    }
    // The opened flag lets the first call through whatever the clock says. After that, calls less
    // than 500 ms after the last opening are dropped; the unsigned difference stays correct when
    // the clock wraps.
    if (m_bPlayerMenuOpened != 0 && uNow - m_dwPlayerMenuTime < kPlayerMenuSpacingMs) {
        return;
    }
    // The id is kept besides the pointer stored further down, so the target can also be named by
    // number.
    m_nPlayerMenuTargetId = pTarget->m_nValue;
    FormatDataText(m_szPlayerMenuText, sizeof(m_szPlayerMenuText), GetStringById(kPlayerMenuText, "%s"), "%s",
                   pTarget->m_szName);
    // The label stays empty: the prepared text is kept for the menu's lines.
    if (auto* pName = dynamic_cast<SText*>(Find(*this, kPlayerMenuNameId))) {
        pName->SetText("", 0);
    }
    for (int32_t nId : kPlayerMenuShown) {
        SetShown(*this, nId, 1);
    }
    for (int32_t nId : kPlayerMenuHidden) {
        SetShown(*this, nId, 0);
    }
    ShowGuildPanelPage(0);
    m_pMenuTarget = pTarget;
    SetShown(*this, kPlayerMenuWindowId, 1);
    SetShown(*this, kPlayerMenuExtraId, 1);
    m_dwPlayerMenuTime = uNow;
    m_bPlayerMenuOpened = 1;
}

bool UseMountHpPotion(KXFieldScene& rScene, SGridControl* const (&apBags)[kFieldBagPages], uint32_t uNow,
                      uint32_t& rLastUse) {
    if (g_pObjectManager == nullptr) {
        return false;
    }
    // The mount is an item in equipment slot 14, and both its maximum life and its current share
    // are read from that slot.
    const ItemSlot& rMount = g_pObjectManager->m_OwnCharacter.m_aEquipment[kMountSlot];
    return UseMountPotionForShare(rScene, GetPetMaxHp(rMount), GetPetHpShare(GetPetData(rMount)), apBags, uNow,
                                  rLastUse);
}

// This lives outside the scene object and is passed on by reference, so the spacing holds from one
// call to the next.
uint32_t g_dwLastMountPotionTime = 0;

bool KXFieldScene::UseMountPotion() {
    return UseMountHpPotion(*this, m_apBagGrids, GetGameTimeNow(), g_dwLastMountPotionTime);
}

// Sends at most one potion use per call and returns true only when it did. The item is not taken
// out of the grid here.
bool UseMountPotionForShare(KXFieldScene& rScene, int32_t nMaxHp, int nShare,
                            SGridControl* const (&apBags)[kFieldBagPages], uint32_t uNow, uint32_t& rLastUse) {
    // Shares 1 to 30 go on. At 0 or below and from 31 up no potion is used.
    if (nMaxHp <= 0 || nShare <= 0 || nShare >= 31) {
        return false;
    }
    // A last use of 0 means none so far and skips the spacing. Otherwise 10500 ms must have
    // passed, counted by an unsigned difference that survives a clock wrap.
    if (rLastUse != 0 && uNow - rLastUse < kMountPotionSpacingMs) {
        return false;
    }
    // A mount at a third of its life or less takes the strongest potion first.
    const bool bLow = nShare * 100 < 930;
    for (int i = 0; i < 3; ++i) {
        // Share 9 gives 900, below 930, so the order is 3317, 3316, 3315. Share 10 gives 1000 and
        // the order starts at 3315. All pages are searched for one code before the next code is
        // tried.
        const int32_t nCode = kMountPotions[bLow ? 2 - i : i];
        for (int32_t nPage = 0; nPage < kFieldBagPages; ++nPage) {
            SGridControl* pGrid = apBags[nPage];
            if (pGrid == nullptr) {
                continue;
            }
            for (int32_t r = 0; r < 6; ++r) {
                for (int32_t c = 0; c < 5; ++c) {
                    SGridControlItem* pItem = pGrid->PickItemAt(c, r);
                    if (pItem == nullptr || pItem->GetItemCode() != nCode) {
                        continue;
                    }
                    MsgUseItem msg{};
                    msg.m_header.m_wSize = sizeof(msg);
                    msg.m_header.m_wType = MSG_UseItem;
                    msg.m_header.m_wId = OwnClientId();
                    msg.m_nSourcePlace = 1;
                    // A bag page has 6 rows of 5, so 30 slots: page 1, row 2, column 3 gives 30 +
                    // 10 + 3 = 43.
                    msg.m_nSourceSlot = nPage * 30 + r * 5 + c;
                    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
                    // The time is written only after a send, so a search that finds no potion does
                    // not start the waiting time.
                    rLastUse = uNow;
                    (void)rScene;
                    return true;
                }
            }
        }
    }
    return false;
}

void KXFieldScene::SendPetRename() {
    const uint32_t uNow = GetGameTimeNow();
    auto* pField = dynamic_cast<SEditableText*>(Find(*this, kTextEntryFieldId));
    // A missing text field counts as an empty name and ends in the too-short notice.
    const char* szName = pField != nullptr ? pField->GetText() : "";
    if (szName == nullptr) {
        szName = "";
    }
    const size_t n = std::strlen(szName);
    int32_t nRefusal = 0;
    // The length is counted in bytes and 4 to 12 are accepted, so a name of two-byte characters
    // can have at most six of them.
    if (n <= 3) {
        nRefusal = kNameTooShortText;
    } else if (n >= 13) {
        nRefusal = kNameTooLongText;
    } else if (!IsValidCharacterName(szName) || IsDoubleByteBlank(szName)) {
        nRefusal = kNameRefusedText;
    }
    // A refusal leaves before the message is built, so nothing is sent and the item stays in the
    // bag.
    if (nRefusal != 0) {
        ShowNotice(GetStringById(nRefusal, ""), kNameNoticeMs);
        return;
    }
    const char* szFiltered = FilterText(szName);
    MsgFieldRequest972 msg{};
    // The stored message serves as the template: fields not overwritten below, such as the bag
    // slot, go out as they were prepared.
    std::memcpy(&msg, m_PetRenameMessage, sizeof(msg));
    // Column and row must be read before the two fields are reused for the own position below;
    // afterwards the item's place in the grid would be lost.
    const int32_t nColumn = msg.m_nColumn;
    const int32_t nRow = msg.m_nRow;
    const int32_t nSlot = msg.m_nBagSlot;
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_FieldRequest972;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nColumn = int16_t(m_pMyHuman != nullptr ? int32_t(m_pMyHuman->m_afPosition[0]) : 0);
    msg.m_nRow = int16_t(m_pMyHuman != nullptr ? int32_t(m_pMyHuman->m_afPosition[2]) : 0);
    std::memset(msg.m_szText, 0, sizeof(msg.m_szText));
    // The copy stops one byte short of the buffer, which was just zeroed, so a long text is cut
    // but still ends with a terminator.
    std::strncpy(msg.m_szText, szFiltered != nullptr ? szFiltered : szName, sizeof(msg.m_szText) - 1);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    m_dwPetRenameTime = uNow;
    if (g_pEventTranslator != nullptr) {
        g_pEventTranslator->m_nRightPressConsumed = 1;
    }
    // The item is on the page of its bag slot; a slot from outside the bag names no grid item.
    if (nSlot >= 0 && nSlot < kInventorySlots && nColumn >= 0 && nColumn < 5 && nRow >= 0 && nRow < 6) {
        SGridControl* pGrid = m_apBagGrids[GetBagSlotPage(nSlot)];
        if (SGridControlItem* pItem = pGrid != nullptr ? pGrid->TakeItemAt(nColumn, nRow) : nullptr) {
            // The cursor may still be carrying this item. The drag has to end before the delete,
            // or the cursor would keep a pointer to freed memory.
            if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
                g_pCursor->EndDrag();
            }
            delete pItem;
        }
    }
    RefreshStatusPanel(0);
    // The slot record is emptied apart from the grid item, without waiting for an answer. It needs
    // a valid slot but no valid column or row, so it is cleared even when no grid item was found.
    if (nSlot >= 0 && nSlot < kInventorySlots && g_pObjectManager != nullptr) {
        g_pObjectManager->m_OwnCharacter.m_aInventory[nSlot] = ItemSlot{};
    }
}
