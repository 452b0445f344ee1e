// Item table access, the effect pairs of an item slot, refinement and bag paging.
#include "rules/item_slot.h"

#include <cstring>

#include "rules/item_defs.h"
#include "rules/pet_bits.h"

// Reads and edits the three code/value byte pairs of an item slot, and does the arithmetic for
// refinement and bag pages. Single-code lookups take the first matching pair, so pair order
// matters when a code occurs twice. The refinement functions find a pair coded 43 or in the range
// from 115 and split its value into level, tier and variant. Definitions are handed out as
// writable references; codes outside the table share one static record, so anything written there
// apart from the reset name bytes is seen by the next caller.
ItemDef& GetItemDef(int nItemCode) {
    if (IsItemTableIndex(nItemCode)) {
        ItemDef& rDef = g_aItemDefs[nItemCode];
        rDef.m_szName[kItemNameSize - 1] = 0;
        return rDef;
    }
    // Callers may write into the record; the name is emptied on every hand-out.
    static ItemDef s_EmptyDef{};
    s_EmptyDef.m_szName[0] = 0;
    s_EmptyDef.m_szName[kItemNameSize - 1] = 0;
    return s_EmptyDef;
}

// A result of 0 means either that the code is absent or that its stored value is 0.
int FindItemEffectValue(const ItemSlot& rSlot, int nCode) {
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == nCode) {
            return rPair.m_byValue;
        }
    }
    return 0;
}

// An existing pair is reused before a free one is taken, so a code is not entered twice. With no
// match and no free pair the slot stays unchanged. Values are cut to a byte: 300 is stored as 44.
void SetItemEffect(ItemSlot& rSlot, int nCode, int nValue) {
    for (ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == nCode) {
            rPair.m_byValue = static_cast<uint8_t>(nValue);
            return;
        }
    }
    for (ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == 0) {
            rPair.m_byCode = static_cast<uint8_t>(nCode);
            rPair.m_byValue = static_cast<uint8_t>(nValue);
            return;
        }
    }
}

// Clears every matching pair, not just the first, and leaves the other pairs in their places.
void RemoveItemEffect(ItemSlot& rSlot, int nCode) {
    for (ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == nCode) {
            rPair.m_byCode = 0;
            rPair.m_byValue = 0;
        }
    }
}

int GetItemAmount(const ItemSlot& rSlot) {
    return FindItemEffectValue(rSlot, kEffectAmount);
}

void SetItemAmount(ItemSlot& rSlot, int nAmount) {
    const int nCode = rSlot.m_nItemCode;
    // These items may carry effect 59 where the amount must go.
    const bool bDropsBlocker = nCode == 412 || nCode == 413 || nCode == 419 || nCode == 420 ||
                               (nCode >= 2390 && nCode <= 2418) || GetExtraMountEntryForm2(nCode) != nullptr;
    // Removal comes first because it can free the pair that SetItemEffect needs when all three are
    // taken.
    if (bDropsBlocker) {
        RemoveItemEffect(rSlot, kEffectAmountBlocker);
    }
    SetItemEffect(rSlot, kEffectAmount, static_cast<uint8_t>(nAmount));
}

bool HasFreeOrRefineSlot(const ItemSlot& rSlot) {
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        const int nCode = rPair.m_byCode;
        if (nCode == 0 || nCode == kEffectRefine || (nCode >= 116 && nCode <= 125)) {
            return true;
        }
    }
    return false;
}

// Relies on the pairs lying back to back as six bytes; writing through the pointer changes the
// effect pairs themselves.
uint8_t* GetPetData(ItemSlot& rSlot) {
    return &rSlot.m_aEffects[0].m_byCode;
}
const uint8_t* GetPetData(const ItemSlot& rSlot) {
    return &rSlot.m_aEffects[0].m_byCode;
}

bool IsRefineEffectCode(int nCode) {
    return nCode == kEffectRefine || (nCode >= 115 && nCode <= 125);
}

