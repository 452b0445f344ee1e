// Small helpers of the 2D layer's tests: reading pixels as straight ARGB, and counting ink.
#pragma once
#include "platform/draw2d/gdiplus.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qel_test {

inline uint32_t PixelOf(const plat::Gdiplus::Bitmap& bitmap, int x, int y) {
    plat::Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

inline int Channel(uint32_t argb, int nShift) {
    return static_cast<int>((argb >> nShift) & 0xFF);
}

// Whether two colours differ by at most nTolerance in every channel.
inline bool Near(uint32_t a, uint32_t b, int nTolerance) {
    for (int nShift : {0, 8, 16, 24}) {
        if (std::abs(Channel(a, nShift) - Channel(b, nShift)) > nTolerance) {
            return false;
        }
    }
    return true;
}

// The columns and rows that hold a pixel unlike the background colour; false when there is none.
inline bool InkBounds(const plat::Gdiplus::Bitmap& bitmap, uint32_t uBackground, int* pnLeft, int* pnTop, int* pnRight,
                      int* pnBottom) {
    int nLeft = 1 << 30, nTop = 1 << 30, nRight = -1, nBottom = -1;
    for (int y = 0; y < static_cast<int>(bitmap.GetHeight()); ++y) {
        for (int x = 0; x < static_cast<int>(bitmap.GetWidth()); ++x) {
            if (PixelOf(bitmap, x, y) != uBackground) {
                nLeft = std::min(nLeft, x);
                nTop = std::min(nTop, y);
                nRight = std::max(nRight, x);
                nBottom = std::max(nBottom, y);
            }
        }
    }
    *pnLeft = nLeft;
    *pnTop = nTop;
    *pnRight = nRight;
    *pnBottom = nBottom;
    return nRight >= 0;
}

} // namespace qel_test
