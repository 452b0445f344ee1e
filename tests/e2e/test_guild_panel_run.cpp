// The real qel opens the Guild Panel with 'L' against the guild scenario, picks an emblem through the
// open-file dialog's headless answer (a sample picture of the game's GuildEmblem folder), previews it and
// uploads it; the server checks the upload's bytes. Both windows are taken as screenshots.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The panel at (1024 / 2 - 280, 768 x 0.12) = (232, 92); its "Upload emblem" tab at + (428, 34), 122 x 24.
// The preview at (1024 / 2 - 173, 768 / 4) = (339, 192); its "Upload" button at + (60, 254), 100 x 28.
// The panel's shot waits for the panel (61300) and the last of its answers (4046); the preview's for its
// window (62330); the leave for the upload's two answers (4040).
constexpr const char* kSteps = "+300 text L\n"
                               "wait message 4046\n"
                               "wait shown 61300\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+500 click 721 138\n"
                               "wait shown 62330\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+500 click 449 460\n"
                               "wait message 4040\n"
                               "wait message 4040\n"
                               "+500 close\n"
                               "wait log Leave game requested\n+3500 close\n";

class GuildPanelRun : public e2e::LoginRoadRun {};

TEST_F(GuildPanelRun, LOpensThePanelAndAPickedEmblemIsPreviewedAndUploaded) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/guild_panel.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kSteps, {"-nolauncher"},
                    {{"QEL_HEADLESS_OPEN_FILE", m_strGame + "/GuildEmblem/shield_red.png"}});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    EXPECT_NE(strRoad.find("message 3925"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 4041 met"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;

    e2e::Picture panel;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", panel));
    ASSERT_EQ(panel.uWidth, 1024u);
    // Row 0's opaque background left of its name, and row 1's.
    EXPECT_EQ(panel.At(240, 92 + 178 + 9) & 0xFFFFFFu, 0x25201Au) << std::hex << panel.At(240, 279);
    EXPECT_EQ(panel.At(240, 92 + 198 + 9) & 0xFFFFFFu, 0x2A241Du) << std::hex << panel.At(240, 299);
    e2e::Picture preview;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", preview));
    // The full-size picture (128 x 96 at + (16, 62)) shows the red shield's middle.
    const uint32_t dwMiddle = preview.At(339 + 16 + 64, 192 + 62 + 48) & 0xFFFFFFu;
    EXPECT_EQ(dwMiddle, 0xB02020u) << std::hex << dwMiddle;
}

} // namespace
