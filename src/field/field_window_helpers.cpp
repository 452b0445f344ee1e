// The crafting windows' resets and combine requests, the bag-extension tabs and the drop request of the
// carried item.
#include "field/field_window_helpers.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_send.h"
#include "core/item_request_buffers.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// Clears and sends the crafting windows' combine requests, refreshes the bag-extension tabs and
// asks the server to drop the item on the cursor. The three-slot and eight-slot requests live in
// g_pObjectManager: a Reset method empties the message, and a Send method checks its materials
// before passing it to SendCombine. The four Reset methods share the same frame: free the lent bag
// items, clear the window's own state, restore the grid kinds. BindWindowHelperControls must have
// run before the three-slot grids and the extension tabs can be reached.
constexpr int kBagPageRows = 6;
constexpr int kRequiredThreeSlotMaterials = 2;
constexpr int kRequiredSixMaterials = 6;
constexpr uint8_t kNoPlacedSlot = 255;
constexpr int32_t kBagTabPictureCurrent = 527;
constexpr int32_t kBagTabPictureOther = 528;
constexpr int32_t kLockedTabPictureCurrent = 548;
constexpr int32_t kLockedTabPictureOther = 549;
constexpr int kEffectEndMonth = 110;
constexpr int kEffectEndDay = 106;

uint16_t OwnId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// The lent bag items show as free again.
void ReleaseHeldBagItems(KXFieldScene& rScene) {
    for (SGridControl* pBag : rScene.m_apBagGrids) {
        if (pBag == nullptr) {
            continue;
        }
        for (int32_t r = 0; r < kBagPageRows; ++r) {
            for (int32_t c = 0; c < kBagPageColumns; ++c) {
                SGridControlItem* pItem = pBag->PickItemAt(c, r);
                // The mark is kept in the sprite colour, so only items with exactly that colour
                // are changed; any other tint stays.
                if (pItem != nullptr && pItem->m_Sprite.m_dwColor == kHeldBagItemMark) {
                    pItem->m_Sprite.m_dwColor = kFreeBagItemMark;
                }
            }
        }
    }
}

void StartRequestOver(ItemCombineMsg& rMsg, uint16_t wType) {
    std::memset(&rMsg, 0, sizeof(rMsg));
    rMsg.m_header.m_wType = wType;
    rMsg.m_header.m_wId = OwnId();
    // Has to follow the zeroing: 0 is a real bag slot, so an empty entry needs 255 instead.
    std::memset(rMsg.m_abyBagSlot, kNoPlacedSlot, sizeof(rMsg.m_abyBagSlot));
}

// The material of cell (0, 0) leaves the grid (and the cursor, when it carries that very item) and is gone.
void DropMaterial(SGridControl* pGrid) {
    if (pGrid == nullptr) {
        return;
    }
    SGridControlItem* pItem = pGrid->TakeItemAt(0, 0);
    if (pItem == nullptr) {
        return;
    }
    // The cursor must let go before the delete, or m_pCarried would point at a destroyed item.
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
        g_pCursor->EndDrag();
    }
    delete pItem;
}

// Crafting windows may leave the grids in another kind. RequestDropCarriedItem derives its source
// place from m_nGridKind, so the normal kinds, 0 for the bag and 1 for equipment, must be back
// once a window is reset.
void RestoreGridKinds(KXFieldScene& rScene) {
    for (SGridControl* pBag : rScene.m_apBagGrids) {
        if (pBag != nullptr) {
            pBag->m_nGridKind = 0;
        }
    }
    rScene.SetEquipmentGridKind(1);
}

bool AnySlotPlaced(const ItemCombineMsg& rMsg) {
    for (int8_t nSlot : rMsg.m_abyBagSlot) {
        // The slots are signed bytes, so an empty one reads as -1; without the cast it would never
        // equal 255 and each request would seem to hold an item.
        if (uint8_t(nSlot) != kNoPlacedSlot) {
            return true;
        }
    }
    return false;
}

// Checks the first nRequired materials only; item code 0 means an empty place.
bool MaterialsPresent(const ItemCombineMsg& rMsg, int nRequired) {
    for (int i = 0; i < nRequired; ++i) {
        if (rMsg.m_aMaterials[i].m_nItemCode == 0) {
            return false;
        }
    }
    return true;
}

