// The real qel uses the mouse in the field against the mouse run's scenario
// (tools/testserver/scenarios/mouse_clicks.txt): a long press on the ground steps one cell (870), and a
// click on the merchant opens its shop (635 answered with 380), and a right click on the wolf walks next to it
// and uses the bar's attack skill on it (871 answered with the hit, 925).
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

// Into the world as the field round's runs go (design points of the sample layouts).
constexpr const char* kIntoTheWorld = e2e::kIntoTheFieldSteps;
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
// The camera settles in the first seconds of the field (its opening sweep, whose end the client logs): the
// merchant and wolf cases wait until it has, so that both stand at the same place on the screen in every
// run, and take their first screenshot there.
constexpr const char* kAfterTheCameraSettles =
    "wait log Camera: the opening sweep ends\nwait frames 2\n+300 key 0x2c\n";

class FieldMouseRun : public e2e::LoginRoadRun {
protected:
    bool RunClient(const std::string& strFieldSteps, int* pnExit) {
        const std::unique_ptr<ClientProcess> pClient = StartClient(kIntoTheWorld + strFieldSteps, {"-nolauncher"});
        const bool bEnded = pClient->Wait(kRunTimeoutMs, pnExit);
        m_strClientErr = pClient->Stderr();
        EXPECT_FALSE(e2e::HasSanitizerReport(m_strClientErr)) << m_strClientErr;
        return bEnded;
    }
    bool StartMouseServer() {
        return StartServer(
            {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mouse_clicks.txt"});
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }

    // Pixels with every channel below 0x40 inside a rectangle: the sample windows' fills are dark, the ground
    // around them a light grey.
    static size_t CountDark(const e2e::Picture& picture, uint32_t uX, uint32_t uY, uint32_t uWidth, uint32_t uHeight) {
        size_t uCount = 0;
        for (uint32_t y = uY; y < uY + uHeight && y < picture.uHeight; ++y) {
            for (uint32_t x = uX; x < uX + uWidth && x < picture.uWidth; ++x) {
                const uint32_t c = picture.At(x, y);
                uCount += ((c >> 16) & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40 ? 1 : 0;
            }
        }
        return uCount;
    }

    std::string m_strClientErr;
};

// A long press on the ground south-east of the own character (1.5 s, over a second) steps one cell toward
// it: the server sees one step (870, move kind 0, 52 bytes); a short click afterwards sends no step. The press
// is a "hold": it lasts 1.5 s from the frame that first read it and ends only after a later frame, so the
// client holds it over its second by its own clock however slow the frames come.
TEST_F(FieldMouseRun, ALongPressOnTheGroundStepsOneCell) {
    ASSERT_TRUE(StartMouseServer());
    int nExit = -1;
    // The press waits for the field start's last state (888, the own speed among it); the shot after the step
    // for the server's notice that the step met its form (261).
    ASSERT_TRUE(RunClient("wait message 888\nwait frames 2\n+300 key 0x2c\n+500 hold 700 450 1500\nwait message "
                          "261\nwait frames 2\n+300 key 0x2c\n"
                          "+500 click 300 450\nwait frames 2\n+1500 key 0x2c\n" +
                              std::string(kLeave),
                          &nExit))
        << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_NE(strRoad.find("expect 870 met"), std::string::npos) << strRoad;
    // The walk's end: the screenshot after the step is there to look at; the camera settles in the first
    // seconds of the field, so where the merchant stands on it tells nothing sure about the step.
    e2e::Picture after;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", after)) << Log();
    EXPECT_EQ(e2e::CountOf(strRoad, "message 870"), 1u) << "one step for the long press only" << strRoad;
}

// Once the camera has settled, a click on the merchant's name plate (a move first, so that the frame's
// picking sees the pointer there) asks for its shop (635); the wares (380) open the shop window with the
// inventory: the window's dark fill at (287, 35), 227 x 420 in the sample layout, shows in the second
// picture only (measured between its first wares, above the character's shade).
TEST_F(FieldMouseRun, AClickOnTheMerchantOpensItsShop) {
    ASSERT_TRUE(StartMouseServer());
    int nExit = -1;
    ASSERT_TRUE(RunClient(std::string(kAfterTheCameraSettles) +
                              "+500 move 580 231\n+300 click 580 231\n"
                              "wait shown 65692\nwait frames 2\n+500 key 0x2c\n" +
                              std::string(kLeave),
                          &nExit))
        << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_EQ(e2e::CountOf(strRoad, "message 635"), 1u) << "one shop request for one click" << strRoad;
    EXPECT_NE(strRoad.find("sent 380 of 236 bytes"), std::string::npos) << strRoad;
    e2e::Picture before;
    e2e::Picture shop;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", before)) << Log();
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", shop)) << Log();
    const uint32_t uX = shop.uWidth * 330 / 1024;
    const uint32_t uY = shop.uHeight * 80 / 768;
    const uint32_t uWidth = shop.uWidth * 170 / 1024;
    const uint32_t uHeight = shop.uHeight * 60 / 768;
    const size_t uArea = size_t(uWidth) * uHeight;
    EXPECT_GT(CountDark(shop, uX, uY, uWidth, uHeight), uArea * 9 / 10);
    EXPECT_LT(CountDark(before, uX, uY, uWidth, uHeight), uArea / 10);
}

// After the bar's first slot is chosen (the field start leaves the last filled slot chosen, here the dash), a
// right click on the wolf (a move first for the picking) uses the attack skill 0 on it: out of the bow's
// reach, the own character walks toward it (876) and on arrival sends the attack (925, 926 or 871), which
// the server answers with the hit on the wolf.
TEST_F(FieldMouseRun, ARightClickOnAMonsterUsesTheSelectedSkill) {
    ASSERT_TRUE(StartMouseServer());
    int nExit = -1;
    ASSERT_TRUE(RunClient(std::string(kAfterTheCameraSettles) +
                              "+300 text 1\n+500 move 400 215\n+300 rclick 400 215\n"
                              "wait frames 2\n+6000 key 0x2c\n" +
                              std::string(kLeave),
                          &nExit))
        << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    // The walk next to the wolf, then one attack in one of its three sizes, answered with the hit.
    EXPECT_GE(e2e::CountOf(strRoad, "message 876"), 1u) << "the approach" << strRoad;
    const size_t uAttacks = e2e::CountOf(strRoad, "message 925") + e2e::CountOf(strRoad, "message 926") +
                            e2e::CountOf(strRoad, "message 871");
    EXPECT_EQ(uAttacks, 1u) << "one attack for one right click" << strRoad;
    EXPECT_NE(strRoad.find("sent 925 of 72 bytes"), std::string::npos) << strRoad;
    // The picture after the hit is there to look at: the damage number has faded by then.
    e2e::Picture after;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", after)) << Log();
}

} // namespace
