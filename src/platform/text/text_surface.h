// GDI-shaped text drawing: fonts by face, height and weight, memory device contexts with a 32-bit DIB
// section, text colour and background mode, and the UTF-16 measure and draw calls (FreeType + fontconfig).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

using COLORREF = uint32_t; // 0x00BBGGRR, as GDI
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

struct SIZE {
    int32_t cx;
    int32_t cy;
};

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight; // negative: rows run top-down
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    uint32_t bmiColors[1];
};

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Font creation values (GDI's numbers).
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr uint32_t ANSI_CHARSET = 0;
constexpr uint32_t DEFAULT_CHARSET = 1;
constexpr uint32_t GB2312_CHARSET = 134;
constexpr uint32_t CHINESEBIG5_CHARSET = 136;
constexpr uint32_t OUT_DEFAULT_PRECIS = 0;
constexpr uint32_t OUT_TT_PRECIS = 4;
constexpr uint32_t CLIP_DEFAULT_PRECIS = 0;
constexpr uint32_t DEFAULT_QUALITY = 0;
constexpr uint32_t NONANTIALIASED_QUALITY = 3;
constexpr uint32_t ANTIALIASED_QUALITY = 4;
constexpr uint32_t CLEARTYPE_QUALITY = 5;
constexpr uint32_t DEFAULT_PITCH = 0;
constexpr uint32_t FIXED_PITCH = 1;
constexpr uint32_t VARIABLE_PITCH = 2;

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;

namespace text {
class FontInstance;
}
class TextDC;

// GDI object handles. Every object is deleted by its owner with DeleteObject / DeleteDC; the game only
// passes the handles around.
class GdiObject {
public:
    enum class Kind { Font, Bitmap };
    virtual ~GdiObject() = default;
    virtual Kind GetKind() const = 0;
    // Contexts that have this object selected; deleting the object deselects it there first.
    std::vector<TextDC*> m_vSelectedIn;
};

// What a font was made with: the face as given (UTF-8), the height and weight asked for, the quality.
struct FontRequest {
    std::string strFaceUtf8;
    int nHeight = 0;
    int nWeight = 0;
    uint32_t dwQuality = 0;
};

class TextFont final : public GdiObject {
public:
    TextFont();
    ~TextFont() override;
    Kind GetKind() const override { return Kind::Font; }
    std::unique_ptr<text::FontInstance> m_pInstance;
    FontRequest m_request;
};

class TextBitmap final : public GdiObject {
public:
    Kind GetKind() const override { return Kind::Bitmap; }
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    bool m_bTopDown = true;
    std::unique_ptr<uint8_t[]> m_pPixels;
};

using HGDIOBJ = GdiObject*;
using HFONT = TextFont*;
using HBITMAP = TextBitmap*;
using HDC = TextDC*;

// nHeight > 0: cell height (ascent + descent) in pixels; < 0: character (em) height; 0: a default height.
// The face is a code page 936 byte string, as the game keeps it; Windows face names map to installed fonts.
HFONT CreateFontA(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, uint32_t bItalic,
                  uint32_t bUnderline, uint32_t bStrikeOut, uint32_t dwCharSet, uint32_t dwOutPrecision,
                  uint32_t dwClipPrecision, uint32_t dwQuality, uint32_t dwPitchAndFamily, const char* szFace);
// The same with a UTF-8 face name.
HFONT CreateFontUtf8(int nHeight, int nWeight, const char* szFaceUtf8, uint32_t dwQuality = ANTIALIASED_QUALITY);
bool DeleteObject(HGDIOBJ hObject);

// A memory device context; hCompatible is ignored (there is no screen).
HDC CreateCompatibleDC(HDC hCompatible);
bool DeleteDC(HDC hDC);
// 32 bits per pixel, BI_RGB only; *ppvBits receives the pixels (BGRA bytes, 4 a pixel, rows of width x 4).
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pInfo, uint32_t uUsage, void** ppvBits, void* hSection,
                         uint32_t dwOffset);
// Selects a font or bitmap; returns the previously selected object of that kind (null when none).
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
COLORREF SetTextColor(HDC hDC, COLORREF crColour);
COLORREF SetBkColor(HDC hDC, COLORREF crColour);
int SetBkMode(HDC hDC, int nMode);

// Width of the text (sum of advances) and the font's cell height.
bool GetTextExtentPoint32W(HDC hDC, const char16_t* pText, int nCount, SIZE* pSize);
// Draws with (x, y) the top-left corner of the text cell: opaque mode fills the cell with the background
// colour first, transparent mode blends the anti-aliased glyphs over the pixels. Clipped to the bitmap.
// Touched pixels get the alpha byte 0, as GDI leaves it.
bool TextOutW(HDC hDC, int nX, int nY, const char16_t* pText, int nCount);
// The same two calls over UTF-32 code points.
bool GetTextExtentUtf32(HDC hDC, const char32_t* pText, int nCount, SIZE* pSize);
bool TextOutUtf32(HDC hDC, int nX, int nY, const char32_t* pText, int nCount);

// Ascent and descent of the selected font in pixels.
struct TextMetrics {
    int32_t nHeight;
    int32_t nAscent;
    int32_t nDescent;
};
bool GetTextMetricsOf(HDC hDC, TextMetrics* pMetrics);

// The installed family a face name maps to (UTF-8), for diagnostics and tests; "" when none is installed.
const char* GetMappedFontFamily(HFONT hFont);

// CreateFontA with a UTF-16 face name.
HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, uint32_t bItalic,
                  uint32_t bUnderline, uint32_t bStrikeOut, uint32_t dwCharSet, uint32_t dwOutPrecision,
                  uint32_t dwClipPrecision, uint32_t dwQuality, uint32_t dwPitchAndFamily, const char16_t* szFace);
// Drawing here is immediate, so there is never a batch to flush: always true.
bool GdiFlush();
// False for a null font.
bool GetFontRequest(HFONT hFont, FontRequest* pRequest);

// GetCurrentObject's kinds (GDI's values).
constexpr uint32_t OBJ_FONT = 6;
constexpr uint32_t OBJ_BITMAP = 7;
// The font or bitmap selected into the context; null when none is.
HGDIOBJ GetCurrentObject(HDC hDC, uint32_t uType);

} // namespace plat
