// A character's totals of one effect over its equipment, with the two-hand and range rules.
#include <algorithm>

#include "progression/progression_services.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"

namespace {

// Computes a character's total of one effect code from the equipment, reading the record without
// changing it. Most codes are summed over the slots, but the range code takes the best single
// item, and code 2 joins slots 6 and 7 through TwoHandAttack. Class and learned skills raise the
// range and the share of the weaker hand, while wing and skill bonuses held outside the record
// count only for the own character.
constexpr int kWingSlot = 19;
constexpr int kRangeCode = 27;

// nBit must be 0 to 31, the width of the mask.
bool HasLearned(const CharacterRecord& rRecord, int nBit) {
    return ((rRecord.m_dwLearnedMask >> nBit) & 1u) != 0;
}

bool IsEmptySlot(const ItemSlot& rSlot) {
    return !IsValidItemCode(rSlot.m_nItemCode);
}

int HandClass(const ItemSlot& rSlot) {
    return GetItemDef(rSlot.m_nItemCode).m_nItemClass;
}

// Both hands together: the stronger hand plus a share of the weaker one.
int64_t TwoHandAttack(const CharacterRecord& rRecord) {
    const ItemSlot& rSlotA = rRecord.m_aEquipment[6];
    const ItemSlot& rSlotB = rRecord.m_aEquipment[7];
    // Widened first so that adding two 32-bit values cannot overflow.
    const int64_t nA = int64_t{GetItemAbility(rSlotA, 73)} + GetItemAbility(rSlotA, 2);
    const int64_t nB = int64_t{GetItemAbility(rSlotB, 73)} + GetItemAbility(rSlotB, 2);
    if (IsEmptySlot(rSlotA) || IsEmptySlot(rSlotB) || HandClass(rSlotA) == 0 || HandClass(rSlotB) == 0) {
        return std::max(nA, nB);
    }
    // Only this order counts slot 6 alone; 45 in slot 6 with 47 in slot 7 gets the 30 percent
    // share.
    if (HandClass(rSlotA) == 47 && HandClass(rSlotB) == 45) {
        return nA;
    }
    // Hands of 200 and 100 with equal item classes give 250, or 265 for class 0 with bit 9
    // learned; unequal classes without a skill give 230.
    int64_t nPercent = HandClass(rSlotA) == HandClass(rSlotB) ? 50 : 30;
    if (rRecord.m_nClass == 0 && HasLearned(rRecord, 9)) {
        nPercent += 15;
    } else if (rRecord.m_nClass == 3 && HasLearned(rRecord, 10)) {
        nPercent += 10;
    }
    const int64_t nLarger = nA > nB ? nA : nB;
    const int64_t nSmaller = nA > nB ? nB : nA;
    return nLarger + nSmaller * nPercent / 100;
}

} // namespace

// Starts at 0, so negative values never show and bare equipment gives 0.
int32_t GetBestEquipAbility(const CharacterRecord& rRecord, int nCode) {
    int32_t nBest = 0;
    for (const ItemSlot& rSlot : rRecord.m_aEquipment) {
        if (!IsEmptySlot(rSlot)) {
            nBest = std::max(nBest, GetItemAbility(rSlot, nCode));
        }
    }
    return nBest;
}

int32_t GetCharacterAbilityOf(const CharacterRecord& rRecord, int nCode, bool bOwnCharacter) {
    if (nCode == kRangeCode) {
        int32_t nRange = GetBestEquipAbility(rRecord, nCode);
        // A minimum, not a bonus: range 1 becomes 2, while 3 stays 3.
        if (nRange < 2 && rRecord.m_nClass == 3 && HasLearned(rRecord, 19)) {
            nRange = 2;
        }
        if (bOwnCharacter && rRecord.m_nClass == 2 && HasLearned(rRecord, 15)) {
            nRange += std::clamp(g_nClassSkillBonus, 0, 3);
        }
        return nRange;
    }
    const bool bWingBonus = bOwnCharacter && IsWingInfoReady();
    int64_t nTotal = 0;
    for (int i = 0; i < kEquipmentSlots; ++i) {
        const ItemSlot& rSlot = rRecord.m_aEquipment[i];
        // The wing item is skipped when GetWingStatBonus stands in for it. Slot 7 passes even when
        // empty, because TwoHandAttack runs there for both hands; otherwise a lone item in slot 6
        // would add nothing to code 2. Slot 6 is skipped for that code so it is not counted twice.
        if ((bWingBonus && i == kWingSlot) || (IsEmptySlot(rSlot) && i != 7) || (i == 6 && nCode == 2) ||
            (i == 7 && nCode == 60)) {
            continue;
        }
        nTotal += (i == 7 && nCode == 2) ? TwoHandAttack(rRecord) : GetItemAbility(rSlot, nCode);
    }
    if (bWingBonus) {
        nTotal += GetWingStatBonus(nCode);
    }
    return static_cast<int32_t>(std::max<int64_t>(nTotal, 0));
}
