// The billboard's clock, colour modes, motion paths, pulses, world matrix and drawing.
#include "effects/effect_billboard.h"

#include <cmath>
#include <numbers>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/object_phase.h"
#include "core/reduced_effects.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "world/kx_object.h"

namespace {

// Runs a textured quad from its first update to its expiry. FrameUpdate works out the age, then
// the owner's position, texture frame and progress, and passes these through colour, motion and
// finally the world matrix; Draw only uses the results. Later steps overwrite earlier ones: a
// motion path can replace the owner's position, and a pulse replaces the colours of the colour
// mode. The attached shade is held by a reference that is reset before the shade is ended.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kCharacterTypeCode = 3;

int32_t Scale(int32_t nChannel, float f) {
    return int32_t(float(nChannel) * f);
}

} // namespace

// A null owner, or one that is no KXObject, fails the cast and returns false with pOut untouched,
// so callers keep the position they had.
bool GetOwnerPosition(const TreeNode* pOwner, Vector3* pOut) {
    const auto* pObject = dynamic_cast<const KXObject*>(pOwner);
    if (pObject == nullptr) {
        return false;
    }
    const auto* pHuman = dynamic_cast<const KXHuman*>(pObject);
    if (pHuman != nullptr && pObject->m_nTypeCode == kCharacterTypeCode && pHuman->m_bMounted != 0) {
        *pOut = pObject->m_vMountedPosition;
        return true;
    }
    *pOut = Vector3{pObject->m_afPosition[0], pObject->m_afPosition[1], pObject->m_afPosition[2]};
    return true;
}

void EndOwnedShade(KXShade* pShade) {
    if (pShade == nullptr) {
        return;
    }
    // Deleting a node that sits in a group could pull a sibling from under a walk or a teardown that
    // holds it; the dead mark takes it out of every walk at once and the tree deletes it after the frame.
    if (pShade->GetParent() == nullptr && pShade->GetPrevSibling() == nullptr) {
        delete pShade;
    } else {
        MarkEffectDead(pShade);
    }
}

KXEffectBillBoard::KXEffectBillBoard(int32_t nTexture, int32_t nLifeTime, float fSizeX, float fSizeY, float fSizeZ,
                                     float fGrowth, int32_t nFrameCount, int32_t nFrameTime)
    : m_vSize{fSizeX, fSizeY, fSizeZ}, m_vGrowth{fGrowth, fGrowth, fGrowth}, m_nLifeTime(nLifeTime),
      m_nTexture(nTexture), m_nFrameCount(nFrameCount), m_nFrameTime(nFrameTime) {
    // The corners form a unit quad centred on the origin; size and place come from the world
    // matrix alone. The inset coordinates keep sampling 2% away from the texture's edges, while
    // texture 33 is mapped edge to edge.
    static const float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static const float kInsetUV[4][2] = {{0.02f, 0.98f}, {0.98f, 0.98f}, {0.98f, 0.02f}, {0.02f, 0.02f}};
    static const float kFullUV[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    const auto& rUV = nTexture == 33 ? kFullUV : kInsetUV;
    for (int k = 0; k < 4; ++k) {
        m_aVertices[k].m_vPosition = Vector3{kCorners[k][0], kCorners[k][1], 0.0f};
        m_aVertices[k].m_fU = rUV[k][0];
        m_aVertices[k].m_fV = rUV[k][1];
        m_aVertices[k].m_dwColor = 0xFFFFFFFF;
    }
}

KXEffectBillBoard::~KXEffectBillBoard() {
    KXShade* pShade = m_pShade.Get();
    m_pShade.Reset();
    EndOwnedShade(pShade);
}

void KXEffectBillBoard::SetCornerColors(uint32_t dwColor) {
    for (EffectVertex& rVertex : m_aVertices) {
        rVertex.m_dwColor = dwColor;
    }
}

// The channels are stored besides the corners because the colour modes scale from them each
// update. Scaling the corners themselves would compound from frame to frame.
void KXEffectBillBoard::SetColor(uint32_t dwArgb) {
    SetCornerColors(dwArgb);
    m_nAlpha = int32_t(dwArgb >> 24);
    m_nRed = int32_t((dwArgb >> 16) & 0xFF);
    m_nGreen = int32_t((dwArgb >> 8) & 0xFF);
    m_nBlue = int32_t(dwArgb & 0xFF);
}

void KXEffectBillBoard::SetLifeTime(int32_t nMs) {
    m_nLifeTime = nMs;
}

void KXEffectBillBoard::AttachShade(uint32_t dwArgb, int32_t nCells) {
    KXShade* pOld = m_pShade.Get();
    m_pShade.Reset();
    EndOwnedShade(pOld);
    auto* pShade = new KXShade(nCells, 7, 1.0f);
    pShade->SetColor(dwArgb);
    pShade->m_nBlendMode = 1;
    // Without a group the shade stays outside any tree, and EndOwnedShade then deletes it directly
    // instead of marking it.
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup != nullptr) {
        pGroup->AddChild(pShade);
    }
    m_pShade.Set(pShade);
}

