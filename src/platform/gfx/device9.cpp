// The device's life: creation over a back end, swap-chain surfaces, scenes, Clear, Present, loss and
// Reset (which needs every default-pool resource released first, as D3D9 does), render targets.
#include <cstring>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"

namespace plat {

// Takes over the back end and holds a counted reference on the Direct3D9 object. No swap-chain
// surfaces exist yet: CreateBackbufferSurfaces builds them as a separate step, because it can fail
// and returns an HRESULT.
Device9::Device9(Direct3D9* pD3D, UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                 const D3DPRESENT_PARAMETERS& pp, std::unique_ptr<GfxBackend> pBackend, const D3DCAPS9& caps)
    : m_pD3D(pD3D), m_uAdapter(uAdapter), m_eDevType(eDevType), m_hFocusWindow(hFocusWindow),
      m_dwBehaviorFlags(dwBehaviorFlags), m_PresentParams(pp), m_Caps(caps), m_pBackend(std::move(pBackend)) {
    m_pD3D->AddRef();
    // Asked once and cached, so each recording site tests a plain flag instead of calling the back
    // end.
    m_bRecordCalls = m_pBackend->WantsCallRecords();
    InitDefaultDeviceState(m_State);
    // Must follow InitDefaultDeviceState, which isn't given the present parameters: depth testing
    // starts enabled only when the device makes its own depth buffer. Reset repeats these steps
    // and has to stay in line with them.
    m_State.aRender[D3DRS_ZENABLE] = pp.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    m_State.bSoftwareVertexProcessing = (dwBehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
}

// The order matters: the surfaces give up their back-end handles while the back end still exists,
// then the back end goes, and the reference taken in the constructor is dropped last.
Device9::~Device9() {
    ReleaseSwapChainSurfaces();
    m_pBackend.reset();
    m_pD3D->Release();
}

void Device9::OnPreLoad(const Resource9& rResource) {
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::PreLoad), rResource.BackendHandle(), 0, 0);
    }
}

// Doesn't test m_bRecordCalls itself; callers do so first. The call number travels as a plain
// integer and is turned back into a GfxCall here.
void Device9::RecordCall(uint32_t uCall, uint32_t a, uint32_t b, uint32_t c) {
    m_pBackend->RecordCall(GfxCallRecord{static_cast<GfxCall>(uCall), a, b, c});
}

// Keeps the count that Reset requires to be zero. Resources of other pools are not counted, so
// they may stay alive across a Reset.
void Device9::OnResourceCreated(D3DPOOL ePool) {
    if (ePool == D3DPOOL_DEFAULT) {
        ++m_uDefaultPoolResources;
    }
}

void Device9::OnResourceDestroyed(D3DPOOL ePool) {
    // The zero test keeps the unsigned count from wrapping to a huge value, which would make every
    // later Reset refuse.
    if (ePool == D3DPOOL_DEFAULT && m_uDefaultPoolResources != 0) {
        --m_uDefaultPoolResources;
    }
}

