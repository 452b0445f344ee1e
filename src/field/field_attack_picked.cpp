// KXFieldScene::AttackPickedTarget: who may be attacked with a left click, the attack message and the
// walk toward a target out of reach.
#include "field/field_attack_picked.h"

#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_hunt_common.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "field/field_zones.h"
#include "platform/win/window.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"

// Turns a left click on the selected character into one of four outcomes: refused (0), swallowed
// (1), an attack message, or a walk toward the target. AttackPickedTarget runs FirstRules on the
// selection, falls back to a ground item when nothing is picked, then runs MoreRules, and only
// after that measures distance and reach. An attack is built once in a buffer, sent to the server,
// and then played locally by passing a marked copy to OnPacketEvent. The walk sends nothing here;
// it only leaves a destination cell and a pending target in the scene and the character.
int32_t g_nAttackCycle = 0;

using fieldhunt::Cell;
using fieldhunt::CellOf;
using fieldhunt::IsPlayerId;
using fieldhunt::TeamOf;

namespace {

constexpr int kLeftHandSlot = 6;
constexpr int kHandAbility = 21;
constexpr int kOffsetSubValue = 49;
constexpr int kOffsetSecondTarget = 68;
constexpr int kOffsetSecondTargetValue = 72;
constexpr int kOffsetFirstTargetValue = 64;
constexpr int32_t kNoSkill = -1;

// The sign is stored signed; the cast gives both sides of a comparison the same unsigned form. 0
// counts as no guild in the rules below.
uint16_t GuildOf(const KXHuman& r) {
    return static_cast<uint16_t>(r.m_sGroupSign);
}
bool IsGreen(const KXHuman& r) {
    return r.m_bHostile == 1;
}
bool IsParty(const KXHuman& r) {
    return r.m_bPartyMember == 1;
}
bool InPvp(KXHuman& r) {
    return r.IsInPvpZone() != 0;
}
// Team 0 is no team here, so two characters both on team 0 are not team mates.
bool SameTeamAbove0(const KXHuman& a, const KXHuman& b) {
    return TeamOf(a) > 0 && TeamOf(a) == TeamOf(b);
}
bool NightCreature(const KXHuman& rTarget, const KXHuman& rMe) {
    return rTarget.m_nModelClass == 66 && rTarget.m_bInvisible != 0 && rMe.m_bDayTime == 0;
}

// Rules A: 0 refuse, 1 swallow, -1 go on.
int32_t FirstRules(KXHuman& me, KXHuman& t) {
    const bool bAll = g_bAttackAllMode != 0;
    const bool bField = g_bInBattleField != 0;
    if (NightCreature(t, me)) {
        return 0;
    }
    if (IsParty(t)) {
        return 0;
    }
    // The test for 0 comes first so that two characters without a guild don't count as members of
    // the same one.
    const uint16_t wGuild = GuildOf(t);
    if (wGuild != 0 && (wGuild == GuildOf(me) || wGuild == fieldhunt::AlliedGuild())) {
        return 0;
    }
    if (IsPlayerId(t.m_nValue) && !(InPvp(t) && InPvp(me))) {
        return 0;
    }
    if (me.m_bMoveBlocked != 0) {
        return 0;
    }
    // Without attack-all, a green target of a foreign guild is refused outside the battlefield,
    // and one without a guild swallows the click there. Inside the battlefield only a guildless
    // green team mate is refused at this point.
    if (!bAll && IsGreen(t)) {
        if (wGuild != 0 && wGuild != fieldhunt::OwnGuild() && !bField) {
            return 0;
        }
        if (wGuild == 0) {
            if (!bField) {
                return 1;
            }
            if (SameTeamAbove0(me, t)) {
                return 0;
            }
        }
    }
    return -1;
}

// Rules C: 0 refuse, 1 swallow, -1 go on.
int32_t MoreRules(KXHuman& me, KXHuman& t) {
    const bool bAll = g_bAttackAllMode != 0;
    const bool bField = g_bInBattleField != 0;
    const bool bPlayer = IsPlayerId(t.m_nValue);
    const uint16_t wGuild = GuildOf(t);
    const uint16_t wOwn = fieldhunt::OwnGuild();
    const Cell own = CellOf(me);
    if (t.m_nValue >= 1000) {
        if (t.IsPeacefulNpc()) {
            return 0;
        }
        if ((t.m_Score.m_byFlags & 0x0F) == 15) {
            // Against targets whose low four flag bits are all set, an attacker on team 0 or 3 is
            // refused outright; other attackers are refused only against their own team.
            if (TeamOf(me) == 0 || TeamOf(me) == 3) {
                return 0;
            }
            if (TeamOf(me) > 0 && TeamOf(t) > 0 && TeamOf(me) == TeamOf(t)) {
                return 0;
            }
        }
    }
    if (t.m_szShopTitle[0] != '\0') {
        return 0;
    }
    if (me.IsInSafeZone() != 0 || t.IsInSafeZone() != 0) {
        return 0;
    }
    // This swallows the click instead of refusing it, so the caller gets 1 although no attack
    // follows.
    if ((bPlayer || IsParty(t) || IsGreen(t)) && !InPvp(t)) {
        return 1;
    }
    if (TeamOf(me) == 0 && bPlayer && InPvp(t) && !bAll && wGuild != wOwn) {
        return 0;
    }
    if (!bAll && bPlayer) {
        // In the battlefield only the team decides; elsewhere a foreign guild is enough to refuse.
        // The comparison has no above-zero test, so two players both on team 0 count as equal and
        // are refused.
        if (bField ? TeamOf(me) == TeamOf(t) : (wGuild != wOwn || TeamOf(me) == TeamOf(t))) {
            return 0;
        }
    }
    if (!bAll && IsGreen(t) && wGuild != 0 && wGuild != wOwn) {
        return 0;
    }
    if (!bAll && bField && SameTeamAbove0(me, t)) {
        return 0;
    }
    // Attack-all lets a player strike team mates in the battlefield, but only while the attacker's
    // own cell is on the battle tiles.
    if (bAll && bField && SameTeamAbove0(me, t) && !IsOnBattleCells(own.x, own.y)) {
        return 0;
    }
    if (!bAll && bField && TeamOf(me) == 3 && (bPlayer || (TeamOf(t) > 0 && TeamOf(t) != 4))) {
        return 0;
    }
    if (!bAll && bField && bPlayer && !IsOnBattleCells(own.x, own.y)) {
        return 0;
    }
    return -1;
}

// The character standing on the cell one step beyond the target that the attack also hits, or null.
KXHuman* FindSecondTarget(KXFieldScene& rScene, KXHuman& me, KXHuman& t) {
    TreeNode* pGroup = rScene.GetObjectGroup();
    if (pGroup == nullptr) {
        return nullptr;
    }
    const bool bAll = g_bAttackAllMode != 0;
    const bool bField = g_bInBattleField != 0;
    const uint16_t wOwn = fieldhunt::OwnGuild();
    const Cell own = CellOf(me);
    const Cell tgt = CellOf(t);
    auto Sign = [](int32_t n) { return (n > 0) - (n < 0); };
    // The direction is reduced to -1, 0 or 1 on each axis. With the attacker on (10, 10) and the
    // target on (12, 11), the cell looked at is (13, 12).
    const Cell beyond{tgt.x + Sign(tgt.x - own.x), tgt.y + Sign(tgt.y - own.y)};
    int nVisited = 0;
    // The limit counts every node visited, also those that are not characters, so a second target
    // far down a long list may not be found.
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr && nVisited < fieldhunt::kMaxObjectsVisited;
         p = p->GetNextSibling(), ++nVisited) {
        auto* w = dynamic_cast<KXHuman*>(p);
        if (w == nullptr || w == &me || w == &t || !(CellOf(*w) == beyond)) {
            continue;
        }
        // Players and other characters have separate filters. The first character on the cell that
        // passes its filter is taken, so group order decides between several.
        if (IsPlayerId(w->m_nValue)) {
            if (IsParty(*w) && !InPvp(*w)) {
                continue;
            }
            if (!bAll && ((GuildOf(*w) != wOwn && !bField) || (bField && SameTeamAbove0(me, *w)) ||
                          (bField && TeamOf(me) == 3))) {
                continue;
            }
        } else if (GuildOf(*w) == 0 || (!bAll && IsGreen(*w) && GuildOf(*w) != wOwn)) {
            continue;
        }
        return w;
    }
    return nullptr;
}

