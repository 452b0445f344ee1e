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
// The scenario ends its hostile forms with a notice (261).
constexpr const char* kLeave = "wait message 261\n+500 close\nwait log Leave game requested\n+3500 close\n";

class MercenaryHostileRun : public e2e::LoginRoadRun {};

TEST_F(MercenaryHostileRun, WrongSizesAreLoggedAndOddListsSurvived) {
    ASSERT_TRUE(StartServer(
        {"--scenario", std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenaries_hostile.txt"}));
    const std::unique_ptr<ClientProcess> pClient =
        StartClient(std::string(e2e::kIntoTheFieldSteps) + kLeave, {"-nolauncher"});
    ASSERT_TRUE(FinishRun(*pClient, kRunTimeoutMs));
    const std::string strRoad = Road();
    ExpectFieldRoad(strRoad);
    const std::string strLog = e2e::ReadFile(m_strGame + "/clientlogs.log");
    EXPECT_EQ(e2e::CountOf(strLog, "Wrong size message 4079: 12 bytes, needs exactly 16"), 2u) << strLog;
    EXPECT_EQ(e2e::CountOf(strLog, "Wrong size message 4084: 2215 bytes, needs exactly 2216"), 2u) << strLog;
    EXPECT_EQ(e2e::CountOf(strLog, "Wrong size message 4084: 2217 bytes, needs exactly 2216"), 2u) << strLog;
    EXPECT_EQ(e2e::CountOf(strLog, "Wrong size message 4088: 185 bytes, needs exactly 184"), 1u) << strLog;
    EXPECT_EQ(e2e::CountOf(strLog, "Wrong size message 4090: 12 bytes, needs exactly 92"), 1u) << strLog;
}

} // namespace
