// Fills, gradients, clipping, paths and pen strokes on image surfaces, with pixels worked out by hand:
// coordinates address pixel edges, so whole-pixel rectangles cover exactly their pixels.
#include "platform/draw2d/draw_test_util.h"
#include "platform/draw2d/gdi_bitmap.h"
#include "platform/draw2d/gdiplus.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;
using namespace plat::Gdiplus;
using qel_test::Near;
using qel_test::PixelOf;

TEST(Gdiplus, StartupWantsVersionOneAndMatchesEachShutdown) {
    // The count belongs to the whole process and may not be zero here, so the test compares
    // against its starting value.
    const int nBefore = GdiplusStartupCount();
    GdiplusStartupInput input;
    ULONG_PTR uToken = 0;
    ASSERT_EQ(GdiplusStartup(&uToken, &input, nullptr), Ok);
    EXPECT_NE(uToken, 0u);
    EXPECT_EQ(GdiplusStartupCount(), nBefore + 1);
    GdiplusShutdown(uToken);
    EXPECT_EQ(GdiplusStartupCount(), nBefore);

    input.GdiplusVersion = 2;
    // A non-zero start value makes it visible that a failed startup clears the token.
    uToken = 7;
    EXPECT_EQ(GdiplusStartup(&uToken, &input, nullptr), UnsupportedGdiplusVersion);
    EXPECT_EQ(uToken, 0u);
    // The version is still 2 here, so this also fixes the order of the checks: a missing token
    // pointer is reported before the unsupported version.
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
}

// One attempt to create a bitmap. uFirstPixel is read only in rows that expect Ok.
struct NewBitmapCase {
    const char* szName;
    INT nWidth;
    INT nHeight;
    PixelFormat eFormat;
    Status eStatus;
    ARGB uFirstPixel;
};

class NewBitmap : public testing::TestWithParam<NewBitmapCase> {};

TEST_P(NewBitmap, StartsClearOrFails) {
    const NewBitmapCase& c = GetParam();
    Bitmap bitmap(c.nWidth, c.nHeight, c.eFormat);
    // A wrong status ends the test here, since the checks below are chosen by the expected status
    // and would make no sense for the other outcome.
    ASSERT_EQ(bitmap.GetLastStatus(), c.eStatus);
    if (c.eStatus == Ok) {
        EXPECT_EQ(bitmap.GetWidth(), static_cast<UINT>(c.nWidth));
        EXPECT_EQ(bitmap.GetHeight(), static_cast<UINT>(c.nHeight));
        EXPECT_EQ(PixelOf(bitmap, 0, 0), c.uFirstPixel);
        // Rows are tightly packed at four bytes per pixel in these formats, so a width of 4 gives
        // a stride of 16.
        EXPECT_EQ(bitmap.GetStride(), c.nWidth * 4);
    } else {
        // A failed bitmap reports no size and no pixels, not the size that was asked for.
        EXPECT_EQ(bitmap.GetWidth(), 0u);
        EXPECT_EQ(bitmap.GetBits(), nullptr);
        // Drawing on a failed picture fails instead of crashing.
        Graphics g(&bitmap);
        SolidBrush brush(Color(255, 1, 2, 3));
        EXPECT_EQ(g.FillRectangle(&brush, 0, 0, 4, 4), InvalidParameter);
    }
}

// The format without alpha starts as opaque black, the two with alpha as fully transparent. The
// 16385 x 1 case would need only about 64 KB, so it is refused for its width and not for its
// memory.
INSTANTIATE_TEST_SUITE_P(Formats, NewBitmap,
                         testing::Values(NewBitmapCase{"Premultiplied", 4, 3, PixelFormat32bppPARGB, Ok, 0x00000000},
                                         NewBitmapCase{"Straight", 4, 3, PixelFormat32bppARGB, Ok, 0x00000000},
                                         NewBitmapCase{"Rgb", 4, 3, PixelFormat32bppRGB, Ok, 0xFF000000},
                                         NewBitmapCase{"ZeroWidth", 0, 3, PixelFormat32bppPARGB, InvalidParameter, 0},
                                         NewBitmapCase{"Negative", 4, -1, PixelFormat32bppPARGB, InvalidParameter, 0},
                                         NewBitmapCase{"TooWide", 16385, 1, PixelFormat32bppPARGB, InvalidParameter, 0},
                                         NewBitmapCase{"UnknownFormat", 4, 4, 0x12345, InvalidParameter, 0}),
                         [](const testing::TestParamInfo<NewBitmapCase>& info) {
                             return std::string(info.param.szName);
                         });

