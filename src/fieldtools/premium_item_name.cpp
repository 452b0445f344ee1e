// GetPremiumItemName, GetPremiumItemIcon and the premium description tables by item code.
#include "fieldtools/premium_item_name.h"

#include <cstring>

#include "fieldtools/premium_texts.h"
#include "rules/data_files.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"

namespace {

// Finds the shown name and icon of an item from two keys: the item code picks a premium table and
// effect 203 picks the entry in it. Both getters share that lookup and fall back to the general
// item data when it fails.
constexpr int kPremiumIdentityEffect = 203;
constexpr int kPremiumFilledEntries = 10;
constexpr size_t kPremiumNameBytes = 96;

// The description entry of a premium item whose effect 203 is 0..9, else null.
const PremiumItemText* FindPremiumEntry(const ItemSlot& rSlot) {
    const PremiumItemText* pTable = GetPremiumItemTable(rSlot.m_nItemCode);
    const int32_t nEntry = GetItemAbility(rSlot, kPremiumIdentityEffect);
    // The tables have 100 entries, but an effect value of 10 or more is refused here.
    if (pTable == nullptr || nEntry < 0 || nEntry >= kPremiumFilledEntries) {
        return nullptr;
    }
    return &pTable[nEntry];
}

} // namespace

const PremiumItemText* GetPremiumItemTable(int nItemCode) {
    switch (nItemCode) {
    case 5380:
        return g_aPremiumChestTexts;
    case 5381:
        return g_aPremiumBoxTexts;
    case 5382:
        return g_aPremiumKeyTexts;
    default:
        return nullptr;
    }
}

const char* GetPremiumItemName(const ItemSlot& rSlot) {
    // Shared by every call: valid until the next one.
    static char s_szName[kPremiumNameBytes];
    std::memset(s_szName, 0, sizeof(s_szName));
    if (const PremiumItemText* pEntry = FindPremiumEntry(rSlot); pEntry != nullptr && pEntry->m_szName[0] != '\0') {
        // The source field may be filled to its last byte; the larger, zeroed buffer still ends
        // the string.
        std::memcpy(s_szName, pEntry->m_szName, strnlen(pEntry->m_szName, sizeof(pEntry->m_szName)));
        return s_szName;
    }
    return GetItemDef(rSlot.m_nItemCode).m_szName;
}

int32_t GetPremiumItemIcon(const ItemSlot& rSlot) {
    const int nCode = rSlot.m_nItemCode;
    // Icon numbers are stored 1-based and returned 0-based; a code outside the icon table gives 0.
    const int32_t nDefault = nCode >= 0 && nCode < kItemIconCount ? g_aItemIcons[nCode] - 1 : 0;
    const PremiumItemText* pEntry = FindPremiumEntry(rSlot);
    if (pEntry == nullptr || pEntry->m_nIcon < 0) {
        return nDefault;
    }
    // 1431 becomes 1430, and an unset icon of 0 becomes -1 without using the default.
    return pEntry->m_nIcon - 1;
}
