// The item actions of a press and of the Ctrl/Shift right release: putting on and taking off by one move
// request (886), the sale box (890), the drop-filter prompts, the NPC shop purchase (889) and page requests
// (635, 1000), the kind-4 confirm; and the helpers the right press shares.
#include "ui/s_grid_control_actions.h"

#include <cstddef>

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "field/field_item_state.h"
#include "fieldtools/drop_list_state.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/hud_lock.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/message_panel.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control_actions_msgs.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace gridactions {

// Turns left presses and Ctrl/Shift right releases on grid cells into confirm boxes, prompts or
// requests, with small helpers that read the input flags, the scene, the own character and the
// bag. A release either offers the item for sale or requests a move between bag, cargo and
// equipment; the item itself is not moved here. A press branches on m_nGridKind into drop filter,
// skill confirm or shop. What a later answer needs is kept in globals such as g_pPendingGridItem
// and g_FieldItemState, so it is written together with the box or window that asks.
bool CtrlHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nCtrlHeld != 0;
}

bool ShiftHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nShiftHeld != 0;
}

bool RightDragSet() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nRightPressConsumed != 0;
}

void SetRightDrag() {
    if (g_pEventTranslator != nullptr) {
        g_pEventTranslator->m_nRightPressConsumed = 1;
    }
}

bool InFieldScene() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField;
}

KXHuman* OwnHuman() {
    return GetCurrentOwnCharacter();
}

// The result points into the object manager: callers do not own it, must test it for null and must
// not keep it beyond the manager's life.
CharacterRecord* OwnRecord() {
    return g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
}

const char* ItemName(const SGridControlItem& rItem) {
    return GetItemDef(rItem.GetItemCode()).m_szName;
}

// Does nothing when the scene has no confirm box, and the caller gets no sign of it. nValue is
// written after Ask and only with bSetValue; otherwise this function leaves m_nRequestArgument
// alone.
void AskConfirm(const char* szText, int32_t nRequestCode, const char* szSecondLine, bool bSetValue, int32_t nValue) {
    SMessageBox* pBox = g_pCurrentScene != nullptr ? g_pCurrentScene->GetConfirmBox() : nullptr;
    if (pBox == nullptr) {
        return;
    }
    pBox->Ask(szText, nRequestCode, szSecondLine);
    pBox->SetVisible(1);
    if (bSetValue) {
        pBox->m_nRequestArgument = nValue;
    }
}

void ShowTimedNotice(const char* szText, uint32_t uMs) {
    SMessagePanel* pPanel = g_pCurrentScene != nullptr ? g_pCurrentScene->GetMessagePanel() : nullptr;
    if (pPanel == nullptr) {
        return;
    }
    pPanel->ShowMessage(szText, uMs);
    pPanel->Show(1, 1);
}

// Text and sound are independent: without a chat hook the refusal is still heard.
void RefuseWithChatLine(const char* szText) {
    if (g_FieldItemHooks.AddChatLine != nullptr) {
        g_FieldItemHooks.AddChatLine(szText, kRefusalChatColor);
    }
    PlaySoundById(kRefusalSound, 0, 0);
}

SControl* FindSceneControl(int32_t nControlId) {
    SControlContainer* pContainer = GetCurrentContainer();
    return pContainer != nullptr ? pContainer->FindControl(nControlId) : nullptr;
}

// The cast gives null both for a missing control and for one of another type, so one null test
// covers both cases.
SGridControl* NpcShopGrid() {
    return dynamic_cast<SGridControl*>(FindSceneControl(kNpcShopGridId));
}

// Four consecutive ids count as pages: with the first at 67072, control 67074 is page 2 and 67076
// gives -1.
int32_t BagPageOf(const SGridControl* pGrid) {
    if (pGrid == nullptr || pGrid->m_nControlId < kBagPageGridFirst || pGrid->m_nControlId > kBagPageGridFirst + 3) {
        return -1;
    }
    return pGrid->m_nControlId - kBagPageGridFirst;
}

