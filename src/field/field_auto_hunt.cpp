// KXFieldScene::UpdateAutoHunt: the automatic hunting's step of the frame. It drinks potions and feeds the
// mount under the chosen percentages, recasts the buffs and summons of the shown skill-bar page, then
// attacks with the weapon (mode 1) or the selected skill (mode 2) and keeps near the patrol centre.
#include <algorithm>
#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_motion.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_affect_icons.h"
#include "field/field_auto_hunt.h"
#include "field/field_hunt_common.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "fieldinput/field_hunt_services.h"
#include "models/vector3.h"
#include "rules/character_record.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"

using fieldhunt::Cell;
using fieldhunt::CellOf;

namespace {

// Runs one step of automatic hunting per call, and most parts end the step as soon as they have
// done something. UpdateAutoHunt first checks scene, pause and death, updates the patrol centre,
// then tends health and mount, runs RunBuffPass, and at last hands over to HuntWithWeapon or
// HuntWithSkill. The frame values in AutoHuntFrame must be filled before those helpers run.
// Between steps the hunt lives in m_pHuntTarget and in the global chase and skip values. The bFix
// switch selects between two behaviours in nearly all parts, so a change has to be checked with it
// on and off.
constexpr uint32_t kPauseMs = 2000;
constexpr uint32_t kTeleportWindowMs = 3000;
constexpr int32_t kTeleportCells = 20;
constexpr int32_t kRecentreCells = 40;
constexpr int32_t kSearchCells = 8;
constexpr int32_t kWalkHomeCells = 10;
constexpr uint32_t kWalkHomePaceMs = 1000;
constexpr uint32_t kSkipMs = 5000;
constexpr int32_t kSharedAffectSkill = 71;
constexpr size_t kWalkHomeBytes = 52;

bool IsSharedAffectSkill(int32_t s) {
    return s == 64 || s == 66 || s == 68 || s == 70 || s == 71;
}

// One of the player's affect entries runs the skill's affect with more than 3 left.
bool IsBuffActive(const KXHuman& rMe, int32_t s) {
    // Skills 64, 66, 68, 70 and 71 are all looked up as 71. Skill 66 therefore counts as running
    // when an entry's icon number is 71 and its time is at least 4; at 3 or less it may be recast
    // early.
    const int32_t nWanted = IsSharedAffectSkill(s) ? kSharedAffectSkill : s;
    for (const HumanAffectTimer& e : rMe.m_aAffectTime) {
        if (e.m_nType > 0 && e.m_nTime > 3 && GetAffectSkill(e.m_nType) == nWanted) {
            return true;
        }
    }
    return false;
}

// Compares addresses only and never reads through pWanted, so it can be asked before the target is
// used. Only direct children of the group are searched.
bool IsInGroup(TreeNode* pGroup, const KXHuman* pWanted) {
    for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr; p = p->GetNextSibling()) {
        if (p == pWanted) {
            return true;
        }
    }
    return false;
}

int32_t ClickAction(KXFieldScene& rScene, int32_t nX, int32_t nY, Vector3 vPoint, uint32_t now) {
    // A hook set in the scene replaces the normal skill use completely, including its result.
    if (rScene.m_pfnHuntClickAction != nullptr) {
        return rScene.m_pfnHuntClickAction(rScene, nX, nY, vPoint, now, 1, nullptr);
    }
    return rScene.UseSelectedSkill(nX, nY, vPoint, now, 1, nullptr);
}

} // namespace

// The step's frame values that its parts share.
struct AutoHuntFrame {
    KXHuman* pMe = nullptr;
    uint32_t now = 0;
    Cell own;
    // Turns on the distance-sorted search, the chase timer and the skipping of targets that can't
    // be reached.
    bool bFix = false;
    // False only when bFix is on and the character can't move; attacks are then tried without
    // walking.
    bool bWalk = true;
};

