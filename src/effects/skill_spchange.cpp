// The transformation ghosts: the after-images, the shade and the particle bursts of a change of form, the
// single wing ghost, and the character routines that make them.
#include "effects/skill_spchange.h"

#include <cmath>
#include <new>

#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "effects/effect_skinmesh.h"
#include "effects/shade.h"
#include "models/skinned_model.h"
#include "world/kx_object.h"

namespace {

// Makes the pieces of a change of form and hands them to the effect group. KXSkillSpChange spawns
// ghosts and a shade in its constructor, recolours the shade and emits particle bursts by the
// clock in FrameUpdate, and ends the shade in its destructor. KXSkillSpChangeWing does all its
// work in the constructor, which lets LeaveWingGhostWhenDue delete it at once while its ghost
// lives on in the group. SpawnSpChangeRings stacks three changes of kind 1 above one another.
constexpr int32_t kGhostModelKind = 86;
constexpr int32_t kGhostKind = 3;
constexpr uint32_t kGhostStagger = 400;
constexpr uint32_t kGhostShorter = 200;
constexpr int32_t kShadeTexture = 7;
constexpr int32_t kSparkTexture = 231;
// A character leaves a wing ghost when more than this has passed since its last one.
constexpr uint32_t kWingInterval = 980;

float OwnerYaw(const KXObject* pOwner) {
    return pOwner != nullptr ? pOwner->m_fYaw : 0.0f;
}

// One ghost of a change of form: the i-th after-image (or the wing's single ghost), following the owner.
void AddGhost(const Vector3& vPoint, KXObject* pOwner, uint32_t dwStart, uint32_t dwDuration, float fYaw, int i,
              bool bWing) {
    auto* pGhost = new (std::nothrow) KXEffectSkinMesh(kGhostModelKind, vPoint, vPoint, kGhostKind, pOwner);
    if (pGhost == nullptr) {
        return;
    }
    // The parts and the motion are set before BuildModels; the model pointer is read only after it
    // and may still be null.
    for (int k = 0; k < 4; ++k) {
        pGhost->m_aParts[k] = 0;
    }
    pGhost->m_nMotion = bWing ? 11 : 10;
    pGhost->BuildModels(0);
    const uint32_t u = uint32_t(i);
    pGhost->m_dwStartTime = dwStart + kGhostStagger * u;
    if (SkinnedModel* pModel = pGhost->m_pModel) {
        // The motion starts with the ghost's own delayed start, not with that of the change.
        pModel->m_nMotionStart = int32_t(pGhost->m_dwStartTime);
        pModel->m_vScale = Vector3{1.0f, 1.0f, 1.0f};
    }
    if (bWing) {
        pGhost->m_dwDuration = dwDuration;
        pGhost->m_nFadeMode = 3;
    } else {
        // With a duration of 2000 the three ghosts start at 0, 400 and 800 ms and last 2000, 1800
        // and 1600 ms, so they end one after another at 2000, 2200 and 2400 ms.
        pGhost->m_dwDuration = dwDuration - kGhostShorter * u;
        pGhost->m_nDrawMode = 2;
        // Greys of 0.2, 0.6 and 1.0 for the three ghosts; both ends of the colour range are equal,
        // so the grey itself does not change.
        const float c = 0.2f + 0.4f * float(i);
        pGhost->m_vColorFrom.r = pGhost->m_vColorFrom.g = pGhost->m_vColorFrom.b = c;
        pGhost->m_vColorTo.r = pGhost->m_vColorTo.g = pGhost->m_vColorTo.b = c;
        pGhost->m_nFadeMode = 2;
    }
    pGhost->m_fYaw = fYaw;
    AddToEffectGroup(pGhost);
}

// Channel c faded over the last 30 % of the life; in double precision, so the end is exactly nothing.
int32_t FadeChannel(int32_t c, float p) {
    // For c = 255 and p = 0.85 this takes off 127 and leaves 128. Expects p of at most 1, which
    // FrameUpdate ensures by returning earlier above that.
    return p > 0.7 ? c - int32_t(double(c) * (double(p) - 0.7) / 0.3) : c;
}

void AddBurst(const ParticleBurstDesc& d, NodeRef<SpChangeParticle>& rRef) {
    auto* pBurst = new (std::nothrow) SpChangeParticle(d);
    if (pBurst == nullptr) {
        return;
    }
    // The reference is set only for a burst the group has taken. Setting it again lets go of the
    // earlier burst without ending it.
    if (AddToEffectGroup(pBurst)) {
        rRef.Set(pBurst);
    }
}

} // namespace

