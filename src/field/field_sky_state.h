// The program-wide sky selector and map zone kind that the sky, weather, renderer and character
// effects share.
#pragma once
#include <cstdint>

#include "scenes/sky_state.h"
#include "world/terrain_zone.h"


// The zone kind 0..5 of the map area (0 normal, 3 the dark zone); the tile loader's terrain zone is the
// same value, so this names that one variable.
inline int32_t& g_nMapZoneKind = g_nTerrainZone;
