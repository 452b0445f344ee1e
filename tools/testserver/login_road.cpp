// The login road of the scripted test server: checks of 525 and 2463, the answers of each script, the
// login reply with its key sequence and the key-index check of the messages that follow it.
#include "testserver/login_road.h"

#include "core/core_messages.h"
#include "testserver/sample_account.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace testserver {
namespace {

struct ScriptName {
    LoginScript eScript;
    const char* szName;
};

// Read in both directions, by ParseLoginScript and LoginScriptName. A new script needs a row here,
// or its name is rejected and it prints as "?".
constexpr ScriptName kScriptNames[] = {
    {LoginScript::Login, "login"},
    {LoginScript::Refuse284, "refuse284"},
    {LoginScript::Refuse285, "refuse285"},
    {LoginScript::Register, "register"},
    {LoginScript::RegisterFailed, "regfail"},
    {LoginScript::Busy, "busy"},
    {LoginScript::Drop, "drop"},
};

// The attribute lets the compiler check the arguments against the format. It sits on a separate
// declaration because GCC does not accept it in this place on a definition.
std::string Format(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* szFormat, ...) {
    // vsnprintf cuts a longer text to 255 characters and still ends it with a NUL.
    char szLine[256];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szLine, sizeof(szLine), szFormat, args);
    va_end(args);
    return szLine;
}

// The text of a fixed field when a NUL ends it inside the field; false otherwise.
bool FieldText(const uint8_t* pField, size_t uSize, std::string& strOut) {
    // The search stops at the field's end, so a field without a NUL never runs on into the next
    // one; strOut is then left as it was.
    const void* pNul = std::memchr(pField, 0, uSize);
    if (pNul == nullptr) {
        return false;
    }
    strOut.assign(reinterpret_cast<const char*>(pField), static_cast<const uint8_t*>(pNul) - pField);
    return true;
}

// The range is half open: uTo itself is not tested, and an empty range counts as all zero.
bool AllZero(const uint8_t* p, size_t uFrom, size_t uTo) {
    for (size_t i = uFrom; i < uTo; ++i) {
        if (p[i] != 0) {
            return false;
        }
    }
    return true;
}

// Returns a reference to one of its arguments, so a result that may refer to a temporary must be
// used within the same full expression, as OnLoginRequest does.
const std::string& Or(const std::string& strValue, const std::string& strDefault) {
    return strValue.empty() ? strDefault : strValue;
}

} // namespace

// The match is exact, including case. On a null or unknown name rOut keeps its value.
bool ParseLoginScript(const char* szName, LoginScript& rOut) {
    for (const ScriptName& r : kScriptNames) {
        if (szName != nullptr && std::strcmp(szName, r.szName) == 0) {
            rOut = r.eScript;
            return true;
        }
    }
    return false;
}

const char* LoginScriptName(LoginScript eScript) {
    for (const ScriptName& r : kScriptNames) {
        if (r.eScript == eScript) {
            return r.szName;
        }
    }
    return "?";
}

// Everything comes from the options, so the same seed gives the same 16 keys on each run. The
// caller must keep abyKeys, because CheckKeyIndex later compares the client's messages with them.
std::vector<uint8_t> BuildLoginReply(const LoginRoadOptions& rOptions, uint8_t (&abyKeys)[16]) {
    uint32_t uState = rOptions.dwKeySeed;
    for (uint8_t& rKey : abyKeys) {
        uState = uState * 1103515245u + 12345u;
        // The key is bits 16 to 23 of the state; with the default seed 0x5EED1234 the first key is
        // 0xB4. A zero byte is replaced, which keeps the promise that no key is 0.
        rKey = static_cast<uint8_t>(uState >> 16);
        if (rKey == 0) {
            rKey = 0x5A;
        }
    }
    std::vector<uint8_t> vReply = MakeRecord(MSG_LoginReply, 0, nullptr, 0, rOptions.dwServerClock);
    vReply.resize(kLoginReplyMinSize, 0);
    std::memcpy(vReply.data() + kLoginReplyKeysOffset, abyKeys, sizeof(abyKeys));
    // The list starts at +32 and the storage at +1000, so 968 bytes is all that fits between them;
    // a longer block is cut. The storage block is capped likewise: 1000 + 1344 = 2344, where the
    // gold begins.
    const size_t uBlock = std::min<size_t>(rOptions.vCharacterBlock.size(), 968);
    // An empty vector may return a null data pointer, which must not be passed to memcpy even for
    // zero bytes.
    if (uBlock != 0) {
        std::memcpy(vReply.data() + kLoginReplyCharacterListOffset, rOptions.vCharacterBlock.data(), uBlock);
    }
    const size_t uStorage = std::min<size_t>(rOptions.vStorageBlock.size(), kStorageBlockBytes);
    if (uStorage != 0) {
        std::memcpy(vReply.data() + kLoginReplyStorageOffset, rOptions.vStorageBlock.data(), uStorage);
    }
    SetMsgU32(vReply.data(), kLoginReplyValueOffset, rOptions.dwStorageGold);
    return vReply;
}

