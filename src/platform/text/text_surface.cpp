// GDI-shaped fonts, memory device contexts and 32-bit DIB sections over the font engine.
#include "platform/text/text_surface.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cp936.h"
#include "platform/text/font_engine.h"

namespace plat {

TextFont::TextFont() = default;
TextFont::~TextFont() = default;

namespace {
// Rows are stored without padding, four bytes per pixel. In a bottom-up bitmap of height 10, y = 0
// is stored row 9. There is no range check, so callers must clip first.
uint8_t* PixelAt(TextBitmap& rBitmap, int32_t x, int32_t y) {
    int32_t nRow = rBitmap.m_bTopDown ? y : (rBitmap.m_nHeight - 1 - y);
    return rBitmap.m_pPixels.get() + (static_cast<size_t>(nRow) * static_cast<size_t>(rBitmap.m_nWidth) + x) * 4;
}
} // namespace

// A selection is recorded twice: here as a pointer and in the object's m_vSelectedIn. Both must
// change together, because DeleteObject finds the contexts to clear through that list.
class TextDC {
public:
    // Only unlinks the selected objects; they are not deleted and remain the caller's to release.
    ~TextDC() {
        Deselect(m_pFont);
        Deselect(m_pBitmap);
    }
    // Takes the pointer by value, so passing m_pFont or m_pBitmap itself works even though that
    // member is cleared here.
    void Deselect(GdiObject* pObject) {
        if (pObject == nullptr) {
            return;
        }
        auto& v = pObject->m_vSelectedIn;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (pObject == m_pFont) {
            m_pFont = nullptr;
        }
        if (pObject == m_pBitmap) {
            m_pBitmap = nullptr;
        }
    }

