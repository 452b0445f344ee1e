// KXFieldScene::UseSelectedSkill: whether the selected skill may be used now (refusals, special skills,
// cooldown), and the pieces the position skills and the target steps share (message base, reach, mana,
// the two send orders, the walk into reach).
#include "fieldinput/field_skill_use.h"

#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "core/core_services.h"
#include "core/event_translator.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_attack_picked.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "fieldinput/field_window_family.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "world/kx_object.h"

namespace {
constexpr int kLeftHandSlot = 6;
constexpr int kHandAbility = 21;
constexpr int32_t kManaText = 30;
constexpr int32_t kMarkerKind = 746;
constexpr int32_t kMarkerFirstValue = 15001;
constexpr int32_t kMarkerLastValue = 15100;
constexpr int32_t kLargestBarSkill = 104;
constexpr int32_t kBarSkillShift = 95;
constexpr uint8_t kFirstEmptyBarByte = 248;

// An entry holds a 16-bit id, a 16-bit zero and a 32-bit value, in that order.
size_t EntryOffset(int i) {
    return kAttackEntries + sizeof(SkillTargetEntry) * size_t(i);
}
} // namespace

namespace skilluse {

// m_nCount is the next free entry. A full message drops further targets silently, which also keeps
// the writes inside the buffer.
void AttackMsg::Append(int32_t nId, int32_t nValue) {
    if (m_nCount >= kSkillTargetEntries) {
        return;
    }
    SetMsgU16(m_aby, EntryOffset(m_nCount), static_cast<uint16_t>(nId));
    SetMsgU16(m_aby, EntryOffset(m_nCount) + 2, 0);
    SetMsgU32(m_aby, EntryOffset(m_nCount) + 4, static_cast<uint32_t>(nValue));
    ++m_nCount;
}

uint16_t AttackMsg::EntryId(int i) const {
    return GetMsgU16(m_aby, EntryOffset(i));
}

// UseArea uses this to bring the clicked target to the front of the list.
void AttackMsg::SwapEntries(int i, int j) {
    // Only the names move: the first entry keeps the counter value of a range of -1.
    const uint16_t w = EntryId(i);
    SetMsgU16(m_aby, EntryOffset(i), EntryId(j));
    SetMsgU16(m_aby, EntryOffset(j), w);
}

void AttackMsg::SetOwnCell(Cell c) {
    SetMsgU16(m_aby, kAttackFirstCellX, static_cast<uint16_t>(c.x));
    SetMsgU16(m_aby, kAttackFirstCellY, static_cast<uint16_t>(c.y));
}

void AttackMsg::SetEffectCell(Cell c) {
    SetMsgU16(m_aby, kAttackSecondCellX, static_cast<uint16_t>(c.x));
    SetMsgU16(m_aby, kAttackSecondCellY, static_cast<uint16_t>(c.y));
}

// Clamping makes a negative start clear every entry and a start at or past kSkillTargetEntries
// clear none.
void AttackMsg::ClearFrom(int32_t nFirst) {
    const int nFrom = std::clamp(nFirst, 0, kSkillTargetEntries);
    std::memset(m_aby + EntryOffset(nFrom), 0, sizeof(SkillTargetEntry) * size_t(kSkillTargetEntries - nFrom));
}

// This resets the message completely, so it must run before any Append or cell change. The effect
// cell starts as the own cell, and branches that aim elsewhere overwrite it afterwards.
void BuildBase(AttackMsg& rMsg, const Click& c, Cell ownCell) {
    std::memset(rMsg.m_aby, 0, sizeof(rMsg.m_aby));
    rMsg.m_nCount = 0;
    SetMsgType(rMsg.m_aby, MSG_AttackMulti);
    SetMsgId(rMsg.m_aby, static_cast<uint16_t>(c.pMe->m_nValue));
    rMsg.SetOwnCell(ownCell);
    rMsg.SetEffectCell(ownCell);
    SetMsgU16(rMsg.m_aby, kAttackOwnId, static_cast<uint16_t>(c.pMe->m_nValue));
    if (c.pDef->m_nLinkedIndex == -1) {
        SetMsgU16(rMsg.m_aby, kAttackCounter, g_nAttackCounter);
    }
    rMsg.m_aby[kAttackConstant46] = 0xFF;
    SetMsgU32(rMsg.m_aby, kAttackConstant52, 0xFFFFFFFFu);
    SetMsgU16(rMsg.m_aby, kAttackSkill, static_cast<uint16_t>(c.s));
    // Entries that stay unfilled keep id 0 and this value until CutForTargetCount zeroes those
    // beyond the skill's use count.
    for (int i = 0; i < kSkillTargetEntries; ++i) {
        SetMsgU32(rMsg.m_aby, EntryOffset(i) + 4, static_cast<uint32_t>(kSkillTargetNormal));
    }
}

int32_t WeaponReachOf(const Click& c) {
    return GetCharacterAbility(*c.pRecord, 27) + c.nBonus;
}

// A range of 4 with a bonus of 1 gives 5. A weapon reach of 6 then raises it to 6, unless the left
// hand's ability 21 is 100 or more.
int32_t ReachOf(const Click& c, bool bWeapon) {
    int32_t nReach = c.pDef->m_nLinkedIndex + c.nBonus;
    if (nReach == -1) {
        nReach = 1;
    }
    if (bWeapon) {
        const int32_t nWeapon = WeaponReachOf(c);
        if (nWeapon > nReach && GetItemAbility(c.pRecord->m_aEquipment[kLeftHandSlot], kHandAbility) < 100) {
            nReach = nWeapon;
        }
    }
    return nReach;
}

// Each class spans 24 skill numbers, split into three trees of eight. For class 1, skill 45 gives
// (45 - 24) / 8 = 2, the third mastery value.
int32_t MasteryOf(const Click& c) {
    if (c.s >= 96) {
        return c.pMe->m_Score.m_nLevel;
    }
    // A skill of another class names a tree outside the record's three: it reads no mastery.
    const int32_t nTree = (c.s - c.pRecord->m_nClass * 24) / 8;
    return nTree >= 0 && nTree < int32_t(std::size(c.pRecord->m_awMastery)) ? c.pRecord->m_awMastery[nTree] : 0;
}

// Mana equal to the cost is enough. On failure the player has already been told, so a caller only
// has to stop.
bool HasMana(const Click& c) {
    const int32_t nCost = GetSkillManaCost(c.s, c.pRecord->m_byManaReduction, MasteryOf(c));
    if (nCost > c.pRecord->m_nMp) {
        fieldhunt::AddShortageLine(*c.pScene, kManaText);
        return false;
    }
    return true;
}

namespace {

// Clears the entries beyond the use count, then replaces the type BuildBase wrote with the one
// matching that count and stores the matching size at offset 0. Both send orders call it first, so
// the local handler and the server get the same type and targets.
size_t CutForTargetCount(const Click& c, AttackMsg& rMsg, uint16_t* pwType) {
    rMsg.ClearFrom(c.pDef->m_nUseCount);
    *pwType = AttackTypeForTargetCount(c.pDef->m_nUseCount);
    const size_t uSize = AttackBytesForType(*pwType);
    SetMsgType(rMsg.m_aby, *pwType);
    SetMsgU16(rMsg.m_aby, 0, static_cast<uint16_t>(uSize));
    return uSize;
}

// Works on a full-size copy, so the scene's id and the local flags never enter the message that is
// sent. The handler gets the whole buffer even when the cut type is shorter.
void HandLocalCopy(const Click& c, const AttackMsg& rMsg, uint16_t wType) {
    uint8_t abyCopy[kAttackMultiBytes] = {};
    std::memcpy(abyCopy, rMsg.m_aby, sizeof(abyCopy));
    SetMsgId(abyCopy, static_cast<uint16_t>(c.pScene->m_nValue));
    abyCopy[kAttackLocalFlag] = 1;
    if (c.nBonus == 1) {
        abyCopy[kAttackLocalBits] |= 0x08;
    }
    c.pScene->OnPacketEvent(wType, abyCopy);
}

// Only the first uSize bytes are sent, from a scratch buffer. Whatever the send does to that
// buffer, rMsg stays intact for the local copy SendTargetCast makes afterwards.
void SendCut(const AttackMsg& rMsg, size_t uSize) {
    uint8_t abySent[kAttackMultiBytes] = {};
    std::memcpy(abySent, rMsg.m_aby, uSize);
    SendGameMessage(abySent, static_cast<int>(uSize));
}

} // namespace

void SendPositionCast(const Click& c, AttackMsg& rMsg) {
    uint16_t wType = 0;
    const size_t uSize = CutForTargetCount(c, rMsg, &wType);
    HandLocalCopy(c, rMsg, wType);
    SendCut(rMsg, uSize);
    c.pScene->AdvanceSkillBarSlot();
    // These two stamps drive the next click's pace and cooldown tests in UseSelectedSkill. The
    // cooldown is filed under c.s, which was read before the bar slot advanced.
    c.pScene->m_dwLastSkillRequest = c.now;
    c.pScene->m_adwSkillUsedAt[c.s] = c.now;
}

void SendTargetCast(const Click& c, AttackMsg& rMsg) {
    uint16_t wType = 0;
    const size_t uSize = CutForTargetCount(c, rMsg, &wType);
    SendCut(rMsg, uSize);
    c.pScene->AdvanceSkillBarSlot();
    HandLocalCopy(c, rMsg, wType);
    c.pScene->m_dwLastSkillRequest = c.now;
    c.pScene->m_adwSkillUsedAt[c.s] = c.now;
    // The cast has been made, so the target Approach left pending is dropped.
    c.pMe->m_pPendingClickTarget.Reset();
}

// A false return means the walk target is set and *pnResult was not written. The caller then
// chooses its own result.
bool Approach(const Click& c, KXHuman& rTarget, int32_t nReach, int32_t* pnResult) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    if (rScene.IsAttackMotionLocked(c.now)) {
        *pnResult = 1;
        return true;
    }
    if (rScene.m_pCurrentGround == nullptr) {
        *pnResult = 0;
        return true;
    }
    float fX = c.vPicked.x;
    float fZ = c.vPicked.z;
    // A picked height below -5000 counts as no usable ground point, so the target's position
    // stands in for it.
    if (c.vPicked.y < -5000.0f) {
        fX = rTarget.m_fX;
        fZ = rTarget.m_fZ;
    }
    me.UpdateMoveSpeed();
    // Already standing exactly on the point, so there is nothing to walk and the click ends with
    // 1.
    if (fX == me.m_fX && fZ == me.m_fZ) {
        *pnResult = 1;
        return true;
    }
    rScene.m_pWalkToItem.Reset();
    // The target is made pending before the blocked test, so it stays pending even when movement
    // is blocked and the click ends with 0.
    me.m_pPendingClickTarget.Set(&rTarget);
    rScene.m_dwApproachStart = c.now;
    if (me.m_bMoveBlocked != 0) {
        *pnResult = 0;
        return true;
    }
    const Cell goal = fieldhunt::CellOf(rTarget);
    Cell step = c.own;
    // Moves one coordinate by at most 1 towards the goal. From (10, 10) to (15, 12) the steps are
    // (11, 11), (12, 12), (13, 12).
    auto Toward = [](int32_t a, int32_t b) { return a + ((b > a) - (b < a)); };
    int nSteps = 0;
    // When the own cell is already within reach the loop does not run, and the walk target is that
    // cell.
    while (GetGridDistance(step.x, step.y, goal.x, goal.y) > nReach) {
        // The step stops changing once it is on the goal cell, so without this cap a reach the
        // distance never falls to would loop forever.
        if (++nSteps > kApproachMaxSteps) {
            *pnResult = 1;
            return true;
        }
        step = Cell{Toward(step.x, goal.x), Toward(step.y, goal.y)};
    }
    rScene.m_nWalkTargetX = step.x;
    rScene.m_nWalkTargetY = step.y;
    return false;
}

