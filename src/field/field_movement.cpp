// The player's own movement steps of the field frame (see field_movement.h).
#include "field/field_movement.h"

#include <cmath>
#include <new>

#include "characters/kx_human.h"
#include "characters/kx_human_motion.h"
#include "characters/kx_human_overhead.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_refs.h"
#include "field/field_scene.h"
#include "fieldinput/move_pacing.h"
#include "rules/map_attribute.h"
#include "ui/s_cursor.h"
#include "world/kx_item.h"

namespace {

// Carries the player's own character through one frame of movement: key walk, arrival report, then
// the walk to a chosen item. The marker and automatic attack steps stand apart from that chain but
// read the same scene state, such as the key-walk flag, the pick-up item and the attack target.
// Move reports are held back by the last target sent and the time of the last request, both kept
// on the character, so standing still on a target does not repeat them.
constexpr float kPi = 3.14159265358979f;
constexpr float kKeyWalkReach = 1.5f;
constexpr int32_t kWorldUnits = kAttributeMapSide * kAttributeCellUnits;
constexpr int32_t kInvisibleModelClass = 66;

// Truncates toward zero: 2100.9 lies in cell 2100, and -0.4 gives 0.
int32_t CellOf(float f) {
    return static_cast<int32_t>(f);
}

bool IsInsideWorld(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < kWorldUnits && y < kWorldUnits;
}

} // namespace

MsgMoveRequest BuildOwnMoveReport(uint16_t wId, FieldCell start, FieldCell destination, int32_t nSpeed) {
    // Zeroed first, so the fields not set below, the route steps among them, go out as 0.
    MsgMoveRequest msg{};
    msg.m_header.m_wSize = static_cast<uint16_t>(sizeof(msg));
    msg.m_header.m_wType = MSG_Move;
    msg.m_header.m_wId = wId;
    msg.m_sStartX = static_cast<int16_t>(start.m_nX);
    msg.m_sStartZ = static_cast<int16_t>(start.m_nZ);
    msg.m_nMoveKind = 0;
    msg.m_nSpeed = nSpeed;
    msg.m_wTargetX = static_cast<uint16_t>(destination.m_nX);
    msg.m_wTargetZ = static_cast<uint16_t>(destination.m_nZ);
    return msg;
}

// A fast character may renew its move earlier in the step: at progress 0.85, speed 5 is ready and
// speed 4 is not.
bool IsRouteStepReady(float fProgress, float fMoveSpeed) {
    if (fProgress == 0.0f) {
        return true;
    }
    return fMoveSpeed >= 5.0f ? fProgress >= 0.8f : fProgress >= 0.9f;
}

void KXFieldScene::UpdateOwnMovement(uint32_t now) {
    // The two steps below use the character without a check of their own, so this test has to stay
    // ahead of them.
    if (m_pMyHuman == nullptr) {
        return;
    }
    WalkByMovementKey(now);
    ReportOwnArrival(now);
    // Asked again on each call while the item is set; nothing here clears it.
    if (KXItem* pItem = m_pPickUpItem) {
        m_pMyHuman->PickUpGroundItem(pItem);
    }
}

void KXFieldScene::WalkByMovementKey(uint32_t now) {
    // A dead character does not walk by key, nor does one whose cursor carries something.
    if (m_bKeyWalk == 0 || g_pObjectManager == nullptr || g_pObjectManager->m_OwnCharacter.m_nHp <= 0) {
        return;
    }
    if (g_pCursor != nullptr && g_pCursor->m_pCarried != nullptr) {
        return;
    }
    KXCamera* pCamera = g_pObjectManager->GetCamera();
    if (pCamera == nullptr) {
        return;
    }
    const float d = m_bKeyWalkBack != 0 ? -1.0f : 1.0f;
    const float v = m_pMyHuman->m_fMoveSpeed;
    // Aims ahead along the camera's view, or behind it when walking back. With speed 4 and a
    // direction of 1 along X the aim is 4 * 1.5 = 6 units away. Only that end cell is checked
    // here, not the cells between.
    const float fX = m_pMyHuman->m_fX + d * pCamera->m_afDirection[0] * v * kKeyWalkReach;
    const float fY = m_pMyHuman->m_fZ + d * pCamera->m_afDirection[2] * v * kKeyWalkReach;
    // Beyond the world's edge counts as blocked: the attribute lookup treats it as a fatal position.
    if (!IsInsideWorld(CellOf(fX), CellOf(fY)) || IsMapCellBlocked(CellOf(fX), CellOf(fY)) != 0) {
        return;
    }
    AutoRunStep(fX, fY, now);
}

