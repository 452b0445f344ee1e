// The player shop's table of listings, its window state, and the panel that draws the listing rows
// (CapeLeilaoStore). The field scene keeps the table as m_PlayerShopTable; the item grids and the search
// box read it through the accessors below.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"
#include "ui/s_panel.h"

class SText;

constexpr int32_t kPlayerShopPanelId = 56389901;
constexpr int32_t kPlayerShopWindowControlId = 6000011;
constexpr int32_t kPlayerShopGridId = 6200011;
constexpr int32_t kPlayerShopEntriesPerPage = 8;
constexpr int kPlayerShopEntryCount = 48;
constexpr int kPlayerShopEntryBytes = 52;
constexpr int kPlayerShopTableBytes = 2516;
constexpr int kPlayerShopNameBytes = 24;
// Where the entries start in the table and where an entry keeps its seller, sale type and item.
constexpr int kPlayerShopEntriesOffset = 20;
constexpr int kPlayerShopEntrySellerOffset = 28;
constexpr int kPlayerShopEntrySaleTypeOffset = 36;
constexpr int kPlayerShopEntryItemOffset = 44;
// Storage slots a listing can name (4 cargo pages of 40).
constexpr int32_t kPlayerShopStorageSlots = 160;

#pragma pack(push, 1)
// One listing: the same layout in the table and in the messages that carry it.
struct PlayerShopEntry {
    char m_szShopName[kPlayerShopNameBytes]; // NUL-padded; a full field from the server has no NUL
    int32_t m_nPrice;
    int32_t m_nSellerId;    // the seller's client id; 0 empty
    int32_t m_nStorageSlot; // 0..159 in the seller's storage
    int32_t m_nSaleType;    // 1 Donate, 2 Gold, 3 gold bars; 0 none; -1 while the price box chooses
    int32_t m_nPassThrough; // handed back unchanged in the purchase request
    ItemSlot m_Item;        // code 0: no item
};
// A page of listings: the body of the received list and the send buffer of the shop-opening request.
struct PlayerShopTable {
    MsgHeader m_header; // only the type word is written when the table is sent
    int32_t m_nPageCount;
    int32_t m_nPage;
    PlayerShopEntry m_aEntries[kPlayerShopEntryCount];
};
#pragma pack(pop)
static_assert(sizeof(PlayerShopEntry) == kPlayerShopEntryBytes);
static_assert(offsetof(PlayerShopEntry, m_nSellerId) == kPlayerShopEntrySellerOffset);
static_assert(offsetof(PlayerShopEntry, m_nSaleType) == kPlayerShopEntrySaleTypeOffset);
static_assert(offsetof(PlayerShopEntry, m_Item) == kPlayerShopEntryItemOffset);
static_assert(sizeof(PlayerShopTable) == kPlayerShopTableBytes);
static_assert(offsetof(PlayerShopTable, m_nPageCount) == 12);
static_assert(offsetof(PlayerShopTable, m_nPage) == 16);
static_assert(offsetof(PlayerShopTable, m_aEntries) == kPlayerShopEntriesOffset);

// The window state. Sale type of the current list, or the one chosen in the price box (-1 at start).
extern int32_t g_nPlayerShopSaleType;
// Server page of the list (the tabs set 1) and the server page count.
extern int32_t g_nPlayerShopPage;
extern int32_t g_nPlayerShopPageCount;
// The local page of listings on show (8 a page, 6 pages).
extern int32_t g_nPlayerShopLocalPage;
// Index of the selected entry (0..47; a negative value selects none).
extern int32_t g_nPlayerShopSelectedEntry;
// The storage slot 0..159 chosen for sale, -1 once sent.
extern int32_t g_nPlayerShopStorageSlot;
// Set while the own shop is open, and while the own listings are shown in the lists (the server says so).
extern int32_t g_bPlayerShopOpen;
extern int32_t g_bPlayerShopShowMyListings;

// The field scene's table of listings (m_PlayerShopTable) and the game-clock time of the shop's last
// show, hide or search-box action (m_nPlayerShopActionTime), for the readers outside the scene.
PlayerShopTable& GetPlayerShopTable();
uint32_t& GetPlayerShopActionTime();

// Listing 0..47 of the shop table as a copy; false (and an empty entry) outside the range.
bool GetPlayerShopEntry(int32_t nIndex, PlayerShopEntry* pEntry);
// The shop name of a listing as a NUL-terminated text of at most 23 bytes; "" outside the range.
void GetPlayerShopEntryName(int32_t nIndex, char (&szName)[kPlayerShopNameBytes]);
// The sale type of entry 0..47 of the table; 0 for any other index.
int32_t GetPlayerShopEntrySaleType(int32_t nEntry);

// MSG_ShopPage2801 with the sale type and the current page and page count; 1. The field scene's
// SendPlayerShopPrice, for the search box.
int32_t SendPlayerShopPageRequest(int32_t nSaleType);
// MSG_ShopRequest2812 with the sale type, the current page and page count and the text (cut to 23 bytes
// without splitting a double-byte character); 1. The field scene's SendPlayerShopText, for the search box.
int32_t SendPlayerShopSearchRequest(int32_t nSaleType, const char* szText);

// The decimal text of a 32-bit value with "," before every third character from the end (a minus sign
// counts as a character): 1234567 gives "1,234,567".
void FormatGroupedPrice(int32_t nValue, char* szBuffer, size_t uSize);

// The panel that draws the 48 listing rows of the player shop window: a name, a price, a currency icon
// and a row panel for each entry index, laid out for the local page each frame.
class CapeLeilaoStore : public SPanel {
public:
    CapeLeilaoStore(const char* szText, float fX, float fY, float fWidth, float fHeight);
    ~CapeLeilaoStore() override;

    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // Hiding while the shop window is shown also hides the window; showing with sound plays sound 51.
    virtual void Show(int32_t nShow, int32_t bWithSound);

    // Row setters: entries outside 0..47 and missing row controls are ignored.
    void SetSlotMark(int32_t nIndex, uint32_t dwColor);
    void SetSlotName(int32_t nIndex, const char* szText);
    void SetSlotNameColor(int32_t nIndex, uint32_t dwColor);
    void SetSlotPrice(int32_t nIndex, const char* szText);
    void SetSlotPriceColor(int32_t nIndex, uint32_t dwColor);
    void SetSlotIcon(int32_t nIndex, int32_t nPicture);
    void SetSlotIconSize(int32_t nIndex, float fWidth, float fHeight);
    void SetSlotVisible(int32_t nIndex, int32_t bVisible);
    void ClearSlot(int32_t nIndex);
    // Alignment of the name and price texts of a row.
    void SetSlotAlignment(int32_t nIndex, int32_t nAlignment);

    SText* m_apPriceTexts[kPlayerShopEntryCount] = {}; // owned (deleted first)
    SText* m_apNameTexts[kPlayerShopEntryCount] = {};  // owned (deleted first)
    SPanel* m_apIcons[kPlayerShopEntryCount] = {};     // children
    SPanel* m_apRowPanels[kPlayerShopEntryCount] = {}; // children
    int32_t m_nDisplayMode = 1;
};
