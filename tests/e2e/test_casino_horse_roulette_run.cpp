// The real qel plays two roulette rounds and one horse race against
// tools/testserver/scenarios/casino_horse_roulette.txt: both tables open after the field start (the
// roulette window over the race); a chip on Red spins to 32 and a chip on 0 to 0; the roulette closed, a
// bet on horse 3 brings the reply, the race and the finish. Screenshots: 0 after the red round, 1 after the
// zero round, 2 racing, 3 finished; kept as PNGs beside the test binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 150000;
// The roulette window sits at ((1024 - 636) / 2, 768 x 0.1) = (194, 77): Red at (376, 153) 60 x 24, zero
// at (220, 32) 30 x 92, Clear at (220, 404), Spin at (418, 404) and Close at (526, 404), 100 x 26. The race
// window at ((1024 - 620) / 2, 768 x 0.08) = (202, 61): horse 3's Bet at (540, 326), 70 x 20.
// The clicks wait for the roulette window 61460, then for the race window 61710 once the roulette is closed;
// each spin's shot for the ball's rest in the client log. The race's shots wait for the race states (3962)
// that answer the bet: the bet taken, the race (the racing shot) and the finish (the finished shot); the two
// spin results (3946) are used up before, so only the states after the bet count.
constexpr const char* kRound = "wait shown 61460\n"
                               "+1000 click 600 242\n"
                               "+300 click 662 494\n"
                               "wait log Roulette: the ball rests\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+500 click 464 494\n"
                               "+300 click 429 155\n"
                               "+300 click 662 494\n"
                               "wait log Roulette: the ball rests\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "wait message 3946\n"
                               "wait message 3946\n"
                               "+500 click 770 494\n"
                               "wait hidden 61460\n"
                               "wait shown 61710\n"
                               "+800 click 777 397\n"
                               "wait message 3962\n"
                               "wait message 3962\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "wait message 3962\n"
                               "wait frames 2\n+300 key 0x2c\n";
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kStripeEven = 0x468A42;
constexpr uint32_t kStripeOdd = 0x3E7A3A;
constexpr uint32_t kWheelHub = 0xC8A040;
constexpr uint32_t kGreenNumber = 0x60E090;
constexpr uint32_t kRedNumber = 0xFF6060;

class HorseRouletteRun : public e2e::LoginRoadRun {};

TEST_F(HorseRouletteRun, TwoSpinsAndOneRace) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_horse_roulette.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kRound + kLeave, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    // The short forms of the three rows, each dropped with its line.
    EXPECT_NE(strLog.find("Short message 3962: 359 bytes, needs 360"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Short message 3944: 75 bytes, needs 76"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Short message 3946: 43 bytes, needs 44"), std::string::npos) << strLog;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3963"), 1u) << "one bet" << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3945"), 2u) << "two spins" << strRoad;

    e2e::Picture aShots[4];
    for (int i = 0; i < 4; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "horse_roulette_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // Each round's number in its colour, with the wheel's hub beside it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(e2e::CountNear(aShots[i], kWheelHub, 4), 400u) << i;
    }
    EXPECT_GT(e2e::CountNear(aShots[0], kRedNumber, 30), 20u);
    EXPECT_GT(e2e::CountNear(aShots[1], kGreenNumber, 30), 20u);
    // The roulette closed: the track's six stripes of 600 x 31, partly under the horses.
    for (int i = 2; i < 4; ++i) {
        EXPECT_GT(e2e::CountNear(aShots[i], kStripeEven, 3) + e2e::CountNear(aShots[i], kStripeOdd, 3), 60000u) << i;
        EXPECT_LT(e2e::CountNear(aShots[i], kWheelHub, 4), 100u) << i;
    }
}

} // namespace
