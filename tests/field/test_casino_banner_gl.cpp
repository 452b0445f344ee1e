// The casino result banner over a game window, drawn by the GL back end (Mesa, offscreen): a big win's
// framed gold text centred on the window, at 0.42 of its height.
#include <vector>

#include "casino/casino_result_banner.h"
#include "field_gl_support.h"
#include "render/ui_font.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kBackground = 0xFF283848;
constexpr uint32_t kGameWindow = 0xFF303030;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class CasinoBannerGl : public FieldGlTest {
protected:
    void TearDown() override {
        g_CasinoResultBanner.Reset();
        FieldGlTest::TearDown();
    }
};

// The banner fill (alpha 0xF0) over the game window's colour, channel by channel.
uint32_t Blend(uint32_t dwFill, uint32_t dwBelow) {
    const uint32_t a = dwFill >> 24;
    uint32_t dwOut = 0xFF000000;
    for (int nShift : {0, 8, 16}) {
        const uint32_t s = dwFill >> nShift & 0xFF;
        const uint32_t d = dwBelow >> nShift & 0xFF;
        dwOut |= ((s * a + d * (255 - a) + 127) / 255) << nShift;
    }
    return dwOut;
}

TEST_F(CasinoBannerGl, BigWinOverTheGameWindow) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    SControlContainer controls;
    BuildCasinoResultBanner(&controls);
    auto* pGame = new SPanel(-1, 200, 150, 400, 300, kGameWindow, 4);
    controls.AddControl(pGame);
    ShowCasinoResultAt(pGame, 0, 100, 12500, 0);
    const CasinoResultBanner& b = g_CasinoResultBanner;
    ASSERT_EQ(b.Window()->IsVisible(), 1);
    ASSERT_STREQ(b.Text()->GetText(), "BIG WIN! +12,500 Gold");

    SPanel background(-1, 0, 0, kWidth, kHeight, kBackground, 4);
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame(
        {{&background, 0, 0}, {pGame, 0, 0}, {b.Window(), 0, 0}, {b.Text(), b.Window()->m_fX, b.Window()->m_fY}},
        picture))
        << Log();

    // Width at least 0.6 x 400; height twice the font height plus 28; centred, at 0.42 of the window height.
    const float H = float(2 * g_nUIFontHeight) + 28.0f;
    const float W = b.Window()->m_fWidth;
    EXPECT_GE(W, 240.0f);
    EXPECT_FLOAT_EQ(b.Window()->m_fHeight, H);
    EXPECT_FLOAT_EQ(b.Window()->m_fX, 200.0f + (400.0f - W) * 0.5f);
    EXPECT_FLOAT_EQ(b.Window()->m_fY, 150.0f + 126.0f - H * 0.5f);
    const uint32_t x0 = uint32_t(b.Window()->m_fX);
    const uint32_t y0 = uint32_t(b.Window()->m_fY);
    // The fill beside the text (the text starts 22 pixels in), over the game window.
    EXPECT_TRUE(Near(picture.At(x0 + 5, y0 + uint32_t(H * 0.5f)), Blend(0xF01E1A16, kGameWindow), 3))
        << std::hex << picture.At(x0 + 5, y0 + uint32_t(H * 0.5f));
    // The frame's top edge, the game window just above the banner.
    EXPECT_TRUE(Near(picture.At(x0 + uint32_t(W * 0.5f), y0), kFlatWindowEdgeColor, 3))
        << std::hex << picture.At(x0 + uint32_t(W * 0.5f), y0);
    EXPECT_TRUE(Near(picture.At(x0 + uint32_t(W * 0.5f), y0 - 3), kGameWindow, 2));
    // Gold text in the middle band.
    EXPECT_GT(CountBright(picture, x0 + 20, y0 + 8, x0 + uint32_t(W) - 20, y0 + uint32_t(H) - 8, 0x70), 30);
    EXPECT_TRUE(gltest::MatchesExpected("../field/casino_banner", picture, 24, 200));
}

} // namespace
