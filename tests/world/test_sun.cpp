// The sun's lens flare: the table by the render scale, the squares along the line from the projected sun
// toward the screen centre for a table of views, the hidden and behind-the-camera cases, the fade and
// the height change it makes one frame later, and the draw states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "test_sky_fixture.h"
#include "world/kx_sun.h"

namespace {

using namespace plat;
using qeltest::SkyFixture;

constexpr float kTol = 1e-3f;

class SunTest : public SkyFixture {
protected:
    void SetUp() override {
        SkyFixture::SetUp();
        // The render scale is a global that a test here overwrites, so its value is kept for the
        // length of the test. TearDown puts it back before the base fixture is taken down, and a
        // later test in the same process starts from the scale it expects.
        m_fSavedScale = g_fRenderScaleX;
    }
    void TearDown() override {
        g_fRenderScaleX = m_fSavedScale;
        SkyFixture::TearDown();
    }
    // The sun point of the view as the device projects it.
    D3DXVECTOR3 ProjectSun(const KXSun& rSun) {
        // The sun has no place of its own in the world. Its direction is added to the eye, so the
        // projected point moves with the camera. The result depends on the matrices LookAt set and
        // on the current m_vDirection, so the order of calls around Draw matters.
        const KXCamera* pCamera = m_pManager->GetCamera();
        const D3DXVECTOR3 v{pCamera->m_afEye[0] + rSun.m_vDirection.x, pCamera->m_afEye[1] + rSun.m_vDirection.y,
                            pCamera->m_afEye[2] + rSun.m_vDirection.z};
        D3DXVECTOR3 out{};
        D3DXVec3Project(&out, &v, &m_pDevice->m_Viewport, &m_pDevice->m_matProjection, &m_pDevice->m_matView,
                        &m_pDevice->m_matWorld);
        return out;
    }
    float m_fSavedScale = 1.0f;
};

TEST_F(SunTest, InitFillsTheTableByTheHorizontalScale) {
    g_fRenderScaleX = 1.0f;
    KXSun sun;
    EXPECT_EQ(sun.m_bHidden, 1);
    EXPECT_EQ(sun.m_fFade, 1.0f);
    EXPECT_EQ(sun.m_vDirection, (D3DXVECTOR3{-1.0f, 0.7f, 0.3f}));
    EXPECT_EQ(sun.Init(), 1);
    EXPECT_NEAR(sun.m_aFlares[7].m_fSize, 530.0f, kTol) << "half-side 530 at the design width";
    EXPECT_EQ(sun.m_aFlares[7].m_nTexture, 213);
    EXPECT_EQ(sun.m_aFlares[0].m_nTexture, 206);
    EXPECT_NEAR(sun.m_aFlares[0].m_fPosition, -0.6f, 1e-6f);
    EXPECT_EQ(sun.m_aFlares[0].m_dwColor, 0x00AA8888u) << "alpha 0 in every entry";
    EXPECT_EQ(sun.m_aFlares[2].m_dwColor, 0x00AA22AAu);
    EXPECT_EQ(sun.m_aFlares[11].m_nTexture, 208);
    EXPECT_NEAR(sun.m_aFlares[11].m_fPosition, 0.6f, 1e-6f);
    EXPECT_EQ(sun.m_aQuad[0].u, -1.0f);
    EXPECT_EQ(sun.m_aQuad[1].v, -1.0f);
    EXPECT_EQ(sun.m_aQuad[2].u, 0.0f);
    EXPECT_EQ(sun.m_aQuad[3].rhw, 1.0f);
    // Init reads the scale when it runs, so the scale is set first and Init is called again: 530
    // at scale 1 becomes 1060 at scale 2.
    g_fRenderScaleX = 2.0f;
    sun.Init();
    EXPECT_NEAR(sun.m_aFlares[7].m_fSize, 1060.0f, kTol);
}

struct FlareCase {
    const char* szName;
    float afTarget[3]; // looked at from the origin
    float fFade;
    bool bDrawn;
};

// The sun lies toward (-1, 0.7, 0.3) from the eye.
const FlareCase kFlareCases[] = {
    {"LookingAtTheSun", {-1.0f, 0.7f, 0.3f}, 1.0f, true},
    {"SunLeftAndUp", {-1.0f, 0.3f, -0.2f}, 1.0f, true},
    {"SunLow", {-1.0f, 0.9f, 0.3f}, 1.0f, true},
    {"HalfFaded", {-1.0f, 0.5f, 0.1f}, 0.5f, true},
    {"FadedOut", {-1.0f, 0.7f, 0.3f}, 0.0f, true},
    {"SunBehind", {1.0f, -0.7f, -0.3f}, 1.0f, false},
};

class SunFlareGeometry : public SunTest, public ::testing::WithParamInterface<FlareCase> {};

TEST_P(SunFlareGeometry, SquaresLieOnTheLineTowardTheScreenCentre) {
    const FlareCase& c = GetParam();
    KXSun sun;
    sun.Init();
    // The constructor leaves the sun hidden, and a hidden sun emits no draws, so the flag has to
    // be cleared by hand.
    sun.m_bHidden = 0;
    sun.m_fFade = c.fFade;
    LookAt(0.0f, 0.0f, 0.0f, c.afTarget[0], c.afTarget[1], c.afTarget[2]);
    // The point must be taken before Draw, because Draw places the squares with the old height and
    // then changes it. With a fade of 0.5 the height goes from 0.7 to 0.35, and projecting
    // afterwards would give a different point.
    const D3DXVECTOR3 s = ProjectSun(sun);
    Backend()->ClearLog();
    EXPECT_EQ(sun.Draw(), 1);
    if (!c.bDrawn) {
        // Dividing by the negative depth of a point behind the eye pushes its projected z past 1,
        // which is how this case shows up after projection.
        EXPECT_GT(s.z, 1.0f);
        EXPECT_TRUE(Backend()->Draws().empty());
        EXPECT_NEAR(sun.m_vDirection.y, 0.7f, 1e-6f) << "nothing changes";
        return;
    }
    // Fatal on purpose: the loop below indexes the draw list up to this count.
    ASSERT_EQ(Backend()->Draws().size(), size_t(kSunFlareCount));
    if (std::strcmp(c.szName, "LookingAtTheSun") == 0) {
        EXPECT_NEAR(s.x, 512.0f, 0.01f);
        EXPECT_NEAR(s.y, 384.0f, 0.01f);
    }
    // The vector runs from the sun to the centre of the 1024 by 768 screen, so position 0 is the
    // sun, 1 the centre, and a negative position lies beyond the sun. With the sun at x 200, vx is
    // 312 and position -0.6 gives 200 - 187.2 = 12.8.
    const float vx = float(1024 / 2) - s.x;
    const float vy = float(768 / 2) - s.y;
    for (int i = 0; i < kSunFlareCount; ++i) {
        const NullDrawRecord& r = Backend()->Draws()[size_t(i)];
        ASSERT_EQ(r.vVertices.size(), 4u * sizeof(ScreenVertex));
        ScreenVertex aQuad[4];
        std::memcpy(aQuad, r.vVertices.data(), sizeof(aQuad));
        const ::SunFlare& f = sun.m_aFlares[i];
        const float cx = s.x + vx * f.m_fPosition;
        const float cy = s.y + vy * f.m_fPosition;
        // The size is half a side, so the fade shrinks the square around its middle: at scale 1,
        // entry 7 has 530 and a fade of 0.5 leaves 265.
        const float h = f.m_fSize * c.fFade;
        EXPECT_NEAR(aQuad[0].x, cx - h, kTol) << i;
        EXPECT_NEAR(aQuad[0].y, cy - h, kTol) << i;
        EXPECT_NEAR(aQuad[2].x, cx + h, kTol) << i;
        EXPECT_NEAR(aQuad[2].y, cy + h, kTol) << i;
        EXPECT_NEAR(aQuad[1].x, cx + h, kTol) << i;
        EXPECT_NEAR(aQuad[3].y, cy + h, kTol) << i;
        EXPECT_NEAR(aQuad[0].z, 0.8f - 0.04f * float(i), 1e-6f);
        EXPECT_EQ(aQuad[3].dwColor, f.m_dwColor);
        EXPECT_EQ(aQuad[3].u, -1.0f);
        EXPECT_EQ(r.dwFVF, kSunVertexFVF);
        EXPECT_EQ(r.call.eType, D3DPT_TRIANGLEFAN);
        EXPECT_EQ(r.call.uPrimitiveCount, 2u);
        EXPECT_EQ(r.call.uUpStride, 28u);
        EXPECT_NE(r.aTexture[0], 0u) << "effect texture " << f.m_nTexture;
        EXPECT_EQ(r.aRender[D3DRS_SRCBLEND], uint32_t(D3DBLEND_SRCCOLOR));
        EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_DESTALPHA));
        EXPECT_EQ(r.aRender[D3DRS_ALPHABLENDENABLE], 1u);
        EXPECT_EQ(r.aRender[D3DRS_ZWRITEENABLE], 0u);
        EXPECT_EQ(r.aRender[D3DRS_FOGENABLE], 0u);
        EXPECT_EQ(r.aRender[D3DRS_ALPHATESTENABLE], 0u);
        EXPECT_EQ(r.aStage[0][D3DTSS_ALPHAOP], uint32_t(D3DTOP_SELECTARG1));
    }
    // The fade moves the sun's height for the next frame's projection; nothing is restored.
    EXPECT_NEAR(sun.m_vDirection.y, c.fFade * 0.7f, 1e-6f);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_DESTALPHA));
}

