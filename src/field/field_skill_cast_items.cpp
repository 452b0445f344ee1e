// The skill-bar rotation after a cast and the two ground-item actions the skill cast falls back on: the
// item under the mouse (picked up, opened or used with 884) and the pick-up that first asks the bags for room.
#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_hunt_common.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "rules/item_ability.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "world/kx_item.h"

namespace {

// Moves the selected skill-bar slot on and handles the ground item under the mouse. Both work on
// the slot in g_pObjectManager: the rotation writes it, and the ground action reads it to find the
// current skill. A ground item is refused, swallowed without effect, handed to the pick-up, shown
// in a panel or used by message 884. The pick-up looks for bag room first, and
// m_nLastItemActionTime spaces the ground actions.
constexpr uint32_t kItemActionPaceMs = 1000;
constexpr int32_t kBagsFullText = 1;
constexpr int32_t kNoGroundActionSkill = 31;

// Width and height of an item by its size code (effect 33).
struct ItemSize {
    int32_t nWidth;
    int32_t nHeight;
};
constexpr ItemSize kItemSizes[12] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                     {2, 3}, {2, 4}, {2, 0}, {0, 0}, {0, 0}, {0, 0}};

// Slots are numbered through both grids: those below kSkillBarColumns lie in the first, the rest
// in the second.
SGridControl* SkillBarGridOf(KXFieldScene& rScene, int32_t nSlot) {
    return nSlot < kSkillBarColumns ? rScene.m_pSkillBarGrid : rScene.m_pSkillBarGrid2;
}

bool SlotHoldsItem(KXFieldScene& rScene, int32_t nSlot) {
    SGridControl* pGrid = SkillBarGridOf(rScene, nSlot);
    return pGrid != nullptr && pGrid->GetCell(nSlot % kSkillBarColumns, 0) != 0;
}

void RedrawSkillBarHighlights(KXFieldScene& rScene, int32_t nSelected) {
    SGridControl* apGrids[2] = {rScene.m_pSkillBarGrid, rScene.m_pSkillBarGrid2};
    for (int g = 0; g < 2; ++g) {
        if (apGrids[g] == nullptr) {
            continue;
        }
        for (int i = 0; i < apGrids[g]->m_nItemCount && i < kGridMaxItems; ++i) {
            if (SGridControlItem* pItem = apGrids[g]->m_apItems[i]) {
                // Turns a grid column back into the running slot number, the reverse of the modulo
                // in SlotHoldsItem.
                pItem->SetHighlighted(pItem->m_nColumn + g * kSkillBarColumns == nSelected ? 1 : 0);
            }
        }
    }
}

} // namespace

void KXFieldScene::AdvanceSkillBarSlot() {
    if (m_bSkillBarAuto != 1 || g_pObjectManager == nullptr) {
        return;
    }
    const int32_t nEnd = m_nSkillBarPage == 1 ? kSkillBarSlots : kSkillBarColumns;
    // The rotation covers the last m_nSkillBarRotationSlots slots before nEnd. If nEnd were 10 and
    // the count 3, nFirst would be 7: slot 8 leads to 9, and 9 wraps to 7. A count of 0 makes
    // nFirst equal nEnd, so the slot stays.
    const int32_t nFirst = nEnd - std::clamp(m_nSkillBarRotationSlots, 0, int32_t(kSkillBarColumns));
    uint8_t& rSlot = g_pObjectManager->m_bySkillBarSlot;
    const int32_t nOld = rSlot;
    int32_t nNew = nOld < nFirst ? nFirst : nOld + 1;
    if (nNew >= nEnd) {
        nNew = nFirst;
    }
    // Empty slots are skipped up to nEnd without a second wrap; if no filled one is found, the old
    // slot is kept.
    while (nNew < nEnd && !SlotHoldsItem(*this, nNew)) {
        ++nNew;
    }
    if (nNew >= nEnd) {
        nNew = nOld;
        if (!SlotHoldsItem(*this, nNew)) {
            rSlot = static_cast<uint8_t>(nOld);
            return;
        }
    }
    rSlot = static_cast<uint8_t>(nNew);
    RedrawSkillBarHighlights(*this, nNew);
}