// Wraps the back end's swap-chain images in Surface9 objects and binds them. The description comes
// from m_PresentParams, so that must already hold the new values, and earlier surfaces must have
// been freed, since both pointers are simply overwritten.
HRESULT Device9::CreateBackbufferSurfaces() {
    GfxHandle hBack = 0;
    GfxHandle hDepth = 0;
    HRESULT hr = m_pBackend->GetSwapChainImages(&hBack, &hDepth);
    if (FAILED(hr)) {
        return hr;
    }
    D3DSURFACE_DESC desc{};
    desc.Format = m_PresentParams.BackBufferFormat;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = m_PresentParams.MultiSampleType;
    desc.MultiSampleQuality = m_PresentParams.MultiSampleQuality;
    desc.Width = m_PresentParams.BackBufferWidth;
    desc.Height = m_PresentParams.BackBufferHeight;
    const bool bLockable = (m_PresentParams.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    m_pBackBuffer = new Surface9(this, nullptr, desc, 0, bLockable, false);
    m_pBackBuffer->m_hBackend = hBack;
    if (m_PresentParams.EnableAutoDepthStencil) {
        // The description is reused with only format and usage changed, so the depth buffer gets
        // the back buffer's size and multisampling.
        desc.Format = m_PresentParams.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        m_pAutoDepth = new Surface9(this, nullptr, desc, 0, false, false);
        m_pAutoDepth->m_hBackend = hDepth;
    }
    // The swap chain's images are bound without counted references.
    BindSwapChain();
    return D3D_OK;
}

void Device9::ReleaseBindings() {
    // The device's holds may be the last thing keeping a resource alive.
    for (BaseTexture9*& p : m_apTexture) {
        Rebind<BaseTexture9>(p, nullptr);
    }
    for (VertexBuffer9*& p : m_apStream) {
        Rebind<VertexBuffer9>(p, nullptr);
    }
    Rebind<IndexBuffer9>(m_pIndices, nullptr);
    Rebind<VertexDeclaration9>(m_pDecl, nullptr);
    Rebind<VertexShader9>(m_pVertexShader, nullptr);
    Rebind<PixelShader9>(m_pPixelShader, nullptr);
    // The swap chain's own surfaces were bound without an internal reference, so releasing one for
    // them would unbalance their count. Any other surface took one in SetRenderTarget or
    // SetDepthStencilSurface.
    if (m_pRenderTarget != nullptr && m_pRenderTarget != m_pBackBuffer) {
        m_pRenderTarget->ReleaseInternalRef();
    }
    if (m_pDepthStencil != nullptr && m_pDepthStencil != m_pAutoDepth) {
        m_pDepthStencil->ReleaseInternalRef();
    }
    m_pRenderTarget = nullptr;
    m_pDepthStencil = nullptr;
}

void Device9::ReleaseSwapChainSurfaces() {
    // Has to come before the deletes, because the current target and depth pointers may be these
    // very surfaces.
    ReleaseBindings();
    for (Surface9** pp : {&m_pBackBuffer, &m_pAutoDepth}) {
        if (*pp != nullptr) {
            (*pp)->m_hBackend = 0; // the back end owns its swap chain
            delete *pp;
            *pp = nullptr;
        }
    }
}

// Overwrites the bound pointers without releasing what they held, so ReleaseBindings must have run
// first. With no back buffer the viewport is left as it was.
void Device9::BindSwapChain() {
    m_pRenderTarget = m_pBackBuffer;
    m_pDepthStencil = m_pAutoDepth;
    BindTarget(m_State.renderTarget, m_pBackBuffer);
    BindTarget(m_State.depthStencil, m_pAutoDepth);
    if (m_pBackBuffer != nullptr) {
        m_State.viewport = D3DVIEWPORT9{0, 0, m_pBackBuffer->Desc().Width, m_pBackBuffer->Desc().Height, 0.0f, 1.0f};
    }
    m_dwDirty |= kDirtyTargets | kDirtyViewport;
}

// Translates a surface into what the back end needs. A surface inside a texture is named by the
// texture's handle plus its level: level 2 of a 256x256 texture gives that handle, uLevel 2 and
// 64x64. A null surface resets the target to its empty value.
HRESULT Device9::BindTarget(GfxTargetInfo& target, Surface9* pSurface) {
    if (pSurface == nullptr) {
        target = GfxTargetInfo{};
        return D3D_OK;
    }
    Texture9* pContainer = pSurface->m_pContainer;
    target.hImage = pContainer != nullptr ? pContainer->BackendHandle() : pSurface->BackendHandle();
    target.uLevel = pSurface->Level();
    target.uWidth = pSurface->Desc().Width;
    target.uHeight = pSurface->Desc().Height;
    target.eFormat = pSurface->Desc().Format;
    return D3D_OK;
}

HRESULT Device9::TestCooperativeLevel() {
    const HRESULT hr = m_pBackend->TestCooperativeLevel();
    // Follows the back end both ways: any failure code marks the device lost, and a success clears
    // the mark.
    m_bLost = FAILED(hr);
    return hr;
}

UINT Device9::GetAvailableTextureMem() {
    // A fixed 256 MiB (268435456 bytes); it doesn't shrink as resources are created.
    return 256u * 1024u * 1024u;
}

HRESULT Device9::GetDirect3D(Direct3D9** ppD3D9) {
    if (ppD3D9 == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    m_pD3D->AddRef();
    *ppD3D9 = m_pD3D;
    return D3D_OK;
}

HRESULT Device9::GetDeviceCaps(D3DCAPS9* pCaps) {
    if (pCaps == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pCaps = m_Caps;
    return D3D_OK;
}

HRESULT Device9::GetDisplayMode(UINT uSwapChain, D3DDISPLAYMODE* pMode) {
    if (pMode == nullptr || uSwapChain != 0) {
        return D3DERR_INVALIDCALL;
    }
    return m_pBackend->GetDisplayMode(pMode);
}

HRESULT Device9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) {
    if (pParameters == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pParameters = D3DDEVICE_CREATION_PARAMETERS{m_uAdapter, m_eDevType, m_hFocusWindow, m_dwBehaviorFlags};
    return D3D_OK;
}

HRESULT Device9::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
    if (pPresentationParameters == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // Works on a copy, so the caller's structure is changed only when the whole reset succeeds.
    D3DPRESENT_PARAMETERS pp = *pPresentationParameters;
    if (pp.hDeviceWindow == nullptr) {
        pp.hDeviceWindow = m_hFocusWindow;
    }
    if (pp.BackBufferCount == 0) {
        pp.BackBufferCount = 1;
    }
    // Windowed mode fills gaps from the previous parameters: width 0 and height 600 after an
    // 800x600 mode become 800x600. In full-screen mode a zero size stays zero and is rejected
    // below, before any state is touched.
    if (pp.Windowed) {
        if (pp.BackBufferFormat == D3DFMT_UNKNOWN) {
            pp.BackBufferFormat = m_PresentParams.BackBufferFormat;
        }
        if (pp.BackBufferWidth == 0) {
            pp.BackBufferWidth = m_PresentParams.BackBufferWidth;
        }
        if (pp.BackBufferHeight == 0) {
            pp.BackBufferHeight = m_PresentParams.BackBufferHeight;
        }
    }
    if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0) {
        return D3DERR_INVALIDCALL;
    }
    // A reset returns every state to its default, so bindings go first; then nothing of the default
    // pool may be left, nor a counted reference to the old swap chain.
    m_bInScene = false;
    ReleaseBindings();
    InitDefaultDeviceState(m_State);
    m_State.aRender[D3DRS_ZENABLE] = pp.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    m_State.bSoftwareVertexProcessing = (m_dwBehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    m_dwDirty = kDirtyAll;
    // Surfaces handed out by GetBackBuffer, GetRenderTarget or GetDepthStencilSurface count here
    // until the caller releases them. The swap-chain surfaces are deleted outright further down,
    // which would leave such a caller with a dangling pointer.
    const bool bSwapChainHeld = (m_pBackBuffer != nullptr && m_pBackBuffer->m_uRefs != 0) ||
                                (m_pAutoDepth != nullptr && m_pAutoDepth->m_uRefs != 0);
    if (m_uDefaultPoolResources != 0 || bSwapChainHeld) {
        GfxLog("gfx: Reset refused: %u default-pool resources%s still alive", m_uDefaultPoolResources,
               bSwapChainHeld ? " and a swap-chain surface reference" : "");
        m_bLost = true;
        // The bindings are already gone, so the old swap chain is bound again to leave a valid
        // target. Textures, streams, shaders and render states are not restored: even a refused
        // Reset leaves them at their defaults.
        BindSwapChain();
        return D3DERR_INVALIDCALL;
    }
    const HRESULT hr = m_pBackend->Reset(pp);
    if (FAILED(hr)) {
        m_bLost = true;
        BindSwapChain();
        return hr;
    }
    // The old surfaces are freed only once the back end has accepted the reset, since the failure
    // paths above still bind them.
    ReleaseSwapChainSurfaces();
    m_PresentParams = pp;
    const HRESULT hrSurfaces = CreateBackbufferSurfaces();
    if (FAILED(hrSurfaces)) {
        return hrSurfaces;
    }
    m_bLost = false;
    *pPresentationParameters = pp;
    return D3D_OK;
}

HRESULT Device9::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                         const RGNDATA* pDirtyRegion) {
    if (m_bInScene) {
        GfxLogOnce("gfx: Present inside BeginScene/EndScene");
        return D3DERR_INVALIDCALL;
    }
    const HRESULT hr = m_pBackend->Present(pSourceRect, pDestRect, hDestWindowOverride);
    // Only this code marks the device lost; other failures are just passed to the caller.
    if (hr == D3DERR_DEVICELOST) {
        m_bLost = true;
    }
    return hr;
}

// Only buffer 0 of swap chain 0 can be fetched, whatever BackBufferCount says. The caller gets a
// counted reference, which blocks Reset until it is released.
HRESULT Device9::GetBackBuffer(UINT uSwapChain, UINT uBackBuffer, D3DBACKBUFFER_TYPE eType, Surface9** ppBackBuffer) {
    if (ppBackBuffer == nullptr || uSwapChain != 0 || uBackBuffer != 0 || eType != D3DBACKBUFFER_TYPE_MONO ||
        m_pBackBuffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    m_pBackBuffer->AddRef();
    *ppBackBuffer = m_pBackBuffer;
    return D3D_OK;
}

// A scene is just a flag, plus a record when recording is on. It can't be nested, and Present
// refuses to run until EndScene clears it.
HRESULT Device9::BeginScene() {
    if (m_bInScene) {
        return D3DERR_INVALIDCALL;
    }
    m_bInScene = true;
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::BeginScene), 0, 0, 0);
    }
    return D3D_OK;
}

