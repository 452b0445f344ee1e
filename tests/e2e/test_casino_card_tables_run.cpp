// The real qel plays one baccarat round and one Hi-Lo hand against tools/testserver/scenarios/
// casino_baccarat.txt and casino_hilo.txt: each table opens after the field start (its short forms
// dropped with their log lines); baccarat takes a chip on Player and deals a third player card; Hi-Lo
// deals, guesses higher and collects. Screenshots are kept as PNGs beside the test binary.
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
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kFelt = 0x1E5E3A;
constexpr uint32_t kCardFace = 0xFFFDF4;

class CardTablesRun : public e2e::LoginRoadRun {
protected:
    // Screenshot i as a picture, kept as "<stem>_<i>.png".
    void Shot(int i, const char* szStem, e2e::Picture& shot) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, shot)) << i;
        std::snprintf(szName, sizeof(szName), "%s_%d.png", szStem, i);
        e2e::WritePng(szName, shot);
    }
};

// The tables sit at (1024 / 2 - 280, 768 x 0.1). Baccarat: the Player spot at (10, 188), 104 x 44;
// Deal at (342, 404), 100 x 26.
// The clicks wait for the table's Deal 61620, the settled shot for the hand's end in the client log.
constexpr const char* kBaccaratRound = "wait enabled 61620\n"
                                       "wait frames 2\n+1000 key 0x2c\n"
                                       "+300 click 294 287\n"
                                       "+600 click 624 494\n"
                                       "wait log Baccarat: the hand is settled\n"
                                       "wait frames 2\n+300 key 0x2c\n";

TEST_F(CardTablesRun, BaccaratOneRoundWithAThirdPlayerCard) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_baccarat.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kBaccaratRound + kLeave, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_NE(strLog.find("Short message 3956: 95 bytes, needs 96"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Short message 3958: 111 bytes, needs 112"), std::string::npos) << strLog;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3957"), 1u) << "one deal" << strRoad;

    e2e::Picture open;
    e2e::Picture settled;
    Shot(0, "baccarat_run", open);
    Shot(1, "baccarat_run", settled);
    // The felt is 540 x 150; cards and texts cover part of it.
    EXPECT_GT(e2e::CountNear(open, kFelt, 3), 50000u);
    EXPECT_LT(e2e::CountNear(open, kCardFace, 3), 500u) << "no card before the deal";
    // Five cards of 70 x 95 (the player's three overlap by 10 columns each): some 25,000 face texels.
    EXPECT_GT(e2e::CountNear(settled, kCardFace, 3), 15000u);
}

// Hi-Lo: Deal, Higher and Collect at (10 + 108 i, 402), 100 x 26.
// The clicks wait for Deal 61670, Higher 61671 and Collect 61673, each after the result of the step before
// shows (the client log says so); the shots wait for their step's result.
constexpr const char* kHiLoHand = "wait enabled 61670\n"
                                  "wait frames 2\n+1000 key 0x2c\n"
                                  "+300 click 292 492\n"
                                  "wait log Hi-Lo: the step's result shows\n"
                                  "wait enabled 61671\n"
                                  "+300 click 400 492\n"
                                  "wait log Hi-Lo: the step's result shows\n"
                                  "wait frames 2\n+300 key 0x2c\n"
                                  "wait enabled 61673\n"
                                  "+300 click 616 492\n"
                                  "wait log Hi-Lo: the step's result shows\n"
                                  "wait frames 2\n+300 key 0x2c\n";

TEST_F(CardTablesRun, HiLoDealHigherCollect) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_hilo.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kHiLoHand + kLeave, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_NE(strLog.find("Short message 3959: 67 bytes, needs 68"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Short message 3961: 159 bytes, needs 160"), std::string::npos) << strLog;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3960"), 3u) << "deal, higher and collect" << strRoad;

    e2e::Picture aShots[3];
    for (int i = 0; i < 3; ++i) {
        Shot(i, "hilo_run", aShots[i]);
        EXPECT_GT(e2e::CountNear(aShots[i], kFelt, 3), 50000u) << i;
    }
    EXPECT_LT(e2e::CountNear(aShots[0], kCardFace, 3), 500u) << "no card before the deal";
    // Two cards 36 apart, the second over the first: some 9,000 face texels; they stay after the collect.
    EXPECT_GT(e2e::CountNear(aShots[1], kCardFace, 3), 6000u);
    EXPECT_GT(e2e::CountNear(aShots[2], kCardFace, 3), 6000u);
}

} // namespace
