// Flame emitters, fire explosions and the bash trail.
#include "effects/skill_fire.h"

#include <cmath>
#include <new>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "effects/skill_timed.h"
#include "scenes/scene.h"

namespace {

// Emits flame billboards on a timer and builds larger fires out of smaller ones. A bash drops
// speed bursts as it ages and leaves an explosion once it has ended; the explosion sends out rings
// of KXSkillFire at a growing distance, and a fire emits the billboards. The three updates keep
// the same order: visibility, progress, end test, then the spawn interval measured from
// m_dwLastSpawnTime. The pieces go to the effect group and can outlive their maker.
constexpr int32_t kShadeTexture = 7;

struct FireKind {
    uint32_t uDuration;
    int32_t nShadeCells; // 0: none
    uint32_t uInterval;
    int32_t nTexture;
    int32_t nLifeTime;
    float fSizeX, fSizeY, fSizeZ;
    float fGrowth;
    int32_t nFrames;
    int32_t nFrameTime;
    float fMoveY; // negative: the billboard's own default
};

// Kinds 3 and 6 pair a 10000 ms interval with an 800 ms life, so they give a single flame, while
// kind 0 with 100 ms over 2400 ms can give up to 24.
constexpr FireKind kFireKinds[kSkillFireKinds] = {
    {2400, 4, 100, 33, 500, 0.7f, 0.7f, 0.7f, 0.001f, 9, 11, 3.0f},
    {2400, 4, 300, 33, 1000, 1.2f, 1.0f, 1.2f, 0.002f, 9, 111, 4.0f},
    {800, 2, 180, 33, 1000, 0.4f, 0.4f, 0.4f, 0.001f, 9, 111, 4.0f},
    {800, 2, 10000, 33, 1000, 0.6f, 0.6f, 0.6f, 0.001f, 9, 111, 1.7f},
    {2400, 4, 100, 71, 1000, 0.6f, 0.6f, 0.6f, 0.001f, 8, 111, 1.7f},
    {800, 2, 180, 71, 1000, 0.4f, 0.4f, 0.4f, 0.001f, 8, 111, 4.0f},
    {800, 2, 10000, 71, 1000, 0.4f, 0.4f, 0.4f, 0.001f, 8, 111, 1.7f},
    {1000, 0, 1000, 2, 1000, 0.8f, 0.8f, 0.8f, 0.001f, 1, 1, 1.7f},
    {100, 0, 100, 33, 1000, 1.2f, 1.0f, 1.2f, 0.002f, 9, 111, -1.0f},
};

// Kinds outside the table take kind 0's flames and timing, as the constructor's "every other kind" does
// for the duration and shade.
const FireKind& KindOf(int32_t nKind) {
    return nKind >= 0 && nKind < kSkillFireKinds ? kFireKinds[nKind] : kFireKinds[0];
}

} // namespace

KXSkillFire::KXSkillFire(Vector3 vPosition, int32_t nKind, TreeNode* pOwner, uint32_t dwFlameColor,
                         uint32_t dwShadeColor)
    : m_dwFlameColor(dwFlameColor), m_dwShadeColor(dwShadeColor) {
    m_nKind = nKind;
    m_vPosition = vPosition;
    m_pLink = pOwner;
    m_dwDuration = 2400;
    int32_t nCells = 4;
    if (nKind == 2 || nKind == 3 || nKind == 5 || nKind == 6) {
        m_dwDuration = 800;
        nCells = 2;
    } else if (nKind == 7) {
        m_dwDuration = 1000;
        nCells = 0;
    } else if (nKind == 8) {
        m_dwDuration = 100;
        nCells = 0;
    }
    if (nCells != 0) {
        auto* pShade = new KXShade(nCells, kShadeTexture, 1.0f);
        pShade->SetColor(dwShadeColor);
        pShade->m_nBlendMode = 1;
        pShade->SetPosition(vPosition.x, vPosition.z);
        // The shade outlasts the emitter by a second, 3400 ms for a 2400 ms fire, which covers the
        // flames born near the end.
        pShade->m_nLifeTime = m_dwDuration + 1000;
        if (AddToEffectGroup(pShade)) {
            m_pShade.Set(pShade);
        }
    }
    PlaySkillSound(155);
}

