// The screen-space primitives of the interface: the ID3DXSprite draws and the quads on the device's
// scratch quad (pre-transformed, one colour or four, with or without a texture).
#include "rules/float_rules.h"
#include <cmath>

#include "platform/gfx/d3dx9.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"

using namespace plat;

namespace {

// Declares the layout DrawPrimitiveUP reads from m_aQuad: position with rhw, then colour, then one
// u/v pair, so ScreenVertex must keep its fields in that order. XYZRHW means the positions are
// already screen pixels and skip the vertex transform. The bits add up as 0x004 + 0x040 + 0x100 =
// 0x144.
constexpr DWORD kScreenQuadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(kScreenQuadFvf == 0x144);
constexpr float kQuadZ = 0.01f;

void SetQuadVertex(ScreenVertex& rVertex, float fX, float fY, uint32_t dwColor, float fU, float fV) {
    rVertex.x = fX;
    rVertex.y = fY;
    rVertex.z = kQuadZ;
    // With rhw at 1 in all four corners, colour and texture coordinates interpolate linearly
    // across the screen, with no perspective correction.
    rVertex.rhw = 1.0f;
    rVertex.dwColor = dwColor;
    rVertex.u = fU;
    rVertex.v = fV;
}

// Reference value for the alpha test, chosen by colour depth. It has no effect while the test is
// disabled, as after SetQuadBlend with nBlend 1.
int32_t DepthAlphaRef(const RenderDevice& rDevice) {
    return rDevice.m_uColorDepth == 32 ? 221 : 13;
}

// The blend states shared by the colour, texture-rectangle and centred quads.
void SetQuadBlend(RenderDevice& rDevice, int32_t nBlend) {
    // Exactly 1 selects blending. Any other value, such as 0 or 2, merely switches blending off
    // and leaves the alpha test, depth writing and stage operation as earlier draws set them.
    // Nothing is put back afterwards: depth writing stays off after a blended quad until some
    // other code enables it.
    if (nBlend == 1) {
        rDevice.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        // The result is source * alpha + target * (1 - alpha): an alpha of 128 mixes the two about
        // half and half.
        rDevice.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        rDevice.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        rDevice.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
        rDevice.SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        rDevice.SetRenderState(D3DRS_ZWRITEENABLE, 0);
    } else {
        rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    }
}

// Last step of the quad functions, which first check m_pDevice and fill m_aQuad. The fan forms
// triangles 0-1-2 and 0-2-3, so the corners must follow the outline; a zigzag order would fold the
// quad. Direct3D has finished with the vertex memory when DrawPrimitiveUP returns, so the next
// quad may overwrite the same array.
void DrawScratchQuad(RenderDevice& rDevice, IDirect3DTexture9* pTexture) {
    rDevice.SetTexture(0, pTexture);
    rDevice.m_pDevice->SetFVF(kScreenQuadFvf);
    rDevice.m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, rDevice.m_aQuad, sizeof(ScreenVertex));
}

// The size of a texture's top level, or the given size without a texture.
void TopLevelSize(IDirect3DTexture9* pTexture, float fDefault, float* pfWidth, float* pfHeight) {
    D3DSURFACE_DESC desc{};
    // Empty dimensions take the fallback too, because the callers divide by both results.
    if (pTexture != nullptr && SUCCEEDED(pTexture->GetLevelDesc(0, &desc)) && desc.Width > 0 && desc.Height > 0) {
        *pfWidth = float(desc.Width);
        *pfHeight = float(desc.Height);
    } else {
        *pfWidth = *pfHeight = fDefault;
    }
}

