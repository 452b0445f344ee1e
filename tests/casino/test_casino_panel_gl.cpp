// The slot machine drawn by the GL back end (Mesa, offscreen) over its left panel, UI picture 319 of the
// sample data: the machine's frame, body, reel window and Spin plate around the window's own controls.
#include <gtest/gtest.h>

#include <memory>

#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_casino_panel.h"
#include "sampledata/sample_ttz_slot.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class CasinoPanelGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteTuiTongZiSlotFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteCasinoPanelFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 714000;
    }
    void TearDown() override {
        g_CasinoResultBanner.Reset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        // The symbol textures go with this test's device.
        for (CasinoPicture& r : g_aSlotMachinePictures) {
            if (r.m_pTexture != nullptr) {
                r.m_pTexture->Release();
            }
            r = CasinoPicture{};
        }
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(CasinoPanelGl, TheSlotMachineStandsOnItsPanelPicture) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    BuildCasinoResultBanner(m_pScene->m_pControlContainer.get());
    if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
        m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
    }
    KXFieldScene& r = *m_pScene;
    r.BuildSlotMachineWindow();
    ASSERT_EQ(r.OnReceiveSlotMachineOpen(sampledata::BuildSlotMachineStateMessage({}).data()), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window (and the panel at its (0, 0)) at (800 x 0.5 - 247.5, 600 x 0.12) = (152.5, 72); the panel
    // stretches its 227 x 421 texels over its 227 x 421 pixels, so each pixel shows the texel under it
    // (half a texel across in x, where both neighbours share a colour at these points).
    const float fX = 152.5f;
    const uint32_t y0 = 72;
    struct Point {
        int x, y;
        uint32_t dwArgb;
    };
    const Point kPoints[] = {
        {1, 200, sampledata::kSlotPanelGold},        // the frame, 3 texels wide
        {10, 100, 0xFF4F1116},                       // the body: 0x5A - 0x30 x 100 / 421 red, ...
        {18, 160, sampledata::kSlotPanelReelWindow}, // the reel window left of reel 0 (x 21)
        {100, 309, sampledata::kSlotPanelSpinPlate}, // the plate above the Spin button (y 311)
        {40, 281, sampledata::kSlotPanelBox},        // the currency box above its text (y 283)
    };
    for (const Point& p : kPoints) {
        const uint32_t x = uint32_t(fX + float(p.x) + 0.5f);
        EXPECT_TRUE(Near(picture.At(x, y0 + uint32_t(p.y)), p.dwArgb, 2))
            << p.x << ", " << p.y << ": " << std::hex << picture.At(x, y0 + uint32_t(p.y));
    }
    EXPECT_TRUE(gltest::MatchesExpected("../casino/slot_machine_panel", picture, 24, 200));
}

} // namespace
