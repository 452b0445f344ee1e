// The right-click skill use's position skills: the cone in front of the own character, the areas around
// a point with their candidate rules, the party skills, the self skills, skill 42's texts, the ground
// skill 98 and the dash 73.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_motion.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_attack_picked.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "fieldinput/field_hunt_services.h"
#include "fieldinput/field_skill_use.h"
#include "rules/character_record.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"

namespace skilluse {

namespace {

using fieldhunt::CellOf;
using fieldhunt::IsLargeMonster;
using fieldhunt::IsPlayerId;
using fieldhunt::TeamOf;

constexpr int32_t kSkill85Text = 155;
constexpr int32_t kPartyMarkedText = 31;
constexpr int32_t kNotPartyMarkedText = 32;
constexpr int32_t kSkill102Text = 357;
constexpr uint32_t kPanelNoticeMs = 1000;
constexpr int kMostPartyCandidates = 12;
constexpr uint8_t kSafeAttributeBit = 0x01;
constexpr uint8_t kPvpAttributeBit = 0x40;

bool IsOneOf(int32_t n, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

void ShowPanelText(KXFieldScene& rScene, int32_t nText) {
    if (rScene.m_pMessagePanel != nullptr) {
        rScene.m_pMessagePanel->ShowMessage(GetStringById(nText, ""), kPanelNoticeMs);
        rScene.m_pMessagePanel->Show(1, 1);
    }
}

// The casts drop the fraction, so a pick at (2365.8, 3930.2) is cell (2365, 3930).
Cell PickedCell(const Click& c) {
    return Cell{static_cast<int32_t>(c.vPicked.x), static_cast<int32_t>(c.vPicked.z)};
}

// The cone's rules for C; true when C is left out.
bool ConeSkips(const Click& c, KXHuman& o) {
    KXHuman& me = *c.pMe;
    const bool bPlayer = IsPlayerId(o.m_nValue);
    const bool bOwnTeam = SameTeamAbove0(me, o);
    const uint16_t wOwn = fieldhunt::OwnGuild();
    // Id 0 has to stay out, because UsePositionSkill reads a zero id in the first entry as nobody
    // hit.
    if (o.m_nValue == 0) {
        return true;
    }
    // A peaceful NPC is never taken, wherever it stands.
    if (o.m_nValue > 999 && !IsParty(o) && !IsGreen(o) && o.IsPeacefulNpc()) {
        return true;
    }
    if (!c.bHostile) {
        return false;
    }
    // Outside a player-versus-player zone a hostile skill leaves out players and takes the rest.
    // All rules below therefore concern characters inside such a zone.
    if (!InPvp(o)) {
        return bPlayer;
    }
    if (IsParty(o)) {
        return true;
    }
    if (c.bAll) {
        return false;
    }
    // The guild terms always apply outside the battlefield, but inside it only to the own team.
    const bool bTerms = !c.bField || bOwnTeam;
    if (bPlayer && GuildOf(o) != wOwn && bTerms) {
        return true;
    }
    if (IsGreen(o) && (GuildOf(o) != wOwn || GuildOf(o) == 0) && bTerms) {
        return true;
    }
    if (bOwnTeam && (!c.bField || !bPlayer)) {
        return true;
    }
    // On the battlefield the players still left are skipped as well, and other characters are
    // kept.
    return c.bField && bPlayer;
}

// The area candidate rules for C standing in a player-versus-player zone with a hostile skill: 1 skips
// C, 2 ends the click with 1, 0 keeps it.
int32_t AreaCandidateRule(const Click& c, KXHuman& o) {
    KXHuman& me = *c.pMe;
    const bool bPlayer = IsPlayerId(o.m_nValue);
    const bool bOwnTeam = SameTeamAbove0(me, o);
    const uint16_t wOwn = fieldhunt::OwnGuild();
    if (c.bAll) {
        const Cell pos = CellOf(me);
        // One team mate met on the battle cells ends the whole click: UseArea returns 1 and no
        // message is sent, not even for targets already collected.
        if (c.bField && bOwnTeam && IsOnBattleCells(pos.x, pos.y)) {
            return 2;
        }
        return IsParty(o) ? 1 : 0;
    }
    const bool bTerms = !c.bField || bOwnTeam;
    if (bPlayer && GuildOf(o) != wOwn && bTerms) {
        return 1;
    }
    if (IsGreen(o) && (GuildOf(o) != wOwn || GuildOf(o) == 0) && bTerms) {
        return 1;
    }
    if (bOwnTeam && (!c.bField || !bPlayer)) {
        return 1;
    }
    if (c.bField && bPlayer) {
        return 1;
    }
    // Battlefield players were skipped just above, so this concerns the others. A caster of team 3
    // passes over those of any team above 0 except 4.
    if (c.bField && TeamOf(me) == 3 && (bPlayer || (TeamOf(o) > 0 && TeamOf(o) != 4))) {
        return 1;
    }
    if (IsParty(o)) {
        return 1;
    }
    return bPlayer && TeamOf(o) == 0 && GuildOf(o) != wOwn && !c.bField ? 1 : 0;
}

int32_t UseCone(Click& c, AttackMsg& msg) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    TreeNode* pGroup = rScene.GetObjectGroup();
    if (pGroup == nullptr) {
        return 1;
    }
    // The cone is 3 to 6 cells long, growing by one for each 75 points: a value of 150 gives 2 + 3
    // = 5, and from 225 on it stays at 6.
    const int32_t nCells = std::min(me.m_Score.m_nValue46 / 75, 3) + 3;
    // The angle is taken as z over x, and each candidate's angle must be formed the same way for
    // the comparison to hold.
    const float fAim = std::atan2(c.vPicked.z - me.m_fZ, c.vPicked.x - me.m_fX);
    const int32_t nCount = c.pDef->m_nUseCount;
    int nVisited = 0;
    // The limit counts every child looked at, including those that are not characters or are left
    // out.
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr && nVisited < fieldhunt::kMaxObjectsVisited;
         p = p->GetNextSibling(), ++nVisited) {
        auto* o = dynamic_cast<KXHuman*>(p);
        if (o == nullptr || o == &me) {
            continue;
        }
        const Cell oc = CellOf(*o);
        // Distance is counted from the own cell, which may be a move's destination, while the
        // angle is taken from the current position.
        const int32_t d = fieldhunt::LargeAdjusted(GetGridDistance(c.own.x, c.own.y, oc.x, oc.y), *o);
        if (d > nCells || !IsAngleWithinQuarterPi(std::atan2(o->m_fZ - me.m_fZ, o->m_fX - me.m_fX), fAim)) {
            continue;
        }
        // Large monsters are exempt from the walkable line test.
        if (!IsLargeMonster(*o) && !fieldhunt::IsWalkableLine(rScene, c.own, oc)) {
            continue;
        }
        if (ConeSkips(c, *o) || o->m_bDead != 0 || o->m_bExcludedTarget != 0) {
            continue;
        }
        msg.Append(o->m_nValue, kSkillTargetNormal);
        // Each hit overwrites the effect cell, so it ends as the cell of the last character taken.
        msg.SetEffectCell(oc);
        if (msg.m_nCount >= nCount || msg.m_nCount > 12) {
            break;
        }
    }
    // Goes on even when nobody was hit; the empty first entry then keeps UsePositionSkill from
    // sending.
    return -1;
}

// The centre of an area skill and the per-click tests before the scan; -1 goes on, else the result.
int32_t PrepareArea(Click& c, Cell* pCentre) {
    KXHuman* pT = c.pTarget;
    const int32_t s = c.s;
    Cell centre = PickedCell(c);
    // A picked cell of (0, 0) counts as no ground point, so the target's cell is used when there
    // is a target.
    if (centre.x == 0 && centre.y == 0 && pT != nullptr) {
        centre = CellOf(*pT);
    }
    // These skills need a target and centre on it, wherever the click landed.
    if (IsOneOf(s, {0, 7, 16, 17, 23, 35, 39, 51, 55})) {
        if (pT == nullptr) {
            return 1;
        }
        centre = CellOf(*pT);
    }
    if (s == 95 && pT == nullptr) {
        return 0;
    }
    // Every other skill centres on the own cell, so the reach, line and direction tests below do
    // not concern it.
    if (!IsOneOf(s, {0, 7, 16, 17, 23, 35, 39, 51, 55, 79, 97})) {
        *pCentre = c.own;
        return -1;
    }
    *pCentre = centre;
    const Cell pos = CellOf(*c.pMe);
    int32_t d = GetGridDistance(c.own.x, c.own.y, centre.x, centre.y);
    // For skill 0, two cells along a straight row or column count as one: from (10, 10) the centre
    // (12, 10) has its distance lowered from 2 to 1.
    if (s == 0 && d == 2 && (centre.x == pos.x || centre.y == pos.y)) {
        d = 1;
    }
    const bool bLarge = pT != nullptr && IsLargeMonster(*pT);
    if (pT != nullptr) {
        d = fieldhunt::LargeAdjusted(d, *pT);
    }
    const int32_t nRange = c.pDef->m_nLinkedIndex;
    if (nRange != -1 && ReachOf(c, false) < d) {
        // These three skills never start a walk; out of reach they simply end.
        if (s == 35 || s == 39 || s == 97) {
            return 0;
        }
        if (c.bWalk == 0 || !fieldhunt::IsWalkableLine(*c.pScene, c.own, centre) || pT == nullptr) {
            return 0;
        }
        int32_t nEarly = 0;
        // Nothing is cast on this click whichever way Approach ends. When it returns false the
        // walk is set up and the result is 0.
        if (Approach(c, *pT, ReachOf(c, false), &nEarly)) {
            return nEarly;
        }
        return 0;
    }
    if (s == 97) {
        if (d < 4) {
            return 1;
        }
        constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
        float fAngle = std::atan2(static_cast<float>(centre.y - pos.y), static_cast<float>(centre.x - pos.x));
        // atan2 gives -pi to pi, so negative angles are shifted into 0 to 2 pi before being
        // compared. A marker yaw of pi / 2 then accepts 0 to pi, a quarter turn to each side.
        if (fAngle < 0.0f) {
            fAngle += kTurn;
        }
        const float fHalf = std::numbers::pi_v<float> / 2.0f;
        if (fAngle < c.fMarkerYaw - fHalf || fAngle > c.fMarkerYaw + fHalf) {
            return 1;
        }
    }
    if (s == 35 && pT != nullptr && (IsPlayerId(pT->m_nValue) || IsParty(*pT)) && c.bHostile && !InPvp(*pT)) {
        return 1;
    }
    // A range of -1 leaves the limit to the weapon's reach, and no walk is offered when the centre
    // lies beyond it.
    if (nRange == -1 && WeaponReachOf(c) < d) {
        return 1;
    }
    if (!bLarge && !fieldhunt::IsWalkableLine(*c.pScene, c.own, centre)) {
        return 1;
    }
    return -1;
}

int32_t UseArea(Click& c, AttackMsg& msg) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    const int32_t nKind = c.pDef->m_nTargetKind;
    // Kinds 3, 4 and 6, the ones UsePositionSkill passes here, give a radius of 1, 2 and 3 cells.
    const int32_t nRadius = nKind == 3 ? 1 : nKind == 4 ? 2 : 3;
    Cell centre;
    if (const int32_t r = PrepareArea(c, &centre); r != -1) {
        return r;
    }
    const int32_t nCount = c.pDef->m_nUseCount;
    const bool bCounter = c.pDef->m_nLinkedIndex == -1;
    const uint16_t wAlly = fieldhunt::AlliedGuild();
    TreeNode* pGroup = rScene.GetObjectGroup();
    int nVisited = 0;
    // A missing object group only means an empty scan. The result is still -1, so the skills sent
    // without a target can go out.
    for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr && nVisited < kAreaScanSteps;
         p = p->GetNextSibling(), ++nVisited) {
        auto* o = dynamic_cast<KXHuman*>(p);
        // Skill 95 takes the clicked target and nobody else, though that target must still pass
        // the tests below.
        if (o == nullptr || (c.s == 95 && o != c.pTarget)) {
            continue;
        }
        const uint16_t wGuild = GuildOf(*o);
        // Guild 0 means no guild and spares nobody; otherwise a hostile skill passes over the own
        // and the allied guild.
        if (c.bHostile && wGuild != 0 && (wGuild == GuildOf(me) || wGuild == wAlly)) {
            continue;
        }
        const bool bPlayer = IsPlayerId(o->m_nValue);
        if (InPvp(*o) && c.bHostile) {
            const int32_t nRule = AreaCandidateRule(c, *o);
            if (nRule == 2) {
                return 1;
            }
            if (nRule == 1) {
                continue;
            }
        }
        // Besides peaceful NPCs, excluded targets and the dead, this drops characters inside a
        // player-versus-player zone when the skill is not hostile and the caster stands outside
        // one.
        if ((!bPlayer && !IsParty(*o) && !IsGreen(*o) && o->IsPeacefulNpc()) || o->m_bExcludedTarget != 0 ||
            o->m_bDead != 0 || (!c.bHostile && InPvp(*o) && !InPvp(me))) {
            continue;
        }
        const Cell oc = CellOf(*o);
        // Radius and clear path are measured from the centre, not from the caster, so someone near
        // the caster but cut off from the centre is missed.
        if (GetGridDistance(centre.x, centre.y, oc.x, oc.y) > nRadius ||
            !fieldhunt::IsDirectPathClear(rScene, centre, oc) || o == &me || (c.bHostile && o->IsInSafeZone() != 0)) {
            continue;
        }
        // Non-players marked as party or green are dropped. Players stay, unless a hostile skill
        // meets them outside a player-versus-player zone.
        if ((bPlayer || IsParty(*o) || IsGreen(*o)) && (!bPlayer || (c.bHostile && !InPvp(*o)))) {
            continue;
        }
        if (bCounter && msg.m_nCount == 0) {
            msg.Append(o->m_nValue, kSkillTargetCounter);
            SetMsgU16(msg.m_aby, kAttackCounter, g_nAttackCounter);
        } else {
            msg.Append(o->m_nValue, kSkillTargetNormal);
            // Brings the clicked target to the front: with ids 7 and 9 taken, adding target 4
            // gives 4, 9, 7. Only ids move, so the counter value stays in the first entry.
            if (o == c.pTarget && msg.m_nCount > 1) {
                msg.SwapEntries(0, msg.m_nCount - 1);
            }
        }
        // Kind 3 stops at eight targets even when the use count allows more.
        if ((nKind == 3 && msg.m_nCount > 7) || msg.m_nCount >= nCount || msg.m_nCount > 12) {
            break;
        }
    }
    msg.SetEffectCell(centre);
    return -1;
}

