// Services of the mercenaries offered to the other subsystems.
#pragma once
#include <cstdint>

// The shiny doll multiplier in percent, from the kept mercenary list; 120 when it gives none above 0.
int32_t GetShinyDollPercent();
