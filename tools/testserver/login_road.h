// The test server's scripted login road: it checks the client's login request (525) and
// automatic-reconnection state (2463) field by field and answers as the chosen script says, with the
// login reply (266) and its key sequence, one of the refusals, or a dropped connection. After the login
// reply it checks that the client's next 16 messages carry the key indexes of that sequence.
//
// Scripts (LoginScript, by name on the command line):
//   login      the sample account gets the login reply; a wrong account or password gets 284
//   refuse284  every login request gets 284        refuse285  every login request gets 285
//   register   a normal login gets 1954 (account not found, register it?); the client must come back on a
//              new connection, with a new hello, more than 1500 ms later, asking for registration (kind 2),
//              and then gets the login reply
//   regfail    every login request gets 1955 (registration failed)
//   busy       every login request gets 3874 (account busy)
//   drop       the server closes the connection on the login request
// What the road sees is reported as lines ("hello ok on connection 1", "login reply sent", ...); a line
// beginning with "FAULT" is a protocol fault of the client.
#pragma once
#include "testserver/test_server.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

enum class LoginScript { Login, Refuse284, Refuse285, Register, RegisterFailed, Busy, Drop };

// "login", "refuse284", ...; false for an unknown name.
bool ParseLoginScript(const char* szName, LoginScript& rOut);
const char* LoginScriptName(LoginScript eScript);

constexpr uint32_t kRegisterReconnectMinMs = 1500;
// The login reply's storage block: 168 item slots, of which the slot messages address 0..159.
constexpr size_t kStorageBlockBytes = 1344;
constexpr int kKeyedMessageCount = 16;

struct LoginRoadOptions {
    LoginScript eScript = LoginScript::Login;
    std::string strAccount;  // empty: kSampleAccount
    std::string strPassword; // empty: kSamplePassword
    // When set, bytes +100..+105 of the login request must be this machine identifier and +106 zero.
    bool bCheckMachineId = false;
    uint8_t abyMachineId[6] = {};
    uint32_t dwServerClock = 36000000;    // the header time of the login reply
    uint32_t dwStorageGold = 1234567;     // +2344 of the login reply
    std::vector<uint8_t> vCharacterBlock; // +32, at most 968 bytes; empty: no characters
    std::vector<uint8_t> vStorageBlock;   // +1000, at most 1344 bytes; empty: an empty storage
    uint32_t dwKeySeed = 0x5EED1234u;     // where the 16 key bytes come from
};

// The login reply the road sends, and the key bytes it carries (never 0, so the client uses them).
std::vector<uint8_t> BuildLoginReply(const LoginRoadOptions& rOptions, uint8_t (&abyKeys)[16]);
// The faults of a login request's layout (size, reserved bytes, version, kind, texts, machine id).
std::vector<std::string> CheckLoginRequestLayout(const std::vector<uint8_t>& vMessage,
                                                 const LoginRoadOptions& rOptions);

class LoginRoad {
public:
    using LineSink = std::function<void(const std::string& strLine)>;
    // Installs the server's hooks; call before TestServer::Start. Lines also go to the sink when one is given.
    LoginRoad(TestServer& rServer, LoginRoadOptions options, LineSink sink = nullptr);
    // Stops the server first: its thread calls into the road.
    ~LoginRoad();
    LoginRoad(const LoginRoad&) = delete;
    LoginRoad& operator=(const LoginRoad&) = delete;

    std::vector<std::string> GetLines() const;
    std::vector<std::string> GetFaults() const;
    // Waits until a line containing the text has been reported.
    bool WaitForLine(const std::string& strText, int nTimeoutMs) const;
    int GetLoginRepliesSent() const;
    // Messages after the login reply whose key index was checked (at most 16 per login).
    int GetKeyedMessagesChecked() const;
    // Called on the server's thread for each message after the login reply (the character-select road);
    // set before TestServer::Start.
    void SetAfterLoginHook(TestServer::MessageHook hook) { m_afterLogin = std::move(hook); }

private:
    void OnHello(int nConnection, uint32_t dwHello, bool bOk);
    void OnMessage(const ReceivedMessage& rMessage);
    void OnLoginRequest(const ReceivedMessage& rMessage);
    void OnAutoReconnectState(const ReceivedMessage& rMessage);
    void CheckKeyIndex(const ReceivedMessage& rMessage);
    void Answer(uint16_t wType);
    void Report(const std::string& strLine);
    void Fault(const std::string& strLine);
    static uint32_t NowMs();

    TestServer& m_rServer;
    LoginRoadOptions m_options;
    LineSink m_sink;
    TestServer::MessageHook m_afterLogin;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cvLine;
    std::vector<std::string> m_vLines;

    // Road state; touched only on the server's thread.
    int m_nLoginConnection = 0; // the connection whose login request was accepted, 0 none
    int m_nKeyedConnection = 0; // the connection the key sequence applies to
    uint8_t m_abyKeys[16] = {};
    int m_nKeyedChecked = 0;
    int m_nQuestionConnection = 0; // register: the connection that got 1954
    uint32_t m_dwQuestionTime = 0;
    int m_nRepliesSent = 0;
};

} // namespace testserver
