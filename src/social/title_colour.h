// GetAnimatedTitleColour: the colour of a title text at the current time, and the glow behind it.
#pragma once
#include <cstdint>

// The glow colour of a title whose kind sets none.
constexpr uint32_t kDefaultTitleGlow = 0xD01D2430;

// No title kind animates yet: the colour itself with alpha 0xFF, and the default glow.
uint32_t GetAnimatedTitleColour(uint32_t dwColour, int32_t nKind, uint32_t* pdwGlow);
