// Pictures: decoding JPEG, PNG and BMP bytes (made here by the encoders of cairo, libjpeg and the
// graphics layer), refusing anything else, and drawing pictures unscaled and scaled.
#include "platform/draw2d/draw_test_util.h"
#include "platform/draw2d/gdiplus.h"
#include "platform/gfx/image_codec.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <string>
#include <vector>

namespace {

using namespace plat;
using namespace plat::Gdiplus;
using qel_test::Near;
using qel_test::PixelOf;

// A w x h picture whose pixel (x, y) is pfnColor(x, y) as straight ARGB.
template <typename F> ArgbImage MakeImage(uint32_t w, uint32_t h, F pfnColor) {
    ArgbImage image;
    image.uWidth = w;
    image.uHeight = h;
    // Texels are stored row by row, so pixel (x, y) sits at index y * w + x, which both encoders
    // below depend on.
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            image.vTexels.push_back(pfnColor(x, y));
        }
    }
    return image;
}

// Write callback for cairo, which may deliver the file in several pieces; each is appended to the
// vector passed as the closure. Any status other than success would make cairo stop writing.
cairo_status_t AppendBytes(void* pClosure, const unsigned char* pData, unsigned int uLength) {
    auto* pv = static_cast<std::vector<uint8_t>*>(pClosure);
    pv->insert(pv->end(), pData, pData + uLength);
    return CAIRO_STATUS_SUCCESS;
}

// Copies the picture into a cairo surface and lets cairo write the PNG. The surface wants
// premultiplied pixels while ArgbImage holds straight ones, so the colours are converted on the
// way.
std::vector<uint8_t> EncodePng(const ArgbImage& image) {
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image.uWidth),
                                                           static_cast<int>(image.uHeight));
    auto* pBits = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (uint32_t y = 0; y < image.uHeight; ++y) {
        for (uint32_t x = 0; x < image.uWidth; ++x) {
            uint32_t u = image.vTexels[y * image.uWidth + x];
            const uint32_t a = u >> 24;
            // Computes c * a / 255 rounded to nearest: c = 255 with a = 128 gives 32767 / 255 =
            // 128. With a = 255 the channel comes out unchanged, which lets the opaque sample be
            // compared exactly.
            auto Pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            u = (a << 24) | (Pre((u >> 16) & 0xFF) << 16) | (Pre((u >> 8) & 0xFF) << 8) | Pre(u & 0xFF);
            // The stride is in bytes and may exceed width * 4, so the row is located on the byte
            // pointer before the cast to 32-bit pixels.
            reinterpret_cast<uint32_t*>(pBits + y * nStride)[x] = u;
        }
    }
    // The pixels were written behind cairo's back, so it must be told before it reads the surface
    // again.
    cairo_surface_mark_dirty(pSurface);
    std::vector<uint8_t> v;
    cairo_surface_write_to_png_stream(pSurface, AppendBytes, &v);
    cairo_surface_destroy(pSurface);
    return v;
}

// Compresses to memory with libjpeg. The alpha of the picture is dropped, since JPEG rows carry
// three bytes per pixel here.
std::vector<uint8_t> EncodeJpeg(const ArgbImage& image) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error manager must be in place before jpeg_create_compress, which already reports errors
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* pOut = nullptr;
    unsigned long uOutSize = 0;
    jpeg_mem_dest(&cinfo, &pOut, &uOutSize);
    cinfo.image_width = image.uWidth;
    cinfo.image_height = image.uHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> vRow(image.uWidth * 3);
    // jpeg_write_scanlines advances next_scanline, which serves both as the loop counter and as
    // the row index into the texels.
    while (cinfo.next_scanline < cinfo.image_height) {
        for (uint32_t x = 0; x < image.uWidth; ++x) {
            const uint32_t u = image.vTexels[cinfo.next_scanline * image.uWidth + x];
            vRow[x * 3] = static_cast<uint8_t>(u >> 16);
            vRow[x * 3 + 1] = static_cast<uint8_t>(u >> 8);
            vRow[x * 3 + 2] = static_cast<uint8_t>(u);
        }
        JSAMPROW pRow = vRow.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The output pointer and size are final only after jpeg_finish_compress.
    std::vector<uint8_t> v(pOut, pOut + uOutSize);
    jpeg_destroy_compress(&cinfo);
    // With a null starting buffer jpeg_mem_dest allocates one itself, and jpeg_destroy_compress
    // leaves it to the caller to free.
    std::free(pOut);
    return v;
}

