// The 3D models of interface records (kind 5): a mesh drawn at a screen point, the glowing models 737 to
// 739, and the pulsing highlight glow behind a model.
#include "rules/float_rules.h"
#include <cmath>

#include "core/game_clock.h"
#include "models/models_services.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"

using namespace plat;

namespace {

// Draws the mesh of a kind-5 record and the highlight that can go with it. DrawSpriteModel splits
// the work: models 737 to 739 are recoloured and blended additively, while the others are drawn
// without blending at a corrected size and may then get a DrawSpriteGlow quad. The glow's
// brightness follows a sine over time, counted from a clock start kept on the device, so all glows
// drawn on it pulse in step. DrawSpriteDesc restores fog and the depth test afterwards.
constexpr uint32_t kGlowPeriodMs = 2000;
constexpr uint32_t kGlowTextureKeepMs = 5000;
constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kGlowingModelTexture = 204;

bool IsGlowingModel(int32_t nModel) {
    return nModel >= 737 && nModel <= 739;
}

// Every vertex of the mesh takes the model's own colour (m - 2964 as a 32-bit value). Only format 322
// keeps its colour at byte 12 of a 24-byte vertex; any other mesh is left as it is, with one line a model.
void TintMeshVertices(KXMesh& rMesh, int32_t nModel) {
    IDirect3DVertexBuffer9* pBuffer = rMesh.m_pVertexBuffer;
    if (pBuffer == nullptr) {
        return;
    }
    if (rMesh.m_dwFVF != kFvfColoredMesh || rMesh.m_dwVertexSize != sizeof(MeshVertex)) {
        static bool s_abLogged[3] = {};
        // The index holds only for models 737 to 739, which the caller has checked with
        // IsGlowingModel.
        bool& rLogged = s_abLogged[nModel - 737];
        if (!rLogged) {
            rLogged = true;
            WriteLogLine("Glowing model %d: mesh format %u with %u-byte vertices keeps its colours\r\n", nModel,
                         rMesh.m_dwFVF, rMesh.m_dwVertexSize);
        }
        return;
    }
    void* pData = nullptr;
    // Zero offset and size lock the whole buffer. On failure the vertices keep their colours and
    // no Unlock is due.
    if (FAILED(pBuffer->Lock(0, 0, &pData, 0)) || pData == nullptr) {
        return;
    }
    // The subtraction goes negative and wraps to a nearly white, opaque colour: 737 - 2964 =
    // -2227, which is 0xFFFFF74D.
    const uint32_t dwColor = static_cast<uint32_t>(nModel - 2964);
    const UINT uCount = pBuffer->Size() / sizeof(MeshVertex);
    MeshVertex* pVertices = static_cast<MeshVertex*>(pData);
    for (UINT i = 0; i < uCount; ++i) {
        pVertices[i].dwColor = dwColor;
    }
    pBuffer->Unlock();
}

} // namespace

float GlowPulseFactor(uint32_t uTime) {
    // The phase runs from -0.5 to just under 0.5. At 0 ms the factor is 0.64, at 500 ms it is
    // lowest at 0.30, and at 1500 ms it peaks at 0.98.
    const float fPhase = float(uTime % kGlowPeriodMs) * 0.0005f - 0.5f;
    return std::sin(fPhase * kTwoPi) * 0.34f + 0.64f;
}

uint32_t PulseGlowColor(uint32_t dwColor, float fFactor) {
    // Alpha is scaled along with the colours. For 0xFFFF0000 at factor 0.30, 76.5 truncates to 76
    // and the result is 0x4C4C0000.
    return PackColorArgb(int32_t(float(ColorRed(dwColor)) * fFactor), int32_t(float(ColorGreen(dwColor)) * fFactor),
                         int32_t(float(ColorBlue(dwColor)) * fFactor), int32_t(float(ColorAlpha(dwColor)) * fFactor));
}

int32_t GlowTextureOf(uint32_t dwHighlightColor) {
    // The whole value must match, alpha included, so 0x80FF0000 gets the default 123 and not 56.
    switch (dwHighlightColor) {
    case 0xFFFFFFAA:
    case 0xFFFF0000:
        return 56;
    case 0xFFFFFFFF:
        return 273;
    case 0xFF8800BB:
    case 0xFF444488:
        return 122;
    default:
        return 123;
    }
}