KXSkillSpChange::KXSkillSpChange(float fX, float fY, float fZ, int32_t nKind, KXObject* pOwner) {
    m_nKind = nKind;
    m_pLink = pOwner;
    m_vPosition = Vector3{fX, fY, fZ};
    m_dwStartTime = StampNotZero(EffectNow());
    m_dwDuration = nKind == 1 ? 1500 : 2000;
    m_fYaw = OwnerYaw(pOwner);
    if (nKind == 0) {
        for (int i = 0; i < 3; ++i) {
            AddGhost(m_vPosition, pOwner, m_dwStartTime, m_dwDuration, m_fYaw, i, false);
        }
    }
    if (nKind == 0 || nKind == 1) {
        auto* pShade = new (std::nothrow) KXShade(nKind == 0 ? 6 : 3, kShadeTexture, 1.0f);
        if (pShade != nullptr) {
            pShade->SetColor(nKind == 0 ? 0xFFFF0000 : 0x33555555);
            pShade->m_nBlendMode = 1;
            pShade->SetPosition(fX, fZ);
            pShade->m_nLifeTime = 0;
            if (AddToEffectGroup(pShade)) {
                m_pShade.Set(pShade);
            }
        }
    }
}

KXSkillSpChange::~KXSkillSpChange() {
    // The group may have deleted the shade already, in which case the reference gives null.
    if (KXShade* pShade = m_pShade.Get()) {
        MarkEffectDead(pShade);
    }
}

int KXSkillSpChange::FrameUpdate(uint32_t) {
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectServer) {
        m_pLink = nullptr;
    }
    const uint32_t uNow = EffectNow();
    if (UpdateVisibility() == 0) {
        return 0;
    }
    const float p = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    m_fProgress = p;
    if (p > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    if (KXShade* pShade = m_pShade.Get()) {
        const int32_t nAlpha = FadeChannel(255, p);
        // The shade turns from blue to red: p = 0.5 gives alpha 255, red 127, green 0 and blue
        // 127. Past 0.7 each channel is also faded towards zero.
        const int32_t nRed = FadeChannel(int32_t(255.0f * p), p);
        const int32_t nGreen = FadeChannel(0, p);
        const int32_t nBlue = FadeChannel(int32_t(255.0f * (1.0f - p)), p);
        pShade->SetColor((uint32_t(nAlpha) << 24) | (uint32_t(nRed) << 16) | (uint32_t(nGreen) << 8) | uint32_t(nBlue));
    }
    // The held reference blocks a new burst while the last one exists, so kind 0 does not emit one
    // per frame. If the burst could not be made, the next frame tries again.
    if (m_nKind == 0 && p > 0.5f && !m_pParticle) {
        ParticleBurstDesc d;
        d.x = m_vPosition.x;
        d.height = m_vPosition.y;
        d.z = m_vPosition.z;
        // A linked owner may have moved since the start, so its present position is used, 2
        // higher; otherwise the burst stays at the point of creation.
        if (const auto* pOwner = dynamic_cast<const KXObject*>(m_pLink)) {
            d.x = pOwner->m_fX;
            d.height = pOwner->m_fHeight + 2.0f;
            d.z = pOwner->m_fZ;
        }
        d.kind = 5;
        d.count = 20;
        d.sizeStep = 0.8f;
        d.colour = 0x00FF7777;
        d.randomColour = 0;
        d.texture = kSparkTexture;
        d.spread = 1.5f;
        d.additive = 1;
        d.directionX = std::cos(m_fYaw);
        d.directionY = 0.0f;
        d.directionZ = -std::sin(m_fYaw);
        d.lifetime = 2400;
        AddBurst(d, m_pParticle);
    } else if (m_nKind == 1) {
        // Kind 1 does not test the reference: each visible frame up to the end of its life emits a
        // small burst of two.
        ParticleBurstDesc d;
        d.x = m_vPosition.x;
        d.height = m_vPosition.y;
        d.z = m_vPosition.z;
        d.kind = 5;
        d.count = 2;
        d.sizeStep = 0.3f;
        // 0xFF777700 scaled as one number: the channels do not fade separately.
        d.colour = uint32_t(4286019328.0 * double(p));
        d.randomColour = 0;
        d.texture = kSparkTexture;
        d.spread = 1.1f;
        d.additive = 1;
        // The direction sweeps 14 radians over the life, a little more than two full turns in the
        // horizontal plane.
        d.directionX = std::cos(14.0f * p);
        d.directionY = 0.0f;
        d.directionZ = -std::sin(14.0f * p);
        d.lifetime = 700;
        AddBurst(d, m_pParticle);
    }
    return 1;
}

