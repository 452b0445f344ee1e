// Tui Tong Zi and the slot machine mid-round, drawn by the GL back end (Mesa, offscreen) with the sample
// pictures: the dealt tiles over the felt, and the reels with the first one stopped.
#include <gtest/gtest.h>

#include <memory>

#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_ttz_slot.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class CasinoTablesGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteTuiTongZiSlotFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 714000;
    }
    void TearDown() override {
        g_CasinoResultBanner.Reset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        // The textures go with this test's device.
        for (CasinoPicture* pTable : {g_aTuiTongZiPictures, g_aSlotMachinePictures}) {
            const int n = pTable == g_aTuiTongZiPictures ? kTuiTongZiPictureCount : kSlotMachinePictureCount;
            for (int i = 0; i < n; ++i) {
                if (pTable[i].m_pTexture != nullptr) {
                    pTable[i].m_pTexture->Release();
                }
                pTable[i] = CasinoPicture{};
            }
        }
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    KXFieldScene& MakeScene() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        BuildCasinoResultBanner(m_pScene->m_pControlContainer.get());
        // The pointer is not part of these pictures.
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        return *m_pScene;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(CasinoTablesGl, TuiTongZiDealtOverTheFelt) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildTuiTongZiWindow();
    ASSERT_EQ(r.OnReceiveTuiTongZiOpen(sampledata::BuildTuiTongZiStateMessage({}).data()), 1);
    sampledata::SampleTuiTongZiRound round;
    round.anPlayerTiles = {6, 0};
    round.anBankerTiles = {3, -1};
    ASSERT_EQ(r.OnReceiveTuiTongZiResult(sampledata::BuildTuiTongZiResultMessage(round).data()), 1);
    g_CasinoResultBanner.Window()->SetVisible(0); // the banner has a test of its own
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at ((800 - 420) / 2, 600 x 0.18) = (190, 108); the felt below the tiles' band.
    const uint32_t x0 = 190;
    const uint32_t y0 = 108;
    EXPECT_TRUE(Near(picture.At(x0 + 415, y0 + 325), 0xFF1F5C3A, 2)) << std::hex << picture.At(x0 + 415, y0 + 325);
    // Player tile 1 (six dots) at (20, 148): its edge and its top-left dot at (12, 16).
    EXPECT_TRUE(Near(picture.At(x0 + 20, y0 + 148 + 38), 0xFF6B4F2A, 2)) << std::hex << picture.At(x0 + 20, y0 + 186);
    EXPECT_TRUE(Near(picture.At(x0 + 20 + 12, y0 + 148 + 16), 0xFF203080, 2))
        << std::hex << picture.At(x0 + 32, y0 + 164);
    // Player tile 2, the white dragon at (84, 148): its blue frame at (11, 30).
    EXPECT_TRUE(Near(picture.At(x0 + 84 + 11, y0 + 148 + 30), 0xFF2050C0, 2))
        << std::hex << picture.At(x0 + 95, y0 + 178);
    // Banker tile 2 face down at (284, 148): the back's first square at (4, 4).
    EXPECT_TRUE(Near(picture.At(x0 + 284 + 4, y0 + 148 + 4), 0xFF1F6E46, 2))
        << std::hex << picture.At(x0 + 288, y0 + 152);
    // The green status line (Paid 1,950 ...) at (10, 236): its text's green texels.
    int nGreen = 0;
    for (uint32_t y = y0 + 236; y < y0 + 258; ++y) {
        for (uint32_t x = x0 + 10; x < x0 + 300; ++x) {
            nGreen += Near(picture.At(x, y), 0xFF8CD46A, 40) ? 1 : 0;
        }
    }
    EXPECT_GT(nGreen, 5);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/tui_tong_zi_round", picture, 24, 200));
}

TEST_F(CasinoTablesGl, SlotMachineWithTheFirstReelStopped) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildSlotMachineWindow();
    ASSERT_EQ(r.OnReceiveSlotMachineOpen(sampledata::BuildSlotMachineStateMessage({}).data()), 1);
    r.OnSlotMachineControl(61181);
    sampledata::SampleSlotMachineSpin spin;
    spin.anReels = {4, 4, 4};
    ASSERT_EQ(r.OnReceiveSlotMachineResult(sampledata::BuildSlotMachineResultMessage(spin).data()), 1);
    // 1000 ms after the spin: reel 0 stopped on the Seven (at 900), reels 1 and 2 still turning, on symbols
    // 4 and 0 of step 10214 (Seven and Cherry).
    r.UpdateSlotMachineWindow(714000 + 1000);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at (800 x 0.5 - 247.5, 600 x 0.12) = (152.5, 72); reel 0 at (21, 135), 60 x 60.
    const float fX = 152.5f + 21.0f;
    const uint32_t y = 72 + 135;
    // The Seven's red bar at (30, 13) and the cream ground at (5, 50).
    EXPECT_TRUE(Near(picture.At(uint32_t(fX + 30), y + 13), 0xFFC81010, 2))
        << std::hex << picture.At(uint32_t(fX + 30), y + 13);
    EXPECT_TRUE(Near(picture.At(uint32_t(fX + 5), y + 50), 0xFFF6F0E0, 2))
        << std::hex << picture.At(uint32_t(fX + 5), y + 50);
    // Reel 2 at x 147: the Cherry's left fruit at (20, 40).
    EXPECT_TRUE(Near(picture.At(uint32_t(152.5f + 147 + 20), y + 40), 0xFFD01818, 2))
        << std::hex << picture.At(uint32_t(152.5f + 167), y + 40);
    // The right window's fill near its bottom right corner (235 + 250, 410).
    EXPECT_TRUE(Near(picture.At(uint32_t(152.5f + 485), 72 + 410), 0xFF1E1A16, 2))
        << std::hex << picture.At(uint32_t(152.5f + 485), 72 + 410);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/slot_machine_spinning", picture, 24, 200));
}

} // namespace
