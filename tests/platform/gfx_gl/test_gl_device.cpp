// The GL device beyond single pictures: loss during a frame and a window resize with live resources,
// DXT decoded without S3TC, the caps it reports, multisampled back buffers, screenshots, exact pixel
// positions, and the states it refuses with one log line.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "gl_scenes.h"
#include "platform/gfx/d3dx9.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx/image_codec.h"

using namespace plat;

namespace gltest {
namespace {

std::vector<std::string>& LogLines() {
    static std::vector<std::string> s_v;
    return s_v;
}

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogLines().clear();
        SetGfxLogSink([](const char* sz) { LogLines().emplace_back(sz); });
        ResetGfxLogOnce();
    }
    void TearDown() override { SetGfxLogSink(nullptr); }

    void Make(const DeviceOptions& options = DeviceOptions{}) {
        ASSERT_TRUE(m_Device.Create(GfxBackendKind::OpenGL, options)) << m_Device.Error();
        m_pDevice = m_Device.Device();
    }

    // One opaque quad with a managed texture over the whole back buffer; the colour at the centre.
    uint32_t DrawTextured(Texture9* pTexture) {
        EXPECT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
        EXPECT_EQ(m_pDevice->BeginScene(), D3D_OK);
        SceneContext c(m_pDevice);
        m_pDevice->SetTexture(0, pTexture);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
        EXPECT_TRUE(c.Failures().empty());
        EXPECT_EQ(m_pDevice->EndScene(), D3D_OK);
        Picture p;
        EXPECT_TRUE(m_Device.ReadBackBuffer(p));
        return p.vTexels.empty() ? 0 : p.At(32, 32);
    }

    Texture9* SolidTexture(uint32_t dwColor, D3DPOOL ePool = D3DPOOL_MANAGED) {
        Texture9* p = nullptr;
        EXPECT_EQ(m_pDevice->CreateTexture(4, 4, 1, ePool == D3DPOOL_DEFAULT ? D3DUSAGE_DYNAMIC : 0, D3DFMT_X8R8G8B8,
                                           ePool, &p, nullptr),
                  D3D_OK);
        D3DLOCKED_RECT lr{};
        if (p != nullptr && p->LockRect(0, &lr, nullptr, 0) == D3D_OK) {
            for (int i = 0; i < 16; ++i) {
                static_cast<uint32_t*>(lr.pBits)[i] = dwColor;
            }
            p->UnlockRect(0);
        }
        return p;
    }

    void MakeSized(UINT uWidth, UINT uHeight) {
        DeviceOptions options;
        options.uWidth = uWidth;
        options.uHeight = uHeight;
        Make(options);
    }
    // The current context's renderer when it is not one of Mesa's software rasterizers (whose frames the
    // back end paces and hands over itself); empty for those.
    static std::string HardwareRenderer() {
        const char* sz = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        EXPECT_NE(sz, nullptr) << "GL names no renderer";
        const std::string str = sz != nullptr ? sz : "";
        const bool bSoftware = str.find("llvmpipe") != std::string::npos || str.find("softpipe") != std::string::npos;
        return bSoftware ? std::string() : str;
    }

    TestDevice m_Device;
    Device9* m_pDevice = nullptr;
};

