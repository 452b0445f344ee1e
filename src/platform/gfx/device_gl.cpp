// The GL back end's adapter side and device life: SDL's video and a probe context for the adapter's
// facts, one context per device on its window, the swap chain as framebuffer objects, Present that
// scales the back buffer to the window, and loss (full screen without focus) with Reset.
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"
#include "platform/win/window_sdl.h"

namespace {

// The GL driver stays loaded until the process ends: once a context exists, every loaded driver
// module is pinned. Unloading it when the last context goes would leave its remaining allocations
// unreachable (the leak checker reports them against an unknown module) and some drivers do not
// survive being loaded again.
int PinModule(struct dl_phdr_info* pInfo, size_t, void*) {
    const char* szName = pInfo->dlpi_name;
    if (szName == nullptr || *szName == '\0') {
        return 0;
    }
    if (std::strstr(szName, "_dri.so") != nullptr || std::strstr(szName, "libgallium") != nullptr ||
        std::strstr(szName, "libGLX_mesa") != nullptr || std::strstr(szName, "libEGL_mesa") != nullptr ||
        std::strstr(szName, "libglapi") != nullptr || std::strstr(szName, "libLLVM") != nullptr) {
        dlopen(szName, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

void PinGlDriverModules() {
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { dl_iterate_phdr(PinModule, nullptr); });
}

} // namespace

namespace plat {

namespace {

// The program links the GL library: Direct3DCreate9 may make GL drivers.
[[maybe_unused]] const bool g_bGlDriverRegistered = [] {
    RegisterGlDriverFactory(&CreateGlDriver);
    return true;
}();

std::mutex g_GlOptionsMutex;
GlWindowLookup g_pfnWindowLookup = nullptr;
GlDriverOptions g_GlOptions;

DWORD VendorIdOf(const char* szVendor) {
    const std::string str = szVendor != nullptr ? szVendor : "";
    if (str.find("NVIDIA") != std::string::npos) {
        return 0x10DE;
    }
    if (str.find("ATI") != std::string::npos || str.find("AMD") != std::string::npos) {
        return 0x1002;
    }
    if (str.find("Intel") != std::string::npos) {
        return 0x8086;
    }
    return 0;
}

void RequestContextAttributes() {
    // 2.1 without a profile gives the newest compatibility context the driver has.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// What the context can do; false when it lacks what this back end needs.
bool ReadDriverFacts(gl::DriverFacts& f, bool bNoS3tc) {
    const int nVersion = epoxy_gl_version();
    const bool bFbo = nVersion >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
    const bool bBgra = nVersion >= 32 || epoxy_has_gl_extension("GL_ARB_vertex_array_bgra");
    if (nVersion < 21 || !bFbo || !bBgra) {
        GfxLog("gfx: GL: the driver gives OpenGL %d.%d%s%s; 2.1 with framebuffer objects and BGRA vertex "
               "colours is needed",
               nVersion / 10, nVersion % 10, bFbo ? "" : " without framebuffer objects",
               bBgra ? "" : " without BGRA vertex arrays");
        return false;
    }
    f.bS3tc = !bNoS3tc && epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    f.bAnisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    f.bBaseVertex = nVersion >= 32 || epoxy_has_gl_extension("GL_ARB_draw_elements_base_vertex");
    f.bProvokingVertex = nVersion >= 32 || epoxy_has_gl_extension("GL_ARB_provoking_vertex");
    glGetIntegerv(GL_MAX_SAMPLES, &f.nMaxSamples);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &f.nMaxTextureSize);
    if (f.bAnisotropy) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &f.fMaxAnisotropy);
    }
    return true;
}

// The caps table's facts for what this driver and back end do.
GfxCapsFacts FactsFor(const gl::DriverFacts& f) {
    GfxCapsFacts c = DefaultCapsFacts();
    const uint32_t uSide = static_cast<uint32_t>(std::min(f.nMaxTextureSize, 16384));
    c.uMaxTextureWidth = uSide;
    c.uMaxTextureHeight = uSide;
    c.bAnisotropicFilter = f.bAnisotropy;
    c.uMaxAnisotropy = static_cast<uint32_t>(std::max(1.0f, std::min(f.fMaxAnisotropy, 16.0f)));
    GLint nUnits = 8;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &nUnits);
    c.uMaxSimultaneousTextures = static_cast<uint32_t>(std::clamp(nUnits, 1, 8));
    GLint nVertexUniforms = 1024;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &nVertexUniforms);
    c.uMaxVertexShaderConst = static_cast<uint32_t>(std::clamp(nVertexUniforms / 4 - 16, 96, 256));
    // DXT textures are always taken: compressed with S3TC, decoded without.
    c.vMultiSample.clear();
    for (uint32_t u : {2u, 4u, 8u, 16u}) {
        if (static_cast<GLint>(u) <= f.nMaxSamples) {
            c.vMultiSample.push_back({static_cast<D3DMULTISAMPLE_TYPE>(u), 1});
        }
    }
    return c;
}

