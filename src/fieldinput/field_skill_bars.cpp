// The two skill-bar rows (grids 65644 and 65645, ten one-cell slots each) rebuilt from the twenty slot
// bytes, and a dropped skill icon bound to a slot with the class-relative bytes sent to the server (888).
#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/skill_rules.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_skill_bar_message.h"

namespace {

constexpr uint8_t kFirstEmptySlotByte = 248;
constexpr uint8_t kSecondSeriesSlotByte = 105;
constexpr int32_t kFirstSeriesItemBase = 5000;
constexpr int32_t kSecondSeriesItemBase = 5295;
constexpr int32_t kSelectedIconPicture = 200;
constexpr int kSoundSkillBound = 31;

SGridControl* FindBarGrid(KXFieldScene& rScene, int32_t nRow) {
    const int32_t nId = nRow == 0 ? kSkillBarGridFirst : kSkillBarGridSecond;
    return rScene.m_pControlContainer != nullptr
               ? dynamic_cast<SGridControl*>(rScene.m_pControlContainer->FindControl(nId))
               : nullptr;
}

} // namespace

// The skill item a slot byte stands for, 0 for an empty slot (248 and above).
int32_t SkillBarItemCode(uint8_t bySlot) {
    // Bytes 0 to 104 count from 5000 and bytes 105 to 247 from 5295, so the item codes do not run
    // on: 104 gives 5104, but 105 gives 5400.
    if (bySlot >= kFirstEmptySlotByte) {
        return 0;
    }
    return bySlot < kSecondSeriesSlotByte ? kFirstSeriesItemBase + bySlot : kSecondSeriesItemBase + bySlot;
}

void KXFieldScene::RefreshSkillBars() {
    if (g_pObjectManager == nullptr) {
        return;
    }
    const ObjectManager& rOm = *g_pObjectManager;
    for (int32_t nRow = 0; nRow < 2; ++nRow) {
        // The scene's grid member is overwritten even when the lookup finds nothing, so a missing
        // control leaves null there instead of an old pointer.
        SGridControl* pGrid = FindBarGrid(*this, nRow);
        (nRow == 0 ? m_pSkillBarGrid : m_pSkillBarGrid2) = pGrid;
        if (pGrid == nullptr) {
            continue;
        }
        for (int32_t i = 0; i < kSkillBarColumns; ++i) {
            const int32_t nSlot = nRow * kSkillBarColumns + i;
            // The old icon leaves the cell before the new one is placed, and an empty slot byte
            // simply leaves the cell bare.
            SGridControlItem* pOld = pGrid->TakeItemAt(i, 0);
            if (const int32_t nCode = SkillBarItemCode(rOm.m_abySkillBar[nSlot]); nCode != 0) {
                auto* pSkill = new ItemSlot{};
                pSkill->m_nItemCode = int16_t(nCode);
                auto* pIcon = new SGridControlItem(pGrid, pSkill, 0.0f, 0.0f, 1);
                // A result of 0 means the grid did not take the icon, so it is still owned here
                // and must be deleted.
                if (pGrid->PlaceItemSized(pIcon, i, 0) == 0) {
                    delete pIcon;
                } else if (rOm.m_bySkillBarSlot == nSlot) {
                    pIcon->m_Sprite.m_nPicture = kSelectedIconPicture;
                }
            }
            // The icon's destructor lets the cursor's hold on it go.
            delete pOld;
        }
    }
}

void KXFieldScene::AssignSkillBarSlot(int32_t nSlot, SGridControlItem* pIcon) {
    if (pIcon == nullptr || pIcon->GetItem() == nullptr || nSlot < 0 || nSlot >= kSkillBarEntries ||
        IsUnbindableSkill(pIcon->GetItemCode())) {
        return;
    }
    SGridControl* pGrid = FindBarGrid(*this, nSlot / kSkillBarColumns);
    if (pGrid == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    ObjectManager& rOm = *g_pObjectManager;
    // The item is copied by value first because the dragged icon may be the very one taken out of
    // this cell, and the code is still needed after that icon is deleted.
    const ItemSlot copy = *pIcon->GetItem();
    // With ten columns, slot 13 is column 3 of the second row.
    const int32_t nColumn = nSlot % kSkillBarColumns;
    SGridControlItem* pOld = pGrid->TakeItemAt(nColumn, 0);
    auto* pNew = new SGridControlItem(pGrid, new ItemSlot(copy), 0.0f, 0.0f, 1);
    if (pGrid->PlaceItem(pNew, nColumn, 0) == 0) {
        delete pNew;
    } else if (rOm.m_bySkillBarSlot == nSlot) {
        pNew->m_Sprite.m_nPicture = kSelectedIconPicture;
    }
    if (g_pCursor != nullptr) {
        g_pCursor->EndDrag();
    }
    delete pOld;
    // The low byte of the item's texture number becomes the slot byte, the same byte
    // RefreshSkillBars turns back into an item code. It is stored before the message is built, so
    // the server hears of the new binding.
    rOm.m_abySkillBar[nSlot] = uint8_t(GetItemDef(copy.m_nItemCode).m_nTextureNumber & 0xFF);
    MsgSkillBarUpdate msg = BuildSkillBarUpdate(rOm.m_abySkillBar, GridRequestOwnId(), rOm.m_OwnCharacter.m_nClass);
    SendGridRequest(&msg, int(sizeof(msg)));
    PlaySoundById(kSoundSkillBound, 0, 0);
}
