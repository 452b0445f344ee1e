// The real qel buys a player shop listing against the sales scenario: 'b' opens the shop on its
// all-listings tab, a click on the one listing asks to visit its shop, 'y' confirms, the visited shop's
// page comes, a second click asks to buy, 'y' confirms, and the server sees the purchase of that seller's
// listing (920).
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The shop window of the sample layout is at (40, 60); its sale grid's first row is 34 units high at
// (52, 130).
// The shot and each row click wait for the listing (14715), each 'y' for the confirm box (4617), the leave
// for the listing that answers the last 'y'.
constexpr const char* kBuySteps = "+300 text b\n"
                                  "wait message 14715\n"
                                  "wait frames 2\n+300 key 0x2c\n"
                                  "+300 click 200 147\n"
                                  "wait enabled 4617\n"
                                  "+300 text y\n"
                                  "wait message 14715\n"
                                  "+300 click 200 147\n"
                                  "wait enabled 4617\n"
                                  "+300 text y\n"
                                  "wait message 14715\n"
                                  "+500 close\n"
                                  "wait log Leave game requested\n+3500 close\n";

class PlayerShopSalesRun : public e2e::LoginRoadRun {};

TEST_F(PlayerShopSalesRun, AListingIsVisitedAndBought) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/player_shop_sales.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kBuySteps, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    const size_t uList = strRoad.find("message 2801");
    const size_t uVisit = strRoad.find("message 2802");
    const size_t uBuy = strRoad.find("message 920");
    ASSERT_NE(uList, std::string::npos) << strRoad;
    ASSERT_NE(uVisit, std::string::npos) << strRoad;
    ASSERT_NE(uBuy, std::string::npos) << strRoad;
    EXPECT_LT(uList, uVisit) << strRoad;
    EXPECT_LT(uVisit, uBuy) << strRoad;
    EXPECT_NE(strRoad.find("expect 920 met"), std::string::npos) << "the purchase names the visited seller\n"
                                                                 << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    EXPECT_EQ(shot.uWidth, 1024u);
}

} // namespace
