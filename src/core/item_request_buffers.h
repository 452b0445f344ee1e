// The request buffers of the trade and combine windows kept in the game state: the trade offer
// (MSG_TradeState, 899) and the two combine requests (934 eight slots, 960 three slots). The item grids
// fill the offered items and their bag slots; the owning windows fill the rest and send them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"

constexpr uint16_t MSG_TradeState = 899;
constexpr uint16_t MSG_EightSlotCombine = 934;
constexpr uint16_t MSG_ThreeSlotCombine = 960;
constexpr int kTradeOfferSlots = 15;
constexpr int kCombineMaterialSlots = 8;
// A bag slot byte that names no slot.
constexpr int8_t kNoBagSlot = -1;

#pragma pack(push, 1)
struct TradeStateMsg {
    MsgHeader m_header;
    ItemSlot m_aOffered[kTradeOfferSlots];
    int8_t m_abyBagSlot[kTradeOfferSlots];
    uint8_t m_abyReserved[5];
    uint8_t m_byAccept;
    uint8_t m_abyTail[3];
};
struct ItemCombineMsg {
    MsgHeader m_header;
    ItemSlot m_aMaterials[kCombineMaterialSlots];
    int8_t m_abyBagSlot[kCombineMaterialSlots];
    uint8_t m_abyTail[4];
};
#pragma pack(pop)
static_assert(sizeof(TradeStateMsg) == 156);
static_assert(offsetof(TradeStateMsg, m_aOffered) == 12);
static_assert(offsetof(TradeStateMsg, m_abyBagSlot) == 132);
static_assert(offsetof(TradeStateMsg, m_byAccept) == 152);
static_assert(sizeof(ItemCombineMsg) == 88);
static_assert(offsetof(ItemCombineMsg, m_aMaterials) == 12);
static_assert(offsetof(ItemCombineMsg, m_abyBagSlot) == 76);

// Everything zero, every bag slot byte -1 (no slot).
void ResetTradeState(TradeStateMsg& rMsg);
void ResetItemCombine(ItemCombineMsg& rMsg);
