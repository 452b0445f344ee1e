// The real qel against the wing workshop scenario (wing_workshop.txt): after the field start the server's
// skin data and wing state open the workshop on its Refine page; a click on "Refine +1" sends 4005
// operation 1 with the state's echo value (the server expects it), and the answer shows "Refine
// succeeded!" with the level raised. Design points (1024 x 768): the window at (512 - 300, 12 % of 768) =
// (212, 92), its "Refine +1" button 160 x 26 at (220, 360) inside, so its centre at (512, 465); the status
// line at (18, 398) inside, 572 x 16, in the success colour 0x8CD46A.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class WingWorkshopRun : public e2e::LoginRoadRun {};

TEST_F(WingWorkshopRun, TheServerOpensTheWorkshopAndRefinePlusOneCarriesTheEchoValue) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/wing_workshop.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) + "wait shown 62100\nwait frames 2\n+1000 key 0x2c\n+500 move 512 "
                                               "465\n+300 click 512 465\nwait frames 2\n+1500 key 0x2c\n"
                                               "+500 close\nwait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_NE(strRoad.find("expect 4005 met"), std::string::npos) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 4005"), 1u) << strRoad;

    e2e::Picture opened;
    e2e::Picture answered;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", answered));
    // The window's fill 0x1E1A16 over most of its empty lower right (430..590, 300..390 inside).
    EXPECT_GT(e2e::CountNearDesign(opened, 0x1E1A16, 6, 212 + 430, 92 + 300, 160, 50), 4000u);
    // The status line is empty at the open and shows the success in green after the answer.
    EXPECT_EQ(e2e::CountNearDesign(opened, 0x8CD46A, 40, 212 + 18, 92 + 398, 572, 16), 0u);
    EXPECT_GT(e2e::CountNearDesign(answered, 0x8CD46A, 40, 212 + 18, 92 + 398, 572, 16), 20u);
}

} // namespace
