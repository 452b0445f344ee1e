// KXFieldScene's routines that the item grids call: the item uses from the bag (883, 1139), the naming
// item's text prompt (972) and the equipment grids' kind (the confirm box's 890 and 740 are rows of
// field_confirm_click; the field start's control groups bind the grids the routines reach).
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/item_slot.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"

namespace {

constexpr uint32_t kItemUseIntervalMs = 200;
constexpr int32_t kUseKindMountPotion = 15;
constexpr int32_t kMountEquipmentSlot = 14;
constexpr int32_t kTenAtOnceItem = 4049;
constexpr int32_t kBagSlots = 120;
constexpr int32_t kWingGridId = 61400;
constexpr int32_t kAlwaysOffSlot = 15;

// The equipment slots 1..19 and their single-cell grids.
constexpr int32_t kEquipmentGridIds[20] = {0,     65555, 65558,   65559,   65560,   65561,      65557,
                                           65556, 65550, 65551,   65552,   65553,   65548,      65549,
                                           65546, 65547, 1048976, 1048977, 1048978, kWingGridId};

bool IsBagPageGrid(const SGridControl* pGrid) {
    return pGrid != nullptr && pGrid->m_nControlId >= kBagPageGridFirst && pGrid->m_nControlId < kBagPageGridFirst + 4;
}

// The bag slot of an item of a bag page grid (30 x page + its cell), -1 for any other item.
int32_t BagSlotOf(const SGridControlItem* pItem) {
    if (pItem == nullptr || !IsBagPageGrid(pItem->m_pOwnerGrid)) {
        return -1;
    }
    return pItem->m_pOwnerGrid->GetSlotOfCell(pItem->m_nColumn, pItem->m_nRow);
}

uint16_t OwnId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

template <typename T> void FillHeader(T& rMsg, uint16_t wType) {
    std::memset(&rMsg, 0, sizeof(rMsg));
    rMsg.m_header.m_wSize = uint16_t(sizeof(rMsg));
    rMsg.m_header.m_wType = wType;
    rMsg.m_header.m_wId = OwnId();
}

// One used from a stack (ten of item 4049); the last one removes the item from its grid.
void TakeOneUse(SGridControlItem* pItem) {
    ItemSlot* pSlot = pItem->GetItem();
    const int32_t nTake = pItem->GetItemCode() == kTenAtOnceItem ? 10 : 1;
    const int32_t nAmount = pSlot != nullptr ? GetItemAmount(*pSlot) : 0;
    if (nAmount > nTake) {
        SetItemAmount(*pSlot, nAmount - nTake);
        std::snprintf(pItem->m_Sprite.m_szText, sizeof(pItem->m_Sprite.m_szText), "%2d", nAmount - nTake);
        pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
        return;
    }
    if (SGridControl* pGrid = pItem->m_pOwnerGrid; pGrid != nullptr) {
        pGrid->TakeItemWithOrigin(pItem->m_nColumn, pItem->m_nRow);
    }
    delete pItem; // lets the cursor and the shared item pointers go
}

void MarkRightPressConsumed() {
    if (g_pEventTranslator != nullptr) {
        g_pEventTranslator->m_nRightPressConsumed = 1;
    }
}

} // namespace

int32_t KXFieldScene::UseItem(SGridControlItem* pItem, int32_t nUseKind, int32_t, int32_t, int32_t) {
    const int32_t nSlot = BagSlotOf(pItem);
    if (nSlot < 0 || nSlot >= kBagSlots || pItem->GetItem() == nullptr) {
        return 0;
    }
    const uint32_t uNow = GetGridClock();
    if (m_nLastItemUseTime != 0 && uNow - m_nLastItemUseTime < kItemUseIntervalMs) {
        return 0;
    }
    MsgUseItem msg;
    FillHeader(msg, MSG_UseItem);
    msg.m_nSourcePlace = kPlaceBag;
    msg.m_nSourceSlot = nSlot;
    if (nUseKind == kUseKindMountPotion) {
        msg.m_nTargetPlace = 0;
        msg.m_nTargetSlot = kMountEquipmentSlot;
    }
    if (m_pMyHuman != nullptr) {
        msg.m_nCellX = int16_t(m_pMyHuman->m_afPosition[0]);
        msg.m_nCellY = int16_t(m_pMyHuman->m_afPosition[2]);
    }
    SendGridRequest(&msg, int(sizeof(msg)));
    m_nLastItemUseTime = StampNotZero(uNow);
    TakeOneUse(pItem);
    MarkRightPressConsumed();
    return 1;
}

int32_t KXFieldScene::UseItemStack(SGridControlItem* pItem, int32_t, int32_t, int32_t, int32_t) {
    const int32_t nSlot = BagSlotOf(pItem);
    if (nSlot < 0 || nSlot >= kBagSlots || pItem->GetItem() == nullptr) {
        return 0;
    }
    const uint32_t uNow = GetGridClock();
    if (m_nLastItemUseTime != 0 && uNow - m_nLastItemUseTime < kItemUseIntervalMs) {
        return 0;
    }
    MsgUseItemStack msg;
    FillHeader(msg, MSG_UseItemStack);
    msg.m_nBagSlot = nSlot;
    msg.m_nAmount = GetItemAmount(*pItem->GetItem());
    SendGridRequest(&msg, int(sizeof(msg)));
    m_nLastItemUseTime = StampNotZero(uNow);
    TakeOneUse(pItem);
    MarkRightPressConsumed();
    return 1;
}

void KXFieldScene::SetEquipmentGridKind(int32_t bNormal) {
    if (m_pControlContainer == nullptr) {
        return;
    }
    for (int32_t nSlot = 1; nSlot < kEquipmentSlots; ++nSlot) {
        auto* pGrid = dynamic_cast<SGridControl*>(m_pControlContainer->FindControl(kEquipmentGridIds[nSlot]));
        if (pGrid != nullptr) {
            pGrid->m_nGridKind = bNormal == 1 && nSlot != kAlwaysOffSlot ? 0 : 8;
        }
    }
}

#include "fieldinput/equipment_grid_ids.h"

int32_t GetEquipmentGridId(int32_t nSlot) {
    return nSlot >= 0 && nSlot < kEquipmentSlots ? kEquipmentGridIds[nSlot] : 0;
}
