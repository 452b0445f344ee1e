// The real qel opens the blackjack table from tools/testserver/scenarios/casino_rules_blackjack.txt, shows
// its rules (the table's own limits), closes them and asks for the gambling ranking with the table's
// Ranking button; the reply opens the ranking window. Screenshots: 0 the open table, 1 the rules window,
// 2 the ranking window; kept as PNGs beside the test binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 120000;
// The table sits at (1024 / 2 - 280, 768 x 0.1): Rules at (386, 6), Ranking at (470, 6), both 80 x 22.
// The rules window sits at (232, 768 x 0.12); its Close at (450, 364), 100 x 24.
// The clicks wait for their windows: the table 61520 with its Ranking button 61535, the rules window 61760
// with its Close 61761.
constexpr const char* kSteps = "wait enabled 61535\n"
                               "wait frames 2\n+1000 key 0x2c\n"
                               "+300 click 658 94\n"
                               "wait enabled 61761\n"
                               "wait frames 2\n+500 key 0x2c\n"
                               "+300 click 732 468\n"
                               "wait hidden 61760\n"
                               "+300 click 742 94\n"
                               "wait shown 61250\n"
                               "wait frames 2\n+500 key 0x2c\n";
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kFelt = 0x1E5E3A;
constexpr uint32_t kRulesBody = 0x1E1A16;
constexpr uint32_t kFirstPlace = 0xFFD700;

class CasinoRulesRun : public e2e::LoginRoadRun {};

TEST_F(CasinoRulesRun, RulesThenRankingFromTheBlackjackTable) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_rules_blackjack.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kSteps + kLeave, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3936"), 1u) << "one ranking request" << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3948"), 0u) << "no blackjack action" << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    e2e::Picture aShots[3];
    for (int i = 0; i < 3; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "casino_rules_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // The table's felt (540 x 250 at (242, 109)) shows before the rules, under the rules window while it is
    // shown, and again (left of the ranking window) after it closed.
    const size_t uFeltOpen = e2e::CountNear(aShots[0], kFelt, 3, 242, 109, 540, 250);
    EXPECT_GT(uFeltOpen, 100000u);
    EXPECT_LT(e2e::CountNear(aShots[1], kFelt, 3, 242, 109, 540, 250), uFeltOpen / 4);
    EXPECT_GT(e2e::CountNear(aShots[1], kRulesBody, 3, 232, 122, 560, 366), 150000u);
    EXPECT_GT(e2e::CountNear(aShots[2], kFelt, 3, 242, 109, 40, 250), 5000u);
    // The ranking window (460 x 420 at (282, 107)): the first row (y 128) in gold, its rank and name.
    EXPECT_EQ(e2e::CountNear(aShots[1], kFirstPlace, 40, 282, 234, 460, 20), 0u);
    EXPECT_GT(e2e::CountNear(aShots[2], kFirstPlace, 40, 282, 234, 460, 20), 20u);
}

} // namespace
