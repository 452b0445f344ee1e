// TimerManager: the game clock in milliseconds, following the server's clock; g_nGameTime.
#pragma once
#include <cstdint>

class TimerManager {
public:
    // The tick counter (timeGetTime) and the calendar clock in seconds; tests replace them.
    using TickSource = uint32_t (*)();
    using WallClockSource = int64_t (*)();

    // Publishes the instance in g_pTimerManager.
    explicit TimerManager(TickSource pTicks = nullptr, WallClockSource pWallClock = nullptr);
    virtual ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    virtual void SetServerTime(uint32_t uTime);
    // The game time in ms (wrapping modulo 2^32); also stored in g_nGameTime.
    virtual uint32_t GetServerTime();
    virtual void SetAux(int32_t nValue);
    virtual int32_t GetAux();

    // Starts the stopwatch (nothing reads it).
    void Start();

private:
    TickSource m_pTicks;
    WallClockSource m_pWallClock;
    int32_t m_bHighResolution = 0;
    double m_dStartTime = 0.0;
    double m_dTotalTime = 0.0;
    double m_dStopTime = 0.0;
    int64_t m_nCounterFrequency = 0;
    uint32_t m_dwServerTimeAtBase = 0;
    uint32_t m_dwBaseTick = 0;
    int32_t m_nAux = 0;
    int64_t m_nWallClockAtBase = 0;
    uint32_t m_dwLastCheckedMinute = 0;
};

extern TimerManager* g_pTimerManager;
// The game time that the last TimerManager::GetServerTime computed.
extern uint32_t g_nGameTime;

// The game time now: the timer manager's server time, or the last computed one before it exists.
inline uint32_t GetGameTimeNow() {
    return g_pTimerManager != nullptr ? g_pTimerManager->GetServerTime() : g_nGameTime;
}

// A clock stamp for a field where 0 means "none": the clock itself can read 0 (it comes from the server
// and wraps), and such a stamp must still count.
inline uint32_t StampNotZero(uint32_t uNow) {
    return uNow != 0 ? uNow : 1;
}
