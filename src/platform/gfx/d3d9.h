// The Direct3D 9-shaped device: the Direct3D object (adapters, modes, format checks, caps, device
// creation), the device and its resources, with D3D9's method names, argument order and results.
//
// Layout of the graphics headers (all in namespace plat):
//   win32_basics.h  integer names, HRESULT codes, RECT, POINT, HWND, GUID, PALETTEENTRY
//   d3d9_types.h    D3D9 constants and records (formats, states, flags, present parameters, lights...)
//   d3d9_caps.h     D3DCAPS9 and its bits (included by d3d9_types.h)
//   d3d9.h          this file: Direct3D9, Device9, Texture9, Surface9, buffers, declarations, shaders,
//                   and the IDirect3D...9 aliases; Direct3DCreate9 makes the object over the back end
//                   selected at start-up (SelectGfxBackend)
//   d3dx9.h         D3DX stand-ins: math (d3dx9_math.h), textures and images (d3dx9_tex.h), the sprite
//                   and the buffer object (d3dx9_core.h)
//   gfx_state.h     the shadow state buckets the front end flushes per draw
//   gfx_backend.h   the narrow back-end interface (GfxDriver for adapters, GfxBackend for a device)
//   gfx_caps.h      the one caps and format table shared by every back end
//   gfx_log.h       the log sink the game installs; one line per distinct unimplemented path
//   device_null.h   the null back end for tests: CPU memory, a call/draw log, lost-device simulation
//
// Objects are reference counted as in COM: creation returns one reference, Release at zero deletes.
// Resources hold a reference to their device; a texture's level surfaces share the texture's count.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/gfx_state.h"
#include "platform/gfx/shader/shader_translator.h"

namespace plat {

class Device9;
class GfxBackend;
class GfxDriver;
struct GfxAdapterInfo;

// ---- Reference counting --------------------------------------------------------------------------

// Two counts, as D3D9 keeps them: the public one of AddRef and Release, and the device's own hold on
// what is bound to it. An object dies when both are zero; an object that only the device still holds
// has already given back its reference to the device, so bindings never keep a device alive.
class Unknown9 {
public:
    Unknown9(const Unknown9&) = delete;
    Unknown9& operator=(const Unknown9&) = delete;
    virtual ULONG AddRef();
    virtual ULONG Release();
    virtual void AddInternalRef() { ++m_uInternal; }
    virtual void ReleaseInternalRef();

protected:
    Unknown9() = default;
    virtual ~Unknown9() = default;
    // The public count fell to zero while the device still holds the object / rose again from zero.
    virtual void OnLastPublicRelease() {}
    virtual void OnPublicRevived() {}
    ULONG m_uRefs = 1;
    ULONG m_uInternal = 0;
};

// ---- Resources -----------------------------------------------------------------------------------

class Resource9 : public Unknown9 {
public:
    HRESULT GetDevice(Device9** ppDevice);
    // Asks for the resource to be made resident now rather than at its first use.
    void PreLoad();
    D3DRESOURCETYPE GetType() const { return m_eType; }
    D3DPOOL GetPool() const { return m_ePool; }
    GfxHandle BackendHandle() const { return m_hBackend; }

protected:
    Resource9(Device9* pDevice, D3DRESOURCETYPE eType, D3DPOOL ePool, bool bHoldDevice);
    ~Resource9() override;
    void OnLastPublicRelease() override;
    void OnPublicRevived() override;
    friend class Device9;
    Device9* m_pDevice;
    D3DRESOURCETYPE m_eType;
    D3DPOOL m_ePool;
    GfxHandle m_hBackend = 0;
    bool m_bHoldsDevice;
    bool m_bDeviceRefDropped = false;
};

class Texture9;

// A 2D image: a texture level, a render target, a depth-stencil surface, an off-screen plain surface
// or the back buffer. Lockable images keep their texels in CPU memory; rows are tightly packed, so the
// pitch is width x texel size (compressed formats: blocks across x block size).
class Surface9 : public Resource9 {
public:
    ULONG AddRef() override;
    ULONG Release() override;
    void AddInternalRef() override;
    void ReleaseInternalRef() override;
    HRESULT GetDesc(D3DSURFACE_DESC* pDesc);
    HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD dwFlags);
    HRESULT UnlockRect();
    HRESULT GetContainer(Texture9** ppTexture);

