// The item requests the item grids and the field scene's item routines send: MSG_MoveItem (886),
// MSG_ItemRequest890 (890), MSG_UseItem (883), 740, 1139 and the kept naming request 972.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_MoveItem = 886;
constexpr uint16_t MSG_ItemRequest890 = 890;
constexpr uint16_t MSG_UseItem = 883;
constexpr uint16_t MSG_GridRequest740 = 740;
constexpr uint16_t MSG_UseItemStack = 1139;
constexpr uint16_t MSG_FieldRequest972 = 972;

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
    // The own cell, for the uses from the bag by a right press; 0 for a use on an item.
    int16_t m_nCellX;
    int16_t m_nCellY;
    uint8_t m_abyZero[4];
};
// The bag item of the kind-23 grid's confirm box: its bag slot and code.
struct MsgGridRequest740 {
    MsgHeader m_header;
    int32_t m_nBagSlot;
    int32_t m_nItemCode;
};
// A whole stack used at once: the bag slot and the amount.
struct MsgUseItemStack {
    MsgHeader m_header;
    int32_t m_nBagSlot;
    int32_t m_nAmount;
};
// The naming item's request, kept while its text is typed: +12 = 1, the bag slot, the item's cell.
struct MsgFieldRequest972 {
    MsgHeader m_header;
    int32_t m_nOne;
    int32_t m_nBagSlot;
    uint8_t m_abyReserved[8];
    int16_t m_nColumn;
    int16_t m_nRow;
    uint8_t m_abyReserved2[2];
    char m_szText[18];
};
#pragma pack(pop)
static_assert(sizeof(MsgGridRequest740) == 20);
static_assert(sizeof(MsgUseItemStack) == 20);
static_assert(sizeof(MsgFieldRequest972) == 52);
static_assert(offsetof(MsgFieldRequest972, m_nColumn) == 28);
static_assert(offsetof(MsgFieldRequest972, m_szText) == 34);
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
// test seam: tests put their own in place
GridRequestSink SetGridRequestSink(GridRequestSink pfnSink);
void SendGridRequest(void* pMessage, int nSize);