namespace {

// Without a character record a page counts as unlocked.
bool PageLocked(int32_t nPage) {
    const CharacterRecord* pRecord = OwnRecord();
    return pRecord != nullptr && IsBagPageLocked(pRecord->m_aInventory, nPage);
}

// A page holds 30 slots, so pages 0 to 3 start at 0, 30, 60 and 90. Page 4 would give 120 and page
// -1 would give -30; both fall back to 0.
int32_t PageBase(int32_t nPage) {
    const int32_t nBase = nPage * 30;
    return nBase >= 0 && nBase <= 90 ? nBase : 0;
}

} // namespace

// On failure pnBase and pCell are left untouched, so callers may rely on them only after true. The
// slot number is the base plus the column plus row x 5: page 2, column 3, row 4 gives 60 + 3 + 20
// = 83.
bool FindBagRoom(int32_t nColumns, int32_t nRows, bool bSkipLocked, int32_t* pnBase, GridCell* pCell) {
    const GridWindowHooks& h = g_GridWindowHooks;
    if (SGridControl* pCurrent = h.pfnGetCurrentBagGrid != nullptr ? h.pfnGetCurrentBagGrid() : nullptr) {
        const int32_t nPage = BagPageOf(pCurrent);
        if (!(bSkipLocked && PageLocked(nPage))) {
            const GridCell c = pCurrent->FindFreeCell(nColumns, nRows);
            // A negative column is how FindFreeCell reports that nothing fits.
            if (c.nColumn >= 0) {
                *pnBase = PageBase(nPage);
                *pCell = c;
                return true;
            }
        }
    }
    // The lowest page with room wins here. The current page may be searched a second time, which
    // does not change the outcome.
    for (int32_t p = 0; p < 4; ++p) {
        SGridControl* pGrid = h.pfnGetBagGrid != nullptr ? h.pfnGetBagGrid(p) : nullptr;
        if (pGrid == nullptr || (bSkipLocked && PageLocked(p))) {
            continue;
        }
        const GridCell c = pGrid->FindFreeCell(nColumns, nRows);
        if (c.nColumn >= 0) {
            *pnBase = PageBase(p);
            *pCell = c;
            return true;
        }
    }
    return false;
}

// An equipment grid is recognised by its nonzero slot mask, and the item's cell is then ignored.
// An item without a grid is treated as lying on page 0: row 2, column 1 gives slot 11.
int32_t BagSlotOf(const SGridControlItem& rItem) {
    const SGridControl* pGrid = rItem.m_pOwnerGrid;
    if (pGrid != nullptr && pGrid->m_nSlotMask != 0) {
        return SGridControl::EquipSlotFromMask(pGrid->m_nSlotMask);
    }
    const int32_t nPage = pGrid != nullptr ? pGrid->m_nControlId - kBagPageGridFirst : 0;
    return rItem.m_nRow * 5 + rItem.m_nColumn + PageBase(nPage);
}

} // namespace gridactions

using namespace gridactions;

