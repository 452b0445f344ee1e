// The companion window drawn by the GL back end (Mesa, offscreen): the window before its state came (tabs,
// coin line, "Loading...") and a scene of the drawing kit (framed boxes front and back, fitted labels,
// plain and shaded icons, doll cards, a bar), against the expected pictures and hand-computed texels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_mercenary_icons.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The window is centred: (1024 - 700) / 2 across, and placed on whole pixels here.
constexpr uint32_t kX0 = 162;
constexpr uint32_t kY0 = 69;

class MercenaryWindowGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteMercenaryIconFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        g_bMercenaryWindowBuilt = false;
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    KXFieldScene& OpenWindow() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        KXFieldScene& r = *m_pScene;
        if (r.m_pControlContainer->m_pCursor != nullptr) {
            r.m_pControlContainer->m_pCursor->SetVisible(0);
        }
        r.BuildMercenaryWindow();
        r.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
        GetMercenaryWindowPanel()->SetVisible(1);
        GetMercenaryWindowPanel()->SetPosition(float(kX0), float(kY0));
        return r;
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(MercenaryWindowGl, TheWindowOnLoadingWithItsTabsAndCoinLine) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = OpenWindow();
    r.UpdateMercenaryWindow(g_nGameTime);
    ASSERT_EQ(g_MercenaryKit.m_nLabelsUsed, 2);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window's fill below the content, its title band and its left edge.
    EXPECT_TRUE(Near(picture.At(kX0 + 600, kY0 + 300), 0xFF1E1A16, 2)) << std::hex << picture.At(kX0 + 600, kY0 + 300);
    EXPECT_TRUE(Near(picture.At(kX0 + 300, kY0 + 15), kFlatWindowTitleFillColor, 2))
        << std::hex << picture.At(kX0 + 300, kY0 + 15);
    EXPECT_TRUE(Near(picture.At(kX0, kY0 + 300), kFlatWindowEdgeColor, 2)) << std::hex << picture.At(kX0, kY0 + 300);
    // Seven tabs 97 apart end at 10 + 6 x 97 + 92 = 684: right of them only the fill.
    EXPECT_TRUE(Near(picture.At(kX0 + 692, kY0 + 48), 0xFF1E1A16, 2)) << std::hex << picture.At(kX0 + 692, kY0 + 48);
    // "Mercenary coins: 0" is right-aligned in (360, 8) 290 wide: its texels lie in the right part only.
    EXPECT_GT(CountBright(picture, kX0 + 470, kY0 + 8, kX0 + 650, kY0 + 26, 100), 10);
    EXPECT_EQ(CountBright(picture, kX0 + 360, kY0 + 8, kX0 + 460, kY0 + 26, 100), 0);
    // "Loading..." at (14, 68) in the hint colour.
    EXPECT_GT(CountBright(picture, kX0 + 14, kY0 + 68, kX0 + 120, kY0 + 86, 100), 10);
    EXPECT_EQ(CountBright(picture, kX0 + 200, kY0 + 68, kX0 + 414, kY0 + 86, 100), 0);
    EXPECT_TRUE(gltest::MatchesExpected("../mercenaries/mercenary_window_loading", picture, 24, 200));
}

TEST_F(MercenaryWindowGl, AKitSceneOfBoxesLabelsIconsAndDollCards) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = OpenWindow();
    MercenaryListMessage m{};
    m.m_header.m_wType = MSG_MercenaryList;
    m.m_header.m_wSize = kMercenaryListBytes;
    m.m_block.m_awDollCounts[0] = 3;
    m.m_block.m_awDollCounts[10] = 2;
    m.m_block.m_abySeenBits[0] = 0x03; // kinds 0 and 1
    m.m_block.m_abySeenBits[1] = 0x04; // kind 10
    r.OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));

    BeginMercenaryUiFrame();
    AddFramedRect(20, 80, 200, 60, 0xFF25201A, 0xFF3A322A);
    AddFittedLabel(28, 90, 120, "Ironwall the Heavy Guard of the North", 0xFFF0C878, 0, 95);
    AddFittedLabel(20, 112, 200, "A centred name that is far too long for its box", 0xFFF2EEE6, 1, 95);
    AddBackFramedRect(230, 70, 130, 60, 0xFF4A3B24, 0xFFB08A4A);
    AddIcon(240, 80, 40, 3015, false);
    AddIcon(300, 80, 40, 3016, true);
    DrawDollCard(0, 20, 160, true);
    DrawDollCard(10, 100, 160, false);
    DrawDollCard(1, 180, 160, false);
    DrawDollCard(2, 260, 160, false);
    AddProgressBar(20, 300, 200, 8, 0.5f, 0xFF5E9A3C);
    FlushQueuedRects();
    HideUnusedPoolControls();

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The front box: its fill inside, its one-unit border at x = 20.
    EXPECT_TRUE(Near(picture.At(kX0 + 180, kY0 + 135), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 180, kY0 + 135);
    EXPECT_TRUE(Near(picture.At(kX0 + 20, kY0 + 100), 0xFF3A322A, 2)) << std::hex << picture.At(kX0 + 20, kY0 + 100);
    // The back box lies beneath the icons; its fill below them and its border at x = 230.
    EXPECT_TRUE(Near(picture.At(kX0 + 235, kY0 + 125), 0xFF4A3B24, 2)) << std::hex << picture.At(kX0 + 235, kY0 + 125);
    EXPECT_TRUE(Near(picture.At(kX0 + 230, kY0 + 100), 0xFFB08A4A, 2)) << std::hex << picture.At(kX0 + 230, kY0 + 100);
    // Icon 3015 in the middle of its ring: its own colour. Icon 3016 under the shade 0xB4100E0C:
    // 180 / 255 of the shade over 75 / 255 of 0xFF9650B4 gives (55, 33, 61).
    EXPECT_TRUE(Near(picture.At(kX0 + 260, kY0 + 100), sampledata::MercenaryIconColour(3015), 3))
        << std::hex << picture.At(kX0 + 260, kY0 + 100);
    ASSERT_EQ(sampledata::MercenaryIconColour(3016), 0xFF9650B4u);
    EXPECT_TRUE(Near(picture.At(kX0 + 320, kY0 + 100), 0xFF37213D, 3)) << std::hex << picture.At(kX0 + 320, kY0 + 100);
    // The bar: half filled, the rest its background.
    EXPECT_TRUE(Near(picture.At(kX0 + 70, kY0 + 304), 0xFF5E9A3C, 2)) << std::hex << picture.At(kX0 + 70, kY0 + 304);
    EXPECT_TRUE(Near(picture.At(kX0 + 170, kY0 + 304), 0xFF2E2822, 2)) << std::hex << picture.At(kX0 + 170, kY0 + 304);
    // The fitted left label keeps to its 120 units: nothing bright right of it inside the box.
    EXPECT_GT(CountBright(picture, kX0 + 28, kY0 + 90, kX0 + 148, kY0 + 106, 100), 10);
    EXPECT_EQ(CountBright(picture, kX0 + 148, kY0 + 90, kX0 + 219, kY0 + 106, 100), 0);
    EXPECT_TRUE(gltest::MatchesExpected("../mercenaries/mercenary_kit_scene", picture, 24, 200));
}

} // namespace
