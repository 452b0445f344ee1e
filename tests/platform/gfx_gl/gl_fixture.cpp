// Hidden windows and devices for the GL image tests, read-back, and the PNG comparison.
#include "gl_fixture.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/gfx/image_codec.h"

namespace gltest {

// Opens a window and a device for a test, reads the rendered pixels back into a Picture and judges
// it against a stored PNG. For the OpenGL kind, TestDevice::Create opens a HiddenWindow first,
// whose constructor enters it in the shared Windows() map, where LookUpWindow finds it by handle.
// ReadBackBuffer copies the back buffer to system memory and passes the copy to ReadSurface.
// MatchesExpected then loads the stored picture with ReadPng, or replaces it through WritePng
// while g_bUpdateExpected is set. Back end and driver options are chosen outside the device
// object, so TestDevice::Release resets them too.
bool g_bUpdateExpected = false;

namespace {

// A function-local static is built on first use, so the map exists before a window is entered,
// whatever the order of static initialisation.
std::map<plat::HWND, SDL_Window*>& Windows() {
    static std::map<plat::HWND, SDL_Window*> s_map;
    return s_map;
}

// Handles serve only as map keys and are not dereferenced here; an unknown one, or one whose
// window is gone, gives nullptr.
void* LookUpWindow(plat::HWND hWnd) {
    auto it = Windows().find(hWnd);
    return it == Windows().end() ? nullptr : it->second;
}

// Only counts up, so a stale handle cannot resolve to a later window: the first two windows get
// 0x5100 and 0x5101.
uintptr_t g_uNextHandle = 0x5100;

} // namespace

// A failure leaves m_pWindow null, which is what IsOpen tests, and puts the reason in m_strError.
HiddenWindow::HiddenWindow(int nWidth, int nHeight) {
    // No display in CI: SDL's offscreen driver gives a GL context on Mesa without X.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The driver variable must be set before this call; the 0 given to setenv keeps a value the
    // environment already has. SDL counts subsystem starts, so a success here is paired with one
    // SDL_QuitSubSystem, either below when the window fails or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_strError = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    m_pWindow = SDL_CreateWindow("qel gl test", 0, 0, nWidth, nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_pWindow == nullptr) {
        m_strError = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    m_hWnd = reinterpret_cast<plat::HWND>(g_uNextHandle++);
    Windows()[m_hWnd] = m_pWindow;
    plat::SetGlWindowLookup(&LookUpWindow);
}

HiddenWindow::~HiddenWindow() {
    if (m_pWindow != nullptr) {
        // The entry goes before the window does, so LookUpWindow cannot return a destroyed window.
        Windows().erase(m_hWnd);
        SDL_DestroyWindow(m_pWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void HiddenWindow::Resize(int nWidth, int nHeight) {
    SDL_SetWindowSize(m_pWindow, nWidth, nHeight);
}

void HiddenWindow::SendFocus(bool bFocused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(m_pWindow);
    e.window.event = bFocused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL_PushEvent runs event watchers before it returns, so they see the focus change at once.
    // The flush then drops the queued copy, together with other window events still pending.
    SDL_PushEvent(&e);
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

TestDevice::~TestDevice() {
    Release();
}

void TestDevice::Release() {
    // The device goes before the Direct3D object that made it, and both before the window they
    // were created on. The option and back-end resets keep one test's settings from reaching the
    // next.
    plat::SafeRelease(m_pDevice);
    plat::SafeRelease(m_pD3D);
    m_pWindow.reset();
    plat::SetGlDriverOptions(plat::GlDriverOptions{});
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
}

// After a false return, whatever was already made stays in the members until Release or the
// destructor runs.
bool TestDevice::Create(plat::GfxBackendKind eKind, const DeviceOptions& options) {
    // Kinds other than OpenGL get this made-up handle, which has no entry in Windows().
    plat::HWND hWnd = reinterpret_cast<plat::HWND>(0x77);
    if (eKind == plat::GfxBackendKind::OpenGL) {
        m_pWindow = std::make_unique<HiddenWindow>(static_cast<int>(options.uWidth), static_cast<int>(options.uHeight));
        if (!m_pWindow->IsOpen()) {
            m_strError = m_pWindow->Error();
            return false;
        }
        hWnd = m_pWindow->Handle();
        plat::GlDriverOptions gl;
        gl.bNoS3tc = options.bNoS3tc;
        plat::SetGlDriverOptions(gl);
    }
    if (!plat::SelectGfxBackend(eKind)) {
        m_strError = "back end not built";
        return false;
    }
    m_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    if (m_pD3D == nullptr) {
        m_strError = "Direct3DCreate9 failed (no GL context?)";
        return false;
    }
    m_pp = plat::D3DPRESENT_PARAMETERS{};
    m_pp.BackBufferWidth = options.uWidth;
    m_pp.BackBufferHeight = options.uHeight;
    m_pp.BackBufferFormat = options.eBackBuffer;
    m_pp.BackBufferCount = 1;
    m_pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
    m_pp.Windowed = options.bWindowed;
    m_pp.hDeviceWindow = hWnd;
    m_pp.EnableAutoDepthStencil = plat::TRUE;
    m_pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
    m_pp.PresentationInterval = plat::D3DPRESENT_INTERVAL_IMMEDIATE;
    m_pp.Flags = options.bLockableBackBuffer ? plat::D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0;
    // Direct3D 9 wants a refresh rate of 0 for a windowed device, which the cleared struct already
    // holds.
    if (!options.bWindowed) {
        m_pp.FullScreen_RefreshRateInHz = 60;
    }
    const plat::HRESULT hr =
        m_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, hWnd, plat::D3DCREATE_MIXED_VERTEXPROCESSING, &m_pp, &m_pDevice);
    if (hr != plat::D3D_OK) {
        char sz[64];
        std::snprintf(sz, sizeof(sz), "CreateDevice failed 0x%08X", static_cast<unsigned>(hr));
        m_strError = sz;
        return false;
    }
    return true;
}

// On failure out is left as it was.
bool ReadSurface(plat::Surface9* pSurface, Picture& out) {
    plat::D3DLOCKED_RECT lr{};
    if (pSurface->LockRect(&lr, nullptr, plat::D3DLOCK_READONLY) != plat::D3D_OK) {
        return false;
    }
    const plat::D3DSURFACE_DESC& d = pSurface->Desc();
    plat::ArgbImage image;
    const bool bOk = plat::UnpackTexels(static_cast<const uint8_t*>(lr.pBits), static_cast<uint32_t>(lr.Pitch),
                                        d.Format, d.Width, d.Height, image);
    // Unlocked before bOk is tested, so a format that UnpackTexels refuses does not leave the
    // surface locked.
    pSurface->UnlockRect();
    if (!bOk) {
        return false;
    }
    out.uWidth = image.uWidth;
    out.uHeight = image.uHeight;
    out.vTexels = std::move(image.vTexels);
    return true;
}

bool TestDevice::ReadBackBuffer(Picture& out) {
    // The qualified name is needed: unqualified, the lookup would stop at this member function.
    return gltest::ReadBackBuffer(m_pDevice, out);
}

bool ReadBackBuffer(plat::Device9* pDevice, Picture& out) {
    plat::Surface9* pBack = nullptr;
    if (pDevice->GetBackBuffer(0, 0, plat::D3DBACKBUFFER_TYPE_MONO, &pBack) != plat::D3D_OK) {
        return false;
    }
    // GetRenderTargetData needs a system-memory target of the same size and format, so both come
    // from the back buffer's description.
    const plat::D3DSURFACE_DESC d = pBack->Desc();
    plat::Surface9* pCopy = nullptr;
    // The chain stops at the first failure, so pCopy can still be null below. pBack is released on
    // either outcome because GetBackBuffer added a reference.
    bool bOk = pDevice->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, plat::D3DPOOL_SYSTEMMEM, &pCopy,
                                                    nullptr) == plat::D3D_OK &&
               pDevice->GetRenderTargetData(pBack, pCopy) == plat::D3D_OK && ReadSurface(pCopy, out);
    plat::SafeRelease(pCopy);
    pBack->Release();
    return bOk;
}

bool WritePng(const std::string& strPath, const Picture& p) {
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr) {
        return false;
    }
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pInfo = png_create_info_struct(pPng);
    // libpng reports an error by jumping back here, so a failing png_ call below ends in this
    // branch with false.
    if (setjmp(png_jmpbuf(pPng))) {
        png_destroy_write_struct(&pPng, &pInfo);
        std::fclose(pFile);
        return false;
    }
    png_init_io(pPng, pFile);
    png_set_IHDR(pPng, pInfo, p.uWidth, p.uHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pPng, pInfo);
    std::vector<uint8_t> vRow(static_cast<size_t>(p.uWidth) * 4);
    for (uint32_t y = 0; y < p.uHeight; ++y) {
        for (uint32_t x = 0; x < p.uWidth; ++x) {
            const uint32_t c = p.At(x, y);
            // PNG rows hold R, G, B, A bytes while a texel is 0xAARRGGBB: 0x80FF2010 is written as
            // FF 20 10 80.
            vRow[x * 4 + 0] = static_cast<uint8_t>(c >> 16);
            vRow[x * 4 + 1] = static_cast<uint8_t>(c >> 8);
            vRow[x * 4 + 2] = static_cast<uint8_t>(c);
            vRow[x * 4 + 3] = static_cast<uint8_t>(c >> 24);
        }
        png_write_row(pPng, vRow.data());
    }
    png_write_end(pPng, nullptr);
    png_destroy_write_struct(&pPng, &pInfo);
    std::fclose(pFile);
    return true;
}

bool ReadPng(const std::string& strPath, Picture& out) {
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    std::vector<uint8_t> vBytes;
    uint8_t aBuffer[4096];
    size_t n = 0;
    while ((n = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0) {
        vBytes.insert(vBytes.end(), aBuffer, aBuffer + n);
    }
    std::fclose(pFile);
    plat::DecodedImage image;
    // Level 0 is read below, so a decode that yields no levels counts as a failure.
    if (plat::DecodePng(vBytes.data(), vBytes.size(), false, image) != plat::S_OK || image.vLevels.empty()) {
        return false;
    }
    out.uWidth = image.vLevels[0].uWidth;
    out.uHeight = image.vLevels[0].uHeight;
    out.vTexels = image.vLevels[0].vTexels;
    return true;
}

::testing::AssertionResult MatchesExpected(const std::string& strName, const Picture& actual, int nTolerance,
                                           uint32_t uOutliers) {
    const std::string strExpected = std::string(QEL_SOURCE_DIR) + "/tests/fixtures/gl/" + strName + ".png";
    // In update mode nothing is compared; the result depends only on whether the file could be
    // written.
    if (g_bUpdateExpected) {
        return WritePng(strExpected, actual) ? ::testing::AssertionSuccess()
                                             : ::testing::AssertionFailure() << "cannot write " << strExpected;
    }
    Picture expected;
    if (!ReadPng(strExpected, expected)) {
        return ::testing::AssertionFailure()
               << "no expected picture " << strExpected << " (run the test binary with --update-expected)";
    }
    // Must precede the loop: At does no range check, and both pictures are read with the same x
    // and y.
    if (expected.uWidth != actual.uWidth || expected.uHeight != actual.uHeight) {
        return ::testing::AssertionFailure() << strName << ": size " << actual.uWidth << "x" << actual.uHeight
                                             << ", expected " << expected.uWidth << "x" << expected.uHeight;
    }
    uint32_t uBad = 0, uFirstX = 0, uFirstY = 0, uFirstA = 0, uFirstE = 0;
    for (uint32_t y = 0; y < actual.uHeight; ++y) {
        for (uint32_t x = 0; x < actual.uWidth; ++x) {
            const uint32_t a = actual.At(x, y), e = expected.At(x, y);
            bool bClose = true;
            // Channels are judged one by one, alpha included. With a tolerance of 6, 0x80 against
            // 0x86 passes and 0x80 against 0x87 does not.
            for (int s = 0; s < 32; s += 8) {
                bClose = bClose &&
                         std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((e >> s) & 0xFF)) <= nTolerance;
            }
            // A texel counts once however many of its channels are off, and only the first one is
            // kept for the message.
            if (!bClose && uBad++ == 0) {
                uFirstX = x;
                uFirstY = y;
                uFirstA = a;
                uFirstE = e;
            }
        }
    }
    // The limit is inclusive: with the default of 8, eight differing texels pass and nine fail.
    if (uBad <= uOutliers) {
        return ::testing::AssertionSuccess();
    }
    const std::string strActual = std::string(QEL_BINARY_DIR) + "/gl_actual_" + strName + ".png";
    WritePng(strActual, actual);
    char sz[160];
    std::snprintf(sz, sizeof(sz), "%u texels differ; first at (%u, %u): 0x%08X, expected 0x%08X", uBad, uFirstX,
                  uFirstY, uFirstA, uFirstE);
    return ::testing::AssertionFailure() << strName << ": " << sz << "; actual picture in " << strActual;
}

} // namespace gltest
