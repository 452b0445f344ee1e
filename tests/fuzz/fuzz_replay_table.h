// The table of fuzz targets linked into the replay program; the build generates its contents.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_seed_files.h"

namespace qelfuzz {

struct ReplayTarget {
    const char* szName;
    int (*pfnTestOneInput)(const uint8_t*, size_t);
    SeedFunction pfnSeeds;
};

extern const ReplayTarget g_aReplayTargets[];
extern const size_t g_uReplayTargetCount;

} // namespace qelfuzz
