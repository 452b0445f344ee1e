// The slot machine window's helpers that need no field scene, and its timings.
#pragma once
#include <cstdint>

constexpr int32_t kSlotMachineWindowId = 61150;
constexpr int32_t kSlotSymbolCount = 6;
constexpr uint32_t kSlotReelStepMs = 70;
constexpr uint32_t kSlotReelStopGapMs = 450;
constexpr uint32_t kSlotGiveUpMs = 6000;
constexpr uint32_t kSlotSpinHoldMs = 5000;

// The symbol's name (texts 2123..2128: Cherry, Lemon, Bell, BAR, Seven, Diamond); any other index gives
// the Diamond text.
const char* GetSlotSymbolName(int32_t nSymbol);
