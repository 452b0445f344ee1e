// The player shop's window state that the edit box reads and its list and search requests
// (SendPlayerShopPrice, SendPlayerShopText).
#pragma once
#include <cstdint>

constexpr int kPlayerShopEntryCount = 48;
constexpr int kPlayerShopEntryBytes = 52;
constexpr int kPlayerShopTableBytes = 2516;
// Where an entry's sale type lies: the table's entries start at 20, the sale type at entry byte 36.
constexpr int kPlayerShopEntriesOffset = 20;
constexpr int kPlayerShopEntrySaleTypeOffset = 36;

// Sale type of the current list, or the one chosen in the price box (-1 at start).
extern int32_t g_nPlayerShopSaleType;
// Server page of the list and the page count.
extern int32_t g_nPlayerShopPage;
extern int32_t g_nPlayerShopPageCount;
// Index of the selected entry (0..47; a negative value selects none).
extern int32_t g_nPlayerShopSelectedEntry;
// Game-clock time of the shop's last show, hide or search-box action.
extern uint32_t g_nPlayerShopActionTime;
// The listing table as the server sent it (header, page count, page, 48 entries).
extern uint8_t g_abyPlayerShopTable[kPlayerShopTableBytes];

// The sale type of entry 0..47 of the table; 0 for any other index.
int32_t GetPlayerShopEntrySaleType(int32_t nEntry);

// MSG_ShopPage2801 with the sale type and the current page and page count; 1.
int32_t SendPlayerShopPrice(int32_t nSaleType, int32_t nIgnored);
// MSG_ShopRequest2812 with the sale type, the current page and page count and the text (cut to 23 bytes
// without splitting a double-byte character); 1.
int32_t SendPlayerShopText(int32_t nSaleType, const char* szText);
