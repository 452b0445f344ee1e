// The sky dome over the sea, the dome's fade, the lens flare, rain and snow drawn by the GL back end on Mesa (offscreen) from the sample
// data, each compared with its picture. Asserted by hand: a flat-coloured wall under the sky's linear
// vertex fog (colour x f + fog colour x (1 - f), f = (end - depth) / (end - start)), one flare square
// blended source x source colour + destination x destination alpha over a cleared back buffer without
// alpha (destination alpha reads 1), and the cleared colour far from every draw.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "sampledata/sample_sky.h"
#include "world/kx_sea.h"
#include "world/kx_sun.h"
#include "world/kx_weather.h"
#include "world/sky.h"

namespace {

using namespace plat;

constexpr int kWidth = 256;
constexpr int kHeight = 192;

class SkyGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
        m_pMeshes = std::make_unique<MeshManager>();
        m_pMeshes->ReadMeshListText(sampledata::BuildSkyMeshListLines());
    }
    // Every state the draws use is one the back end does: it logs a line for any it does not.
    static inline std::vector<std::string> s_vGfxLines;
    static void KeepGfxLine(const char* sz) { s_vGfxLines.emplace_back(sz); }
    void SetUp() override {
        EffectTest::SetUp();
        s_vGfxLines.clear();
        SetGfxLogSink(KeepGfxLine);
        m_fSavedFar = g_fFarClipDistance;
    }
    void TearDown() override {
        SetGfxLogSink(nullptr);
        for (const std::string& str : s_vGfxLines) {
            ADD_FAILURE() << str;
        }
        m_pManager->GetCamera()->SetFocus(nullptr);
        g_fFarClipDistance = m_fSavedFar;
        DropScene(); // its effects go while the GL context lives
        m_pMeshes.reset();
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    void LookAt(float ex, float ey, float ez, float tx, float ty, float tz) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex, pCamera->m_afEye[1] = ey, pCamera->m_afEye[2] = ez;
        float dx = tx - ex, dy = ty - ey, dz = tz - ez;
        const float f = std::sqrt(dx * dx + dy * dy + dz * dz);
        pCamera->m_afDirection[0] = dx / f, pCamera->m_afDirection[1] = dy / f, pCamera->m_afDirection[2] = dz / f;
        pCamera->m_fPitch = std::asin(dy / f);
        pCamera->m_fYaw = std::atan2(dz, dx);
        m_Eye = {ex, ey, ez};
        m_Target = {tx, ty, tz};
    }

    // One frame: the clear colour, the view, the world render mode (the fog the device keeps), the draws.
    bool Frame(uint32_t dwClear, const std::function<void()>& fnDraw, gltest::Picture& rPicture) {
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame opens its own
        m_pDevice->m_dwClearColor = dwClear;
        if (m_pDevice->BeginFrame(1) != 1) {
            return false;
        }
        m_pDevice->SetCameraView(m_Eye.x, m_Eye.y, m_Eye.z, m_Target.x, m_Target.y, m_Target.z);
        m_pDevice->SetProjection();
        fnDraw();
        const bool bOk = gltest::ReadBackBuffer(m_pDevice->m_pDevice, rPicture);
        m_pDevice->EndFrame(0);
        m_pDevice->m_pDevice->BeginScene();
        return bOk;
    }

    void Project(float x, float y, float z, int* pnX, int* pnY) const {
        const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
        D3DXVECTOR3 v{x, y, z}, p;
        D3DXVec3TransformCoord(&p, &v, &m);
        *pnX = int((p.x + 1.0f) * kWidth / 2.0f);
        *pnY = int((1.0f - p.y) * kHeight / 2.0f);
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    std::unique_ptr<MeshManager> m_pMeshes;
    D3DXVECTOR3 m_Eye, m_Target;
    float m_fSavedFar = 0.0f;
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

void ExpectNearRgb(uint32_t dwActual, int r, int g, int b, int nTolerance, const char* szWhere) {
    EXPECT_NEAR(Channel(dwActual, 16), r, nTolerance) << szWhere << std::hex << " " << dwActual;
    EXPECT_NEAR(Channel(dwActual, 8), g, nTolerance) << szWhere << std::hex << " " << dwActual;
    EXPECT_NEAR(Channel(dwActual, 0), b, nTolerance) << szWhere << std::hex << " " << dwActual;
}

// A wall facing -x at x = fX: two triangles from memory, one flat colour.
void DrawWall(float fX, float fZ0, float fZ1, float fY0, float fY1, uint32_t dwColor) {
    const EffectVertex aQuad[4] = {
        {{fX, fY1, fZ0}, dwColor, 0, 0}, {{fX, fY1, fZ1}, dwColor, 1, 0},
        {{fX, fY0, fZ1}, dwColor, 1, 1}, {{fX, fY0, fZ0}, dwColor, 0, 1}};
    RenderDevice* p = g_pRenderDevice;
    D3DXMATRIX matIdentity;
    D3DXMatrixIdentity(&matIdentity);
    p->m_pDevice->SetTransform(D3DTS_WORLD, &matIdentity);
    p->SetRenderState(D3DRS_LIGHTING, 0);
    p->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    p->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    p->SetRenderState(D3DRS_FOGENABLE, p->m_nFogEnable);
    p->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    p->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    p->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    p->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    EXPECT_EQ(p->m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, aQuad, sizeof(EffectVertex)), D3D_OK);
    p->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    p->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    p->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    p->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
}