void KXFieldScene::ReportOwnArrival(uint32_t now) {
    KXHuman& rHuman = *m_pMyHuman;
    if (rHuman.m_cLastMoveKind != 0 || !IsRouteStepReady(rHuman.m_fStepFraction, rHuman.m_fMoveSpeed)) {
        return;
    }
    const FieldCell target{m_nMoveTargetX, m_nMoveTargetY};
    const bool bOnTarget = CellOf(rHuman.m_fX) == target.m_nX && CellOf(rHuman.m_fZ) == target.m_nZ;
    const bool bReported = rHuman.m_LastSentTarget.m_nX == target.m_nX && rHuman.m_LastSentTarget.m_nZ == target.m_nZ;
    // The unsigned difference stays right when the clock wraps. If just the interval is missing,
    // nothing is marked as sent and a later frame tries again.
    if (bOnTarget && !bReported && now - rHuman.m_dwLastMoveRequest > GetMoveRepeatInterval() && rHuman.m_bDead == 0) {
        rHuman.m_LastSentTarget = {target.m_nX, target.m_nZ};
        // A fast character reports the previous target as its start, a slower one the cell it
        // stands on. This must be read before m_LastMoveTarget is overwritten below.
        const FieldCell start = rHuman.m_fMoveSpeed >= 5.0f ? m_LastMoveTarget : target;
        MsgMoveRequest msg = BuildOwnMoveReport(static_cast<uint16_t>(rHuman.m_nValue), start, target, g_nOwnMoveSpeed);
        g_nLastMoveType = MSG_Move;
        m_LastMoveStart = start;
        m_LastMoveTarget = target;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), kMoveMessageSize);
        rHuman.m_dwLastMoveRequest = GetGameTimeNow();
        return;
    }
    // Ready for a new step but not there yet: ask for the rest of the way. An arrival already
    // reported needs nothing.
    if (!bOnTarget) {
        rHuman.RequestMove(target.m_nX, target.m_nZ, 0, 0);
    }
}

void KXFieldScene::BuildMoveMarker() {
    if (m_pEffectGroup == nullptr || m_pMoveMarkerRing) {
        return;
    }
    auto* pRing = new (std::nothrow) Tracked<KXEffectMesh>(kMoveMarkerRingMesh, kMoveMarkerRingColour, 0.0f, 0);
    auto* pRing2 = new (std::nothrow) Tracked<KXEffectMesh>(kMoveMarkerRing2Mesh, kMoveMarkerRing2Colour, 0.0f, 0);
    auto* pGlow =
        new (std::nothrow) Tracked<KXEffectBillBoard2>(kMoveMarkerGlowTexture, 0, 1.0f, 1.0f, 1.0f, 0.0005f, 0);
    // All three pieces or none: nothing has joined the group yet, so a partial set can simply be
    // deleted, and deleting null does nothing. The ring pointer stays null, so a later call can
    // try again.
    if (pRing == nullptr || pRing2 == nullptr || pGlow == nullptr) {
        delete pRing;
        delete pRing2;
        delete pGlow;
        return;
    }
    pRing->m_nBlendMode = 1;
    pGlow->SetColor(kMoveMarkerGlowColour);
    pGlow->m_nBlendMode = 1;
    for (KXEffect* p : {static_cast<KXEffect*>(pRing), static_cast<KXEffect*>(pRing2), static_cast<KXEffect*>(pGlow)}) {
        // Hidden from the start; UpdateDestinationMarker switches them on.
        p->m_bEnabled = 0;
        m_pEffectGroup->AddChild(p);
    }
    m_pMoveMarkerRing = pRing;
    m_pMoveMarkerRing2 = pRing2;
    m_pMoveMarkerGlow = pGlow;
}

