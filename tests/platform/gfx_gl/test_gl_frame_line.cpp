// The render device on the GL back end: frames with the frame-rate line drawn through RenderDevice,
// and the game's own screenshot of the back buffer showing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "platform/gfx/image_codec.h"
#include "render/post_processing.h"
#include "render/render_fixture.h"

namespace {

using namespace plat;

class GlFrameLine : public qeltest::RenderTest {
protected:
    std::string Boxes() const {
        std::string s;
        for (const qeltest::RecordedBox& b : m_vBoxes) {
            s += b.strCaption + ": " + b.strText + "\n";
        }
        return s;
    }
};

TEST_F(GlFrameLine, ScreenshotShowsTheFrameRateLine) {
    gltest::HiddenWindow window(320, 240);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(320, 240, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log() << Boxes();
    ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr) << "the render device is not on the GL back end";
    // Ten frames a second for three seconds of the render clock: the line says "FPS: 10".
    for (int i = 0; i < 30; ++i) {
        qeltest::g_uRenderTestTime += 100;
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        ASSERT_EQ(m_pDevice->EndFrame(1), 1);
    }
    EXPECT_STREQ(m_pDevice->m_pOverlayLabel->GetText(), "FPS: 10");
    EXPECT_GT(GetGlBackendStats(m_pDevice->m_pDevice)->uDraws, 0u);
    m_pDevice->CaptureScreen();
    FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
    ASSERT_NE(pFile, nullptr) << Log();
    std::vector<uint8_t> v(1 << 20);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    gltest::Picture p{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
    ASSERT_EQ(p.uWidth, 320u);
    ASSERT_EQ(p.uHeight, 240u);
    // The line's green text sits at the bottom left (10, height - 15); nothing else is drawn.
    size_t uText = 0, uElsewhere = 0;
    const uint32_t dwClear = p.At(200, 100);
    for (uint32_t y = 0; y < p.uHeight; ++y) {
        for (uint32_t x = 0; x < p.uWidth; ++x) {
            const uint32_t c = p.At(x, y) & 0xFFFFFF;
            const bool bGreen = ((c >> 8) & 0xFF) > 0x80 && ((c >> 16) & 0xFF) < 0x80;
            if (x >= 8 && x < 120 && y >= 220 && y < 240) {
                uText += bGreen ? 1 : 0;
            } else {
                uElsewhere += c != (dwClear & 0xFFFFFF) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(uText, 40u) << "no frame-rate line in the screenshot";
    EXPECT_EQ(uElsewhere, 0u);
    EXPECT_TRUE(gltest::MatchesExpected("frame_rate_line", p, 24, 60));
    m_pDevice.reset();
}

// The game's post-processing on the GL back end: every pass runs, with the built-in programs for the four
// shaders, and the frame still shows the world through them.
TEST_F(GlFrameLine, PostProcessingRunsWithTheBuiltinPrograms) {
    gltest::HiddenWindow window(320, 240);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(320, 240, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log() << Boxes();
    ClientSettings& rSettings = GetSettings();
    rSettings.m_nPostFX = 0;
    rSettings.m_nFXAA = 1;
    rSettings.m_nBloom = 2;
    rSettings.m_nContrast = 20;
    rSettings.m_nSaturation = -20;
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    ApplyPostProcessing();
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);
    EXPECT_EQ(CountInLog("PostFX off"), 0u) << Log();
    EXPECT_EQ(GetLastPostPasses().size(), 5u) << "FXAA, bright pass, two blurs and the composite";
    EXPECT_EQ(GetGlBackendStats(m_pDevice->m_pDevice)->uBuiltinShaders, 4u);
    ReleasePostProcessing();
    m_pDevice.reset();
}

} // namespace