// Four opaque quadrants of 3 x 2 pixels: red and blue on top, green and white below. The colours
// differ so that a flipped picture or swapped channels show up in the pixel checks.
const ArgbImage& Sample() {
    static const ArgbImage s_image = MakeImage(6, 4, [](uint32_t x, uint32_t y) {
        return x < 3 ? (y < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (y < 2 ? 0xFF0000FFu : 0xFFFFFFFFu);
    });
    return s_image;
}

// The bytes are produced by a plain function, so encoding happens inside the test body and not
// while the test parameters are being registered.
struct DecodeCase {
    const char* szName;
    std::vector<uint8_t> (*pfnEncode)();
    Status eStatus;
    int nTolerance; // per channel, against the sample's corner pixels
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReadsSupportedFormatsAndRefusesTheRest) {
    const DecodeCase& c = GetParam();
    const std::vector<uint8_t> vBytes = c.pfnEncode();
    IStream* pStream = SHCreateMemStream(vBytes.data(), static_cast<UINT>(vBytes.size()));
    ASSERT_NE(pStream, nullptr);
    Bitmap* pBitmap = Bitmap::FromStream(pStream);
    // The stream reference is dropped before the picture is examined, so the bitmap must not
    // depend on the caller keeping the stream alive.
    pStream->Release();
    ASSERT_NE(pBitmap, nullptr);
    // FromStream is expected to return an object even for bytes it cannot decode; the failure
    // shows in the status, and the object still has to be deleted.
    EXPECT_EQ(pBitmap->GetLastStatus(), c.eStatus);
    if (c.eStatus == Ok) {
        EXPECT_EQ(pBitmap->GetWidth(), 6u);
        EXPECT_EQ(pBitmap->GetHeight(), 4u);
        EXPECT_TRUE(Near(PixelOf(*pBitmap, 0, 0), 0xFFFF0000, c.nTolerance)) << std::hex << PixelOf(*pBitmap, 0, 0);
        EXPECT_TRUE(Near(PixelOf(*pBitmap, 5, 3), 0xFFFFFFFF, c.nTolerance)) << std::hex << PixelOf(*pBitmap, 5, 3);
        // Red at the top left and green at the bottom left tell the row order apart: a picture
        // loaded upside down would swap them.
        EXPECT_TRUE(Near(PixelOf(*pBitmap, 0, 3), 0xFF00FF00, c.nTolerance)) << std::hex << PixelOf(*pBitmap, 0, 3);
    } else {
        EXPECT_EQ(pBitmap->GetWidth(), 0u);
    }
    delete pBitmap;
}

std::vector<uint8_t> Png() {
    return EncodePng(Sample());
}
std::vector<uint8_t> Jpeg() {
    return EncodeJpeg(Sample());
}
std::vector<uint8_t> Bmp24() {
    return EncodeBmp(Sample(), false);
}
std::vector<uint8_t> Bmp32() {
    return EncodeBmp(Sample(), true);
}
std::vector<uint8_t> TruncatedPng() {
    std::vector<uint8_t> v = Png();
    // The first half still holds the PNG signature, so the format looks right and the failure has
    // to come from the missing data.
    v.resize(v.size() / 2);
    return v;
}
std::vector<uint8_t> TruncatedBmp() {
    std::vector<uint8_t> v = Bmp24();
    // A 24-bit row of 6 pixels takes 18 bytes, padded to 20, so four rows need 80 bytes. A 60-byte
    // file cannot hold them whatever its header says.
    v.resize(60);
    return v;
}
std::vector<uint8_t> Garbage() {
    return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
}
std::vector<uint8_t> Empty() {
    return {};
}
// Opens like a JPEG but ends after six bytes, before any picture data. The decoder's failure must
// come back as a status and not end the test program.
std::vector<uint8_t> JpegHeaderOnly() {
    return std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10};
}

