// The narrow interface between the D3D-shaped front end and a back end (null, OpenGL): the adapter
// side (GfxDriver) and one device (GfxBackend, about thirty calls: resources, upload, read back,
// state flush, clear, draw, present, reset, loss).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/gfx_state.h"
#include "platform/gfx/shader/shader_translator.h"

namespace plat {

// What a device type of an adapter can do; the caps table (gfx_caps.h) turns it into D3DCAPS9 and
// answers the format checks from it.
struct GfxCapsFacts {
    DWORD dwVertexShaderVersion = D3DVS_VERSION(2, 0);
    DWORD dwPixelShaderVersion = D3DPS_VERSION(2, 0);
    bool bHwTransformAndLight = true;
    bool bPureDevice = false;
    bool bNullReference = false;
    bool bAnisotropicFilter = true;
    bool bNonPow2Conditional = true;
    uint32_t uMaxVertexBlendMatrices = 4;
    uint32_t uMaxTextureWidth = 4096;
    uint32_t uMaxTextureHeight = 4096;
    uint32_t uMaxAnisotropy = 16;
    uint32_t uMaxSimultaneousTextures = 8;
    uint32_t uMaxActiveLights = 8;
    uint32_t uMaxVertexShaderConst = 256;
    uint32_t uMaxPrimitiveCount = 0xFFFFF;
    uint32_t uMaxVertexIndex = 0xFFFFFF;
    DWORD dwPresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    // Formats the device accepts as back buffers, textures, render targets and depth-stencil
    // surfaces; multisample types with their quality counts (NONE is always there with 1).
    std::vector<D3DFORMAT> vBackBufferFormats;
    std::vector<D3DFORMAT> vTextureFormats;
    std::vector<D3DFORMAT> vRenderTargetFormats;
    std::vector<D3DFORMAT> vDepthFormats;
    struct MultiSample {
        D3DMULTISAMPLE_TYPE eType;
        DWORD dwQualityLevels;
    };
    std::vector<MultiSample> vMultiSample;
};

struct GfxDeviceTypeInfo {
    D3DDEVTYPE eType = D3DDEVTYPE_HAL;
    GfxCapsFacts facts;
};

struct GfxAdapterInfo {
    D3DADAPTER_IDENTIFIER9 identifier{};
    D3DDISPLAYMODE desktop{};
    std::vector<D3DDISPLAYMODE> vModes;
    std::vector<GfxDeviceTypeInfo> vDeviceTypes;
};

enum class GfxImageKind : uint8_t {
    Texture,      // a mip chain
    RenderTarget, // a render-target surface (also the back buffer)
    DepthStencil,
    OffscreenPlain, // system-memory or scratch surfaces
};

struct GfxImageDesc {
    GfxImageKind eKind;
    D3DFORMAT eFormat;
    UINT uWidth;
    UINT uHeight;
    UINT uLevels;
    DWORD dwUsage;
    D3DPOOL ePool;
    D3DMULTISAMPLE_TYPE eMultiSample;
};

struct GfxBufferDesc {
    bool bIndex;
    UINT uSize;
    DWORD dwUsage;
    D3DPOOL ePool;
    D3DFORMAT eIndexFormat; // index buffers only
};

enum class GfxShaderKind : uint8_t { Vertex, Pixel };

// A new shader as the front end hands it over: the token stream up to its end token and its GLSL
// translation (made with default options: every ps 1.x sampler read as 2D).
struct GfxShaderDesc {
    GfxShaderKind eKind;
    const DWORD* pTokens;
    UINT uTokenCount;
    const shader::TranslatedShader* pTranslated;
};

struct GfxDrawCall {
    D3DPRIMITIVETYPE eType;
    UINT uPrimitiveCount;
    UINT uVertexCount; // indices (indexed) or vertices (plain) the primitives read
    bool bIndexed;
    UINT uStartVertex;    // plain draws
    INT nBaseVertexIndex; // indexed draws
    UINT uMinVertexIndex;
    UINT uNumVertices;
    UINT uStartIndex;
    // Draws from memory: stream 0 and the indices come from here instead of the bound buffers.
    const void* pUpVertices;
    UINT uUpStride;
    const void* pUpIndices;
    D3DFORMAT eUpIndexFormat;
};

// A front-end call, recorded for tests by back ends that ask for them (GfxBackend::WantsCallRecords).
enum class GfxCall : uint8_t {
    SetRenderState,       // a = state, b = value
    SetTextureStageState, // a = stage, b = state, c = value
    SetSamplerState,      // a = sampler, b = state, c = value
    SetTexture,           // a = stage, b = handle
    SetTransform,         // a = transform state
    SetLight,             // a = index
    LightEnable,          // a = index, b = enable
    SetMaterial,
    SetViewport,
    SetFVF,                   // a = FVF
    SetVertexDeclaration,     // a = 1 when a declaration is set
    SetVertexShader,          // a = handle
    SetPixelShader,           // a = handle
    SetVertexShaderConstantF, // a = start, b = count
    SetPixelShaderConstantF,  // a = start, b = count
    SetStreamSource,          // a = stream, b = handle, c = stride
    SetIndices,               // a = handle
    SetRenderTarget,          // a = index, b = handle
    SetDepthStencilSurface,   // a = handle
    BeginScene,
    EndScene,
    PreLoad, // a = handle of the resource
};

struct GfxCallRecord {
    GfxCall eCall;
    uint32_t a;
    uint32_t b;
    uint32_t c;
};

// One device of a back end. Handles are the back end's own; the front end validates every argument
// before a call reaches here, so a back end only reports what it cannot do.
class GfxBackend {
public:
    virtual ~GfxBackend() = default;

