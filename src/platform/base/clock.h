// Millisecond clocks and the performance counter as the game reads them, Sleep, and local time.
#pragma once
#include <cstdint>

namespace plat {

// Milliseconds of a monotonic clock; wraps after 49.7 days, so compare with unsigned arithmetic.
uint32_t timeGetTime();
// The system's millisecond tick count (32 bits, wrapping; its own clock beside timeGetTime).
uint32_t GetTickCount();
// Replace the source of timeGetTime or GetTickCount (tests script the clocks); null restores the system
// clock. Each returns the previous source.
using MsClockSource = uint32_t (*)();
MsClockSource SetTimeGetTimeSource(MsClockSource pSource);
MsClockSource SetTickCountSource(MsClockSource pSource);
using TickCountSource = MsClockSource;
// A monotonic counter of kPerformanceFrequency ticks a second.
bool QueryPerformanceCounter(int64_t* pnCount);
bool QueryPerformanceFrequency(int64_t* pnFrequency);
constexpr int64_t kPerformanceFrequency = 10000000;
// Gives up the processor for at least the given milliseconds (0: just yields).
void Sleep(uint32_t dwMilliseconds);

// Local calendar time, laid out as SYSTEMTIME (month 1..12, day of week 0 = Sunday).
struct SystemTime {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
static_assert(sizeof(SystemTime) == 16);

void GetLocalTime(SystemTime* pTime);
// Replaces the source of GetLocalTime (tests pin the time); null restores the system clock.
// Returns the previous source.
using LocalTimeSource = void (*)(SystemTime* pTime);
LocalTimeSource SetLocalTimeSource(LocalTimeSource pSource);

} // namespace plat
