// The flat ground quad, the beam and the screen quad.
#include "effects/effect_billboard2.h"

#include <cmath>
#include <numbers>

#include "core/game_clock.h"
#include "core/object_phase.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "render/texture_manager.h"
#include "rules/float_rules.h"

namespace {

// Implements three quads that differ in the space they live in. The flat quad lies in the XZ plane
// and is placed by a world matrix, the beam keeps its corners in world coordinates, and the screen
// quad computes scaled screen coordinates. Each FrameUpdate turns the game clock into progress and
// rewrites colours and geometry, which Draw then submits as two-triangle fans between the shared
// entry and exit states. Expired effects are marked dead, not deleted here.
constexpr float kPi = std::numbers::pi_v<float>;

int32_t Scale(int32_t nChannel, float f) {
    return int32_t(float(nChannel) * f);
}

void SplitArgb(uint32_t dw, int32_t* pA, int32_t* pR, int32_t* pG, int32_t* pB) {
    *pA = int32_t(dw >> 24);
    *pR = int32_t((dw >> 16) & 0xFF);
    *pG = int32_t((dw >> 8) & 0xFF);
    *pB = int32_t(dw & 0xFF);
}

// Draw methods test this before touching the device or the texture manager, since the state
// helpers use the device pointer unchecked.
bool CanDraw() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_pDevice != nullptr && g_pTextureManager != nullptr;
}

} // namespace

// ---- KXEffectBillBoard2 ----

KXEffectBillBoard2::KXEffectBillBoard2(int32_t nTexture, int32_t nLifeTime, float fSizeX, float fSizeY, float fSizeZ,
                                       float fGrowth, int32_t nSpinPeriod)
    : m_vSize{fSizeX, fSizeY, fSizeZ}, m_fGrowth(fGrowth), m_nLifeTime(nLifeTime), m_nSpinPeriod(nSpinPeriod),
      m_nTexture(nTexture) {
    static const float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static const float kUV[4][2] = {{0.02f, 0.02f}, {0.98f, 0.02f}, {0.98f, 0.98f}, {0.02f, 0.98f}};
    for (int k = 0; k < 4; ++k) {
        // The corners lie in the XZ plane at height 0, so the height in m_vSize has no visible
        // effect and the quad stays flat on the ground.
        m_aVertices[k].m_vPosition = Vector3{kCorners[k][0], 0.0f, kCorners[k][1]};
        m_aVertices[k].m_fU = kUV[k][0];
        m_aVertices[k].m_fV = kUV[k][1];
        m_aVertices[k].m_dwColor = 0xFFFFFFFF;
    }
}

KXEffectBillBoard2::~KXEffectBillBoard2() = default;

void KXEffectBillBoard2::SetColor(uint32_t dwArgb) {
    for (EffectVertex& rVertex : m_aVertices) {
        rVertex.m_dwColor = dwArgb;
    }
    SplitArgb(dwArgb, &m_nAlpha, &m_nRed, &m_nGreen, &m_nBlue);
}

void KXEffectBillBoard2::SetLifeTime(int32_t nMs) {
    m_nLifeTime = nMs;
}

