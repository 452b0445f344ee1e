// The real qel opens the Activity Center with F9 against its scenario: the state comes on the opening's
// request, the commands list is asked page by page (page 2 after page 1 was answered), and a screenshot
// is taken with the window open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// F9 (0x78) once the camera's opening sweep is over (the client logs its end). The shot waits for the window
// (61950) and for its paged lists, up to the request of the commands' page 2.
constexpr const char* kActivitySteps = "wait log Camera: the opening sweep ends\n"
                                       "+300 key 0x78\n"
                                       "wait shown 61950\n"
                                       "wait log ActivityCenter: sent op 7 arg 1 arg2 2\n"
                                       "wait frames 2\n+500 key 0x2c\n"
                                       "+2500 close\n"
                                       "wait log Leave game requested\n+3500 close\n";

class ActivityCenterRun : public e2e::LoginRoadRun {};

TEST_F(ActivityCenterRun, F9OpensTheCenterAndItsListsArrivePaged) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/activity_center.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kActivitySteps, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("message 3990"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 3990 met"), std::string::npos) << "page 2 of the commands was asked\n" << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_NE(strLog.find("ActivityCenter: sent op 7 arg 1 arg2 2"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("ActivityCenter: render tab 1"), std::string::npos) << strLog;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    ASSERT_EQ(shot.uWidth, 1024u);
    ASSERT_EQ(shot.uHeight, 768u);
    // The window is centred, (182, 154) to (842, 614): its outer frame line and its title bar's fill.
    EXPECT_EQ(shot.At(482, 154) & 0xFFFFFFu, 0x7A5E36u) << std::hex << shot.At(482, 154);
    EXPECT_EQ(shot.At(582, 169) & 0xFFFFFFu, 0x28221Bu) << std::hex << shot.At(582, 169);
    // The mission waiting to be collected puts the red badge (picture 813) at the HUD launcher's top right:
    // the launcher at x = 1024 - 137 - 2 - 40 - 4 = 841, y 36; the badge at (841 + 40 - 10, 32), 12 x 12.
    const uint32_t uBadge = shot.At(877, 38);
    EXPECT_GT((uBadge >> 16) & 0xFF, 0xB0u) << std::hex << uBadge;
    EXPECT_LT((uBadge >> 8) & 0xFF, 0x60u) << std::hex << uBadge;
    if (const char* szKeep = std::getenv("QEL_E2E_KEEP_PICTURES")) {
        e2e::WritePng(std::string(szKeep) + "/activity_center_open.png", shot);
    }
}

} // namespace