HRESULT Device9::EndScene() {
    if (!m_bInScene) {
        return D3DERR_INVALIDCALL;
    }
    m_bInScene = false;
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::EndScene), 0, 0, 0);
    }
    return D3D_OK;
}

HRESULT Device9::Clear(DWORD dwCount, const D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float fZ,
                       DWORD dwStencil) {
    if ((dwFlags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 ||
        (dwCount != 0 && pRects == nullptr)) {
        return D3DERR_INVALIDCALL;
    }
    if ((dwFlags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && m_pDepthStencil == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if ((dwFlags & D3DCLEAR_STENCIL) != 0) {
        // The pointer can't be null here, as the check above already returned for a stencil clear
        // without a depth surface. Only formats with stencil bits pass; D16, for example, fails.
        const D3DFORMAT e = m_pDepthStencil->Desc().Format;
        if (e != D3DFMT_D24S8 && e != D3DFMT_D15S1 && e != D3DFMT_D24X4S4 && e != D3DFMT_D24FS8) {
            return D3DERR_INVALIDCALL;
        }
    }
    // Checked even when depth isn't being cleared, so a colour-only clear with fZ 2.0 fails too.
    if (fZ < 0.0f || fZ > 1.0f) {
        return D3DERR_INVALIDCALL;
    }
    // Target and viewport changes are only marked dirty when set. Without this flush, a Clear
    // right after SetRenderTarget could hit the previous target.
    const HRESULT hr = FlushState();
    if (FAILED(hr)) {
        return hr;
    }
    return m_pBackend->Clear(dwCount, pRects, dwFlags, dwColor, fZ, dwStencil);
}

HRESULT Device9::SetRenderTarget(DWORD dwRenderTargetIndex, Surface9* pRenderTarget) {
    if (dwRenderTargetIndex >= m_Caps.NumSimultaneousRTs) {
        GfxLogOnce("gfx: SetRenderTarget(%u): only render target 0 is implemented", dwRenderTargetIndex);
        // With one supported target, indices 1 to 3 give D3DERR_NOTAVAILABLE, and 4 or more
        // D3DERR_INVALIDCALL.
        return dwRenderTargetIndex < 4 ? D3DERR_NOTAVAILABLE : D3DERR_INVALIDCALL;
    }
    if (pRenderTarget == nullptr || (pRenderTarget->Desc().Usage & D3DUSAGE_RENDERTARGET) == 0 ||
        pRenderTarget->m_pDevice != this) {
        return D3DERR_INVALIDCALL;
    }
    if (pRenderTarget != m_pRenderTarget) {
        // The new surface is held before the old one is let go. The back buffer is exempt on both
        // sides, matching ReleaseBindings.
        if (pRenderTarget != m_pBackBuffer) {
            pRenderTarget->AddInternalRef();
        }
        if (m_pRenderTarget != nullptr && m_pRenderTarget != m_pBackBuffer) {
            m_pRenderTarget->ReleaseInternalRef();
        }
        m_pRenderTarget = pRenderTarget;
    }
    // Runs even when the same surface is set again, so a viewport the caller had narrowed goes
    // back to the full target.
    BindTarget(m_State.renderTarget, pRenderTarget);
    // D3D9 sets the viewport to the whole new target.
    m_State.viewport = D3DVIEWPORT9{0, 0, pRenderTarget->Desc().Width, pRenderTarget->Desc().Height, 0.0f, 1.0f};
    m_dwDirty |= kDirtyTargets | kDirtyViewport;
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetRenderTarget), dwRenderTargetIndex, m_State.renderTarget.hImage,
                   0);
    }
    return D3D_OK;
}

