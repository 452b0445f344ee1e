// The water drops, the level-up burst and the charge and start glows.
#include "effects/effect_small.h"

#include <cmath>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/shade.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "world/kx_object.h"

namespace {

// Runs four effects that time themselves and add their child effects to the current effect group.
// The drops fall and are recycled around a fixed origin, while the level-up burst creates
// everything visible in its constructor and afterwards only waits to expire. The charge and start
// glows turn elapsed time into a progress value in FrameUpdate, and from it derive brightness,
// spin and position. Their Draw relies on the progress, spin and visibility left by that update,
// so an update has to come first.
constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kMeshKeepMs = 180000;
constexpr uint32_t kStartMeshUpdateKeepMs = 18000;
constexpr int32_t kBlockedCell = 127;
constexpr int32_t kCharacterTypeCode = 3;

// Takes ownership of a heap-allocated effect: without a group it is deleted at once. Callers
// therefore finish setting it up first and do not touch the pointer afterwards.
void AddToEffects(TreeNode* pEffect) {
    if (TreeNode* pGroup = CurrentEffectGroup()) {
        pGroup->AddChild(pEffect);
    } else {
        delete pEffect;
    }
}

bool CanDraw() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_pDevice != nullptr && g_pTextureManager != nullptr;
}

// Null when the manager, the camera or its focus is missing, and also when the focus is not a
// KXObject, so callers must test the result.
const KXObject* CameraFocus() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
}

// Being a KXHuman is not enough: the type code must match as well. A null node gives false,
// because dynamic_cast passes null through.
bool IsMountedCharacter(const TreeNode* pNode) {
    const auto* pHuman = dynamic_cast<const KXHuman*>(pNode);
    return pHuman != nullptr && pHuman->m_nTypeCode == kCharacterTypeCode && pHuman->m_bMounted != 0;
}

// The charge and start glows' states, entered in this order.
void EnterGlowStates() {
    // The device is used unchecked here; both Draw methods that call this run CanDraw first.
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    // Additive blending would add the fog colour to the screen along with the glow.
    p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    // With lighting off, the colours painted into the mesh vertices are used directly instead of a
    // lit material.
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
}

void LeaveAdditiveStates() {
    LeaveEffectDrawStates();
    g_pRenderDevice->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
}

// The fallback of 1.0 gives the visibility test a size while the mesh cannot be had.
float MeshRadius(int32_t nMesh) {
    const KXMesh* pMesh = GetEffectMesh(nMesh, 1);
    return pMesh != nullptr ? pMesh->m_fRadius : 1.0f;
}

// Expects 0 to 1, which the callers' absolute sine guarantees; 0.5 becomes 127 because the
// conversion cuts off the fraction.
uint32_t Grey(float f) {
    const int32_t n = int32_t(255.0f * f);
    return PackArgb(0, n, n, n);
}

} // namespace

// ---- KXDrop ----

KXDrop::KXDrop(float fX, float fZ) : m_vOrigin{fX, fZ} {
    // One upright quad, 0.03 wide and 0.6 high around the origin, serves all the drops; Draw moves
    // it with a world matrix for each. The texture coordinates stay 0.02 inside the edges.
    static const float kCorners[4][2] = {{-0.015f, -0.3f}, {0.015f, -0.3f}, {0.015f, 0.3f}, {-0.015f, 0.3f}};
    static const float kUV[4][2] = {{0.02f, 0.02f}, {0.98f, 0.02f}, {0.98f, 0.98f}, {0.02f, 0.98f}};
    for (int k = 0; k < 4; ++k) {
        m_aVertices[k].m_vPosition = Vector3{kCorners[k][0], kCorners[k][1], 0.0f};
        m_aVertices[k].m_dwColor = 0x33333333;
        m_aVertices[k].m_fU = kUV[k][0];
        m_aVertices[k].m_fV = kUV[k][1];
    }
    for (int i = 0; i < kDropCount; ++i) {
        PlaceDrop(i);
        // PlaceDrop sets only x and z, so the height is chosen here, scattering the drops over 0
        // to 9 so that they do not land together.
        m_aDrops[i].y = float(CoreRand() % 10);
        const int32_t nSpeed = CoreRand() % 3;
        // The draws 0, 1 and 2 give speeds 0.24, 0.08 and 0.16; replacing the zero keeps a drop
        // from hanging still.
        m_aSpeeds[i] = nSpeed == 0 ? 0.24f : float(nSpeed) * 0.08f;
    }
}

KXDrop::~KXDrop() = default;

