// The premium box window's messages: the box opening (3845) and the roll result (3846) from the server,
// the roll request (3846) and the roll-over notice (3847) to it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"

constexpr uint16_t MSG_ItemRoll3845 = 3845;
constexpr uint16_t MSG_ItemRoll3846 = 3846;
constexpr uint16_t MSG_ItemRollRequest = 3847;
constexpr int kItemRollBoxPrizes = 11;
constexpr int kItemRollReelPrizes = 20;

#pragma pack(push, 1)
struct MsgItemRoll3845 {
    MsgHeader m_header;
    int16_t m_nLuck;     // 0..100; negative hides the gauge
    uint8_t m_byBoxTier; // 0..99
    int8_t m_nKeyTier;   // negative: no key needed
    ItemSlot m_aPrizes[kItemRollBoxPrizes];
};
struct MsgItemRoll3846Result {
    MsgHeader m_header;
    int16_t m_nBoxTier;
    int16_t m_nWinner; // 0..19
    int16_t m_nLuck;   // 100 names the box "[Super Drop] %s"
    ItemSlot m_aPrizes[kItemRollReelPrizes];
    int16_t m_anGrades[kItemRollReelPrizes]; // 1..5
};
#pragma pack(pop)
static_assert(sizeof(MsgItemRoll3845) == 104);
static_assert(offsetof(MsgItemRoll3845, m_aPrizes) == 16);
static_assert(sizeof(MsgItemRoll3846Result) == 218);
static_assert(offsetof(MsgItemRoll3846Result, m_aPrizes) == 18);
static_assert(offsetof(MsgItemRoll3846Result, m_anGrades) == 178);
