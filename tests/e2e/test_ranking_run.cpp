// The real qel opens the ranking panel with its HUD button against the rankings scenario: the level
// board's first page fills the rows, ">" asks for page 2, and the panel is captured filled.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The HUD ranking button at (800, 714), 22 x 22. The ranking window at ((1024 - 640) / 2, 768 x 0.1) =
// (192, 76.8): ">" at + (570, 450), 60 x 22.
// The click waits for the HUD button (657897), the page click for the panel (62800) with its first page
// (1320), the shot for page 2's answer (the second 1320).
constexpr const char* kSteps = "wait enabled 657897\n"
                               "+300 click 811 725\n"
                               "wait shown 62800\n"
                               "wait message 1320\n"
                               "+500 click 792 538\n"
                               "wait message 1320\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+2500 close\n"
                               "wait log Leave game requested\n+3500 close\n";

class RankingRun : public e2e::LoginRoadRun {};

TEST_F(RankingRun, TheHudButtonShowsTheLevelRankingAndItsNextPage) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/rankings.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kSteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_GE(e2e::CountOf(strRoad, "message 1320"), 2u) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    ASSERT_EQ(shot.uWidth, 1024u);
    // Page 2 (positions 11..20): row 0's background between the position and the name, 0x25201A (position
    // 11 is odd), row 1's 0x2A241D; the window's fill below the rows, 0x1E1A16.
    EXPECT_EQ(shot.At(240, 77 + 124 + 16) & 0xFFFFFFu, 0x25201Au) << std::hex << shot.At(240, 217);
    EXPECT_EQ(shot.At(240, 77 + 156 + 16) & 0xFFFFFFu, 0x2A241Du) << std::hex << shot.At(240, 249);
    EXPECT_EQ(shot.At(492, 77 + 447) & 0xFFFFFFu, 0x1E1A16u) << std::hex << shot.At(492, 524);
}

} // namespace
