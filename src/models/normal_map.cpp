// The normal-map path: deciding per part, creating the shaders and the lit-sphere texture once per device
// lifetime, the cache of loaded "_n.dds" files, and binding it all around a part's draw.
#include "models/normal_map.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "models/kx_mesh.h"
#include "models/model_device.h"
#include "packs/settings.h"
#include "platform/base/file.h"
#include "platform/gfx/d3dx9.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

using namespace plat;

// Draws skinned parts with a tangent-space normal map through shader model 2.0. NormalMapUsable is
// the gate: it checks the part, lets InitBumpMap build the shared shaders and lit-sphere texture
// once, and has GetNormalMap find the part's map. BeginNormalMap then binds everything, the caller
// draws, and EndNormalMap puts back the textures of stages 1 and 2. This state is 0 before an
// attempt, 1 when ready and -1 after a failure; ReleaseBumpMapResources returns it to 0, so the
// next gate check builds again.
int32_t g_nBumpMapState = 0;
// First index: the tangent layout from BumpLayoutOf (0 four floats, 1 three floats). Second index:
// the influence count minus one, as for the vertex shaders.
IDirect3DVertexDeclaration9* g_apBumpDeclarations[2][4] = {};
IDirect3DVertexShader9* g_apBumpVertexShaders[4] = {};
IDirect3DPixelShader9* g_pBumpPixelShader = nullptr;
IDirect3DTexture9* g_pLitSphereTexture = nullptr;
// Holds one reference per texture. A null value is an answer too: this picture has no usable
// normal map, so the disk is not asked again.
std::map<int32_t, IDirect3DTexture9*> g_mapNormalMaps;

namespace {

// What stages 1 and 2 held before BeginNormalMap, each with the reference GetTexture added; slot s
// belongs to stage s + 1.
IDirect3DBaseTexture9* g_apSavedStageTextures[2] = {};
int g_nBoundLayout = 0;

// Byte offset of the blend indices: a 12-byte position, then n - 1 float weights. Three influences
// give 12 + 8 = 20.
uint32_t BlendIndexOffset(uint32_t n) {
    return n == 1 ? 12u : 8u + 4u * n;
}

// Writes up to seven elements including the end marker, so pOut needs room for at least that many.
// The offsets must match the mesh's vertex layout and the sizes BumpLayoutOf tests.
void BuildDeclaration(uint32_t n, int nLayout, D3DVERTEXELEMENT9* pOut) {
    const uint32_t b = BlendIndexOffset(n);
    int i = 0;
    pOut[i++] = D3DVERTEXELEMENT9{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0};
    if (n > 1) {
        // n influences store n - 1 weights, and the FLOAT types are numbered in sequence: n = 2
        // gives FLOAT1, n = 4 gives FLOAT3. One influence has no weight element.
        pOut[i++] = D3DVERTEXELEMENT9{
            0, 12, BYTE(D3DDECLTYPE_FLOAT1 + (n - 2)), D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDWEIGHT, 0};
    }
    pOut[i++] =
        D3DVERTEXELEMENT9{0, WORD(b), D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDINDICES, 0};
    pOut[i++] = D3DVERTEXELEMENT9{0, WORD(b + 4), D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0};
    pOut[i++] = D3DVERTEXELEMENT9{0, WORD(b + 16), D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0};
    // The tangent travels as the second texture coordinate. From b + 24 it ends at b + 40 with
    // four floats or at b + 36 with three.
    pOut[i++] = D3DVERTEXELEMENT9{0,
                                  WORD(b + 24),
                                  BYTE(nLayout == 0 ? D3DDECLTYPE_FLOAT4 : D3DDECLTYPE_FLOAT3),
                                  D3DDECLMETHOD_DEFAULT,
                                  D3DDECLUSAGE_TEXCOORD,
                                  1};
    pOut[i] = D3DDECL_END();
}

} // namespace

int BumpLayoutOf(uint32_t n, uint32_t dwVertexSize) {
    if (n < 1 || n > 4) {
        return -1;
    }
    const uint32_t b = BlendIndexOffset(n);
    // The larger size is tested first, since a vertex that passes it would pass the smaller test
    // too. With n = 2, b is 16: 56 bytes give layout 0, 52 give layout 1 and 51 give -1.
    if (dwVertexSize >= b + 40) {
        return 0;
    }
    if (dwVertexSize >= b + 36) {
        return 1;
    }
    return -1;
}

