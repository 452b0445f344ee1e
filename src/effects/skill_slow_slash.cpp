// The slow slash: a sparkle at most every 500 ms at the owner, the way to the end point, or the end point.
#include "effects/skill_slow_slash.h"

#include <new>

#include "core/core_rand.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/skill_held.h"

// Drops sparkles into the effect group along a two-second path and draws nothing itself. The
// constructor stores the path and a checked kind; FrameUpdate then picks a position and spawns one
// sparkle whenever the interval has run out. The sparkles are not held, so they live on after the
// slash is marked dead.
const SlowSlashKind g_aSlowSlashKinds[3] = {
    {0xAAAAAA00, 0.05f, 0.2f},
    {0xAA5599AA, 0.05f, 0.6f},
    {0xFFFFEEFF, 0.02f, 1.2f},
};

KXSkillSlowSlash::KXSkillSlowSlash(SkillFlight flight) : m_vFrom(flight.vFrom), m_vTo(flight.vTo) {
    m_dwDuration = 2000;
    // Kinds outside the table would read past it: they take kind 0's look.
    m_nKind = flight.nKind >= 0 && flight.nKind < 3 ? flight.nKind : 0;
    m_vPosition = m_vFrom;
    m_pLink = flight.pOwner;
    if (m_nKind == 0) {
        PlaySkillSound(167);
    }
}

int KXSkillSlowSlash::FrameUpdate(uint32_t) {
    // On the server selection scene the owner is dropped, so the sparkles follow the stored path.
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectServer) {
        m_pLink = nullptr;
    }
    const uint32_t uNow = EffectNow();
    if (UpdateVisibility() == 0) {
        return 0;
    }
    const float p = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    m_fProgress = p;
    ReleaseOwnerAfter(0.5f);
    if (p > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    if (uNow - m_dwLastSpawnTime <= 500) {
        return 1;
    }
    Vector3 vOwner;
    if (m_pLink != nullptr && GetOwnerPoint(m_pLink, 0.0f, &vOwner)) {
        m_vPosition = vOwner;
    } else {
        if (p >= 0.5f) {
            m_vPosition = m_vTo;
        } else {
            // The path is covered in the first half of the life: p = 0.25 gives t = 0.5, half way
            // to the end point.
            const float t = 2.0f * p;
            m_vPosition = Vector3{m_vFrom.x * (1.0f - t) + m_vTo.x * t, m_vFrom.y * (1.0f - t) + m_vTo.y * t,
                                  m_vFrom.z * (1.0f - t) + m_vTo.z * t};
        }
    }
    if (g_bReducedEffects == 0) {
        const int32_t r = CoreRand();
        const SlowSlashKind& rKind = g_aSlowSlashKinds[m_nKind];
        const float s = rKind.fSize;
        auto* pSparkle = new (std::nothrow) KXEffectBillBoard(m_nTexture, 2000, s, s, s, 0.0001f, 1, 80);
        // A failed allocation returns before the spawn time is stamped, so the next frame tries
        // again. With reduced effects the time is stamped although nothing is spawned.
        if (pSparkle == nullptr) {
            return 1;
        }
        pSparkle->m_nBlendMode = 1;
        // One random number sets offset and motion: r = 7 gives 0.3 in x, 0.2 in z and motion 2.
        pSparkle->m_vBase =
            Vector3{m_vPosition.x + float(r % 5 + 1) * 0.1f, m_vPosition.y, m_vPosition.z + float(r % 5) * 0.1f};
        pSparkle->m_vPosition = pSparkle->m_vBase;
        pSparkle->SetColor(rKind.dwColor);
        pSparkle->m_nMotion = r % 3 + 1;
        pSparkle->m_fMoveY = 1.5f;
        pSparkle->m_fMoveX = rKind.fDrift;
        pSparkle->m_fMoveFreq = 3.0f;
        AddToEffectGroup(pSparkle);
    }
    m_dwLastSpawnTime = uNow;
    return 1;
}
