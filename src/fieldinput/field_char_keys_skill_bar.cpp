// The skill-bar keys: a shifted digit puts the hovered skill into a bar slot, a digit chooses the slot
// the next skill use takes (with its value shown); and the chat list's four sizes.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_layout_helpers.h"
#include "field/field_scene.h"
#include "field/field_window_helpers.h"
#include "fieldinput/field_char_keys.h"
#include "fieldinput/field_status_panel.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "rules/skill_rules.h"
#include "scenes/sky_state.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

namespace {

constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kFirstBarRowId = 65644;
constexpr int32_t kSecondBarRowId = 65645;
constexpr int32_t kClassSkillGridFirst = 65574;
// The grids have consecutive ids: 65574 to 65597 here, and 94208 to 94219 for the twelve extra
// ones. The search in OnSkillAssignKey relies on this when it adds its index to the first id.
constexpr int32_t kClassSkillGrids = 24;
constexpr int32_t kExtraSkillGridFirst = 94208;
constexpr int32_t kExtraSkillGrids = 12;
constexpr int32_t kSkillBarGridId = 65598;
constexpr int32_t kBarColumns = 10;
constexpr int32_t kSkillValueTextId = 65735;
constexpr int32_t kChosenCellPicture = 200;
constexpr int32_t kOtherCellPicture = 199;
constexpr uint32_t kNegativeValueColour = 0xFFAAFFAA;
constexpr uint32_t kValueColour = 0xFFBBBBFF;
// The open-sky rectangle where the skill value counts as night (bounds exclusive).
constexpr float kNightLeft = 3456.0f;
constexpr float kNightRight = 3967.0f;
constexpr float kNightTop = 2688.0f;
constexpr float kNightBottom = 3199.0f;
constexpr int kCharacterEntryBytes = 160;
// Counted from the start of the character list, not of an entry: for character 2 the weapon lies
// at 272 + 2 * 160 = 592.
constexpr int kCharacterEntryWeaponOffset = 272;

constexpr int32_t kChatListId = 65667;
constexpr int32_t kChatBackgroundId = 65943;
constexpr int32_t kChatBarId = 65672;
constexpr int32_t kChatSizeSteps = 4;
// The last of the four steps hides the list and its background instead of showing a larger size.
constexpr int32_t kChatHiddenStep = 3;
constexpr float kChatStepHeight = 140.0f;
constexpr float kChatBaseHeight = 60.0f;
constexpr float kChatGapAboveBar = 4.0f;
constexpr float kChatScrollWidth = 10.0f;
constexpr int32_t kChatScrollMaximum = 1000;
constexpr int32_t kChatSizeSound = 51;

// Gives null when the scene has no control container, so callers need only one null test.
SControl* FindIn(KXFieldScene& r, int32_t nId) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(nId) : nullptr;
}

bool IsShownIn(KXFieldScene& r, int32_t nId) {
    SControl* p = FindIn(r, nId);
    return p != nullptr && p->IsVisible() != 0;
}

// The grid's item under the screen point, or null; *pbInside tells whether the point lies in the grid.
SGridControlItem* ItemUnderPoint(SGridControl* pGrid, int32_t nX, int32_t nY, bool* pbInside) {
    *pbInside = false;
    // Refuses a grid without cells before its position is asked for. The caller then sees null
    // with *pbInside false, as for a point outside.
    if (pGrid == nullptr || pGrid->m_nColumns <= 0 || pGrid->m_nRows <= 0) {
        return nullptr;
    }
    float fLeft = 0.0f;
    float fTop = 0.0f;
    GetAbsolutePosition(pGrid, &fLeft, &fTop);
    if (IsPointInRect(nX, nY, fLeft, fTop, pGrid->m_fWidth, pGrid->m_fHeight) == 0) {
        return nullptr;
    }
    *pbInside = true;
    // Scales the distance from the edge to cells: in a grid 200 wide with 10 columns and its left
    // edge at 100, x = 150 gives 50 * 10 / 200 = 2.5, which is column 2.
    const int32_t nColumn = static_cast<int32_t>((float(nX) - fLeft) * float(pGrid->m_nColumns) / pGrid->m_fWidth);
    const int32_t nRow = static_cast<int32_t>((float(nY) - fTop) * float(pGrid->m_nRows) / pGrid->m_fHeight);
    // A point on the far edge would come out one past the last cell. It gives null, but *pbInside
    // stays true, so callers treat it as an empty cell.
    if (nColumn < 0 || nColumn >= pGrid->m_nColumns || nRow < 0 || nRow >= pGrid->m_nRows) {
        return nullptr;
    }
    return pGrid->PickItemAt(nColumn, nRow);
}