// Skills 29 and 44: the party members within reach, nearest first.
void UsePartySkill(Click& c, AttackMsg& msg) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    // Without the party mark the caster is the only target.
    if (!IsParty(me)) {
        msg.Append(me.m_nValue, kSkillTargetNormal);
        return;
    }
    struct Member {
        int32_t nId;
        int32_t nDistance;
    };
    Member aMembers[kMostPartyCandidates] = {};
    int nMembers = 0;
    const int32_t nReach = ReachOf(c, false);
    const bool bMeInPvp = InPvp(me);
    SListBox* pList = rScene.m_pPartyList;
    const int32_t nRows = pList != nullptr ? pList->GetItemCount() : 0;
    // The second condition keeps nMembers within aMembers, however many rows the list has.
    for (int32_t i = 0; i < nRows && nMembers < kMostPartyCandidates; ++i) {
        const auto* pRow = dynamic_cast<const SListBoxPartyItem*>(pList->GetItem(i));
        KXHuman* pMember = pRow != nullptr ? FindHumanByServerId(pRow->m_nOwnerValue1) : nullptr;
        // Members whose character is not found are passed over, and so are those inside a
        // player-versus-player zone while the caster is outside one.
        if (pMember == nullptr || (!bMeInPvp && InPvp(*pMember))) {
            continue;
        }
        const Cell mc = CellOf(*pMember);
        const int32_t d = GetGridDistance(c.own.x, c.own.y, mc.x, mc.y);
        // The comparison is strict: with a reach of 6, a member 5 cells away is taken and one at 6
        // is not.
        if (d < nReach) {
            aMembers[nMembers++] = {pMember->m_nValue, d};
        }
    }
    // A selection sort by distance: 5, 2, 4 becomes 2, 5, 4 and then 2, 4, 5. It must finish
    // before the cut below, or nearer members could lose their place to farther ones.
    for (int i = 0; i < nMembers; ++i) {
        int nNearest = i;
        for (int j = i + 1; j < nMembers; ++j) {
            if (aMembers[j].nDistance < aMembers[nNearest].nDistance) {
                nNearest = j;
            }
        }
        std::swap(aMembers[i], aMembers[nNearest]);
    }
    // A negative use count is treated as 0, and the entry limit holds however large the count is.
    const int nTake = std::min({nMembers, std::max(c.pDef->m_nUseCount, 0), kSkillTargetEntries});
    for (int i = 0; i < nTake; ++i) {
        msg.Append(aMembers[i].nId, kSkillTargetNormal);
    }
}