std::vector<std::string> CheckLoginRequestLayout(const std::vector<uint8_t>& vMessage,
                                                 const LoginRoadOptions& rOptions) {
    std::vector<std::string> vFaults;
    // The reads below use fixed offsets into the message, so a wrong size ends the check at once.
    // The later faults are collected together, so one request can yield several.
    if (vMessage.size() != sizeof(MsgLoginRequest)) {
        vFaults.push_back(Format("login request of %zu bytes, not %zu", vMessage.size(), sizeof(MsgLoginRequest)));
        return vFaults;
    }
    const uint8_t* p = vMessage.data();
    if (GetMsgId(p) != 0) {
        vFaults.push_back(Format("login request id %u at +6, not 0", GetMsgId(p)));
    }
    // Only the presence of the NUL matters here; the text is discarded, and bytes behind the NUL
    // are not looked at.
    std::string strText;
    if (!FieldText(p + offsetof(MsgLoginRequest, m_szPassword), kLoginPasswordSize, strText)) {
        vFaults.push_back("login request password at +12 has no NUL within 12 bytes");
    }
    if (!FieldText(p + offsetof(MsgLoginRequest, m_szAccount), kLoginAccountSize, strText)) {
        vFaults.push_back("login request account at +24 has no NUL within 16 bytes");
    }
    if (!AllZero(p, 40, 92)) {
        vFaults.push_back("login request bytes +40..+91 are not all zero");
    }
    const uint32_t dwVersion = GetMsgU32(p, offsetof(MsgLoginRequest, m_dwVersion));
    if (dwVersion != kLoginClientVersion) {
        vFaults.push_back(Format("login request version %u at +92, not %u", dwVersion, kLoginClientVersion));
    }
    const uint32_t dwKind = GetMsgU32(p, offsetof(MsgLoginRequest, m_dwKind));
    if (dwKind != kLoginKindNormal && dwKind != kLoginKindRegister) {
        vFaults.push_back(Format("login request kind %u at +96, not 1 or 2", dwKind));
    }
    // Without an expected identifier, +100 to +106 are accepted with whatever they hold.
    if (rOptions.bCheckMachineId) {
        if (std::memcmp(p + offsetof(MsgLoginRequest, m_abyMachineId), rOptions.abyMachineId, kMachineIdSize) != 0) {
            const uint8_t* m = p + offsetof(MsgLoginRequest, m_abyMachineId);
            vFaults.push_back(Format("login request machine id %02x%02x%02x%02x%02x%02x at +100 is not the adapter's",
                                     m[0], m[1], m[2], m[3], m[4], m[5]));
        }
        if (p[106] != 0) {
            vFaults.push_back("login request byte +106 is not zero");
        }
    }
    // The machine-id fallback may write as far as +106; everything after it is zero.
    if (!AllZero(p, 107, sizeof(MsgLoginRequest))) {
        vFaults.push_back("login request bytes +107..+119 are not all zero");
    }
    return vFaults;
}

LoginRoad::LoginRoad(TestServer& rServer, LoginRoadOptions options, LineSink sink)
    : m_rServer(rServer), m_options(std::move(options)), m_sink(std::move(sink)) {
    m_rServer.SetHelloHook([this](int nConnection, uint32_t dwHello, bool bOk) { OnHello(nConnection, dwHello, bOk); });
    m_rServer.SetMessageHook([this](const ReceivedMessage& rMessage) { OnMessage(rMessage); });
}

LoginRoad::~LoginRoad() {
    m_rServer.Stop();
}

// The 32-bit value wraps after about 49.7 days, but unsigned subtraction still gives the elapsed
// time: from 0xFFFFFF00 to 0x00000100 is 512 ms. The steady clock keeps changes of the system time
// out of it.
uint32_t LoginRoad::NowMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Takes m_mutex itself, so a caller must not hold it. The sink runs after the lock is released and
// may therefore call GetLines or the other getters without a deadlock.
void LoginRoad::Report(const std::string& strLine) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vLines.push_back(strLine);
    }
    // Waiters may look for different texts, so all of them are woken to test their own.
    m_cvLine.notify_all();
    if (m_sink) {
        m_sink(strLine);
    }
}

