// The chat scenarios of the test server: each file reads, sends only after the field start, and every
// record it sends is large enough for the handler that takes it (a short one would be dropped unseen).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "fieldinput/field_chat_messages.h"
#include "testserver/scenario.h"

namespace {

using namespace chatmsg;

const std::map<uint16_t, size_t> kNeeded = {
    {261, kServerTextIdBytes}, {819, kChatSayBytes},    {820, kChatCommandBytes},  {824, kKillNoticeBytes},
    {893, kPartyRowBytes},     {895, kPartyRowBytes},   {894, kMemberLeftBytes},   {1664, kGuildInviteBytes},
    {397, kHeaderOnlyBytes},   {946, kFieldTextBytes},  {947, kHeaderOnlyBytes},   {454, kQuizQuestionBytes},
    {1969, kFieldListBytes},
};

struct FileCase {
    const char* szFile;
    std::set<uint16_t> sTypes; // every type the file must send
};

const FileCase kFiles[] = {
    {"chat_channels.txt", {820}},
    {"chat_party.txt", {895, 893, 819, 261, 894}},
    {"chat_kills.txt", {824}},
    {"chat_invites.txt", {1664, 454, 1969, 946, 947}},
};

class ChatScenarioTest : public testing::TestWithParam<FileCase> {};

TEST_P(ChatScenarioTest, ReadsAndSendsWholeRecords) {
    const FileCase& c = GetParam();
    testserver::Scenario scenario;
    std::string strError;
    ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + c.szFile,
                                             scenario, strError))
        << strError;
    std::set<uint16_t> sSent;
    for (const testserver::ScenarioRule& r : scenario.vRules) {
        EXPECT_EQ(r.wType, 1953) << "line " << r.nLine << ": sent before the field start ends";
        for (const testserver::ScenarioStep& s : r.vSteps) {
            if (s.eKind != testserver::ScenarioStep::Kind::Send) {
                continue;
            }
            sSent.insert(s.wType);
            const auto it = kNeeded.find(s.wType);
            ASSERT_NE(it, kNeeded.end()) << "line " << s.nLine << ": type " << s.wType;
            EXPECT_GE(s.uSize, it->second) << "line " << s.nLine;
        }
    }
    EXPECT_EQ(sSent, c.sTypes);
}

INSTANTIATE_TEST_SUITE_P(Files, ChatScenarioTest, testing::ValuesIn(kFiles));

} // namespace
