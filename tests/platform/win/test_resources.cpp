// The program's own resources: lookup by id and by name, the pictures (BMP decoding, bitmaps, cursors),
// the owner-draw stretch, and the resources the game names (icon 107, cursors 129 and 130, bitmap 171,
// the accelerator table 109 and the WAVE and WAV sounds).
#include "platform/win/resources.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace plat;

// Tests resource lookup, BMP decoding, stretched drawing and cursor handles, mostly on pictures
// built in memory. PutU16 and PutU32 append numbers low byte first, and MakeBmp uses them to write
// a complete file. That file goes straight to DecodeBmp, or through AddResourceData to be loaded
// by id like a built-in one. Added resources stay until ClearAddedResources, so the tests that add
// some also clear them.
void PutU16(std::vector<uint8_t>& v, uint16_t w) {
    v.push_back(static_cast<uint8_t>(w));
    v.push_back(static_cast<uint8_t>(w >> 8));
}
void PutU32(std::vector<uint8_t>& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>(dw >> (8 * i)));
    }
}

// A BMP with pixels[y][x] = (a, r, g, b) of 0x..; bottom-up unless bTopDown.
std::vector<uint8_t> MakeBmp(int nWidth, int nHeight, int nBits, bool bTopDown, const std::vector<uint32_t>& vArgb) {
    // BMP rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 9 bytes, and (9 +
    // 3) & ~3 gives 12.
    const int nPitch = (nWidth * nBits / 8 + 3) & ~3;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and also the offset where the
    // pixels start. A 3 by 2 picture of 24 bits makes 54 + 12 * 2 = 78 bytes.
    PutU32(v, static_cast<uint32_t>(54 + nPitch * nHeight));
    PutU32(v, 0);
    PutU32(v, 54);
    PutU32(v, 40);
    PutU32(v, static_cast<uint32_t>(nWidth));
    // A negative height is how the format marks rows stored from the top down.
    PutU32(v, static_cast<uint32_t>(bTopDown ? -nHeight : nHeight));
    PutU16(v, 1);
    PutU16(v, static_cast<uint16_t>(nBits));
    // The rest of the info header: compression, image size, two resolutions and two colour counts.
    // Zero compression means plain pixels.
    for (int i = 0; i < 6; ++i) {
        PutU32(v, 0);
    }
    for (int nRow = 0; nRow < nHeight; ++nRow) {
        // Maps the file's row to the picture's row: in a bottom-up file of height 2, the first
        // stored row is picture row 1.
        const int y = bTopDown ? nRow : nHeight - 1 - nRow;
        std::vector<uint8_t> vRow;
        for (int x = 0; x < nWidth; ++x) {
            uint32_t dw = vArgb[static_cast<size_t>(y * nWidth + x)];
            // Stored as blue, green, red and, with 32 bits, alpha: the low byte of 0xAARRGGBB
            // comes first.
            vRow.push_back(static_cast<uint8_t>(dw));
            vRow.push_back(static_cast<uint8_t>(dw >> 8));
            vRow.push_back(static_cast<uint8_t>(dw >> 16));
            if (nBits == 32) {
                vRow.push_back(static_cast<uint8_t>(dw >> 24));
            }
        }
        while (vRow.size() < static_cast<size_t>(nPitch)) {
            vRow.push_back(0);
        }
        v.insert(v.end(), vRow.begin(), vRow.end());
    }
    return v;
}

TEST(Resources, TheGameNamesResourcesAreCompiledIn) {
    const uint8_t* pData = nullptr;
    size_t uSize = 0;
    for (const auto& [szType, nId] : std::vector<std::pair<const char*, int>>{
             {"ICON", 107}, {"CURSOR", 129}, {"CURSOR", 130}, {"BITMAP", 171}, {"ACCELERATORS", 109}}) {
        EXPECT_TRUE(FindResourceData(szType, nId, nullptr, &pData, &uSize)) << szType << " " << nId;
        EXPECT_GT(uSize, 0u);
    }
    EXPECT_TRUE(FindResourceData("WAVE", 0, "sound\\ui_click.wav", &pData, &uSize));
    EXPECT_TRUE(FindResourceData("wav", 0, "SOUND/UI_CHIME.WAV", &pData, &uSize)) << "case and slashes ignored";
    EXPECT_FALSE(FindResourceData("WAVE", 0, "sound\\ui_chime.wav", &pData, &uSize)) << "the type counts";
    EXPECT_FALSE(FindResourceData("ICON", 108, nullptr, &pData, &uSize));
    EXPECT_FALSE(FindResourceData("ICON", 0, "", &pData, &uSize));
}