// Returns 1 when the item has taken the action, even if nothing was sent or the bags were full,
// and 0 when the caller still has it to handle.
int32_t KXFieldScene::UseGroundItemUnderMouse(uint32_t now) {
    if (g_pObjectManager == nullptr || m_pMyHuman == nullptr) {
        return 0;
    }
    const uint8_t bySkill = g_pObjectManager->m_abySkillBar[g_pObjectManager->m_bySkillBarSlot % kSkillBarSlots];
    KXItem* pItem = m_pPickedGroundItem;
    // The pace needs more than 1000 ms: after an action at 5000, 6000 is refused and 6001 passes.
    if (bySkill == kNoGroundActionSkill || pItem == nullptr || now <= m_nLastItemActionTime + kItemActionPaceMs ||
        pItem->m_bHovered == 0) {
        return 0;
    }
    const int32_t nCode = pItem->m_Item.m_nItemCode;
    if ((nCode >= 1733 && nCode <= 1736) || (nCode >= 3145 && nCode <= 3149)) {
        return 1;
    }
    const int32_t nEffect34 = GetItemAbility(pItem->m_Item, 34);
    // Items without a positive effect 34 are simply picked up; the result is ignored, so full bags
    // still count as handled.
    if (nEffect34 <= 0) {
        PickUpGroundItemIfRoom(pItem);
        return 1;
    }
    if (nEffect34 == 10 && nCode >= 4100 && nCode <= 4199) {
        if (m_pFieldObjectPanel != nullptr && m_pFieldObjectPanel->IsVisible() != 0) {
            return 1;
        }
        if (nCode == 4102) {
            ShowFieldObjectPanel(1, 2);
        } else if (nCode == 4103) {
            ShowFieldObjectPanel(1, 1);
        }
        return 1;
    }
    // Zeroed first, so bytes not set below go out as 0.
    uint8_t m[kObjectEffectBytes] = {};
    SetMsgU16(m, 0, uint16_t(kObjectEffectBytes));
    SetMsgType(m, MSG_ObjectEffect884);
    SetMsgId(m, static_cast<uint16_t>(m_pMyHuman->m_nValue));
    SetMsgU32(m, 12, static_cast<uint32_t>(pItem->m_nValue));
    SetMsgU16(m, 16, 1);
    SendGameMessage(m, int(kObjectEffectBytes));
    m_nLastItemActionTime = now;
    return 1;
}

int32_t KXFieldScene::PickUpGroundItemIfRoom(KXItem* pItem) {
    if (pItem == nullptr || m_pMyHuman == nullptr) {
        return 0;
    }
    const int32_t nSizeCode = GetItemAbility(pItem->m_Item, 33);
    // A size code past the table is read as one cell.
    const ItemSize size = nSizeCode >= 0 && nSizeCode < 12 ? kItemSizes[nSizeCode] : ItemSize{1, 1};
    // An effect 38 of 2 counts as room at once and skips the bag search.
    bool bRoom = GetItemAbility(pItem->m_Item, 38) == 2;
    for (int i = 0; i < kFieldBagPages && !bRoom; ++i) {
        if (m_apBagGrids[i] != nullptr) {
            // Size code 6, for example, asks for a free area 2 wide and 3 high; a negative column
            // or row means this page has none.
            const GridCell cell = m_apBagGrids[i]->FindFreeCell(size.nWidth, size.nHeight);
            bRoom = cell.nColumn >= 0 && cell.nRow >= 0;
        }
    }
    if (bRoom) {
        m_pMyHuman->PickUpGroundItem(pItem);
        return 1;
    }
    fieldhunt::AddShortageLine(*this, kBagsFullText);
    // Stamping the failure too keeps the shortage line from repeating on each call within the
    // pace.
    m_nLastItemActionTime = GetGameTimeNow();
    return 0;
}