bool InPvp(KXHuman& r) {
    return r.IsInPvpZone() != 0;
}
bool IsGreen(const KXHuman& r) {
    return r.m_bHostile == 1;
}
bool IsParty(const KXHuman& r) {
    return r.m_bPartyMember == 1;
}
uint16_t GuildOf(const KXHuman& r) {
    return static_cast<uint16_t>(r.m_sGroupSign);
}
// Team 0 matches nobody: two characters that both have team 0 are not on the same team.
bool SameTeamAbove0(const KXHuman& a, const KXHuman& b) {
    return fieldhunt::TeamOf(a) > 0 && fieldhunt::TeamOf(a) == fieldhunt::TeamOf(b);
}

} // namespace skilluse

using skilluse::Click;
using skilluse::GuildOf;
using skilluse::InPvp;
using skilluse::IsGreen;
using skilluse::IsParty;

namespace {

// The bar byte as a skill number: 105..152 stand for 200..247; a byte of 248 or more is an empty slot (-1).
int32_t BarSkill(uint8_t byBar) {
    if (byBar >= kFirstEmptyBarByte) {
        return -1;
    }
    return byBar > kLargestBarSkill ? byBar + kBarSkillShift : byBar;
}

// All three conditions must hold: the model class, the target being invisible and the own day flag
// being zero.
bool NightCreature(const KXHuman& t, const KXHuman& me) {
    return t.m_nModelClass == 66 && t.m_bInvisible != 0 && me.m_bDayTime == 0;
}

// Skill 97's marker: the first kind-746 object of the effect values standing exactly on the own position.
const KXObject* FindMarker(const KXHuman& me) {
    // Both ends of the range are tried, and the lowest matching value wins. The positions are
    // compared as exact floats, so standing merely in the same cell is not enough.
    for (int32_t v = kMarkerFirstValue; v <= kMarkerLastValue; ++v) {
        const auto* p = dynamic_cast<const KXObject*>(g_pObjectManager->FindEffectByValue(v));
        if (p != nullptr && p->m_nType == kMarkerKind && p->m_fX == me.m_fX && p->m_fZ == me.m_fZ) {
            return p;
        }
    }
    return nullptr;
}

// General checks 3 and 4: true when a hostile skill may not be used on the target (the ground item then).
bool SideRulesRefuse(const Click& c, KXHuman& t) {
    KXHuman& me = *c.pMe;
    // Skills that are not hostile are never refused here, whoever the target is.
    if (!c.bHostile) {
        return false;
    }
    if (IsParty(t)) {
        return true;
    }
    const uint16_t wAlly = fieldhunt::AlliedGuild();
    if (GuildOf(me) != 0 && wAlly != 0 && (GuildOf(t) == GuildOf(me) || GuildOf(t) == wAlly)) {
        return true;
    }
    // Attack-all mode lifts the remaining rules, but the party and guild tests above still hold in
    // it.
    if (c.bAll) {
        return false;
    }
    const bool bPlayer = fieldhunt::IsPlayerId(t.m_nValue);
    // A green target without a guild is not refused by this rule; it needs a guild other than the
    // own one.
    const bool bGreenOther = IsGreen(t) && GuildOf(t) != 0 && GuildOf(t) != fieldhunt::OwnGuild();
    if (!c.bField) {
        if (fieldhunt::TeamOf(me) > 0 && fieldhunt::TeamOf(t) == 0 && bPlayer && InPvp(t)) {
            return true;
        }
        return bGreenOther;
    }
    // Teams are compared directly here, without the above-zero condition of SameTeamAbove0, so two
    // players of team 0 match as well.
    if (bPlayer && fieldhunt::TeamOf(t) == fieldhunt::TeamOf(me) && InPvp(t)) {
        return true;
    }
    return bGreenOther;
}

} // namespace

