// The automatic hunting's moves and care: the patrol range test, the walk home, the skill mode's
// approach to the nearest monster and the mount's feeding (883).
#include <algorithm>
#include <cstdio>

#include "characters/kx_human.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_auto_hunt.h"
#include "field/field_hunt_common.h"
#include "field/field_item_state.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/map_attribute.h"
#include "rules/pet_bits.h"
#include "rules/skill_rules.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_grid_control.h"

using fieldhunt::Cell;
using fieldhunt::CellOf;
using fieldhunt::IsAimedCircleSkill;

namespace {

// Chooses where an automatically hunting character walks and feeds its mount. ApproachSkillTarget
// picks the nearest monster that passes IsOutsidePatrolRange and walks just close enough for the
// selected skill, while ReturnToPatrolCenter walks home when no hunt target is held and fighting
// has paused. The two share g_nLastChaseTime: the approach stamps it whenever it requests a move,
// which holds the walk home back. Both write the scene's move target before they request the move.
// FeedMount works apart from them, taking food from the bag grids, sending the use message and
// updating the bag at once.
constexpr int32_t kSearchCells = 8;
constexpr uint32_t kSkipMs = 5000;
constexpr int kWalkStepLimit = 500;
constexpr uint32_t kItemUseGuardMs = 200;
constexpr int32_t kMountFoodKind = 15;
constexpr int32_t kBagRows = 6;
constexpr int32_t kBagColumns = 5;
constexpr size_t kUseItemBytes = 36;

int Sign(int32_t n) {
    return (n > 0) - (n < 0);
}

} // namespace

// A centre of (0, 0) means that none is set, and then, as outside patrol mode 1, nothing counts as
// out of range. The limit itself is still inside: with the default range of 10, distance 10 passes
// and 11 is outside.
bool KXFieldScene::IsOutsidePatrolRange(const KXHuman* pObject) const {
    if (pObject == nullptr || g_nPatrolMode != 1 || (m_nPatrolCenterX == 0 && m_nPatrolCenterY == 0)) {
        return false;
    }
    const Cell c = CellOf(*pObject);
    return GetGridDistance(m_nPatrolCenterX, m_nPatrolCenterY, c.x, c.y) > GetPatrolRange();
}

void KXFieldScene::ReturnToPatrolCenter() {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || !IsAutoHuntFixOn() || pMe->m_bMoveBlocked != 0 || g_nPatrolMode != 1) {
        return;
    }
    if ((m_nPatrolCenterX == 0 && m_nPatrolCenterY == 0) || m_pHuntTarget.Get() != nullptr) {
        return;
    }
    const uint32_t now = GetGameTimeNow();
    const Cell own = CellOf(*pMe);
    const uint32_t uReturnMs = static_cast<uint32_t>(GetPatrolReturnMs());
    // Going home needs all three: more than the home radius away, and the return delay elapsed
    // since both the last attack and the last chase step. With the defaults, distance 2 stays put
    // and distance 3 leaves after 1500 ms. The unsigned subtractions stay right when the clock
    // wraps.
    if (GetGridDistance(own.x, own.y, m_nPatrolCenterX, m_nPatrolCenterY) <= GetPatrolHomeRadius() ||
        now - m_nLastAttackTime < uReturnMs || now - g_nLastChaseTime < uReturnMs) {
        return;
    }
    m_nMoveTargetX = m_nPatrolCenterX;
    m_nMoveTargetY = m_nPatrolCenterY;
    pMe->RequestMove(m_nPatrolCenterX, m_nPatrolCenterY, 0, 0);
}