uint32_t KXSkillFire::EmissionInterval() const {
    const auto uBase = int32_t(KindOf(m_nKind).uInterval);
    // A base of 100 becomes 600, 500, 300 or 100 ms as the frame rate rises, so a slow frame rate
    // carries fewer flames.
    return uint32_t(PickByFrameRate({uBase * 6, uBase * 5, uBase * 3, uBase}));
}

int KXSkillFire::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    // No flame in the first hundredth of the life.
    if (m_fProgress < 0.01f) {
        return 1;
    }
    // Past half its life the fire stops following: one of 2400 ms stays where it is after 1200 ms.
    ReleaseOwnerAfter(0.5f);
    if (m_fProgress > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    if (uNow - m_dwLastSpawnTime <= EmissionInterval()) {
        return 1;
    }
    // Following happens when an emission is due, so the emitter and its shade move in steps of the
    // interval. It precedes the reduced-effects test, so the shade still follows when no flames
    // are made.
    FollowOwner(m_pShade.Get());
    if (g_bReducedEffects == 0) {
        const int32_t r = CoreRand();
        const FireKind& rKind = KindOf(m_nKind);
        auto* pFlame =
            new (std::nothrow) KXEffectBillBoard(rKind.nTexture, rKind.nLifeTime, rKind.fSizeX, rKind.fSizeY,
                                                 rKind.fSizeZ, rKind.fGrowth, rKind.nFrames, rKind.nFrameTime);
        if (pFlame == nullptr) {
            return 0;
        }
        pFlame->m_nBlendMode = 1;
        // A value of r = 13 gives 0.03, added to both x and z, so the flames scatter along a
        // diagonal.
        const float fJitter = float(r % 5) * 0.01f;
        pFlame->m_vPosition = Vector3{m_vPosition.x + fJitter, m_vPosition.y, m_vPosition.z + fJitter};
        pFlame->m_vBase = pFlame->m_vPosition;
        pFlame->m_nMotion = 1;
        if (rKind.fMoveY >= 0.0f) {
            pFlame->m_fMoveY = rKind.fMoveY;
        }
        pFlame->SetColor(m_dwFlameColor);
        AddToEffectGroup(pFlame);
    }
    m_dwLastSpawnTime = uNow;
    return 1;
}

KXSkillExplosion2::KXSkillExplosion2(Vector3 vPosition, int32_t nKind, float fSpread, uint32_t dwInterval,
                                     uint32_t dwFlameColor)
    : m_dwInterval(dwInterval), m_dwFlameColor(dwFlameColor), m_fSpread(fSpread) {
    m_nKind = nKind;
    m_vPosition = vPosition;
    m_dwDuration = 800;
    auto* pShade = new KXShade(4, kShadeTexture, 1.0f);
    pShade->SetColor(nKind != 0 ? 0x00001122 : 0x77775511);
    pShade->m_nBlendMode = 1;
    pShade->SetPosition(vPosition.x, vPosition.z);
    // No reference is kept: the centre does not move, and the shade ends by its own 1800 ms.
    pShade->m_nLifeTime = m_dwDuration + 1000;
    AddToEffectGroup(pShade);
    PlaySkillSound(155);
}

