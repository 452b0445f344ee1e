// The framework's one use of the window queue: closing the window after a fatal error.
#pragma once

// Posts WM_CLOSE to the window (any window handle; null does nothing).
void PostCloseToWindow(void* hWnd);