// Full screen loses the device when its window loses the focus, in the middle of a frame: the frame
// ends without errors, Present reports the loss, Reset waits for the focus and for the default pool to
// be released, and the managed texture survives to draw again.
TEST_F(GlDeviceTest, LostDuringAFrameWithLiveResources) {
    DeviceOptions options;
    options.bWindowed = FALSE;
    Make(options);
    Texture9* pManaged = SolidTexture(0xFF20C040);
    Texture9* pDynamic = SolidTexture(0xFF4020C0, D3DPOOL_DEFAULT);
    Texture9* pTarget = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    const uint32_t uLiveBefore = GetGlBackendStats(m_pDevice)->uLiveObjects;

    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    SceneContext c(m_pDevice);
    m_pDevice->SetTexture(0, pManaged);
    DrawScreenQuad(c, 0, 0, 32, 64, 0xFFFFFFFF);
    m_Device.Window()->SendFocus(false);
    m_pDevice->SetTexture(0, pDynamic);
    DrawScreenQuad(c, 32, 0, 64, 64, 0xFFFFFFFF); // lost: nothing drawn, no error
    EXPECT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
    EXPECT_TRUE(c.Failures().empty());
    EXPECT_EQ(m_pDevice->EndScene(), D3D_OK);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS pp = m_Device.Parameters();
    EXPECT_EQ(m_pDevice->Reset(&pp), D3DERR_INVALIDCALL); // default-pool resources are still alive
    EXPECT_EQ(GetGlBackendStats(m_pDevice)->uLiveObjects, uLiveBefore) << "the loss released something";

    m_Device.Window()->SendFocus(true);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    m_pDevice->SetTexture(0, nullptr);
    SafeRelease(pDynamic);
    SafeRelease(pTarget);
    pp = m_Device.Parameters();
    ASSERT_EQ(m_pDevice->Reset(&pp), D3D_OK);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3D_OK);
    // The restore callbacks' part: default-pool resources are made again.
    ASSERT_EQ(
        m_pDevice->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    EXPECT_EQ(DrawTextured(pManaged), 0xFF20C040u);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    SafeRelease(pTarget);
    SafeRelease(pManaged);
}

// A managed texture of a format whose GL storage keeps every bit lives in GL alone once uploaded: it draws,
// and the next lock (a part of it) starts from the texels read back exactly, draws the change and keeps the
// copy from then on. Formats GL would change keep the copy all along, so their locks read them unchanged.
struct ManagedCase {
    const char* szName;
    D3DFORMAT eFormat;
    uint32_t uTexelBytes;
    uint32_t uFirst, uSecond;             // texel values
    uint32_t dwFirstShown, dwSecondShown; // as drawn
    bool bCopyDropped;
};

class GlManagedTexels : public GlDeviceTest, public ::testing::WithParamInterface<ManagedCase> {};

TEST_P(GlManagedTexels, DrawAndLockAfterTheUpload) {
    const ManagedCase& c = GetParam();
    Make();
    Texture9* p = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, c.eFormat, D3DPOOL_MANAGED, &p, nullptr), D3D_OK);
    auto Put = [&](D3DLOCKED_RECT& lr, int x, int y, uint32_t u) {
        std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + x * c.uTexelBytes, &u, c.uTexelBytes);
    };
    auto Get = [&](D3DLOCKED_RECT& lr, int x, int y) {
        uint32_t u = 0;
        std::memcpy(&u, static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + x * c.uTexelBytes, c.uTexelBytes);
        return u;
    };
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(p->LockRect(0, &lr, nullptr, 0), D3D_OK);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            Put(lr, x, y, c.uFirst);
        }
    }
    ASSERT_EQ(p->UnlockRect(0), D3D_OK);
    EXPECT_EQ(p->Level(0)->Bits().empty(), c.bCopyDropped);
    EXPECT_EQ(DrawTextured(p), c.dwFirstShown);

    const RECT rc{2, 2, 4, 4};
    ASSERT_EQ(p->LockRect(0, &lr, &rc, 0), D3D_OK);
    EXPECT_EQ(Get(lr, 0, 0), c.uFirst);
    Put(lr, 0, 0, c.uSecond);
    ASSERT_EQ(p->UnlockRect(0), D3D_OK);
    EXPECT_EQ(DrawTextured(p), c.dwSecondShown) << "the part written after the drop";

    EXPECT_FALSE(p->Level(0)->Bits().empty()) << "locked again, it keeps its copy";
    ASSERT_EQ(p->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Get(lr, x, y), x == 2 && y == 2 ? c.uSecond : c.uFirst) << x << "," << y;
        }
    }
    ASSERT_EQ(p->UnlockRect(0), D3D_OK);
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
    SafeRelease(p);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GlManagedTexels,
    ::testing::Values(ManagedCase{"A4R4G4B4", D3DFMT_A4R4G4B4, 2, 0xF8C4, 0xF24E, 0xFF88CC44, 0xFF2244EE, true},
                      ManagedCase{"A8R8G8B8", D3DFMT_A8R8G8B8, 4, 0xFF20C040, 0xFF4020C0, 0xFF20C040, 0xFF4020C0, true},
                      ManagedCase{"A1R5G5B5", D3DFMT_A1R5G5B5, 2, 0xFC00, 0x83E0, 0xFFFF0000, 0xFF00FF00, true},
                      ManagedCase{"X8R8G8B8", D3DFMT_X8R8G8B8, 4, 0x5520C040, 0x124020C0, 0xFF20C040, 0xFF4020C0,
                                  false},
                      ManagedCase{"R5G6B5", D3DFMT_R5G6B5, 2, 0xF800, 0x001F, 0xFFFF0000, 0xFF0000FF, false}),
    [](const auto& info) { return std::string(info.param.szName); });

