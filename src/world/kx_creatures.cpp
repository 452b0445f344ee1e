// The ambient creatures. Nothing of the placed creatures' motion is carried from frame to frame: every
// update recomputes the position from the clock, the anchor and the numbers drawn at construction.
#include "world/kx_creatures.h"

#include <cmath>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/object_phase.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "render/render_device.h"
#include "scenes/scene.h"

using namespace plat;

namespace {

constexpr float kPi = 3.14159265358979f;
// Stands for "no sea here": KXFloat takes over a surface height only when it is greater than this.
constexpr float kNoSea = -100.0f;

// Needs both the wrapper and its device, so SetState does nothing while either is absent.
RenderDevice* Render() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_pDevice != nullptr ? g_pRenderDevice : nullptr;
}

void SetState(D3DRENDERSTATETYPE eState, uint32_t uValue) {
    if (RenderDevice* p = Render()) {
        p->SetRenderState(eState, static_cast<int32_t>(uValue));
    }
}

bool Is32Bit() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_uColorDepth == 32;
}

D3DXCOLOR GroundColour(float fX, float fZ) {
    const KXScene* pScene = GetCurrentKXScene();
    return pScene != nullptr ? pScene->GetGroundColor(fX, fZ) : D3DXCOLOR{1.0f, 1.0f, 1.0f, 1.0f};
}

float SeaSurface(float fX, float fZ) {
    const KXScene* pScene = GetCurrentKXScene();
    return pScene != nullptr ? pScene->GetSeaSurface(fX, fZ, nullptr) : kNoSea;
}

D3DCOLORVALUE LightColour() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_LightColor0 : D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
}

D3DCOLORVALUE AmbientColour() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_SceneAmbient : D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
}

// The butterfly's and the fish's emissive: 0.4 of the ambient channel and 0.4 of the diffuse red.
void SetCreatureEmissive(D3DMATERIAL9& rMat) {
    const D3DCOLORVALUE g = AmbientColour();
    // Reads the diffuse red, so the caller must fill Diffuse first. That share goes to all three
    // channels: red 1.0 with ambient 0.5 gives 0.2 + 0.4 = 0.6.
    const float fRed = 0.4f * rMat.Diffuse.r;
    rMat.Emissive = {0.4f * g.r + fRed, 0.4f * g.g + fRed, 0.4f * g.b + fRed, rMat.Emissive.a};
}

void LightAndAnimate(SkinnedModel& rModel, const D3DMATERIAL9& rMat) {
    rModel.SetMaterial(rMat);
    rModel.UpdateAnimation();
}

KXCamera* Camera() {
    return g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
}

// The object is a Tracked one although the return type is its base, which is what makes the
// static_cast in KXFloat::InitObject valid. Without an effect group the caller's pointer is the
// only hold on it.
KXEffectBillBoard2* MakeFloatQuad(int32_t nTexture, float fSize, float fGrowth, int32_t nBlend) {
    auto* p = new Tracked<KXEffectBillBoard2>(nTexture, 0, fSize, fSize, fSize, fGrowth, 0);
    p->m_nBlendMode = nBlend;
    if (TreeNode* pGroup = CurrentEffectGroup()) {
        pGroup->AddChild(p);
    }
    return p;
}

} // namespace

// ---- KXButterFly ----

