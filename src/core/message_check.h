// The one check in front of every message handler: the message must be there and its size field must
// cover every byte the handler reads. Dispatch tables call it with the record size of each message type.
#pragma once
#include "core/msg_header.h"
#include "platform/base/bytes.h"
#include "rules/client_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// True when pMessage is not null and its size field is at least uNeeded bytes (and at least a header).
// Otherwise writes one log line and returns false; the handler must then not read the message.
inline bool CheckMessageSize(const uint8_t* pMessage, size_t uNeeded) {
    if (pMessage == nullptr) {
        WriteLogLine("Message missing, needs %u bytes\r\n", static_cast<unsigned>(uNeeded));
        return false;
    }
    size_t uSize = GetMsgSize(pMessage);
    if (uSize < static_cast<size_t>(kMsgHeaderSize) || uSize < uNeeded) {
        WriteLogLine("Short message %u: %u bytes, needs %u\r\n", static_cast<unsigned>(GetMsgType(pMessage)),
                     static_cast<unsigned>(uSize), static_cast<unsigned>(uNeeded));
        return false;
    }
    return true;
}

// Copies the message's first sizeof(T) bytes into a record struct once the size check passed.
template <typename T> bool ReadMessageRecord(const uint8_t* pMessage, T& rOut) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!CheckMessageSize(pMessage, sizeof(T))) {
        return false;
    }
    std::memcpy(&rOut, pMessage, sizeof(T));
    return true;
}
