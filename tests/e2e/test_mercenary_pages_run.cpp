// The real qel sends a mercenary out against tools/testserver/scenarios/mercenary_pages.txt: F12 opens the
// window on the Mercenary page, a click on "Send out" sends 4091 action 2, the server's "done" list puts
// the mercenary in out slot 0, and its plate with the HP bar shows on the HUD, also once the window is
// closed. Screenshots: 0 the page before, 1 after the reply, 2 the HUD after Escape; kept as PNGs beside
// the test binary.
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
// "Send out" is at (232, 262) in the window, 110 x 26; the window stands at (162, 69) of the design.
// F12 once the companions' state (4088) is in; the page's shot once the window (62950) shows with the list
// (4084), the next once the "done" list (the second 4084) is in, the last once the window has gone.
constexpr const char* kSendOut = "wait message 4088\n"
                                 "+300 key f12\n"
                                 "wait shown 62950\n"
                                 "wait message 4084\n"
                                 "wait frames 2\n+300 key 0x2c\n"
                                 "+500 move 449 344\n"
                                 "+300 click 449 344\n"
                                 "wait message 4084\n"
                                 "wait frames 2\n+300 key 0x2c\n"
                                 "+500 key escape\n"
                                 "wait hidden 62950\n"
                                 "wait frames 2\n+300 key 0x2c\n"
                                 "+500 close\nwait log Leave game requested\n+3500 close\n";
constexpr uint32_t kPlateRed = 0xC0463C;

class MercenaryPagesRun : public e2e::LoginRoadRun {
protected:
    static size_t CountColour(const e2e::Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t uRgb,
                              int nTolerance) {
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
};

TEST_F(MercenaryPagesRun, SendOutShowsTheMercenarysPlate) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_pages.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kSendOut, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit)) << "the client did not close by itself";
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    e2e::Picture aShots[3];
    for (int i = 0; i < 3; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "mercenary_pages_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // Plate 0's HP bar: (16, 192) of the design, 160 x 6, 80 % of it red once the mercenary is out. The
    // window covers the bar's right end while it is open, so only its left 140 units are counted.
    const e2e::Picture& before = aShots[0];
    const uint32_t x0 = before.uWidth * 16 / 1024;
    const uint32_t x1 = before.uWidth * 140 / 1024;
    const uint32_t y0 = before.uHeight * 193 / 768;
    const uint32_t y1 = before.uHeight * 197 / 768;
    const size_t uArea = size_t(x1 - x0) * (y1 - y0);
    EXPECT_EQ(CountColour(aShots[0], x0, y0, x1, y1, kPlateRed, 8), 0u);
    EXPECT_GT(CountColour(aShots[1], x0, y0, x1, y1, kPlateRed, 8), uArea * 3 / 4);
    EXPECT_GT(CountColour(aShots[2], x0, y0, x1, y1, kPlateRed, 8), uArea * 3 / 4);
}

} // namespace
