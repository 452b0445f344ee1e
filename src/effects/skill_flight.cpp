// The double swing, the ice spear and the magic bolt: a mesh carried from a start point to an end point,
// homing on an owner early in the flight, with a ground shade under it and a follow-up where it ends.
#include "effects/skill_flight.h"

#include <cmath>
#include <new>

#include "core/core_rand.h"
#include "core/reduced_effects.h"
#include "effects/effect_mesh.h"
#include "effects/shade.h"
#include "effects/skill_blade.h"
#include "effects/skill_fire.h"
#include "effects/skill_held.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "scenes/scene.h"

// Flies three sorts of projectile from a start to an end point. The constructor fixes the
// duration; a frame update turns the clock into progress, moves the end point while the owner link
// lasts and interpolates m_vPosition, which the drawing then uses. Destructors start the follow-up
// effects, so a flight finishes by being marked dead. The swing puts its shade and glows in the
// effect group and ends them through references, while the spear and the bolt own their pieces.
// The variable here is one trail timer shared by all magic bolts.
uint32_t g_dwLastMagicArrowTrailTime = 0;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kShadeTexture = 7;
constexpr int32_t kSpearMesh = 708;

struct SwingKind {
    uint32_t dwBladeColor;
    bool bScaled;
    float fScaleXZ, fScaleY;
    int32_t nShadeCells;
    uint32_t dwShadeColor;
    // Path lengths flown beyond the target.
    float fOvershoot;
    bool bTrail;
    bool bTrailColored;
    uint32_t dwTrailColor;
};

constexpr SwingKind kSwingKinds[5] = {
    {0xFFAAAAAA, true, 1.5f, 1.5f, 3, 0x00005533, 3.0f, true, true, 0xFFAAFFEE},
    {0xFFFF0000, true, 5.0f, 2.0f, 5, 0x00770000, 3.0f, true, true, 0xFFFF9999},
    {0xFFAAAAAA, false, 0.0f, 0.0f, 3, 0x00003355, 3.0f, true, false, 0},
    {0xFFAAAAAA, false, 0.0f, 0.0f, 3, 0x00553355, 3.0f, false, false, 0},
    {0xFFDD4400, true, 5.8f, 3.0f, 2, 0x00770000, 2.0f, true, false, 0},
};

// Kinds outside the table fly as kind 0.
const SwingKind& SwingOf(int32_t nKind) {
    return nKind >= 0 && nKind < 5 ? kSwingKinds[nKind] : kSwingKinds[0];
}

struct BoltKind {
    int32_t nMesh;
    float fScale;
    uint32_t dwMeshColor;
    uint32_t dwTrailColor;
    uint32_t uFactor; // ms per unit; 0: the fixed time below
    uint32_t uFixed;
    int32_t nSound;   // 0: no shade and silent
    int32_t nTexBase; // texture while flying: base + (now mod period) / step
    uint32_t uPeriod;
    uint32_t uStep;
};

// Kinds 3 and 4 have a period of 1, so the remainder is 0 and the texture stays at its base; a
// period or step of 0 would divide by zero.
constexpr BoltKind kBoltKinds[6] = {
    {701, 0.69f, 0xFFAA88FF, 0xFF4422AA, 50, 0, 161, 20, 240, 40},
    {8, 1.0f, 0x44444444, 0xFFAA8800, 120, 0, 155, 61, 300, 50},
    {8, 1.0f, 0xFF004488, 0xFF001122, 200, 0, 155, 101, 300, 50},
    {505, 1.0f, 0xFFFFFFFF, 0xFF4422AA, 0, 4000, 0, 97, 1, 1},
    {504, 1.0f, 0xFFFFFFFF, 0xFF4422AA, 0, 4000, 0, 200, 1, 1},
    {8, 0.6f, 0xFF226644, 0xFF112211, 200, 0, 0, 101, 300, 50},
};

