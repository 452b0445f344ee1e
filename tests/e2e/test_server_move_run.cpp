// The real qel moved by the test server to its second instance (tools/testserver/scenarios/server_move.txt):
// in the field the channel list opens and closes, the server names server 2 while connected and closes the
// connection, and the client connects to the second instance, logs in with the move's texts and enters its
// field. Screenshots: the channel list window, and the field after the move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"
#include "sampledata/sample_server_move.h"

namespace {

constexpr int kRunTimeoutMs = 120000;

// Into the world as the field round does; the last click enters the world.
constexpr const char* kIntoTheWorld = e2e::kIntoTheFieldSteps;

class ServerMoveRun : public e2e::LoginRoadRun {
protected:
    // The road with the scenario, and the server list pointing server 2 at the second instance.
    bool StartMoveServer() {
        if (!StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/server_move.txt"})) {
            return false;
        }
        const std::string strOut = e2e::ReadFile(m_folder.Path() + "/server.out");
        const int nMain = PortAfter(strOut, "\nlistening on 127.0.0.1:");
        const int nSecond = PortAfter(strOut, "second instance listening on 127.0.0.1:");
        if (nMain <= 0 || nSecond <= 0) {
            return false;
        }
        WriteBytes(m_strGame + "/serverlist.bin", sampledata::BuildServerMoveServerList(nMain, nSecond));
        return true;
    }
    static int PortAfter(const std::string& strText, const std::string& strMark) {
        const size_t uAt = strText.find(strMark);
        return uAt == std::string::npos ? 0 : std::atoi(strText.c_str() + uAt + strMark.size());
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }
};

TEST_F(ServerMoveRun, TheClientMovesToTheSecondInstanceAndEntersItsField) {
    ASSERT_TRUE(StartMoveServer());
    // The channel list shows 2 s to 10 s after the field start (the first 1985); the move comes at 10 s, the
    // close at 19 s: the second shot waits for the second instance's field.
    const std::unique_ptr<e2e::ClientProcess> pClient = StartClient(
        std::string(kIntoTheWorld) + "wait message 1985\nwait frames 2\n+500 key 0x2c\n"
                                     "wait log >> Init Field Scene::End\nwait frames 2\n+1000 key 0x2c\n+1000 close\n"
                                     "wait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << Road();
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("sent 1322 of 80 bytes"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("closed the connection"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 525 met"), std::string::npos) << "the new hello and the 120-byte login" << strRoad;
    EXPECT_NE(strRoad.find("sent 266 of"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("sent 276 of"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 1953 met"), std::string::npos) << "the second field started" << strRoad;

    e2e::Picture channels;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", channels)) << Log();
    e2e::WritePng(m_folder.Path() + "/channels.png", channels);
    e2e::Picture moved;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", moved)) << Log();
    e2e::WritePng(m_folder.Path() + "/moved.png", moved);
    EXPECT_EQ(e2e::CountOf(Log(), ">> Init Field Scene::End"), 2u) << "the field of the second instance" << Log();
    // The channel window stands in the middle of the screen, left of the own character's name: its two rows
    // ("Aurora-1 (current)", "Aurora-2") are white text, gone once the window is hidden.
    EXPECT_GE(e2e::CountNear(channels, 0xF0F0F0, 15, 365, 276, 90, 28), 60u);
    EXPECT_LE(e2e::CountNear(moved, 0xF0F0F0, 15, 365, 276, 90, 28), 5u);
    // The HUD's bars are drawn the same before and after the move.
    const std::string strResult =
        e2e::CompareRegionsWithExpected(std::string(QEL_SOURCE_DIR) + "/tests/fixtures/e2e/server_move_field.png",
                                        moved, 12, 20, {{342, 733, 120, 6}, {342, 746, 120, 6}, {342, 758, 120, 6}});
    EXPECT_TRUE(strResult.empty()) << strResult;
    if (const char* szKeep = std::getenv("QEL_E2E_KEEP_PICTURES")) {
        e2e::WritePng(std::string(szKeep) + "/server_move_channels.png", channels);
        e2e::WritePng(std::string(szKeep) + "/server_move_field.png", moved);
    }
}

// The channel change steps, the recovery messages, the field state 22, the party to rejoin and every short
// form of the server move's messages: the client takes them all and stays in the field.
TEST_F(ServerMoveRun, TheChannelStepsAndTheRecoveryMessagesKeepTheClientInTheField) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/server_move_recovery.txt"}));
    const std::unique_ptr<e2e::ClientProcess> pClient = StartClient(
        std::string(kIntoTheWorld) +
            "wait message 261\nwait frames 2\n+300 key 0x2c\n+1000 close\nwait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << Road();
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("sent 2459 of 34 bytes"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 928 met"), std::string::npos) << strRoad;
    // Channel step 1 was not sent: the client never left for a reconnect.
    EXPECT_EQ(e2e::CountOf(Log(), ">> Init Field Scene::End"), 1u) << Log();
    const std::string strLog = Log();
    EXPECT_NE(strLog.find("Short message 1322:"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Short message 2459:"), std::string::npos) << strLog;
    EXPECT_EQ(pClient->Stdout().find("12345"), std::string::npos) << "the party password is never written out";
}

} // namespace