// On Mesa's software rasterizers a frame is drawn when Present returns. llvmpipe keeps the bins of every
// scene it had to start while the others were still drawing, so frames left running into the next ones
// grow the driver's memory by a whole frame's bins each time the rasterizer falls behind.
TEST_F(GlDeviceTest, PresentOnASoftwareRasterizerLeavesNoFrameDrawing) {
    MakeSized(512, 512);
    if (const std::string strHardware = HardwareRenderer(); !strHardware.empty()) {
        GTEST_SKIP() << "a hardware driver bounds the frames it queues itself: " << strHardware;
    }
    ASSERT_TRUE(epoxy_has_gl_extension("GL_ARB_sync"));
    const uint32_t uWaitedBefore = GetGlBackendStats(m_pDevice)->uPresentsWaited;
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
        {
            SceneContext c(m_pDevice);
            // Enough blended layers over the whole target that the rasterizer takes a while over them.
            m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            for (uint32_t i = 0; i < 64; ++i) {
                DrawScreenQuad(c, 0, 0, 512, 512, 0x20000000u | (i * 0x030201u));
            }
            EXPECT_TRUE(c.Failures().empty());
        }
        ASSERT_EQ(m_pDevice->EndScene(), D3D_OK);
        ASSERT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        // A fence set right after Present is signalled at once only when nothing is left drawing.
        GLsync pSync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        EXPECT_EQ(glClientWaitSync(pSync, 0, 0), static_cast<GLenum>(GL_ALREADY_SIGNALED)) << "frame " << nFrame;
        glDeleteSync(pSync);
    }
    EXPECT_EQ(GetGlBackendStats(m_pDevice)->uPresentsWaited - uWaitedBefore, 3u);
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

