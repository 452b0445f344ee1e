// The party board's list of posts drawn by the GL back end (Mesa, offscreen).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "sampledata/sample_party_board.h"
#include "social/party_board.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class PartyBoardGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0301;
        std::strcpy(m_manager.m_OwnCharacter.m_szName, "QelHero");
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_PartyBoardState = PartyBoardState{};
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(PartyBoardGl, ListOfPostsWithTheOwnPost) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    KXFieldScene& r = *m_pScene;
    g_pCurrentScene = &r;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    r.BuildPartyBoardWindow();
    sampledata::Bytes vOn = sampledata::BuildPartyBoardPostMessage(3, 1);
    ASSERT_EQ(r.OnPacketEvent(0, vOn.data()), 1);
    r.OpenPartyBoardWindow();
    std::vector<sampledata::SamplePartyPost> vPosts = sampledata::SamplePartyPosts(6);
    vPosts[3].strPoster = "QelHero";
    const sampledata::SampleOwnPost own{.bHasPost = true, .nActivity = 3, .nClassMask = 15};
    sampledata::Bytes vPage = sampledata::BuildPartyBoardPageMessage(vPosts, 16, 0, own, 55);
    ASSERT_EQ(r.OnPacketEvent(0, vPage.data()), 1);
    ASSERT_EQ(g_PartyBoardState.pWindow->IsVisible(), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The board at (1024 / 2 - 320, 768 x 0.08) = (192, 61.44); row r's background at + (14, 120 + 24 r),
    // 612 x 24, seen left of the poster's name (x + 20): even rows 0xFF25201A, odd rows 0xFF2A241D; rows 6..9
    // are hidden and show the window's fill 0xFF1E1A16, as does the strip above the first row.
    const uint32_t x = 192 + 16;
    for (uint32_t nRow : {0u, 1u, 4u, 5u}) {
        const uint32_t y = 62 + 120 + 24 * nRow + 12;
        const uint32_t dwWanted = nRow % 2 == 1 ? 0xFF2A241D : 0xFF25201A;
        EXPECT_TRUE(Near(picture.At(x, y), dwWanted, 2)) << nRow << " " << std::hex << picture.At(x, y);
    }
    for (uint32_t y : {62u + 116u, 62u + 120u + 24u * 7u + 12u}) {
        EXPECT_TRUE(Near(picture.At(x, y), 0xFF1E1A16, 2)) << y << " " << std::hex << picture.At(x, y);
    }
    EXPECT_TRUE(gltest::MatchesExpected("../social/party_board_list", picture, 24, 300));
}

} // namespace
