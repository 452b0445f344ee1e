// Windows as the launcher and its dialogs make them: classes and texts in UTF-16, CreateWindowExW with
// owned popups and child windows (controls), positions in screen coordinates and the work area,
// enabling, keyboard focus, system colours and the W-named calls of the message functions. Top-level
// windows made here draw on a 2D surface of their own (window_paint.h), never with OpenGL; their
// mouse input is hit-tested and routed to child windows and the capture (window_input.h).
#pragma once
#include "platform/text/text_surface.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

#include <string>

namespace plat {

using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;
using ATOM = uint16_t;
struct HMENU__;
using HMENU = HMENU__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HICON__;
using HICON = HICON__*;

// An integer resource or control id where a name or menu handle goes (Win32's MAKEINTRESOURCEW and
// the child-window id cast).
inline LPCWSTR MAKEINTRESOURCEW(int nId) {
    return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<uint16_t>(nId)));
}
inline bool IS_INTRESOURCE(LPCWSTR sz) {
    return (reinterpret_cast<uintptr_t>(sz) >> 16) == 0;
}
inline HMENU ControlIdAsMenu(int nId) {
    return reinterpret_cast<HMENU>(static_cast<intptr_t>(nId));
}

// More window styles (Win32 values). WS_GROUP and WS_TABSTOP share their bits with the minimise and
// maximise boxes, which only top-level windows have.
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;

// Extended styles.
constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr uint32_t WS_EX_CONTROLPARENT = 0x00010000;
constexpr uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr uint32_t WS_EX_NOACTIVATE = 0x08000000;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands that show a window without activating it.
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOWNA = 8;

// Window messages of this layer (Win32 values).
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_NEXTDLGCTL = 0x0028;
constexpr uint32_t WM_SETFONT = 0x0030;
constexpr uint32_t WM_GETFONT = 0x0031;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_MOUSEFIRST = 0x0200;
constexpr uint32_t WM_MOUSELAST = 0x020E;

// WM_CREATE's lParam for windows made by CreateWindowExW.
struct CREATESTRUCTW {
    void* lpCreateParams;
    void* hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    int32_t style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    uint32_t dwExStyle;
};

// System colours (Win32 indexes) and the brush that stands for one in a class: (HBRUSH)(index + 1).
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
// The colours of today's Windows default scheme, 0x00BBGGRR; black for an unknown index.
COLORREF GetSysColor(int nIndex);
inline HBRUSH SysColorBrush(int nIndex) {
    return reinterpret_cast<HBRUSH>(static_cast<intptr_t>(nIndex + 1));
}

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    void* hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // null: WM_ERASEBKGND erases nothing; else a system colour brush
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

// An icon of the program's resources by id (LoadIconW(instance, MAKEINTRESOURCEW(107))); null for a
// named or missing one. The handle only stands for the id.
HICON LoadIconW(void* hInstance, LPCWSTR szName);
// The arrow cursor for any name (the program's windows show the arrow); one shared handle, never destroyed.
HCURSOR LoadCursorW(void* hInstance, LPCWSTR szName);

// Registers or replaces a class (names are compared without letter case). 0 without a name or a procedure.
ATOM RegisterClassExW(const WNDCLASSEXW* pClass);
bool UnregisterClassW(LPCWSTR szClassName, void* hInstance);

// Creates a window. Without WS_CHILD it is a top-level window at (x, y) on the screen (CW_USEDEFAULT:
// centred on the work area) whose owner is hWndParent, destroyed with it and kept above it; with
// WS_CHILD it lives inside hWndParent's client area at (x, y), hMenu is its control id, and it draws
// into its parent's surface. Sizes are client sizes. WM_CREATE gets a CREATESTRUCTW; -1 from it fails the
// creation. Null on failure: an unknown class, a child without a parent, or a top-level window the back
// end cannot make (the headless back end makes none unless tests allow it, see
// AllowHeadlessSurfaceWindows).
HWND CreateWindowExW(uint32_t dwExStyle, LPCWSTR szClassName, LPCWSTR szWindowName, uint32_t dwStyle, int nX, int nY,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, void* hInstance, void* lpParam);