// A software rasterizer gets a long frame in parts while it is submitted; every draw still lands once and
// in order, across the parts, and the next frame starts counting afresh.
TEST_F(GlDeviceTest, ALongFrameReachesASoftwareRasterizerInPartsAndEveryDrawLandsOnce) {
    MakeSized(64, 64);
    if (const std::string strHardware = HardwareRenderer(); !strHardware.empty()) {
        GTEST_SKIP() << "a hardware driver starts on a frame by itself: " << strHardware;
    }
    struct Frame {
        uint32_t uDraws;
        uint32_t uParts; // handed over before Present
    };
    for (const Frame& f : {Frame{250, 2}, Frame{99, 0}, Frame{100, 1}, Frame{201, 2}}) {
        const uint32_t uPartsBefore = GetGlBackendStats(m_pDevice)->uPartFlushes;
        ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
        Picture p;
        {
            SceneContext c(m_pDevice);
            // Added layers count the draws that reached a pixel (exact in 8 bits below 256).
            m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
            m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
            for (uint32_t i = 0; i + 2 < f.uDraws; ++i) {
                DrawScreenQuad(c, 0, 0, 64, 32, 0xFF000001u);
            }
            // Order across the parts: the last draw replaces what the earlier parts left in the lower half.
            DrawScreenQuad(c, 0, 0, 64, 64, 0xFF000001u);
            m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            DrawScreenQuad(c, 0, 48, 64, 64, 0xFF00FF00u);
            EXPECT_TRUE(c.Failures().empty());
        }
        ASSERT_EQ(m_pDevice->EndScene(), D3D_OK);
        ASSERT_TRUE(m_Device.ReadBackBuffer(p));
        ASSERT_FALSE(p.vTexels.empty());
        EXPECT_EQ(p.At(10, 10) & 0xFFFFFFu, f.uDraws - 1) << f.uDraws << " draws";
        EXPECT_EQ(p.At(10, 40) & 0xFFFFFFu, 1u) << f.uDraws << " draws";
        EXPECT_EQ(p.At(10, 56) & 0xFFFFFFu, 0x00FF00u) << f.uDraws << " draws";
        EXPECT_EQ(GetGlBackendStats(m_pDevice)->uPartFlushes - uPartsBefore, f.uParts) << f.uDraws << " draws";
        ASSERT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(GetGlBackendStats(m_pDevice)->uPartFlushes - uPartsBefore, f.uParts) << f.uDraws << " draws";
    }
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

// A fixed-function draw from memory that lies wholly beyond one side of the view volume reaches no pixel
// and is left out before the driver; one that reaches in, or lies within the margin, is drawn as before.
TEST_F(GlDeviceTest, ADrawFromMemoryWhollyOutsideTheViewIsLeftOut) {
    MakeSized(64, 64);
    struct Vertex {
        float x, y, z;
        DWORD dwColor;
    };
    struct Case {
        const char* szWhere;
        float fLeft, fRight, fZ; // a square from fLeft to fRight across, 10 units high, at depth fZ
        bool bIndexed; // indexed: the range also holds four vertices in front of the camera that no index reads
        bool bLeftOut;
        int nLitX; // a column the square colours (-1: none)
    };
    // A 90 degree view from the origin along +z: at depth 10 it spans -10..10 across.
    const Case aCases[] = {
        {"in front", -5.0f, 5.0f, 10.0f, false, false, 32},
        {"in front, indexed", -5.0f, 5.0f, 10.0f, true, false, 32},
        {"right of the view", 15.0f, 25.0f, 10.0f, false, true, -1},
        {"right of the view, indexed", 15.0f, 25.0f, 10.0f, true, true, -1},
        {"reaching in from the right", 8.0f, 18.0f, 10.0f, false, false, 61},
        {"just past the right edge, within the margin", 10.05f, 20.0f, 10.0f, false, false, -1},
        {"behind the camera", -5.0f, 5.0f, -10.0f, false, true, -1},
        {"beyond the far plane", -5.0f, 5.0f, 500.0f, true, true, -1},
    };
    D3DXMATRIX mProjection, mIdentity;
    D3DXMatrixPerspectiveFovLH(&mProjection, 3.14159265f / 2.0f, 1.0f, 1.0f, 100.0f);
    D3DXMatrixIdentity(&mIdentity);
    for (const Case& c : aCases) {
        const GlBackendStats before = *GetGlBackendStats(m_pDevice);
        ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
        m_pDevice->SetTransform(D3DTS_PROJECTION, &mProjection);
        m_pDevice->SetTransform(D3DTS_VIEW, &mIdentity);
        m_pDevice->SetTransform(D3DTS_WORLD, &mIdentity);
        m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_pDevice->SetTexture(0, nullptr);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        const DWORD dwColor = 0xFF00FF00;
        const Vertex aSquare[4] = {{c.fLeft, 5.0f, c.fZ, dwColor},
                                   {c.fRight, 5.0f, c.fZ, dwColor},
                                   {c.fRight, -5.0f, c.fZ, dwColor},
                                   {c.fLeft, -5.0f, c.fZ, dwColor}};
        HRESULT hr = D3D_OK;
        if (c.bIndexed) {
            Vertex aAll[8] = {{-1.0f, 1.0f, 10.0f, dwColor},
                              {1.0f, 1.0f, 10.0f, dwColor},
                              {1.0f, -1.0f, 10.0f, dwColor},
                              {-1.0f, -1.0f, 10.0f, dwColor}};
            std::memcpy(aAll + 4, aSquare, sizeof(aSquare));
            const uint16_t awIndices[6] = {4, 5, 6, 4, 6, 7};
            hr = m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 8, 2, awIndices, D3DFMT_INDEX16, aAll,
                                                   sizeof(Vertex));
        } else {
            hr = m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, aSquare, sizeof(Vertex));
        }
        EXPECT_EQ(hr, D3D_OK) << c.szWhere;
        ASSERT_EQ(m_pDevice->EndScene(), D3D_OK);
        Picture p;
        ASSERT_TRUE(m_Device.ReadBackBuffer(p));
        ASSERT_FALSE(p.vTexels.empty());
        const GlBackendStats& after = *GetGlBackendStats(m_pDevice);
        EXPECT_EQ(after.uOutsideView - before.uOutsideView, c.bLeftOut ? 1u : 0u) << c.szWhere;
        EXPECT_EQ(after.uDraws - before.uDraws, c.bLeftOut ? 0u : 1u) << c.szWhere;
        size_t uLit = 0;
        for (uint32_t y = 0; y < p.uHeight; ++y) {
            for (uint32_t x = 0; x < p.uWidth; ++x) {
                uLit += (p.At(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
            }
        }
        if (c.nLitX < 0) {
            EXPECT_EQ(uLit, 0u) << c.szWhere;
        } else {
            EXPECT_EQ(p.At(static_cast<uint32_t>(c.nLitX), 32) & 0xFFFFFFu, 0x00FF00u) << c.szWhere;
        }
    }
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

// A windowed device loses nothing on focus changes or resizes: the back buffer keeps its size and
// Present scales it; every resource stays.
TEST_F(GlDeviceTest, ResizeKeepsTheBackBufferAndTheResources) {
    Make();
    Texture9* pManaged = SolidTexture(0xFFC08020);
    Texture9* pDynamic = SolidTexture(0xFF2080C0, D3DPOOL_DEFAULT);
    EXPECT_EQ(DrawTextured(pManaged), 0xFFC08020u);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const uint32_t uLive = GetGlBackendStats(m_pDevice)->uLiveObjects;

    m_Device.Window()->Resize(200, 120);
    m_Device.Window()->SendFocus(false);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    Surface9* pBack = nullptr;
    ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack), D3D_OK);
    EXPECT_EQ(pBack->Desc().Width, 64u);
    EXPECT_EQ(pBack->Desc().Height, 64u);
    pBack->Release();
    EXPECT_EQ(DrawTextured(pDynamic), 0xFF2080C0u);
    EXPECT_EQ(DrawTextured(pManaged), 0xFFC08020u);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(GetGlBackendStats(m_pDevice)->uLiveObjects, uLive);
    SafeRelease(pDynamic);
    SafeRelease(pManaged);
}

