// The framework's window messages (kept apart from the graphics headers, which name the window type alike).
#include "render/framework_window.h"

#include "platform/win/message_queue.h"

void PostCloseToWindow(void* hWnd) {
    if (hWnd != nullptr) {
        plat::PostMessage(static_cast<plat::HWND>(hWnd), plat::WM_CLOSE, 0, 0);
    }
}