void LoginRoad::Fault(const std::string& strLine) {
    Report("FAULT " + strLine);
}

std::vector<std::string> LoginRoad::GetLines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vLines;
}

std::vector<std::string> LoginRoad::GetFaults() const {
    std::vector<std::string> vFaults;
    // GetLines returns a copy, so the lock is not held while the lines are filtered.
    for (const std::string& strLine : GetLines()) {
        // Searching backwards from position 0 can match only at the start; "FAULT" later in a line
        // does not count.
        if (strLine.rfind("FAULT", 0) == 0) {
            vFaults.push_back(strLine);
        }
    }
    return vFaults;
}

bool LoginRoad::WaitForLine(const std::string& strText, int nTimeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The whole history is searched, so a line reported before the call satisfies the wait at
    // once. To wait for a repeated event, the text must tell it from the earlier one, for example
    // by its connection number.
    return m_cvLine.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), [&] {
        for (const std::string& strLine : m_vLines) {
            if (strLine.find(strText) != std::string::npos) {
                return true;
            }
        }
        return false;
    });
}

int LoginRoad::GetLoginRepliesSent() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nRepliesSent;
}

// The count restarts at 0 with each login reply, so it belongs to the latest login.
int LoginRoad::GetKeyedMessagesChecked() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nKeyedChecked;
}

void LoginRoad::OnHello(int nConnection, uint32_t dwHello, bool bOk) {
    if (!bOk) {
        Fault(Format("hello 0x%08x on connection %d, not 0x%08x", dwHello, nConnection,
                     m_rServer.GetProfile().m_dwHello));
        return;
    }
    Report(Format("hello ok on connection %d", nConnection));
}

void LoginRoad::Answer(uint16_t wType) {
    // The send comes before the report, so whoever waits for the "answered" line knows Send has
    // already been called.
    m_rServer.Send(MakeRecord(wType, 0));
    Report(Format("answered %u", wType));
}

void LoginRoad::OnMessage(const ReceivedMessage& rMessage) {
    // A wrong check byte is only reported; the message is still handled below.
    if (!rMessage.bCheckOk) {
        Fault(Format("check byte wrong on a message of type %u", GetMsgType(rMessage.vBytes.data())));
    }
    const uint16_t wType = GetMsgType(rMessage.vBytes.data());
    // Tested before the type: once the reply is out, even another 525 or 2463 on this connection
    // goes to the key check and the hook, not to the login steps. Messages on another connection
    // take the login path again.
    if (m_nKeyedConnection == rMessage.nConnection) {
        CheckKeyIndex(rMessage);
        if (m_afterLogin) {
            m_afterLogin(rMessage);
        }
        return;
    }
    if (wType == MSG_LoginRequest) {
        OnLoginRequest(rMessage);
    } else if (wType == MSG_AutoReconnectState) {
        OnAutoReconnectState(rMessage);
    } else {
        Report(Format("message %u before the login reply", wType));
    }
}