void KXDrop::PlaceDrop(int i) {
    const float r = float(CoreRand() % 5);
    const float r2 = float(CoreRand() % 5);
    // Steps of a quarter unit spread x from the origin to 1 above it, and z from 1 below the
    // origin up to it. The y of the two-component origin holds the world z. The drop's height is
    // left alone.
    m_aDrops[i].x = m_vOrigin.x + 1.0f - r / 4.0f;
    m_aDrops[i].z = m_vOrigin.y - r2 / 4.0f;
}

void KXDrop::Splash(const Vector3& vDrop) {
    auto* pSplash = new KXEffectBillBoard2(10, 700, 0.01f, 0.01f, 0.01f, 0.0008f, 0);
    pSplash->m_nBlendMode = 1;
    float h = 0.0f;
    if (g_pCurrentScene != nullptr) {
        const int32_t nCell = g_pCurrentScene->GetCellHeight(vDrop.x, vDrop.z);
        // A blocked cell's 127 is a marker rather than a height, so it counts as ground level 0.
        h = nCell == kBlockedCell ? 0.0f : float(nCell);
        float fWater = 0.0f;
        // Water replaces the cell height only when the scene reports some at this spot.
        if (g_pCurrentScene->GetWaterHeight(vDrop.x, vDrop.z, -100.0f, &fWater) == 1) {
            h = fWater + 0.25f;
        }
    }
    // Cell heights count in tenths of a world unit: a cell of 5 puts the splash at 0.75.
    pSplash->m_vPosition = Vector3{vDrop.x, h * 0.1f + 0.25f, vDrop.z};
    AddToEffects(pSplash);
    if (const KXObject* pFocus = CameraFocus()) {
        const float dx = pFocus->m_afPosition[0] - vDrop.x;
        const float dz = pFocus->m_afPosition[2] - vDrop.z;
        // The distance is measured on the ground plane, so a height difference does not silence
        // the splash.
        if (std::sqrt(dx * dx + dz * dz) < 4.0f) {
            PlaySoundById(kDropSplashSound, 0, 0);
        }
    }
}

int KXDrop::FrameUpdate(uint32_t uTime) {
    if (m_bInView == 0) {
        return 1;
    }
    if (!m_bStarted) {
        m_bStarted = true;
        m_nLastTime = uTime;
        return 1;
    }
    // A 16 ms frame gives a step of 1.6, and a drop of speed 0.24 then falls 0.24 x 1.6 x 0.5 =
    // 0.192. The unsigned difference stays right when the clock wraps.
    const float fStep = float(uTime - m_nLastTime) * 0.1f;
    for (int i = 0; i < kDropCount; ++i) {
        Vector3& rDrop = m_aDrops[i];
        if (rDrop.y <= 0.0f) {
            // On average one landing in five makes a splash.
            if (CoreRand() % 5 == 0) {
                Splash(rDrop);
            }
            // Without a focus object the drop waits below the ground and tries the splash again.
            if (const KXObject* pFocus = CameraFocus()) {
                // Only the new height comes from the focus object; PlaceDrop keeps the drop around
                // its own origin.
                rDrop.y = pFocus->m_afPosition[1] + 10.0f;
                PlaceDrop(i);
            }
        } else {
            rDrop.y -= m_aSpeeds[i] * fStep * 0.5f;
        }
    }
    m_nLastTime = uTime;
    return 1;
}

int KXDrop::Draw() {
    if (!CanDraw()) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    EnterEffectDrawStates(true);
    p->SetTexture(0, g_pTextureManager->GetEffectTexture(9, 5000));
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    for (const Vector3& rDrop : m_aDrops) {
        plat::D3DXMATRIX m;
        plat::D3DXMatrixTranslation(&m, rDrop.x, rDrop.y, rDrop.z);
        p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &m);
        p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, m_aVertices, sizeof(EffectVertex));
    }
    LeaveAdditiveStates();
    return 1;
}

// ---- KXEffectLevelUp ----

