// KXBike: the swing follows the game clock alone, so every bike on one axis moves in step.
#include "world/kx_bike.h"

#include <cmath>

#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "effects/effect.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kSwingPeriodMs = 20000;
constexpr float kSwingReach = 3.0f;
constexpr float kSoundRange = 4.0f;

// Yaws that face the object along z (both ways, and a full turn).
bool FacesAlongZ(float fYaw) {
    return (fYaw > -0.01f && fYaw < 0.01f) || (fYaw > 3.13f && fYaw < 3.15f) || (fYaw > 6.27f && fYaw < 6.29f);
}

} // namespace

void KXBike::SetPosition(float fX, float fHeight, float fZ) {
    m_vRestPosition = Vector2{fX, fZ};
    KXObject::SetPosition(fX, fHeight, fZ);
}

int KXBike::FrameUpdate(uint32_t) {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    const uint32_t uNow = GetGameTimeNow();
    if (m_bInView != 1) {
        return 1;
    }
    const float s = std::sin(static_cast<float>(uNow % kSwingPeriodMs) * kPi / 10000.0f);
    if (FacesAlongZ(m_fYaw)) {
        m_fZ = m_vRestPosition.y + kSwingReach * s;
    } else {
        m_fX = m_vRestPosition.x + kSwingReach * s;
    }
    if (s < 0.1f) {
        KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
        const auto* pFocus = pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
        if (pFocus != nullptr && std::fabs(pFocus->m_fX - m_fX) < kSoundRange &&
            std::fabs(pFocus->m_fZ - m_fZ) < kSoundRange) {
            PlaySoundById(kBikeSound, 0, 0);
        }
    }
    return 1;
}
