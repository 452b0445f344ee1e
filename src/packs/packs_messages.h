// The game messages the packs subsystem sends: codes and records.
#pragma once
#include "core/msg_header.h"

#include <cstddef>
#include <cstdint>

// The player's language: selected language index + 1 (1 "en", 2 "zh-TW", 3 "zh-CN").
constexpr uint16_t MSG_LanguageCode = 1953;

#pragma pack(push, 1)
struct MsgLanguageCode {
    MsgHeader m_header; // type 1953, id 0; size, key index, check byte and time filled by the connection
    int32_t m_nLanguage;
};
#pragma pack(pop)
static_assert(sizeof(MsgLanguageCode) == 16);
static_assert(offsetof(MsgLanguageCode, m_nLanguage) == 12);
