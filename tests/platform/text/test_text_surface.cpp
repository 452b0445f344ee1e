// Fonts, extents and rasterising of the GDI-shaped text surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/text/text_surface.h"

namespace {

using namespace plat;

// Checks face mapping, text measuring and glyph drawing by rendering into small in-memory bitmaps
// and reading the pixels back. Surface ties a device context, a bitmap of kSide by kSide pixels
// and a font together, and Extent measures text through such a context. The drawing tests usually
// fill the bitmap with a known byte, call TextOutW, then tell touched pixels from untouched ones
// by that byte. Pixels are four bytes in the order blue, green, red and a fourth byte that the
// drawing also writes.
constexpr int kSide = 128;

// A memory context with a 32-bit DIB section and a font selected, released in reverse order.
class Surface {
public:
    // Takes over the font, which the destructor deletes, so the caller must not. The default
    // negative height stores the top row first; a positive one stores the bottom row first.
    explicit Surface(HFONT hFont, int nHeight = -kSide) : m_hFont(hFont) {
        m_hDC = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kSide;
        info.bmiHeader.biHeight = nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<uint8_t*>(pBits);
        SelectObject(m_hDC, m_hBitmap);
        SelectObject(m_hDC, m_hFont);
        // White on black makes each colour byte equal to the glyph coverage, which InkRows and the
        // grey checks rely on.
        SetTextColor(m_hDC, RGB(255, 255, 255));
        SetBkColor(m_hDC, RGB(0, 0, 0));
    }
    ~Surface() {
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
        DeleteObject(m_hFont);
    }
    HDC DC() const { return m_hDC; }
    uint8_t* Bits() const { return m_pBits; }
    // Here y counts rows in memory, not on screen, and is not range checked. A row takes 128 * 4 =
    // 512 bytes, so Pixel(1, 2) is at byte (2 * 128 + 1) * 4 = 1028.
    const uint8_t* Pixel(int x, int y) const { return m_pBits + (y * kSide + x) * 4; }
    // Rows (as stored in memory) that hold any red coverage.
    std::pair<int, int> InkRows() const {
        // Both stay -1 when no pixel has ink, so a caller must check the first value before
        // computing with the pair.
        int nFirst = -1, nLast = -1;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (Pixel(x, y)[2] > 0) {
                    nLast = y;
                    if (nFirst < 0) {
                        nFirst = y;
                    }
                }
            }
        }
        return {nFirst, nLast};
    }

private:
    HFONT m_hFont;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    uint8_t* m_pBits = nullptr;
};

SIZE Extent(HDC hDC, const std::u16string& str) {
    // Starts at -1 so that a call which reports success without filling in the size still shows up
    // in the comparisons.
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32W(hDC, str.data(), static_cast<int>(str.size()), &size));
    return size;
}

TEST(TextFaces, WindowsFacesMapThroughTheTable) {
    struct Case {
        const char* szFace;
        const char* szFamily;
    };
    // Covers names in other letter case and a CJK name given as UTF-8 bytes, besides the plain
    // Latin names.
    const Case aCases[] = {
        {"Tahoma", "DejaVu Sans"},
        {"ARIAL", "DejaVu Sans"},
        {"Microsoft YaHei", "WenQuanYi Micro Hei"},
        {"Microsoft JhengHei", "WenQuanYi Micro Hei"},
        {"MingLiU", "WenQuanYi Micro Hei"},
        {"SimSun", "WenQuanYi Micro Hei"},
        {"KaiTi", "WenQuanYi Micro Hei"},
        {"DFKai-SB", "WenQuanYi Micro Hei"},
        {"\xe6\x96\xb0\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", "WenQuanYi Micro Hei"},
    };
    for (const Case& c : aCases) {
        HFONT hFont = CreateFontUtf8(20, FW_NORMAL, c.szFace);
        EXPECT_STREQ(GetMappedFontFamily(hFont), c.szFamily) << c.szFace;
        DeleteObject(hFont);
    }
    // CP936 face names arrive converted: "宋体" in code page 936.
    HFONT hFont = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                              ANTIALIASED_QUALITY, VARIABLE_PITCH, "\xcb\xce\xcc\xe5");
    EXPECT_STREQ(GetMappedFontFamily(hFont), "WenQuanYi Micro Hei");
    DeleteObject(hFont);
    // A face nobody has still gives a usable font.
    hFont = CreateFontUtf8(20, FW_NORMAL, "No Such Face 123");
    // Only a non-empty family is required, because the fallback choice is not part of the contract
    // tested here.
    EXPECT_STRNE(GetMappedFontFamily(hFont), "");
    DeleteObject(hFont);
}

