// Launcher-like windows on SDL: a borderless software window (never OpenGL, even when the game's windows
// are), its 2D surface with a child composed over it read back from SDL's window surface under the
// offscreen driver and from the X server under Xvfb, its UTF-16 title, and SDL's mouse events routed
// through the hit test.
#include "platform/draw2d/gdiplus.h"
#include "platform/win/controls.h"
#include "platform/win/surface_test_support.h"
#include "platform/win/window_extra.h"
#include "platform/win/window_sdl.h"
#include "platform/win/window_title.h"
#include "platform/win/xvfb_server.h"

#include <SDL.h>

#include <cstdlib>

namespace {

using namespace plat;
using qel_test::TheRecorder;

void PaintWith(HWND hWnd, Gdiplus::ARGB uColour) {
    TheRecorder().mOnMessage[hWnd] = [uColour](HWND h, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg != WM_PAINT) {
            return;
        }
        PAINTSTRUCT ps{};
        HDC hDC = BeginPaint(h, &ps);
        {
            Gdiplus::Graphics g(hDC);
            Gdiplus::SolidBrush brush{Gdiplus::Color(uColour)};
            RECT rc{};
            GetClientRect(h, &rc);
            g.FillRectangle(&brush, 0, 0, static_cast<INT>(rc.right), static_cast<INT>(rc.bottom));
        }
        EndPaint(h, &ps);
    };
}

class SdlSurface : public qel_test::SurfaceWindows {
protected:
    // Starts the SDL back end on the given video driver (and display).
    void Start(const char* szDriver, const std::string& strDisplay) {
        setenv("SDL_VIDEODRIVER", szDriver, 1);
        if (!strDisplay.empty()) {
            setenv("DISPLAY", strDisplay.c_str(), 1);
        }
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Sdl)) << SDL_GetError();
        AllowHeadlessSurfaceWindows(false); // the real back end makes them by itself
        ASSERT_TRUE(CanCreateSurfaceWindows());
        SetWindowsForOpenGL(true);
    }
    void TearDown() override {
        SetWindowsForOpenGL(false);
        qel_test::SurfaceWindows::TearDown();
    }
    // A launcher-shaped window: 320 x 180, blue, with a red 40 x 20 child at (100, 60).
    HWND MakeLauncher() {
        HWND hWnd = CreateWindowExW(WS_EX_APPWINDOW, u"QelTestWindow", u"\u904a\u6232 QEL",
                                    WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 40, 30, 320, 180, nullptr,
                                    nullptr, nullptr, nullptr);
        if (hWnd == nullptr) {
            return nullptr;
        }
        HWND hChild = Child(hWnd, 1, 100, 60, 40, 20);
        PaintWith(hWnd, 0xFF2050A0);
        PaintWith(hChild, 0xFFE02010);
        InvalidateRect(hWnd, nullptr, true);
        InvalidateRect(hChild, nullptr, true);
        return hWnd;
    }
    static void PumpUntilShown(HWND hWnd) {
        for (int i = 0; i < 200 && GetWindowPresentCount(hWnd) == 0; ++i) {
            Pump();
            SDL_Delay(5);
        }
        Pump();
    }
    static void ExpectLauncherPixels(const std::vector<uint32_t>& v, int w, int h) {
        ASSERT_EQ(w, 320);
        ASSERT_EQ(h, 180);
        EXPECT_EQ(v[0], 0xFF2050A0u);
        EXPECT_EQ(v[static_cast<size_t>(179) * 320 + 319], 0xFF2050A0u);
        EXPECT_EQ(v[static_cast<size_t>(60) * 320 + 100], 0xFFE02010u);
        EXPECT_EQ(v[static_cast<size_t>(79) * 320 + 139], 0xFFE02010u);
        EXPECT_EQ(v[static_cast<size_t>(80) * 320 + 140], 0xFF2050A0u);
    }
};

TEST_F(SdlSurface, OffscreenWindowShowsItsSurfaceAndChild) {
    Start("offscreen", "");
    HWND hWnd = MakeLauncher();
    ASSERT_NE(hWnd, nullptr);
    SDL_Window* pWindow = GetSdlWindow(hWnd);
    ASSERT_NE(pWindow, nullptr);
    const uint32_t uFlags = SDL_GetWindowFlags(pWindow);
    EXPECT_EQ(uFlags & SDL_WINDOW_OPENGL, 0u);
    EXPECT_NE(uFlags & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(pWindow), "\xe9\x81\x8a\xe6\x88\xb2 QEL");
    PumpUntilShown(hWnd);
    std::vector<uint32_t> v;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(ReadWindowPixels(hWnd, &v, &w, &h)); // read from SDL's window surface
    ExpectLauncherPixels(v, w, h);
    RECT rcWork{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0));
    EXPECT_GT(rcWork.right - rcWork.left, 0);
    EXPECT_GT(rcWork.bottom - rcWork.top, 0);
}