KXButterFly::KXButterFly(int32_t nTypeCode, int32_t nKind, KXHuman* pFollow) {
    // One draw decides pattern, speed and radius together, so they are not independent: n = 50
    // gives pattern 2, speed 6.0 and radius 2.7. Over 0 to 99 the speed runs from 1.0 to 10.9 and
    // the radius from 0.2 to 5.15.
    const int32_t n = CoreRand() % 100;
    m_nType = nTypeCode;
    m_nPattern = n % 3;
    m_nKind = nKind;
    m_nModelType = 69;
    // Type code 7 overrides the drawn pattern with 3, the circling one in FrameUpdate, and its
    // model 24 is also the one that makes a sound there.
    if (nTypeCode == 7) {
        m_nModelType = 24;
        m_nPattern = 3;
    }
    m_pLink = pFollow;
    // Kept for a kind outside 0 to 3.
    int32_t nVariant = 6;
    switch (nKind) {
    case 0:
        nVariant = CoreRand() % 3;
        break;
    case 1:
        nVariant = 3 + CoreRand() % 2;
        break;
    case 2:
        nVariant = 2;
        break;
    case 3:
        nVariant = 5;
        break;
    default:
        break;
    }
    m_aParts[0].m_wPicture = static_cast<uint16_t>(nVariant);
    m_fSpeed = 0.1f * static_cast<float>(n) + 1.0f;
    m_fOrbitRadius = 0.05f * static_cast<float>(n) + 0.2f;
}

SkinnedModel* KXButterFly::MakeModel() {
    return new SkinnedModel(m_aParts, m_aTint, m_nModelType, 0, nullptr, 0, 0, 0);
}

int32_t KXButterFly::InitObject() {
    // A second call keeps the existing model and its settings.
    if (m_pModel != nullptr) {
        return 1;
    }
    m_pModel = MakeModel();
    m_pModel->m_pOwnerObject = this;
    m_pModel->Build();
    float fScale = 0.5f;
    int32_t nFrame = 15;
    if (m_nKind == 1) {
        // Kind 1 drew picture 3 or 4 in the constructor, and the two are shown at different sizes.
        fScale = m_aParts[0].m_wPicture == 3 ? 1.0f : 0.69f;
        nFrame = 10;
    } else if (m_nKind == 2) {
        fScale = 0.2f;
        nFrame = 4;
    } else if (m_nKind == 3) {
        nFrame = 8;
    }
    m_pModel->m_vScale = Vector3{fScale, fScale, fScale};
    m_pModel->m_nFrameTime = nFrame;
    return 1;
}

void KXButterFly::SetPosition(float fX, float fHeight, float fZ) {
    // FrameUpdate moves the object through ApplyPosition, not through this method, so the anchor
    // stays put while the butterfly flies. Calling this again also restarts the flight from time
    // 0.
    ApplyPosition(fX, fHeight, fZ);
    m_vAnchor = Vector3{fX, fHeight, fZ};
    m_dwAnchorTime = GetGameTimeNow();
}

void KXButterFly::RestoreDeviceObjects() {
    if (m_pModel == nullptr) {
        m_pModel = MakeModel();
        m_pModel->m_pOwnerObject = this;
    }
    m_pModel->Build();
}

void KXButterFly::InvalidateDeviceObjects() {
    if (m_pModel != nullptr) {
        // Only the meshes go; the model object stays, so RestoreDeviceObjects can build the same
        // one again.
        m_pModel->ReleaseMeshes();
    }
}

void KXButterFly::SetMotion(int32_t nMotion) {
    if (m_pModel != nullptr) {
        m_pModel->SetMotion(nMotion);
    }
}

