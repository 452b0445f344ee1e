// The player shop's state the item grids use, and the row marks of its panel.
#include "trade/player_shop_state.h"

#include <cstring>

int32_t g_bPlayerShopOpen = 0;
int32_t g_nPlayerShopStorageSlot = 0;
int32_t g_nPlayerShopLocalPage = 0;

namespace {

constexpr int32_t kPanelPicture = -45;
constexpr uint32_t kPanelColour = 0xaa0000ff;
constexpr int32_t kPanelSpriteKind = 4;
constexpr int32_t kPanelControlKind = 9;
constexpr float kRowHeight = 35.0f;

} // namespace

bool GetPlayerShopEntry(int32_t nIndex, PlayerShopEntry* pEntry) {
    std::memset(pEntry, 0, sizeof(*pEntry));
    if (nIndex < 0 || nIndex >= kPlayerShopEntryCount) {
        return false;
    }
    std::memcpy(pEntry, g_abyPlayerShopTable + kPlayerShopEntriesOffset + nIndex * kPlayerShopEntryBytes,
                sizeof(*pEntry));
    return true;
}

void GetPlayerShopEntryName(int32_t nIndex, char (&szName)[kPlayerShopNameBytes + 1]) {
    PlayerShopEntry entry;
    GetPlayerShopEntry(nIndex, &entry);
    // The name field may be full without a NUL; it is read within its 24 bytes.
    const size_t uLength = strnlen(entry.m_szShopName, kPlayerShopNameBytes);
    std::memcpy(szName, entry.m_szShopName, uLength);
    szName[uLength] = '\0';
}

CapeLeilaoStore::CapeLeilaoStore(const char*, float fX, float fY, float fWidth, float fHeight)
    : SPanel(kPanelPicture, fX, fY, fWidth, fHeight, kPanelColour, kPanelSpriteKind) {
    m_nKind = kPanelControlKind;
    m_nControlId = kPlayerShopPanelId;
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        const float fRowY = kRowHeight * float(i % kPlayerShopEntriesPerPage);
        auto* pRow = new SPanel(-2, 0.0f, fRowY, fWidth, kRowHeight, 0, kPanelSpriteKind);
        AddChild(pRow);
        m_apRowPanels[i] = pRow;
    }
}

CapeLeilaoStore::~CapeLeilaoStore() = default;

void CapeLeilaoStore::SetSlotMark(int32_t nIndex, uint32_t dwColor) {
    if (nIndex < 0 || nIndex >= kPlayerShopEntryCount || m_apRowPanels[nIndex] == nullptr) {
        return;
    }
    m_apRowPanels[nIndex]->m_Sprite.m_dwColor = dwColor;
}
