// KXFieldScene::CastSkillOnTarget: the automatic hunting's skill cast. It repeats the server's checks,
// gathers the objects of area skills, sends 871 (or its 925 / 926 cuts) and hands a copy to the scene so
// the own character starts the attack at once.
#include "field/field_skill_cast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/kx_human.h"
#include "core/core_services.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_hunt_common.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "fieldinput/field_hunt_services.h"
#include "models/vector3.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

// At 0 a cast is refused while the own character's m_nMotion is 2 or 3; any other value skips that
// test.
int32_t g_nCastWhileActingSwitch = 1;

namespace {
// -1: each cast looks the flight route window up.
int32_t g_nGivenFlightWindowState = -1;
} // namespace

// Lets a caller that already knows the window's state spare each cast in the scope the control
// lookup. The previous value is kept, so scopes can nest: -1, then 1, then 0 inside, and back to 1
// and -1.
ScopedFlightWindowState::ScopedFlightWindowState(bool bShown) : m_nPrevious(g_nGivenFlightWindowState) {
    g_nGivenFlightWindowState = bShown ? 1 : 0;
}

// Restores the saved value rather than -1; otherwise an inner scope would cancel the state its
// outer scope had given.
ScopedFlightWindowState::~ScopedFlightWindowState() {
    g_nGivenFlightWindowState = m_nPrevious;
}

using fieldhunt::Cell;
using fieldhunt::CellOf;
using fieldhunt::IsAimedCircleSkill;
using fieldhunt::IsPlayerId;

namespace {

constexpr int32_t kFlightRouteWindowId = 12544;
constexpr int32_t kManaShortageText = 30;
constexpr uint32_t kAttackPaceMs = 1000;
constexpr int32_t kLargestShiftedSkill = 104;
constexpr int32_t kSkillShift = 95;
constexpr uint8_t kPvpAttributeBit = 0x40;

// Kind 5 gathers objects in a cone and kinds 3, 4 and 6 in a circle. Kind 0 gathers nothing and
// relies on the skill numbers handled at the end of CastAreaSkill. Other kinds go to the
// single-target cast.
bool IsAreaKind(int32_t nKind) {
    return nKind == 0 || nKind == 3 || nKind == 4 || nKind == 5 || nKind == 6;
}

// A team of 0 or below counts as no team, so two characters without one are not team mates.
bool SameTeamAbove0(const KXHuman& a, const KXHuman& b) {
    return fieldhunt::TeamOf(a) > 0 && fieldhunt::TeamOf(a) == fieldhunt::TeamOf(b);
}

uint16_t GuildOf(const KXHuman& r) {
    return static_cast<uint16_t>(r.m_sGroupSign);
}

bool InPvp(KXHuman& r) {
    return r.IsInPvpZone() != 0;
}

// The message under construction with its entry count.
struct AttackMessage {
    // Room for the largest of the three message types. SendCast later cuts it to the type really
    // sent, so entries can be added before that type is chosen.
    uint8_t abyBytes[kAttackMultiBytes] = {};
    int nCount = 0;

    void Append(int32_t nId, int32_t nValue) {
        // Further entries are dropped silently, which keeps the copy below inside the buffer and
        // nCount within the entry limit.
        if (nCount >= kSkillTargetEntries) {
            return;
        }
        SkillTargetEntry e{static_cast<uint16_t>(nId), {0, 0}, nValue};
        std::memcpy(abyBytes + kAttackEntries + sizeof(SkillTargetEntry) * size_t(nCount), &e, sizeof(e));
        ++nCount;
    }
    uint16_t EntryId(int i) const { return GetMsgU16(abyBytes, kAttackEntries + sizeof(SkillTargetEntry) * size_t(i)); }
    void SetEntryId(int i, uint16_t w) {
        SetMsgU16(abyBytes, kAttackEntries + sizeof(SkillTargetEntry) * size_t(i), w);
    }
    void SetFirstCell(Cell c) {
        SetMsgU16(abyBytes, kAttackFirstCellX, uint16_t(c.x));
        SetMsgU16(abyBytes, kAttackFirstCellY, uint16_t(c.y));
    }
    void SetSecondCell(Cell c) {
        SetMsgU16(abyBytes, kAttackSecondCellX, uint16_t(c.x));
        SetMsgU16(abyBytes, kAttackSecondCellY, uint16_t(c.y));
    }
    // Entries from the skill's target count up to the last are cleared.
    void ClearFrom(int32_t nFirst) {
        // The clamp makes a negative start clear all entries and a start past the end clear none.
        // nCount stays unchanged, so it must not be read as the number of filled entries
        // afterwards.
        const int nFrom = std::clamp(nFirst, 0, kSkillTargetEntries);
        std::memset(abyBytes + kAttackEntries + sizeof(SkillTargetEntry) * size_t(nFrom), 0,
                    sizeof(SkillTargetEntry) * size_t(kSkillTargetEntries - nFrom));
    }
};

// Fills the fields that do not depend on the targets. The size is left open and the type is
// provisional, because SendCast writes both once the type is known.
void PrepareMessage(AttackMessage& rMsg, const KXHuman& rMe, int32_t s) {
    SetMsgType(rMsg.abyBytes, MSG_AttackMulti);
    SetMsgId(rMsg.abyBytes, static_cast<uint16_t>(rMe.m_nValue));
    SetMsgU16(rMsg.abyBytes, kAttackOwnId, static_cast<uint16_t>(rMe.m_nValue));
    rMsg.abyBytes[kAttackConstant46] = 255;
    SetMsgU32(rMsg.abyBytes, kAttackConstant52, 0xffffffffu);
    SetMsgU16(rMsg.abyBytes, kAttackSkill, static_cast<uint16_t>(s));
}

} // namespace