    // Front-end internals.
    const D3DSURFACE_DESC& Desc() const { return m_Desc; }
    UINT Level() const { return m_uLevel; }
    UINT Pitch() const { return m_uPitch; }
    std::vector<uint8_t>& Bits() { return m_vBits; }
    bool IsLocked() const { return m_bLocked; }
    // Fills the CPU copy from the back end (render targets) before a read.
    HRESULT SyncFromBackend();

private:
    friend class Device9;
    friend class Texture9;
    Surface9(Device9* pDevice, Texture9* pContainer, const D3DSURFACE_DESC& desc, UINT uLevel, bool bLockable,
             bool bHoldDevice);
    ~Surface9() override;
    Texture9* m_pContainer;
    D3DSURFACE_DESC m_Desc;
    UINT m_uLevel;
    UINT m_uPitch;
    bool m_bLockable;
    bool m_bLocked = false;
    bool m_bReadOnlyLock = false;
    // A managed texture level whose texels only the back end holds: the next lock reads them back.
    bool m_bBitsInBackend = false;
    // Every texel of the level has been uploaded (a lock of the whole level was written back).
    bool m_bBackendComplete = false;
    RECT m_rcLock{};
    std::vector<uint8_t> m_vBits;
    bool KeepsBitsInBackend() const;
};

class BaseTexture9 : public Resource9 {
public:
    DWORD GetLevelCount() const { return m_uLevels; }

protected:
    BaseTexture9(Device9* pDevice, D3DRESOURCETYPE eType, D3DPOOL ePool, UINT uLevels)
        : Resource9(pDevice, eType, ePool, true), m_uLevels(uLevels) {}
    UINT m_uLevels;
};

class Texture9 : public BaseTexture9 {
public:
    HRESULT GetLevelDesc(UINT uLevel, D3DSURFACE_DESC* pDesc);
    HRESULT GetSurfaceLevel(UINT uLevel, Surface9** ppSurface);
    HRESULT LockRect(UINT uLevel, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD dwFlags);
    HRESULT UnlockRect(UINT uLevel);
    HRESULT AddDirtyRect(const RECT* pRect) { return D3D_OK; }

    // Front-end internals.
    Surface9* Level(UINT uLevel) const { return uLevel < m_vLevels.size() ? m_vLevels[uLevel] : nullptr; }
    DWORD Usage() const { return m_dwUsage; }
    D3DFORMAT Format() const { return m_eFormat; }

private:
    friend class Device9;
    friend class Surface9;
    Texture9(Device9* pDevice, UINT uWidth, UINT uHeight, UINT uLevels, DWORD dwUsage, D3DFORMAT eFormat,
             D3DPOOL ePool);
    ~Texture9() override;
    DWORD m_dwUsage;
    D3DFORMAT m_eFormat;
    std::vector<Surface9*> m_vLevels;
};

// Vertex and index buffers keep their bytes in CPU memory; Unlock hands changed bytes to the back end.
class Buffer9 : public Resource9 {
public:
    HRESULT Lock(UINT uOffset, UINT uSize, void** ppData, DWORD dwFlags);
    HRESULT Unlock();

    const std::vector<uint8_t>& Bytes() const { return m_vBytes; }
    UINT Size() const { return static_cast<UINT>(m_vBytes.size()); }
    DWORD Usage() const { return m_dwUsage; }

protected:
    Buffer9(Device9* pDevice, D3DRESOURCETYPE eType, UINT uSize, DWORD dwUsage, D3DPOOL ePool);
    friend class Device9;
    DWORD m_dwUsage;
    std::vector<uint8_t> m_vBytes;
    bool m_bLocked = false;
    bool m_bReadOnlyLock = false;
    UINT m_uLockDepth = 0;
    UINT m_uLockOffset = 0;
    UINT m_uLockSize = 0;
};

class VertexBuffer9 : public Buffer9 {
public:
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* pDesc);

private:
    friend class Device9;
    VertexBuffer9(Device9* pDevice, UINT uSize, DWORD dwUsage, DWORD dwFVF, D3DPOOL ePool)
        : Buffer9(pDevice, D3DRTYPE_VERTEXBUFFER, uSize, dwUsage, ePool), m_dwFVF(dwFVF) {}
    DWORD m_dwFVF;
};

class IndexBuffer9 : public Buffer9 {
public:
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* pDesc);
    D3DFORMAT Format() const { return m_eFormat; }

