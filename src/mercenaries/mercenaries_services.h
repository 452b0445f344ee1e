// Services of the mercenaries offered to the other subsystems.
#pragma once
#include <cstdint>

// The shiny doll multiplier in percent, from the kept mercenary list; 120 when it gives none above 0.
int32_t GetShinyDollPercent();
// Bit 2 of the mercenary feature flags: the previews then use the alternative mercenary models (7950 on).
bool IsMercenaryAltModelSet();
