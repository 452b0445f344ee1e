/*
 * Turns two kinds of header-only request into a log line and answers everything else with an empty
 * string.
 */
#include "testserver/field_requests.h"

#include <cstdio>

#include "core/msg_header.h"

namespace {
constexpr size_t kHeaderBytes = size_t(kMsgHeaderSize);
} // namespace

namespace testserver {

std::string RecordFieldRequest(const std::vector<uint8_t>& vMessage) {
    if (vMessage.size() < kHeaderBytes) {
        return "";
    }
    // Type and id are read only after the size check, since both lie in the header.
    const uint16_t wType = GetMsgType(vMessage.data());
    const unsigned uId = GetMsgId(vMessage.data());
    char szLine[96];
    if (wType == kMsgFieldRequest649) {
        if (vMessage.size() != kHeaderBytes) {
            std::snprintf(szLine, sizeof(szLine), "FAULT 649 of %zu bytes, not 12", vMessage.size());
        } else {
            std::snprintf(szLine, sizeof(szLine), "649 death return id %u", uId);
        }
        return szLine;
    }
    // The size is part of the condition, so a longer 928 falls through to the empty result instead
    // of becoming a FAULT line.
    if (wType == kMsgPing && vMessage.size() == kHeaderBytes) {
        std::snprintf(szLine, sizeof(szLine), "928 keep-alive id %u", uId);
        return szLine;
    }
    return "";
}

} // namespace testserver
