// The real qel plays one blackjack round against tools/testserver/scenarios/casino_blackjack.txt: the
// table opens after the field start, Deal brings a soft 17, Hit an ace (soft 18), Stand the dealer's 19.
// Screenshots: 0 the open table, 1 the dealt hand, 2 the settled hand; kept as PNGs beside the test binary.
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
// The table sits at (1024 / 2 - 280, 768 x 0.1); Deal, Hit and Stand 402 lower, 108 apart, 100 x 26.
// Each click waits for its button: Deal 61530, Hit 61531, Stand 61532. Hit and Stand show only once the
// hand's cards are turned, so after each answer (3949) the wait for them waits for the cards too; the last
// shot waits for the settled hand in the client log.
constexpr const char* kRound = "wait enabled 61530\n"
                               "wait frames 2\n+1000 key 0x2c\n"
                               "+300 click 292 492\n"
                               "wait message 3949\n"
                               "wait enabled 61531\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+300 click 400 492\n"
                               "wait message 3949\n"
                               "wait enabled 61532\n"
                               "+300 click 508 492\n"
                               "wait log Blackjack: the hand is settled\n"
                               "wait frames 2\n+300 key 0x2c\n";
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kFelt = 0x1E5E3A;
constexpr uint32_t kCardFace = 0xFFFDF4;

class BlackjackRun : public e2e::LoginRoadRun {};

TEST_F(BlackjackRun, OneRoundDealHitStand) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_blackjack.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kRound + kLeave, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    // The short forms of the table's two messages, each dropped with its line.
    EXPECT_NE(strLog.find("Short message 3947: 67 bytes, needs 68"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Short message 3949: 179 bytes, needs 180"), std::string::npos) << strLog;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3948"), 3u) << "deal, hit and stand" << strRoad;

    size_t auFace[3] = {};
    for (int i = 0; i < 3; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        e2e::Picture shot;
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, shot)) << i << strLog;
        std::snprintf(szName, sizeof(szName), "blackjack_run_%d.png", i);
        e2e::WritePng(szName, shot);
        // The felt is 540 x 250; cards and texts cover part of it.
        EXPECT_GT(e2e::CountNear(shot, kFelt, 3), 60000u) << i;
        auFace[i] = e2e::CountNear(shot, kCardFace, 3);
    }
    EXPECT_LT(auFace[0], 500u) << "no card before the deal";
    // Two player cards and the dealer's nine (the back is blue), 70 x 95 each, 36 apart: some 12,000 texels.
    EXPECT_GT(auFace[1], 8000u);
    // The ace drawn and the dealer's king turned: some 8,000 more.
    EXPECT_GT(auFace[2], auFace[1] + 4000u);
}

} // namespace