KXEffectLevelUp::KXEffectLevelUp(float fX, float fY, float fZ, int32_t nKind)
    : m_nStartTime(EffectNow()), m_nKind(nKind) {
    m_vPosition = Vector3{fX, fY, fZ};
    // The first colour of a row tints the pillars and the inner ring, the second the shade. Kind 4
    // reads row 1 and kind -1 reads row 2.
    static const uint32_t kColors[3][2] = {
        {0xFF558833, 0xFF335511}, {0xFF666600, 0xFF333300}, {0xFF665566, 0xFF332833}};
    static const int32_t kPillarTexture[3] = {54, 122, 122};
    static const int32_t kInnerTexture[3] = {55, 56, 56};
    // A negative kind would index before the tables.
    const int k = ((nKind % 3) + 3) % 3;
    const uint32_t c1 = kColors[k][0];
    const uint32_t c2 = kColors[k][1];
    // Reduced effects drop the sparks and pillars; the two rings and the shade below are still
    // made.
    if (g_bReducedEffects == 0) {
        if (k != 0) {
            for (int i = 0; i < 8; ++i) {
                const float s = i % 2 == 0 ? 0.1f : 0.2f;
                auto* pSpark = new KXEffectBillBoard(56, 2000 + 300 * i, s, s, s, 0.0f, 1, 80);
                pSpark->m_nBlendMode = 1;
                pSpark->m_nMotion = 3;
                pSpark->m_fMoveX = 0.5f;
                pSpark->m_fMoveY = 1.5f;
                // The remainder minus 3 runs from -3 to 1, so the sparks scatter from -0.6 to 0.2
                // around the point.
                const float dz = float(CoreRand() % 5 - 3) * 0.2f;
                const float dx = float(CoreRand() % 5 - 3) * 0.2f;
                pSpark->m_vBase = Vector3{fX + dx, fY + 0.3f, fZ + dz};
                pSpark->m_vPosition = pSpark->m_vBase;
                pSpark->SetColor(k == 1 ? 0xFFFFFF00 : 0xFFFFEEFF);
                AddToEffects(pSpark);
            }
        }
        static const float kAx[4] = {-2.0f, 0.0f, -1.0f, -1.0f};
        static const float kAz[4] = {0.0f, -1.0f, 0.0f, -1.0f};
        for (int i = 0; i < 4; ++i) {
            auto* pPillar = new KXEffectBillBoard(kPillarTexture[k], 1500 + 400 * i, 0.8f, 0.8f, 0.8f, 0.0f, 1, 80);
            // The table offsets are halved: the four pillars stand at (-1, 0), (0, -0.5), (-0.5,
            // 0) and (-0.5, -0.5) from the point in x and z.
            pPillar->m_vPosition = Vector3{fX + kAx[i] * 0.5f, fY - 1.0f, fZ + kAz[i] * 0.5f};
            pPillar->m_vBase = pPillar->m_vPosition;
            pPillar->m_vGrowth.y = 0.002f + 0.001f * float(i);
            pPillar->m_nBlendMode = 1;
            pPillar->m_bLiftHalfHeight = 1;
            pPillar->SetColor(c1);
            AddToEffects(pPillar);
        }
    }
    auto* pInner = new KXEffectBillBoard2(kInnerTexture[k], 2000, 0.01f, 0.01f, 0.01f, 0.002f, 0);
    pInner->m_nBlendMode = 1;
    pInner->m_vPosition = Vector3{fX, fY + 0.1f, fZ};
    pInner->SetColor(c1);
    AddToEffects(pInner);
    auto* pOuter = new KXEffectBillBoard2(2, 2000, 2.0f, 2.0f, 2.0f, 0.0f, 0);
    pOuter->m_nBlendMode = 1;
    pOuter->m_vPosition = Vector3{fX, fY + 0.3f, fZ};
    pOuter->SetColor(0xFF555555);
    AddToEffects(pOuter);
    auto* pShade = new KXShade(4, 7, 1.0f);
    pShade->SetColor(c2);
    pShade->m_nBlendMode = 1;
    pShade->SetPosition(fX, fZ);
    pShade->m_nLifeTime = 3000;
    AddToEffects(pShade);
}

KXEffectLevelUp::~KXEffectLevelUp() = default;

int KXEffectLevelUp::FrameUpdate(uint32_t) {
    // The time passed in is ignored because the start stamp came from EffectNow, and both must be
    // on the same clock.
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    // Expiry removes only this node; the sparks, pillars, rings and shade belong to the effect
    // group and end on their own.
    if (float(uNow - m_nStartTime) / float(m_nDuration) > 1.0f) {
        MarkEffectDead(this);
    }
    return 1;
}

// ---- KXEffectCharge ----

KXEffectCharge::KXEffectCharge(TreeNode* pOwner, int32_t nKind, uint32_t dwArgb)
    : m_nStartTime(EffectNow()), m_nKind(nKind) {
    m_pLink = pOwner;
    // An owner that is null or not a KXObject leaves the position at its default until an update
    // finds one.
    if (const auto* pObject = dynamic_cast<const KXObject*>(pOwner)) {
        m_vPosition = Vector3{pObject->m_afPosition[0], pObject->m_afPosition[1], pObject->m_afPosition[2]};
    }
    if (nKind == 2) {
        // A draw of 10 puts the start 3000 ms ahead. The first update then sees a huge unsigned
        // difference, takes the cycle as finished and restarts it at the current time.
        m_nStartTime += 300u * uint32_t(CoreRand() % 32768);
    }
    m_nSeed = CoreRand();
    SetColor(dwArgb);
}

