// The field's atmosphere in the per-frame update: looping ambient sounds, the clock sky of twelve phases,
// the rain and snow layers, ambient and rain billboards, arrow volleys, lightning and thunder strikes.
#pragma once
#include <cstdint>

#include "core/reduced_effects.h"
#include "field/field_world_globals.h"

// Optional effects switched off (the chat command's switch under its other name).
inline int32_t& g_bEffectsOff = g_bReducedEffects;
// Refreshed by every house that plays its ambient sound 6.
inline uint32_t& g_nHouseSoundTime = g_dwHouseSoundTime;

// The sounds of the atmosphere.
constexpr int kHouseLoopSound = 6;
constexpr int kRainLoopSound = 107;
constexpr int kStormLoopSound = 111;
constexpr int kWindLoopSound = 114;
constexpr int kLightningSound = 304;
constexpr int kThunderAreaSound = 341;
constexpr int kBirdSoundFirst = 367; // .. 369

// One sky phase per ten minutes of game time, twelve a day.
constexpr uint32_t kSkyPhaseMs = 600000;
constexpr int32_t kSkyPhases = 12;
constexpr int32_t kLightningBurst = 10;
constexpr int32_t kThunderStrikes = 9;

// The phase of the clock sky at a game time.
inline int32_t ClockSkyPhase(uint32_t uNow) {
    return static_cast<int32_t>((uNow / kSkyPhaseMs) % kSkyPhases);
}
// The storm area (tiles 27..30 by 21..24) by integer world position.
inline bool IsInStormArea(int32_t x, int32_t y) {
    return x >= 3456 && x <= 3967 && y >= 2688 && y <= 3199;
}
