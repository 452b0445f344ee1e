// Headless windows of CreateWindowExW for tests: a fixture that allows them and cleans up, a class
// whose procedure records what it gets (and can be told how to answer WM_NCHITTEST), and a pump.
#pragma once
#include "platform/win/dialog.h"
#include "platform/win/keyboard.h"
#include "platform/win/window_ex.h"
#include "platform/win/window_input.h"
#include "platform/win/window_paint.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace qel_test {

// Lets window tests run without a display and inspect the messages their windows received. SetUp
// clears the global window, queue and key state and registers two classes that share
// RecordingProc. Tests create windows with Top and Child, and Pump dispatches what is queued.
// RecordingProc stores messages as Seen entries in the one shared Recorder, runs the window's hook
// if there is one, and then answers the hit test or falls back to DefWindowProc.
struct Seen {
    plat::HWND hWnd;
    uint32_t uMsg;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
};

// Messages of interest reach this list; the hit test answers come from a function of the client point.
struct Recorder {
    std::vector<Seen> vSeen;
    std::map<plat::HWND, std::function<plat::LRESULT(int, int)>> mHitTest;
    std::map<plat::HWND, std::function<void(plat::HWND, uint32_t, plat::WPARAM, plat::LPARAM)>> mOnMessage;
    // Returns copies in order of arrival, so the result stays valid while further messages are
    // recorded.
    std::vector<Seen> Of(uint32_t uMsg) const {
        std::vector<Seen> v;
        for (const Seen& s : vSeen) {
            if (s.uMsg == uMsg) {
                v.push_back(s);
            }
        }
        return v;
    }
    // Empties the list alone; hit test functions and message hooks stay installed.
    void Clear() { vSeen.clear(); }
};

// A static inside an inline function is one object for the whole program, so the window procedure
// and the tests share it across source files.
inline Recorder& TheRecorder() {
    static Recorder s_recorder;
    return s_recorder;
}

inline plat::LRESULT RecordingProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
    Recorder& r = TheRecorder();
    // These two are kept out of the list but still reach the hook and the default handling below.
    if (uMsg != plat::WM_SETCURSOR && uMsg != plat::WM_GETDLGCODE) {
        r.vSeen.push_back(Seen{hWnd, uMsg, wParam, lParam});
    }
    if (auto it = r.mOnMessage.find(hWnd); it != r.mOnMessage.end()) {
        // Runs after the message is recorded and returns nothing, so it can observe or act but not
        // replace the answer. It must not remove its own map entry while it runs.
        it->second(hWnd, uMsg, wParam, lParam);
    }
    if (uMsg == plat::WM_NCHITTEST) {
        auto it = r.mHitTest.find(hWnd);
        if (it != r.mHitTest.end()) {
            // WM_NCHITTEST carries screen coordinates. With the client area's origin at (100, 50),
            // the screen point (110, 55) reaches the function as (10, 5).
            plat::POINT pt{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
            plat::ScreenToClient(hWnd, &pt);
            return it->second(pt.x, pt.y);
        }
    }
    return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

class SurfaceWindows : public testing::Test {
protected:
    void SetUp() override {
        plat::ShutdownWindowBackend();
        plat::ResetMessageQueue();
        plat::ResetKeyState();
        plat::AllowHeadlessSurfaceWindows(true);
        TheRecorder() = Recorder();
        plat::WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = plat::CS_DBLCLKS;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"QelTestWindow";
        wc.hbrBackground = plat::SysColorBrush(plat::COLOR_BTNFACE);
        ASSERT_NE(plat::RegisterClassExW(&wc), 0);
        // The second class reuses the structure but has no background brush and no double-click
        // style.
        wc.lpszClassName = u"QelTestBare";
        wc.hbrBackground = nullptr;
        wc.style = 0;
        ASSERT_NE(plat::RegisterClassExW(&wc), 0);
    }
    void TearDown() override {
        // Windows go before their classes are unregistered. The recorder is reset last, which also
        // drops messages recorded during the shutdown.
        plat::ShutdownWindowBackend();
        plat::UnregisterClassW(u"QelTestWindow", nullptr);
        plat::UnregisterClassW(u"QelTestBare", nullptr);
        plat::AllowHeadlessSurfaceWindows(false);
        plat::SetHeadlessWorkArea(nullptr);
        plat::ResetMessageQueue();
        plat::ResetKeyState();
        TheRecorder() = Recorder();
    }
    // Takes and dispatches everything queued, paints included.
    static void Pump() {
        plat::MSG msg{};
        // The limit ends the loop when handling a message keeps producing new ones, such as a
        // window that never validates its paint area.
        for (int i = 0; i < 10000 && plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE); ++i) {
            plat::TranslateMessage(&msg);
            plat::DispatchMessage(&msg);
        }
    }
    // A visible top-level window at (x, y) on the screen.
    static plat::HWND Top(int x, int y, int w, int h, plat::HWND hOwner = nullptr, uint32_t dwStyle = plat::WS_POPUP,
                          uint32_t dwExStyle = 0, const char16_t* szClass = u"QelTestWindow") {
        return plat::CreateWindowExW(dwExStyle, szClass, u"t", dwStyle | plat::WS_VISIBLE, x, y, w, h, hOwner, nullptr,
                                     nullptr, nullptr);
    }
    static plat::HWND Child(plat::HWND hParent, int nId, int x, int y, int w, int h, uint32_t dwStyle = 0,
                            const char16_t* szClass = u"QelTestWindow") {
        // For a child window the menu argument carries the control id.
        return plat::CreateWindowExW(0, szClass, u"c", dwStyle | plat::WS_CHILD | plat::WS_VISIBLE, x, y, w, h, hParent,
                                     plat::ControlIdAsMenu(nId), nullptr, nullptr);
    }
};

} // namespace qel_test
