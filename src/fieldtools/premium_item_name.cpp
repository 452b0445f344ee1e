// GetPremiumItemName and the premium description tables by item code.
#include "fieldtools/premium_item_name.h"

#include "fieldtools/premium_texts.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"

namespace {

constexpr int kPremiumIdentityEffect = 203;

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
    const PremiumItemText* pTable = GetPremiumItemTable(rSlot.m_nItemCode);
    const int32_t nEntry = GetItemAbility(rSlot, kPremiumIdentityEffect);
    if (pTable != nullptr && nEntry >= 0 && nEntry <= 9) {
        return pTable[nEntry].m_szName;
    }
    return GetItemDef(rSlot.m_nItemCode).m_szName;
}
