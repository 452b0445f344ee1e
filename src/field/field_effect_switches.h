// The chat commands' effect switches that drawing code reads.
#pragma once
#include <cstdint>

// 1 draws a gold-glow character with the old gold material instead of its usual states; 0 at start
// ("effectold" toggles it).
extern uint8_t g_bOldEffectsOff;
