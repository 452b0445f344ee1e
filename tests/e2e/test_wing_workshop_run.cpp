// The real qel against the wing workshop scenario (wing_workshop.txt): after the field start the server's
// skin data and wing state open the workshop on its Refine page; a click on "Refine +1" sends 4005
// operation 1 with the state's echo value (the server expects it), and the answer shows "Refine
// succeeded!" with the level raised. Design points (1024 x 768): the window at (512 - 300, 12 % of 768) =
// (212, 92), its "Refine +1" button 160 x 26 at (220, 360) inside, so its centre at (512, 465); the status
// line at (18, 398) inside, 572 x 16, in the success colour 0x8CD46A.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

class WingWorkshopRun : public e2e::LoginRoadRun {
protected:
    // Pixels within the tolerance of a colour inside a rectangle given in design points (1024 x 768).
    static size_t CountNear(const e2e::Picture& picture, uint32_t uRgb, int nTolerance, uint32_t uX, uint32_t uY,
                            uint32_t uWidth, uint32_t uHeight) {
        size_t uCount = 0;
        const uint32_t uX0 = picture.uWidth * uX / 1024;
        const uint32_t uY0 = picture.uHeight * uY / 768;
        const uint32_t uX1 = picture.uWidth * (uX + uWidth) / 1024;
        const uint32_t uY1 = picture.uHeight * (uY + uHeight) / 768;
        for (uint32_t y = uY0; y < uY1 && y < picture.uHeight; ++y) {
            for (uint32_t x = uX0; x < uX1 && x < picture.uWidth; ++x) {
                const uint32_t c = picture.At(x, y);
                bool bNear = true;
                for (int nShift : {0, 8, 16}) {
                    bNear = bNear && std::abs(int((c >> nShift) & 0xFF) - int((uRgb >> nShift) & 0xFF)) <= nTolerance;
                }
                uCount += bNear ? 1 : 0;
            }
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

TEST_F(WingWorkshopRun, TheServerOpensTheWorkshopAndRefinePlusOneCarriesTheEchoValue) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/wing_workshop.txt"}));
    const std::unique_ptr<ClientProcess> pClient = StartClient(
        std::string(e2e::kIntoTheFieldSteps) + "+6000 key 0x2c\n+500 move 512 465\n+300 click 512 465\n+1500 key 0x2c\n"
                                               "+500 close\n+3500 close\n",
        {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    EXPECT_NE(strRoad.find("expect 4005 met"), std::string::npos) << strRoad;
    EXPECT_EQ(Count(strRoad, "message 4005"), 1u) << strRoad;

    e2e::Picture opened;
    e2e::Picture answered;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", opened));
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0001.bmp", answered));
    // The window's fill 0x1E1A16 over most of its empty lower right (430..590, 300..390 inside).
    EXPECT_GT(CountNear(opened, 0x1E1A16, 6, 212 + 430, 92 + 300, 160, 50), 4000u);
    // The status line is empty at the open and shows the success in green after the answer.
    EXPECT_EQ(CountNear(opened, 0x8CD46A, 40, 212 + 18, 92 + 398, 572, 16), 0u);
    EXPECT_GT(CountNear(answered, 0x8CD46A, 40, 212 + 18, 92 + 398, 572, 16), 20u);
}

} // namespace