// A missing container or control counts as not shown, so the cast is not held back by it.
bool IsFlightRouteWindowShown(KXFieldScene& rScene) {
    if (rScene.m_pControlContainer == nullptr) {
        return false;
    }
    SControl* pFlight = rScene.m_pControlContainer->FindControl(kFlightRouteWindowId);
    return pFlight != nullptr && pFlight->IsVisible() != 0;
}

namespace {

// Direction in the x/z plane in radians, from -pi to pi; a point straight along +x gives 0.
float AngleTo(const KXHuman& rFrom, float fX, float fZ) {
    return std::atan2(fZ - rFrom.m_fZ, fX - rFrom.m_fX);
}

} // namespace

// The count is the skill's table value, not the number of objects found. Every value other than 1
// and 2 takes the multi type, 0 and negative ones included.
uint16_t AttackTypeForTargetCount(int32_t nTargetCount) {
    if (nTargetCount == 1) {
        return MSG_AttackSingle;
    }
    if (nTargetCount == 2) {
        return MSG_AttackArea;
    }
    return MSG_AttackMulti;
}

// Must stay in step with AttackTypeForTargetCount: a type without its own case here would be sent
// at the multi size.
size_t AttackBytesForType(uint16_t wType) {
    if (wType == MSG_AttackSingle) {
        return kAttackSingleBytes;
    }
    if (wType == MSG_AttackArea) {
        return kAttackAreaBytes;
    }
    return kAttackMultiBytes;
}

// Guards the indexing by skill number: CastSkillOnTarget calls it before it reads the skill table
// or the cast times.
bool IsCastableSkillNumber(int32_t nSkill) {
    return nSkill >= 0 && nSkill < kSkillDefCount;
}

int32_t ShiftedSkillNumber(uint8_t bySlot) {
    // The signed reading only picks the branch, and both branches give the same mapping of the
    // byte. Slot 104 stays 104, 105 becomes 200, 128 becomes 223 and 255 becomes 350; the caller
    // then tests the result with IsCastableSkillNumber.
    const int32_t s = static_cast<int8_t>(bySlot);
    if (s < 0) {
        // 255 and the other bytes above 127 are read unsigned for the shift.
        return bySlot > kLargestShiftedSkill ? bySlot + kSkillShift : bySlot;
    }
    return s > kLargestShiftedSkill ? s + kSkillShift : s;
}

