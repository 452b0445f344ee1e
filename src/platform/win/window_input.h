// Mouse and keyboard input of the windows of window_ex.h, as Win32 delivers it: WM_NCHITTEST decides
// between the client area (WM_LBUTTONDOWN and the other client messages, in the client coordinates of
// the child window under the pointer) and the non-client area (WM_NCLBUTTONDOWN and the others, with
// the hit code; HTCAPTION drags the window: the window manager moves it through SDL's hit test, or
// DefWindowProc follows the pointer itself). The capture gets every mouse message; TrackMouseEvent asks
// for WM_MOUSELEAVE; disabled windows get nothing; keys go to the focus window. The routing happens when
// a message is taken from the queue, so it follows the capture and focus set by the messages before.
// Headless tests feed the same path with the Simulate* calls.
#pragma once
#include "platform/win/window_ex.h"

#include <cstdint>

namespace plat {

// WM_NCHITTEST's answers (Win32 values).
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTCLOSE = 20;

constexpr uint32_t WM_NCMOUSELEAVE = 0x02A2;

// Returns the window that had the capture. WM_CAPTURECHANGED tells the window that loses it.
HWND SetCapture(HWND hWnd);
bool ReleaseCapture();
HWND GetCapture();

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
// TME_LEAVE (with TME_NONCLIENT for the non-client area): one WM_MOUSELEAVE when the pointer leaves that
// area of the window (for another window, the other area, or outside every window), then tracking ends.
// TME_CANCEL ends it without a message. Hover tracking is not offered (false).
bool TrackMouseEvent(TRACKMOUSEEVENT* pEvent);

// The pointer's last known position in screen coordinates.
bool GetCursorPos(POINT* pPoint);
// The deepest visible window under a screen point (top-level windows of window_ex.h, last shown first);
// null when none.
HWND WindowFromPoint(POINT ptScreen);

// Input as a user gives it, for the headless back end (tests): positions are client coordinates of the
// top-level window the pointer is over; uButton is MK_LBUTTON, MK_RBUTTON or MK_MBUTTON.
void SimulateMouseMove(HWND hTopLevel, int nX, int nY);
void SimulateMouseButton(HWND hTopLevel, int nX, int nY, uint32_t uButton, bool bDown);
// The second press of a double click (a window whose class lacks CS_DBLCLKS gets a plain press).
void SimulateMouseDoubleClick(HWND hTopLevel, int nX, int nY);
void SimulateMouseWheel(HWND hTopLevel, int nX, int nY, int nDelta);
// The pointer leaves the window for a place outside every window of the program.
void SimulateMouseLeave(HWND hTopLevel);
// A key press or release on the window with the focus (of hTopLevel); a press of a key with a
// character also posts WM_CHAR.
void SimulateKey(HWND hTopLevel, int nVirtualKey, bool bDown);
void SimulateChar(HWND hTopLevel, char16_t cChar);

} // namespace plat
