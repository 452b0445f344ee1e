// The hunting statistics panel drawn by the GL back end (Mesa, offscreen) just above the system list:
// its title bar, eight label rows and right-aligned values after a minute of loot.
#include <memory>
#include <vector>

#include "field/field_hunt_stats.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "platform/base/clock.h"
#include "render/ui_font.h"
#include "rules/item_defs.h"
#include "sampledata/sample_field_windows.h"
#include "ui/s_flat_window.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

// Draws the hunting statistics panel offscreen and compares chosen pixels with colours worked out
// on the CPU. The fixture swaps the clock for a counter the test sets by hand and resets both
// statistics globals before and after the test. The test gives a scene its bar and list, builds
// the window, updates it once, sends a kill and three loot notices, and updates again at a later
// tick. Only then are the panel and its texts drawn, back to front, and probed.
constexpr uint32_t kBackground = 0xFF283848;
constexpr int kWidth = 400;
constexpr int kHeight = 400;

uint32_t g_uTicks = 0;
uint32_t Ticks() {
    return g_uTicks;
}

class HuntStatsGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_savedCc = g_MacroCc;
        m_pfnSavedTicks = plat::SetTickCountSource(Ticks);
        g_HuntStatsCharacter = HuntStats{};
        g_HuntStatsPanel = HuntStats{};
    }
    void TearDown() override {
        // The global is cleared before the scene is destroyed, so it is not left pointing at a
        // freed scene.
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_MacroCc = m_savedCc;
        plat::SetTickCountSource(m_pfnSavedTicks);
        g_HuntStatsCharacter = HuntStats{};
        g_HuntStatsPanel = HuntStats{};
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    MacroCcSettings m_savedCc;
    plat::TickCountSource m_pfnSavedTicks = nullptr;
};

// Lays a fill over an opaque background channel by channel; adding 127 before dividing by 255
// rounds to the nearest value. For 0xB01E1A16 on 0xFF283848 the alpha is 176, blue gives (22 * 176
// + 72 * 79 + 127) / 255 = 37, and the result is 0xFF212325.
uint32_t Blend(uint32_t dwFill, uint32_t dwBackground) {
    const uint32_t a = dwFill >> 24;
    uint32_t dwOut = 0xFF000000;
    for (int nShift : {0, 8, 16}) {
        const uint32_t s = dwFill >> nShift & 0xFF;
        const uint32_t d = dwBackground >> nShift & 0xFF;
        dwOut |= ((s * a + d * (255 - a) + 127) / 255) << nShift;
    }
    return dwOut;
}

TEST_F(HuntStatsGl, ThePanelAboveTheSystemList) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    SControlContainer& rControls = *m_pScene->m_pControlContainer;
    auto* pBar = new SPanel(-1, 0, 0, 120, 28, 0xFF000000, 4);
    pBar->SetControlId(66817);
    rControls.AddControl(pBar);
    // No control file is loaded here, so the scene's pointers to the bar and the list are set by
    // hand, before the window is built and updated.
    m_pScene->m_pHudButtonBar = pBar;
    auto* pSystem = new SListBox(-1, 100, 8, 20, 280, 300, 100, 0x80102030, 4, 1, 0, 0);
    pSystem->SetControlId(65944);
    rControls.AddControl(pSystem);
    m_pScene->m_pNoticeList = pSystem;
    m_pScene->BuildHuntStatsWindow();
    g_MacroCc.m_nMode = 1;
    std::strcpy(g_aItemDefs[5].m_szName, "Herb");

    g_uTicks = 10000;
    m_pScene->UpdateHuntStatsWindow(1);
    ASSERT_EQ(g_HuntStatsPanel.m_byActive, 1);
    HuntStatsAddKill(12, 34567);
    m_pScene->OnReceiveLootNotice(sampledata::BuildLootNoticeMessage(0, 1234567, 0, 0).data());
    m_pScene->OnReceiveLootNotice(sampledata::BuildLootNoticeMessage(1, 0, 5, 3).data());
    m_pScene->OnReceiveLootNotice(sampledata::BuildLootNoticeMessage(2, 0, 5, 2).data());
    g_uTicks = 10000 + 120000;
    m_pScene->UpdateHuntStatsWindow(5000);
    SFlatWindow* pPanel = m_pScene->m_pHuntStatsWindow;
    ASSERT_TRUE(pPanel->IsVisible());

    const float r = float(g_nUIFontHeight + 3);
    // Two pixels, the 18 pixel title bar, eight rows and a lower edge of three. With a font height
    // of 12 a row is 15, the panel 143 high, and its top lies at 280 - 143 - 4 = 133.
    const float fPanelHeight = 2 + 18 + 8 * r + 3;
    EXPECT_FLOAT_EQ(pPanel->m_fX, 20);
    EXPECT_FLOAT_EQ(pPanel->m_fHeight, fPanelHeight);
    EXPECT_FLOAT_EQ(pPanel->m_fY, 280 - fPanelHeight - 4);

    SPanel background(-1, 0, 0, kWidth, kHeight, kBackground, 4);
    // The order is back to front: the opaque background must come first for the blended colour to
    // be predictable. The title, labels and values keep positions relative to the panel, so they
    // are placed with the panel's corner as offset.
    std::vector<Placed> vDraw = {{&background, 0, 0}, {pSystem, 0, 0}, {pPanel, 0, 0}};
    vDraw.push_back({m_pScene->m_pHuntStatsTitle, pPanel->m_fX, pPanel->m_fY});
    for (int i = 0; i < kHuntStatsRows; ++i) {
        vDraw.push_back({m_pScene->m_apHuntStatsLabels[i], pPanel->m_fX, pPanel->m_fY});
        vDraw.push_back({m_pScene->m_apHuntStatsValues[i], pPanel->m_fX, pPanel->m_fY});
    }
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame(vDraw, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));

    const uint32_t uTop = uint32_t(pPanel->m_fY);
    // This is 276 whatever the font height, as the list starts at 280. The probe at uBottom - 3
    // therefore hits the fill, and the one at uBottom + 2 the gap of four pixels.
    const uint32_t uBottom = uint32_t(pPanel->m_fY + fPanelHeight);
    // The panel's fill of alpha 0xB0 in the middle column, between the labels and the values.
    EXPECT_TRUE(Near(picture.At(20 + 90, uBottom - 3), Blend(0xB01E1A16, kBackground), 3))
        << std::hex << picture.At(110, uBottom - 3);
    // Its title bar's own fill, and its edge colour on the top line.
    EXPECT_TRUE(Near(picture.At(20 + 130, uTop + 9), kFlatWindowTitleFillColor, 3))
        << std::hex << picture.At(150, uTop + 9);
    EXPECT_TRUE(Near(picture.At(20 + 70, uTop), kFlatWindowEdgeColor, 3)) << std::hex << picture.At(90, uTop);
    // The background shows between the panel and the list.
    EXPECT_TRUE(Near(picture.At(200, uBottom + 2), kBackground, 2)) << std::hex << picture.At(200, uBottom + 2);
    // Labels on the left, values against the right edge.
    EXPECT_GT(CountBright(picture, 20, uTop + 20, 80, uBottom, 0x90), 30);
    EXPECT_GT(CountBright(picture, 120, uTop + 20, 158, uBottom, 0x90), 30);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/hunt_stats_panel", picture, 24, 120));
}

} // namespace
