// The real qel in the field opens windows with their keys ('i' inventory, 'c' character, 's' skills) and
// closes them with Escape one per press, the last opened first as the close order has it; then Escape with
// nothing open shows the system menu and the next one hides it (tools/testserver/scenarios/
// escape_windows.txt watches the inventory's close button ask the server as a click does). The
// screenshots are kept as PNGs beside the test binary to be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 120000;

// Into the world as the field round's runs go (design points of the sample layouts).
constexpr const char* kIntoTheWorld = e2e::kIntoTheFieldSteps;
// Shots: 0 nothing open, 1 inventory, 2 inventory and character window, 3 the three windows, 4..6 after
// each Escape, 7 the system menu shown by the next Escape, 8 it hidden again. In the sample layout the
// character and skill windows are drawn only while the inventory shows.
// The first shot waits for the camera's opening sweep to end (the client logs it); each shot after a key
// waits for its effect: the inventory 589832, the character window 65696, the skills
// 65567, the system menu 65879. The close order puts the inventory before the skill window, so the first
// Escape hides the inventory, the second the skills, the third the character window.
constexpr const char* kKeysAndEscapes = "wait log Camera: the opening sweep ends\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 text i\nwait shown 589832\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 text c\nwait shown 65696\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 text s\nwait shown 65567\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 key escape\nwait hidden 589832\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 key escape\nwait hidden 65567\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 key escape\nwait hidden 65696\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 key escape\nwait shown 65879\nwait frames 2\n+300 key 0x2c\n"
                                        "+300 key escape\nwait hidden 65879\nwait frames 2\n+300 key 0x2c\n";
constexpr const char* kLeave = "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr int kShots = 9;

class FieldEscapeRun : public e2e::LoginRoadRun {
protected:
    bool RunClient(const std::string& strFieldSteps, int* pnExit) {
        const std::unique_ptr<ClientProcess> pClient = StartClient(kIntoTheWorld + strFieldSteps, {"-nolauncher"});
        const bool bEnded = pClient->Wait(kRunTimeoutMs, pnExit);
        m_strClientErr = pClient->Stderr();
        EXPECT_FALSE(e2e::HasSanitizerReport(m_strClientErr)) << m_strClientErr;
        return bEnded;
    }
    std::string Log() const { return e2e::ReadFile(m_strGame + "/clientlogs.log"); }
    // Shot n read back and kept as field_escape_<n>.png beside the test binary.
    bool Shot(int n, e2e::Picture& out) {
        char szName[32];
        std::snprintf(szName, sizeof(szName), "Capture%04d.bmp", n);
        if (!e2e::ReadBmp(m_strGame + "/ScreenShot/" + szName, out)) {
            return false;
        }
        std::filesystem::create_directories(std::string(QEL_BINARY_DIR) + "/e2e_pictures");
        e2e::WritePng(std::string(QEL_BINARY_DIR) + "/e2e_pictures/field_escape_" + std::to_string(n) + ".png", out);
        return true;
    }
    // The share (0..1) of dark pixels (every channel below 0x40) inside a rectangle of design units
    // (1024 x 768): the sample windows' fills are dark, the ground around them is a light grey.
    static double DarkShare(const e2e::Picture& picture, uint32_t uX, uint32_t uY, uint32_t uWidth, uint32_t uHeight) {
        const uint32_t x0 = uX * picture.uWidth / 1024, y0 = uY * picture.uHeight / 768;
        const uint32_t x1 = (uX + uWidth) * picture.uWidth / 1024, y1 = (uY + uHeight) * picture.uHeight / 768;
        size_t uDark = 0, uAll = 0;
        for (uint32_t y = y0; y < y1 && y < picture.uHeight; ++y) {
            for (uint32_t x = x0; x < x1 && x < picture.uWidth; ++x) {
                const uint32_t c = picture.At(x, y);
                uDark += ((c >> 16) & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40 ? 1 : 0;
                ++uAll;
            }
        }
        return uAll != 0 ? double(uDark) / double(uAll) : 0.0;
    }

    std::string m_strClientErr;
};

TEST_F(FieldEscapeRun, KeysOpenWindowsAndEscapeClosesThemOneByOneThenTogglesTheSystemMenu) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/escape_windows.txt"}));
    int nExit = -1;
    ASSERT_TRUE(RunClient(std::string(kKeysAndEscapes) + kLeave, &nExit)) << Road();
    EXPECT_EQ(nExit, 0) << m_strClientErr;
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    EXPECT_NE(strRoad.find("expect 2803 met"), std::string::npos) << strRoad;

    // The inventory's key asks for the point shop's page, and so does its close button pressed by the first
    // Escape; nothing else asks.
    EXPECT_EQ(e2e::CountOf(strRoad, "2803 page request"), 2u) << strRoad;

    e2e::Picture aShots[kShots];
    for (int n = 0; n < kShots; ++n) {
        ASSERT_TRUE(Shot(n, aShots[n])) << n << Log();
    }
    // The character window's fill (its upper part, left of its point buttons) and the right edge of the
    // centred system menu: the open inventory (300, 300, 320 x 240) covers the rest of the menu's place.
    auto Character = [&](int n) { return DarkShare(aShots[n], 100, 60, 200, 80); };
    auto Menu = [&](int n) { return DarkShare(aShots[n], 625, 300, 40, 200); };
    EXPECT_LT(Character(0), 0.1);
    EXPECT_GT(Character(3), 0.9) << "the windows opened by their keys";
    // The first Escape closes the inventory, the windows drawn inside it go with it; the second and third
    // close the skill and character windows: only the fourth finds nothing open and shows the menu.
    for (int n : {0, 3, 4, 5, 6}) {
        EXPECT_LT(Menu(n), 0.1) << "shot " << n;
    }
    EXPECT_LT(Character(6), 0.1);
    EXPECT_GT(Menu(7), 0.9) << "Escape with nothing open shows the system menu";
    EXPECT_LT(Menu(8), 0.1) << "and the next one hides it";
}

} // namespace
