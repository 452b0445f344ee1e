// The player shop's listing table as the server sends it (copied whole into the shop state), read the way
// the shop grid's clicks and row marks read it: every listing, its shop name and the row of a page.
// Byte 0 is the listing page on show; the rest is the table.
#include "fuzz/fuzz_target.h"
#include "trade/player_shop_state.h"
#include "ui/s_grid_control.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize == 0) {
        return 0;
    }
    GetPlayerShopTable() = PlayerShopTable{};
    std::memcpy(reinterpret_cast<uint8_t*>(&GetPlayerShopTable()), pData + 1,
                std::min(uSize - 1, sizeof(PlayerShopTable)));
    g_nPlayerShopLocalPage = int8_t(pData[0]);
    for (int32_t nRow = -1; nRow <= 8; ++nRow) {
        const int32_t nIndex = GetPlayerShopSlot(nRow);
        PlayerShopEntry entry;
        const bool bListed = GetPlayerShopEntry(nIndex, &entry);
        if (bListed != (nIndex >= 0 && nIndex < kPlayerShopEntryCount)) {
            std::abort();
        }
        char szName[kPlayerShopNameBytes];
        GetPlayerShopEntryName(nIndex, szName);
        // The name ends inside its field (at 23 bytes), whatever the bytes hold.
        if (std::strlen(szName) > size_t(kPlayerShopNameBytes - 1) || (!bListed && szName[0] != '\0')) {
            std::abort();
        }
    }
    g_nPlayerShopLocalPage = 0;
    return 0;
}

namespace {

std::vector<uint8_t> Table(int nListings, bool bFullNames) {
    std::vector<uint8_t> v(1 + kPlayerShopTableBytes, 0);
    for (int i = 0; i < nListings; ++i) {
        PlayerShopEntry e{};
        std::memset(e.m_szShopName, 'A' + i % 26, bFullNames ? sizeof(e.m_szShopName) : 5);
        e.m_nPrice = 1000 + i;
        e.m_nSellerId = 100 + i;
        e.m_nSaleType = 1 + i % 3;
        e.m_Item.m_nItemCode = int16_t(101 + i);
        std::memcpy(v.data() + 1 + kPlayerShopEntriesOffset + i * kPlayerShopEntryBytes, &e, sizeof(e));
    }
    return v;
}

} // namespace

QEL_FUZZ_SEEDS(sink) {
    sink.Add("empty", std::vector<uint8_t>(1, 0));
    sink.Add("eight_listings", Table(8, false));
    std::vector<uint8_t> v = Table(48, true);
    v[0] = 5;
    sink.Add("full_table_last_page", v);
    v[0] = 0xFA;
    sink.Add("negative_page", v);
}
