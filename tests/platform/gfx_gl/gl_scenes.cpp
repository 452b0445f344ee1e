// The scene helpers and the fixed-function scenes: lighting and fog, every texture-stage operation
// the game uses, blending, alpha test, the untextured colour quads, pre-transformed quads, depth and
// culling, texture-coordinate generation and transforms, and the mixed pipelines.
#include "gl_scenes.h"

#include <cmath>
#include <cstring>

#include "platform/gfx/d3dx9.h"
#include "platform/gfx/device_null.h"
#include "platform/gfx/image_codec.h"
#include "shaderasm/shader_asm.h"

using namespace plat;

namespace gltest {

// Builds the table of test scenes and supplies the helpers they draw with. A scene function sets
// textures, stages and render states through a SceneContext and then draws; Check collects failed
// calls instead of stopping, and the draw helpers append a digest of the device state for each
// draw. DigestOfState and DigestOfNullDraw feed the same fields to Digest, so a live device and a
// recorded null-device draw in equal state give equal values. Scenes() builds the table once, with
// the entries listed here first and those of AddPipelineScenes and AddResourceScenes after them.
void AddPipelineScenes(std::vector<Scene>& v); // gl_scenes_pipeline.cpp
void AddResourceScenes(std::vector<Scene>& v); // gl_scenes_resources.cpp

// ---- Helpers -------------------------------------------------------------------------------------

SceneContext::~SceneContext() {
    // Newest first, so an object that depends on an earlier one is released before it.
    for (auto it = m_vKeep.rbegin(); it != m_vKeep.rend(); ++it) {
        (*it)->Release();
    }
}

// Anything but D3D_OK is recorded, other success codes included, and the scene runs on. An invalid
// call reads like "SetFVF -> 0x8876086C".
void SceneContext::Check(HRESULT hr, const char* szWhat) {
    if (hr != D3D_OK) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), " -> 0x%08X", static_cast<unsigned>(hr));
        m_vFailures.push_back(std::string(szWhat) + sz);
    }
}

namespace {

// Folds the bytes in one at a time, XOR first and then multiply, as FNV-1a does. The product wraps
// at 64 bits, and because h is passed from call to call, the order of the calls is part of the
// result.
uint64_t Mix(uint64_t h, const void* p, size_t n) {
    const auto* pb = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
        h = (h ^ pb[i]) * 1099511628211ull;
    }
    return h;
}

// The stage and sampler parameters are pointers to rows, so the sizes below must be spelled out:
// sizeof on the parameter would give the size of a pointer. Lights, material and shader constants
// are not among the inputs, so a difference there leaves the digest unchanged.
uint64_t Digest(const DWORD* pRender, const DWORD (*pStage)[kTextureStageStateCount],
                const DWORD (*pSampler)[kSamplerStateCount], const GfxHandle* pTexture, const D3DMATRIX& world,
                const D3DMATRIX& view, const D3DMATRIX& proj, const D3DVIEWPORT9& vp, DWORD dwFvf, bool bVs, bool bPs) {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, pRender, sizeof(DWORD) * kRenderStateCount);
    h = Mix(h, pStage, sizeof(DWORD) * kTextureStageStateCount * kMaxTextureStages);
    h = Mix(h, pSampler, sizeof(DWORD) * kSamplerStateCount * kMaxTextureStages);
    // Texture handles are reduced to a mask of occupied stages, since their values may differ
    // between devices. Textures on stages 0 and 1 give 3, whichever textures they are.
    uint32_t dwBound = 0;
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) {
        dwBound |= pTexture[i] != 0 ? 1u << i : 0u;
    }
    h = Mix(h, &dwBound, sizeof(dwBound));
    h = Mix(h, &world, sizeof(world));
    h = Mix(h, &view, sizeof(view));
    h = Mix(h, &proj, sizeof(proj));
    h = Mix(h, &vp, sizeof(vp));
    h = Mix(h, &dwFvf, sizeof(dwFvf));
    // Shaders count only as bound or not bound, for the same reason as the textures.
    const uint8_t aShaders[2] = {bVs, bPs};
    return Mix(h, aShaders, sizeof(aShaders));
}

} // namespace

