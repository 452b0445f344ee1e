// The real qel opens the party board with J once the server offers it, shows the first page of posts,
// switches to the party list and joins the open party with the password the list carries; the server
// answers the join with the list of that one party.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"
#include "e2e/picture_files.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;

// The board at (1024 / 2 - 320, 768 x 0.08) = (192, 61): "Parties" at + (326, 70), 110 x 22; row 0's "Join"
// at + (540, 122), 86 x 20.
// J once the offer (4065) is in; "Parties" (62782) once the board shows; "Join" (62784) once the party list
// (52657) is in; the screenshot once the join's answer, the second list, is.
constexpr const char* kSteps = "wait message 4065\n"
                               "+300 text j\n"
                               "wait enabled 62782\n"
                               "+300 click 573 142\n"
                               "wait message 52657\n"
                               "wait enabled 62784\n"
                               "+300 click 775 193\n"
                               "wait message 52657\n"
                               "wait frames 2\n+300 key 0x2c\n"
                               "+2500 close\n"
                               "wait log Leave game requested\n+3500 close\n";

class PartyBoardRun : public e2e::LoginRoadRun {};

TEST_F(PartyBoardRun, OpensTheBoardAndJoinsTheOpenParty) {
    ASSERT_TRUE(
        StartServer({"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/party_board.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kSteps, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    for (const char* sz : {"message 4064", "message 52657", "message 820"}) {
        EXPECT_NE(strRoad.find(sz), std::string::npos) << sz << "\n" << strRoad;
    }
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    e2e::Picture shot;
    ASSERT_TRUE(e2e::ReadBmp(m_strGame + "/ScreenShot/Capture0000.bmp", shot));
    ASSERT_EQ(shot.uWidth, 1024u);
    // After the join the server lists Anna's party alone: row 0's background 0x25201A left of the leader's
    // name, row 1 hidden over the board's fill 0x1E1A16.
    EXPECT_EQ(shot.At(208, 193) & 0xFFFFFFu, 0x25201Au) << std::hex << shot.At(208, 193);
    EXPECT_EQ(shot.At(208, 217) & 0xFFFFFFu, 0x1E1A16u) << std::hex << shot.At(208, 217);
}

} // namespace
