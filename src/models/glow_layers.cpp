// Glow layers of skin mesh parts: the glow picture in stage 1 and its stage recipe per glow kind and
// level; and the glow weapon pass, whose second texture pair scrolls the glow across the weapon.
#include <cstring>

#include "core/game_clock.h"
#include "models/mesh_manager.h"
#include "models/model_device.h"
#include "models/skin_mesh.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

using namespace plat;

// Sets the Direct3D texture stages that lay a glow over a skin mesh part, and draws a weapon mesh
// whose glow moves. SetUpGlowLayer draws nothing: it puts the glow picture in stage 1, picks the
// stage operations by glow kind and level, and leaves those states for the draw that follows.
// DrawGlowWeapon does the whole job itself: it binds buffers and pictures, rewrites texture
// coordinates in the locked vertex buffer, then draws. Both work from the mesh's own glow level
// and choose their blend with the help of UsesSimpleBlend.
char ModelPictureLetter(int32_t nTextureIndex);

namespace {

constexpr uint32_t kGlowKeepMs = 10000;
// Indexed by glow kind minus 116. An entry is the picture of level 1, so the lookup subtracts 1
// before adding the level.
constexpr int32_t kSpecialGlowBases[10] = {275, 288, 301, 314, 327, 340, 353, 366, 425, 392};
// The layout the glow weapon pass writes into: position, normal, two texture pairs.
constexpr uint32_t kGlowWeaponStride = 40;

// The result's alpha comes from the stage 0 picture alone: disabling the alpha operation of stage
// 1 keeps the glow picture's alpha out of it.
void AlphaFromPicture(RenderDevice& r) {
    r.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    r.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    r.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

// MODULATEALPHA_ADDCOLOR computes arg1 + alpha(arg1) * arg2, so the argument order matters: the
// stage 0 result is kept and the glow is added in proportion to its alpha. Alpha 0 adds no glow,
// alpha 1 adds all of it.
void AddedGlow(RenderDevice& r) {
    r.SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    r.SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR);
}

// Without a texture manager stage 1 is set to no texture, so it doesn't keep the picture of an
// earlier draw.
void GlowPicture(RenderDevice& r, int32_t nIndex) {
    TextureManager* pTextures = r.m_pTextureManager.get();
    r.SetTexture(1, pTextures != nullptr ? pTextures->GetEffectTexture(nIndex, kGlowKeepMs) : nullptr);
}

} // namespace

