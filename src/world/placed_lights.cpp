// g_nNextLightIndex.
#include "world/placed_lights.h"

int32_t g_nNextLightIndex = 2;
