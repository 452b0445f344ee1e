// Test helpers of the translated-shader picture tests: a hidden SDL window on the offscreen video driver
// (Mesa, no display), a Direct3D device on the OpenGL back end over it, shaders assembled from our own
// sources, back-buffer read-back and a pixel comparison with a tolerance.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_math.h"
#include "platform/gfx/device_gl.h"
#include "platform/gfx/gfx_log.h"
#include "shaderasm/shader_asm.h"
#include "shaderasm/shader_samples.h"

namespace glshadertest {

using plat::DWORD;
using plat::FALSE;
using plat::TRUE;
using plat::UINT;

// The test window, the back buffer, the read-back copy and the indexing in Picture all take their
// size from these two constants.
constexpr UINT kWidth = 64;
constexpr UINT kHeight = 64;

// Held in a function-local static because the log sink is a lambda without captures and has no
// fixture to write to. SetUp empties it, so the lines belong to the current test.
inline std::vector<std::string>& GfxLines() {
    static std::vector<std::string> s_v;
    return s_v;
}

// Returns a reference to the pointer, so SetUp and TearDown can assign through it while the window
// lookup reads whatever it holds at the time of the call.
inline SDL_Window*& TestWindow() {
    static SDL_Window* s_p = nullptr;
    return s_p;
}

// The pixels of one read-back: X8R8G8B8 words, row by row from the top.
struct Picture {
    std::vector<uint32_t> vPixels;
    // No range check: x must be below kWidth and y below kHeight, and vPixels must hold kWidth *
    // kHeight words.
    uint32_t At(UINT x, UINT y) const { return vPixels[y * kWidth + x]; }
};

// How far two pictures are apart: pixels whose channels differ by more than the tolerance.
struct Difference {
    size_t uPixelsOver = 0;
    // Counts differences within the tolerance too, so it can be above 0 while uPixelsOver is 0.
    // The fields after it stay 0 unless some pixel is over.
    int nLargest = 0;
    UINT uFirstX = 0;
    UINT uFirstY = 0;
    uint32_t dwFirstA = 0;
    uint32_t dwFirstB = 0;
};

// The largest difference among blue, green and red (shifts 0, 8 and 16); the top byte is ignored.
// For 0x102030 against 0x10282D the channels differ by 0, 8 and 3, so the result is 8.
inline int ChannelDistance(uint32_t a, uint32_t b) {
    int n = 0;
    for (int nShift = 0; nShift < 24; nShift += 8) {
        // The channels become int before the subtraction, as an unsigned difference would wrap
        // round when b is the larger.
        n = std::max(n, std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)));
    }
    return n;
}

inline Difference Compare(const Picture& a, const Picture& b, int nTolerance) {
    Difference d;
    for (UINT y = 0; y < kHeight; ++y) {
        for (UINT x = 0; x < kWidth; ++x) {
            const int n = ChannelDistance(a.At(x, y), b.At(x, y));
            d.nLargest = std::max(d.nLargest, n);
            // Strictly greater: with a tolerance of 3, a difference of 3 passes and 4 is counted.
            if (n > nTolerance) {
                // The count is still 0 only at the first pixel over, and the scan goes row by row
                // from the top, so this records the topmost, then leftmost one.
                if (d.uPixelsOver == 0) {
                    d.uFirstX = x;
                    d.uFirstY = y;
                    d.dwFirstA = a.At(x, y);
                    d.dwFirstB = b.At(x, y);
                }
                ++d.uPixelsOver;
            }
        }
    }
    return d;
}

inline std::string Describe(const Difference& d) {
    char sz[160];
    std::snprintf(sz, sizeof(sz),
                  "%zu pixels over the tolerance, largest channel difference %d, first at (%u, %u): "
                  "0x%06X against 0x%06X",
                  d.uPixelsOver, d.nLargest, d.uFirstX, d.uFirstY, d.dwFirstA & 0xFFFFFF, d.dwFirstB & 0xFFFFFF);
    return sz;
}