void KXFieldScene::UpdateDestinationMarker() {
    KXEffectMesh* pRing = m_pMoveMarkerRing;
    KXEffectMesh* pRing2 = m_pMoveMarkerRing2;
    KXEffectBillBoard2* pGlow = m_pMoveMarkerGlow;
    if (pRing == nullptr || pRing2 == nullptr || pGlow == nullptr) {
        return;
    }
    // The frame's clock value (the frame read it first).
    const uint32_t now = g_nGameTime;
    if (pRing->m_bEnabled != 0) {
        // One full turn per 1000 ms. The glow swings twice as fast between 0.9 and 1.1: at 125 ms
        // the angle is pi / 4 and the scale 1.1, at 250 ms it is back to 1. Both join smoothly
        // where the remainder restarts.
        const float fAngle = static_cast<float>(now % 1000) * kPi / 500.0f;
        pRing->m_fYaw = fAngle;
        pRing2->m_fYaw = fAngle;
        const float fScale = 1.0f + 0.1f * std::sin(2.0f * fAngle);
        pGlow->m_vSize = Vector3{fScale, fScale, fScale};
    }
    const KXHuman* pHuman = m_pMyHuman;
    // Shown for a plain walk to a point, not while walking by key or heading for an attack, a
    // clicked target or an item.
    const bool bShown = pHuman != nullptr && (pHuman->m_nMotion == 2 || pHuman->m_nMotion == 3) && m_bKeyWalk == 0 &&
                        !pHuman->m_pPendingAttackTarget && !pHuman->m_pPendingClickTarget && !m_pPickUpItem;
    const int32_t bEnabled = bShown ? 1 : 0;
    pRing->m_bEnabled = bEnabled;
    pRing2->m_bEnabled = bEnabled;
    pGlow->m_bEnabled = bEnabled;
}

void KXFieldScene::UpdateAutoAttack(uint32_t now) {
    if (m_bAutoAttack != 1) {
        return;
    }
    KXHuman* pTarget = m_pAttackTarget;
    if (pTarget == nullptr) {
        return;
    }
    // Checked before the interval, so a dead target is dropped at once.
    if (pTarget->m_bDead != 0) {
        m_pAttackTarget = nullptr;
        return;
    }
    KXHuman* pOwn = m_pMyHuman;
    if (pOwn == nullptr || !(now - m_nLastAutoAttackTime > kAutoAttackIntervalMs)) {
        return;
    }
    const auto g1 = static_cast<uint16_t>(pOwn->m_sGroupSign);
    const auto g2 = static_cast<uint16_t>(pTarget->m_sGroupSign);
    const uint16_t a = g_pObjectManager != nullptr ? g_pObjectManager->m_nAllyGuildWord : 0;
    // Attacks if either sign is 0, or if the signs differ and the target's is not the ally's. With
    // own 5 and target 7, an ally word of 7 forbids it and 9 allows it. A refused target stays
    // selected and the timer is left alone.
    if (!(g1 == 0 || g2 == 0 || (g1 != g2 && a != g2))) {
        return;
    }
    pOwn->AttackTarget(pTarget);
    // The attack has already gone out; only then is an invisible target let go, unless the own
    // flag is set.
    if (pTarget->m_nModelClass == kInvisibleModelClass && pTarget->m_bInvisible != 0 &&
        pOwn->m_abAffect8Flags[1] == 0) {
        m_pAttackTarget = nullptr;
    }
    m_nLastAutoAttackTime = now;
}
