// The reduced-effects switch: 0 at start, toggled by the field chat command "effects"; while it is 1
// most effects draw or emit less.
#pragma once
#include <cstdint>

extern int32_t g_bReducedEffects;