namespace {

// Whether the explosion's centre lies in the part of the map the camera shows.
bool CentreInCameraRegion(float fX, float fZ) {
    const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pCamera == nullptr) {
        return true;
    }
    // The look-ahead point is the view centre of the axis-facing sectors; the others keep a rectangle.
    if (pCamera->m_nFacingParity != 0) {
        // The distances along x and z are summed, so the region is a diamond: a centre 10 and 7
        // away is inside at 17, one 10 and 8 away is outside at 18.
        return std::fabs(pCamera->m_afLookAhead[0] - fX) + std::fabs(pCamera->m_afLookAhead[1] - fZ) < 18.0f;
    }
    const float* r = pCamera->m_afViewRect;
    return fX > r[0] && fX < r[2] && fZ > r[1] && fZ < r[3];
}

} // namespace

int KXSkillExplosion2::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    KXScene* pScene = GetCurrentKXScene();
    if (pScene == nullptr) {
        return 0;
    }
    if (m_fProgress > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    if (uNow - m_dwLastSpawnTime <= m_dwInterval) {
        return 1;
    }
    static const int32_t kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int32_t kDz[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const bool bRegion = CentreInCameraRegion(m_vPosition.x, m_vPosition.z);
    // A centre outside the region or a kind outside 0 to 2 makes no fires, yet the interval is
    // still stamped below.
    for (int i = 0; i < 8 && bRegion && m_nKind >= 0 && m_nKind <= 2; ++i) {
        // The ring widens with progress: at 0.5 with a spread of 1.0 the axis points lie 0.5 out,
        // and the diagonal points move 0.5 on both axes, so the ring is a square.
        const float fX = m_vPosition.x + float(kDx[i]) * m_fProgress * m_fSpread;
        const float fZ = m_vPosition.z + float(kDz[i]) * m_fProgress * m_fSpread;
        const Vector3 vPoint{fX, float(pScene->GetCellHeight(fX, fZ)) * 0.1f, fZ};
        if (IsPointOnScreen(vPoint.x, vPoint.y, vPoint.z, 1.0f) == 0) {
            continue;
        }
        if (m_nKind == 0) {
            AddToEffectGroup(new KXSkillFire(vPoint, 2, nullptr, m_dwFlameColor, 0x22331100));
        } else if (m_nKind == 1) {
            AddToEffectGroup(new KXSkillFire(vPoint, 4, nullptr, 0x00001122, 0x00001122));
        } else {
            AddToEffectGroup(new KXSkillFire(vPoint, 5, nullptr, 0x00004488, 0x00004488));
        }
    }
    m_dwLastSpawnTime = uNow;
    return 1;
}

KXSkillBash::KXSkillBash(Vector3 vPosition, int32_t nKind) {
    m_nKind = nKind;
    m_vPosition = vPosition;
    m_dwDuration = 700;
}

KXSkillBash::~KXSkillBash() {
    // Only a bash that ended: one deleted with its scene's tree would add to a group being deleted.
    if (m_byDead != 0) {
        // With 250 ms between rings and a life of 800 ms at most four rings appear, reaching no
        // further than 0.5 along an axis.
        AddToEffectGroup(new KXSkillExplosion2(m_vPosition, 0, 0.5f, 250, 0xFFFFFFFF));
    }
}

int KXSkillBash::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    if (g_pCurrentScene == nullptr) {
        return 0;
    }
    if (m_fProgress > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    // Up to three bursts fit into the 700 ms, since they must lie more than 250 ms apart.
    if (uNow - m_dwLastSpawnTime > 250) {
        const int32_t r1 = CoreRand() % 3;
        const int32_t r2 = CoreRand() % 3;
        // The drift soon outgrows the random 0 to 2, so the trail runs towards negative x and z:
        // r1 = 1 at progress 0.5 gives (1 - 5) * 0.2 = -0.8.
        const float fDrift = 10.0f * m_fProgress;
        // The bash stands 1 above the ground; the burst sets its pieces half a unit under the point.
        AddToEffectGroup(new KXSkillSpeedUp(m_vPosition.x + (float(r1) - fDrift) * 0.2f, m_vPosition.y,
                                            m_vPosition.z + (float(r2) - fDrift) * 0.2f, 1));
        m_dwLastSpawnTime = uNow;
    }
    return 1;
}