void SpriteDraw(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX, float fY,
                const D3DXVECTOR2* pCenter, float fRotation, IDirect3DTexture9* pTexture, float fScaleX,
                float fScaleY) {
    // Without a texture or a sprite object the draw is silently skipped.
    if (pTexture == nullptr || rDevice.m_pSprite == nullptr) {
        return;
    }
    // The right and bottom edges are converted from the sums, not from position and size
    // separately: x 10.6 with width 5.6 gives edges 10 and 16, where separate truncation would end
    // at 15.
    const RECT rcSource{TruncToInt(fSrcX), TruncToInt(fSrcY), TruncToInt(fSrcX + fSrcWidth),
                        TruncToInt(fSrcY + fSrcHeight)};
    const D3DXVECTOR2 vScaling(fScaleX, fScaleY);
    const D3DXVECTOR2 vTranslation(fX, fY);
    // Each sprite gets its own Begin/End pair. End restores the device state that Begin changed,
    // so quads drawn next are not affected by the sprite.
    rDevice.m_pSprite->Begin();
    // The sprite is scaled, then rotated about pCenter, then moved to vTranslation. White as the
    // colour leaves the texture's own colours and alpha unchanged.
    rDevice.m_pSprite->Draw(pTexture, &rcSource, &vScaling, pCenter, fRotation, &vTranslation, 0xFFFFFFFF);
    rDevice.m_pSprite->End();
}

} // namespace

void DrawSprite(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX, float fY,
                IDirect3DTexture9* pTexture, float fScaleX, float fScaleY) {
    // No centre and a zero angle leave just scaling and placement.
    SpriteDraw(rDevice, fSrcX, fSrcY, fSrcWidth, fSrcHeight, fX, fY, nullptr, 0.0f, pTexture, fScaleX, fScaleY);
}

void DrawSpriteRotated(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX,
                       float fY, float fCenterX, float fCenterY, float fAngle, IDirect3DTexture9* pTexture,
                       float fScaleX, float fScaleY) {
    const D3DXVECTOR2 vCenter(fCenterX, fCenterY);
    // The angle is in radians and is negated, so a positive fAngle turns the sprite against
    // ID3DXSprite's own direction. DrawTextureRect applies its angle without a sign change.
    SpriteDraw(rDevice, fSrcX, fSrcY, fSrcWidth, fSrcHeight, fX, fY, &vCenter, -fAngle, pTexture, fScaleX, fScaleY);
}

void DrawColorQuad(RenderDevice& rDevice, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor,
                   int32_t nBlend) {
    if (rDevice.m_pDevice == nullptr) {
        return;
    }
    ScreenVertex* pQuad = rDevice.m_aQuad;
    // Corners run top-left, top-right, bottom-right, bottom-left. Texture coordinates are zero
    // because no texture is bound for this quad.
    SetQuadVertex(pQuad[0], fX, fY, dwColor, 0.0f, 0.0f);
    SetQuadVertex(pQuad[1], fX + fWidth, fY, dwColor, 0.0f, 0.0f);
    SetQuadVertex(pQuad[2], fX + fWidth, fY + fHeight, dwColor, 0.0f, 0.0f);
    SetQuadVertex(pQuad[3], fX, fY + fHeight, dwColor, 0.0f, 0.0f);
    rDevice.SetRenderState(D3DRS_ALPHAREF, DepthAlphaRef(rDevice));
    SetQuadBlend(rDevice, nBlend);
    DrawScratchQuad(rDevice, nullptr);
    rDevice.SetRenderState(D3DRS_ALPHAREF, DepthAlphaRef(rDevice));
}

