// The player shop's table and window state, their readers, the list and search requests and the
// grouped price text.
#include "trade/player_shop_state.h"

#include <cstdio>
#include <cstring>

#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/small_rules.h"
#include "trade/trade_messages.h"

// Keeps the shop's window state and its single listing table, and gives code outside the field
// scene access to both. The request senders read page and page count from these globals when
// called, so a change of page must be stored before asking for it. The field scene's own senders
// pass straight on to the same functions, so both callers send identical records.
int32_t g_nPlayerShopSaleType = -1;
int32_t g_nPlayerShopPage = 0;
int32_t g_nPlayerShopPageCount = 1;
int32_t g_nPlayerShopLocalPage = 0;
int32_t g_nPlayerShopSelectedEntry = 0;
int32_t g_nPlayerShopStorageSlot = 0;
int32_t g_bPlayerShopOpen = 0;
int32_t g_bPlayerShopShowMyListings = 0;

namespace {

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

} // namespace

PlayerShopTable& KXFieldScene::PlayerShopTableStore() {
    // Created zeroed on the first call and shared by all callers; the returned reference stays
    // valid until the program ends, and writing through it changes the one table.
    static PlayerShopTable s_Table{};
    return s_Table;
}

uint32_t& KXFieldScene::PlayerShopActionTimeStore() {
    static uint32_t s_nTime = 0;
    return s_nTime;
}

PlayerShopTable& GetPlayerShopTable() {
    return KXFieldScene::PlayerShopTableStore();
}

uint32_t& GetPlayerShopActionTime() {
    return KXFieldScene::PlayerShopActionTimeStore();
}

bool GetPlayerShopEntry(int32_t nIndex, PlayerShopEntry* pEntry) {
    // Cleared before the range check, so a failed lookup still leaves a readable, empty entry.
    // pEntry must not be null.
    std::memset(pEntry, 0, sizeof(*pEntry));
    if (nIndex < 0 || nIndex >= kPlayerShopEntryCount) {
        return false;
    }
    *pEntry = GetPlayerShopTable().m_aEntries[nIndex];
    return true;
}

void GetPlayerShopEntryName(int32_t nIndex, char (&szName)[kPlayerShopNameBytes]) {
    PlayerShopEntry entry;
    // The result can be ignored: outside the range the entry is all zero and the name comes out as
    // "".
    GetPlayerShopEntry(nIndex, &entry);
    // A name from the server may fill its field without a NUL: it ends at 23 bytes.
    const size_t uLength = strnlen(entry.m_szShopName, kPlayerShopNameBytes - 1);
    std::memcpy(szName, entry.m_szShopName, uLength);
    szName[uLength] = '\0';
}

int32_t GetPlayerShopEntrySaleType(int32_t nEntry) {
    if (nEntry < 0 || nEntry >= kPlayerShopEntryCount) {
        return 0;
    }
    return GetPlayerShopTable().m_aEntries[nEntry].m_nSaleType;
}

int32_t SendPlayerShopPageRequest(int32_t nSaleType) {
    MsgShopPage2801 msg{};
    msg.m_header.m_wType = MSG_ShopPage2801;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nSaleType = nSaleType;
    msg.m_nPage = g_nPlayerShopPage;
    msg.m_nPageCount = g_nPlayerShopPageCount;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return 1;
}

int32_t SendPlayerShopSearchRequest(int32_t nSaleType, const char* szText) {
    MsgShopRequest2812 msg{};
    msg.m_header.m_wType = MSG_ShopRequest2812;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nSaleType = nSaleType;
    msg.m_nPage = g_nPlayerShopPage;
    msg.m_nPageCount = g_nPlayerShopPageCount;
    if (szText != nullptr) {
        int nLength = int(strnlen(szText, sizeof(msg.m_szText) - 1));
        // When the limit of 23 bytes falls inside a double-byte character, 22 bytes are copied;
        // the zeroed record ends the text.
        if (IsCharBoundary(szText, nLength) == 0) {
            --nLength;
        }
        std::memcpy(msg.m_szText, szText, size_t(nLength));
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return 1;
}

int32_t KXFieldScene::SendPlayerShopPrice(int32_t nSaleType) {
    return SendPlayerShopPageRequest(nSaleType);
}

int32_t KXFieldScene::SendPlayerShopText(int32_t nSaleType, const char* szText) {
    return SendPlayerShopSearchRequest(nSaleType, szText);
}

// Copies the digits from the left and puts a comma wherever the characters still to come are a
// multiple of three. For -1234 that happens before the 2, giving "-1,234"; for -123 the only
// candidate is the first digit, which is excluded.
void FormatGroupedPrice(int32_t nValue, char* szBuffer, size_t uSize) {
    if (szBuffer == nullptr || uSize == 0) {
        return;
    }
    char szDigits[16];
    const int nLength = std::snprintf(szDigits, sizeof(szDigits), "%d", nValue);
    // The sign stays in front of the digits: "-1,234", never "-,123".
    const int nFirstDigit = szDigits[0] == '-' ? 1 : 0;
    // The longest result, "-2,147,483,648", needs 15 bytes with its NUL.
    char szGrouped[24];
    int nOut = 0;
    for (int i = 0; i < nLength; ++i) {
        if (i > nFirstDigit && (nLength - i) % 3 == 0) {
            szGrouped[nOut++] = ',';
        }
        szGrouped[nOut++] = szDigits[i];
    }
    szGrouped[nOut] = '\0';
    // A short buffer gets a cut but terminated text: 1234567 in 6 bytes gives "1,234", which looks
    // like a complete price, so callers should leave room for 15.
    std::snprintf(szBuffer, uSize, "%s", szGrouped);
}
