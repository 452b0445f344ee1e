// The test server's check of the field start: the messages the client sends when its field scene starts
// (the "tab" chat command 820, the auto-reconnect state 2463, the language code 1953, which comes last)
// and the client's fault reports (700) with their codes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

constexpr uint16_t kMsgStartChatCommand = 820;
constexpr uint16_t kMsgAutoReconnectState = 2463;
constexpr uint16_t kMsgLanguageCode = 1953;
constexpr uint16_t kMsgClientFault = 700;

struct FieldStartOptions {
    // The field start must send 2463 with +12 = 1 before 1953 (auto reconnect switched on).
    bool bExpectReconnectState = false;
    // The field start must report exactly one 700 of this code (-1: none expected).
    int nExpectedFaultCode = -1;
};

// The code of a fault report's text ("%08d , Critical Data Err Cl,a,b,x,z,c,d, CODE": the last number;
// "... , Load Tile Map Fail" is code 10); -1 when the text is not one of these.
int ClientFaultCode(const std::vector<uint8_t>& vMessage);

class FieldStartCheck {
public:
    explicit FieldStartCheck(FieldStartOptions options = {}) : m_options(options) {}

    // The lines for one whole plain client message ("FAULT ..." for a protocol fault); none for messages
    // the check does not look at.
    std::vector<std::string> Handle(const std::vector<uint8_t>& vMessage);
    // A new entry into the world (a select request, or a new connection): the order is checked afresh.
    void Restart();
    // The faults of what has not come (an expected 2463 or 700 missing); call at the end of a run.
    std::vector<std::string> Finish() const;

    bool LanguageSeen() const { return m_nLanguageMessages > 0; }
    int FaultsOfExpectedCode() const { return m_nExpectedFaults; }

private:
    FieldStartOptions m_options;
    int m_nLanguageMessages = 0; // in the whole run
    int m_nReconnectStates = 0;
    bool m_bLanguageThisEntry = false;
    bool m_bReconnectThisEntry = false;
    int m_nExpectedFaults = 0;
};

} // namespace testserver
