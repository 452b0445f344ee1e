// The program-wide sky selector: 0 follows the clock; other values are fixed states (12..14 fixed phases).
// The enter-world data, the tile loader and the sky messages set it; the sky, weather, field scene and
// character effects read it.
#pragma once
#include <cstdint>

extern int32_t g_nSkyState;
