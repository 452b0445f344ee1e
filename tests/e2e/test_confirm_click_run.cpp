// The real qel's timed logout against the confirm box's scenario: the system menu's logout button sends
// the leave message at once and the logout request (533) once the timed commands' five seconds have passed.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// Into the world as the field round's runs go (the last step enters the world).
constexpr const char* kIntoTheWorld = e2e::kIntoTheFieldSteps;

class ConfirmClickRun : public e2e::LoginRoadRun {};

// The system menu's button right of the HUD bar opens the menu (centred, 320 x 240 at 352, 264); its
// second button (80, 80 inside, 160 x 34) is the logout.
TEST_F(ConfirmClickRun, TheLogoutRequestFollowsTheLeaveMessageAfterFiveSeconds) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/confirm_click.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        // the menu's HUD button 65796, the menu's logout button 65881
        StartClient(
            std::string(kIntoTheWorld) +
                "wait enabled 65796\n+300 click 785 725\nwait enabled 65881\n"
                "+300 click 512 361\nwait message 261\n+500 close\nwait log Leave game requested\n+3500 close\n",
            {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 533 met"), std::string::npos) << strRoad;
    // One logout request, after the leave message that started its countdown.
    const size_t uLeave = strRoad.find("message 942");
    const size_t uLogout = strRoad.find("message 533");
    ASSERT_NE(uLeave, std::string::npos) << strRoad;
    ASSERT_NE(uLogout, std::string::npos) << strRoad;
    EXPECT_LT(uLeave, uLogout) << strRoad;
    EXPECT_EQ(strRoad.find("message 533", uLogout + 1), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
}

} // namespace
