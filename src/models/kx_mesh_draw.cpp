// KXMesh drawing: the ranges with their pictures, texture coordinate scrolling, placement in the world
// and the interface draw at a screen point with its glow layer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_clock.h"
#include "models/kx_mesh.h"
#include "models/model_device.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"

using namespace plat;

namespace {

// Draws a KXMesh, either placed in the world or at a screen point with a glow in stage 1. The
// Render methods set the world matrix, and some the material or stage operations, then call
// DrawSubsets. That binds the buffers, lets ApplyScroll rewrite the texture coordinates for the
// current game time, and passes on to DrawAttributeRanges, which binds a picture and draws for
// each range. Scrolling writes into the mesh's own vertex buffer, so its result is still there at
// the mesh's next draw.
constexpr float kHalfPi = 1.5707964f;
constexpr uint32_t kMinEffectKeepMs = 5000;
constexpr uint32_t kMinModelKeepMs = 10000;
constexpr uint32_t kGlowKeepMs = 5000;
// Where the two texture coordinate pairs of a scrolling vertex lie.
constexpr uint32_t kFirstPairOffset = 24;
// The second pair ends at byte 40, the size a vertex needs at least before it can be scrolled.
constexpr uint32_t kSecondPairOffset = 32;

// Adds in 64 bits, so an overflow gives -1 instead of wrapping around to some other picture's
// index.
int32_t AddPictureOffset(int32_t nPicture, int32_t nOffset) {
    const int64_t n = int64_t(nPicture) + nOffset;
    return (n < INT32_MIN || n > INT32_MAX) ? -1 : int32_t(n);
}

// Scaling comes first, so the position is not scaled with the mesh.
D3DXMATRIX ScaleTranslate(float sx, float sy, float sz, float x, float y, float z) {
    D3DXMATRIX S;
    D3DXMATRIX T;
    D3DXMatrixScaling(&S, sx, sy, sz);
    D3DXMatrixTranslation(&T, x, y, z);
    return S * T;
}

// The render device's world matrix goes into each placement; without a render device the identity
// takes its place.
D3DXMATRIX BaseWorld() {
    RenderDevice* pRender = ModelRenderDevice();
    D3DXMATRIX B;
    if (pRender != nullptr) {
        B = pRender->m_matWorld;
    } else {
        D3DXMatrixIdentity(&B);
    }
    return B;
}

// The effect texture that the glow layer of a glow kind starts from; the glow level is added to it.
int32_t GlowTextureBase(int32_t nKind) {
    // Entries are one below the picture of level 1, because the level is added directly: kind 117
    // at level 1 gives 287 + 1 = 288.
    static const int32_t kSpecialBases[] = {287, 300, 313, 326, 339, 352, 365, 424, 391}; // kinds 117..125
    switch (nKind) {
    case 4:
        return 179;
    case 5:
        return 153;
    case 6:
    case 10:
        return 166;
    case 7:
    case 11:
        return 246;
    case 8:
        return 260;
    case 12:
        return 440;
    default:
        // Kinds without a case of their own start from 233.
        return (nKind >= 117 && nKind <= 125) ? kSpecialBases[nKind - 117] : 233;
    }
}

// The order of the fields matters: s with t and s2 with t2 are copied as blocks of 8 bytes.
struct TexCoords {
    float s, t, s2, t2;
};

TexCoords ReadPairs(const uint8_t* pVertex) {
    TexCoords c;
    std::memcpy(&c.s, pVertex + kFirstPairOffset, 8);
    std::memcpy(&c.s2, pVertex + kSecondPairOffset, 8);
    return c;
}

void WritePairs(uint8_t* pVertex, const TexCoords& c) {
    std::memcpy(pVertex + kFirstPairOffset, &c.s, 8);
    std::memcpy(pVertex + kSecondPairOffset, &c.s2, 8);
}

} // namespace