const BoltKind& BoltOf(int32_t nKind) {
    // A kind outside the table borrows the row of kind 0, but m_nKind keeps its number, so the
    // kind tests for the trail and the ending do not treat it as kind 0.
    return nKind >= 0 && nKind < 6 ? kBoltKinds[nKind] : kBoltKinds[0];
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float p) {
    return Vector3{a.x * (1.0f - p) + b.x * p, a.y * (1.0f - p) + b.y * p, a.z * (1.0f - p) + b.z * p};
}

// The trail spark of the blades and bolts: texture 0, a second, lifted by half its height.
KXEffectBillBoard* NewTrailSpark(int32_t r, const Vector3& v) {
    // An r from 0 to 4 gives sizes from 0.3 to 1.1. The caller gets a piece not yet in any group,
    // or null when the allocation failed.
    const float s = 0.3f + 0.2f * float(r);
    auto* pSpark = new (std::nothrow) KXEffectBillBoard(0, 1000, s, s, s, 0.001f, 1, 80);
    if (pSpark != nullptr) {
        pSpark->m_vPosition = v;
        pSpark->m_nBlendMode = 1;
        pSpark->m_bLiftHalfHeight = 1;
    }
    return pSpark;
}

} // namespace

float FlightYaw(const Vector3& vFrom, const Vector3& vTo) {
    // The arctangent is 0 along +z, and the quarter turn moves that zero to +x: a flight towards
    // +x gives 0, one towards +z gives -pi/2. Height plays no part, and equal points also give
    // -pi/2.
    return std::atan2(vTo.x - vFrom.x, vTo.z - vFrom.z) - kPi / 2.0f;
}

// ---- double swing ----

KXSkillDoubleSwing::KXSkillDoubleSwing(SkillFlight flight) : m_vFrom(flight.vFrom), m_vTo(flight.vTo) {
    m_nKind = flight.nKind;
    m_nMesh = flight.nKind == 2 ? 12 : 702;
    // The duration is set once from the launch distance, so an owner that moves away later makes
    // the blade faster, not later.
    m_dwDuration = FlightDuration(Vector3Distance(m_vTo, m_vFrom), 300);
    m_vPosition = m_vFrom;
    m_pLink = flight.pOwner;
    PlaySkillSound(160);

    const SwingKind& rKind = SwingOf(m_nKind);
    auto* pShade = new (std::nothrow) KXShade(rKind.nShadeCells, kShadeTexture, 1.0f);
    if (pShade != nullptr) {
        pShade->SetColor(rKind.dwShadeColor);
        pShade->m_nBlendMode = 1;
        if (AddToEffectGroup(pShade)) {
            m_pShade.Set(pShade);
        }
    }
    // The other kinds leave m_apGlow empty, which the update and the destructor skip as null.
    if (m_nKind != 2 && m_nKind != 3) {
        return;
    }
    const bool bKind2 = m_nKind == 2;
    struct Glow {
        int32_t nTexture;
        float fX, fY, fZ;
        uint32_t dwColor;
    };
    const Glow kGlows[3] = {
        {56, 1.0f, 1.0f, 1.0f, bKind2 ? 0xFF55EEFFu : 0xFFFF55EEu},
        {2, 0.5f, 0.5f, 0.5f, 0xFFFFFFFFu},
        {60, 2.5f, 2.0f, 2.5f, bKind2 ? 0x33003344u : 0x33440033u},
    };
    for (int n = 0; n < 3; ++n) {
        auto* pGlow = new (std::nothrow)
            KXHeldBillBoard(kGlows[n].nTexture, 0, kGlows[n].fX, kGlows[n].fY, kGlows[n].fZ, 0.0f, 1, 80);
        if (pGlow == nullptr) {
            continue;
        }
        pGlow->m_nBlendMode = 1;
        pGlow->m_nColorMode = 0;
        pGlow->m_vPosition = Vector3{m_vTo.x, m_vTo.y - 0.5f, m_vTo.z};
        pGlow->SetColor(kGlows[n].dwColor);
        if (AddToEffectGroup(pGlow)) {
            m_apGlow[n].Set(pGlow);
        }
    }
}