    TextFont* m_pFont = nullptr;
    TextBitmap* m_pBitmap = nullptr;
    COLORREF m_crText = 0x000000; // GDI's defaults: black text
    COLORREF m_crBack = 0xFFFFFF; // on white
    int m_nBkMode = OPAQUE;
};

namespace {

// A context without a selected font measures and draws with this one, as GDI's stock font.
text::FontInstance& StockFont() {
    // Built on first use and never destroyed, so it remains usable during shutdown.
    static text::FontInstance* pStock = text::CreateFontInstance("Tahoma", 16, FW_NORMAL, false).release();
    return *pStock;
}

// hDC must not be null. The reference is good only until the selected font is deleted.
text::FontInstance& FontOf(HDC hDC) {
    if (hDC->m_pFont != nullptr && hDC->m_pFont->m_pInstance != nullptr) {
        return *hDC->m_pFont->m_pInstance;
    }
    return StockFont();
}

// Joins surrogate pairs and turns each unpaired surrogate into U+FFFD, so the result is never
// longer than the input. nCount must not be negative, as it is cast to size_t for the reservation.
std::u32string DecodeUtf16(const char16_t* pText, int nCount) {
    std::u32string str;
    str.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        char32_t c = pText[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < nCount && pText[i + 1] >= 0xDC00 && pText[i + 1] <= 0xDFFF) {
            // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (pText[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        str.push_back(c);
    }
    return str;
}

// Coverage 0 keeps byDst and 255 gives bySrc exactly. Adding 127 rounds to nearest: 200 blended
// towards 0 at coverage 128 is (25400 + 127) / 255 = 100.
uint8_t Blend(uint8_t byDst, uint8_t bySrc, uint32_t uCoverage) {
    return static_cast<uint8_t>((byDst * (255 - uCoverage) + bySrc * uCoverage + 127) / 255);
}

// The right and bottom edges are exclusive. Clipping may leave nX1 below nX0 or nY1 below nY0, in
// which case nothing is drawn.
void FillRect(TextBitmap& rBitmap, int32_t nX0, int32_t nY0, int32_t nX1, int32_t nY1, COLORREF cr) {
    nX0 = std::max(nX0, 0);
    nY0 = std::max(nY0, 0);
    nX1 = std::min(nX1, rBitmap.m_nWidth);
    nY1 = std::min(nY1, rBitmap.m_nHeight);
    for (int32_t y = nY0; y < nY1; ++y) {
        for (int32_t x = nX0; x < nX1; ++x) {
            uint8_t* p = PixelAt(rBitmap, x, y);
            // A COLORREF holds red in its lowest byte, while the bitmap stores blue first:
            // 0x0000FF (red) is written as 00 00 FF 00.
            p[0] = static_cast<uint8_t>(cr >> 16);
            p[1] = static_cast<uint8_t>(cr >> 8);
            p[2] = static_cast<uint8_t>(cr);
            p[3] = 0;
        }
    }
}

// nPenX and nBaseline give the pen position in bitmap coordinates. Parts of the glyph outside the
// bitmap are skipped pixel by pixel, so text may start or end beyond any edge.
void DrawGlyph(TextBitmap& rBitmap, const text::Glyph& rGlyph, int32_t nPenX, int32_t nBaseline, COLORREF cr) {
    const uint8_t byR = static_cast<uint8_t>(cr), byG = static_cast<uint8_t>(cr >> 8),
                  byB = static_cast<uint8_t>(cr >> 16);
    for (int32_t gy = 0; gy < rGlyph.nRows; ++gy) {
        // nTop counts upwards from the baseline while y grows downwards: with baseline 20 and nTop
        // 12, the first row lands on y = 8.
        int32_t y = nBaseline - rGlyph.nTop + gy;
        if (y < 0 || y >= rBitmap.m_nHeight) {
            continue;
        }
        for (int32_t gx = 0; gx < rGlyph.nWidth; ++gx) {
            int32_t x = nPenX + rGlyph.nLeft + gx;
            if (x < 0 || x >= rBitmap.m_nWidth) {
                continue;
            }
            uint32_t uCoverage = rGlyph.vCoverage[static_cast<size_t>(gy) * rGlyph.nWidth + gx];
            // Untouched pixels keep all four bytes, including the fourth, which is set to 0
            // wherever the glyph has ink.
            if (uCoverage == 0) {
                continue;
            }
            uint8_t* p = PixelAt(rBitmap, x, y);
            p[0] = Blend(p[0], byB, uCoverage);
            p[1] = Blend(p[1], byG, uCoverage);
            p[2] = Blend(p[2], byR, uCoverage);
            p[3] = 0;
        }
    }
}

// Adds up advances in 64 bits and caps the sum at INT32_MAX. Measuring rasterises glyphs not yet
// cached, so drawing the same text afterwards finds them ready.
int32_t MeasureWidth(text::FontInstance& rFont, const char32_t* pText, int nCount) {
    int64_t nWidth = 0;
    for (int i = 0; i < nCount; ++i) {
        nWidth += rFont.GetGlyph(pText[i]).nAdvance;
    }
    return static_cast<int32_t>(std::min<int64_t>(nWidth, INT32_MAX));
}

// Only NONANTIALIASED_QUALITY turns smoothing off. The request is stored as passed, so a height of
// 0 stays 0 there although the engine uses its default. The caller releases the font with
// DeleteObject.
HFONT MakeFont(const std::string& strFaceUtf8, int nHeight, int nWeight, uint32_t dwQuality) {
    auto pFont = std::make_unique<TextFont>();
    pFont->m_pInstance = text::CreateFontInstance(strFaceUtf8, nHeight, nWeight, dwQuality == NONANTIALIASED_QUALITY);
    pFont->m_request = FontRequest{strFaceUtf8, nHeight, nWeight, dwQuality};
    return pFont.release();
}

} // namespace

// Only height, weight, quality and face name have an effect. The name is converted from code page
// 936 because the engine works in UTF-8.
HFONT CreateFontA(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, uint32_t bItalic,
                  uint32_t bUnderline, uint32_t bStrikeOut, uint32_t dwCharSet, uint32_t dwOutPrecision,
                  uint32_t dwClipPrecision, uint32_t dwQuality, uint32_t dwPitchAndFamily, const char* szFace) {
    std::string strFace = szFace != nullptr ? Cp936ToUtf8(szFace) : std::string();
    return MakeFont(strFace, nHeight, nWeight, dwQuality);
}

HFONT CreateFontUtf8(int nHeight, int nWeight, const char* szFaceUtf8, uint32_t dwQuality) {
    return MakeFont(szFaceUtf8 != nullptr ? szFaceUtf8 : "", nHeight, nWeight, dwQuality);
}

bool DeleteObject(HGDIOBJ hObject) {
    if (hObject == nullptr) {
        return false;
    }
    // Deleting a selected object deselects it, so no context keeps a dangling pointer.
    std::vector<TextDC*> vContexts = hObject->m_vSelectedIn;
    // Runs over a copy because Deselect erases entries from the object's own list. Afterwards
    // these contexts use the stock font, or have no bitmap to draw on.
    for (TextDC* pDC : vContexts) {
        pDC->Deselect(hObject);
    }
    delete hObject;
    return true;
}

// hCompatible is not used. The new context has neither font nor bitmap selected, so text output
// draws nothing until a bitmap is selected.
HDC CreateCompatibleDC(HDC hCompatible) {
    return new TextDC();
}

bool DeleteDC(HDC hDC) {
    if (hDC == nullptr) {
        return false;
    }
    delete hDC;
    return true;
}

// The pixels belong to the bitmap, so the pointer in *ppvBits ends with DeleteObject. Drawing
// writes straight into that memory. hDC and dwOffset have no effect.
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pInfo, uint32_t uUsage, void** ppvBits, void* hSection,
                         uint32_t dwOffset) {
    if (ppvBits != nullptr) {
        *ppvBits = nullptr;
    }
    if (pInfo == nullptr || uUsage != DIB_RGB_COLORS || hSection != nullptr) {
        return nullptr;
    }
    const BITMAPINFOHEADER& rHeader = pInfo->bmiHeader;
    constexpr int32_t kMaxSide = 16384;
    // A negative biHeight means that the top row is stored first; its magnitude is the number of
    // rows.
    int32_t nHeight = rHeader.biHeight < 0 ? -rHeader.biHeight : rHeader.biHeight;
    // Accepting 32-bit pixels only is what lets PixelAt use width * 4 as the row size. The side
    // limit caps one bitmap at 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (rHeader.biSize < sizeof(BITMAPINFOHEADER) || rHeader.biPlanes != 1 || rHeader.biBitCount != 32 ||
        rHeader.biCompression != BI_RGB || rHeader.biWidth <= 0 || rHeader.biWidth > kMaxSide || nHeight <= 0 ||
        nHeight > kMaxSide) {
        return nullptr;
    }
    auto pBitmap = std::make_unique<TextBitmap>();
    pBitmap->m_nWidth = rHeader.biWidth;
    pBitmap->m_nHeight = nHeight;
    pBitmap->m_bTopDown = rHeader.biHeight < 0;
    // make_unique zeroes the array, so a new bitmap starts black with a fourth byte of 0.
    pBitmap->m_pPixels = std::make_unique<uint8_t[]>(static_cast<size_t>(rHeader.biWidth) * nHeight * 4);
    if (ppvBits != nullptr) {
        *ppvBits = pBitmap->m_pPixels.get();
    }
    return pBitmap.release();
}