static void SendWalkHome(KXFieldScene& rScene, KXHuman& rMe, const AutoHuntFrame& f) {
    // The last sent target is set first because the message takes its start cell from it.
    rMe.m_LastSentTarget = {rScene.m_nMoveTargetX, rScene.m_nMoveTargetY};
    uint8_t m[kWalkHomeBytes] = {};
    SetMsgU16(m, 0, uint16_t(kWalkHomeBytes));
    SetMsgType(m, MSG_Move);
    SetMsgId(m, static_cast<uint16_t>(rMe.m_nValue));
    SetMsgU16(m, 12, static_cast<uint16_t>(rMe.m_LastSentTarget.m_nX));
    SetMsgU16(m, 14, static_cast<uint16_t>(rMe.m_LastSentTarget.m_nZ));
    SetMsgU32(m, 20, static_cast<uint32_t>(g_nOwnMoveSpeed));
    SetMsgU16(m, 48, static_cast<uint16_t>(rScene.m_nPatrolCenterX));
    SetMsgU16(m, 50, static_cast<uint16_t>(rScene.m_nPatrolCenterY));
    g_nLastMoveType = MSG_Move;
    rScene.m_LastMoveStart = {rMe.m_LastSentTarget.m_nX, rMe.m_LastSentTarget.m_nZ};
    rScene.m_LastMoveTarget = {rScene.m_nPatrolCenterX, rScene.m_nPatrolCenterY};
    SendGameMessage(m, int(kWalkHomeBytes));
    // The same message is played on the own character after it is sent, so the walk starts without
    // waiting for an answer.
    rMe.OnPacketEvent(MSG_Move, m);
    rScene.m_nLastWalkHomeTime = f.now;
}

// Mode 1: the weapon attacks.
static void HuntWithWeapon(KXFieldScene& rScene, const AutoHuntFrame& f) {
    KXHuman& me = *f.pMe;
    TreeNode* pGroup = rScene.GetObjectGroup();
    KXHuman* pTarget = rScene.m_pHuntTarget.Get();
    // Without a stored target, a first pass tries everyone in patrol range with walking off. Only
    // if nobody accepts does the search for a target to walk to begin.
    if (pTarget == nullptr) {
        for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr;
             p = p->GetNextSibling()) {
            auto* o = dynamic_cast<KXHuman*>(p);
            if (o != nullptr && o != &me && !rScene.IsOutsidePatrolRange(o) && me.AttackClickedTarget(o, 0) == 1) {
                rScene.m_pHuntTarget.Set(o);
                return;
            }
        }
        // Patrol mode 2 never walks to a target, so the search ends here.
        if (g_nPatrolMode == 2) {
            return;
        }
        struct Candidate {
            KXHuman* pObject;
            int32_t nDistance;
        };
        std::vector<Candidate> vCandidates;
        for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr;
             p = p->GetNextSibling()) {
            auto* o = dynamic_cast<KXHuman*>(p);
            if (o == nullptr || o == &me || rScene.IsOutsidePatrolRange(o)) {
                continue;
            }
            // A target given up earlier is left out until the skip time has passed, otherwise the
            // nearest-first order could choose it again at once.
            if (f.bFix && o == g_pSkippedTarget.Get() && f.now < g_nSkipUntil) {
                continue;
            }
            const Cell oc = CellOf(*o);
            const int32_t d = GetGridDistance(f.own.x, f.own.y, oc.x, oc.y);
            if (d > kSearchCells || !fieldhunt::IsWalkableLine(rScene, f.own, oc)) {
                continue;
            }
            if (!f.bFix) {
                // The old search attacks in group order as it goes.
                const int32_t r = me.AttackClickedTarget(o, 1);
                if (r == 1) {
                    rScene.m_pHuntTarget.Set(o);
                    return;
                }
                // Result 2 ends the step without storing the target, so the next step searches
                // anew.
                if (r == 2) {
                    return;
                }
                continue;
            }
            vCandidates.push_back({o, d});
        }
        if (!f.bFix) {
            return;
        }
        // A stable sort keeps group order among equal distances: A at 5, B at 2 and C at 5 are
        // tried as B, A, C.
        std::stable_sort(vCandidates.begin(), vCandidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.nDistance < b.nDistance; });
        for (const Candidate& c : vCandidates) {
            const int32_t r = me.AttackClickedTarget(c.pObject, f.bWalk ? 1 : 0);
            if (r == 1 || r == 2) {
                rScene.m_pHuntTarget.Set(c.pObject);
                // The chase timer is cleared for every accepted target and started again only when
                // the result is 2, so an old chase can't shorten a new one.
                g_nChaseStartTime = 0;
                if (r == 2) {
                    g_nLastChaseTime = g_nChaseStartTime = f.now;
                    g_nChaseStartX = f.own.x;
                    g_nChaseStartY = f.own.y;
                }
                return;
            }
        }
        // Reached only when no candidate accepted the attack.
        rScene.ReturnToPatrolCenter();
        return;
    }

    // Starting from 0 means that a target which left the group or the patrol range is dropped at
    // the end.
    int32_t r = 0;
    if (IsInGroup(pGroup, pTarget) && !rScene.IsOutsidePatrolRange(pTarget)) {
        // The whole condition before the question mark decides: walking is allowed only outside
        // patrol mode 2 and with bWalk set.
        r = me.AttackClickedTarget(pTarget, g_nPatrolMode != 2 && f.bWalk ? 1 : 0);
        if (f.bFix) {
            if (r == 1) {
                g_nChaseStartTime = 0;
            } else if (r == 2) {
                g_nLastChaseTime = f.now;
                const bool bStill = f.own.x == g_nChaseStartX && f.own.y == g_nChaseStartY;
                if (g_nChaseStartTime != 0 && bStill) {
                    // The timer measures standing on one cell while chasing; any change of cell
                    // restarts it. If GetChaseGiveUpMs() gives 3000, a chase stuck since 10000 is
                    // given up at 13001 and the target is skipped until 18001.
                    if (f.now - g_nChaseStartTime > static_cast<uint32_t>(GetChaseGiveUpMs())) {
                        g_pSkippedTarget.Set(pTarget);
                        g_nSkipUntil = f.now + kSkipMs;
                        // Makes the common ending below drop the target.
                        r = 0;
                    }
                } else {
                    g_nChaseStartTime = f.now;
                    g_nChaseStartX = f.own.x;
                    g_nChaseStartY = f.own.y;
                }
            }
        }
        // An invisible target of this model class is let go even when the attack on it was
        // accepted.
        if (pTarget->m_bInvisible != 0 && pTarget->m_nModelClass == 66) {
            rScene.m_pHuntTarget.Reset();
        }
    }
    if (r == 0) {
        rScene.m_pHuntTarget.Reset();
        g_nChaseStartTime = 0;
    }
}