void KXEffectBillBoard::ApplyColorMode(uint32_t uNow) {
    const float p = m_fProgress;
    switch (m_nColorMode) {
    case 1: {
        // A half sine over the lifetime: nothing at progress 0, full colour at 0.5 and nothing
        // again at 1.
        const float s = std::sin(p * kPi);
        SetCornerColors(PackArgb(Scale(m_nAlpha, s), Scale(m_nRed, s), Scale(m_nGreen, s), Scale(m_nBlue, s)));
        break;
    }
    case 2: {
        const uint32_t uPhase = 200u * uint32_t(GetObjectPhase(this, 100));
        const float t = float((uNow + uPhase) % 3000u) / 3000.0f;
        // The absolute sine peaks twice per 3000 ms cycle, and the result stays between
        // m_fMinBrightness and 1. With a minimum of 0.7, a sine of 0.5 gives 0.5 * 0.3 + 0.7 =
        // 0.85.
        const float f = std::fabs(std::sin(2.0f * kPi * t)) * (1.0f - m_fMinBrightness) + m_fMinBrightness;
        SetCornerColors(PackArgb(Scale(m_nAlpha, f), Scale(m_nRed, f), Scale(m_nGreen, f), Scale(m_nBlue, f)));
        break;
    }
    case 3:
        SetCornerColors(PackArgb(Scale(m_nAlpha, std::sin(p * kPi)), m_nRed, m_nGreen, m_nBlue));
        break;
    case 4: {
        // Alpha rises quickly and falls slowly: it reaches 0.3 * 3.33 = 0.999 at progress 0.3,
        // then drops by 0.7 * 1.428 to almost 0 at the end. Red, green and blue stay unscaled.
        const float f = p < 0.3f ? p * 3.33f : 1.0f - (p - 0.3f) * 1.428f;
        SetCornerColors(PackArgb(Scale(m_nAlpha, f), m_nRed, m_nGreen, m_nBlue));
        break;
    }
    default:
        break;
    }
}

