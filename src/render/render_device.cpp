// RenderDevice: construction, start-up (Init), device-object restore and invalidation, release, shaders.
#include "render/render_device.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/object_manager.h"
#include "core/startup_globals.h"
#include "models/mesh_manager.h"
#include "packs/game_file.h"
#include "packs/settings.h"
#include "platform/base/file.h"
#include "platform/gfx/gfx_log.h"
#include "render/post_processing.h"
#include "render/render_clock.h"
#include "render/texture_manager.h"
#include "render/ui_font.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "trade/preview_slots.h"
#include "world/kx_font2.h"

using namespace plat;

namespace {

// The vector must not have zero length, as the division has no guard. The first light's (-10, 10,
// -6) has length 15.36 and becomes about (-0.65, 0.65, -0.39).
D3DVECTOR Normalised(float x, float y, float z) {
    float fLength = std::sqrt(x * x + y * y + z * z);
    return D3DVECTOR{x / fLength, y / fLength, z / fLength};
}

// Value initialisation leaves ambient at black and position, range and attenuation at zero, which
// a directional light does not use.
D3DLIGHT9 MakeDirectionalLight(const D3DVECTOR& vDirection) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    light.Specular = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = vDirection;
    return light;
}

// A shader file's bytes held in a D3DX buffer: the device scans a shader to its end token, and only a
// buffer tells it where the file's bytes stop, so a corrupt comment length cannot walk past them.
class ShaderFileCode {
public:
    ShaderFileCode() = default;
    // Copying is forbidden because two holders of one pointer would both release the same
    // reference.
    ShaderFileCode(const ShaderFileCode&) = delete;
    ShaderFileCode& operator=(const ShaderFileCode&) = delete;
    ~ShaderFileCode() { Reset(); }
    void Reset() {
        if (m_pBuffer != nullptr) {
            m_pBuffer->Release();
            m_pBuffer = nullptr;
        }
    }
    // Takes over the caller's reference without adding one, so the caller must not release the
    // buffer afterwards. What was held before is let go first, which lets one object serve a whole
    // loop of files.
    void Adopt(D3DXBuffer9* pBuffer) {
        Reset();
        m_pBuffer = pBuffer;
    }
    // Null until a buffer is adopted. The pointer dies with the next Reset, Adopt or
    // ReadShaderTokens on this object, so it is used at once.
    const DWORD* data() const {
        return m_pBuffer == nullptr ? nullptr : static_cast<const DWORD*>(m_pBuffer->GetBufferPointer());
    }

private:
    D3DXBuffer9* m_pBuffer = nullptr;
};

// False when the file is missing, unreadable or too short to hold a version token.
bool ReadShaderTokens(const char* szPath, ShaderFileCode& code) {
    // Emptied first, so after a failed read the caller cannot mistake the previous shader's tokens
    // for this one's.
    code.Reset();
    int nFd = OpenGameFileFd(szPath, kO_RDONLY | kO_BINARY, 0);
    if (nFd < 0) {
        return false;
    }
    std::vector<uint8_t> vBytes;
    uint8_t abyChunk[4096];
    for (;;) {
        // A short read is fine: just the nGot bytes received are appended, and the loop goes on
        // until a read returns zero.
        int nGot = ReadFd(nFd, abyChunk, sizeof(abyChunk));
        if (nGot < 0) {
            CloseFd(nFd);
            return false;
        }
        if (nGot == 0) {
            break;
        }
        vBytes.insert(vBytes.end(), abyChunk, abyChunk + nGot);
    }
    // Closed before the size and buffer checks, so their early returns have no descriptor to clean
    // up.
    CloseFd(nFd);
    if (vBytes.size() < 4) {
        return false;
    }
    // The buffer keeps end tokens after its reported size, so a file without one still ends.
    D3DXBuffer9* pBuffer = nullptr;
    if (FAILED(D3DXCreateBuffer(static_cast<DWORD>(vBytes.size()), &pBuffer)) || pBuffer == nullptr) {
        return false;
    }
    std::memcpy(pBuffer->GetBufferPointer(), vBytes.data(), vBytes.size());
    code.Adopt(pBuffer);
    return true;
}

