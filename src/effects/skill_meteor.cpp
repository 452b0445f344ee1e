// The meteor storm: the delayed start, the flight by kind, the trail shared by all storms, the mesh
// draws and the impact made by the destructor.
#include "effects/skill_meteor.h"

#include <cmath>
#include <new>

#include "core/core_rand.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "effects/skill_fire.h"
#include "effects/skill_held.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"

// Flies a meteor from its start to its end point and makes the impact in the destructor. The
// constructor fixes the end points, the distance and the duration; FrameUpdate then turns the
// clock into progress, moves m_vPosition, lays puffs and stamps the trail time that all storms
// share. Draw renders a mesh for kinds 1 to 3 at the position FrameUpdate left, and the other
// kinds show only through their puffs. The destructor reads the last m_vPosition besides m_vTo, so
// part of the impact depends on where the flight stopped.
uint32_t g_dwLastMeteorTrailTime = 0;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kMeteorMesh = 708;
// Both keep times are in milliseconds: 3 minutes for the meshes Draw fetches from the manager, 30
// minutes for the one UpdateVisibility asks for.
constexpr uint32_t kMeshKeepMs = 180000;
constexpr uint32_t kMeteorMeshKeepMs = 1800000;

// Milliseconds of flight per whole unit of distance, for FlightDuration. A distance of 12.7 takes
// 12 * 30 = 360 ms for kind 1 and 1200 ms by default; with 0, kind 10 gets the minimum of 1 ms.
uint32_t FactorOf(int32_t nKind) {
    switch (nKind) {
    case 1:
        return 30;
    case 3:
        return 50;
    case 10:
        return 0;
    default:
        return 100;
    }
}

uint32_t TrailColorOf(int32_t nKind) {
    switch (nKind) {
    case 1:
        return 0xFF3333FF;
    case 2:
        return 0xFFFFEE55;
    case 3:
        return 0xFF555555;
    default:
        return 0xFFFF7711;
    }
}

// The limited-blending adapter draws the sparks additively.
int32_t SparkBlendMode() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_nSavagaAdapter != 0 ? 1 : 0;
}

// The puff comes back outside any group, so the caller sets its blend mode and colour and then
// adds it. Null when the allocation fails.
KXEffectBillBoard* NewPuff(int32_t nTexture, int32_t nLife, float s, const Vector3& v) {
    auto* p = new (std::nothrow) KXEffectBillBoard(nTexture, nLife, s, s, s, 0.001f, 1, 80);
    if (p != nullptr) {
        p->m_vPosition = v;
        p->m_bLiftHalfHeight = 1;
    }
    return p;
}

} // namespace

KXSkillMeteorStorm::KXSkillMeteorStorm(SkillFlight flight) {
    Vector3 vFrom = flight.vFrom;
    // With the end point at (10, 0, 10) the start becomes (13, 5, 7). The distance is then about
    // 6.56, which by default makes a flight of 6 * 100 = 600 ms.
    if (vFrom.x == 0.0f && vFrom.y == 0.0f && vFrom.z == 0.0f) {
        vFrom = Vector3{flight.vTo.x + 3.0f, flight.vTo.y + 5.0f, flight.vTo.z - 3.0f};
    }
    m_vFrom = vFrom;
    m_vTo = flight.vTo;
    m_vPosition = vFrom;
    m_nKind = flight.nKind;
    m_pLink = flight.pOwner;
    m_fDistance = Vector3Distance(m_vTo, m_vFrom);
    m_dwDuration = FlightDuration(m_fDistance, FactorOf(m_nKind));
    if (m_nKind == 0 || m_nKind == 4) {
        PlaySkillSound(160);
    }
}

int KXSkillMeteorStorm::UpdateVisibility() {
    GetManagedMesh(kMeteorMesh, 1, kMeteorMeshKeepMs);
    m_fRadius = 1.0f;
    return KXEffect::UpdateVisibility();
}