private:
    friend class Device9;
    IndexBuffer9(Device9* pDevice, UINT uSize, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool)
        : Buffer9(pDevice, D3DRTYPE_INDEXBUFFER, uSize, dwUsage, ePool), m_eFormat(eFormat) {}
    D3DFORMAT m_eFormat;
};

class VertexDeclaration9 : public Unknown9 {
public:
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* pElements, UINT* pNumElements);
    const GfxVertexLayout& Layout() const { return m_Layout; }

private:
    friend class Device9;
    VertexDeclaration9(Device9* pDevice, const D3DVERTEXELEMENT9* pElements, UINT uCount,
                       const GfxVertexLayout& layout);
    ~VertexDeclaration9() override;
    void OnLastPublicRelease() override;
    void OnPublicRevived() override;
    Device9* m_pDevice;
    bool m_bDeviceRefDropped = false;
    std::vector<D3DVERTEXELEMENT9> m_vElements; // with the end marker
    GfxVertexLayout m_Layout;
};

// A vertex or pixel shader: the token stream as given, its GLSL translation, and the back end's object.
class Shader9 : public Unknown9 {
public:
    HRESULT GetFunction(void* pData, UINT* pSizeOfData);
    GfxHandle BackendHandle() const { return m_hBackend; }
    DWORD Version() const { return m_vTokens.empty() ? 0 : m_vTokens[0]; }
    // What the translator made of the tokens at creation (default options), and its GLSL text.
    const shader::TranslatedShader& Translated() const { return m_Translated; }
    const std::string& GetTranslatedGlsl() const { return m_Translated.strGlsl; }

protected:
    Shader9(Device9* pDevice, std::vector<DWORD> vTokens, shader::TranslatedShader translated, GfxHandle hBackend);
    ~Shader9() override;
    void OnLastPublicRelease() override;
    void OnPublicRevived() override;
    friend class Device9;
    Device9* m_pDevice;
    bool m_bDeviceRefDropped = false;
    std::vector<DWORD> m_vTokens;
    shader::TranslatedShader m_Translated;
    GfxHandle m_hBackend;
};

class VertexShader9 : public Shader9 {
    friend class Device9;
    using Shader9::Shader9;
};

class PixelShader9 : public Shader9 {
    friend class Device9;
    using Shader9::Shader9;
};

// ---- The Direct3D object -------------------------------------------------------------------------

class Direct3D9 : public Unknown9 {
public:
    UINT GetAdapterCount();
    HRESULT GetAdapterIdentifier(UINT uAdapter, DWORD dwFlags, D3DADAPTER_IDENTIFIER9* pIdentifier);
    UINT GetAdapterModeCount(UINT uAdapter, D3DFORMAT eFormat);
    HRESULT EnumAdapterModes(UINT uAdapter, D3DFORMAT eFormat, UINT uMode, D3DDISPLAYMODE* pMode);
    HRESULT GetAdapterDisplayMode(UINT uAdapter, D3DDISPLAYMODE* pMode);
    HRESULT CheckDeviceType(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eAdapterFormat, D3DFORMAT eBackBufferFormat,
                            BOOL bWindowed);
    HRESULT CheckDeviceFormat(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eAdapterFormat, DWORD dwUsage,
                              D3DRESOURCETYPE eRType, D3DFORMAT eCheckFormat);
    HRESULT CheckDeviceMultiSampleType(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eSurfaceFormat, BOOL bWindowed,
                                       D3DMULTISAMPLE_TYPE eType, DWORD* pQualityLevels);
    HRESULT CheckDepthStencilMatch(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eAdapterFormat,
                                   D3DFORMAT eRenderTargetFormat, D3DFORMAT eDepthStencilFormat);
    HRESULT GetDeviceCaps(UINT uAdapter, D3DDEVTYPE eDevType, D3DCAPS9* pCaps);
    HMONITOR GetAdapterMonitor(UINT uAdapter) { return nullptr; }
    HRESULT CreateDevice(UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                         D3DPRESENT_PARAMETERS* pPresentationParameters, Device9** ppReturnedDeviceInterface);

    // Front-end internals.
    explicit Direct3D9(std::unique_ptr<GfxDriver> pDriver);
    GfxDriver& Driver() { return *m_pDriver; }
    const GfxAdapterInfo* Adapter(UINT uAdapter) const;

private:
    ~Direct3D9() override;
    std::unique_ptr<GfxDriver> m_pDriver;
};