INSTANTIATE_TEST_SUITE_P(Sun, SunFlareGeometry, ::testing::ValuesIn(kFlareCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SunTest, AHiddenSunDrawsNothing) {
    KXSun sun;
    sun.Init();
    // The camera looks straight at the sun, so the missing draws come from the hidden flag and not
    // from the view.
    LookAt(0.0f, 0.0f, 0.0f, -1.0f, 0.7f, 0.3f);
    Backend()->ClearLog();
    EXPECT_EQ(sun.Draw(), 1);
    EXPECT_TRUE(Backend()->Draws().empty());
}

TEST_F(SunTest, AFadeShowsInTheSunsPlaceOneFrameLater) {
    KXSun sun;
    sun.Init();
    sun.m_bHidden = 0;
    sun.m_fFade = 0.0f;
    LookAt(0.0f, 0.0f, 0.0f, -1.0f, 0.7f, 0.3f);
    Backend()->ClearLog();
    sun.Draw();
    ScreenVertex aFirst[4];
    std::memcpy(aFirst, Backend()->Draws()[3].vVertices.data(), sizeof(aFirst));
    EXPECT_NEAR(aFirst[0].x, 512.0f, 0.01f) << "still projected at the old height";
    EXPECT_NEAR(aFirst[0].x, aFirst[2].x, 1e-6f) << "size 0";
    Backend()->ClearLog();
    // The first Draw left the sun at height 0, and this one projects it there. The size is 0 as
    // well, so corner 0 is the middle of the square, and entry 3 sits on the sun itself rather
    // than further along the line.
    sun.Draw();
    const D3DXVECTOR3 s = ProjectSun(sun);
    ScreenVertex aSecond[4];
    std::memcpy(aSecond, Backend()->Draws()[3].vVertices.data(), sizeof(aSecond));
    EXPECT_NEAR(aSecond[0].y, s.y, kTol);
    EXPECT_GT(aSecond[0].y, 384.0f + 10.0f) << "the sun at height 0 lies below the centre";
}

} // namespace