void DrawSpriteGlow(RenderDevice& rDevice, SpriteDesc& rRecord, uint32_t dwColor, int32_t nEffectTexture) {
    if (rDevice.m_pDevice == nullptr) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    // Zero means that the clock has not started, so the stored start must not be zero or it would
    // be taken anew on the next call.
    if (rDevice.m_dwGlowClockStart == 0) {
        rDevice.m_dwGlowClockStart = StampNotZero(uNow);
    }
    const uint32_t dwPulsed = PulseGlowColor(dwColor, GlowPulseFactor(uNow - rDevice.m_dwGlowClockStart));
    float fHalfW = rRecord.m_fGlowWidth * 0.5f * rRecord.m_fScale;
    float fHalfH = rRecord.m_fGlowHeight * 0.5f * rRecord.m_fScale;
    // A white glow is twice as large: a glow width of 40 at scale 1 gives a quad 80 wide. The test
    // uses the colour passed in, as the pulsed one changes with time.
    if (dwColor == 0xFFFFFFFF) {
        fHalfW *= 2.0f;
        fHalfH *= 2.0f;
    }
    const float fX = rRecord.m_fX;
    const float fY = rRecord.m_fY;
    // A strip: top-left, top-right, bottom-left, bottom-right.
    const ScreenVertex aQuad[4] = {
        {fX - fHalfW, fY - fHalfH, 0.1f, 1.0f, dwPulsed, 0.0f, 0.0f},
        {fX + fHalfW, fY - fHalfH, 0.1f, 1.0f, dwPulsed, 1.0f, 0.0f},
        {fX - fHalfW, fY + fHalfH, 0.1f, 1.0f, dwPulsed, 0.0f, 1.0f},
        {fX + fHalfW, fY + fHalfH, 0.1f, 1.0f, dwPulsed, 1.0f, 1.0f},
    };
    TextureManager* pManager =
        rDevice.m_pTextureManager != nullptr ? rDevice.m_pTextureManager.get() : g_pTextureManager;
    IDirect3DTexture9* pTexture =
        pManager != nullptr ? pManager->GetEffectTexture(nEffectTexture, kGlowTextureKeepMs) : nullptr;
    rDevice.SetTexture(0, pTexture);
    rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    rDevice.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    // Adds the glow to what is already on the target, so it can only brighten it.
    rDevice.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // Alpha comes from the texture alone, so the alpha byte of dwPulsed does not weigh in the
    // blend.
    rDevice.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    rDevice.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    rDevice.m_pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    rDevice.m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(ScreenVertex));
    rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
}

void DrawSpriteModel(RenderDevice& rDevice, SpriteDesc& rRecord) {
    const int32_t nModel = rRecord.m_nModel;
    // Counters the horizontal render scale: at scale 2 the base size is 0.5.
    const float fBaseSize = 1.0f / g_fRenderScaleX;
    if (IsGlowingModel(nModel)) {
        rDevice.SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
        rDevice.SetRenderState(D3DRS_LIGHTING, 0);
        rDevice.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        rDevice.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        rDevice.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        rDevice.SetRenderState(D3DRS_FOGENABLE, 0);
        KXMesh* pMesh = GetManagedMesh(nModel, 1, MinutesToMilliseconds(3));
        if (pMesh != nullptr) {
            // Tint and texture are applied before each draw, since RenderAtScreen draws the mesh
            // with whatever it holds then.
            TintMeshVertices(*pMesh, nModel);
            pMesh->m_aTextureIndex[0] = kGlowingModelTexture;
            pMesh->RenderAtScreen(TruncToInt(rRecord.m_fX), TruncToInt(rRecord.m_fY), rRecord.m_fAngle,
                                  rRecord.m_fScale * fBaseSize, rRecord.m_dwColor, rRecord.m_nFrame, rRecord.m_nPicture,
                                  rRecord.m_nOverlayCode);
        }
        // Leaves before the highlight step, so m_dwHighlightColor has no effect on these models.
        return;
    }
    rDevice.SetRenderMode(1);
    rDevice.SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    rDevice.SetRenderState(D3DRS_FOGENABLE, 0);
    rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    rDevice.SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    KXMesh* pMesh = GetManagedMesh(nModel, 0, MinutesToMilliseconds(3));
    float fSize = fBaseSize;
    // A white highlight makes the model smaller inside its doubled glow: from a base of 1 the size
    // is 0.8 * 0.9 = 0.72 instead of 0.9.
    if (rRecord.m_dwHighlightColor == 0xFFFFFFFF) {
        fSize *= 0.8f;
    }
    fSize *= 0.9f;
    // These models replace the size worked out so far with 0.5, so neither the render scale nor
    // the highlight changes it here.
    if ((nModel >= 937 && nModel <= 946) || (nModel >= 300 && nModel <= 303)) {
        fSize = 0.5f;
    }
    fSize = ScaleToScreenWidth(fSize);
    if (pMesh != nullptr) {
        pMesh->RenderAtScreen(TruncToInt(rRecord.m_fX), TruncToInt(rRecord.m_fY), rRecord.m_fAngle,
                              rRecord.m_fScale * fSize, rRecord.m_dwColor, rRecord.m_nFrame, rRecord.m_nPicture,
                              rRecord.m_nOverlayCode);
    }
    // The glow follows the mesh and is drawn even when the mesh is missing. Its extent comes from
    // the record's glow width and height, which start at 0, so a highlight colour alone gives an
    // empty quad.
    if (rRecord.m_dwHighlightColor != 0) {
        DrawSpriteGlow(rDevice, rRecord, rRecord.m_dwHighlightColor, GlowTextureOf(rRecord.m_dwHighlightColor));
    }
}