class GlDriver : public GfxDriver {
public:
    GlDriver(std::vector<GfxAdapterInfo> vAdapters, gl::DriverFacts facts)
        : m_vAdapters(std::move(vAdapters)), m_Facts(facts) {}
    ~GlDriver() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    const std::vector<GfxAdapterInfo>& Adapters() const override { return m_vAdapters; }
    HRESULT CreateBackend(UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                          const D3DPRESENT_PARAMETERS& pp, std::unique_ptr<GfxBackend>* ppBackend) override;

private:
    std::vector<GfxAdapterInfo> m_vAdapters;
    gl::DriverFacts m_Facts;
};

HRESULT GlDriver::CreateBackend(UINT uAdapter, D3DDEVTYPE eDevType, HWND hFocusWindow, DWORD dwBehaviorFlags,
                                const D3DPRESENT_PARAMETERS& pp, std::unique_ptr<GfxBackend>* ppBackend) {
    if (uAdapter >= m_vAdapters.size() || ppBackend == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    GlWindowLookup pfnLookup = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_GlOptionsMutex);
        pfnLookup = g_pfnWindowLookup;
    }
    const HWND hWindow = pp.hDeviceWindow != nullptr ? pp.hDeviceWindow : hFocusWindow;
    SDL_Window* pWindow = pfnLookup != nullptr ? static_cast<SDL_Window*>(pfnLookup(hWindow)) : GetSdlWindow(hWindow);
    if (pWindow == nullptr) {
        GfxLog("gfx: GL: device window %p has no native window to draw in", static_cast<void*>(hWindow));
        return D3DERR_NOTAVAILABLE;
    }
    RequestContextAttributes();
    SDL_GLContext pContext = SDL_GL_CreateContext(pWindow);
    if (pContext == nullptr) {
        GfxLog("gfx: GL: no context on the device window: %s", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    SDL_GL_MakeCurrent(pWindow, pContext);
    auto pBackend = std::make_unique<gl::GlBackend>(pWindow, pContext, m_Facts, m_vAdapters[uAdapter], pp);
    if (!pBackend->Init()) {
        return D3DERR_NOTAVAILABLE;
    }
    *ppBackend = std::move(pBackend);
    return D3D_OK;
}

D3DFORMAT FormatOfSdl(uint32_t uSdlFormat) {
    return SDL_BITSPERPIXEL(uSdlFormat) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
}

GfxAdapterInfo DescribeAdapter(const gl::DriverFacts& facts) {
    GfxAdapterInfo a;
    std::strncpy(a.identifier.Driver, "qel_gl", sizeof(a.identifier.Driver) - 1);
    const char* szRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::strncpy(a.identifier.Description, szRenderer != nullptr ? szRenderer : "OpenGL",
                 sizeof(a.identifier.Description) - 1);
    std::strncpy(a.identifier.DeviceName, "\\\\.\\DISPLAY1", sizeof(a.identifier.DeviceName) - 1);
    a.identifier.VendorId = VendorIdOf(reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        mode = SDL_DisplayMode{SDL_PIXELFORMAT_RGB888, 1024, 768, 60, nullptr};
    }
    const UINT uRefresh = mode.refresh_rate > 0 ? static_cast<UINT>(mode.refresh_rate) : 60;
    a.desktop =
        D3DDISPLAYMODE{static_cast<UINT>(mode.w), static_cast<UINT>(mode.h), uRefresh, FormatOfSdl(mode.format)};
    // Every mode in both colour depths: the back buffer is a framebuffer object of any format.
    const int nModes = SDL_GetNumDisplayModes(0);
    for (D3DFORMAT e : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (int i = 0; i < nModes; ++i) {
            SDL_DisplayMode m{};
            if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) {
                continue; // drivers without real modes (offscreen) list empty ones
            }
            const D3DDISPLAYMODE d{static_cast<UINT>(m.w), static_cast<UINT>(m.h),
                                   m.refresh_rate > 0 ? static_cast<UINT>(m.refresh_rate) : 60, e};
            const bool bSeen = std::any_of(a.vModes.begin(), a.vModes.end(), [&](const D3DDISPLAYMODE& o) {
                return o.Width == d.Width && o.Height == d.Height && o.RefreshRate == d.RefreshRate &&
                       o.Format == d.Format;
            });
            if (!bSeen) {
                a.vModes.push_back(d);
            }
        }
        if (std::none_of(a.vModes.begin(), a.vModes.end(), [e](const D3DDISPLAYMODE& o) { return o.Format == e; })) {
            a.vModes.push_back(D3DDISPLAYMODE{a.desktop.Width, a.desktop.Height, uRefresh, e});
        }
    }
    a.vDeviceTypes.push_back(GfxDeviceTypeInfo{D3DDEVTYPE_HAL, FactsFor(facts)});
    return a;
}

} // namespace

