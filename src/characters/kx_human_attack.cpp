// Attack motions of received attacks, and the own character's attack and pick-up requests.
#include "characters/kx_human_attack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_route.h"
#include "core/core_messages.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "platform/win/keyboard.h"
#include "rules/character_record.h"
#include "rules/float_rules.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "ui/s_grid_control.h"
#include "world/kx_item.h"

// Sets the motion, facing and look point of a character that attacks, and sends the own
// character's attack and pick-up requests. AttackTarget and AttackClickedTarget first run through
// their refusals, then compare the distance with the weapon's range: in reach they send a request
// and replay it locally at once, out of reach they may walk closer. Both share BuildAndSendAttack,
// ReplayAttack and the field's last attack time. A sent pick-up sets that time too, so it also
// delays the next attack. PickUpGroundItem follows the same pattern of pace, reach and walk.
int32_t g_nAutoAttackRotor = 0;
// Kept apart from the automatic rotor, so clicked and automatic attacks each run through their own
// cycle of 0, 1, 2.
int32_t g_nClickedAttackRotor = 0;

namespace {

// The automatic attack needs more than this since the last one, while the clicked attack already
// passes at exactly 1000.
constexpr uint32_t kAttackPaceMs = 1000;
constexpr uint32_t kPickUpPaceMs = 1000;
constexpr uint32_t kAttackLockMs = 2000;
// Bounds the loop of WalkIntoRange, which would otherwise not end for a range that the target's
// own cell does not satisfy.
constexpr int kWalkStepLimit = 500;
constexpr int kHeightTolerance = 8;
constexpr int kRightHandSlot = 6;

// Offsets of the attack request.
constexpr size_t kAtkAttackerX = 34;
constexpr size_t kAtkAttackerZ = 36;
constexpr size_t kAtkTargetX = 38;
constexpr size_t kAtkTargetZ = 40;
constexpr size_t kAtkAttackerId = 42;
constexpr size_t kAtkCounter = 44;
constexpr size_t kAtkRotor = 46;
constexpr size_t kAtkReplayFlag = 47;
constexpr size_t kAtkChances = 48;
constexpr size_t kAtkForm = 49;
constexpr size_t kAtkSkill = 52;
constexpr size_t kAtkWeaponKind = 56;
// Each target takes eight bytes: the id in the first two and a 32-bit -2 four bytes in.
constexpr size_t kAtkFirstTarget = 60;
constexpr size_t kAtkSecondTarget = 68;

struct Cell {
    int32_t x = 0;
    int32_t z = 0;
    bool operator==(const Cell&) const = default;
};

// Null when there is no scene or it is not the field, so callers must test the result before use.
KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// Hands the two-dimensional height grid on as a flat pointer to its first cell; a null field gives
// null.
const int8_t* FieldGrid(KXFieldScene* pField) {
    return pField != nullptr ? &pField->m_aCellHeights[0][0] : nullptr;
}

// A cell is the position with its fraction cut off, so two objects anywhere within the same unit
// square share a cell.
Cell CellOf(const KXObject& r) {
    return {TruncToInt(r.m_fX), TruncToInt(r.m_fZ)};
}

// GetKeyState reports a held key in the top bit of its 16-bit result, which makes the value
// negative.
bool IsShiftHeld() {
    return plat::GetKeyState(plat::VK_SHIFT) < 0;
}

bool IsPlayerId(int32_t nId) {
    return nId >= 1 && nId <= 999;
}

// The bit must lie in 0 to 31, as it is used directly as a shift count on the mask.
bool Learned(const CharacterRecord& rRecord, int nBit) {
    return ((rRecord.m_dwLearnedMask >> nBit) & 1u) != 0;
}

bool IsGiant(const KXHuman& r) {
    return r.m_nModelClass == 56 && r.m_asPart[0] == 0;
}

bool SeesInvisible(const KXHuman& r) {
    return r.m_abAffect8Flags[1] != 0;
}

// Invisibility counts only for model class 66, and a viewer whose affect flag 1 is set sees
// through it.
bool IsHiddenFrom(const KXHuman& rTarget, const KXHuman& rSelf) {
    return rTarget.m_nModelClass == 66 && rTarget.m_bInvisible != 0 && !SeesInvisible(rSelf);
}

uint16_t OwnGroupSign() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_wOwnGroupSign : 0;
}