int KXSkillMeteorStorm::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (UpdateVisibility() == 0) {
        return 0;
    }
    // The signed difference lets a start time lie in the future and still works when the clock
    // wraps. Until then the storm stays alive and neither moves nor lays a trail.
    if (int32_t(uNow - m_dwStartTime) < 0) {
        return 1;
    }
    // Kind 10 has no real flight: it is marked dead on its first started frame, and what remains
    // to be seen is the destructor's impact.
    if (m_nKind == 10) {
        MarkEffectDead(this);
    }
    m_fYaw = FlightYaw(m_vFrom, m_vTo);
    if (m_nKind == 1) {
        // Without its mesh the meteor is neither painted nor drawn, but flies and lands by its clock.
        PaintSkillMesh(GetSkillMesh(kMeteorMesh), 0xFFFFFFFF, 19);
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    // Progress is computed anew each frame, so the 0.8 does not add up. A flight of 40 units lasts
    // 4000 ms by the clock, but for a near viewer it starts at 0.8 and lands after about 800 ms.
    if (m_nKind == 2 && m_fDistance > 33.0f && m_fViewerDistance < 33.0f) {
        m_fProgress += 0.8f;
    }
    // Returns before the position is moved, so m_vPosition keeps the last point in flight, which
    // the destructor uses for the flash height.
    if (m_fProgress >= 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    const float p = m_fProgress;
    m_vPosition = Vector3{m_vFrom.x * (1.0f - p) + m_vTo.x * p, m_vFrom.y * (1.0f - p) + m_vTo.y * p,
                          m_vFrom.z * (1.0f - p) + m_vTo.z * p};
    if (m_nKind == 1 && m_bSoundPlayed == 0 && p > 0.1f) {
        m_bSoundPlayed = 1;
        PlaySkillSound(161);
    }
    if (m_nKind == 2) {
        // The sine is zero at both ends, so the arc leaves the end points where they are. A flight
        // of 20 units rises 20 * 0.2 = 4 above the straight line at half way.
        m_vPosition.y += std::sin(p * kPi) * m_fDistance * 0.2f;
    } else if (m_nKind == 3) {
        // Replaces the flight heading with a spin of one full turn per 250 ms: 125 ms into the
        // cycle the yaw is pi.
        m_fYaw = float(uNow % 250) * kPi / 125.0f;
    }

    const uint32_t uSince = uNow - g_dwLastMeteorTrailTime;
    // Longer gaps get more puffs: 16 ms gives 1, 25 ms gives 2 and 40 ms gives 4. The time is
    // shared, so a second storm updated in the same millisecond lays a single puff.
    const int32_t n = uSince < 20 ? 1 : uSince < 30 ? 2 : 4;
    const Vector3& v = m_vPosition;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = CoreRand() % 5;
        // One random number sets both size and offset: r = 0 gives 0.4 with no shift, r = 4 gives
        // 0.8 shifted by 0.04 on each axis.
        const float s = 0.4f + 0.1f * float(r);
        const float fJit = 0.01f * float(r);
        if (KXEffectBillBoard* pPuff = NewPuff(0, 1000, s, Vector3{v.x + fJit, v.y - 0.7f + fJit, v.z + fJit})) {
            pPuff->m_nBlendMode = 1;
            if (m_nKind != 10) {
                pPuff->SetColor(TrailColorOf(m_nKind));
            }
            AddToEffectGroup(pPuff);
        }
        // The index 3 is reached only when four puffs are laid, that is after a gap of 30 ms or
        // more, so the spark is left out at high frame rates.
        if (m_nKind == 2 && i == 3) {
            if (KXEffectBillBoard* pSpark = NewPuff(59, 800, s, Vector3{v.x - 0.01f, v.y - 0.7f, v.z - 0.01f})) {
                pSpark->m_nBlendMode = SparkBlendMode();
                pSpark->SetColor(0xFFFFFFFF);
                AddToEffectGroup(pSpark);
            }
        }
        if (m_nKind == 0 || m_nKind == 4) {
            if (KXEffectBillBoard* pFlame = NewPuff(59, 800, s, Vector3{v.x - 0.01f, v.y - 0.5f, v.z - 0.01f})) {
                pFlame->m_nBlendMode = i == 3 ? 2 : 1;
                pFlame->SetColor(i == 3 ? 0xFFFFFF28 : 0xFFFF7711);
                AddToEffectGroup(pFlame);
            }
        }
    }
    g_dwLastMeteorTrailTime = uNow;
    return 1;
}