// The four skinned-vertex declarations (0 to 3 explicit blend weights) and the four effect declarations.
void BuildSkinDeclaration(int nWeights, D3DVERTEXELEMENT9* pOut) {
    // Indexed by the number of weights, which must be 0 to 3. Entry 0 is a filler, as no weight
    // element is written for that count.
    static const BYTE kWeightTypes[] = {0, D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3};
    int n = 0;
    pOut[n++] = D3DVERTEXELEMENT9{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0};
    WORD wOffset = 12;
    if (nWeights > 0) {
        pOut[n++] =
            D3DVERTEXELEMENT9{0, 12, kWeightTypes[nWeights], D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDWEIGHT, 0};
        // The weights push the later fields back by 4 bytes each. With two weights the indices are
        // at 20, the normal at 24 and the texture coordinates at 36, for a vertex of 44 bytes;
        // without weights they are at 12, 16 and 28.
        wOffset = WORD(12 + 4 * nWeights);
    }
    // Four bone indices packed in one D3DCOLOR, which a vertex shader receives as values from 0 to
    // 1 and not as whole numbers.
    pOut[n++] =
        D3DVERTEXELEMENT9{0, wOffset, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDINDICES, 0};
    pOut[n++] =
        D3DVERTEXELEMENT9{0, WORD(wOffset + 4), D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0};
    pOut[n++] =
        D3DVERTEXELEMENT9{0, WORD(wOffset + 16), D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0};
    pOut[n] = D3DDECL_END();
}

// nKind is the number of the vseffect file less one. The vertex layouts differ in size: 24 bytes
// for kind 0, 32 for kind 1 and 20 for kind 3. pOut needs room for up to four elements, the end
// marker included.
void BuildEffectDeclaration(int nKind, D3DVERTEXELEMENT9* pOut) {
    int n = 0;
    pOut[n++] = D3DVERTEXELEMENT9{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0};
    switch (nKind) {
    case 0:
        pOut[n++] = D3DVERTEXELEMENT9{0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0};
        pOut[n++] = D3DVERTEXELEMENT9{0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0};
        break;
    case 1:
        pOut[n++] = D3DVERTEXELEMENT9{0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0};
        pOut[n++] = D3DVERTEXELEMENT9{0, 24, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0};
        break;
    case 3:
        pOut[n++] = D3DVERTEXELEMENT9{0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0};
        break;
    // Kind 2 ends up here and has a position and nothing else, 12 bytes.
    default:
        break;
    }
    pOut[n] = D3DDECL_END();
}

} // namespace

// Only sets up state; there is no Direct3D device until Init has run, so nothing here may touch
// m_pDevice.
RenderDevice::RenderDevice(uint32_t uRenderWidth, uint32_t uRenderHeight, uint32_t uColorDepth, int32_t nFullscreen) {
    m_Enumeration.m_bUsesDepthBuffer = true;
    // Goes with AcceptDeviceCaps, which turns down pure hardware vertex processing.
    m_Enumeration.m_bUsesMixedVertexProcessing = true;
    m_uRenderWidth = uRenderWidth;
    m_uRenderHeight = uRenderHeight;
    m_uColorDepth = uColorDepth;
    m_nFullscreen = nFullscreen;
    D3DXMatrixIdentity(&m_matProjection);
    D3DXMatrixIdentity(&m_matView);
    D3DXMatrixIdentity(&m_matWorld);
    // The two lights come from nearly opposite sides, so faces turned away from one are still lit
    // by the other.
    m_aLights[0] = MakeDirectionalLight(Normalised(-10.0f, 10.0f, -6.0f));
    m_aLights[1] = MakeDirectionalLight(Normalised(10.0f, -14.0f, 6.0f));
    m_Viewport = D3DVIEWPORT9{0, 0, uRenderWidth, uRenderHeight, 0.0f, 1.0f};
    // Ratio of the real size to the design size, shared through globals: a width twice
    // g_fDesignWidth gives 2.
    g_fRenderScaleX = float(uRenderWidth) / g_fDesignWidth;
    g_fRenderScaleY = float(uRenderHeight) / g_fDesignHeight;
    // The caches start at -1 and not 0, because 0 is an ordinary value for many states and would
    // look like one already set.
    std::fill(std::begin(m_anRenderStateCache), std::end(m_anRenderStateCache), -1);
    // Fills the two-dimensional array as one flat run; the division by 4 counts elements and holds
    // as long as they are 4 bytes wide.
    std::fill(&m_anTextureStageCache[0][0], &m_anTextureStageCache[0][0] + sizeof(m_anTextureStageCache) / 4, -1);
    std::fill(&m_anSamplerCache[0][0], &m_anSamplerCache[0][0] + sizeof(m_anSamplerCache) / 4, -1);
    // The pointer is set before the hooks go in, so a hook that looks for the current device finds
    // this one.
    g_pRenderDevice = this;
    InstallRenderDeviceHooks(true);
    // What the graphics layer cannot do is told in the client log, one line per distinct case.
    SetGfxLogSink([](const char* szLine) { WriteLogLine("%s\r\n", szLine); });
}

