// The real qel with the drop list scenario (drop_list.txt): the opener on the HUD opens the drop list,
// which asks for its opening list (13, 13); a click on the DUNMERE region button asks for region 2, and
// the answer's three monsters fill the mob list with the first one's drops in the drop grid. Design points
// (1024 x 768): the opener 60 x 20 at (770, 8); the window's root at (120, 60) with the region buttons
// 96 x 17 from (10, 92) inside, 19 apart (DUNMERE second); the mob list at (112, 88) inside, the drop
// grid at (260, 88) inside with cells of 30.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class DropListRun : public e2e::LoginRoadRun {
protected:
    // Pixels of a rectangle in design points that differ from the same rectangle of another picture.
    static size_t Changed(const e2e::Picture& a, const e2e::Picture& b, uint32_t uX, uint32_t uY, uint32_t uW,
                          uint32_t uH) {
        size_t uCount = 0;
        for (uint32_t y = a.uHeight * uY / 768; y < a.uHeight * (uY + uH) / 768 && y < a.uHeight; ++y) {
            for (uint32_t x = a.uWidth * uX / 1024; x < a.uWidth * (uX + uW) / 1024 && x < a.uWidth; ++x) {
                uCount += (a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF) ? 1 : 0;
            }
        }
        return uCount;
    }
};

TEST_F(DropListRun, TheDropListOpensARegionIsChosenAndItsMobsAndDropsShow) {
    ASSERT_TRUE(StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/drop_list.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) +
            // the opener 73729, the window 478471, each list's answer (2568) before its shot
            "wait log Camera: the opening sweep ends\nwait frames 2\n+300 key 0x2c\nwait enabled 73729\n+500 move 800 "
            "18\n+300 click 800 18\n"
            "wait message 2568\nwait shown 478471\nwait frames 2\n+300 key 0x2c\n"
            "+500 move 178 179\n+300 click 178 179\nwait message 2568\nwait frames 2\n+300 key 0x2c\n+500 close\n"
            "wait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_EQ(e2e::CountOf(strRoad, "sent 2568 of 1192 bytes"), 1u) << "the opening's (13, 13) list" << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "sent 2568 of 1780 bytes"), 1u) << "region 2's list" << strRoad;
    e2e::Picture field;
    e2e::Picture opened;
    e2e::Picture chosen;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", field));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", chosen));
    // The window covers the field; the opening's list already shows the two monsters and the first's drops
    // (three items in the drop grid's first row), and the chosen region's list shows them again.
    EXPECT_GT(Changed(field, opened, 130, 70, 500, 400), 100000u);
    EXPECT_GT(Changed(field, chosen, 380, 148, 90, 30), 500u) << "drops in the grid's first row";
    EXPECT_GT(Changed(field, chosen, 232, 148, 100, 26), 100u) << "rows in the mob list";
    if (const char* szKeep = std::getenv("QEL_E2E_KEEP_PICTURES")) {
        e2e::WritePng(std::string(szKeep) + "/drop_list_opened.png", opened);
        e2e::WritePng(std::string(szKeep) + "/drop_list_region.png", chosen);
    }
}

} // namespace