void KXEffectBillBoard::ApplyMotion(uint32_t uNow, uint32_t uElapsed) {
    const float A = m_fMoveX;
    const float B = m_fMoveY;
    const float p = m_fProgress;
    // The path angle in radians. With a frequency of 6 it reaches 6 pi at full progress, which is
    // three whole turns over the lifetime.
    const float w = p * kPi * m_fMoveFreq;
    const Vector3& b = m_vBase;
    Vector3& v = m_vPosition;
    switch (m_nMotion) {
    case 1:
        v.y = b.y + p * B;
        break;
    case 2:
        v.y = b.y + p * B;
        v.x = b.x + A * std::sin(w);
        break;
    case 3:
        v.y = b.y + p * B;
        v.x = b.x + A * std::sin(w);
        v.z = b.z + A * std::cos(w);
        break;
    case 4:
        v.y = b.y + p * B;
        v.x = b.x + A * std::sin(w);
        v.z = b.z + p * A;
        break;
    case 5:
        v.y = b.y + p * B;
        v.x = b.x + p * A;
        v.z = b.z + A * std::sin(w);
        break;
    case 6:
        v.y = b.y + B * std::sin(6.0f * w);
        v.x = b.x + p * A;
        v.z = b.z + A * std::sin(w);
        break;
    case 7:
        v.y = b.y + B * std::cos(6.0f * w);
        v.x = b.x + A * std::cos(w);
        v.z = b.z + p * A;
        break;
    case 8:
        v.y = b.y + B * std::cos(6.0f * w);
        v.x = b.x + p * A * std::cos(w);
        v.z = b.z + p * A * std::sin(w);
        break;
    case 9: {
        Vector3 vTarget;
        // Moves in a straight line from the base to a point 1 above the owner, who may be moving,
        // and arrives at progress 1. If the owner gives no position, the quad stays where it was.
        // The shade follows in x and z.
        if (GetOwnerPosition(m_pLink, &vTarget)) {
            vTarget.y += 1.0f;
            v = Vector3{b.x * (1.0f - p) + vTarget.x * p, b.y * (1.0f - p) + vTarget.y * p,
                        b.z * (1.0f - p) + vTarget.z * p};
        }
        if (KXShade* pShade = m_pShade.Get()) {
            pShade->SetPosition(v.x, v.z);
        }
        break;
    }
    case 10:
    case 16: {
        // Mode 10 takes its angle from the game clock, so such effects swing in step, while mode
        // 16 uses the effect's own age. The offset is added to the current position, not to
        // m_vBase; with an owner, FrameUpdate has just set that position afresh.
        const uint32_t uClock = m_nMotion == 10 ? uNow : uElapsed;
        const float t = float(uClock % 2000u) / 2000.0f;
        v.x += A * std::sin(2.0f * kPi * t);
        v.y += B * std::cos(2.0f * kPi * t);
        v.z += A * std::cos(2.0f * kPi * t);
        break;
    }
    case 11:
        v.x = b.x + p * A;
        v.y = b.y + p * B;
        break;
    case 12:
        v.x = b.x + p * A;
        v.z = b.z + p * A;
        v.y = b.y + p * B;
        break;
    case 13: {
        const Vector3& d = m_vDirection;
        // A fast burst, then a slow drift along m_vDirection: the factor climbs to nearly 2 by
        // progress 0.2, then goes from 2.06 to 2.3 over the rest of the life.
        if (p < 0.2f) {
            v = Vector3{b.x + d.x * 10.0f * p, b.y + d.y * 10.0f * p, b.z + d.z * 10.0f * p};
        } else {
            const float f = 2.0f + 0.3f * p;
            v = Vector3{b.x + d.x * f, b.y + d.y * f, b.z + d.z * f};
        }
        break;
    }
    case 14:
        // Reaches 0.1 pi, or 18 degrees, at full progress. Only the angle is set here;
        // BuildWorldMatrix applies it when the quad does not face the camera.
        m_fSpin = p * 0.1f * kPi;
        break;
    case 15:
        m_fSpin = -p * 0.1f * kPi;
        break;
    case 17: {
        const Vector3& d = m_vDirection;
        v = Vector3{b.x + d.x * 5.0f * p, b.y + d.y * 5.0f * p, b.z + d.z * 5.0f * p};
        break;
    }
    default:
        break;
    }
}