    // Swap chain and loss.
    virtual HRESULT GetSwapChainImages(GfxHandle* phBackBuffer, GfxHandle* phAutoDepth) = 0;
    virtual HRESULT Reset(const D3DPRESENT_PARAMETERS& pp) = 0;
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hOverride) = 0;
    virtual HRESULT GetDisplayMode(D3DDISPLAYMODE* pMode) = 0;

    // Resources.
    virtual HRESULT CreateImage(const GfxImageDesc& desc, GfxHandle* phImage) = 0;
    virtual HRESULT CreateBuffer(const GfxBufferDesc& desc, GfxHandle* phBuffer) = 0;
    virtual HRESULT CreateShader(GfxShaderKind eKind, const DWORD* pTokens, UINT uTokenCount, GfxHandle* phShader) = 0;
    // The front end creates every shader through this call once the translator has accepted it. Back ends
    // that draw with the GLSL override it; the default keeps only the token stream.
    virtual HRESULT CreateTranslatedShader(const GfxShaderDesc& desc, GfxHandle* phShader) {
        return CreateShader(desc.eKind, desc.pTokens, desc.uTokenCount, phShader);
    }
    virtual void Destroy(GfxHandle hObject) = 0;
    // Texels of one level: rows of uPitch bytes covering rc (block-aligned for compressed formats).
    virtual void UploadImage(GfxHandle hImage, UINT uLevel, const RECT& rc, const void* pBits, UINT uPitch) = 0;
    virtual HRESULT ReadImage(GfxHandle hImage, UINT uLevel, void* pBits, UINT uPitch) = 0;
    // Whether ReadImage gives back exactly the bytes uploaded to a texture (so the front end need not keep a
    // copy of a managed texture's texels between locks).
    virtual bool ReadsImageExactly(GfxHandle hImage) const { return false; }
    virtual HRESULT CopyImage(GfxHandle hSource, UINT uSourceLevel, const RECT& rcSource, GfxHandle hDest,
                              UINT uDestLevel, const RECT& rcDest, D3DTEXTUREFILTERTYPE eFilter) = 0;
    virtual void UploadBuffer(GfxHandle hBuffer, UINT uOffset, UINT uSize, const void* pBytes) = 0;

    // State and drawing. ApplyState comes before every Clear and Draw that follows a state change;
    // dwDirty names the buckets changed since the last call.
    virtual void ApplyState(const DeviceState& state, uint32_t dwDirty) = 0;
    virtual HRESULT Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ,
                          DWORD dwStencil) = 0;
    virtual HRESULT Draw(const DeviceState& state, const GfxDrawCall& draw) = 0;

    // Tests' view of the calls the front end received.
    virtual bool WantsCallRecords() const { return false; }
    virtual void RecordCall(const GfxCallRecord& record) {}
};

// The adapter side of a back end: the adapters and their facts, and device creation.
class GfxDriver {
public:
    virtual ~GfxDriver() = default;
    virtual const std::vector<GfxAdapterInfo>& Adapters() const = 0;
    // The parameters arrive completed (sizes, formats); the back end may refuse them.
    virtual HRESULT CreateBackend(UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                                  const D3DPRESENT_PARAMETERS& pp, std::unique_ptr<GfxBackend>* ppBackend) = 0;
};

// The OpenGL back end's driver factory. The GL library registers it while the program starts, when the
// program links that library (device_gl.cpp); without it SelectGfxBackend refuses OpenGL.
using GfxDriverFactory = std::unique_ptr<GfxDriver> (*)();
void RegisterGlDriverFactory(GfxDriverFactory pfnCreate);

} // namespace plat