// Skill 98's ground cell and skill 102's requirement; -1 goes on, else the result.
int32_t GroundAndRequirementRules(Click& c, AttackMsg& msg) {
    if (c.s == 98) {
        const Cell picked = PickedCell(c);
        const int32_t d = GetGridDistance(c.own.x, c.own.y, picked.x, picked.y);
        // Both limits must hold, so a longer weapon reach cannot carry the skill beyond its own
        // range plus bonus.
        if (d > ReachOf(c, true) || !fieldhunt::IsWalkableLine(*c.pScene, c.own, picked) ||
            d > c.pDef->m_nLinkedIndex + c.nBonus) {
            return 1;
        }
        msg.SetEffectCell(picked);
        const uint8_t byAttribute = GetMapAttribute(picked.x, picked.y);
        // The first bit refuses the cell unless the second is set too: 0x01 ends the click, 0x41
        // passes.
        if ((byAttribute & kSafeAttributeBit) != 0 && (byAttribute & kPvpAttributeBit) == 0) {
            return 1;
        }
    }
    // Any one of the three skills is enough.
    if (c.s == 102 && !HasLearnedSkill(31) && !HasLearnedSkill(39) && !HasLearnedSkill(47)) {
        ShowPanelText(*c.pScene, kSkill102Text);
        return 1;
    }
    return -1;
}

} // namespace

