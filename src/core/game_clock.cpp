// The game clock: elapsed multimedia ticks on top of the last server time, checked once a minute
// against the calendar clock.
#include "core/game_clock.h"

#include "platform/base/clock.h"
#include "rules/client_log.h"

#include <ctime>

namespace {

uint32_t SystemTicks() {
    return plat::timeGetTime();
}
int64_t SystemWallClock() {
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace

TimerManager::TimerManager(TickSource pTicks, WallClockSource pWallClock)
    : m_pTicks(pTicks != nullptr ? pTicks : SystemTicks),
      m_pWallClock(pWallClock != nullptr ? pWallClock : SystemWallClock) {
    // The counter's frequency is asked for and kept, but every reading uses the tick counter.
    plat::QueryPerformanceFrequency(&m_nCounterFrequency);
    m_bHighResolution = 0;
    g_pTimerManager = this;
}

TimerManager::~TimerManager() {
    if (g_pTimerManager == this) {
        g_pTimerManager = nullptr;
    }
}

void TimerManager::SetServerTime(uint32_t uTime) {
    m_dwServerTimeAtBase = uTime;
    m_dwBaseTick = m_pTicks();
    m_nWallClockAtBase = m_pWallClock();
}

uint32_t TimerManager::GetServerTime() {
    uint32_t uElapsed = m_pTicks() - m_dwBaseTick;
    uint32_t uGameTime = uElapsed + m_dwServerTimeAtBase;
    g_nGameTime = uGameTime;
    uint32_t uMinute = uElapsed / 60000;
    if (uMinute != m_dwLastCheckedMinute) {
        int64_t nWallSeconds = m_pWallClock() - m_nWallClockAtBase;
        unsigned long uExpected = uElapsed / 1000;
        if (nWallSeconds != static_cast<int64_t>(uExpected) && m_dwLastCheckedMinute != 0) {
            WriteLogLine("Wrong Match Time Clock [%d] [%lu]\n", static_cast<int>(nWallSeconds), uExpected);
        }
        m_dwLastCheckedMinute = uMinute;
    }
    return uGameTime;
}

void TimerManager::SetAux(int32_t nValue) {
    m_nAux = nValue;
}

int32_t TimerManager::GetAux() {
    return m_nAux;
}

void TimerManager::Start() {
    // The stop time is always 0 and the high-resolution switch always off.
    double dNow = static_cast<double>(m_pTicks()) / 1000.0;
    m_dTotalTime += dNow - m_dStopTime;
    m_dStartTime = dNow;
}
