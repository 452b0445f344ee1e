// Sic Bo mid-round and the prize machine after a multi-play, drawn by the GL back end (Mesa, offscreen)
// with the sample pictures: the first die stopped on its face while two still tumble, and the ten won
// prizes over the backdrop beside the capsule machine's last frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "sampledata/sample_sic_bo_gacha.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class SicBoGachaGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteSicBoGachaFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 714000;
    }
    void TearDown() override {
        g_CasinoResultBanner.Reset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        // The textures go with this test's device.
        for (int i = 0; i < kExtraPictureCount; ++i) {
            if (g_aExtraPictures[i].m_pTexture != nullptr) {
                g_aExtraPictures[i].m_pTexture->Release();
            }
            g_aExtraPictures[i] = CasinoPicture{};
        }
        for (const auto& [nCode, szName] : m_vNames) {
            g_aItemDefs[nCode].m_szName[0] = '\0';
        }
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    KXFieldScene& MakeScene() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        BuildCasinoResultBanner(m_pScene->m_pControlContainer.get());
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        return *m_pScene;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    const std::pair<int, const char*> m_vNames[1] = {{4801, "Gacha Ticket"}};
};

TEST_F(SicBoGachaGl, SicBoWithTheFirstDieStopped) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildSicBoWindow();
    ASSERT_EQ(r.OnReceiveSicBoOpen(sampledata::BuildSicBoStateMessage({}).data()), 1);
    r.OnSicBoControl(61422 + 11); // Triple 3
    r.OnSicBoControl(61420);
    sampledata::SampleSicBoRoll roll;
    roll.anDice = {6, 6, 6};
    ASSERT_EQ(r.OnReceiveSicBoResult(sampledata::BuildSicBoResultMessage(roll).data()), 1);
    // 1100 ms after the roll: die 0 stopped on six (at 1000), dice 1 and 2 on tumbling faces 3 and 1.
    r.UpdateSicBoWindow(714000 + 1100);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at ((800 - 560) / 2, 600 x 0.12) = (120, 72); the tray at (10, 32); die 0 at (180, 8).
    const uint32_t x = 120 + 10 + 180;
    const uint32_t y = 72 + 32 + 8;
    // The six's top-left pip at (12, 12), the cream between the columns at (20, 28), the rim at (0, 28).
    EXPECT_TRUE(Near(picture.At(x + 12, y + 12), 0xFF181818, 8)) << std::hex << picture.At(x + 12, y + 12);
    EXPECT_TRUE(Near(picture.At(x + 20, y + 28), 0xFFF6F0E0, 8)) << std::hex << picture.At(x + 20, y + 28);
    // The green tray left of the dice and the window's fill under the Close button's row.
    EXPECT_TRUE(Near(picture.At(120 + 10 + 20, 72 + 32 + 20), 0xFF1E5E3A, 2)) << std::hex << picture.At(150, 124);
    EXPECT_TRUE(Near(picture.At(120 + 555, 72 + 427), 0xFF1E1A16, 2)) << std::hex << picture.At(675, 499);
    // Die 2 on the one (red pip in the middle, at 28, 28).
    const uint32_t x2 = 120 + 10 + 180 + 132;
    EXPECT_TRUE(Near(picture.At(x2 + 28, y + 28), 0xFFC01818, 8)) << std::hex << picture.At(x2 + 28, y + 28);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/sic_bo_rolling", picture, 24, 200));
}

TEST_F(SicBoGachaGl, TheGachaMachineAfterAMultiPlay) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildGachaWindow();
    for (const auto& [nCode, szName] : m_vNames) {
        std::snprintf(g_aItemDefs[nCode].m_szName, kItemNameSize, "%s", szName);
    }
    ASSERT_EQ(r.OnReceiveGachaInfo(sampledata::BuildGachaStateMessage({}).data()), 1);
    r.OnGachaControl(62390);
    ASSERT_EQ(r.OnReceiveGachaMultiPlayResult(sampledata::BuildGachaMultiResultMessage({}).data()), 1);
    for (uint32_t t = 714000; t <= 714000 + 36 * 85; t += 85) {
        r.UpdateGachaWindow(t);
    }
    ASSERT_TRUE(r.m_Gacha.resultShown);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at (400 - 330, 600 x 0.1) = (70, 60); the machine picture at (14, 40), 300 x 300, shows
    const uint32_t x0 = 70;
    const uint32_t y0 = 60;
    // frame 35: the glass globe around (50, 38) of its 100 x 100, above the result's backdrop.
    EXPECT_TRUE(Near(picture.At(x0 + 14 + 150, y0 + 40 + 114), 0xFFBFD8E8, 8))
        << std::hex << picture.At(x0 + 164, y0 + 154);
    // The machine's frame line at (13, 39) and the divider at (328, 300).
    EXPECT_TRUE(Near(picture.At(x0 + 13, y0 + 200), 0xFF7A5E36, 2)) << std::hex << picture.At(x0 + 13, y0 + 200);
    EXPECT_TRUE(Near(picture.At(x0 + 328, y0 + 300), 0xFF3A322A, 2)) << std::hex << picture.At(x0 + 328, y0 + 300);
    // The rare frame of multi prize 6 (row 1, column 1): 4 left of and above the cell at
    // (164 - 243 / 2 + 52, 244), i.e. at (90.5, 240).
    EXPECT_TRUE(Near(picture.At(x0 + 92, y0 + 241), 0xFF6A4A18, 8)) << std::hex << picture.At(x0 + 92, y0 + 241);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/gacha_multi_result", picture, 24, 200));
}

} // namespace
