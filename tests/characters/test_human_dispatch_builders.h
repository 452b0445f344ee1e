// Builders of the messages a character handles, shared by the dispatch and movement tests and the
// message fuzz target's seeds.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/msg_header.h"

namespace humanmsg {

// A message of the type about the object, its size field telling its length; the body is zero.
inline std::vector<uint8_t> Message(uint16_t wType, uint16_t wId, size_t uSize) {
    std::vector<uint8_t> v(uSize < kMsgHeaderSize ? kMsgHeaderSize : uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}

struct MoveArgs {
    uint16_t wType = 876;
    uint16_t wId = 0;
    int16_t nStartX = 0;
    int16_t nStartY = 0;
    int32_t nKind = 0;
    int32_t nSpeed = 3;
    const char* szRoute = "";
    uint16_t wDestX = 0;
    uint16_t wDestY = 0;
};

// A 52-byte move message; the route bytes are copied as given, up to 24 (no NUL when all 24 are used).
inline std::vector<uint8_t> Move(const MoveArgs& a) {
    std::vector<uint8_t> v = Message(a.wType, a.wId, 52);
    SetMsgU16(v.data(), 12, static_cast<uint16_t>(a.nStartX));
    SetMsgU16(v.data(), 14, static_cast<uint16_t>(a.nStartY));
    SetMsgU32(v.data(), 16, static_cast<uint32_t>(a.nKind));
    SetMsgU32(v.data(), 20, static_cast<uint32_t>(a.nSpeed));
    std::memcpy(v.data() + 24, a.szRoute, strnlen(a.szRoute, 24));
    SetMsgU16(v.data(), 48, a.wDestX);
    SetMsgU16(v.data(), 50, a.wDestY);
    return v;
}

} // namespace humanmsg
