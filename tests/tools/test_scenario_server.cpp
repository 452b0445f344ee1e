// The shipped scenarios on a real test-server instance, driven by a plain socket client: what the server
// sends after the field start's language code and in answer to the client's requests, at their times; a
// second instance of a scenario of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "testserver/scenario_host.h"
#include "tools/plain_client.h"

namespace {

using testserver::ScenarioHost;

// The id the scenario is given for the client's own character. It is also the default id of
// Message, so a request counts as the client's own unless a test passes another id.
constexpr uint16_t kOwnId = 7;
constexpr uint16_t kCellX = 1040;
constexpr uint16_t kCellY = 1724;

// Builds a zeroed message with only its type and id filled in. uSize has to cover the 12-byte
// header, and a test that needs a field after it adds it with WithU32.
std::vector<uint8_t> Message(uint16_t wType, size_t uSize, uint16_t wId = kOwnId) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}
// Takes the message by value and returns it, so calls can be nested around Message. Four bytes
// from uOffset must lie within the message; the first field after the header is at 12.
std::vector<uint8_t> WithU32(std::vector<uint8_t> v, size_t uOffset, uint32_t dw) {
    SetMsgU32(v.data(), uOffset, dw);
    return v;
}
// The message most of the scenarios wait for before they send anything. It goes out with id 0, not
// with the client's own id.
std::vector<uint8_t> LanguageCode() {
    return WithU32(Message(1953, 16, 0), 12, 1);
}

// Every test calls Run once, before anything else; until then there is no host and the client is
// not connected. The tests then send through m_client, read with Next and look at the host's
// runner for steps that leave no message.
class ScenarioServer : public testing::Test {
protected:
    // Loads a scenario (a shipped file's name, or the text itself) and connects the client.
    void Run(const std::string& strFile, const std::string& strText = "") {
        testserver::Scenario scenario;
        std::string strError;
        // An empty strText selects the shipped file, so a test with its own text passes an empty
        // file name.
        if (strText.empty()) {
            ASSERT_TRUE(testserver::ReadScenarioFile(
                std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + strFile, scenario, strError))
                << strError;
        } else {
            std::istringstream in(strText);
            ASSERT_TRUE(testserver::ReadScenario(in, scenario, strError)) << strError;
        }
        // The host is made and its second instance started before the main server listens, so no
        // client can connect while the rules are still missing. StartSecond runs for every
        // scenario and has to succeed for those without a second instance too.
        m_pHost = std::make_unique<ScenarioHost>(m_server, scenario,
                                                 testserver::ScenarioVariables{kOwnId, kCellX, kCellY, 0}, true);
        ASSERT_TRUE(m_pHost->StartSecond());
        // Port 0 lets the system pick a free port, so a port already in use cannot fail the test;
        // the client asks GetPort for the one chosen.
        ASSERT_TRUE(m_server.Start(0));
        ASSERT_TRUE(m_client.Connect(m_server.GetPort()));
        ASSERT_TRUE(m_client.SendHello());
        // Waiting here means the hello is done with before a test sends its first message or
        // starts its clock.
        ASSERT_TRUE(m_server.WaitForHello(3000));
    }
    // The server stops first, while the host built on it still exists. Left to the destructors the
    // order would be the reverse: m_pHost is declared last and would go first, under a running
    // server.
    void TearDown() override {
        m_server.Stop();
        m_pHost.reset();
    }
    // The next message, or an empty one after the time.
    std::vector<uint8_t> Next(int nTimeoutMs = 3000) {
        auto v = m_client.Receive(nTimeoutMs);
        return v.has_value() ? *v : std::vector<uint8_t>{};
    }
    // Returns 0 for anything shorter than the header, so the empty vector of a timed-out Next
    // fails a type comparison instead of being read past its end.
    static uint16_t Type(const std::vector<uint8_t>& v) { return v.size() >= 12 ? GetMsgType(v.data()) : 0; }
    // Reads signed, so 0xFFFFFFFF comes back as -1. The length is not checked here: v must hold
    // four bytes from u.
    static int32_t I32(const std::vector<uint8_t>& v, size_t u) { return static_cast<int32_t>(GetMsgU32(v.data(), u)); }

