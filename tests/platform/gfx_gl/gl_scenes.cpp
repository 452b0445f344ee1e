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

void AddResourceScenes(std::vector<Scene>& v); // gl_scenes_resources.cpp

// ---- Helpers -------------------------------------------------------------------------------------

SceneContext::~SceneContext() {
    for (auto it = m_vKeep.rbegin(); it != m_vKeep.rend(); ++it) {
        (*it)->Release();
    }
}

void SceneContext::Check(HRESULT hr, const char* szWhat) {
    if (hr != D3D_OK) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), " -> 0x%08X", static_cast<unsigned>(hr));
        m_vFailures.push_back(std::string(szWhat) + sz);
    }
}

namespace {

uint64_t Mix(uint64_t h, const void* p, size_t n) {
    const auto* pb = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
        h = (h ^ pb[i]) * 1099511628211ull;
    }
    return h;
}

uint64_t Digest(const DWORD* pRender, const DWORD (*pStage)[kTextureStageStateCount],
                const DWORD (*pSampler)[kSamplerStateCount], const GfxHandle* pTexture, const D3DMATRIX& world,
                const D3DMATRIX& view, const D3DMATRIX& proj, const D3DVIEWPORT9& vp, DWORD dwFvf, bool bVs, bool bPs) {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, pRender, sizeof(DWORD) * kRenderStateCount);
    h = Mix(h, pStage, sizeof(DWORD) * kTextureStageStateCount * kMaxTextureStages);
    h = Mix(h, pSampler, sizeof(DWORD) * kSamplerStateCount * kMaxTextureStages);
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
    const uint8_t aShaders[2] = {bVs, bPs};
    return Mix(h, aShaders, sizeof(aShaders));
}

} // namespace

uint64_t DigestOfState(const DeviceState& s) {
    return Digest(s.aRender, s.aStage, s.aSampler, s.aTexture, s.aWorld[0], s.matView, s.matProjection, s.viewport,
                  s.layout.dwFVF, s.hVertexShader != 0, s.hPixelShader != 0);
}

uint64_t DigestOfNullDraw(const void* p) {
    const auto& r = *static_cast<const NullDrawRecord*>(p);
    return Digest(r.aRender, r.aStage, r.aSampler, r.aTexture, r.matWorld, r.matView, r.matProjection, r.viewport,
                  r.dwFVF, r.hVertexShader != 0, r.hPixelShader != 0);
}

void SceneContext::NoteDraw() {
    m_vDigests.push_back(DigestOfState(m_pDevice->State()));
}

void SceneContext::DrawUp(D3DPRIMITIVETYPE eType, UINT uCount, const void* pVertices, UINT uStride) {
    Check(m_pDevice->DrawPrimitiveUP(eType, uCount, pVertices, uStride), "DrawPrimitiveUP");
    m_vDigests.push_back(DigestOfState(m_pDevice->State()));
}

void SceneContext::Draw(D3DPRIMITIVETYPE eType, UINT uStart, UINT uCount) {
    NoteDraw();
    Check(m_pDevice->DrawPrimitive(eType, uStart, uCount), "DrawPrimitive");
}

void SceneContext::DrawIndexed(D3DPRIMITIVETYPE eType, INT nBase, UINT uMin, UINT uVertices, UINT uStart,
                               UINT uCount) {
    NoteDraw();
    Check(m_pDevice->DrawIndexedPrimitive(eType, nBase, uMin, uVertices, uStart, uCount), "DrawIndexedPrimitive");
}

void SceneContext::DrawIndexedUp(D3DPRIMITIVETYPE eType, UINT uMin, UINT uVertices, UINT uCount,
                                 const uint16_t* pIndices, const void* pVertices, UINT uStride) {
    Check(m_pDevice->DrawIndexedPrimitiveUP(eType, uMin, uVertices, uCount, pIndices, D3DFMT_INDEX16, pVertices,
                                            uStride),
          "DrawIndexedPrimitiveUP");
    m_vDigests.push_back(DigestOfState(m_pDevice->State()));
}