RenderDevice::~RenderDevice() {
    // Runs while g_pRenderDevice still points here, so code called during the release can still
    // reach the device.
    ReleaseAll();
    // If another RenderDevice has been constructed since, the global, the hooks and the log sink
    // now serve that one and are left alone.
    if (g_pRenderDevice == this) {
        InstallRenderDeviceHooks(false);
        SetGfxLogSink(nullptr);
        g_pRenderDevice = nullptr;
    }
}

// Returns 1 on success and 0 at the first step that fails. A failure undoes nothing here; what was
// made so far is let go by ReleaseAll, at the latest from the destructor. The device must come
// first because the sprite, shaders and state caches all work through it.
int32_t RenderDevice::Init(HWND hWnd) {
    if (D3DDevice::Create(hWnd) != S_OK) {
        return 0;
    }
    if (m_nFullscreen != 0) {
        ToggleFullscreen();
    }
    if (!m_pTextureManager) {
        m_pTextureManager = TextureManager::Create();
        if (!m_pTextureManager || !m_pTextureManager->InitTables()) {
            WriteLogLine("Initialize Texture Manager Failed\r\n");
            return 0;
        }
    }
    if (!m_pOverlayLabel) {
        m_pOverlayLabel = std::make_unique<KXFont2>();
    }
    // RestoreDeviceObjects makes the sprite too, so it is created here only if that has not
    // happened; a second one would lose the first reference.
    if (m_pSprite == nullptr && FAILED(D3DXCreateSprite(m_pDevice, &m_pSprite))) {
        WriteLogLine("Error Create Sprite\r\n");
        return 0;
    }
    if (!LoadVertexShaders()) {
        WriteLogLine("Error VertexShader \r\n");
        return 0;
    }
    if (!LoadPixelShaders()) {
        WriteLogLine("Error Pixel Shader \r\n");
        return 0;
    }
    if (!ResetStateCaches()) {
        WriteLogLine("Error Rendering State\r\n");
        return 0;
    }
    FillQuadTemplates();
    return 1;
}

// Fills the parts of the quads that stay the same; x and y are not touched and are left to whoever
// draws. An rhw of 1 goes with vertices already in screen space.
void RenderDevice::FillQuadTemplates() {
    // Corners run top left, top right, bottom right, bottom left. The 0.01 inset keeps filtering
    // away from the texture's border; on a 256-texel texture it is about 2.5 texels.
    static const float kU[4] = {0.01f, 0.99f, 0.99f, 0.01f};
    static const float kV[4] = {0.01f, 0.01f, 0.99f, 0.99f};
    auto Fill = [](auto* pVertices, int nCount) {
        for (int i = 0; i < nCount; ++i) {
            pVertices[i].z = 0.01f;
            pVertices[i].rhw = 1.0f;
            pVertices[i].dwColor = 0xAAAAAAAA;
            pVertices[i].u = kU[i % 4];
            pVertices[i].v = kV[i % 4];
        }
    };
    Fill(m_aQuad, 4);
    // The corners repeat every four vertices, so vertices 8 and 9 get the coordinates of corners 0
    // and 1.
    Fill(m_aQuad10, 10);
    for (auto& rQuad : m_aQuads2) {
        Fill(rQuad, 4);
    }
}