namespace {
bool IsWideRefineCode(int nCode) {
    return nCode >= 115 && nCode <= 126;
}

// Items whose effect pairs never carry a refinement.
bool IsRefineExcluded(int nItemCode) {
    return (nItemCode >= kFirstEggItem && nItemCode <= kLastMountItem) || GetExtraMountEntry(nItemCode) != nullptr ||
           (nItemCode >= 3200 && nItemCode <= 3299) || (nItemCode >= 3980 && nItemCode <= 3999);
}

// The value of the first pair coded 43, else of the first pair coded 115..126; -1 when none.
int FindLevelRefineValue(const ItemSlot& rSlot) {
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == kEffectRefine) {
            return rPair.m_byValue;
        }
    }
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (IsWideRefineCode(rPair.m_byCode)) {
            return rPair.m_byValue;
        }
    }
    return -1;
}
} // namespace

// Code 43 wins wherever it stands, whereas GetItemRefineValue takes the first refinement pair in
// slot order. For the pairs (116, 5) and (43, 7) this gives 43, and the value function gives 5.
int GetItemRefineCode(const ItemSlot& rSlot) {
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == kEffectRefine) {
            return kEffectRefine;
        }
    }
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (IsWideRefineCode(rPair.m_byCode)) {
            return rPair.m_byCode;
        }
    }
    return 0;
}

int GetItemRefineValue(const ItemSlot& rSlot) {
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (IsRefineEffectCode(rPair.m_byCode)) {
            return rPair.m_byValue;
        }
    }
    return 0;
}

// A value of 57 gives level 7, with 5 as its tier. From 230 on, four values share a level: 234
// becomes 14, then (14 - 10) / 4 + 10 = 11.
int GetItemRefineLevel(const ItemSlot& rSlot) {
    const int nItemCode = rSlot.m_nItemCode;
    if (IsRefineExcluded(nItemCode)) {
        return 0;
    }
    int nValue = FindLevelRefineValue(rSlot);
    if (nValue < 0) {
        nValue = 0;
    }
    // For these three items the stored value is the level itself and is not split into digits.
    if (nItemCode == 786 || nItemCode == 1936 || nItemCode == 1937) {
        return nValue;
    }
    // Below 230 the last digit is the level and the tens digit the tier.
    int nLevel = nValue >= 230 ? nValue - 220 : nValue % 10;
    if (nLevel >= 10 && nLevel <= 35) {
        nLevel = (nLevel - 10) / 4 + 10;
    }
    return nLevel;
}

int GetItemRefineTier(const ItemSlot& rSlot) {
    if (IsRefineExcluded(rSlot.m_nItemCode)) {
        return 0;
    }
    const int nValue = GetItemRefineValue(rSlot);
    // Values above 210 carry no tier; 210 itself gives 21.
    return nValue <= 210 ? nValue / 10 : 0;
}

int GetHighRefineVariant(const ItemSlot& rSlot) {
    if (GetItemRefineLevel(rSlot) <= 9) {
        return 0;
    }
    int nValue = 0;
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == kEffectRefine || IsWideRefineCode(rPair.m_byCode)) {
            nValue = rPair.m_byValue;
            break;
        }
    }
    // Gives the place within the group of four values that share a level, as 5 to 8: 234 gives 5
    // and 237 gives 8.
    return (nValue - 230) % 4 + 5;
}

// Slot 47 lies on page 1; its remainder 17 puts it in column 2 of row 3.
int GetBagSlotPage(int nSlotIndex) {
    return nSlotIndex / kBagPageSlots;
}
int GetBagSlotColumn(int nSlotIndex) {
    return nSlotIndex % kBagPageSlots % kBagPageColumns;
}
int GetBagSlotRow(int nSlotIndex) {
    return nSlotIndex % kBagPageSlots / kBagPageColumns;
}

// Pages other than 2 and 3 are never locked. Those two depend on the entries at 120 and 121, so
// the pointer must reach past the inventory proper; without an inventory both count as locked.
bool IsBagPageLocked(const ItemSlot* pInventory, int nPage) {
    if (pInventory == nullptr) {
        return nPage == 2 || nPage == 3;
    }
    if (nPage == 2) {
        return pInventory[kInventorySlots].m_nItemCode != kBagExtensionItem;
    }
    if (nPage == 3) {
        return pInventory[kInventorySlots + 1].m_nItemCode != kBagExtensionItem;
    }
    return false;
}
