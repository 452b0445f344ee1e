// The message queue: order and filters, posts from other threads waking GetMessage, WM_QUIT, timers and
// the message-aware wait.
#include "platform/base/clock.h"
#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Drives the message queue through posts, peeks, blocking reads, timers and timed waits. All
// threads of the test post into the queue that the test thread reads, so the fixture resets it
// before and after each test to keep messages and timers from leaking into the next one. Window
// turns a small number into a handle that serves only as a label to compare; no real window stands
// behind it.
plat::HWND Window(uintptr_t u) {
    return reinterpret_cast<plat::HWND>(u);
}

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override { plat::ResetMessageQueue(); }
    void TearDown() override { plat::ResetMessageQueue(); }
};

TEST_F(MessageQueueTest, PostedMessagesComeOutInOrderWithTheirParameters) {
    plat::PostMessage(Window(1), plat::WM_USER + 100, 7, 1);
    plat::PostMessage(Window(1), plat::WM_CLOSE, 0, 0);
    plat::MSG msg{};
    // PM_NOREMOVE leaves the message queued, which is why the next peek returns the same one
    // again.
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE));
    EXPECT_EQ(msg.message, plat::WM_USER + 100);
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.hwnd, Window(1));
    EXPECT_EQ(msg.message, plat::WM_USER + 100);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, 1);
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_CLOSE);
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
}

TEST_F(MessageQueueTest, FiltersByWindowAndRange) {
    plat::PostMessage(Window(1), plat::WM_KEYDOWN, 65, 0);
    plat::PostMessage(Window(2), plat::WM_USER + 1, 0, 0);
    plat::PostMessage(Window(1), plat::WM_USER + 100, 0, 0);
    plat::MSG msg{};
    ASSERT_TRUE(plat::PeekMessage(&msg, Window(2), 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_USER + 1);
    // The window filter above took the second message past an older one. Here the range does the
    // same: WM_USER + 100 comes out while the older WM_KEYDOWN stays. A range of 0, 0 means no
    // range at all.
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, plat::WM_USER, plat::WM_USER + 200, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_USER + 100);
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_KEYDOWN);
}

TEST_F(MessageQueueTest, GetMessageWakesOnAPostFromAnotherThread) {
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        plat::PostMessage(Window(3), plat::WM_APP + 1, 11, 22);
    });
    plat::MSG msg{};
    EXPECT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, plat::WM_APP + 1);
    EXPECT_EQ(msg.lParam, 22);
    poster.join();
}

TEST_F(MessageQueueTest, ManyThreadsPostWithoutLosingMessages) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> vThreads;
    for (int t = 0; t < kThreads; ++t) {
        vThreads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // wParam carries the thread's number and lParam its running count, so the reader
                // can check the order per thread although the four streams mix freely.
                plat::PostMessage(nullptr, plat::WM_APP, static_cast<plat::WPARAM>(t), i);
            }
        });
    }
    std::vector<int> vNext(kThreads, 0);
    plat::MSG msg{};
    // Reading starts while the posters may still be running, so posts and reads overlap. The loop
    // takes exactly 4 * 500 = 2000 messages.
    for (int n = 0; n < kThreads * kEach; ++n) {
        ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
        // Each thread's messages keep their order.
        EXPECT_EQ(msg.lParam, vNext[msg.wParam]++);
    }
    for (std::thread& r : vThreads) {
        r.join();
    }
    // An empty queue here shows that no message was delivered twice.
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitEndsGetMessageWithItsCode) {
    plat::PostQuitMessage(3);
    plat::MSG msg{};
    // GetMessage has three results: 1 for a message, 0 for WM_QUIT, which is still stored in msg,
    // and -1 for an error such as a null MSG. A loop that tests only for non-zero would keep
    // running on -1.
    EXPECT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(plat::GetMessage(nullptr, nullptr, 0, 0), -1);
}

TEST_F(MessageQueueTest, TimerPostsOncePerIntervalWithoutPilingUp) {
    // Read before the timer is armed: a busy machine may pause the test between the two.
    const uint32_t uStart = plat::timeGetTime();
    ASSERT_EQ(plat::SetTimer(Window(5), 9, 20), 9u);
    plat::MSG msg{};
    ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, plat::WM_TIMER);
    EXPECT_EQ(msg.wParam, 9u);
    // The bound sits 5 ms under the 20 ms interval to allow for clock rounding. The unsigned
    // subtraction stays right even when the millisecond counter wraps.
    EXPECT_GE(plat::timeGetTime() - uStart, 15u);
    // Not taken for a while: still only one WM_TIMER waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    int nTimers = 0;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
        nTimers += msg.message == plat::WM_TIMER ? 1 : 0;
    }
    EXPECT_EQ(nTimers, 1);
    EXPECT_TRUE(plat::KillTimer(Window(5), 9));
    EXPECT_FALSE(plat::KillTimer(Window(5), 9));
    // Longer than one interval, so a timer that survived KillTimer would have posted by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
}

TEST_F(MessageQueueTest, MessageAwareWaitTimesOutOrEndsEarly) {
    uint32_t uStart = plat::timeGetTime();
    // With no handles given, only a message or the time-out can end the wait. Win32 reports a
    // message as WAIT_OBJECT_0 plus the handle count, which is plain WAIT_OBJECT_0 for zero
    // handles.
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, false, 40, plat::QS_ALLINPUT), plat::WAIT_TIMEOUT);
    EXPECT_GE(plat::timeGetTime() - uStart, 38u);
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        plat::PostMessage(nullptr, plat::WM_APP, 0, 0);
    });
    uStart = plat::timeGetTime();
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, false, 5000, plat::QS_ALLINPUT), plat::WAIT_OBJECT_0);
    EXPECT_LT(plat::timeGetTime() - uStart, 2000u);
    // The wait reports the message without taking it, so the poster's WM_APP is still queued for
    // the last check.
    poster.join();
    // A message already waiting ends the wait at once.
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, false, 5000, plat::QS_ALLINPUT), plat::WAIT_OBJECT_0);
}

} // namespace
