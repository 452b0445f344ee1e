// Launcher geometry. Sizes are multiplied before they are divided, in integers, so the window keeps
// the picture's proportions to the pixel.
#include "launcher/launcher_layout.h"

#include <algorithm>

// Computes the launcher's size, centred position, button rectangles and notice area, finds the
// button under a point and shades colours. Every function works from its arguments alone and
// shares no state. A size from FitLauncherSize can feed both CentreInWorkArea and
// ComputeLauncherLayout, whose button array HitTestButtons then searches.
LauncherSize FitLauncherSize(int nPictureWidth, int nPictureHeight, const plat::RECT& rcWorkArea) {
    int64_t nWidth = nPictureWidth;
    int64_t nHeight = nPictureHeight;
    if (nWidth <= 0 || nHeight <= 0) {
        nWidth = kLauncherDefaultWidth;
        nHeight = kLauncherDefaultHeight;
    }
    const int64_t nUsableWidth = static_cast<int64_t>(rcWorkArea.right - rcWorkArea.left) * 9 / 10;
    const int64_t nUsableHeight = static_cast<int64_t>(rcWorkArea.bottom - rcWorkArea.top) * 9 / 10;
    if (nUsableWidth > 0 && nWidth > nUsableWidth) {
        nHeight = nHeight * nUsableWidth / nWidth;
        nWidth = nUsableWidth;
    }
    // Tests the height already reduced by the width step. A 2560 x 1440 picture with 1728 x 936
    // usable first becomes 1728 x 972, then 1664 x 936.
    if (nUsableHeight > 0 && nHeight > nUsableHeight) {
        nWidth = nWidth * nUsableHeight / nHeight;
        nHeight = nUsableHeight;
    }
    LauncherSize size;
    // Each side is raised separately, so these minimums may override both the proportions and the
    // nine tenths limit.
    size.nWidth = static_cast<int>(std::max<int64_t>(nWidth, 480));
    size.nHeight = static_cast<int>(std::max<int64_t>(nHeight, 300));
    return size;
}

plat::POINT CentreInWorkArea(int nWidth, int nHeight, const plat::RECT& rcWorkArea) {
    plat::POINT pt;
    pt.x = (rcWorkArea.right - rcWorkArea.left - nWidth) / 2 + rcWorkArea.left;
    pt.y = (rcWorkArea.bottom - rcWorkArea.top - nHeight) / 2 + rcWorkArea.top;
    return pt;
}

LauncherLayout ComputeLauncherLayout(int w, int h, bool bLink) {
    LauncherLayout layout;
    // At width 800, 28 percent is 224 and is cut to 200; at 480 it is 134 and is raised to 140.
    const int bw = std::clamp(w * 28 / 100, 140, 200);
    layout.aButtons[kLauncherCloseButton] = {w - 40, 10, w - 10, 40};
    layout.aButtons[kLauncherMinimiseButton] = {w - 74, 10, w - 44, 40};
    layout.aButtons[kLauncherStartButton] = {w - 20 - bw, h - 72, w - 20, h - 20};
    layout.aButtons[kLauncherSettingsButton] = {w - 20 - bw, h - 120, w - 20, h - 82};
    if (bLink) {
        layout.aButtons[kLauncherLinkButton] = {w - 20 - bw, h - 168, w - 20, h - 130};
    }
    // Keeps 20 pixels clear of the button column. At width 800 this is min(560, 420) = 420.
    const int nRight = std::min(w - 40 - bw, std::max(w / 2, 260) + 20);
    layout.rcNoticeArea = {20, 56, nRight, h - 72};
    return layout;
}

bool RectContains(const plat::RECT& rc, int nX, int nY) {
    // Right and bottom edges are outside, so touching rectangles never share a point.
    return nX >= rc.left && nX < rc.right && nY >= rc.top && nY < rc.bottom;
}

int HitTestButtons(const plat::RECT (&aButtons)[kLauncherButtonCount], int nX, int nY) {
    for (int i = 0; i < kLauncherButtonCount; ++i) {
        if (aButtons[i].left < aButtons[i].right && RectContains(aButtons[i], nX, nY)) {
            return i;
        }
    }
    return -1;
}

uint32_t AdjustColor(uint32_t dwColour, int nDelta, uint8_t byAlpha) {
    auto channel = [&](int nShift) {
        const int nValue = static_cast<int>((dwColour >> nShift) & 0xFF) + nDelta;
        return static_cast<uint8_t>(std::clamp(nValue, 0, 255));
    };
    return MakeArgb(byAlpha, channel(16), channel(8), channel(0));
}
