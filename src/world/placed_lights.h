// The next free light index of the placed lights: each scene constructor starts it at 2 (lights 0 and 1
// are the scene's sun and fill light), each placed light takes one.
#pragma once
#include <cstdint>

extern int32_t g_nNextLightIndex;
