// The real qel opens the pet breeding window with F10 against the pet scenario: the opening's state
// request (4068 op 1) is answered by the state (4070), and the screenshot shows the window centred on the
// sample mount's Overview page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// F10 (0x79) once the camera's opening sweep is over (the client logs its end), a screenshot, then leaving.
// The shot waits for the window (62700), which shows when the state request is answered.
constexpr const char* kPetSteps = "wait log Camera: the opening sweep ends\n"
                                  "+300 key 0x79\n"
                                  "wait shown 62700\n"
                                  "wait frames 2\n+500 key 0x2c\n"
                                  "+500 close\n"
                                  "wait log Leave game requested\n+3500 close\n";

class PetWindowRun : public e2e::LoginRoadRun {};

bool Near(uint32_t c, uint32_t uRgb, int nTolerance) {
    for (int nShift : {0, 8, 16}) {
        if (std::abs(int((c >> nShift) & 0xFF) - int((uRgb >> nShift) & 0xFF)) > nTolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(PetWindowRun, F10OpensTheWindowAndItsStateRequestIsAnswered) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/pet_breeding.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kPetSteps, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    // The rule answers only a state request: its answer went out once, for the one opening.
    const size_t uSent = strRoad.find("sent 4070 of 76 bytes");
    EXPECT_NE(uSent, std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("sent 4070 of 76 bytes", uSent + 1), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("sent 4069"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    ASSERT_EQ(shot.uWidth, 1024u);
    ASSERT_EQ(shot.uHeight, 768u);
    // Centred at ((1024 - 640) x 0.5, (768 - 420) x 0.4) = (192, 139.2): its background below the status
    // line, its title bar right of the title, and the information column's fill below its lines.
    const auto At = [&](uint32_t x, uint32_t y) { return shot.vArgb[size_t(y) * shot.uWidth + x]; };
    EXPECT_TRUE(Near(At(192 + 620, 140 + 400), 0x1E1A16, 4)) << std::hex << At(812, 540);
    EXPECT_TRUE(Near(At(192 + 450, 140 + 15), 0x28221B, 4)) << std::hex << At(642, 155);
    // (The field's notice list, x 10..310 and y 420..550, is drawn over the window's left edge.)
    EXPECT_TRUE(Near(At(192 + 150, 140 + 340), 0x25201A, 4)) << std::hex << At(342, 480);
    // Kept in the build tree for a look.
    e2e::WritePng(std::string(QEL_BINARY_DIR) + "/e2e_pet_window.png", shot);
}

} // namespace