int KXEffectBillBoard2::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (m_nStartTime == 0) {
        m_nStartTime = StampNotZero(uNow);
    }
    const uint32_t uElapsed = ElapsedSinceStart(uNow, m_nStartTime, m_nLifeTime);
    // An age equal to the lifetime still counts as alive. Marking does not end the update; colour
    // and matrix are still computed for this frame.
    if (m_nLifeTime != 0 && uElapsed > uint32_t(m_nLifeTime)) {
        MarkEffectDead(this);
    }
    Vector3 vOwner;
    if (GetOwnerPosition(m_pLink, &vOwner)) {
        m_vPosition = Vector3{vOwner.x, vOwner.y + m_fHeightOffset, vOwner.z};
    }
    // Timed quads progress with their age. Untimed additive ones loop every 1000 ms, and other
    // untimed ones stay at 0.3, which colour mode 1 turns into a steady factor of about 0.81.
    if (m_nLifeTime != 0) {
        m_fProgress = float(uElapsed) / float(m_nLifeTime);
    } else if (m_nBlendMode == 1) {
        // Position and object phase shift the loop so that quads in different places need not beat
        // together. With x = 3.2, z = 12.7, a clock of 5000 and phase 0, the sum is 5015 and the
        // progress 0.015. Negative coordinates wrap as unsigned and merely shift the loop.
        const uint32_t uPlace = uint32_t(TruncToInt(m_vPosition.z)) + uNow + uint32_t(TruncToInt(m_vPosition.x)) +
                                300u * uint32_t(GetObjectPhase(this, 10));
        m_fProgress = float(uPlace % 1000u) / 1000.0f;
    } else {
        m_fProgress = 0.3f;
    }
    float f = 1.0f;
    bool bColor = true;
    if (m_nColorMode == 1) {
        f = std::fabs(std::sin(m_fProgress * kPi));
    } else if (m_nColorMode >= 2 && m_nColorMode <= 4) {
        const uint32_t uPhase = 200u * uint32_t(GetObjectPhase(this, 100));
        const float t = float((uNow + uPhase) % 5000u) / 5000.0f;
        const float s = std::fabs(std::sin(2.0f * kPi * t));
        // Mode 2 swings between 0.8 and 1, modes 3 and 4 between 0.2 and 1. Mode 4 differs from 3
        // in Draw, where it is still shown under reduced effects.
        f = m_nColorMode == 2 ? s * 0.2f + 0.8f : s * 0.8f + 0.2f;
    } else {
        // Other modes leave the corners as SetColor or the constructor set them.
        bColor = false;
    }
    if (bColor) {
        const uint32_t dw = PackArgb(Scale(m_nAlpha, f), Scale(m_nRed, f), Scale(m_nGreen, f), Scale(m_nBlue, f));
        for (EffectVertex& rVertex : m_aVertices) {
            rVertex.m_dwColor = dw;
        }
    }
    if (m_nSpinPeriod != 0) {
        const uint32_t uPeriod = uint32_t(m_nSpinPeriod);
        // The angle follows the game clock, not the quad's age, so quads with equal periods turn
        // together. A period of 4000 at clock 5000 gives 0.25 of a turn.
        m_fSpin = float(uNow % uPeriod) / float(uPeriod) * 2.0f * kPi;
    }
    if (UpdateVisibility() != 1) {
        return 1;
    }
    Vector3 vSize = m_vSize;
    float fAdd = 0.0f;
    // Timed growth is per millisecond of age. An untimed additive quad grows by up to 500 *
    // m_fGrowth in each loop and then snaps back: a growth of 0.002 adds up to 1. Other untimed
    // quads keep their size.
    if (m_nLifeTime != 0) {
        fAdd = float(uElapsed) * m_fGrowth;
    } else if (m_nBlendMode == 1) {
        fAdd = m_fProgress * 500.0f * m_fGrowth;
    }
    vSize = Vector3{vSize.x + fAdd, vSize.y + fAdd, vSize.z + fAdd};
    plat::D3DXMATRIX matR;
    // The quad is turned a further 45 degrees about the vertical axis, even when it does not spin.
    plat::D3DXMatrixRotationYawPitchRoll(&matR, m_fSpin + kPi / 4.0f, 0.0f, 0.0f);
    plat::D3DXMATRIX matS;
    plat::D3DXMatrixScaling(&matS, vSize.x, vSize.y, vSize.z);
    plat::D3DXMATRIX matT;
    plat::D3DXMatrixTranslation(&matT, m_vPosition.x, m_vPosition.y, m_vPosition.z);
    m_matWorld = matR * matS * matT;
    return 1;
}

int KXEffectBillBoard2::Draw() {
    // Visibility is evaluated again here, so a change to m_bEnabled since the last update already
    // counts for this draw.
    if ((g_bReducedEffects == 1 && m_nColorMode != 4) || (m_nLifeTime != 0 && m_fProgress < 0.05f) ||
        UpdateVisibility() != 1) {
        return 1;
    }
    if (!HasEffectTextureFile(m_nTexture)) {
        return 0;
    }
    if (!CanDraw()) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    const bool bAdditive = m_nBlendMode == 1;
    p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &m_matWorld);
    EnterEffectDrawStates(bAdditive);
    if (!bAdditive) {
        SetEffectColorOp(plat::D3DTOP_MODULATE);
    }
    // Has to follow EnterEffectDrawStates, which turns culling off. With it the quad is drawn from
    // one side only; LeaveEffectDrawStates sets the usual culling again.
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CW);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    p->SetTexture(0, g_pTextureManager->GetEffectTexture(m_nTexture, 5000));
    p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, m_aVertices, sizeof(EffectVertex));
    LeaveEffectDrawStates();
    if (bAdditive) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    }
    return 1;
}

// ---- KXEffectBillBoard3 ----

