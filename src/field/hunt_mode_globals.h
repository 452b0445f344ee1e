// The hunting and patrol modes of the own character (0 off); a new field scene starts with both off.
#pragma once
#include <cstdint>

extern int32_t g_nAutoHuntMode;
extern int32_t g_nPatrolMode;
// The automatic hunting's potion and mount-care thresholds in percent (the hunting panel shows them).
extern int32_t g_nPotionPercent;
extern int32_t g_nMountCarePercent;
