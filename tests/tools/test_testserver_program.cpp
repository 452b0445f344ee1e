// The qel_testserver program with a scenario file and no login road, driven by a plain socket client: the
// older script lines and the scenario's rules both answer; a second instance is announced and answers on
// its port; a bad file ends the program with its line number; servers side by side serve the guild emblems on
// ports of their own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// Each test asks for port 0, so the system picks a free port, and reads the real number from the
// line the program prints. The scenario, the working folder and the captured output share one temp
// folder per server, which is how Start and PortAfter find the same run.
class TestServerScenarioRun : public testing::Test {
protected:
    // Writes the scenario to a file and starts the program on it. The scenario and output names
    // are fixed, so two servers alive at once need different folders, and a folder passed in must
    // outlive its process.
    std::unique_ptr<ClientProcess> Start(const std::string& strScenario, const std::vector<std::string>& vExtra = {},
                                         const e2e::TempFolder* pFolder = nullptr) {
        const std::string& strFolder = (pFolder != nullptr ? *pFolder : m_folder).Path();
        const std::string strFile = strFolder + "/scenario.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it.
        std::ofstream(strFile) << strScenario;
        std::vector<std::string> vArgs = {
            "--port", "0", "--profile", std::string(QEL_SOURCE_DIR) + "/data/protocol.ini", "--scenario", strFile};
        vArgs.insert(vArgs.end(), vExtra.begin(), vExtra.end());
        return std::make_unique<ClientProcess>(std::string(QEL_BINARY_DIR) + "/tools/testserver/qel_testserver", vArgs,
                                               strFolder, std::map<std::string, std::string>{}, strFolder, "server");
    }
    // The port printed after the text, 0 when it does not come.
    int PortAfter(const std::string& strMark, const e2e::TempFolder* pFolder = nullptr) {
        const std::string& strFolder = (pFolder != nullptr ? *pFolder : m_folder).Path();
        if (!e2e::WaitForText(strFolder + "/server.out", strMark, 30000)) {
            return 0;
        }
        const std::string strText = e2e::ReadFile(strFolder + "/server.out");
        return std::atoi(strText.c_str() + strText.find(strMark) + strMark.size());
    }
    // The whole HTTP answer to a GET of the path on 127.0.0.1 (empty when nothing answers).
    static std::string HttpGet(int nPort, const std::string& strPath) {
        // A failed socket call gives -1, which skips the exchange and the close below and leaves
        // the answer empty.
        const int nFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(nPort));
        std::string strAnswer;
        if (nFd >= 0 && connect(nFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
            const std::string strRequest = "GET " + strPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            if (send(nFd, strRequest.data(), strRequest.size(), 0) == static_cast<ssize_t>(strRequest.size())) {
                char abyChunk[1024];
                // Reads until recv returns 0 or an error, so the answer is complete only once the
                // server closes the connection.
                for (ssize_t n; (n = recv(nFd, abyChunk, sizeof(abyChunk), 0)) > 0;) {
                    strAnswer.append(abyChunk, static_cast<size_t>(n));
                }
            }
        }
        if (nFd >= 0) {
            close(nFd);
        }
        return strAnswer;
    }
    // Only the type and the id 7 are set and the rest stays zero. The size must have room for the
    // header.
    static std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
        std::vector<uint8_t> v(uSize, 0);
        SetMsgType(v.data(), wType);
        SetMsgId(v.data(), 7);
        return v;
    }

    // A member of the fixture, so it is destroyed after the test body's own process object.
    e2e::TempFolder m_folder;
};

