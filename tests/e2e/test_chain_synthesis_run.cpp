// The real qel fills and sends a synthesis and runs a chain against tools/testserver/scenarios/
// mercenary_dolls.txt: F12 opens the window, the Synthesis tab, four clicks on the first candidate fill the
// slots, "Synthesize" sends 4091 action 12 and the server's shiny success shows its notice; then one click
// puts the main doll in, "Chain", "5 tries" and "Start" run five tries, the last refused once as too fast,
// which the server expects to be retried with other materials within 3 s, to "Stopped: all tries done.".
// Screenshots: 0 the filled slots, 1 the success notice, 2 the chain setup, 3 the finished chain; kept as
// PNGs beside the test binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 120000;
// The window stands at (162, 69) of the design: the Synthesis tab (495, 36, 92 x 24), the first candidate's
// cell (20, 124, 48 x 72), "Synthesize" (556, 398, 118 x 36), "Chain" (556, 368, 118 x 24), the setup's
// "5 tries" (254, 168, 74 x 24) and "Start" (452, 406, 120 x 28).
// F12 waits for the companions' state (4088), the tab for the window's list (4084); the success shot for
// the synthesis's answer (4084), the last shot for the chain's stop in the client log.
constexpr const char* kChainSteps = "wait message 4088\n"
                                    "+300 key f12\n"
                                    "wait enabled 62950\n"
                                    "wait message 4084\n"
                                    "+500 move 703 117\n"
                                    "+300 click 703 117\n"
                                    "+800 move 206 229\n"
                                    "+300 click 206 229\n"
                                    "+700 click 206 229\n"
                                    "+700 click 206 229\n"
                                    "+700 click 206 229\n"
                                    "wait frames 2\n+800 key 0x2c\n"
                                    "+500 move 777 485\n"
                                    "+300 click 777 485\n"
                                    "wait message 4084\n"
                                    "wait frames 2\n+300 key 0x2c\n"
                                    "+500 move 206 229\n"
                                    "+300 click 206 229\n"
                                    "+500 move 777 449\n"
                                    "+300 click 777 449\n"
                                    "+800 move 453 249\n"
                                    "+300 click 453 249\n"
                                    "wait frames 2\n+800 key 0x2c\n"
                                    "+500 move 674 489\n"
                                    "+300 click 674 489\n"
                                    "wait log Chain synthesis stopped\n"
                                    "wait frames 2\n+300 key 0x2c\n"
                                    "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kFrameBorder = 0xB08A4A;
constexpr uint32_t kGold = 0xF0C878;
constexpr uint32_t kGreen = 0x8CD46A;

class ChainSynthesisRun : public e2e::LoginRoadRun {};

TEST_F(ChainSynthesisRun, ASynthesisAndAChainOfFiveTriesRunToTheirStop) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_dolls.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kChainSteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << "the client did not close by itself";
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    e2e::Picture aShots[4];
    for (int i = 0; i < 4; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "chain_synthesis_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // The success notice at (14, 544) of the window, green, only after the reply.
    EXPECT_LT(e2e::CountNearDesign(aShots[0], kGreen, 10, 176, 613, 500, 16), 5u);
    EXPECT_GT(e2e::CountNearDesign(aShots[1], kGreen, 10, 176, 613, 500, 16), 20u);
    // The overlay frame's top border (110, 70, 480 wide) over the page: on the setup and the progress.
    EXPECT_LT(e2e::CountNearDesign(aShots[1], kFrameBorder, 10, 280, 137, 460, 5), 100u);
    EXPECT_GT(e2e::CountNearDesign(aShots[2], kFrameBorder, 10, 280, 137, 460, 5), 400u);
    EXPECT_GT(e2e::CountNearDesign(aShots[3], kFrameBorder, 10, 280, 137, 460, 5), 400u);
    // The stop reason at (128, 366), gold for "all tries done", is there only when the chain has finished.
    EXPECT_LT(e2e::CountNearDesign(aShots[2], kGold, 10, 290, 435, 444, 16), 5u);
    EXPECT_GT(e2e::CountNearDesign(aShots[3], kGold, 10, 290, 435, 444, 16), 20u);
}

} // namespace
