// Text on image surfaces with the fonts pinned by fonts.conf: families through the face mapping,
// fallback glyphs for Chinese, single lines trimmed with an ellipsis, wrapped text and its measured
// height, alignment and clipping.
#include "platform/draw2d/draw_test_util.h"
#include "platform/draw2d/gdiplus.h"
#include "platform/draw2d/pinned_fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace plat;
using namespace plat::Gdiplus;
using qel_test::InkBounds;
using qel_test::PixelOf;

constexpr ARGB kBlack = 0xFF000000;

struct FaceCase {
    const char* szName;
    const char16_t* szFace;
    Status eFamilyStatus;
    const char* szInstalled; // what draws it
};

class FaceMapping : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceMapping, FamiliesComeFromTheMappingOrFallBack) {
    const FaceCase& c = GetParam();
    FontFamily family(c.szFace);
    EXPECT_EQ(family.GetLastStatus(), c.eFamilyStatus);
    Font font(c.szFace, 14, FontStyleRegular, UnitPixel);
    EXPECT_EQ(font.GetLastStatus(), Ok);
    EXPECT_EQ(font.GetInstalledFamily(), c.szInstalled);
    EXPECT_FLOAT_EQ(font.GetPixelSize(), 14.0f);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceMapping,
                         testing::Values(FaceCase{"SegoeUi", u"Segoe UI", Ok, "DejaVu Sans"},
                                         FaceCase{"JhengHei", u"Microsoft JhengHei", Ok, "WenQuanYi Micro Hei"},
                                         FaceCase{"YaHei", u"microsoft yahei", Ok, "WenQuanYi Micro Hei"},
                                         FaceCase{"InstalledByItsOwnName", u"DejaVu Serif", Ok, "DejaVu Serif"},
                                         FaceCase{"Missing", u"No Such Face", FontFamilyNotFound, "DejaVu Sans"},
                                         FaceCase{"Empty", u"", FontFamilyNotFound, "DejaVu Sans"}),
                         [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.szName); });

