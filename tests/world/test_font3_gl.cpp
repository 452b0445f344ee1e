// A style-5 hit text bursting with streaks, drawn by the GL back end on Mesa and compared with the
// expected picture; the glyph centres, whose texels are opaque, and an untouched corner are asserted by hand.
#include <cmath>

#include "platform/gfx_gl/gl_fixture.h"
#include "world/arrow_fixture.h"
#include "world/kx_font3.h"

namespace {

using namespace plat;

constexpr int kWidth = 512;
constexpr int kHeight = 384;

class HitTextGlTest : public qeltest::ArrowTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
    }
    void TearDown() override {
        ArrowTest::TearDown();
        m_pWindow.reset();
    }
    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
};

uint32_t Rgb(uint32_t c) {
    return c & 0xFFFFFF;
}

TEST_F(HitTextGlTest, Style5BurstWithStreaks) {
    ASSERT_FLOAT_EQ(g_fUIScaleX, 0.5f);
    ASSERT_FLOAT_EQ(g_fUIScaleY, 0.5f);
    GetSettings().m_nCritFx = 3;
    qeltest::g_vScriptedRand = {0};
    SetClock(0);
    auto* pText = new KXFont3("128", 200, 220, 0xFFFFFFFF, 1.0f, 0, 1, 1000, 0, 5);
    m_pScene->m_pTextGroup->AddChild(pText);
    pText->SetHitStyle(0);

    m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
    SetClock(370);                    // burst progress 0.1: the pop at its largest, streaks bright, a small shake
    m_pDevice->m_dwClearColor = 0xFF000000;
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    RunFrame(true);
    ASSERT_EQ(pText->m_nHitStyle, 2);
    ASSERT_NEAR(pText->m_fBurst, 0.1f, 1e-5f);
    gltest::Picture picture;
    ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);

    // Glyphs 16 wide: the row is 48; centre x = x + 48 x 0.5 x 1.1 x 0.5 + shake; glyph i sits at
    // (8 + 16 i - 24) x scale from it. The middle bar of '2' and '8' crosses the glyph's centre, where the
    // opaque texel modulated by white is the set's tint.
    const float fScale = 0.5f * pText->m_fSizeFactor;
    const float fCx = float(pText->m_nX) + 48.0f * 0.5f * 1.1f * 0.5f + float(pText->m_nShakeX);
    const float fCy = float(pText->m_nY + pText->m_nShakeY);
    const uint32_t dwTint = Rgb(sampledata::HitGlyphTint(141));
    for (int i : {1, 2}) {
        const int x = int(std::floor((8.0f + 16.0f * float(i) - 24.0f) * fScale + fCx));
        const int y = int(std::floor(fCy));
        EXPECT_EQ(Rgb(picture.At(uint32_t(x), uint32_t(y))), dwTint) << "glyph " << i << " at " << x << ", " << y;
    }
    // Far from the burst the clear colour stays.
    EXPECT_EQ(Rgb(picture.At(kWidth - 3, 2)), 0u);
    EXPECT_EQ(Rgb(picture.At(2, kHeight - 3)), 0u);
    EXPECT_TRUE(gltest::MatchesExpected("hit_text_burst_streaks", picture, 8, 60));
}

} // namespace
