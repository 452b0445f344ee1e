// The launcher window's geometry: its size from the background picture and the work area, the button
// rectangles and the notice area from its size, which button lies under a point, and colour shading.
#pragma once
#include "platform/gfx/win32_basics.h"

#include <cstdint>

// Button indexes of the launcher window.
constexpr int kLauncherStartButton = 0;
constexpr int kLauncherSettingsButton = 1;
constexpr int kLauncherLinkButton = 2;
constexpr int kLauncherCloseButton = 3;
constexpr int kLauncherMinimiseButton = 4;
constexpr int kLauncherButtonCount = 5;

// Without a picture the window has this size.
constexpr int kLauncherDefaultWidth = 800;
constexpr int kLauncherDefaultHeight = 450;

struct LauncherLayout {
    plat::RECT aButtons[kLauncherButtonCount] = {}; // an empty rectangle is no button
    plat::RECT rcNoticeArea = {};
};

struct LauncherSize {
    int nWidth = kLauncherDefaultWidth;
    int nHeight = kLauncherDefaultHeight;
};

// The window size for a picture (0 x 0: none) on a work area: at most nine tenths of it with the
// picture's proportions, at least 480 x 300.
LauncherSize FitLauncherSize(int nPictureWidth, int nPictureHeight, const plat::RECT& rcWorkArea);
// The top-left corner that centres a window of the size in the work area.
plat::POINT CentreInWorkArea(int nWidth, int nHeight, const plat::RECT& rcWorkArea);
// Buttons and notice area of a client area; the link button only with a link.
LauncherLayout ComputeLauncherLayout(int nWidth, int nHeight, bool bLink);
// The first button (0..4) whose rectangle is not empty and holds the point, else -1.
int HitTestButtons(const plat::RECT (&aButtons)[kLauncherButtonCount], int nX, int nY);
bool RectContains(const plat::RECT& rc, int nX, int nY);

// Each of red, green and blue moved by nDelta and kept in 0..255, with the given alpha (ARGB).
uint32_t AdjustColor(uint32_t dwColour, int nDelta, uint8_t byAlpha);
constexpr uint32_t MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}