// JPEG is lossy and this picture is tiny, so colours bleed across the quadrant borders and it gets
// a tolerance of 24; the other readable formats must match exactly. The names become part of the
// test names and so must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Files, Decode,
                         testing::Values(DecodeCase{"Png", Png, Ok, 0}, DecodeCase{"Jpeg", Jpeg, Ok, 24},
                                         DecodeCase{"Bmp24", Bmp24, Ok, 0}, DecodeCase{"Bmp32", Bmp32, Ok, 0},
                                         DecodeCase{"TruncatedPng", TruncatedPng, UnknownImageFormat, 0},
                                         DecodeCase{"TruncatedBmp", TruncatedBmp, UnknownImageFormat, 0},
                                         DecodeCase{"Gif", Garbage, UnknownImageFormat, 0},
                                         DecodeCase{"Empty", Empty, UnknownImageFormat, 0},
                                         DecodeCase{"JpegHeaderOnly", JpegHeaderOnly, UnknownImageFormat, 0}),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.szName); });

// PNG files store straight alpha, so cairo divides it out again when writing and the decoder has
// to premultiply once more.
TEST(GdiplusImages, TranslucentPngKeepsItsAlphaPremultipliedUnderneath) {
    const ArgbImage image = MakeImage(1, 1, [](uint32_t, uint32_t) { return 0x80FF0000u; });
    const std::vector<uint8_t> v = EncodePng(image);
    Bitmap bitmap(v.data(), v.size());
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    // Reads the stored pixel directly: red is 255 * 128 / 255 = 128 there, whereas GetPixel
    // divides by alpha and returns 255 again.
    const uint32_t uRaw = *reinterpret_cast<const uint32_t*>(bitmap.GetBits());
    EXPECT_EQ(uRaw >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((uRaw >> 16) & 0xFF), 0x80, 1);
    EXPECT_TRUE(Near(PixelOf(bitmap, 0, 0), 0x80FF0000, 2));
}

TEST(GdiplusImages, NullStreamIsAnError) {
    Bitmap bitmap(static_cast<IStream*>(nullptr));
    EXPECT_EQ(bitmap.GetLastStatus(), InvalidParameter);
    // A null pointer with a non-zero length yields no stream. A length of zero is different: the
    // Empty decode case expects a stream.
    EXPECT_EQ(SHCreateMemStream(nullptr, 4), nullptr);
}