namespace {

// The parts of the cast that both branches share.
struct SkillCastState {
    // The pointers are borrowed for the length of one cast; CastSkillOnTarget fills them and the
    // helpers rely on the first four being set.
    KXHuman* pMe = nullptr;
    KXHuman* pTarget = nullptr;
    const CharacterRecord* pRecord = nullptr;
    const SkillDef* pDef = nullptr;
    int32_t s = 0;
    uint32_t now = 0;
    // Extra range added to the skill's own. The value 1 also sets a bit in the local copy of the
    // message.
    int32_t nBonus = 0;
    int32_t nReach = 0;
    // own is the cell the character stands on. from is the cell it is walking to when a move
    // destination is set, otherwise the same as own; most range tests start at from.
    Cell own;
    Cell from;
    bool bHostile = false;
    bool bAll = false;
};

// The mana check: true when the cost is covered; otherwise the line, the sound and false.
bool HasMana(KXFieldScene& rScene, const SkillCastState& c) {
    const CharacterRecord& r = *c.pRecord;
    int32_t nMastery = c.pMe->m_Score.m_nLevel;
    if (c.s < 96) {
        // Below 96 each class has 24 skills in three trees of eight. For class 1 and skill 37, (37
        // - 24) / 8 is 1, so the second mastery counts. Skills from 96 on use the character's
        // level instead.
        const int32_t nTree = (c.s - r.m_nClass * 24) / 8;
        nMastery = nTree >= 0 && nTree < 3 ? r.m_awMastery[nTree] : 0;
    }
    const int32_t nCost = GetSkillManaCost(c.s, r.m_byManaReduction, nMastery);
    // Mana equal to the cost is enough. Nothing is deducted here.
    if (nCost > r.m_nMp) {
        fieldhunt::AddShortageLine(rScene, kManaShortageText);
        return false;
    }
    return true;
}

// The area side rules of the circle kinds; true when the object is skipped.
bool SkippedByAreaRules(const KXFieldScene& rScene, const SkillCastState& c, KXHuman& o, Cell centre, int32_t nRadius) {
    KXHuman& me = *c.pMe;
    const bool bPlayer = IsPlayerId(o.m_nValue);
    const bool bParty = o.m_bPartyMember == 1;
    const bool bFriendlyNpc = o.m_bHostile == 1;
    const uint16_t wOwn = fieldhunt::OwnGuild();
    const bool bOtherGuild = GuildOf(o) != wOwn;
    // These guild, party and team exemptions concern hostile skills on objects in the PvP zone. A
    // party member is spared even in attack-all mode; the other exemptions in the block hold only
    // while that mode is off.
    if (c.bHostile && InPvp(o)) {
        if (bParty) {
            return true;
        }
        if (!c.bAll) {
            // Outside the arena the terms hold for everybody. Inside it they hold only for team
            // mates, so the two guild tests below then spare nobody from another team.
            const bool bTerms = g_bInArenaTiles == 0 || SameTeamAbove0(me, o);
            if (bPlayer && bOtherGuild && bTerms) {
                return true;
            }
            if (bFriendlyNpc && !bPlayer && (bOtherGuild || GuildOf(o) == 0) && bTerms) {
                return true;
            }
            if (g_bInArenaTiles != 0 && bPlayer) {
                return true;
            }
            // A caster of team 3 spares objects of any other positive team except 4: one of team 2
            // is skipped here, one of team 4 goes on. Players in the arena have already left by
            // the test above.
            if (g_bInArenaTiles != 0 && fieldhunt::TeamOf(me) == 3 && fieldhunt::TeamOf(o) > 0 &&
                fieldhunt::TeamOf(o) != 4) {
                return true;
            }
            if (SameTeamAbove0(me, o) && (g_bInArenaTiles == 0 || !bPlayer)) {
                return true;
            }
        }
    }
    if (o.IsPeacefulNpc() && !bPlayer && !bParty && !bFriendlyNpc) {
        return true;
    }
    if (o.m_bDead != 0) {
        return true;
    }
    // A helping skill cast from outside the PvP zone does not reach anybody inside it.
    if (!c.bHostile && InPvp(o) && !InPvp(me)) {
        return true;
    }
    const Cell oc = CellOf(o);
    // The distance and the clear path are measured from the circle's centre, not from the caster.
    // The caster is left out here too, so a circle never lists the own character.
    if (GetGridDistance(centre.x, centre.y, oc.x, oc.y) > nRadius ||
        !fieldhunt::IsDirectPathClear(rScene, centre, oc) || &o == &me || (c.bHostile && o.IsInSafeZone() != 0)) {
        return true;
    }
    if ((bParty || bFriendlyNpc) && !bPlayer) {
        return true;
    }
    // A player is hit by a hostile skill only in the PvP zone, while other skills accept players
    // anywhere. What falls through to the last line is an ordinary non-player object, and it is
    // accepted.
    if (bPlayer) {
        return c.bHostile && !InPvp(o);
    }
    return false;
}

// The single-target side rules; true when the cast is refused.
bool RefusedBySingleRules(const SkillCastState& c) {
    KXHuman& me = *c.pMe;
    KXHuman& t = *c.pTarget;
    const bool bPlayer = IsPlayerId(t.m_nValue);
    const bool bParty = t.m_bPartyMember == 1;
    const bool bFriendlyNpc = t.m_bHostile == 1;
    const uint16_t wOwn = fieldhunt::OwnGuild();
    const uint16_t wGuild = GuildOf(t);
    const bool bTeamTerms = g_bInArenaTiles == 0 || SameTeamAbove0(me, t);
    if (c.bHostile && (me.IsInSafeZone() != 0 || t.IsInSafeZone() != 0)) {
        return true;
    }
    // Against a player or a party member both sides must stand in the PvP zone; one side alone is
    // not enough.
    if (c.bHostile && (bPlayer || bParty) && (!InPvp(t) || !InPvp(me))) {
        return true;
    }
    if (!c.bHostile && InPvp(t) && !InPvp(me)) {
        return true;
    }
    if (c.bHostile && !InPvp(t) && (bFriendlyNpc || bParty)) {
        return true;
    }
    // With attack-all off, a player of another guild is refused here, but one without a guild is
    // not: RefusedByArenaRules deals with that case after the distance test.
    if (!c.bAll && c.bHostile && bPlayer && InPvp(t) && wGuild != 0 && wGuild != wOwn && bTeamTerms) {
        return true;
    }
    // The guild condition comes down to "not in the own guild", as 0 is covered by its second
    // half. It does not ask for a hostile skill, so helping skills are refused as well.
    if (!c.bAll && bFriendlyNpc && ((wGuild != 0 && wGuild != wOwn) || wGuild == 0) && bTeamTerms) {
        return true;
    }
    if (!c.bAll && c.bHostile && g_bInArenaTiles != 0 && fieldhunt::TeamOf(me) == 3 &&
        (bPlayer || (fieldhunt::TeamOf(t) > 0 && fieldhunt::TeamOf(t) != 4))) {
        return true;
    }
    // A helping skill needs a player, a party member or an object with m_bHostile at 1. Ordinary
    // monsters are refused here, although the circle rules let them through.
    if (!c.bHostile && !bPlayer && !bParty && !bFriendlyNpc) {
        return true;
    }
    // Holds in attack-all mode too. The test for 0 comes first, as otherwise a guildless target
    // would match a caster whose own or allied guild is 0.
    if (c.bHostile && wGuild != 0 && (wGuild == wOwn || wGuild == fieldhunt::AlliedGuild())) {
        return true;
    }
    // The character's skill-block flag: one that is kept out of the skill target lists takes no single cast either.
    if (t.m_bExcludedTarget != 0) {
        return true;
    }
    // All four low bits must be set: flags 0x1F match, 0x07 do not. The refusal then needs a
    // caster of team 0 or a shared team.
    if (c.bHostile && (t.m_Score.m_byFlags & 0x0F) == 0x0F && (fieldhunt::TeamOf(me) == 0 || SameTeamAbove0(me, t))) {
        return true;
    }
    return false;
}

// The refusals after the distance test, unless all may be attacked.
bool RefusedByArenaRules(const SkillCastState& c) {
    // Attack-all mode and helping skills pass at once, so everything below concerns a hostile cast
    // with the mode off.
    if (c.bAll || !c.bHostile) {
        return false;
    }
    KXHuman& me = *c.pMe;
    KXHuman& t = *c.pTarget;
    const bool bPlayer = IsPlayerId(t.m_nValue);
    const uint16_t wOwn = fieldhunt::OwnGuild();
    const bool bOtherGuild = GuildOf(t) != wOwn;
    if (fieldhunt::TeamOf(me) == 0 && bPlayer && InPvp(t) && bOtherGuild) {
        return true;
    }
    if (g_bInArenaTiles != 0 && SameTeamAbove0(me, t)) {
        return true;
    }
    if (bPlayer && bOtherGuild && g_bInArenaTiles == 0) {
        return true;
    }
    // A plain comparison, unlike SameTeamAbove0: two characters that both have team 0 match here
    // as well.
    if (bPlayer && g_bInArenaTiles != 0 && fieldhunt::TeamOf(me) == fieldhunt::TeamOf(t)) {
        return true;
    }
    if (g_bInArenaTiles != 0 && (bPlayer || t.m_bHostile == 1)) {
        // Tiles are 128 units wide, so the caster must stand at x from 1024 to below 1280 and z
        // from 1920 to below 2176. The target's own position is not tested.
        const int32_t nTileX = static_cast<int32_t>(me.m_fX) / 128;
        const int32_t nTileY = static_cast<int32_t>(me.m_fZ) / 128;
        if (!(nTileX >= 8 && nTileX <= 9 && nTileY >= 15 && nTileY <= 16)) {
            return true;
        }
    }
    return false;
}

// The object one cell beyond the target, seen from the caster, that the skills 2, 12, 16 and 28 also hit.
KXHuman* FindObjectBeyond(const KXFieldScene& rScene, const KXHuman& rMe, const KXHuman& rTarget) {
    TreeNode* pGroup = rScene.GetObjectGroup();
    if (pGroup == nullptr) {
        return nullptr;
    }
    const Cell own = CellOf(rMe);
    const Cell tgt = CellOf(rTarget);
    auto Sign = [](int32_t n) { return (n > 0) - (n < 0); };
    // Only the sign of each difference counts, not the slope. From (10, 10) to a target at (13,
    // 12) the step is (1, 1) and the cell is (14, 13); with equal rows, only x moves on.
    const Cell beyond{tgt.x + Sign(tgt.x - own.x), tgt.y + Sign(tgt.y - own.y)};
    // The first match in group order wins, so at most one extra object is hit even when several
    // share the cell.
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        auto* o = dynamic_cast<KXHuman*>(p);
        if (o == nullptr || o == &rMe || o == &rTarget || !(CellOf(*o) == beyond)) {
            continue;
        }
        const bool bPlayer = IsPlayerId(o->m_nValue);
        if (!bPlayer && o->m_bHostile == 0) {
            return o; // a monster
        }
        if (!bPlayer && o->m_bHostile == 1 && g_bAttackAllMode != 0) {
            return o;
        }
        if (bPlayer && g_bAttackAllMode != 0 && o->IsInPvpZone() != 0 && o->m_bPartyMember == 0) {
            return o;
        }
    }
    return nullptr;
}

} // namespace