KXSkillDoubleSwing::~KXSkillDoubleSwing() {
    if (m_nKind == 4) {
        AddToEffectGroup(new (std::nothrow) KXSkillFire(m_vTo, 0, nullptr, 0xFFFFFFFF, 0x22331100));
    }
    // The glows and the shade belong to the effect group, so they are marked dead here instead of
    // deleted; a piece that has already gone reads as null.
    for (NodeRef<KXHeldBillBoard>& rGlow : m_apGlow) {
        if (KXHeldBillBoard* pGlow = rGlow.Get()) {
            MarkEffectDead(pGlow);
        }
    }
    if (KXShade* pShade = m_pShade.Get()) {
        MarkEffectDead(pShade);
    }
}

int KXSkillDoubleSwing::UpdateVisibility() {
    return UpdateMeshVisibility(m_nMesh);
}

int KXSkillDoubleSwing::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    // A blade mesh that cannot be had is not painted or drawn; the blade still flies and ends by its clock.
    KXMesh* pMesh = GetSkillMesh(m_nMesh);
    if (UpdateVisibility() == 0) {
        return 0;
    }
    const SwingKind& rKind = SwingOf(m_nKind);
    if (pMesh != nullptr) {
        // The colour is written into a mesh shared by number, so it is painted again on each
        // visible frame.
        PaintSkillMesh(pMesh, rKind.dwBladeColor, 91);
        UpdateVisibility();
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    ReleaseOwnerAfter(0.5f);
    Vector3 vOwner;
    // A failed lookup leaves the last known end point, so the flight still has a target.
    if (m_pLink != nullptr && GetOwnerPoint(m_pLink, 1.0f, &vOwner)) {
        m_vTo = vOwner;
    }
    m_fYaw = FlightYaw(m_vFrom, m_vTo);
    if (m_nKind == 2) {
        // One turn per second: 250 ms into the second gives pi/2.
        m_fSpin = float(uNow % 1000) * 2.0f * kPi / 1000.0f;
    }
    // Kind 4 is marked dead past the halfway mark, about 1.5 path lengths out with its overshoot
    // of 2.0. There is no return, so this frame still moves the blade and may drop a spark.
    if (m_nKind == 4 && m_fProgress > 0.5f) {
        MarkEffectDead(this);
    }
    if (m_fProgress >= 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    const float p = m_fProgress;
    const float k = rKind.fOvershoot;
    // From x = 0 to x = 10 with k = 3 the far point is x = 40, so the blade passes its target at
    // progress 0.25 and flies on.
    const Vector3 vFar{m_vTo.x + k * (m_vTo.x - m_vFrom.x), m_vTo.y + k * (m_vTo.y - m_vFrom.y),
                       m_vTo.z + k * (m_vTo.z - m_vFrom.z)};
    m_vPosition = Lerp(m_vFrom, vFar, p);
    for (NodeRef<KXHeldBillBoard>& rGlow : m_apGlow) {
        if (KXHeldBillBoard* pGlow = rGlow.Get()) {
            pGlow->m_vPosition = m_vPosition;
        }
    }
    if (KXShade* pShade = m_pShade.Get()) {
        pShade->SetPosition(m_vPosition.x, m_vPosition.z);
    }
    if (!rKind.bTrail || uNow - m_dwLastSpawnTime <= 100) {
        return 1;
    }
    const int32_t r = CoreRand() % 5;
    KXEffectBillBoard* pSpark = NewTrailSpark(r, Vector3{m_vPosition.x, m_vPosition.y - 0.5f, m_vPosition.z});
    if (pSpark != nullptr) {
        if (rKind.bTrailColored) {
            pSpark->SetColor(rKind.dwTrailColor);
        }
        AddToEffectGroup(pSpark);
    }
    // Stamped even when no spark could be made, so unlike in KXSkillFire a failed piece is not
    // retried on the next frame.
    m_dwLastSpawnTime = uNow;
    return 1;
}

int KXSkillDoubleSwing::Draw() {
    if (m_fProgress < 0.05f) {
        return 1;
    }
    KXMesh* pMesh = GetSkillMesh(m_nMesh);
    if (pMesh == nullptr || g_pRenderDevice == nullptr) {
        return 0;
    }
    EnterSkillMeshStates();
    const SwingKind& rKind = SwingOf(m_nKind);
    if (rKind.bScaled) {
        pMesh->m_fScaleXZ = rKind.fScaleXZ;
        pMesh->m_fScaleY = rKind.fScaleY;
    }
    // Kind 3 has no blade and no trail, just its glows and shade. DrawSkillMesh would render the
    // mesh as well, so the states are handled here.
    if (m_nKind != 3) {
        pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, m_fYaw, m_fSpin, kPi / 2.0f, 0, 0);
    }
    if (KXShade* pShade = m_pShade.Get()) {
        pShade->DrawMesh();
    }
    LeaveSkillMeshStates();
    return 1;
}

