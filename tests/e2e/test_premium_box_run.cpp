// The real qel against the premium box scenario (premium_box.txt): at the field start the server opens the
// box window and drives the scroll macro (1877 inside the entrance box walks with 876, on the entrance cell
// the bag's scroll is used with 883); a click on the roll button asks for a roll (3846), the server's result
// starts the eight-second reel, and its end tells the server the roll is over (3847). The sample layout puts
// the window at (180, 90), 440 x 330, its roll button 100 x 28 at (170, 290) inside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class PremiumBoxRun : public e2e::LoginRoadRun {};

TEST_F(PremiumBoxRun, TheBoxRollsToTheServersPrizeAndTheMacroAnswers1877) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/premium_box.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        // The box (3845) opens the window; the macro's second 1877 is answered with the scroll (883) before
        // the roll, so the macro is done; the roll's result (3846) starts the reel, and the shot after its end
        // waits until the client has told the server (the reel's 3847, which the server answers with a
        // numbered notice, 261).
        std::string(e2e::kIntoTheFieldSteps) +
            "wait message 3845\nwait message 1877\nwait message 1877\n"
            "wait frames 2\n+500 key 0x2c\n+500 move 400 394\n+300 click 400 394\n"
            "wait message 3846\nwait frames 2\n+300 key 0x2c\n"
            "wait message 261\nwait frames 2\n+300 key 0x2c\n+500 close\nwait log Leave game requested\n+3500 close\n",
        {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    // The scenario's expectations (876 to the entrance, 883 of the scroll, 3847 after the reel) are faults
    // when missed.
    ExpectFieldRoad(strRoad);
    EXPECT_EQ(e2e::CountOf(strRoad, "message 3846"), 1u) << "one roll for one press" << strRoad;
    // The pictures (1024 x 768, the layout's units): the window just opened and the roll's result.
    e2e::Picture opened;
    e2e::Picture result;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0002.bmp", result));
    if (std::getenv("QEL_KEEP_SHOTS") != nullptr) {
        for (const char* sz : {"Capture0000.bmp", "Capture0002.bmp"}) {
            std::filesystem::copy_file(m_strGame + "/ScreenShot/" + sz, std::filesystem::temp_directory_path() / sz,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The window's fill (0x1A1620 at alpha 0xF0) between its luck bar and its reel, in both.
    for (const e2e::Picture* p : {&opened, &result}) {
        EXPECT_GT(e2e::CountNear(*p, 0x1A1620, 12, 380, 215, 40, 15), 500u);
    }
    // The result: the box name "[Super Drop] %s" in yellow, the prize's name in the colour of grade 4, and
    // the winner's cell 8 hidden where it came to rest (5 x 44 into the window).
    EXPECT_GT(e2e::CountNear(result, 0xFFFF00, 40, 200, 104, 180, 16), 10u);
    EXPECT_EQ(e2e::CountNear(opened, 0xFFFF00, 40, 200, 104, 180, 16), 0u);
    EXPECT_GT(e2e::CountNear(result, 0x950AB2, 40, 300, 140, 140, 18), 10u);
    EXPECT_GT(e2e::CountNear(result, 0x1A1620, 12, 180 + 220 + 4, 240 + 4, 36, 36), 1000u);
}

} // namespace
