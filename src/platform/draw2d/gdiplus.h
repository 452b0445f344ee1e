// A GDI+-shaped 2D layer on cairo and Pango: start-up, colours and rectangles, bitmaps (32-bit,
// premultiplied underneath, decoded with the graphics layer's JPEG/PNG/BMP readers), graphics on a
// bitmap or a memory device context, solid and linear-gradient brushes, pens, paths with arcs,
// clipping, scaled pictures, fonts by family (Windows faces mapped to installed ones, Chinese glyphs
// found by fallback), string formats with wrapping, ellipsis trimming and alignment, and measuring.
//
// Coordinates address pixel edges, as GDI+'s PixelOffsetModeHalf does: the rectangle (0, 0, 10, 10)
// covers pixels 0..9 exactly, with or without smoothing, and a 1-pixel pen on a whole coordinate
// straddles two pixels (add 0.5 for a crisp line). Text starts at the layout rectangle's left edge
// (no GDI+ em/6 padding). Gradients interpolate premultiplied colours; for opaque ends that is GDI+'s
// result.
#pragma once
#include "platform/gfx/win32_basics.h"
#include "platform/text/text_surface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

using WCHAR = char16_t;
using ULONG_PTR = uintptr_t;

// A read-only stream over bytes in memory (SHCreateMemStream's result): the stream keeps its own copy.
// Release drops one reference and frees the stream with the last one.
class IStream {
public:
    explicit IStream(std::vector<uint8_t> vBytes);
    ULONG AddRef();
    ULONG Release();
    const std::vector<uint8_t>& Bytes() const { return m_vBytes; }

private:
    ~IStream() = default;
    std::vector<uint8_t> m_vBytes;
    ULONG m_uRefs = 1;
};
// Null for a null pointer with a non-zero size.
IStream* SHCreateMemStream(const BYTE* pInit, UINT cbInit);

namespace Gdiplus {

using REAL = float;
using ARGB = uint32_t;
using PixelFormat = int32_t;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
};

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
// Version 1 only; *pToken gets a non-zero token. Objects work without a start-up as well (nothing needs
// starting here), but every start-up must be matched by a shutdown with its token.
Status GdiplusStartup(ULONG_PTR* pToken, const GdiplusStartupInput* pInput, void* pOutput);
void GdiplusShutdown(ULONG_PTR uToken);
// How many start-ups are not shut down yet (tests).
int GdiplusStartupCount();

// Pixel formats (GDI+'s values). Every bitmap is kept 32-bit premultiplied; the format says how pixels
// read back (GetPixel) and whether alpha counts.
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

class Color {
public:
    Color() = default;
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    explicit Color(ARGB argb) : m_argb(argb) {}
    BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
        return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
    }

private:
    ARGB m_argb = 0xFF000000u;
};

struct PointF {
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    REAL X = 0;
    REAL Y = 0;
};

struct SizeF {
    SizeF() = default;
    SizeF(REAL w, REAL h) : Width(w), Height(h) {}
    REAL Width = 0;
    REAL Height = 0;
};

struct RectF {
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    bool Contains(REAL x, REAL y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
};

struct Rect {
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    SmoothingModeAntiAlias8x4 = 4,
    SmoothingModeAntiAlias8x8 = 5,
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

// Accepted and kept; pixels are always addressed by their edges (see the top of this file).
enum PixelOffsetMode {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4,
};

enum CompositingMode {
    CompositingModeSourceOver = 0,
    CompositingModeSourceCopy = 1,
};

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};

// Outside its rectangle a gradient repeats (Tile, GDI+'s default), mirrors (TileFlip*) or keeps its end
// colours (Clamp).
enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

enum FillMode {
    FillModeAlternate = 0,
    FillModeWinding = 1,
};

enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

// Font sizes: UnitPixel and UnitWorld are pixels; UnitPoint is 1/72 inch at 96 pixels an inch.
enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

enum StringAlignment {
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2,
};

enum StringTrimming {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5,
};

enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x00000001,
    StringFormatFlagsDirectionVertical = 0x00000002,
    StringFormatFlagsNoFitBlackBox = 0x00000004,
    StringFormatFlagsDisplayFormatControl = 0x00000020,
    StringFormatFlagsNoFontFallback = 0x00000400,
    StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
    StringFormatFlagsNoWrap = 0x00001000,
    StringFormatFlagsLineLimit = 0x00002000,
    StringFormatFlagsNoClip = 0x00004000,
};

