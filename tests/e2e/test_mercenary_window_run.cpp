// The real qel opens the companion window with F12 against tools/testserver/scenarios/mercenary_window.txt:
// the open request (4091, action 1) reaches the server, its mercenary list (4084) with the open flag shows
// the window, and Escape closes it again. Screenshots: 0 the open window, 1 after Escape; kept as PNGs
// beside the test binary.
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
// The window (62950) shows once the server's list came; the shots wait for it to show and to go.
constexpr const char* kOpenAndClose = "wait message 4088\n+300 key f12\n"
                                      "wait shown 62950\n"
                                      "wait frames 2\n+500 key 0x2c\n"
                                      "+500 key escape\n"
                                      "wait hidden 62950\n"
                                      "wait frames 2\n+500 key 0x2c\n"
                                      "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kWindowFill = 0x1E1A16;

class MercenaryWindowRun : public e2e::LoginRoadRun {};

TEST_F(MercenaryWindowRun, F12OpensTheWindowAndEscapeClosesIt) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_window.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kOpenAndClose, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    const std::string strRoad = Road();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("message 4091"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    e2e::Picture aShots[2];
    for (int i = 0; i < 2; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "mercenary_window_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // The window, 700 x 570 centred across and at 35 % of the free height, is scaled to the client size
    // like the design; its lower right part is mostly the window's fill between the Mercenary page's rows.
    const e2e::Picture& open = aShots[0];
    const uint32_t uX = uint32_t((float(open.uWidth) - 700.0f * float(open.uWidth) / 1024.0f) * 0.5f);
    const uint32_t uY = uint32_t((float(open.uHeight) - 570.0f * float(open.uHeight) / 768.0f) * 0.35f);
    const uint32_t x0 = uX + open.uWidth * 400 / 1024;
    const uint32_t y0 = uY + open.uHeight * 150 / 768;
    const uint32_t x1 = uX + open.uWidth * 690 / 1024;
    const uint32_t y1 = uY + open.uHeight * 530 / 768;
    const size_t uArea = size_t(x1 - x0) * (y1 - y0);
    EXPECT_GT(e2e::CountNear(open, kWindowFill, 2, x0, y0, x1 - x0, y1 - y0), uArea * 6 / 10);
    EXPECT_LT(e2e::CountNear(aShots[1], kWindowFill, 2, x0, y0, x1 - x0, y1 - y0), uArea / 10);
}

} // namespace