// ---- ice spear ----

KXSkillIceSpear::KXSkillIceSpear(SkillFlight flight) : m_vFrom(flight.vFrom), m_vTo(flight.vTo) {
    m_nKind = flight.nKind;
    m_dwDuration = FlightDuration(Vector3Distance(m_vTo, m_vFrom), 100);
    m_vPosition = m_vFrom;
    PlaySkillSound(154);
    // The spear owns this shade and draws it itself; it does not join the effect group, so the
    // destructor frees it.
    m_pShade.reset(new (std::nothrow) KXShade(4, kShadeTexture, 1.0f));
    if (m_pShade != nullptr) {
        m_pShade->SetColor(0x33333344);
        m_pShade->m_nBlendMode = 1;
    }
    m_pLink = flight.pOwner;
    PlaySkillSound(160);
}

KXSkillIceSpear::~KXSkillIceSpear() {
    m_pShade.reset();
    if (g_bReducedEffects == 0) {
        const Vector3 v{m_vPosition.x, m_vPosition.y - 1.0f, m_vPosition.z};
        AddToEffectGroup(new (std::nothrow) KXSkillFreezeBlade(v, 1, 0, 0));
    }
}

int KXSkillIceSpear::UpdateVisibility() {
    return UpdateMeshVisibility(kSpearMesh);
}

