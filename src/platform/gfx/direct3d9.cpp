// The Direct3D object: adapters, display modes, format and multisample checks, caps, device
// creation; and the start-up choice of the back end behind Direct3DCreate9.
#include <algorithm>
#include <cstring>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_null.h"
#include "platform/gfx/gfx_backend.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"

namespace plat {
namespace {

// Implements the adapter queries and device creation over a GfxDriver, and picks that driver at
// start-up. SelectGfxBackend stores a choice in the global below, and Direct3DCreate9 reads it
// once to build the driver that the new object then owns. The queries look up the adapter, then
// the device type, and answer from that type's GfxCapsFacts, mostly through the table functions of
// gfx_caps. CreateDevice completes the presentation parameters, runs the same checks, and only
// then asks the driver for a back end. A choice made after Direct3DCreate9 affects later objects
// only.
GfxBackendKind g_eSelectedGfxBackend = GfxBackendKind::Null;
// Set by the GL library when the program links it (a constant zero before any start-up code runs).
GfxDriverFactory g_pfnCreateGlDriver = nullptr;

} // namespace

// Stores the factory without selecting OpenGL; SelectGfxBackend still has to be called afterwards.
// A later registration replaces an earlier one, and a null factory makes OpenGL unavailable again.
void RegisterGlDriverFactory(GfxDriverFactory pfnCreate) {
    g_pfnCreateGlDriver = pfnCreate;
}

namespace {

// Accepts a null adapter, so callers can chain it straight after Adapter() and test both pointers
// later. The result points into the adapter's own vector and must not be freed or kept past a
// change to it.
const GfxDeviceTypeInfo* FindDeviceType(const GfxAdapterInfo* pAdapter, D3DDEVTYPE eDevType) {
    if (pAdapter == nullptr) {
        return nullptr;
    }
    for (const GfxDeviceTypeInfo& t : pAdapter->vDeviceTypes) {
        if (t.eType == eDevType) {
            return &t;
        }
    }
    return nullptr;
}

bool HasModeFormat(const GfxAdapterInfo& adapter, D3DFORMAT eFormat) {
    return std::any_of(adapter.vModes.begin(), adapter.vModes.end(),
                       [eFormat](const D3DDISPLAYMODE& m) { return m.Format == eFormat; });
}

bool Contains(const std::vector<D3DFORMAT>& v, D3DFORMAT e) {
    return std::find(v.begin(), v.end(), e) != v.end();
}

} // namespace

// A refused choice leaves the previous one in force, so a caller may ignore false and still get a
// usable selection. The factory must be registered before OpenGL is selected.
bool SelectGfxBackend(GfxBackendKind eKind) {
    if (eKind == GfxBackendKind::OpenGL && g_pfnCreateGlDriver == nullptr) { // OpenGL back end: linked in?
        GfxLog("gfx: the OpenGL back end is not built; keeping the current back end");
        return false;
    }
    g_eSelectedGfxBackend = eKind;
    return true;
}

GfxBackendKind SelectedGfxBackend() {
    return g_eSelectedGfxBackend;
}

Direct3D9* Direct3DCreate9(UINT uSdkVersion) {
    std::unique_ptr<GfxDriver> pDriver;
    switch (g_eSelectedGfxBackend) {
    case GfxBackendKind::Null:
        pDriver = CreateNullDriver();
        break;
    case GfxBackendKind::OpenGL: // OpenGL back end
        // The factory is tested again here, because it can be replaced, even by null, between
        // selection and creation. A null driver ends in the logged failure below.
        pDriver = g_pfnCreateGlDriver != nullptr ? g_pfnCreateGlDriver() : nullptr;
        break;
    }
    if (!pDriver) {
        GfxLog("gfx: Direct3DCreate9(%u): no back end", uSdkVersion);
        return nullptr;
    }
    return new Direct3D9(std::move(pDriver));
}

Direct3D9::Direct3D9(std::unique_ptr<GfxDriver> pDriver) : m_pDriver(std::move(pDriver)) {}

Direct3D9::~Direct3D9() = default;

// Bounds check shared by the adapter methods. The unsigned comparison also covers an empty list
// and an index such as UINT(-1), both of which give null. The pointer refers to the driver's list,
// so it lives no longer than that entry.
const GfxAdapterInfo* Direct3D9::Adapter(UINT uAdapter) const {
    const std::vector<GfxAdapterInfo>& v = m_pDriver->Adapters();
    return uAdapter < v.size() ? &v[uAdapter] : nullptr;
}

UINT Direct3D9::GetAdapterCount() {
    return static_cast<UINT>(m_pDriver->Adapters().size());
}

HRESULT Direct3D9::GetAdapterIdentifier(UINT uAdapter, DWORD dwFlags, D3DADAPTER_IDENTIFIER9* pIdentifier) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    if (pAdapter == nullptr || pIdentifier == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pIdentifier = pAdapter->identifier;
    return D3D_OK;
}

// Counts only modes of exactly eFormat, giving the exclusive upper bound for uMode in
// EnumAdapterModes. An unknown adapter counts as having no modes.
UINT Direct3D9::GetAdapterModeCount(UINT uAdapter, D3DFORMAT eFormat) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    if (pAdapter == nullptr) {
        return 0;
    }
    return static_cast<UINT>(std::count_if(pAdapter->vModes.begin(), pAdapter->vModes.end(),
                                           [eFormat](const D3DDISPLAYMODE& m) { return m.Format == eFormat; }));
}

