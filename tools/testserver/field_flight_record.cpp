/*
 * Turns a flight report into one line of text, checking type and size before it reads a field.
 */
#include "testserver/field_flight_record.h"

#include <cstdio>
#include <cstring>

#include "core/msg_header.h"

namespace testserver {

std::string RecordFlightReport(const std::vector<uint8_t>& vMessage) {
    // The size test comes first because GetMsgType reads inside the header.
    if (vMessage.size() < size_t(kMsgHeaderSize) || GetMsgType(vMessage.data()) != kMsgFieldRequest2777) {
        return "";
    }
    char szLine[96];
    if (vMessage.size() != 20) {
        std::snprintf(szLine, sizeof(szLine), "FAULT 2777 of %zu bytes, not 20", vMessage.size());
        return szLine;
    }
    int32_t nRoute = 0;
    int32_t nPhase = 0;
    // The exact size of 20 ensures that both 4-byte reads, at +12 and +16, stay inside the
    // message.
    std::memcpy(&nRoute, vMessage.data() + 12, 4);
    std::memcpy(&nPhase, vMessage.data() + 16, 4);
    std::snprintf(szLine, sizeof(szLine), "2777 flight route %d phase %d id %u", int(nRoute), int(nPhase),
                  unsigned(GetMsgId(vMessage.data())));
    return szLine;
}

} // namespace testserver