// Only the first world matrix takes part, to match the single matWorld of a null-device record.
uint64_t DigestOfState(const DeviceState& s) {
    return Digest(s.aRender, s.aStage, s.aSampler, s.aTexture, s.aWorld[0], s.matView, s.matProjection, s.viewport,
                  s.layout.dwFVF, s.hVertexShader != 0, s.hPixelShader != 0);
}

// The pointer must refer to a NullDrawRecord; the cast cannot check it. Fields go in the same
// order as in DigestOfState, and a change to one function needs the same change in the other.
uint64_t DigestOfNullDraw(const void* p) {
    const auto& r = *static_cast<const NullDrawRecord*>(p);
    return Digest(r.aRender, r.aStage, r.aSampler, r.aTexture, r.matWorld, r.matView, r.matProjection, r.viewport,
                  r.dwFVF, r.hVertexShader != 0, r.hPixelShader != 0);
}

void SceneContext::NoteDraw() {
    m_vDigests.push_back(DigestOfState(m_pDevice->State()));
}

// The digest is taken after the call here and in DrawIndexedUp, but before it in Draw and
// DrawIndexed. In each case a draw that fails still adds its digest, so digests stay in step with
// the draws issued.
void SceneContext::DrawUp(D3DPRIMITIVETYPE eType, UINT uCount, const void* pVertices, UINT uStride) {
    Check(m_pDevice->DrawPrimitiveUP(eType, uCount, pVertices, uStride), "DrawPrimitiveUP");
    m_vDigests.push_back(DigestOfState(m_pDevice->State()));
}

void SceneContext::Draw(D3DPRIMITIVETYPE eType, UINT uStart, UINT uCount) {
    NoteDraw();
    Check(m_pDevice->DrawPrimitive(eType, uStart, uCount), "DrawPrimitive");
}

void SceneContext::DrawIndexed(D3DPRIMITIVETYPE eType, INT nBase, UINT uMin, UINT uVertices, UINT uStart, UINT uCount) {
    NoteDraw();
    Check(m_pDevice->DrawIndexedPrimitive(eType, nBase, uMin, uVertices, uStart, uCount), "DrawIndexedPrimitive");
}

void SceneContext::DrawIndexedUp(D3DPRIMITIVETYPE eType, UINT uMin, UINT uVertices, UINT uCount,
                                 const uint16_t* pIndices, const void* pVertices, UINT uStride) {
    Check(
        m_pDevice->DrawIndexedPrimitiveUP(eType, uMin, uVertices, uCount, pIndices, D3DFMT_INDEX16, pVertices, uStride),
        "DrawIndexedPrimitiveUP");
    m_vDigests.push_back(DigestOfState(m_pDevice->State()));
}

// Fills each level by calling fnTexel(x, y, level), with x and y in that level's own texels. The
// scenes use the result without releasing it. A failed creation is recorded by Check and gives
// nullptr.
Texture9* SceneContext::Texture(UINT uWidth, UINT uHeight, UINT uLevels, D3DFORMAT eFormat,
                                const std::function<uint32_t(uint32_t, uint32_t, uint32_t)>& fnTexel) {
    Texture9* p = nullptr;
    Check(m_pDevice->CreateTexture(uWidth, uHeight, uLevels, 0, eFormat, D3DPOOL_MANAGED, &p, nullptr),
          "CreateTexture");
    if (p == nullptr) {
        return nullptr;
    }
    // The count comes from the texture, not from uLevels, because Direct3D takes a request of 0 as
    // the full mip chain.
    for (UINT l = 0; l < p->GetLevelCount(); ++l) {
        ArgbImage image;
        // A side halves per level but stops at 1: an 8 x 2 texture is 2 x 1 at level 2, where 2 >>
        // 2 alone would give 0.
        image.uWidth = std::max(1u, uWidth >> l);
        image.uHeight = std::max(1u, uHeight >> l);
        for (uint32_t y = 0; y < image.uHeight; ++y) {
            for (uint32_t x = 0; x < image.uWidth; ++x) {
                image.vTexels.push_back(fnTexel(x, y, l));
            }
        }
        // lr starts zeroed, so a null pBits after the call means the lock failed and there is
        // nothing to fill or unlock.
        D3DLOCKED_RECT lr{};
        Check(p->LockRect(l, &lr, nullptr, 0), "LockRect");
        if (lr.pBits != nullptr) {
            PackTexels(image, eFormat, static_cast<uint8_t*>(lr.pBits), static_cast<uint32_t>(lr.Pitch));
            Check(p->UnlockRect(l), "UnlockRect");
        }
    }
    return Keep(p);
}