KXEffectBillBoard3::KXEffectBillBoard3(float fStartX, float fStartY, float fStartZ, float fEndX, float fEndY,
                                       float fEndZ, int32_t nTexture, uint32_t dwArgb, uint32_t uLifeTime, float fWidth,
                                       float fHalfWidth)
    : m_nStartTime(EffectNow()), m_nLifeTime(uLifeTime), m_fWidth(fWidth), m_fHalfWidth(fHalfWidth),
      m_nTexture(nTexture) {
    // Unlike the other two quads, the beam starts its life at construction. SetEnds reads
    // m_fHalfWidth, which the initialiser list has already filled in.
    static const float kUV[4][2] = {{0.02f, 0.98f}, {0.98f, 0.98f}, {0.98f, 0.02f}, {0.02f, 0.02f}};
    for (int k = 0; k < 4; ++k) {
        m_aVertices[k].m_fU = m_aVertices2[k].m_fU = kUV[k][0];
        m_aVertices[k].m_fV = m_aVertices2[k].m_fV = kUV[k][1];
    }
    SetEnds(fStartX, fStartY, fStartZ, fEndX, fEndY, fEndZ);
    SetColor(dwArgb);
}

KXEffectBillBoard3::~KXEffectBillBoard3() = default;

void KXEffectBillBoard3::SetAllColors(uint32_t dwColor) {
    for (int k = 0; k < 4; ++k) {
        m_aVertices[k].m_dwColor = dwColor;
        m_aVertices2[k].m_dwColor = dwColor;
    }
}

void KXEffectBillBoard3::SetColor(uint32_t dwArgb) {
    SetAllColors(dwArgb);
    SplitArgb(dwArgb, &m_nAlpha, &m_nRed, &m_nGreen, &m_nBlue);
}

// Builds two quads that share the line from start to end: the first is widened by the half width
// up and down, the second along x. Corners 0 and 3 belong to the start and 1 and 2 to the end, an
// order FrameUpdate relies on to recover both points.
void KXEffectBillBoard3::SetEnds(float fStartX, float fStartY, float fStartZ, float fEndX, float fEndY, float fEndZ) {
    const float h = m_fHalfWidth;
    m_aVertices[0].m_vPosition = Vector3{fStartX, fStartY - h, fStartZ};
    m_aVertices[1].m_vPosition = Vector3{fEndX, fEndY - h, fEndZ};
    m_aVertices[2].m_vPosition = Vector3{fEndX, fEndY + h, fEndZ};
    m_aVertices[3].m_vPosition = Vector3{fStartX, fStartY + h, fStartZ};
    m_aVertices2[0].m_vPosition = Vector3{fStartX - h, fStartY, fStartZ};
    m_aVertices2[1].m_vPosition = Vector3{fEndX - h, fEndY, fEndZ};
    m_aVertices2[2].m_vPosition = Vector3{fEndX + h, fEndY, fEndZ};
    m_aVertices2[3].m_vPosition = Vector3{fStartX + h, fStartY, fStartZ};
}

// The time is an absolute game clock value, not an age, and 0 means the beam does not shrink.
void KXEffectBillBoard3::SetShrinkStart(uint32_t uTime) {
    m_nShrinkStart = uTime;
}

int KXEffectBillBoard3::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    m_vPosition = m_aVertices[0].m_vPosition;
    // Must run before the expiry check: it rewrites m_bInView, and a later call would undo the 0
    // set for an expired beam.
    UpdateVisibility();
    const float fProgress =
        m_nLifeTime != 0 ? float(uNow - m_nStartTime) / float(m_nLifeTime) : float(uNow % 1000u) / 1000.0f;
    if (m_nLifeTime != 0 && uNow - m_nStartTime > m_nLifeTime) {
        m_bInView = 0;
        MarkEffectDead(this);
    }
    // The half sine brightens the beam from 0 to full at mid-life and back. At progress 1 or
    // beyond the corners keep their last colour, since the sine would turn negative past that
    // point.
    if (m_bFade == 1 && fProgress < 1.0f) {
        const float f = std::sin(fProgress * kPi);
        SetAllColors(PackArgb(Scale(m_nAlpha, f), Scale(m_nRed, f), Scale(m_nGreen, f), Scale(m_nBlue, f)));
    }
    if (m_nShrinkStart != 0) {
        // The time left between the shrink start and the end of life. A beam started at 1000 with
        // a lifetime of 2000 and a shrink start of 2000 has a span of 1000, so at clock 2250 the
        // share q is 0.25.
        const float fSpan = float(m_nStartTime + m_nLifeTime - m_nShrinkStart);
        // Before its shrink start the beam keeps its length (an unclamped negative share would push the end
        // outward every frame); a shrink start at or after the end has no span, so the end meets the start.
        float q = fSpan > 0.0f ? float(int32_t(uNow - m_nShrinkStart)) / fSpan : 1.0f;
        q = q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q);
        const float h = m_fHalfWidth;
        // Corners 0 and 1 sit one half width below the line, so adding it back yields the true
        // start and end. Without this, each pass through SetEnds would lower the beam.
        const Vector3 a{m_aVertices[0].m_vPosition.x, m_aVertices[0].m_vPosition.y + h, m_aVertices[0].m_vPosition.z};
        const Vector3 b{m_aVertices[1].m_vPosition.x, m_aVertices[1].m_vPosition.y + h, m_aVertices[1].m_vPosition.z};
        // The start stays fixed while the end moves towards it. The end comes from the current
        // corners, so q applies to the length that is left, not to the original length.
        SetEnds(a.x, a.y, a.z, b.x * (1.0f - q) + a.x * q, b.y * (1.0f - q) + a.y * q, b.z * (1.0f - q) + a.z * q);
    }
    return 1;
}

