// The real qel at the crafting character of the craft scenario (item_mix.txt): the own character starts on
// the crafter's map tile with the recipe's materials and gold in the bag; a click on the crafter opens the
// item-mix window on its recipes, a click on the first recipe icon gathers its materials, and the window's
// confirm button with the box's OK sends the 88-byte craft request, which the server answers with the item
// slot updates. Design points (1024 x 768): the window at (160, 35), its first recipe icon 35 x 35 at
// (10, 30) inside, its confirm button 70 x 24 at (150, 326) inside; the confirm box at (384, 308) with
// its OK button 103 x 21 at (17, 132) inside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class ItemMixRun : public e2e::LoginRoadRun {};

TEST_F(ItemMixRun, TheCrafterOpensItsRecipesAndTheConfirmedRecipeIsRequested) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/item_mix.txt"}));
    // The camera settles in the first seconds of the field; the crafter stands where the mouse run's merchant
    // does (two cells east of the own character), its name plate under (580, 231).
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) +
                        // the window 81921 with its confirm button 81923, the confirm box 4617
                        "wait log Camera: the opening sweep ends\nwait frames 2\n+300 key 0x2c\n+500 move 580 "
                        "231\n+300 click 580 231\nwait shown 81921\nwait frames "
                        "2\n+1000 key 0x2c\n"
                        "+500 move 187 82\n+300 click 187 82\nwait enabled 81923\nwait frames 2\n+1000 key 0x2c\n"
                        "+500 move 345 373\n+300 click 345 373\nwait enabled 4617\n+800 move 452 450\n"
                        "+300 click 452 450\nwait hidden 4617\nwait frames 2\n+2000 key 0x2c\n+500 close\nwait log "
                        "Leave game requested\n+3500 close\n",
                    {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_EQ(e2e::CountOf(strRoad, "message 4090"), 1u) << "one craft request for one confirmation" << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "sent 373 of 20 bytes"), 4u) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "sent 369 of 28 bytes"), 5u) << "the four materials and the result" << strRoad;
    // The pictures: the field, the recipe list, the gathered materials and the answered request. The count
    // texts of the two materials (55 x 12 under each material slot, at (165, 264) and (220, 264)) turn
    // from the missing colour 0xAA0000 to white once the gathering has taken every item they need.
    e2e::Picture listed;
    e2e::Picture gathered;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", listed));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", gathered));
    e2e::Picture answered;
    EXPECT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0003.bmp", answered));
    for (uint32_t uX : {165u, 220u}) {
        EXPECT_GT(e2e::CountNearDesign(gathered, 0xFFFFFF, 40, uX, 264, 55, 12), 10u) << uX;
        EXPECT_EQ(e2e::CountNearDesign(gathered, 0xAA0000, 40, uX, 264, 55, 12), 0u) << uX;
        EXPECT_LT(e2e::CountNearDesign(listed, 0xFFFFFF, 40, uX, 264, 55, 12), 3u)
            << "no count before a recipe is picked";
    }
}

} // namespace
