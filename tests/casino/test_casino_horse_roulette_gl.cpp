// The horse race in its racing phase and the roulette table mid-round, drawn by the GL back end (Mesa,
// offscreen) with the sample pictures: the horses on the striped track, and the ball on its settling run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "casino/horse_race.h"
#include "casino/roulette_state.h"
#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_horse_roulette.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kT0 = 500000;

class HorseRouletteGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteHorseRouletteFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = kT0;
        ResetHorseRaceWindowState();
    }
    void TearDown() override {
        ResetHorseRaceWindowState();
        g_CasinoResultBanner.Reset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        // The textures go with this test's device.
        for (CasinoPicture& r : g_aExtraPictures) {
            if (r.m_pTexture != nullptr) {
                r.m_pTexture->Release();
            }
            r = CasinoPicture{};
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
};

TEST_F(HorseRouletteGl, HorseRaceWhileRacing) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildHorseRaceWindow();
    sampledata::SampleHorseRace race;
    race.nPhase = 2;
    race.nMsRun = 7000;
    ASSERT_EQ(r.OnReceiveHorseRaceState(sampledata::BuildHorseRaceStateMessage(race).data()), 1);
    g_nGameTime = kT0 + 1000;
    r.UpdateHorseRaceWindow(kT0 + 1000);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at ((800 - 620) / 2, 600 x 0.08) = (90, 48); the track at (100, 100).
    const uint32_t tx = 100;
    const uint32_t ty = 100;
    // Beyond the finish line the stripes show: row 0 (even) and row 1 (odd), and the line itself.
    EXPECT_TRUE(Near(picture.At(tx + 590, ty + 20), 0xFF468A42, 2)) << std::hex << picture.At(tx + 590, ty + 20);
    EXPECT_TRUE(Near(picture.At(tx + 590, ty + 50), 0xFF3E7A3A, 2)) << std::hex << picture.At(tx + 590, ty + 50);
    EXPECT_TRUE(Near(picture.At(tx + 557, ty + 100), 0xFFF4F4F4, 2)) << std::hex << picture.At(tx + 557, ty + 100);
    // Horse 3 (index 2, the winner) 8000 ms into the race: its body's middle (25, 16) in its yellow.
    const float p = HorseProgress(2, 0, 20000, 8000, race.dwSeed);
    const uint32_t hx = tx + uint32_t(26.0f + 476.0f * p + 25.0f);
    const uint32_t hy = ty + 66 + 16;
    EXPECT_TRUE(Near(picture.At(hx, hy), 0xFFECC81E, 8)) << std::hex << picture.At(hx, hy);
    // The colour tag of row 3 (horse 4) at (2, 103), 18 x 25.
    EXPECT_TRUE(Near(picture.At(tx + 4, ty + 3 + 99 + 4 + 20), 0xFF28A046, 2))
        << std::hex << picture.At(tx + 4, ty + 126);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/horse_race_racing", picture, 24, 200));
}

TEST_F(HorseRouletteGl, RouletteBallSettling) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildRouletteWindow();
    ASSERT_EQ(r.OnReceiveRouletteOpen(sampledata::BuildRouletteStateMessage({}).data()), 1);
    r.OnRouletteControl(61474 + 1);
    r.OnRouletteControl(61474 + 37);
    r.OnRouletteControl(61470);
    sampledata::SampleRouletteRound round;
    round.nNumber = 32;
    g_nGameTime = kT0 + 1000;
    ASSERT_EQ(r.OnReceiveRouletteResult(sampledata::BuildRouletteResultMessage(round).data()), 1);
    g_nGameTime = kT0 + 2000;
    r.UpdateRouletteWindow(kT0 + 2000);
    ASSERT_TRUE(r.m_RouletteWindowState.spinning);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The window at ((800 - 636) / 2, 600 x 0.1) = (82, 60); the wheel at (92, 92), its hub in the middle.
    const uint32_t wx = 92;
    const uint32_t wy = 92;
    EXPECT_TRUE(Near(picture.At(wx + 100, wy + 100), 0xFFC8A040, 2)) << std::hex << picture.At(wx + 100, wy + 100);
    // Spot 1 at (82 + 252, 60 + 94), 30 x 30: its red away from the label and the chip.
    EXPECT_TRUE(Near(picture.At(82 + 252 + 3, 60 + 94 + 26), 0xFFB01E24, 3))
        << std::hex << picture.At(82 + 252 + 3, 60 + 94 + 26);
    // Its chip at (x + w - 15, y + 1), 14 x 14: the sample chip's gold ring at (1, 7).
    EXPECT_TRUE(Near(picture.At(82 + 252 + 15 + 1, 60 + 94 + 1 + 7), 0xFFE8C040, 8))
        << std::hex << picture.At(82 + 268, 60 + 102);
    // The ball on its run: at the spot worked out from the settling curve, its light middle.
    const RouletteWindowState& s = r.m_RouletteWindowState;
    const float x = 1000.0f / float(s.settleDuration);
    const float fAngle = s.settleFromAngle - s.settleTravel * (1.0f - (1.0f - x) * (1.0f - x));
    const float t = fAngle * 3.14159265f / 180.0f;
    const float bx = float(wx) + 100.0f + 86.0f * std::sin(t);
    const float by = float(wy) + 100.0f - 86.0f * std::cos(t);
    EXPECT_TRUE(Near(picture.At(uint32_t(bx), uint32_t(by)), 0xFFF0F0F0, 8))
        << std::hex << picture.At(uint32_t(bx), uint32_t(by));
    EXPECT_TRUE(gltest::MatchesExpected("../casino/roulette_settling", picture, 24, 200));
}

} // namespace
