// The renderer's millisecond clock (timeGetTime): keep times, sweeps and the frame-rate line read it.
#pragma once
#include <cstdint>

uint32_t GetRenderTime();
// Replaces the clock (tests drive keep times with it); null restores timeGetTime. Returns the previous one.
using RenderClockSource = uint32_t (*)();
// test seam: tests put their own in place
RenderClockSource SetRenderClockSource(RenderClockSource pfnSource);