// The sent bytes, handed back to the scene so the own character starts the attack at once.
static void DeliverLocalCopy(KXFieldScene& rScene, const uint8_t* pSent, size_t uSize, uint16_t wType, int32_t nBonus) {
    uint8_t abyCopy[kAttackMultiBytes] = {};
    // The copy starts out as zeros, so for the smaller types the bytes past the cut stay zero and
    // no left-over entries reach the scene's handler.
    std::memcpy(abyCopy, pSent, std::min(uSize, kAttackMultiBytes));
    SetMsgU16(abyCopy, 0, static_cast<uint16_t>(uSize));
    SetMsgId(abyCopy, static_cast<uint16_t>(rScene.m_nValue));
    // Set on the copy only, after the message has gone out, so the sent bytes do not carry it.
    abyCopy[kAttackLocalFlag] = 1;
    if (nBonus == 1) {
        abyCopy[kAttackLocalBits] |= 0x08;
    }
    rScene.OnPacketEvent(wType, abyCopy);
}

// Sends the message cut to the size its type takes, then the local copy and the cast times.
static void SendCast(KXFieldScene& rScene, AttackMessage& rMsg, uint16_t wType, const SkillCastState& c,
                     bool bAdvance) {
    const size_t uSize = AttackBytesForType(wType);
    // Replaces the provisional type of PrepareMessage; type and size have to agree, so both are
    // written here from the same wType.
    SetMsgType(rMsg.abyBytes, wType);
    SetMsgU16(rMsg.abyBytes, 0, static_cast<uint16_t>(uSize));
    // The send gets its own buffer, so whatever happens to these bytes on the way out does not
    // show in rMsg, from which the local copy is made.
    uint8_t abySent[kAttackMultiBytes] = {};
    std::memcpy(abySent, rMsg.abyBytes, uSize);
    SendGameMessage(abySent, static_cast<int>(uSize));
    if (bAdvance) {
        rScene.AdvanceSkillBarSlot();
    }
    DeliverLocalCopy(rScene, rMsg.abyBytes, uSize, wType, c.nBonus);
    // The first time paces all skills together and the second one holds back this skill alone.
    // Both take the time read at the start of the cast, the same value the cooldown tests used.
    rScene.m_nLastAttackTime = c.now;
    rScene.m_aSkillCastTime[c.s] = c.now;
}

