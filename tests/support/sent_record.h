// Reads back a record the client sent: false unless the size field covers the record and the type matches.
#pragma once

#include <cstdint>

#include "core/message_check.h"

namespace qeltest {

template <typename T> bool ReadSentRecord(const uint8_t* pMessage, uint16_t wType, T& rOut) {
    return ReadMessageRecord(pMessage, rOut) && rOut.m_header.m_wType == wType;
}

} // namespace qeltest
