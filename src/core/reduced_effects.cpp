// The reduced-effects switch.
#include "core/reduced_effects.h"

int32_t g_bReducedEffects = 0;