// Pixels that are not the clear colour.
inline size_t CountNot(const Picture& p, uint32_t dwClear) {
    // The top byte is masked off on both sides. A drawn pixel that happens to equal the clear
    // colour is not counted.
    return static_cast<size_t>(std::count_if(p.vPixels.begin(), p.vPixels.end(), [dwClear](uint32_t dw) {
        return (dw & 0xFFFFFF) != (dwClear & 0xFFFFFF);
    }));
}

// A device on the OpenGL back end. No GL context is a failure, not a skip: these tests exist to run.
class GlShaderTest : public testing::Test {
protected:
    // The order matters: log sink, SDL video, window, window lookup, back end, then device. A
    // failed ASSERT only returns from this function, so a derived SetUp must check HasFatalFailure
    // before it uses the device.
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it is set first; the 1
        // replaces any value from the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        GfxLines().clear();
        plat::SetGfxLogSink([](const char* szLine) { GfxLines().push_back(szLine); });
        plat::ResetGfxLogOnce();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_bVideo = true;
        // Mesa keeps allocations until the process ends; unloading its driver between tests would turn
        // them into reports of the leak checker. One hidden GL window (with its own video reference)
        // stays for the whole run, so the driver stays loaded.
        static SDL_Window* s_pKeepDriverLoaded = [] {
            // SDL counts these calls. The first test raises the count to 2 and its TearDown lowers
            // it to 1, never to 0, so video stays up between tests.
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            return SDL_CreateWindow("qel keep", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }();
        ASSERT_NE(s_pKeepDriverLoaded, nullptr) << SDL_GetError();
        TestWindow() =
            SDL_CreateWindow("qel shader test", 0, 0, int(kWidth), int(kHeight), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(TestWindow(), nullptr) << SDL_GetError();
        // The handle is ignored and the current test window returned, which is why FakeWindow can
        // hand out a made-up value.
        plat::SetGlWindowLookup([](plat::HWND) -> void* { return TestWindow(); });
        ASSERT_TRUE(plat::SelectGfxBackend(plat::GfxBackendKind::OpenGL)) << Lines();
        m_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        ASSERT_NE(m_pD3D, nullptr) << "no OpenGL driver: " << Lines();
        plat::D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = FakeWindow();
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
        ASSERT_EQ(m_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, FakeWindow(), plat::D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &pp, &m_pDevice),
                  plat::D3D_OK)
            << "no GL device: " << Lines();
        ASSERT_NE(plat::GetGlBackendStats(m_pDevice), nullptr) << "the device is not on the OpenGL back end";
    }

    // Runs even when SetUp stopped half-way, hence the null checks. Objects go before their
    // device, the device before the Direct3D object, and the window only after all of them, since
    // the device draws to it.
    void TearDown() override {
        for (plat::Unknown9* p : m_vObjects) {
            p->Release();
        }
        m_vObjects.clear();
        if (m_pDevice != nullptr) {
            m_pDevice->Release();
            m_pDevice = nullptr;
        }
        if (m_pD3D != nullptr) {
            m_pD3D->Release();
            m_pD3D = nullptr;
        }
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        plat::SetGlWindowLookup(nullptr);
        if (TestWindow() != nullptr) {
            SDL_DestroyWindow(TestWindow());
            TestWindow() = nullptr;
        }
        if (m_bVideo) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        // Cleared last, so lines logged while the objects and the device are released are still
        // collected.
        plat::SetGfxLogSink(nullptr);
    }

    static plat::HWND FakeWindow() { return reinterpret_cast<plat::HWND>(static_cast<uintptr_t>(0x51E1)); }

    static std::string Lines() {
        std::string str;
        for (const std::string& s : GfxLines()) {
            str += s + "\n";
        }
        return str.empty() ? std::string("(no gfx log lines)") : str;
    }

    // Takes over the caller's reference: the object lives until TearDown releases it, and a test
    // must not release it itself. Null is passed through and not stored.
    template <class T> T* Keep(T* p) {
        if (p != nullptr) {
            m_vObjects.push_back(p);
        }
        return p;
    }

