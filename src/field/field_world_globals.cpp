// Field-scene globals that the placed world objects write.
#include "field/field_world_globals.h"

uint32_t g_dwHouseSoundTime = 0;