namespace {

constexpr int32_t kSaleText = 342;
constexpr int32_t kSaleSecondText = 343;
constexpr int32_t kSaleRequest = 890;
constexpr uint32_t kInUseTint = 0xFFFF0000;
constexpr int32_t kSaleWearSlot = 13;
constexpr int32_t kNoEquipSlot = -1;

void Send(void* p, int n) {
    SendGridRequest(p, n);
}

void ClearPickedCharacter() {
    if (g_GridWindowHooks.pfnClearPickedCharacter != nullptr) {
        g_GridWindowHooks.pfnClearPickedCharacter();
    }
}

// A move onto its own place is dropped without a request, and the picked character then stays
// picked; it is cleared only after a request went out.
void SendMoveUnlessSame(int32_t nTargetKind, int32_t nTargetSlot, int32_t nSourceKind, int32_t nSourceSlot) {
    if (nTargetKind == nSourceKind && nTargetSlot == nSourceSlot) {
        return;
    }
    MsgMoveItem msg = BuildMoveItem(nTargetKind, nTargetSlot, nSourceKind, nSourceSlot);
    Send(&msg, int(sizeof(msg)));
    ClearPickedCharacter();
}

// Masks 0 and 1 both give 0, so the result alone cannot tell no slot from slot 0 and the caller
// has to test the mask itself. For 192 (128 + 64) the result is 7.
int32_t HighestBit(uint32_t uMask) {
    int32_t k = 0;
    for (int32_t b = 31; b >= 0; --b) {
        if ((uMask >> b) & 1u) {
            k = b;
            break;
        }
    }
    return uMask <= 1 ? 0 : k;
}

// The temporary slot carries nothing but the worn code, so effects stored on the worn item itself
// do not enter the mask.
int32_t WornMask(const KXHuman& rHuman, int32_t nSlot) {
    ItemSlot s{};
    s.m_nItemCode = rHuman.m_anWornItemCodes[nSlot];
    return GetItemAbility(s, kEffectSlotMask);
}

} // namespace