// Mode 2: the selected skill.
static void HuntWithSkill(KXFieldScene& rScene, const AutoHuntFrame& f) {
    KXHuman& me = *f.pMe;
    if (me.m_bAffect5 == 1) {
        return;
    }
    TreeNode* pGroup = rScene.GetObjectGroup();
    auto Cast = [&rScene](KXHuman* o) {
        const Cell oc = CellOf(*o);
        return rScene.CastSkillOnTarget(oc.x, oc.y, Vector3{o->m_fX, o->m_fHeight, o->m_fZ}, 0, 0, o);
    };
    // A stored target gets one more cast and is then cleared whatever the result, so the following
    // step searches the group again.
    if (KXHuman* pTarget = rScene.m_pHuntTarget.Get()) {
        if (IsInGroup(pGroup, pTarget)) {
            Cast(pTarget);
        }
        rScene.m_pHuntTarget.Reset();
        return;
    }
    for (TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr; p = p->GetNextSibling()) {
        auto* o = dynamic_cast<KXHuman*>(p);
        // The patrol range limits the skill search only with bFix on.
        if (o == nullptr || o == &me || (f.bFix && rScene.IsOutsidePatrolRange(o))) {
            continue;
        }
        if (Cast(o) == 1) {
            rScene.m_pHuntTarget.Set(o);
            g_pSkillChaseTarget.Reset();
            return;
        }
    }
    // Walking toward a target is tried after no cast has succeeded; if that doesn't start either,
    // the character is sent back to the centre.
    if (f.bFix && f.bWalk && g_nPatrolMode != 2 && rScene.ApproachSkillTarget()) {
        return;
    }
    rScene.ReturnToPatrolCenter();
}