void LoginRoad::OnLoginRequest(const ReceivedMessage& rMessage) {
    const std::vector<std::string> vFaults = CheckLoginRequestLayout(rMessage.vBytes, m_options);
    for (const std::string& strFault : vFaults) {
        Fault(strFault);
    }
    // A malformed request gets 284 under every script, "drop" and "busy" included, so the script
    // below sees only well-formed ones.
    if (!vFaults.empty()) {
        Answer(MSG_LoginRefused284);
        return;
    }
    const uint8_t* p = rMessage.vBytes.data();
    std::string strAccount;
    std::string strPassword;
    // The results can be ignored because the layout check has already found a NUL in both fields.
    FieldText(p + offsetof(MsgLoginRequest, m_szAccount), kLoginAccountSize, strAccount);
    FieldText(p + offsetof(MsgLoginRequest, m_szPassword), kLoginPasswordSize, strPassword);
    const uint32_t dwKind = GetMsgU32(p, offsetof(MsgLoginRequest, m_dwKind));
    // The password is a test server's sample secret, so it is never printed either.
    Report(Format("login request: account %s, kind %u, on connection %d", strAccount.c_str(), dwKind,
                  rMessage.nConnection));

    switch (m_options.eScript) {
    case LoginScript::Refuse284:
        Answer(MSG_LoginRefused284);
        return;
    case LoginScript::Refuse285:
        Answer(MSG_LoginRefused285);
        return;
    case LoginScript::RegisterFailed:
        Answer(MSG_RegisterFailed);
        return;
    case LoginScript::Busy:
        Answer(MSG_LoginBusy);
        return;
    case LoginScript::Drop:
        m_rServer.CloseClient();
        Report("connection dropped");
        return;
    case LoginScript::Register:
        // Remember where and when the question was asked; the registration request is measured
        // against both.
        if (dwKind == kLoginKindNormal) {
            m_nQuestionConnection = rMessage.nConnection;
            m_dwQuestionTime = NowMs();
            Answer(MSG_AccountNotFound);
            return;
        }
        // At most one of these three faults is reported. None of them refuses the request, which
        // goes on to the account check. An elapsed time of exactly 1500 ms is still a fault; 1501
        // ms passes.
        if (m_nQuestionConnection == 0) {
            Fault("registration asked before the account-not-found question");
        } else if (rMessage.nConnection == m_nQuestionConnection) {
            Fault("registration asked on the question's connection, not on a new one with a new hello");
        } else if (NowMs() - m_dwQuestionTime <= kRegisterReconnectMinMs) {
            Fault(Format("registration asked %u ms after the question, not more than %u", NowMs() - m_dwQuestionTime,
                         kRegisterReconnectMinMs));
        }
        break;
    case LoginScript::Login:
        break;
    }
    if (strAccount != Or(m_options.strAccount, kSampleAccount) ||
        strPassword != Or(m_options.strPassword, kSamplePassword)) {
        Report("refused: unknown account or wrong password");
        Answer(MSG_LoginRefused284);
        return;
    }
    // Acceptance sends nothing yet: the login reply goes out when the auto-reconnect state arrives
    // on this same connection.
    m_nLoginConnection = rMessage.nConnection;
}

void LoginRoad::OnAutoReconnectState(const ReceivedMessage& rMessage) {
    if (rMessage.vBytes.size() != sizeof(MsgAutoReconnectState)) {
        Fault(Format("auto-reconnect state of %zu bytes, not 16", rMessage.vBytes.size()));
        return;
    }
    const uint32_t dwValue = GetMsgU32(rMessage.vBytes.data(), offsetof(MsgAutoReconnectState, m_dwAutoReconnect));
    // Any other value is a fault but does not hold back the login reply, unlike a wrong size.
    if (dwValue > 1) {
        Fault(Format("auto-reconnect state %u at +12, not 0 or 1", dwValue));
    }
    Report(Format("auto-reconnect state %u", dwValue));
    // Without an accepted login request on this connection the state is only reported.
    if (m_nLoginConnection != rMessage.nConnection) {
        return;
    }
    // Fills m_abyKeys, which must happen before the connection is marked as keyed and
    // CheckKeyIndex reads them.
    m_rServer.Send(BuildLoginReply(m_options, m_abyKeys));
    m_nKeyedConnection = rMessage.nConnection;
    {
        // The getters read both counters from other threads. The block ends before Report, which
        // locks the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nKeyedChecked = 0;
        ++m_nRepliesSent;
    }
    Report("login reply sent");
}

void LoginRoad::CheckKeyIndex(const ReceivedMessage& rMessage) {
    int nIndex = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nKeyedChecked >= kKeyedMessageCount) {
            return;
        }
        // The position advances whether or not the index matches, so one wrong message does not
        // shift the comparison of those after it. Past the sixteenth, messages are no longer
        // checked.
        nIndex = m_nKeyedChecked++;
    }
    // The client is expected to send the key combined with the profile's mask: a key of 0xB4 and a
    // mask of 0x0F would give 0xBB.
    const uint8_t byExpected = static_cast<uint8_t>(m_abyKeys[nIndex] ^ m_rServer.GetProfile().m_byKeyMask);
    const uint8_t byGot = GetMsgKeyIndex(rMessage.vBytes.data());
    if (byGot != byExpected) {
        Fault(Format("message %d after the login reply (type %u) has key index %u, not %u", nIndex + 1,
                     GetMsgType(rMessage.vBytes.data()), byGot, byExpected));
    }
    // Reached once per login, also when some of the indexes were wrong; the line says the check is
    // complete, not that it passed.
    if (nIndex + 1 == kKeyedMessageCount) {
        Report("16 messages after the login reply checked");
    }
}

} // namespace testserver
