// The real qel types in the field's chat input against the test server's echo partner
// (tools/testserver/scenarios/chat_line_echo.txt): a plain line goes out as 819 and comes back from "Echo",
// a whisper to "Friend" goes out as 820 and Friend answers; the screenshot shows the chat list's rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

constexpr const char* kIntoTheWorld = e2e::kIntoTheFieldSteps;
// The chat input of the sample layout sits at (12, 746), 240 x 16: a click gives it the focus. The first
// click waits for the field at rest (the camera's opening sweep over, which the client logs), the second
// for the echo of the first line (820), the shot for Friend's answer to the whisper (820).
constexpr const char* kChat = "wait log Camera: the opening sweep ends\n"
                              "+300 click 100 754\n"
                              "+300 text hello everyone\n"
                              "+200 key enter\n"
                              "wait message 820\n"
                              "+300 click 100 754\n"
                              "+300 text /Friend are you there\n"
                              "+200 key enter\n"
                              "wait message 820\n"
                              "wait frames 2\n+300 key 0x2c\n";
// After the lines, the party list button (2475137, at (820, 560) in the sample layout) opens the party list
// window (19930, at (300, 150), 330 x 300) and a second screenshot shows it beside the lines.
constexpr const char* kPartyListButton = "850 570";
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";

class FieldChatRun : public e2e::LoginRoadRun {
protected:
    bool RunClient(const std::string& strFieldSteps, int* pnExit) {
        const std::unique_ptr<ClientProcess> pClient = StartClient(kIntoTheWorld + strFieldSteps, {"-nolauncher"});
        const bool bEnded = pClient->Wait(kRunTimeoutMs, pnExit);
        m_strClientErr = pClient->Stderr();
        EXPECT_FALSE(e2e::HasSanitizerReport(m_strClientErr)) << m_strClientErr;
        return bEnded;
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }

    std::string m_strClientErr;
};

TEST_F(FieldChatRun, ALineAndAWhisperAreSentEchoedAndShownInTheChatList) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/chat_line_echo.txt"}));
    int nExit = -1;
    ASSERT_TRUE(RunClient(std::string(kChat) + kLeave, &nExit)) << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    // The plain line (819) and the whisper to Friend (820) reached the server: each was answered.
    size_t uAnswers = 0;
    for (size_t u = strRoad.find("sent 820 of 288 bytes"); u != std::string::npos;
         u = strRoad.find("sent 820 of 288 bytes", u + 1)) {
        ++uAnswers;
    }
    EXPECT_EQ(uAnswers, 2u) << strRoad;

    e2e::Picture field;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", field)) << Log();
    // The chat list stands left above the input (x 10..310, y about 680..740 at 1024 x 768): the own plain
    // line in its pink, the whisper's echo and Echo's line in yellow, Friend's answer in the whisper's cyan.
    const uint32_t uY = field.uHeight * 600 / 768;
    const uint32_t uHeight = field.uHeight * 150 / 768;
    const uint32_t uWidth = field.uWidth * 310 / 1024;
    EXPECT_GT(e2e::CountNear(field, 0xFFAAAA, 30, 0, uY, uWidth, uHeight), 20u) << "the own plain line";
    EXPECT_GT(e2e::CountNear(field, 0xFFFF00, 30, 0, uY, uWidth, uHeight), 40u) << "the whisper and the echo";
}

TEST_F(FieldChatRun, ThePartyListButtonOpensTheListAfterTheLines) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/chat_line_echo.txt"}));
    int nExit = -1;
    const std::string strList =
        "+500 click " + std::string(kPartyListButton) + "\nwait shown 19930\nwait frames 2\n+300 key 0x2c\n";
    ASSERT_TRUE(RunClient(std::string(kChat) + strList + kLeave, &nExit)) << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    e2e::Picture lines;
    e2e::Picture list;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", lines)) << Log();
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", list)) << Log();
    // The window's fill (0xE0182030 over the world) covers its rectangle in the second picture only.
    const uint32_t uX = list.uWidth * 300 / 1024;
    const uint32_t uY = list.uHeight * 150 / 768;
    const uint32_t uWidth = list.uWidth * 330 / 1024;
    const uint32_t uHeight = list.uHeight * 300 / 768;
    const size_t uArea = size_t(uWidth) * uHeight;
    EXPECT_GT(e2e::CountNear(list, 0x182030, 24, uX, uY, uWidth, uHeight), uArea / 2);
    EXPECT_LT(e2e::CountNear(lines, 0x182030, 24, uX, uY, uWidth, uHeight), uArea / 10);
}

} // namespace