    // A sample by name ("pseffect4") or assembler text ("ps_2_0 ..."), assembled.
    static std::vector<DWORD> Tokens(const std::string& strShader) {
        std::vector<uint32_t> vTokens;
        std::string strError;
        // rfind with position 0 matches only at the start, so this asks whether the text begins
        // with a version prefix. "pseffect4" lacks the underscore and goes to the samples.
        // Failures use EXPECT because ASSERT cannot be used in a function that returns a value.
        if (strShader.rfind("vs_", 0) == 0 || strShader.rfind("ps_", 0) == 0) {
            EXPECT_TRUE(shaderasm::AssembleShader(strShader, vTokens, strError)) << strError;
            return std::vector<DWORD>(vTokens.begin(), vTokens.end());
        }
        std::vector<uint8_t> vBytes;
        EXPECT_TRUE(shaderasm::AssembleSampleShader(strShader, vBytes, strError)) << strError;
        // Four bytes make one token, so 36 bytes give 9. The copy avoids reading the byte buffer
        // through a DWORD pointer.
        std::vector<DWORD> v(vBytes.size() / 4);
        std::memcpy(v.data(), vBytes.data(), v.size() * 4);
        return v;
    }

    plat::VertexShader9* VertexShader(const std::string& strShader) {
        const std::vector<DWORD> v = Tokens(strShader);
        plat::VertexShader9* p = nullptr;
        // When creation fails, the test is marked failed but goes on, so callers have to check for
        // null before drawing.
        EXPECT_EQ(m_pDevice->CreateVertexShader(v.data(), &p), plat::D3D_OK) << strShader << "\n" << Lines();
        return Keep(p);
    }

    plat::PixelShader9* PixelShader(const std::string& strShader) {
        const std::vector<DWORD> v = Tokens(strShader);
        plat::PixelShader9* p = nullptr;
        EXPECT_EQ(m_pDevice->CreatePixelShader(v.data(), &p), plat::D3D_OK) << strShader << "\n" << Lines();
        return Keep(p);
    }

    plat::VertexDeclaration9* Declaration(const std::vector<plat::D3DVERTEXELEMENT9>& vElements) {
        std::vector<plat::D3DVERTEXELEMENT9> v = vElements;
        // Callers list only the real elements; the terminator Direct3D requires is added here, to
        // a copy.
        v.push_back(plat::D3DDECL_END());
        plat::VertexDeclaration9* p = nullptr;
        EXPECT_EQ(m_pDevice->CreateVertexDeclaration(v.data(), &p), plat::D3D_OK);
        return Keep(p);
    }