// Without S3TC the DXT levels are decoded on upload and draw the same pictures.
TEST_F(GlDeviceTest, DxtDecodedWithoutS3tcDrawsTheSamePictures) {
    DeviceOptions options;
    options.bNoS3tc = true;
    Make(options);
    EXPECT_FALSE(GetGlBackendStats(m_pDevice)->bS3tc);
    for (const Scene& s : Scenes()) {
        if (std::strncmp(s.szName, "dxt", 3) != 0) {
            continue;
        }
        D3DPRESENT_PARAMETERS pp = m_Device.Parameters(); // each scene starts from the default states
        ASSERT_EQ(m_pDevice->Reset(&pp), D3D_OK);
        {
            SceneContext c(m_pDevice);
            s.pfnDraw(c);
            EXPECT_TRUE(c.Failures().empty()) << s.szName;
        }
        Picture p;
        ASSERT_TRUE(m_Device.ReadBackBuffer(p));
        EXPECT_TRUE(MatchesExpected(s.szName, p, s.nTolerance)) << "decoded on the CPU";
    }
}

// The caps and format answers are this driver's: S3TC formats, multisample types up to GL's maximum.
TEST_F(GlDeviceTest, CapsSayWhatTheDriverDoes) {
    Make();
    Direct3D9* pD3D = m_Device.D3D();
    D3DADAPTER_IDENTIFIER9 id{};
    ASSERT_EQ(pD3D->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Driver, "qel_gl");
    EXPECT_STREQ(id.Description, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GLint nMaxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &nMaxSamples);
    for (uint32_t u = 2; u <= 16; u *= 2) {
        DWORD dwQuality = 0;
        const HRESULT hr = pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                            static_cast<D3DMULTISAMPLE_TYPE>(u), &dwQuality);
        EXPECT_EQ(hr, static_cast<GLint>(u) <= nMaxSamples ? D3D_OK : D3DERR_NOTAVAILABLE) << u << " samples";
    }
    for (D3DFORMAT e : {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_A4R4G4B4, D3DFMT_L8, D3DFMT_A8}) {
        EXPECT_EQ(pD3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, e), D3D_OK) << e;
    }
    EXPECT_EQ(pD3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT2),
              D3DERR_NOTAVAILABLE);
    D3DCAPS9 caps{};
    ASSERT_EQ(m_pDevice->GetDeviceCaps(&caps), D3D_OK);
    GLint nSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nSize);
    EXPECT_EQ(caps.MaxTextureWidth, static_cast<DWORD>(std::min(nSize, 16384)));
    EXPECT_GE(caps.MaxVertexBlendMatrices, 2u); // the game's mixed vertex processing asks for it
}