TEST(Resources, AddedResourcesComeFirst) {
    const uint8_t* pData = nullptr;
    size_t uSize = 0;
    AddResourceData("WAV", 0, "sound/extra.wav", {1, 2, 3});
    // The same type and id as a built-in picture, but one byte long, so the size found below tells
    // which of the two won.
    AddResourceData("BITMAP", 171, nullptr, {9});
    EXPECT_TRUE(FindResourceData("WAV", 0, "sound\\EXTRA.wav", &pData, &uSize));
    EXPECT_EQ(uSize, 3u);
    EXPECT_TRUE(FindResourceData("BITMAP", 171, nullptr, &pData, &uSize));
    EXPECT_EQ(uSize, 1u);
    ClearAddedResources();
    EXPECT_FALSE(FindResourceData("WAV", 0, "sound\\extra.wav", &pData, &uSize));
}

TEST(Bitmaps, DecodesBottomUpAndTopDownPictures) {
    const std::vector<uint32_t> vPixels = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
    // Both row orders must decode to the same top-down pixels. The 24-bit data holds no alpha, so
    // the decoder supplies 0xFF.
    for (bool bTopDown : {false, true}) {
        std::vector<uint8_t> v = MakeBmp(3, 2, 24, bTopDown, vPixels);
        BitmapPixels pixels;
        ASSERT_TRUE(DecodeBmp(v.data(), v.size(), &pixels));
        EXPECT_EQ(pixels.nWidth, 3);
        EXPECT_EQ(pixels.nHeight, 2);
        EXPECT_EQ(pixels.vArgb, vPixels) << bTopDown;
    }
}

TEST(Bitmaps, AlphaIsKeptUnlessItIsZeroEverywhere) {
    std::vector<uint8_t> v = MakeBmp(2, 1, 32, false, {0x80FF0000, 0x00000000});
    BitmapPixels pixels;
    ASSERT_TRUE(DecodeBmp(v.data(), v.size(), &pixels));
    EXPECT_EQ(pixels.vArgb[0], 0x80FF0000u);
    EXPECT_EQ(pixels.vArgb[1], 0x00000000u);
    // Here no pixel has any alpha, which is read as an unused byte and not as a fully transparent
    // picture: 0x00FF0000 becomes 0xFFFF0000. In the first picture a single 0x80 was enough to
    // keep the other pixel's zero.
    v = MakeBmp(2, 1, 32, false, {0x00FF0000, 0x0000FF00});
    ASSERT_TRUE(DecodeBmp(v.data(), v.size(), &pixels));
    EXPECT_EQ(pixels.vArgb[0], 0xFFFF0000u);
}

TEST(Bitmaps, RefusesWhatItCannotRead) {
    std::vector<uint8_t> vGood = MakeBmp(4, 4, 24, false, std::vector<uint32_t>(16, 0xFF000000));
    BitmapPixels pixels;
    std::vector<uint8_t> v = vGood;
    // The good file is 54 + 12 * 4 = 102 bytes, so the last row is now one byte short.
    v.resize(v.size() - 1);
    EXPECT_FALSE(DecodeBmp(v.data(), v.size(), &pixels)) << "truncated";
    v = vGood;
    v[0] = 'X';
    EXPECT_FALSE(DecodeBmp(v.data(), v.size(), &pixels)) << "no BM";
    v = vGood;
    // Offset 28 holds the bits per pixel, and offset 30, changed next, the compression.
    v[28] = 8;
    EXPECT_FALSE(DecodeBmp(v.data(), v.size(), &pixels)) << "8 bits per pixel";
    v = vGood;
    v[30] = 1;
    EXPECT_FALSE(DecodeBmp(v.data(), v.size(), &pixels)) << "compressed";
    v = vGood;
    // Offsets 18 and 19 are the low bytes of the width, now 0x4000 = 16384 pixels. One such row
    // needs 49152 bytes, while the file holds 48 bytes of pixels.
    v[18] = 0;
    v[19] = 0x40;
    EXPECT_FALSE(DecodeBmp(v.data(), v.size(), &pixels)) << "a width the data cannot hold";
    EXPECT_FALSE(DecodeBmp(vGood.data(), 20, &pixels)) << "short header";
    EXPECT_FALSE(DecodeBmp(nullptr, 0, &pixels));
}

