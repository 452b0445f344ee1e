// The real qel under Mesa's offscreen window, driven by a scripted input file against the scripted test
// server on the sample data, goes the whole road into the world: the server-select scene with its
// background, the login, four digits on the shuffled keypad and its confirmation, the first sample
// character picked and entered, and the enter-world message taking the client to the (still empty) field
// scene, which the client leaves and closes cleanly with nothing leaked. The screenshots of the
// server-select and character-select scenes match their expected pictures where they do not depend on
// the moment they are taken.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"
#include "testserver/sample_account.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 120000;

// Design points on the sample layouts (1024 x 768). The server-select clicks are the login run's. In
// character select the keypad (240 x 250) is centred at (392, 259): digit button i (50 x 26) has its
// middle at (427 + 56 (i mod 4), 312 + 34 (i / 4)) and confirm (70 x 26) at (437, 482); the list panel's
// enter button sits at (95, 623). Which digits the buttons show is random, and the road takes any four.
constexpr const char* kSteps =
    QEL_E2E_SERVER_LIST_STEPS "wait frames 2\n+300 key 0x2c\n" // the server-select scene with its background
    QEL_E2E_LOGIN_STEPS QEL_E2E_SECOND_PASSWORD_STEPS "wait frames 2\n+300 key 0x2c\n" // the character-select scene
    QEL_E2E_ENTER_FIELD_STEPS "wait frames 2\n+500 key 0x2c\n"                         // the field scene
                              "+1000 close\n"                   // asks the server to leave the field
                              "wait log Leave game requested\n" // its leave wait counts from the request
                              "+3500 close\n";                  // the leave wait is over: the window closes

using EnterWorldRun = e2e::LoginRoadRun;

TEST_F(EnterWorldRun, TheScriptedPlayerLogsInEntersTheSecondPasswordAndEntersTheWorld) {
    ASSERT_TRUE(StartServer()) << e2e::ReadFile(m_folder.Path() + "/server.err");
    const std::unique_ptr<ClientProcess> pClient = StartClient(kSteps);
    ClientProcess& client = *pClient;
    int nExit = -1;
    ASSERT_TRUE(client.Wait(kRunTimeoutMs, &nExit)) << "the script's close did not end the client";
    EXPECT_EQ(nExit, 0) << client.Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(client.Stderr())) << client.Stderr();

    // The road: the login, a second password of four digits accepted, the entry with slot 0.
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("login reply sent"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("second password accepted"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("before the second password was accepted"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_EQ(strLog.find("Short message"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Scene Fail"), std::string::npos) << strLog;
    // The field scene (id 30000) was made and became current: its constructor's line is in the log.
    EXPECT_NE(strLog.find(">> New Field Scene"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("qelpass1"), std::string::npos) << "the account password is never logged";

    // The server-select scene's background lives (its camera turns, its sky fades, its characters walk),
    // so, as in the login run, its picture is compared over the server panel only.
    e2e::Picture server;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", server)) << strLog;
    std::string strResult = e2e::CompareWithExpected(
        std::string(QEL_SOURCE_DIR) + "/tests/fixtures/scenes/select_server.png", server, 8, 1500,
        {{0, 0, 1024, 309}, {0, 609, 1024, 159}, {0, 309, 362, 300}, {662, 309, 362, 300}});
    EXPECT_TRUE(strResult.empty()) << strResult;
    e2e::Picture select;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", select)) << strLog;
    // Character select: the set and the list panel. The slot characters play their standing motion (and
    // their shadows with them), so what they show depends on the moment of the screenshot: their corner
    // of the set, down to the creation previews' feet, is left out, as is the frame-rate line.
    strResult = e2e::CompareWithExpected(std::string(QEL_SOURCE_DIR) + "/tests/fixtures/scenes/enter_world_select.png",
                                         select, 8, 200, {{400, 0, 460, 500}, {0, 744, 160, 24}});
    EXPECT_TRUE(strResult.empty()) << strResult;
    e2e::Picture field;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", field)) << strLog;
    EXPECT_EQ(field.uWidth, 1024u);
    // Character select shows its list panel (300 x 120 at (20, 600)) over the set. The field draws its world
    // and HUD under that place, so the field's picture is only taken.
    EXPECT_NE(select.At(170, 660) & 0xFFFFFF, select.At(600, 660) & 0xFFFFFF) << "the list panel";
}

} // namespace