TEST_F(SkyGlTest, TheDomeOverTheSeaBesideAFoggedWall) {
    g_nTerrainZone = 0;
    KXSky sky;
    m_pScene->m_pSky = &sky;
    // The player in tile (0, 0), outside every special region; the sea 24 x 24 in front of the eye.
    KXObject player;
    player.SetPosition(10.0f, 0.0f, 10.0f);
    m_pManager->GetCamera()->SetFocus(&player);
    KXSea sea;
    sea.m_nParam1 = 24;
    sea.m_nParam2 = 24;
    ASSERT_EQ(sea.InitObject(), 1) << Log();
    sea.SetAngle(0.0f, 0.0f, 0.0f);
    sea.SetPosition(24.0f, -0.3f, 10.0f);
    LookAt(10.0f, 3.0f, 10.0f, 30.0f, 1.0f, 10.0f);
    m_pManager->GetCamera()->m_fDistance = 5.0f; // no far-camera fog
    SetClock(1000);
    sky.SetSkyType(0);
    ASSERT_EQ(sky.FrameUpdate(0), 1);
    sea.FrameUpdate(0);
    // Day, no focus, camera distance 0: fog 16 + 5 to 34 + 5; the device adds the zoom - 8 and - 15.
    ASSERT_FLOAT_EQ(m_pDevice->m_fFogStartBase, 21.0f);
    ASSERT_FLOAT_EQ(m_pDevice->m_fFogEndBase, 39.0f);
    const float fZoom = m_pManager->GetCamera()->m_fZoomDistance;
    const float fStart = 21.0f + fZoom - 8.0f;
    const float fEnd = 39.0f + fZoom - 15.0f;
    const float fDepth = 0.5f * (fStart + fEnd); // a wall at this view depth is fogged half
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        0xFF000000,
        [&] {
            m_pDevice->SetRenderMode(1);
            EXPECT_EQ(sky.Draw(), 1);
            EXPECT_EQ(sea.Draw(), 1);
            m_pDevice->SetRenderMode(1);
            DrawWall(10.0f + fDepth, 8.0f, 12.0f, 0.0f, 6.0f, 0xFFFF0000);
        },
        picture))
        << Log();
    m_pScene->m_pSky = nullptr;

    // The view looks along +x, a little down; where the view axis meets the wall the depth is the
    // distance along the axis.
    int x = 0, y = 0;
    const float fPitch = std::atan2(-2.0f, 20.0f);
    const float fWallX = 10.0f + fDepth;
    const float fAxisY = 3.0f + std::tan(fPitch) * fDepth;
    Project(fWallX, fAxisY, 10.0f, &x, &y);
    const float fDepthThere = fDepth * std::cos(fPitch) + (fAxisY - 3.0f) * std::sin(fPitch);
    const float f = (fEnd - fDepthThere) / (fEnd - fStart);
    const uint32_t dwFog = m_pDevice->m_dwFogColor;
    ExpectNearRgb(picture.At(uint32_t(x), uint32_t(y)), int(std::lround(255.0f * f + Channel(dwFog, 16) * (1 - f))),
                  int(std::lround(Channel(dwFog, 8) * (1 - f))), int(std::lround(Channel(dwFog, 0) * (1 - f))), 3,
                  "fogged wall ");
    // Above the wall the dome shows the day picture: blue over red, as the gradient's colours.
    const uint32_t dwSky = picture.At(kWidth / 2, 4);
    EXPECT_GT(Channel(dwSky, 0), Channel(dwSky, 16)) << std::hex << dwSky;
    EXPECT_GT(Channel(dwSky, 0), 0x40) << std::hex << dwSky;
    EXPECT_TRUE(gltest::MatchesExpected("world_sky_dome_sea_fogged_wall", picture, 8, 60));
}

