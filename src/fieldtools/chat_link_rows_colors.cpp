// The colours of link labels in chat rows.
#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"

namespace {

constexpr uint32_t kPaleBlue = 0xFFAAAAFF;
constexpr uint32_t kPaleYellow = 0xFFFFFFAA;

bool IsIn(int32_t n, int32_t nLow, int32_t nHigh) {
    return n >= nLow && n <= nHigh;
}

} // namespace

// Companion links are coloured from the item code alone and never look for a snapshot. Other links
// use the snapshot when it is held, else an empty item carrying just the code, so their colour may
// change once the snapshot arrives.
uint32_t GetChatLinkColor(int32_t nLinkId, int32_t nItemCode) {
    if (IsCompanionLinkId(nLinkId)) {
        bool bSecondSet = false;
        bool bMercenary = false;
        const int32_t nIndex = GetDollLinkIndex(nItemCode, &bSecondSet, &bMercenary);
        return nIndex == -1 ? kPaleBlue : GetDollLinkTitleColor(nIndex, bSecondSet, bMercenary);
    }
    if (const LinkSnapshot* pSnapshot = FindLinkSnapshot(nLinkId)) {
        return GetItemLinkColor(pSnapshot->item);
    }
    ItemSlot item{};
    item.m_nItemCode = int16_t(nItemCode);
    return GetItemLinkColor(item);
}

// The tests run in order and the first match decides: code 411 is pale blue, but with ability 56
// or 57 set it has already taken its name colour.
uint32_t GetItemLinkColor(const ItemSlot& rItem) {
    const int32_t nCode = rItem.m_nItemCode;
    // Codes outside 1 to 9999 leave here, before any of the item lookups below sees them.
    if (!IsIn(nCode, 1, 9999)) {
        return kPaleBlue;
    }
    if (IsIn(nCode, 2390, 2419) || GetExtraMountEntryForm2(nCode) != nullptr) {
        return GetItemNameColor(&rItem);
    }
    if (GetItemAbility(rItem, 57) != 0 || GetItemAbility(rItem, 56) != 0) {
        return GetItemNameColor(&rItem);
    }
    if (nCode == 411 || IsIn(nCode, 400, 409) || IsIn(nCode, 428, 435) || IsIn(nCode, 680, 691)) {
        return kPaleBlue;
    }
    const int32_t nRefine = GetItemRefineLevel(rItem);
    const int32_t nSlotMask = GetItemAbility(rItem, kEffectSlotMask);
    // The refine part needs an empty slot mask: refine 3 with mask 0 is pale yellow, while refine
    // 3 with a mask goes on to the tests below.
    if (nCode == 412 || nCode == 413 || nCode == 419 || nCode == 420 || nCode == 4141 ||
        (nRefine > 0 && nSlotMask == 0)) {
        return kPaleYellow;
    }
    if (nCode == 753 || nCode == 769 || nCode == 1726) {
        const bool bSlots = HasFreeOrRefineSlot(rItem) || nSlotMask == 0 || nSlotMask == 0x4000;
        // Refined items without a slot mask have returned above, so here this holds only when
        // nRefine is 0 or less.
        const bool bRefine = nRefine <= 0 || nSlotMask == 0;
        bool bEffects = true;
        for (const ItemEffectPair& rPair : rItem.m_aEffects) {
            // Empty entries and the blocker code do not count; one other effect is enough to give
            // the item its name colour.
            if (rPair.m_byCode != 0 && rPair.m_byCode != kEffectAmountBlocker) {
                bEffects = false;
            }
        }
        if (bSlots && bRefine && bEffects) {
            return kPaleYellow;
        }
    }
    return GetItemNameColor(&rItem);
}

void RefreshChatLinkLineColors(int32_t nLinkId) {
    for (SChatLinkLine* pLine : g_apChatLinkLines) {
        pLine->RefreshLinkColors(nLinkId);
    }
}