int KXButterFly::FrameUpdate(uint32_t) {
    if (!IsInFirstActiveCells(m_nId) || m_pModel == nullptr) {
        // Draw relies on this flag, so it is cleared whenever the position is not updated.
        m_bInView = 0;
        return 0;
    }
    // Unsigned subtraction keeps the elapsed time right even when the clock wraps past zero.
    const uint32_t e = GetGameTimeNow() - m_dwAnchorTime;
    // Rises from 0 to 1 and falls back every 20 seconds: 5000 ms gives about 0.71, 10000 ms gives
    // 1. Patterns 0 to 2 are driven by it, so they fly out and return along the same path.
    const float l = std::fabs(std::sin(kPi * static_cast<float>(e % 20000) / 20000.0f));
    // A null link casts to null, and the flight then stays about the anchor.
    const auto* pFollow = dynamic_cast<const KXObject*>(m_pLink);
    Vector3 vBase = m_vAnchor;
    if (pFollow != nullptr) {
        vBase = Vector3{pFollow->m_fX, pFollow->m_fHeight + (m_nPattern < 2 ? 1.5f : 2.0f), pFollow->m_fZ};
    }
    const float r = m_fOrbitRadius;
    const float s = m_fSpeed;
    float fX = vBase.x;
    float fZ = vBase.z;
    switch (m_nPattern) {
    // Patterns 0 and 1 drift up to half the radius along one axis while weaving across the other,
    // with the axes swapped between them. A higher speed gives more weaves per drift, not a faster
    // drift.
    case 0:
        fX += l * r / 2.0f;
        fZ += std::sin(kPi * l * s) * r / 2.0f;
        break;
    case 1:
        fX += std::cos(kPi * l * s) * r / 2.0f;
        fZ += l * r / 2.0f;
        break;
    // A spiral, since distance and angle both grow with l: with r = 2.7 and l = 0.5 the angle is
    // half a turn and the x offset is -0.675.
    case 2:
        fX += l * std::cos(2.0f * kPi * l) * r / 2.0f;
        fZ += l * std::sin(2.0f * kPi * l) * r / 2.0f;
        break;
    default: {
        const float o = static_cast<float>(e % 7000) / 7000.0f;
        float fSigma = 1.0f;
        if (o < 0.01f && CoreRand() % 2 == 0) {
            fSigma = -1.0f;
        }
        const float fTheta = 2.0f * kPi * fSigma * o;
        // About a followed character the circle opens from nothing to half the radius over each
        // 7-second lap; about an anchor it keeps the full half radius.
        const float q = pFollow != nullptr ? o : 1.0f;
        fX += q * std::cos(fTheta) * r / 2.0f;
        fZ += q * std::sin(fTheta) * r / 2.0f;
        break;
    }
    }
    ApplyPosition(fX, vBase.y, fZ);
    // Out of view, the position has still been updated, but sound, lighting and animation are
    // skipped.
    if (UpdateVisibility() == 0) {
        return 1;
    }
    if (m_nModelType == 24 && g_pSoundManager != nullptr) {
        const KXCamera* pCamera = Camera();
        if (pCamera != nullptr) {
            const float dx = pCamera->m_afFocusPoint[0] - m_fX;
            const float dz = pCamera->m_afFocusPoint[1] - m_fZ;
            // The distance is taken from the camera's focus point, whose second number is z. A
            // sound already playing is left alone, so several butterflies close by don't keep
            // restarting it.
            if (std::sqrt(dx * dx + dz * dz) < 2.0f) {
                CSound* pSound = g_pSoundManager->GetSound(kButterflySound);
                if (pSound != nullptr && !pSound->IsPlaying()) {
                    pSound->Play(0, 0, 0, -1, 0);
                }
            }
        }
    }
    const D3DCOLORVALUE L = LightColour();
    D3DMATERIAL9 mat = m_pModel->m_Material;
    // The light only tints the model: a channel of 0.5 still gives 0.85, and darkness leaves 0.7.
    mat.Diffuse = {0.3f * L.r + 0.7f, 0.3f * L.g + 0.7f, 0.3f * L.b + 0.7f, 0.0f};
    mat.Ambient = {0.0f, 0.0f, 0.0f, mat.Ambient.a};
    mat.Specular = {1.0f, 1.0f, 1.0f, mat.Specular.a};
    SetCreatureEmissive(mat);
    LightAndAnimate(*m_pModel, mat);
    return 1;
}

