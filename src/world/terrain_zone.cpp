// The terrain zone kind.
#include "world/terrain_zone.h"

int32_t g_nTerrainZone = 0;
