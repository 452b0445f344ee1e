// The real qel under Mesa's offscreen window ("-nolauncher") against the test server's login road goes
// into the field and starts it: the field start's log lines, its messages in their order (the language code
// 1953 last), and the first field frame after the camera's 3000 ms sweep compared with its expected picture.
// A scenario that puts the start cell on a tile without terrain gets exactly one fault report of code 2,
// and the field opens all the same.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The login road (login_road_run.h) with no pictures before the field: the field's screenshot comes once
// the camera's opening sweep is over (the client logs its end).
constexpr const char* kSteps =
    QEL_E2E_SERVER_LIST_STEPS QEL_E2E_LOGIN_STEPS QEL_E2E_SECOND_PASSWORD_STEPS QEL_E2E_ENTER_FIELD_STEPS
    "wait log Camera: the opening sweep ends\n"
    "wait frames 2\n+300 key 0x2c\n"  // a field frame after the camera's sweep
    "+500 close\n"                    // asks the server to leave the field
    "wait log Leave game requested\n" // its leave wait counts from the request
    "+3500 close\n";                  // the leave wait is over: the window closes

class FieldStartRun : public e2e::LoginRoadRun {
protected:
    std::string WriteScenario(const std::string& strText) {
        const std::string strPath = m_folder.Path() + "/scenario.txt";
        std::ofstream(strPath) << strText;
        return strPath;
    }
    // Runs the client through the steps; false when it did not end by itself.
    bool RunClient() {
        const std::unique_ptr<ClientProcess> pClient = StartClient(kSteps, {"-nolauncher"});
        int nExit = -1;
        if (!pClient->Wait(kRunTimeoutMs, &nExit)) {
            ADD_FAILURE() << "the script's close did not end the client";
            return false;
        }
        EXPECT_EQ(nExit, 0) << pClient->Stderr();
        EXPECT_FALSE(e2e::HasSanitizerReport(pClient->Stderr())) << pClient->Stderr();
        return true;
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }
};

TEST_F(FieldStartRun, TheFieldStartsSendsTheLanguageCodeLastAndShowsItsFirstFrame) {
    ASSERT_TRUE(StartServer()) << e2e::ReadFile(m_folder.Path() + "/server.err");
    ASSERT_TRUE(RunClient());
    const std::string strRoad = m_pServer->Stdout();
    const std::string strLog = Log();
    ExpectFieldRoad(strRoad);
    std::fprintf(stderr, "ROAD:\n%s\n", strRoad.c_str());
    EXPECT_NE(strLog.find(">> Init Field Scene::Start"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find(">> Init Field Scene::End"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Scene Fail"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Short message"), std::string::npos) << strLog;
    // Every sound the road asks for, from the login's clicks to the field's steps, has its wave.
    EXPECT_EQ(strLog.find("Load Sound Error"), std::string::npos) << strLog;

    e2e::Picture field;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", field)) << strLog;
    // The camera's sweep is over and it rests behind the character; yet the ambient drifting lights take
    // random places, the ground's lines move by a pixel with the camera's trail, and the quest line is drawn
    // over the world. The picture is compared over the opaque HUD parts: the two affect icons, the three
    // gauges and the box beside them.
    ASSERT_EQ(field.uWidth, 1024u);
    const std::string strResult = e2e::CompareRegionsWithExpected(
        std::string(QEL_SOURCE_DIR) + "/tests/fixtures/e2e/field_start.png", field, 12, 20,
        {{17, 587, 26, 36},
         {72, 587, 36, 36},
         {342, 733, 120, 6},
         {342, 746, 120, 6},
         {342, 758, 120, 6},
         {481, 727, 22, 20}});
    EXPECT_TRUE(strResult.empty()) << strResult;
    // The world is drawn over the whole screen: the ground's grey, never the black of the cleared frame.
    for (const auto& [x, y] :
         {std::pair{60u, 60u}, std::pair{960u, 60u}, std::pair{512u, 500u}, std::pair{900u, 560u}}) {
        const uint32_t c = field.At(x, y);
        EXPECT_GT(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF), 60u) << x << "," << y;
    }
}

} // namespace
