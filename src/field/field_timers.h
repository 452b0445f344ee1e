// The field scene's timed HUD values: the affect time colours and their steps, the prize value shown by
// the prize countdown, and the formats of the two countdowns.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kAffectTimeColorSteps = 7;
// The time label of affect slot 0 takes colour k for the first step k above its remaining seconds.
extern const uint32_t g_aAffectTimeColors[kAffectTimeColorSteps];
extern const int16_t g_aAffectTimeSteps[kAffectTimeColorSteps];
// Kept from the prize message; a prize text may show it as its third value.
extern int32_t g_nPrizeValue;

constexpr const char* kPrizeCountdownFormat = "Premio %02d : %02d";
constexpr const char* kEventCountdownFormat = "%02d : %02d";
constexpr uint32_t kFadePanelColor = 0xDD000000;

// The prize countdown's text: text 1941 when its conversions are those of the default (minutes, seconds)
// or the default's followed by one integer (the prize value), else the default.
int FormatPrizeCountdown(char* szOut, size_t uCapacity, int32_t nMinutes, int32_t nSeconds, int32_t nPrize);
// The fade panel's colour at progress p (0 outside 0.1 .. 0.9).
uint32_t FadeColorAt(float fProgress);
// The time label colour of an affect of that type with these seconds left (slot 0's rule).
uint32_t AffectTimeColor(int32_t nType, int32_t nSeconds);