Texture9* SceneContext::Texture(UINT uWidth, UINT uHeight, UINT uLevels, D3DFORMAT eFormat,
                                const std::function<uint32_t(uint32_t, uint32_t, uint32_t)>& fnTexel) {
    Texture9* p = nullptr;
    Check(m_pDevice->CreateTexture(uWidth, uHeight, uLevels, 0, eFormat, D3DPOOL_MANAGED, &p, nullptr),
          "CreateTexture");
    if (p == nullptr) {
        return nullptr;
    }
    for (UINT l = 0; l < p->GetLevelCount(); ++l) {
        ArgbImage image;
        image.uWidth = std::max(1u, uWidth >> l);
        image.uHeight = std::max(1u, uHeight >> l);
        for (uint32_t y = 0; y < image.uHeight; ++y) {
            for (uint32_t x = 0; x < image.uWidth; ++x) {
                image.vTexels.push_back(fnTexel(x, y, l));
            }
        }
        D3DLOCKED_RECT lr{};
        Check(p->LockRect(l, &lr, nullptr, 0), "LockRect");
        if (lr.pBits != nullptr) {
            PackTexels(image, eFormat, static_cast<uint8_t*>(lr.pBits), static_cast<uint32_t>(lr.Pitch));
            Check(p->UnlockRect(l), "UnlockRect");
        }
    }
    return Keep(p);
}

Texture9* SceneContext::BlockTexture(UINT uWidth, UINT uHeight, D3DFORMAT eFormat, const std::vector<uint8_t>& vBlocks) {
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
    a[1] = ScreenVertex{x1 - 0.5f, y0 - 0.5f, 0.5f, 1.0f, c, u1, v0};
    a[2] = ScreenVertex{x1 - 0.5f, y1 - 0.5f, 0.5f, 1.0f, c, u1, v1};
    a[3] = ScreenVertex{x0 - 0.5f, y1 - 0.5f, 0.5f, 1.0f, c, u0, v1};
}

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
    auto Put = [&](size_t uAt, uint32_t u) { std::memcpy(&vTable[uAt], &u, 4); };
    Put(0, 28);
    Put(12, static_cast<uint32_t>(vNames.size()));
    Put(16, 28);
    for (size_t i = 0; i < vNames.size(); ++i) {
        Put(28 + 20 * i, static_cast<uint32_t>(vTable.size()));
        vTable.insert(vTable.end(), vNames[i].begin(), vNames[i].end());
        vTable.push_back(0);
    }
    while (vTable.size() % 4 != 0) {
        vTable.push_back(0);
    }
    std::vector<DWORD> v = {D3DPS_VERSION(2, 0)};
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

constexpr uint32_t kBackground = 0xFF202020;

void Begin(SceneContext& c, uint32_t dwClear = kBackground) {
    c.Check(c->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, dwClear, 1.0f, 0), "Clear");
    c.Check(c->BeginScene(), "BeginScene");
}

void End(SceneContext& c) {
    c.Check(c->EndScene(), "EndScene");
}

void Rs(SceneContext& c, D3DRENDERSTATETYPE e, DWORD v) {
    c.Check(c->SetRenderState(e, v), "SetRenderState");
}

void Ts(SceneContext& c, DWORD s, D3DTEXTURESTAGESTATETYPE e, DWORD v) {
    c.Check(c->SetTextureStageState(s, e, v), "SetTextureStageState");
}

void Ss(SceneContext& c, DWORD s, D3DSAMPLERSTATETYPE e, DWORD v) {
    c.Check(c->SetSamplerState(s, e, v), "SetSamplerState");
}

DWORD F(float f) {
    DWORD dw = 0;
    std::memcpy(&dw, &f, sizeof(dw));
    return dw;
}

uint32_t Checker(uint32_t x, uint32_t y, uint32_t a, uint32_t b) {
    return ((x + y) & 1) != 0 ? a : b;
}

// 16 x 16: red from x, green falling with x, blue 0x40, alpha from y.
Texture9* RampTexture(SceneContext& c) {
    return c.Texture(16, 16, 1, D3DFMT_A8R8G8B8, [](uint32_t x, uint32_t y, uint32_t) {
        return D3DCOLOR_ARGB(y * 17, x * 17, 255 - x * 17, 0x40);
    });
}

