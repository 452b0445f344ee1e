// The display switches of the field chat commands that characters read: the status effects switch
// ("effectold", and "effects" together with the reduced-effects switch g_bReducedEffects) and the second
// one that only "effects" toggles. 0 at start.
#pragma once
#include <cstdint>

extern int32_t g_bStatusEffectsOff;
extern int32_t g_bStatusEffectsOff2;
