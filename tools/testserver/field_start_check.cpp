// The field start's messages checked in their order.
#include "testserver/field_start_check.h"

#include "core/msg_header.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testserver {

namespace {

// Follows what the client sends at the field start and turns it into text lines, with FAULT lines
// for a wrong order, size or value. Handle keeps two kinds of state: flags for the current entry,
// which Restart clears, and totals, which Restart leaves alone. Finish reads the totals and
// reports the expected messages that never came. The options decide whether the reconnect state is
// required and which client fault code is expected.
constexpr size_t kStateMessageBytes = 16;
constexpr size_t kFaultMessageBytes = 140;
constexpr size_t kFaultTextBytes = 128;

std::string Line(const char* szFormat, long nA = 0, long nB = 0) {
    char sz[160];
    std::snprintf(sz, sizeof(sz), szFormat, nA, nB);
    return sz;
}

} // namespace

// Returns the code carried by a client fault text, or -1 when the message has another size, the
// text has no end or no code can be read from it.
int ClientFaultCode(const std::vector<uint8_t>& vMessage) {
    if (vMessage.size() != kFaultMessageBytes) {
        return -1;
    }
    const char* pText = reinterpret_cast<const char*>(vMessage.data() + kMsgHeaderSize);
    // The text field fills the message after the header (12 + 128 = 140) and need not hold a zero
    // byte, so the search is bounded; a full field counts as unreadable.
    const size_t uLength = strnlen(pText, kFaultTextBytes);
    if (uLength == kFaultTextBytes) {
        return -1;
    }
    const std::string strText(pText, uLength);
    // This text stands for the fixed code 10; no number is parsed from it.
    if (strText.find("Load Tile Map Fail") != std::string::npos) {
        return 10;
    }
    if (strText.find("Critical Data Err Cl,") == std::string::npos) {
        return -1;
    }
    // The text matched above ends in a comma, so rfind always finds one. The number after the last
    // comma counts: "Critical Data Err Cl,3,7" gives 7.
    const size_t uComma = strText.rfind(',');
    char* pEnd = nullptr;
    const long nCode = std::strtol(strText.c_str() + uComma + 1, &pEnd, 10);
    // Rejects a missing number and anything behind the digits: "Cl,7x" gives -1.
    if (pEnd == strText.c_str() + uComma + 1 || *pEnd != '\0') {
        return -1;
    }
    return static_cast<int>(nCode);
}

namespace {

// Of the chat commands only the kept "tab" text belongs to the field start; the others ("time", "day", the
// party recovery's) are ordinary requests that may follow the language code.
bool IsStartChatCommand(const std::vector<uint8_t>& v) {
    constexpr size_t kCommandOffset = 12;
    constexpr size_t kCommandBytes = 16;
    if (v.size() < kCommandOffset + kCommandBytes) {
        return false;
    }
    const char* szCommand = reinterpret_cast<const char*>(v.data() + kCommandOffset);
    // The length must be exactly 3, so "table" does not pass as "tab".
    return strnlen(szCommand, kCommandBytes) == 3 && std::memcmp(szCommand, "tab", 3) == 0;
}

} // namespace

std::vector<std::string> FieldStartCheck::Handle(const std::vector<uint8_t>& v) {
    std::vector<std::string> vLines;
    if (v.size() < static_cast<size_t>(kMsgHeaderSize)) {
        return vLines;
    }
    const uint16_t wType = GetMsgType(v.data());
    const bool bStartChat = wType == kMsgStartChatCommand && IsStartChatCommand(v);
    if (bStartChat || wType == kMsgAutoReconnectState) {
        // Runs before the size check, so a late 2463 of the wrong size gives two FAULT lines.
        if (m_bLanguageThisEntry) {
            vLines.push_back(Line("FAULT start message %ld after the language code 1953", wType));
        }
    }
    if (wType == kMsgAutoReconnectState) {
        if (v.size() != kStateMessageBytes) {
            vLines.push_back(Line("FAULT auto-reconnect state of %ld bytes, not 16", long(v.size())));
            return vLines;
        }
        // The cast through int32_t keeps the sign: FF FF FF FF is shown as -1.
        const long nState = static_cast<int32_t>(GetMsgU32(v.data(), 12));
        // Counted before the value is judged, so a wrong state is not also reported as missing by
        // Finish. A message of the wrong size has already returned and does not count.
        ++m_nReconnectStates;
        m_bReconnectThisEntry = true;
        vLines.push_back(Line("start message 2463 state %ld", nState));
        if (nState != 1) {
            vLines.push_back(Line("FAULT auto-reconnect state %ld at +12, not 1", nState));
        }
    } else if (wType == kMsgLanguageCode) {
        if (v.size() != kStateMessageBytes) {
            vLines.push_back(Line("FAULT language code of %ld bytes, not 16", long(v.size())));
            return vLines;
        }
        const long nLanguage = static_cast<int32_t>(GetMsgU32(v.data(), 12));
        ++m_nLanguageMessages;
        m_bLanguageThisEntry = true;
        vLines.push_back(Line("start message 1953 language %ld", nLanguage));
        if (GetMsgId(v.data()) != 0) {
            vLines.push_back(Line("FAULT language code with id %ld, not 0", GetMsgId(v.data())));
        }
        // The value is the language number plus 1, so 0 and negative values cannot occur in a
        // correct message.
        if (nLanguage < 1) {
            vLines.push_back(Line("FAULT language code %ld at +12, not a language number + 1", nLanguage));
        }
        // Looks at the flag, not the total, so a reconnect state from before the last Restart does
        // not satisfy this entry.
        if (m_options.bExpectReconnectState && !m_bReconnectThisEntry) {
            vLines.push_back("FAULT language code 1953 before the auto-reconnect state 2463");
        }
    } else if (bStartChat) {
        vLines.push_back("start message 820");
    } else if (wType == kMsgClientFault) {
        const int nCode = ClientFaultCode(v);
        vLines.push_back(Line("client fault code %ld", nCode));
        // The count rises only when the code matches, because && stops before the increment
        // otherwise. The first match makes it 1 and passes; the second makes it 2 and is a fault.
        if (nCode == m_options.nExpectedFaultCode && ++m_nExpectedFaults > 1) {
            vLines.push_back(Line("FAULT client fault code %ld reported %ld times, not once", nCode, m_nExpectedFaults));
        }
    }
    return vLines;
}

void FieldStartCheck::Restart() {
    // To be called between two entries; otherwise the language code of the earlier one would make
    // the next start messages look late.
    m_bLanguageThisEntry = false;
    m_bReconnectThisEntry = false;
}

std::vector<std::string> FieldStartCheck::Finish() const {
    std::vector<std::string> vFaults;
    if (m_nLanguageMessages == 0) {
        vFaults.push_back("FAULT no language code 1953 from the field start");
    }
    if (m_options.bExpectReconnectState && m_nReconnectStates == 0) {
        vFaults.push_back("FAULT no auto-reconnect state 2463 from the field start");
    }
    // A negative expected code switches this check off.
    if (m_options.nExpectedFaultCode >= 0 && m_nExpectedFaults == 0) {
        vFaults.push_back(Line("FAULT no client fault code %ld from the field start", m_options.nExpectedFaultCode));
    }
    return vFaults;
}

} // namespace testserver
