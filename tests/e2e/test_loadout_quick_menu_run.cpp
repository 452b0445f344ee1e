// The real qel opens the equipment loadouts from the inventory's side button and sends "friend" from the HUD
// quick menu. Design points (1024 x 768) as the sample layout places them: the side button "Sets" 26 x 50 at
// (836, 68) beside the inventory, the loadouts window 232 x 330 at (248, 0); the HUD menu panel's button
// 22 x 22 at (800, 740), the quick menu row of 60 x 24 buttons from (528, 670), Friends the fifth (its icon
// face 0xC84B4B).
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
constexpr uint32_t kLoadoutFill = 0x1E1A16;
constexpr uint32_t kFriendsFace = 0xC84B4B;

class LoadoutQuickMenuRun : public e2e::LoginRoadRun {
protected:
    bool Shot(int n, e2e::Picture& out) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", n);
        return e2e::ReadBmp(m_strGame + szName, out);
    }
};

TEST_F(LoadoutQuickMenuRun, TheInventorysSideButtonOpensTheLoadouts) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/loadouts.txt"}));
    // The loadout switch (4073) comes 1500 ms after the field start; the inventory key shows the side button.
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) +
            // the side button 62658, the list's answer (4072) before the shot
            "wait message 4073\n+300 text i\nwait enabled 62658\nwait frames 2\n+300 key 0x2c\n+500 move 849 93\n"
            "+300 click 849 93\nwait message 4072\nwait frames 2\n+300 key 0x2c\n+500 close\nwait log Leave game "
            "requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_EQ(e2e::CountOf(strRoad, "message 4071"), 1u) << "one list request for one click" << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "sent 4072 of 368 bytes"), 1u) << strRoad;

    e2e::Picture before;
    e2e::Picture opened;
    ASSERT_TRUE(Shot(0, before));
    ASSERT_TRUE(Shot(1, opened));
    e2e::WritePng("loadout_quick_menu_run_0.png", opened);
    // The window's fill between its cells (the upper 180 units under its tabs) shows only after the click.
    EXPECT_LT(e2e::CountNearDesign(before, kLoadoutFill, 4, 250, 62, 226, 180), 500u);
    EXPECT_GT(e2e::CountNearDesign(opened, kLoadoutFill, 4, 250, 62, 226, 180), 4000u);
}

TEST_F(LoadoutQuickMenuRun, TheQuickMenusFriendsButtonSendsTheFriendCommand) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/quick_menu.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        // the HUD button 65787 shows the quick menu's panel 65788
        std::string(e2e::kIntoTheFieldSteps) +
            "wait enabled 65787\nwait frames 2\n+300 key 0x2c\n+500 move 811 751\n+300 click 811 751\n"
            "wait shown 65788\nwait frames 2\n+300 key 0x2c\n+500 move 798 681\n+300 click 798 681\n"
            "+1000 close\nwait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_NE(strRoad.find("expect 820 met"), std::string::npos) << strRoad;

    e2e::Picture hidden;
    e2e::Picture shown;
    ASSERT_TRUE(Shot(0, hidden));
    ASSERT_TRUE(Shot(1, shown));
    e2e::WritePng("loadout_quick_menu_run_1.png", shown);
    // The row appears with the panel its HUD button shows; Friends is the fifth button.
    EXPECT_LT(e2e::CountNearDesign(hidden, kFriendsFace, 12, 768, 670, 60, 24), 50u);
    EXPECT_GT(e2e::CountNearDesign(shown, kFriendsFace, 12, 768, 670, 60, 24), 400u);
}

} // namespace