void SetProjection3D(SceneContext& c) {
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0.0f, 0.0f, -5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 3.14159265f / 3.0f, 1.0f, 1.0f, 100.0f);
    c.Check(c->SetTransform(D3DTS_VIEW, &view), "SetTransform");
    c.Check(c->SetTransform(D3DTS_PROJECTION, &proj), "SetTransform");
}

// ---- Lighting, fog and texture -------------------------------------------------------------------

struct LitVertex {
    float x, y, z, nx, ny, nz, u, v;
};

void LitFoggedTexturedTriangle(SceneContext& c) {
    Begin(c, 0xFF8080C0);
    SetProjection3D(c);
    c.Check(c->SetTexture(0, c.Texture(8, 8, 1, D3DFMT_X8R8G8B8,
                                       [](uint32_t x, uint32_t y, uint32_t) {
                                           return Checker(x, y, 0xFFFF2020, 0xFFFFE040);
                                       })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    D3DLIGHT9 light{};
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
    Rs(c, D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    Rs(c, D3DRS_FOGSTART, F(6.0f));
    Rs(c, D3DRS_FOGEND, F(15.0f));
    // Clockwise as the camera sees it (Direct3D's front face), from near to far.
    const LitVertex a[3] = {{-2.0f, -1.5f, 0.0f, 0, 0, -1, 0, 4}, {0.0f, 1.8f, 10.0f, 0, 0, -1, 2, 0},
                            {2.0f, -1.5f, 0.0f, 0, 0, -1, 4, 4}};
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
            vVertices.push_back(LitVertex{-3.0f + 6.0f * x / kCells, 3.0f - 6.0f * y / kCells, 0, 0, 0, -3, 0, 0});
        }
    }
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const uint16_t i = static_cast<uint16_t>(y * (kCells + 1) + x), r = static_cast<uint16_t>(kCells + 1);
            for (uint16_t k : {i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + r + 1), i,
                               static_cast<uint16_t>(i + r + 1), static_cast<uint16_t>(i + r)}) {
                vIndices.push_back(k);
            }
        }
    }
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), "SetFVF");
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
    a[2].dwColor = a[3].dwColor = 0xFFC06040;
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    End(c);
}

void OpSelectArg1(SceneContext& c) { StageQuad(c, D3DTOP_SELECTARG1, D3DTOP_SELECTARG1); }
void OpModulate(SceneContext& c) { StageQuad(c, D3DTOP_MODULATE, D3DTOP_MODULATE); }
void OpModulate2x(SceneContext& c) { StageQuad(c, D3DTOP_MODULATE2X, D3DTOP_MODULATE2X); }
void OpModulate4x(SceneContext& c) { StageQuad(c, D3DTOP_MODULATE4X, D3DTOP_MODULATE4X); }
void OpAdd(SceneContext& c) { StageQuad(c, D3DTOP_ADD, D3DTOP_ADD); }
void OpAddSigned(SceneContext& c) { StageQuad(c, D3DTOP_ADDSIGNED, D3DTOP_ADDSIGNED); }
void OpAddSigned2x(SceneContext& c) { StageQuad(c, D3DTOP_ADDSIGNED2X, D3DTOP_ADDSIGNED2X); }
void OpAddSmooth(SceneContext& c) { StageQuad(c, D3DTOP_ADDSMOOTH, D3DTOP_ADDSMOOTH); }
void OpBlendDiffuseAlpha(SceneContext& c) { StageQuad(c, D3DTOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDDIFFUSEALPHA); }
void OpModulateAlphaAddColor(SceneContext& c) { StageQuad(c, D3DTOP_MODULATEALPHA_ADDCOLOR, D3DTOP_MODULATE); }
void OpDotProduct3(SceneContext& c) { StageQuad(c, D3DTOP_DOTPRODUCT3, D3DTOP_SELECTARG1, D3DTA_TFACTOR); }