TEST(TextFaces, WideFaceNamesFollowTheHeightRulesOfTheNarrowCall) {
    // A positive height is the cell height, a negative one the character height, for both forms.
    for (int nHeight : {20, -20}) {
        HFONT hNarrow = CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, "KaiTi");
        HFONT hWide = CreateFontW(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, u"KaiTi");
        HDC hDC = CreateCompatibleDC(nullptr);
        SelectObject(hDC, hNarrow);
        // The text mixes Latin letters with a CJK character, so the widths agree only if both
        // kinds of glyph are scaled alike by the two calls.
        const SIZE narrow = Extent(hDC, u"Title \u738b");
        SelectObject(hDC, hWide);
        const SIZE wide = Extent(hDC, u"Title \u738b");
        EXPECT_EQ(narrow.cx, wide.cx) << nHeight;
        EXPECT_EQ(narrow.cy, wide.cy) << nHeight;
        EXPECT_STREQ(GetMappedFontFamily(hWide), "WenQuanYi Micro Hei");
        // The context goes first, so neither font is still selected into it when it is deleted.
        DeleteDC(hDC);
        DeleteObject(hNarrow);
        DeleteObject(hWide);
    }
    EXPECT_TRUE(GdiFlush());
}

TEST(TextExtent, PositiveAndGrowingForLatinAndCjk) {
    for (const char* szFace : {"Tahoma", "Microsoft YaHei"}) {
        Surface surface(CreateFontUtf8(20, FW_NORMAL, szFace));
        for (const std::u16string& str : {std::u16string(u"Wg1 Hello"), std::u16string(u"\u4e2d\u6587\u5b57\u9ad4")}) {
            int nPrevious = 0;
            // Measures growing prefixes, so each added character is checked against the width
            // before it. For "Wg1 Hello" the prefix of length 4 ends in the blank, which may add
            // nothing but must not shrink the width.
            for (size_t n = 1; n <= str.size(); ++n) {
                SIZE size = Extent(surface.DC(), str.substr(0, n));
                // The font was made with the positive height 20, a cell height, so the extent has
                // it whatever the characters are.
                EXPECT_EQ(size.cy, 20) << szFace;
                if (str[n - 1] == u' ') {
                    EXPECT_GE(size.cx, nPrevious);
                } else {
                    EXPECT_GT(size.cx, nPrevious) << szFace << " n=" << n;
                }
                nPrevious = size.cx;
            }
        }
        EXPECT_EQ(Extent(surface.DC(), u"").cx, 0);
    }
}

TEST(TextExtent, HeightsAndWeights) {
    for (int nHeight : {8, 12, 20, 40}) {
        Surface surface(CreateFontUtf8(nHeight, FW_NORMAL, "Tahoma"));
        EXPECT_EQ(Extent(surface.DC(), u"A").cy, nHeight);
    }
    Surface normal(CreateFontUtf8(20, FW_NORMAL, "Microsoft YaHei"));
    Surface bold(CreateFontUtf8(20, FW_BOLD, "Microsoft YaHei"));
    // The CJK face has no bold cut: the bold is made up and must be wider.
    EXPECT_GT(Extent(bold.DC(), u"Hello\u4e2d").cx, Extent(normal.DC(), u"Hello\u4e2d").cx);
    // A negative height is the em height, so the cell is taller than it.
    Surface em(CreateFontUtf8(-20, FW_NORMAL, "Tahoma"));
    EXPECT_GT(Extent(em.DC(), u"A").cy, 20);
}

TEST(TextOut, OpaqueDrawsAntialiasedInkInsideTheCell) {
    Surface surface(CreateFontUtf8(20, FW_NORMAL, "Tahoma"));
    // Neither black nor white, so a pixel that the call wrote can be told from one it left alone.
    std::fill(surface.Bits(), surface.Bits() + kSide * kSide * 4, 0x40);
    const std::u16string str = u"Hg\u4e2d";
    SIZE size = Extent(surface.DC(), str);
    ASSERT_TRUE(TextOutW(surface.DC(), 10, 30, str.data(), static_cast<int>(str.size())));
    int nFull = 0, nPartial = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const uint8_t* p = surface.Pixel(x, y);
            // The cell runs from (10, 30) for the measured size, right and bottom edges excluded.
            // With a height of 20 that is rows 30 to 49, which ties the drawing to what Extent
            // reported.
            bool bInCell = x >= 10 && x < 10 + size.cx && y >= 30 && y < 30 + size.cy;
            if (!bInCell) {
                EXPECT_EQ(p[2], 0x40) << x << "," << y;
                continue;
            }
            EXPECT_EQ(p[0], p[2]); // white on black: grey levels only
            // Opaque drawing writes the fourth byte as zero over the whole cell, background
            // included, replacing the 0x40 of the fill.
            EXPECT_EQ(p[3], 0);
            nFull += p[2] == 255;
            nPartial += p[2] > 0 && p[2] < 255;
        }
    }
    // The limits are low on purpose: they prove solid and soft ink without depending on exact
    // glyph shapes.
    EXPECT_GT(nFull, 10);
    EXPECT_GT(nPartial, 10); // anti-aliased edges
}

