// SIGTERM as a close request: the signal becomes WM_CLOSE posted to a window, so a terminated program
// (a desktop logout, a test harness) shuts down through its own close path instead of dying mid-frame.
#pragma once
#include "platform/win/message_queue.h"

namespace plat {

// From now on SIGTERM posts WM_CLOSE to the window (the next pump of the queue does it). With no
// window yet, a request is kept until SetCloseSignalWindow names one.
bool InstallCloseSignal(HWND hWnd);
void SetCloseSignalWindow(HWND hWnd);
// SIGTERM gets its default action again.
void RemoveCloseSignal();

} // namespace plat
