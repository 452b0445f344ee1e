// The game clock over a fake tick counter and calendar clock: readings, the wrap, and the drift check.
#include "core/game_clock.h"
#include "rules/client_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

uint32_t g_uFakeTicks = 0;
int64_t g_nFakeWall = 0;

uint32_t FakeTicks() {
    return g_uFakeTicks;
}
int64_t FakeWall() {
    return g_nFakeWall;
}

// Runs the client log into a file of the test's own to read the drift lines back.
class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_uFakeTicks = 5000;
        g_nFakeWall = 1700000000;
        m_strLog = "qel_clock_test_" + std::to_string(::getpid()) + ".log";
        CloseClientLog();
        OpenClientLog(m_strLog.c_str());
    }
    void TearDown() override {
        CloseClientLog();
        std::remove(m_strLog.c_str());
    }
    int DriftLines() {
        std::ifstream in(m_strLog, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string strText = ss.str();
        int nCount = 0;
        for (size_t u = strText.find("Wrong Match Time Clock"); u != std::string::npos;
             u = strText.find("Wrong Match Time Clock", u + 1)) {
            ++nCount;
        }
        return nCount;
    }
    // Advances both clocks together by the given milliseconds (the wall clock in whole seconds).
    void Advance(uint32_t uMs) {
        m_uWallMs += uMs;
        g_uFakeTicks += uMs;
        g_nFakeWall = 1700000000 + static_cast<int64_t>(m_uWallMs / 1000) + m_nWallJump;
    }

    std::string m_strLog;
    uint64_t m_uWallMs = 0;
    int64_t m_nWallJump = 0;
};

TEST_F(GameClockTest, ReadsServerTimePlusElapsedAndPublishesIt) {
    TimerManager timer(FakeTicks, FakeWall);
    EXPECT_EQ(g_pTimerManager, &timer);
    timer.SetServerTime(1000);
    Advance(250);
    EXPECT_EQ(timer.GetServerTime(), 1250u);
    EXPECT_EQ(g_nGameTime, 1250u);
    timer.SetAux(-7);
    EXPECT_EQ(timer.GetAux(), -7);
}

TEST_F(GameClockTest, WrapsThroughZero) {
    TimerManager timer(FakeTicks, FakeWall);
    timer.SetServerTime(0xFFFFFF00u);
    Advance(0x100);
    EXPECT_EQ(timer.GetServerTime(), 0u);
    Advance(0x10);
    EXPECT_EQ(timer.GetServerTime(), 0x10u);
    // The tick counter's own wrap is harmless as well.
    g_uFakeTicks = 0xFFFFFFF0u;
    timer.SetServerTime(500);
    g_uFakeTicks += 0x20;
    EXPECT_EQ(timer.GetServerTime(), 532u);
}

TEST_F(GameClockTest, DriftIsLoggedAtTheNextMinuteBoundaryButNotAtMinuteOne) {
    TimerManager timer(FakeTicks, FakeWall);
    timer.SetServerTime(0);
    m_nWallJump = 5; // the wall clock jumps 5 s ahead
    Advance(60000);
    timer.GetServerTime(); // minute 1: never reported
    EXPECT_EQ(DriftLines(), 0);
    Advance(60000);
    uint32_t uTime = timer.GetServerTime(); // minute 2
    EXPECT_EQ(DriftLines(), 1);
    EXPECT_EQ(uTime, 120000u); // the clock itself is not changed
    Advance(30000);
    timer.GetServerTime(); // same minute: no second check
    EXPECT_EQ(DriftLines(), 1);
}

TEST_F(GameClockTest, NoLineWhileTheClocksAgree) {
    TimerManager timer(FakeTicks, FakeWall);
    timer.SetServerTime(0);
    for (int i = 0; i < 5; ++i) {
        Advance(60000);
        timer.GetServerTime();
    }
    EXPECT_EQ(DriftLines(), 0);
}

} // namespace