// The left-hand weapon's skill and sub value.
void ApplyLeftHand(const CharacterRecord& rec, int32_t& nSkill, int32_t& nSub) {
    const ItemSlot& slot = rec.m_aEquipment[kLeftHandSlot];
    const int32_t nKind = GetItemAbility(slot, kHandAbility);
    // The item code is checked before it indexes the definition table; an invalid code gives mesh
    // 0, which matches none of the meshes below.
    const int32_t nMesh = IsValidItemCode(slot.m_nItemCode) ? g_aItemDefs[slot.m_nItemCode].m_nMeshNumber : 0;
    switch (nKind) {
    case 101:
        nSkill = 151;
        nSub = 0;
        break;
    case 102:
        nSkill = 152;
        // A mesh that is neither of the two leaves nSub as the caller set it, so the caller must
        // give it a starting value.
        if (nMesh == 871) {
            nSub = 0;
        } else if (nMesh == 872) {
            nSub = 1;
        }
        break;
    case 103:
        nSkill = 153;
        if (const int32_t n = ThrowerSubValue(nMesh); n >= 0) {
            nSub = n;
        }
        break;
    case 104:
        nSkill = 104;
        if (nMesh == 878) {
            nSub = 0;
        } else if (nMesh == 879) {
            nSub = 1;
        }
        break;
    default:
        break;
    }
}

