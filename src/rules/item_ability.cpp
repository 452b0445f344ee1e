// GetItemAbility and its four narrower variants: the item definition's values, the slot's own pairs,
// the pet answers, the fixed ability table, refine scaling and the caps.
#include "rules/item_ability.h"

#include <algorithm>
#include <iterator>

#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"

namespace {

// Answers what an item gives for an effect code, with one evaluator driven by a rule set per
// public function. It refuses items outside the variant, may switch the code, and sums the
// definition's part. Pets and the fixed table then return early; other items add their slot pairs,
// are scaled by refine level and capped. The order matters, because the early returns bypass
// scaling and caps.
struct FixedAbilityRow {
    int32_t m_anValue[4]; // effect codes 2, 60, 40, 54
};
constexpr int kFirstFixedItem = 3980;
constexpr FixedAbilityRow kFixedAbilities[20] = {
    {{35, 7, 0, 0}},    {{350, 55, 10, 28}}, {{450, 55, 0, 0}},   {{35, 7, 0, 0}},      {{450, 72, 10, 28}},
    {{450, 72, 0, 0}},  {{120, 45, 0, 0}},   {{450, 72, 10, 28}}, {{450, 72, 0, 0}},    {{325, 35, 16, 28}},
    {{350, 45, 10, 4}}, {{250, 25, 0, 31}},  {{80, 15, 0, 31}},   {{950, 145, 60, 20}}, {{950, 145, 60, 20}},
    {{300, 60, 50, 0}}, {{350, 65, 60, 0}},  {{400, 70, 70, 0}},  {{500, 85, 80, 0}},   {{0, 0, 0, 0}},
};

int FixedAbilityColumn(int nCode) {
    switch (nCode) {
    case 2:
        return 0;
    case 60:
        return 1;
    case 40:
        return 2;
    case 54:
        return 3;
    default:
        return -1;
    }
}

// Codes whose values stay the same at any refine level. The short list lacks 87, 88, 112 and 113,
// so partial scaling does raise those.
constexpr int kUnscaledFull[] = {1, 17, 18, 21, 22, 23, 24, 25, 27, 33, 38, 78, 84, 86, 87, 88, 112, 113};
constexpr int kUnscaledShort[] = {1, 17, 18, 21, 22, 23, 24, 25, 27, 33, 38, 78, 84, 86};

template <size_t N> bool Contains(const int (&aList)[N], int nCode) {
    return std::find(std::begin(aList), std::end(aList), nCode) != std::end(aList);
}

// Full uses the longer exemption list and ignores the refine level of item codes up to 40. Partial
// does neither, and None leaves the level at 0.
enum class Scaling { Full, Partial, None };

// The switches are independent, but the rule sets fill them by position. A field added or moved
// here must be added or moved in all five sets, or the neighbouring bools silently shift.
struct VariantRules {
    int nLowestCode;      // item codes below are refused
    bool bRefuseNoRefine; // 3200..3300
    bool bRefusePets;     // eggs, pets, mounts and extra mounts with an entry
    bool bRefuseFixed;    // 3980..3999
    bool bClassRule;      // 67 and 68 only for classes 41..50
    bool bAlternates;
    bool bDefPart;
    bool bDefSkip45And69;
    bool bDefExactCode;
    bool bSlotPairs;
    int nLastFixedItem; // the fixed table answers 3980..this
    Scaling eScaling;
    bool bCap29;
    bool bCap33;
};

// The complete answer: definition and slot pairs, full scaling and both caps.
constexpr VariantRules kFull{1,     false, false, false, true,          true, true,
                             false, false, true,  3999,  Scaling::Full, true, true};
// Definition plus slot pairs without refining or caps. It accepts item code 0, and the
// definition's 45 and 69 pairs are left out.
constexpr VariantRules kUnrefined{0,    false, false, false, true,          true,  true,
                                  true, false, true,  3994,  Scaling::None, false, false};
// The definition alone, still scaled by the slot's refine level. Codes must match exactly and no
// alternate is tried.
constexpr VariantRules kBase{1,    true, false, false, false, false, true, false, true, false, 3994, Scaling::Partial,
                             true, false};
// The slot's own pairs alone, scaled. Pets and fixed items are refused, so the last fixed item of
// 0 is never reached.
constexpr VariantRules kSlot{1,     true, true, true, false, false, false, false, false, true, 0, Scaling::Partial,
                             false, false};
constexpr VariantRules kSlotSum{1,     true,  true, true, false,         false, false,
                                false, false, true, 0,    Scaling::None, false, false};

bool IsPetItemWithEntry(int nItemCode) {
    return (nItemCode >= kFirstEggItem && nItemCode <= kLastMountItem) || GetExtraMountEntry(nItemCode) != nullptr;
}

// A request for 42, 46, 45 or 53 reads 71, 70, 69 or 72 when pair 0 or 1 carries it; 2 reads 73 on items of
// slot mask 32.
int ApplyAlternateCode(const ItemSlot& rSlot, int nCode, int32_t nSlotMask) {
    int nAlternate = 0;
    switch (nCode) {
    case 42:
        nAlternate = 71;
        break;
    case 46:
        nAlternate = 70;
        break;
    case 45:
        nAlternate = 69;
        break;
    case 53:
        nAlternate = 72;
        break;
    case 2:
        nAlternate = nSlotMask == 32 ? 73 : 0;
        break;
    default:
        break;
    }
    // The zero test keeps a code without an alternate from matching an empty pair of code 0. A hit
    // replaces the code rather than adding to it: with 71 in pair 0, a request for 42 no longer
    // counts slot pairs of code 42.
    if (nAlternate != 0 && (rSlot.m_aEffects[0].m_byCode == nAlternate || rSlot.m_aEffects[1].m_byCode == nAlternate)) {
        return nAlternate;
    }
    return nCode;
}

// Code 26 with value 1 counts as 10. The change applies to each pair before summing, so two such
// pairs give 20.
int64_t EffectValue(int nCode, int nValue) {
    return (nCode == 26 && nValue == 1) ? 10 : nValue;
}

int64_t SumDefPart(const ItemDef& rDef, int nCode, const VariantRules& rRules) {
    int64_t nSum = 0;
    if (nCode == 1) {
        nSum += rDef.m_nLevelRequirement;
    } else if (nCode >= 22 && nCode <= 25) {
        nSum += rDef.m_anStatRequirement[nCode - 22];
    } else if (nCode == kEffectSlotMask) {
        nSum += rDef.m_nSlotMask;
    }
    // Code 78 ignores the definition's pairs; slot pairs of that code can still add to it later.
    if (nCode == 78) {
        return nSum;
    }
    for (const ItemDefEffect& rPair : rDef.m_aEffects) {
        const int nPairCode = rPair.m_nCode;
        if (rRules.bDefSkip45And69 && (nPairCode == 45 || nPairCode == 69)) {
            continue;
        }
        // When a request for 45 was switched to 69, the definition's 45 pairs must still count, or
        // the item would lose its basic value. Exact matching turns this off.
        const bool bMatch = nPairCode == nCode || (!rRules.bDefExactCode && nPairCode == 45 && nCode == 69);
        if (bMatch) {
            nSum += EffectValue(nCode, rPair.m_nValue);
        }
    }
    return nSum;
}

int64_t SumSlotPairs(const ItemSlot& rSlot, int nCode) {
    int64_t nSum = 0;
    for (const ItemEffectPair& rPair : rSlot.m_aEffects) {
        if (rPair.m_byCode == nCode) {
            nSum += EffectValue(nCode, rPair.m_byValue);
        }
    }
    return nSum;
}

// Levels 1 to 10 add a tenth each: 35 at level 1 gives 11 * 35 / 10 = 38, the fraction dropped.
// From 11 the table takes over, so 100 becomes 220 at level 11 and 380 at 15.
int64_t RefineMultiplier(int64_t nValue, int nLevel) {
    static constexpr int kHighPercent[5] = {220, 250, 280, 330, 380}; // levels 11..15
    if (nLevel <= 0) {
        return nValue;
    }
    if (nLevel <= 10) {
        return (nLevel + 10) * nValue / 10;
    }
    return nValue * kHighPercent[std::min(nLevel, 15) - 11] / 100;
}

int32_t EvaluateAbility(const ItemSlot& rSlot, int nCode, const VariantRules& rRules) {
    const int nItemCode = rSlot.m_nItemCode;
    // This check must stay ahead of GetItemDef, so that the definition is looked up only for codes
    // inside the table.
    if (nItemCode < rRules.nLowestCode || nItemCode >= kItemDefCount) {
        return 0;
    }
    if (rRules.bRefuseNoRefine && nItemCode >= 3200 && nItemCode <= 3300) {
        return 0;
    }
    if (rRules.bRefusePets && IsPetItemWithEntry(nItemCode)) {
        return 0;
    }
    if (rRules.bRefuseFixed && nItemCode >= kFirstFixedItem && nItemCode <= 3999) {
        return 0;
    }
    const ItemDef& rDef = GetItemDef(nItemCode);
    const int nClass = rDef.m_nItemClass;
    const int32_t nSlotMask = rDef.m_nSlotMask;
    if (rRules.bClassRule && (nCode == 67 || nCode == 68) && (nClass < 41 || nClass > 50)) {
        return 0;
    }
    if (rRules.bAlternates) {
        nCode = ApplyAlternateCode(rSlot, nCode, nSlotMask);
    }

    int64_t nSum = rRules.bDefPart ? SumDefPart(rDef, nCode, rRules) : 0;

    // A pet's answer replaces the sum and skips slot pairs, scaling and caps. The definition's sum
    // is the fallback when the pet rules have no answer for the code.
    if (rRules.bDefPart && IsPetItemWithEntry(nItemCode)) {
        int32_t nPetValue = 0;
        return GetPetItemAbility(rSlot, nCode, nPetValue) ? nPetValue : static_cast<int32_t>(nSum);
    }
    // Past the variant's part of the fixed table an item counts as an ordinary one.
    if (nItemCode >= kFirstFixedItem && nItemCode <= rRules.nLastFixedItem) {
        // A code with a column returns the table value even when it is 0. Item 3980 gives 35 for
        // code 2 and 0 for code 40; code 22 has no column and returns the definition's sum.
        const int nColumn = FixedAbilityColumn(nCode);
        return nColumn >= 0 ? kFixedAbilities[nItemCode - kFirstFixedItem].m_anValue[nColumn]
                            : static_cast<int32_t>(nSum);
    }
    if (rRules.bSlotPairs) {
        nSum += SumSlotPairs(rSlot, nCode);
    }

    int nLevel = 0;
    if (rRules.eScaling != Scaling::None) {
        nLevel = GetItemRefineLevel(rSlot);
        if (rRules.eScaling == Scaling::Full && nItemCode <= 40) {
            nLevel = 0;
        }
        // Items with any of mask bits 8 to 11 count one level higher from 9 on: 9 is scaled as 10,
        // and 10 as 11, which means 220 percent. The limit below keeps 15 from becoming 16.
        if (nLevel >= 9 && (nSlotMask & 0xF00) != 0) {
            ++nLevel;
        }
        nLevel = std::min(nLevel, 15);
        const bool bUnscaled =
            rRules.eScaling == Scaling::Full ? Contains(kUnscaledFull, nCode) : Contains(kUnscaledShort, nCode);
        if (nLevel != 0 && !bUnscaled) {
            nSum = RefineMultiplier(nSum, nLevel);
        }
    }
    // Works on the scaled sum: 2 at level 9 becomes 38 / 10 = 3, is cut to 2 and gains 1, giving
    // 3. A sum of 0 gains nothing, so the result never exceeds 3.
    if (rRules.bCap29 && nCode == 29) {
        if (nSum >= 3) {
            nSum = 2;
        }
        if (nSum > 0 && nLevel >= 9) {
            nSum += 1;
        }
    }
    // A sum outside 0 to 7 is dropped to 0, not clamped to the nearest limit: 8 gives 0.
    if (rRules.bCap33 && nCode == 33 && (nSum < 0 || nSum > 7)) {
        nSum = 0;
    }
    return static_cast<int32_t>(nSum);
}

} // namespace

int32_t GetItemAbility(const ItemSlot& rSlot, int nCode) {
    return EvaluateAbility(rSlot, nCode, kFull);
}
int32_t GetItemAbilityUnrefined(const ItemSlot& rSlot, int nCode) {
    return EvaluateAbility(rSlot, nCode, kUnrefined);
}
int32_t GetItemBaseAbility(const ItemSlot& rSlot, int nCode) {
    return EvaluateAbility(rSlot, nCode, kBase);
}
int32_t GetItemSlotAbility(const ItemSlot& rSlot, int nCode) {
    return EvaluateAbility(rSlot, nCode, kSlot);
}
// Follows the same refusals as GetItemSlotAbility but returns the plain sum, so a code held by two
// pairs with 10 and 15 gives 25 at any refine level.
int32_t SumItemSlotEffect(const ItemSlot& rSlot, int nCode) {
    return EvaluateAbility(rSlot, nCode, kSlotSum);
}