// ---- The device ----------------------------------------------------------------------------------

class Device9 : public Unknown9 {
public:
    // Device, presentation and loss.
    HRESULT TestCooperativeLevel();
    UINT GetAvailableTextureMem();
    HRESULT EvictManagedResources() { return D3D_OK; }
    HRESULT GetDirect3D(Direct3D9** ppD3D9);
    HRESULT GetDeviceCaps(D3DCAPS9* pCaps);
    HRESULT GetDisplayMode(UINT uSwapChain, D3DDISPLAYMODE* pMode);
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters);
    HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters);
    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                    const RGNDATA* pDirtyRegion);
    HRESULT GetBackBuffer(UINT uSwapChain, UINT uBackBuffer, D3DBACKBUFFER_TYPE eType, Surface9** ppBackBuffer);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ, DWORD dwStencil);

    // Resources.
    HRESULT CreateTexture(UINT uWidth, UINT uHeight, UINT uLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                          Texture9** ppTexture, HANDLE* pSharedHandle);
    HRESULT CreateVertexBuffer(UINT uLength, DWORD dwUsage, DWORD dwFVF, D3DPOOL ePool, VertexBuffer9** ppVertexBuffer,
                               HANDLE* pSharedHandle);
    HRESULT CreateIndexBuffer(UINT uLength, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                              IndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle);
    HRESULT CreateRenderTarget(UINT uWidth, UINT uHeight, D3DFORMAT eFormat, D3DMULTISAMPLE_TYPE eMultiSample,
                               DWORD dwMultisampleQuality, BOOL bLockable, Surface9** ppSurface, HANDLE* pSharedHandle);
    HRESULT CreateDepthStencilSurface(UINT uWidth, UINT uHeight, D3DFORMAT eFormat, D3DMULTISAMPLE_TYPE eMultiSample,
                                      DWORD dwMultisampleQuality, BOOL bDiscard, Surface9** ppSurface,
                                      HANDLE* pSharedHandle);
    HRESULT CreateOffscreenPlainSurface(UINT uWidth, UINT uHeight, D3DFORMAT eFormat, D3DPOOL ePool,
                                        Surface9** ppSurface, HANDLE* pSharedHandle);
    HRESULT GetRenderTargetData(Surface9* pRenderTarget, Surface9* pDestSurface);
    HRESULT StretchRect(Surface9* pSourceSurface, const RECT* pSourceRect, Surface9* pDestSurface,
                        const RECT* pDestRect, D3DTEXTUREFILTERTYPE eFilter);
    HRESULT SetRenderTarget(DWORD dwRenderTargetIndex, Surface9* pRenderTarget);
    HRESULT GetRenderTarget(DWORD dwRenderTargetIndex, Surface9** ppRenderTarget);
    HRESULT SetDepthStencilSurface(Surface9* pNewZStencil);
    HRESULT GetDepthStencilSurface(Surface9** ppZStencilSurface);

    // Fixed-function state.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE eState, const D3DMATRIX* pMatrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pMatrix);
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE eState, const D3DMATRIX* pMatrix);
    HRESULT SetViewport(const D3DVIEWPORT9* pViewport);
    HRESULT GetViewport(D3DVIEWPORT9* pViewport);
    HRESULT SetMaterial(const D3DMATERIAL9* pMaterial);
    HRESULT GetMaterial(D3DMATERIAL9* pMaterial);
    HRESULT SetLight(DWORD dwIndex, const D3DLIGHT9* pLight);
    HRESULT GetLight(DWORD dwIndex, D3DLIGHT9* pLight);
    HRESULT LightEnable(DWORD dwIndex, BOOL bEnable);
    HRESULT GetLightEnable(DWORD dwIndex, BOOL* pEnable);
    HRESULT SetRenderState(D3DRENDERSTATETYPE eState, DWORD dwValue);
    HRESULT GetRenderState(D3DRENDERSTATETYPE eState, DWORD* pValue);
    HRESULT SetTexture(DWORD dwStage, BaseTexture9* pTexture);
    HRESULT GetTexture(DWORD dwStage, BaseTexture9** ppTexture);
    HRESULT SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue);
    HRESULT GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pValue);
    HRESULT SetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD dwValue);
    HRESULT GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pValue);
    HRESULT SetSoftwareVertexProcessing(BOOL bSoftware);
    BOOL GetSoftwareVertexProcessing();

    // Vertex input and shaders.
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements, VertexDeclaration9** ppDecl);
    HRESULT SetVertexDeclaration(VertexDeclaration9* pDecl);
    HRESULT GetVertexDeclaration(VertexDeclaration9** ppDecl);
    HRESULT SetFVF(DWORD dwFVF);
    HRESULT GetFVF(DWORD* pFVF);
    HRESULT CreateVertexShader(const DWORD* pFunction, VertexShader9** ppShader);
    HRESULT SetVertexShader(VertexShader9* pShader);
    HRESULT GetVertexShader(VertexShader9** ppShader);
    HRESULT SetVertexShaderConstantF(UINT uStartRegister, const float* pConstantData, UINT uVector4fCount);
    HRESULT GetVertexShaderConstantF(UINT uStartRegister, float* pConstantData, UINT uVector4fCount);
    HRESULT SetVertexShaderConstantI(UINT uStartRegister, const int* pConstantData, UINT uVector4iCount);
    HRESULT GetVertexShaderConstantI(UINT uStartRegister, int* pConstantData, UINT uVector4iCount);
    HRESULT SetVertexShaderConstantB(UINT uStartRegister, const BOOL* pConstantData, UINT uBoolCount);
    HRESULT GetVertexShaderConstantB(UINT uStartRegister, BOOL* pConstantData, UINT uBoolCount);
    HRESULT CreatePixelShader(const DWORD* pFunction, PixelShader9** ppShader);
    HRESULT SetPixelShader(PixelShader9* pShader);
    HRESULT GetPixelShader(PixelShader9** ppShader);
    HRESULT SetPixelShaderConstantF(UINT uStartRegister, const float* pConstantData, UINT uVector4fCount);
    HRESULT GetPixelShaderConstantF(UINT uStartRegister, float* pConstantData, UINT uVector4fCount);
    HRESULT SetPixelShaderConstantI(UINT uStartRegister, const int* pConstantData, UINT uVector4iCount);
    HRESULT GetPixelShaderConstantI(UINT uStartRegister, int* pConstantData, UINT uVector4iCount);
    HRESULT SetPixelShaderConstantB(UINT uStartRegister, const BOOL* pConstantData, UINT uBoolCount);
    HRESULT GetPixelShaderConstantB(UINT uStartRegister, BOOL* pConstantData, UINT uBoolCount);
    HRESULT SetStreamSource(UINT uStreamNumber, VertexBuffer9* pStreamData, UINT uOffsetInBytes, UINT uStride);
    HRESULT GetStreamSource(UINT uStreamNumber, VertexBuffer9** ppStreamData, UINT* pOffsetInBytes, UINT* pStride);
    HRESULT SetIndices(IndexBuffer9* pIndexData);
    HRESULT GetIndices(IndexBuffer9** ppIndexData);

    // Drawing.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE ePrimitiveType, UINT uStartVertex, UINT uPrimitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE eType, INT nBaseVertexIndex, UINT uMinVertexIndex, UINT uNumVertices,
                                 UINT uStartIndex, UINT uPrimCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE ePrimitiveType, UINT uPrimitiveCount, const void* pVertexStreamZeroData,
                            UINT uVertexStreamZeroStride);
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE ePrimitiveType, UINT uMinVertexIndex, UINT uNumVertices,
                                   UINT uPrimitiveCount, const void* pIndexData, D3DFORMAT eIndexDataFormat,
                                   const void* pVertexStreamZeroData, UINT uVertexStreamZeroStride);

    // Front-end internals.
    Device9(Direct3D9* pD3D, UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
            const D3DPRESENT_PARAMETERS& pp, std::unique_ptr<GfxBackend> pBackend, const D3DCAPS9& caps);
    GfxBackend& Backend() { return *m_pBackend; }
    const DeviceState& State() const { return m_State; }
    const D3DPRESENT_PARAMETERS& PresentParameters() const { return m_PresentParams; }
    void OnResourceCreated(D3DPOOL ePool);
    void OnResourceDestroyed(D3DPOOL ePool);
    // Resource9::PreLoad. Every back end has a texture's texels from its last unlock on, so only the call
    // is recorded.
    void OnPreLoad(const Resource9& rResource);
    bool IsDeviceLost() const { return m_bLost; }
    HRESULT CreateBackbufferSurfaces();

