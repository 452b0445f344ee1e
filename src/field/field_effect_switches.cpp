/*
 * Holds one program-wide switch byte for drawing code, zero at start.
 */
#include "field/field_effect_switches.h"

uint8_t g_bOldEffectsOff = 0;
