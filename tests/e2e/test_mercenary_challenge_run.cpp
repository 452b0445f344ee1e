// The real qel runs a mercenary challenge against tools/testserver/scenarios/mercenary_challenge.txt: F12
// opens the companion window, the Challenge tab asks for the choice's information (4091 action 24), the
// confirmed "Start challenge" sends action 22, the window is closed, and the room's states arrive: the
// in-room window in the second wave with its boss at 40 %, then the result window. Screenshots: 0 the
// Challenge page, 1 the in-room window, 2 the result window; kept as PNGs beside the test binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 120000;
// Design points: the window at ((1024 - 700) / 2, (768 - 570) x 0.35) = (162, 69); the Challenge tab at
// (10 + 7 x 85, 36) 80 x 24; "Start challenge" at (496, 370) 190 x 34; the window's X at (658, 3) 36 x 28.
// The clicks wait for the window (62950); the room's shots for the in-room window (63104), whose second
// wave the server sends 3 s into the room, and the result window (63108).
// F12 waits for the companions' state (4088); the Challenge page's shot for the choice's list and its three
// states (4084, 4090); the room's shot for the third room state, the second wave (4090).
constexpr const char* kChallengeSteps = "wait message 4088\n"
                                        "+300 key f12\n"
                                        "wait enabled 62950\n"
                                        "wait message 4084\n"
                                        "+500 click 807 117\n"
                                        "wait message 4084\n"
                                        "wait message 4090\n"
                                        "wait message 4090\n"
                                        "wait message 4090\n"
                                        "wait frames 2\n+300 key 0x2c\n"
                                        "+300 click 753 456\n"
                                        "+300 click 838 86\n"
                                        "wait shown 63104\n"
                                        "wait message 4090\n"
                                        "wait message 4090\n"
                                        "wait message 4090\n"
                                        "wait frames 2\n+300 key 0x2c\n"
                                        "wait shown 63108\n"
                                        "wait frames 2\n+500 key 0x2c\n"
                                        "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kWindowFill = 0x1E1A16;
constexpr uint32_t kBossFill = 0xE0802A;
constexpr uint32_t kChosenCardFill = 0x4A3B24;

class MercenaryChallengeRun : public e2e::LoginRoadRun {
protected:
    // Texels of the design rectangle within the tolerance of the colour.
    static size_t CountColour(const e2e::Picture& p, float fX0, float fY0, float fX1, float fY1, uint32_t uRgb,
                              int nTolerance) {
        const auto x0 = uint32_t(fX0 * float(p.uWidth) / 1024.0f);
        const auto x1 = uint32_t(fX1 * float(p.uWidth) / 1024.0f);
        const auto y0 = uint32_t(fY0 * float(p.uHeight) / 768.0f);
        const auto y1 = uint32_t(fY1 * float(p.uHeight) / 768.0f);
        size_t uCount = 0;
        for (uint32_t y = y0; y < y1 && y < p.uHeight; ++y) {
            for (uint32_t x = x0; x < x1 && x < p.uWidth; ++x) {
                const uint32_t c = p.vArgb[size_t(y) * p.uWidth + x];
                bool bNear = true;
                for (int nShift : {0, 8, 16}) {
                    bNear = bNear && std::abs(int((c >> nShift) & 0xFF) - int((uRgb >> nShift) & 0xFF)) <= nTolerance;
                }
                uCount += bNear ? 1 : 0;
            }
        }
        return uCount;
    }
    static size_t Area(const e2e::Picture& p, float fX0, float fY0, float fX1, float fY1) {
        return size_t(uint32_t(fX1 * float(p.uWidth) / 1024.0f) - uint32_t(fX0 * float(p.uWidth) / 1024.0f)) *
               (uint32_t(fY1 * float(p.uHeight) / 768.0f) - uint32_t(fY0 * float(p.uHeight) / 768.0f));
    }
};

TEST_F(MercenaryChallengeRun, TheChallengeRunsFromThePageThroughTheRoomToTheResult) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_challenge.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kChallengeSteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << "the client did not close by itself";
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("message 4091"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    e2e::Picture aShots[3];
    for (int i = 0; i < 3; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "mercenary_challenge_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // The page: the chosen level card (1, at (236, 68) 214 x 108) in its chosen fill below its texts.
    const e2e::Picture& page = aShots[0];
    EXPECT_GT(CountColour(page, 162 + 240, 69 + 166, 162 + 446, 69 + 174, kChosenCardFill, 3),
              Area(page, 162 + 240, 69 + 166, 162 + 446, 69 + 174) * 8 / 10);
    // The room window at (196, 150) in the second wave: its boss bar (70, 66) filled 61.6 wide.
    const e2e::Picture& room = aShots[1];
    EXPECT_GT(CountColour(room, 196 + 72, 150 + 67, 196 + 128, 150 + 71, kBossFill, 3),
              Area(room, 196 + 72, 150 + 67, 196 + 128, 150 + 71) * 8 / 10);
    // The result window, 380 x 214 at ((1024 - 380) / 2, (768 - 214) x 0.3) = (322, 166): its fill between
    // the return line and the Close button; the room window is gone.
    const e2e::Picture& result = aShots[2];
    EXPECT_GT(CountColour(result, 322 + 20, 166 + 158, 322 + 120, 166 + 170, kWindowFill, 3),
              Area(result, 322 + 20, 166 + 158, 322 + 120, 166 + 170) * 9 / 10);
    EXPECT_LT(CountColour(result, 196 + 72, 150 + 67, 196 + 128, 150 + 71, kBossFill, 3),
              Area(result, 196 + 72, 150 + 67, 196 + 128, 150 + 71) / 10);
}

} // namespace
