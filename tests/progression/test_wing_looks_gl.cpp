// The wing workshop's Look page drawn by the GL back end (Mesa, offscreen): 45 looks on the first of two
// pages, two of them fine (amber frames 3 units inside their cells), look 13 selected (a gold frame on its
// cell's edge), previews switched off.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "progression/wing_state.h"
#include "rules/item_defs.h"
#include "sampledata/sample_wing_workshop.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_flat_window.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class WingLooksGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0105;
        std::memcpy(m_aSavedDefs, &g_aItemDefs[7100], sizeof(m_aSavedDefs));
        std::memcpy(m_szSavedStone, GetItemDef(7480).m_szName, kItemNameSize);
        std::snprintf(GetItemDef(7480).m_szName, kItemNameSize, "Wing Stone");
        for (int i = 0; i < 45; ++i) {
            std::snprintf(GetItemDef(7100 + i).m_szName, kItemNameSize, "Look %d", i);
        }
        g_WingPreview = WingPreviewService{
            .pfnIsPreviewAllowed = [] { return false; },
            .pfnIsTryOnPreviewShown = [] { return 0; },
            .pfnTryOnShopPreview = [](int32_t) { return false; },
            .pfnResetShopPreviewSlots = [] {},
            .pfnIsShopPreviewRotatable = [] { return false; },
            .pfnRotateShopPreview = [](int32_t) {},
        };
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetWingWorkshop();
        g_WingPreview = DefaultWingPreviewService();
        std::memcpy(&g_aItemDefs[7100], m_aSavedDefs, sizeof(m_aSavedDefs));
        std::memcpy(GetItemDef(7480).m_szName, m_szSavedStone, kItemNameSize);
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    uint8_t m_aSavedDefs[45 * sizeof(ItemDef)] = {};
    char m_szSavedStone[kItemNameSize] = {};
};

TEST_F(WingLooksGl, SelectionAndFineLookFrames) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    r.BuildWingWorkshopWindow();
    sampledata::SampleWingState s;
    s.nOpenPage = 3;
    s.vLooks.clear();
    for (int i = 0; i < 45; ++i) {
        s.vLooks.push_back(7100 + i);
    }
    s.vLooks[2] = 7061;       // cell (2, 0)
    s.vLooks[27] = 7099;      // cell (7, 2)
    s.vLooks[28] = 7100 - 40; // 7060: not fine
    s.nWing = 7100;
    std::vector<uint8_t> v = sampledata::BuildWingStateMessage(s);
    ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1);
    ASSERT_TRUE(r.OnWingWorkshopGridClick(62108, 3, 1));

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at (800 / 2 - 300, 12 % of 600) = (100, 72); design units are pixels here.
    const uint32_t wx = 100;
    const uint32_t wy = 72;
    // The fill where no control lies, and the rule under the tabs (1, 62) 598 x 1.
    EXPECT_TRUE(Near(picture.At(wx + 470, wy + 96), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 470, wy + 96);
    EXPECT_TRUE(Near(picture.At(wx + 470, wy + 62), 0xFF3A322A, 2)) << std::hex << picture.At(wx + 470, wy + 62);
    // The look grid at (14, 140), cells 34 x 34. Look 13's frame: top bar (116, 174) 34 x 2 in gold, left
    // bar 2 wide down the cell, right bar at 116 + 34 - 2.
    EXPECT_TRUE(Near(picture.At(wx + 116 + 17, wy + 174), 0xFFF0C878, 2)) << std::hex << picture.At(wx + 133, wy + 174);
    EXPECT_TRUE(Near(picture.At(wx + 116 + 17, wy + 175), 0xFFF0C878, 2));
    EXPECT_TRUE(Near(picture.At(wx + 116, wy + 174 + 17), 0xFFF0C878, 2));
    EXPECT_TRUE(Near(picture.At(wx + 149, wy + 174 + 17), 0xFFF0C878, 2));
    EXPECT_TRUE(Near(picture.At(wx + 116 + 33, wy + 174 + 33), 0xFFF0C878, 2));
    // Fine look 2 at cell (2, 0): the amber frame 3 inside, (14 + 68 + 3, 140 + 3) 28 x 28.
    EXPECT_TRUE(Near(picture.At(wx + 85 + 14, wy + 143), 0xFFE8901C, 2)) << std::hex << picture.At(wx + 99, wy + 143);
    EXPECT_TRUE(Near(picture.At(wx + 85, wy + 143 + 14), 0xFFE8901C, 2));
    EXPECT_TRUE(Near(picture.At(wx + 85 + 27, wy + 143 + 14), 0xFFE8901C, 2));
    EXPECT_TRUE(Near(picture.At(wx + 85 + 14, wy + 143 + 27), 0xFFE8901C, 2));
    // Fine look 27 at cell (7, 2): (14 + 238 + 3, 140 + 68 + 3).
    EXPECT_TRUE(Near(picture.At(wx + 255 + 14, wy + 211), 0xFFE8901C, 2)) << std::hex << picture.At(wx + 269, wy + 211);
    // Look 28 (7060) at cell (8, 2) has none: the texel 3 inside its cell is not amber.
    EXPECT_FALSE(Near(picture.At(wx + 289 + 14, wy + 211), 0xFFE8901C, 30))
        << std::hex << picture.At(wx + 303, wy + 211);
    // Previews off: the preview panel's place (368, 118) 218 x 228 keeps the fill.
    EXPECT_TRUE(Near(picture.At(wx + 470, wy + 230), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 470, wy + 230);
    // The hint, the selected look and the legend are written (bright texels in their lines).
    EXPECT_GT(CountBright(picture, wx + 18, wy + 120, wx + 358, wy + 136, 120), 20);
    EXPECT_GT(CountBright(picture, wx + 18, wy + 328, wx + 358, wy + 344, 90), 20);
    EXPECT_TRUE(gltest::MatchesExpected("../progression/wing_looks_page", picture, 24, 200));
}

} // namespace