// A 4-sample back buffer: the edge of a triangle comes out in between colours once resolved (by
// StretchRect into a single-sample target, as the post-processing copies it).
TEST_F(GlDeviceTest, MultisampledBackBufferResolvesEdges) {
    Make();
    GLint nMaxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &nMaxSamples);
    ASSERT_GE(nMaxSamples, 4);
    D3DPRESENT_PARAMETERS pp = m_Device.Parameters();
    pp.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
    ASSERT_EQ(m_pDevice->Reset(&pp), D3D_OK);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    {
        SceneContext c(m_pDevice);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        const ScreenVertex a[3] = {{2, 2, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                   {60, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                   {10, 60, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
        m_pDevice->SetFVF(kScreenFvf);
        c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
        EXPECT_TRUE(c.Failures().empty());
    }
    m_pDevice->EndScene();
    Texture9* pTarget = nullptr;
    Surface9* pSurface = nullptr;
    Surface9* pBack = nullptr;
    Surface9* pCopy = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    pTarget->GetSurfaceLevel(0, &pSurface);
    m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack);
    ASSERT_EQ(m_pDevice->StretchRect(pBack, nullptr, pSurface, nullptr, D3DTEXF_NONE), D3D_OK);
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(64, 64, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
              D3D_OK);
    ASSERT_EQ(m_pDevice->GetRenderTargetData(pSurface, pCopy), D3D_OK);
    Picture p;
    ASSERT_TRUE(ReadSurface(pCopy, p));
    size_t uBetween = 0, uWhite = 0;
    for (uint32_t c : p.vTexels) {
        const uint32_t r = (c >> 16) & 0xFF;
        uBetween += r > 0 && r < 255 ? 1 : 0;
        uWhite += r == 255 ? 1 : 0;
    }
    EXPECT_GT(uBetween, 20u);
    EXPECT_GT(uWhite, 1000u);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    pCopy->Release();
    pBack->Release();
    pSurface->Release();
    pTarget->Release();
}

// The screenshot path: the back buffer saved as BMP holds the same pixels as the read-back.
TEST_F(GlDeviceTest, BackBufferScreenshotToBmp) {
    Make();
    {
        SceneContext c(m_pDevice);
        for (const Scene& s : Scenes()) {
            if (std::strcmp(s.szName, "pretransformed_quads") == 0) {
                s.pfnDraw(c);
            }
        }
        EXPECT_TRUE(c.Failures().empty());
    }
    Surface9* pBack = nullptr;
    ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack), D3D_OK);
    const std::string strPath = std::string(QEL_BINARY_DIR) + "/gl_screenshot_test.bmp";
    EXPECT_EQ(D3DXSaveSurfaceToFileA(strPath.c_str(), D3DXIFF_BMP, pBack, nullptr, nullptr), D3D_OK);
    pBack->Release();
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    ASSERT_NE(pFile, nullptr);
    std::vector<uint8_t> v(1 << 16);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    std::remove(strPath.c_str());
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    Picture p;
    ASSERT_TRUE(m_Device.ReadBackBuffer(p));
    ASSERT_EQ(bmp.vLevels[0].vTexels.size(), p.vTexels.size());
    for (size_t i = 0; i < p.vTexels.size(); ++i) {
        ASSERT_EQ(bmp.vLevels[0].vTexels[i] & 0xFFFFFF, p.vTexels[i] & 0xFFFFFF) << "texel " << i;
    }
}

