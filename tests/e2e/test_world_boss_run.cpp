// The real qel against the world boss scenario: the client's first ranking request, 3 s after the field
// start, starts a fight: the appearance is announced, the banner shows over the field while the own
// character is lifted; "View ranking" opens the window, which asks for the details (the reward list), and
// the Rewards tab shows the reward groups. Two screenshots: the banner, then the Rewards tab; the client
// stays until the scenario has sent the end of the fight and the wrong sizes.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The announcement's "View ranking" at ((1024 - 660) / 2 + 530, 8 + 8), 90 x 24; the window then at
// (1024 / 2 - 260, 768 x 0.12) = (252, 92), its Rewards tab at + (322, 5), 92 x 22.
// The clicks wait for their controls: the announcement's "View ranking" 62601, the window's Rewards tab 62153.
// The banner's shot waits for the fight's three events (4008), the Rewards tab's for the reward list (4083).
constexpr const char* kBossSteps = "wait shown 62601\n"
                                   "wait message 4008\n"
                                   "wait message 4008\n"
                                   "wait message 4008\n"
                                   "wait frames 2\n+1000 key 0x2c\n"
                                   "wait enabled 62601\n"
                                   "+300 click 757 28\n"
                                   "wait enabled 62153\n"
                                   "+300 click 620 108\n"
                                   "wait message 4083\n"
                                   "wait frames 2\n+300 key 0x2c\n"
                                   "wait message 261\n"
                                   "+500 close\n"
                                   "wait log Leave game requested\n+3500 close\n";

class WorldBossRun : public e2e::LoginRoadRun {};

TEST_F(WorldBossRun, TheClientFollowsAWorldBossFight) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/world_boss.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kBossSteps, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_NE(strRoad.find("expect 4009 met"), std::string::npos) << strRoad;
    e2e::Picture fight;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", fight));
    ASSERT_EQ(fight.uWidth, 1024u);
    // The banner's text colour 0xFFFFC040 in the band at 768 x 0.2, and no window yet.
    EXPECT_GT(e2e::CountNear(fight, 0xFFC040, 40, 0, 150, 1024, 70), 20u);
    EXPECT_NE(fight.At(252 + 240, 92 + 480) & 0xFFFFFFu, 0x1E1A16u) << std::hex << fight.At(492, 572);
    e2e::Picture rewards;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", rewards));
    // The window's fill where no group reaches, at + (240, 480); the first reward group's block at + (14, 74)
    // in 0xFF25201A (or the own group's 0xFF3A2F20), where the Ranking tab has its header line.
    EXPECT_EQ(rewards.At(252 + 240, 92 + 480) & 0xFFFFFFu, 0x1E1A16u) << std::hex << rewards.At(492, 572);
    const uint32_t uBlock = rewards.At(252 + 16, 92 + 74 + 6) & 0xFFFFFFu;
    EXPECT_TRUE(uBlock == 0x25201Au || uBlock == 0x3A2F20u) << std::hex << uBlock;
}

} // namespace