int KXSkillMeteorStorm::Draw() {
    // Nothing is drawn for the first twentieth of the flight, though the puffs are already being
    // laid.
    if (m_fProgress < 0.05f) {
        return 1;
    }
    RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr) {
        return 1;
    }
    const Vector3& v = m_vPosition;
    switch (m_nKind) {
    case 1: {
        KXMesh* pMesh = GetSkillMesh(kMeteorMesh);
        if (pMesh == nullptr) {
            return 0;
        }
        EnterSkillMeshStates();
        pMesh->m_fScaleXZ = pMesh->m_fScaleY = 1.7f;
        pMesh->RenderAt(v.x, v.y, v.z, m_fYaw + kPi / 2.0f, kPi / 4.0f, 0.0f, 0, 0);
        // The scale is stored on the mesh and outlives the draw, so it is set to 2.0 afterwards
        // and does not stay at 1.7.
        pMesh->m_fScaleXZ = pMesh->m_fScaleY = 2.0f;
        LeaveSkillMeshStates();
        break;
    }
    case 2: {
        KXMesh* pMesh = GetManagedMesh(1608, 0, kMeshKeepMs);
        if (pMesh == nullptr) {
            return 0;
        }
        // Kind 2 is drawn as a solid body: lit, writing depth and without alpha blending, unlike
        // kinds 1 and 3, which use the skill mesh states.
        pDevice->SetRenderState(plat::D3DRS_LIGHTING, 1);
        pDevice->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
        pDevice->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 0);
        pDevice->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
        pDevice->SetTextureStageState(1, plat::D3DTSS_COLOROP, plat::D3DTOP_DISABLE);
        pMesh->m_fScaleXZ = pMesh->m_fScaleY = 3.0f;
        pMesh->RenderAt(v.x, v.y, v.z, 0.0f, 0.0f, 0.0f, 0, 0);
        break;
    }
    case 3:
        for (int32_t nMesh : {2816, 2817, 2818}) {
            KXMesh* pMesh = GetManagedMesh(nMesh, 0, kMeshKeepMs);
            // Checked before the states are entered, so an early return leaves no Enter without
            // its Leave. The meshes before the absent one have been drawn by then.
            if (pMesh == nullptr) {
                return 0;
            }
            EnterSkillMeshStates();
            pMesh->RenderAt(v.x, v.y, v.z, m_fYaw, 0.0f, 0.0f, 0, 0);
            LeaveSkillMeshStates();
        }
        break;
    default:
        break;
    }
    return 1;
}