// Direct3D's pixel rules, exactly: quads cover [x0, x1) with their corners half a pixel up-left, and a
// render target's texels land where they were drawn.
TEST_F(GlDeviceTest, PixelExactQuadsAndRenderTargets) {
    Make();
    {
        SceneContext c(m_pDevice);
        for (const Scene& s : Scenes()) {
            if (std::strcmp(s.szName, "pretransformed_quads") == 0) {
                s.pfnDraw(c);
            }
        }
    }
    Picture p;
    ASSERT_TRUE(m_Device.ReadBackBuffer(p));
    EXPECT_EQ(p.At(3, 4) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(p.At(4, 4) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.At(11, 11) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.At(12, 11) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(p.At(20, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(p.At(19, 5) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(p.At(21, 5) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(p.At(5, 30) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(p.At(5, 29) & 0xFFFFFF, 0x202020u);
    // The 4 x 4 checker over 20 x 20 pixels: texel (0, 0) white covers pixels 40..44.
    EXPECT_EQ(p.At(40, 40) & 0xFFFFFF, 0x000080u);
    EXPECT_EQ(p.At(44, 44) & 0xFFFFFF, 0x000080u);
    EXPECT_EQ(p.At(45, 44) & 0xFFFFFF, 0xFFFFFFu);

    // A render target read back with GetRenderTargetData keeps Direct3D's rows.
    Texture9* pTarget = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    Surface9* pSurface = nullptr;
    Surface9* pBack = nullptr;
    pTarget->GetSurfaceLevel(0, &pSurface);
    m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack);
    ASSERT_EQ(m_pDevice->SetRenderTarget(0, pSurface), D3D_OK);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF004000, 1.0f, 0);
    const D3DRECT rc{0, 0, 8, 4};
    m_pDevice->Clear(1, &rc, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    m_pDevice->SetRenderTarget(0, pBack);
    Surface9* pCopy = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(32, 32, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
              D3D_OK);
    ASSERT_EQ(m_pDevice->GetRenderTargetData(pSurface, pCopy), D3D_OK);
    Picture t;
    ASSERT_TRUE(ReadSurface(pCopy, t));
    EXPECT_EQ(t.At(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(t.At(7, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(t.At(8, 3) & 0xFFFFFF, 0x004000u);
    EXPECT_EQ(t.At(7, 4) & 0xFFFFFF, 0x004000u);
    EXPECT_EQ(t.At(31, 31) & 0xFFFFFF, 0x004000u);
    pCopy->Release();
    pBack->Release();
    pSurface->Release();
    pTarget->Release();
}

// A lock of a lockable back buffer reads what was drawn and writes its changes back.
TEST_F(GlDeviceTest, BackBufferLockWritesBack) {
    DeviceOptions options;
    options.bLockableBackBuffer = true;
    Make(options);
    ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
    Surface9* pBack = nullptr;
    ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack), D3D_OK);
    const RECT rc{10, 20, 14, 22};
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pBack->LockRect(&lr, &rc, 0), D3D_OK);
    EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[0] & 0xFFFFFF, 0x102030u) << "the lock reads the cleared pixels";
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] = 0xFFFF0000;
        }
    }
    ASSERT_EQ(pBack->UnlockRect(), D3D_OK);
    pBack->Release();
    Picture p;
    ASSERT_TRUE(m_Device.ReadBackBuffer(p));
    EXPECT_EQ(p.At(10, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.At(13, 21) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.At(14, 21) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(p.At(13, 22) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(p.At(9, 20) & 0xFFFFFF, 0x102030u);
}

struct RefusedCase {
    const char* szName;
    std::function<void(Device9*)> fnSet;
    const char* szLogged; // part of the one log line
};

void PrintTo(const RefusedCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class GlRefusedState : public GlDeviceTest, public ::testing::WithParamInterface<RefusedCase> {};

// A state the pipeline does not implement fails the draw with D3DERR_NOTAVAILABLE and one log line,
// however often it is drawn; the next draw without it works.
TEST_P(GlRefusedState, FailsTheDrawWithOneLogLine) {
    Make();
    m_pDevice->BeginScene();
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Texture9* pTexture = SolidTexture(0xFFFFFFFF);
    m_pDevice->SetTexture(0, pTexture);
    GetParam().fnSet(m_pDevice);
    ScreenVertex a[4];
    ScreenQuad(a, 0, 0, 64, 64, 0xFFFFFFFF);
    m_pDevice->SetFVF(kScreenFvf);
    LogLines().clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex)), D3DERR_NOTAVAILABLE);
    }
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find(GetParam().szLogged), std::string::npos) << LogLines()[0];
    m_pDevice->EndScene();
    m_pDevice->SetTexture(0, nullptr);
    pTexture->Release();
}

const RefusedCase kRefused[] = {
    {"lerp", [](Device9* p) { p->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_LERP); }, "D3DTSS_COLOROP = 26"},
    {"subtract", [](Device9* p) { p->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SUBTRACT); },
     "D3DTSS_ALPHAOP = 10"},
    {"specular_argument",
     [](Device9* p) {
         p->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
         p->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_SPECULAR);
     },
     "D3DTSS_COLORARG2 = 4"},
    {"complement", [](Device9* p) { p->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE | D3DTA_COMPLEMENT); },
     "D3DTSS_COLORARG1 = 16"},
    {"stencil", [](Device9* p) { p->SetRenderState(D3DRS_STENCILENABLE, TRUE); }, "D3DRS_STENCILENABLE = 1"},
    {"wireframe", [](Device9* p) { p->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME); }, "D3DRS_FILLMODE = 2"},
    {"blend_factor",
     [](Device9* p) {
         p->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
         p->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_BLENDFACTOR);
     },
     "D3DRS_SRCBLEND = 14"},
    {"blend_op",
     [](Device9* p) {
         p->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
         p->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_MAX);
     },
     "D3DRS_BLENDOP = 5"},
    {"table_fog",
     [](Device9* p) {
         p->SetRenderState(D3DRS_FOGENABLE, TRUE);
         p->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
     },
     "D3DRS_FOGTABLEMODE = 3"},
    {"mirror_address", [](Device9* p) { p->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR); },
     "D3DSAMP_ADDRESSU = 2"},
    {"result_temp", [](Device9* p) { p->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_TEMP); },
     "D3DTSS_RESULTARG = 5"},
};

