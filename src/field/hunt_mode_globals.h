// The hunting and patrol modes of the own character (0 off); a new field scene starts with both off.
#pragma once
#include <cstdint>

extern int32_t g_nAutoHuntMode;
extern int32_t g_nPatrolMode;
