// The real qel against the title scenario: the title table, the character-select titles and the owned
// titles arrive after the field start; the owned titles open the Titles window, a screenshot is taken, and
// a click on its second row sends that title (3924 with 5), which the server expects.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The window at (1024 / 2 - 210, 768 x 0.16) = (302, 122); row 1's button at + (10, 80), 170 x 22.
// The owned titles (3923) open the window (61200); the click waits for row 1's button (61202).
constexpr const char* kTitleSteps = "wait message 3923\n"
                                    "wait shown 61200\n"
                                    "wait frames 2\n+300 key 0x2c\n"
                                    "wait enabled 61202\n"
                                    "+300 click 397 213\n"
                                    "+2500 close\n"
                                    "wait log Leave game requested\n+3500 close\n";

class TitlesRun : public e2e::LoginRoadRun {};

TEST_F(TitlesRun, TheOwnedTitlesOpenTheWindowAndARowSendsItsTitle) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/titles.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kTitleSteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("expect 3924 met"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture window;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", window));
    ASSERT_EQ(window.uWidth, 1024u);
    // The window's own fill right of the row texts, below the last row's line.
    EXPECT_EQ(window.At(302 + 300, 122 + 300) & 0xFFFFFFu, 0x1E1A16u) << std::hex << window.At(602, 422);
}

} // namespace
