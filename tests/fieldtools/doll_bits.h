// Builds a valued doll's 80-bit stream (the 32-bit link value and the six effect bytes) field by field, so
// the tests and the fuzz seeds state a doll by its fields rather than by raw bits.
#pragma once
#include <cstdint>

namespace dolltest {

struct DollFields {
    int nShiny = 0;
    int anPick[4] = {};     // the 3-bit picks of tiers 2-5
    int nLowNibble = 0;     // tier 4 passive number + 1
    int nHighNibble = 0;    // tier 5 passive number + 1
    int anBaseRoll[6] = {}; // 5-bit roll steps of statistics 0-5
    int anPickRoll[4] = {}; // 5-bit roll steps of tiers 2-5
};

struct DollBits {
    uint32_t dwValue = 0;
    uint8_t abyEffects[6] = {};
};

inline DollBits MakeDollBits(const DollFields& f) {
    uint8_t aby[10] = {};
    int nAt = 0;
    auto fnPut = [&](uint32_t u, int nBits) {
        for (int i = 0; i < nBits; ++i, ++nAt) {
            if ((u >> i & 1u) != 0) {
                aby[nAt / 8] = uint8_t(aby[nAt / 8] | 1u << (nAt % 8));
            }
        }
    };
    fnPut(uint32_t(f.nShiny), 1);
    for (int n : f.anPick) {
        fnPut(uint32_t(n), 3);
    }
    fnPut(uint32_t(f.nLowNibble), 4);
    fnPut(uint32_t(f.nHighNibble), 4);
    for (int n : f.anBaseRoll) {
        fnPut(uint32_t(n), 5);
    }
    for (int n : f.anPickRoll) {
        fnPut(uint32_t(n), 5);
    }
    DollBits bits;
    bits.dwValue = uint32_t(aby[0]) | uint32_t(aby[1]) << 8 | uint32_t(aby[2]) << 16 | uint32_t(aby[3]) << 24;
    for (int i = 0; i < 6; ++i) {
        bits.abyEffects[i] = aby[4 + i];
    }
    return bits;
}

} // namespace dolltest
