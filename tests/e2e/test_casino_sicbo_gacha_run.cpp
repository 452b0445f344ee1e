// The real qel at the Sic Bo table and the prize machine of the test server's scenario
// (casino_sicbo_gacha.txt): both open at the field start after their wrong-size forms, the capsule machine
// over the table. A single play and a multi-play there, each shown after its animation; then the claw
// machine the scenario opens is closed with Escape and one roll of Sic Bo on Big (the minimum amount, a
// triple 6 6 6). Render size 1024 x 768: the machine at (182, 76.8) with its Play buttons at (14, 350) and
// (168, 350), 146 x 32; the table at (232, 92.16) with Roll at (330, 400), 106 x 24.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class CasinoSicBoGachaRun : public e2e::LoginRoadRun {};

TEST_F(CasinoSicBoGachaRun, ASingleAndAMultiPlayThenOneRoll) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_sicbo_gacha.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) +
            // the machine (4026) with its Play buttons 62253 and 62390, each shot after its
            // animation's end in the log; Escape once the machine came back (the second 4026), the
            // table's Roll 61420, the shot once the dice show
            "wait message 4026\nwait enabled 62253\n+500 click 269 443\nwait log Gacha: the result shows\n"
            "wait frames 2\n+300 key 0x2c\nwait enabled 62390\n+600 click 423 443\nwait log Gacha: the result shows\n"
            "wait frames 2\n+300 key 0x2c\nwait message 4026\n+500 key 0x1b\nwait enabled 61420\n+800 click 615 504\n"
            "wait log Sic Bo: the dice show\nwait frames 2\n+300 key 0x2c\n+500 close\nwait log Leave game "
            "requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_EQ(e2e::CountOf(strRoad, "message 4027"), 2u) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3942"), 1u) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    // After the single play: the capsule machine's last frame (the glass globe) and the gold highlight.
    e2e::Picture single;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", single)) << strLog;
    EXPECT_GT(e2e::CountNear(single, 0xBFD8E8, 6), 20000u) << strLog;
    EXPECT_GT(e2e::CountNear(single, 0xF0C878, 6), 100u) << strLog;
    // After the multi-play: the rare prize's frame among the ten cells.
    e2e::Picture multi;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", multi)) << strLog;
    EXPECT_GT(e2e::CountNear(multi, 0x6A4A18, 4), 100u) << strLog;
    // With the machine closed, the table's green tray and the three sixes from the sample pictures.
    e2e::Picture table;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", table)) << strLog;
    EXPECT_GT(e2e::CountNear(table, 0x1E5E3A, 6), 20000u) << strLog;
    EXPECT_EQ(e2e::CountNear(table, 0xBFD8E8, 6), 0u) << strLog;
    EXPECT_GT(e2e::CountNear(table, 0x181818, 10), 200u) << strLog;
}

} // namespace