bool KXFieldScene::ApproachSkillTarget() {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || g_pObjectManager == nullptr) {
        return false;
    }
    const uint8_t bySlot = g_pObjectManager->m_abySkillBar[g_pObjectManager->m_bySkillBarSlot % kSkillBarSlots];
    const int32_t s = ShiftedSkillNumber(bySlot);
    if (bySlot == kEmptySkillBarSlot || !IsCastableSkillNumber(s) || !CanUseClassSkill(s)) {
        return false;
    }
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    const SkillDef& def = GetSkillDef(s);
    const int32_t nBonus = fieldhunt::ReachBonus(rRecord);
    const int32_t nReach = fieldhunt::WeaponReach(rRecord);
    // A linked index of -1 means the skill brings no reach of its own, so it starts at one cell.
    // The weapon's reach can only raise this value, and only while the weapon's ability 21 is
    // below 100.
    int32_t nRange = def.m_nLinkedIndex == -1 ? 1 : nBonus + def.m_nLinkedIndex;
    if (GetItemAbility(rRecord.m_aEquipment[fieldhunt::kWeaponSlot], 21) < 100 && nReach > nRange) {
        nRange = nReach;
    }
    const int32_t nKind = def.m_nTargetKind;
    // These target kinds replace the range worked out above. For kind 5 a value of 150 gives 150 /
    // 75 + 3 = 5 cells, and from 225 on the result stays at 6.
    if (nKind == 5) {
        nRange = std::min(pMe->m_Score.m_nValue46 / 75, 3) + 3;
    } else if (nKind == 3 || nKind == 4 || nKind == 6) {
        if (!IsAimedCircleSkill(s)) {
            nRange = nKind == 3 ? 1 : nKind == 4 ? 2 : 3;
        } else {
            nRange = def.m_nLinkedIndex == -1 ? nReach : nBonus + def.m_nLinkedIndex;
        }
    }
    // At least one cell, so the walk below never tries to end on the monster's own cell.
    nRange = std::max(nRange, 1);

    const uint32_t now = GetGameTimeNow();
    const Cell own = CellOf(*pMe);
    KXHuman* pBest = nullptr;
    int32_t nBest = 0;
    TreeNode* pGroup = GetObjectGroup();
    for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr; p = p->GetNextSibling()) {
        auto* o = dynamic_cast<KXHuman*>(p);
        // Besides the dead and the untargetable, this drops players, peaceful characters, monsters
        // beyond the patrol range and the one given up on, until its skip time has passed.
        if (o == nullptr || o == pMe || o->m_bDead != 0 || o->m_bUntargetable != 0 || o->IsPeacefulNpc() ||
            o->m_bHostile == 1 || fieldhunt::IsPlayerId(o->m_nValue) ||
            (o->m_nModelClass == 44 && o->m_sFaceCode == 219) || IsOutsidePatrolRange(o) ||
            (o == g_pSkippedTarget.Get() && now < g_nSkipUntil)) {
            continue;
        }
        const Cell oc = CellOf(*o);
        const int32_t d = GetGridDistance(own.x, own.y, oc.x, oc.y);
        // On equal distance the monster found first is kept. The line test comes last, so it runs
        // only for a monster that would become the new best.
        if (d > kSearchCells || (pBest != nullptr && d >= nBest) || !fieldhunt::IsWalkableLine(*this, own, oc)) {
            continue;
        }
        pBest = o;
        nBest = d;
    }
    if (pBest == nullptr) {
        g_pSkillChaseTarget.Reset();
        return false;
    }
    // Already close enough: true without a move, and the chase stamps stay as they are.
    if (nRange >= nBest) {
        return true;
    }
    // The chase clock measures standing still, not the whole chase. Another target or a change of
    // own cell restarts it below, so a long walk that makes progress is never given up.
    const bool bStill = own.x == g_nChaseStartX && own.y == g_nChaseStartY;
    if (pBest == g_pSkillChaseTarget.Get() && bStill) {
        // With the default of 3000 ms, a character stuck on one cell gives up at 3001 ms. The
        // monster is then passed over for kSkipMs, so that the next call can choose another one
        // instead of the same blocked one.
        if (now - g_nChaseStartTime > static_cast<uint32_t>(GetChaseGiveUpMs())) {
            g_pSkippedTarget.Set(pBest);
            g_nSkipUntil = now + kSkipMs;
            g_pSkillChaseTarget.Reset();
            return false;
        }
    } else {
        g_pSkillChaseTarget.Set(pBest);
        g_nChaseStartTime = StampNotZero(now);
        g_nChaseStartX = own.x;
        g_nChaseStartY = own.y;
    }
    g_nLastChaseTime = now;
    const Cell target = CellOf(*pBest);
    Cell c = own;
    // Only computes the destination, moving one cell per axis and step until the skill reaches.
    // With range 2 and a monster six cells straight to the east, it ends four cells east. The step
    // limit ends the loop in any case.
    for (int n = 0; n < kWalkStepLimit && GetGridDistance(c.x, c.y, target.x, target.y) > nRange; ++n) {
        c.x += Sign(target.x - c.x);
        c.y += Sign(target.y - c.y);
    }
    m_nMoveTargetX = c.x;
    m_nMoveTargetY = c.y;
    pMe->RequestMove(c.x, c.y, 0, 0);
    return true;
}