// The kinds are tested in turn and each branch returns; what matches none of them ends in the
// general recipe at the bottom. Without a device or an owner no state is changed.
void CMesh::SetUpGlowLayer(bool bC) {
    RenderDevice* pRender = ModelRenderDevice();
    if (pRender == nullptr || m_pOwner == nullptr) {
        return;
    }
    RenderDevice& r = *pRender;
    const bool X = UsesSimpleBlend();
    const int32_t K = m_nGlowKind;
    // The level as stored. Branches that never call L12 go on using this unlimited value.
    int32_t L = m_nGlowLevel;
    // Where the limited level is used, a higher level is also written back.
    auto L12 = [&]() {
        if (m_nGlowLevel > 12) {
            m_nGlowLevel = 12;
        }
        // L is refreshed together with the member, so comparisons made after the call see the
        // limited level.
        L = m_nGlowLevel;
        return L;
    };
    // Stage 1 reads the second texture coordinate pair; two of the recipes below switch it back to
    // the first.
    r.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    if (K == 4) {
        GlowPicture(r, 179 + L12());
        if (!bC || X) {
            AlphaFromPicture(r);
        }
        // The glow multiplies here instead of being added, so stage 1 can only darken what stage 0
        // gives. Without simple blending, stage 0 doubles its product first.
        r.SetTextureStageState(0, D3DTSS_COLOROP, X ? D3DTOP_MODULATE : D3DTOP_MODULATE2X);
        r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        return;
    }
    if (K >= 5 && K <= 8) {
        static const int32_t s_aBase[4] = {153, 166, 246, 260};
        // Kind 6 at level 4 gives 166 + 4 = 170; at level 15 the level drops to 12 and gives 178.
        GlowPicture(r, s_aBase[K - 5] + L12());
        if (!bC || X) {
            AlphaFromPicture(r);
        } else {
            AddedGlow(r);
        }
        if (X) {
            r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        } else {
            r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            // With bC set, AddedGlow has already chosen the stage 1 operation, and setting it here
            // would undo that. ADDSMOOTH is a + b - a * b: 0.5 and 0.5 give 0.75, so the sum never
            // passes 1.
            if (!bC) {
                r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
            }
        }
        return;
    }
    // These kinds need a level above 0. At level 0 they fall through to the general recipe at the
    // end.
    if (K >= 116 && K <= 125 && L > 0) {
        // A part without a base picture takes the ADDSIGNED recipe below. The flag is a member and
        // this method does not clear it again.
        if (m_nTextureIndex < 0) {
            m_bNoBaseTexture = 1;
        }
        r.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        // This constant colour is read only by the DOTPRODUCT3 recipe below, through
        // D3DTA_TFACTOR.
        r.SetRenderState(D3DRS_TEXTUREFACTOR, int32_t(0xFFFF8C78u));
        // Kind 118 at level 5 gives 301 - 1 + 5 = 305.
        GlowPicture(r, kSpecialGlowBases[K - 116] - 1 + L12());
        if (X) {
            AlphaFromPicture(r);
            r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        } else if (m_bAddSignedGlow != 0 || m_bNoBaseTexture != 0) {
            // Both stages use the first coordinate pair here, so the glow lies exactly on the base
            // picture.
            r.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
            r.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
            r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            r.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            r.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            r.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            // ADDSIGNED is a + b - 0.5: a glow value of 0.5 leaves the base as it is, darker
            // values lower it and brighter ones raise it.
            r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSIGNED);
            r.SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            r.SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            r.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        } else {
            r.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
            r.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
            // The picture's colour and the texture factor are taken as signed vectors. Their dot
            // product fills red, green and blue alike, so stage 0 yields a grey that stage 1 then
            // colours with the glow picture.
            r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DOTPRODUCT3);
            r.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            r.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            r.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            r.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
            r.SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
            r.SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TEXTURE);
            r.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        }
        return;
    }
    if (K >= 9 && K <= 12) {
        static const int32_t s_aBase[4] = {153, 166, 246, 440};
        GlowPicture(r, s_aBase[K - 9] + L12());
        if (bC && !X) {
            AddedGlow(r);
        } else {
            AlphaFromPicture(r);
        }
        if (X) {
            r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        } else {
            // Levels up to 6 keep the plain product; from 7 on it is doubled.
            r.SetTextureStageState(0, D3DTSS_COLOROP, L < 7 ? D3DTOP_MODULATE : D3DTOP_MODULATE2X);
            if (!bC) {
                r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
            }
        }
        return;
    }
    if (X) {
        // The level is used unlimited here: level 3 gives picture 236.
        GlowPicture(r, 233 + L);
        r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        return;
    }
    // From level 13 on one picture, 456, serves all levels. Below that the mesh's flag picks the
    // series: level 5 gives 445 or 238.
    GlowPicture(r, L >= 13 ? 456 : (m_bAltGlowSet != 0 ? 440 + L : 233 + L));
    if (bC) {
        AddedGlow(r);
    } else {
        AlphaFromPicture(r);
    }
    // Both the mesh's and its owner's flag must be set to keep stage 0 undoubled at level 7 and
    // above; the mesh's flag alone changes only the picture.
    const bool bAlt = m_bAltGlowSet != 0 && m_pOwner->m_bAltGlowActive != 0;
    r.SetTextureStageState(0, D3DTSS_COLOROP, (L < 7 || bAlt) ? D3DTOP_MODULATE : D3DTOP_MODULATE2X);
    if (!bC) {
        r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
    }
    // Vertex fog stays off after this recipe until another draw sets it, as DrawGlowWeapon does.
    r.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
}

