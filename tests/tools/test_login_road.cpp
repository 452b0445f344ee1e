// The test server's login road, driven by a plain socket client over 127.0.0.1: the happy road with its
// key sequence, each script's answer, the registration reconnect and the faults it reports.
#include "testserver/login_road.h"

#include "core/core_messages.h"
#include "testserver/sample_account.h"
#include "tools/plain_client.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using testserver::LoginRoad;
using testserver::LoginRoadOptions;
using testserver::LoginScript;
using testserver::TestServer;

// Runs a LoginRoad on a real TestServer and talks to it through a PlainClient. Most tests choose a
// script, connect with a hello, send a login request and compare the answer with the lines and
// faults the road has recorded. The road works alongside the test, so a test waits for a line or
// an answer before it reads the counters. The request layout is tested without a socket, by
// changing single bytes of a valid request and calling the layout check directly.
std::vector<uint8_t> LoginRequest(const char* szAccount = testserver::kSampleAccount,
                                  const char* szPassword = testserver::kSamplePassword,
                                  uint32_t dwKind = kLoginKindNormal) {
    // The zero initialisation matters: the id, the reserved bytes and the tail must all be zero,
    // or the layout check reports them.
    MsgLoginRequest request{};
    request.m_header.m_wType = MSG_LoginRequest;
    // Copying one byte less than the field leaves the zero at its end, so a longer text is cut but
    // still terminated. The password field has 12 bytes and holds 11 characters, the account field
    // has 16 and holds 15.
    std::strncpy(request.m_szPassword, szPassword, sizeof(request.m_szPassword) - 1);
    std::strncpy(request.m_szAccount, szAccount, sizeof(request.m_szAccount) - 1);
    request.m_dwVersion = kLoginClientVersion;
    request.m_dwKind = dwKind;
    // The layout test expects these same six bytes as the machine id, and its "machine_id" row
    // spells them out with the last one changed. Change all three places together.
    const uint8_t abyId[6] = {0x00, 0x1b, 0x21, 0x3a, 0x4f, 0x5e};
    std::memcpy(request.m_abyMachineId, abyId, sizeof(abyId));
    const auto* p = reinterpret_cast<const uint8_t*>(&request);
    return std::vector<uint8_t>(p, p + sizeof(request));
}

std::vector<uint8_t> AutoReconnectState(uint32_t dwValue = 0) {
    MsgAutoReconnectState state{};
    state.m_header.m_wType = MSG_AutoReconnectState;
    state.m_dwAutoReconnect = dwValue;
    const auto* p = reinterpret_cast<const uint8_t*>(&state);
    return std::vector<uint8_t>(p, p + sizeof(state));
}

// A message that is zero apart from its type. The keyed tests use it as filler, where the type
// only serves to recognise the message in a fault line.
std::vector<uint8_t> Plain(uint16_t wType, size_t uSize = 16) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgType(v.data(), wType);
    return v;
}

class LoginRoadTest : public testing::Test {
protected:
    // The road is attached before the server starts, so it is in place when the first connection
    // arrives. An ASSERT in this helper leaves only the helper, not the calling test.
    void StartRoad(LoginRoadOptions options) {
        m_pServer = std::make_unique<TestServer>(GetDefaultProtocolProfile());
        m_pRoad = std::make_unique<LoginRoad>(*m_pServer, std::move(options));
        ASSERT_TRUE(m_pServer->Start());
    }
    void StartRoad(LoginScript eScript) {
        LoginRoadOptions options;
        options.eScript = eScript;
        StartRoad(std::move(options));
    }
    // The road holds on to the server it was given, so it has to go first.
    void TearDown() override {
        m_pRoad.reset();
        m_pServer.reset();
    }
    // Connects, says hello and waits until the road saw it.
    void Connect(qeltest::PlainClient& rClient, int nConnection) {
        ASSERT_TRUE(rClient.Connect(m_pServer->GetPort()));
        ASSERT_TRUE(rClient.SendHello());
        // Waiting here makes sure the hello has been handled before the test goes on. The number
        // keeps a second connection from being satisfied by the line of the first, so callers pass
        // 1, then 2.
        ASSERT_TRUE(m_pRoad->WaitForLine("hello ok on connection " + std::to_string(nConnection), 3000));
    }
    // ASSERT macros need a void function, so a missing message is reported with ADD_FAILURE and an
    // empty vector. Callers that index into the result must check its size first. A wrong type is
    // also only recorded, and the message is still returned.
    std::vector<uint8_t> ReceiveType(qeltest::PlainClient& rClient, uint16_t wType) {
        std::optional<std::vector<uint8_t>> message = rClient.Receive();
        if (!message) {
            ADD_FAILURE() << "nothing received, waiting for " << wType;
            return {};
        }
        EXPECT_EQ(GetMsgType(message->data()), wType);
        return *message;
    }
    const ProtocolProfile& Profile() const { return GetDefaultProtocolProfile(); }

