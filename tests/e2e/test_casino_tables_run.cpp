// The real qel at the two casino tables of the test server's scenario (casino_ttz_slot.txt): both open at the
// field start after their short forms, Tui Tong Zi above; one deal there (the minimum bet, a win), then that
// table closed and one spin of the slot machine (the minimum stake, three Sevens). Render size 1024 x 768:
// Tui Tong Zi at (302, 138.24) with Deal at (90, 288) and Close at (230, 288) inside it; the slot machine at
// (264.5, 92.16), its Spin button at (68, 311).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class CasinoTablesRun : public e2e::LoginRoadRun {
protected:
    static size_t CountColour(const e2e::Picture& picture, uint32_t uRgb, int nTolerance) {
        size_t uCount = 0;
        for (const uint32_t c : picture.vArgb) {
            bool bNear = true;
            for (int nShift : {0, 8, 16}) {
                bNear = bNear && std::abs(int((c >> nShift) & 0xFF) - int((uRgb >> nShift) & 0xFF)) <= nTolerance;
            }
            uCount += bNear ? 1 : 0;
        }
        return uCount;
    }
    static size_t Count(const std::string& strText, const std::string& strWhat) {
        size_t uCount = 0;
        for (size_t u = strText.find(strWhat); u != std::string::npos; u = strText.find(strWhat, u + 1)) {
            ++uCount;
        }
        return uCount;
    }
};

TEST_F(CasinoTablesRun, OneDealThenOneSpin) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/casino_ttz_slot.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) +
                        "+4000 click 442 440\n+1500 key 0x2c\n+600 click 582 440\n+600 click 377 415\n"
                        "+3000 key 0x2c\n+500 close\n+3500 close\n",
                    {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_EQ(Count(strRoad, "message 3921"), 1u) << strRoad;
    EXPECT_EQ(Count(strRoad, "message 3905"), 1u) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    // Tui Tong Zi after the deal: its felt, the dealt tiles' dots and the white dragon's frame.
    e2e::Picture table;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", table)) << strLog;
    EXPECT_GT(CountColour(table, 0x1F5C3A, 6), 20000u) << strLog;
    EXPECT_GT(CountColour(table, 0x203080, 6), 100u) << strLog;
    EXPECT_GT(CountColour(table, 0x2050C0, 6), 100u) << strLog;
    // With Tui Tong Zi closed, the slot machine's stopped reels: three Sevens from the sample pictures.
    e2e::Picture slot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", slot)) << strLog;
    EXPECT_GT(CountColour(slot, 0xC81010, 6), 600u) << strLog;
    EXPECT_EQ(CountColour(slot, 0x1F5C3A, 6), 0u) << strLog;
}

} // namespace