    // A managed A8R8G8B8 texture filled from texels given row by row.
    plat::Texture9* Texture(UINT uSide, const std::vector<uint32_t>& vTexels) {
        plat::Texture9* p = nullptr;
        EXPECT_EQ(
            m_pDevice->CreateTexture(uSide, uSide, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &p, nullptr),
            plat::D3D_OK);
        if (p == nullptr) {
            return nullptr;
        }
        plat::D3DLOCKED_RECT lr{};
        EXPECT_EQ(p->LockRect(0, &lr, nullptr, 0), plat::D3D_OK);
        for (UINT y = 0; y < uSide; ++y) {
            // One row at a time, as Pitch may exceed uSide * 4. With uSide 4, row 2 starts at
            // vTexels[8] and takes 16 bytes. vTexels must hold uSide * uSide entries.
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, &vTexels[y * uSide], uSide * 4);
        }
        p->UnlockRect(0);
        return Keep(p);
    }

    // The back buffer as it is now.
    Picture ReadBack() {
        Picture pic;
        // Filled at full size up front, so after a failed read-back the picture is black and At
        // and Compare still stay in range.
        pic.vPixels.assign(kWidth * kHeight, 0);
        plat::Surface9* pBack = nullptr;
        plat::Surface9* pCopy = nullptr;
        EXPECT_EQ(m_pDevice->GetBackBuffer(0, 0, plat::D3DBACKBUFFER_TYPE_MONO, &pBack), plat::D3D_OK);
        // The back buffer is not created lockable, so its pixels are fetched through a
        // system-memory surface.
        EXPECT_EQ(m_pDevice->CreateOffscreenPlainSurface(kWidth, kHeight, plat::D3DFMT_X8R8G8B8,
                                                         plat::D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
                  plat::D3D_OK);
        if (pBack != nullptr && pCopy != nullptr) {
            EXPECT_EQ(m_pDevice->GetRenderTargetData(pBack, pCopy), plat::D3D_OK) << Lines();
            plat::D3DLOCKED_RECT lr{};
            if (pCopy->LockRect(&lr, nullptr, plat::D3DLOCK_READONLY) == plat::D3D_OK) {
                for (UINT y = 0; y < kHeight; ++y) {
                    std::memcpy(&pic.vPixels[y * kWidth], static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch,
                                kWidth * 4);
                }
                pCopy->UnlockRect();
            }
        }
        if (pCopy != nullptr) {
            pCopy->Release();
        }
        if (pBack != nullptr) {
            pBack->Release();
        }
        return pic;
    }

    // Clears to the colour, runs the drawing between BeginScene and EndScene, reads the back buffer.
    template <class F> Picture Draw(plat::D3DCOLOR dwClear, F&& fnDraw) {
        EXPECT_EQ(m_pDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, dwClear, 1.0f, 0),
                  plat::D3D_OK);
        EXPECT_EQ(m_pDevice->BeginScene(), plat::D3D_OK);
        fnDraw();
        EXPECT_EQ(m_pDevice->EndScene(), plat::D3D_OK);
        // Read without a Present in between, because D3DSWAPEFFECT_DISCARD leaves the back
        // buffer's contents undefined after one.
        return ReadBack();
    }

    // Back to the pipeline a test starts from: no shaders, no declaration, no texture, lighting, fog,
    // blending and culling off, stage 0 passes the diffuse colour.
    void ResetPipeline() {
        // States not set here, such as sampler states, the alpha test and the fog colour, carry
        // over from the previous draw. A drawing that changes one of them must set it every time.
        m_pDevice->SetVertexShader(nullptr);
        m_pDevice->SetPixelShader(nullptr);
        m_pDevice->SetVertexDeclaration(nullptr);
        m_pDevice->SetTexture(0, nullptr);
        m_pDevice->SetRenderState(plat::D3DRS_LIGHTING, FALSE);
        m_pDevice->SetRenderState(plat::D3DRS_FOGENABLE, FALSE);
        m_pDevice->SetRenderState(plat::D3DRS_FOGTABLEMODE, plat::D3DFOG_NONE);
        m_pDevice->SetRenderState(plat::D3DRS_FOGVERTEXMODE, plat::D3DFOG_NONE);
        m_pDevice->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, FALSE);
        m_pDevice->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
        m_pDevice->SetRenderState(plat::D3DRS_ZENABLE, plat::D3DZB_TRUE);
        m_pDevice->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_SELECTARG1);
        m_pDevice->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_DIFFUSE);
        m_pDevice->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_SELECTARG1);
        m_pDevice->SetTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_DIFFUSE);
        // A disabled colour operation ends the stage chain, so the output of stage 0 is the final
        // colour.
        m_pDevice->SetTextureStageState(1, plat::D3DTSS_COLOROP, plat::D3DTOP_DISABLE);
        m_pDevice->SetTextureStageState(1, plat::D3DTSS_ALPHAOP, plat::D3DTOP_DISABLE);
        plat::D3DXMATRIX m;
        plat::D3DXMatrixIdentity(&m);
        // With all three matrices at identity, vertex positions are taken as clip coordinates, x
        // and y running from -1 to 1.
        m_pDevice->SetTransform(plat::D3DTS_WORLD, &m);
        m_pDevice->SetTransform(plat::D3DTS_VIEW, &m);
        m_pDevice->SetTransform(plat::D3DTS_PROJECTION, &m);
    }

    // Direct3D's float render states are the float's bits.
    static DWORD FloatBits(float f) {
        // Copies the bits and does not convert the value: 1.0f becomes 0x3F800000, whereas a cast
        // would give 1, which read back as a float is almost zero.
        DWORD dw = 0;
        std::memcpy(&dw, &f, sizeof(dw));
        return dw;
    }

    plat::Direct3D9* m_pD3D = nullptr;
    plat::Device9* m_pDevice = nullptr;

private:
    // Set only once SDL video has started, so TearDown gives back just the reference SetUp took.
    bool m_bVideo = false;
    std::vector<plat::Unknown9*> m_vObjects;
};

} // namespace glshadertest