    std::unique_ptr<TestServer> m_pServer;
    std::unique_ptr<LoginRoad> m_pRoad;
};

TEST_F(LoginRoadTest, SampleAccountGetsTheLoginReplyAndItsKeysAreChecked) {
    LoginRoadOptions options;
    options.dwServerClock = 987654;
    options.dwStorageGold = 4242;
    // Three bytes are enough to see both the copy and its end: the list holds 3 at index 2, and
    // index 3 must still be zero.
    options.vCharacterBlock = {1, 2, 3};
    StartRoad(options);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    ASSERT_TRUE(client.Send(LoginRequest()));
    ASSERT_TRUE(client.Send(AutoReconnectState(1)));
    std::vector<uint8_t> vReply = ReceiveType(client, MSG_LoginReply);
    ASSERT_GE(vReply.size(), kLoginReplyMinSize);
    EXPECT_EQ(GetMsgTime(vReply.data()), 987654u);
    EXPECT_EQ(GetMsgU32(vReply.data(), kLoginReplyValueOffset), 4242u);
    EXPECT_EQ(vReply[kLoginReplyCharacterListOffset + 2], 3);
    EXPECT_EQ(vReply[kLoginReplyCharacterListOffset + 3], 0);
    uint8_t abyKeys[16];
    std::memcpy(abyKeys, vReply.data() + kLoginReplyKeysOffset, sizeof(abyKeys));
    for (uint8_t byKey : abyKeys) {
        EXPECT_NE(byKey, 0); // a zero first key would make the client ignore the sequence
    }

    // The reply carries each key index combined with the profile's mask, and a second XOR with the
    // mask takes it off again. Message i uses key i, so the count must not exceed the 16 bytes
    // copied above.
    for (int i = 0; i < testserver::kKeyedMessageCount; ++i) {
        ASSERT_TRUE(client.Send(Plain(static_cast<uint16_t>(600 + i)), abyKeys[i] ^ Profile().m_byKeyMask));
    }
    ASSERT_TRUE(m_pRoad->WaitForLine("16 messages after the login reply checked", 3000));
    // The streamed part is evaluated only when the expectation fails, that is, when there is at
    // least one fault, so index 0 exists then.
    EXPECT_TRUE(m_pRoad->GetFaults().empty()) << m_pRoad->GetFaults()[0];
    EXPECT_EQ(m_pRoad->GetLoginRepliesSent(), 1);
    // No waiting time is needed: the state was sent on this connection before the keyed messages,
    // whose line has already been seen.
    EXPECT_TRUE(m_pRoad->WaitForLine("auto-reconnect state 1", 0));
}

TEST_F(LoginRoadTest, AWrongKeyIndexAfterTheReplyIsAFault) {
    StartRoad(LoginScript::Login);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    ASSERT_TRUE(client.Send(LoginRequest()));
    ASSERT_TRUE(client.Send(AutoReconnectState()));
    std::vector<uint8_t> vReply = ReceiveType(client, MSG_LoginReply);
    ASSERT_GE(vReply.size(), kLoginReplyMinSize);
    const uint8_t byFirst = vReply[kLoginReplyKeysOffset] ^ Profile().m_byKeyMask;
    const uint8_t bySecond = vReply[kLoginReplyKeysOffset + 1] ^ Profile().m_byKeyMask;
    ASSERT_TRUE(client.Send(Plain(700), byFirst));
    // Adding one gives a different index for any key, as the cast wraps 255 to 0.
    ASSERT_TRUE(client.Send(Plain(701), static_cast<uint8_t>(bySecond + 1)));
    // The road counts from one, so type 700 was message 1 and passed. The single fault checked
    // below confirms that.
    ASSERT_TRUE(m_pRoad->WaitForLine("FAULT message 2 after the login reply (type 701)", 3000));
    EXPECT_EQ(m_pRoad->GetFaults().size(), 1u);
}

