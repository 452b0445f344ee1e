// The walks of the mouse handler and of auto-run: the refusals, the move request toward the point and the
// targets a walk forgets; the skill used again once the walk to its target has arrived.
#include "characters/kx_human.h"
#include "characters/kx_human_frame.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "world/kx_item.h"

namespace {

constexpr uint32_t kPortalWalkPauseMs = 1000;
constexpr uint32_t kMoveSpacingMs = 200;
constexpr uint32_t kApproachWaitMs = 1000;
constexpr int32_t kCargoWindowId = 65686;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr float kNoGround = -5000.0f;
constexpr float kStepReady = 0.9f;

bool IsShown(const KXFieldScene& rScene, int32_t nId) {
    const SControl* p = rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
    return p != nullptr && p->IsVisible() != 0;
}

bool IsWaitingForApproach(const KXFieldScene& rScene, const KXHuman& me, uint32_t now) {
    return me.m_pPendingTarget && now < rScene.m_dwApproachStart + kApproachWaitMs;
}

// Steps 6 to 8 of the walk, shared with auto-run.
int32_t RequestWalk(KXFieldScene& rScene, KXHuman& me, float fX, float fZ) {
    me.UpdateMoveSpeed();
    if (fX == me.m_fX && fZ == me.m_fZ) {
        return 1;
    }
    rScene.m_nWalkTargetX = static_cast<int32_t>(fX);
    rScene.m_nWalkTargetY = static_cast<int32_t>(fZ);
    if (me.m_fStepProgress == 0.0f || me.m_fStepProgress >= kStepReady) {
        me.RequestMove(rScene.m_nWalkTargetX, rScene.m_nWalkTargetY, 0, 0);
    }
    rScene.m_pAutoAttackTarget = nullptr;
    me.m_pPendingTarget.Reset();
    rScene.m_pSelectedTarget = nullptr;
    rScene.m_pWalkToItem = nullptr;
    return 1;
}

} // namespace

bool KXFieldScene::IsAttackMotionLocked(uint32_t now) const {
    const KXHuman* pMe = m_pMyHuman;
    const bool bLeftDown = g_pEventTranslator != nullptr && g_pEventTranslator->m_nLeftButton != 0;
    if (pMe == nullptr || pMe->m_nMotion < 4 || pMe->m_nMotion > 9 || !bLeftDown) {
        return false;
    }
    // A clock difference: the lock holds from the motion's start for its length.
    return now - pMe->m_dwMotionStart < pMe->GetMotionLengthMs();
}

int32_t KXFieldScene::WalkToClickedPoint(float fGroundX, float fGroundHeight, float fGroundZ, uint32_t now) {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr) {
        return 0;
    }
    KXHuman& me = *pMe;
    if (me.m_bForcedMove == 1 || now < m_dwPortalRequestTime + kPortalWalkPauseMs) {
        return 0;
    }
    if (IsShown(*this, kCargoWindowId) || IsShown(*this, kNpcShopWindowId) ||
        (g_pApp != nullptr && g_pApp->m_nActive == 0)) {
        return 1;
    }
    if (now < me.m_dwLastMoveTime + kMoveSpacingMs || IsWaitingForApproach(*this, me, now)) {
        return 0;
    }
    if (IsAttackMotionLocked(now)) {
        return 0;
    }
    if (m_pCurrentGround == nullptr) {
        return 1;
    }
    if (fGroundHeight < kNoGround) {
        return 0;
    }
    return RequestWalk(*this, me, fGroundX, fGroundZ);
}

int32_t KXFieldScene::AutoRunStep(float fTargetX, float fTargetZ, uint32_t now) {
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr) {
        return 1;
    }
    KXHuman& me = *pMe;
    if (me.m_bForcedMove == 1 || now < m_dwPortalRequestTime + kPortalWalkPauseMs) {
        return 1;
    }
    const int32_t m = me.m_nMotion;
    const bool bWalkingMotion = m >= -1 && (m <= 3 || m == 14);
    if ((me.m_bRiding == 0 && !bWalkingMotion) || IsWaitingForApproach(*this, me, now)) {
        return 1;
    }
    if (IsAttackMotionLocked(now) || m_pCurrentGround == nullptr) {
        return 1;
    }
    return RequestWalk(*this, me, fTargetX, fTargetZ);
}

// The own character arrived next to the target it walked to for a skill: the skill is used on it again.
void WalkToPendingClickTarget(KXHuman& rSelf, KXHuman* pTarget, uint32_t uNow) {
    auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
    if (pField == nullptr || pTarget == nullptr || pField->m_pMyHuman != &rSelf) {
        return;
    }
    pField->UseSelectedSkill(0, 0, Vector3{pTarget->m_fX, pTarget->m_fHeight, pTarget->m_fZ}, uNow, 1, pTarget);
}
