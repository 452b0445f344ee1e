// The Tui Tong Zi window's helpers that need no field scene.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kTuiTongZiWindowId = 61100;
constexpr uint32_t kTuiTongZiDealHoldMs = 1000;
constexpr uint32_t kTuiTongZiUnansweredHoldMs = 5000;

// Text 2097 "%s: %d.%d pts" with the name and half points shown as whole points and .5 or .0.
void FormatTuiTongZiPoints(char* szOut, size_t uSize, const char* szName, int32_t nPoints);