// Modes 1 to 5 derive the second pair from the first; 6, 7, 100 and 101 rewrite the first from the
// second. The pair read as the source stays unchanged, so the shift does not add up over frames. A
// change of mode starts from the coordinates the earlier mode left in the buffer.
bool KXMesh::ApplyScroll(int8_t nScrollMode, uint32_t uTime) {
    // A mesh without room for two pairs has nothing to scroll; that is no failure, and the caller
    // goes on to draw it.
    if (m_pVertexBuffer == nullptr || m_dwVertexSize < kSecondPairOffset + 8) {
        return true;
    }
    const uint32_t uPeriod = nScrollMode == 100 ? 8000u : 4000u;
    // The fraction of the current cycle, from 0 to just below 1. Time 5000 gives 0.25 in the 4000
    // cycle and 0.625 in the 8000 cycle of mode 100.
    const float p = float(uTime % uPeriod) / float(uPeriod);
    void* pLocked = nullptr;
    if (FAILED(m_pVertexBuffer->Lock(0, 0, &pLocked, 0)) || pLocked == nullptr) {
        return false;
    }
    uint8_t* pBase = static_cast<uint8_t*>(pLocked);
    for (uint32_t i = 0; i < m_dwAttributeCount; ++i) {
        const MeshAttributeRange& r = m_aAttributeRanges[i];
        const bool bFirstRun = (nScrollMode == 6 || nScrollMode == 101) && m_bFirstScrollDraw == 1;
        // The second bound keeps the writes inside the buffer when a range reaches past the last
        // vertex.
        for (uint32_t v = r.m_uVertexStart; v < r.m_uVertexStart + r.m_uVertexCount && v < m_uVertexCount; ++v) {
            uint8_t* pVertex = pBase + size_t(v) * m_dwVertexSize;
            TexCoords c = ReadPairs(pVertex);
            switch (nScrollMode) {
            case 1:
                // With p = 0.25, a first pair of (0.5, 0.1) gives the second pair (0.75, 0.35), a
                // diagonal move.
                c.s2 = c.s + p;
                c.t2 = c.t + p;
                break;
            case 2:
                c.s2 = c.s + p;
                break;
            case 3:
                c.t2 = c.t + p;
                break;
            case 4:
                c.s2 = c.s - p;
                break;
            case 5:
                c.t2 = c.t - p;
                break;
            case 6:
            case 101:
                if (bFirstRun) {
                    // The first run only stores the unshifted t in t2 as the reference for later
                    // draws. Without it the next line's branch would subtract from whatever t2
                    // held.
                    c.t2 = c.t;
                } else {
                    // t2 stays fixed while t moves: t2 = 0.5 and p = 0.25 give t = 0.25.
                    c.t = c.t2 - p;
                    if (nScrollMode == 101) {
                        c.s = c.s2 + p;
                    }
                }
                break;
            case 7:
                // A whole multiple of p, so a cycle ends after three full picture widths and, with
                // a repeating picture, the restart does not show. Mode 100 moves two widths in its
                // longer cycle.
                c.s = c.s2 - 3.0f * p;
                break;
            case 100:
                c.s = c.s2 - 2.0f * p;
                break;
            default:
                break;
            }
            WritePairs(pVertex, c);
        }
        if (bFirstRun) {
            m_bFirstScrollDraw = 0;
        }
    }
    return SUCCEEDED(m_pVertexBuffer->Unlock());
}

int32_t KXMesh::DrawSubsets(int8_t nScrollMode, int32_t nPictureOffset) {
    Device9* pDevice = ModelDevice();
    RenderDevice* pRender = ModelRenderDevice();
    // A mesh lacking either buffer is skipped and still counts as 1.
    if (m_pVertexBuffer == nullptr || m_pIndexBuffer == nullptr || pDevice == nullptr) {
        return 1;
    }
    if (FAILED(pDevice->SetStreamSource(0, m_pVertexBuffer, 0, m_dwVertexSize)) ||
        FAILED(pDevice->SetIndices(m_pIndexBuffer)) || FAILED(pDevice->SetFVF(m_dwFVF))) {
        return 1;
    }
    // Set for each draw, since other recipes, such as the skin mesh glow, may have turned vertex
    // fog off.
    pRender->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    // Only format 530 has the two pairs at the offsets ApplyScroll uses. When the buffer does not
    // lock, nothing is drawn.
    if (nScrollMode != 0 && m_dwFVF == kFvfScrollingMesh && !ApplyScroll(nScrollMode, GetGameTimeNow())) {
        return 1;
    }
    return DrawAttributeRanges(nPictureOffset);
}