    testserver::TestServer m_server{GetDefaultProtocolProfile()};
    qeltest::PlainClient m_client{GetDefaultProtocolProfile()};
    std::unique_ptr<ScenarioHost> m_pHost;
};

TEST_F(ScenarioServer, EntitiesComeAfterTheLanguageCodeInTheirOrderAndTime) {
    Run("field_entities.txt");
    EXPECT_TRUE(Next(300).empty()) << "nothing before the field start has ended";
    // Taken before the send, so the measured time can only be longer than the server's own wait
    // and the lower bound below holds on a slow machine.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_client.Send(LanguageCode()));
    std::vector<std::vector<uint8_t>> v;
    for (int i = 0; i < 17; ++i) {
        v.push_back(Next());
        ASSERT_FALSE(v.back().empty()) << "message " << i;
        // Index 8 is the ninth message, the first of the two of type 876.
        if (i == 8) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400)) << "the moves wait";
        }
    }
    std::vector<uint16_t> vTypes;
    for (const auto& r : v) {
        vTypes.push_back(Type(r));
    }
    // The checks below go by position in this list: 0 to 3 are the 868s, 4 is the 867, 8 the first
    // 876 and 16 the 825.
    EXPECT_EQ(vTypes, (std::vector<uint16_t>{868, 868, 868, 868, 867, 622, 622, 622, 876, 876, 884, 367, 369, 373, 886,
                                             888, 825}));
    // The own character: its id and cell; the name of twelve characters ends at byte 30.
    EXPECT_EQ(v[0].size(), 244u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 16), kOwnId);
    EXPECT_EQ(GetMsgU16(v[0].data(), 12), kCellX);
    EXPECT_EQ(GetMsgU16(v[0].data(), 14), kCellY);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 18)), "QelWarriorAB");
    // The second player near the start cell; the titled monster's 292 bytes; start kind 2.
    EXPECT_EQ(GetMsgU16(v[1].data(), 12), kCellX + 2);
    EXPECT_EQ(GetMsgU16(v[1].data(), 16), 12);
    EXPECT_EQ(v[2].size(), 292u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[2].data() + 252)), "Alpha");
    EXPECT_GE(GetMsgU16(v[2].data(), 16), 1000);
    // The mask drops the top bit before the comparison, so both 2 and 0x8002 pass.
    EXPECT_EQ(GetMsgU16(v[3].data(), 192) & 0x7FFF, 2);
    EXPECT_EQ(v[4].size(), 263u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[4].data() + 240)), "Bargains");
    // A move in the second player's name: from its cell three cells east.
    EXPECT_EQ(GetMsgId(v[8].data()), 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[8].data() + 24)), "666");
    // The second player stands at 1040 + 2 = 1042, and three steps east end at 1045.
    EXPECT_EQ(GetMsgU16(v[8].data(), 48), kCellX + 5);
    EXPECT_EQ(I32(v[16], 12), 7654321);
    EXPECT_TRUE(Next(300).empty()) << "once: a second language code brings nothing";
    ASSERT_TRUE(m_client.Send(LanguageCode()));
    EXPECT_TRUE(Next(300).empty());
}

TEST_F(ScenarioServer, TheTaggedPingIsEchoedWithItsStampAndTheKeepAliveIsNot) {
    Run("field_ping.txt");
    // The bare 12-byte form goes first. If it were answered, Next would return that answer before
    // the echo and the size check of 20 would fail.
    ASSERT_TRUE(m_client.Send(Message(928, 12)));
    std::vector<uint8_t> vPing = WithU32(Message(928, 20), 12, 0xCAFE0001u);
    // Stored low byte first, 0x474E4950 becomes 50 49 4E 47, which is the text PING compared
    // below.
    SetMsgU32(vPing.data(), 16, 0x474E4950u);
    ASSERT_TRUE(m_client.Send(vPing));
    const std::vector<uint8_t> vEcho = Next();
    ASSERT_EQ(vEcho.size(), 20u);
    EXPECT_EQ(Type(vEcho), 928);
    EXPECT_EQ(GetMsgU32(vEcho.data(), 12), 0xCAFE0001u);
    // The length of 4 is given because the tag runs to the message's last byte, with no terminator
    // after it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(vEcho.data() + 16), 4), "PING");
    EXPECT_TRUE(Next(300).empty());
}