// Reports the current move destination, written twice, and the point the last move started from.
void SendMoveReport715(KXFieldScene& rScene, const KXHuman& me) {
    uint8_t aby[kFieldRequest715Size] = {};
    SetMsgU16(aby, 0, kFieldRequest715Size);
    SetMsgType(aby, MSG_FieldRequest715);
    SetMsgId(aby, static_cast<uint16_t>(me.m_nValue));
    SetMsgU32(aby, 12, static_cast<uint32_t>(rScene.m_nMoveDestX));
    SetMsgU32(aby, 16, static_cast<uint32_t>(rScene.m_nMoveDestY));
    SetMsgU32(aby, 20, static_cast<uint32_t>(rScene.m_nMoveDestX));
    SetMsgU32(aby, 24, static_cast<uint32_t>(rScene.m_nMoveDestY));
    SetMsgU32(aby, 28, static_cast<uint32_t>(rScene.m_nLastMoveFromX));
    SetMsgU32(aby, 32, static_cast<uint32_t>(rScene.m_nLastMoveFromY));
    SendGameMessage(aby, kFieldRequest715Size);
}

} // namespace

bool IsOnBattleCells(int32_t nCellX, int32_t nCellZ) {
    // Integer division maps cells to tiles of 128, so x from 1024 to 1279 and z from 1920 to 2175
    // pass.
    const int32_t tx = nCellX / 128;
    const int32_t tz = nCellZ / 128;
    return (tx == 8 || tx == 9) && (tz == 15 || tz == 16);
}

