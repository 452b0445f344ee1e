// Devices for the GL image tests: a hidden SDL window on the offscreen video driver with a GL device,
// or the null device, both made the same way; back-buffer read-back and comparison with the expected
// PNG pictures under tests/fixtures/gl (rewritten with --update-expected).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_gl.h"

struct SDL_Window;

namespace gltest {

// Set by main from --update-expected.
extern bool g_bUpdateExpected;

struct Picture {
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    std::vector<uint32_t> vTexels; // 0xAARRGGBB, rows top-down
    uint32_t At(uint32_t x, uint32_t y) const { return vTexels[static_cast<size_t>(y) * uWidth + x]; }
};

// A hidden window on SDL's offscreen driver, known to the GL back end under a handle of its own.
class HiddenWindow {
public:
    HiddenWindow(int nWidth, int nHeight);
    ~HiddenWindow();
    bool IsOpen() const { return m_pWindow != nullptr; }
    plat::HWND Handle() const { return m_hWnd; }
    SDL_Window* Native() const { return m_pWindow; }
    void Resize(int nWidth, int nHeight);
    // Sends the window event a window manager would (the back end watches focus).
    void SendFocus(bool bFocused);
    const std::string& Error() const { return m_strError; }

private:
    SDL_Window* m_pWindow = nullptr;
    plat::HWND m_hWnd = nullptr;
    std::string m_strError;
};

struct DeviceOptions {
    plat::UINT uWidth = 64;
    plat::UINT uHeight = 64;
    plat::D3DFORMAT eBackBuffer = plat::D3DFMT_X8R8G8B8;
    plat::BOOL bWindowed = plat::TRUE;
    bool bNoS3tc = false;
    bool bLockableBackBuffer = false;
};

// A device on one back end. On GL a missing context is a failure, never a skip: CI has Mesa.
class TestDevice {
public:
    ~TestDevice();
    // False with a message (Error) when the device cannot be made.
    bool Create(plat::GfxBackendKind eKind, const DeviceOptions& options);
    plat::Device9* Device() const { return m_pDevice; }
    plat::Direct3D9* D3D() const { return m_pD3D; }
    HiddenWindow* Window() const { return m_pWindow.get(); }
    const plat::D3DPRESENT_PARAMETERS& Parameters() const { return m_pp; }
    const std::string& Error() const { return m_strError; }
    // The back buffer through GetRenderTargetData into a system-memory surface.
    bool ReadBackBuffer(Picture& out);
    void Release();

private:
    std::unique_ptr<HiddenWindow> m_pWindow;
    plat::Direct3D9* m_pD3D = nullptr;
    plat::Device9* m_pDevice = nullptr;
    plat::D3DPRESENT_PARAMETERS m_pp{};
    std::string m_strError;
};

// The device's back buffer copied to system memory and read as ReadSurface reads.
bool ReadBackBuffer(plat::Device9* pDevice, Picture& out);

// Texels of a surface in a 16- or 32-bit format as 0xAARRGGBB.
bool ReadSurface(plat::Surface9* pSurface, Picture& out);

// Compares with tests/fixtures/gl/<name>.png: every channel within nTolerance, except at most
// uOutliers texels (rasterisation at edges). With --update-expected the picture is written instead.
// On a mismatch the actual picture is written next to the test binary; the message says where.
::testing::AssertionResult MatchesExpected(const std::string& strName, const Picture& actual, int nTolerance = 6,
                                           uint32_t uOutliers = 8);

bool WritePng(const std::string& strPath, const Picture& picture);
bool ReadPng(const std::string& strPath, Picture& out);

} // namespace gltest
