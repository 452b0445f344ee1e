// The replaceable random source.
#include "core/core_rand.h"

#include <cstdlib>

namespace {

// Windows' rand() answers 15 bits; glibc's answers 31, so the high bits are dropped.
int32_t RuntimeRand() {
    return std::rand() & 0x7FFF;
}

RandSource g_pfnRandSource = RuntimeRand;

} // namespace

int32_t CoreRand() {
    return g_pfnRandSource() & 0x7FFF;
}

RandSource SetRandSource(RandSource pSource) {
    RandSource pOld = g_pfnRandSource;
    g_pfnRandSource = pSource != nullptr ? pSource : RuntimeRand;
    return pOld;
}