int32_t UsePositionSkill(Click& c) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    if (!HasMana(c)) {
        return 0;
    }
    if (c.s == 85) {
        const auto* pScore = reinterpret_cast<const uint8_t*>(&me.m_Score);
        // The two values are read by byte position, 44 in the score and 24 in the record, so
        // moving members in either structure changes what is compared. A score value of 50
        // requires at least 5000 in the record.
        const uint32_t uValue = GetMsgU16(pScore, 44);
        int32_t nRecord = 0;
        std::memcpy(&nRecord, reinterpret_cast<const uint8_t*>(c.pRecord) + 24, sizeof(nRecord));
        if (static_cast<int64_t>(100) * uValue > nRecord) {
            fieldhunt::AddShortageLine(rScene, kSkill85Text);
            return 0;
        }
    }
    if (c.bHostile && me.IsInSafeZone() != 0) {
        return 0;
    }
    AttackMsg msg;
    BuildBase(msg, c, c.own);
    switch (c.pDef->m_nTargetKind) {
    case 5:
        // Any result other than -1 ends the click before anything is sent; the area branch below
        // follows the same rule.
        if (const int32_t r = UseCone(c, msg); r != -1) {
            return r;
        }
        break;
    case 3:
    case 4:
    case 6:
        if (const int32_t r = UseArea(c, msg); r != -1) {
            return r;
        }
        break;
    default:
        if (c.s == 29 || c.s == 44) {
            UsePartySkill(c, msg);
        } else if (c.s == 42) {
            // Skill 42 only shows a text: no message goes out and no cooldown starts.
            ShowPanelText(rScene, IsParty(me) ? kPartyMarkedText : kNotPartyMarkedText);
            return 1;
        } else if (c.s == kDashSkill) {
            // The dash sends a message of its own, so the attack message built above is dropped.
            return UseDash(c);
        } else {
            msg.Append(me.m_nValue, kSkillTargetNormal);
            msg.SetEffectCell(c.own);
            if ((c.s >= 56 && c.s <= 63) || c.s == 200 || c.s == 216) {
                rScene.m_adwSkillUsedAt[c.s] = c.now;
                // Stamping the last move request also holds back the dash, which waits on the same
                // time.
                me.m_dwLastMoveRequest = c.now;
            }
        }
        break;
    }
    // Must run after the branches above, because the self branch sets the effect cell to the own
    // cell and would overwrite the ground cell of skill 98.
    if (const int32_t r = GroundAndRequirementRules(c, msg); r != -1) {
        return r;
    }
    // A zero id in the first entry means no target was found. Skills 97, 35 and 51 are sent all
    // the same.
    if (msg.EntryId(0) != 0 || c.s == 97 || c.s == 35 || c.s == 51) {
        SendPositionCast(c, msg);
    }
    return c.s == 85 ? kGoOnToTargetSteps : 1;
}

