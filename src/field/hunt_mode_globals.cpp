/*
 * Starts both modes at 0 and both percentages at 30.
 */
#include "field/hunt_mode_globals.h"

int32_t g_nAutoHuntMode = 0;
int32_t g_nPatrolMode = 0;
int32_t g_nPotionPercent = 30;
int32_t g_nMountCarePercent = 30;