// The buff and summon pass over the shown page; true when a click action ended the step.
static bool RunBuffPass(KXFieldScene& rScene, const AutoHuntFrame& f) {
    ObjectManager& om = *g_pObjectManager;
    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    // The pass selects slots to cast from them, so the player's own selection is kept for putting
    // back.
    const uint8_t bySaved = om.m_bySkillBarSlot;
    const int32_t nFirst = rScene.m_nSkillBarPage * 10;
    for (int32_t i = nFirst; i < nFirst + 10; ++i) {
        // The signed cast turns a stored 0xFF into -1, which is skipped as an empty slot. Page 1
        // covers slots 10 to 19.
        const int32_t s = static_cast<int8_t>(om.m_abySkillBar[i]);
        if (s < 0) {
            continue;
        }
        bool bSummon = false;
        if (IsHuntBuffSkill(s)) {
            if (IsBuffActive(*f.pMe, s)) {
                continue;
            }
            const int32_t nMastery = HuntBuffDelayMastery(s);
            // The mastery number counts from 1, and 0 means no extra delay. With m_nWord44 at 3
            // and a mastery of 50, the wait is 3 x 100 x 50 = 15000 ms after the last cast.
            const uint32_t uDelay = nMastery == 0 ? 0u
                                                  : static_cast<uint32_t>(GetSkillDef(s).m_nWord44) * 100u *
                                                        rRecord.m_awMastery[nMastery - 1];
            if (!(rScene.m_aSkillCastTime[s] + uDelay <= f.now)) {
                continue;
            }
        } else if (IsHuntSummonSkill(s)) {
            if (!(rScene.m_aSkillCastTime[s] + static_cast<uint32_t>(g_nSummonRecastMs) <= f.now)) {
                continue;
            }
            bSummon = true;
        } else {
            continue;
        }
        // The slot must be selected before the click action, which acts on the selected skill.
        om.m_bySkillBarSlot = static_cast<uint8_t>(i);
        const Vector3 vPoint = rScene.PickGroundPoint();
        const int32_t nResult = ClickAction(rScene, f.own.x, f.own.y, vPoint, f.now);
        if (f.bFix) {
            om.m_bySkillBarSlot = bySaved;
        }
        // A summon ends the step whatever the result, while a buff that didn't go off lets the
        // next slot have its turn.
        if (nResult == 1 || bSummon) {
            return true;
        }
    }
    return false;
}

