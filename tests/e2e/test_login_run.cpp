// The real qel under Mesa's offscreen window, driven by a scripted input file, logs in against the scripted
// test server on the sample data: the screenshot of the server-select scene matches its expected picture,
// a server row and a channel row lead to the login panel, the account and password go out in the login
// request, the server's login reply takes the client to character select, and the client closes cleanly.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"
#include "testserver/sample_account.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The design points the script clicks on the sample layout (1024 x 768): the server panel sits centred and
// 75 down at (362, 309); its server list at (372, 339) and its channel list at (519, 339), rows 25 high; the
// login panel is centred at (352, 284) with the account and password inputs at (462, 332) and (462, 372).
constexpr const char* kSteps =
    QEL_E2E_SERVER_LIST_STEPS "wait frames 2\n+300 key 0x2c\n" // a screenshot of the server list
    QEL_E2E_LOGIN_STEPS "wait scene 5 60000\n"                 // the login reply took the client to character select
                              "wait shown 66432\n"
                              "wait frames 2\n+300 key 0x2c\n" // a screenshot after the login reply
                              "+1000 close\n";

using LoginRun = e2e::LoginRoadRun;

TEST_F(LoginRun, TheScriptedPlayerSeesTheServerListAndLogsIn) {
    ASSERT_TRUE(StartServer()) << e2e::ReadFile(m_folder.Path() + "/server.err");
    const std::unique_ptr<ClientProcess> pClient = StartClient(kSteps);
    ClientProcess& client = *pClient;
    int nExit = -1;
    ASSERT_TRUE(client.Wait(kRunTimeoutMs, &nExit)) << "the script's close did not end the client";
    EXPECT_EQ(nExit, 0) << client.Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(client.Stderr())) << client.Stderr();

    // The road: one hello, the sample account's login request without a fault, the state, the reply.
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("hello ok on connection 1"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find(std::string("login request: account ") + testserver::kSampleAccount + ", kind 1"),
              std::string::npos)
        << strRoad;
    EXPECT_NE(strRoad.find("auto-reconnect state 0"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("login reply sent"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(client.Stdout().find("Servidor que conectara: \"127.0.0.1\""), std::string::npos) << client.Stdout();
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_EQ(strLog.find("Short message"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Initialize Scene Fail"), std::string::npos) << strLog;

    // The server-select scene as the player saw it.
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot)) << strLog;
    ASSERT_EQ(shot.uWidth, 1024u);
    ASSERT_EQ(shot.uHeight, 768u);
    // Worked out by hand: the title's letters are opaque texels 0xF0D890 drawn with colour 0xFFFFFFFF; the
    // left half's "Q" starts 8 + 2 x 72 = 152 texels before its right edge, its top row (0x0E: columns 1 to 3)
    // at y 10 + 20 + 22 = 52.
    EXPECT_EQ(shot.At(256 + 256 - 152 + 12 * 2 + 6, 52 + 6) & 0xFFFFFF, 0xF0D890u);
    // Inside the server panel between its lists: the fill 0x101828 at alpha 0xD0 over the background sky,
    // whose colour on that row is the one just left of the panel: each channel is
    // fill x 0xD0 / 0xFF + sky x 0x2F / 0xFF (within 2).
    const uint32_t uInside = shot.At(362 + 148, 309 + 250);
    const uint32_t uSky = shot.At(340, 309 + 250);
    for (int nShift : {16, 8, 0}) {
        const int nFill = static_cast<int>((0x101828u >> nShift) & 0xFF);
        const int nBack = static_cast<int>((uSky >> nShift) & 0xFF);
        EXPECT_NEAR(static_cast<int>((uInside >> nShift) & 0xFF), (nFill * 0xD0 + nBack * 0x2F) / 0xFF, 2) << nShift;
    }
    // After the login reply the client is in character select: the server-select scene's windows are gone.
    e2e::Picture after;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", after)) << strLog;
    // (The character-select set is drawn behind, so the pixels are compared with the server select's.)
    EXPECT_NE(after.At(362 + 148, 309 + 250) & 0xFFFFFF, uInside & 0xFFFFFF) << "the server panel";
    EXPECT_NE(after.At(256 + 256 - 152 + 12 * 2 + 6, 52 + 6) & 0xFFFFFF, 0xF0D890u) << "the title";
    // The background lives (its camera turns, its sky fades, its characters walk), so what it shows depends
    // on the moment of the screenshot and on how fast the machine runs the frames: the picture is compared
    // only over the server panel (300 x 300 at (362, 309)); the title and the background are checked by the
    // worked-out pixels above.
    const std::string strResult = e2e::CompareWithExpected(
        std::string(QEL_SOURCE_DIR) + "/tests/fixtures/scenes/select_server.png", shot, 8, 1500,
        {{0, 0, 1024, 309}, {0, 609, 1024, 159}, {0, 309, 362, 300}, {662, 309, 362, 300}});
    EXPECT_TRUE(strResult.empty()) << strResult;
}

} // namespace