static int32_t CastPartySkill(KXFieldScene& rScene, SkillCastState& c, AttackMessage& msg) {
    KXHuman& me = *c.pMe;
    const SkillDef& def = *c.pDef;
    if (me.m_bPartyMember == 1) {
        struct Member {
            int32_t nId;
            int32_t nDistance;
        };
        Member aMembers[kPartySlots] = {};
        int nMembers = 0;
        const bool bMeInPvp = InPvp(me);
        TreeNode* pGroup = rScene.GetObjectGroup();
        // The scan stops once kPartySlots members in range are found, and the sort by distance
        // covers only those.
        for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr;
             p != nullptr && nMembers < kPartySlots; p = p->GetNextSibling()) {
            auto* o = dynamic_cast<KXHuman*>(p);
            if (o == nullptr || o->m_bPartyMember != 1 || (!bMeInPvp && InPvp(*o))) {
                continue;
            }
            const Cell oc = CellOf(*o);
            const int32_t d = GetGridDistance(c.from.x, c.from.y, oc.x, oc.y);
            // The limit itself is excluded: with a range of 4 and a bonus of 1, distance 4 is
            // taken and 5 is not.
            if (d < c.nBonus + def.m_nLinkedIndex) {
                aMembers[nMembers++] = {o->m_nValue, d};
            }
        }
        // Being stable, the sort keeps members at the same distance in group order, so the choice
        // is the same each time.
        std::stable_sort(aMembers, aMembers + nMembers,
                         [](const Member& a, const Member& b) { return a.nDistance < b.nDistance; });
        // Never more than were found, and a negative table count takes none instead of running the
        // loop bounds backwards.
        const int nTake = std::clamp(def.m_nUseCount, 0, nMembers);
        for (int i = 0; i < nTake; ++i) {
            msg.Append(aMembers[i].nId, kSkillTargetNormal);
        }
    } else {
        // Without a party the skill goes to the caster alone, with no range test.
        msg.Append(me.m_nValue, kSkillTargetNormal);
    }
    SendCast(rScene, msg, MSG_AttackMulti, c, false);
    return 1;
}

