// Pet items for the character tests: an item slot whose PetBits carry five chosen aptitude codes.
#pragma once
#include <cstdint>

#include "rules/item_slot.h"

namespace humantest {

// The five 5-bit aptitude codes at bits 0..24 of the six effect bytes, little-endian.
inline ItemSlot MakePetSlot(const int (&anCodes)[5], int16_t nItemCode = 2360) {
    ItemSlot s{};
    s.m_nItemCode = nItemCode;
    uint64_t uBits = 0;
    for (int k = 0; k < 5; ++k) {
        uBits |= uint64_t(anCodes[k] & 31) << (5 * k);
    }
    auto* pBytes = reinterpret_cast<uint8_t*>(s.m_aEffects);
    for (int i = 0; i < 6; ++i) {
        pBytes[i] = uint8_t(uBits >> (8 * i));
    }
    return s;
}

// A pet whose codes add up to nSum (0..155), filled from the first aptitude on.
inline ItemSlot MakePetWithCodeSum(int nSum) {
    int an[5] = {};
    for (int& r : an) {
        r = nSum > 31 ? 31 : nSum;
        nSum -= r;
    }
    return MakePetSlot(an);
}

} // namespace humantest