int Sign(int n) {
    return (n > 0) - (n < 0);
}

// Steps one cell at a time toward the target until the range covers it; false when the bound runs out
// first (a range that never covers the target cell).
bool WalkIntoRange(Cell own, Cell target, int32_t nRange, Cell* pOut) {
    // Moves on both axes at once until one lines up: from (10, 10) toward (15, 12) the cells are
    // (11, 11), (12, 12), (13, 12). A start already in range is returned unchanged, and on failure
    // *pOut is not written.
    Cell c = own;
    for (int nSteps = 0; GetGridDistance(c.x, c.z, target.x, target.z) > nRange; ++nSteps) {
        if (nSteps >= kWalkStepLimit) {
            return false;
        }
        c.x += Sign(target.x - c.x);
        c.z += Sign(target.z - c.z);
    }
    *pOut = c;
    return true;
}

// Both teams above 0 and equal.
bool SameTeam(uint8_t a, uint8_t b) {
    return a > 0 && b > 0 && a == b;
}

// The side rules of the automatic attack; true when the attack is refused.
bool RefusedBySides(const KXHuman& rSelf, const KXHuman& rTarget, const KXFieldScene& rField) {
    // Free attack lifts all the side rules below.
    if (g_bFreeAttack != 0) {
        return false;
    }
    const Cell own = CellOf(rSelf);
    // The area is counted in blocks of 128 cells: x from 2176 to 2559 and z from 3840 up. Inside
    // it the team rules apply even without war tiles.
    const bool bA = own.x / 128 >= 17 && own.x / 128 <= 19 && own.z / 128 >= 30;
    const uint16_t wOwnSign = OwnGroupSign();
    // With war tiles, a hostile target of the own group is refused outside the area; inside it,
    // only when the teams match.
    if (rTarget.m_bHostile == 1 && rTarget.m_sGroupSign != 0 && uint16_t(rTarget.m_sGroupSign) == wOwnSign &&
        g_nWarTiles != 0) {
        if (!bA) {
            return true;
        }
        if (SameTeam(rSelf.m_cTeam, rTarget.m_cTeam)) {
            return true;
        }
    }
    if (g_nWarTiles == 0 && !bA) {
        if (rTarget.m_sGroupSign != 0 && uint16_t(rTarget.m_sGroupSign) != wOwnSign) {
            return true;
        }
        // Targets with another non-zero sign have already been refused above, so this rule adds
        // the players without a sign, when the own character has one and automatic attack is on.
        if (rField.m_bAutoAttack == 1 && wOwnSign > 0 && wOwnSign != uint16_t(rTarget.m_sGroupSign) &&
            IsPlayerId(rTarget.m_nValue)) {
            return true;
        }
    }
    if ((g_nWarTiles != 0 || bA) && SameTeam(rSelf.m_cTeam, rTarget.m_cTeam)) {
        return true;
    }
    return false;
}