int KXEffectBillBoard3::Draw() {
    if (g_bReducedEffects == 1) {
        return 1;
    }
    if (m_bInView == 0 || !HasEffectTextureFile(m_nTexture)) {
        return 0;
    }
    if (!CanDraw()) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    const bool bAdditive = m_nBlendMode == 1;
    // The corners already hold world coordinates, so any other world matrix would displace the
    // beam.
    plat::D3DXMatrixIdentity(&m_matWorld);
    p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &m_matWorld);
    EnterEffectDrawStates(bAdditive);
    SetEffectColorOp(bAdditive ? plat::D3DTOP_SELECTARG1 : plat::D3DTOP_MODULATE);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    p->SetTexture(0, g_pTextureManager->GetEffectTexture(m_nTexture, 5000));
    p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, m_aVertices, sizeof(EffectVertex));
    p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, m_aVertices2, sizeof(EffectVertex));
    LeaveEffectDrawStates();
    if (bAdditive) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    } else {
        SetEffectColorOp(plat::D3DTOP_SELECTARG1);
    }
    return 1;
}

// ---- KXEffectBillBoard4 ----

KXEffectBillBoard4::KXEffectBillBoard4(int32_t nTexture, int32_t nLifeTime, float fHalfWidth, float fHalfHeight,
                                       float fGrowth, int32_t nFrameCount, int32_t nFrameTime)
    : m_vScreenSize{fHalfWidth * g_fUIScaleX, fHalfHeight * g_fUIScaleY},
      m_nLifeTime(nLifeTime), m_vGrowth{fGrowth, fGrowth}, m_nTexture(nTexture), m_nFrameCount(nFrameCount),
      m_nFrameTime(nFrameTime) {
    static const float kUV[4][2] = {{0.01f, 0.01f}, {0.99f, 0.01f}, {0.99f, 0.99f}, {0.01f, 0.99f}};
    for (int k = 0; k < 4; ++k) {
        // Only depth, colour and texture coordinates are final here. The screen coordinates stay 0
        // until the first FrameUpdate fills them in.
        m_aVertices[k] = ScreenVertex{0.0f, 0.0f, 0.01f, 1.0f, 0xFFFFFFFF, kUV[k][0], kUV[k][1]};
    }
}

KXEffectBillBoard4::~KXEffectBillBoard4() = default;

void KXEffectBillBoard4::SetCornerColors(uint32_t dwColor) {
    for (ScreenVertex& rVertex : m_aVertices) {
        rVertex.dwColor = dwColor;
    }
}

void KXEffectBillBoard4::SetColor(uint32_t dwArgb) {
    SetCornerColors(dwArgb);
    SplitArgb(dwArgb, &m_nAlpha, &m_nRed, &m_nGreen, &m_nBlue);
}

// The drift is the whole distance covered by progress 1, not a speed; halfway through the life the
// quad has moved by half of it.
void KXEffectBillBoard4::SetDrift(float fDx, float fDy) {
    m_vDrift = Vector2{fDx * g_fUIScaleX, fDy * g_fUIScaleY};
}

// Takes unscaled UI coordinates and stores them scaled to the screen as whole numbers. The point
// is the centre of the quad, since FrameUpdate spreads the corners evenly around it.
void KXEffectBillBoard4::SetScreenPosition(int32_t nX, int32_t nY) {
    m_ptScreen[0] = TruncToInt(float(nX) * g_fUIScaleX);
    m_ptScreen[1] = TruncToInt(float(nY) * g_fUIScaleY);
}

