// The real qel in the field against the hostile companion scenario: the mercenary messages one byte short,
// one long and in every short form are each consumed with one log line, lists of unknown result codes and
// a list whose every byte is 'A' are survived, and the client leaves the field cleanly.
#include <gtest/gtest.h>

#include <string>

#include "e2e/client_process.h"
#include "e2e/login_road_run.h"

namespace {

using e2e::ClientProcess;

constexpr int kRunTimeoutMs = 90000;
constexpr const char* kLeave = "+6000 close\n+3500 close\n";

size_t Count(const std::string& strText, const std::string& strWhat) {
    size_t uCount = 0;
    for (size_t u = strText.find(strWhat); u != std::string::npos; u = strText.find(strWhat, u + 1)) {
        ++uCount;
    }
    return uCount;
}

class MercenaryHostileRun : public e2e::LoginRoadRun {};

TEST_F(MercenaryHostileRun, WrongSizesAreLoggedAndOddListsSurvived) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenaries_hostile.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kLeave, {"-nolauncher"});
    int nExit = -1;
    ASSERT_TRUE(pClient->Wait(kRunTimeoutMs, &nExit));
    const std::string strErr = pClient->Stderr();
    EXPECT_FALSE(e2e::HasSanitizerReport(strErr)) << strErr;
    EXPECT_EQ(nExit, 0) << strErr;
    const std::string strRoad = m_pServer->Stdout();
    EXPECT_NE(strRoad.find("enter world with slot 0"), std::string::npos) << strRoad;
    EXPECT_EQ(strRoad.find("FAULT"), std::string::npos) << strRoad;
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_EQ(Count(strLog, "Wrong size message 4079: 12 bytes, needs exactly 16"), 2u) << strLog;
    EXPECT_EQ(Count(strLog, "Wrong size message 4084: 2215 bytes, needs exactly 2216"), 2u) << strLog;
    EXPECT_EQ(Count(strLog, "Wrong size message 4084: 2217 bytes, needs exactly 2216"), 2u) << strLog;
    EXPECT_EQ(Count(strLog, "Wrong size message 4088: 185 bytes, needs exactly 184"), 1u) << strLog;
    EXPECT_EQ(Count(strLog, "Wrong size message 4090: 12 bytes, needs exactly 92"), 1u) << strLog;
}

} // namespace
