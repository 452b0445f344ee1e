// The qel_testserver program with a scenario file and no login road, driven by a plain socket client: the
// older script lines and the scenario's rules both answer; a second instance is announced and answers on
// its port; a bad file ends the program with its line number.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "e2e/client_process.h"
#include "tools/plain_client.h"

namespace {

using e2e::ClientProcess;

class TestServerScenarioRun : public testing::Test {
protected:
    std::unique_ptr<ClientProcess> Start(const std::string& strScenario) {
        const std::string strFile = m_folder.Path() + "/scenario.txt";
        std::ofstream(strFile) << strScenario;
        return std::make_unique<ClientProcess>(
            std::string(QEL_BINARY_DIR) + "/tools/testserver/qel_testserver",
            std::vector<std::string>{"--port", "0", "--profile", std::string(QEL_SOURCE_DIR) + "/data/protocol.ini",
                                     "--scenario", strFile},
            m_folder.Path(), std::map<std::string, std::string>{}, m_folder.Path(), "server");
    }
    // The port printed after the text, 0 when it does not come.
    int PortAfter(const std::string& strMark) {
        if (!e2e::WaitForText(m_folder.Path() + "/server.out", strMark, 30000)) {
            return 0;
        }
        const std::string strText = e2e::ReadFile(m_folder.Path() + "/server.out");
        return std::atoi(strText.c_str() + strText.find(strMark) + strMark.size());
    }
    static std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
        std::vector<uint8_t> v(uSize, 0);
        SetMsgType(v.data(), wType);
        SetMsgId(v.data(), 7);
        return v;
    }

    e2e::TempFolder m_folder;
};

TEST_F(TestServerScenarioRun, OlderScriptLinesAndScenarioRulesAnswerWithoutTheRoad) {
    std::unique_ptr<ClientProcess> pServer = Start("connect 0C0000007B00000000000000\n"
                                                   "on 531 10000000 7C000000 00000000 05000000\n"
                                                   "on 1953 once\n  send 868 244 u16@16=${own_id} u16@12=${cell_x+1}\n");
    const int nPort = PortAfter("listening on 127.0.0.1:");
    ASSERT_GT(nPort, 0) << pServer->Stderr();
    qeltest::PlainClient client(GetDefaultProtocolProfile());
    ASSERT_TRUE(client.Connect(static_cast<uint16_t>(nPort)));
    ASSERT_TRUE(client.SendHello());
    auto vHello = client.Receive();
    ASSERT_TRUE(vHello.has_value());
    EXPECT_EQ(GetMsgType(vHello->data()), 123);
    ASSERT_TRUE(client.Send(Message(531, 32)));
    auto vAnswer = client.Receive();
    ASSERT_TRUE(vAnswer.has_value());
    EXPECT_EQ(GetMsgType(vAnswer->data()), 124);
    EXPECT_EQ((*vAnswer)[12], 5);
    ASSERT_TRUE(client.Send(Message(1953, 16)));
    auto vCreate = client.Receive();
    ASSERT_TRUE(vCreate.has_value());
    ASSERT_EQ(vCreate->size(), 244u);
    EXPECT_EQ(GetMsgU16(vCreate->data(), 16), 7);
    EXPECT_EQ(GetMsgU16(vCreate->data(), 12), 1041);
    ASSERT_TRUE(pServer->Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(pServer->Wait(10000, &nExit));
    EXPECT_EQ(nExit, 0);
    EXPECT_NE(pServer->Stdout().find("road: sent 868 of 244 bytes (line 4)"), std::string::npos) << pServer->Stdout();
}

TEST_F(TestServerScenarioRun, TheSecondInstanceIsAnnouncedAndAnswersOnItsPort) {
    std::unique_ptr<ClientProcess> pServer = Start("second-instance\non hello second\n  send 4000 16 u16@12=${port2}\n");
    const int nSecond = PortAfter("second instance listening on 127.0.0.1:");
    ASSERT_GT(nSecond, 0) << pServer->Stderr();
    ASSERT_GT(PortAfter("listening on 127.0.0.1:"), 0);
    qeltest::PlainClient client(GetDefaultProtocolProfile());
    ASSERT_TRUE(client.Connect(static_cast<uint16_t>(nSecond)));
    ASSERT_TRUE(client.SendHello());
    auto v = client.Receive();
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(GetMsgType(v->data()), 4000);
    EXPECT_EQ(GetMsgU16(v->data(), 12), nSecond);
    ASSERT_TRUE(pServer->Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(pServer->Wait(10000, &nExit));
}

TEST_F(TestServerScenarioRun, ABadFileEndsTheProgramWithItsLineNumber) {
    std::unique_ptr<ClientProcess> pServer = Start("# fine\non 531\n  send 868 20\n  send 868 20 u32@18=1\n");
    int nExit = -1;
    ASSERT_TRUE(pServer->Wait(10000, &nExit));
    EXPECT_EQ(nExit, 2);
    EXPECT_NE(pServer->Stderr().find("line 4: a field ends past the record's 20 bytes"), std::string::npos)
        << pServer->Stderr();
}

} // namespace
