// AnimateTitleColor: a title text's colour at the current tick count, and the backing behind it.
#pragma once
#include <cstdint>

// The backing colour of a title whose kind sets none.
constexpr uint32_t kDefaultTitleGlow = 0xD01D2430;

// Kinds: 1 rainbow (the colour is not used), 2 blink, 3 pulse, 4 glowing backing, 5 gold shimmer; 0 and any
// other kind the colour itself. The text has alpha 0xFF; *pdwBacking (may be null) gets the backing colour.
uint32_t AnimateTitleColor(uint32_t dwColour, int32_t nKind, uint32_t* pdwBacking);