// Returns 1 only when the sale question was reached; every other path gives 0, a sent move
// included. The direction of a move follows from the item's own grid: no equipment slot means
// putting on, a slot means taking off into the bag.
int32_t SGridControl::OnCtrlRightRelease(int32_t nColumn, int32_t nRow) {
    CharacterRecord* pRecord = OwnRecord();
    if (pRecord != nullptr && IsBagPageLocked(pRecord->m_aInventory, m_nControlId - kBagPageGridFirst)) {
        return 0;
    }
    KXHuman* pHuman = OwnHuman();
    if (!InFieldScene() || pHuman == nullptr || pRecord == nullptr) {
        return 0;
    }
    SGridControlItem* pItem = HighlightItemAt(nColumn, nRow);
    const int16_t nWornSaleItem = pHuman->m_anWornItemCodes[kSaleWearSlot];
    // This branch stands before the Ctrl test, so with both keys held the sale question wins. It
    // needs 3914 or 3915 worn in slot 13, and the slot mask test leaves out items that lie in
    // equipment grids.
    if (m_nGridKind == 0 && (nWornSaleItem == 3914 || nWornSaleItem == 3915) && ShiftHeld() && pItem != nullptr &&
        pItem->m_pOwnerGrid != nullptr && pItem->m_pOwnerGrid->m_nSlotMask == 0) {
        if (SGridControl* pShop = NpcShopGrid()) {
            // OnItemPress takes the seller id of an unpaged shop from this value, so zeroing it
            // drops the merchant id kept there.
            pShop->m_nOwnerValue = 0;
        }
        // The confirm request carries no item, so the item is kept here for the answer. The global
        // borrows the pointer and does not own it.
        g_pPendingGridItem = pItem;
        char szText[128];
        FormatStringById(szText, sizeof(szText), kSaleText, "%s", ItemName(*pItem));
        AskConfirm(szText, kSaleRequest, GetStringById(kSaleSecondText, ""));
        return 1;
    }
    if (!CtrlHeld() || pItem == nullptr || pItem->GetItem() == nullptr || pItem->m_Sprite.m_dwColor == kInUseTint) {
        return 0;
    }
    const ItemSlot& rSlot = *pItem->GetItem();
    const uint32_t uMask = uint32_t(GetItemAbility(rSlot, kEffectSlotMask));
    int32_t k = HighestBit(uMask);
    // Turns away masks that name no slot above 0; past this point k is a real bit index.
    if (uMask <= 1) {
        return 0;
    }
    // The grid that holds the item is the source of the move; this grid stands in when the item
    // has none.
    SGridControl* pFrom = pItem->m_pOwnerGrid != nullptr ? pItem->m_pOwnerGrid : this;
    const int32_t nSourceKind = GetSourceKind(pFrom->m_nSlotMask, pFrom->m_nGridKind);
    const int32_t e = EquipSlotFromMask(pFrom->m_nSlotMask);
    const int32_t nFace = pRecord->m_aEquipment[0].m_nItemCode;
    if (e == kNoEquipSlot) {
        if (CanEquipItem(rSlot, GetEquipStatBlock(*pRecord), kNoEquipSlot, nFace, pRecord->m_aEquipment, nFace,
                         GetStageRuleFlag()) == 0) {
            return 0;
        }
        // Slots 6 and 7 (bits 64 and 128) depend on what is already worn there. An item with mask
        // 192 starts at k = 7, but goes to slot 6 when a 64 item is worn in slot 6 or a 128 item
        // in slot 7. With 192 read from both slots, a 64 item is refused.
        if (uMask >= 64 && uMask <= 192) {
            const int32_t m6 = WornMask(*pHuman, 6);
            const int32_t m7 = WornMask(*pHuman, 7);
            if (m6 == 64 && m7 == 128 && uMask != 128) {
                k = 6;
            } else if (m6 == 64 && uMask == 192) {
                k = 6;
            } else if (m6 == 192 && m7 == 192 && uMask != 128 && uMask != 192) {
                return 0;
            } else if (m7 == 128 && k == 7) {
                k = 6;
            }
            // The first check ran without a slot; this one asks for slot 6 in particular, and a
            // mask of 128 passes whatever it answers.
            if (CanEquipItem(rSlot, GetEquipStatBlock(*pRecord), 6, nFace, pRecord->m_aEquipment, nFace,
                             GetStageRuleFlag()) == 0 &&
                uMask != 128) {
                return 0;
            }
        }
        // 0xFF remains the source slot when the item lies in neither bag nor cargo.
        int32_t nSourceSlot = 0xFF;
        if (nSourceKind == kPlaceBag) {
            const int32_t p = pFrom->m_nControlId - kBagPageGridFirst;
            // The lock test at the top looked at this grid; the item's own grid can be a different
            // one.
            if (IsBagPageLocked(pRecord->m_aInventory, p)) {
                return 0;
            }
            nSourceSlot = p * 30 + pItem->m_nRow * 5 + pItem->m_nColumn;
        } else if (nSourceKind == kPlaceCargo) {
            // Cargo pages hold 40 slots: page 1, row 2, column 3 gives 40 + 10 + 3 = 53.
            nSourceSlot = (pFrom->m_nControlId - kCargoPageGridFirst) * 40 + pItem->m_nRow * 5 + pItem->m_nColumn;
        }
        SendMoveUnlessSame(kPlaceEquipment, k, nSourceKind, nSourceSlot);
        return 0;
    }
    int32_t nColumns = 0;
    int32_t nRows = 0;
    GetItemFootprint(GetItemAbility(rSlot, 33), &nColumns, &nRows);
    int32_t nBase = 0;
    GridCell cell;
    // Taking off needs an unlocked page with room for the whole footprint; without one nothing is
    // sent and the item stays on.
    if (!FindBagRoom(nColumns, nRows, true, &nBase, &cell)) {
        return 0;
    }
    // Tests the page that the slot number names, which matters when the current grid was no bag
    // page and its base fell back to 0.
    if (IsBagPageLocked(pRecord->m_aInventory, GetBagSlotPage(nBase))) {
        return 0;
    }
    SendMoveUnlessSame(kPlaceBag, nBase + cell.nColumn + cell.nRow * 5, nSourceKind, e);
    return 0;
}