// Whether the headless back end makes top-level windows of CreateWindowExW (off at start, so a program
// without a display takes its own fallback; tests switch it on).
void AllowHeadlessSurfaceWindows(bool bAllow);
// Whether CreateWindowExW can make a top-level window with the back end chosen now.
bool CanCreateSurfaceWindows();

// Family: a child's parent, a top-level window's owner (GetParent's Win32 meaning), null otherwise.
HWND GetParent(HWND hWnd);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
// Siblings in creation order (the z-order of this layer: later children are above earlier ones).
HWND GetWindow(HWND hWnd, UINT uCmd);
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;
HWND GetAncestor(HWND hWnd, UINT uFlags);
bool IsChild(HWND hWndParent, HWND hWnd);
// The first child (at any depth) with the id; null when none.
HWND GetDlgItem(HWND hDlg, int nId);
int GetDlgCtrlID(HWND hWnd);

// Texts: WM_SETTEXT / WM_GETTEXT, which DefWindowProc keeps (a top-level window shows it as its title).
bool SetWindowTextW(HWND hWnd, LPCWSTR szText);
// Copies at most nMaxCount - 1 units and a terminating zero; returns the units copied.
int GetWindowTextW(HWND hWnd, LPWSTR szText, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);
std::u16string GetWindowTextString(HWND hWnd);
bool SetDlgItemTextW(HWND hDlg, int nId, LPCWSTR szText);
LRESULT SendDlgItemMessageW(HWND hDlg, int nId, uint32_t uMsg, WPARAM wParam, LPARAM lParam);

// Positions. Top-level windows are placed in screen coordinates, children in their parent's client
// coordinates. The window manager draws any frame, so a window's rectangle is its client rectangle.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline HWND HWND_TOP() {
    return nullptr;
}
bool SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int nX, int nY, int nWidth, int nHeight, UINT uFlags);
bool MoveWindow(HWND hWnd, int nX, int nY, int nWidth, int nHeight, bool bRepaint);
// Screen coordinates (a child's too).
bool GetWindowRect(HWND hWnd, RECT* pRect);
bool ClientToScreen(HWND hWnd, POINT* pPoint);
bool ScreenToClient(HWND hWnd, POINT* pPoint);
// The same rectangle: this layer's windows have no frame of their own.
bool AdjustWindowRectEx(RECT* pRect, uint32_t dwStyle, bool bMenu, uint32_t dwExStyle);

// SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0): the main display's area without panels and docks.
constexpr UINT SPI_GETWORKAREA = 0x0030;
bool SystemParametersInfoW(UINT uAction, UINT uParam, void* pvParam, UINT uWinIni);
// Tests: the headless back end's work area (null: back to its default, the desktop less a 40-pixel
// panel at the bottom).
void SetHeadlessWorkArea(const RECT* pArea);

// A disabled window gets no mouse or key input (its owned windows still do); WM_ENABLE tells it.
// Returns whether the window was disabled before. Disabling the window with the focus takes the
// focus away from it.
bool EnableWindow(HWND hWnd, bool bEnable);
bool IsWindowEnabled(HWND hWnd);

// The keyboard focus: a top-level window or one of its children. Keys go to it. WM_KILLFOCUS and
// WM_SETFOCUS tell both windows; focusing a window of another top-level window activates that one.
// Returns the window that had the focus.
HWND SetFocus(HWND hWnd);

// The W-named message calls (this layer has one set; texts in messages are UTF-16 wherever a W call
// carries one).
inline LRESULT SendMessageW(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return SendMessage(hWnd, uMsg, wParam, lParam);
}
inline bool PostMessageW(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return PostMessage(hWnd, uMsg, wParam, lParam);
}
inline int GetMessageW(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax) {
    return GetMessage(pMsg, hWnd, uMin, uMax);
}
inline bool PeekMessageW(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax, uint32_t uRemove) {
    return PeekMessage(pMsg, hWnd, uMin, uMax, uRemove);
}
inline LRESULT DispatchMessageW(const MSG* pMsg) {
    return DispatchMessage(pMsg);
}
inline LRESULT DefWindowProcW(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

} // namespace plat
