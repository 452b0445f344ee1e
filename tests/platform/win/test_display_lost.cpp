// The display's fatal error handler when the test's own X server goes away under an open connection: the
// program's handler runs once, told whether it runs on the thread that installed it, and the process ends
// with the no-display code; a reader of stderr that is gone with the desktop does not end it by SIGPIPE
// before the handler ran.
#include "platform/win/display.h"

#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::string g_strMarker;

// Appends where the handler ran to the marker file (one write, as a log line is).
void RecordLoss(bool bOnMainThread) {
    const int nFd = open(g_strMarker.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const char* szText = bOnMainThread ? "main\n" : "other\n";
    if (nFd >= 0) {
        (void)!write(nFd, szText, std::char_traits<char>::length(szText));
        close(nFd);
    }
}

struct LostCase {
    const char* szName;
    bool bOtherThread;
    bool bStderrReaderGone;
    const char* szExpected;
};

class DisplayLost : public testing::TestWithParam<LostCase> {};

// The death test's child: its own X server, a connection with the handler installed on this thread, the
// server killed, then the next call on the connection from this thread or another one.
[[noreturn]] void LoseTheDisplay(const LostCase& c) {
    qel_test::XvfbServer xvfb;
    Display* pDisplay = xvfb.Display().empty() ? nullptr : XOpenDisplay(xvfb.Display().c_str());
    if (pDisplay == nullptr) {
        std::_Exit(7);
    }
    plat::SetDisplayLostHandler(RecordLoss);
    plat::GuardDisplayConnection("x11");
    if (c.bStderrReaderGone) {
        int anPipe[2] = {-1, -1};
        if (pipe(anPipe) != 0) {
            std::_Exit(8);
        }
        close(anPipe[0]);
        dup2(anPipe[1], STDERR_FILENO);
        std::signal(SIGPIPE, SIG_DFL);
    }
    if (!xvfb.Kill()) {
        std::_Exit(9);
    }
    if (c.bOtherThread) {
        std::thread([pDisplay] { XSync(pDisplay, False); }).join();
    } else {
        XSync(pDisplay, False);
    }
    std::_Exit(10);
}

TEST_P(DisplayLost, TheHandlerRunsOnceThenTheProcessEnds) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb is needed";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LostCase& c = GetParam();
    // Named without the process id: the death test's child runs this body again.
    g_strMarker = testing::TempDir() + "qel_display_lost_" + c.szName;
    std::filesystem::remove(g_strMarker);
    EXPECT_EXIT(LoseTheDisplay(c), testing::ExitedWithCode(plat::kNoDisplayExitCode), "");
    std::ifstream marker(g_strMarker);
    std::stringstream text;
    text << marker.rdbuf();
    EXPECT_EQ(text.str(), c.szExpected);
    std::filesystem::remove(g_strMarker);
}

INSTANTIATE_TEST_SUITE_P(Threads, DisplayLost,
                         testing::Values(LostCase{"MainThread", false, false, "main\n"},
                                         LostCase{"OtherThread", true, false, "other\n"},
                                         LostCase{"StderrReaderGone", false, true, "main\n"}),
                         [](const testing::TestParamInfo<LostCase>& info) { return std::string(info.param.szName); });

} // namespace