// Stage 0 selects the texture factor, stage 1 is disabled (the hover outline).
void OpTFactorDisable(SceneContext& c) {
    Begin(c, 0x00000000);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    Rs(c, D3DRS_TEXTUREFACTOR, 0xFF3366CC);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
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
                                           const int dx = static_cast<int>(x) - 4, dy = static_cast<int>(y) - 4;
                                           const uint32_t v = static_cast<uint32_t>(std::max(0, 255 - (dx * dx + dy * dy) * 16));
                                           return D3DCOLOR_ARGB(v, v, v / 2, 0x20);
                                       })),
            "SetTexture");
    Rs(c, D3DRS_TEXTUREFACTOR, 0xFFFF8C78);
    Ts(c, 0, D3DTSS_COLOROP, dwOp0);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_COLORARG2, dwArg02);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    Ts(c, 1, D3DTSS_TEXCOORDINDEX, 0);
    Ts(c, 1, D3DTSS_COLOROP, dwOp1);
    Ts(c, 1, D3DTSS_COLORARG1, dwOp1 == D3DTOP_MODULATEALPHA_ADDCOLOR ? D3DTA_CURRENT : D3DTA_TEXTURE);
    Ts(c, 1, D3DTSS_COLORARG2, dwOp1 == D3DTOP_MODULATEALPHA_ADDCOLOR ? D3DTA_TEXTURE : D3DTA_CURRENT);
    Ts(c, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFC06040);
    End(c);
}

void StagesModulateAddSmooth(SceneContext& c) { TwoStages(c, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_ADDSMOOTH); }
void StagesModulateAdd(SceneContext& c) { TwoStages(c, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_ADD); }
void StagesDotProductModulate(SceneContext& c) { TwoStages(c, D3DTOP_DOTPRODUCT3, D3DTA_TFACTOR, D3DTOP_MODULATE); }
void StagesAddSmoothAddSigned2x(SceneContext& c) {
    TwoStages(c, D3DTOP_ADDSMOOTH, D3DTA_DIFFUSE, D3DTOP_ADDSIGNED2X);
}
void StagesSelectAddSigned(SceneContext& c) { TwoStages(c, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTOP_ADDSIGNED); }
void StagesAddedGlow(SceneContext& c) { TwoStages(c, D3DTOP_MODULATE2X, D3DTA_DIFFUSE, D3DTOP_MODULATEALPHA_ADDCOLOR); }
void StagesSkyFade(SceneContext& c) { TwoStages(c, D3DTOP_ADDSIGNED, D3DTA_DIFFUSE, D3DTOP_BLENDDIFFUSEALPHA); }

// ---- Blending ------------------------------------------------------------------------------------

// An orange left half and a blue right half, then a half-transparent green band over both.
void BlendScene(SceneContext& c, DWORD dwSrc, DWORD dwDest, bool bBlend = true) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    DrawScreenQuad(c, 0, 0, 32, 64, 0xFFFF8000);
    DrawScreenQuad(c, 32, 0, 64, 64, 0x400040FF);
    Rs(c, D3DRS_ALPHABLENDENABLE, bBlend ? TRUE : FALSE);
    Rs(c, D3DRS_SRCBLEND, dwSrc);
    Rs(c, D3DRS_DESTBLEND, dwDest);
    DrawScreenQuad(c, 8, 16, 56, 48, 0x8000FF60);
    End(c);
}

void BlendSrcAlphaInvSrcAlpha(SceneContext& c) { BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA); }
void BlendSrcAlphaOne(SceneContext& c) { BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_ONE); }
void BlendOneInvSrcAlpha(SceneContext& c) { BlendScene(c, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA); }
void BlendSrcAlphaDestAlpha(SceneContext& c) { BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA); }
void BlendSrcColorDestAlpha(SceneContext& c) { BlendScene(c, D3DBLEND_SRCCOLOR, D3DBLEND_DESTALPHA); }
void BlendInvSrcColorSrcColor(SceneContext& c) { BlendScene(c, D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCCOLOR); }
void BlendSrcAlphaDestColor(SceneContext& c) { BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_DESTCOLOR); }
void BlendOff(SceneContext& c) { BlendScene(c, D3DBLEND_ONE, D3DBLEND_ZERO, false); }

