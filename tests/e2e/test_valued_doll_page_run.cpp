// The real qel in the second doll generation against tools/testserver/scenarios/valued_dolls.txt: F12 opens
// the window, the Dolls tab shows the valued Doll page on the doll that is out, a click on the shiny doll's
// tile shows its value hexagon, and "Open pack" on the Krill stack sends 4091 action 26 whose answer fills a
// fifth slot. Screenshots: 0 the out doll, 1 the shiny doll, 2 after the pack; kept as PNGs beside the
// test binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 120000;
// The window stands at (162, 69) of the design: the Dolls tab at (398, 36), 92 x 24; slot 0's tile at
// (14, 90), 50 x 40; the third stack entry (Krill, after the tier-2 kind and Little Spirit) at (14, 384),
// 328 x 22; "Open pack" at (362, 218), 120 x 26.
// F12 waits for the companions' state (4088), the tab for the window's list (4084), the last shot for the
// pack's answer (4084).
constexpr const char* kValuedPage = "wait message 4088\n"
                                    "+300 key f12\n"
                                    "wait enabled 62950\n"
                                    "wait message 4084\n"
                                    "+500 move 606 117\n"
                                    "+600 click 606 117\n"
                                    "wait frames 2\n+1500 key 0x2c\n"
                                    "+1000 move 201 179\n"
                                    "+600 click 201 179\n"
                                    "wait frames 2\n+1500 key 0x2c\n"
                                    "+1000 move 340 464\n"
                                    "+600 click 340 464\n"
                                    "+1000 move 584 300\n"
                                    "+600 click 584 300\n"
                                    "wait message 4084\n"
                                    "wait frames 2\n+300 key 0x2c\n"
                                    "+1000 close\nwait log Leave game requested\n+3500 close\n";

class ValuedDollPageRun : public e2e::LoginRoadRun {};

TEST_F(ValuedDollPageRun, TheValuedDollPageShowsTheSecondGeneration) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/valued_dolls.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kValuedPage, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs)) << "the client did not close by itself";
    ExpectFieldRoad(Road());
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");

    e2e::Picture aShots[3];
    for (int i = 0; i < 3; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "/ScreenShot/Capture%04d.bmp", i);
        ASSERT_TRUE(e2e::ReadBmp(m_strGame + szName, aShots[i])) << i << strLog;
        std::snprintf(szName, sizeof(szName), "valued_doll_page_run_%d.png", i);
        e2e::WritePng(szName, aShots[i]);
    }
    // The three rings of the hexagon at (448, 206), radius 52: the outer ring's colour shows while a valued
    // doll is chosen, not on the stack kind's detail.
    for (int i = 0; i < 3; ++i) {
        const size_t uRing = e2e::CountNearDesign(aShots[i], 0x38302A, 3, 162 + 396, 69 + 154, 104, 104);
        EXPECT_EQ(uRing > 300u, i < 2) << i << ": " << uRing;
    }
    // The out doll's values are all near 0.06 of their maxima: hardly any of the value shape's blue over
    // the inner ring. The shiny doll's HP reaches 0.27 of the radius: a blue patch around the centre.
    const size_t uBlueOut = e2e::CountNearDesign(aShots[0], 0x4784B9, 6, 162 + 428, 69 + 186, 40, 40);
    const size_t uBlueShiny = e2e::CountNearDesign(aShots[1], 0x4784B9, 6, 162 + 428, 69 + 186, 40, 40);
    EXPECT_GT(uBlueShiny, uBlueOut + 100) << uBlueOut << " " << uBlueShiny;
    // The pack's answer fills slot 4 (x 14 + 54 x 4 = 230): its empty dark tile becomes a framed one.
    EXPECT_GT(e2e::CountNearDesign(aShots[1], 0x1C1814, 2, 162 + 232, 69 + 92, 46, 36), 1000u);
    EXPECT_LT(e2e::CountNearDesign(aShots[2], 0x1C1814, 2, 162 + 232, 69 + 92, 46, 36), 100u);
}

} // namespace