struct FillCase {
    const char* szName;
    SmoothingMode eSmoothing;
};

class WholePixelFill : public testing::TestWithParam<FillCase> {};

// A rectangle on whole pixels covers exactly its pixels, smoothing or not.
TEST_P(WholePixelFill, CoversExactlyItsPixels) {
    Bitmap bitmap(10, 10, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    ASSERT_EQ(g.SetSmoothingMode(GetParam().eSmoothing), Ok);
    SolidBrush brush(Color(255, 200, 100, 50));
    ASSERT_EQ(g.FillRectangle(&brush, 2, 3, 4, 5), Ok);
    g.Flush();
    // Every pixel of the bitmap is compared, so a fill that is shifted or bleeds by one pixel is
    // caught as well as one that is too small.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The far edges are exclusive: 2 + 4 = 6 and 3 + 5 = 8, so columns 2 to 5 and rows 3
            // to 7 are filled.
            const bool bInside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(PixelOf(bitmap, x, y), bInside ? 0xFFC86432u : 0u) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Smoothing, WholePixelFill,
                         testing::Values(FillCase{"None", SmoothingModeNone},
                                         FillCase{"AntiAlias", SmoothingModeAntiAlias},
                                         FillCase{"Default", SmoothingModeDefault}),
                         [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.szName); });