// The second target of a class-3 attack, standing one cell beyond the target; bClicked picks the rules
// of the clicked attack.
KXHuman* FindSecondTarget(const KXHuman& rSelf, const KXHuman& rTarget, bool bClicked) {
    TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetObjectGroup() : nullptr;
    if (pGroup == nullptr) {
        return nullptr;
    }
    const Cell own = CellOf(rSelf);
    const Cell tgt = CellOf(rTarget);
    // With the attacker at (10, 10) and the target at (12, 11), the cell beyond is (13, 12). If
    // both stand on one cell, the signs are 0 and the search looks at that same cell.
    const Cell beyond{tgt.x + Sign(tgt.x - own.x), tgt.z + Sign(tgt.z - own.z)};
    const uint16_t wOwnSign = OwnGroupSign();
    const bool bFree = g_bFreeAttack != 0;
    // The first character that passes wins, so the order of the scene's children decides between
    // several on the same cell.
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        auto* pOther = dynamic_cast<KXHuman*>(p);
        if (pOther == nullptr || pOther == &rSelf || pOther == &rTarget || !(CellOf(*pOther) == beyond)) {
            continue;
        }
        KXHuman& o = *pOther;
        const uint16_t wSign = uint16_t(o.m_sGroupSign);
        bool bSkip = false;
        if (IsPlayerId(o.m_nValue)) {
            const bool bOutsidePvp = o.IsInPvpZone() == 0;
            // A clicked attack skips a player who is outside a PvP zone or in the party; an
            // automatic one skips only when both hold. This test comes before free attack is
            // considered, so free attack does not lift it.
            if (bClicked ? (bOutsidePvp || o.m_bPartyMember == 1) : (bOutsidePvp && o.m_bPartyMember == 1)) {
                bSkip = true;
            } else if (!bFree) {
                if (g_nWarTiles == 0) {
                    bSkip = bClicked ? wSign != wOwnSign : wSign != wOwnSign;
                } else {
                    bSkip = SameTeam(rSelf.m_cTeam, o.m_cTeam) || rSelf.m_cTeam == 3;
                    if (bClicked) {
                        bSkip = bSkip || (o.m_cTeam > 0 && o.m_cTeam != 4) || o.ReservedSlot22() == 0;
                    } else {
                        bSkip = bSkip || o.ReservedSlot22() != 0;
                    }
                }
            }
        } else {
            // For other characters, a clicked attack requires a group sign at all. Hostile ones
            // must also carry the own sign unless free attack is on; in the automatic case a sign
            // of 0 never matches.
            if (bClicked && wSign == 0) {
                bSkip = true;
            } else if (!bFree && o.m_bHostile == 1) {
                bSkip = bClicked ? wSign != wOwnSign : !(wSign != 0 && wSign == wOwnSign);
            }
        }
        if (!bSkip) {
            return pOther;
        }
    }
    return nullptr;
}

// Builds and sends the attack request against the target; the bytes sent and their size, or 0 when the
// target is no longer known.
int BuildAndSendAttack(KXHuman& rSelf, KXHuman& rTarget, KXFieldScene& rField, int32_t nRotor, bool bClicked,
                       uint8_t (&abyMessage)[kAttackRecordSize]) {
    // The target is looked up again by its id, and a failed lookup returns before the attack
    // counter is touched or anything is sent.
    KXHuman* pFound = FindHumanByServerId(rTarget.m_nValue);
    if (pFound == nullptr) {
        return 0;
    }
    CharacterRecord& rRecord = GetOwnCharacterRecord();
    std::memset(abyMessage, 0, sizeof(abyMessage));
    uint8_t* m = abyMessage;
    const uint16_t wOwnId = static_cast<uint16_t>(rSelf.m_nValue);
    SetMsgU16(m, 6, wOwnId);
    Cell attacker = CellOf(rSelf);
    // A recorded move target replaces the current cell as the attacker's position; (0, 0) means
    // none is recorded.
    if (rField.m_LastMoveTarget.m_nX != 0 || rField.m_LastMoveTarget.m_nZ != 0) {
        attacker = {rField.m_LastMoveTarget.m_nX, rField.m_LastMoveTarget.m_nZ};
    }
    SetMsgU16(m, kAtkAttackerX, uint16_t(attacker.x));
    SetMsgU16(m, kAtkAttackerZ, uint16_t(attacker.z));
    const Cell tgt = CellOf(*pFound);
    SetMsgU16(m, kAtkTargetX, uint16_t(tgt.x));
    SetMsgU16(m, kAtkTargetZ, uint16_t(tgt.z));
    SetMsgU16(m, kAtkAttackerId, wOwnId);
    const AttackWeapon weapon = GetAttackWeapon(rRecord);
    // The counter goes into the message before RollAttackChances receives a pointer to it, so the
    // message carries the value from before the roll.
    SetMsgU16(m, kAtkCounter, g_nAttackCounter);
    uint8_t byChances = 0;
    RollAttackChances(rRecord, &g_nAttackCounter, &byChances);
    // The rotor runs from 0 to 2, so this byte is 4, 5 or 6.
    m[kAtkRotor] = uint8_t(4 + nRotor);
    m[kAtkChances] = byChances;
    m[kAtkForm] = weapon.m_byForm;
    SetMsgU32(m, kAtkSkill, 0xFFFFFFFFu);
    SetMsgU16(m, kAtkWeaponKind, uint16_t(weapon.m_sKind));
    SetMsgU16(m, kAtkFirstTarget, uint16_t(pFound->m_nValue));
    SetMsgU32(m, kAtkFirstTarget + 4, uint32_t(-2));

    int nSize = kAttackSingleSize;
    uint16_t wType = MSG_AttackSingle;
    if (rRecord.m_nClass == 3) {
        // Learned bit 21 alone makes this an area attack, even with no second target; the bytes at
        // kAtkSecondTarget then stay zero.
        if (Learned(rRecord, 21)) {
            nSize = kAttackAreaSize;
            wType = MSG_AttackArea;
        }
        if (Learned(rRecord, 6)) {
            if (KXHuman* pSecond = FindSecondTarget(rSelf, *pFound, bClicked)) {
                SetMsgU16(m, kAtkSecondTarget, uint16_t(pSecond->m_nValue));
                SetMsgU32(m, kAtkSecondTarget + 4, uint32_t(-2));
                nSize = kAttackAreaSize;
                wType = MSG_AttackArea;
            }
        }
    }
    SetMsgU16(m, 4, wType);
    // A copy is sent, so abyMessage stays as built for the caller, who hands it to ReplayAttack.
    uint8_t abySend[kAttackRecordSize];
    std::memcpy(abySend, m, sizeof(abySend));
    SendGameMessage(abySend, nSize);
    return nSize;
}

