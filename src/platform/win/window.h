// Top-level windows as Win32 offers them to the game: classes with a window procedure, creation,
// showing, activation, client size, full screen, message dispatch and sending. Windows live on the
// main thread; their pictures and events come from the window back end chosen at start-up.
#pragma once
#include "platform/win/message_queue.h"

#include <cstdint>

namespace plat {

using WNDPROC = LRESULT (*)(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);

// Window styles (Win32 values).
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_MINIMIZE = 0x20000000;
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;

// Class styles.
constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;
constexpr uint32_t CS_DBLCLKS = 0x0008;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// More window messages than the queue header names (Win32 values).
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;

// WM_ACTIVATE's low word.
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;
constexpr uint32_t WA_CLICKACTIVE = 2;

// WM_SIZE kinds.
constexpr uint32_t SIZE_RESTORED = 0;
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND commands (the low four bits are the system's own).
constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_MAXIMIZE = 0xF030;
constexpr uint32_t SC_CLOSE = 0xF060;
constexpr uint32_t SC_KEYMENU = 0xF100;
constexpr uint32_t SC_RESTORE = 0xF120;

// Mouse key flags of the mouse messages' wParam.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;
// One wheel notch in WM_MOUSEWHEEL's delta.
constexpr int kWheelNotchDelta = 120;

// GetSystemMetrics indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

constexpr LPARAM MAKELPARAM(int nLow, int nHigh) {
    return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(nLow) & 0xFFFFu) |
                                                    ((static_cast<uint32_t>(nHigh) & 0xFFFFu) << 16)));
}
constexpr WPARAM MAKEWPARAM(int nLow, int nHigh) {
    return static_cast<WPARAM>((static_cast<uint32_t>(nLow) & 0xFFFFu) |
                               ((static_cast<uint32_t>(nHigh) & 0xFFFFu) << 16));
}
constexpr uint16_t LOWORD(uintptr_t u) {
    return static_cast<uint16_t>(u & 0xFFFF);
}
constexpr uint16_t HIWORD(uintptr_t u) {
    return static_cast<uint16_t>((u >> 16) & 0xFFFF);
}
// The signed 16-bit halves of a mouse message's lParam.
constexpr int GET_X_LPARAM(LPARAM l) {
    return static_cast<int16_t>(l & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM l) {
    return static_cast<int16_t>((l >> 16) & 0xFFFF);
}
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM w) {
    return static_cast<int16_t>((w >> 16) & 0xFFFF);
}

struct WindowClass {
    const char* szClassName = nullptr;
    uint32_t uStyle = 0;
    WNDPROC pfnWndProc = nullptr;
    int nIconId = 0; // a resource id of the program's own icons; 0: none
};

// Registers or replaces a class. False without a name or a procedure.
bool RegisterClass(const WindowClass& rClass);
bool UnregisterClass(const char* szClassName);

// Creates a top-level window of a registered class. The size is the client area (windows of this
// platform are sized by what they show; AdjustWindowRect leaves a rectangle as it is). The title is
// code page 936. WM_CREATE reaches the procedure before this returns; -1 from it fails the creation.
// Without WS_VISIBLE the window stays hidden until ShowWindow. Null on failure.
HWND CreateWindow(const char* szClassName, const char* szTitleCp936, uint32_t dwStyle, int nX, int nY, int nWidth,
                  int nHeight);
// Sends WM_DESTROY, then forgets the window. False for an unknown window.
bool DestroyWindow(HWND hWnd);
bool IsWindow(HWND hWnd);

// Returns whether the window was visible before.
bool ShowWindow(HWND hWnd, int nCmdShow);
bool IsWindowVisible(HWND hWnd);
bool IsIconic(HWND hWnd);
bool IsZoomed(HWND hWnd);
bool AdjustWindowRect(RECT* pRect, uint32_t dwStyle, bool bMenu);
bool GetClientRect(HWND hWnd, RECT* pRect);
// Changes the client size (the back end may refuse while full screen).
bool SetClientSize(HWND hWnd, int nWidth, int nHeight);
bool SetWindowFullscreen(HWND hWnd, bool bFullscreen);
bool IsWindowFullscreen(HWND hWnd);
uint32_t GetWindowStyle(HWND hWnd);
// The desktop's width or height.
int GetSystemMetrics(int nIndex);

// The window that has the user's attention (null when another program has it), and the window with the
// keyboard focus (the same here: the game's windows have no child windows of their own).
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND hWnd);
HWND GetFocus();

// Calls the window's procedure; 0 for an unknown window.
LRESULT SendMessage(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
// Calls the procedure of the message's window (messages without a window are not dispatched). Key
// messages update the key state that GetKeyState reads first.
LRESULT DispatchMessage(const MSG* pMsg);
// The back ends post WM_CHAR themselves, so there is nothing to translate: always false.
bool TranslateMessage(const MSG* pMsg);
// What the system does with a message the procedure does not handle: WM_CLOSE destroys the window,
// WM_SYSCOMMAND SC_CLOSE posts WM_CLOSE, Alt+F4 asks for SC_CLOSE; everything else returns 0.
LRESULT DefWindowProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);

// The multimedia timer resolution: accepted, the queue's waits are already millisecond-exact.
constexpr uint32_t TIMERR_NOERROR = 0;
uint32_t timeBeginPeriod(uint32_t uPeriod);
uint32_t timeEndPeriod(uint32_t uPeriod);

// Window back ends, chosen once at start-up (headless until chosen).
enum class WindowBackendKind { Headless, Sdl };
// False when the back end cannot start (SDL without a display); the previous one stays.
bool SelectWindowBackend(WindowBackendKind eKind);
WindowBackendKind SelectedWindowBackend();
// Whether new windows are made for OpenGL drawing (the OpenGL graphics back end needs it; the null one
// does not, and then no OpenGL driver is loaded at all). Off at start.
void SetWindowsForOpenGL(bool bOpenGL);
bool AreWindowsForOpenGL();
// The end of the program's windows: every window left is destroyed and the back end is let go (the SDL
// one shuts SDL down); the headless back end takes over.
void ShutdownWindowBackend();

// Headless back end controls (tests): activation and minimising as a user would do them; each posts
// the messages a real window would get.
void SimulateWindowActivation(HWND hWnd, bool bActive);
void SimulateWindowMinimised(HWND hWnd, bool bMinimised);

} // namespace plat