// A picture drawn at its own size on whole pixels is copied unchanged, whatever the interpolation.
TEST(GdiplusImages, UnscaledDrawCopiesPixels) {
    const std::vector<uint8_t> v = EncodeBmp(Sample(), false);
    Bitmap picture(v.data(), v.size());
    Bitmap target(10, 10, PixelFormat32bppPARGB);
    Graphics g(&target);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    ASSERT_EQ(g.DrawImage(&picture, 2, 3), Ok);
    // Pixels are read while the Graphics still exists, so pending drawing is flushed first.
    g.Flush();
    EXPECT_EQ(PixelOf(target, 1, 3), 0u);
    EXPECT_EQ(PixelOf(target, 2, 3), 0xFFFF0000u);
    // The picture covers columns 2 to 7 and rows 3 to 6. Target (4, 4) is source (2, 1), the last
    // red column, and (5, 3) is source (3, 0), the first blue one. The zero checks lie one pixel
    // outside.
    EXPECT_EQ(PixelOf(target, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(target, 5, 3), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(target, 7, 6), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(target, 8, 6), 0u);
    EXPECT_EQ(PixelOf(target, 2, 7), 0u);
}

struct ScaleCase {
    const char* szName;
    InterpolationMode eMode;
};

class ScaledDraw : public testing::TestWithParam<ScaleCase> {};

// Stretched 6 x 4 to 12 x 8, every mode fills exactly the target rectangle, edges keep their colour
// (no fading into transparency), and the quadrant centres keep the quadrant's colour.
TEST_P(ScaledDraw, FillsTheRectangleWithoutFadingEdges) {
    const std::vector<uint8_t> v = EncodeBmp(Sample(), false);
    Bitmap picture(v.data(), v.size());
    Bitmap target(14, 10, PixelFormat32bppPARGB);
    Graphics g(&target);
    g.SetInterpolationMode(GetParam().eMode);
    // The rectangle covers columns 1 to 12 and rows 1 to 8 of a 14 x 10 target, which leaves a
    // border one pixel wide that must stay clear.
    ASSERT_EQ(g.DrawImage(&picture, 1, 1, 12, 8), Ok);
    g.Flush();
    EXPECT_EQ(PixelOf(target, 0, 0), 0u);
    EXPECT_EQ(PixelOf(target, 13, 9), 0u);
    // At the corners a smoothing filter reaches past the source. If it took transparent pixels
    // from there, the alpha would drop below 0xFF and this check would fail.
    EXPECT_TRUE(Near(PixelOf(target, 1, 1), 0xFFFF0000, 2)) << std::hex << PixelOf(target, 1, 1);
    EXPECT_TRUE(Near(PixelOf(target, 12, 8), 0xFFFFFFFF, 2)) << std::hex << PixelOf(target, 12, 8);
    // The centre of (3, 7) maps to source ((3.5 - 1) / 2, (7.5 - 1) / 2) = (1.25, 3.25), inside
    // the green quadrant; (10, 2) maps to (4.75, 0.75), inside the blue one.
    EXPECT_TRUE(Near(PixelOf(target, 3, 7), 0xFF00FF00, 2)) << std::hex << PixelOf(target, 3, 7);
    EXPECT_TRUE(Near(PixelOf(target, 10, 2), 0xFF0000FF, 2)) << std::hex << PixelOf(target, 10, 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaledDraw,
                         testing::Values(ScaleCase{"Nearest", InterpolationModeNearestNeighbor},
                                         ScaleCase{"Bilinear", InterpolationModeBilinear},
                                         ScaleCase{"HighQualityBicubic", InterpolationModeHighQualityBicubic}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.szName); });

// Nearest neighbour doubles each pixel into a 2 x 2 block; the smoothing filters blend at the seams.
TEST(GdiplusImages, NearestNeighbourKeepsHardSeamsAndBicubicBlends) {
    const std::vector<uint8_t> v = EncodeBmp(Sample(), false);
    Bitmap picture(v.data(), v.size());
    Bitmap nearest(12, 8, PixelFormat32bppPARGB);
    Bitmap smooth(12, 8, PixelFormat32bppPARGB);
    {
        // Both Graphics objects end with this block, so their drawing is complete before the
        // pixels are read, without a Flush.
        Graphics g(&nearest);
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        g.DrawImage(&picture, 0, 0, 12, 8);
        Graphics h(&smooth);
        h.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        h.DrawImage(&picture, 0, 0, 12, 8);
    }
    EXPECT_EQ(PixelOf(nearest, 5, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(nearest, 6, 0), 0xFF0000FFu);
    // The centre of column 5 is 5.5 / 2 = 2.75 in the source, between the centres of red column 2
    // (2.5) and blue column 3 (3.5), so the filter must mix some blue into the red.
    const uint32_t uSeam = PixelOf(smooth, 5, 0);
    EXPECT_LT((uSeam >> 16) & 0xFF, 0xFFu);
    EXPECT_GT(uSeam & 0xFF, 0u);
}

TEST(GdiplusImages, ImageDrawnOnPictureCanBeReadBackThroughItsBits) {
    Bitmap bitmap(3, 2, PixelFormat32bppPARGB);
    ASSERT_EQ(bitmap.SetPixel(2, 1, Color(255, 1, 2, 3)), Ok);
    // Columns run from 0 to 2, so 3 is the first one outside.
    EXPECT_EQ(bitmap.SetPixel(3, 1, Color(255, 1, 2, 3)), InvalidParameter);
    const uint8_t* pBits = bitmap.GetBits();
    // Stepping one stride from the first byte reaches row 1, the row written above. At full alpha
    // the premultiplied value equals the straight one.
    const auto* pRow = reinterpret_cast<const uint32_t*>(pBits + bitmap.GetStride());
    EXPECT_EQ(pRow[2], 0xFF010203u);
    Color c;
    EXPECT_EQ(bitmap.GetPixel(-1, 0, &c), InvalidParameter);
}

} // namespace