// A wrong password in a well-formed request is an ordinary refusal. Faults are kept for requests
// that break the protocol.
TEST_F(LoginRoadTest, WrongPasswordIsRefusedWithoutAFault) {
    StartRoad(LoginScript::Login);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    ASSERT_TRUE(client.Send(LoginRequest(testserver::kSampleAccount, "wrongpass")));
    std::vector<uint8_t> vAnswer = ReceiveType(client, MSG_LoginRefused284);
    EXPECT_EQ(vAnswer.size(), static_cast<size_t>(kMsgHeaderSize));
    ASSERT_TRUE(client.Send(AutoReconnectState()));
    // The state also serves as a marker: once its line is there, the login request sent before it
    // has been dealt with, and the counters below can be read.
    EXPECT_TRUE(m_pRoad->WaitForLine("auto-reconnect state 0", 3000));
    EXPECT_EQ(m_pRoad->GetLoginRepliesSent(), 0);
    EXPECT_TRUE(m_pRoad->GetFaults().empty());
    // The password never shows in what the road reports.
    for (const std::string& strLine : m_pRoad->GetLines()) {
        EXPECT_EQ(strLine.find("wrongpass"), std::string::npos) << strLine;
    }
}

struct RefusalCase {
    const char* szName;
    LoginScript eScript;
    uint16_t wAnswer;
};

// LoginRoadTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LoginRoadRefusal : public LoginRoadTest, public testing::WithParamInterface<RefusalCase> {};

const RefusalCase kRefusals[] = {
    {"refuse284", LoginScript::Refuse284, MSG_LoginRefused284},
    {"refuse285", LoginScript::Refuse285, MSG_LoginRefused285},
    {"regfail", LoginScript::RegisterFailed, MSG_RegisterFailed},
    {"busy", LoginScript::Busy, MSG_LoginBusy},
    {"register_question", LoginScript::Register, MSG_AccountNotFound},
};

TEST_P(LoginRoadRefusal, AnswersTheLoginRequestWithAHeaderOnly) {
    StartRoad(GetParam().eScript);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    // The second round shows that the script repeats its answer and leaves the connection open.
    // With the register script this works because both requests are of the normal kind.
    for (int nTry = 0; nTry < 2; ++nTry) {
        ASSERT_TRUE(client.Send(LoginRequest()));
        std::vector<uint8_t> vAnswer = ReceiveType(client, GetParam().wAnswer);
        EXPECT_EQ(vAnswer.size(), static_cast<size_t>(kMsgHeaderSize));
    }
    ASSERT_TRUE(client.Send(AutoReconnectState()));
    // The state itself gets no answer, and nothing else may follow the two refusals.
    EXPECT_FALSE(client.Receive(300).has_value());
    EXPECT_TRUE(m_pRoad->GetFaults().empty());
    EXPECT_EQ(m_pRoad->GetLoginRepliesSent(), 0);
}

INSTANTIATE_TEST_SUITE_P(LoginRoad, LoginRoadRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& rInfo) { return rInfo.param.szName; });

TEST_F(LoginRoadTest, DropScriptClosesTheConnection) {
    StartRoad(LoginScript::Drop);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    ASSERT_TRUE(client.Send(LoginRequest()));
    EXPECT_TRUE(client.WaitForClose());
    // The client may notice the close before the road's line can be read, so the line is given
    // some time.
    EXPECT_TRUE(m_pRoad->WaitForLine("connection dropped", 1000));
}