// Takes blocks that are already compressed and makes a single level. They are copied in one run
// without looking at the pitch, so vBlocks must match the locked layout exactly: an 8 x 8 DXT1
// texture has four blocks of 8 bytes, 32 in all.
Texture9* SceneContext::BlockTexture(UINT uWidth, UINT uHeight, D3DFORMAT eFormat,
                                     const std::vector<uint8_t>& vBlocks) {
    Texture9* p = nullptr;
    Check(m_pDevice->CreateTexture(uWidth, uHeight, 1, 0, eFormat, D3DPOOL_MANAGED, &p, nullptr), "CreateTexture");
    if (p == nullptr) {
        return nullptr;
    }
    D3DLOCKED_RECT lr{};
    Check(p->LockRect(0, &lr, nullptr, 0), "LockRect");
    if (lr.pBits != nullptr) {
        std::memcpy(lr.pBits, vBlocks.data(), vBlocks.size());
        Check(p->UnlockRect(0), "UnlockRect");
    }
    return Keep(p);
}

void ScreenQuad(ScreenVertex a[4], float x0, float y0, float x1, float y1, uint32_t c, float u0, float v0, float u1,
                float v1) {
    // A triangle fan in Direct3D's clockwise order.
    a[0] = ScreenVertex{x0 - 0.5f, y0 - 0.5f, 0.5f, 1.0f, c, u0, v0};
    // Direct3D 9 puts pixel centres at whole coordinates, so the half-pixel shift lines the quad's
    // edges up with pixel edges. A quad from 0 to 64 spans -0.5 to 63.5 and covers pixels 0 to 63;
    // without the shift, texels would be sampled half a pixel off.
    a[1] = ScreenVertex{x1 - 0.5f, y0 - 0.5f, 0.5f, 1.0f, c, u1, v0};
    a[2] = ScreenVertex{x1 - 0.5f, y1 - 0.5f, 0.5f, 1.0f, c, u1, v1};
    a[3] = ScreenVertex{x0 - 0.5f, y1 - 0.5f, 0.5f, 1.0f, c, u0, v1};
}

// Sets the vertex format itself but leaves textures, stages and render states as the caller set
// them. Four fan vertices make the two triangles.
void DrawScreenQuad(SceneContext& c, float x0, float y0, float x1, float y1, uint32_t dwColor, float u0, float v0,
                    float u1, float v1) {
    ScreenVertex a[4];
    ScreenQuad(a, x0, y0, x1, y1, dwColor, u0, v0, u1, v1);
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
}

std::vector<DWORD> ShaderWithConstantTable(const std::vector<std::string>& vNames) {
    // A constant table comment: the header, one 20-byte entry per name, then the names.
    std::vector<uint8_t> vTable(28 + 20 * vNames.size(), 0);
    // Indexes vTable afresh on each call, so it still works after the names below have made the
    // vector reallocate.
    auto Put = [&](size_t uAt, uint32_t u) { std::memcpy(&vTable[uAt], &u, 4); };
    // Offsets in the table count from its own start: the header's size at 0, the number of
    // constants at 12 and the position of the first entry at 16. Fields not written stay zero.
    Put(0, 28);
    Put(12, static_cast<uint32_t>(vNames.size()));
    Put(16, 28);
    for (size_t i = 0; i < vNames.size(); ++i) {
        // The offset is stored before the name is appended, while the table's size is still the
        // place where the name will begin. For the single name "abc" that is 28 + 20 = 48.
        Put(28 + 20 * i, static_cast<uint32_t>(vTable.size()));
        vTable.insert(vTable.end(), vNames[i].begin(), vNames[i].end());
        vTable.push_back(0);
    }
    // The table is copied out in whole DWORDs below, so its length must be a multiple of 4;
    // otherwise the last memcpy would read past the end.
    while (vTable.size() % 4 != 0) {
        vTable.push_back(0);
    }
    std::vector<DWORD> v = {D3DPS_VERSION(2, 0)};
    // The length in the upper half counts the DWORDs after this token: the tag plus the table.
    // With the name "abc" the table has 52 bytes, 13 DWORDs, so the length is 14 and the token
    // 0x000EFFFE.
    v.push_back(0xFFFE | (static_cast<DWORD>(1 + vTable.size() / 4) << 16));
    v.push_back(0x42415443); // 'CTAB'
    for (size_t i = 0; i < vTable.size(); i += 4) {
        DWORD dw = 0;
        std::memcpy(&dw, &vTable[i], 4);
        v.push_back(dw);
    }
    v.push_back(D3DSIO_END);
    return v;
}

