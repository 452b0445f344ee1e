// The real qel looks a name up with F against the social run scenario (the lookup window and, by the
// server's list with its open flag, the Friends window open), refreshes the friend list, closes both, then
// locks one HUD function with a code and unlocks it again through the lock window.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The Friends window at (1024 x 0.25, 768 x 0.2) = (256, 154): Refresh at + (342, 32), 86 x 22; X at
// + (406, 6), 26 x 22. The lock window of the sample layout at (352, 200): toggle 0 at + (12, 76), 22 x 22,
// the code box at + (12, 48), 140 x 18, Send at + (200, 44), 100 x 24; the HUD lock button
// 30 x 30 at (528, 696) in the HUD menu panel, which its HUD button at (800, 740), 22 x 22, shows.
// Each click waits for its control: the prompt's edit box 65889, the lookup window 63120 and the Friends
// window 61900 opened by the server's list (3997) with Refresh 61903 and X 61901, the HUD button 65787, the
// lock button 44001, the lock window's toggle 78083 and code box 78066; each Send waits for its answer (3888).
constexpr const char* kSteps = "+300 text f\n"
                               "wait enabled 65889\n"
                               "+300 text Aldric\n"
                               "+300 key enter\n"
                               "wait message 3997\n"
                               "wait shown 63120\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+500 text f\n"
                               "wait enabled 61903\n"
                               "+300 click 641 197\n"
                               "wait message 3997\n"
                               "wait enabled 61901\n"
                               "+300 click 675 171\n"
                               "wait hidden 61900\n"
                               "wait enabled 65787\n"
                               "+300 click 811 751\n"
                               "wait enabled 44001\n"
                               "+300 click 543 711\n"
                               "wait enabled 78083\n"
                               "+300 click 375 287\n"
                               "+300 click 434 257\n"
                               "+300 text abcd1234\n"
                               "+300 click 602 256\n"
                               "wait message 3888\n"
                               "wait enabled 44001\n"
                               "+300 click 543 711\n"
                               "wait enabled 78066\n"
                               "+300 click 434 257\n"
                               "+300 text abcd1234\n"
                               "+300 click 602 256\n"
                               "wait message 3888\n"
                               "+1000 close\n"
                               "wait log Leave game requested\n+3500 close\n";

class SocialLookupRun : public e2e::LoginRoadRun {};

TEST_F(SocialLookupRun, LooksANameUpOpensFriendsAndLocksAndUnlocks) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/social_run.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kSteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    for (const char* sz : {"message 37162", "message 3996", "message 3889", "message 3888"}) {
        EXPECT_NE(strRoad.find(sz), std::string::npos) << sz << "\n" << strRoad;
    }
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    ASSERT_EQ(shot.uWidth, 1024u);
    // The lookup window at ((1024 - 680) / 2, 768 x 0.08) = (172, 61): its left column's background above
    // the name, 0x25201A.
    EXPECT_EQ(shot.At(188, 138) & 0xFFFFFFu, 0x25201Au) << std::hex << shot.At(188, 138);
}

} // namespace