int KXSkillIceSpear::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    KXMesh* pMesh = GetSkillMesh(kSpearMesh);
    if (UpdateVisibility() == 0) {
        return 0;
    }
    if (pMesh != nullptr) {
        PaintSkillMesh(pMesh, 0xFFFFFFFF, 19);
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    ReleaseOwnerAfter(0.5f);
    Vector3 vOwner;
    if (m_pLink != nullptr && GetOwnerPoint(m_pLink, 1.0f, &vOwner)) {
        m_vTo = vOwner;
    }
    m_fYaw = FlightYaw(m_vFrom, m_vTo);
    // Returning before the interpolation leaves m_vPosition at the last point short of the end,
    // and the destructor places the freeze one unit below that point.
    if (m_fProgress >= 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    m_vPosition = Lerp(m_vFrom, m_vTo, m_fProgress);
    if (m_pShade != nullptr) {
        m_pShade->SetPosition(m_vPosition.x, m_vPosition.z);
    }
    return 1;
}

int KXSkillIceSpear::Draw() {
    if (m_fProgress < 0.05f) {
        return 1;
    }
    KXMesh* pMesh = GetSkillMesh(kSpearMesh);
    if (pMesh == nullptr) {
        return 1;
    }
    DrawSkillMesh(pMesh, m_fYaw, 0.0f, kPi / 2.0f, m_pShade.get());
    return 1;
}

// ---- magic bolt ----

KXSkillMagicArrow::KXSkillMagicArrow(SkillFlight flight) : m_vFrom(flight.vFrom), m_vTo(flight.vTo) {
    m_vPosition = m_vFrom;
    m_nKind = flight.nKind;
    const BoltKind& rKind = BoltOf(m_nKind);
    m_dwMeshColor = rKind.dwMeshColor;
    m_dwTrailColor = rKind.dwTrailColor;
    // A factor of 0 selects the fixed time, so kinds 3 and 4 take 4000 ms over any distance.
    m_dwDuration = rKind.uFactor != 0 ? FlightDuration(Vector3Distance(m_vTo, m_vFrom), rKind.uFactor) : rKind.uFixed;
    // The sound number also decides the shade: kinds 3, 4 and 5 have neither, so m_pShade stays
    // null and is tested before use.
    if (rKind.nSound != 0) {
        m_pShade.reset(new (std::nothrow) KXShade(4, kShadeTexture, 1.0f));
        if (m_pShade != nullptr) {
            m_pShade->SetColor(m_dwTrailColor);
            m_pShade->m_nBlendMode = 1;
        }
        PlaySkillSound(rKind.nSound);
    }
    m_pMesh.reset(new (std::nothrow) KXEffectMesh(rKind.nMesh, m_dwMeshColor, 0.0f, 1));
    if (m_pMesh != nullptr) {
        m_pMesh->m_fScaleX = rKind.fScale;
        m_pMesh->m_fScaleY = rKind.fScale;
        if (m_nKind == 3 || m_nKind == 4) {
            m_pMesh->m_nBlendMode = 0;
            m_pMesh->m_nScrollMode = 0;
            m_pMesh->m_fScaleX = 1.0f;
            m_pMesh->m_fScaleY = 1.0f;
        }
    }
    m_pLink = flight.pOwner;
}

KXSkillMagicArrow::~KXSkillMagicArrow() {
    m_pShade.reset();
    m_pMesh.reset();
    // Reduced effects drop the closing sound along with the visible pieces.
    if (g_bReducedEffects != 0) {
        return;
    }
    if (m_nKind == 0) {
        // Eight frames of 111 ms make 888 ms, so the burst plays through once.
        auto* pBurst = new (std::nothrow) KXEffectBillBoard(71, 888, 1.5f, 1.5f, 1.5f, 0.0f, 8, 111);
        if (pBurst != nullptr) {
            pBurst->m_nBlendMode = 1;
            pBurst->m_nColorMode = 0;
            pBurst->m_vPosition = Vector3{m_vTo.x, m_vTo.y - 0.5f, m_vTo.z};
            AddToEffectGroup(pBurst);
        }
        auto* pShade = new (std::nothrow) KXShade(4, kShadeTexture, 1.0f);
        if (pShade != nullptr) {
            pShade->SetColor(m_dwTrailColor);
            pShade->m_nBlendMode = 1;
            pShade->SetPosition(m_vTo.x, m_vTo.z);
            pShade->m_nLifeTime = 1500;
            AddToEffectGroup(pShade);
        }
    } else if (m_nKind == 1) {
        AddToEffectGroup(new (std::nothrow) KXSkillExplosion2(m_vTo, 0, 1.0f, 180, 0x44444444));
    } else if (m_nKind == 2) {
        AddToEffectGroup(new (std::nothrow) KXSkillExplosion2(m_vTo, 2, 1.0f, 180, 0x00004488));
    }
    // Kind 5 is silent at launch and leaves no piece behind, yet it gets this closing sound.
    if (m_nKind != 3 && m_nKind != 4) {
        PlaySkillSound(154);
    }
}

int KXSkillMagicArrow::UpdateVisibility() {
    m_fRadius = 1.0f;
    return KXEffect::UpdateVisibility();
}

int KXSkillMagicArrow::FrameUpdate(uint32_t) {
    if (m_pMesh == nullptr || UpdateVisibility() == 0) {
        return 0;
    }
    const uint32_t uNow = EffectNow();
    const BoltKind& rKind = BoltOf(m_nKind);
    // Kind 0 steps through textures 20 to 25: at 1000 ms the remainder by 240 is 40, and 40 / 40
    // gives texture 21.
    m_pMesh->m_nTexture = rKind.nTexBase + int32_t((uNow % rKind.uPeriod) / rKind.uStep);
    // The difference is signed here, unlike in SkillProgress: a clock 10 ms behind the start gives
    // a small negative progress instead of a huge one, so the bolt waits and is not ended.
    m_fProgress = float(int32_t(uNow - m_dwStartTime)) / float(m_dwDuration);
    ReleaseOwnerAfter(0.3f);
    Vector3 vOwner;
    if (m_pLink != nullptr && GetOwnerPoint(m_pLink, 1.0f, &vOwner)) {
        m_vTo = vOwner;
    }
    m_fYaw = FlightYaw(m_vFrom, m_vTo);
    if (m_fProgress >= 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    const float p = m_fProgress;
    m_vPosition = Lerp(m_vFrom, m_vTo, p);
    if (m_nKind == 3) {
        // Two full waves, one unit to either side along x: the sine is 1 at progress 0.125 and
        // back to 0 at 0.5 and 1.0, so the sway closes on the end point.
        m_vPosition.x += std::sin(4.0f * kPi * p);
    }
    if (m_pShade != nullptr) {
        m_pShade->SetPosition(m_vPosition.x, m_vPosition.z);
    }
    // With several bolts in the air, the first one updated after more than 30 ms takes the slot
    // and stamps it, and the others leave no trail until the next slot.
    if (uNow - g_dwLastMagicArrowTrailTime > 30) {
        const Vector3& v = m_vPosition;
        if (m_nKind == 0) {
            for (int n = 0; n < 3; ++n) {
                // The same r sets size and offset, so larger sparks lie further out: r = 4 gives a
                // size of 1.1 and an offset of 0.4.
                const int32_t r = CoreRand() % 5;
                const float fOff = 0.1f * float(r);
                KXEffectBillBoard* pSpark = NewTrailSpark(r, Vector3{v.x + fOff, v.y - 1.0f, v.z + fOff});
                if (pSpark != nullptr) {
                    pSpark->SetColor(m_dwTrailColor);
                    AddToEffectGroup(pSpark);
                }
            }
        } else if (m_nKind == 1 || m_nKind == 2 || m_nKind == 5) {
            const KXScene* pScene = GetCurrentKXScene();
            // Cell heights are tenths of a unit, so 25 means 2.5. The fire is set on the ground
            // under the bolt, not at the bolt's height; without a scene the ground counts as 0.
            const float fGround = pScene != nullptr ? float(pScene->GetCellHeight(v.x, v.z)) * 0.1f : 0.0f;
            const Vector3 vFire{v.x, fGround + 0.4f, v.z};
            if (m_nKind == 2) {
                AddToEffectGroup(new (std::nothrow) KXSkillFire(vFire, 6, nullptr, 0x00004488, 0x00004488));
            } else if (m_nKind == 5) {
                AddToEffectGroup(new (std::nothrow) KXSkillFire(vFire, 6, nullptr, 0x00112211, 0x00112211));
            } else {
                AddToEffectGroup(new (std::nothrow) KXSkillFire(vFire, 3, nullptr, 0x44444444, 0x22331100));
            }
        }
        // For kinds 0, 1, 2 and 5 the mesh takes over the position in this slot, while m_vPosition
        // and the shade move on every updated frame.
        m_pMesh->m_fYaw = m_fYaw;
        m_pMesh->m_vPosition = m_vPosition;
        m_pMesh->FrameUpdate(uNow);
        g_dwLastMagicArrowTrailTime = uNow;
    }
    if (m_nKind == 3 || m_nKind == 4) {
        // These two kinds move their mesh on every updated frame without waiting for the trail
        // slot, and turned half round; this yaw replaces the one set in the slot.
        m_pMesh->m_fYaw = m_fYaw + kPi;
        m_pMesh->m_vPosition = m_vPosition;
        m_pMesh->FrameUpdate(uNow);
    }
    return 1;
}

int KXSkillMagicArrow::Draw() {
    if (m_pMesh == nullptr) {
        return 0;
    }
    // The progress test also hides a bolt whose progress is still negative.
    if (m_fProgress < 0.05f || m_bInView != 1) {
        return 1;
    }
    m_pMesh->Draw();
    if (m_pShade != nullptr) {
        m_pShade->DrawMesh();
    }
    return 1;
}