class Graphics;
struct BitmapData;
struct BrushData;
struct PathOp;
struct FontData;

// A picture: width x height pixels, 32-bit premultiplied ARGB underneath (cairo's image format).
class Image {
public:
    virtual ~Image();
    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const;
    Status GetLastStatus() const { return m_eStatus; }

    // Platform side (presenting, tests): the premultiplied pixels, rows of GetStride() bytes, top row
    // first, each pixel 0xAARRGGBB in native byte order. Null for a bitmap that failed.
    const uint8_t* GetBits() const;
    uint8_t* GetBits();
    int GetStride() const;
    // Call after writing through GetBits(), before drawing the picture again.
    void MarkDirty();

protected:
    Image();
    std::unique_ptr<BitmapData> m_pData;
    Status m_eStatus = Ok;
    friend class Graphics;
};

class Bitmap : public Image {
public:
    // A new picture of transparent black (opaque black for the RGB formats). Sides from 1 to 16384.
    Bitmap(INT nWidth, INT nHeight, PixelFormat eFormat = PixelFormat32bppARGB);
    // Decodes a JPEG, PNG or BMP stream (with the graphics layer's decoders); GetLastStatus tells
    // UnknownImageFormat for anything else, broken or truncated.
    explicit Bitmap(IStream* pStream, BOOL bUseEmbeddedColorManagement = FALSE);
    // The same on bytes in memory.
    Bitmap(const uint8_t* pData, size_t uSize);
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // New objects the caller deletes; they may hold a failed status.
    static Bitmap* FromStream(IStream* pStream, BOOL bUseEmbeddedColorManagement = FALSE);

    // Straight (not premultiplied) colour of a pixel; InvalidParameter outside the picture.
    Status GetPixel(INT x, INT y, Color* pColor) const;
    Status SetPixel(INT x, INT y, const Color& color);
};

class Brush {
public:
    virtual ~Brush();
    Status GetLastStatus() const { return Ok; }

protected:
    Brush();
    std::unique_ptr<BrushData> m_pData;
    friend class Graphics;
    friend class Pen;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color);
    Status GetColor(Color* pColor) const;
    Status SetColor(const Color& color);
};

class LinearGradientBrush : public Brush {
public:
    // From the rectangle's start edge (colour 1) to its opposite edge (colour 2): left to right for
    // Horizontal, top to bottom for Vertical, corner to corner for the diagonals.
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode eMode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode eMode);
    // Colour 1 at point 1, colour 2 at point 2, changing along the line between them.
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    Status SetWrapMode(WrapMode eMode);
    WrapMode GetWrapMode() const;
};

class Pen {
public:
    explicit Pen(const Color& color, REAL fWidth = 1.0f);
    Pen(const Brush* pBrush, REAL fWidth = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    REAL GetWidth() const { return m_fWidth; }
    Status SetWidth(REAL fWidth);
    Status SetColor(const Color& color);
    Status GetLastStatus() const { return Ok; }

private:
    std::unique_ptr<BrushData> m_pBrush;
    REAL m_fWidth = 1.0f;
    friend class Graphics;
};

// Figures of lines and arcs. An arc or line joins the figure's last point with a straight line, as in
// GDI+; CloseFigure closes the figure and the next shape starts a new one.
class GraphicsPath {
public:
    explicit GraphicsPath(FillMode eFillMode = FillModeAlternate);
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    // An arc of the ellipse in the rectangle, from fStartAngle sweeping fSweepAngle degrees; angles run
    // clockwise on the screen from the positive x axis.
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL fStartAngle, REAL fSweepAngle);
    Status AddArc(const RectF& rect, REAL fStartAngle, REAL fSweepAngle);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    // Closed figures of their own.
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status Reset();
    Status SetFillMode(FillMode eFillMode);
    FillMode GetFillMode() const { return m_eFillMode; }
    // The smallest rectangle around every point of the path (RectF() for an empty path).
    Status GetBounds(RectF* pBounds) const;
    INT GetPointCount() const;
    Status GetLastStatus() const { return Ok; }

private:
    std::vector<PathOp> m_vOps;
    FillMode m_eFillMode;
    friend class Graphics;
};