namespace {

constexpr int32_t kNpcShopGridKind = 1;
constexpr int32_t kSkillRequirementGridKind = 4;
constexpr int32_t kDropGridId = 478473;
constexpr int32_t kFilterGridId = 9002;
constexpr int32_t kDropListSwitchId = 478477;
constexpr int32_t kFilterAddRequest = 20589;
constexpr int32_t kFilterRemoveRequest = 20590;
constexpr size_t kFilterLineChars = 101;
constexpr int32_t kNextPageItem = 4998;
constexpr int32_t kSpecialPurchaseItem = 4147;
constexpr int32_t kSpecialPurchaseWindow = 8961;
constexpr int32_t kSpecialPurchaseFields[3] = {8963, 8973, 8974};
constexpr int32_t kAmountPromptId = 65888;
constexpr int32_t kAmountFieldId = 65889;
constexpr int32_t kAmountPanelId = 65885;
constexpr int32_t kAmountRaisedId = 574;
constexpr int32_t kPurchaseInputCode = 13;
constexpr int32_t kSkillConfirmText = 47;
constexpr int32_t kSkillConfirmRequest = 4;

// A confirm line formed from a numbered text, cut to the box's 101 characters.
void FilterLine(char (&szOut)[128], int32_t nId, const char* szDefault, const char* szArgument) {
    FormatStringById(szOut, sizeof(szOut), nId, szDefault, szArgument);
    if (std::strlen(szOut) > kFilterLineChars) {
        szOut[kFilterLineChars] = '\0';
    }
}

// A null pGrid, as from a failed cast, asks nothing. Adding and removing keep the item code in
// separate globals, because the confirm request is asked without a value.
void AskDropFilter(SGridControl* pGrid, int32_t nColumn, int32_t nRow, bool bAdd) {
    SGridControlItem* pItem = pGrid != nullptr ? pGrid->PickItemAt(nColumn, nRow) : nullptr;
    if (pItem == nullptr) {
        return;
    }
    char szFirst[128];
    char szSecond[128];
    if (bAdd) {
        g_nDropFilterAddCode = pItem->GetItemCode();
        FilterLine(szFirst, 1911, "Adicionar o item %s, ", ItemName(*pItem));
        FilterLine(szSecond, 1912, "%s", GetStringById(1912, "no filtro de drop?"));
    } else {
        g_nDropFilterRemoveCode = pItem->GetItemCode();
        FilterLine(szFirst, 1913, "Deseja remove o %s, ", ItemName(*pItem));
        FilterLine(szSecond, 1914, "%s", GetStringById(1914, "do filtro de drop?"));
    }
    AskConfirm(szFirst, bAdd ? kFilterAddRequest : kFilterRemoveRequest, szSecond);
}

// The prompt of the amount to buy for the kept purchase; false when its controls are missing.
bool PromptPurchaseAmount(const MsgGridRequest889& rMsg) {
    auto* pPrompt = dynamic_cast<SText*>(FindSceneControl(kAmountPromptId));
    auto* pField = dynamic_cast<SEditableText*>(FindSceneControl(kAmountFieldId));
    SControl* pPanel = FindSceneControl(kAmountPanelId);
    // All three controls are checked before any state changes, so after false the caller can still
    // send the purchase directly.
    if (pPrompt == nullptr || pField == nullptr || pPanel == nullptr) {
        return false;
    }
    // Keeps the complete 24-byte request, with the seller, shop slot and bag slot as they were at
    // the press.
    std::memcpy(g_FieldItemState.m_abyStoredPurchase, &rMsg, sizeof(rMsg));
    g_FieldItemState.m_nPendingInputCode = kPurchaseInputCode;
    pPrompt->SetText(GetStringById(2064, "Amount to buy (1~255):"), 0);
    pField->SetInputText("");
    if (SControlContainer* pContainer = GetCurrentContainer()) {
        pContainer->SetFocus(pField);
    }
    RaiseControl(FindSceneControl(kAmountRaisedId));
    RaiseControl(pPanel);
    pPanel->SetVisible(1);
    return true;
}

// The request is stored before the window is looked up, so the area is filled even when the window
// is missing. Clearing the whole area first keeps bytes of an earlier purchase from remaining
// behind the 24 copied ones.
void OpenSpecialPurchase(const MsgGridRequest889& rMsg) {
    uint8_t* pArea = g_FieldItemState.m_abySpecialPurchase;
    std::memset(pArea, 0, sizeof(g_FieldItemState.m_abySpecialPurchase));
    std::memcpy(pArea, &rMsg, sizeof(rMsg));
    const uint16_t wType = MSG_SpecialPurchase974;
    // Only the type in the copied header changes, from 889 to 974; the other header fields stay as
    // they were built.
    std::memcpy(pArea + offsetof(MsgHeader, m_wType), &wType, sizeof(wType));
    SControl* pWindow = FindSceneControl(kSpecialPurchaseWindow);
    if (pWindow == nullptr) {
        return;
    }
    const FieldItemHooks& f = g_FieldItemHooks;
    if (f.IsNpcShopWindowShown != nullptr && f.IsNpcShopWindowShown() && f.ShowNpcShopWindow != nullptr) {
        f.ShowNpcShopWindow(0);
    }
    HideCurrentTooltipPanel();
    pWindow->SetVisible(1);
    SEditableText* pFirst = nullptr;
    for (int32_t nId : kSpecialPurchaseFields) {
        if (auto* pField = dynamic_cast<SEditableText*>(FindSceneControl(nId))) {
            pField->SetInputText("");
            pFirst = pFirst != nullptr ? pFirst : pField;
        }
    }
    SControlContainer* pContainer = GetCurrentContainer();
    // Focus goes to field 8963 alone. When it is missing, pFirst is a later field and the focus
    // stays where it was.
    if (pContainer != nullptr && pFirst != nullptr && pFirst->m_nControlId == kSpecialPurchaseFields[0]) {
        pContainer->SetFocus(pFirst);
    }
}

} // namespace

