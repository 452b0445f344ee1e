// KXDust: one decision an interval; two draws in five (odd ones) produce something.
#include "world/kx_dust_source.h"

#include <cmath>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "effects/effect.h"
#include "effects/effect_dust.h"
#include "effects/effect_particle.h"

namespace {

constexpr float kBurstSoundRange = 4.0f;

// Tests a square, not a circle: with a range of 4, offsets of 3.9 on both axes still pass. No
// camera, no focus or a focus that is not a KXObject gives false.
bool FocusWithin(const KXObject& rSelf, float fRange) {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    const auto* pFocus = pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
    return pFocus != nullptr && std::fabs(pFocus->m_fX - rSelf.m_fX) < fRange &&
           std::fabs(pFocus->m_fZ - rSelf.m_fZ) < fRange;
}

} // namespace

KXDust::KXDust(float fSize, int32_t nKind) : m_nDustKind(nKind), m_fDustSize(fSize) {}

int KXDust::Draw() {
    // Nothing to draw here; the dust is made of separate nodes in the effect group.
    return 1;
}

int KXDust::FrameUpdate(uint32_t) {
    UpdateVisibility();
    const uint32_t uInterval = m_nDustKind == 2 ? kDustBurstIntervalMs : kDustIntervalMs;
    const uint32_t uNow = GetGameTimeNow();
    // The unsigned difference stays right when the clock wraps.
    if (uNow - m_nLastDust <= uInterval) {
        return 1;
    }
    const int32_t b = CoreRand() % 5;
    // Of the draws 0 to 4 only 1 and 3 pass, and the number then also sets how many clouds appear.
    if (b % 2 == 1) {
        TreeNode* pGroup = CurrentEffectGroup();
        if (m_nDustKind == 0 || m_nDustKind == 1) {
            CSound* pSound = g_pSoundManager != nullptr ? g_pSoundManager->GetSound(kDustCloudSound) : nullptr;
            // A sound still playing is not restarted, so neighbouring sources share it.
            if (pSound != nullptr && !pSound->IsPlaying()) {
                pSound->Play(0, 0, 0, -1, 0);
            }
            for (int32_t i = 0; i < b && pGroup != nullptr; ++i) {
                // Spreads the clouds along a slanted line: b = 1 gives one at g = -2, which is 1.4
                // back in x and 1.0 in z; b = 3 gives g = 0, 1 and 2.
                const float g = static_cast<float>(i + b - 3);
                pGroup->AddChild(
                    new KXEffectDust(m_fX + 0.7f * g, m_fHeight, m_fZ + 0.5f * g, m_fDustSize, m_nDustKind));
            }
        } else if (m_nDustKind == 2) {
            if (pGroup != nullptr) {
                ParticleBurstDesc d;
                d.x = m_fX;
                d.height = m_fHeight;
                d.z = m_fZ;
                d.kind = 0;
                d.count = 6;
                d.sizeStep = 0.0005f;
                d.colour = 0xAAAAAAAAu;
                d.randomColour = 0;
                d.texture = 120;
                d.spread = 1.0f;
                d.additive = 1;
                d.lifetime = 1000;
                pGroup->AddChild(new KXEffectParticle(d));
            }
            if (FocusWithin(*this, kBurstSoundRange)) {
                PlaySoundById(kDustBurstSound, 0, 0);
            }
        }
    }
    // Stamped after an empty draw as well, so the next decision waits a full interval either way.
    m_nLastDust = uNow;
    return 1;
}