void KXEffectBillBoard::BuildWorldMatrix(uint32_t uNow) {
    Vector3 vSize = m_vSize;
    if (m_nLifeTime != 0) {
        // Growth is counted per millisecond: a size of 1 with a growth of 0.001 is 1.5 after 500
        // ms. An untimed quad skips this and keeps its size.
        const float fAge = float(uNow - m_nStartTime);
        vSize = Vector3{vSize.x + m_vGrowth.x * fAge, vSize.y + m_vGrowth.y * fAge, vSize.z + m_vGrowth.z * fAge};
    }
    plat::D3DXMATRIX matR;
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (m_bFaceCamera == 1) {
        if (m_nPulse == 0) {
            const float fYaw = pCamera != nullptr ? pCamera->m_fYaw : 0.0f;
            const float fPitch = pCamera != nullptr ? pCamera->m_fPitch : 0.0f;
            plat::D3DXMatrixRotationYawPitchRoll(&matR, kPi / 2.0f - fYaw, -fPitch, m_fAngle);
        } else {
            // A pulsing quad ignores the camera and stays in the XY plane. Pulse 1 swells by up to
            // 0.2 over 2000 ms and dims from 255 to 100; pulse 2 swells by up to 3 over 4000 ms
            // and dims to 0.
            plat::D3DXMatrixIdentity(&matR);
            const bool bGentle = m_nPulse == 1;
            const uint32_t uPeriod = bGentle ? 2000u : 4000u;
            const float t = float(uNow % uPeriod) / float(uPeriod);
            const float h = std::sin(kPi * t);
            const float fGrow = bGentle ? 0.2f : 3.0f;
            vSize.x += fGrow * h;
            vSize.y += fGrow * h;
            const int32_t nValue = 255 - int32_t(h * (bGentle ? 155.0f : 255.0f));
            SetCornerColors(PackArgb(nValue, nValue, nValue, nValue));
            // The stored channels are overwritten as well, so a colour given by SetColor does not
            // survive a pulse.
            m_nAlpha = m_nRed = m_nGreen = m_nBlue = nValue;
            // Pulse 2 hands over to pulse 1 in the last 40 ms of its cycle, where the sine is
            // close to 0 and the change of size and brightness is small.
            if (m_nPulse == 2 && t >= 0.99f) {
                m_nPulse = 1;
            }
        }
    } else {
        plat::D3DXMatrixRotationY(&matR, m_fAngle);
        if (m_nMotion == 14 || m_nMotion == 15) {
            const plat::D3DXVECTOR3 vAxis{m_vSpinAxis.x, m_vSpinAxis.y, m_vSpinAxis.z};
            plat::D3DXMATRIX matSpin;
            plat::D3DXMatrixRotationAxis(&matSpin, &vAxis, m_fSpin);
            matR = matR * matSpin;
        }
    }
    plat::D3DXMATRIX matS;
    plat::D3DXMatrixScaling(&matS, vSize.x, vSize.y, vSize.z);
    plat::D3DXMATRIX matT;
    const float fLift = m_bLiftHalfHeight == 1 ? vSize.y / 2.0f : 0.0f;
    plat::D3DXMatrixTranslation(&matT, m_vPosition.x, m_vPosition.y + fLift, m_vPosition.z);
    // D3DX matrices apply the left factor first: the quad is turned, then scaled along the world
    // axes, then moved. Swapping the first two would change the shape of a turned quad whose sizes
    // differ.
    m_matWorld = matR * matS * matT;
}

// The clock wraps, so a start just below 2^32 lies behind a now just past 0; only a clock that stepped
// back (a time sync) reads as before the start, and then the effect counts as at its full lifetime.
uint32_t ElapsedSinceStart(uint32_t uNow, uint32_t uStart, int32_t nLifeTime) {
    // Unsigned subtraction carries across the wrap: a start of 0xFFFFFF00 and a now of 0x100 give
    // 512. A now of 1000 with a start of 1500 is negative as a signed number, so the lifetime is
    // returned instead.
    const uint32_t uSince = uNow - uStart;
    return static_cast<int32_t>(uSince) >= 0 ? uSince : uint32_t(nLifeTime);
}

