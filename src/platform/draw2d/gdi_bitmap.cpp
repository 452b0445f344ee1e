// CreateCompatibleBitmap and BitBlt over the text layer's contexts and bitmaps.
#include "platform/draw2d/gdi_bitmap.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

// Start of picture row y, counted from the top for either storage order: in a bottom-up bitmap 10
// rows high, row 0 is stored row 9. Rows are packed at four bytes a pixel, and y is not checked,
// so it must be clipped first.
uint8_t* RowOf(TextBitmap& rBitmap, int y) {
    const int nRow = rBitmap.m_bTopDown ? y : rBitmap.m_nHeight - 1 - y;
    return rBitmap.m_pPixels.get() + static_cast<size_t>(nRow) * static_cast<size_t>(rBitmap.m_nWidth) * 4;
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC, int nWidth, int nHeight) {
    constexpr int kMaxSide = 16384;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide) {
        return nullptr;
    }
    auto* pBitmap = new TextBitmap();
    pBitmap->m_nWidth = nWidth;
    pBitmap->m_nHeight = nHeight;
    pBitmap->m_bTopDown = true;
    // make_unique zeroes the array, so the new bitmap starts black.
    pBitmap->m_pPixels = std::make_unique<uint8_t[]>(static_cast<size_t>(nWidth) * nHeight * 4);
    return pBitmap;
}

bool BitBlt(HDC hDest, int nX, int nY, int nWidth, int nHeight, HDC hSrc, int nSrcX, int nSrcY, uint32_t dwRop) {
    auto* pDest = static_cast<TextBitmap*>(GetCurrentObject(hDest, OBJ_BITMAP));
    auto* pSrc = static_cast<TextBitmap*>(GetCurrentObject(hSrc, OBJ_BITMAP));
    if (pDest == nullptr || pSrc == nullptr || dwRop != SRCCOPY) {
        return false;
    }
    // Clip the source rectangle to both bitmaps, moving the destination with it.
    if (nSrcX < 0) {
        // With nSrcX = -3, nX = 10 and nWidth = 20, this gives nX = 13, nWidth = 17 and nSrcX = 0.
        nX -= nSrcX;
        nWidth += nSrcX;
        nSrcX = 0;
    }
    if (nSrcY < 0) {
        nY -= nSrcY;
        nHeight += nSrcY;
        nSrcY = 0;
    }
    // The source clip above only raises nX, and this one only raises nSrcX, so neither is negative
    // afterwards.
    if (nX < 0) {
        nSrcX -= nX;
        nWidth += nX;
        nX = 0;
    }
    if (nY < 0) {
        nSrcY -= nY;
        nHeight += nY;
        nY = 0;
    }
    nWidth = std::min({nWidth, pSrc->m_nWidth - nSrcX, pDest->m_nWidth - nX});
    nHeight = std::min({nHeight, pSrc->m_nHeight - nSrcY, pDest->m_nHeight - nY});
    // A rectangle clipped away entirely counts as success.
    if (nWidth <= 0 || nHeight <= 0) {
        return true;
    }
    for (int y = 0; y < nHeight; ++y) {
        // Each side finds its row through RowOf, so bitmaps of different row order still copy
        // upright.
        std::memmove(RowOf(*pDest, nY + y) + static_cast<size_t>(nX) * 4,
                     RowOf(*pSrc, nSrcY + y) + static_cast<size_t>(nSrcX) * 4, static_cast<size_t>(nWidth) * 4);
    }
    return true;
}

} // namespace plat