// Returns the previous object of the same kind, or null if there was none. Passing that null back
// changes nothing, so the current object then stays selected.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    if (hDC == nullptr || hObject == nullptr) {
        return nullptr;
    }
    GdiObject* pPrevious = nullptr;
    if (hObject->GetKind() == GdiObject::Kind::Font) {
        pPrevious = hDC->m_pFont;
        // Unlinking the old object first also covers selecting the same one again: its entry is
        // removed here and added once below, so the list holds no duplicates.
        hDC->Deselect(pPrevious);
        hDC->m_pFont = static_cast<TextFont*>(hObject);
    } else {
        pPrevious = hDC->m_pBitmap;
        hDC->Deselect(pPrevious);
        hDC->m_pBitmap = static_cast<TextBitmap*>(hObject);
    }
    hObject->m_vSelectedIn.push_back(hDC);
    return pPrevious;
}

COLORREF SetTextColor(HDC hDC, COLORREF crColour) {
    if (hDC == nullptr) {
        return 0xFFFFFFFF;
    }
    COLORREF crOld = hDC->m_crText;
    // Stored colours keep 24 bits, so the 0xFFFFFFFF returned for a null context can never be
    // mistaken for an earlier colour.
    hDC->m_crText = crColour & 0xFFFFFF;
    return crOld;
}

COLORREF SetBkColor(HDC hDC, COLORREF crColour) {
    if (hDC == nullptr) {
        return 0xFFFFFFFF;
    }
    COLORREF crOld = hDC->m_crBack;
    hDC->m_crBack = crColour & 0xFFFFFF;
    return crOld;
}

int SetBkMode(HDC hDC, int nMode) {
    if (hDC == nullptr || (nMode != OPAQUE && nMode != TRANSPARENT)) {
        return 0;
    }
    int nOld = hDC->m_nBkMode;
    hDC->m_nBkMode = nMode;
    return nOld;
}

// The height is the font's full line height, whatever the text, so an empty string measures 0 wide
// but still one line high.
bool GetTextExtentUtf32(HDC hDC, const char32_t* pText, int nCount, SIZE* pSize) {
    if (hDC == nullptr || pSize == nullptr || nCount < 0 || (pText == nullptr && nCount > 0)) {
        return false;
    }
    text::FontInstance& rFont = FontOf(hDC);
    pSize->cx = MeasureWidth(rFont, pText, nCount);
    pSize->cy = rFont.GetAscent() + rFont.GetDescent();
    return true;
}