// Everything made from the device goes before the device itself. It can run on a half-built
// object, for instance after a failed Init, because the managers are smart pointers and m_pDevice
// is tested before use.
void RenderDevice::ReleaseAll() {
    g_nBrightness = 50;
    ReleasePostProcessing();
    m_pTextureManager.reset();
    m_pMeshManager.reset();
    SafeRelease(m_pSprite);
    ReleaseShaders();
    ReleaseBumpMapResources();
    m_pOverlayLabel.reset();
    FreeLabelTemplate();
    // A texture still bound keeps the device that holds it alive: the device lets go of every stage first.
    if (m_pDevice != nullptr) {
        for (DWORD uStage = 0; uStage < 10; ++uStage) {
            m_pDevice->SetTexture(uStage, nullptr);
        }
    }
    std::fill(std::begin(m_apTextureCache), std::end(m_apTextureCache), nullptr);
    ReleaseDevice();
}

int32_t RenderDevice::InitMeshManager() {
    // Tests that the manager exists, not that its lists loaded; m_nMeshManagerReady is what tells
    // the latter, as it is set after OnListsLoaded.
    if (m_pMeshManager) {
        return 1;
    }
    m_pMeshManager = std::make_unique<MeshManager>();
    if (!m_pMeshManager->LoadMeshList()) {
        // The manager stays, filled as far as loading went; the caller closes the client.
        WriteLogLine("Initialize Mesh Manager Failed\r\n");
        return 0;
    }
    m_pMeshManager->OnListsLoaded();
    m_nMeshManagerReady = 1;
    return 1;
}