// Shade of one texel, taking the 128 x 128 picture as a ball seen from the front: the texel centre
// becomes x (right) and y (up) in -1..1, and z follows from the unit length. A vertical gradient,
// two highlights and a rim term are added up. At the very centre (0, 0, -1) the sum is about 0.34.
float LitSphereValue(int i, int j) {
    double x = (j + 0.5) / 128.0 * 2.0 - 1.0;
    double y = 1.0 - (i + 0.5) / 128.0 * 2.0;
    double r = x * x + y * y;
    // Corners outside the ball take the shade of the nearest rim point, which also keeps the
    // square root below from going negative.
    if (r > 1.0) {
        const double s = std::sqrt(r);
        x /= s;
        y /= s;
        r = 1.0;
    }
    const double z = -std::sqrt(1.0 - r);
    const double d1 = std::fmax(0.0, x * -0.5 + y * 0.6 + z * -0.62);
    const double d2 = std::fmax(0.0, x * 0.62 + y * -0.35 + z * -0.7);
    // The rim term is 0 at the centre, where z is -1, and reaches 0.25 at the edge, where z is 0.
    // No term is negative and the constant is 0.16, so only the upper end needs a cap.
    double v = (0.5 * y + 0.5) * 0.2 + 0.16 + 0.85 * std::pow(d1, 9.0) + 0.3 * std::pow(d2, 4.0) +
               0.25 * std::pow(z + 1.0, 3.0);
    return float(v > 1.0 ? 1.0 : v);
}

// The caller owns the returned reference; null means that creating or locking the texture failed.
IDirect3DTexture9* CreateLitSphereTexture(Device9* pDevice) {
    if (pDevice == nullptr) {
        return nullptr;
    }
    IDirect3DTexture9* pTexture = nullptr;
    if (FAILED(pDevice->CreateTexture(128, 128, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr))) {
        return nullptr;
    }
    D3DLOCKED_RECT rect{};
    if (FAILED(pTexture->LockRect(0, &rect, nullptr, 0))) {
        pTexture->Release();
        return nullptr;
    }
    for (int i = 0; i < 128; ++i) {
        // Rows are stepped by Pitch, which may be larger than the 512 bytes that 128 texels take.
        uint32_t* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rect.pBits) + size_t(i) * rect.Pitch);
        for (int j = 0; j < 128; ++j) {
            const float v = LitSphereValue(i, j);
            // Opaque with a slight blue tint: full brightness gives red 236, green 247, blue 255.
            pRow[j] = 0xFF000000u | (uint32_t(v * 236.0f) << 16) | (uint32_t(v * 247.0f) << 8) | uint32_t(v * 255.0f);
        }
    }
    pTexture->UnlockRect(0);
    return pTexture;
}