TEST_F(SkyGlTest, TheDomeFadesFromOnePictureToTheNext) {
    g_nTerrainZone = 0;
    KXSky sky;
    m_pScene->m_pSky = &sky;
    LookAt(10.0f, 3.0f, 10.0f, 30.0f, 9.0f, 10.0f);
    m_pManager->GetCamera()->m_fDistance = 5.0f;
    auto Shot = [&](gltest::Picture& rPicture) {
        return Frame(
            0xFF000000,
            [&] {
                m_pDevice->SetRenderMode(1);
                EXPECT_EQ(sky.Draw(), 1);
            },
            rPicture);
    };
    gltest::Picture day, dusk, half;
    SetClock(1000);
    sky.SetSkyType(0);
    ASSERT_EQ(sky.FrameUpdate(0), 1);
    ASSERT_TRUE(Shot(day)) << Log();
    sky.SetSkyType(2);
    ASSERT_EQ(sky.FrameUpdate(0), 1);
    ASSERT_TRUE(Shot(dusk)) << Log();
    // Halfway from day to dusk: the dome's buffer gets colour (127, 136, 136, 136) in every vertex.
    sky.SetSkyType(0);
    sky.SetSkyType(12);
    SetClock(2000);
    ASSERT_EQ(sky.FrameUpdate(0), 1);
    ASSERT_TRUE(Shot(half)) << Log();
    m_pScene->m_pSky = nullptr;

    // Steady, stage 0 adds signed colour 128: the picture's texel. Fading, it adds 136 (8 more), and stage 1
    // blends the target picture over that by the vertex alpha 127 / 255.
    const float a = 127.0f / 255.0f;
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{kWidth / 2, kHeight / 2}, {20, 30}, {200, 150}}) {
        const uint32_t d = day.At(x, y);
        const uint32_t k = dusk.At(x, y);
        auto Mix = [&](int nShift) {
            const float fCurrent = std::min(255.0f, float(Channel(d, nShift)) + 8.0f);
            return int(std::lround(a * float(Channel(k, nShift)) + (1.0f - a) * fCurrent));
        };
        ExpectNearRgb(half.At(x, y), Mix(16), Mix(8), Mix(0), 3, "half fade ");
        EXPECT_NE(d & 0xFFFFFF, k & 0xFFFFFF) << "the two pictures differ there";
    }
    EXPECT_TRUE(gltest::MatchesExpected("world_sky_dome_half_fade", half, 8, 60));
}

TEST_F(SkyGlTest, TheLensFlare) {
    KXSun sun;
    sun.Init();
    sun.m_bHidden = 0;
    // The sun a little right of and above the view's centre.
    LookAt(0.0f, 0.0f, 0.0f, -1.0f, 0.55f, 0.45f);
    gltest::Picture picture;
    ASSERT_TRUE(Frame(0xFF101828, [&] { EXPECT_EQ(sun.Draw(), 1); }, picture)) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("world_sun_lens_flare", picture, 8, 60));
}