void SetGlWindowLookup(GlWindowLookup pfnLookup) {
    std::lock_guard<std::mutex> lock(g_GlOptionsMutex);
    g_pfnWindowLookup = pfnLookup;
}

void SetGlDriverOptions(const GlDriverOptions& options) {
    std::lock_guard<std::mutex> lock(g_GlOptionsMutex);
    g_GlOptions = options;
}

std::unique_ptr<GfxDriver> CreateGlDriver() {
    // SIGTERM and SIGINT belong to the program (they become WM_CLOSE), not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GfxLog("gfx: GL: SDL video does not start: %s", SDL_GetError());
        return nullptr;
    }
    GlDriverOptions options;
    {
        std::lock_guard<std::mutex> lock(g_GlOptionsMutex);
        options = g_GlOptions;
    }
    // A hidden window and context only to learn what the driver does.
    RequestContextAttributes();
    SDL_Window* pProbe = SDL_CreateWindow("qel", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext pContext = pProbe != nullptr ? SDL_GL_CreateContext(pProbe) : nullptr;
    if (pContext == nullptr) {
        GfxLog("gfx: GL: no OpenGL context: %s", SDL_GetError());
        if (pProbe != nullptr) {
            SDL_DestroyWindow(pProbe);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(pProbe, pContext);
    PinGlDriverModules();
    gl::DriverFacts facts;
    const bool bUsable = ReadDriverFacts(facts, options.bNoS3tc);
    std::vector<GfxAdapterInfo> vAdapters;
    if (bUsable) {
        vAdapters.push_back(DescribeAdapter(facts));
    }
    SDL_GL_MakeCurrent(pProbe, nullptr);
    SDL_GL_DeleteContext(pContext);
    SDL_DestroyWindow(pProbe);
    if (!bUsable) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<GlDriver>(std::move(vAdapters), facts);
}

const GlBackendStats* GetGlBackendStats(Device9* pDevice) {
    auto* p = pDevice != nullptr ? dynamic_cast<gl::GlBackend*>(&pDevice->Backend()) : nullptr;
    return p != nullptr ? &p->Stats() : nullptr;
}

namespace gl {
namespace {

int WatchWindowEvents(void* pUser, SDL_Event* pEvent) {
    auto* p = static_cast<GlBackend*>(pUser);
    if (pEvent->type == SDL_WINDOWEVENT && pEvent->window.windowID == SDL_GetWindowID(p->Window())) {
        if (pEvent->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            p->OnFocusChanged(false);
        } else if (pEvent->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            p->OnFocusChanged(true);
        }
    }
    return 1;
}

} // namespace

GlBackend::GlBackend(SDL_Window* pWindow, SDL_GLContext pContext, const DriverFacts& facts,
                     const GfxAdapterInfo& adapter, const D3DPRESENT_PARAMETERS& pp)
    : m_pWindow(pWindow), m_pContext(pContext), m_Facts(facts), m_Adapter(adapter), m_PresentParams(pp) {
    m_Stats.bS3tc = facts.bS3tc;
    m_aEpoch.fill(1); // programs start at 0, so each sees every group once
    m_pfnWatch = &WatchWindowEvents;
    SDL_AddEventWatch(m_pfnWatch, this);
}

GlBackend::~GlBackend() {
    SDL_DelEventWatch(m_pfnWatch, this);
    MakeCurrent();
    // The context takes its objects with it.
    SDL_GL_MakeCurrent(m_pWindow, nullptr);
    SDL_GL_DeleteContext(m_pContext);
}

void GlBackend::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != m_pContext) {
        SDL_GL_MakeCurrent(m_pWindow, m_pContext);
    }
}

bool GlBackend::Init() {
    MakeCurrent();
    SDL_GL_SetSwapInterval(m_PresentParams.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    // Direct3D's winding seen through the y flip of every target: its clockwise front faces are GL's
    // counter-clockwise ones, and flat shading takes the first vertex.
    glFrontFace(GL_CCW);
    if (m_Facts.bProvokingVertex) {
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const char* szRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_bSoftwareRaster = szRenderer != nullptr && (std::strstr(szRenderer, "llvmpipe") != nullptr ||
                                                  std::strstr(szRenderer, "softpipe") != nullptr);
    return SUCCEEDED(MakeSwapChain(m_PresentParams));
}

Image* GlBackend::FindImage(GfxHandle h) {
    auto it = m_mapImages.find(h);
    return it == m_mapImages.end() ? nullptr : &it->second;
}

Buffer* GlBackend::FindBuffer(GfxHandle h) {
    auto it = m_mapBuffers.find(h);
    return it == m_mapBuffers.end() ? nullptr : &it->second;
}

Shader* GlBackend::FindShader(GfxHandle h) {
    auto it = m_mapShaders.find(h);
    return it == m_mapShaders.end() ? nullptr : &it->second;
}

HRESULT GlBackend::MakeSwapChain(const D3DPRESENT_PARAMETERS& pp) {
    for (GfxHandle* ph : {&m_hBackBuffer, &m_hAutoDepth}) {
        if (*ph != 0) {
            Destroy(*ph);
            *ph = 0;
        }
    }
    const D3DMULTISAMPLE_TYPE eSamples = pp.MultiSampleType;
    HRESULT hr = CreateImage(GfxImageDesc{GfxImageKind::RenderTarget, pp.BackBufferFormat, pp.BackBufferWidth,
                                          pp.BackBufferHeight, 1, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, eSamples},
                             &m_hBackBuffer);
    if (SUCCEEDED(hr) && pp.EnableAutoDepthStencil) {
        hr = CreateImage(GfxImageDesc{GfxImageKind::DepthStencil, pp.AutoDepthStencilFormat, pp.BackBufferWidth,
                                      pp.BackBufferHeight, 1, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, eSamples},
                         &m_hAutoDepth);
    }
    if (FAILED(hr)) {
        GfxLog("gfx: GL: no swap chain of %u x %u, format %u", pp.BackBufferWidth, pp.BackBufferHeight,
               static_cast<unsigned>(pp.BackBufferFormat));
    }
    m_dwPending = kDirtyAll;
    m_bTargetsBound = false;
    return hr;
}

HRESULT GlBackend::GetSwapChainImages(GfxHandle* phBackBuffer, GfxHandle* phAutoDepth) {
    *phBackBuffer = m_hBackBuffer;
    *phAutoDepth = m_hAutoDepth;
    return m_hBackBuffer != 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

void GlBackend::OnFocusChanged(bool bFocused) {
    m_bFocused = bFocused;
    if (!bFocused && !m_PresentParams.Windowed) {
        m_eLoss = Loss::Lost;
    } else if (bFocused && m_eLoss == Loss::Lost) {
        m_eLoss = Loss::NotReset;
    }
}

HRESULT GlBackend::TestCooperativeLevel() {
    switch (m_eLoss) {
    case Loss::Lost:
        return D3DERR_DEVICELOST;
    case Loss::NotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

HRESULT GlBackend::Reset(const D3DPRESENT_PARAMETERS& pp) {
    if (m_eLoss == Loss::Lost) {
        return D3DERR_DEVICELOST;
    }
    MakeCurrent();
    m_PresentParams = pp;
    const HRESULT hr = MakeSwapChain(pp);
    if (FAILED(hr)) {
        return hr;
    }
    SDL_GL_SetSwapInterval(pp.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    m_eLoss = Loss::None;
    // A full-screen device reset while its window has no focus is lost again at once.
    if (!pp.Windowed && !m_bFocused) {
        m_eLoss = Loss::Lost;
    }
    return D3D_OK;
}

HRESULT GlBackend::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hOverride) {
    if (m_eLoss != Loss::None) {
        return D3DERR_DEVICELOST;
    }
    MakeCurrent();
    if (hOverride != nullptr) {
        GfxLogOnce("gfx: GL: Present to another window is not implemented; presenting to the device window");
    }
    const Image* pBack = FindImage(m_hBackBuffer);
    if (pBack == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    const RECT rcSrc = pSourceRect != nullptr
                           ? *pSourceRect
                           : RECT{0, 0, static_cast<LONG>(pBack->desc.uWidth), static_cast<LONG>(pBack->desc.uHeight)};
    int nWidth = 0, nHeight = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &nWidth, &nHeight);
    // Windowed as in Direct3D 9: the back buffer keeps its size and is scaled to the window.
    const RECT rcDst = pDestRect != nullptr ? *pDestRect : RECT{0, 0, nWidth, nHeight};
    const GLuint uRead = ReadFramebufferFor(m_hBackBuffer, 0);
    if (uRead == 0) {
        return D3DERR_INVALIDCALL;
    }
    BindFramebuffer(GL_READ_FRAMEBUFFER, uRead);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    SetScissor(false, nullptr);
    SetColorMask(true);
    // The blit writes every window pixel it covers from inside the back buffer: the window is cleared to
    // black only when part of it is left out.
    const bool bSourceInside = rcSrc.left >= 0 && rcSrc.top >= 0 && rcSrc.left < rcSrc.right &&
                               rcSrc.top < rcSrc.bottom && rcSrc.right <= static_cast<LONG>(pBack->desc.uWidth) &&
                               rcSrc.bottom <= static_cast<LONG>(pBack->desc.uHeight);
    const bool bCoversWindow = rcDst.left <= 0 && rcDst.top <= 0 && rcDst.right >= nWidth && rcDst.bottom >= nHeight;
    if (!bSourceInside || !bCoversWindow) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const bool bScaled =
        rcSrc.right - rcSrc.left != rcDst.right - rcDst.left || rcSrc.bottom - rcSrc.top != rcDst.bottom - rcDst.top;
    // The one flip: the targets hold Direct3D's top row at GL's row 0, the window at its top.
    glBlitFramebuffer(rcSrc.left, rcSrc.top, rcSrc.right, rcSrc.bottom, rcDst.left, nHeight - rcDst.top, rcDst.right,
                      nHeight - rcDst.bottom, GL_COLOR_BUFFER_BIT, bScaled ? GL_LINEAR : GL_NEAREST);
    SDL_GL_SwapWindow(m_pWindow);
    if (m_bSoftwareRaster) {
        // One frame in flight at most. llvmpipe keeps a scene's binned triangles until it reuses that scene
        // and makes a new scene whenever all are still being drawn, so frames left running into the next one
        // pile up scenes that each keep a whole field's bins (12 MB with 100 players) for good.
        glFinish();
        ++m_Stats.uPresentsWaited;
        m_uDrawsSinceFlush = 0;
    }
    m_bTargetsBound = false;
    return D3D_OK;
}

HRESULT GlBackend::GetDisplayMode(D3DDISPLAYMODE* pMode) {
    if (m_PresentParams.Windowed) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            *pMode = D3DDISPLAYMODE{static_cast<UINT>(mode.w), static_cast<UINT>(mode.h),
                                    mode.refresh_rate > 0 ? static_cast<UINT>(mode.refresh_rate) : 60,
                                    FormatOfSdl(mode.format)};
        } else {
            *pMode = m_Adapter.desktop;
        }
        return D3D_OK;
    }
    const D3DFORMAT e = m_PresentParams.BackBufferFormat;
    *pMode = D3DDISPLAYMODE{m_PresentParams.BackBufferWidth, m_PresentParams.BackBufferHeight,
                            m_PresentParams.FullScreen_RefreshRateInHz != 0 ? m_PresentParams.FullScreen_RefreshRateInHz
                                                                            : 60,
                            e == D3DFMT_A8R8G8B8   ? D3DFMT_X8R8G8B8
                            : e == D3DFMT_A1R5G5B5 ? D3DFMT_X1R5G5B5
                                                   : e};
    return D3D_OK;
}

} // namespace gl
} // namespace plat