void KXFieldScene::UpdateAutoHunt() {
    if (g_nAutoHuntMode == 0) {
        return;
    }
    // Leaving the field scene switches the hunting off for good, not just for this step.
    if (g_pCurrentScene != this || GetSceneId() != kSceneKindField) {
        g_nAutoHuntMode = 0;
        return;
    }
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr || g_pObjectManager == nullptr || pMe->m_bUntargetable != 0) {
        return;
    }
    KXHuman& me = *pMe;
    AutoHuntFrame f;
    f.pMe = pMe;
    f.now = GetGameTimeNow();
    const uint32_t now = f.now;

    if (m_nHuntPauseTime != 0) {
        // The step that clears the pause still returns, so hunting starts again one step later.
        if (now - m_nHuntPauseTime > kPauseMs) {
            m_nHuntPauseTime = 0;
        }
        m_pHuntTarget.Reset();
        return;
    }
    if (m_adwPendingActionTime[0] != 0 || m_adwPendingActionTime[2] != 0 || m_adwPendingActionTime[3] != 0 ||
        me.IsRemoved()) {
        // 0 stands for no pause, so the time is stamped through StampNotZero to keep a pause from
        // being lost.
        m_nHuntPauseTime = StampNotZero(now);
        m_pHuntTarget.Reset();
        return;
    }
    if (me.m_bDead != 0) {
        m_pHuntTarget.Reset();
        return;
    }

    f.own = CellOf(me);
    // Must be worked out before the last position is overwritten below. Being 25 cells away one
    // second after the last step counts as a jump; the same distance after four seconds doesn't.
    const bool bJumped = g_nLastHuntTime != 0 && now - g_nLastHuntTime < kTeleportWindowMs &&
                         GetGridDistance(g_nLastHuntX, g_nLastHuntY, f.own.x, f.own.y) > kTeleportCells;
    g_nLastHuntX = f.own.x;
    g_nLastHuntY = f.own.y;
    g_nLastHuntTime = StampNotZero(now);
    const bool bCentre = m_nPatrolCenterX != 0 || m_nPatrolCenterY != 0;
    if (IsPatrolRecenterOn() && g_nPatrolMode == 1 && bCentre && me.IsInSafeZone() == 0) {
        // A jump recentres the patrol even when it ends within 40 cells of the old centre. The
        // target is dropped because it was chosen around the old one.
        if (bJumped || GetGridDistance(m_nPatrolCenterX, m_nPatrolCenterY, f.own.x, f.own.y) > kRecentreCells) {
            m_nPatrolCenterX = f.own.x;
            m_nPatrolCenterY = f.own.y;
            m_pHuntTarget.Reset();
        }
    }

    const CharacterRecord& rRecord = GetOwnCharacterRecord();
    const MountCareValues mount = GetMountCareValues(rRecord);
    // The product is taken in 64 bits: 50 percent of 50,000,000 passes through 2,500,000,000,
    // which doesn't fit in 32 bits.
    const int32_t nMountLimit =
        g_nMountCarePercent == 0 ? 0 : int32_t(int64_t(g_nMountCarePercent) * mount.nMaxHp / 100);
    const int32_t nHpLimit = int32_t(int64_t(g_nPotionPercent) * rRecord.m_nMaxHp / 100);
    const int32_t nMpLimit = int32_t(int64_t(g_nPotionPercent) * rRecord.m_nMaxMp / 100);
    // Care runs only when the clock value divides by three, which thins it out without a timer. A
    // successful use ends the step, so at most one item is used, in the order mount health, own
    // health, mana, mount food.
    if (now % 3 == 0) {
        if (mount.nHp > 0 && mount.nHp < nMountLimit && FeedMount()) {
            return;
        }
        if (rRecord.m_nHp < nHpLimit && UseHpPotion()) {
            return;
        }
        if (m_nHuntButtonState != 3 && rRecord.m_nMp < nMpLimit && UseMpPotion()) {
            return;
        }
        if (mount.nFood > 0 && mount.nFood < 6 && FeedMount()) {
            return;
        }
    }

    f.bFix = IsAutoHuntFixOn();
    // Stands after the care above, so potions are still used while attacking is blocked.
    if (f.bFix && (IsExitCountdownActive() || me.m_bAttackBlocked != 0)) {
        m_pHuntTarget.Reset();
        g_nChaseStartTime = 0;
        return;
    }
    f.bWalk = !(f.bFix && me.m_bMoveBlocked != 0);
    if (me.m_nMotion > 1) {
        return;
    }
    // Keeps the slots read by RunBuffPass within 0 to 19.
    if (m_nSkillBarPage != 0 && m_nSkillBarPage != 1) {
        m_nSkillBarPage = 0;
    }
    if (RunBuffPass(*this, f)) {
        return;
    }
    // Mode 3 stops here, after the buffs and summons, and never attacks.
    if (g_nAutoHuntMode == 3 || fieldhunt::IsInNoHuntSquare(f.own)) {
        return;
    }
    // The simple walk home applies only with bFix off and patrol mode 1, when no target is held
    // and the centre is at most 10 cells away. The pace limit keeps it from sending a move in each
    // step.
    if (!f.bFix && g_nPatrolMode == 1 && m_pHuntTarget.Get() == nullptr &&
        !(f.own.x == m_nPatrolCenterX && f.own.y == m_nPatrolCenterY) &&
        GetGridDistance(f.own.x, f.own.y, m_nPatrolCenterX, m_nPatrolCenterY) <= kWalkHomeCells &&
        now - m_nLastWalkHomeTime > kWalkHomePaceMs && me.m_bDead == 0) {
        SendWalkHome(*this, me, f);
        return;
    }
    // Comes after the walk home, so a character in a safe zone can still return to its centre but
    // doesn't attack.
    if (me.IsInSafeZone() != 0) {
        return;
    }
    if (g_nAutoHuntMode == 1) {
        HuntWithWeapon(*this, f);
    } else if (g_nAutoHuntMode == 2) {
        // The window is looked up once for the whole search, not once for each object.
        const ScopedFlightWindowState flight(IsFlightRouteWindowShown(*this));
        // The scoped window state must stay alive until this call returns, as the casts inside run
        // under it.
        HuntWithSkill(*this, f);
    }
}