int32_t ThrowerSubValue(int32_t nMesh) {
    // The position in this list is the value sent, so the order must stay and new meshes belong at
    // the end. Mesh 892, for example, gives 5.
    static constexpr int32_t kMeshes[] = {873, 874, 875, 876, 877, 892, 907, 908, 909, 37, 767, 2814};
    for (size_t i = 0; i < std::size(kMeshes); ++i) {
        if (kMeshes[i] == nMesh) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t KXFieldScene::AttackPickedTarget(uint32_t uKeyState, float fGroundX, float fGroundY, float fGroundZ,
                                         uint32_t now) {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || g_pObjectManager == nullptr) {
        return 0;
    }
    KXHuman& me = *pMe;
    KXHuman* pTarget = m_pSelectedTarget;
    if (pTarget != nullptr) {
        if (const int32_t r = FirstRules(me, *pTarget); r >= 0) {
            return r;
        }
    }
    // A selection that is not in pick state 1 is dropped, and the click is tried on an item on the
    // ground instead.
    if (pTarget == nullptr || pTarget->m_nPickState != 1) {
        m_pSelectedTarget = nullptr;
        return UseGroundItemUnderMouse(now) == 1 ? 1 : 0;
    }
    KXHuman& t = *pTarget;
    if (const int32_t r = MoreRules(me, t); r >= 0) {
        return r;
    }
    // The comparison is strict: after a request at 5000, a click at 6000 is still swallowed and
    // one at 6001 goes on.
    if (!(now > m_dwLastSkillRequest + kPickedAttackPaceMs)) {
        return 1;
    }
    const CharacterRecord& rec = g_pObjectManager->m_OwnCharacter;
    const Cell own = CellOf(me);
    const Cell tgt = CellOf(t);
    Cell c = tgt;
    // The distance is taken to the target's real cell, before ClampMoveTarget may move c. A c that
    // no longer equals tgt later means the straight line is cut short, which prevents the attack
    // even within reach.
    int32_t d = GetGridDistance(own.x, own.y, c.x, c.y);
    ClampMoveTarget(own.x, own.y, &c.x, &c.y, &m_aCellHeights[0][0], fieldhunt::kLineHeightTolerance);
    if (fieldhunt::IsLargeMonster(t)) {
        if (fieldhunt::IsInNoHuntSquare(own)) {
            return 0;
        }
        // Large monsters are measured from nearer than their centre cell, never below 0, and
        // restoring c makes the height check along the line irrelevant for them.
        d = std::max(d - fieldhunt::kLargeMonsterCells, 0);
        c = tgt;
    }
    // This advances before the reach test, so clicks that only start a walk also move the cycle
    // on.
    g_nAttackCycle = (g_nAttackCycle + 1) % 3;
    me.m_nAttackTargetId = t.m_nValue;
    const int32_t nBonus = fieldhunt::ReachBonus(rec);
    const int32_t nReach = GetCharacterAbility(rec, 27) + nBonus;

    if (nReach >= d && c == tgt) {
        uint8_t abyMsg[kAttackMultiBytes] = {};
        uint16_t wType = MSG_AttackSingle;
        int32_t nMotion = 4 + g_nAttackCycle;
        int32_t nSkill = kNoSkill;
        int32_t nSub = 0;
        // This model class doesn't use the motion cycle: closer than 2 cells it uses motion 4
        // without a skill, farther away motion 5 with skill 105.
        if (me.m_nModelClass == 33) {
            if (d < 2) {
                nMotion = 4;
            } else {
                nMotion = 5;
                nSkill = 105;
                nSub = 2;
            }
        }
        // Runs after the model class choice so that a left-hand weapon can replace its skill; the
        // motion stays as chosen.
        ApplyLeftHand(rec, nSkill, nSub);
        // The HUD's auto-hunt switch, not the hunting mode: the frame keeps attacking the clicked target.
        if (m_bAutoHunt != 0) {
            m_pAttackTarget.Set(&t);
        }
        // The counter goes into the message before RollAttackChances, which receives its address
        // and can change it.
        SetMsgU16(abyMsg, kAttackCounter, g_nAttackCounter);
        RollAttackChances(rec, &g_nAttackCounter, &abyMsg[kAttackLocalBits]);
        if (NightCreature(t, me)) {
            return 0;
        }
        KXHuman* pSecond = nullptr;
        if (rec.m_nClass == 3) {
            const bool bArea = (rec.m_dwLearnedMask & (1u << 21)) != 0;
            if ((rec.m_dwLearnedMask & (1u << 6)) != 0) {
                pSecond = FindSecondTarget(*this, me, t);
            }
            // The area form is used with learned bit 21 even when nobody stands behind the target;
            // the second target id is then 0.
            if (bArea || pSecond != nullptr) {
                wType = MSG_AttackArea;
            }
        }
        // The size must follow the final message type, because both the length field and the two
        // copies below use it.
        const size_t uSize = wType == MSG_AttackArea ? kAttackAreaBytes : kAttackSingleBytes;
        SetMsgU16(abyMsg, 0, static_cast<uint16_t>(uSize));
        SetMsgType(abyMsg, wType);
        SetMsgId(abyMsg, static_cast<uint16_t>(me.m_nValue));
        SetMsgU16(abyMsg, kAttackFirstCellX, static_cast<uint16_t>(m_nMoveDestX));
        SetMsgU16(abyMsg, kAttackFirstCellY, static_cast<uint16_t>(m_nMoveDestY));
        SetMsgU16(abyMsg, kAttackSecondCellX, static_cast<uint16_t>(tgt.x));
        SetMsgU16(abyMsg, kAttackSecondCellY, static_cast<uint16_t>(tgt.y));
        SetMsgU16(abyMsg, kAttackOwnId, static_cast<uint16_t>(me.m_nValue));
        abyMsg[kAttackConstant46] = static_cast<uint8_t>(nMotion);
        abyMsg[kOffsetSubValue] = static_cast<uint8_t>(nSub);
        SetMsgU32(abyMsg, kAttackConstant52, 0xFFFFFFFFu);
        // Without a skill, -1 becomes 0xFFFF in this 16-bit field.
        SetMsgU16(abyMsg, kAttackSkill, static_cast<uint16_t>(nSkill));
        SetMsgU16(abyMsg, kAttackEntries, static_cast<uint16_t>(t.m_nValue));
        SetMsgU32(abyMsg, kOffsetFirstTargetValue, static_cast<uint32_t>(-2));
        if (wType == MSG_AttackArea) {
            SetMsgU16(abyMsg, kOffsetSecondTarget, static_cast<uint16_t>(pSecond != nullptr ? pSecond->m_nValue : 0));
            if (pSecond != nullptr) {
                SetMsgU32(abyMsg, kOffsetSecondTargetValue, static_cast<uint32_t>(-2));
            }
        }
        // The move report has to leave before the attack. Among the skills chosen above, only 105
        // goes without it.
        if (me.m_bMoving != 0 && (nSkill == kNoSkill || nSkill == 104 || nSkill > 150)) {
            SendMoveReport715(*this, me);
        }
        uint8_t abySent[kAttackMultiBytes] = {};
        std::memcpy(abySent, abyMsg, uSize);
        SendGameMessage(abySent, static_cast<int>(uSize));
        uint8_t abyCopy[kAttackMultiBytes] = {};
        std::memcpy(abyCopy, abyMsg, uSize);
        // The local flag and the reach bonus bit are set in this copy alone, after sending, so the
        // message sent doesn't carry these two changes.
        abyCopy[kAttackLocalFlag] = 1;
        if (nBonus != 0) {
            abyCopy[kAttackLocalBits] |= 0x08;
        }
        OnPacketEvent(wType, abyCopy);
        m_dwLastSkillRequest = now;
        return 1;
    }

    // Swallows the click when the target is in reach but its line is blocked, or when Shift is
    // held, which keeps the character from walking.
    if (nReach >= d || (uKeyState & plat::MK_SHIFT) != 0) {
        return 1;
    }
    if (me.m_bAttackBlocked != 0) {
        return 0;
    }
    if (IsAttackMotionLocked(now)) {
        return 1;
    }
    if (m_pCurrentGround == nullptr) {
        return 1;
    }
    float fPointX = fGroundX;
    float fPointZ = fGroundZ;
    // A ground height below -5000 makes the target's own position stand in for the clicked point.
    if (fGroundY < -5000.0f) {
        fPointX = t.m_fX;
        fPointZ = t.m_fZ;
    }
    me.UpdateMoveSpeed();
    if (fPointX == me.m_fX && fPointZ == me.m_fZ) {
        return 1;
    }
    m_pPickUpItem.Reset();
    me.m_pPendingClickTarget.Set(&t);
    m_dwApproachStart = now;
    // The path continues from the destination of a move already under way; 0, 0 means there is
    // none, and the own cell is used.
    Cell step = m_nMoveDestX != 0 || m_nMoveDestY != 0 ? Cell{m_nMoveDestX, m_nMoveDestY} : own;
    auto Toward = [](int32_t a, int32_t b) { return a + ((b > a) - (b < a)); };
    int nSteps = 0;
    // Each pass moves one cell on both axes until that axis matches. From (10, 10) toward (20, 13)
    // the cells are (11, 11), (12, 12), (13, 13), (14, 13). Reaching the step limit returns with
    // the scene's move target unchanged.
    while (GetGridDistance(step.x, step.y, c.x, c.y) > nReach) {
        if (++nSteps > kApproachMaxSteps) {
            return 1;
        }
        step = Cell{Toward(step.x, c.x), Toward(step.y, c.y)};
    }
    m_nMoveTargetX = step.x;
    m_nMoveTargetY = step.y;
    return 1;
}
