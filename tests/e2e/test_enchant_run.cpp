// The real qel against the sample Enchanter (enchant.txt): after the field start the server's enchant info
// with open code 1 opens the window without an item; its Cancel button closes it and sends the cancel (4060
// kind 4 with the interaction id, which the server expects). Design points (1024 x 768): without an
// inventory on screen the window stands at (1024 - 620 - 8, 8 % of 768) = (396, 61); its Cancel button
// 110 x 28 at (320, 430) inside, so its centre at (771, 505); the hint line at (62, 52) inside in 0xA89F92.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class EnchantRun : public e2e::LoginRoadRun {};

TEST_F(EnchantRun, TheServerOpensTheWindowAndCancelSendsTheCancel) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/enchant.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) +
                        // the window 62520 opened by the server, closed by Cancel
                        "wait shown 62520\nwait frames 2\n+1000 key 0x2c\n+500 move 771 505\n+300 click 771 505\n"
                        "wait hidden 62520\nwait frames 2\n+500 key 0x2c\n+500 close\n"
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
    EXPECT_NE(strRoad.find("expect 4060 met"), std::string::npos) << strRoad;

    e2e::Picture opened;
    e2e::Picture closed;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", closed));
    // The window's fill 0x1E1A16 over its empty table (14..606, 200..320 inside) while open, gone after.
    EXPECT_GT(e2e::CountNearDesign(opened, 0x1E1A16, 6, 396 + 20, 61 + 200, 560, 100), 40000u);
    EXPECT_LT(e2e::CountNearDesign(closed, 0x1E1A16, 6, 396 + 20, 61 + 200, 560, 100), 1000u);
    // The hint is written in its grey.
    EXPECT_GT(e2e::CountNearDesign(opened, 0xA89F92, 40, 396 + 62, 61 + 52, 400, 16), 20u);
}

// The bag's sword enchanted through the confirm box (enchant_item.txt). The window stands over the inventory
// (514, 0), which is dragged by an empty spot (828, 5) to (14, 0): the sword in bag slot 1 (page 0 at (10, 190)
// inside, cells of 30) then has its centre at (69, 205). "Enchant" 150 x 28 at (146, 430) inside the window, so
// its centre at (617, 505); the confirm box's OK at (452, 450). The info fills the table with its bars
// (0x5E9A3C, from (814, 217)); the outcome writes the new effect in the success colour 0x8CD46A in its After
// column (from (851, 237)).
TEST_F(EnchantRun, TheBagsSwordIsEnchantedThroughTheConfirmBox) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/enchant_item.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) +
            // the opening info (4057) shows the window 62520; the sword's info is the second 4057, the confirm
            // box 4617 asks before the enchant, whose outcome is 4061
            "wait message 4057\nwait shown 62520\nwait frames 2\n+1000 key 0x2c\n+500 move 828 5\n+300 down 828 5\n"
            "+200 move 700 5\n+200 move 500 5\n+200 move 328 5\nwait frames 2\n+200 up 328 5\nwait frames 2\n"
            "+500 move 69 205\n+300 click 69 205\nwait message 4057\nwait frames 2\n+300 key 0x2c\n"
            "+500 move 617 505\n+300 click 617 505\nwait enabled 4617\n+500 move 452 450\n+300 click 452 450\n"
            "wait message 4061\nwait frames 2\n+300 key 0x2c\n+500 close\nwait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    // Both requests carry bag slot 1 and the sword (the scenario's two expectations).
    EXPECT_EQ(e2e::CountOf(strRoad, "expect 4060 met"), 2u) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "sent 4061 of 116 bytes"), 1u) << strRoad;

    e2e::Picture opened;
    e2e::Picture chosen;
    e2e::Picture outcome;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", chosen));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", outcome));
    e2e::WritePng("enchant_item_run_0.png", chosen);
    e2e::WritePng("enchant_item_run_1.png", outcome);
    EXPECT_LT(e2e::CountNearDesign(opened, 0x5E9A3C, 8, 814, 217, 172, 170), 50u);
    EXPECT_GT(e2e::CountNearDesign(chosen, 0x5E9A3C, 8, 814, 217, 172, 170), 300u);
    EXPECT_LT(e2e::CountNearDesign(chosen, 0x8CD46A, 30, 851, 237, 150, 16), 10u);
    EXPECT_GT(e2e::CountNearDesign(outcome, 0x8CD46A, 30, 851, 237, 150, 16), 20u);
}

} // namespace
