// The framework's close after a fatal error: one WM_CLOSE to the window, nothing without a window.
#include <gtest/gtest.h>

#include "platform/win/message_queue.h"
#include "render/framework_window.h"

namespace {

int CountQueued(uint32_t uMessage) {
    plat::MSG msg{};
    int nCount = 0;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
        nCount += msg.message == uMessage ? 1 : 0;
    }
    return nCount;
}

TEST(FrameworkWindow, FatalErrorPostsOneCloseToTheWindow) {
    plat::ResetMessageQueue();
    PostCloseToWindow(reinterpret_cast<void*>(0x1000));
    EXPECT_EQ(CountQueued(plat::WM_CLOSE), 1);
    PostCloseToWindow(nullptr);
    EXPECT_EQ(CountQueued(plat::WM_CLOSE), 0);
}

} // namespace