int KXEffectBillBoard::FrameUpdate(uint32_t uTime) {
    // With m_bAutoUpdate off, an ordinary call with a nonzero time is ignored, and the quad
    // advances only when its holder passes 0.
    if (m_bAutoUpdate == 0 && uTime != 0) {
        return 1;
    }
    m_bUpdated = 1;
    const uint32_t uNow = EffectNow();
    // Zero means not started, so the life begins at the first update rather than at construction.
    // The stamp itself must not be zero, or the next update would start the life again.
    if (m_nStartTime == 0) {
        m_nStartTime = StampNotZero(uNow);
    }
    const uint32_t uElapsed = ElapsedSinceStart(uNow, m_nStartTime, m_nLifeTime);
    if (m_nLifeTime != 0 && uElapsed >= uint32_t(m_nLifeTime)) {
        m_bInView = 0;
        MarkEffectDead(this);
        return 1;
    }
    Vector3 vOwner;
    // Half the height is added so that the quad's lower edge, not its centre, rests at the owner's
    // position. Motion 9 is left out because it travels from m_vBase towards the owner.
    if (m_nMotion != 9 && GetOwnerPosition(m_pLink, &vOwner)) {
        m_vPosition = Vector3{vOwner.x, vOwner.y + m_vSize.y / 2.0f, vOwner.z};
    }
    // The fallback of 1 prevents a modulo by zero. With 4 frames of 100 ms, an age of 950 ms gives
    // 950 % 400 = 150, which is frame 1.
    const uint32_t uCycle =
        uint32_t(m_nFrameTime) * uint32_t(m_nFrameCount) != 0 ? uint32_t(m_nFrameTime) * uint32_t(m_nFrameCount) : 1u;
    m_nFrame = m_nFrameTime != 0 ? int32_t((uElapsed % uCycle) / uint32_t(m_nFrameTime)) : 0;
    // An untimed effect keeps whatever progress it already holds, so its progress-based colours
    // and paths stand still.
    if (m_nLifeTime != 0) {
        m_fProgress = float(uElapsed) / float(m_nLifeTime);
    }
    if (m_fProgress < 0.0f) {
        m_fProgress = 0.01f;
    } else if (m_fProgress > 1.0f) {
        m_fProgress = 1.0f;
    }
    ApplyColorMode(uNow);
    ApplyMotion(uNow, uElapsed);
    if (UpdateVisibility() != 1) {
        return 1;
    }
    BuildWorldMatrix(uNow);
    return 1;
}

int KXEffectBillBoard::Draw() {
    // Before the first update there is no world matrix to draw with.
    if (m_bUpdated == 0 || !HasEffectTextureFile(m_nTexture) || !IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    // The eye's height is replaced by 0, so raising the camera does not push effects past the 45
    // unit limit.
    if (pCamera != nullptr &&
        Vector3Distance(m_vPosition, Vector3{pCamera->m_afEye[0], 0.0f, pCamera->m_afEye[2]}) > 45.0f) {
        return 1;
    }
    // Under reduced effects a quad is drawn only with texture 45, 56 or 60 and colour mode 0.
    if (g_bReducedEffects == 1 && ((m_nTexture != 56 && m_nTexture != 60 && m_nTexture != 45) || m_nColorMode != 0)) {
        return 1;
    }
    // A timed quad stays hidden for the first 5% of its life, which is 100 ms of a 2000 ms
    // lifetime.
    if ((m_nLifeTime != 0 && m_fProgress < 0.05f) || m_bInView != 1) {
        return 1;
    }
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    const bool bAdditive = m_nBlendMode == 1;
    p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &m_matWorld);
    EnterEffectDrawStates(bAdditive);
    SetEffectColorOp(bAdditive ? plat::D3DTOP_SELECTARG1 : plat::D3DTOP_MODULATE);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    // Animation frames occupy consecutive texture numbers, starting at m_nTexture.
    p->SetTexture(0, g_pTextureManager->GetEffectTexture(m_nTexture + m_nFrame, 5000));
    if (p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, m_aVertices, sizeof(EffectVertex)) < 0) {
        return 0;
    }
    LeaveEffectDrawStates();
    // Puts back what the shared exit states leave alone: the destination blend after an additive
    // draw, or the colour operation after a modulated one.
    if (bAdditive) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    } else {
        SetEffectColorOp(plat::D3DTOP_SELECTARG1);
    }
    return 1;
}