KXEffectCharge::~KXEffectCharge() = default;

void KXEffectCharge::SetColor(uint32_t dwArgb) {
    m_nAlpha = int32_t(dwArgb >> 24 & 0xFF);
    m_nRed = int32_t(dwArgb >> 16 & 0xFF);
    m_nGreen = int32_t(dwArgb >> 8 & 0xFF);
    m_nBlue = int32_t(dwArgb & 0xFF);
}

int KXEffectCharge::UpdateVisibility() {
    // The radius is refreshed before the base class's check, so a mesh that becomes available
    // later replaces the fallback size.
    m_fRadius = MeshRadius(kChargeInnerMesh);
    return KXEffect::UpdateVisibility();
}

int KXEffectCharge::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    // A period of zero skips the division and leaves the progress as it was.
    if (m_nPeriod != 0) {
        // Unsigned on purpose: a start still ahead counts as a finished cycle.
        m_fProgress = float(uNow - m_nStartTime) / float(m_nPeriod);
    }
    if (m_fProgress <= 1.0f) {
        // Brightness climbs from 0 to 1 at half the period and returns to 0, so the glow starts
        // and ends black, which adds nothing to the screen.
        const float f = std::fabs(std::sin(m_fProgress * kPi));
        const float fLift = m_nKind == 3 ? f : 0.0f;
        Vector3 vOwner;
        // Starting again from the owner's position keeps this frame's lift from piling onto the
        // last one's.
        if (GetOwnerPosition(m_pLink, &vOwner)) {
            m_vPosition = vOwner;
            m_vPosition.y += fLift;
        }
        KXMesh* pInner = GetManagedMesh(kChargeInnerMesh, 1, kMeshKeepMs);
        if (pInner == nullptr) {
            return 0;
        }
        // Each channel is scaled by the brightness: a red of 200 at half brightness is painted as
        // 100.
        const uint32_t dwColor =
            PackArgb(0, int32_t(float(m_nRed) * f), int32_t(float(m_nGreen) * f), int32_t(float(m_nBlue) * f));
        PaintMeshVertices(pInner, dwColor);
        if (KXMesh* pOuter = GetManagedMesh(kChargeOuterMesh, 1, kMeshKeepMs)) {
            PaintMeshVertices(pOuter, dwColor);
            pOuter->m_aTextureIndex[0] = m_nKind != 0 ? 99 : 57;
        }
        if (m_nKind == 1) {
            m_vPosition.y += m_fProgress;
        }
        // The sine of a quarter wave makes three full turns that slow down towards the end. The
        // seed and start time add a phase of 0 to 0.9 radians, so glows started together need not
        // line up.
        m_fSpin = std::fabs(std::sin(m_fProgress * kPi / 2.0f)) * kPi * 6.0f +
                  float((uint32_t(m_nSeed) + m_nStartTime) % 10u) / 10.0f;
    } else if (m_nKind == 2) {
        // Kind 2 repeats instead of dying; only the start moves here, and the next update computes
        // the new progress.
        m_nStartTime = StampNotZero(uNow);
    } else {
        MarkEffectDead(this);
    }
    return 1;
}

int KXEffectCharge::Draw() {
    if (g_bReducedEffects == 1 || m_fProgress < 0.05f || m_bInView != 1 || !CanDraw()) {
        return 1;
    }
    KXMesh* apMesh[2] = {GetEffectMesh(kChargeInnerMesh, 1), GetEffectMesh(kChargeOuterMesh, 1)};
    EnterGlowStates();
    const auto* pOwner = dynamic_cast<const KXObject*>(m_pLink);
    // Glows on a character are 1.8 times as wide: kind 3 gets 1.4 x 1.8 = 2.52, the other kinds
    // 1.44.
    const float a = pOwner != nullptr && pOwner->m_nTypeCode == kCharacterTypeCode ? 1.8f : 1.0f;
    for (KXMesh* pMesh : apMesh) {
        if (pMesh == nullptr) {
            continue;
        }
        // Scale and texture are set just before rendering because another glow may have left its
        // own values on the same mesh.
        pMesh->m_fScaleXZ = (m_nKind == 3 ? 1.4f : 0.8f) * a;
        pMesh->m_aTextureIndex[0] = m_nKind != 0 ? 99 : 57;
        pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, -m_fSpin, 0.0f, kPi / 2.0f, 0, 0);
    }
    LeaveAdditiveStates();
    return 1;
}

