// Scrambling and unscrambling of message bytes 4..n-1 with a protocol profile; shared by GameSocket
// and the test server, so both sides frame alike.
#pragma once
#include "core/protocol_profile.h"

#include <cstddef>
#include <cstdint>

// Writes the scrambled form of pPlain[4..n-1] to pOut[4..n-1] (pOut may equal pPlain) and returns the
// check byte (the 8-bit sum of the differences added). Bytes 0..3 are not touched.
uint8_t ScrambleMessageBytes(const ProtocolProfile& rProfile, const uint8_t* pPlain, uint8_t* pOut, size_t uSize,
                             uint8_t byKeyIndex);
// Restores pMessage[4..n-1] in place and returns the check byte the sender should have written.
uint8_t UnscrambleMessageBytes(const ProtocolProfile& rProfile, uint8_t* pMessage, size_t uSize, uint8_t byKeyIndex);

// A whole frame in place: fills size, key index and check byte of a plain message and scrambles it.
// test seam: test peers frame their messages the way the server does
void FrameMessageInPlace(const ProtocolProfile& rProfile, uint8_t* pMessage, uint16_t wSize, uint8_t byKeyIndex);