TEST_F(LoginRoadTest, RegistrationComesBackOnANewConnectionAndLogsIn) {
    StartRoad(LoginScript::Register);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    ASSERT_TRUE(client.Send(LoginRequest()));
    ReceiveType(client, MSG_AccountNotFound);
    // The road wants more than the minimum between the question and the registration. With the
    // limit of 1500 named in the next test's fault text, this waits 1600 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(testserver::kRegisterReconnectMinMs + 100));
    Connect(client, 2);
    ASSERT_TRUE(client.Send(LoginRequest(testserver::kSampleAccount, testserver::kSamplePassword, kLoginKindRegister)));
    ASSERT_TRUE(client.Send(AutoReconnectState()));
    ReceiveType(client, MSG_LoginReply);
    EXPECT_TRUE(m_pRoad->GetFaults().empty()) << m_pRoad->GetFaults()[0];
}

// One road gives both faults in turn. The first registration uses the connection on which the
// question was asked; the second uses a new connection but comes without the pause.
TEST_F(LoginRoadTest, RegistrationTooSoonOrOnTheSameConnectionIsAFault) {
    StartRoad(LoginScript::Register);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    ASSERT_TRUE(client.Send(LoginRequest()));
    ReceiveType(client, MSG_AccountNotFound);
    ASSERT_TRUE(client.Send(LoginRequest(testserver::kSampleAccount, testserver::kSamplePassword, kLoginKindRegister)));
    ASSERT_TRUE(m_pRoad->WaitForLine("FAULT registration asked on the question's connection", 3000));
    Connect(client, 2);
    ASSERT_TRUE(client.Send(LoginRequest(testserver::kSampleAccount, testserver::kSamplePassword, kLoginKindRegister)));
    ASSERT_TRUE(m_pRoad->WaitForLine("not more than 1500", 3000));
}

TEST_F(LoginRoadTest, BadHelloIsAFaultAndGetsNoAnswer) {
    StartRoad(LoginScript::Login);
    qeltest::PlainClient client(Profile());
    ASSERT_TRUE(client.Connect(m_pServer->GetPort()));
    // Flipping the lowest bit gives a wrong hello whatever the profile's value is. The Connect
    // helper cannot be used here, since it waits for the line of a good hello.
    ASSERT_TRUE(client.SendHello(Profile().m_dwHello ^ 1));
    ASSERT_TRUE(m_pRoad->WaitForLine("FAULT hello", 3000));
}

// ---- the request's layout, field by field ---------------------------------------------------------------

struct LayoutCase {
    const char* szName;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*pfnBreak)(std::vector<uint8_t>& v);
    const char* szFault; // a part of the fault line
};

// Each row breaks one thing in a 120-byte request: password at +12, account at +24, reserved bytes
// from +40 to +91, version at +92, kind at +96, machine id from +100 to +105, and zeros up to
// +119. The unterminated rows fill the whole field so that no zero is left. The row cut to 100
// bytes must still give one fault, so a wrong size has to end the check before later fields are
// read.
const LayoutCase kLayouts[] = {
    {"short", [](std::vector<uint8_t>& v) { v.resize(100); }, "of 100 bytes"},
    {"long", [](std::vector<uint8_t>& v) { v.resize(124); }, "of 124 bytes"},
    {"id_set", [](std::vector<uint8_t>& v) { SetMsgId(v.data(), 5); }, "id 5"},
    {"password_unterminated", [](std::vector<uint8_t>& v) { std::memset(v.data() + 12, 'p', 12); }, "password"},
    {"account_unterminated", [](std::vector<uint8_t>& v) { std::memset(v.data() + 24, 'a', 16); }, "account"},
    {"reserved_first", [](std::vector<uint8_t>& v) { v[40] = 1; }, "+40..+91"},
    {"reserved_last", [](std::vector<uint8_t>& v) { v[91] = 1; }, "+40..+91"},
    {"version", [](std::vector<uint8_t>& v) { SetMsgU32(v.data(), 92, 759); }, "version 759"},
    {"kind_zero", [](std::vector<uint8_t>& v) { SetMsgU32(v.data(), 96, 0); }, "kind 0"},
    {"kind_three", [](std::vector<uint8_t>& v) { SetMsgU32(v.data(), 96, 3); }, "kind 3"},
    {"tail", [](std::vector<uint8_t>& v) { v[119] = 9; }, "+107..+119"},
    {"machine_id", [](std::vector<uint8_t>& v) { v[105] ^= 1; }, "machine id 001b213a4f5f"},
    {"after_machine_id", [](std::vector<uint8_t>& v) { v[106] = 1; }, "+106"},
};

class LoginRequestLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(LoginRequestLayout, EachBrokenFieldIsNamed) {
    LoginRoadOptions options;
    options.bCheckMachineId = true;
    const uint8_t abyId[6] = {0x00, 0x1b, 0x21, 0x3a, 0x4f, 0x5e};
    std::memcpy(options.abyMachineId, abyId, sizeof(abyId));
    // The untouched request must pass first. Only then does the single fault below belong to the
    // changed field.
    EXPECT_TRUE(testserver::CheckLoginRequestLayout(LoginRequest(), options).empty());

    std::vector<uint8_t> vRequest = LoginRequest();
    GetParam().pfnBreak(vRequest);
    const std::vector<std::string> vFaults = testserver::CheckLoginRequestLayout(vRequest, options);
    ASSERT_EQ(vFaults.size(), 1u);
    EXPECT_NE(vFaults[0].find(GetParam().szFault), std::string::npos) << vFaults[0];
}

INSTANTIATE_TEST_SUITE_P(LoginRoad, LoginRequestLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& rInfo) { return rInfo.param.szName; });

// Default options leave the machine id unchecked, and a value at +106 is then accepted. The
// "after_machine_id" row sets the same byte with the check switched on and expects a fault.
TEST(LoginRequestLayout, FallbackMayWriteByte106WhenTheIdIsNotChecked) {
    std::vector<uint8_t> vRequest = LoginRequest();
    vRequest[106] = 0x12;
    EXPECT_TRUE(testserver::CheckLoginRequestLayout(vRequest, LoginRoadOptions{}).empty());
}

TEST_F(LoginRoadTest, ABrokenRequestIsRefused) {
    StartRoad(LoginScript::Login);
    qeltest::PlainClient client(Profile());
    Connect(client, 1);
    std::vector<uint8_t> vRequest = LoginRequest();
    SetMsgU32(vRequest.data(), 92, 1);
    ASSERT_TRUE(client.Send(vRequest));
    ReceiveType(client, MSG_LoginRefused284);
    // The faults are read right after the answer, without waiting, so the road must record the
    // fault before it sends the refusal.
    ASSERT_EQ(m_pRoad->GetFaults().size(), 1u);
    EXPECT_NE(m_pRoad->GetFaults()[0].find("version 1"), std::string::npos);
}

TEST(LoginScripts, NamesRoundTrip) {
    // The list is written by hand, so a new script is covered only once it is added here.
    for (LoginScript eScript :
         {LoginScript::Login, LoginScript::Refuse284, LoginScript::Refuse285, LoginScript::Register,
          LoginScript::RegisterFailed, LoginScript::Busy, LoginScript::Drop}) {
        LoginScript eParsed = LoginScript::Login;
        ASSERT_TRUE(testserver::ParseLoginScript(testserver::LoginScriptName(eScript), eParsed));
        EXPECT_EQ(eParsed, eScript);
    }
    LoginScript eParsed = LoginScript::Busy;
    // The capital letter makes this an unknown name, so the match is case-sensitive. A null name
    // must be refused as well, not read.
    EXPECT_FALSE(testserver::ParseLoginScript("Login", eParsed));
    EXPECT_FALSE(testserver::ParseLoginScript(nullptr, eParsed));
}

// The upper limit of 11 for the password fits its 12-byte field in the request, which needs one
// byte for the terminator. A longer sample would be cut by LoginRequest.
TEST(SampleAccount, LengthsFitTheLoginBox) {
    EXPECT_GE(std::strlen(testserver::kSampleAccount), 4u);
    EXPECT_LE(std::strlen(testserver::kSampleAccount), 12u);
    EXPECT_GE(std::strlen(testserver::kSamplePassword), 4u);
    EXPECT_LE(std::strlen(testserver::kSamplePassword), 11u);
}

} // namespace
