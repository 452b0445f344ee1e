// The window message queue: Win32 message numbers, PostMessage (any thread), PeekMessage, GetMessage,
// timers and the message-aware wait. One queue serves the program's main thread; it works headless.
#pragma once
#include "platform/gfx/win32_basics.h"

#include <cstdint>

namespace plat {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct MSG {
    HWND hwnd;
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
    uint32_t time;
};

// Window message numbers (Win32 values).
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_DRAWITEM = 0x002B;
constexpr uint32_t WM_INPUTLANGCHANGE = 0x0051;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
constexpr uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_IME_SETCONTEXT = 0x0281;
constexpr uint32_t WM_IME_NOTIFY = 0x0282;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_APP = 0x8000;

constexpr uint32_t PM_NOREMOVE = 0x0000;
constexpr uint32_t PM_REMOVE = 0x0001;

constexpr uint32_t INFINITE = 0xFFFFFFFF;
constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 258;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFF;
constexpr uint32_t QS_ALLINPUT = 0x04FF;

// Appends a message to the queue and wakes a waiting GetMessage or wait. Safe from any thread.
bool PostMessage(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT with the exit code in wParam.
void PostQuitMessage(int nExitCode);

// Takes (PM_REMOVE) or looks at the first message for the window (null: any) whose number lies in
// [uMin, uMax] (0, 0: any). Socket readiness and due timers are collected first. Main thread only.
bool PeekMessage(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax, uint32_t uRemove);
// Waits until a matching message is there and takes it: 0 for WM_QUIT, 1 otherwise, -1 for a null
// output. Wakes on posts from other threads, on socket readiness and on timers.
int GetMessage(MSG* pMsg, HWND hWnd, uint32_t uMin, uint32_t uMax);

// Posts WM_TIMER (wParam = id) to the window every uElapse ms while the queue is pumped. Setting an
// existing (window, id) restarts it. Returns the id (a fresh non-zero one for a null window), 0 on failure.
uintptr_t SetTimer(HWND hWnd, uintptr_t uId, uint32_t uElapse);
bool KillTimer(HWND hWnd, uintptr_t uId);
// Every timer of the window (DestroyWindow does it, as the system does).
void KillWindowTimers(HWND hWnd);

// Only the message-aware form with no handles is offered (nCount must be 0): returns WAIT_OBJECT_0 as
// soon as a message is queued (at once when one already is), WAIT_TIMEOUT after dwMilliseconds.
uint32_t MsgWaitForMultipleObjects(uint32_t nCount, const void* pHandles, bool bWaitAll, uint32_t dwMilliseconds,
                                   uint32_t dwWakeMask);

// Drops every queued message and timer (tests, and the start of a fresh run).
void ResetMessageQueue();

} // namespace plat