bool KXFieldScene::FeedMount() {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || g_pObjectManager == nullptr) {
        return false;
    }
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    const ItemSlot& rMount = rRecord.m_aEquipment[fieldhunt::kMountSlot];
    // Mounts at stage 3 take potions instead of food, so the bag search below is not for them.
    if (GetPetStage(rMount) == 3) {
        return UseMountPotion();
    }
    // The scene can carry its own food test; without one the standard rule decides.
    auto pfnIsFood = m_pfnIsFoodForMount != nullptr ? m_pfnIsFoodForMount : &IsFoodForMount;
    SGridControlItem* pFood = nullptr;
    int32_t nPage = 0;
    // The first fitting item in page, row, column order wins, and finding it ends all three loops.
    // The page is noted because the slot number below needs it besides the item's row and column.
    // A page without a grid is passed over.
    for (int32_t page = 0; page < kFieldBagPages && pFood == nullptr; ++page) {
        SGridControl* pGrid = m_apBagGrids[page];
        for (int32_t row = 0; pGrid != nullptr && row < kBagRows && pFood == nullptr; ++row) {
            for (int32_t col = 0; col < kBagColumns && pFood == nullptr; ++col) {
                SGridControlItem* pItem = pGrid->PickItemAt(col, row);
                if (pItem != nullptr && pItem->GetItem() != nullptr &&
                    pfnIsFood(uint16_t(rMount.m_nItemCode), uint16_t(pItem->GetItemCode()))) {
                    pFood = pItem;
                    nPage = page;
                }
            }
        }
    }
    if (pFood == nullptr) {
        return false;
    }
    ItemSlot* pSlot = pFood->GetItem();
    if (GetItemAbility(*pSlot, 38) == kMountFoodKind) {
        const uint32_t now = GetGameTimeNow();
        // Zero stands for no earlier use, so the guard applies only after a first one. Within 200
        // ms of the last use nothing is sent and the food stays in the bag.
        if (m_nLastItemUseTime != 0 && now - m_nLastItemUseTime < kItemUseGuardMs) {
            return false;
        }
        // Flat inventory index: on page 0, row 2 and column 3 give 2 * 5 + 3 = 13, and each
        // further page adds kBagPageSlots.
        const int32_t nSlot = nPage * kBagPageSlots + pFood->m_nRow * kBagColumns + pFood->m_nColumn;
        const Cell own = CellOf(*pMe);
        // Zeroed first, so the bytes not set below go out as zero.
        uint8_t m[kUseItemBytes] = {};
        SetMsgU16(m, 0, uint16_t(kUseItemBytes));
        SetMsgType(m, MSG_UseItem);
        SetMsgId(m, static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId));
        SetMsgU32(m, 12, 1);
        SetMsgU32(m, 16, static_cast<uint32_t>(nSlot));
        SetMsgU32(m, 24, uint32_t(fieldhunt::kMountSlot));
        SetMsgU16(m, 28, static_cast<uint16_t>(own.x));
        SetMsgU16(m, 30, static_cast<uint16_t>(own.y));
        SendGameMessage(m, int(kUseItemBytes));
        m_nLastItemUseTime = StampNotZero(now);
        // The bag is changed right after sending, without waiting for an answer. A stack loses one
        // piece and gets its new count drawn; the last piece is removed altogether.
        const int32_t nAmount = GetItemAmount(*pSlot);
        if (nAmount > 1) {
            SetItemAmount(*pSlot, nAmount - 1);
            std::snprintf(pFood->m_Sprite.m_szText, sizeof(pFood->m_Sprite.m_szText), "%2d", nAmount - 1);
            pFood->m_Font.SetText(pFood->m_Sprite.m_szText, pFood->m_Sprite.m_dwColor, 0);
        } else {
            // The item has to leave its grid before it is deleted, or the grid would keep a
            // pointer to freed memory.
            if (SGridControl* pGrid = pFood->m_pOwnerGrid; pGrid != nullptr) {
                pGrid->TakeItemWithOrigin(pFood->m_nColumn, pFood->m_nRow);
            }
            delete pFood; // lets the cursor and the shared item pointers go
            // The own record holds the slot too and must be emptied along with the grid, or the
            // eaten food would still be listed there.
            if (nSlot >= 0 && nSlot < kInventorySlots) {
                rRecord.m_aInventory[nSlot] = ItemSlot{};
            }
        }
    }
    if (g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(0);
    }
    return true;
}