int KXButterFly::Draw() {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    if (m_pModel == nullptr || m_bInView != 1) {
        return 1;
    }
    SetState(D3DRS_ALPHABLENDENABLE, TRUE);
    // The other kinds blend by alpha with the alpha test off. Depth writes go off as well, so
    // their see-through parts don't hide what is drawn later; kind 2 turns them back on for its
    // own model.
    if (m_nKind > 0) {
        SetState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        SetState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        SetState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
        SetState(D3DRS_ALPHATESTENABLE, FALSE);
        SetState(D3DRS_ZWRITEENABLE, FALSE);
        if (m_nKind == 2) {
            SetState(D3DRS_ZWRITEENABLE, TRUE);
        }
    }
    SetState(D3DRS_ALPHAREF, Is32Bit() ? 170 : 255);
    m_pModel->Render(0.0f, 1.0f, 0.0f);
    // Device states outlast this call, so kind 1 turns the alpha test and depth writes on again
    // for whatever draws next.
    if (m_nKind == 1) {
        SetState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        SetState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        SetState(D3DRS_ALPHATESTENABLE, TRUE);
        SetState(D3DRS_ZWRITEENABLE, TRUE);
    } else if (m_nKind == 2) {
        SetState(D3DRS_ZWRITEENABLE, FALSE);
    }
    return 1;
}

// ---- KXFish ----

KXFish::KXFish(int32_t nTypeCode, int32_t nKind) {
    m_nType = nTypeCode;
    m_nKind = nKind;
    m_nPattern = CoreRand() % 3;
    // Ten steps from 1.0 to 1.9; it sizes the model and also feeds the phase in FrameUpdate.
    m_fScale = static_cast<float>(CoreRand() % 10) * 0.1f + 1.0f;
    m_nModelType = 70;
    if (nKind == 0) {
        m_aParts[0].m_wMesh = static_cast<uint16_t>(CoreRand() % 3);
        m_aTint[0] = static_cast<uint8_t>(CoreRand() % 3 + 7);
    } else {
        // C++ remainder keeps the sign, so 3 is added before the second remainder: kind -1 gives
        // mesh 2, as does kind 5.
        m_aParts[0].m_wMesh = static_cast<uint16_t>(((nKind % 3) + 3) % 3);
        m_aTint[0] = static_cast<uint8_t>(nKind + 1);
    }
    m_fSpeed = static_cast<float>(CoreRand() % 10) * 0.1f + 0.7f;
    // Seven steps from 3.0 to 6.0.
    m_fOrbitRadius = static_cast<float>(CoreRand() % 7) * 0.5f + 3.0f;
}

int32_t KXFish::InitObject() {
    if (m_pModel != nullptr) {
        return 1;
    }
    m_pModel = new SkinnedModel(m_aParts, m_aTint, 70, 0, nullptr, 0, 0, 0);
    m_pModel->m_pOwnerObject = this;
    m_pModel->m_vScale = Vector3{m_fScale, m_fScale, m_fScale};
    m_pModel->m_nFrameTime = 30;
    m_pModel->Build();
    return 1;
}

void KXFish::SetPosition(float fX, float fHeight, float fZ) {
    ApplyPosition(fX, fHeight, fZ);
    // The path in FrameUpdate is computed about this point each time, so small errors don't add
    // up.
    m_vAnchor = Vector3{fX, fHeight, fZ};
    m_dwAnchorTime = GetGameTimeNow();
}

void KXFish::RestoreDeviceObjects() {
    if (m_pModel == nullptr) {
        m_pModel = new SkinnedModel(m_aParts, m_aTint, 70, 0, nullptr, 0, 0, 0);
        m_pModel->m_pOwnerObject = this;
    }
    m_pModel->Build();
}

void KXFish::InvalidateDeviceObjects() {
    if (m_pModel != nullptr) {
        m_pModel->ReleaseMeshes();
    }
}

void KXFish::SetMotion(int32_t nMotion) {
    if (m_pModel != nullptr) {
        m_pModel->SetMotion(nMotion);
    }
}

