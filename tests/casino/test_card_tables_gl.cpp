// Baccarat and Hi-Lo mid-round, drawn by the GL back end (Mesa, offscreen) with the sample card pictures:
// the baccarat hand with three of its five cards revealed, and a Hi-Lo hand after one right guess.
#include <gtest/gtest.h>

#include <memory>

#include "casino/baccarat.h"
#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "casino/hi_lo.h"
#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_blackjack.h"
#include "sampledata/sample_card_tables.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kStart = 714000;
constexpr uint32_t kFelt = 0xFF1E5E3A;
constexpr uint32_t kFace = 0xFFFFFDF4;
constexpr uint32_t kBlackInk = 0xFF101010;
constexpr uint32_t kRedInk = 0xFFC8202C;
// Both windows at (800 x 0.5 - 280, 600 x 0.1).
constexpr uint32_t kX0 = 120;
constexpr uint32_t kY0 = 60;

class CardTablesGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteBlackjackFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteCardTableFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = kStart;
        g_BaccaratWindowState.Reset();
        g_HiLoWindowState.Reset();
    }
    void TearDown() override {
        g_CasinoResultBanner.Reset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_BaccaratWindowState.Reset();
        g_HiLoWindowState.Reset();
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
    static uint32_t At(const gltest::Picture& p, uint32_t x, uint32_t y) { return p.At(kX0 + x, kY0 + y); }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(CardTablesGl, BaccaratWithThreeCardsRevealed) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildBaccaratWindow();
    ASSERT_EQ(r.OnReceiveBaccaratOpen(sampledata::BuildBaccaratStateMessage(5).data()), 1);
    r.OnBaccaratControl(kBaccaratSpotFirstId);
    r.OnBaccaratControl(kBaccaratSpotFirstId + 3);
    ASSERT_EQ(r.OnReceiveBaccaratResult(sampledata::BuildBaccaratThirdCardMessage().data()), 1);
    // Cards at +0, +450 and +900: the player's 7S and 8H, the banker's KS.
    for (uint32_t t = kStart; t <= kStart + 1000; t += 50) {
        g_nGameTime = t;
        r.UpdateBaccaratWindow(t);
    }
    ASSERT_EQ(g_BaccaratWindowState.cardsRevealed, 3);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The felt at (10, 32), 540 x 150; card positions 80 apart from x 14 (player) and 284 (banker), y 30.
    const uint32_t yCard = 32 + 30;
    EXPECT_TRUE(Near(At(picture, 10 + 530, 32 + 140), kFelt, 3)) << std::hex << At(picture, 540, 172);
    // The player's 7S: its face and its one black suit bar at (4..13, 4..6).
    EXPECT_TRUE(Near(At(picture, 24 + 5, yCard + 90), kFace, 3)) << std::hex << At(picture, 29, yCard + 90);
    EXPECT_TRUE(Near(At(picture, 24 + 8, yCard + 5), kBlackInk, 3)) << std::hex << At(picture, 32, yCard + 5);
    // The player's 8H: red bars.
    EXPECT_TRUE(Near(At(picture, 104 + 8, yCard + 5), kRedInk, 3)) << std::hex << At(picture, 112, yCard + 5);
    // The banker's KS shown, its second card and the player's third not yet: felt there.
    EXPECT_TRUE(Near(At(picture, 294 + 5, yCard + 90), kFace, 3)) << std::hex << At(picture, 299, yCard + 90);
    EXPECT_TRUE(Near(At(picture, 374 + 35, yCard + 50), kFelt, 3)) << std::hex << At(picture, 409, yCard + 50);
    EXPECT_TRUE(Near(At(picture, 184 + 35, yCard + 50), kFelt, 3)) << std::hex << At(picture, 219, yCard + 50);
    // The window's fill below the last buttons' row.
    EXPECT_TRUE(Near(At(picture, 280, 436), 0xFF1E1A16, 2)) << std::hex << At(picture, 280, 436);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/baccarat_round", picture, 24, 200));
}

TEST_F(CardTablesGl, HiLoAfterOneRightGuess) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = MakeScene();
    r.BuildHiLoWindow();
    ASSERT_EQ(r.OnReceiveHiLoOpen(sampledata::BuildHiLoStateMessage(200000, 5).data()), 1);
    ASSERT_EQ(r.OnReceiveHiLoResult(
                  sampledata::BuildHiLoResultMessage({.cards = {5}, .higher = 16166, .lower = 21555}).data()),
              1);
    r.UpdateHiLoWindow(kStart);
    g_nGameTime = kStart + 2000;
    ASSERT_EQ(r.OnReceiveHiLoResult(
                  sampledata::BuildHiLoResultMessage(
                      {.step = 1, .multiplier = 16166, .cards = {5, 22}, .higher = 32332, .lower = 12932, .outcome = 1})
                      .data()),
              1);
    for (uint32_t t = kStart + 2000; t <= kStart + 2500; t += 50) {
        g_nGameTime = t;
        r.UpdateHiLoWindow(t);
    }
    ASSERT_EQ(g_HiLoWindowState.cardsShown, 2);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The felt at (10, 32), 540 x 170; slots 36 apart from x 14 at y 40, the first on top.
    const uint32_t yCard = 32 + 40;
    EXPECT_TRUE(Near(At(picture, 10 + 530, 32 + 160), kFelt, 3)) << std::hex << At(picture, 540, 192);
    // Slot 0, the 6S: its face and its black suit bar.
    EXPECT_TRUE(Near(At(picture, 24 + 5, yCard + 90), kFace, 3)) << std::hex << At(picture, 29, yCard + 90);
    EXPECT_TRUE(Near(At(picture, 24 + 8, yCard + 5), kBlackInk, 3)) << std::hex << At(picture, 32, yCard + 5);
    // Slot 1, the 10H, seen right of slot 0: its second pip at (40..47, 14..20) in red, its face below.
    EXPECT_TRUE(Near(At(picture, 60 + 44, yCard + 17), kRedInk, 3)) << std::hex << At(picture, 104, yCard + 17);
    EXPECT_TRUE(Near(At(picture, 60 + 60, yCard + 90), kFace, 3)) << std::hex << At(picture, 120, yCard + 90);
    // Slot 2 empty: felt.
    EXPECT_TRUE(Near(At(picture, 96 + 60, yCard + 50), kFelt, 3)) << std::hex << At(picture, 156, yCard + 50);
    EXPECT_TRUE(gltest::MatchesExpected("../casino/hi_lo_round", picture, 24, 200));
}

} // namespace