// The local replay of a sent attack: the record handed to the field scene as the server would.
void ReplayAttack(KXHuman& rSelf, KXFieldScene& rField, const uint8_t (&abyMessage)[kAttackRecordSize], int nSize,
                  uint16_t wType, uint8_t byBit) {
    // Only the bytes that were sent are copied and the rest of the record stays zero, so nSize
    // must not exceed kAttackRecordSize.
    uint8_t abyRecord[kAttackRecordSize] = {};
    std::memcpy(abyRecord, abyMessage, size_t(nSize));
    SetMsgU16(abyRecord, 6, static_cast<uint16_t>(rSelf.m_nValue));
    // The flag is set in the local record only; in the message that was sent this byte is 0.
    abyRecord[kAtkReplayFlag] = 1;
    // With learned bit 29 the caller's bit is added to the chances, 8 for an automatic attack and
    // 4 for a clicked one. It too exists only in the local record.
    if (Learned(GetOwnCharacterRecord(), 29)) {
        abyRecord[kAtkChances] = uint8_t(abyRecord[kAtkChances] | byBit);
    }
    rField.OnPacketEvent(wType, abyRecord);
    // Starts the pace interval that both attack paths test before the next attack.
    rField.m_dwLastAttackTime = g_nGameTime;
}

// Ability 27 of the character, one cell longer once bit 29 is learned.
int32_t AttackRange(const CharacterRecord& rRecord) {
    return GetCharacterAbility(rRecord, 27) + (Learned(rRecord, 29) ? 1 : 0);
}

void StepRotor(int32_t& rRotor) {
    rRotor = (rRotor + 1) % 3;
}

} // namespace

AttackWeapon GetAttackWeapon(const CharacterRecord& rRecord) {
    const ItemSlot& rSlot = rRecord.m_aEquipment[kRightHandSlot];
    const int32_t nClass = GetItemAbility(rSlot, 21);
    // The code is checked against the table's bounds before it is used as an index. An empty or
    // unknown slot gives mesh 0, which matches none of the forms below.
    const int32_t nMesh = rSlot.m_nItemCode > 0 && rSlot.m_nItemCode < kItemDefCount
                              ? g_aItemDefs[rSlot.m_nItemCode].m_nMeshNumber
                              : 0;
    AttackWeapon w;
    switch (nClass) {
    case 101:
        w.m_sKind = 151;
        break;
    case 102:
        w.m_sKind = 152;
        w.m_byForm = nMesh == 872 ? 1 : 0;
        break;
    case 103: {
        w.m_sKind = 153;
        // The form is the position in this list: mesh 873 gives 0, 37 gives 9 and 2814 gives 11.
        // Reordering the list would change the form byte that is sent, so new meshes belong at the
        // end.
        static constexpr int16_t kForms[] = {873, 874, 875, 876, 877, 892, 907, 908, 909, 37, 767, 2814};
        for (uint8_t i = 0; i < std::size(kForms); ++i) {
            if (kForms[i] == nMesh) {
                w.m_byForm = i;
            }
        }
        break;
    }
    case 104:
        w.m_sKind = 104;
        w.m_byForm = nMesh == 879 ? 1 : 0;
        break;
    default:
        break;
    }
    return w;
}