// A family name as the program names it ("Segoe UI", "Microsoft YaHei", ...): Windows faces map to
// the installed families of the text layer; other names are looked up as they stand.
class FontFamily {
public:
    FontFamily();
    explicit FontFamily(const WCHAR* szName, const void* pFontCollection = nullptr);
    // FontFamilyNotFound when neither the name nor its mapping is installed.
    Status GetLastStatus() const { return m_eStatus; }
    BOOL IsAvailable() const { return m_eStatus == Ok; }
    // The name as given, UTF-16.
    Status GetFamilyName(WCHAR* szName, INT nSize = 32) const;
    // The installed family that draws it (UTF-8), "" when none.
    const std::string& GetInstalledFamily() const { return m_strInstalled; }
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

private:
    std::u16string m_strName;
    std::string m_strInstalled;
    Status m_eStatus = Ok;
    friend class Font;
};

class Font {
public:
    // A family that is not installed falls back to the generic sans-serif family (status Ok), so text
    // always draws. Sizes are the em height in the unit (pixels by default in this layer's callers).
    Font(const WCHAR* szFamilyName, REAL fEmSize, INT nStyle = FontStyleRegular, Unit eUnit = UnitPoint,
         const void* pFontCollection = nullptr);
    Font(const FontFamily* pFamily, REAL fEmSize, INT nStyle = FontStyleRegular, Unit eUnit = UnitPoint);
    // The font a GDI font stands for (face, pixel height and weight; the context is not needed): a
    // negative height is the em height, a positive one the cell height. A null font gives the default
    // dialog font (Segoe UI, 12 pixels).
    Font(HDC hDC, HFONT hFont);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    REAL GetSize() const { return m_fEmSize; }
    INT GetStyle() const { return m_nStyle; }
    Unit GetUnit() const { return m_eUnit; }
    // The em height in pixels.
    REAL GetPixelSize() const;
    // The line spacing in pixels.
    REAL GetHeight(const Graphics* pGraphics) const;
    // The installed family that draws Latin text (UTF-8).
    const std::string& GetInstalledFamily() const;
    Status GetLastStatus() const { return m_eStatus; }
    BOOL IsAvailable() const { return m_eStatus == Ok; }

private:
    void Build(const std::string& strInstalledFamily);
    bool IsUnitInvalid() const;
    std::unique_ptr<FontData> m_pData;
    REAL m_fEmSize;
    INT m_nStyle;
    Unit m_eUnit;
    Status m_eStatus = Ok;
    friend class Graphics;
};

// How DrawString lays a text out in its rectangle. The default wraps at word boundaries (a word wider
// than the line is broken between characters) and clips to the rectangle; NoWrap keeps one line per
// paragraph, which an ellipsis trimming shortens to the width with "…".
class StringFormat {
public:
    explicit StringFormat(INT nFlags = 0, WORD wLanguage = 0);
    Status SetFormatFlags(INT nFlags);
    INT GetFormatFlags() const { return m_nFlags; }
    Status SetAlignment(StringAlignment eAlign);
    StringAlignment GetAlignment() const { return m_eAlign; }
    Status SetLineAlignment(StringAlignment eAlign);
    StringAlignment GetLineAlignment() const { return m_eLineAlign; }
    Status SetTrimming(StringTrimming eTrimming);
    StringTrimming GetTrimming() const { return m_eTrimming; }
    Status GetLastStatus() const { return Ok; }
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

private:
    INT m_nFlags;
    StringAlignment m_eAlign = StringAlignmentNear;
    StringAlignment m_eLineAlign = StringAlignmentNear;
    StringTrimming m_eTrimming = StringTrimmingCharacter;
};