// ---- KXEffectStart ----

int32_t StartEffectTexture(int32_t nKind) {
    switch (nKind) {
    case 0:
    case 4:
        return 51;
    case 1:
        return 52;
    case 2:
        return 54;
    case 3:
        return 20;
    case 5:
        return 152;
    default:
        // Kinds without a fixed entry count on from 51, so kind 6 gives 57.
        return nKind + 51;
    }
}

KXEffectStart::KXEffectStart(float fX, float fY, float fZ, int32_t nKind, TreeNode* pOwner)
    : m_nStartTime(EffectNow()), m_nLifeTime(nKind == 4 ? 0 : 3000), m_nKind(nKind) {
    m_vPosition = Vector3{fX, fY, fZ};
    m_pLink = pOwner;
    // The ring is a separate node in the effect group and does not follow the owner.
    if (nKind == 0) {
        auto* pRing = new KXEffectBillBoard2(1, 2000, 0.5f, 0.5f, 0.5f, 0.002f, 0);
        pRing->m_nBlendMode = 1;
        pRing->m_vPosition = Vector3{fX, fY + 0.05f, fZ};
        AddToEffects(pRing);
    }
}

KXEffectStart::~KXEffectStart() = default;

int KXEffectStart::UpdateVisibility() {
    m_fRadius = MeshRadius(kStartEffectMesh);
    return KXEffect::UpdateVisibility();
}

int KXEffectStart::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    // A lifetime of zero, given to kind 4, means an endless glow that loops every 2000 ms: 5000 ms
    // after the start the progress is 0.5. It never reaches 1, so the expiry below applies only to
    // timed glows.
    m_fProgress = m_nLifeTime != 0 ? float(uNow - m_nStartTime) / float(m_nLifeTime)
                                   : float((uNow - m_nStartTime) % 2000u) / 2000.0f;
    if (m_fProgress <= 1.0f) {
        const float f = std::fabs(std::sin(m_fProgress * kPi));
        if (KXMesh* pMesh = GetManagedMesh(kStartEffectMesh, 1, kStartMeshUpdateKeepMs)) {
            PaintMeshVertices(pMesh, Grey(f));
            float s = f * 0.5f + 0.5f;
            switch (m_nKind) {
            case 1:
                // Kind 1 widens steadily from 0.2 to 0.9 instead of swelling and shrinking with
                // the brightness.
                s = m_fProgress * 0.7f + 0.2f;
                break;
            case 4:
                // Kind 4 pulses between 0.7 and 1.0, or up to 1.39 around a mounted character.
                s = f * (IsMountedCharacter(m_pLink) ? 0.69f : 0.3f) + 0.7f;
                break;
            default:
                break;
            }
            if (m_nKind == 5) {
                pMesh->m_fScaleXZ = f * 0.5f + 0.3f;
                pMesh->m_fScaleY = f * 0.9f + 0.5f;
            } else {
                pMesh->m_fScaleXZ = s;
                pMesh->m_fScaleY = s;
            }
        }
        m_fSpin = m_fProgress * kPi;
        if (const auto* pOwner = dynamic_cast<const KXObject*>(m_pLink)) {
            m_vPosition = Vector3{pOwner->m_afPosition[0], pOwner->m_afPosition[1], pOwner->m_afPosition[2]};
        }
    } else if (m_nLifeTime != 0) {
        MarkEffectDead(this);
    }
    return 1;
}

int KXEffectStart::Draw() {
    // The first 5 percent is not drawn, 150 ms of a 3000 ms life, when the brightness is still
    // below 16 percent.
    if (g_bReducedEffects == 1 || m_fProgress < 0.05f || m_bInView != 1 || !CanDraw()) {
        return 1;
    }
    KXMesh* pMesh = GetEffectMesh(kStartEffectMesh, 1);
    if (pMesh == nullptr) {
        return 1;
    }
    EnterGlowStates();
    pMesh->m_aTextureIndex[0] = StartEffectTexture(m_nKind);
    pMesh->m_fScaleY = 1.0f;
    // Kinds outside 0 to 5 are drawn without the half turn that the others make over their life.
    const float fYaw = m_nKind >= 0 && m_nKind <= 5 ? m_fSpin : 0.0f;
    pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, fYaw, 0.0f, kPi / 2.0f, 0, 0);
    LeaveAdditiveStates();
    return 1;
}