// nX and nY are the top left corner of the text cell, not the baseline.
bool TextOutUtf32(HDC hDC, int nX, int nY, const char32_t* pText, int nCount) {
    if (hDC == nullptr || nCount < 0 || (pText == nullptr && nCount > 0)) {
        return false;
    }
    if (hDC->m_pBitmap == nullptr || nCount == 0) {
        return true; // nothing to draw on, as a memory context with its initial 1x1 bitmap
    }
    text::FontInstance& rFont = FontOf(hDC);
    TextBitmap& rBitmap = *hDC->m_pBitmap;
    // The whole background is filled before any glyph is drawn. Filling cell by cell would cut off
    // glyph parts that reach into the next cell.
    if (hDC->m_nBkMode == OPAQUE) {
        int32_t nWidth = MeasureWidth(rFont, pText, nCount);
        FillRect(rBitmap, nX, nY, nX + nWidth, nY + rFont.GetAscent() + rFont.GetDescent(), hDC->m_crBack);
    }
    int32_t nPen = nX;
    // The ascent leads from the top of the cell to the baseline: nY = 10 with ascent 15 puts it at
    // 25.
    const int32_t nBaseline = nY + rFont.GetAscent();
    for (int i = 0; i < nCount; ++i) {
        const text::Glyph& rGlyph = rFont.GetGlyph(pText[i]);
        DrawGlyph(rBitmap, rGlyph, nPen, nBaseline, hDC->m_crText);
        nPen += rGlyph.nAdvance;
    }
    return true;
}

bool GetTextExtentPoint32W(HDC hDC, const char16_t* pText, int nCount, SIZE* pSize) {
    // These checks must come before DecodeUtf16, which reads pText and reserves nCount elements.
    // The context and pSize are checked by the UTF-32 function.
    if (nCount < 0 || (pText == nullptr && nCount > 0)) {
        return false;
    }
    std::u32string str = DecodeUtf16(pText, nCount);
    return GetTextExtentUtf32(hDC, str.data(), static_cast<int>(str.size()), pSize);
}

bool TextOutW(HDC hDC, int nX, int nY, const char16_t* pText, int nCount) {
    if (nCount < 0 || (pText == nullptr && nCount > 0)) {
        return false;
    }
    std::u32string str = DecodeUtf16(pText, nCount);
    // The decoded length is passed on, not nCount, because a surrogate pair shrinks to one code
    // point.
    return TextOutUtf32(hDC, nX, nY, str.data(), static_cast<int>(str.size()));
}

bool GetTextMetricsOf(HDC hDC, TextMetrics* pMetrics) {
    if (hDC == nullptr || pMetrics == nullptr) {
        return false;
    }
    text::FontInstance& rFont = FontOf(hDC);
    pMetrics->nAscent = rFont.GetAscent();
    pMetrics->nDescent = rFont.GetDescent();
    pMetrics->nHeight = pMetrics->nAscent + pMetrics->nDescent;
    return true;
}

// Gives the family that fontconfig matched for the first face, which may differ from the requested
// name. The text lives inside the font, so the pointer must not be used after DeleteObject.
const char* GetMappedFontFamily(HFONT hFont) {
    if (hFont == nullptr || hFont->m_pInstance == nullptr) {
        return "";
    }
    return hFont->m_pInstance->GetFamily().c_str();
}

HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, uint32_t bItalic,
                  uint32_t bUnderline, uint32_t bStrikeOut, uint32_t dwCharSet, uint32_t dwOutPrecision,
                  uint32_t dwClipPrecision, uint32_t dwQuality, uint32_t dwPitchAndFamily, const char16_t* szFace) {
    std::string strFace;
    if (szFace != nullptr) {
        int nCount = 0;
        while (szFace[nCount] != 0) {
            ++nCount;
        }
        // Encodes the name as UTF-8. DecodeUtf16 has already replaced stray surrogates, so none
        // reach the three-byte branch.
        for (char32_t c : DecodeUtf16(szFace, nCount)) {
            if (c < 0x80) {
                strFace.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                strFace.push_back(static_cast<char>(0xC0 | (c >> 6)));
                strFace.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                // U+5B8B becomes E5 AE 8B, the same bytes with which its entry in the engine's
                // face table begins.
                strFace.push_back(static_cast<char>(0xE0 | (c >> 12)));
                strFace.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                strFace.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                strFace.push_back(static_cast<char>(0xF0 | (c >> 18)));
                strFace.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                strFace.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                strFace.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
    }
    return MakeFont(strFace, nHeight, nWeight, dwQuality);
}

// Text output writes to the pixels at once, so there is nothing queued to wait for.
bool GdiFlush() {
    return true;
}

bool GetFontRequest(HFONT hFont, FontRequest* pRequest) {
    if (hFont == nullptr || pRequest == nullptr) {
        return false;
    }
    *pRequest = hFont->m_request;
    return true;
}

// Returns null when nothing is selected, even though text is then measured and drawn with the
// stock font. Other object types give null too.
HGDIOBJ GetCurrentObject(HDC hDC, uint32_t uType) {
    if (hDC == nullptr) {
        return nullptr;
    }
    if (uType == OBJ_FONT) {
        return hDC->m_pFont;
    }
    if (uType == OBJ_BITMAP) {
        return hDC->m_pBitmap;
    }
    return nullptr;
}

} // namespace plat