int KXFish::FrameUpdate(uint32_t) {
    if (m_pModel == nullptr) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    const float r = m_fOrbitRadius;
    const float s = m_fSpeed;
    // A shift made from the fish's own numbers, so that fish placed together don't swim in step.
    // Leaving out the GetObjectPhase term, radius 3, speed 1, mesh 1, scale 1 and pattern 1 give
    // 36 + 12 + 10 + 10 + 5 = 73.
    const float fPhase = 12.0f * r + 12.0f * s + 20.0f * static_cast<float>(GetObjectPhase(this, 100)) +
                         10.0f * static_cast<float>(m_aParts[0].m_wMesh) + 10.0f * m_fScale +
                         5.0f * static_cast<float>(m_nPattern);
    const uint32_t uPhase = static_cast<uint32_t>(static_cast<int32_t>(fPhase));
    const float fP = static_cast<float>(uPhase);
    // The shift enters here as milliseconds and below as an angle of 0.05 radians a unit, so 73
    // also turns the path by 3.65 radians. w makes one full swing between -1 and 1 in 40 seconds.
    const float w = std::sin(2.0f * kPi * static_cast<float>((uNow + uPhase - m_dwAnchorTime) % 40000) / 40000.0f);
    float fX = m_vAnchor.x;
    float fZ = m_vAnchor.z;
    switch (m_nPattern) {
    // Patterns 0 and 1 stay within 0.4 of the radius in x and 0.3 in z: a radius of 4 reaches 1.6
    // and 1.2 from the anchor.
    case 0:
        fX += 0.4f * r * w;
        fZ += 0.3f * r * std::sin(kPi * w * s + 0.05f * fP);
        break;
    case 1:
        fX += 0.4f * r * std::cos(kPi * w * s + 0.05f * fP);
        fZ += 0.3f * r * w;
        break;
    // Runs round a small circle of a tenth of the radius, one full turn each way as w goes from 0
    // to 1 and on to -1.
    default:
        fX += 0.1f * r * std::cos(2.0f * kPi * w + 0.05f * fP);
        fZ += 0.1f * r * std::sin(2.0f * kPi * w + 0.05f * fP);
        break;
    }
    ApplyAngle(0.0f, std::atan2(fX, fZ), 0.0f);
    ApplyPosition(fX, m_fHeight, fZ);
    if (UpdateVisibility() == 1) {
        const D3DCOLORVALUE L = LightColour();
        const D3DXCOLOR c = GroundColour(m_fX, m_fZ);
        D3DMATERIAL9 mat = m_pModel->m_Material;
        // Mixes the ground's colour with the light: ground 0.5 under light 1.0 gives 0.6. It must
        // come before SetCreatureEmissive, which reads the red.
        mat.Diffuse = {0.2f * c.r + 0.5f * L.r, 0.2f * c.g + 0.5f * L.g, 0.2f * c.b + 0.5f * L.b, c.a};
        mat.Ambient = {0.0f, 0.0f, 0.0f, mat.Ambient.a};
        mat.Specular = {1.0f, 1.0f, 1.0f, mat.Specular.a};
        SetCreatureEmissive(mat);
        LightAndAnimate(*m_pModel, mat);
    }
    return 1;
}

int KXFish::Draw() {
    // Tests visibility afresh instead of relying on the flag from the last update.
    if (m_pModel != nullptr && UpdateVisibility() == 1) {
        SetState(D3DRS_ALPHAREF, Is32Bit() ? 170 : 255);
        m_pModel->Render(0.0f, 1.0f, 0.0f);
    }
    return 1;
}

// ---- KXFloat ----

KXFloat::KXFloat(int32_t nTypeCode) {
    m_nType = nTypeCode;
}

KXFloat::~KXFloat() {
    // When the scene deleted a node first, its reference is already null and the delete does
    // nothing.
    delete m_pQuad.Get();
    m_pQuad.Reset();
    for (auto& rRipple : m_apRipples) {
        delete rRipple.Get();
        rRipple.Reset();
    }
}

