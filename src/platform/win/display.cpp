// The display's environment and the X library's fatal I/O error handler. Xlib's own handler calls exit()
// from inside whatever call met the loss, so static destructors run under live threads and the exit-time
// joins wait out network time-outs. This one never returns either: it reports, lets the program do what
// it can without the display, and ends the process at once. The program's own steps run only on the thread
// that installed the handler (the main one); another thread that meets the loss only has it logged.
#include "platform/win/display.h"

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <thread>

namespace plat {
namespace {

std::atomic<DisplayLostHandler> g_pfnDisplayLost{nullptr};
std::atomic<std::thread::id> g_mainThread{};
std::mutex g_lostMutex;
std::thread::id g_lostThread;
bool g_bLost = false;

int OnDisplayIoError(Display* pDisplay) {
    // Whoever reads the program's output may be gone with the desktop: a write to it must not end the
    // program before its last steps.
    std::signal(SIGPIPE, SIG_IGN);
    {
        std::unique_lock<std::mutex> lock(g_lostMutex);
        if (g_bLost) {
            // The handler of the first loss reached for the display again.
            if (g_lostThread == std::this_thread::get_id()) {
                std::_Exit(kNoDisplayExitCode);
            }
            // Another thread met the same loss: the first one ends the program.
            lock.unlock();
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }
        g_bLost = true;
        g_lostThread = std::this_thread::get_id();
    }
    if (DisplayLostHandler pfnHandler = g_pfnDisplayLost.load()) {
        pfnHandler(std::this_thread::get_id() == g_mainThread.load());
    }
    const char* szName = pDisplay != nullptr ? DisplayString(pDisplay) : nullptr;
    std::fprintf(stderr, "qel: the display %s was lost; the program ends\n", szName != nullptr ? szName : "");
    std::fflush(nullptr);
    std::_Exit(kNoDisplayExitCode);
}

} // namespace

bool IsWindowlessDriverRequested() {
    const char* szDriver = std::getenv("SDL_VIDEODRIVER");
    // SDL matches driver names without regard to letter case.
    return szDriver != nullptr && (strcasecmp(szDriver, "offscreen") == 0 || strcasecmp(szDriver, "dummy") == 0);
}

std::string DescribeDisplay() {
    const char* szDisplay = std::getenv("DISPLAY");
    std::string str = szDisplay != nullptr && szDisplay[0] != '\0' ? std::string("DISPLAY=") + szDisplay
                                                                   : std::string("DISPLAY not set");
    for (const char* szName : {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* szValue = std::getenv(szName);
        if (szValue != nullptr && szValue[0] != '\0') {
            str = str + ", " + szName + "=" + szValue;
        }
    }
    return str;
}

void SetDisplayLostHandler(DisplayLostHandler pfnHandler) {
    g_mainThread.store(std::this_thread::get_id());
    g_pfnDisplayLost.store(pfnHandler);
}

void GuardDisplayConnection(const char* szVideoDriver) {
    if (szVideoDriver != nullptr && std::strcmp(szVideoDriver, "x11") == 0) {
        XSetIOErrorHandler(OnDisplayIoError);
    }
}

} // namespace plat
