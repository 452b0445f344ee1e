// The ranking panel filled with a page of the level board, drawn by the GL back end (Mesa, offscreen).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_rankings.h"
#include "social/cape_ranking_sexy.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class RankingGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        std::strcpy(m_own.m_szName, "Rank4");
    }
    void TearDown() override {
        if (m_pScene != nullptr) {
            m_pScene->m_pMyHuman = nullptr;
        }
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_RankingWindowState = RankingWindowState{};
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    KXHuman m_own;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(RankingGl, TheLevelBoardsFirstPageWithTheOwnRow) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
        m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
    }
    m_pScene->m_pMyHuman = &m_own;
    m_pScene->BuildRankingPanel();
    auto* pPanel = dynamic_cast<CapeRankingSexy*>(m_pScene->m_pRankingPanel);
    ASSERT_NE(pPanel, nullptr);
    pPanel->ShowPanel(true, false);
    sampledata::SampleRankPanelReply reply;
    reply.byFlags = 0x0F;
    reply.nPageCount = 3;
    reply.nOwnPosition = 4;
    reply.nOwnSecond = 1200;
    reply.vRows = sampledata::SampleRankPanelRows(1);
    sampledata::Bytes v = sampledata::BuildRankingReplyMessage(reply);
    m_pScene->OnPacketEvent(0, v.data());
    ASSERT_EQ(g_RankingWindowState.rows[3].hit->IsVisible(), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*m_pScene->m_pControlContainer, picture)) << Log();
    // The window at ((1024 - 640) / 2, 768 x 0.1) = (192, 76.8); row i's top at + 124 + 32 i. Seen between the
    // position column and the name (x + 48): row 0's gold background 0xFF3D3118, row 1's silver 0xFF2F3338,
    // row 2's bronze 0xFF3A2A1E, the own row 3's 0xFF3A2F20, row 4 (position 5, odd) 0xFF25201A and row 5
    // 0xFF2A241D. The accent bar at x + 2: row 0's 0xFFFFD24A, the own row's 0xFFB08A4A, none on row 4 (its
    // background). The medal's top left corner at + (15, 7): row 0's 0xFF4A3B14. The window's fill below
    // the rows at + (300, 448).
    const uint32_t x = 192, y = 77;
    const struct {
        uint32_t x, y, dw;
    } aPixels[] = {
        {x + 48, y + 124 + 16, 0xFF3D3118}, {x + 48, y + 156 + 16, 0xFF2F3338}, {x + 48, y + 188 + 16, 0xFF3A2A1E},
        {x + 48, y + 220 + 16, 0xFF3A2F20}, {x + 48, y + 252 + 16, 0xFF25201A}, {x + 48, y + 284 + 16, 0xFF2A241D},
        {x + 2, y + 124 + 16, 0xFFFFD24A},  {x + 2, y + 220 + 16, 0xFFB08A4A},  {x + 2, y + 252 + 16, 0xFF25201A},
        {x + 15, y + 124 + 7, 0xFF4A3B14},  {x + 300, y + 447, 0xFF1E1A16}};
    for (const auto& p : aPixels) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.dw, 2))
            << p.x << "," << p.y << " " << std::hex << picture.At(p.x, p.y);
    }
    EXPECT_TRUE(gltest::MatchesExpected("../social/ranking_panel", picture, 24, 300));
}

} // namespace