// Each part is made only while it is absent, so a repeated call adds no second model, quad or
// ripple.
int32_t KXFloat::InitObject() {
    if (m_nType == 3 && m_pModel == nullptr) {
        m_pModel = new SkinnedModel(m_aParts, m_aTint, 62, 0, nullptr, 0, 0, 0);
        m_pModel->m_pOwnerObject = this;
        m_pModel->Build();
        m_pModel->m_vScale = Vector3{1.5f, 1.5f, 1.5f};
        m_pModel->m_nFrameTime = 80;
        // Moves the start of the motion back by 0 to 2700 ms in steps of 300, so that floats made
        // together don't bob as one.
        m_pModel->m_nMotionStart = static_cast<int32_t>(GetGameTimeNow() - static_cast<uint32_t>(CoreRand() % 10) * 300u);
    }
    if (m_nType == 5 && !m_pQuad) {
        m_pQuad.Set(static_cast<Tracked<KXEffectBillBoard2>*>(MakeFloatQuad(90, 1.0f, 0.0005f, 0)));
    }
    if (!m_apRipples[0]) {
        m_apRipples[0].Set(static_cast<Tracked<KXEffectBillBoard2>*>(MakeFloatQuad(10, 0.5f, 0.001f, 1)));
    }
    return 1;
}

void KXFloat::SetPosition(float fX, float fHeight, float fZ) {
    ApplyPosition(fX, fHeight, fZ);
    if (m_pQuad) {
        // The quad is a node of its own and must be moved along; the ripple follows at the next
        // FrameUpdate.
        m_pQuad->m_vPosition = Vector3{fX, fHeight, fZ};
    }
}

void KXFloat::RestoreDeviceObjects() {
    if (m_nType != 3) {
        return;
    }
    if (m_pModel == nullptr) {
        m_pModel = new SkinnedModel(m_aParts, m_aTint, 62, 0, nullptr, 0, 0, 0);
        m_pModel->m_pOwnerObject = this;
    }
    m_pModel->Build();
}

void KXFloat::InvalidateDeviceObjects() {
    if (m_nType == 3 && m_pModel != nullptr) {
        m_pModel->ReleaseMeshes();
    }
}

int KXFloat::FrameUpdate(uint32_t) {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    if (m_nType == 3 && m_pModel != nullptr && UpdateVisibility() == 1) {
        const float fSea = SeaSurface(m_fX, m_fZ);
        // Where no sea is found the float keeps the height it already has.
        if (fSea > kNoSea) {
            ApplyPosition(m_fX, fSea + 0.3f, m_fZ);
        }
        const D3DXCOLOR c = GroundColour(m_fX, m_fZ);
        D3DMATERIAL9 mat = m_pModel->m_Material;
        mat.Diffuse = {0.3f * c.r + 0.5f, 0.3f * c.g + 0.5f, 0.3f * c.b + 0.5f, c.a};
        mat.Specular = mat.Diffuse;
        LightAndAnimate(*m_pModel, mat);
    }
    if (m_nType == 5 && m_pQuad) {
        const float fSea = SeaSurface(m_fX, m_fZ);
        if (fSea > kNoSea) {
            m_fHeight = fSea + 0.36f;
            m_pQuad->m_vPosition.y = m_fHeight;
        }
    }
    // Comes after the height updates so that the ring follows the same frame's water: a sea at 2.0
    // puts a type 5 float at 2.36 and its ripple at 2.26.
    if (m_apRipples[0]) {
        m_apRipples[0]->m_vPosition = Vector3{m_fX, m_fHeight - 0.1f, m_fZ};
    }
    return 1;
}

int KXFloat::Draw() {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    // Type 5 has no model and leaves here; its quad is a separate node in the effect group.
    if (m_pModel == nullptr || m_bInView != 1) {
        return 1;
    }
    // The alpha test is switched off below for this model, so the reference counts only once the
    // test is on again after Render.
    SetState(D3DRS_ALPHAREF, Is32Bit() ? 221 : 13);
    SetState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetState(D3DRS_ZWRITEENABLE, TRUE);
    SetState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    SetState(D3DRS_ALPHATESTENABLE, FALSE);
    SetState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    SetState(D3DRS_FOGENABLE, g_pRenderDevice != nullptr ? static_cast<uint32_t>(g_pRenderDevice->m_nFogEnable) : 0u);
    m_pModel->Render(0.0f, 1.0f, 0.0f);
    SetState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    SetState(D3DRS_ALPHATESTENABLE, TRUE);
    SetState(D3DRS_ZWRITEENABLE, TRUE);
    return 1;
}

