// Services of the mercenaries offered to the other subsystems.
#pragma once
#include <cstdint>

// The shiny doll multiplier in percent: rule value T[14] of the kept mercenary list, 120 when below 1.
int32_t GetMercenaryShinyPercent();
// The chat links' name for the same rule.
inline int32_t GetShinyDollPercent() {
    return GetMercenaryShinyPercent();
}
// Bit 2 of the mercenary feature flags: the previews then use the alternative mercenary models (7950 on).
bool IsMercenaryAltModelSet();
// The mercenary window was built and the mercenary part or the doll part is on (the quick menu's entry).
bool IsMercenaryFeatureOn();
