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
#include "testserver/scenario_host.h"
#include "tools/plain_client.h"

namespace {

using testserver::ScenarioHost;

constexpr uint16_t kOwnId = 7;

std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), kOwnId);
    return v;
}

std::vector<uint8_t> ChatCommand(const char* szWord) {
    std::vector<uint8_t> v = Message(820, 288);
    std::memcpy(v.data() + 12, szWord, std::strlen(szWord));
    return v;
}

class ConfirmClickScenario : public testing::Test {
protected:
    void SetUp() override {
        testserver::Scenario scenario;
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/confirm_click.txt", scenario, strError))
            << strError;
        m_pHost = std::make_unique<ScenarioHost>(m_server, scenario,
                                                 testserver::ScenarioVariables{kOwnId, 1040, 1724, 0}, true);
        ASSERT_TRUE(m_server.Start(0));
        ASSERT_TRUE(m_client.Connect(m_server.GetPort()));
        ASSERT_TRUE(m_client.SendHello());
        ASSERT_TRUE(m_server.WaitForHello(3000));
    }
    void TearDown() override {
        m_server.Stop();
        m_pHost.reset();
    }
    std::vector<uint8_t> Next(int nTimeoutMs = 3000) {
        auto v = m_client.Receive(nTimeoutMs);
        return v.has_value() ? *v : std::vector<uint8_t>{};
    }

    testserver::TestServer m_server{GetDefaultProtocolProfile()};
    qeltest::PlainClient m_client{GetDefaultProtocolProfile()};
    std::unique_ptr<ScenarioHost> m_pHost;
};

TEST_F(ConfirmClickScenario, EveryConfirmedRequestIsAnswered) {
    ASSERT_TRUE(m_client.Send(Message(899, 156)));
    const std::vector<uint8_t> vTrade = Next();
    ASSERT_EQ(vTrade.size(), 156u);
    EXPECT_EQ(GetMsgType(vTrade.data()), 899);
    EXPECT_EQ(GetMsgU16(vTrade.data(), 154), kOwnId);
    const std::vector<std::vector<uint8_t>> vRequests = {Message(1665, 52), ChatCommand("join"), Message(1984, 16),
                                                         Message(649, 12)};
    for (const auto& v : vRequests) {
        ASSERT_TRUE(m_client.Send(v));
        const std::vector<uint8_t> vAnswer = Next();
        ASSERT_EQ(vAnswer.size(), 16u) << GetMsgType(v.data());
        EXPECT_EQ(GetMsgType(vAnswer.data()), 261);
        EXPECT_EQ(GetMsgU32(vAnswer.data(), 12), 152u);
    }
    ASSERT_TRUE(m_client.Send(ChatCommand("relo")));
    EXPECT_TRUE(Next(400).empty());
}

TEST_F(ConfirmClickScenario, TheLogoutRequestFollowsTheLeaveMessage) {
    ASSERT_TRUE(m_client.Send(Message(942, 16)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_pHost->Runner().WaitForLine("expect 533 met", 100));
    ASSERT_TRUE(m_client.Send(Message(533, 12)));
    EXPECT_TRUE(m_pHost->Runner().WaitForLine("expect 533 met", 2000));
}

} // namespace