TEST_F(SkyGlTest, AFlareSquareAddsItsSquareToTheBackground) {
    KXSun sun;
    sun.Init();
    sun.m_bHidden = 0;
    for (int i = 0; i < kSunFlareCount; ++i) {
        sun.m_aFlares[i].m_fSize = 0.0f;
    }
    // One square on the sun, of a solid white picture, coloured (0x80, 0x40, 0xC0) with alpha 0.
    sun.m_aFlares[3] = SunFlare{59, 0.0f, 20.0f, 0x008040C0};
    LookAt(0.0f, 0.0f, 0.0f, -1.0f, 0.7f, 0.3f);
    gltest::Picture picture;
    // The back buffer has no alpha: its destination alpha is 1 even with the clear colour's alpha 0.
    ASSERT_TRUE(Frame(0x00204060, [&] { EXPECT_EQ(sun.Draw(), 1); }, picture)) << Log();
    auto Square = [](int c) { return int(std::lround(float(c) * float(c) / 255.0f)); };
    ExpectNearRgb(picture.At(kWidth / 2, kHeight / 2), Square(0x80) + 0x20, Square(0x40) + 0x40,
                  Square(0xC0) + 0x60, 2, "flare over the background ");
    ExpectNearRgb(picture.At(2, 2), 0x20, 0x40, 0x60, 0, "background ");
}

// A spread of random numbers: a small linear congruential sequence.
std::vector<int32_t> SpreadNumbers(size_t uCount) {
    std::vector<int32_t> v;
    uint32_t u = 12345;
    for (size_t i = 0; i < uCount; ++i) {
        u = u * 1103515245u + 12345u;
        v.push_back(int32_t((u >> 16) & 0x7FFF));
    }
    return v;
}

TEST_F(SkyGlTest, Rain) {
    qeltest::g_vScriptedRand = SpreadNumbers(4 * kRainDropCount);
    auto* pRain = new KXRain();
    pRain->m_bInView = 1;
    m_pScene->m_pEffectGroup->AddChild(pRain);
    KXObject player;
    player.SetPosition(100.0f, 0.0f, 100.0f);
    m_pManager->GetCamera()->SetFocus(&player);
    // From the edge of the drops' square toward its middle, close so the thin streaks cover pixels.
    LookAt(100.0f, 4.0f, 93.5f, 100.0f, 3.0f, 100.0f);
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        0xFF182028,
        [&] {
            m_pDevice->SetRenderMode(1);
            EXPECT_EQ(pRain->Draw(), 1);
        },
        picture))
        << Log();
    EXPECT_EQ(picture.At(2, kHeight - 3) & 0xFFFFFF, 0x182028u) << "the ground below the drops";
    EXPECT_TRUE(gltest::MatchesExpected("world_weather_rain", picture, 8, 60));
}

TEST_F(SkyGlTest, Snow) {
    qeltest::g_vScriptedRand = SpreadNumbers(4 * kSnowFlakeCount + 7);
    auto* pSnow = new KXSnow(2.0f);
    pSnow->m_bInView = 1;
    m_pScene->m_pEffectGroup->AddChild(pSnow);
    KXObject player;
    player.SetPosition(100.0f, 0.0f, 100.0f);
    m_pManager->GetCamera()->SetFocus(&player);
    LookAt(94.0f, 5.0f, 94.0f, 100.0f, 4.0f, 100.0f);
    SetClock(10);
    pSnow->FrameUpdate(0); // the flakes land and start again around the focus
    SetClock(1500);
    pSnow->FrameUpdate(0);
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        0xFF182028,
        [&] {
            m_pDevice->SetRenderMode(1);
            EXPECT_EQ(pSnow->Draw(), 1);
        },
        picture))
        << Log();
    EXPECT_TRUE(gltest::MatchesExpected("world_weather_snow", picture, 8, 60));
}

} // namespace

// LeakSanitizer's walk of the dynamically allocated thread-local blocks reads a bogus block at exit after
// the GL driver has built some of its pipeline variants (the rain's states), and the process dies after
// its tests passed; this executable leaves __tls_get_addr to the C library.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