// Expects the stream, indices and format to be set already, as DrawSubsets does. Stops at the
// first draw that fails and returns 0; the ranges before it have been drawn.
int32_t KXMesh::DrawAttributeRanges(int32_t nPictureOffset) {
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return 0;
    }
    for (uint32_t i = 0; i < m_dwAttributeCount; ++i) {
        const MeshAttributeRange& r = m_aAttributeRanges[i];
        // The offset moves all ranges by the same number of pictures: index 100 with offset 2
        // binds picture 102.
        BindSubsetTexture(AddPictureOffset(m_aTextureIndex[i], nPictureOffset));
        if (FAILED(pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, r.m_uVertexStart, r.m_uVertexCount,
                                                 r.m_uFaceStart * 3, r.m_uFaceCount))) {
            return 0;
        }
    }
    return 1;
}

void KXMesh::BindSubsetTexture(int32_t nPicture) {
    RenderDevice* pRender = ModelRenderDevice();
    if (pRender == nullptr) {
        return;
    }
    IDirect3DTexture9* pTexture = nullptr;
    if (g_pTextureManager != nullptr) {
        // The mesh's own keep time counts only when it is longer than the minimum of its table:
        // 3000 becomes 5000 for effect pictures and 10000 for model pictures.
        pTexture = m_bEffectTextures == 1
                       ? g_pTextureManager->GetEffectTexture(nPicture, std::max(m_dwKeepTime, kMinEffectKeepMs))
                       : g_pTextureManager->GetModelTexture(nPicture, std::max(m_dwKeepTime, kMinModelKeepMs));
    }
    pRender->SetTexture(0, pTexture);
}

int32_t KXMesh::RenderAt(float x, float y, float z, float fYaw, float fPitch, float fRoll, int32_t nScrollMode,
                         int32_t nPictureOffset) {
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return 1;
    }
    D3DXMATRIX R;
    // The quarter turn taken off the pitch brings the z axis of the vertices to the world's y
    // axis, so with no pitch given a mesh modelled with z up stands upright.
    D3DXMatrixRotationYawPitchRoll(&R, fYaw, fPitch - kHalfPi, fRoll);
    // Vectors multiply from the left, so the factors apply in reading order: base, rotation,
    // scale, position.
    const D3DXMATRIX W = BaseWorld() * R * ScaleTranslate(m_fScaleXZ, m_fScaleY, m_fScaleXZ, x, y, z);
    pDevice->SetTransform(D3DTS_WORLD, &W);
    // Only the low byte is the mode: 257 scrolls like 1.
    DrawSubsets(static_cast<int8_t>(nScrollMode & 0xFF), nPictureOffset);
    return 1;
}

int32_t KXMesh::RenderRotated(const MeshRotatedPlacement& rPlacement) {
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return 1;
    }
    const D3DXQUATERNION q(rPlacement.qx, rPlacement.qy, rPlacement.qz, rPlacement.qw);
    D3DXMATRIX R;
    D3DXMatrixRotationQuaternion(&R, &q);
    // The rotation comes before the base matrix here, the reverse of RenderAt, and there is no
    // quarter turn.
    const D3DXMATRIX W =
        R * BaseWorld() * ScaleTranslate(m_fScaleXZ, m_fScaleY, m_fScaleXZ, rPlacement.x, rPlacement.y, rPlacement.z);
    pDevice->SetTransform(D3DTS_WORLD, &W);
    DrawSubsets(static_cast<int8_t>(rPlacement.nScrollMode & 0xFF), rPlacement.nPictureOffset);
    return 1;
}