// ---- KXFireEffect ----

uint32_t FireEffectDuration(float fLength) {
    // Signed first: a length under 0.01 gives a negative count, which the floor of 1 takes.
    const float fMs = 1000.0f * fLength - 10.0f;
    // The cap comes before the cast, and the negated test sends NaN there too. Length 2 gives
    // 1990, length 3 would give 2990 and becomes 2500, and 0.005 gives -5, which ends as 1.
    if (!(fMs < static_cast<float>(kFireEffectMaxDurationMs))) {
        return kFireEffectMaxDurationMs;
    }
    const int32_t nMs = static_cast<int32_t>(fMs);
    return nMs < 1 ? 1u : static_cast<uint32_t>(nMs);
}

KXFireEffect::KXFireEffect(float fX, float fY, float fZ, KXObject* pTarget, int32_t nTextureBase) {
    // Leaves m_nDuration at 0, which FrameUpdate takes as the sign to do nothing.
    if (pTarget == nullptr) {
        return;
    }
    m_pLink = nullptr;
    m_nPuffCount = 0;
    m_vStart = Vector3{fX, fY, fZ};
    // Aims one unit above the target's height, at where it stands now; later movement of the
    // target doesn't bend the stream.
    m_vEnd = Vector3{pTarget->m_fX, pTarget->m_fHeight + 1.0f, pTarget->m_fZ};
    const Vector3 d{m_vEnd.x - m_vStart.x, m_vEnd.y - m_vStart.y, m_vEnd.z - m_vStart.z};
    m_fLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    m_nTextureBase = nTextureBase;
    // Start and end may coincide; the direction then stays zero instead of being divided by zero.
    if (m_fLength > 0.0f) {
        m_vDirection = Vector3{d.x / m_fLength, d.y / m_fLength, d.z / m_fLength};
    }
    m_nDuration = FireEffectDuration(m_fLength);
    m_dwStartTime = StampNotZero(GetGameTimeNow());
    PlaySoundIfIdle(kFireEffectSound, 0, 0);
}

KXFireEffect::~KXFireEffect() = default;

int KXFireEffect::FrameUpdate(uint32_t) {
    if (m_nDuration == 0) {
        return 1; // made without a target
    }
    const uint32_t uNow = GetGameTimeNow();
    const uint32_t e = uNow - m_dwStartTime;
    // The second test covers a start stamp ahead of the clock: start 1 and now 0 wrap e to
    // 4294967295, which must not count as expired. The fraction below is then far above 1, so no
    // puff is made either.
    if (e > m_nDuration && m_dwStartTime < uNow) {
        MarkEffectDead(this);
        return 1;
    }
    const float f = static_cast<float>(e) / static_cast<float>(m_nDuration);
    // At most one puff a frame, when the share of time passed outruns the count: over 1000 ms the
    // first comes just after the start and the second after 50 ms. As f stays below 1, the count
    // can't pass twenty.
    if (f < 0.0f || f >= 1.0f || g_bReducedEffects != 0 ||
        static_cast<float>(kFireEffectPuffs) * f <= static_cast<float>(m_nPuffCount)) {
        return 1;
    }
    ++m_nPuffCount;
    // The count was raised first, so the textures alternate starting with base + 1, and each later
    // puff gets a larger growth value, from 0.0002 up to 0.004.
    auto* pPuff = new KXEffectBillBoard(m_nTextureBase + m_nPuffCount % 2, 1000, 0.5f, 0.5f, 0.5f,
                                        0.0002f * static_cast<float>(m_nPuffCount), 1, 80);
    pPuff->m_nBlendMode = 1;
    pPuff->m_vPosition = m_vStart;
    pPuff->m_vBase = m_vStart;
    pPuff->m_nMotion = 17;
    pPuff->m_vDirection = m_vDirection;
    if (TreeNode* pGroup = CurrentEffectGroup()) {
        pGroup->AddChild(pPuff);
    } else {
        // A puff that finds no group is dropped but still counted.
        delete pPuff;
    }
    return 1;
}
