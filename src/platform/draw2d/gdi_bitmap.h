// GDI's bitmap calls over the text layer's memory device contexts: a compatible bitmap (32 bits a
// pixel, rows top-down, opaque black) and the block copy between two contexts' bitmaps.
#pragma once
#include "platform/text/text_surface.h"

#include <cstdint>

namespace plat {

// Null for sides outside 1..16384.
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);

// Raster operations of BitBlt (GDI's values); only SRCCOPY is offered.
constexpr uint32_t SRCCOPY = 0x00CC0020;
// Copies the source rectangle at (nSrcX, nSrcY) to (nX, nY) in the destination, clipped to both
// bitmaps. False without a bitmap in either context or for another operation.
bool BitBlt(HDC hDest, int nX, int nY, int nWidth, int nHeight, HDC hSrc, int nSrcX, int nSrcY, uint32_t dwRop);

} // namespace plat
