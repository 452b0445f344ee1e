// The player shop's list and search requests and the window state they are made from.
#include "trade/player_shop_requests.h"

#include <cstring>

#include "core/game_send.h"
#include "core/object_manager.h"
#include "rules/small_rules.h"
#include "trade/trade_messages.h"

// Builds the shop's page request and text search from the window state below and reads sale types
// out of the raw listing table. Both senders take the page and page count from the globals at the
// moment of the call, so these must be set first. They return 1 without looking at any result of
// the send.
int32_t g_nPlayerShopSaleType = -1;
int32_t g_nPlayerShopPage = 0;
int32_t g_nPlayerShopPageCount = 1;
int32_t g_nPlayerShopSelectedEntry = 0;
uint32_t g_nPlayerShopActionTime = 0;
uint8_t g_abyPlayerShopTable[kPlayerShopTableBytes] = {};

namespace {

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

} // namespace

int32_t GetPlayerShopEntrySaleType(int32_t nEntry) {
    if (nEntry < 0 || nEntry >= kPlayerShopEntryCount) {
        return 0;
    }
    // Entry 2 has its sale type at byte 20 + 2 * 52 + 36 = 160; the last entry's ends at 2504,
    // inside the 2516-byte table.
    const uint8_t* p = g_abyPlayerShopTable + kPlayerShopEntriesOffset + nEntry * kPlayerShopEntryBytes +
                       kPlayerShopEntrySaleTypeOffset;
    return int32_t(GetMsgU32(p, 0));
}

int32_t SendPlayerShopPrice(int32_t nSaleType, int32_t) {
    MsgShopPage2801 msg{};
    msg.m_header.m_wType = MSG_ShopPage2801;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nSaleType = nSaleType;
    msg.m_nPage = g_nPlayerShopPage;
    msg.m_nPageCount = g_nPlayerShopPageCount;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return 1;
}

int32_t SendPlayerShopText(int32_t nSaleType, const char* szText) {
    MsgShopRequest2812 msg{};
    msg.m_header.m_wType = MSG_ShopRequest2812;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nSaleType = nSaleType;
    msg.m_nPage = g_nPlayerShopPage;
    msg.m_nPageCount = g_nPlayerShopPageCount;
    if (szText != nullptr) {
        int nLength = int(strnlen(szText, sizeof(msg.m_szText) - 1));
        // A cut between the two halves of a character drops the first half too. The zeroed record
        // supplies the ending NUL.
        if (IsCharBoundary(szText, nLength) == 0) {
            --nLength;
        }
        std::memcpy(msg.m_szText, szText, size_t(nLength));
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return 1;
}
