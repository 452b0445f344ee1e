// MSG_SkillBarUpdate (888): the 20 skill-bar entries in their class-relative form.
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_SkillBarUpdate = 888;
constexpr int kSkillBarEntries = 20;

#pragma pack(push, 1)
struct MsgSkillBarUpdate {
    MsgHeader m_header;
    uint8_t m_abyEntries[kSkillBarEntries];
};
#pragma pack(pop)
static_assert(sizeof(MsgSkillBarUpdate) == 32);

// An entry as the server keeps it: 0..95 less class x 24, 105..152 less class x 12, others unchanged.
uint8_t ToClassRelativeSkillEntry(uint8_t byEntry, int32_t nClass);
MsgSkillBarUpdate BuildSkillBarUpdate(const uint8_t* pabyEntries, uint16_t wOwnId, int32_t nClass);
