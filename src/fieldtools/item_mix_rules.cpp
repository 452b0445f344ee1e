// The item-mix window's material rules: item patterns, the pattern's refine level and the group rules.
#include "fieldtools/item_mix.h"
#include "fieldtools/item_mix_sets.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/pet_bits.h"

namespace {

// Both ends are included; the code tables below depend on that.
bool Within(int32_t n, int32_t nLow, int32_t nHigh) {
    return n >= nLow && n <= nHigh;
}

} // namespace

// FitsGroupRule admits only these codes to group 15. For example 1910 belongs to the set and 1911
// does not.
bool IsMixSetS(int32_t nCode) {
    return Within(nCode, 1901, 1910) || Within(nCode, 1234, 1237) || Within(nCode, 1369, 1372) ||
           Within(nCode, 1519, 1522) || Within(nCode, 1669, 1672) || nCode == 1714;
}

// The same test for group 16. A single code is written as a range with equal ends, such as 1711.
bool IsMixSetP(int32_t nCode) {
    static constexpr int32_t kRanges[][2] = {{2491, 2494}, {2551, 2554}, {2611, 2614}, {2671, 2674}, {2731, 2734},
                                             {2791, 2794}, {2859, 2866}, {2895, 2898}, {2935, 2938}, {1221, 1224},
                                             {1356, 1359}, {1506, 1509}, {1656, 1659}, {1711, 1711}};
    for (const auto& r : kRanges) {
        if (Within(nCode, r[0], r[1])) {
            return true;
        }
    }
    return false;
}

// With n = 4 the item code must be equal and every effect pair is checked; any other n checks the
// first pair and ignores the item code. Only refine and amount are compared, so a pattern effect
// with another code never causes a refusal.
int32_t CItemMix::MatchesPattern(const ItemPattern& rPattern, const ItemSlot& rSlot, int32_t n) {
    int32_t nEffects = 1;
    if (n == 4) {
        if (rPattern.m_nItemCode != rSlot.m_nItemCode) {
            return 0;
        }
        nEffects = kItemEffectPairs;
    }
    for (int32_t e = 0; e < nEffects; ++e) {
        const MixRecipeEffect& rAsk = rPattern.m_aEffects[e];
        if (rAsk.m_byCode == kEffectRefine) {
            // Refine is a minimum and is compared as a level of the whole item, so it need not sit
            // at the same index in both. A pattern level of 7 takes an item of 7 or 9 but not of
            // 6.
            if (GetPatternRefineLevel(rPattern) > GetItemRefineLevel(rSlot)) {
                return 0;
            }
        } else if (rAsk.m_byCode == kEffectAmount) {
            // The pattern's value is a signed byte, the item's an unsigned one: 128 and above never match.
            if (rSlot.m_aEffects[e].m_byCode != kEffectAmount ||
                int32_t(int8_t(rAsk.m_byValue)) != int32_t(rSlot.m_aEffects[e].m_byValue)) {
                return 0;
            }
        }
    }
    return 1;
}

int32_t CItemMix::GetPatternRefineLevel(const ItemPattern& rPattern) {
    const int32_t nCode = rPattern.m_nItemCode;
    // These codes count as level 0, so a refine demand in their pattern is met by any item whose
    // level is not negative.
    if (Within(nCode, 2330, 2389) || GetExtraMountEntry(nCode) != nullptr || Within(nCode, 3200, 3299) ||
        Within(nCode, 3980, 3999)) {
        return 0;
    }
    // -1 means no refine effect was found. A refine value of 0 does count as found and keeps the
    // search below from running.
    int32_t nValue = -1;
    for (const MixRecipeEffect& r : rPattern.m_aEffects) {
        if (r.m_byCode == kEffectRefine) {
            nValue = r.m_byValue;
            break;
        }
    }
    if (nValue < 0) {
        nValue = 0;
        for (const MixRecipeEffect& r : rPattern.m_aEffects) {
            // The fallback takes the first effect with a code from 115 to 126.
            if (Within(r.m_byCode, 115, 126)) {
                nValue = r.m_byValue;
                break;
            }
        }
    }
    if (nCode == 786 || nCode == 1936 || nCode == 1937) {
        return nValue;
    }
    // Only the last digit is the level: 47 gives 7. The three codes above use the whole value.
    return nValue % 10;
}

// Returns 0 as soon as one check fails. At the end it returns 1 if some check passed or the group
// has no bounds at all.
int32_t CItemMix::FitsGroupRule(int32_t nGroupIndex, const ItemSlot& rSlot) const {
    const MaterialGroup& rGroup = GetMaterialGroup(nGroupIndex);
    const int32_t nCode = rSlot.m_nItemCode;
    bool bPassed = false;
    if (nGroupIndex == 15) {
        if (!IsMixSetS(nCode)) {
            return 0;
        }
        bPassed = true;
    }
    if (nGroupIndex == 16) {
        if (!IsMixSetP(nCode)) {
            return 0;
        }
        bPassed = true;
    }
    // A minimum of 0 switches this check off, whatever the maximum says.
    if (rGroup.m_uAbility112Min != 0) {
        const uint32_t u = uint32_t(GetItemAbility(rSlot, kEffectClassStage));
        if (u < rGroup.m_uAbility112Min || u > rGroup.m_uAbility112Max) {
            return 0;
        }
        bPassed = true;
    }
    const ItemDef& rDef = GetItemDef(nCode);
    if (nGroupIndex == 20) {
        if (rDef.m_nItemClass == 0) {
            return 0;
        }
        // The last digit of the class decides: 23 gives 3 and is refused either way, 26 gives 6
        // and is refused only when the ability is 1, and 27 gets through. Getting through does not
        // set bPassed, so the bounds still decide the result.
        const int32_t c = rDef.m_nItemClass % 10;
        const int32_t e = GetItemAbility(rSlot, kEffectClassMask);
        if ((e == 1 && Within(c, 1, 6)) || (e != 1 && Within(c, 1, 5))) {
            return 0;
        }
    }
    if (rGroup.m_uSlotMaskMin != 0) {
        const uint32_t u = uint32_t(rDef.m_nSlotMask);
        if (u < rGroup.m_uSlotMaskMin || u > rGroup.m_uSlotMaskMax) {
            return 0;
        }
        bPassed = true;
    }
    // When no check has passed, the item is accepted only if all four bounds are 0.
    const bool bNoRanges = rGroup.m_uAbility112Min == 0 && rGroup.m_uAbility112Max == 0 && rGroup.m_uSlotMaskMin == 0 &&
                           rGroup.m_uSlotMaskMax == 0;
    return bPassed || bNoRanges ? 1 : 0;
}