// Refuses a device mode with the hardware vertex processing flag and accepts mixed and software
// modes, whose flags are separate bits. The caps and the format play no part.
HRESULT RenderDevice::AcceptDeviceCaps(const D3DCAPS9&, uint32_t dwBehaviorFlags, D3DFORMAT) {
    return (dwBehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0 ? E_FAIL : S_OK;
}

// The counterpart of InvalidateDeviceObjects: it makes again what that let go, and the null tests
// on the sprite and the label bitmap keep objects that still exist.
HRESULT RenderDevice::RestoreDeviceObjects() {
    D3DCAPS9 caps{};
    m_pDevice->GetDeviceCaps(&caps);
    m_nCapability = caps.PixelShaderVersion >= D3DPS_VERSION(1, 1) ? 128 : 64;
    int nAnisotropy = GetSettings().m_nAnisotropic;
    // Clamps the setting to 0 to 16 and then to what the device offers: a setting of 32 on a
    // device with a maximum of 8 becomes 16, then 8. Without anisotropic minification it is 0. The
    // first clamp also rules out negatives before the unsigned comparison below.
    nAnisotropy = nAnisotropy < 0 ? 0 : (nAnisotropy > 16 ? 16 : nAnisotropy);
    if ((caps.TextureFilterCaps & D3DPTFILTERCAPS_MINFANISOTROPIC) == 0) {
        nAnisotropy = 0;
    }
    if (uint32_t(nAnisotropy) > caps.MaxAnisotropy) {
        nAnisotropy = int(caps.MaxAnisotropy);
    }
    m_nAnisotropy = nAnisotropy;
    SetViewport(0, 0, m_uRenderWidth, m_uRenderHeight);
    // The cache forgets what it had bound, or the next SetTexture of the same texture would be dropped.
    for (DWORD uStage = 0; uStage < 10; ++uStage) {
        m_pDevice->SetTexture(uStage, nullptr);
    }
    std::fill(std::begin(m_apTextureCache), std::end(m_apTextureCache), nullptr);
    if (m_pSprite == nullptr) {
        HRESULT hr = D3DXCreateSprite(m_pDevice, &m_pSprite);
        if (FAILED(hr)) {
            return hr;
        }
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->RestoreDeviceObjects();
    }
    if (m_hLabelBitmap == nullptr) {
        CreateTextSurface();
    }
    // GetRenderTarget and GetDepthStencilSurface hand out a new reference, so old ones are
    // released first or they would leak.
    SafeRelease(m_pBackBufferSurface);
    SafeRelease(m_pDepthSurface);
    HRESULT hr = m_pDevice->GetRenderTarget(0, &m_pBackBufferSurface);
    if (FAILED(hr)) {
        return hr;
    }
    hr = m_pDevice->GetDepthStencilSurface(&m_pDepthSurface);
    if (FAILED(hr)) {
        return hr;
    }
    // The new device state is unknown to the caches, so they are brought back in step before
    // anything draws through them.
    ResetStateCaches();
    LoadVertexShaders();
    if (caps.MaxTextureWidth > 256) {
        g_nLargeTextureWidth = 512;
        g_nLargeTextureHeight = 512;
    }
    return S_OK;
}

// Lets go of what would make a device reset fail or would not survive it. Unlike ReleaseAll, it
// keeps the texture and mesh managers themselves and just empties them, so they can fill up again
// afterwards.
HRESULT RenderDevice::InvalidateDeviceObjects() {
    InvalidatePostProcessing();
    ReleasePreviewTargets();
    if (m_pTextureManager) {
        m_pTextureManager->ReleaseAllTextures();
    }
    if (m_pMeshManager) {
        m_pMeshManager->ReleaseAll();
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->InvalidateDeviceObjects();
    }
    ReleaseBumpMapResources();
    ReleaseShaders();
    if (m_hLabelBitmap != nullptr) {
        DeleteTextSurface();
    }
    SafeRelease(m_pBackBufferSurface);
    // The surfaces obtained in RestoreDeviceObjects count as references to the swap chain and
    // depth buffer; holding one would block the reset.
    SafeRelease(m_pDepthSurface);
    SafeRelease(m_pSprite);
    return S_OK;
}

void RenderDevice::ReleaseShaders() {
    ReleaseSkinShaders();
    ReleaseEffectVertexShaders();
    ReleasePixelShaders();
}

// A set that failed half-way is let go whole, or the next load would take its first shader for the set.
void RenderDevice::ReleaseSkinShaders() {
    // Shader and declaration share an index, so both arrays are cleared together and a slot never
    // holds half a pair.
    for (int i = 0; i < kSkinShaderCount; ++i) {
        SafeRelease(m_apSkinVertexShaders[i]);
        SafeRelease(m_apSkinDeclarations[i]);
    }
}

void RenderDevice::ReleaseEffectVertexShaders() {
    for (int i = 0; i < kEffectVertexShaderCount; ++i) {
        SafeRelease(m_apEffectVertexShaders[i]);
        SafeRelease(m_apEffectDeclarations[i]);
    }
}

void RenderDevice::ReleasePixelShaders() {
    for (auto& pShader : m_apEffectPixelShaders) {
        SafeRelease(pShader);
    }
}

int32_t RenderDevice::LoadVertexShaders() {
    // Room for eight elements; the largest skin declaration needs six, with the end marker.
    D3DVERTEXELEMENT9 aSkin[4][8];
    for (int w = 0; w < 4; ++w) {
        BuildSkinDeclaration(w, aSkin[w]);
    }
    D3DCAPS9 caps{};
    m_pDevice->GetDeviceCaps(&caps);
    // Slot 0 speaks for the whole set. That holds because a failed load releases every slot before
    // returning.
    const bool bLoaded = m_apSkinVertexShaders[0] != nullptr;
    if (caps.VertexShaderVersion < D3DVS_VERSION(1, 1)) {
        if (!bLoaded) {
            WriteLogLine("VertexShader SW Mode \r\n");
        }
    } else {
        m_nSkinningConstant = 0;
        m_nCharacterSkinningConstant = 8;
        if (!bLoaded) {
            WriteLogLine("VertexShader HW Accel Enabled\r\n");
        }
    }
    ShaderFileCode vTokens;
    char szPath[64];
    if (!bLoaded) {
        // Files are numbered from 1 and slots from 0. The weight count cycles through 0 to 3 with
        // the file number: skinmesh1 has none, skinmesh4 has three, and skinmesh5 starts again
        // with none.
        for (int n = 1; n <= kSkinShaderCount; ++n) {
            std::snprintf(szPath, sizeof(szPath), "Shader\\skinmesh%d.bin", n);
            if (!ReadShaderTokens(szPath, vTokens)) {
                WriteLogLine("Read VertexShader %d Error.. \r\n", n);
                ReleaseSkinShaders();
                return 0;
            }
            if (FAILED(m_pDevice->CreateVertexDeclaration(aSkin[(n - 1) % 4], &m_apSkinDeclarations[n - 1])) ||
                FAILED(m_pDevice->CreateVertexShader(vTokens.data(), &m_apSkinVertexShaders[n - 1]))) {
                ReleaseSkinShaders();
                return 0;
            }
        }
        D3DXMATRIX matTransposed;
        // D3DX matrices are laid out for row vectors; transposed, each constant register holds
        // what one dot product needs. Four registers are written, c2 to c5.
        D3DXMatrixTranspose(&matTransposed, &m_matProjection);
        m_pDevice->SetVertexShaderConstantF(2, &matTransposed._11, 4);
    }
    // Tested apart from the skin set: if an effect file fails, the loaded skin shaders stay, and
    // the next call tries the effect set alone.
    if (m_apEffectVertexShaders[0] == nullptr) {
        D3DVERTEXELEMENT9 aEffect[8];
        for (int n = 1; n <= kEffectVertexShaderCount; ++n) {
            std::snprintf(szPath, sizeof(szPath), "Shader\\vseffect%d.bin", n);
            if (!ReadShaderTokens(szPath, vTokens)) {
                WriteLogLine("Read VertexShader %d Error.. \r\n", n);
                ReleaseEffectVertexShaders();
                return 0;
            }
            BuildEffectDeclaration(n - 1, aEffect);
            if (FAILED(m_pDevice->CreateVertexDeclaration(aEffect, &m_apEffectDeclarations[n - 1])) ||
                FAILED(m_pDevice->CreateVertexShader(vTokens.data(), &m_apEffectVertexShaders[n - 1]))) {
                ReleaseEffectVertexShaders();
                return 0;
            }
        }
    }
    return 1;
}

// Returns 1 without loading anything on a device below pixel shader 1.1, so success does not mean
// the slots are filled; users of the pixel shaders must allow for null ones.
int32_t RenderDevice::LoadPixelShaders() {
    D3DCAPS9 caps{};
    m_pDevice->GetDeviceCaps(&caps);
    if (caps.PixelShaderVersion < D3DPS_VERSION(1, 1)) {
        m_nCapability = 64;
        return 1;
    }
    // As with the vertex shaders, a filled first slot stands for the full set, which is why both
    // failure paths below release what was loaded.
    if (m_apEffectPixelShaders[0] != nullptr) {
        return 1;
    }
    ShaderFileCode vTokens;
    char szPath[64];
    for (int n = 1; n <= kEffectPixelShaderCount; ++n) {
        std::snprintf(szPath, sizeof(szPath), "Shader\\pseffect%d.bin", n);
        if (!ReadShaderTokens(szPath, vTokens)) {
            WriteLogLine("Read PixelShader %d Error.. \r\n", n);
            ReleasePixelShaders();
            return 0;
        }
        if (FAILED(m_pDevice->CreatePixelShader(vTokens.data(), &m_apEffectPixelShaders[n - 1]))) {
            ReleasePixelShaders();
            return 0;
        }
    }
    return 1;
}
