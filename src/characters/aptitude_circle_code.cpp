// The packed aptitude value of a pet or mount item.
#include "characters/aptitude_circle_code.h"

#include "characters/pet_grade.h"

namespace {

// Packs a pet's aptitude grades, awakenings, stage and flags into one integer. The 64-bit style
// value is first split into bytes, lowest first, because the pet rule helpers take a byte array.
void PetBitsBytes(PetBits bits, uint8_t (&aBytes)[kPetBitsBytes]) {
    for (int i = 0; i < kPetBitsBytes; ++i) {
        aBytes[i] = static_cast<uint8_t>(bits.m_uValue >> (8 * i));
    }
}

} // namespace

int32_t PackAptitudeCircleCode(PetBits bits, int32_t nStage, bool bRuleFlag) {
    if ((nStage != 2 && nStage != 3) || bits.m_uValue == 0) {
        return 0;
    }
    uint8_t aBytes[kPetBitsBytes];
    PetBitsBytes(bits, aBytes);
    uint32_t uCode = 0;
    int32_t nTotal = 0;
    for (int k = 0; k < 5; ++k) {
        const int32_t nPercent = GetPetAptitudePercent(aBytes, k);
        nTotal += 2 * nPercent;
        // The plus 1 keeps 0 free for "no grade". Grade 4 at k = 2 is stored as 5 << 6 = 320.
        const auto uGrade = static_cast<uint32_t>(PetAptitudeGrade(nPercent) + 1);
        uCode |= (uGrade & 7u) << (3 * k);
    }
    uCode |= (static_cast<uint32_t>(PetGradeOfTotal(nTotal) + 1) & 7u) << 15;
    // Stage 2 leaves these bits 0; the mask keeps a larger count out of bit 20.
    if (nStage == 3) {
        uCode |= (static_cast<uint32_t>(GetPetAwakenCount(aBytes)) & 3u) << 18;
    }
    if (GetPetHpShare(aBytes) == 0) {
        uCode |= 1u << 20;
    }
    uCode |= static_cast<uint32_t>(nStage) << 21;
    if (bRuleFlag) {
        uCode |= 1u << 23;
    }
    return static_cast<int32_t>(uCode);
}