// The rectangle wins over the current sky and gives 2. Elsewhere sky state 3 is also taken as 2,
// and other states pass unchanged. Without an own character only the sky state counts.
int32_t SkyValueAt(const KXHuman* pOwn) {
    if (pOwn != nullptr && pOwn->m_fX > kNightLeft && pOwn->m_fX < kNightRight && pOwn->m_fZ > kNightTop &&
        pOwn->m_fZ < kNightBottom) {
        return 2;
    }
    return g_nSkyState == 3 ? 2 : g_nSkyState;
}

int32_t SelectedCharacterWeaponCode(const ObjectManager& rManager) {
    // The index comes before any reading of the list: a selection outside the slot records gives
    // weapon code 0.
    if (rManager.m_bySelectedCharacter >= kCharacterSlotRecords) {
        return 0;
    }
    ItemSlot weapon{};
    // Copied into a local slot because the list is plain bytes, with no promise that the weapon's
    // record is aligned for direct access.
    std::memcpy(&weapon,
                rManager.m_abyCharacterList + kCharacterEntryWeaponOffset +
                    kCharacterEntryBytes * rManager.m_bySelectedCharacter,
                sizeof(weapon));
    return weapon.m_nItemCode;
}

// With bColour false the text keeps the colour it had, and dwColour is ignored.
void ShowSkillValue(KXFieldScene& r, const char* szText, uint32_t dwColour, bool bColour) {
    auto* pText = dynamic_cast<SText*>(FindIn(r, kSkillValueTextId));
    if (pText == nullptr) {
        return;
    }
    pText->SetText(szText, 0);
    if (bColour) {
        pText->SetTextColor(dwColour);
    }
}

} // namespace

bool KXFieldScene::OnSkillAssignKey(int32_t nChar, int32_t) {
    // While the skill window is hidden, shifted digits are passed on. They can then reach
    // OnSkillBarKey further down the chain, which reads them as slot choices.
    if (!IsShownIn(*this, kSkillWindowId)) {
        return false;
    }
    const int32_t nSlot = charkeys::AssignSlotOfKey(nChar);
    if (nSlot < 0) {
        return false;
    }
    // The second row adds 10: '!' fills slot 0 or 10, and ')' slot 9 or 19.
    const int32_t nSlotInBar = nSlot + (IsShownIn(*this, kSecondBarRowId) ? kBarColumns : 0);
    const int32_t nX = g_pCursor != nullptr ? static_cast<int32_t>(g_pCursor->m_fX) : 0;
    const int32_t nY = g_pCursor != nullptr ? static_cast<int32_t>(g_pCursor->m_fY) : 0;
    struct GridRun {
        int32_t nFirst;
        int32_t nCount;
    };
    bool bFound = false;
    for (const GridRun& run :
         {GridRun{kClassSkillGridFirst, kClassSkillGrids}, GridRun{kExtraSkillGridFirst, kExtraSkillGrids}}) {
        // bFound also ends the second run before its first step, so only the first grid under the
        // cursor assigns a skill.
        for (int32_t i = 0; i < run.nCount && !bFound; ++i) {
            auto* pGrid = dynamic_cast<SGridControl*>(FindIn(*this, run.nFirst + i));
            SGridControlItem* pItem = ItemUnderPoint(pGrid, nX, nY, &bFound);
            if (bFound) {
                // pItem is null when the cursor is over an empty cell; the slot is assigned all
                // the same.
                AssignSkillBarSlot(nSlotInBar, pItem);
            }
        }
    }
    bool bOverBar = false;
    SGridControlItem* pBarItem =
        ItemUnderPoint(dynamic_cast<SGridControl*>(FindIn(*this, kSkillBarGridId)), nX, nY, &bOverBar);
    // The bar is tested whether or not a skill grid was found, and its assignment comes last. Even
    // when the cursor is over none of the grids, the key is taken.
    if (bOverBar) {
        AssignSkillBarSlot(nSlotInBar, pBarItem);
    }
    return true;
}

