// The real qel against the skill effect scenario (skill_fx.txt): after the field start the server's state opens
// the skill window on its Effects page; a click on skill cell 1 (its item in the bag) and one on "Put in" send
// 4025 operation 1, target 1, with the state's visit value (the server expects it), and the answer shows the
// success line. Design points (1024 x 768): the skill window at (287, 35), 227 x 420 (its own units scaled by
// 420 / 421 down), cell 1 at (59, 61) inside so its centre at (358, 108), "Put in" 72 x 18 at (24, 375) so its
// centre at (347, 418); the result line at (12, 357) inside, 205 x 16, in the success colour 0x8CD46A.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class SkillFxRun : public e2e::LoginRoadRun {};

TEST_F(SkillFxRun, TheServerOpensTheEffectsPageAndPutInCarriesTheVisitValue) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/skill_fx.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) +
            // the server's state (4024) opens the page with "Put in" (62202); the
            // answer to the put-in is the second 4024
            "wait message 4024\nwait shown 62202\nwait frames 2\n+300 key 0x2c\n+500 move 358 108\n+300 click 358 108\n"
            "+500 move 347 418\n+300 click 347 418\nwait message 4024\nwait frames 2\n+300 key 0x2c\n+500 close\n"
            "wait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 4025 met"), std::string::npos) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 4025"), 1u) << strRoad;

    e2e::Picture opened;
    e2e::Picture answered;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", answered));
    // The info area's fill 0x1E1A16 right of the buttons (184..218, 376..392 inside).
    EXPECT_GT(e2e::CountNearDesign(opened, 0x1E1A16, 6, 287 + 184, 35 + 376, 34, 16), 300u);
    // The result line is empty at the open and shows the success in green after the answer.
    EXPECT_EQ(e2e::CountNearDesign(opened, 0x8CD46A, 40, 287 + 12, 35 + 356, 205, 16), 0u);
    EXPECT_GT(e2e::CountNearDesign(answered, 0x8CD46A, 40, 287 + 12, 35 + 356, 205, 16), 20u);
}

} // namespace
