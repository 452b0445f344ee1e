// Whether a character may wear an item (CanEquipItem) and the per-requirement flags the tooltip shows.
#include <cstring>

#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"

namespace {

// Judges an item against a slot and a character in stages: slot mask and hand pairing, stage rule,
// class rule, then level and stats. CanEquipItem stops at the first failed stage and gives one
// answer, while GetEquipRequirementFlags reports class fitness and each requirement separately.
// Both share the helpers here but differ in some exceptions, so a change to a helper affects both.
// Item values come from GetItemAbility, character values from the stat block.
constexpr int kHandSlotA = 6;
constexpr int kHandSlotB = 7;
constexpr int kRequirementCount = 5; // level, then effects 22, 23, 24, 25

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// The unsigned cast lets bit 31 be tested like the others.
bool HasBit(int32_t nMask, int nBit) {
    return nBit >= 0 && nBit < 32 && ((static_cast<uint32_t>(nMask) >> nBit) & 1u);
}

bool IsHandMask(int32_t nMask) {
    // Bit n of a slot mask stands for slot n: 64 is slot 6 alone, 128 slot 7 alone and 192 either
    // of them.
    return nMask == 64 || nMask == 128 || nMask == 192;
}

// Steps shared by both tests: an item that can be judged at all, its slot and the two-hand pairing.
bool PassesSlotRules(const ItemSlot& rSlot, int nEquipSlot, const ItemSlot* pEquipment) {
    if (!IsValidItemCode(rSlot.m_nItemCode) || nEquipSlot == 15) {
        return false;
    }
    // Slot -1 asks about no particular slot, so the mask and the hand pairing are skipped.
    if (nEquipSlot == -1) {
        return true;
    }
    const int32_t nMask = GetItemAbility(rSlot, kEffectSlotMask);
    if (!HasBit(nMask, nEquipSlot)) {
        return false;
    }
    // The array is indexed by slot, so a caller that passes one for a hand slot must supply at
    // least 8 entries. Null skips the pairing test.
    if ((nEquipSlot == kHandSlotA || nEquipSlot == kHandSlotB) && pEquipment != nullptr) {
        const ItemSlot& rOther = pEquipment[nEquipSlot == kHandSlotA ? kHandSlotB : kHandSlotA];
        if (IsValidItemCode(rOther.m_nItemCode)) {
            const int32_t nOtherMask = GetItemAbility(rOther, kEffectSlotMask);
            // An item that fits slot 6 alone normally needs the other hand free. The one pairing
            // let through is a class 46 item with an item of mask 128. Two items of mask 192 don't
            // enter this branch and may be worn together.
            if (nMask == 64 || nOtherMask == 64) {
                const int nClass = GetItemDef(rSlot.m_nItemCode).m_nItemClass;
                const int nOtherClass = GetItemDef(rOther.m_nItemCode).m_nItemClass;
                return (nClass == 46 && nOtherMask == 128) || (nOtherClass == 46 && nMask == 128);
            }
        }
    }
    return true;
}

int CharacterCodeOf(int nFaceCode, int nListFaceCode) {
    // For face codes 22 to 25 and 32 the list's face code stands in, and the later tests use that
    // one. Face 23 with list code 7 is judged as 7, while face 21 stays 21.
    const bool bSpecialFace = (nFaceCode >= 22 && nFaceCode <= 25) || nFaceCode == 32;
    return bSpecialFace ? nListFaceCode : nFaceCode;
}

// Effect 112: 1 needs an advanced stage, 2 a stage below 6, 3 an advanced stage and the flag.
bool PassesStageRule(int nRule, bool bAdvanced, bool bFlag, bool bWithFlagRule) {
    switch (nRule) {
    case 1:
        return bAdvanced;
    case 2:
        return !bAdvanced;
    case 3:
        // Without the flag rule, 3 passes for everyone. GetEquipRequirementFlags uses it this way,
        // since it receives no flag.
        return !bWithFlagRule || (bAdvanced && bFlag);
    default:
        return true;
    }
}

bool PassesClassRules(const ItemSlot& rSlot, int nCharacterCode) {
    const bool bAdvanced = IsAdvancedStage(nCharacterCode);
    const int32_t nClassMask = GetItemAbility(rSlot, kEffectClassMask);
    // The tens of the character code select the class bit: code 23 needs bit 2. An advanced
    // character lacking the bit may still use items whose mask covers only the hand slots.
    if (!HasBit(nClassMask, nCharacterCode / 10)) {
        if (!bAdvanced || !IsHandMask(GetItemAbility(rSlot, kEffectSlotMask))) {
            return false;
        }
    }
    const int nItemClass = GetItemDef(rSlot.m_nItemCode).m_nItemClass;
    // Classes 9, 19, 29 and 39 are kept for advanced characters.
    if (nItemClass >= 0 && nItemClass < 40 && nItemClass % 10 == 9 && !bAdvanced) {
        return false;
    }
    return true;
}

// Collects the requirements in the order GetCharacterValues uses, since callers compare the two
// arrays index by index. Slot 7 can raise all five by a percentage.
void GetRequirements(const ItemSlot& rSlot, int nEquipSlot, int32_t (&anReq)[kRequirementCount]) {
    anReq[0] = GetItemAbility(rSlot, kEffectLevel);
    for (int i = 0; i < 4; ++i) {
        anReq[1 + i] = GetItemAbility(rSlot, 22 + i);
    }
    if (nEquipSlot != kHandSlotB) {
        return;
    }
    const int32_t nHandRule = GetItemAbility(rSlot, kEffectHandRule);
    // The last digit and the tens digit of the hand rule choose the rate. Rule 2 gives 130
    // percent, so a requirement of 50 becomes 65; rule 62 gives 150 percent and 75. A last digit
    // of 0 or 1 leaves it at 100.
    const int nLast = nHandRule % 10;
    const int nTens = nHandRule / 10 % 10;
    int nPercent = 100;
    if (nLast > 1 && nTens == 0) {
        nPercent = 130;
    } else if (nLast > 1 && nTens == 6) {
        nPercent = 150;
    }
    for (int32_t& rReq : anReq) {
        // The product is taken in 64 bits so that a large requirement can't overflow before the
        // division.
        rReq = static_cast<int32_t>(int64_t{rReq} * nPercent / 100);
    }
}

// The character's values in requirement order: level, then the stats met by effects 22..25.
void GetCharacterValues(const int16_t* pStats, int32_t (&anValue)[kRequirementCount]) {
    anValue[0] = pStats[0];
    for (int i = 0; i < 4; ++i) {
        anValue[1 + i] = pStats[kStatBlockFirstStat + i];
    }
}

bool IsHeadSlotException(int nItemCode) {
    return nItemCode == 747 || nItemCode == 3500 || nItemCode == 3501 || nItemCode == 3502 || nItemCode == 3303 ||
           nItemCode == 3507;
}

} // namespace