// Codes 0 to 3 are one column wide and 4 to 7 two, with one to four rows each: code 6 gives 2
// columns and 3 rows. Any code outside 0 to 7 counts as a single cell.
void GetPickUpItemSize(int32_t nSizeCode, int32_t* pnColumns, int32_t* pnRows) {
    static constexpr int32_t kSizes[8][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    if (nSizeCode < 0 || nSizeCode > 7) {
        nSizeCode = 0;
    }
    *pnColumns = kSizes[nSizeCode][0];
    *pnRows = kSizes[nSizeCode][1];
}

void KXHuman::StartAttackMotion(int32_t nMotion, KXHuman* pTarget, int16_t sSkill) {
    if (IsRemoved() || pTarget == nullptr) {
        return;
    }
    const float dx = pTarget->m_fX - m_fX;
    const float dz = pTarget->m_fZ - m_fZ;
    // The model type indexes ModelSizeTable, so it is forced into the table's range first.
    const int32_t nType = std::clamp(pTarget->m_nModelType, 0, kModelSizeEntries - 1);
    const float w = ModelSizeTable[nType][0];
    const float h = ModelSizeTable[nType][1];
    // The reach is 0.3 of the diagonal of the target's size, capped at 2: a size of 3 by 4 has the
    // diagonal 5, which gives 1.5 at scale 1 and 2 instead of 3 at scale 2.
    m_fAttackReach = std::min(std::sqrt(w * w + h * h) * pTarget->m_fScale * 0.3f, 2.0f);
    // Attacking oneself leaves no direction to turn to: both differences are 0 and the yaw would
    // jump to a quarter turn. Model class 44 keeps its yaw as well.
    if (pTarget != this && m_nModelClass != 44) {
        m_fTargetYaw = std::atan2(dx, dz) + std::numbers::pi_v<float> / 2.0f;
    }
    // Holds the skill only while the SetMotion calls below run; both branches put it back to -1.
    m_nMotionNext = sSkill;
    if ((sSkill >= 0 && sSkill <= 103) || (sSkill >= 200 && sSkill <= 247)) {
        const auto* pBytes = reinterpret_cast<const uint8_t*>(&g_aSkillDefs[sSkill]);
        // The motion bytes are read straight out of the skill definition: from byte 48, or 56 for
        // model type 1, and three further when mounted. A change to the layout of that structure
        // would break this silently.
        const size_t uBase = (m_nModelType == 1 ? 56 : 48) + (m_bMounted != 0 ? 3 : 0);
        m_bMotionPending = 1;
        m_nMotionStep = 0;
        m_nMotionLoop = 0;
        for (int i = 0; i < 4; ++i) {
            // The stored bytes are one higher than the motion, so 0 becomes -1 for no motion.
            // Bytes 12, 0, 5, 0 queue 11, -1, 4 and -1 and count two motions.
            m_anMotionQueue[i] = int32_t(pBytes[uBase + size_t(i)]) - 1;
            if (m_anMotionQueue[i] > 0) {
                ++m_nMotionLoop;
            }
        }
        m_anMotionQueue[3] = -1;
        SetMotion(1, 1);
        SetMotion(m_anMotionQueue[0], 0);
        m_nMotionNext = -1;
    } else {
        // A motion already running is not started again. A character of class 66 in motions 7 to 9
        // also keeps its motion, unless it is the own character in the field.
        if (nMotion != m_nMotion) {
            const bool bOwnField = CurrentField() != nullptr && GetCurrentOwnCharacter() == this;
            const bool bKeepSkillAttack = m_nModelClass == 66 && m_nMotion >= 7 && m_nMotion <= 9;
            if (bOwnField || !bKeepSkillAttack) {
                SetMotion(nMotion, 0);
            }
        }
        m_nMotionNext = -1;
    }
    // The look point lies between attacker and target, closer to a normal target: with x at 10 and
    // 20 it is 18, and for a giant 14.
    const float fOwn = IsGiant(*pTarget) ? 0.6f : 0.2f;
    m_vLookAt = {m_fX * fOwn + pTarget->m_fX * (1.0f - fOwn), m_fZ * fOwn + pTarget->m_fZ * (1.0f - fOwn)};
}

// The counterpart of StartAttackMotion for an attack on a point. With no target to measure, the
// reach is fixed at 0.5.
void KXHuman::StartAttackMotionAt(const AttackPointRecord& rRecord) {
    if (IsRemoved()) {
        return;
    }
    m_vLookAt = {0.0f, 0.0f};
    m_fAttackReach = 0.5f;
    if (m_nModelClass != 44) {
        m_fTargetYaw = std::atan2(rRecord.m_fX - m_fX, rRecord.m_fZ - m_fZ) + std::numbers::pi_v<float> / 2.0f;
    }
    // A skill queues its motions and returns here, so the look point stays at (0, 0); only a plain
    // attack sets it below.
    if (rRecord.m_cSkill >= 0) {
        const int nSkill = rRecord.m_cSkill;
        const auto* pBytes = reinterpret_cast<const uint8_t*>(&g_aSkillDefs[nSkill]);
        const size_t uBase = (m_nModelType == 1 ? 56 : 48) + (m_bMounted != 0 ? 3 : 0);
        m_bMotionPending = 1;
        m_nMotionStep = 0;
        for (int i = 0; i < 4; ++i) {
            m_anMotionQueue[i] = int32_t(pBytes[uBase + size_t(i)]) - 1;
        }
        m_anMotionQueue[3] = -1;
        SetMotion(m_anMotionQueue[0], 0);
        m_nMotionNext = -1;
        return;
    }
    if (rRecord.m_nMotion != m_nMotion) {
        SetMotion(rRecord.m_nMotion, 0);
    }
    m_vLookAt = {m_fX * 0.2f + rRecord.m_fX * 0.8f, m_fZ * 0.2f + rRecord.m_fZ * 0.8f};
}

void KXHuman::AttackTarget(KXHuman* pTarget) {
    if (IsRemoved() || pTarget == nullptr) {
        return;
    }
    // The peaceful test is asked only for ids from kFirstNonPlayerId up, so players are not
    // subject to it.
    if (pTarget->m_nValue >= kFirstNonPlayerId && pTarget->IsPeacefulNpc()) {
        return;
    }
    KXFieldScene* pField = CurrentField();
    KXHuman* pMine = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    // All four low flag bits must be set for this rule, which then protects members of the own
    // character's team.
    if ((m_Score.m_byFlags & 0x0F) == 15 && pMine != nullptr && SameTeam(m_cTeam, pMine->m_cTeam)) {
        return;
    }
    if (m_bAttackBlocked != 0 || IsHiddenFrom(*pTarget, *this)) {
        return;
    }
    if (IsInSafeZone() != 0 || pTarget->IsInSafeZone() != 0) {
        return;
    }
    const Cell own = CellOf(*this);
    // No automatic attack starts from this square of 9 by 9 cells.
    if (own.x >= 2362 && own.x <= 2370 && own.z >= 3927 && own.z <= 3935) {
        return;
    }
    // A pending action in entry 0, 2 or 3, a leave request or the exit countdown blocks the
    // attack; entry 1 is not looked at.
    if (pField == nullptr || pField->m_adwPendingActionTime[0] != 0 || pField->m_adwPendingActionTime[2] != 0 ||
        pField->m_adwPendingActionTime[3] != 0 || g_dwLeaveRequestTime != 0 || IsExitCountdownActive()) {
        return;
    }
    if (RefusedBySides(*this, *pTarget, *pField)) {
        return;
    }
    // The target is stored before the pace test, so a call that comes too early still records it.
    pField->m_pAttackTarget = pTarget;
    if (!(g_nGameTime - pField->m_dwLastAttackTime > kAttackPaceMs)) {
        return;
    }
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    const Cell target = CellOf(*pTarget);
    int32_t nDistance = GetGridDistance(own.x, own.z, target.x, target.z);
    const int32_t nRange = AttackRange(rRecord);
    Cell clamped = target;
    // A giant's distance is shortened by 12 cells, so 14 becomes 2. Its cell is not clamped, which
    // lets the comparison with the target cell below succeed.
    if (IsGiant(*pTarget)) {
        nDistance = std::max(nDistance - 12, 0);
    } else {
        ClampMoveTarget(own.x, own.z, &clamped.x, &clamped.z, FieldGrid(pField), kHeightTolerance);
    }
    // The rotor moves on here whether or not an attack is sent afterwards.
    const int32_t nRotor = g_nAutoAttackRotor;
    StepRotor(g_nAutoAttackRotor);
    if (IsHiddenFrom(*pTarget, *this)) {
        return;
    }
    // Being in range is not enough: if ClampMoveTarget changed the target's cell, no attack is
    // sent.
    if (nRange >= nDistance && clamped == target) {
        uint8_t abyMessage[kAttackRecordSize];
        const int nSize = BuildAndSendAttack(*this, *pTarget, *pField, nRotor, false, abyMessage);
        if (nSize == 0) {
            return;
        }
        ReplayAttack(*this, *pField, abyMessage, nSize, GetMsgType(abyMessage), 8);
        return;
    }
    // Walking is left to automatic attack mode and only begins from motion 0 or 1; holding shift
    // keeps the character in place.
    if (pField->m_bAutoAttack == 1 && (m_nMotion == 0 || m_nMotion == 1) && m_bMoveBlocked == 0 && !IsShiftHeld()) {
        Cell walk;
        if (!WalkIntoRange(own, target, nRange, &walk)) {
            return;
        }
        pField->m_MoveTargetCell = {walk.x, walk.z};
        RequestMove(walk.x, walk.z, 0, 0);
    }
}

// Returns 1 when an attack was sent, 2 when a walk was requested and 0 when nothing was done.
int32_t KXHuman::AttackClickedTarget(KXHuman* pTarget, int32_t bAllowWalk) {
    // The call that finds the lock older than two seconds clears it but still returns 0, so the
    // first attack can follow with the next call.
    if (m_dwAttackLockTime != 0) {
        if (g_nGameTime - m_dwAttackLockTime > kAttackLockMs) {
            m_dwAttackLockTime = 0;
        }
        return 0;
    }
    if (pTarget == nullptr || (pTarget->m_nModelClass == 44 && pTarget->m_sFaceCode == 219) ||
        SameTeam(m_cTeam, pTarget->m_cTeam)) {
        return 0;
    }
    KXFieldScene* pField = CurrentField();
    if (pField == nullptr) {
        g_nAutoAttackMode = 0;
        return 0;
    }
    // Players and characters marked hostile are refused here outright, so a clicked attack goes
    // only to the remaining characters.
    if (pTarget->m_bDead == 1 || pTarget->m_bUntargetable == 1 || IsRemoved() || IsPlayerId(pTarget->m_nValue) ||
        pTarget->IsPeacefulNpc() || pTarget->m_bHostile == 1) {
        return 0;
    }
    KXHuman* pMine = pField->GetOwnCharacter();
    if ((m_Score.m_byFlags & 0x0F) == 15 && pMine != nullptr && SameTeam(m_cTeam, pMine->m_cTeam)) {
        return 0;
    }
    if (g_nGameTime - pField->m_dwLastAttackTime < kAttackPaceMs) {
        return 0;
    }
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    const Cell own = CellOf(*this);
    const Cell target = CellOf(*pTarget);
    const int32_t nDistance = GetGridDistance(own.x, own.z, target.x, target.z);
    const int32_t nRange = AttackRange(rRecord);
    Cell clamped = target;
    ClampMoveTarget(own.x, own.z, &clamped.x, &clamped.z, FieldGrid(pField), kHeightTolerance);
    const int32_t nRotor = g_nClickedAttackRotor;
    StepRotor(g_nClickedAttackRotor);
    // Targets more than 15 cells away are neither attacked nor walked to, and neither is one whose
    // clamped cell has a 0 coordinate.
    if (nDistance < 0 || nDistance > 15 || clamped.x == 0 || clamped.z == 0) {
        return 0;
    }
    const bool bInReach = nRange >= nDistance && clamped == target;
    // The character must stand on the last cell it sent as its target, so no attack goes out while
    // a move is still under way.
    const bool bStill = own.x == m_LastSentTarget.m_nX && own.z == m_LastSentTarget.m_nZ;
    if (bInReach && bStill && !IsHiddenFrom(*pTarget, *this)) {
        uint8_t abyMessage[kAttackRecordSize];
        const int nSize = BuildAndSendAttack(*this, *pTarget, *pField, nRotor, true, abyMessage);
        if (nSize == 0) {
            return 0;
        }
        // The clicked replay passes the single attack type even when the area type was sent.
        ReplayAttack(*this, *pField, abyMessage, nSize, MSG_AttackSingle, 4);
        return 1;
    }
    // Also reached when the target is in range but the character is still moving; WalkIntoRange
    // then returns the own cell and the move is requested to it.
    if (bAllowWalk != 0 && !IsShiftHeld()) {
        Cell walk;
        if (!WalkIntoRange(own, target, nRange, &walk)) {
            return 0;
        }
        pField->m_MoveTargetCell = {walk.x, walk.z};
        RequestMove(walk.x, walk.z, 0, 0);
        return 2;
    }
    return 0;
}

void KXHuman::PickUpGroundItem(KXItem* pItem) {
    KXFieldScene* pField = CurrentField();
    if (IsRemoved() || pItem == nullptr || pField == nullptr) {
        return;
    }
    // Stored before the pace test, so an early call still records the item. This method clears it
    // only after sending the request.
    pField->m_pPickUpItem = pItem;
    const uint32_t dwNow = g_nGameTime;
    if (!(dwNow - pField->m_dwLastPickUpTime > kPickUpPaceMs)) {
        return;
    }
    // Reach is measured from the recorded move target if there is one, while pos further down is
    // the cell the character is really on.
    Cell own = CellOf(*this);
    if (pField->m_LastMoveTarget.m_nX != 0) {
        own = {pField->m_LastMoveTarget.m_nX, pField->m_LastMoveTarget.m_nZ};
    }
    const Cell item = CellOf(*pItem);
    const int32_t nDistance = GetGridDistance(own.x, own.z, item.x, item.z);
    Cell clamped = item;
    ClampMoveTarget(own.x, own.z, &clamped.x, &clamped.z, FieldGrid(pField), kHeightTolerance);
    const int32_t nCode = pItem->m_Item.m_nItemCode;
    // These items are left alone altogether, without even a walk toward them; 1727 only below
    // level 1000.
    if ((nCode == 1727 && m_Score.m_nLevel < 1000) || nCode == 359 || (nCode >= 1733 && nCode <= 1736)) {
        return;
    }
    const Cell pos = CellOf(*this);
    // The item must be at most one cell away and its cell unchanged by the clamp, and the
    // character must have arrived at the last target it sent.
    if (nDistance <= 1 && clamped == item && pos.x == m_LastSentTarget.m_nX && pos.z == m_LastSentTarget.m_nZ) {
        int32_t nColumns = 1;
        int32_t nRows = 1;
        GetPickUpItemSize(FindItemEffectValue(pItem->m_Item, 33), &nColumns, &nRows);
        GridCell cell;
        if (pField->m_pCurrentBagGrid != nullptr) {
            cell = pField->m_pCurrentBagGrid->FindFreeCell(nColumns, nRows);
        }
        // A full bag still takes an item that stacks onto one it holds (effect 38 value 2).
        const bool bStacks = FindItemEffectValue(pItem->m_Item, 38) == 2;
        if ((cell.nColumn < 0 || cell.nRow < 0) && !bStacks) {
            return;
        }
        // Tested only once the item is in reach, so the character may still walk up to these two
        // items.
        if (nCode == 773 || nCode == 746) {
            return;
        }
        uint8_t m[kPickUpRequestSize] = {};
        SetMsgU16(m, 4, MSG_HumanRequest624);
        SetMsgU16(m, 6, static_cast<uint16_t>(m_nValue));
        SetMsgU32(m, 12, 1);
        // The bag cell is numbered row by row with five columns: row 2, column 3 is 13.
        SetMsgU32(m, 16, uint32_t(cell.nRow * 5 + cell.nColumn));
        SetMsgU16(m, 20, static_cast<uint16_t>(pItem->m_nValue));
        SetMsgU16(m, 22, static_cast<uint16_t>(item.x));
        SetMsgU16(m, 24, static_cast<uint16_t>(item.z));
        SendGameMessage(m, kPickUpRequestSize);
        pField->m_pPickUpItem = nullptr;
        // Setting the attack time as well makes both kinds of attack wait out their pace after a
        // pick-up.
        pField->m_dwLastAttackTime = dwNow;
        pField->m_dwLastPickUpTime = dwNow;
        return;
    }
    // The walk goes to the item's own cell, and the request is sent by a later call once the
    // character has arrived.
    if ((m_nMotion == 0 || m_nMotion == 1) && !IsShiftHeld()) {
        pField->m_MoveTargetCell = {item.x, item.z};
        RequestMove(item.x, item.z, 0, 0);
    }
}