TEST_F(ScenarioServer, TheExitRequestGetsTheCountdownAndThenTheClose) {
    Run("field_exit.txt");
    ASSERT_TRUE(m_client.Send(LanguageCode()));
    const std::vector<uint8_t> vEnable = Next();
    ASSERT_EQ(vEnable.size(), 24u);
    EXPECT_EQ(I32(vEnable, 12), 9);
    EXPECT_EQ(I32(vEnable, 20), 5);
    // A cancel (0) is not a start request: nothing answers it.
    ASSERT_TRUE(m_client.Send(WithU32(Message(4034, 16), 12, 0)));
    EXPECT_TRUE(Next(400).empty());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_client.Send(WithU32(Message(4034, 16), 12, 1)));
    const std::vector<uint8_t> vCount = Next();
    EXPECT_EQ(I32(vCount, 12), 1);
    EXPECT_EQ(I32(vCount, 16), 1);
    EXPECT_EQ(I32(vCount, 20), 3);
    // The close comes more than three seconds after the request, so the default limit of 3000 ms
    // would be too short.
    const std::vector<uint8_t> vClose = Next(5000);
    EXPECT_EQ(I32(vClose, 12), 2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3100));
    // The runner's line shows that the scenario's own expect step was met, which the client cannot
    // tell from the messages it gets.
    EXPECT_TRUE(m_pHost->Runner().WaitForLine("expect 4034 met", 1000));
}

TEST_F(ScenarioServer, SortingIsOfferedAndEachResultAnswersARequest) {
    Run("field_sort.txt");
    ASSERT_TRUE(m_client.Send(LanguageCode()));
    // The merchant's wares come first: they open the inventory the Sort button is in.
    const std::vector<uint8_t> vWares = Next();
    ASSERT_EQ(vWares.size(), 236u);
    EXPECT_EQ(GetMsgType(vWares.data()), 380);
    const std::vector<uint8_t> vOffer = Next();
    ASSERT_EQ(vOffer.size(), 16u);
    EXPECT_EQ(I32(vOffer, 12), 1);
    // Another player's id is not the client's request.
    ASSERT_TRUE(m_client.Send(Message(4042, 16, 99)));
    EXPECT_TRUE(Next(500).empty());
    ASSERT_TRUE(m_client.Send(WithU32(Message(4042, 16), 12, 1)));
    // One request brings all nine results. They are gathered first and compared as a whole, so a
    // wrong order fails as well as a wrong code.
    std::vector<int32_t> vCodes;
    for (int i = 0; i < 9; ++i) {
        const std::vector<uint8_t> v = Next();
        ASSERT_EQ(v.size(), 16u) << i;
        vCodes.push_back(I32(v, 12));
    }
    EXPECT_EQ(vCodes, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, -1, 0}));
    EXPECT_TRUE(m_pHost->Runner().WaitForLine("expect 4042 met", 1000));
}

