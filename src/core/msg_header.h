// MsgHeader: the 12-byte little-endian header of every game message, and its field accessors.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct MsgHeader {
    uint16_t m_wSize;     // bytes of the whole message, header included; 12 at least
    uint8_t m_byKeyIndex; // where the scrambling starts in the scramble table
    uint8_t m_byCheck;    // 8-bit sum of the scramble differences
    uint16_t m_wType;     // MSG_ code
    uint16_t m_wId;       // client messages: own client id; server messages: the object concerned
    uint32_t m_dwTime;    // client messages: game time at queuing; server messages: the server clock
};
#pragma pack(pop)
static_assert(sizeof(MsgHeader) == 12);
static_assert(offsetof(MsgHeader, m_wType) == 4);
static_assert(offsetof(MsgHeader, m_dwTime) == 8);

constexpr int kMsgHeaderSize = 12;
// Bytes 0..3 travel as they are; the rest of the message is scrambled.
constexpr int kMsgPlainPrefix = 4;

// Field access on raw message bytes, independent of host byte order and alignment.
inline uint16_t GetMsgU16(const uint8_t* p, size_t uOffset) {
    return static_cast<uint16_t>(p[uOffset] | (p[uOffset + 1] << 8));
}
inline uint32_t GetMsgU32(const uint8_t* p, size_t uOffset) {
    return static_cast<uint32_t>(p[uOffset]) | (static_cast<uint32_t>(p[uOffset + 1]) << 8) |
           (static_cast<uint32_t>(p[uOffset + 2]) << 16) | (static_cast<uint32_t>(p[uOffset + 3]) << 24);
}
inline void SetMsgU16(uint8_t* p, size_t uOffset, uint16_t w) {
    p[uOffset] = static_cast<uint8_t>(w);
    p[uOffset + 1] = static_cast<uint8_t>(w >> 8);
}
inline void SetMsgU32(uint8_t* p, size_t uOffset, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        p[uOffset + i] = static_cast<uint8_t>(dw >> (8 * i));
    }
}

inline uint16_t GetMsgSize(const uint8_t* p) {
    return GetMsgU16(p, 0);
}
inline uint8_t GetMsgKeyIndex(const uint8_t* p) {
    return p[2];
}
inline uint8_t GetMsgCheck(const uint8_t* p) {
    return p[3];
}
inline uint16_t GetMsgType(const uint8_t* p) {
    return GetMsgU16(p, 4);
}
inline uint16_t GetMsgId(const uint8_t* p) {
    return GetMsgU16(p, 6);
}
inline uint32_t GetMsgTime(const uint8_t* p) {
    return GetMsgU32(p, 8);
}
inline void SetMsgType(uint8_t* p, uint16_t w) {
    SetMsgU16(p, 4, w);
}
inline void SetMsgId(uint8_t* p, uint16_t w) {
    SetMsgU16(p, 6, w);
}