// A chain of early exits that fills the Click in stages. The record, definition and flags are set
// only once the skill is known to be in the table, so helpers that read them must not be called
// earlier. Where the skill does not apply, the click may go to the hovered ground item instead.
int32_t KXFieldScene::UseSelectedSkill(int32_t, int32_t, Vector3 vPicked, uint32_t now, int32_t bWalk,
                                       KXHuman* pTarget) {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || g_pObjectManager == nullptr) {
        return 0;
    }
    KXHuman& me = *pMe;
    if (IsFlightRouteWindowShown(*this)) {
        return 0;
    }
    if (g_pEventTranslator != nullptr && g_pEventTranslator->m_nAltHeld != 0) {
        return 0;
    }
    if (me.m_bInvisible != 0 || me.m_bAttackBlocked != 0) {
        return 0;
    }
    // The refusals above leave a running walk to an item alone, while a click that gets this far
    // cancels it.
    m_pWalkToItem.Reset();
    if (me.m_bAffect5 != 0) {
        return 0;
    }
    Click c;
    c.pScene = this;
    c.pMe = pMe;
    c.bExplicitTarget = pTarget != nullptr;
    c.pTarget = pTarget != nullptr ? pTarget : m_pSelectedTarget;
    if (c.pTarget != nullptr && NightCreature(*c.pTarget, me)) {
        return 0;
    }
    m_pAutoAttackTarget.Reset();
    // The modulo keeps a slot number at or above kSkillBarSlots inside the bar.
    const uint8_t byBar = g_pObjectManager->m_abySkillBar[g_pObjectManager->m_bySkillBarSlot % kSkillBarSlots];
    const int32_t s = BarSkill(byBar);
    const bool bInTable = IsCastableSkillNumber(s);
    if (s == 6 && c.pTarget != nullptr && c.pTarget->m_nModelClass == 66) {
        return 0;
    }
    if (bInTable && !CanUseClassSkill(s)) {
        return 0;
    }
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    const int32_t nHand = GetItemAbility(rRecord.m_aEquipment[kLeftHandSlot], kHandAbility);
    // Skills 75 and 79 need a left-hand item whose ability 21 is 101, and skill 92 one whose
    // ability is 41.
    if (((s == 75 || s == 79) && nHand != 101) || (s == 92 && nHand != 41)) {
        return 0;
    }
    if (s == 83 || s == 99) {
        return 0;
    }
    if (s == 84) {
        m_ItemMix.ShowRecipeList(0, 0, 0);
        // Skill 84 toggles the window: a missing or hidden one is shown, a visible one is hidden.
        // No attack message is sent.
        const SControl* pMix =
            m_pControlContainer != nullptr ? m_pControlContainer->FindControl(windowfamily::kItemMixWindowId) : nullptr;
        ShowItemMixWindow(pMix == nullptr || pMix->IsVisible() == 0 ? 1 : 0);
        return 1;
    }
    if (s == 97) {
        const KXObject* pMarker = FindMarker(me);
        if (pMarker == nullptr) {
            return UseHoveredGroundItem(now);
        }
        // The yaw is kept for PrepareArea, which limits the direction of skill 97 by it.
        c.fMarkerYaw = pMarker->m_fYaw;
    }
    if (g_nSkillMotionSwitch == 0 && (me.m_nMotion == 2 || me.m_nMotion == 3)) {
        return 0;
    }
    // The table test must come first, because the definition is looked up by s only when s is a
    // castable number.
    if (!bInTable || GetSkillDef(s).m_nNoSkillBar == 1) {
        return UseHoveredGroundItem(now);
    }
    const SkillDef& def = GetSkillDef(s);
    c.pRecord = &rRecord;
    c.pDef = &def;
    c.s = s;
    c.now = now;
    c.vPicked = vPicked;
    c.bWalk = bWalk;
    c.nBonus = fieldhunt::ReachBonus(rRecord);
    // A stored cell x of 0 stands for no destination.
    c.own = m_nMoveCellX != 0 ? fieldhunt::Cell{m_nMoveCellX, m_nMoveCellY} : fieldhunt::CellOf(me);
    c.bHostile = def.m_nSpecialFlag == 1;
    c.bAll = g_bAttackAllMode != 0;
    c.bField = g_bInBattleField != 0;
    // SideRulesRefuse reads the hostile, attack-all and battlefield flags, so they have to be set
    // before this call.
    if (c.pTarget != nullptr && SideRulesRefuse(c, *c.pTarget)) {
        return UseHoveredGroundItem(now);
    }
    // Cooldowns are in whole seconds. A base of 5 at cooldown level 9 becomes 4, and 3 with affect
    // 8, so a skill used at 10000 ms is free again at 13000. The floor of 1 keeps a base of 1 from
    // reaching 0.
    int32_t nCooldown = def.m_nCooldown;
    if (m_nCooldownLevel > 8 && nCooldown > 1) {
        --nCooldown;
    }
    if (me.m_bAffect8 != 0) {
        --nCooldown;
    }
    nCooldown = std::max(nCooldown, 1);
    if (c.pTarget != nullptr && NightCreature(*c.pTarget, me)) {
        return 0;
    }
    if (now < m_adwSkillUsedAt[s] + static_cast<uint32_t>(nCooldown) * 1000u) {
        return 0;
    }
    const fieldhunt::Cell pos = fieldhunt::CellOf(me);
    // No skill is cast from this block of nine by nine cells, whichever target is chosen.
    if (pos.x >= 2362 && pos.x <= 2370 && pos.y >= 3927 && pos.y <= 3935) {
        return 0;
    }
    const int32_t nKind = def.m_nTargetKind;
    const bool bPositionKind = nKind == 0 || nKind == 3 || nKind == 4 || nKind == 5 || nKind == 6;
    // A position skill clicked too soon after the last request is not refused here; it goes on to
    // the target steps.
    if (now > m_dwLastSkillRequest + kSkillRequestPaceMs && bPositionKind) {
        const int32_t r = skilluse::UsePositionSkill(c);
        if (r != skilluse::kGoOnToTargetSteps) {
            return r;
        }
    }
    return skilluse::UseTargetSteps(c);
}