// ---- Alpha test ----------------------------------------------------------------------------------

// Columns of rising alpha (0 at the left to 255 at the right) over blue; only those at or above the
// reference's low 8 bits are drawn.
void AlphaTestScene(SceneContext& c, DWORD dwRef) {
    Begin(c, 0xFF0000A0);
    c.Check(c->SetTexture(0, c.Texture(16, 1, 1, D3DFMT_A8R8G8B8,
                                       [](uint32_t x, uint32_t, uint32_t) { return D3DCOLOR_ARGB(x * 17, 255, 255, 255); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Rs(c, D3DRS_ALPHATESTENABLE, TRUE);
    Rs(c, D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Rs(c, D3DRS_ALPHAREF, dwRef);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
    End(c);
}

void AlphaRefFF000000(SceneContext& c) { AlphaTestScene(c, 0xFF000000u); }
void AlphaRefF000(SceneContext& c) { AlphaTestScene(c, 0xF000u); }
void AlphaRef221(SceneContext& c) { AlphaTestScene(c, 221); }
void AlphaRef13(SceneContext& c) { AlphaTestScene(c, 13); }
void AlphaRef170(SceneContext& c) { AlphaTestScene(c, 170); }
void AlphaRef8(SceneContext& c) { AlphaTestScene(c, 8); }

// ---- Untextured quads ----------------------------------------------------------------------------

// The interface's colour and gradient quads: stage 0 reads the texture, none is bound, and the vertex
// colours come through; SPECULARENABLE adds nothing without specular colours.
void ColorQuadNoTexture(SceneContext& c) {
    Begin(c);
    Rs(c, D3DRS_LIGHTING, FALSE);
    Rs(c, D3DRS_SPECULARENABLE, TRUE);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    c.Check(c->SetTexture(0, nullptr), "SetTexture");
    DrawScreenQuad(c, 4, 4, 28, 28, 0xFF30C0F0);
    // Blend flag 1: the alpha of the colour is modulated in and blended.
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    Rs(c, D3DRS_ALPHABLENDENABLE, TRUE);
    Rs(c, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Rs(c, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawScreenQuad(c, 16, 16, 60, 40, 0x80FF0000);
    // The gradient quad, additive.
    Rs(c, D3DRS_DESTBLEND, D3DBLEND_ONE);
    ScreenVertex a[4];
    ScreenQuad(a, 4, 44, 60, 60, 0xFFFF0000);
    a[1].dwColor = 0xFF00FF00;
    a[2].dwColor = 0x800000FF;
    a[3].dwColor = 0x00FFFFFF;
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    End(c);
}

// Flat shading takes the first vertex's colour.
void FlatShading(SceneContext& c) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Rs(c, D3DRS_SHADEMODE, D3DSHADE_FLAT);
    ScreenVertex a[3] = {{4, 4, 0.5f, 1, 0xFFFF0000, 0, 0}, {60, 10, 0.5f, 1, 0xFF00FF00, 0, 0},
                         {20, 60, 0.5f, 1, 0xFF0000FF, 0, 0}};
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
    End(c);
}

// ---- Pre-transformed quads -----------------------------------------------------------------------

void PretransformedQuads(SceneContext& c) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    DrawScreenQuad(c, 4, 4, 12, 12, 0xFFFF0000);  // an 8 x 8 square
    DrawScreenQuad(c, 20, 0, 21, 64, 0xFF00FF00); // a one-pixel column
    DrawScreenQuad(c, 0, 30, 64, 31, 0xFFFFFF00); // a one-pixel row
    // A 4 x 4 texture mapped texel-exact on 20 x 20 pixels: five pixels a texel.
    c.Check(c->SetTexture(0, c.Texture(4, 4, 1, D3DFMT_X8R8G8B8,
                                       [](uint32_t x, uint32_t y, uint32_t) { return Checker(x, y, 0xFFFFFFFF, 0xFF000080); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    DrawScreenQuad(c, 40, 40, 60, 60, 0xFFFFFFFF);
    End(c);
}

// ---- Depth and culling ---------------------------------------------------------------------------

void DepthAndCull(SceneContext& c) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    auto Tri = [&](float x0, float y0, float x1, float y1, float x2, float y2, float z, uint32_t dw) {
        const ScreenVertex a[3] = {{x0, y0, z, 1, dw, 0, 0}, {x1, y1, z, 1, dw, 0, 0}, {x2, y2, z, 1, dw, 0, 0}};
        c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
    };
    Tri(2, 2, 40, 2, 2, 40, 0.5f, 0xFFFF0000);    // red, clockwise on screen: drawn
    Tri(10, 10, 50, 10, 10, 50, 0.3f, 0xFF00FF00); // green, nearer: covers red
    Tri(20, 20, 60, 20, 20, 60, 0.7f, 0xFF0000FF); // blue, farther: behind both
    Tri(44, 60, 62, 60, 62, 44, 0.5f, 0xFFFFFF00); // yellow, counter-clockwise on screen: culled by D3DCULL_CCW
    Rs(c, D3DRS_CULLMODE, D3DCULL_CW);
    Tri(2, 62, 2, 44, 20, 44, 0.5f, 0xFFFF00FF);   // magenta, clockwise: culled by D3DCULL_CW
    Tri(40, 44, 40, 62, 56, 44, 0.5f, 0xFF00FFFF); // cyan, counter-clockwise: drawn under D3DCULL_CW
    End(c);
}

// The same winding rules through the 3D transforms.
void Cull3D(SceneContext& c) {
    Begin(c);
    SetProjection3D(c);
    Rs(c, D3DRS_LIGHTING, FALSE);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const V aFront[3] = {{-2.5f, 0.2f, 0, 0xFF00FFFF}, {-0.2f, 2.5f, 0, 0xFF00FFFF}, {-0.2f, 0.2f, 0, 0xFF00FFFF}};
    const V aBack[3] = {{0.2f, -0.2f, 0, 0xFFFF00FF}, {0.2f, -2.5f, 0, 0xFFFF00FF}, {2.5f, -0.2f, 0, 0xFFFF00FF}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLELIST, 1, aFront, sizeof(V)); // clockwise: drawn
    c.DrawUp(D3DPT_TRIANGLELIST, 1, aBack, sizeof(V));  // counter-clockwise: culled
    End(c);
}

// ---- Texture coordinates -------------------------------------------------------------------------

// The terrain's detail pass: coordinates from the camera-space position, turned back into world x and z
// by the texture matrix (inverse view x M), two components.
void TexgenCameraPosition(SceneContext& c) {
    Begin(c);
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0.0f, 3.0f, -4.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 3.14159265f / 3.0f, 1.0f, 1.0f, 100.0f);
    c.Check(c->SetTransform(D3DTS_VIEW, &view), "SetTransform");
    c.Check(c->SetTransform(D3DTS_PROJECTION, &proj), "SetTransform");
    D3DXMATRIX inv, m, t;
    D3DXMatrixInverse(&inv, nullptr, &view);
    D3DXMatrixIdentity(&m);
    m._22 = 0.0f;
    m._32 = 1.0f;
    m._33 = 0.0f;
    m._11 = 0.5f;
    m._32 = 0.5f;
    D3DXMatrixMultiply(&t, &inv, &m);
    c.Check(c->SetTransform(D3DTS_TEXTURE0, &t), "SetTransform");
    Rs(c, D3DRS_LIGHTING, FALSE);
    c.Check(c->SetTexture(0, c.Texture(8, 8, 1, D3DFMT_X8R8G8B8,
                                       [](uint32_t x, uint32_t y, uint32_t) {
                                           return Checker(x, y, 0xFFE0E0E0, 0xFF208020);
                                       })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    Ts(c, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    Ts(c, 0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION | 0);
    Ts(c, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Rs(c, D3DRS_CULLMODE, D3DCULL_NONE);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const V a[4] = {{-4, 0, -2, 0xFF808080}, {4, 0, -2, 0xFF808080}, {4, 0, 8, 0xFF808080}, {-4, 0, 8, 0xFF808080}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    End(c);
}

// Reflective objects: the camera-space reflection vector, two components through a texture matrix.
void TexgenReflection(SceneContext& c) {
    Begin(c);
    SetProjection3D(c);
    D3DXMATRIX t;
    D3DXMatrixIdentity(&t);
    t._11 = 0.5f;
    t._22 = -0.5f;
    t._41 = 0.5f;
    t._42 = 0.5f;
    c.Check(c->SetTransform(D3DTS_TEXTURE0, &t), "SetTransform");
    Rs(c, D3DRS_LIGHTING, FALSE);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    Ts(c, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Ss(c, 0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    Ss(c, 0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    Ss(c, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    Ss(c, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    // A wall whose normals lean outwards like a bulge.
    const LitVertex a[4] = {{-2, 2, 0, -0.6f, 0.6f, -1, 0, 0},
                            {2, 2, 0, 0.6f, 0.6f, -1, 0, 0},
                            {2, -2, 0, 0.6f, -0.6f, -1, 0, 0},
                            {-2, -2, 0, -0.6f, -0.6f, -1, 0, 0}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(LitVertex));
    End(c);
}

// A texture transform on two-component coordinates translates through its third row, as in Direct3D.
void TextureTransformScroll(SceneContext& c) {
    Begin(c);
    D3DXMATRIX t;
    D3DXMatrixIdentity(&t);
    t._31 = 0.5f;
    t._32 = 0.25f;
    c.Check(c->SetTransform(D3DTS_TEXTURE0, &t), "SetTransform");
    Rs(c, D3DRS_LIGHTING, FALSE);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    struct V {
        float x, y, z;
        uint32_t c;
        float u, v;
    };
    // No view or projection: the quad covers clip space.
    const V a[4] = {{-1, 1, 0.5f, 0xFFFFFFFF, 0, 0},
                    {1, 1, 0.5f, 0xFFFFFFFF, 1, 0},
                    {1, -1, 0.5f, 0xFFFFFFFF, 1, 1},
                    {-1, -1, 0.5f, 0xFFFFFFFF, 0, 1}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    End(c);
}

// ---- Mixed pipelines -----------------------------------------------------------------------------

VertexShader9* AssembleVertexShader(SceneContext& c, const char* szSource) {
    std::vector<uint32_t> vTokens;
    std::string strError;
    if (!shaderasm::AssembleShader(szSource, vTokens, strError)) {
        c.Check(E_FAIL, ("assemble: " + strError).c_str());
        return nullptr;
    }
    VertexShader9* p = nullptr;
    c.Check(c->CreateVertexShader(vTokens.data(), &p), "CreateVertexShader");
    return c.Keep(p);
}

PixelShader9* AssemblePixelShader(SceneContext& c, const char* szSource) {
    std::vector<uint32_t> vTokens;
    std::string strError;
    if (!shaderasm::AssembleShader(szSource, vTokens, strError)) {
        c.Check(E_FAIL, ("assemble: " + strError).c_str());
        return nullptr;
    }
    PixelShader9* p = nullptr;
    c.Check(c->CreatePixelShader(vTokens.data(), &p), "CreatePixelShader");
    return c.Keep(p);
}

// A translated vertex shader feeds the fixed-function stages, and its oFog (with FOGVERTEXMODE NONE)
// the fog; the colour element is a D3DCOLOR, red at the left and blue at the right.
void VertexShaderFixedStages(SceneContext& c) {
    Begin(c);
    VertexShader9* pShader = AssembleVertexShader(c,
                                                  "vs_1_1\n"
                                                  "dcl_position v0\ndcl_color v1\ndcl_texcoord v2\n"
                                                  "m4x4 oPos, v0, c0\nmov oD0, v1\nmov oT0.xy, v2\nmov oFog, v2.x\n");
    const D3DVERTEXELEMENT9 aElements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                           {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                           {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                           D3DDECL_END()};
    VertexDeclaration9* pDecl = nullptr;
    c.Check(c->CreateVertexDeclaration(aElements, &pDecl), "CreateVertexDeclaration");
    c.Keep(pDecl);
    c.Check(c->SetVertexDeclaration(pDecl), "SetVertexDeclaration");
    c.Check(c->SetVertexShader(pShader), "SetVertexShader");
    const float aIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    c.Check(c->SetVertexShaderConstantF(0, aIdentity, 4), "SetVertexShaderConstantF");
    c.Check(c->SetTexture(0, c.Texture(8, 8, 1, D3DFMT_X8R8G8B8,
                                       [](uint32_t x, uint32_t y, uint32_t) {
                                           return Checker(x, y, 0xFFFFFFFF, 0xFF808080);
                                       })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Ts(c, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    Rs(c, D3DRS_FOGENABLE, TRUE);
    Rs(c, D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
    Rs(c, D3DRS_FOGCOLOR, 0xFFFFFFFF);
    struct V {
        float x, y, z;
        uint32_t c;
        float u, v;
    };
    // The fog factor is u: fully fogged (white) at the left edge, clear at the right.
    const V a[4] = {{-1, 1, 0.5f, 0xFFFF0000, 0, 0},
                    {1, 1, 0.5f, 0xFF0000FF, 1, 0},
                    {1, -1, 0.5f, 0xFF0000FF, 1, 1},
                    {-1, -1, 0.5f, 0xFFFF0000, 0, 1}};
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    c.Check(c->SetVertexShader(nullptr), "SetVertexShader");
    End(c);
}

// Fixed-function pre-transformed vertices feed a ps_1_1 shader (texture times diffuse).
void FixedVerticesPixelShader(SceneContext& c) {
    Begin(c);
    PixelShader9* pShader = AssemblePixelShader(c, "ps_1_1\ntex t0\nmul r0, t0, v0\n");
    c.Check(c->SetPixelShader(pShader), "SetPixelShader");
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    ScreenVertex a[4];
    ScreenQuad(a, 0, 0, 64, 64, 0xFFFFFFFF);
    a[1].dwColor = 0xFF00FFFF;
    a[2].dwColor = 0xFF808080;
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    c.Check(c->SetPixelShader(nullptr), "SetPixelShader");
    End(c);
}

} // namespace

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> s_v = [] {
        const DeviceOptions x8{};
        DeviceOptions a8;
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
            {"blend_srcalpha_invsrcalpha", BlendSrcAlphaInvSrcAlpha, x8, 4},
            {"blend_srcalpha_one", BlendSrcAlphaOne, x8, 4},
            {"blend_one_invsrcalpha", BlendOneInvSrcAlpha, x8, 4},
            {"blend_srcalpha_destalpha", BlendSrcAlphaDestAlpha, x8, 4},
            {"blend_srccolor_destalpha", BlendSrcColorDestAlpha, x8, 4},
            {"blend_invsrccolor_srccolor", BlendInvSrcColorSrcColor, x8, 4},
            {"blend_srcalpha_destcolor", BlendSrcAlphaDestColor, x8, 4},
            {"blend_off", BlendOff, x8, 4},
            {"alpharef_ff000000", AlphaRefFF000000, x8, 2},
            {"alpharef_f000", AlphaRefF000, x8, 2},
            {"alpharef_221", AlphaRef221, x8, 2},
            {"alpharef_13", AlphaRef13, x8, 2},
            {"alpharef_170", AlphaRef170, x8, 2},
            {"alpharef_8", AlphaRef8, x8, 2},
            {"color_quad_no_texture", ColorQuadNoTexture, x8, 4},
            {"flat_shading", FlatShading, x8, 4},
            {"pretransformed_quads", PretransformedQuads, x8, 0},
            {"depth_and_cull", DepthAndCull, x8, 0},
            {"cull_3d", Cull3D, x8, 4},
            {"texgen_camera_position", TexgenCameraPosition, x8, 8},
            {"texgen_reflection", TexgenReflection, x8, 8},
            {"texture_transform_scroll", TextureTransformScroll, x8, 4},
            {"vertex_shader_fixed_stages_fog", VertexShaderFixedStages, x8, 6},
            {"fixed_vertices_pixel_shader", FixedVerticesPixelShader, x8, 4},
        };
        AddResourceScenes(v);
        return v;
    }();
    return s_v;
}

} // namespace gltest
