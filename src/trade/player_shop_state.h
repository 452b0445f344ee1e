// The player shop's state that the item grids read and write: whether the own shop is open, the storage
// slot being put on sale, the local page on show, the listings of the shop table, and the panel that
// marks each listing's row (CapeLeilaoStore).
#pragma once
#include <cstddef>
#include <cstdint>

#include "rules/item_slot.h"
#include "trade/player_shop_requests.h"
#include "ui/s_panel.h"

constexpr int32_t kPlayerShopPanelId = 56389901;
constexpr int32_t kPlayerShopGridId = 6200011;
constexpr int32_t kPlayerShopEntriesPerPage = 8;
constexpr int kPlayerShopNameBytes = 24;

// One listing as the shop table holds it.
#pragma pack(push, 1)
struct PlayerShopEntry {
    char m_szShopName[kPlayerShopNameBytes]; // NUL-padded, not always NUL-terminated when it came from the server
    int32_t m_nPrice;
    int32_t m_nSellerId; // the seller's client id; 0 empty
    int32_t m_nStorageSlot;
    int32_t m_nSaleType; // 1 Donate, 2 Gold, 3 gold bars; 0 none
    int32_t m_nPassThrough;
    ItemSlot m_Item;
};
#pragma pack(pop)
static_assert(sizeof(PlayerShopEntry) == kPlayerShopEntryBytes);
static_assert(offsetof(PlayerShopEntry, m_nSaleType) == kPlayerShopEntrySaleTypeOffset);
static_assert(offsetof(PlayerShopEntry, m_Item) == 44);

// Set while the own shop is open (the server says so).
extern int32_t g_bPlayerShopOpen;
// The storage slot 0..159 chosen for sale, -1 once sent.
extern int32_t g_nPlayerShopStorageSlot;
// The local page of listings on show (8 a page, 6 pages).
extern int32_t g_nPlayerShopLocalPage;

// Listing 0..47 of the shop table as a copy; false (and an empty entry) outside the range.
bool GetPlayerShopEntry(int32_t nIndex, PlayerShopEntry* pEntry);
// The shop name of a listing as a NUL-terminated text of at most 24 bytes; "" outside the range.
void GetPlayerShopEntryName(int32_t nIndex, char (&szName)[kPlayerShopNameBytes + 1]);

// The panel that draws the 48 listing rows; only the row panels' marks live here.
class CapeLeilaoStore : public SPanel {
public:
    CapeLeilaoStore(const char* szText, float fX, float fY, float fWidth, float fHeight);
    ~CapeLeilaoStore() override;

    // The colour of row panel i; rows outside 0..47 are ignored.
    void SetSlotMark(int32_t nIndex, uint32_t dwColor);

    SPanel* m_apRowPanels[kPlayerShopEntryCount] = {}; // children
};