private:
    ~Device9() override;
    HRESULT FlushState();
    HRESULT CheckDrawReady(D3DPRIMITIVETYPE eType, UINT uPrimCount, UINT* pVertexCount);
    void RecordCall(uint32_t uCall, uint32_t a, uint32_t b, uint32_t c);
    void UnbindForDrawFromMemory(bool bIndices);
    HRESULT BindTarget(GfxTargetInfo& target, Surface9* pSurface);
    void ReleaseSwapChainSurfaces();
    void ReleaseBindings();
    // Binds an object in a slot with the device's own count.
    template <class T> static void Rebind(T*& pSlot, T* pObject) {
        if (pSlot == pObject) {
            return;
        }
        if (pObject != nullptr) {
            pObject->AddInternalRef();
        }
        T* pOld = pSlot;
        pSlot = pObject;
        if (pOld != nullptr) {
            pOld->ReleaseInternalRef();
        }
    }
    void BindSwapChain();

    Direct3D9* m_pD3D;
    UINT m_uAdapter;
    D3DDEVTYPE m_eDevType;
    HWND m_hFocusWindow;
    DWORD m_dwBehaviorFlags;
    D3DPRESENT_PARAMETERS m_PresentParams;
    D3DCAPS9 m_Caps;
    std::unique_ptr<GfxBackend> m_pBackend;
    bool m_bRecordCalls = false;
    bool m_bInScene = false;
    bool m_bLost = false;
    uint32_t m_uDefaultPoolResources = 0;

    DeviceState m_State;
    uint32_t m_dwDirty = kDirtyAll;

    // References the device holds for bound objects (the shadow state keeps only handles).
    BaseTexture9* m_apTexture[kMaxBoundStages] = {};
    VertexBuffer9* m_apStream[kMaxStreams] = {};
    IndexBuffer9* m_pIndices = nullptr;
    VertexDeclaration9* m_pDecl = nullptr;
    VertexShader9* m_pVertexShader = nullptr;
    PixelShader9* m_pPixelShader = nullptr;
    Surface9* m_pRenderTarget = nullptr;
    Surface9* m_pDepthStencil = nullptr;
    Surface9* m_pBackBuffer = nullptr; // owned by the device
    Surface9* m_pAutoDepth = nullptr;  // owned by the device
};