INSTANTIATE_TEST_SUITE_P(States, GlRefusedState, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.szName); });

// The same for what only transformed vertices use: spot lights, texture-coordinate generation modes,
// projected coordinates, exponential vertex fog and vertex blending.
TEST_F(GlDeviceTest, RefusesTransformedVertexStatesWithOneLogLine) {
    Make();
    struct Case {
        std::function<void(Device9*)> fnSet;
        const char* szLogged;
    };
    const Case aCases[] = {
        {[](Device9* p) {
             D3DLIGHT9 l{};
             l.Type = D3DLIGHT_SPOT;
             l.Direction = D3DVECTOR{0, 0, 1};
             l.Range = 10;
             p->SetLight(2, &l);
             p->LightEnable(2, TRUE);
         },
         "D3DLIGHT9 Type = 2"},
        {[](Device9* p) { p->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_SPHEREMAP); },
         "generation = 262144"},
        {[](Device9* p) {
             p->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED);
         },
         "D3DTSS_TEXTURETRANSFORMFLAGS = 259"},
        {[](Device9* p) {
             p->SetRenderState(D3DRS_FOGENABLE, TRUE);
             p->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_EXP);
         },
         "D3DRS_FOGVERTEXMODE = 1"},
        {[](Device9* p) { p->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS); }, "D3DRS_VERTEXBLEND = 1"},
    };
    struct V {
        float x, y, z, nx, ny, nz, u, v;
    };
    const V a[3] = {{0, 0, 0.5f, 0, 0, -1, 0, 0}, {1, 0, 0.5f, 0, 0, -1, 1, 0}, {0, -1, 0.5f, 0, 0, -1, 0, 1}};
    Texture9* pTexture = SolidTexture(0xFFFFFFFF);
    for (const Case& k : aCases) {
        D3DPRESENT_PARAMETERS pp = m_Device.Parameters();
        ASSERT_EQ(m_pDevice->Reset(&pp), D3D_OK);
        m_pDevice->BeginScene();
        m_pDevice->SetTexture(0, pTexture);
        m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
        k.fnSet(m_pDevice);
        LogLines().clear();
        EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, a, sizeof(V)), D3DERR_NOTAVAILABLE) << k.szLogged;
        EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, a, sizeof(V)), D3DERR_NOTAVAILABLE) << k.szLogged;
        ASSERT_EQ(LogLines().size(), 1u) << k.szLogged;
        EXPECT_NE(LogLines()[0].find(k.szLogged), std::string::npos) << LogLines()[0];
        m_pDevice->EndScene();
        m_pDevice->SetTexture(0, nullptr);
    }
    pTexture->Release();
}

} // namespace
} // namespace gltest
