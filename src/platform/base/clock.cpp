// Clocks over CLOCK_MONOTONIC and the C library's local time.
#include "platform/base/clock.h"

#include <cstdio>
#include <cstdlib>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sched.h>

namespace plat {
namespace {

// Supplies the program's millisecond ticks, performance counter, sleep and local calendar time.
// The tick functions and the local time each ask an atomic pointer for a replacement source first
// and fall back to the system when it is null. The two tick functions have separate pointers but
// share one monotonic fallback. The performance counter reads the monotonic clock directly, so a
// replaced tick source does not move it. An environment variable can pin the date, but only in the
// system's local time, not in a replacement source.
timespec Monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}

void SystemLocalTime(SystemTime* pTime) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and leaves
    // as 2024 and 3.
    pTime->wYear = static_cast<uint16_t>(local.tm_year + 1900);
    pTime->wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    pTime->wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    pTime->wDay = static_cast<uint16_t>(local.tm_mday);
    pTime->wHour = static_cast<uint16_t>(local.tm_hour);
    pTime->wMinute = static_cast<uint16_t>(local.tm_min);
    pTime->wSecond = static_cast<uint16_t>(local.tm_sec);
    pTime->wMilliseconds = static_cast<uint16_t>(ts.tv_nsec / 1000000);
    // End-to-end runs pin the calendar date (QEL_LOCAL_DATE=YYYY-MM-DD) so date-dependent pictures
    // repeat; the time of day stays the system's.
    if (const char* szDate = std::getenv("QEL_LOCAL_DATE")) {
        unsigned uYear = 0;
        unsigned uMonth = 0;
        unsigned uDay = 0;
        // The date is replaced only when all three numbers parse and pass the range checks;
        // "2024-13-01" fails on the month and leaves the system's date whole.
        if (std::sscanf(szDate, "%4u-%2u-%2u", &uYear, &uMonth, &uDay) == 3 && uMonth >= 1 && uMonth <= 12 &&
            uDay >= 1 && uDay <= 31) {
            // timegm reads the fields as UTC, so the local zone plays no part in the weekday:
            // 2024-03-01 becomes 124, 2, 1 and yields 5, Friday.
            tm pinned{};
            pinned.tm_year = static_cast<int>(uYear) - 1900;
            pinned.tm_mon = static_cast<int>(uMonth) - 1;
            pinned.tm_mday = static_cast<int>(uDay);
            pinned.tm_hour = 12;
            timegm(&pinned); // fills the day of the week
            pTime->wYear = static_cast<uint16_t>(uYear);
            pTime->wMonth = static_cast<uint16_t>(uMonth);
            pTime->wDay = static_cast<uint16_t>(uDay);
            pTime->wDayOfWeek = static_cast<uint16_t>(pinned.tm_wday);
        }
    }
}

std::atomic<LocalTimeSource> g_pLocalTimeSource{nullptr};

} // namespace

namespace {

uint32_t MonotonicMs() {
    timespec ts = Monotonic();
    // The sum is made in 64 bits and then cut to its low 32, which gives a clean wrap: 4294968 s
    // is 4294968000 ms and returns 704.
    uint64_t uMs = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(uMs);
}

std::atomic<MsClockSource> g_pTimeGetTimeSource{nullptr};
std::atomic<MsClockSource> g_pTickCountSource{nullptr};

} // namespace

uint32_t timeGetTime() {
    // Loaded once, so the null test and the call use the same pointer even if another thread swaps
    // the source in between.
    MsClockSource pSource = g_pTimeGetTimeSource.load();
    return pSource != nullptr ? pSource() : MonotonicMs();
}

uint32_t GetTickCount() {
    MsClockSource pSource = g_pTickCountSource.load();
    return pSource != nullptr ? pSource() : MonotonicMs();
}

MsClockSource SetTimeGetTimeSource(MsClockSource pSource) {
    return g_pTimeGetTimeSource.exchange(pSource);
}

MsClockSource SetTickCountSource(MsClockSource pSource) {
    return g_pTickCountSource.exchange(pSource);
}

bool QueryPerformanceCounter(int64_t* pnCount) {
    if (pnCount == nullptr) {
        return false;
    }
    // One tick is 100 ns, so 2 s and 500 ns give 20000000 + 5.
    timespec ts = Monotonic();
    *pnCount =
        static_cast<int64_t>(ts.tv_sec) * kPerformanceFrequency + ts.tv_nsec / (1000000000 / kPerformanceFrequency);
    return true;
}

bool QueryPerformanceFrequency(int64_t* pnFrequency) {
    if (pnFrequency == nullptr) {
        return false;
    }
    *pnFrequency = kPerformanceFrequency;
    return true;
}

void Sleep(uint32_t dwMilliseconds) {
    if (dwMilliseconds == 0) {
        sched_yield();
        return;
    }
    timespec ts{static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    // A signal ends nanosleep early and leaves the remaining time in ts, so the loop sleeps only
    // the rest.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void GetLocalTime(SystemTime* pTime) {
    if (pTime == nullptr) {
        return;
    }
    LocalTimeSource pSource = g_pLocalTimeSource.load();
    (pSource != nullptr ? pSource : SystemLocalTime)(pTime);
}

LocalTimeSource SetLocalTimeSource(LocalTimeSource pSource) {
    return g_pLocalTimeSource.exchange(pSource);
}

} // namespace plat
