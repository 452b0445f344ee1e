// The display switches of the field chat commands that characters read: the status effects switch
// ("effectold", and "effects" together with the reduced-effects switch g_bReducedEffects) and the second
// one that only "effects" toggles. 0 at start.
#pragma once
#include <cstdint>

extern int32_t g_bStatusEffectsOff;
extern int32_t g_bStatusEffectsOff2;
// The names the field's chat words use: "effects" sets both to the new value of g_bEffectsOff,
// "effectold" flips the character one alone.
inline int32_t& g_bCharacterEffectsOff = g_bStatusEffectsOff;
inline int32_t& g_bExtraEffectsOff = g_bStatusEffectsOff2;
