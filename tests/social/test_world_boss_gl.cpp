// The world boss window's Ranking and Rewards tabs drawn by the GL back end (Mesa, offscreen).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_world_boss.h"
#include "social/world_boss.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class WorldBossGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0301;
        std::strcpy(m_manager.m_OwnCharacter.m_szName, "Aldric");
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_WorldBossWindowState = WorldBossWindowState{};
        g_WorldBossStatus = WorldBossStatus{};
        g_WorldBossRewardList.received = false;
        g_WorldBossRewardList.groups.clear();
        GetItemDef(sampledata::kSampleSword).m_szName[0] = '\0';
        GetItemDef(sampledata::kSamplePotion).m_szName[0] = '\0';
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    // A fight with ten ranked players, the own player third, and the sample reward list.
    KXFieldScene& Fight() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        m_pScene->BuildWorldBossWindow();
        std::strcpy(GetItemDef(sampledata::kSampleSword).m_szName, "Bronze Blade");
        std::strcpy(GetItemDef(sampledata::kSamplePotion).m_szName, "Red Potion");
        sampledata::Bytes vRewards =
            sampledata::BuildWorldBossRewardsMessage(sampledata::SampleBossRewards(), "Hero01");
        EXPECT_EQ(m_pScene->OnPacketEvent(0, vRewards.data()), 1);
        sampledata::Bytes vStatus = sampledata::BuildWorldBossRankingMessage(sampledata::SampleBossFight(10, 3, 1));
        EXPECT_EQ(m_pScene->OnPacketEvent(0, vStatus.data()), 1);
        EXPECT_EQ(g_WorldBossWindowState.window->IsVisible(), 1);
        return *m_pScene;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

// The window at (512 - 260, 768 x 0.12) = (252, 92.16); the UI font height 12 gives rows of 22.
constexpr uint32_t kWindowX = 252, kWindowY = 92;

TEST_F(WorldBossGl, RankingTabOfAFightWithTheOwnRowThird) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Fight();
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // Left of the rank numbers (x + 16): row 0 at + 91 is even 0xFF25201A, row 1 odd 0xFF2A241D; the HP
    // fill 0xFFB83A2E over 64% of the bar at + (14, 56), the track 0xFF2E2822 beyond it; the own line's
    // background 0xFF4A3B24 at + 94 + 20 x 22 + 6 = 540; the window's fill 0xFF1E1A16 where rows 10..19 are hidden.
    const struct {
        uint32_t x, y, dw;
    } aPixels[] = {
        {kWindowX + 16, kWindowY + 91 + 11, 0xFF25201A},  {kWindowX + 16, kWindowY + 91 + 22 + 11, 0xFF2A241D},
        {kWindowX + 14 + 100, kWindowY + 60, 0xFFB83A2E}, {kWindowX + 14 + 400, kWindowY + 60, 0xFF2E2822},
        {kWindowX + 16, kWindowY + 540 + 11, 0xFF4A3B24}, {kWindowX + 240, kWindowY + 480, 0xFF1E1A16}};
    for (const auto& p : aPixels) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.dw, 2))
            << p.x << "," << p.y << " " << std::hex << picture.At(p.x, p.y);
    }
    EXPECT_TRUE(gltest::MatchesExpected("../social/world_boss_ranking", picture, 24, 300));
}

TEST_F(WorldBossGl, RewardsTabWithTheOwnGroupHighlighted) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Fight();
    r.OnWorldBossControl(62153);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // Group blocks from y 74: rank 1 (one line: 18 + 8 = 26), then 4 below it ranks 2 - 10, the own group
    // 0xFF3A2F20 two lines high (44) from 104 to 148, seen left of the labels at x + 16; the window's fill
    // between the blocks.
    const struct {
        uint32_t x, y, dw;
    } aPixels[] = {{kWindowX + 16, kWindowY + 74 + 20, 0xFF25201A},
                   {kWindowX + 16, kWindowY + 104 + 40, 0xFF3A2F20},
                   {kWindowX + 16, kWindowY + 102, 0xFF1E1A16},
                   {kWindowX + 16, kWindowY + 150, 0xFF1E1A16}};
    for (const auto& p : aPixels) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.dw, 2))
            << p.x << "," << p.y << " " << std::hex << picture.At(p.x, p.y);
    }
    EXPECT_TRUE(gltest::MatchesExpected("../social/world_boss_rewards", picture, 24, 300));
}

} // namespace
