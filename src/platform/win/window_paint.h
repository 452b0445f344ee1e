// Painting the windows of window_ex.h: each has a 32-bit surface of its client size; the invalid
// rectangle, WM_PAINT when nothing else is queued (or at once through UpdateWindow), BeginPaint and
// EndPaint with a memory device context on the surface, WM_ERASEBKGND with the class brush, and the
// presenting of a top-level window with its children composed over it. Works headless (the surface is
// kept and can be read back); the SDL back end shows it in the window.
#pragma once
#include "platform/text/text_surface.h"
#include "platform/win/window_ex.h"

#include <cstdint>
#include <vector>

namespace plat {

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Adds the rectangle (null: the whole client area) to the window's invalid rectangle; bErase asks for
// WM_ERASEBKGND at the next BeginPaint. Children of the window are not invalidated with it.
bool InvalidateRect(HWND hWnd, const RECT* pRect, bool bErase);
bool ValidateRect(HWND hWnd, const RECT* pRect);
// The invalid rectangle; false (and an empty rectangle) when nothing is invalid.
bool GetUpdateRect(HWND hWnd, RECT* pRect, bool bErase);
// Sends WM_PAINT now when the window (or one of its children) has something invalid, then presents.
bool UpdateWindow(HWND hWnd);

// Sends WM_ERASEBKGND when erasing was asked (DefWindowProc fills with the class brush and returns 1),
// validates the window and returns a context whose selected bitmap is the window's surface (client
// coordinates, opaque). Null for windows that have no surface.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* pPaint);
// Frees the context; the window's top-level window is presented once nothing of it is left to paint.
bool EndPaint(HWND hWnd, const PAINTSTRUCT* pPaint);
// A context on the surface outside WM_PAINT; ReleaseDC presents.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// Tests and diagnostics: the picture last presented for a top-level window (0xAARRGGBB, alpha 255,
// rows top-down). The SDL back end reads it back from SDL's window surface. False for a window that has
// not been presented.
bool ReadWindowPixels(HWND hWnd, std::vector<uint32_t>* pvArgb, int* pnWidth, int* pnHeight);
// How many times the window was presented (tests count repaints).
int GetWindowPresentCount(HWND hWnd);

} // namespace plat