// Progress is not checked here, so a storm removed before it lands makes its impact too.
KXSkillMeteorStorm::~KXSkillMeteorStorm() {
    const int32_t k = m_nKind;
    const Vector3& vTo = m_vTo;
    // The flash.
    struct Flash {
        int32_t nTexture, nLife;
        float fX, fY, fZ, fGrowth;
        int32_t nFrames;
    };
    const Flash* pFlash = nullptr;
    static const Flash kBig{33, 999, 3.5f, -1.5f, 3.5f, 0.004f, 9};
    static const Flash kSmall{71, 888, 0.5f, 0.5f, 0.5f, 0.0f, 8};
    static const Flash kMedium{33, 999, 1.5f, 1.5f, 1.5f, 0.004f, 9};
    if (k == 1) {
        pFlash = &kSmall;
    } else if (k == 4) {
        pFlash = &kMedium;
    } else if (k != 2 && k != 3) {
        // Kinds 0 and 10 take the big flash, as does any kind not listed; kinds 2 and 3 have none.
        pFlash = &kBig;
    }
    if (pFlash != nullptr) {
        auto* p = new (std::nothrow) KXEffectBillBoard(pFlash->nTexture, pFlash->nLife, pFlash->fX, pFlash->fY,
                                                       pFlash->fZ, pFlash->fGrowth, pFlash->nFrames, 111);
        if (p != nullptr) {
            // Centred on the end point in x and z, but the height is taken from the last point of
            // the flight.
            p->m_vPosition = Vector3{vTo.x, m_vPosition.y - 1.5f, vTo.z};
            p->m_nBlendMode = 1;
            p->m_nColorMode = 0;
            AddToEffectGroup(p);
        }
    }
    // The glow.
    if (k == 0 || k == 4 || k == 10) {
        const float fSize = k == 10 ? 1.0f : 0.01f;
        auto* p = new (std::nothrow) KXEffectBillBoard2(8, 500, fSize, fSize, fSize, 0.01f, 0);
        if (p != nullptr) {
            p->m_vPosition = Vector3{vTo.x, vTo.y - 0.6f, vTo.z};
            p->m_nBlendMode = 1;
            if (k == 4) {
                p->SetColor(0xFFFF7711);
            }
            AddToEffectGroup(p);
        }
    }
    // The scorched shade.
    if (k != 2) {
        const int32_t nCells = k == 0 || k == 10 ? 4 : 2;
        auto* p = new (std::nothrow) KXShade(nCells, 7, 1.0f);
        if (p != nullptr) {
            p->SetColor(k == 1 ? 0xFF3333FF : k == 3 ? 0xFFFF7722 : 0xFFFF7711);
            p->m_nBlendMode = 1;
            p->SetPosition(vTo.x, vTo.z);
            p->m_nLifeTime = 1500;
            AddToEffectGroup(p);
        }
    }
    if (k == 2) {
        // Offsets in x and z: the end point itself and the four corners of a square of side 6
        // around it.
        static const float kPoints[5][2] = {{0, 0}, {-3, -3}, {-3, 3}, {3, -3}, {3, 3}};
        for (int n = 0; n < 5; ++n) {
            const Vector3 vPoint{vTo.x + kPoints[n][0], vTo.y, vTo.z + kPoints[n][1]};
            ParticleBurstDesc d;
            d.x = vPoint.x;
            d.height = vPoint.y;
            d.z = vPoint.z;
            d.kind = 4;
            d.count = 12;
            d.sizeStep = n == 0 ? 3.0f : 0.1f;
            d.colour = 0xFFFFAA00;
            d.texture = 56;
            d.spread = 1.0f;
            d.additive = 1;
            d.lifetime = 1000;
            AddToEffectGroup(new (std::nothrow) KXEffectParticle(d));
            AddToEffectGroup(new (std::nothrow) KXSkillExplosion2(vPoint, 0, 3.0f, n == 1 ? 2120 : 210, 0x44444444));
            auto* p = new (std::nothrow) KXEffectBillBoard(59, 2500, 1.2f, 1.2f, 1.2f, 0.003f, 1, 80);
            if (p != nullptr) {
                p->m_vPosition = Vector3{vPoint.x, vTo.y + 1.0f, m_vPosition.z + kPoints[n][1]};
                p->m_vBase = p->m_vPosition;
                p->m_nBlendMode = SparkBlendMode();
                p->SetColor(0xFFFFFFFF);
                AddToEffectGroup(p);
            }
        }
    }
    PlaySkillSound(k == 1 ? 154 : k == 2 ? 309 : 152);
}