int32_t KXMesh::RenderBright(float x, float y, float z, float fYaw, float fPitch, float fRoll, float fScrollMode,
                             int32_t nPictureOffset) {
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return 1;
    }
    D3DMATERIAL9 saved{};
    // The device has one current material, so it is saved here and put back after the draw for
    // whatever is drawn next.
    pDevice->GetMaterial(&saved);
    D3DMATERIAL9 bright{};
    bright.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    bright.Specular = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    // Full emissive light makes the mesh white before texturing, however the scene is lit.
    bright.Emissive = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    bright.Ambient = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
    bright.Power = 0.0f;
    pDevice->SetMaterial(&bright);
    D3DXMATRIX R;
    D3DXMatrixRotationYawPitchRoll(&R, fYaw, fPitch - kHalfPi, fRoll);
    const D3DXMATRIX W = BaseWorld() * R * ScaleTranslate(m_fScaleXZ, m_fScaleY, m_fScaleXZ, x, y, z);
    pDevice->SetTransform(D3DTS_WORLD, &W);
    // Converting a float that does not fit into an int is undefined in C++, so NaN, infinities and
    // huge values become 0, which means no scrolling. 2147483520 is the largest float below the
    // int limit; 6.7 becomes mode 6.
    const int32_t nMode = std::isfinite(fScrollMode) && std::fabs(fScrollMode) < 2147483520.0f
                              ? static_cast<int32_t>(fScrollMode)
                              : 0;
    DrawSubsets(static_cast<int8_t>(nMode & 0xFF), nPictureOffset);
    pDevice->SetMaterial(&saved);
    return 1;
}