void DrawTextureRect(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX,
                     float fY, float fWidth, float fHeight, IDirect3DTexture9* pTexture, uint32_t dwColor,
                     int32_t nBlend, float fAngle, float fScale) {
    if (rDevice.m_pDevice == nullptr) {
        return;
    }
    float fTexWidth = 0.0f;
    float fTexHeight = 0.0f;
    // Source coordinates are in texels. Without a usable texture they are divided as if it were
    // 512 x 512.
    TopLevelSize(pTexture, 512.0f, &fTexWidth, &fTexHeight);
    const float fU0 = fSrcX / fTexWidth;
    const float fV0 = fSrcY / fTexHeight;
    // Right and bottom edges stop half a texel early, so filtering there does not blend in the
    // neighbouring picture of a shared texture. For texels 0 to 64 of a 256-wide texture, fU1 is
    // 63.5 / 256 instead of 64 / 256.
    const float fU1 = (fSrcX + fSrcWidth) / fTexWidth - 0.5f / fTexWidth;
    const float fV1 = (fSrcY + fSrcHeight) / fTexHeight - 0.5f / fTexHeight;
    // Scaling keeps the top-left corner at (fX, fY) and grows the quad right and down, unlike
    // DrawTexturedQuad, which scales about its centre.
    const float fW = fWidth * fScale;
    const float fH = fHeight * fScale;
    float afX[4] = {fX, fX + fW, fX + fW, fX};
    float afY[4] = {fY, fY, fY + fH, fY + fH};
    // The angle is in radians; anything up to 0.1 either way, about 5.7 degrees, is drawn upright.
    if (std::fabs(fAngle) > 0.1f) {
        const float fHalfW = fW / 2.0f;
        const float fHalfH = fH / 2.0f;
        const float fCx = fX + fHalfW;
        const float fCy = fY + fHalfH;
        const float afOffX[4] = {-fHalfW, fHalfW, fHalfW, -fHalfW};
        const float afOffY[4] = {-fHalfH, -fHalfH, fHalfH, fHalfH};
        const float fSin = std::sin(fAngle);
        const float fCos = std::cos(fAngle);
        for (int i = 0; i < 4; ++i) {
            // Rotates each corner about the centre of the scaled quad. For a 100 x 40 quad at (0,
            // 0) and a quarter turn, the top-left offset (-50, -20) lands at (50 + 20, 20 - 50) =
            // (70, -30), the top right of the turned outline. Each corner keeps its texture
            // coordinates, so the picture turns along.
            afX[i] = fCx + afOffX[i] * fCos - afOffY[i] * fSin;
            afY[i] = fCy + afOffX[i] * fSin + afOffY[i] * fCos;
        }
    }
    ScreenVertex* pQuad = rDevice.m_aQuad;
    SetQuadVertex(pQuad[0], afX[0], afY[0], dwColor, fU0, fV0);
    SetQuadVertex(pQuad[1], afX[1], afY[1], dwColor, fU1, fV0);
    SetQuadVertex(pQuad[2], afX[2], afY[2], dwColor, fU1, fV1);
    SetQuadVertex(pQuad[3], afX[3], afY[3], dwColor, fU0, fV1);
    rDevice.SetRenderState(D3DRS_ALPHAREF, DepthAlphaRef(rDevice));
    SetQuadBlend(rDevice, nBlend);
    DrawScratchQuad(rDevice, pTexture);
    rDevice.SetRenderState(D3DRS_ALPHAREF, DepthAlphaRef(rDevice));
}

