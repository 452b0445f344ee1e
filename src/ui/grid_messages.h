// The item requests the item grids send: MSG_MoveItem (886) and MSG_ItemRequest890 (890).
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_MoveItem = 886;
constexpr uint16_t MSG_ItemRequest890 = 890;
constexpr uint16_t MSG_UseItem = 883;

#pragma pack(push, 1)
struct MsgMoveItem {
    MsgHeader m_header;
    uint8_t m_byTargetPlace;
    uint8_t m_byTargetSlot;
    uint8_t m_bySourcePlace;
    uint8_t m_bySourceSlot;
    uint16_t m_wCargoKeeperId;
    uint16_t m_wZero;
};
struct MsgItemRequest890 {
    MsgHeader m_header;
    uint16_t m_wShopCharacterId;
    uint16_t m_wPlace;
    uint16_t m_wSlot;
    uint16_t m_wZero;
};
struct MsgUseItem {
    MsgHeader m_header;
    int32_t m_nSourcePlace;
    int32_t m_nSourceSlot;
    int32_t m_nTargetPlace;
    int32_t m_nTargetSlot;
    uint8_t m_abyZero[8];
};
#pragma pack(pop)
static_assert(sizeof(MsgUseItem) == 36);
static_assert(sizeof(MsgMoveItem) == 20);
static_assert(sizeof(MsgItemRequest890) == 20);

MsgMoveItem BuildMoveItem(int32_t nTargetPlace, int32_t nTargetSlot, int32_t nSourcePlace, int32_t nSourceSlot);
MsgUseItem BuildUseItem(int32_t nSourcePlace, int32_t nSourceSlot, int32_t nTargetPlace, int32_t nTargetSlot);
MsgItemRequest890 BuildItemSale(int32_t nShopCharacterId, int32_t nPlace, int32_t nSlot);
// The own client id the requests carry in their header.
uint16_t GridRequestOwnId();

// Every grid request goes out through this: SendGameMessage, or the sink a test installs (null restores).
using GridRequestSink = void (*)(const uint8_t* pMessage, int nSize);
GridRequestSink SetGridRequestSink(GridRequestSink pfnSink);
void SendGridRequest(void* pMessage, int nSize);