HRESULT Device9::GetRenderTarget(DWORD dwRenderTargetIndex, Surface9** ppRenderTarget) {
    if (ppRenderTarget == nullptr || dwRenderTargetIndex >= m_Caps.NumSimultaneousRTs) {
        return D3DERR_INVALIDCALL;
    }
    if (m_pRenderTarget == nullptr) {
        *ppRenderTarget = nullptr;
        return D3DERR_NOTFOUND;
    }
    m_pRenderTarget->AddRef();
    *ppRenderTarget = m_pRenderTarget;
    return D3D_OK;
}

// Null is allowed and unbinds depth, after which Clear rejects depth and stencil flags. Unlike
// SetRenderTarget, this leaves the viewport alone.
HRESULT Device9::SetDepthStencilSurface(Surface9* pNewZStencil) {
    if (pNewZStencil != nullptr &&
        ((pNewZStencil->Desc().Usage & D3DUSAGE_DEPTHSTENCIL) == 0 || pNewZStencil->m_pDevice != this)) {
        return D3DERR_INVALIDCALL;
    }
    if (pNewZStencil != m_pDepthStencil) {
        // m_pAutoDepth is exempt from internal references just as the back buffer is for render
        // targets.
        if (pNewZStencil != nullptr && pNewZStencil != m_pAutoDepth) {
            pNewZStencil->AddInternalRef();
        }
        if (m_pDepthStencil != nullptr && m_pDepthStencil != m_pAutoDepth) {
            m_pDepthStencil->ReleaseInternalRef();
        }
        m_pDepthStencil = pNewZStencil;
    }
    BindTarget(m_State.depthStencil, pNewZStencil);
    m_dwDirty |= kDirtyTargets;
    if (m_bRecordCalls) {
        RecordCall(static_cast<uint32_t>(GfxCall::SetDepthStencilSurface), m_State.depthStencil.hImage, 0, 0);
    }
    return D3D_OK;
}

HRESULT Device9::GetDepthStencilSurface(Surface9** ppZStencilSurface) {
    if (ppZStencilSurface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // With no depth surface bound, the caller's pointer is set to null as well as the call
    // failing, so it never keeps a stale value.
    if (m_pDepthStencil == nullptr) {
        *ppZStencilSurface = nullptr;
        return D3DERR_NOTFOUND;
    }
    m_pDepthStencil->AddRef();
    *ppZStencilSurface = m_pDepthStencil;
    return D3D_OK;
}

} // namespace plat