// A request without any placed bag slot is dropped silently. The message is not cleared after
// sending; that is left to the matching Reset method.
void SendCombine(ItemCombineMsg& rMsg) {
    if (!AnySlotPlaced(rMsg)) {
        return;
    }
    const int32_t nNpc = g_nLastClickedNpcId;
    // The tail is a plain byte array, so the NPC id is copied in as its first four bytes rather
    // than assigned.
    std::memcpy(rMsg.m_abyTail, &nNpc, sizeof(nNpc));
    SendGameMessage(reinterpret_cast<uint8_t*>(&rMsg), int(sizeof(rMsg)));
}

void ShowMissingMaterial(KXFieldScene& rScene) {
    rScene.ShowNotice(GetStringById(kMissingMaterialText, ""), kMissingMaterialNoticeMs);
}

// Of each code the last pair found among the three, else 0.
int LastEffectValue(const ItemSlot& rSlot, int nCode) {
    int nValue = 0;
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == nCode) {
            nValue = rPair.m_byValue;
        }
    }
    return nValue;
}

void SetControlPicture(SControl* pControl, int32_t nPicture) {
    // The cast yields null for a null control as well as for one that is not a panel, so callers
    // may pass unbound tabs.
    if (auto* pPanel = dynamic_cast<SPanel*>(pControl)) {
        pPanel->SetPicture(nPicture);
    }
}

} // namespace

int32_t g_bCombineNpcFlag = 0;
int32_t g_nLastClickedNpcId = 0;

void KXFieldScene::ResetThreeSlotCombine() {
    ReleaseHeldBagItems(*this);
    if (g_pObjectManager != nullptr) {
        StartRequestOver(g_pObjectManager->m_ThreeSlotCombineMsg, MSG_ThreeSlotCombine);
    }
    for (SGridControl* pGrid : m_apThreeSlotMaterialGrids) {
        DropMaterial(pGrid);
    }
    RestoreGridKinds(*this);
}

void KXFieldScene::ResetEightSlotCombine() {
    ReleaseHeldBagItems(*this);
    if (g_pObjectManager != nullptr) {
        StartRequestOver(g_pObjectManager->m_EightSlotCombineMsg, MSG_EightSlotCombine);
    }
    if (m_pControlContainer != nullptr) {
        for (int i = 0; i < kEightSlotMaterialGrids; ++i) {
            // These grids are looked up by id on each reset instead of being kept like the
            // three-slot ones; an id that is not found or is no grid gives null, which
            // DropMaterial ignores.
            DropMaterial(
                dynamic_cast<SGridControl*>(m_pControlContainer->FindControl(kEightSlotMaterialGridFirst + i)));
        }
    }
    RestoreGridKinds(*this);
}

void KXFieldScene::ResetMissionWindow() {
    ReleaseHeldBagItems(*this);
    m_Mission.Reset();
    RestoreGridKinds(*this);
}

void KXFieldScene::ResetItemMixWindow() {
    ReleaseHeldBagItems(*this);
    m_ItemMix.Reset();
    RestoreGridKinds(*this);
}

void KXFieldScene::SendThreeSlotCombine() {
    if (g_pObjectManager == nullptr) {
        return;
    }
    ItemCombineMsg& rMsg = g_pObjectManager->m_ThreeSlotCombineMsg;
    // Only the first two materials are compulsory; the third may stay empty.
    if (!MaterialsPresent(rMsg, kRequiredThreeSlotMaterials)) {
        ShowMissingMaterial(*this);
        return;
    }
    SendCombine(rMsg);
}

void KXFieldScene::SendEightSlotCombine() {
    if (g_pObjectManager == nullptr) {
        return;
    }
    ItemCombineMsg& rMsg = g_pObjectManager->m_EightSlotCombineMsg;
    // The six-material rule holds only while the flag is 1. Otherwise the request goes straight to
    // SendCombine, which still refuses one with no placed slot.
    if (g_bCombineNpcFlag == 1 && !MaterialsPresent(rMsg, kRequiredSixMaterials)) {
        ShowMissingMaterial(*this);
        return;
    }
    SendCombine(rMsg);
}

