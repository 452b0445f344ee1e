// The player shop's sale, withdrawal, visit and purchase requests (records and encoders shared with the test
// server), the price box's reading of a typed price, and the table bytes the requests are built from.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"
#include "trade/player_shop_state.h"

constexpr uint16_t MSG_PlayerShopList = 14716;
constexpr uint16_t MSG_PlayerShopRequest = 47858;
constexpr uint16_t MSG_ShopRequest2802 = 2802;
constexpr uint16_t MSG_ShopBuy = 920;

#pragma pack(push, 1)
// A storage item put on sale.
struct MsgPlayerShopList {
    MsgHeader m_header;
    int32_t m_nSaleType;    // 1 Donate, 2 Gold, 3 gold bars
    int32_t m_nStorageSlot; // 0..159
    int32_t m_nPrice;
    char m_szShopName[kPlayerShopNameBytes];
    ItemSlot m_Item;
};
// An own listing withdrawn.
struct MsgPlayerShopRequest {
    MsgHeader m_header;
    int32_t m_nSaleType;
    int32_t m_nEntry; // 0..47 in the page on show
};
// A seller's shop asked for.
struct MsgShopRequest2802 {
    MsgHeader m_header;
    int32_t m_nSellerId;
    int32_t m_nZero;
};
// A listing bought; the record's own size travels in its size word.
struct MsgShopBuy {
    MsgHeader m_header;
    int32_t m_nSaleType;
    int32_t m_nStorageSlot;
    int32_t m_nEntry;
    int32_t m_nPrice;
    int32_t m_nPassThrough;
    int32_t m_nSellerId;
    uint8_t m_abyZero[24];
    ItemSlot m_Item;
};
#pragma pack(pop)
static_assert(sizeof(MsgPlayerShopList) == 56);
static_assert(offsetof(MsgPlayerShopList, m_szShopName) == 24);
static_assert(offsetof(MsgPlayerShopList, m_Item) == 48);
static_assert(sizeof(MsgPlayerShopRequest) == 20);
static_assert(sizeof(MsgShopRequest2802) == 20);
static_assert(sizeof(MsgShopBuy) == 68);
static_assert(offsetof(MsgShopBuy, m_nSellerId) == 32);
static_assert(offsetof(MsgShopBuy, m_Item) == 60);

// Encoders: a zeroed record with its size, type and header id. The shop name is cut at 23 bytes: a name that
// came from the server filling its whole field still leaves with an end.
MsgPlayerShopList EncodePlayerShopList(uint16_t wClientId, int32_t nSaleType, int32_t nStorageSlot, int32_t nPrice,
                                       const char (&szShopName)[kPlayerShopNameBytes], const ItemSlot& rItem);
MsgPlayerShopRequest EncodePlayerShopRequest(uint16_t wClientId, int32_t nSaleType, int32_t nEntry);
MsgShopRequest2802 EncodeShopRequest2802(uint16_t wClientId, int32_t nSellerId, int32_t nZero);
MsgShopBuy EncodeShopBuy(uint16_t wClientId, const PlayerShopEntry& rEntry, int32_t nEntry);

// What the price box makes of a typed price for an amount-box purpose.
enum class PlayerShopPriceCheck {
    Accepted,  // nValue holds the price
    All,       // the word "all": nothing more happens
    Empty,     // the edit box takes the focus again
    BadAmount, // numbered text 34
    BadSplit,  // numbered text 409 (purpose 12)
    OverLimit, // the 2000000000 limit text (purpose 4)
};
constexpr int64_t kPlayerShopPriceLimit = 1999999999;

// Reads szText in place: every '%' becomes '!' first (the edit box shows it so). nOwnGold bounds purpose 0.
PlayerShopPriceCheck CheckPlayerShopPrice(int32_t nPurpose, char* szText, int32_t nOwnGold, int64_t* pnValue);