int CanEquipItem(const ItemSlot& rSlot, const int16_t* pStats, int nEquipSlot, int nFaceCode,
                 const ItemSlot* pEquipment, int nListFaceCode, int nFlag) {
    if (pStats == nullptr || !PassesSlotRules(rSlot, nEquipSlot, pEquipment)) {
        return 0;
    }
    const int nCharacterCode = CharacterCodeOf(nFaceCode, nListFaceCode);
    const bool bAdvanced = IsAdvancedStage(nCharacterCode);
    // Advanced characters can't use slot 1 except for the listed items. GetEquipRequirementFlags
    // exempts item 747 alone.
    if (nEquipSlot == 1 && bAdvanced && !IsHeadSlotException(rSlot.m_nItemCode)) {
        return 0;
    }
    if (!PassesStageRule(GetItemAbility(rSlot, kEffectClassStage), bAdvanced, nFlag != 0, true)) {
        return 0;
    }
    if (!PassesClassRules(rSlot, nCharacterCode)) {
        return 0;
    }
    // Character codes ending in 5 to 9 skip the level and stat comparison, but only after passing
    // the slot, stage and class rules.
    if (nCharacterCode % 10 >= 5) {
        return 1;
    }
    int32_t anReq[kRequirementCount];
    int32_t anValue[kRequirementCount];
    GetRequirements(rSlot, nEquipSlot, anReq);
    GetCharacterValues(pStats, anValue);
    for (int i = 0; i < kRequirementCount; ++i) {
        if (anValue[i] < anReq[i]) {
            return 0;
        }
    }
    return 1;
}

// Fills six bytes: the first for stage and class, the others for one requirement each. A return of
// 0 means the item was refused early and the bytes are all zero; 1 means they were worked out, not
// that the item can be worn.
int GetEquipRequirementFlags(uint8_t* pbyFlags, const ItemSlot& rSlot, const int16_t* pStats, int nEquipSlot,
                             int nFaceCode, const ItemSlot* pEquipment, int nListFaceCode) {
    if (pbyFlags == nullptr) {
        return 0;
    }
    std::memset(pbyFlags, 0, 6);
    if (pStats == nullptr || !PassesSlotRules(rSlot, nEquipSlot, pEquipment)) {
        return 0;
    }
    const int nItemCode = rSlot.m_nItemCode;
    const int nCharacterCode = CharacterCodeOf(nFaceCode, nListFaceCode);
    const bool bAdvanced = IsAdvancedStage(nCharacterCode);
    if (nEquipSlot == 1 && bAdvanced && nItemCode != 747) {
        return 0;
    }
    if (nItemCode >= kFirstEggItem && nItemCode <= kLastMountItem) {
        // The range is laid out in groups of 30, so the test hits the same two places in each
        // group: offsets 19 and 49 both give position 19.
        const int nPosition = (nItemCode - kFirstEggItem) % 30;
        if ((nPosition == 19 || nPosition == 20) && nCharacterCode % 10 <= 5) {
            return 0;
        }
    }
    bool bWearable = PassesStageRule(GetItemAbility(rSlot, kEffectClassStage), bAdvanced, false, false) &&
                     PassesClassRules(rSlot, nCharacterCode);
    // Mask 2 is slot 1 alone. Here code 12 clears the first byte while 11 doesn't; the requirement
    // bytes are still filled in.
    if (nCharacterCode <= 31 && nCharacterCode % 10 != 1 && GetItemAbility(rSlot, kEffectSlotMask) == 2) {
        bWearable = false;
    }
    pbyFlags[0] = bWearable ? 1 : 0;

    int32_t anReq[kRequirementCount];
    int32_t anValue[kRequirementCount];
    GetRequirements(rSlot, nEquipSlot, anReq);
    GetCharacterValues(pStats, anValue);
    // Byte order: level, effect 22, effect 24, effect 23, effect 25.
    static constexpr int kByteOfRequirement[kRequirementCount] = {1, 2, 4, 3, 5};
    // The values are compared for every character code, including those for which CanEquipItem
    // skips this step.
    for (int i = 0; i < kRequirementCount; ++i) {
        pbyFlags[kByteOfRequirement[i]] = anValue[i] >= anReq[i] ? 1 : 0;
    }
    return 1;
}
