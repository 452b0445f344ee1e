// What the render device reads of the field scene every frame: the ping for the frame-rate line and the
// one-frame dark-light request that a character's skill visual sets.
#pragma once
#include <cstdint>

// The last measured latency in ms, or the time since the unanswered ping when that is longer; -1 when none.
int32_t GetPingMs();

// 1 asks render mode 1 to draw the next frame of the field scene with light 0 black; it is then cleared.
extern int32_t g_nDarkLightRequest;
