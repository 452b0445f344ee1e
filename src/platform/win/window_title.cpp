// Window titles: a record per window plus the optional back end that shows them.
#include "platform/win/window_title.h"

#include <map>
#include <mutex>

namespace plat {
namespace {
// Guards both the title record and the sink pointer.
std::mutex g_titleMutex;
// Built on first use, so it exists whichever static initialiser asks first. Callers hold
// g_titleMutex.
std::map<HWND, std::string>& Titles() {
    static std::map<HWND, std::string> s_titles;
    return s_titles;
}
WindowTitleSink* g_pTitleSink = nullptr;
} // namespace

void SetWindowTitleSink(WindowTitleSink* pSink) {
    std::lock_guard<std::mutex> lock(g_titleMutex);
    g_pTitleSink = pSink;
}

bool SetWindowTitleUtf8(HWND hWnd, const char* szTitleUtf8) {
    std::string strTitle = szTitleUtf8 != nullptr ? szTitleUtf8 : "";
    WindowTitleSink* pSink = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_titleMutex);
        Titles()[hWnd] = strTitle;
        pSink = g_pTitleSink;
    }
    // Called after the lock is released. The mutex is not recursive, so a sink that reads the
    // title back from SetTitle would otherwise deadlock.
    if (pSink != nullptr) {
        pSink->SetTitle(hWnd, strTitle);
    }
    return true;
}

std::string GetWindowTitleUtf8(HWND hWnd) {
    std::lock_guard<std::mutex> lock(g_titleMutex);
    auto it = Titles().find(hWnd);
    return it != Titles().end() ? it->second : std::string();
}

} // namespace plat
