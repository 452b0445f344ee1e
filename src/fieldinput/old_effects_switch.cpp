#include "fieldinput/old_effects_switch.h"

int32_t g_bOldEffects = 0;