// Works on a half-built set as well, because empty slots are skipped and released ones are nulled;
// InitBumpMap relies on this when a step fails.
void ReleaseBumpMapResources() {
    for (auto& rRow : g_apBumpDeclarations) {
        for (IDirect3DVertexDeclaration9*& p : rRow) {
            if (p != nullptr) {
                p->Release();
                p = nullptr;
            }
        }
    }
    for (IDirect3DVertexShader9*& p : g_apBumpVertexShaders) {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    if (g_pBumpPixelShader != nullptr) {
        g_pBumpPixelShader->Release();
        g_pBumpPixelShader = nullptr;
    }
    if (g_pLitSphereTexture != nullptr) {
        g_pLitSphereTexture->Release();
        g_pLitSphereTexture = nullptr;
    }
    for (auto& [nIndex, pTexture] : g_mapNormalMaps) {
        if (pTexture != nullptr) {
            pTexture->Release();
        }
    }
    g_mapNormalMaps.clear();
    // These still hold references if the release comes between BeginNormalMap and EndNormalMap.
    for (IDirect3DBaseTexture9*& p : g_apSavedStageTextures) {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    g_nBumpMapState = 0;
}

bool InitBumpMap() {
    if (g_nBumpMapState == 1) {
        return true;
    }
    if (g_nBumpMapState == -1) {
        return false;
    }
    // Assume failure first, so every early return below is remembered. A call made before the
    // device exists therefore also keeps the path off until the next ReleaseBumpMapResources.
    g_nBumpMapState = -1;
    RenderDevice* pRender = ModelRenderDevice();
    Device9* pDevice = ModelDevice();
    if (GetSettings().m_nBumpMap != 0 || pRender == nullptr || pDevice == nullptr) {
        return false;
    }
    D3DCAPS9 caps{};
    if (FAILED(pDevice->GetDeviceCaps(&caps)) || caps.VertexShaderVersion < D3DVS_VERSION(2, 0) ||
        caps.PixelShaderVersion < D3DPS_VERSION(2, 0)) {
        WriteLogLine("BumpMap: card has no vs_2_0 / ps_2_0, normal maps off\r\n");
        return false;
    }
    for (uint32_t n = 1; n <= 4; ++n) {
        D3DVERTEXELEMENT9 aDecl[8];
        bool bOk = true;
        for (int nLayout = 0; nLayout < 2 && bOk; ++nLayout) {
            BuildDeclaration(n, nLayout, aDecl);
            bOk = SUCCEEDED(pDevice->CreateVertexDeclaration(aDecl, &g_apBumpDeclarations[nLayout][n - 1]));
        }
        // Token sets 1 to 4 are the vertex shaders by influence count; set 0 is the pixel shader.
        const uint32_t* pTokens = BumpShaderTokens(int(n));
        bOk =
            bOk && pTokens != nullptr && SUCCEEDED(pDevice->CreateVertexShader(pTokens, &g_apBumpVertexShaders[n - 1]));
        if (!bOk) {
            WriteLogLine("BumpMap: cannot create vertex shader %d, normal maps off\r\n", int(n));
            ReleaseBumpMapResources();
            // Must follow the release, which sets the state to 0; otherwise each later part would
            // repeat the whole failing setup.
            g_nBumpMapState = -1;
            return false;
        }
    }
    const uint32_t* pPixel = BumpShaderTokens(0);
    if (pPixel == nullptr || FAILED(pDevice->CreatePixelShader(pPixel, &g_pBumpPixelShader))) {
        WriteLogLine("BumpMap: cannot create pixel shader, normal maps off\r\n");
        ReleaseBumpMapResources();
        g_nBumpMapState = -1;
        return false;
    }
    g_pLitSphereTexture = CreateLitSphereTexture(pDevice);
    if (g_pLitSphereTexture == nullptr) {
        ReleaseBumpMapResources();
        g_nBumpMapState = -1;
        return false;
    }
    g_nBumpMapState = 1;
    WriteLogLine("BumpMap: normal map path ready (vs_2_0 / ps_2_0)\r\n");
    return true;
}

IDirect3DTexture9* GetNormalMap(int32_t nTextureIndex) {
    auto it = g_mapNormalMaps.find(nTextureIndex);
    if (it != g_mapNormalMaps.end()) {
        return it->second;
    }
    RenderDevice* pRender = ModelRenderDevice();
    TextureManager* pTextures = pRender != nullptr ? pRender->m_pTextureManager.get() : nullptr;
    if (pTextures == nullptr || nTextureIndex < 0 || nTextureIndex >= 3200 || nTextureIndex >= kModelTextureCount) {
        // Not cached, so the same index can succeed once the texture manager exists.
        return nullptr;
    }
    IDirect3DTexture9* pTexture = nullptr;
    const char* szPicture = pTextures->m_aModelEntries[nTextureIndex].m_szPath;
    const char* pDot = std::strrchr(szPicture, '.');
    char szName[300];
    // "_n.dds" adds six characters, so the stem may have at most 293 to leave room for the
    // terminator. "a.bmp" becomes "a_n.dds"; a path without a dot gets no normal map.
    if (pDot != nullptr && size_t(pDot - szPicture) + 6 <= 299) {
        std::snprintf(szName, sizeof(szName), "%.*s_n.dds", int(pDot - szPicture), szPicture);
        // A picture without a normal map is the quiet case; only a file that exists but won't load
        // is logged.
        if (FileExists(szName) &&
            FAILED(D3DXCreateTextureFromFileExA(ModelDevice(), szName, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                                nullptr, &pTexture))) {
            WriteLogLine("BumpMap: cannot load %s\r\n", szName);
            pTexture = nullptr;
        }
    }
    g_mapNormalMaps[nTextureIndex] = pTexture;
    return pTexture;
}

// The tests on the part itself come first, so shaders are not created and files not looked for
// until a part could use them.
bool NormalMapUsable(const KXMesh* pMesh, int32_t nTextureIndex, uint32_t uInfluences, int32_t nModelType) {
    if (pMesh == nullptr || pMesh->m_bHasTangents == 0 || uInfluences < 1 || uInfluences > 4 || nModelType == 61) {
        return false;
    }
    // A vertex too short for the tangent the declaration reads is never drawn this way.
    if (BumpLayoutOf(uInfluences, pMesh->m_dwVertexSize) < 0) {
        return false;
    }
    if (!InitBumpMap()) {
        return false;
    }
    DWORD dwOp = D3DTOP_DISABLE;
    Device9* pDevice = ModelDevice();
    // An enabled stage 1 already has a texture blend of its own, which binding the normal map
    // there would displace.
    if (pDevice != nullptr && SUCCEEDED(pDevice->GetTextureStageState(1, D3DTSS_COLOROP, &dwOp)) &&
        dwOp != D3DTOP_DISABLE) {
        return false;
    }
    return GetNormalMap(nTextureIndex) != nullptr;
}

// Call it only after NormalMapUsable accepted the same part, and follow the draw with
// EndNormalMap. pDiffuse and pAmbient must each point to four floats, one whole shader register.
void BeginNormalMap(uint32_t n, int32_t nTextureIndex, const float* pDiffuse, const float* pAmbient,
                    uint32_t dwVertexSize) {
    Device9* pDevice = ModelDevice();
    RenderDevice* pRender = ModelRenderDevice();
    if (pDevice == nullptr || pRender == nullptr || n < 1 || n > 4) {
        return;
    }
    const int nLayout = BumpLayoutOf(n, dwVertexSize);
    g_nBoundLayout = nLayout < 0 ? 0 : nLayout;
    pDevice->SetVertexDeclaration(g_apBumpDeclarations[g_nBoundLayout][n - 1]);
    pDevice->SetVertexShader(g_apBumpVertexShaders[n - 1]);
    pDevice->SetPixelShader(g_pBumpPixelShader);
    for (int s = 0; s < 2; ++s) {
        // A Begin without its End leaves a reference here; overwriting the pointer would leak it.
        if (g_apSavedStageTextures[s] != nullptr) {
            g_apSavedStageTextures[s]->Release();
            g_apSavedStageTextures[s] = nullptr;
        }
        // Must come before the SetTexture calls below, or the normal map itself would be saved as
        // the old texture.
        pDevice->GetTexture(DWORD(s + 1), &g_apSavedStageTextures[s]);
    }
    pDevice->SetTexture(1, GetNormalMap(nTextureIndex));
    pDevice->SetTexture(2, g_pLitSphereTexture);
    for (DWORD s = 1; s <= 2; ++s) {
        pDevice->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        pDevice->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        pDevice->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        pDevice->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        pDevice->SetSamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    }
    // The lit sphere is a single picture, not a tiling one, so stage 2 overrides the wrap set in
    // the loop; filtering at its edge then doesn't blend in the opposite side.
    pDevice->SetSamplerState(2, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    pDevice->SetSamplerState(2, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    // Three components of 1/sqrt(3), about 0.577, make a direction of length 1.
    const float fInv = 1.0f / std::sqrt(3.0f);
    const float aLight[4] = {-fInv, fInv, fInv, 0.0f};
    pDevice->SetPixelShaderConstantF(0, aLight, 1);
    pDevice->SetPixelShaderConstantF(1, pDiffuse, 1);
    pDevice->SetPixelShaderConstantF(2, pAmbient, 1);
    const float aParm[4] = {24.0f, 0.55f, 0.5f, 0.3f};
    pDevice->SetPixelShaderConstantF(3, aParm, 1);
    const D3DXMATRIX& V = pRender->m_matView;
    for (int c = 0; c < 3; ++c) {
        // Direct3D multiplies row vectors, so each view-space component is a dot product with one
        // matrix column. Registers 4 to 6 take the three columns, and the zero leaves out the
        // translation, as suits directions.
        const float aColumn[4] = {V.m[0][c], V.m[1][c], V.m[2][c], 0.0f};
        pDevice->SetPixelShaderConstantF(UINT(4 + c), aColumn, 1);
    }
}

void EndNormalMap() {
    Device9* pDevice = ModelDevice();
    if (pDevice == nullptr) {
        return;
    }
    pDevice->SetPixelShader(nullptr);
    for (int s = 0; s < 2; ++s) {
        pDevice->SetTexture(DWORD(s + 1), g_apSavedStageTextures[s]);
        if (g_apSavedStageTextures[s] != nullptr) {
            // The device holds its own reference after SetTexture, so the one from GetTexture can
            // go.
            g_apSavedStageTextures[s]->Release();
            g_apSavedStageTextures[s] = nullptr;
        }
    }
}
