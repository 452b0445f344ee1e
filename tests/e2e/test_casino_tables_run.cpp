// The real qel at the two casino tables of the test server's scenario (casino_ttz_slot.txt): both open at the
// field start after their short forms, Tui Tong Zi above; one deal there (the minimum bet, a win), then that
// table closed and one spin of the slot machine (the minimum stake, three Sevens). Render size 1024 x 768:
// Tui Tong Zi at (302, 138.24) with Deal at (90, 288) and Close at (230, 288) inside it; the slot machine at
// (264.5, 92.16), its Spin button at (68, 311).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class CasinoTablesRun : public e2e::LoginRoadRun {};

TEST_F(CasinoTablesRun, OneDealThenOneSpin) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_ttz_slot.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) +
                        // Tui Tong Zi's window 61100 first, its shot after the deal's answer (3906); the slot
                        // machine's 61150 once it is closed, its shot once the reels stop (the client log)
                        "wait shown 61100\n+1000 click 442 440\nwait message 3906\nwait frames 2\n+1500 key 0x2c\n"
                        "+600 click 582 440\nwait hidden 61100\nwait shown 61150\n+600 click 377 415\n"
                        "wait log Slot machine: the reels stop\nwait frames 2\n+300 key 0x2c\n+500 close\n"
                        "wait log Leave game requested\n+3500 close\n",
                    {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3921"), 1u) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3905"), 1u) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    // Tui Tong Zi after the deal: its felt, the dealt tiles' dots and the white dragon's frame.
    e2e::Picture table;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", table)) << strLog;
    EXPECT_GT(e2e::CountNear(table, 0x1F5C3A, 6), 20000u) << strLog;
    EXPECT_GT(e2e::CountNear(table, 0x203080, 6), 100u) << strLog;
    EXPECT_GT(e2e::CountNear(table, 0x2050C0, 6), 100u) << strLog;
    // With Tui Tong Zi closed, the slot machine's stopped reels: three Sevens from the sample pictures.
    e2e::Picture slot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", slot)) << strLog;
    EXPECT_GT(e2e::CountNear(slot, 0xC81010, 6), 600u) << strLog;
    EXPECT_EQ(e2e::CountNear(slot, 0x1F5C3A, 6), 0u) << strLog;
}

} // namespace