// Returns 0 only when the draw call itself fails; a pass that is skipped counts as 1. w is the
// mesh's number in the mesh manager and also influences the glow picture of family 1.
int32_t CMesh::DrawGlowWeapon(int32_t w, int32_t nFamily) {
    RenderDevice* pRender = ModelRenderDevice();
    Device9* pDevice = ModelDevice();
    if (pRender == nullptr || pDevice == nullptr) {
        return 1;
    }
    RenderDevice& r = *pRender;
    r.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    KXMesh* pMesh = g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(w, 0, 1200000) : nullptr;
    if (pMesh == nullptr) {
        return 1;
    }
    // The pass rewrites the second pair of a 40-byte vertex: a mesh of any other layout gets no pass.
    if (pMesh->m_dwFVF != kFvfScrollingMesh || pMesh->m_dwVertexSize != kGlowWeaponStride) {
        // Remembers the last format logged, so a weapon drawn frame after frame gives one line and
        // not one per frame.
        static uint32_t s_dwLoggedFVF = 0xFFFFFFFFu;
        if (s_dwLoggedFVF != pMesh->m_dwFVF) {
            s_dwLoggedFVF = pMesh->m_dwFVF;
            WriteLogLine("Glow weapon %d: vertex format %u size %u has no glow pass\r\n", int(w),
                         unsigned(pMesh->m_dwFVF), unsigned(pMesh->m_dwVertexSize));
        }
        return 1;
    }
    if (FAILED(pDevice->SetStreamSource(0, pMesh->m_pVertexBuffer, 0, pMesh->m_dwVertexSize)) ||
        FAILED(pDevice->SetIndices(pMesh->m_pIndexBuffer)) || FAILED(pDevice->SetFVF(pMesh->m_dwFVF))) {
        return 1;
    }
    r.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    const int32_t nPicture = pMesh->m_dwAttributeCount > 0 ? pMesh->m_aTextureIndex[0] : -1;
    TextureManager* pTextures = r.m_pTextureManager.get();
    r.SetTexture(0,
                 pTextures != nullptr && nPicture >= 0 ? pTextures->GetModelTexture(nPicture, kGlowKeepMs) : nullptr);
    // The range test comes first because the letter is looked up only for indices 0 to 3199.
    const bool bC2 = nPicture >= 0 && nPicture < 3200 && ModelPictureLetter(nPicture) == 'C';
    const bool X = UsesSimpleBlend();
    if (m_nGlowLevel > 12) {
        m_nGlowLevel = 12;
    }
    const int32_t L12 = m_nGlowLevel;
    if (nFamily == 1) {
        int32_t nBase = 153;
        // These four meshes use base 260 whatever their glow kind: mesh 2907 at level 5 gives
        // picture 265.
        if (w >= 2906 && w <= 2909) {
            nBase = 260;
        } else if (m_nGlowKind == 6) {
            nBase = 166;
        } else if (m_nGlowKind == 7) {
            nBase = 246;
        } else if (m_nGlowKind == 8) {
            nBase = 260;
        }
        r.SetTexture(1, pTextures != nullptr ? pTextures->GetEffectTexture(nBase + L12, kGlowKeepMs) : nullptr);
        if (!bC2) {
            // Only the arguments set by AddedGlow last here; its operation is replaced by
            // ADDSMOOTH below.
            AddedGlow(r);
            // Levels up to 6 use the plain product, 7 to 9 double it, 10 to 12 multiply it by
            // four.
            r.SetTextureStageState(0, D3DTSS_COLOROP,
                                   L12 > 9 ? D3DTOP_MODULATE4X : (L12 <= 6 ? D3DTOP_MODULATE : D3DTOP_MODULATE2X));
            r.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
        }
    } else {
        r.SetTexture(1, pTextures != nullptr ? pTextures->GetEffectTexture(440 + L12, kGlowKeepMs) : nullptr);
        if (bC2 && !X) {
            AddedGlow(r);
        } else {
            AlphaFromPicture(r);
        }
        r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    }
    // Runs from 0 up to just below 1 every ten seconds: a game time of 12500 gives 0.25.
    const float p = float(GetGameTimeNow() % 10000u) / 10000.0f;
    const uint32_t uVertices = pMesh->m_uVertexCount;
    void* pData = nullptr;
    if (pMesh->m_pVertexBuffer == nullptr || FAILED(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, 0)) ||
        pData == nullptr) {
        return 1;
    }
    uint8_t* pBytes = static_cast<uint8_t*>(pData);
    for (uint32_t a = 0; a < pMesh->m_dwAttributeCount && a < kMaxAttributeRanges; ++a) {
        const MeshAttributeRange& rRange = pMesh->m_aAttributeRanges[a];
        // Only the vertices the buffer holds.
        if (rRange.m_uVertexStart >= uVertices) {
            continue;
        }
        // The count is compared with the room left, so start + count cannot overflow. With 120
        // vertices, start 100 and count 50, the end is 120.
        const uint32_t uEnd = rRange.m_uVertexCount > uVertices - rRange.m_uVertexStart
                                  ? uVertices
                                  : rRange.m_uVertexStart + rRange.m_uVertexCount;
        for (uint32_t v = rRange.m_uVertexStart; v < uEnd; ++v) {
            // The 40 bytes are ten floats: position 0 to 2, normal 3 to 5, first pair 6 and 7,
            // second pair 8 and 9.
            float* pf = reinterpret_cast<float*>(pBytes + size_t(v) * kGlowWeaponStride);
            float uv[2];
            // The shift is added to the first pair, which stays unchanged, so it does not build up
            // from frame to frame.
            std::memcpy(uv, pf + 6, sizeof(uv));
            uv[0] += p;
            uv[1] += p;
            std::memcpy(pf + 8, uv, sizeof(uv));
        }
    }
    if (FAILED(pMesh->m_pVertexBuffer->Unlock())) {
        return 1;
    }
    // Both sides of the faces are drawn; culling goes back to D3DCULL_CCW after the draw.
    r.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    if (pMesh->m_dwAttributeCount > 0) {
        // The first range is the one drawn, matching the picture taken from it above. Its face
        // start times 3 is the first index: face 10 starts at index 30.
        const MeshAttributeRange& rFirst = pMesh->m_aAttributeRanges[0];
        if (FAILED(pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, rFirst.m_uVertexStart, rFirst.m_uVertexCount,
                                                 rFirst.m_uFaceStart * 3, rFirst.m_uFaceCount))) {
            return 0;
        }
    }
    r.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    r.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    return 1;
}