// SDL's own events for a surface window take the routed road: the hit test decides, children get
// their coordinates, and the window manager's drag is told as a caption press.
TEST_F(SdlSurface, SdlMouseEventsAreRoutedThroughTheHitTest) {
    Start("offscreen", "");
    HWND hWnd = MakeLauncher();
    ASSERT_NE(hWnd, nullptr);
    HWND hChild = GetDlgItem(hWnd, 1);
    TheRecorder().mHitTest[hWnd] = [](int, int y) { return y < 40 ? HTCAPTION : HTCLIENT; };
    PumpUntilShown(hWnd);
    const uint32_t uId = SDL_GetWindowID(GetSdlWindow(hWnd));
    auto Button = [uId](uint32_t uType, int x, int y) {
        SDL_Event e{};
        e.type = uType;
        e.button.windowID = uId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = uType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        PostSdlEventMessages(e);
    };
    TheRecorder().Clear();
    Button(SDL_MOUSEBUTTONDOWN, 110, 65);
    Button(SDL_MOUSEBUTTONUP, 110, 65);
    Button(SDL_MOUSEBUTTONDOWN, 10, 10);
    Button(SDL_MOUSEBUTTONUP, 10, 10);
    Pump();
    const auto vDown = TheRecorder().Of(WM_LBUTTONDOWN);
    ASSERT_EQ(vDown.size(), 1u);
    EXPECT_EQ(vDown[0].hWnd, hChild);
    EXPECT_EQ(GET_X_LPARAM(vDown[0].lParam), 10);
    EXPECT_EQ(TheRecorder().Of(WM_NCLBUTTONDOWN).size(), 1u);

    // The window manager moved the window after a press in the drag area (SDL's hit test said so).
    TheRecorder().Clear();
    ASSERT_TRUE(IsDragArea(hWnd, 30, 20));
    SDL_Event hit{};
    hit.type = SDL_WINDOWEVENT;
    hit.window.windowID = uId;
    hit.window.event = SDL_WINDOWEVENT_HIT_TEST;
    PostSdlEventMessages(hit);
    Pump();
    const auto vNc = TheRecorder().Of(WM_NCLBUTTONDOWN);
    ASSERT_EQ(vNc.size(), 1u);
    EXPECT_EQ(vNc[0].wParam, static_cast<WPARAM>(HTCAPTION));
    POINT pt{30, 20};
    ClientToScreen(hWnd, &pt);
    EXPECT_EQ(GET_X_LPARAM(vNc[0].lParam), pt.x);
    EXPECT_FALSE(IsDragArea(hWnd, 30, 100));

    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.windowID = uId;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hChild, 0};
    SimulateMouseMove(hWnd, 110, 65);
    Pump();
    ASSERT_TRUE(TrackMouseEvent(&track));
    TheRecorder().Clear();
    PostSdlEventMessages(leave);
    Pump();
    EXPECT_EQ(TheRecorder().Of(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(SdlSurface, UnderXvfbTheSurfaceReachesTheScreen) {
    qel_test::XvfbServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb is needed (scripts/deps.sh installs it)";
    Start("x11", xvfb.Display());
    HWND hWnd = MakeLauncher();
    ASSERT_NE(hWnd, nullptr);
    PumpUntilShown(hWnd);
    std::vector<uint32_t> v;
    int w = 0;
    int h = 0;
    // What the X server shows: the picture may need a few rounds of the event loop to get there.
    bool bRead = false;
    for (int i = 0; i < 100; ++i) {
        Pump();
        bRead = qel_test::ReadX11WindowPixels(GetSdlWindow(hWnd), &v, &w, &h) && w == 320 && h == 180 &&
                v[static_cast<size_t>(60) * 320 + 100] == 0xFFE02010u;
        if (bRead) {
            break;
        }
        InvalidateRect(hWnd, nullptr, false);
        SDL_Delay(20);
    }
    ASSERT_TRUE(bRead);
    ExpectLauncherPixels(v, w, h);
    std::vector<uint32_t> vSdl;
    ASSERT_TRUE(ReadWindowPixels(hWnd, &vSdl, &w, &h));
    EXPECT_EQ(vSdl, v);

    // A drop-down list is a window of its own on the screen, below its field, showing the selection.
    HWND hCombo = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 200, 200,
                                  hWnd, ControlIdAsMenu(7), nullptr, nullptr);
    ASSERT_NE(hCombo, nullptr);
    for (const char16_t* sz : {u"Low", u"Medium", u"High"}) {
        SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    SendMessage(hCombo, CB_SETCURSEL, 0, 0);
    SendMessage(hCombo, CB_SHOWDROPDOWN, 1, 0);
    HWND hList = GetCapture();
    ASSERT_NE(hList, nullptr);
    RECT rcField{}, rcList{};
    GetWindowRect(hCombo, &rcField);
    GetWindowRect(hList, &rcList);
    EXPECT_EQ(rcList.top, rcField.bottom);
    bRead = false;
    for (int i = 0; i < 100 && !bRead; ++i) {
        Pump();
        bRead = qel_test::ReadX11WindowPixels(GetSdlWindow(hList), &v, &w, &h) && w == rcList.right - rcList.left &&
                v[static_cast<size_t>(3) * w + 3] == 0xFF0078D7u;
        if (!bRead) {
            InvalidateRect(hList, nullptr, false);
            SDL_Delay(20);
        }
    }
    EXPECT_TRUE(bRead);
    ShutdownWindowBackend(); // before the server goes
}

} // namespace