int KXEffectBillBoard4::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (m_nStartTime == 0) {
        m_nStartTime = StampNotZero(uNow);
    }
    const uint32_t uElapsed = ElapsedSinceStart(uNow, m_nStartTime, m_nLifeTime);
    // The quad expires as soon as its age reaches the lifetime. UpdateVisibility is not called in
    // this update, so the cleared m_bInView stands and m_bEnabled plays no part.
    if (m_nLifeTime != 0 && uElapsed >= uint32_t(m_nLifeTime)) {
        m_bInView = 0;
        MarkEffectDead(this);
        return 1;
    }
    // A zero frame time or count falls back to a cycle of 1, which avoids a modulo by zero and
    // yields frame 0.
    const uint32_t uCycle =
        uint32_t(m_nFrameTime) * uint32_t(m_nFrameCount) != 0 ? uint32_t(m_nFrameTime) * uint32_t(m_nFrameCount) : 1u;
    m_nFrame = m_nFrameTime != 0 ? int32_t((uElapsed % uCycle) / uint32_t(m_nFrameTime)) : 0;
    if (m_nLifeTime != 0) {
        m_fProgress = float(uElapsed) / float(m_nLifeTime);
    }
    if (m_fProgress < 0.0f) {
        m_fProgress = 0.01f;
    } else if (m_fProgress > 1.0f) {
        m_fProgress = 1.0f;
    }
    const float p = m_fProgress;
    if (m_nColorMode == 1) {
        const float s = std::sin(p * kPi);
        SetCornerColors(PackArgb(Scale(m_nAlpha, s), Scale(m_nRed, s), Scale(m_nGreen, s), Scale(m_nBlue, s)));
    } else if (m_nColorMode == 2) {
        const uint32_t uPhase = 200u * uint32_t(GetObjectPhase(this, 100));
        const float t = float((uNow + uPhase) % 3000u) / 3000.0f;
        // Brightness swings between 0.8 and 1, peaking twice in each 3000 ms cycle.
        const float f = std::fabs(std::sin(2.0f * kPi * t)) * 0.2f + 0.8f;
        SetCornerColors(PackArgb(Scale(m_nAlpha, f), Scale(m_nRed, f), Scale(m_nGreen, f), Scale(m_nBlue, f)));
    } else if (m_nColorMode == 3) {
        SetCornerColors(PackArgb(Scale(m_nAlpha, std::sin(p * kPi)), m_nRed, m_nGreen, m_nBlue));
    }
    // The half extents grow from 0 in proportion to progress: a scaled half width of 100 with a
    // growth of 2 is 100 at progress 0.5 and 200 at the end. A growth of 0 collapses the quad to a
    // point.
    const float ex = m_vScreenSize.x * p * m_vGrowth.x;
    const float ey = m_vScreenSize.y * p * m_vGrowth.y;
    const float dx = m_vDrift.x * p;
    const float dy = m_vDrift.y * p;
    const float fX = float(m_ptScreen[0]);
    const float fY = float(m_ptScreen[1]);
    m_aVertices[0].x = m_aVertices[3].x = fX - ex + dx;
    m_aVertices[1].x = m_aVertices[2].x = fX + ex + dx;
    m_aVertices[0].y = m_aVertices[1].y = fY - ey + dy;
    m_aVertices[2].y = m_aVertices[3].y = fY + ey + dy;
    return 1;
}

int KXEffectBillBoard4::Draw() {
    if (g_bReducedEffects == 1 || (m_nLifeTime != 0 && m_fProgress < 0.05f)) {
        return 1;
    }
    if (!HasEffectTextureFile(m_nTexture)) {
        return 0;
    }
    if (m_bInView != 1 || !CanDraw()) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    const bool bAdditive = m_nBlendMode == 1;
    // No world transform is set, because the corners were computed directly in screen coordinates.
    EnterEffectDrawStates(bAdditive);
    SetEffectColorOp(bAdditive ? plat::D3DTOP_SELECTARG1 : plat::D3DTOP_MODULATE);
    p->m_pDevice->SetFVF(kScreenVertexFVF);
    p->SetTexture(0, g_pTextureManager->GetEffectTexture(m_nTexture + m_nFrame, 5000));
    p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, m_aVertices, sizeof(ScreenVertex));
    LeaveEffectDrawStates();
    // The shared exit states leave the destination blend and the colour operation alone, so each
    // branch resets the one its mode changed.
    if (bAdditive) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    } else {
        SetEffectColorOp(plat::D3DTOP_SELECTARG1);
    }
    return 1;
}
