// The confirm box's scenario on a real test-server instance, driven by a plain socket client: each request
// a confirmation sends gets its answer, a chat command other than "join" gets none, and the logout's leave
// message is met by a logout request within the window but not by silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "tools/scenario_session.h"

namespace {

using testserver::ScenarioHost;

constexpr uint16_t kOwnId = 7;

std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
    return qeltest::ScenarioMessage(wType, uSize, kOwnId);
}

std::vector<uint8_t> ChatCommand(const char* szWord) {
    return qeltest::ScenarioChatCommand(szWord, kOwnId);
}

class ConfirmClickScenario : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_session.Start("confirm_click.txt", kOwnId));
    }
    void TearDown() override {
        m_session.Stop();
    }
    std::vector<uint8_t> Next(int nTimeoutMs = 3000) {
        return m_session.Next(nTimeoutMs);
    }

    qeltest::ScenarioSession m_session;
};

TEST_F(ConfirmClickScenario, EveryConfirmedRequestIsAnswered) {
    ASSERT_TRUE(m_session.Send(Message(899, 156)));
    const std::vector<uint8_t> vTrade = Next();
    ASSERT_EQ(vTrade.size(), 156u);
    EXPECT_EQ(GetMsgType(vTrade.data()), 899);
    EXPECT_EQ(GetMsgU16(vTrade.data(), 154), kOwnId);
    const std::vector<std::vector<uint8_t>> vRequests = {Message(1665, 52), ChatCommand("join"), Message(1984, 16),
                                                         Message(649, 12)};
    for (const auto& v : vRequests) {
        ASSERT_TRUE(m_session.Send(v));
        const std::vector<uint8_t> vAnswer = Next();
        ASSERT_EQ(vAnswer.size(), 16u) << GetMsgType(v.data());
        EXPECT_EQ(GetMsgType(vAnswer.data()), 261);
        EXPECT_EQ(GetMsgU32(vAnswer.data(), 12), 152u);
    }
    ASSERT_TRUE(m_session.Send(ChatCommand("relo")));
    EXPECT_TRUE(Next(400).empty());
}

TEST_F(ConfirmClickScenario, TheLogoutRequestFollowsTheLeaveMessage) {
    ASSERT_TRUE(m_session.Send(Message(942, 16)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_session.m_pHost->Runner().WaitForLine("expect 533 met", 100));
    ASSERT_TRUE(m_session.Send(Message(533, 12)));
    EXPECT_TRUE(m_session.m_pHost->Runner().WaitForLine("expect 533 met", 2000));
}

} // namespace
