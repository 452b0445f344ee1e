// The terrain zone kind set when a tile loads (0 normal; 1 to 5 fixed map areas), read by the renderer.
#pragma once
#include <cstdint>

extern int32_t g_nTerrainZone;
