// The right-click skill use's target steps: who may be the skill's target, the reach and the walk into
// it, the second target beyond the first, and the request with its local copy.
#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_attack_picked.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "fieldinput/field_skill_use.h"
#include "rules/character_record.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"

namespace skilluse {

namespace {

using fieldhunt::CellOf;
using fieldhunt::IsPlayerId;
using fieldhunt::TeamOf;

// Steps 4 to 7 and 9: true when the click ends with 1.
bool TargetRefused(const Click& c, KXHuman& t) {
    KXHuman& me = *c.pMe;
    const bool bPlayer = IsPlayerId(t.m_nValue);
    const bool bTargetPvp = InPvp(t);
    const bool bOwnPvp = InPvp(me);
    const uint16_t wOwn = fieldhunt::OwnGuild();
    const uint16_t wGuild = GuildOf(t);
    // The test is one-sided: a target in PvP is refused to an own character outside it, even for a
    // friendly skill. The opposite pairing passes this line.
    if (bTargetPvp && !bOwnPvp) {
        return true;
    }
    if (c.bHostile && (me.IsInSafeZone() != 0 || t.IsInSafeZone() != 0)) {
        return true;
    }
    if ((bPlayer || IsParty(t)) && c.bHostile && (!bTargetPvp || !bOwnPvp)) {
        return true;
    }
    if ((IsGreen(t) || IsParty(t)) && !bTargetPvp && c.bHostile) {
        return true;
    }
    // With c.bField off, the guild rules that read bTerms apply in full. With it on, they bind
    // only where SameTeamAbove0 holds for the pair.
    const bool bTerms = !c.bField || SameTeamAbove0(me, t);
    if (!c.bAll && IsGreen(t) && wGuild != 0 && wGuild != wOwn && bTerms) {
        return true;
    }
    if (!c.bAll && bPlayer && bTargetPvp && wGuild != 0 && wGuild != wOwn && c.bHostile && bTerms) {
        return true;
    }
    // For an own character of team 3, a hostile skill is refused on players and on teams above 0
    // other than 4: a non-player of team 2 ends the click, one of team 0 or 4 goes on to the next
    // rules.
    if (!c.bAll && c.bField && TeamOf(me) == 3 && c.bHostile && (bPlayer || (TeamOf(t) > 0 && TeamOf(t) != 4))) {
        return true;
    }
    // c.bAll is not asked here, so it does not lift this refusal. The test against 0 keeps two
    // characters without a guild from counting as guild mates.
    if (c.bHostile && wGuild != 0 && (wGuild == GuildOf(me) || wGuild == fieldhunt::AlliedGuild())) {
        return true;
    }
    if (!c.bAll && IsGreen(t) && wGuild == 0 && bTerms) {
        return true;
    }
    return false;
}

// The mask leaves the low four flag bits: 0x1F matches, 0x0E does not.
bool FlagsFifteenRefused(const Click& c, const KXHuman& t) {
    return c.bHostile && (t.m_Score.m_byFlags & 0x0F) == 15 && (TeamOf(*c.pMe) == 0 || SameTeamAbove0(*c.pMe, t));
}

// Step 11's rules once in reach: true when the click ends with 1.
bool InReachRefused(const Click& c, KXHuman& t) {
    if (c.bAll || !c.bHostile) {
        return false;
    }
    KXHuman& me = *c.pMe;
    const bool bPlayer = IsPlayerId(t.m_nValue);
    const bool bOtherGuild = GuildOf(t) != fieldhunt::OwnGuild();
    if (bPlayer && InPvp(t) && TeamOf(me) == 0 && bOtherGuild) {
        return true;
    }
    if (c.bField && SameTeamAbove0(me, t)) {
        return true;
    }
    if (bPlayer && bOtherGuild && (!c.bField || TeamOf(me) == TeamOf(t))) {
        return true;
    }
    const Cell pos = CellOf(me);
    // The cell tested is the own character's, not the target's.
    return c.bField && (bPlayer || IsGreen(t)) && !IsOnBattleCells(pos.x, pos.y);
}

// Skills 2, 12, 16 and 28: the first object standing one cell beyond the target, seen from the own cell.
KXHuman* FindBeyond(const Click& c, const KXHuman& t) {
    TreeNode* pGroup = c.pScene->GetObjectGroup();
    if (pGroup == nullptr) {
        return nullptr;
    }
    const Cell tc = CellOf(t);
    auto Sign = [](int32_t n) { return (n > 0) - (n < 0); };
    // Each axis moves by its sign alone: from own cell (10,10) and target (13,11) the offset (3,1)
    // becomes (1,1), which gives (14,12). An own cell equal to the target's gives the target's
    // cell itself.
    const Cell beyond{tc.x + Sign(tc.x - c.own.x), tc.y + Sign(tc.y - c.own.y)};
    int nVisited = 0;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr && nVisited < fieldhunt::kMaxObjectsVisited;
         p = p->GetNextSibling(), ++nVisited) {
        auto* o = dynamic_cast<KXHuman*>(p);
        if (o == nullptr || o == c.pMe || o == &t || !(CellOf(*o) == beyond)) {
            continue;
        }
        // A player counts only in PvP, with c.bAll set and outside the party; other characters
        // count unless they are green and c.bAll is off. The first match in sibling order wins.
        if (IsPlayerId(o->m_nValue)) {
            if (InPvp(*o) && c.bAll && !IsParty(*o)) {
                return o;
            }
        } else if (!(IsGreen(*o) && !c.bAll)) {
            return o;
        }
    }
    return nullptr;
}

} // namespace

