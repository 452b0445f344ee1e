// The window title in Unicode (UTF-8 here). The shown title goes through the back end chosen at
// start-up; every title set is also recorded, so it can be read back (GetWindowTextW's role).
#pragma once
#include <string>

#include "platform/win/message_queue.h"

namespace plat {

// Receives titles for a real window (the SDL back end registers one).
class WindowTitleSink {
public:
    virtual ~WindowTitleSink() = default;
    virtual void SetTitle(HWND hWnd, const std::string& strTitleUtf8) = 0;
};
// Null (the start value) keeps titles only in the record: the headless back end.
void SetWindowTitleSink(WindowTitleSink* pSink);

bool SetWindowTitleUtf8(HWND hWnd, const char* szTitleUtf8);
// The last title set for the window, "" when none was.
std::string GetWindowTitleUtf8(HWND hWnd);

} // namespace plat
