// The real qel links a bag item into a chat line against the chat links' run scenario
// (tools/testserver/scenarios/chat_links_run.txt): an Alt+click on the potion in the bag asks for a link, its
// label goes into the chat input, Enter says the line with the link's code, the server's echo from "Linker"
// shows the label in its own colour in the chat list, a press on that label opens the item's preview above
// the chat list, and Escape closes the preview alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";

// The scenario's wares open the shop window with the inventory at (514, 0): the bag's first page starts at
// (524, 190) in cells of 30, so the potion of bag slot 0 lies under (539, 205). The chat list's rows start at
// (18, 682) six pixels apart: the field's notice line, the own line, then Linker's at 694, whose label
// "[Healing Potion]" runs from about x 68 to 153 after "[Linker]> "; the press at y 702 is that row's centre.
// The steps wait for the wares (380) and the inventory (589832), the link's answer (4045), Linker's echo
// (820), and the preview's tooltip panel (258) shown and hidden.
constexpr const char* kLinkSayAndPreview = "wait message 380\n"
                                           "wait shown 589832\n"
                                           "+300 move 539 205\n"
                                           "+300 keydown alt\n"
                                           "+200 click 539 205\n"
                                           "+200 keyup alt\n"
                                           "wait message 4045\n"
                                           "+300 key enter\n"
                                           "wait message 820\n"
                                           "wait frames 2\n+300 key 0x2c\n"
                                           "+300 click 100 702\n"
                                           "wait shown 258\n"
                                           "wait frames 2\n+300 key 0x2c\n"
                                           "+300 key escape\n"
                                           "wait hidden 258\n"
                                           "wait frames 2\n+300 key 0x2c\n";

// A potion's label colour (an item code of the always-light group), the echo's row colour, and the fill of
// the sample tooltip panel, which the preview uses.
constexpr uint32_t kPotionLabel = 0xFFFFAA;
constexpr uint32_t kEchoRow = 0xFFFF00;
constexpr uint32_t kTooltipFill = 0x182030;
// The sample potion's picture in its bag cell (it covers most of its cell, 524..554 x 190..220).
constexpr uint32_t kPotionPicture = 0xF0E070;

class ChatLinksRun : public e2e::LoginRoadRun {
protected:
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }
    static uint32_t Rgb(const e2e::Picture& picture, uint32_t x, uint32_t y) { return picture.At(x, y) & 0xFFFFFFu; }
};

TEST_F(ChatLinksRun, AnAltClickedBagItemIsSaidEchoedAsAColouredLabelAndPreviewedByAPress) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/chat_links_run.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kLinkSayAndPreview + kLeave, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << Road();
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    // The create request for bag slot 0, and the said line that is the link's code alone, were met.
    EXPECT_NE(strRoad.find("expect 4044 met"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 819 met"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("sent 820 of 288 bytes (line 27)"), std::string::npos) << "Linker's echo" << strRoad;
    // The create's snapshot is cached: neither the rows nor the press ask for it again.
    EXPECT_EQ(e2e::CountOf(strRoad, "message 4044"), 1u) << strRoad;

    e2e::Picture rows;
    e2e::Picture preview;
    e2e::Picture closed;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", rows)) << Log();
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", preview)) << Log();
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", closed)) << Log();
    ASSERT_EQ(rows.uWidth, 1024u);
    ASSERT_EQ(rows.uHeight, 768u);

    // Linker's row: "[Linker]> " in the echo's yellow, the label in the potion's colour (fully covered glyph
    // pixels carry it exactly). The own row's label starts at x 110, so x 60..107 holds Linker's alone.
    EXPECT_GT(e2e::CountNear(rows, kEchoRow, 30, 16, 694, 44, 16), 30u) << "the echo's row colour";
    EXPECT_GT(e2e::CountNear(rows, kPotionLabel, 0, 60, 694, 48, 16), 20u) << "Linker's label";
    EXPECT_EQ(e2e::CountNear(rows, kEchoRow, 30, 68, 694, 40, 16), 0u) << "the label is not in the row colour";

    // No preview before the press; after it the tooltip panel stands above the chat list: its left edge at
    // the list's left (the first row's x 18 less 8), its bottom 4 pixels above the list's top (that row's
    // y 682 less 4), 200 wide. The HUD's two white boxes lie over its top left.
    EXPECT_EQ(e2e::CountNear(rows, kTooltipFill, 0, 20, 640, 180, 30), 0u);
    // The potion's help lines end above y 655, so the panel's last rows are its fill alone.
    EXPECT_EQ(e2e::CountNear(preview, kTooltipFill, 0, 20, 655, 180, 19), 180u * 19u) << "the preview's panel";
    EXPECT_EQ(Rgb(preview, 10, 650), kTooltipFill);
    EXPECT_NE(Rgb(preview, 9, 650), kTooltipFill);
    EXPECT_EQ(Rgb(preview, 209, 650), kTooltipFill);
    EXPECT_NE(Rgb(preview, 210, 650), kTooltipFill);
    EXPECT_EQ(Rgb(preview, 150, 673), kTooltipFill);
    EXPECT_NE(Rgb(preview, 150, 674), kTooltipFill);
    EXPECT_GT(e2e::CountNear(preview, kPotionLabel, 0, 60, 694, 48, 16), 20u) << "the label stays";

    // Escape closes the preview only: the panel is gone, the potion still shows on the bag's page.
    EXPECT_EQ(e2e::CountNear(closed, kTooltipFill, 0, 20, 640, 180, 30), 0u);
    EXPECT_GT(e2e::CountNear(rows, kPotionPicture, 0, 524, 190, 30, 30), 400u) << "the potion on the bag's page";
    EXPECT_GT(e2e::CountNear(closed, kPotionPicture, 0, 524, 190, 30, 30), 400u) << "the inventory stays open";
}

} // namespace