namespace {

// ---- Lighting, fog and texture -------------------------------------------------------------------

void LitFoggedTexturedTriangle(SceneContext& c) {
    Begin(c, 0xFF8080C0);
    SetProjection3D(c);
    c.Check(c->SetTexture(
                0, c.Texture(8, 8, 1, D3DFMT_X8R8G8B8,
                             [](uint32_t x, uint32_t y, uint32_t) { return Checker(x, y, 0xFFFF2020, 0xFFFFE040); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    D3DLIGHT9 light{};
    // All three normals are (0, 0, -1), so the light is equal across the triangle: the cosine is
    // about 0.86, giving 0.78 diffuse plus 0.19 ambient, just below clamping. Variation in the
    // picture comes from texture and fog alone.
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{0.9f, 0.9f, 0.9f, 1.0f};
    light.Direction = D3DVECTOR{0.3f, -0.5f, 1.0f};
    c.Check(c->SetLight(0, &light), "SetLight");
    c.Check(c->LightEnable(0, TRUE), "LightEnable");
    D3DMATERIAL9 m{};
    m.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    m.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    c.Check(c->SetMaterial(&m), "SetMaterial");
    Rs(c, D3DRS_LIGHTING, TRUE);
    Rs(c, D3DRS_AMBIENT, 0x00303030);
    Rs(c, D3DRS_FOGENABLE, TRUE);
    Rs(c, D3DRS_FOGCOLOR, 0xFF8080C0);
    // Fog is worked out at the vertices and interpolated. With start 6 and end 15, a vertex at
    // depth 10.5 keeps (15 - 10.5) / 9 = half of its own colour.
    Rs(c, D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    Rs(c, D3DRS_FOGSTART, F(6.0f));
    Rs(c, D3DRS_FOGEND, F(15.0f));
    // Clockwise as the camera sees it (Direct3D's front face), from near to far.
    const LitVertex a[3] = {
        {-2.0f, -1.5f, 0.0f, 0, 0, -1, 0, 4}, {0.0f, 1.8f, 10.0f, 0, 0, -1, 2, 0}, {2.0f, -1.5f, 0.0f, 0, 0, -1, 4, 4}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(LitVertex));
    End(c);
}

void PointLight(SceneContext& c) {
    Begin(c);
    SetProjection3D(c);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = D3DCOLORVALUE{1.0f, 0.8f, 0.4f, 1.0f};
    light.Position = D3DVECTOR{0.5f, 0.3f, -1.0f};
    light.Range = 4.0f;
    // Attenuation1 stays zero, so the factor is 1 / (0.2 + 0.5 d²): about 0.45 at distance 2. Past
    // the range of 4 the light adds nothing and the emissive colour remains.
    light.Attenuation0 = 0.2f;
    light.Attenuation2 = 0.5f;
    c.Check(c->SetLight(1, &light), "SetLight");
    c.Check(c->LightEnable(1, TRUE), "LightEnable");
    D3DMATERIAL9 m{};
    m.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    m.Emissive = D3DCOLORVALUE{0.05f, 0.05f, 0.1f, 0.0f};
    c.Check(c->SetMaterial(&m), "SetMaterial");
    Rs(c, D3DRS_LIGHTING, TRUE);
    Rs(c, D3DRS_NORMALIZENORMALS, TRUE);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    // A wall facing the camera in 12 x 12 cells (lighting is per vertex), its normals three units long:
    // NORMALIZENORMALS makes them unit length.
    constexpr int kCells = 12;
    std::vector<LitVertex> vVertices;
    std::vector<uint16_t> vIndices;
    for (int y = 0; y <= kCells; ++y) {
        for (int x = 0; x <= kCells; ++x) {
            // 6.0f comes first in the product, which makes the division a float one; x / kCells on
            // its own would be 0 for each x below 12. Rows run from y = 3 downwards.
            vVertices.push_back(LitVertex{-3.0f + 6.0f * x / kCells, 3.0f - 6.0f * y / kCells, 0, 0, 0, -3, 0, 0});
        }
    }
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            // A row has 13 vertices, one more than its cells. Cell 0 gives the triangles 0, 1, 14
            // and 0, 14, 13, both clockwise; the highest index is 168, well within 16 bits.
            const uint16_t i = static_cast<uint16_t>(y * (kCells + 1) + x), r = static_cast<uint16_t>(kCells + 1);
            for (uint16_t k : {i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + r + 1), i,
                               static_cast<uint16_t>(i + r + 1), static_cast<uint16_t>(i + r)}) {
                vIndices.push_back(k);
            }
        }
    }
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), "SetFVF");
    // 169 vertices and 288 triangles, hence 864 indices.
    c.DrawIndexedUp(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vVertices.size()), kCells * kCells * 2, vIndices.data(),
                    vVertices.data(), sizeof(LitVertex));
    End(c);
}

