// Small readings of character values that the effects use: the doll item index and the aptitude type.
#pragma once
#include <cstdint>

// Item codes 7820..7869 give index 0..49 (flag clear), 7870..7879 index 40..49 with the flag set.
bool DollItemIndex(int nItemCode, int* pnIndex, bool* pbSecondSet);
// Bits 21..22 of a packed aptitude value.
inline int GetAptitudeType(unsigned uValue) {
    return int((uValue >> 21) & 3u);
}