KXSkillSpChangeWing::KXSkillSpChangeWing(float fX, float fY, float fZ, int32_t nKind, KXObject* pOwner)
    : m_nKind(nKind) {
    m_pLink = pOwner;
    m_vPosition = Vector3{fX, fY, fZ};
    m_dwStartTime = StampNotZero(EffectNow());
    // Kept only by kinds other than 0 and 1; those make no ghost either.
    m_dwDuration = 100;
    if (nKind == 0) {
        m_dwDuration = 1000;
    } else if (nKind == 1) {
        m_dwDuration = 990;
    }
    m_fYaw = OwnerYaw(pOwner);
    if (nKind == 0) {
        AddGhost(m_vPosition, pOwner, m_dwStartTime, m_dwDuration, m_fYaw, 0, true);
    }
}

KXSkillSpChangeWing::~KXSkillSpChangeWing() = default;

bool LeaveWingGhostWhenDue(KXObject* pCharacter, uint32_t* pdwLastWing) {
    if (pCharacter == nullptr || pdwLastWing == nullptr) {
        return false;
    }
    const uint32_t uNow = EffectNow();
    // The unsigned difference stays right when the clock wraps. After exactly 980 ms it is still
    // too early, after 981 ms a ghost is due.
    if (uNow - *pdwLastWing <= kWingInterval) {
        return false;
    }
    // The constructor has already put the ghost into the effect group, so the object itself is no
    // longer needed. Deleting null after a failed allocation does nothing.
    delete new (std::nothrow)
        KXSkillSpChangeWing(pCharacter->m_fX, pCharacter->m_fHeight, pCharacter->m_fZ, 0, pCharacter);
    *pdwLastWing = uNow;
    return true;
}

int SpawnSpChangeRings(KXObject* pCharacter) {
    if (pCharacter == nullptr) {
        return 0;
    }
    int nAdded = 0;
    for (int i = 0; i < 3; ++i) {
        auto* pChange = new (std::nothrow)
            KXSkillSpChange(pCharacter->m_fX, pCharacter->m_fHeight + 0.7f * float(i), pCharacter->m_fZ, 1, pCharacter);
        if (pChange == nullptr) {
            break;
        }
        // Replaces the constructor's 1500 ms before the group takes the change: 700, 1000 and 1300
        // ms for the rings at heights 0, 0.7 and 1.4, so the lowest ends first.
        pChange->m_dwDuration = 700 + 300 * uint32_t(i);
        // The first failure ends the loop, so the result counts the changes that the group really
        // took, from 0 to 3.
        if (!AddToEffectGroup(pChange)) {
            break;
        }
        ++nAdded;
    }
    return nAdded;
}
