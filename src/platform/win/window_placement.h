// Where a game window stands on the screen as the presentation mode changes: full screen on a display
// mode, or a window of a given size and place kept on the work area, and the style word the program
// keeps for it. What the graphics framework does to its window when it toggles full screen.
#pragma once
#include "platform/win/display_modes.h"
#include "platform/win/message_queue.h"

#include <cstdint>

namespace plat {

// Full screen on the display mode (its width, height and, when DM_DISPLAYFREQUENCY is set with a
// rate, refresh; the closest mode the display offers), or windowed again with null. The window's
// client size follows. False for an unknown window or when the display refuses.
bool SetWindowDisplayMode(HWND hWnd, const DEVMODE* pMode);

// Sizes and places a windowed window: its client area at rcScreen (screen coordinates), moved onto
// the work area where it would stick out; a window larger than the work area starts at the area's
// top-left corner. False for an unknown or full-screen window or an empty rectangle.
bool PlaceWindowOnWorkArea(HWND hWnd, const RECT& rcScreen);

// The window's client area on the screen (a full-screen window covers its display).
bool GetWindowScreenRect(HWND hWnd, RECT* pRect);

// The main display's area that windows may use (without panels and docks), in screen coordinates.
RECT GetDisplayWorkArea();

// The style word of the window (WS_ values, as GetWindowStyle reads it back). Visibility and
// minimising stay with ShowWindow; the window manager draws the frame whatever the style.
bool SetWindowStyle(HWND hWnd, uint32_t dwStyle);

} // namespace plat
