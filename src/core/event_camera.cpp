// EventTranslator::UpdateCamera: the polled mouse orbits, tilts and zooms the camera, or the camera's
// timed motion (the sweep to the playing view, a shake) is played.
#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "models/models_services.h"
#include "core/scene_interface.h"

namespace {

// Moves the camera by one frame from the movement, wheel and button values that PollMouse left in
// the translator, so the poll has to run first for the input to be current. Without a camera scene
// or a camera, or while a camera path is active, nothing changes. With no motion stamped, input
// alters pitch, yaw and distance, and the angles are saved as base angles. With one stamped, input
// is ignored and elapsed time decides.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kLowestPitch = -0.9853982f;
constexpr float kHighestPitch = 0.75f;
constexpr float kPitchPerCount = 0.002f;
constexpr float kYawPerCount = 0.0049f;
constexpr float kWheelPerUnit = 240.0f;
constexpr uint32_t kSweepMs = 3000;
constexpr uint32_t kShakeMs = 1000;

bool IsCameraScene(int32_t nKind) {
    return nKind == 30000 || nKind == 30001 || nKind == 30004 || nKind == 30005;
}

// The highest pitch while riding: steep-ride mounts lower it.
float MountedPitchCap(const KXHuman& rHuman) {
    // Later tests override earlier ones: kind 38 ends at 0.22 even if its attachment tilt has the
    // flag set.
    const int32_t nKind = rHuman.m_nMountModelType;
    float fCap = 0.449f;
    const AttachmentTilt* pTilt = FindAttachmentTilt(nKind);
    if (nKind == 39 || nKind == 40 || (nKind == 20 && rHuman.m_asMountPart[0] != 3) ||
        (pTilt != nullptr && pTilt->m_bCameraFlag != 0)) {
        fCap = 0.23f;
    }
    if (nKind == 38) {
        fCap = 0.22f;
    }
    return fCap;
}

} // namespace

int EventTranslator::UpdateCamera() {
    SceneInterface* pScene = g_pCurrentScene;
    const KXHuman* pHuman = pScene != nullptr ? pScene->GetOwnCharacter() : nullptr;
    const float fMinimum = pHuman != nullptr && pHuman->m_bMounted == 1 ? 2.5f : 1.2f;
    if (pScene == nullptr || !IsCameraScene(pScene->GetSceneId())) {
        return 1;
    }
    if (pScene->GetCameraPathMode() >= 0) {
        return 1;
    }
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pCamera == nullptr) {
        return 1;
    }
    KXCamera& rCamera = *pCamera;

    // A start time of 0 means no motion, so a motion has to be stamped with a nonzero time. The
    // stamp is not cleared here.
    if (rCamera.m_dwMotionStartTime == 0) {
        const bool bDrag = m_nMiddleButton != 0 || (m_nAltHeld != 0 && m_nRightButton != 0);
        if (rCamera.m_nControlMode == kCameraModeOrbit && bDrag && pScene->GetCameraInput() != 0) {
            rCamera.m_fPitch =
                std::clamp(rCamera.m_fPitch - float(m_nMouseY) * kPitchPerCount, kLowestPitch, kHighestPitch);
            rCamera.m_fYaw += float(m_nMouseX) * kYawPerCount;
            if (rCamera.m_fYaw > kTwoPi) {
                rCamera.m_fYaw -= kTwoPi;
            }
            if (rCamera.m_fYaw < 0.0f) {
                rCamera.m_fYaw += kTwoPi;
            }
            // Follows the general clamp and can only lower the pitch: a drag to 0.6 ends at 0.449
            // on a mount without a special cap.
            if (pHuman != nullptr && pHuman->m_bMounted != 0) {
                rCamera.m_fPitch = std::min(rCamera.m_fPitch, MountedPitchCap(*pHuman));
            }
        }
        if (rCamera.m_nControlMode == kCameraModeOrbit || rCamera.m_nControlMode == kCameraModeZoomOnly) {
            const int32_t nWheel = m_nWheel;
            float& rDistance = rCamera.m_fDistance;
            // The limits hold even without wheel movement: mounting at distance 1.2 puts the
            // camera at 2.5. On foot, a wheel value of -120 at distance 1.4 gives 1.4 - 0.5 = 0.9,
            // which the next test lifts to 1.2.
            if (rDistance > fMinimum && nWheel < 0) {
                rDistance += float(nWheel) / kWheelPerUnit;
                rCamera.m_fZoomDistance = rDistance;
            }
            if (rDistance < fMinimum) {
                rDistance = fMinimum;
                rCamera.m_fZoomDistance = rDistance;
            }
            if (nWheel > 0 && rDistance < rCamera.m_fMaxDistance) {
                rDistance += float(nWheel) / kWheelPerUnit;
                rCamera.m_fZoomDistance = rDistance;
            }
            if (rDistance > rCamera.m_fMaxDistance) {
                rDistance = rCamera.m_fMaxDistance;
                rCamera.m_fZoomDistance = rDistance;
            }
        }
        rCamera.m_fBaseYaw = rCamera.m_fYaw;
        rCamera.m_fBasePitch = rCamera.m_fPitch;
        return 1;
    }

    const uint32_t uNow = g_pTimerManager != nullptr ? g_pTimerManager->GetServerTime() : g_nGameTime;
    // The unsigned difference stays right when the clock wraps past 2^32 during a motion.
    const uint32_t uElapsed = uNow - rCamera.m_dwMotionStartTime;
    if (rCamera.m_nMotionKind == kCameraMotionSweep) {
        // Single precision on purpose: from 3000 ms on the ease reaches 1 exactly.
        const float fEase =
            std::min(std::sin(float(uElapsed) / float(kSweepMs) * (kPi / 2.0f) + 4.712389f) + 1.0f, 1.0f);
        // The ease runs from 0 through about 0.29 at 1500 ms to 1, taking pitch from 0.1 to -pi/4,
        // yaw from pi to pi/4 and distance from 3.5 to the maximum.
        rCamera.m_fPitch = (1.0f - fEase) * 0.1f - kQuarterPi * fEase;
        rCamera.m_fYaw = (1.0f - fEase) * kPi + kQuarterPi * fEase;
        rCamera.m_fDistance = (1.0f - fEase) * 3.5f + rCamera.m_fMaxDistance * fEase;
        rCamera.m_fBasePitch = rCamera.m_fPitch;
        rCamera.m_fBaseYaw = rCamera.m_fYaw;
        rCamera.m_fZoomDistance = rCamera.m_fDistance;
    } else {
        // For a shake the motion kind is itself the strength. Offsets are added to the base
        // angles, not to the last frame's, so they never pile up. At 500 ms with strength 1 the
        // pitch is 0.12 * 0.5 = 0.06 above its base; at 1000 ms the fade is 0 and both angles are
        // back.
        const float fStrength = float(rCamera.m_nMotionKind);
        const float fPhase = std::min(float(uElapsed) / float(kShakeMs), 1.0f);
        const float fFade = 1.0f - fPhase;
        rCamera.m_fPitch = rCamera.m_fBasePitch + std::sin(fPhase * kPi) * 12.0f * 0.01f * fStrength * fFade;
        rCamera.m_fYaw = rCamera.m_fBaseYaw + std::sin(fPhase * kPi * 12.0f) * 0.01f * fStrength * fFade;
    }
    return 1;
}