static int32_t CastSingleTargetSkill(KXFieldScene& rScene, SkillCastState& c, bool bCheckMana) {
    KXHuman& me = *c.pMe;
    if (me.m_bUntargetable != 0) {
        return 0;
    }
    // CastAreaSkill passes false for skill 85, having checked the mana itself; a second check
    // would be redundant. A shortage returns 1, so to the caller it looks the same as a cast that
    // went out.
    if (bCheckMana && !HasMana(rScene, c)) {
        return 1;
    }
    if (RefusedBySingleRules(c)) {
        return 0;
    }
    const SkillDef& def = *c.pDef;
    KXHuman& t = *c.pTarget;
    const Cell tc = CellOf(t);
    const bool bLarge = fieldhunt::IsLargeMonster(t);
    const int32_t d = fieldhunt::LargeAdjusted(GetGridDistance(c.from.x, c.from.y, tc.x, tc.y), t);
    // A table range of -1 marks a skill that follows the weapon, starting from 1. For weapons with
    // ability 21 below 100 a longer reach wins: range 3, bonus 1 and reach 6 give 6, while at 100
    // or more the result stays 4.
    int32_t r = def.m_nLinkedIndex == -1 ? 1 : c.nBonus + def.m_nLinkedIndex;
    if (GetItemAbility(c.pRecord->m_aEquipment[fieldhunt::kWeaponSlot], 21) < 100 && c.nReach > r) {
        r = c.nReach;
    }
    // Large monsters are exempt from the walkable line but not from the distance. A failed test
    // hands over to the ground item under the mouse.
    if (d > r || (!bLarge && !fieldhunt::IsWalkableLine(rScene, c.from, tc))) {
        rScene.UseGroundItemUnderMouse(c.now);
        return 0;
    }
    // The range above is at least 1 even when the weapon's reach is 0, so a weapon skill has to
    // pass its real reach as well.
    if (def.m_nLinkedIndex == -1 && c.nReach < d) {
        return 0;
    }
    if (RefusedByArenaRules(c)) {
        return 0;
    }
    AttackMessage msg;
    PrepareMessage(msg, me, c.s);
    msg.SetFirstCell({rScene.m_nMoveDestX, rScene.m_nMoveDestY});
    msg.SetSecondCell(c.own);
    // The target is looked up again by its value and the object found is used from here on. If it
    // is gone, the cast ends before anything is sent.
    auto* pAgain = dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(t.m_nValue));
    if (pAgain == nullptr) {
        return 0;
    }
    // A weapon skill lists its target twice, first as the counter entry and then as a normal one.
    if (def.m_nLinkedIndex == -1) {
        msg.Append(pAgain->m_nValue, kSkillTargetCounter);
        SetMsgU16(msg.abyBytes, kAttackCounter, g_nAttackCounter);
    }
    msg.Append(pAgain->m_nValue, kSkillTargetNormal);
    if (c.s == 2 || c.s == 12 || c.s == 16 || c.s == 28) {
        if (KXHuman* pBeyond = FindObjectBeyond(rScene, me, *pAgain)) {
            msg.Append(pBeyond->m_nValue, kSkillTargetNormal);
        }
    }
    msg.SetSecondCell(CellOf(*pAgain));
    // Only skill 0 keeps the target's cell as the second cell; the others carry the move
    // destination in both.
    if (c.s != 0) {
        msg.SetFirstCell({rScene.m_nMoveDestX, rScene.m_nMoveDestY});
        msg.SetSecondCell({rScene.m_nMoveDestX, rScene.m_nMoveDestY});
    }
    // The type follows the table's count, so the number of entries appended above does not change
    // the message size.
    SendCast(rScene, msg, AttackTypeForTargetCount(def.m_nUseCount), c, true);
    me.m_pPendingClickTarget.Reset();
    return 1;
}
static int32_t CastAreaSkill(KXFieldScene& rScene, SkillCastState& c, Vector3 vPoint) {
    if (!HasMana(rScene, c)) {
        return 0;
    }
    KXHuman& me = *c.pMe;
    const SkillDef& def = *c.pDef;
    const int32_t s = c.s;
    const int32_t nCount = def.m_nUseCount;
    AttackMessage msg;
    PrepareMessage(msg, me, s);
    // A destination x of 0 means that no move is under way; the own cell stands in then.
    const Cell dest = rScene.m_nMoveDestX != 0 ? Cell{rScene.m_nMoveDestX, rScene.m_nMoveDestY} : c.own;
    msg.SetFirstCell(dest);
    msg.SetSecondCell(dest);
    TreeNode* pGroup = rScene.GetObjectGroup();
    const int32_t nKind = def.m_nTargetKind;
    // Asked after an entry was added. It stops the scan at the skill's own count or at the
    // message's capacity, whichever comes first.
    auto Full = [&](int nEntries) { return nEntries >= nCount || nEntries >= kSkillTargetEntries; };

    if (nKind == 5 && pGroup != nullptr) {
        // The cone reaches 3 to 6 cells. A value of 160 gives 160 / 75 = 2, so 5 cells; from 225
        // on it stays at 6.
        const int32_t nDepth = std::min(me.m_Score.m_nValue46 / 75, 3) + 3;
        const float fAim = AngleTo(me, vPoint.x, vPoint.z);
        int nVisited = 0;
        // The limit counts every node visited, skipped ones too, which bounds the work in a
        // crowded field but can end the scan before the last object.
        for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr && nVisited < fieldhunt::kMaxObjectsVisited;
             p = p->GetNextSibling(), ++nVisited) {
            auto* o = dynamic_cast<KXHuman*>(p);
            if (o == nullptr || o == &me) {
                continue;
            }
            const Cell oc = CellOf(*o);
            const int32_t d = fieldhunt::LargeAdjusted(GetGridDistance(c.from.x, c.from.y, oc.x, oc.y), *o);
            if (d > nDepth || !IsAngleWithinQuarterPi(AngleTo(me, o->m_fX, o->m_fZ), fAim)) {
                continue;
            }
            if (!fieldhunt::IsLargeMonster(*o) && !fieldhunt::IsWalkableLine(rScene, c.from, oc)) {
                continue;
            }
            if (o->m_bDead != 0 || (IsPlayerId(o->m_nValue) && g_bAttackAllMode == 0)) {
                continue;
            }
            msg.Append(o->m_nValue, kSkillTargetNormal);
            // Rewritten for each hit, so the message ends up with the cell of the last object
            // added.
            msg.SetSecondCell(oc);
            if (Full(msg.nCount)) {
                break;
            }
        }
    } else if (nKind == 3 || nKind == 4 || nKind == 6) {
        // Kinds 3, 4 and 6 give a radius of 1, 2 and 3 cells.
        const int32_t nRadius = nKind == 3 ? 1 : nKind == 4 ? 2 : 3;
        Cell centre{static_cast<int32_t>(vPoint.x), static_cast<int32_t>(vPoint.z)};
        // A point that truncates to (0, 0) counts as not given, and the circle is centred on the
        // target.
        if (centre.x == 0 && centre.y == 0) {
            centre = CellOf(*c.pTarget);
        }
        if (IsAimedCircleSkill(s)) {
            const int32_t dx = std::abs(centre.x - c.from.x);
            const int32_t dy = std::abs(centre.y - c.from.y);
            int32_t d = GetGridDistance(c.from.x, c.from.y, centre.x, centre.y);
            // For skill 0, two cells straight along one axis count as one: from (10, 10) a centre
            // at (12, 10) has distance 1, while (12, 12) keeps its grid distance.
            if (s == 0 && ((dx == 2 && dy == 0) || (dx == 0 && dy == 2))) {
                d = 1;
            }
            const bool bLarge = fieldhunt::IsLargeMonster(*c.pTarget);
            d = fieldhunt::LargeAdjusted(d, *c.pTarget);
            const int32_t nLimit = def.m_nLinkedIndex == -1 ? c.nReach : c.nBonus + def.m_nLinkedIndex;
            if (d > nLimit || (!bLarge && !fieldhunt::IsWalkableLine(rScene, c.own, centre))) {
                return 0;
            }
        } else {
            // Circles that are not aimed lie around the caster's from cell, whatever point was
            // passed, and need no range test.
            centre = c.from;
        }
        const bool bCounter = def.m_nLinkedIndex == -1;
        const uint16_t wOwn = fieldhunt::OwnGuild();
        const uint16_t wAllied = fieldhunt::AlliedGuild();
        int nVisited = 0;
        for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr;
             p != nullptr && nVisited < fieldhunt::kMaxObjectsVisited; p = p->GetNextSibling(), ++nVisited) {
            auto* o = dynamic_cast<KXHuman*>(p);
            // Skill 79 runs through the same scan but accepts the chosen target only.
            if (o == nullptr || (s == 79 && o != c.pTarget)) {
                continue;
            }
            const uint16_t wGuild = GuildOf(*o);
            if (c.bHostile && wGuild != 0 && (wGuild == wOwn || wGuild == wAllied)) {
                continue;
            }
            if (SkippedByAreaRules(rScene, c, *o, centre, nRadius)) {
                continue;
            }
            // The first accepted object takes the counter entry in place of a normal one, unlike
            // the single cast, which adds both.
            if (msg.nCount == 0 && bCounter) {
                msg.Append(o->m_nValue, kSkillTargetCounter);
                SetMsgU16(msg.abyBytes, kAttackCounter, g_nAttackCounter);
            } else {
                msg.Append(o->m_nValue, kSkillTargetNormal);
                // Only the ids change places. With 7 and 9 listed and target 5 added last, the
                // order becomes 5, 9, 7; the entry values stay put, so a counter mark remains on
                // the first entry.
                if (o == c.pTarget && msg.nCount > 1) {
                    // The target leads the list.
                    const uint16_t wFirst = msg.EntryId(0);
                    msg.SetEntryId(0, msg.EntryId(msg.nCount - 1));
                    msg.SetEntryId(msg.nCount - 1, wFirst);
                }
            }
            // Kind 3 ends at eight entries even if the skill's count would allow more.
            if ((nKind == 3 && msg.nCount > 7) || Full(msg.nCount)) {
                break;
            }
        }
        msg.SetSecondCell(centre);
    }

    // A first id of 0 means that nothing was gathered. Skills 97, 35 and 51 go out even then; the
    // rest fall through to the special cases below.
    if (msg.EntryId(0) != 0 || s == 97 || s == 35 || s == 51) {
        msg.ClearFrom(nCount);
        SendCast(rScene, msg, AttackTypeForTargetCount(nCount), c, true);
        return 1;
    }
    if (s == 29) {
        return CastPartySkill(rScene, c, msg);
    }
    if (s == 27) {
        const Cell tc = CellOf(*c.pTarget);
        const int32_t d = GetGridDistance(c.from.x, c.from.y, tc.x, tc.y);
        // The cast is allowed if the caster's cell has the bit or the target's cell lacks it. The
        // one refused case is casting from a cell without it into a cell with it.
        const bool bPvpOk = (GetMapAttribute(c.own.x, c.own.y) & kPvpAttributeBit) != 0 ||
                            (GetMapAttribute(tc.x, tc.y) & kPvpAttributeBit) == 0;
        if (d <= c.nBonus + def.m_nLinkedIndex && fieldhunt::IsWalkableLine(rScene, c.from, tc) && bPvpOk) {
            msg.SetFirstCell(c.from);
            msg.SetSecondCell(c.from);
            msg.Append(c.pTarget->m_nValue, kSkillTargetNormal);
            SendCast(rScene, msg, MSG_AttackMulti, c, false);
        }
        // Returns 1 even when the range, line or zone test kept the message from being sent.
        return 1;
    }
    if (s == 85) {
        return CastSingleTargetSkill(rScene, c, false);
    }
    return 0;
}

