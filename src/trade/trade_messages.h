// The player shop's list and search requests and its replies: codes and records.
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_ShopPage2801 = 2801;
constexpr uint16_t MSG_ShopRequest2812 = 2812;

// Sale types: 1 Donate, 2 Gold, 3 gold bars, 0 all listings, -1 own listings.
#pragma pack(push, 1)
// A page of listings, client to server.
struct MsgShopPage2801 {
    MsgHeader m_header;
    int32_t m_nSaleType;
    int32_t m_nPage;
    int32_t m_nPageCount;
};
// A search, client to server; the text NUL-terminated, at most 23 bytes.
struct MsgShopRequest2812 {
    MsgHeader m_header;
    int32_t m_nSaleType;
    int32_t m_nPage;
    int32_t m_nPageCount;
    char m_szText[24];
};
#pragma pack(pop)
static_assert(sizeof(MsgShopPage2801) == 24);
static_assert(sizeof(MsgShopRequest2812) == 48);

// The player shop's replies: the listing page (the PlayerShopTable layout, 2516 bytes), the own shop's
// open flag and the show-my-listings flag (an i32 at 12 each), and the three balances (i32 at 12, 16, 20).
constexpr uint16_t MSG_PlayerShop14715 = 14715;
constexpr uint16_t MSG_PlayerShop14706 = 14706;
constexpr uint16_t MSG_PlayerShop14707 = 14707;
constexpr uint16_t MSG_ShopList3057 = 3057;
constexpr int kPlayerShopFlagBytes = 16;
constexpr int kShopListBytes = 24;
