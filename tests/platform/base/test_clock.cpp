// The millisecond clocks, Sleep and the replaceable local time.
#include "platform/base/clock.h"

#include <gtest/gtest.h>

namespace {

// Checks the clocks against a short sleep, and pins the local time by swapping in a function that
// gives a fixed date. The swap acts on the whole process, so the old source must be put back.
TEST(Clock, SleepAdvancesBothClocks) {
    int64_t nFrequency = 0;
    ASSERT_TRUE(plat::QueryPerformanceFrequency(&nFrequency));
    EXPECT_EQ(nFrequency, 10000000);
    int64_t nStart = 0;
    int64_t nEnd = 0;
    uint32_t dwStart = plat::timeGetTime();
    ASSERT_TRUE(plat::QueryPerformanceCounter(&nStart));
    plat::Sleep(20);
    ASSERT_TRUE(plat::QueryPerformanceCounter(&nEnd));
    uint32_t dwElapsed = plat::timeGetTime() - dwStart; // unsigned: survives the wrap
    EXPECT_GE(dwElapsed, 19u);
    EXPECT_LT(dwElapsed, 5000u);
    // A tick is 100 ns, so 20 ms are 200000 ticks; 19 leaves room for rounding.
    EXPECT_GE((nEnd - nStart) * 1000 / nFrequency, 19);
}

void FixedTime(plat::SystemTime* pTime) {
    *pTime = plat::SystemTime{2024, 3, 4, 7, 9, 5, 1, 250};
}

TEST(Clock, LocalTimeSourceCanBePinnedAndRestored) {
    plat::LocalTimeSource pOld = plat::SetLocalTimeSource(FixedTime);
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 7);
    EXPECT_EQ(now.wSecond, 1);
    // Setting a source returns the one it replaces.
    EXPECT_EQ(plat::SetLocalTimeSource(pOld), &FixedTime);
    plat::GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2024);
    EXPECT_GE(now.wMonth, 1);
    EXPECT_LE(now.wMonth, 12);
}

} // namespace
