// The picked-character click rule, the picker and list windows' helpers, the hand weapons' attack value
// and the appearance item code.
#include <initializer_list>
#include <utility>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_window_helpers.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"

namespace {

// Holds rules the field scene consults: whether a picked character reacts to a click, which list
// controls are deselected or hidden, the combined attack of the two hand weapons, and the item
// code packed into an appearance slot. The list helpers find their controls by consecutive ids and
// skip those that are absent. The last two functions depend on no scene state; ComputeWeaponAttack
// reads the own character's equipment from g_pObjectManager.
constexpr int32_t kTileUnits = 128;
constexpr int kLeftHandSlot = 6;
constexpr int kRightHandSlot = 7;
constexpr int kAbilityAttack = 2;
constexpr int kMaxItemDefCode = 9999;
constexpr int kHiddenListColumnsFrom = 3;

bool IsOneOf(int32_t n, std::initializer_list<int32_t> values) {
    for (int32_t v : values) {
        if (n == v) {
            return true;
        }
    }
    return false;
}

struct WeaponInfo {
    int32_t nClass = 0;
    int32_t nSlotMask = 0;
};

// A code outside 0 .. 9999 must not reach GetItemDef. Class and mask then stay 0, which matches
// none of the weapon rules.
WeaponInfo ReadWeapon(const ItemSlot& rSlot) {
    WeaponInfo info;
    if (rSlot.m_nItemCode >= 0 && rSlot.m_nItemCode <= kMaxItemDefCode) {
        const ItemDef& rDef = GetItemDef(rSlot.m_nItemCode);
        info.nClass = rDef.m_nItemClass;
        info.nSlotMask = rDef.m_nSlotMask;
    }
    return info;
}

} // namespace

// The tests run in order and the first match makes the character clickable; without a match the
// answer is 0. The NPC tests need an id of at least kFirstNonPlayerId, while the tile area, the
// shop title and kinds of 8 or more also admit players.
int32_t KXFieldScene::IsPickedCharacterClickable(KXHuman* pCharacter) {
    if (pCharacter == nullptr || pCharacter->m_nPickState != 1) {
        return 0;
    }
    const bool bNpc = pCharacter->m_nValue >= kFirstNonPlayerId;
    const int32_t nFace = pCharacter->m_sFaceCode;
    // The kind is the score record's flags nibble, as the button-up side reads it.
    const int32_t nKind = pCharacter->m_Score.m_byFlags & 0x0F;
    // Without an own character the tile stays (-1, -1), which matches none of the tile rules.
    int32_t nTileX = -1;
    int32_t nTileY = -1;
    if (m_pMyHuman != nullptr) {
        nTileX = int32_t(m_pMyHuman->m_fX) / kTileUnits;
        nTileY = int32_t(m_pMyHuman->m_fZ) / kTileUnits;
    }
    const auto fnOnTile = [nTileX, nTileY](int32_t x, int32_t y) { return nTileX == x && nTileY == y; };
    if (m_pMyHuman != nullptr && nTileX >= 2 && nTileX <= 10 && nTileY < 5) {
        return 1;
    }
    if (bNpc && nFace == 51 && (fnOnTile(13, 28) || fnOnTile(14, 28))) {
        return 1;
    }
    if (pCharacter->m_szShopTitle[0] != '\0') {
        return 1;
    }
    if (bNpc && IsOneOf(nKind, {1, 2, 3, 4, 6, 7})) {
        return 1;
    }
    if (bNpc && nFace == 67 && (fnOnTile(13, 13) || fnOnTile(28, 24))) {
        return 1;
    }
    if (bNpc && IsOneOf(nFace, {54, 55, 56, 57, 68})) {
        return 1;
    }
    return nKind >= 8 ? 1 : 0;
}

void KXFieldScene::DeselectListButtons() {
    // A missing window ends the method before a hundred button lookups are made.
    if (m_pControlContainer == nullptr || m_pControlContainer->FindControl(kListButtonWindowId) == nullptr) {
        return;
    }
    for (int i = 0; i < kListButtons; ++i) {
        if (auto* pButton = dynamic_cast<SButton*>(m_pControlContainer->FindControl(kListButtonFirstId + i))) {
            pButton->SetSelected(0);
            pButton->Refresh();
        }
    }
}

void KXFieldScene::OnListChoice(int32_t) {}

void KXFieldScene::HideListWindowColumns() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    m_pListColumnWindow = m_pControlContainer->FindControl(kListColumnWindowId);
    for (int c = 0; c < kListColumns; ++c) {
        for (int r = 0; r < kListColumnRows; ++r) {
            // Rows have consecutive ids within a column: column 1, row 4 is 176501 + 4 = 176505. A
            // missing row is stored as null, hence the check before hiding.
            m_apListColumnRows[c][r] = m_pControlContainer->FindControl(kListColumnFirstIds[c] + r);
        }
    }
    if (m_pListColumnWindow != nullptr) {
        m_pListColumnWindow->SetVisible(0);
    }
    // Columns 3 .. 6 are also hidden row by row, apart from the window itself; the rows of columns
    // 0 .. 2 are left as they are.
    for (int c = kHiddenListColumnsFrom; c < kListColumns; ++c) {
        for (SControl* pRow : m_apListColumnRows[c]) {
            if (pRow != nullptr) {
                pRow->SetVisible(0);
            }
        }
    }
}

int32_t ComputeWeaponAttack() {
    if (g_pObjectManager == nullptr) {
        return 0;
    }
    const CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    const ItemSlot& rLeft = rRecord.m_aEquipment[kLeftHandSlot];
    const ItemSlot& rRight = rRecord.m_aEquipment[kRightHandSlot];
    const int32_t a = GetItemAbility(rLeft, kAbilityAttack);
    int32_t b = GetItemAbility(rRight, kAbilityAttack);
    const WeaponInfo left = ReadWeapon(rLeft);
    const WeaponInfo right = ReadWeapon(rRight);
    // This pairing makes the right hand count as 0, so it must come before the sum below.
    if (left.nClass == 47 && right.nClass == 45) {
        b = 0;
    }
    // The stronger hand counts in full and the weaker by a third, rounded down: 120 and 50 give
    // 120 + 16 = 136.
    int32_t nAttack = a > b ? a + b / 3 : b + a / 3;
    for (const auto& [pSlot, pInfo] : {std::pair{&rLeft, &left}, std::pair{&rRight, &right}}) {
        // Each hand can earn its own 40, so two qualifying weapons add 80. Class 44 in the left
        // hand or 47 in the right denies the bonus to both; 47 in the left or 44 in the right
        // denies it only to that weapon. The mask must be exactly 64 or 192.
        if ((pInfo->nSlotMask == 64 || pInfo->nSlotMask == 192) && left.nClass != 44 && right.nClass != 47 &&
            GetItemRefineLevel(*pSlot) >= 9 && pInfo->nClass != 47 && pInfo->nClass != 44) {
            nAttack += 40;
        }
    }
    return nAttack;
}

int32_t DecodeAppearanceItemCode(uint16_t wCodeWord, uint8_t byExtra) {
    const int32_t nLow = wCodeWord & 0xFFF;
    // Low bits 0x123 (291) with an extra byte of 1 give 4096 + 291 = 4387. With an extra byte of 3
    // the sum is 12579, above 9999, so the result falls back to 291.
    const int32_t c = ((int32_t(byExtra) << 12) & 0x3000) | nLow;
    return c > kMaxItemDefCode ? nLow : c;
}
