// KXFieldScene::FillStartupGrids: the equipment, bag and storage grids filled from the character data the
// server sent on entering the world.
#include <memory>

#include "core/core_services.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/equipment_grid_ids.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"

namespace {

// The equipment slots in the order they are placed (slot 0, the face item, has no grid).
constexpr int32_t kEquipmentFillOrder[] = {1, 2, 3, 4, 5, 7, 6, 12, 13, 14, 15, 16, 17, 18, 19, 8, 9, 10, 11};
constexpr int32_t kHelmetSlot = 1;
constexpr int32_t kWingSlot = 19;
// The face item's model class that hides the helmet.
constexpr int kFaceModelClassAbility = 18;
constexpr int32_t kHelmetlessFaceClass = 21;
// Bag and equipment codes up to this are not shown; storage shows any code but 0.
constexpr int16_t kLowestShownCode = 40;

constexpr int32_t kStoragePageSlots = 40;
constexpr int32_t kStoragePageColumns = 5;
constexpr int32_t kStorageFilledSlots = 160;
constexpr int32_t kPages = 4;

// A copy of the slot placed at (column, row); the item and its copy are deleted when the grid refuses it.
void PlaceCopy(SGridControl* pGrid, const ItemSlot& rSlot, int32_t nColumn, int32_t nRow) {
    if (pGrid == nullptr) {
        return;
    }
    auto pItem = std::make_unique<SGridControlItem>(nullptr, new ItemSlot(rSlot), 0.0f, 0.0f, 1);
    if (pGrid->PlaceItem(pItem.get(), nColumn, nRow) != 0) {
        pItem.release(); // the grid holds it now
    }
}

} // namespace

void KXFieldScene::FillStartupGrids() {
    if (m_pControlContainer == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    auto fnGrid = [&rControls](int32_t nId) { return dynamic_cast<SGridControl*>(rControls.FindControl(nId)); };
    const CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;

    for (int32_t nSlot : kEquipmentFillOrder) {
        const ItemSlot& rSlot = rRecord.m_aEquipment[nSlot];
        if (rSlot.m_nItemCode <= kLowestShownCode) {
            continue;
        }
        if (nSlot == kHelmetSlot &&
            GetItemAbility(rRecord.m_aEquipment[0], kFaceModelClassAbility) == kHelmetlessFaceClass) {
            continue;
        }
        SGridControl* pGrid = fnGrid(GetEquipmentGridId(nSlot));
        if (nSlot == kWingSlot && pGrid == nullptr) {
            continue;
        }
        PlaceCopy(pGrid, rSlot, 0, 0);
    }

    for (int32_t g = 0; g < kInventorySlots; ++g) {
        const ItemSlot& rSlot = rRecord.m_aInventory[g];
        if (rSlot.m_nItemCode <= kLowestShownCode) {
            continue;
        }
        const int nPage = GetBagSlotPage(g);
        if (nPage < 0 || nPage >= kPages) {
            continue;
        }
        PlaceCopy(fnGrid(kBagPageGridFirst + nPage), rSlot, GetBagSlotColumn(g), GetBagSlotRow(g));
    }

    for (int32_t p = 0; p < kStorageFilledSlots; ++p) {
        const ItemSlot& rSlot = g_pObjectManager->m_aStorage[p];
        if (rSlot.m_nItemCode == 0) {
            continue;
        }
        const int32_t nInPage = p % kStoragePageSlots;
        PlaceCopy(fnGrid(kCargoPageGridFirst + p / kStoragePageSlots), rSlot, nInPage % kStoragePageColumns,
                  nInPage / kStoragePageColumns);
    }
}
