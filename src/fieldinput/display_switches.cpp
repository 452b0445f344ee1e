/*
 * Both switches start at 0, so status effects begin switched on.
 */
#include "fieldinput/display_switches.h"

int32_t g_bStatusEffectsOff = 0;
int32_t g_bStatusEffectsOff2 = 0;
