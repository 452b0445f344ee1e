// The renderer's millisecond clock over timeGetTime, replaceable for tests.
#include "render/render_clock.h"

#include "platform/base/clock.h"

namespace {
RenderClockSource g_pfnRenderClock = nullptr;
} // namespace

uint32_t GetRenderTime() {
    return g_pfnRenderClock != nullptr ? g_pfnRenderClock() : plat::timeGetTime();
}

RenderClockSource SetRenderClockSource(RenderClockSource pfnSource) {
    RenderClockSource pfnPrevious = g_pfnRenderClock;
    g_pfnRenderClock = pfnSource;
    return pfnPrevious;
}
