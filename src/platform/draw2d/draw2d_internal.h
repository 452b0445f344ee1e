// Inside the 2D layer: what its objects hold (cairo surfaces and patterns, recorded path figures, Pango
// font descriptions), UTF-16 to UTF-8 with the offsets Pango needs, and the font lookup.
#pragma once
#include "platform/draw2d/gdiplus.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace plat::Gdiplus {

struct BitmapData {
    cairo_surface_t* pSurface = nullptr; // owned reference
    PixelFormat eFormat = PixelFormat32bppARGB;
    ~BitmapData() {
        if (pSurface != nullptr) {
            cairo_surface_destroy(pSurface);
        }
    }
};

struct BrushData {
    enum class Kind { Solid, LinearGradient };
    Kind eKind = Kind::Solid;
    Color color1;
    Color color2;
    PointF ptStart; // gradient: colour 1 here
    PointF ptEnd;   // colour 2 here
    WrapMode eWrap = WrapModeTile;
    // A cairo source for this brush (a new reference).
    cairo_pattern_t* MakePattern() const;
};

struct PathOp {
    enum class Kind { Arc, Line, Rectangle, Ellipse, Close, Start };
    Kind eKind;
    REAL a[6];
};

struct FontData {
    PangoFontDescription* pDescription = nullptr;
    std::string strInstalled;
    bool bUnderline = false;
    bool bStrikeout = false;
    ~FontData() {
        if (pDescription != nullptr) {
            pango_font_description_free(pDescription);
        }
    }
};

struct GraphicsData {
    cairo_surface_t* pSurface = nullptr; // own reference
    cairo_t* cr = nullptr;
    PangoContext* pPango = nullptr; // made on the first text
    SmoothingMode eSmoothing = SmoothingModeDefault;
    TextRenderingHint eTextHint = TextRenderingHintSystemDefault;
    InterpolationMode eInterpolation = InterpolationModeDefault;
    PixelOffsetMode ePixelOffset = PixelOffsetModeDefault;
    CompositingMode eCompositing = CompositingModeSourceOver;
    ~GraphicsData();
    // The Pango context with the font options of the text rendering hint, current with cr's matrix.
    PangoContext* Pango();
};

// UTF-16 (lenient: lone surrogates become U+FFFD) to UTF-8; pvUnitOfByte, when given, gets for every
// UTF-8 byte offset (and the end) the UTF-16 index of the character it belongs to.
std::string Utf16ToUtf8ForLayout(const WCHAR* szText, INT nLength, std::vector<int>* pvUnitOfByte);
size_t Utf16Length(const WCHAR* szText);

// The installed family for a face name: the text layer's mapping of Windows faces, else the name
// itself when fontconfig has it; "" when neither.
std::string FindInstalledFamily(const std::string& strFaceUtf8);
// The generic sans-serif family and the family that has the Chinese glyphs.
const std::string& SansSerifFamily();
const std::string& ChineseFamily();

// The one font map of the layer (fonts found once, kept for the process; shared by every thread).
PangoFontMap* FontMap();

// Fills the cairo path of cr with the recorded figures.
void ReplayPath(cairo_t* cr, const std::vector<PathOp>& vOps);

} // namespace plat::Gdiplus
