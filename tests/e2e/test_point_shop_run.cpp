// The real qel buys from the point shop against the point shop scenario: the menu's point shop button
// opens the window on its home page (4020), the Consumables tab asks for its three pages one after
// another (2803), Buy asks for confirmation, 'y' sends the purchase (3843) of the first item, the server
// answers the new balance (945), and a screenshot shows the window with it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The menu button of the sample layout is at (980, 414), 36 x 20. The window (760 x 480) is centred at
// (132, 61): the Consumables tab at + (146, 36), 64 x 24; Buy at + (506, 434), 234 x 28.
// The menu entry 657888, the window 62430 with its home page (4020), the Consumables tab 62434, its third
// page's answer (the third 4021 after the home page), Buy 62445, the confirm box 4617, the new balance (945).
constexpr const char* kBuySteps = "wait enabled 657888\n"
                                  "+300 click 998 424\n"
                                  "wait message 4020\n"
                                  "wait enabled 62434\n"
                                  "+300 click 310 109\n"
                                  "wait message 4021\n"
                                  "wait message 4021\n"
                                  "wait message 4021\n"
                                  "wait enabled 62445\n"
                                  "+300 click 755 510\n"
                                  "wait enabled 4617\n"
                                  "+300 text y\n"
                                  "wait message 945\n"
                                  "wait frames 2\n+300 key 0x2c\n"
                                  "+1500 close\n"
                                  "wait log Leave game requested\n+3500 close\n";

class PointShopRun : public e2e::LoginRoadRun {};

TEST_F(PointShopRun, ACategoryIsBrowsedAndAnItemBought) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/point_shop.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kBuySteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    const size_t uHome = strRoad.find("message 4020");
    const size_t uPages = strRoad.find("message 2803");
    const size_t uBuy = strRoad.find("message 3843");
    ASSERT_NE(uHome, std::string::npos) << strRoad;
    ASSERT_NE(uPages, std::string::npos) << strRoad;
    ASSERT_NE(uBuy, std::string::npos) << strRoad;
    EXPECT_LT(uHome, uPages) << strRoad;
    EXPECT_LT(uPages, uBuy) << strRoad;
    EXPECT_NE(strRoad.find("expect 3843 met"), std::string::npos) << "the purchase of Consumables slot 0\n" << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    ASSERT_EQ(shot.uWidth, 1024u);
    // The window's fill left of the first cell and the gold frame of the selected first cell.
    EXPECT_EQ(shot.At(136, 362) & 0xFFFFFF, 0x1E1A16u) << std::hex << shot.At(136, 362);
    EXPECT_EQ(shot.At(141, 200) & 0xFFFFFF, 0xF0C878u) << std::hex << shot.At(141, 200);
}

} // namespace