void DrawTexturedQuad(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight,
                      float fCenterX, float fCenterY, float fWidth, float fHeight, IDirect3DTexture9* pTexture,
                      uint32_t dwColor, int32_t nBlend, float fDiamondAngle, float fScale) {
    if (rDevice.m_pDevice == nullptr) {
        return;
    }
    float fTexWidth = 0.0f;
    float fTexHeight = 0.0f;
    TopLevelSize(pTexture, 256.0f, &fTexWidth, &fTexHeight);
    // The position is the quad's centre, so half sizes are enough to place all four corners.
    const float fHalfW = 0.5f * fScale * fWidth;
    const float fHalfH = 0.5f * fScale * fHeight;
    const float fLeft = fSrcX / fTexWidth;
    // The full source rectangle is used here, without the half-texel inset of DrawTextureRect.
    const float fRight = (fSrcX + fSrcWidth) / fTexWidth;
    const float fTop = fSrcY / fTexHeight;
    const float fBottom = (fSrcY + fSrcHeight) / fTexHeight;
    // Corners top-left, top-right, bottom-right, bottom-left.
    float afU[4] = {fLeft, fRight, fRight, fLeft};
    float afV[4] = {fTop, fTop, fBottom, fBottom};
    // The angle acts as a switch: its size and sign are not used further, so 0.2 and 3.0 draw the
    // same picture.
    if (fDiamondAngle < -0.1f || fDiamondAngle > 0.1f) {
        // Each corner samples the middle of one edge: the picture shows turned by 45 degrees.
        const float fMidU = (fSrcX + fSrcWidth / 2.0f) / fTexWidth;
        // For a 64 x 64 source at (0, 0) in a 256 x 256 texture the corners sample (0.125, 0),
        // (0.25, 0.125), (0.125, 0.25) and (0, 0.125). The screen rectangle stays upright, and the
        // source's own corners fall outside it.
        const float fMidV = (fSrcY + fSrcHeight / 2.0f) / fTexHeight;
        afU[0] = fMidU, afV[0] = fTop;
        afU[1] = fRight, afV[1] = fMidV;
        afU[2] = fMidU, afV[2] = fBottom;
        afU[3] = fLeft, afV[3] = fMidV;
    }
    ScreenVertex* pQuad = rDevice.m_aQuad;
    SetQuadVertex(pQuad[0], fCenterX - fHalfW, fCenterY - fHalfH, dwColor, afU[0], afV[0]);
    SetQuadVertex(pQuad[1], fCenterX + fHalfW, fCenterY - fHalfH, dwColor, afU[1], afV[1]);
    SetQuadVertex(pQuad[2], fCenterX + fHalfW, fCenterY + fHalfH, dwColor, afU[2], afV[2]);
    SetQuadVertex(pQuad[3], fCenterX - fHalfW, fCenterY + fHalfH, dwColor, afU[3], afV[3]);
    rDevice.SetRenderState(D3DRS_ALPHAREF, DepthAlphaRef(rDevice));
    SetQuadBlend(rDevice, nBlend);
    DrawScratchQuad(rDevice, pTexture);
    // Leaves a different alpha reference behind than the one used for this quad; later draws that
    // do not set their own inherit it.
    rDevice.SetRenderState(D3DRS_ALPHAREF, rDevice.m_uColorDepth == 32 ? 170 : 255);
}

// Sets neither blend states nor the alpha reference, so the caller must have prepared them. The
// extents are texture coordinates, not texels: 0.5 for fUExtent shows the left half of the
// texture.
void DrawStretchedQuad(RenderDevice& rDevice, float fX, float fY, float fWidth, float fHeight,
                       IDirect3DTexture9* pTexture, uint32_t dwColor, float fUExtent, float fVExtent) {
    if (rDevice.m_pDevice == nullptr) {
        return;
    }
    ScreenVertex* pQuad = rDevice.m_aQuad;
    SetQuadVertex(pQuad[0], fX, fY, dwColor, 0.0f, 0.0f);
    SetQuadVertex(pQuad[1], fX + fWidth, fY, dwColor, fUExtent, 0.0f);
    SetQuadVertex(pQuad[2], fX + fWidth, fY + fHeight, dwColor, fUExtent, fVExtent);
    SetQuadVertex(pQuad[3], fX, fY + fHeight, dwColor, 0.0f, fVExtent);
    DrawScratchQuad(rDevice, pTexture);
}

void DrawGradientQuad(RenderDevice& rDevice, const float afCorners[4][2], const uint32_t adwColors[4],
                      int32_t nAdditive) {
    if (rDevice.m_pDevice == nullptr) {
        return;
    }
    ScreenVertex* pQuad = rDevice.m_aQuad;
    for (int i = 0; i < 4; ++i) {
        // The caller's corners must already follow the outline. Colours interpolate within each of
        // the two triangles, which share the diagonal from corner 0 to corner 2.
        SetQuadVertex(pQuad[i], afCorners[i][0], afCorners[i][1], adwColors[i], 0.0f, 0.0f);
    }
    rDevice.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    rDevice.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    // Additive drawing keeps the target at full strength and adds source * alpha, so it can
    // brighten but not darken.
    rDevice.SetRenderState(D3DRS_DESTBLEND, nAdditive != 0 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    rDevice.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    rDevice.SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    rDevice.SetRenderState(D3DRS_ZWRITEENABLE, 0);
    DrawScratchQuad(rDevice, nullptr);
    if (nAdditive != 0) {
        // Only the target factor goes back to normal, so later draws that inherit the blend state
        // do not add light by accident. The other states set above stay in force.
        rDevice.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
}