// Returns 0 for most refusals and 1 once a cast was sent, with a few handled refusals also giving
// 1. The cheap state tests come first, then the skill and its cooldown; the shared state is built
// last and passed to the area or the single cast.
int32_t KXFieldScene::CastSkillOnTarget(int32_t, int32_t, Vector3 vPoint, int32_t, int32_t, KXHuman* pTarget) {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || g_pObjectManager == nullptr) {
        return 0;
    }
    KXHuman& me = *pMe;
    // Own state and target state.
    if (me.m_bUntargetable != 0) {
        return 0;
    }
    // A state given by ScopedFlightWindowState, 0 or 1, replaces the lookup; only -1 asks the
    // control.
    if (g_nGivenFlightWindowState >= 0 ? g_nGivenFlightWindowState != 0 : IsFlightRouteWindowShown(*this)) {
        return 0;
    }
    if (g_pEventTranslator != nullptr && g_pEventTranslator->m_nAltHeld != 0) {
        return 0;
    }
    if (pTarget != nullptr && (pTarget->IsPeacefulNpc() || pTarget->m_bHostile == 1 || pTarget->m_bDead != 0)) {
        return 0;
    }
    if (me.IsInSafeZone() != 0) {
        return 0;
    }
    if (g_nCastWhileActingSwitch == 0 && (me.m_nMotion == 2 || me.m_nMotion == 3)) {
        return 0;
    }
    if (me.m_bAttackBlocked != 0) {
        return 0;
    }
    if (pTarget != nullptr && pTarget->m_nModelClass == 44 && pTarget->m_sFaceCode == 219) {
        return 0;
    }
    if (me.m_bAffect5 == 1) {
        return 0;
    }
    // Comes before the test for a missing target, so a call without one still drops the pending
    // pick-up. The refusals above leave it alone.
    m_pPickUpItem = nullptr;
    if (pTarget == nullptr) {
        return 0;
    }
    if (pTarget->m_bInvisible != 0 && pTarget->m_nModelClass == 66 && me.m_abAffect8Flags[1] == 0) {
        return 0;
    }

    // The skill.
    const uint8_t bySlot = g_pObjectManager->m_abySkillBar[g_pObjectManager->m_bySkillBarSlot % kSkillBarSlots];
    const int32_t s = ShiftedSkillNumber(bySlot);
    if (!IsCastableSkillNumber(s)) {
        return 0; // an empty slot, or a number past the table from a server skill bar
    }
    const bool bTargetPlayer = IsPlayerId(pTarget->m_nValue);
    // Of all skills only 27, 29 and 44 may be aimed at a player. Players can still be hit by other
    // skills as bystanders of a cone or circle, under the rules there.
    if ((s == 86 && bTargetPlayer) || (s == 6 && pTarget->m_nModelClass == 66) ||
        (bTargetPlayer && s != 27 && s != 29 && s != 44)) {
        return 0;
    }
    const int32_t nLook12 = me.m_anWornItemCodes[12];
    if ((s == 64 || s == 66 || s == 68 || s == 70 || s == 71) &&
        ((nLook12 >= 4150 && nLook12 <= 4199) || (nLook12 >= 4301 && nLook12 <= 4420))) {
        return 0;
    }
    if (!CanUseClassSkill(s)) {
        return 0;
    }
    const SkillDef& def = GetSkillDef(s);
    const uint32_t now = GetGameTimeNow();
    int32_t nCooldown = def.m_nCooldown;
    // The steps run in this order: cooldown 3 with refine level 9 and m_bAffect8 set goes to 2 and
    // then 1. A cooldown of 1 skips the first cut, drops to 0 by the second and is raised to 1
    // again.
    if (m_nSlot4RefineLevel >= 9 && nCooldown >= 2) {
        --nCooldown;
    }
    if (me.m_bAffect8 != 0) {
        --nCooldown;
    }
    nCooldown = std::max(nCooldown, 1);
    // Two waits must both be over: one second since the last attack of any kind and the skill's
    // own cooldown. Last cast at 50000 with a cooldown of 3, the skill is ready from 53000.
    if (!(now >= m_nLastAttackTime + kAttackPaceMs) ||
        !(now >= m_aSkillCastTime[s] + static_cast<uint32_t>(nCooldown) * 1000u)) {
        return 0;
    }
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    SkillCastState c;
    c.pMe = pMe;
    c.pTarget = pTarget;
    c.pRecord = &rRecord;
    c.pDef = &def;
    c.s = s;
    c.now = now;
    c.own = CellOf(me);
    c.nBonus = fieldhunt::ReachBonus(rRecord);
    c.nReach = fieldhunt::WeaponReach(rRecord);
    c.from = m_nMoveDestX != 0 ? Cell{m_nMoveDestX, m_nMoveDestY} : c.own;
    c.bHostile = def.m_nSpecialFlag == 1;
    c.bAll = g_bAttackAllMode != 0;
    // The cell the character stands on decides, not the one it is walking to.
    if (fieldhunt::IsInNoHuntSquare(c.own)) {
        return 0;
    }
    // Skill 79 needs a weapon whose ability 21 is exactly 101.
    if (s == 79 && GetItemAbility(rRecord.m_aEquipment[fieldhunt::kWeaponSlot], 21) != 101) {
        return 0;
    }
    if (IsAreaKind(def.m_nTargetKind)) {
        return CastAreaSkill(*this, c, vPoint);
    }
    return CastSingleTargetSkill(*this, c, true);
}