struct GraphicsData;

class Graphics {
public:
    // Draws into the picture.
    explicit Graphics(Image* pImage);
    // Draws into the bitmap selected into a memory device context (a window's paint context included);
    // the context's pixels are opaque: alpha is not kept. WrongState without a selected bitmap.
    explicit Graphics(HDC hDC);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    static Graphics* FromImage(Image* pImage);
    static Graphics* FromHDC(HDC hDC);
    Status GetLastStatus() const { return m_eStatus; }

    Status SetSmoothingMode(SmoothingMode eMode);
    SmoothingMode GetSmoothingMode() const;
    Status SetTextRenderingHint(TextRenderingHint eHint);
    TextRenderingHint GetTextRenderingHint() const;
    Status SetInterpolationMode(InterpolationMode eMode);
    InterpolationMode GetInterpolationMode() const;
    Status SetPixelOffsetMode(PixelOffsetMode eMode);
    PixelOffsetMode GetPixelOffsetMode() const;
    Status SetCompositingMode(CompositingMode eMode);
    CompositingMode GetCompositingMode() const;

    Status Clear(const Color& color);
    Status FillRectangle(const Brush* pBrush, const RectF& rect);
    Status FillRectangle(const Brush* pBrush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* pBrush, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const Pen* pPen, const RectF& rect);
    Status DrawRectangle(const Pen* pPen, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* pBrush, REAL x, REAL y, REAL width, REAL height);
    Status FillPath(const Brush* pBrush, const GraphicsPath* pPath);
    Status DrawPath(const Pen* pPen, const GraphicsPath* pPath);
    Status DrawLine(const Pen* pPen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pPen, INT x1, INT y1, INT x2, INT y2);

    // The whole picture at (x, y), unscaled.
    Status DrawImage(Image* pImage, REAL x, REAL y);
    Status DrawImage(Image* pImage, INT x, INT y);
    // The whole picture scaled into the rectangle with the interpolation mode (the high-quality modes
    // filter with cairo's best filter; nearest neighbour copies pixels).
    Status DrawImage(Image* pImage, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* pImage, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* pImage, const RectF& rect);

    // nLength -1: up to the terminating zero. A null format is the default one.
    Status DrawString(const WCHAR* szText, INT nLength, const Font* pFont, const RectF& layoutRect,
                      const StringFormat* pFormat, const Brush* pBrush);
    // Unbounded, from the point (no wrapping).
    Status DrawString(const WCHAR* szText, INT nLength, const Font* pFont, const PointF& origin, const Brush* pBrush);
    Status DrawString(const WCHAR* szText, INT nLength, const Font* pFont, const PointF& origin,
                      const StringFormat* pFormat, const Brush* pBrush);
    // The rectangle the laid-out text takes inside the layout rectangle (a zero width or height is
    // unlimited): width up to the layout width, height the lines' height. pnCodepointsFitted and
    // pnLinesFilled may be null.
    Status MeasureString(const WCHAR* szText, INT nLength, const Font* pFont, const RectF& layoutRect,
                         const StringFormat* pFormat, RectF* pBoundingBox, INT* pnCodepointsFitted = nullptr,
                         INT* pnLinesFilled = nullptr) const;
    Status MeasureString(const WCHAR* szText, INT nLength, const Font* pFont, const PointF& origin,
                         const StringFormat* pFormat, RectF* pBoundingBox) const;

    // Drawing stays inside the rectangle (or path) until ResetClip. IntersectClip narrows it further.
    Status SetClip(const RectF& rect);
    Status SetClip(const Rect& rect);
    Status SetClip(const GraphicsPath* pPath);
    Status IntersectClip(const RectF& rect);
    Status ResetClip();
    Status TranslateTransform(REAL dx, REAL dy);
    Status ResetTransform();
    // Finishes pending drawing into the target (the destructor does it too).
    void Flush();

private:
    std::unique_ptr<GraphicsData> m_pData;
    Status m_eStatus = Ok;
};

} // namespace Gdiplus
} // namespace plat
