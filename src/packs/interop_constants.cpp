// The data-file interop constants' functions (see interop_constants.h: no secrecy here).
#include "packs/interop_constants.h"

namespace interop {

uint32_t PackKeystreamHash(uint32_t uPosition) {
    uint32_t h = uPosition ^ kPackKeystreamSeed;
    h ^= h >> 16;
    h *= kPackKeystreamMul1;
    h ^= h >> 15;
    h *= kPackKeystreamMul2;
    h ^= h >> 16;
    return h;
}

} // namespace interop