TEST_F(TestServerScenarioRun, OlderScriptLinesAndScenarioRulesAnswerWithoutTheRoad) {
    // The hex lines are whole little-endian messages. In the hello 0C is the size 12 and 7B at
    // offset 4 is the type 123; the answer to 531 has 10 for 16 bytes, 7C for type 124 and 05 at
    // offset 12.
    std::unique_ptr<ClientProcess> pServer =
        Start("connect 0C0000007B00000000000000\n"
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
    // The id that Message writes into each request.
    EXPECT_EQ(GetMsgU16(vCreate->data(), 16), 7);
    // The rule adds 1 to the cell, so 1041 means that cell_x was 1040.
    EXPECT_EQ(GetMsgU16(vCreate->data(), 12), 1041);
    ASSERT_TRUE(pServer->Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(pServer->Wait(10000, &nExit));
    EXPECT_EQ(nExit, 0);
    // The send stands on the fourth line of the scenario, after connect and the two "on" lines.
    // The output is read after the exit, when nothing more can be added to it.
    EXPECT_NE(pServer->Stdout().find("road: sent 868 of 244 bytes (line 4)"), std::string::npos) << pServer->Stdout();
}

TEST_F(TestServerScenarioRun, TheSecondInstanceIsAnnouncedAndAnswersOnItsPort) {
    std::unique_ptr<ClientProcess> pServer =
        Start("second-instance\non hello second\n  send 4000 16 u16@12=${port2}\n");
    // The rule answers only a hello on the second instance, so the client must connect to this
    // port and not to the first one.
    const int nSecond = PortAfter("second instance listening on 127.0.0.1:");
    ASSERT_GT(nSecond, 0) << pServer->Stderr();
    ASSERT_GT(PortAfter("listening on 127.0.0.1:"), 0);
    qeltest::PlainClient client(GetDefaultProtocolProfile());
    ASSERT_TRUE(client.Connect(static_cast<uint16_t>(nSecond)));
    ASSERT_TRUE(client.SendHello());
    auto v = client.Receive();
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(GetMsgType(v->data()), 4000);
    // The server fills in ${port2} itself, so the match shows that the script sees the same port
    // as the one announced. A port always fits the 16-bit field.
    EXPECT_EQ(GetMsgU16(v->data(), 12), nSecond);
    ASSERT_TRUE(pServer->Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(pServer->Wait(10000, &nExit));
}

// Two runs side by side: with port 0 each server serves the emblems on a port of its own and names it, and
// each answers with the emblem while the other lives on or is gone.
TEST_F(TestServerScenarioRun, ServersSideBySideServeTheEmblemsOnPortsOfTheirOwn) {
    // Declared before the processes, so it is destroyed after the server that writes into it.
    e2e::TempFolder other;
    std::unique_ptr<ClientProcess> pFirst = Start("", {"--emblem-port", "0"});
    std::unique_ptr<ClientProcess> pSecond = Start("", {"--emblem-port", "0"}, &other);
    const int nFirst = PortAfter("emblems on 127.0.0.1:");
    const int nSecond = PortAfter("emblems on 127.0.0.1:", &other);
    ASSERT_GT(nFirst, 0) << pFirst->Stderr();
    ASSERT_GT(nSecond, 0) << pSecond->Stderr();
    EXPECT_NE(nFirst, nSecond);
    EXPECT_EQ(pFirst->Stderr().find("cannot serve"), std::string::npos) << pFirst->Stderr();
    EXPECT_EQ(pSecond->Stderr().find("cannot serve"), std::string::npos) << pSecond->Stderr();
    // The first server is stopped and waited for before the second is asked, so the emblem can
    // only come from the second.
    ASSERT_TRUE(pFirst->Signal(SIGTERM));
    int nExit = -1;
    ASSERT_TRUE(pFirst->Wait(10000, &nExit));
    const std::string strAnswer = HttpGet(nSecond, "/guild/b01000007.bmp");
    // rfind with position 0 is a test for the start of the string, so the status line must come
    // first.
    EXPECT_EQ(strAnswer.rfind("HTTP/1.1 200", 0), 0u) << strAnswer.substr(0, 80);
    // The empty line ends the HTTP head, and BM are the first two bytes of a BMP file.
    EXPECT_NE(strAnswer.find("\r\n\r\nBM"), std::string::npos) << "the emblem picture follows the head";
    ASSERT_TRUE(pSecond->Signal(SIGTERM));
    ASSERT_TRUE(pSecond->Wait(10000, &nExit));
}

TEST_F(TestServerScenarioRun, ABadFileEndsTheProgramWithItsLineNumber) {
    std::unique_ptr<ClientProcess> pServer = Start("# fine\non 531\n  send 868 20\n  send 868 20 u32@18=1\n");
    int nExit = -1;
    // No signal is sent here: the program has to end by itself, with code 2.
    ASSERT_TRUE(pServer->Wait(10000, &nExit));
    EXPECT_EQ(nExit, 2);
    EXPECT_NE(pServer->Stderr().find("line 4: a field ends past the record's 20 bytes"), std::string::npos)
        << pServer->Stderr();
}

} // namespace
