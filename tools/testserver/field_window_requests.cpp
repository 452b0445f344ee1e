/*
 * Turns a drop or combine request into one printable line: the message type picks the expected
 * size and the label, another size gives a FAULT line, and a match is followed by the whole
 * message as hex.
 */
#include "testserver/field_window_requests.h"

#include <cstdio>

#include "core/msg_header.h"

namespace testserver {

namespace {

constexpr size_t kDropBytes = 32;
constexpr size_t kCombineBytes = 88;

std::string Hex(const std::vector<uint8_t>& v) {
    std::string str;
    // Two digits and the NUL need three of these bytes; 0x0A becomes "0a".
    char sz[4];
    for (uint8_t by : v) {
        std::snprintf(sz, sizeof(sz), "%02x", by);
        str += sz;
    }
    return str;
}

} // namespace

std::string RecordWindowRequest(const std::vector<uint8_t>& vMessage) {
    // The type is read from the header, so a shorter message yields no line, not even a fault.
    if (vMessage.size() < size_t(kMsgHeaderSize)) {
        return "";
    }
    const uint16_t wType = GetMsgType(vMessage.data());
    size_t uExpected = 0;
    const char* szWhat = "";
    if (wType == kMsgDropCarriedItem) {
        uExpected = kDropBytes;
        szWhat = "drop";
    } else if (wType == kMsgThreeSlotCombine || wType == kMsgEightSlotCombine) {
        uExpected = kCombineBytes;
        szWhat = "combine";
    } else {
        return "";
    }
    char szHead[64];
    if (vMessage.size() != uExpected) {
        std::snprintf(szHead, sizeof(szHead), "FAULT %u of %zu bytes, not %zu", unsigned(wType), vMessage.size(),
                      uExpected);
        return szHead;
    }
    std::snprintf(szHead, sizeof(szHead), "%u %s ", unsigned(wType), szWhat);
    return szHead + Hex(vMessage);
}

} // namespace testserver