TEST(Bitmaps, TheProgramsPicturesHaveTheirSizes) {
    HRSRCBITMAP hBitmap = LoadBitmapResource(171);
    ASSERT_NE(hBitmap, nullptr);
    EXPECT_EQ(GetBitmapPixels(hBitmap)->nWidth, 86);
    EXPECT_EQ(GetBitmapPixels(hBitmap)->nHeight, 21);
    DeleteBitmapResource(hBitmap);
    EXPECT_EQ(LoadBitmapResource(172), nullptr);
}

TEST(Bitmaps, StretchFillsTheItemRectangleAndClipsAtTheCanvas) {
    AddResourceData("BITMAP", 900, nullptr, MakeBmp(2, 1, 24, false, {0xFF0000FF, 0xFF00FF00}));
    HRSRCBITMAP hBitmap = LoadBitmapResource(900);
    // Cleared before any drawing, so the handle must hold its own pixels and not point into the
    // added resource.
    ClearAddedResources();
    ASSERT_NE(hBitmap, nullptr);
    std::vector<uint32_t> vCanvas(6 * 2, 0);
    PixelCanvas canvas{vCanvas.data(), 6, 2, 6};
    DRAWITEMSTRUCT item{};
    item.hDC = &canvas;
    // The rectangle is 8 wide but the canvas ends at column 6. Two source pixels over 8 columns
    // give 4 each, so columns 2 to 5 show the first and the second falls outside. Scaling to the
    // visible 4 columns instead would put the second pixel in columns 4 and 5.
    item.rcItem = RECT{2, 0, 10, 2};
    EXPECT_TRUE(StretchBitmapToCanvas(static_cast<PixelCanvas*>(item.hDC), item.rcItem, hBitmap, 0, 0, 2, 1));
    EXPECT_EQ(vCanvas[1], 0u);
    EXPECT_EQ(vCanvas[2], 0xFF0000FFu);
    EXPECT_EQ(vCanvas[5], 0xFF0000FFu) << "the left half of the 8-pixel rectangle is the first source pixel";
    // Row 1 starts at index 6; the single source row is stretched over both canvas rows.
    EXPECT_EQ(vCanvas[6 + 2], 0xFF0000FFu);
    EXPECT_FALSE(StretchBitmapToCanvas(&canvas, RECT{0, 0, 0, 0}, hBitmap, 0, 0, 2, 1));
    EXPECT_FALSE(StretchBitmapToCanvas(nullptr, item.rcItem, hBitmap, 0, 0, 2, 1));
    DeleteBitmapResource(hBitmap);
}

TEST(Cursors, LoadShowAndDestroy) {
    // The headless back end lets the cursor calls run without a display.
    ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless));
    HCURSOR hNormal = LoadCursorResource(129);
    HCURSOR hAction = LoadCursorResource(130);
    HCURSOR hArrow = LoadCursorResource(IDC_ARROW);
    ASSERT_NE(hNormal, nullptr);
    ASSERT_NE(hAction, nullptr);
    ASSERT_NE(hArrow, nullptr);
    EXPECT_EQ(LoadCursorResource(131), nullptr);
    SetCursor(hNormal);
    EXPECT_EQ(SetCursor(hAction), hNormal);
    EXPECT_EQ(GetCursor(), hAction);
    // Destroying the cursor that is currently set must also unset it, or GetCursor would hand out
    // a dead handle.
    DestroyCursor(hAction);
    EXPECT_EQ(GetCursor(), nullptr);
    DestroyCursor(hNormal);
    DestroyCursor(hArrow);
    EXPECT_FALSE(DestroyCursor(nullptr));
}

} // namespace
