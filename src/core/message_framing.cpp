// The per-byte scramble: a position-dependent difference from the profile's table, summed into the check byte.
#include "core/message_framing.h"

#include "core/msg_header.h"

// Adds table differences to a message from byte 4 on, or subtracts them again, and returns their
// 8-bit sum. Both directions start at the key index's start position and step alike, so equal size
// and key index give the same check byte. The table row is i & 3, so byte 4 uses row 0 and byte 7
// row 3, while byPosition wraps from 255 to 0.
uint8_t ScrambleMessageBytes(const ProtocolProfile& rProfile, const uint8_t* pPlain, uint8_t* pOut, size_t uSize,
                             uint8_t byKeyIndex) {
    uint8_t byPosition = rProfile.StartPosition(byKeyIndex);
    uint8_t byCheck = 0;
    for (size_t i = kMsgPlainPrefix; i < uSize; ++i) {
        uint8_t byDiff = rProfile.m_aabyDifference[i & 3][byPosition];
        pOut[i] = static_cast<uint8_t>(pPlain[i] + byDiff);
        byCheck = static_cast<uint8_t>(byCheck + byDiff);
        ++byPosition;
    }
    return byCheck;
}

uint8_t UnscrambleMessageBytes(const ProtocolProfile& rProfile, uint8_t* pMessage, size_t uSize, uint8_t byKeyIndex) {
    uint8_t byPosition = rProfile.StartPosition(byKeyIndex);
    uint8_t byCheck = 0;
    for (size_t i = kMsgPlainPrefix; i < uSize; ++i) {
        uint8_t byDiff = rProfile.m_aabyDifference[i & 3][byPosition];
        pMessage[i] = static_cast<uint8_t>(pMessage[i] - byDiff);
        byCheck = static_cast<uint8_t>(byCheck + byDiff);
        ++byPosition;
    }
    return byCheck;
}

void FrameMessageInPlace(const ProtocolProfile& rProfile, uint8_t* pMessage, uint16_t wSize, uint8_t byKeyIndex) {
    SetMsgU16(pMessage, 0, wSize);
    pMessage[2] = byKeyIndex;
    // Scrambling comes last: type, id and time must already be filled in, as they lie beyond the
    // plain prefix.
    pMessage[3] = ScrambleMessageBytes(rProfile, pMessage, pMessage, wSize, byKeyIndex);
}