HRESULT Direct3D9::EnumAdapterModes(UINT uAdapter, D3DFORMAT eFormat, UINT uMode, D3DDISPLAYMODE* pMode) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    if (pAdapter == nullptr || pMode == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    UINT uSeen = 0;
    for (const D3DDISPLAYMODE& m : pAdapter->vModes) {
        // uMode indexes the matching modes, not the whole list: the short circuit advances uSeen
        // only when the format matches. With formats X8R8G8B8, R5G6B5, X8R8G8B8 and a request for
        // X8R8G8B8 number 1, the first entry moves uSeen from 0 to 1, the second is skipped, and
        // the third is returned.
        if (m.Format == eFormat && uSeen++ == uMode) {
            *pMode = m;
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT uAdapter, D3DDISPLAYMODE* pMode) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    if (pAdapter == nullptr || pMode == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pMode = pAdapter->desktop;
    return D3D_OK;
}

// A bad adapter index is an invalid call, while a combination the adapter cannot present is merely
// not available. CreateDevice relies on this method for its own format check.
HRESULT Direct3D9::CheckDeviceType(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eAdapterFormat,
                                   D3DFORMAT eBackBufferFormat, BOOL bWindowed) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    const GfxDeviceTypeInfo* pType = FindDeviceType(pAdapter, eDevType);
    if (pAdapter == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (pType == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    if (!IsDisplayFormat(eAdapterFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    // Windowed devices present in the desktop's format; full screen needs modes of that format.
    if (bWindowed ? eAdapterFormat != pAdapter->desktop.Format : !HasModeFormat(*pAdapter, eAdapterFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    // Unknown means "same as the display" for windowed devices only. In full screen it stays
    // unknown and fails the match below.
    if (eBackBufferFormat == D3DFMT_UNKNOWN && bWindowed) {
        eBackBufferFormat = eAdapterFormat;
    }
    // Both tests are needed. On an X8R8G8B8 display, R5G6B5 may be in the device's list yet does
    // not match the display; a full-screen A2R10G10B10 pair matches but is refused if the device
    // does not list it. The comparison with FALSE turns any nonzero BOOL into true.
    if (!BackBufferMatchesDisplay(eAdapterFormat, eBackBufferFormat, bWindowed != FALSE) ||
        !Contains(pType->facts.vBackBufferFormats, eBackBufferFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    return D3D_OK;
}

// Unlike CheckDeviceType, an adapter format that is no display format is an invalid call here, and
// it is reported before a missing device type.
HRESULT Direct3D9::CheckDeviceFormat(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eAdapterFormat, DWORD dwUsage,
                                     D3DRESOURCETYPE eRType, D3DFORMAT eCheckFormat) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    const GfxDeviceTypeInfo* pType = FindDeviceType(pAdapter, eDevType);
    if (pAdapter == nullptr || !IsDisplayFormat(eAdapterFormat)) {
        return D3DERR_INVALIDCALL;
    }
    if (pType == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    return CheckFormatAgainstFacts(pType->facts, dwUsage, eRType, eCheckFormat);
}

HRESULT Direct3D9::CheckDeviceMultiSampleType(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eSurfaceFormat,
                                              BOOL bWindowed, D3DMULTISAMPLE_TYPE eType, DWORD* pQualityLevels) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    const GfxDeviceTypeInfo* pType = FindDeviceType(pAdapter, eDevType);
    // The range test rejects values past the last sample count as invalid; a type within range
    // that the device lacks is reported as not available by the table lookup.
    if (pAdapter == nullptr || eType > D3DMULTISAMPLE_16_SAMPLES) {
        return D3DERR_INVALIDCALL;
    }
    if (pType == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    return CheckMultiSampleAgainstFacts(pType->facts, eSurfaceFormat, eType, pQualityLevels);
}

HRESULT Direct3D9::CheckDepthStencilMatch(UINT uAdapter, D3DDEVTYPE eDevType, D3DFORMAT eAdapterFormat,
                                          D3DFORMAT eRenderTargetFormat, D3DFORMAT eDepthStencilFormat) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    const GfxDeviceTypeInfo* pType = FindDeviceType(pAdapter, eDevType);
    if (pAdapter == nullptr || !IsDisplayFormat(eAdapterFormat)) {
        return D3DERR_INVALIDCALL;
    }
    if (pType == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    const GfxCapsFacts& f = pType->facts;
    // A back buffer is a render target too, so either list qualifies. With the default facts
    // X1R5G5B5 passes only through the back-buffer list. Any listed depth format then pairs with
    // any accepted target.
    const bool bTarget =
        Contains(f.vRenderTargetFormats, eRenderTargetFormat) || Contains(f.vBackBufferFormats, eRenderTargetFormat);
    return bTarget && Contains(f.vDepthFormats, eDepthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::GetDeviceCaps(UINT uAdapter, D3DDEVTYPE eDevType, D3DCAPS9* pCaps) {
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    const GfxDeviceTypeInfo* pType = FindDeviceType(pAdapter, eDevType);
    if (pAdapter == nullptr || pCaps == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (pType == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    *pCaps = BuildDeviceCaps(pType->facts, uAdapter, eDevType);
    return D3D_OK;
}

// Works in stages: validate flags, complete a private copy of the parameters, check formats and
// multisampling, create the back end, then wrap it in a Device9. The caller's parameters are
// written only on full success, and the returned pointer is null on each failure after the first
// argument check.
HRESULT Direct3D9::CreateDevice(UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                                D3DPRESENT_PARAMETERS* pPresentationParameters, Device9** ppReturnedDeviceInterface) {
    if (ppReturnedDeviceInterface == nullptr || pPresentationParameters == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppReturnedDeviceInterface = nullptr;
    const GfxAdapterInfo* pAdapter = Adapter(uAdapter);
    const GfxDeviceTypeInfo* pType = FindDeviceType(pAdapter, eDevType);
    if (pAdapter == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (pType == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    // The three flags are isolated first so that other behaviour bits do not disturb the equality
    // tests. No flag leaves 0 and two flags leave a combined value; neither equals a single flag,
    // so both are refused.
    const DWORD dwVertexKinds =
        dwBehaviorFlags &
        (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING);
    if (dwVertexKinds != D3DCREATE_SOFTWARE_VERTEXPROCESSING && dwVertexKinds != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        dwVertexKinds != D3DCREATE_MIXED_VERTEXPROCESSING) {
        return D3DERR_INVALIDCALL; // exactly one vertex-processing kind
    }
    // A pure device needs hardware vertex processing and a device type that offers it; bPureDevice
    // is false by default.
    if ((dwBehaviorFlags & D3DCREATE_PUREDEVICE) != 0 &&
        (dwVertexKinds != D3DCREATE_HARDWARE_VERTEXPROCESSING || !pType->facts.bPureDevice)) {
        return D3DERR_INVALIDCALL;
    }
    // Mixed processing needs hardware transform and lighting as much as the hardware kind does, so
    // only software processing passes without it.
    if (dwVertexKinds != D3DCREATE_SOFTWARE_VERTEXPROCESSING && !pType->facts.bHwTransformAndLight) {
        return D3DERR_INVALIDCALL;
    }
    D3DPRESENT_PARAMETERS pp = *pPresentationParameters;
    if (pp.hDeviceWindow == nullptr) {
        pp.hDeviceWindow = hFocusWindow;
    }
    if (pp.BackBufferCount == 0) {
        pp.BackBufferCount = 1;
    }
    // Defaults are filled in before the range checks below, and only for windowed devices. A
    // full-screen request must name its size and format itself: a zero width fails the size check,
    // and an unknown format fails CheckDeviceType.
    if (pp.Windowed) {
        if (pp.BackBufferFormat == D3DFMT_UNKNOWN) {
            pp.BackBufferFormat = pAdapter->desktop.Format;
        }
        if (pp.BackBufferWidth == 0) {
            pp.BackBufferWidth = 640; // the window's client size is the window layer's; this is its default
        }
        if (pp.BackBufferHeight == 0) {
            pp.BackBufferHeight = 480;
        }
    }
    // The count is tested after 0 has become 1, so 1 to 3 back buffers pass and 4 fails. A zeroed
    // SwapEffect lies below D3DSWAPEFFECT_DISCARD and is refused.
    if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0 || pp.BackBufferCount > 3 ||
        pp.SwapEffect < D3DSWAPEFFECT_DISCARD || pp.SwapEffect > D3DSWAPEFFECT_COPY) {
        return D3DERR_INVALIDCALL;
    }
    // Display formats carry no alpha, so a full-screen back buffer with alpha is checked against
    // its X counterpart: A8R8G8B8 is looked up as an X8R8G8B8 mode. Passing the alpha format
    // itself would fail IsDisplayFormat.
    const D3DFORMAT eDisplay = pp.Windowed ? pAdapter->desktop.Format
                                           : (pp.BackBufferFormat == D3DFMT_A8R8G8B8   ? D3DFMT_X8R8G8B8
                                              : pp.BackBufferFormat == D3DFMT_A1R5G5B5 ? D3DFMT_X1R5G5B5
                                                                                       : pp.BackBufferFormat);
    if (FAILED(CheckDeviceType(uAdapter, eDevType, eDisplay, pp.BackBufferFormat, pp.Windowed))) {
        return D3DERR_NOTAVAILABLE;
    }
    if (pp.EnableAutoDepthStencil && !Contains(pType->facts.vDepthFormats, pp.AutoDepthStencilFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    if (pp.MultiSampleType != D3DMULTISAMPLE_NONE) {
        DWORD dwQuality = 0;
        // The table returns a count of quality levels, so valid qualities run from 0 to count - 1;
        // with a count of 1 only quality 0 passes. Multisampling also requires the discard swap
        // effect and a back buffer that is not lockable.
        if (FAILED(CheckMultiSampleAgainstFacts(pType->facts, pp.BackBufferFormat, pp.MultiSampleType, &dwQuality)) ||
            pp.MultiSampleQuality >= dwQuality || pp.SwapEffect != D3DSWAPEFFECT_DISCARD ||
            (pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0) {
            return D3DERR_INVALIDCALL;
        }
    }
    std::unique_ptr<GfxBackend> pBackend;
    HRESULT hr = m_pDriver->CreateBackend(uAdapter, eDevType, hFocusWindow, dwBehaviorFlags, pp, &pBackend);
    if (FAILED(hr)) {
        return hr;
    }
    // Covers a driver that reports success without handing over a back end, which Device9 would
    // otherwise receive as null.
    if (!pBackend) {
        return D3DERR_NOTAVAILABLE;
    }
    // The device takes over the back end, and its caps come from the same facts and function as
    // GetDeviceCaps, so both report the same values.
    Device9* pDevice = new Device9(this, uAdapter, eDevType, hFocusWindow, dwBehaviorFlags, pp, std::move(pBackend),
                                   BuildDeviceCaps(pType->facts, uAdapter, eDevType));
    hr = pDevice->CreateBackbufferSurfaces();
    if (FAILED(hr)) {
        // The device already exists here, so it is given up through Release, and the caller's
        // pointer is still null.
        pDevice->Release();
        return hr;
    }
    *pPresentationParameters = pp;
    *ppReturnedDeviceInterface = pDevice;
    return D3D_OK;
}

} // namespace plat