TEST(GdiplusText, FontSizesInPointsBecomePixelsAt96Dpi) {
    Font font(u"Segoe UI", 9, FontStyleRegular, UnitPoint);
    EXPECT_FLOAT_EQ(font.GetPixelSize(), 12.0f);
    Font bad(u"Segoe UI", 0, FontStyleRegular, UnitPixel);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

// Draws white text on black into a fresh picture and returns it.
std::unique_ptr<Bitmap> Draw(const char16_t* szText, const Font& font, const RectF& rect, const StringFormat* pFormat,
                             int nWidth = 240, int nHeight = 60) {
    auto pBitmap = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    Graphics g(pBitmap.get());
    g.Clear(Color(kBlack));
    g.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    SolidBrush white(Color(255, 255, 255, 255));
    EXPECT_EQ(g.DrawString(szText, -1, &font, rect, pFormat, &white), Ok);
    g.Flush();
    return pBitmap;
}

// A Chinese text in a Latin face draws with the fallback family: the same pixels as in the Chinese face.
TEST(GdiplusText, ChineseGlyphsComeFromTheFallbackFamily) {
    Font latin(u"Segoe UI", 20, FontStyleRegular, UnitPixel);
    Font chinese(u"Microsoft YaHei", 20, FontStyleRegular, UnitPixel);
    auto pLatin = Draw(u"\u904a\u6232\u8a2d\u5b9a", latin, RectF(4, 4, 200, 40), nullptr);
    auto pChinese = Draw(u"\u904a\u6232\u8a2d\u5b9a", chinese, RectF(4, 4, 200, 40), nullptr);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBounds(*pLatin, kBlack, &l, &t, &r, &b));
    // Four full-width glyphs of about one em each.
    EXPECT_GT(r - l, 60);
    int nDiffering = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 240; ++x) {
            nDiffering += PixelOf(*pLatin, x, y) != PixelOf(*pChinese, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(nDiffering, 0);
}

const char16_t* kLong = u"The quick brown fox jumps over the lazy dog and keeps running far away";

// One line trimmed with an ellipsis fits its width even when clipping is off; without trimming the
// same line runs past it.
TEST(GdiplusText, EllipsisLineFitsItsWidth) {
    Font font(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
    StringFormat trimmed(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    trimmed.SetTrimming(StringTrimmingEllipsisCharacter);
    StringFormat untrimmed(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    untrimmed.SetTrimming(StringTrimmingNone);
    const RectF rect(10, 10, 120, 22);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBounds(*Draw(kLong, font, rect, &trimmed), kBlack, &l, &t, &r, &b));
    EXPECT_GE(l, 9); // anti-aliasing may touch the column left of the edge
    EXPECT_LT(r, 130);
    EXPECT_GT(r, 100); // the line is filled, not dropped
    EXPECT_LT(b - t, 22);
    ASSERT_TRUE(InkBounds(*Draw(kLong, font, rect, &untrimmed), kBlack, &l, &t, &r, &b));
    EXPECT_GE(r, 200);

    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics g(&scratch);
    RectF box;
    INT nFitted = 0, nLines = 0;
    ASSERT_EQ(g.MeasureString(kLong, -1, &font, rect, &trimmed, &box, &nFitted, &nLines), Ok);
    EXPECT_LE(box.Width, 120.0f);
    EXPECT_EQ(nLines, 1);
}

// Wrapped text: its measured height is a whole number of lines, more lines for a narrower width, and
// a single short line measures one line.
TEST(GdiplusText, WrappedHeightCountsItsLines) {
    Font font(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics g(&scratch);
    RectF one;
    INT nLinesOne = 0;
    ASSERT_EQ(g.MeasureString(u"Notice", -1, &font, RectF(0, 0, 300, 100000), nullptr, &one, nullptr, &nLinesOne), Ok);
    EXPECT_EQ(nLinesOne, 1);
    const REAL fLine = one.Height;
    EXPECT_NEAR(fLine, font.GetHeight(&g), 1.0f);
    EXPECT_GT(fLine, 14.0f);
    EXPECT_LT(fLine, 22.0f);

    RectF wide, narrow;
    INT nWide = 0, nNarrow = 0;
    g.MeasureString(kLong, -1, &font, RectF(0, 0, 300, 100000), nullptr, &wide, nullptr, &nWide);
    g.MeasureString(kLong, -1, &font, RectF(0, 0, 100, 100000), nullptr, &narrow, nullptr, &nNarrow);
    EXPECT_GE(nWide, 2);
    EXPECT_GT(nNarrow, nWide);
    EXPECT_NEAR(wide.Height, nWide * fLine, 0.5f);
    EXPECT_NEAR(narrow.Height, nNarrow * fLine, 0.5f);
    EXPECT_LE(narrow.Width, 100.0f);

    // Explicit line breaks count as lines, and an empty text measures nothing.
    RectF two;
    g.MeasureString(u"a\nb", -1, &font, RectF(0, 0, 300, 100000), nullptr, &two);
    EXPECT_NEAR(two.Height, 2 * fLine, 0.5f);
    RectF none;
    g.MeasureString(u"", -1, &font, RectF(5, 6, 300, 100), nullptr, &none);
    EXPECT_EQ(none.Height, 0.0f);
    EXPECT_EQ(none.Width, 0.0f);
}

// A word longer than the line breaks between characters instead of running out of the rectangle.
TEST(GdiplusText, OverlongWordBreaksInsideTheWidth) {
    Font font(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
    StringFormat noClip(StringFormatFlagsNoClip);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBounds(*Draw(u"Supercalifragilisticexpialidocious", font, RectF(0, 0, 80, 60), &noClip, 240, 80),
                          kBlack, &l, &t, &r, &b));
    EXPECT_LT(r, 80);
    EXPECT_GT(b, 20); // two lines at least
}

struct AlignCase {
    const char* szName;
    StringAlignment eAlign;
    StringAlignment eLineAlign;
    double dExpectX; // expected centre of the ink relative to the rectangle (0 left .. 1 right)
    double dExpectY;
};

class Alignment : public testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesTheTextInItsRectangle) {
    const AlignCase& c = GetParam();
    Font font(u"Segoe UI", 16, FontStyleBold, UnitPixel);
    StringFormat format;
    format.SetAlignment(c.eAlign);
    format.SetLineAlignment(c.eLineAlign);
    const RectF rect(20, 10, 200, 40);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBounds(*Draw(u"START", font, rect, &format, 240, 60), kBlack, &l, &t, &r, &b));
    const double dInkWidth = r - l + 1;
    const double dInkHeight = b - t + 1;
    // Where the ink's centre sits, as a fraction of the free room around it.
    const double dX = (l - rect.X) / (rect.Width - dInkWidth);
    const double dY = (t - rect.Y) / (rect.Height - dInkHeight);
    EXPECT_NEAR(dX, c.dExpectX, 0.08) << l << ".." << r;
    EXPECT_NEAR(dY, c.dExpectY, 0.3) << t << ".." << b;
}

INSTANTIATE_TEST_SUITE_P(Modes, Alignment,
                         testing::Values(AlignCase{"NearNear", StringAlignmentNear, StringAlignmentNear, 0.0, 0.15},
                                         AlignCase{"CenterCenter", StringAlignmentCenter, StringAlignmentCenter, 0.5,
                                                   0.5},
                                         AlignCase{"FarFar", StringAlignmentFar, StringAlignmentFar, 1.0, 0.85}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.szName); });

TEST(GdiplusText, TextIsClippedToItsRectangleUnlessNoClip) {
    Font font(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
    StringFormat noWrap(StringFormatFlagsNoWrap);
    noWrap.SetTrimming(StringTrimmingNone);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBounds(*Draw(kLong, font, RectF(10, 10, 50, 22), &noWrap), kBlack, &l, &t, &r, &b));
    EXPECT_LT(r, 60);
}

TEST(GdiplusText, BrushColourAndLengthAreHonoured) {
    Font font(u"Segoe UI", 20, FontStyleBold, UnitPixel);
    Bitmap bitmap(100, 40, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.Clear(Color(kBlack));
    SolidBrush red(Color(255, 255, 0, 0));
    // Only the first character of "IIIIII" is drawn.
    ASSERT_EQ(g.DrawString(u"IIIIII", 1, &font, RectF(0, 0, 100, 40), nullptr, &red), Ok);
    g.Flush();
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBounds(bitmap, kBlack, &l, &t, &r, &b));
    EXPECT_LT(r - l, 8);
    bool bFullRed = false;
    for (int y = t; y <= b; ++y) {
        for (int x = l; x <= r; ++x) {
            const uint32_t u = PixelOf(bitmap, x, y);
            EXPECT_EQ(u & 0xFFFF, 0u); // no green or blue anywhere
            bFullRed = bFullRed || u == 0xFFFF0000u;
        }
    }
    EXPECT_TRUE(bFullRed);
    EXPECT_EQ(g.DrawString(nullptr, -1, &font, RectF(0, 0, 10, 10), nullptr, &red), InvalidParameter);
}

TEST(GdiplusText, LoneSurrogatesAndZerosDoNotEndOrBreakTheText) {
    Font font(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics g(&scratch);
    const char16_t aText[] = {u'a', 0xD800, u'b', 0, u'c'};
    RectF box;
    INT nFitted = 0;
    ASSERT_EQ(g.MeasureString(aText, 5, &font, RectF(0, 0, 300, 100), nullptr, &box, &nFitted), Ok);
    EXPECT_EQ(nFitted, 5);
    RectF shorter;
    g.MeasureString(aText, 3, &font, RectF(0, 0, 300, 100), nullptr, &shorter);
    EXPECT_GT(box.Width, shorter.Width);
}

} // namespace