// Returns 0 on every path, so the result does not tell a handled press from an ignored one. The
// HUD lock is asked first and can take the press before the grid kind is looked at.
int32_t SGridControl::OnItemPress(int32_t nColumn, int32_t nRow) {
    SGridControl* pBag =
        g_GridWindowHooks.pfnGetCurrentBagGrid != nullptr ? g_GridWindowHooks.pfnGetCurrentBagGrid() : nullptr;
    if (OnHudLockGridClick(kSceneKindField, pBag != nullptr ? pBag->m_nControlId : 0, nColumn, nRow, m_nGridKind,
                           m_nControlId) == 1) {
        return 0;
    }
    FieldItemState& s = g_FieldItemState;
    if (m_nGridKind == kDropListGridKind) {
        // Outside filter mode a click offers the drop grid's item for adding.
        if (g_nDropListMode != 2) {
            // A press on the filter grid outside filter mode first raises the switch control's
            // event, then asks about the drop grid's item at the same cell.
            if (m_nControlId == kFilterGridId && g_FieldItemHooks.OnControlEvent != nullptr) {
                g_FieldItemHooks.OnControlEvent(kDropListSwitchId, 0);
            }
            AskDropFilter(dynamic_cast<SGridControl*>(FindSceneControl(kDropGridId)), nColumn, nRow, true);
        } else {
            AskDropFilter(dynamic_cast<SGridControl*>(FindSceneControl(kFilterGridId)), nColumn, nRow, false);
        }
        return 0;
    }
    if (m_nGridKind == kSkillRequirementGridKind) {
        SGridControlItem* pItem = PickItemAt(nColumn, nRow);
        if (pItem == nullptr) {
            return 0;
        }
        char szText[128];
        FormatStringById(szText, sizeof(szText), kSkillConfirmText, "%s", ItemName(*pItem));
        // The value packs the item code in the high half and the owner value in the low half: 5010
        // and 100 give 328335460. The halves stay apart only while the owner value fits 16 bits.
        AskConfirm(szText, kSkillConfirmRequest, nullptr, true,
                   int32_t((uint32_t(pItem->GetItemCode()) << 16) | uint32_t(m_nOwnerValue)));
        return 0;
    }
    if (m_nGridKind != kNpcShopGridKind) {
        return 0;
    }
    SGridControlItem* pItem = PickItemAt(nColumn, nRow);
    if (pItem == nullptr) {
        return 0;
    }
    // Column 4, row 7 works as a page button, so it is tested before the purchase; otherwise
    // pressing it would go on to buy its item. Item 4998 asks for the next page, another item
    // there returns to the merchant's list.
    if (nColumn == 4 && nRow == 7) {
        if (pItem->GetItemCode() == kNextPageItem) {
            auto msg = MakeGridRequest<MsgItemList1000>(MSG_ItemList1000, GridRequestOwnId());
            msg.m_dwMerchantId = s.m_wMerchantId;
            Send(&msg, int(sizeof(msg)));
        } else {
            auto msg = MakeGridRequest<MsgNpcShopRequest>(MSG_NpcShopRequest, GridRequestOwnId());
            msg.m_wMerchantId = s.m_wMerchantId;
            Send(&msg, int(sizeof(msg)));
            // Back to the merchant's list: the price page is gone.
            s.m_bPagedShop = 0;
            std::memset(s.m_aPagedShopEntries, 0, sizeof(s.m_aPagedShopEntries));
            // Once m_bPagedShop is 0, purchases take the seller id from the shop grid's owner
            // value, so it has to name the merchant again.
            m_nOwnerValue = s.m_wMerchantId;
            s.m_nLastShopRequestTime = GetGridClock();
        }
        return 0;
    }
    int32_t nColumns = 0;
    int32_t nRows = 0;
    if (pItem->GetItem() != nullptr) {
        GetItemFootprint(GetItemAbility(*pItem->GetItem(), 33), &nColumns, &nRows);
    }
    int32_t nBase = 0;
    GridCell cell;
    // Unlike taking off, this search includes locked pages. The result is tested only after the
    // request is filled, and the bag slot in it means nothing until bRoom is known to be true.
    const bool bRoom = FindBagRoom(nColumns, nRows, false, &nBase, &cell);
    auto msg = MakeGridRequest<MsgGridRequest889>(MSG_GridRequest889, GridRequestOwnId());
    SGridControl* pShop = NpcShopGrid();
    // A paged shop puts the own id in the seller field; otherwise it is the shop grid's owner
    // value, or this grid's when the shop grid is not found.
    msg.m_wSellerId =
        s.m_bPagedShop != 0 ? GridRequestOwnId() : uint16_t(pShop != nullptr ? pShop->m_nOwnerValue : m_nOwnerValue);
    const int32_t p = pItem->m_nRow * 5 + pItem->m_nColumn;
    // Shop slots come in groups of nine that start 27 apart. Row 3, column 2 is p = 17 and gives 8
    // + 27 = 35; p = 18 gives 0 + 54 = 54.
    msg.m_wShopSlot = uint16_t(p % 9 + p / 9 * 27);
    msg.m_wBagSlot = uint16_t(nBase + cell.nColumn + cell.nRow * 5);
    if (!bRoom) {
        RefuseWithChatLine(GetStringById(1, ""));
        return 0;
    }
    if (pItem->GetItemCode() == kSpecialPurchaseItem) {
        OpenSpecialPurchase(msg);
        return 0;
    }
    // Shift asks for an amount on an unpaged shop. When the prompt's controls are missing the
    // condition is false and the plain purchase below goes out instead.
    if (ShiftHeld() && s.m_bPagedShop == 0 && PromptPurchaseAmount(msg)) {
        return 0;
    }
    Send(&msg, int(sizeof(msg)));
    return 0;
}