TEST(TextOut, TransparentKeepsTheBackgroundAndColoursAreBgra) {
    Surface surface(CreateFontUtf8(20, FW_NORMAL, "Tahoma"));
    SetBkMode(surface.DC(), TRANSPARENT);
    SetTextColor(surface.DC(), RGB(255, 0, 0));
    std::fill(surface.Bits(), surface.Bits() + kSide * kSide * 4, 0x40);
    ASSERT_TRUE(TextOutW(surface.DC(), 2, 2, u"I", 1));
    int nRed = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        const uint8_t* p = surface.Bits() + i * 4;
        // RGB(255, 0, 0) must end up in the third byte. With red and blue swapped no pixel would
        // match and the count would stay zero.
        if (p[2] == 255 && p[1] == 0 && p[0] == 0) {
            ++nRed;
        } else if (p[3] == 0x40) {
            // A fourth byte still at 0x40 marks a pixel the drawing skipped, so its blue must be
            // unchanged too. Blended edge pixels whose fourth byte was written match neither
            // branch.
            EXPECT_EQ(p[0], 0x40);
        }
    }
    EXPECT_GT(nRed, 5);
}

TEST(TextOut, BottomUpBitmapsStoreTheLastRowFirst) {
    Surface topDown(CreateFontUtf8(20, FW_NORMAL, "Tahoma"));
    Surface bottomUp(CreateFontUtf8(20, FW_NORMAL, "Tahoma"), kSide);
    TextOutW(topDown.DC(), 0, 0, u"X", 1);
    TextOutW(bottomUp.DC(), 0, 0, u"X", 1);
    auto rowsTop = topDown.InkRows();
    auto rowsBottom = bottomUp.InkRows();
    // Without ink both values are -1 and the mirrored rows below would be meaningless.
    ASSERT_GE(rowsTop.first, 0);
    EXPECT_LT(rowsTop.second, 20);
    // Screen row r is stored at 127 - r, which also swaps first and last. Ink in rows 3 to 17 of
    // the top-down bitmap would be in rows 110 to 124 of the other.
    EXPECT_EQ(rowsBottom.first, kSide - 1 - rowsTop.second);
    EXPECT_EQ(rowsBottom.second, kSide - 1 - rowsTop.first);
}

TEST(TextOut, ClipsAtEveryEdge) {
    Surface surface(CreateFontUtf8(40, FW_BOLD, "Microsoft YaHei"));
    const std::u16string str = u"WWW\u4e2d\u6587WWW";
    // The offsets put the text wholly outside, across an edge, on the last column or row (127) and
    // just past it (128). Drawing must report success even when nothing is visible.
    for (int nX : {-200, -10, 0, 100, 127, 128, 5000}) {
        for (int nY : {-200, -10, 0, 100, 127, 128, 5000}) {
            EXPECT_TRUE(TextOutW(surface.DC(), nX, nY, str.data(), static_cast<int>(str.size())));
        }
    }
}

TEST(TextOut, DeletedSelectionsAreForgotten) {
    HFONT hFont = CreateFontUtf8(20, FW_NORMAL, "Tahoma");
    HDC hDC = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The height of -16 makes a top-down bitmap of 16 by 16 pixels.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    // SelectObject returns the object selected before. A new context has neither a bitmap nor a
    // font, so both first selections return null.
    EXPECT_EQ(SelectObject(hDC, hBitmap), nullptr);
    EXPECT_EQ(SelectObject(hDC, hFont), nullptr);
    // The order the render device uses at reset: bitmap, context, font.
    EXPECT_TRUE(DeleteObject(hBitmap));
    EXPECT_TRUE(TextOutW(hDC, 0, 0, u"A", 1)); // nothing to draw on, nothing touched
    EXPECT_TRUE(DeleteDC(hDC));
    EXPECT_TRUE(DeleteObject(hFont));
}

TEST(TextSurface, RejectsBitmapsItCannotHold) {
    struct Case {
        int32_t nWidth;
        int32_t nHeight;
        uint16_t wBits;
        uint32_t dwCompression;
    };
    // One property is wrong in each row: zero width, zero height, 24 bits, a compression other
    // than BI_RGB, negative width, and a width or height that is too large. A negative height
    // alone is legal, so the last row fails for its size.
    const Case aCases[] = {{0, 16, 32, BI_RGB},   {16, 0, 32, BI_RGB},      {16, 16, 24, BI_RGB},     {16, 16, 32, 3},
                           {-16, 16, 32, BI_RGB}, {100000, 16, 32, BI_RGB}, {16, -100000, 32, BI_RGB}};
    for (const Case& c : aCases) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), c.nWidth, c.nHeight, 1, c.wBits, c.dwCompression, 0, 0, 0, 0, 0};
        // Starts as a non-null dummy, so the check below proves that the failing call clears the
        // pointer itself.
        void* pBits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr);
        EXPECT_EQ(pBits, nullptr);
    }
    SIZE size{};
    // Without a context there is no font to measure with and no bitmap to draw on, so both calls
    // report failure.
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, u"A", 1, &size));
    EXPECT_FALSE(TextOutW(nullptr, 0, 0, u"A", 1));
}

} // namespace
