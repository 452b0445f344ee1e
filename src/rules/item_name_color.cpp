// The colour of an item's name: the best grade among the listed effects of the item.
#include <iterator>

#include "rules/item_ability.h"
#include "rules/item_slot.h"

namespace {

// The effects the name colour examines, in order (the first code wins ties).
constexpr int kDisplayList[49] = {18, 1,  22, 23, 24, 25, 2,  3,  4,  5,  45, 46, 44, 42, 47, 48, 54,
                                  40, 29, 49, 50, 51, 52, 11, 12, 13, 14, 26, 74, 7,  8,  9,  10, 60,
                                  62, 64, 65, 66, 53, 67, 68, 73, 78, 79, 80, 81, 82, 84, 83};

// The index is the grade. Entry 0 stands for "no grade", so GetNameColorGrade starts its search at
// 1 and answers 0 for a colour that is not listed here.
constexpr uint32_t kGradeColors[5] = {0, kNameColorGrade1, kNameColorGrade2, kNameColorGrade3, kNameColorGrade4};

bool IsAnyOf(int nCode, int nA, int nB, int nC) {
    return nCode == nA || nCode == nB || nCode == nC;
}

// Grade 3 in [nLow3, nHigh3], grade 4 from nLow4, grade 2 below.
int GradeOf(int nValue, int nLow3, int nLow4) {
    if (nValue >= nLow4) {
        return 4;
    }
    return nValue >= nLow3 ? 3 : 2;
}

// The result is 2, 3 or 4, never less, so an effect that is examined at all lifts the name above
// its starting grade 1. The same value grades differently by mask: code 2 with value 50 gives 3 at
// mask 64 (45 to 54) but 4 at mask 32, where grade 4 starts at 31.
int AbilityGrade(int nMask, int nCode, int nValue) {
    if (nMask == 64 || nMask == 128 || nMask == 192) {
        if (IsAnyOf(nCode, 2, 73, 67)) {
            return GradeOf(nValue, 45, 55);
        }
        if (nCode == 60 || nCode == 68) {
            return GradeOf(nValue, 20, 25);
        }
        if (nCode == 26 || nCode == 74) {
            return GradeOf(nValue, 21, 25);
        }
        return 2;
    }
    // Masks are compared as whole numbers, so a mask above 64 other than 128 and 192 stops at
    // grade 2 whatever the value.
    if (nMask >= 64) {
        return 2;
    }
    if (nCode == 60 || nCode == 68) {
        return nMask == 2 ? GradeOf(nValue, 12, 15) : GradeOf(nValue, 6, 7);
    }
    if (nCode == 42 || nCode == 71) {
        return GradeOf(nValue, 50, 60);
    }
    if (nCode == 26 || nCode == 74) {
        return GradeOf(nValue, 12, 13);
    }
    if (IsAnyOf(nCode, 3, 53, 72)) {
        return nMask == 16 ? GradeOf(nValue, 30, 31) : GradeOf(nValue, 15, 16);
    }
    if (IsAnyOf(nCode, 2, 73, 67)) {
        return nMask == 32 ? GradeOf(nValue, 24, 31) : GradeOf(nValue, 18, 19);
    }
    if (IsAnyOf(nCode, 4, 45, 69)) {
        return GradeOf(nValue, 40, 41);
    }
    return 2;
}

} // namespace

uint32_t GetAbilityGradeColor(int nSlotMask, int nCode, int nValue) {
    return kGradeColors[AbilityGrade(nSlotMask, nCode, nValue)];
}

int GetNameColorGrade(uint32_t dwColor) {
    for (int nGrade = 1; nGrade < static_cast<int>(std::size(kGradeColors)); ++nGrade) {
        if (kGradeColors[nGrade] == dwColor) {
            return nGrade;
        }
    }
    return 0;
}

uint32_t GetItemNameColor(const ItemSlot* pSlot) {
    if (pSlot == nullptr) {
        return kNameColorGrade2;
    }
    uint32_t dwColor = kNameColorGrade1;
    for (int nListed : kDisplayList) {
        // Listed codes 45 and 46 are looked up and graded as 69 and 70, so the 40/41 thresholds
        // are reached here through 69.
        const int nCode = nListed == 45 ? 69 : (nListed == 46 ? 70 : nListed);
        const int nMask = GetItemAbility(*pSlot, kEffectSlotMask);
        // Code 2 takes the unrefined value at mask 32 only; under other masks it is summed like
        // the rest.
        const bool bUnrefined = nCode == 42 || nCode == 53 || (nCode == 2 && nMask == 32);
        const int nRaw = bUnrefined ? GetItemAbilityUnrefined(*pSlot, nCode) : SumItemSlotEffect(*pSlot, nCode);
        // Only zero counts as absent. A negative sum goes on and is graded 2.
        if (nRaw == 0) {
            continue;
        }
        const uint32_t dwCandidate = GetAbilityGradeColor(nMask, nCode, nRaw);
        if (GetNameColorGrade(dwCandidate) > GetNameColorGrade(dwColor)) {
            dwColor = dwCandidate;
        }
    }
    return dwColor;
}