TEST_F(ScenarioServer, TheHostileSweepSendsEveryShortFormTheOversizedAndTheUnknown) {
    Run("field_hostile.txt");
    // The same file is read again, since Run keeps its scenario to itself. The expected messages
    // are worked out from its steps, so a changed size in the file needs no change here.
    testserver::Scenario scenario;
    std::string strError;
    ASSERT_TRUE(testserver::ReadScenarioFile(QEL_SOURCE_DIR "/tools/testserver/scenarios/field_hostile.txt", scenario,
                                             strError));
    std::vector<std::pair<uint16_t, size_t>> vWanted;
    std::set<uint16_t> setSwept;
    // Only the first rule is looked at. A Sweep step stands for one message per size from
    // SweepSizes, an Expect step for none, and any other kind is counted as exactly one message; a
    // step that sends nothing would shift the list if added to that rule.
    for (const testserver::ScenarioStep& rStep : scenario.vRules.at(0).vSteps) {
        if (rStep.eKind == testserver::ScenarioStep::Kind::Sweep) {
            setSwept.insert(rStep.wType);
            for (size_t u : testserver::SweepSizes(rStep)) {
                vWanted.emplace_back(rStep.wType, u);
            }
        } else if (rStep.eKind != testserver::ScenarioStep::Kind::Expect) {
            vWanted.emplace_back(rStep.wType, rStep.uSize);
        }
    }
    // Every row of the field scene's table, the first and the last among them.
    EXPECT_EQ(setSwept.size(), 180u);
    EXPECT_TRUE(setSwept.count(261) && setSwept.count(53040) && setSwept.count(3965));
    ASSERT_TRUE(m_client.Send(LanguageCode()));
    // The type and size checks are fatal because one missing message would put every later one out
    // of step. Type gives 0 below 12 bytes, so the sizes in the file must not go below the header.
    for (size_t i = 0; i < vWanted.size(); ++i) {
        // The leave message comes 3000 ms after the rest.
        const std::vector<uint8_t> v = Next(vWanted[i].first == 942 ? 5000 : 3000);
        ASSERT_EQ(Type(v), vWanted[i].first) << i;
        ASSERT_EQ(v.size(), vWanted[i].second) << "type " << vWanted[i].first;
        if (Type(v) == 278) {
            EXPECT_NE(GetMsgId(v.data()), kOwnId) << "the field must stay";
        }
    }
    // The survival check waits for the own keep-alive.
    ASSERT_TRUE(m_client.Send(Message(928, 12)));
    EXPECT_TRUE(m_pHost->Runner().WaitForLine("expect 928 met", 3000));
    EXPECT_EQ(vWanted.back().first, 942) << "the leave message comes last";
}

TEST_F(ScenarioServer, ASecondInstanceListensItsPortIsAVariableAndItsRulesAnswerThere) {
    // The language code brings 1322 with the second port at byte 12. A hello on that port brings
    // 4000, and 531 there brings 4001 with the number copied from the request, then 4002 on the
    // main connection. The step back to second makes the close hit the second connection.
    Run("", "second-instance\n"
            "on 1953 once\n  send 1322 80 u16@12=${port2}\n"
            "on hello second\n  send 4000 16 i32@12=1\n"
            "on 531 second\n  send 4001 16 i32@12=copy@12\n  to main\n  send 4002 16\n  to second\n  after 100\n  close\n");
    ASSERT_TRUE(m_client.Send(LanguageCode()));
    const std::vector<uint8_t> vMove = Next();
    ASSERT_EQ(Type(vMove), 1322);
    const uint16_t wPort = GetMsgU16(vMove.data(), 12);
    EXPECT_EQ(wPort, m_pHost->GetSecondPort());
    EXPECT_NE(wPort, m_server.GetPort());
    qeltest::PlainClient second(GetDefaultProtocolProfile());
    ASSERT_TRUE(second.Connect(wPort));
    ASSERT_TRUE(second.SendHello());
    auto vHello = second.Receive();
    ASSERT_TRUE(vHello.has_value());
    EXPECT_EQ(Type(*vHello), 4000);
    // The 3 placed at byte 12 has to come back at byte 12 of the 4001, which shows that the value
    // is copied from the request.
    ASSERT_TRUE(second.Send(WithU32(Message(531, 32), 12, 3)));
    auto vAnswer = second.Receive();
    ASSERT_TRUE(vAnswer.has_value());
    EXPECT_EQ(Type(*vAnswer), 4001);
    EXPECT_EQ(I32(*vAnswer, 12), 3);
    // Next reads from m_client, the main connection, although the request came in on the second
    // one.
    EXPECT_EQ(Type(Next()), 4002) << "to main";
    EXPECT_TRUE(second.WaitForClose(3000));
}

} // namespace