// ---- D3D9's interface names ----------------------------------------------------------------------

using IUnknown = Unknown9;
using IDirect3D9 = Direct3D9;
using IDirect3DDevice9 = Device9;
using IDirect3DResource9 = Resource9;
using IDirect3DBaseTexture9 = BaseTexture9;
using IDirect3DTexture9 = Texture9;
using IDirect3DSurface9 = Surface9;
using IDirect3DVertexBuffer9 = VertexBuffer9;
using IDirect3DIndexBuffer9 = IndexBuffer9;
using IDirect3DVertexDeclaration9 = VertexDeclaration9;
using IDirect3DVertexShader9 = VertexShader9;
using IDirect3DPixelShader9 = PixelShader9;
using LPDIRECT3D9 = Direct3D9*;
using LPDIRECT3DDEVICE9 = Device9*;
using LPDIRECT3DBASETEXTURE9 = BaseTexture9*;
using LPDIRECT3DTEXTURE9 = Texture9*;
using LPDIRECT3DSURFACE9 = Surface9*;
using LPDIRECT3DVERTEXBUFFER9 = VertexBuffer9*;
using LPDIRECT3DINDEXBUFFER9 = IndexBuffer9*;
using LPDIRECT3DVERTEXDECLARATION9 = VertexDeclaration9*;
using LPDIRECT3DVERTEXSHADER9 = VertexShader9*;
using LPDIRECT3DPIXELSHADER9 = PixelShader9*;

// ---- Creation and back-end selection -------------------------------------------------------------

enum class GfxBackendKind { Null, OpenGL };

// Chooses the back end every later Direct3DCreate9 uses; false (and a log line) when that back end
// is not built. The start-up calls it once; tests pick Null.
bool SelectGfxBackend(GfxBackendKind eKind);
GfxBackendKind SelectedGfxBackend();

// The Direct3D object over the selected back end, with one reference; null on failure.
Direct3D9* Direct3DCreate9(UINT uSdkVersion);

// Releases an object when the pointer is set and clears it.
template <class T> inline void SafeRelease(T*& p) {
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

} // namespace plat