// Material colours from the vertices (COLORVERTEX with COLOR1), the render-mode-1 way.
void ColorVertexLighting(SceneContext& c) {
    Begin(c);
    SetProjection3D(c);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    // Against the reversed direction the corner normals give dot products of 2, 1, 0 and 1 before
    // any normalising, so the top left is brightest and the bottom right gets no diffuse light.
    light.Direction = D3DVECTOR{1.0f, -1.0f, 1.0f};
    c.Check(c->SetLight(0, &light), "SetLight");
    c.Check(c->LightEnable(0, TRUE), "LightEnable");
    D3DMATERIAL9 m{};
    m.Diffuse = D3DCOLORVALUE{0.0f, 0.0f, 1.0f, 1.0f}; // unused: the vertices give the diffuse colour
    m.Ambient = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1.0f};
    c.Check(c->SetMaterial(&m), "SetMaterial");
    Rs(c, D3DRS_LIGHTING, TRUE);
    Rs(c, D3DRS_COLORVERTEX, TRUE);
    Rs(c, D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    Rs(c, D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR1);
    Rs(c, D3DRS_AMBIENT, 0x33FFFFFF);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    // Members must stay in the order the FVF lays down: position, normal, then colour. sizeof(V)
    // is the stride.
    struct V {
        float x, y, z, nx, ny, nz;
        uint32_t c;
    };
    const V a[4] = {{-2, 2, 0, -0.5f, 0.5f, -1, 0xFFFF0000},
                    {2, 2, 0, 0.5f, 0.5f, -1, 0xFF00FF00},
                    {2, -2, 0, 0.5f, -0.5f, -1, 0xFF0000FF},
                    {-2, -2, 0, -0.5f, -0.5f, -1, 0xFFFFFFFF}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    End(c);
}

// ---- Texture-stage operations --------------------------------------------------------------------

// A ramp texture over a diffuse colour whose alpha runs from 0 at the top to 255 at the bottom.
void StageQuad(SceneContext& c, DWORD dwColorOp, DWORD dwAlphaOp, DWORD dwArg2 = D3DTA_DIFFUSE) {
    // Colour and alpha take the same two arguments, so one quad shows both operations: the ramp
    // texture as the first and dwArg2 as the second.
    Begin(c, 0x00000000);
    Texture9* pTexture = RampTexture(c);
    c.Check(c->SetTexture(0, pTexture), "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, dwColorOp);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_COLORARG2, dwArg2);
    Ts(c, 0, D3DTSS_ALPHAOP, dwAlphaOp);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_ALPHAARG2, dwArg2);
    Rs(c, D3DRS_TEXTUREFACTOR, 0xFFFF8C78);
    ScreenVertex a[4];
    ScreenQuad(a, 0, 0, 64, 64, 0x00C06040);
    // Corners 2 and 3 are the bottom pair; raising only their alpha makes the vertical ramp while
    // the colour stays constant.
    a[2].dwColor = a[3].dwColor = 0xFFC06040;
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    End(c);
}

void OpSelectArg1(SceneContext& c) {
    StageQuad(c, D3DTOP_SELECTARG1, D3DTOP_SELECTARG1);
}
// A white texel gives the diffuse colour C06040 unchanged.
void OpModulate(SceneContext& c) {
    StageQuad(c, D3DTOP_MODULATE, D3DTOP_MODULATE);
}
// Doubling brings in clamping: on a white texel red would reach 1.5 and stops at 1, while green
// becomes C0 and blue 80.
void OpModulate2x(SceneContext& c) {
    StageQuad(c, D3DTOP_MODULATE2X, D3DTOP_MODULATE2X);
}
// On a white texel all three channels clamp, blue only just: 4 x 0x40 is 256.
void OpModulate4x(SceneContext& c) {
    StageQuad(c, D3DTOP_MODULATE4X, D3DTOP_MODULATE4X);
}
// The sum clamps at the top: red 0x50 plus 0xC0 gives 0xFF.
void OpAdd(SceneContext& c) {
    StageQuad(c, D3DTOP_ADD, D3DTOP_ADD);
}
// Adds and subtracts a half, so it can clamp at both ends: on a black texel red is 0.75 - 0.5 =
// 0.25, while green, 0.38 - 0.5, stops at 0.
void OpAddSigned(SceneContext& c) {
    StageQuad(c, D3DTOP_ADDSIGNED, D3DTOP_ADDSIGNED);
}
// As above but doubled after the subtraction, so red on a black texel becomes about 0.5.
void OpAddSigned2x(SceneContext& c) {
    StageQuad(c, D3DTOP_ADDSIGNED2X, D3DTOP_ADDSIGNED2X);
}
// a + b - a x b needs no clamping: a half texel with red 0.75 gives about 0.88.
void OpAddSmooth(SceneContext& c) {
    StageQuad(c, D3DTOP_ADDSMOOTH, D3DTOP_ADDSMOOTH);
}
// Interpolated diffuse alpha is the weight of the first argument, so the picture goes from plain
// diffuse at the top to pure texture at the bottom.
void OpBlendDiffuseAlpha(SceneContext& c) {
    StageQuad(c, D3DTOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDDIFFUSEALPHA);
}
// The alpha operation differs because Direct3D allows MODULATEALPHA_ADDCOLOR for colour only.
void OpModulateAlphaAddColor(SceneContext& c) {
    StageQuad(c, D3DTOP_MODULATEALPHA_ADDCOLOR, D3DTOP_MODULATE);
}
// Both arguments are re-centred around a half and the summed products multiplied by 4. The factor
// FF8C78 then weights red by about 2 and green and blue hardly at all, so the texture's red
// decides the grey level.
void OpDotProduct3(SceneContext& c) {
    StageQuad(c, D3DTOP_DOTPRODUCT3, D3DTOP_SELECTARG1, D3DTA_TFACTOR);
}

// Stage 0 selects the texture factor, stage 1 is disabled (the hover outline).
void OpTFactorDisable(SceneContext& c) {
    Begin(c, 0x00000000);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    Rs(c, D3DRS_TEXTUREFACTOR, 0xFF3366CC);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    // Colour ignores the texture, but alpha still comes from it, so the texture must stay bound.
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    Ts(c, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    Ts(c, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
    End(c);
}

// Two stages: the base picture modulated, a glow picture added smoothly on stage 1 with set 0, and
// the glow of the normal-map path (stage 0 dot product, stage 1 modulate with the current colour).
void TwoStages(SceneContext& c, DWORD dwOp0, DWORD dwArg02, DWORD dwOp1) {
    Begin(c, 0x00000000);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    c.Check(c->SetTexture(1, c.Texture(8, 8, 1, D3DFMT_A8R8G8B8,
                                       [](uint32_t x, uint32_t y, uint32_t) {
                                           // Signed, because x and y below 4 give negative
                                           // distances. The glow is 255 at texel (4, 4), 111 three
                                           // texels away and, at four, 255 - 256 held at 0.
                                           const int dx = static_cast<int>(x) - 4, dy = static_cast<int>(y) - 4;
                                           const uint32_t v =
                                               static_cast<uint32_t>(std::max(0, 255 - (dx * dx + dy * dy) * 16));
                                           return D3DCOLOR_ARGB(v, v, v / 2, 0x20);
                                       })),
            "SetTexture");
    Rs(c, D3DRS_TEXTUREFACTOR, 0xFFFF8C78);
    Ts(c, 0, D3DTSS_COLOROP, dwOp0);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_COLORARG2, dwArg02);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // The screen vertices carry one set of coordinates, so stage 1 has to read set 0 as well.
    Ts(c, 1, D3DTSS_TEXCOORDINDEX, 0);
    Ts(c, 1, D3DTSS_COLOROP, dwOp1);
    // MODULATEALPHA_ADDCOLOR is not symmetric: it adds the first argument's colour to its alpha
    // times the second's colour. The current colour must therefore come first, so that stage 0's
    // alpha scales the glow.
    Ts(c, 1, D3DTSS_COLORARG1, dwOp1 == D3DTOP_MODULATEALPHA_ADDCOLOR ? D3DTA_CURRENT : D3DTA_TEXTURE);
    Ts(c, 1, D3DTSS_COLORARG2, dwOp1 == D3DTOP_MODULATEALPHA_ADDCOLOR ? D3DTA_TEXTURE : D3DTA_CURRENT);
    Ts(c, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFC06040);
    End(c);
}

void StagesModulateAddSmooth(SceneContext& c) {
    TwoStages(c, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_ADDSMOOTH);
}
void StagesModulateAdd(SceneContext& c) {
    TwoStages(c, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_ADD);
}
// The only two-stage scene here that reads the texture factor.
void StagesDotProductModulate(SceneContext& c) {
    TwoStages(c, D3DTOP_DOTPRODUCT3, D3DTA_TFACTOR, D3DTOP_MODULATE);
}
void StagesAddSmoothAddSigned2x(SceneContext& c) {
    TwoStages(c, D3DTOP_ADDSMOOTH, D3DTA_DIFFUSE, D3DTOP_ADDSIGNED2X);
}
// SELECTARG1 ignores its second argument, so the D3DTA_DIFFUSE passed for stage 0 has no effect.
void StagesSelectAddSigned(SceneContext& c) {
    TwoStages(c, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTOP_ADDSIGNED);
}
void StagesAddedGlow(SceneContext& c) {
    TwoStages(c, D3DTOP_MODULATE2X, D3DTA_DIFFUSE, D3DTOP_MODULATEALPHA_ADDCOLOR);
}
void StagesSkyFade(SceneContext& c) {
    TwoStages(c, D3DTOP_ADDSIGNED, D3DTA_DIFFUSE, D3DTOP_BLENDDIFFUSEALPHA);
}

} // namespace

// The table is built on the first call, and later calls return the same vector, so references to
// its scenes stay valid.
const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> s_v = [] {
        // The defaults are 64 x 64 with no alpha in the back buffer; the full-size quads above
        // assume that size.
        const DeviceOptions x8{};
        DeviceOptions a8;
        // The stage scenes need stored alpha, otherwise the result of their alpha operations would
        // be lost before read-back.
        a8.eBackBuffer = D3DFMT_A8R8G8B8;
        std::vector<Scene> v = {
            {"lit_fogged_textured_triangle", LitFoggedTexturedTriangle, x8, 6},
            {"point_light", PointLight, x8, 6},
            {"color_vertex_lighting", ColorVertexLighting, x8, 6},
            {"op_selectarg1", OpSelectArg1, a8, 4},
            {"op_modulate", OpModulate, a8, 4},
            {"op_modulate2x", OpModulate2x, a8, 4},
            {"op_modulate4x", OpModulate4x, a8, 4},
            {"op_add", OpAdd, a8, 4},
            {"op_addsigned", OpAddSigned, a8, 4},
            {"op_addsigned2x", OpAddSigned2x, a8, 4},
            {"op_addsmooth", OpAddSmooth, a8, 4},
            {"op_blenddiffusealpha", OpBlendDiffuseAlpha, a8, 4},
            {"op_modulatealpha_addcolor", OpModulateAlphaAddColor, a8, 4},
            {"op_dotproduct3", OpDotProduct3, a8, 4},
            {"op_tfactor_disable", OpTFactorDisable, a8, 4},
            {"stages_modulate_addsmooth", StagesModulateAddSmooth, a8, 4},
            {"stages_modulate_add", StagesModulateAdd, a8, 4},
            {"stages_dotproduct3_modulate", StagesDotProductModulate, a8, 4},
            {"stages_addsmooth_addsigned2x", StagesAddSmoothAddSigned2x, a8, 4},
            {"stages_select_addsigned", StagesSelectAddSigned, a8, 4},
            {"stages_modulate2x_modulatealpha_addcolor", StagesAddedGlow, a8, 4},
            {"stages_addsigned_blenddiffusealpha", StagesSkyFade, a8, 4},
        };
        AddPipelineScenes(v);
        AddResourceScenes(v);
        return v;
    }();
    return s_v;
}

} // namespace gltest