void KXFieldScene::RefreshBagExtensionTabs() {
    if (g_pObjectManager == nullptr) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const ItemSlot& rSlot = g_pObjectManager->m_OwnCharacter.m_aBagExtension[i];
        const bool bCurrent = m_abyBagExtensionTabCurrent[i] != 0;
        // Any item other than the extension item counts as a locked page and gets the locked
        // pictures.
        if (rSlot.m_nItemCode != kBagExtensionItem) {
            SetControlPicture(m_apBagExtensionTabs[i], bCurrent ? kLockedTabPictureCurrent : kLockedTabPictureOther);
            continue;
        }
        SetControlPicture(m_apBagExtensionTabs[i], bCurrent ? kBagTabPictureCurrent : kBagTabPictureOther);
        auto* pLabel = dynamic_cast<SText*>(m_apBagExtensionLabels[i]);
        if (pLabel == nullptr) {
            continue;
        }
        const int nMonth = LastEffectValue(rSlot, kEffectEndMonth);
        const int nDay = LastEffectValue(rSlot, kEffectEndDay);
        char szDate[16] = {};
        // The date needs both parts: month 7 and day 4 show as 07/04, and if either is 0 the label
        // is set to an empty text.
        if (nMonth != 0 && nDay != 0) {
            std::snprintf(szDate, sizeof(szDate), "%02d/%02d", nMonth, nDay);
        }
        pLabel->SetText(szDate, 0);
        pLabel->SetTextColor(kBagExtensionLabelColour);
    }
}

// Sends a request only; the item stays on the cursor and in its grid here. An equipment item is
// refused, as is a second request within a second of the last one sent.
void KXFieldScene::RequestDropCarriedItem(uint32_t now) {
    auto* pItem = g_pCursor != nullptr ? dynamic_cast<SGridControlItem*>(g_pCursor->m_pCarried) : nullptr;
    if (pItem == nullptr || now - m_dwLastDropRequestTime <= kDropRequestIntervalMs) {
        return;
    }
    SGridControl* pGrid = pItem->GetOwnerGrid();
    if (pGrid == nullptr) {
        return;
    }
    const int32_t nKind = SGridControl::GetSourceKind(pGrid->m_nSlotMask, pGrid->m_nGridKind);
    if (nKind == kPlaceEquipment) {
        return;
    }
    // The braces zero the whole message, so the unused fields go out as 0, and so does the
    // position when there is no own character.
    MsgFieldRequest626 msg{};
    msg.m_header.m_wType = MSG_FieldRequest626;
    msg.m_header.m_wId = OwnId();
    msg.m_nSourceKind = nKind;
    // Slots count along the rows from the page's base: with a base of 30, column 2 and row 3 give
    // 30 + 2 + 5 * 3 = 47.
    msg.m_nSlot = SGridControl::GetPageBaseSlot(pGrid) + pItem->m_nColumn + kBagPageColumns * pItem->m_nRow;
    if (m_pMyHuman != nullptr) {
        msg.m_sX = int16_t(int32_t(m_pMyHuman->m_fX));
        msg.m_sY = int16_t(int32_t(m_pMyHuman->m_fZ));
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    // Set only after a send, so a refused attempt does not delay the next one.
    m_dwLastDropRequestTime = now;
}

void KXFieldScene::BindWindowHelperControls() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    for (int i = 0; i < kThreeSlotMaterialGrids; ++i) {
        m_apThreeSlotMaterialGrids[i] =
            dynamic_cast<SGridControl*>(rControls.FindControl(kThreeSlotMaterialGridFirst + i));
    }
    for (int i = 0; i < 2; ++i) {
        SControl* pTab = rControls.FindControl(kBagExtensionTabIds[i]);
        m_apBagExtensionTabs[i] = pTab;
        // Cleared before the search so that a second binding cannot keep a label of an earlier
        // tab; the first text child found is taken.
        m_apBagExtensionLabels[i] = nullptr;
        // The date label is the tab's text child.
        for (TreeNode* pChild = pTab != nullptr ? pTab->GetFirstChild() : nullptr; pChild != nullptr;
             pChild = pChild->GetNextSibling()) {
            if (auto* pText = dynamic_cast<SText*>(pChild)) {
                m_apBagExtensionLabels[i] = pText;
                break;
            }
        }
    }
}