// The zero size tests come before the divisions by width and height. The tinted material stays set
// on the device when the method returns.
int32_t KXMesh::RenderAtScreen(int32_t nScreenX, int32_t nScreenY, float fYaw, float fScale, uint32_t dwTint,
                               int32_t nGlowLevel, int32_t nPictureOffset, int16_t nGlowKind) {
    RenderDevice* pRender = ModelRenderDevice();
    Device9* pDevice = ModelDevice();
    if (pRender == nullptr || pDevice == nullptr || pRender->m_uRenderWidth == 0 || pRender->m_uRenderHeight == 0) {
        return 1;
    }
    const float fWidth = float(pRender->m_uRenderWidth);
    const float fHeight = float(pRender->m_uRenderHeight);
    // The width of the view in world units. 1280 by 1024 has a ratio of 1.25 and takes 6.26; 1024
    // by 768 has 1.33 and takes 6.3.
    const float k = fWidth / fHeight < 1.26f ? 6.26f : 6.3f;
    // Moves the origin to the middle of the screen: at a width of 1024, x = 512 gives 3.15 - 3.15
    // = 0 and x = 0 gives -3.15. The height works the same way with 4.96 units.
    const float fViewX = float(nScreenX) / (fWidth / k) - k / 2.0f;
    const float fViewY = float(nScreenY) / (fHeight / 4.96f) - 2.48f;
    // Turns the mesh by the angle of its offset from the middle at a distance of 50: 3.15 at the
    // edge is about 3.6 degrees.
    const float a = std::atan2(fViewX, 50.0f);
    const float b = std::atan2(fViewY, 50.0f);
    const float s = 0.52f * fScale;
    D3DXMATRIX R;
    D3DXMatrixRotationYawPitchRoll(&R, a + fYaw, b - kHalfPi, 0.0f);
    // The translation cancels the scaled center, so the middle of the mesh and not its origin
    // lands on the point. After the quarter turn the vertices' z lies along y and their y along
    // negative z, which is why the center's y and z trade places and one sign changes.
    const D3DXMATRIX W = BaseWorld() * R *
                         ScaleTranslate(s, s, s, -fViewX - m_vCenter.x * s, -fViewY - m_vCenter.z * s, m_vCenter.y * s);
    pDevice->SetTransform(D3DTS_WORLD, &W);

    const float r = float((dwTint >> 16) & 0xFF) / 256.0f;
    const float g = float((dwTint >> 8) & 0xFF) / 256.0f;
    const float bl = float(dwTint & 0xFF) / 256.0f;
    // Derived from red alone and at least 0.1, so a black tint still shows the picture faintly.
    // Red 0xFF gives 0.3 * 0.996 + 0.1, about 0.4.
    const float e = 0.3f * r + 0.1f;
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{r, g, bl, 0.0f};
    material.Ambient = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
    material.Specular = D3DCOLORVALUE{r, g, bl, 0.0f};
    material.Emissive = D3DCOLORVALUE{e, e, e, 0.0f};
    material.Power = 0.0f;
    pDevice->SetMaterial(&material);

    // Kinds 4 to 8 get a glow even at level 0, with the base picture itself: 179 for kind 4.
    if (nGlowLevel <= 0 && (nGlowKind < 4 || nGlowKind > 8)) {
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        DrawSubsets(1, nPictureOffset);
        return 1;
    }

    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    IDirect3DTexture9* pGlow = nullptr;
    if (g_pTextureManager != nullptr) {
        // Added in 64 bits so that a huge level turns into -1 and not into a wrapped index. Level
        // 5 of kind 10 gives 171.
        const int64_t nGlowPicture = int64_t(nGlowLevel) + GlowTextureBase(nGlowKind);
        pGlow = g_pTextureManager->GetEffectTexture(nGlowPicture > INT32_MAX ? -1 : int32_t(nGlowPicture), kGlowKeepMs);
    }
    pRender->SetTexture(1, pGlow);

    const bool bSimple = UsesSimpleBlend();
    const bool bSimpleOrOld = UsesSimpleOrOldBlend();
    bool bLetterC = false;
    // The first range's picture decides the blend for the whole mesh. The index tests must come
    // first, as they guard the array access.
    if (g_pTextureManager != nullptr && m_dwAttributeCount > 0 && m_aTextureIndex[0] >= 0 &&
        m_aTextureIndex[0] < kModelTextureCount) {
        bLetterC = g_pTextureManager->m_aModelEntries[m_aTextureIndex[0]].m_cFormat == 'C';
    }
    const int32_t nBrightOp = nGlowLevel < 7 ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
    // Letter C pictures add the glow weighted by their alpha; the others take their alpha from the picture.
    auto LetterBlend = [&]() {
        // Only the C half sets the stage 1 colour operation, so callers add ADDSMOOTH themselves
        // for other letters.
        if (bLetterC) {
            pRender->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
            pRender->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TEXTURE);
            pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR);
        } else {
            pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            pRender->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            pRender->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        }
    };
    auto PlainAdd = [&]() {
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
    };
    if (nGlowKind == 4) {
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, bSimple ? D3DTOP_MODULATE : D3DTOP_MODULATE2X);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    } else if (nGlowKind >= 5 && nGlowKind <= 8) {
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, bSimple ? D3DTOP_ADD : D3DTOP_ADDSMOOTH);
    } else if (nGlowKind >= 10 && nGlowKind <= 12) {
        // LetterBlend is reached only for letter C here, so the glow weighted by alpha is used
        // only without simple blending.
        if (!bLetterC || bSimple) {
            pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            pRender->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            pRender->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        } else {
            LetterBlend();
        }
        if (bSimple) {
            PlainAdd();
        } else {
            pRender->SetTextureStageState(0, D3DTSS_COLOROP, nBrightOp);
            if (!bLetterC) {
                pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
            }
        }
    } else if (nGlowKind >= 117 && nGlowKind <= 125) {
        // Devices with simple or old blending get a plain addition instead of the dot product.
        if (bSimpleOrOld) {
            PlainAdd();
        } else {
            // In stage 0 D3DTA_CURRENT is the diffuse colour, so the lit vertex colour is one of
            // the two vectors of the dot product.
            pRender->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
            pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DOTPRODUCT3);
            pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE4X);
        }
    } else if (bSimpleOrOld) {
        PlainAdd();
    } else {
        LetterBlend();
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, nBrightOp);
        if (!bLetterC) {
            pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
        }
    }

    // Mode 1 shifts only the second pair, which stage 1 reads: the glow moves while the base
    // picture stands still.
    DrawSubsets(1, nPictureOffset);
    // Removes the glow and ends the stages after the first, so that later draws with a single
    // picture do not pick it up.
    pRender->SetTexture(1, nullptr);
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    return 1;
}