// Failed checks leave in one of two ways: 1 ends the click, while UseHoveredGroundItem hands it on
// to the ground item. A new check has to choose between them.
int32_t UseTargetSteps(Click& c) {
    KXFieldScene& rScene = *c.pScene;
    KXHuman& me = *c.pMe;
    KXHuman* pT = c.pTarget;
    // The own character gets pick state 1 here because the next test turns away a target that was
    // not given explicitly and has another state.
    if (c.pDef->m_nTargetKind == 2 && pT == nullptr) {
        pT = &me;
        me.m_nPickState = 1;
    }
    if (pT == nullptr || (!c.bExplicitTarget && pT->m_nPickState != 1) || me.m_nMotion == 2 || me.m_nMotion == 3) {
        rScene.m_pSelectedTarget = nullptr;
        return rScene.UseHoveredGroundItem(c.now);
    }
    KXHuman& t = *pT;
    if (me.m_bInvisible != 0 || !HasMana(c)) {
        return 1;
    }
    if (TargetRefused(c, t)) {
        return 1;
    }
    if ((!IsPlayerId(t.m_nValue) && !IsParty(t) && !IsGreen(t) && t.IsPeacefulNpc()) || t.m_szShopTitle[0] != '\0' ||
        !(c.now > rScene.m_dwLastSkillRequest + kSkillRequestPaceMs)) {
        return rScene.UseHoveredGroundItem(c.now);
    }
    if (FlagsFifteenRefused(c, t)) {
        return 1;
    }
    const Cell tc = CellOf(t);
    const bool bLarge = fieldhunt::IsLargeMonster(t);
    const int32_t d = fieldhunt::LargeAdjusted(GetGridDistance(c.own.x, c.own.y, tc.x, tc.y), t);
    const int32_t nReach = ReachOf(c, true);
    // Large monsters skip the line test. For others a blocked line rules out both the cast and the
    // walk, even within reach.
    const bool bClear = bLarge || fieldhunt::IsWalkableLine(rScene, c.own, tc);
    if (d > nReach || !bClear) {
        int32_t nEarly = 0;
        if (c.bWalk == 1 && bClear && Approach(c, t, nReach, &nEarly)) {
            return nEarly;
        }
        return rScene.UseHoveredGroundItem(c.now);
    }
    // A skill with linked index -1 must also be within the weapon's reach, on top of the skill's
    // own reach tested above.
    if (c.pDef->m_nLinkedIndex == -1 && WeaponReachOf(c) < d) {
        return 1;
    }
    if (InReachRefused(c, t)) {
        return 1;
    }
    const Cell moveCell{rScene.m_nMoveCellX, rScene.m_nMoveCellY};
    AttackMsg msg;
    BuildBase(msg, c, moveCell);
    // The message carries only an id, so the id must still lead to this very object; otherwise the
    // cast could name a different character.
    if (&t != &me && FindHumanByServerId(t.m_nValue) != &t) {
        return 1;
    }
    // The counter entry goes in before the normal one, so such a skill lists the same target id
    // twice.
    if (c.pDef->m_nLinkedIndex == -1) {
        msg.Append(t.m_nValue, kSkillTargetCounter);
    }
    msg.Append(t.m_nValue, kSkillTargetNormal);
    if (c.s == 2 || c.s == 12 || c.s == 16 || c.s == 28) {
        if (KXHuman* pBeyond = FindBeyond(c, t)) {
            msg.Append(pBeyond->m_nValue, kSkillTargetNormal);
        }
    }
    msg.SetEffectCell(tc);
    if (c.s != 0) {
        msg.SetOwnCell(moveCell);
        msg.SetEffectCell(moveCell);
    }
    SendTargetCast(c, msg);
    return 1;
}

} // namespace skilluse