int32_t UseDash(Click& c) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    if (c.pRecord->m_nMp < GetSkillDef(kDashSkill).m_nManaCostBase) {
        return 1;
    }
    // More than 1000 ms must have passed: after a move at 5000, a dash at 6000 is still ignored
    // and one at 6001 goes through.
    if (!(c.now > me.m_dwLastMoveRequest + kDashPaceMs)) {
        return 1;
    }
    const Cell from = CellOf(me);
    Cell to = PickedCell(c);
    char szRoute[kRouteBufferSize] = {};
    // The destination is passed by address, so the cell sent and stored below is whatever the
    // route builder leaves in it.
    if (BuildMoveRoute(from.x, from.y, &to.x, &to.y, szRoute, kDashRouteSteps, &rScene.m_aCellHeights[0][0],
                       fieldhunt::kLineHeightTolerance) == 0) {
        return 1;
    }
    // The buffer starts zeroed and the bytes between the speed and the destination stay so; the
    // route text itself is not sent.
    uint8_t aby[kMoveClickBytes] = {};
    SetMsgU16(aby, 0, static_cast<uint16_t>(kMoveClickBytes));
    SetMsgType(aby, MSG_MoveClick);
    SetMsgId(aby, static_cast<uint16_t>(me.m_nValue));
    SetMsgU16(aby, 12, static_cast<uint16_t>(from.x));
    SetMsgU16(aby, 14, static_cast<uint16_t>(from.y));
    SetMsgU32(aby, 16, 6);
    const float fSpeed = static_cast<float>(g_nOwnMoveSpeed);
    // The speed goes out as the raw bytes of a float, not as an integer.
    std::memcpy(aby + 20, &fSpeed, sizeof(fSpeed));
    SetMsgU16(aby, 48, static_cast<uint16_t>(to.x));
    SetMsgU16(aby, 50, static_cast<uint16_t>(to.y));
    SendGameMessage(aby, static_cast<int>(kMoveClickBytes));
    rScene.m_nMoveFromX = from.x;
    rScene.m_nMoveFromY = from.y;
    // The next click takes this destination as its own cell and measures reach from it.
    rScene.m_nMoveCellX = to.x;
    rScene.m_nMoveCellY = to.y;
    rScene.AdvanceSkillBarSlot();
    // The dash does not pass through SendPositionCast, so it sets its own cooldown here. The
    // general skill request time is left alone, so a dash does not delay the next position skill.
    rScene.m_adwSkillUsedAt[kDashSkill] = c.now;
    me.m_dwLastMoveRequest = c.now;
    return 1;
}

} // namespace skilluse