bool KXFieldScene::OnSkillBarKey(int32_t nChar, int32_t) {
    const int32_t nKeySlot = charkeys::SkillBarSlotOfKey(nChar);
    if (nKeySlot < 0) {
        return false;
    }
    // The keypad emote's digit arrives as a character too; it is not a slot choice.
    if (m_bSkipNextDigit == 1) {
        // The flag covers a single digit: it is cleared here, and the next digit chooses a slot
        // again.
        m_bSkipNextDigit = 0;
        return true;
    }
    if (g_pObjectManager == nullptr) {
        return true;
    }
    ObjectManager& rManager = *g_pObjectManager;
    const int32_t nSlot = nKeySlot + (IsShownIn(*this, kSecondBarRowId) ? kBarColumns : 0);
    // Stored before the slot's content is looked at, so an empty slot can be chosen too.
    rManager.m_bySkillBarSlot = static_cast<uint8_t>(nSlot);
    if (auto* pGrid =
            dynamic_cast<SGridControl*>(FindIn(*this, nSlot < kBarColumns ? kFirstBarRowId : kSecondBarRowId))) {
        for (int32_t i = 0; i < pGrid->m_nItemCount && i < kGridMaxItems; ++i) {
            if (SGridControlItem* pItem = pGrid->m_apItems[i]) {
                // Items carry their column within the row, so slot 12 marks column 2 of the second
                // row. The other items get the plain picture, which removes the earlier mark in
                // this row.
                pItem->m_Sprite.m_nPicture =
                    pItem->m_nColumn == nSlot % kBarColumns ? kChosenCellPicture : kOtherCellPicture;
            }
        }
    }
    // A byte of 248 or more, or one that decodes past the skill table, is an empty slot.
    const int32_t nSkill = DecodeSkillBarByte(rManager.m_abySkillBar[nSlot]);
    char sz[32];
    if (nSkill < 0) {
        ShowSkillValue(*this, "0", 0, false);
        return true;
    }
    const int32_t nValue = GetSkillValue(nSkill, rManager.m_OwnCharacter, SkyValueAt(m_pMyHuman), ComputeWeaponAttack(),
                                         SelectedCharacterWeaponCode(rManager));
    // The sign is shown by colour alone: a value of -35 appears as "35" in kNegativeValueColour.
    std::snprintf(sz, sizeof(sz), "%d", nValue < 0 ? -nValue : nValue);
    ShowSkillValue(*this, sz, nValue < 0 ? kNegativeValueColour : kValueColour, true);
    return true;
}

int32_t KXFieldScene::OnChatSizeKey(int32_t nChar) {
    if (nChar != '=' && nChar != '+') {
        return 0;
    }
    // The step runs 0, 1, 2, 3 and back to 0, whichever of the two characters was typed.
    m_nChatSizeStep = (m_nChatSizeStep + 1) % kChatSizeSteps;
    const int32_t nStep = m_nChatSizeStep;
    // Before scaling, the four heights are 60, 200, 340 and 480.
    const float fHeight = (float(nStep) * kChatStepHeight + kChatBaseHeight) * g_fRenderScaleY;
    auto* pList = dynamic_cast<SListBox*>(FindIn(*this, kChatListId));
    SControl* pBackground = FindIn(*this, kChatBackgroundId);
    SControl* pBar = FindIn(*this, kChatBarId);
    if (pList != nullptr) {
        pList->SetSize(pList->m_fWidth, fHeight);
        if (SScrollBar* pScroll = pList->m_pScrollBar) {
            pScroll->SetSize(kChatScrollWidth, fHeight);
            pScroll->SetMaximum(kChatScrollMaximum);
            pScroll->ScrollDown();
        }
        // Goes with the height: 5, 15, 25 and 35 rows for steps 0 to 3.
        pList->m_nVisibleRows = nStep * 10 + 5;
    }
    if (pBar != nullptr) {
        // The bar stays in place and the list grows upwards from it. With the bar at 700 and a
        // scale of 1, step 1 puts the top at 700 - (200 + 4) = 496. The gap of 4 is not scaled.
        // Without a bar the old position stays.
        const float fTop = pBar->m_fY - (fHeight + kChatGapAboveBar);
        for (SControl* p : {static_cast<SControl*>(pList), pBackground}) {
            if (p != nullptr) {
                p->SetPosition(p->m_fX, fTop);
            }
        }
    }
    if (pBackground != nullptr) {
        pBackground->SetVisible(nStep == kChatHiddenStep ? 0 : 1);
    }
    if (pList != nullptr) {
        // The list was sized and placed above even for the hidden step. The next press goes to
        // step 0, sets the smallest size and shows it again.
        if (nStep == kChatHiddenStep) {
            pList->SetVisible(0);
        } else if (pList->IsVisible() == 0) {
            pList->SetVisible(1);
        }
    }
    PlaySoundById(kChatSizeSound, 0, 0);
    return 1;
}