TEST(Gdiplus, HalfPixelEdgeIsHalfCoveredWithSmoothing) {
    Bitmap bitmap(4, 1, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush brush(Color(255, 255, 255, 255));
    // The rectangle runs from x = 0.5 to 2.5: half of pixel 0, the whole of pixel 1, half of pixel
    // 2 and nothing of pixel 3.
    g.FillRectangle(&brush, RectF(0.5f, 0, 2, 1));
    g.Flush();
    // Half coverage of opaque white gives an alpha of about 127.5. PixelOf returns straight
    // colours, so the channels stay at 0xFF and only alpha is halved; the tolerance takes up the
    // rounding.
    EXPECT_TRUE(Near(PixelOf(bitmap, 0, 0), 0x80FFFFFF, 2)) << std::hex << PixelOf(bitmap, 0, 0);
    EXPECT_EQ(PixelOf(bitmap, 1, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(Near(PixelOf(bitmap, 2, 0), 0x80FFFFFF, 2));
    EXPECT_EQ(PixelOf(bitmap, 3, 0), 0u);
}

// Half-transparent red over opaque blue: each channel is src * a + dst * (1 - a), a = 128 / 255.
TEST(Gdiplus, AlphaFillBlendsOverWhatIsThere) {
    Bitmap bitmap(2, 2, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.Clear(Color(255, 0, 0, 255));
    SolidBrush brush(Color(128, 255, 0, 0));
    g.FillRectangle(&brush, 0, 0, 1, 2);
    g.Flush();
    // Red becomes 255 * 128 / 255 = 128 (0x80) and blue 255 * 127 / 255 = 127 (0x7F). The result
    // stays opaque because the background was.
    EXPECT_TRUE(Near(PixelOf(bitmap, 0, 0), 0xFF80007F, 1)) << std::hex << PixelOf(bitmap, 0, 0);
    EXPECT_EQ(PixelOf(bitmap, 1, 0), 0xFF0000FFu);
}

TEST(Gdiplus, SourceCopyReplacesInsteadOfBlending) {
    // The bitmap needs an alpha channel here, because the expected result is a translucent pixel.
    Bitmap bitmap(1, 1, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    g.Clear(Color(255, 0, 0, 255));
    g.SetCompositingMode(CompositingModeSourceCopy);
    SolidBrush brush(Color(128, 255, 0, 0));
    g.FillRectangle(&brush, 0, 0, 1, 1);
    g.Flush();
    // Blending would leave an opaque mixture of red and blue, as in the test above. Source copy
    // stores the brush colour with its own alpha, and no blue remains.
    EXPECT_TRUE(Near(PixelOf(bitmap, 0, 0), 0x80FF0000, 1)) << std::hex << PixelOf(bitmap, 0, 0);
}

// Colour 1 at the top edge, colour 2 at the bottom edge: pixel row y (centre y + 0.5) of a height-10
// gradient from blue 0 to blue 200 gets 200 * (y + 0.5) / 10.
TEST(Gdiplus, VerticalGradientRunsFromTopEdgeToBottomEdge) {
    Bitmap bitmap(3, 10, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    // The brush rectangle equals the filled one, so the gradient runs through exactly once and the
    // wrap mode plays no part.
    LinearGradientBrush brush(RectF(0, 0, 3, 10), Color(255, 0, 0, 0), Color(255, 0, 0, 200),
                              LinearGradientModeVertical);
    g.FillRectangle(&brush, 0, 0, 3, 10);
    g.Flush();
    for (int y = 0; y < 10; ++y) {
        // The formula above in whole numbers, rounded to nearest: row 0 gives (200 + 10) / 20 =
        // 10, and row 9 gives (3800 + 10) / 20 = 190.
        const int nExpected = (200 * (2 * y + 1) + 10) / 20;
        EXPECT_NEAR(PixelOf(bitmap, 1, y) & 0xFF, nExpected, 1) << "row " << y;
        // A vertical gradient must not vary along a row, so the outer columns have to agree
        // exactly.
        EXPECT_EQ(PixelOf(bitmap, 0, y), PixelOf(bitmap, 2, y));
    }
}

TEST(Gdiplus, HorizontalGradientRunsLeftToRight) {
    Bitmap bitmap(4, 1, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    // Red falls from left to right, the reverse of the rising vertical test, so exchanged end
    // colours would be noticed.
    LinearGradientBrush brush(RectF(0, 0, 4, 1), Color(255, 255, 0, 0), Color(255, 0, 0, 0),
                              LinearGradientModeHorizontal);
    g.FillRectangle(&brush, 0, 0, 4, 1);
    g.Flush();
    // Red 255 * (1 - (x + 0.5) / 4): 223, 159, 96, 32.
    const int aExpected[] = {223, 159, 96, 32};
    for (int x = 0; x < 4; ++x) {
        EXPECT_NEAR((PixelOf(bitmap, x, 0) >> 16) & 0xFF, aExpected[x], 1) << x;
    }
}

struct WrapCase {
    const char* szName;
    WrapMode eWrap;
    int nRow15Blue; // blue of row 15 when the brush spans rows 0..10 and the fill 0..20
};

class GradientWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(GradientWrap, BeyondItsRectangle) {
    Bitmap bitmap(1, 20, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    LinearGradientBrush brush(RectF(0, 0, 1, 10), Color(255, 0, 0, 0), Color(255, 0, 0, 200),
                              LinearGradientModeVertical);
    ASSERT_EQ(brush.SetWrapMode(GetParam().eWrap), Ok);
    // The fill is twice as high as the brush rectangle, so the colours of rows 10 to 19 are
    // decided by the wrap mode alone. At row 15, tiling gives 200 * 5.5 / 10 = 110 and mirroring
    // 200 * 4.5 / 10 = 90.
    g.FillRectangle(&brush, 0, 0, 1, 20);
    g.Flush();
    EXPECT_NEAR(static_cast<int>(PixelOf(bitmap, 0, 15) & 0xFF), GetParam().nRow15Blue, 1);
}

// Row 15's centre is 5.5 rows into the second repetition: tile 110, mirrored 90, clamped 200.
INSTANTIATE_TEST_SUITE_P(Modes, GradientWrap,
                         testing::Values(WrapCase{"Tile", WrapModeTile, 110}, WrapCase{"Flip", WrapModeTileFlipXY, 90},
                                         WrapCase{"Clamp", WrapModeClamp, 200}),
                         [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.szName); });

TEST(Gdiplus, ClipKeepsDrawingInsideUntilReset) {
    Bitmap bitmap(8, 8, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    SolidBrush red(Color(255, 255, 0, 0));
    SolidBrush green(Color(255, 0, 255, 0));
    // The clip covers columns and rows 2 to 4, so the red fill of the whole bitmap must leave (1,
    // 1) untouched.
    ASSERT_EQ(g.SetClip(RectF(2, 2, 3, 3)), Ok);
    g.FillRectangle(&red, 0, 0, 8, 8);
    g.Clear(Color(255, 0, 0, 255)); // Clear honours the clip too
    // Intersecting the spans 2 to 5 and 4 to 8 leaves 4 to 5 in both directions, the single pixel
    // (4, 4).
    g.IntersectClip(RectF(4, 4, 4, 4));
    g.FillRectangle(&green, 0, 0, 8, 8);
    g.Flush();
    EXPECT_EQ(PixelOf(bitmap, 1, 1), 0u);
    EXPECT_EQ(PixelOf(bitmap, 2, 2), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(bitmap, 4, 4), 0xFF00FF00u);
    // This pixel lies in the second rectangle but not in the first, so it would turn green if
    // IntersectClip replaced the clip.
    EXPECT_EQ(PixelOf(bitmap, 5, 5), 0u);
    ASSERT_EQ(g.ResetClip(), Ok);
    g.FillRectangle(&red, 0, 0, 8, 8);
    g.Flush();
    EXPECT_EQ(PixelOf(bitmap, 7, 7), 0xFFFF0000u);
}

// The rounded rectangle of four arcs joined by lines, as the launcher builds it.
void AddRounded(GraphicsPath& path, REAL x, REAL y, REAL w, REAL h, REAL r) {
    const REAL d = 2 * r;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
}

TEST(Gdiplus, RoundedRectangleLeavesItsCornersOut) {
    Bitmap bitmap(40, 20, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath path;
    AddRounded(path, 0, 0, 40, 20, 6);
    RectF bounds;
    // The arcs touch all four sides of the rectangle, so the bounds must equal the requested size
    // up to floating-point rounding.
    ASSERT_EQ(path.GetBounds(&bounds), Ok);
    EXPECT_NEAR(bounds.X, 0, 1e-3);
    EXPECT_NEAR(bounds.Width, 40, 1e-3);
    EXPECT_NEAR(bounds.Height, 20, 1e-3);
    SolidBrush brush(Color(255, 255, 255, 255));
    ASSERT_EQ(g.FillPath(&brush, &path), Ok);
    g.Flush();
    // The corner pixels lie outside the arcs (the arc passes (6 - 6 / sqrt 2) = 1.76 px in).
    EXPECT_EQ(PixelOf(bitmap, 0, 0), 0u);
    // The opposite corner is tested too, so an arc with wrong angles or a misplaced box at either
    // end is noticed.
    EXPECT_EQ(PixelOf(bitmap, 39, 19), 0u);
    // The straight edges between the arcs and the middle are fully covered.
    EXPECT_EQ(PixelOf(bitmap, 20, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(bitmap, 0, 10), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(bitmap, 20, 10), 0xFFFFFFFFu);
}

TEST(Gdiplus, FiguresAfterCloseStartAfresh) {
    // Two separate squares: a line joining them would fill the gap between them with a sliver.
    GraphicsPath path;
    // Only two sides of the square are added. The path joins (4, 0) to (4, 4) by itself, and
    // CloseFigure brings it from (0, 4) back to the start.
    path.AddLine(0, 0, 4, 0);
    path.AddLine(4, 4, 0, 4);
    path.CloseFigure();
    // The previous figure is closed, so this point opens a new one and no line leads here from the
    // first square.
    path.AddLine(10, 0, 14, 0);
    path.AddLine(14, 4, 10, 4);
    path.CloseFigure();
    Bitmap bitmap(16, 4, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    SolidBrush brush(Color(255, 255, 255, 255));
    g.FillPath(&brush, &path);
    g.Flush();
    EXPECT_EQ(PixelOf(bitmap, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(bitmap, 12, 2), 0xFFFFFFFFu);
    // Columns 4 to 9 are the gap between the squares. The row crosses them at mid-height.
    for (int x = 4; x < 10; ++x) {
        EXPECT_EQ(PixelOf(bitmap, x, 2), 0u) << x;
    }
}

TEST(Gdiplus, ArcOfNoSizeIsRefused) {
    GraphicsPath path;
    // One side of zero length is enough for a refusal, even though the other is 10.
    EXPECT_EQ(path.AddArc(0, 0, 0, 10, 0, 90), InvalidParameter);
    // A refused call must leave the path as it was, here without a single point.
    EXPECT_EQ(path.GetPointCount(), 0);
}

// A 2-pixel pen on a line at y = 3 covers rows 2 and 3; a 1-pixel pen at y = 5.5 covers row 5 only.
TEST(Gdiplus, PenStraddlesItsLine) {
    Bitmap bitmap(8, 8, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    Pen wide(Color(255, 255, 0, 0), 2);
    Pen thin(Color(255, 0, 255, 0), 1);
    g.DrawLine(&wide, 0.0f, 3.0f, 8.0f, 3.0f);
    // The half-pixel offset puts the stroke on whole pixels, from 5.5 - 0.5 = 5 to 5.5 + 0.5 = 6.
    // At y = 5 it would straddle two rows.
    g.DrawLine(&thin, 0.0f, 5.5f, 8.0f, 5.5f);
    g.Flush();
    EXPECT_EQ(PixelOf(bitmap, 4, 1), 0u);
    EXPECT_EQ(PixelOf(bitmap, 4, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(bitmap, 4, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(bitmap, 4, 4), 0u);
    EXPECT_EQ(PixelOf(bitmap, 4, 5), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(bitmap, 4, 6), 0u);
}

TEST(Gdiplus, TranslateMovesLaterDrawing) {
    Bitmap bitmap(6, 6, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    SolidBrush brush(Color(255, 9, 9, 9));
    // The shift applies to drawing issued after it, so the same unit square lands on (3, 2) now
    // and on (0, 0) after the reset.
    g.TranslateTransform(3, 2);
    g.FillRectangle(&brush, 0, 0, 1, 1);
    g.ResetTransform();
    g.FillRectangle(&brush, 0, 0, 1, 1);
    g.Flush();
    EXPECT_EQ(PixelOf(bitmap, 3, 2), 0xFF090909u);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), 0xFF090909u);
    EXPECT_EQ(PixelOf(bitmap, 1, 1), 0u);
}

// Graphics on a memory device context draws into the selected bitmap (BGRA bytes, top row first).
TEST(Gdiplus, GraphicsOnMemoryContextDrawsIntoItsBitmap) {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 5, 4);
    ASSERT_NE(hBitmap, nullptr);
    // The Graphics draws into the bitmap selected in the context, so the selection has to come
    // before its construction; the empty context at the end shows the failure without it.
    SelectObject(hDC, hBitmap);
    {
        // The block ends the Graphics before the raw bytes are read, which takes the place of a
        // Flush.
        Graphics g(hDC);
        ASSERT_EQ(g.GetLastStatus(), Ok);
        SolidBrush brush(Color(255, 10, 20, 30));
        g.FillRectangle(&brush, 1, 2, 2, 1);
    }
    // Row 2, column 1 of a bitmap five pixels wide at four bytes each: (2 * 5 + 1) * 4 = byte 44.
    // Blue comes first there, so the brush colour reads as 30, 20, 10.
    const uint8_t* p = hBitmap->m_pPixels.get() + (2 * 5 + 1) * 4;
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
    // The first pixel lies outside the filled rectangle and must still hold the zero it started
    // with.
    EXPECT_EQ(hBitmap->m_pPixels[0], 0);
    // The context goes before the bitmap, so the bitmap is no longer selected anywhere when it is
    // deleted.
    DeleteDC(hDC);
    DeleteObject(hBitmap);

    HDC hEmpty = CreateCompatibleDC(nullptr);
    Graphics g(hEmpty);
    EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
    DeleteDC(hEmpty);
}

// One copy request: the destination rectangle and the source corner, either of which may reach
// outside its bitmap.
struct BlitCase {
    const char* szName;
    int nX, nY, nWidth, nHeight, nSrcX, nSrcY;
    int nCopied; // pixels of the destination that changed
};

class Blit : public testing::TestWithParam<BlitCase> {};

// A 4 x 4 source of value 1 copied into an empty 4 x 4 destination, clipped to both.
TEST_P(Blit, ClipsToBothBitmaps) {
    const BlitCase& c = GetParam();
    HDC hSrc = CreateCompatibleDC(nullptr);
    HDC hDest = CreateCompatibleDC(nullptr);
    HBITMAP hSrcBitmap = CreateCompatibleBitmap(hSrc, 4, 4);
    HBITMAP hDestBitmap = CreateCompatibleBitmap(hDest, 4, 4);
    // 64 bytes are the 4 * 4 pixels at four bytes each.
    std::fill(hSrcBitmap->m_pPixels.get(), hSrcBitmap->m_pPixels.get() + 64, uint8_t{1});
    SelectObject(hSrc, hSrcBitmap);
    SelectObject(hDest, hDestBitmap);
    // Success is expected even when clipping leaves nothing to copy, as in the Outside and Empty
    // cases.
    ASSERT_TRUE(BitBlt(hDest, c.nX, c.nY, c.nWidth, c.nHeight, hSrc, c.nSrcX, c.nSrcY, SRCCOPY));
    int nCopied = 0;
    for (int i = 0; i < 16; ++i) {
        // Looks at the first byte of each pixel. The destination starts at zero and the source
        // holds ones, so the sum is the number of pixels copied.
        nCopied += hDestBitmap->m_pPixels[static_cast<size_t>(i) * 4] == 1 ? 1 : 0;
    }
    EXPECT_EQ(nCopied, c.nCopied);
    EXPECT_FALSE(BitBlt(hDest, 0, 0, 1, 1, hSrc, 0, 0, 0x00EE0086)); // SRCPAINT is not offered
    DeleteDC(hSrc);
    DeleteDC(hDest);
    DeleteObject(hSrcBitmap);
    DeleteObject(hDestBitmap);
}

// NegativeDest keeps destination columns and rows 0 and 1, so 2 * 2 = 4 pixels. In NegativeSource,
// destination column 3 alone maps to a real source column (-3 + 3 = 0), giving 1 * 4 = 4.
// PastRight likewise has just column 3 left.
INSTANTIATE_TEST_SUITE_P(
    Rects, Blit,
    testing::Values(BlitCase{"Whole", 0, 0, 4, 4, 0, 0, 16}, BlitCase{"Inside", 1, 1, 2, 2, 0, 0, 4},
                    BlitCase{"PastRight", 3, 0, 4, 4, 0, 0, 4}, BlitCase{"NegativeDest", -2, -2, 4, 4, 0, 0, 4},
                    BlitCase{"NegativeSource", 0, 0, 4, 4, -3, 0, 4}, BlitCase{"SourceOffset", 0, 0, 4, 4, 2, 2, 4},
                    BlitCase{"Outside", 9, 9, 4, 4, 0, 0, 0}, BlitCase{"Empty", 0, 0, 0, 4, 0, 0, 0}),
    [](const testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.szName); });

} // namespace
