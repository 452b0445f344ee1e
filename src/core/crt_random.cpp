// The one random source of the game code.
#include "core/crt_random.h"

#include <cstdlib>

namespace {
CrtRandSource g_pfnRandSource = nullptr;
}

int CrtRand() {
    return g_pfnRandSource != nullptr ? g_pfnRandSource() : (std::rand() & 0x7FFF);
}

void SetCrtRandSource(CrtRandSource pfnSource) {
    g_pfnRandSource = pfnSource;
}
