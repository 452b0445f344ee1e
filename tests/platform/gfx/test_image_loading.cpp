// D3DX texture loading on the null back end: every file kind, D3DX's size, level, format, filter and
// colour-key rules, conversions, DXT decoding, mip filtering, BMP saving and truncated files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "gfx_fixture.h"
#include "image_files.h"
#include "platform/gfx/d3dx9.h"
#include "platform/gfx/image_codec.h"

namespace {

using namespace plat;
using gfxtest::Picture;

// Builds image files in memory, loads them through the D3DX calls onto a null device and reads the
// texels back, so results can be compared without a graphics card. The fixture's loader hands back
// a texture that the test must release, and its two readers fetch texels and level descriptions
// from it. Tables of cases drive the tests for file kinds, filters, formats and pitches, while
// block decoding is tested directly on bytes without a device. Tests that count log lines clear
// the log first, so that earlier calls do not count.
class ImageTest : public gfxtest::NullDeviceTest {
protected:
    // Wraps the long D3DX call with usage 0 and no image information or palette. A failure gives
    // null, and a caller that wants the reason passes pHr, which is set on success and failure
    // alike. On success the caller owns the reference and has to call Release.
    Texture9* Load(const std::vector<uint8_t>& v, UINT w, UINT h, UINT uLevels, D3DFORMAT eFormat, DWORD dwFilter,
                   DWORD dwMipFilter = D3DX_FILTER_NONE, D3DCOLOR dwKey = 0, D3DPOOL ePool = D3DPOOL_MANAGED,
                   HRESULT* pHr = nullptr) {
        Texture9* pTexture = nullptr;
        const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(m_pDevice, v.data(), static_cast<UINT>(v.size()), w, h,
                                                               uLevels, 0, eFormat, ePool, dwFilter, dwMipFilter, dwKey,
                                                               nullptr, nullptr, &pTexture);
        if (pHr != nullptr) {
            *pHr = hr;
        }
        return SUCCEEDED(hr) ? pTexture : nullptr;
    }

    // Reads one texel (2 or 4 bytes) of a level.
    static uint32_t Texel(Texture9* pTexture, UINT uLevel, UINT x, UINT y) {
        D3DSURFACE_DESC desc{};
        pTexture->GetLevelDesc(uLevel, &desc);
        D3DLOCKED_RECT lr{};
        if (FAILED(pTexture->LockRect(uLevel, &lr, nullptr, D3DLOCK_READONLY))) {
            return 0xDEADBEEF;
        }
        const uint8_t* pRow = static_cast<const uint8_t*>(lr.pBits) + static_cast<size_t>(y) * lr.Pitch;
        uint32_t v = 0;
        // The texel size comes from pitch over width: 20 / 5 is 4 bytes, 10 / 5 is 2. This holds
        // as long as rows carry no padding, which LockPitchIsWidthTimesTexelSize checks, and it
        // does not suit DXT levels. A 2-byte texel lands in the low half of v on a little-endian
        // machine, with the upper half staying 0.
        const bool bWide = lr.Pitch / static_cast<INT>(desc.Width) == 4;
        std::memcpy(&v, pRow + x * (bWide ? 4 : 2), bWide ? 4 : 2);
        pTexture->UnlockRect(uLevel);
        return v;
    }

    static D3DSURFACE_DESC Desc(Texture9* pTexture, UINT uLevel = 0) {
        D3DSURFACE_DESC desc{};
        pTexture->GetLevelDesc(uLevel, &desc);
        return desc;
    }
};

// pfnMake is a plain function pointer, so the file is built when a test runs and not while the
// table is initialised. eFileTexel and eTexture differ where the file's layout is no texture
// format: a 24-bit BMP reports R8G8B8 and becomes X8R8G8B8.
struct FileCase {
    const char* szName;
    std::vector<uint8_t> (*pfnMake)();
    D3DXIMAGE_FILEFORMAT eFileFormat;
    D3DFORMAT eFileTexel; // what the image information reports
    D3DFORMAT eTexture;   // what D3DFMT_UNKNOWN becomes
    bool bExact;          // lossless: texels compare exactly
};

const Picture& Sample() {
    // 5 x 3 is neither a power of two nor a multiple of 4, so mistakes in size rounding and row
    // padding show: a 24-bit BMP row is 15 bytes padded to 16. The static is built on first use
    // and the reference stays valid for the rest of the run.
    static const Picture p = gfxtest::Gradient(5, 3);
    return p;
}

// Grey steps: JPEG keeps luminance well, while colour is subsampled.
const Picture& SampleGrey() {
    static const Picture p = [] {
        Picture q = gfxtest::Solid(5, 3, 0);
        for (uint32_t i = 0; i < 15; ++i) {
            // Steps of 16 from 8 to 232 stay below 256, so the multiplication copies the step into
            // red, green and blue without a carry: i = 1 gives 24, or 0x18, and the texel
            // 0xFF181818.
            q.vTexels[i] = 0xFF000000u | ((i * 16 + 8) * 0x010101u);
        }
        return q;
    }();
    return p;
}

const Picture& SampleAlpha() {
    static const Picture p = [] {
        Picture q = gfxtest::Gradient(5, 3);
        // Texel 1 is (1, 0), partly transparent; texel 7 is (2, 1), white with alpha 0. A loader
        // that multiplied colour by alpha, or cleared transparent texels, would fail on these two.
        q.vTexels[1] = 0x40102030;
        q.vTexels[7] = 0x00FFFFFF;
        return q;
    }();
    return p;
}

const FileCase kFiles[] = {
    {"bmp24", [] { return gfxtest::MakeBmp(Sample(), 24); }, D3DXIFF_BMP, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, true},
    {"bmp32", [] { return gfxtest::MakeBmp(Sample(), 32); }, D3DXIFF_BMP, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true},
    {"bmp8", [] { return gfxtest::MakeBmp(Sample(), 8); }, D3DXIFF_BMP, D3DFMT_P8, D3DFMT_X8R8G8B8, true},
    {"tga24", [] { return gfxtest::MakeTga(Sample(), 24, false, false); }, D3DXIFF_TGA, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8,
     true},
    {"tga32", [] { return gfxtest::MakeTga(SampleAlpha(), 32, false, true); }, D3DXIFF_TGA, D3DFMT_A8R8G8B8,
     D3DFMT_A8R8G8B8, true},
    {"tga32 rle", [] { return gfxtest::MakeTga(SampleAlpha(), 32, true, false); }, D3DXIFF_TGA, D3DFMT_A8R8G8B8,
     D3DFMT_A8R8G8B8, true},
    {"tga16", [] { return gfxtest::MakeTga(Sample(), 16, false, false); }, D3DXIFF_TGA, D3DFMT_A1R5G5B5,
     D3DFMT_A1R5G5B5, false},
    {"png rgba", [] { return gfxtest::MakePng(SampleAlpha(), true); }, D3DXIFF_PNG, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8,
     true},
    {"png rgb", [] { return gfxtest::MakePng(Sample(), false); }, D3DXIFF_PNG, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true},
    {"jpeg", [] { return gfxtest::MakeJpeg(SampleGrey(), 100); }, D3DXIFF_JPG, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false},
    {"dds argb", [] { return gfxtest::MakeDdsArgb({SampleAlpha()}); }, D3DXIFF_DDS, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8,
     true},
};

class FileKindTest : public ImageTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileKindTest, InformationAndTexelsOfTheFile) {
    const FileCase& c = GetParam();
    const std::vector<uint8_t> v = c.pfnMake();
    ASSERT_FALSE(v.empty());
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(v.data(), static_cast<UINT>(v.size()), &info), D3D_OK);
    EXPECT_EQ(info.Width, 5u);
    EXPECT_EQ(info.Height, 3u);
    EXPECT_EQ(info.ImageFileFormat, c.eFileFormat);
    EXPECT_EQ(info.Format, c.eFileTexel);
    EXPECT_EQ(info.MipLevels, 1u);

    // The file's own format, mapped to a texture format.
    Texture9* pOwn = Load(v, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, D3DFMT_UNKNOWN, D3DX_FILTER_NONE);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(Desc(pOwn).Format, c.eTexture);
    pOwn->Release();

    // The texels, as A8R8G8B8 at the file's size.
    Texture9* p = Load(v, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Width, 5u);
    EXPECT_EQ(Desc(p).Height, 3u);
    // JPEG is picked out first because its texture format, X8R8G8B8, would otherwise lead to
    // Sample(). Of the rest, the kinds that become A8R8G8B8 were made from SampleAlpha() and the
    // others from Sample(), so a new row in kFiles has to keep to this mapping.
    const Picture& src = c.eFileFormat == D3DXIFF_JPG    ? SampleGrey()
                         : c.eTexture == D3DFMT_A8R8G8B8 ? SampleAlpha()
                                                         : Sample();
    for (UINT y = 0; y < 3; ++y) {
        for (UINT x = 0; x < 5; ++x) {
            const uint32_t uGot = Texel(p, 0, x, y);
            const uint32_t uWant = src.At(x, y);
            if (c.bExact) {
                EXPECT_EQ(uGot, uWant) << x << "," << y;
            } else {
                // s takes the values 0, 8 and 16, which are blue, green and red; alpha is left
                // out. A 5-bit channel moves in steps of about 8 (255 / 31), so a tolerance of 12
                // takes in the 16-bit TGA as well as JPEG's losses.
                for (int s = 0; s < 24; s += 8) {
                    EXPECT_NEAR(static_cast<int>((uGot >> s) & 0xFF), static_cast<int>((uWant >> s) & 0xFF), 12)
                        << x << "," << y << " channel " << s;
                }
            }
        }
    }
    p->Release();
}

TEST_P(FileKindTest, TruncatedFilesAreRefused) {
    const std::vector<uint8_t> v = GetParam().pfnMake();
    // 17 bytes is one short of a TGA header. For a file smaller than 3 bytes the last subtraction
    // would wrap to a huge size_t, which the comparison below skips along with any cut that would
    // remove nothing.
    for (size_t uCut : {size_t{0}, size_t{1}, size_t{10}, size_t{17}, v.size() / 2, v.size() - 3}) {
        if (uCut >= v.size()) {
            continue;
        }
        const std::vector<uint8_t> cut(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(uCut));
        Texture9* pTexture = nullptr;
        const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
            m_pDevice, cut.empty() ? nullptr : cut.data(), static_cast<UINT>(cut.size()), D3DX_DEFAULT, D3DX_DEFAULT, 1,
            0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr, nullptr, &pTexture);
        EXPECT_TRUE(FAILED(hr)) << "cut at " << uCut << " of " << v.size();
        EXPECT_EQ(pTexture, nullptr);
    }
}

// GoogleTest wants letters, digits and underscores in these names, so "tga32 rle" becomes
// "tga32_rle"; the names must still differ from each other after the change.
INSTANTIATE_TEST_SUITE_P(Kinds, FileKindTest, ::testing::ValuesIn(kFiles), [](const auto& info) {
    std::string s = info.param.szName;
    for (char& ch : s) {
        ch = ch == ' ' ? '_' : ch;
    }
    return s;
});

TEST_F(ImageTest, DefaultSizesRoundUpFilterNonePadsWithTransparentBlack) {
    const std::vector<uint8_t> v = gfxtest::MakeTga(Sample(), 24, false, false);
    Texture9* p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    // 5 x 3 becomes 8 x 4. With no filter the picture keeps its size in the top left corner, so
    // (4, 2) is its last texel while column 5 and row 3 are already padding, alpha included.
    EXPECT_EQ(Desc(p).Width, 8u);
    EXPECT_EQ(Desc(p).Height, 4u);
    EXPECT_EQ(Texel(p, 0, 0, 0), Sample().At(0, 0));
    EXPECT_EQ(Texel(p, 0, 4, 2), Sample().At(4, 2));
    EXPECT_EQ(Texel(p, 0, 5, 0), 0u);
    EXPECT_EQ(Texel(p, 0, 7, 3), 0u);
    EXPECT_EQ(Texel(p, 0, 0, 3), 0u);
    p->Release();
}

struct ScaleCase {
    DWORD dwFilter;
};

class ScaleFilterTest : public ImageTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(ScaleFilterTest, OtherFiltersScaleTheWholePicture) {
    // Left half red, right half blue, 6 x 3: scaled to 8 x 4, the edges keep their colours and nothing
    // is transparent.
    Picture pic = gfxtest::Solid(6, 3, 0xFFFF0000);
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 3; x < 6; ++x) {
            pic.vTexels[y * 6 + x] = 0xFF0000FF;
        }
    }
    const std::vector<uint8_t> v = gfxtest::MakePng(pic, false);
    Texture9* p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, GetParam());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Width, 8u);
    EXPECT_EQ(Desc(p).Height, 4u);
    EXPECT_EQ(Texel(p, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Texel(p, 0, 0, 3), 0xFFFF0000u);
    EXPECT_EQ(Texel(p, 0, 7, 3), 0xFF0000FFu);
    for (UINT y = 0; y < 4; ++y) {
        for (UINT x = 0; x < 8; ++x) {
            // Padding instead of scaling would leave columns 6 and 7 and row 3 at 0, so an alpha
            // of 0xFF in all 32 texels shows that the picture was stretched over the whole
            // texture.
            EXPECT_EQ(Texel(p, 0, x, y) >> 24, 0xFFu);
        }
    }
    p->Release();
}

INSTANTIATE_TEST_SUITE_P(Filters, ScaleFilterTest,
                         ::testing::Values(D3DX_FILTER_POINT, D3DX_FILTER_LINEAR, D3DX_FILTER_TRIANGLE, D3DX_FILTER_BOX,
                                           D3DX_DEFAULT));

TEST_F(ImageTest, PointFilterDoublesEachTexelAtTwiceTheSize) {
    const std::vector<uint8_t> v = gfxtest::MakeBmp(Sample(), 24);
    Texture9* p = Load(v, 10, 6, 1, D3DFMT_X8R8G8B8, D3DX_FILTER_POINT);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Width, 10u);
    for (UINT y = 0; y < 6; ++y) {
        for (UINT x = 0; x < 10; ++x) {
            EXPECT_EQ(Texel(p, 0, x, y), Sample().At(x / 2, y / 2)) << x << "," << y;
        }
    }
    p->Release();
}

TEST_F(ImageTest, NonPow2DefaultKeepsTheFileSize) {
    const std::vector<uint8_t> v = gfxtest::MakePng(Sample(), false);
    Texture9* p = Load(v, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Width, 5u);
    EXPECT_EQ(Desc(p).Height, 4u);
    p->Release();
}

TEST_F(ImageTest, LevelsFromTheFileAndFullChains) {
    // Three stored levels of an 8 x 8 picture, each its own colour, so a generated level would show.
    const std::vector<Picture> vLevels = {gfxtest::Solid(8, 8, 0xFF102030), gfxtest::Solid(4, 4, 0xFF405060),
                                          gfxtest::Solid(2, 2, 0xFF708090)};
    const std::vector<uint8_t> v = gfxtest::MakeDdsArgb(vLevels);
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(v.data(), static_cast<UINT>(v.size()), &info), D3D_OK);
    EXPECT_EQ(info.MipLevels, 3u);

    Texture9* p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_FROM_FILE, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLevelCount(), 3u);
    EXPECT_EQ(Texel(p, 1, 3, 3), 0xFF405060u);
    EXPECT_EQ(Texel(p, 2, 1, 1), 0xFF708090u);
    p->Release();

    // The full chain: the stored levels, then a box-filtered 1 x 1 level.
    p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE, D3DX_FILTER_BOX);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLevelCount(), 4u);
    EXPECT_EQ(Texel(p, 2, 0, 0), 0xFF708090u);
    // The added level is averaged from the stored 2 x 2 one; a chain rebuilt from level 0 would
    // show 0xFF102030 here and at level 2.
    EXPECT_EQ(Texel(p, 3, 0, 0), 0xFF708090u);
    p->Release();

    // From a single-level file, the chain is box-filtered from level 0.
    Picture checker = gfxtest::Solid(2, 2, 0xFF000000);
    checker.vTexels[0] = checker.vTexels[3] = 0xFFFFFFFF;
    const std::vector<uint8_t> vChecker = gfxtest::MakePng(checker, false);
    p = Load(vChecker, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE, D3DX_FILTER_BOX);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetLevelCount(), 2u);
    // Two white and two black texels average 255 x 2 / 4 = 127.5, so 127 and 128 both pass. The
    // level count of 0 asked for a full chain, which for 2 x 2 is two levels.
    const uint32_t uMean = Texel(p, 1, 0, 0);
    EXPECT_NEAR(static_cast<int>(uMean & 0xFF), 128, 1);
    EXPECT_EQ(uMean >> 24, 0xFFu);
    p->Release();
}

TEST_F(ImageTest, ColourKeyBecomesTransparentBlack) {
    Picture pic = Sample();
    // Texels 2 and 9 are (2, 0) and (4, 1) in rows of 5. A 24-bit file carries no alpha, so its
    // black loads as 0xFF000000 and the key needs alpha 0xFF to match.
    pic.vTexels[2] = 0xFF000000;
    pic.vTexels[9] = 0xFF000000;
    const std::vector<uint8_t> v = gfxtest::MakeTga(pic, 24, false, false);
    Texture9* p = Load(v, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE,
                       D3DX_FILTER_NONE, 0xFF000000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Texel(p, 0, 2, 0), 0u);
    EXPECT_EQ(Texel(p, 0, 4, 1), 0u);
    EXPECT_EQ(Texel(p, 0, 0, 0), pic.At(0, 0));
    p->Release();
    // A key that matches nothing changes nothing (the key compares alpha too).
    p = Load(v, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
             0x00000000u + 0x01000000u);
    ASSERT_NE(p, nullptr);
    // This key is black with alpha 1, so it differs from the picture's black in alpha alone. It
    // cannot be 0, since a key of 0 turns keying off.
    EXPECT_EQ(Texel(p, 0, 2, 0), 0xFF000000u);
    p->Release();
}

struct ConversionCase {
    D3DFORMAT eFormat;
    uint32_t uSource;
    uint32_t uStored;
};

TEST_F(ImageTest, ConversionToSixteenBitFormats) {
    // In 0x80FF8000, alpha 0x80 becomes 8 in four bits and 1 in one bit, where 0x7F gives 0. Green
    // 0x80 becomes 16 of 31, so the A1R5G5B5 bits are 1 11111 10000 00000, or 0xFE00. X1R5G5B5 has
    // its unused top bit set even though the source alpha is 0x20.
    const ConversionCase kCases[] = {
        {D3DFMT_A4R4G4B4, 0x80FF8000, 0x8F80}, {D3DFMT_A1R5G5B5, 0x80FF8000, 0xFE00},
        {D3DFMT_A1R5G5B5, 0x7FFF8000, 0x7E00}, {D3DFMT_X1R5G5B5, 0x20FF8000, 0xFE00},
        {D3DFMT_R5G6B5, 0xFFFF8000, 0xFC00},   {D3DFMT_R5G6B5, 0xFF0000FF, 0x001F},
    };
    for (const ConversionCase& c : kCases) {
        const std::vector<uint8_t> v = gfxtest::MakePng(gfxtest::Solid(2, 2, c.uSource), true);
        Texture9* p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, 1, c.eFormat, D3DX_FILTER_NONE);
        ASSERT_NE(p, nullptr) << c.eFormat;
        EXPECT_EQ(Desc(p).Format, c.eFormat);
        D3DLOCKED_RECT lr{};
        ASSERT_EQ(p->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(lr.Pitch, 4); // width x 2 bytes
        uint16_t w = 0;
        std::memcpy(&w, lr.pBits, 2);
        p->UnlockRect(0);
        EXPECT_EQ(w, c.uStored) << "format " << c.eFormat << " from " << std::hex << c.uSource;
        p->Release();
    }
}

// One DXT1 block: colours 0xF800 (red) and 0x001F (blue); c0 > c1 gives four colours.
std::vector<uint8_t> Dxt1Block(uint16_t c0, uint16_t c1, uint32_t uIndices) {
    // The colours go in low byte first, then 32 index bits, two per texel with texel 0 in the
    // lowest pair. The order of c0 and c1 selects the mode in DXT1, so swapping them changes more
    // than the order of the palette.
    return {static_cast<uint8_t>(c0),
            static_cast<uint8_t>(c0 >> 8),
            static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8),
            static_cast<uint8_t>(uIndices),
            static_cast<uint8_t>(uIndices >> 8),
            static_cast<uint8_t>(uIndices >> 16),
            static_cast<uint8_t>(uIndices >> 24)};
}

TEST(DxtDecode, BlocksOfEachKind) {
    ArgbImage out;
    // Four-colour mode: indices 0, 1, 2, 3 in the first row.
    std::vector<uint8_t> b = Dxt1Block(0xF800, 0x001F, 0b11100100);
    ASSERT_TRUE(DecodeDxt(D3DFMT_DXT1, b.data(), b.size(), 4, 4, out));
    EXPECT_EQ(out.vTexels[0], 0xFFFF0000u);
    EXPECT_EQ(out.vTexels[1], 0xFF0000FFu);
    // Index 2 is two thirds c0 and one third c1: red 2 x 255 / 3 = 170 (0xAA), blue 255 / 3 = 85
    // (0x55). Index 3 is the reverse.
    EXPECT_EQ(out.vTexels[2], 0xFFAA0055u);
    EXPECT_EQ(out.vTexels[3], 0xFF5500AAu);
    // Three-colour mode (c0 <= c1): index 3 is transparent black, index 2 the midpoint.
    b = Dxt1Block(0x001F, 0xF800, 0b11100100);
    ASSERT_TRUE(DecodeDxt(D3DFMT_DXT1, b.data(), b.size(), 4, 4, out));
    EXPECT_EQ(out.vTexels[2], 0xFF800080u);
    EXPECT_EQ(out.vTexels[3], 0x00000000u);
    // DXT3: explicit 4-bit alpha, first texel 0xF, second 0x8; colour always four-colour.
    std::vector<uint8_t> b3 = {0x8F, 0, 0, 0, 0, 0, 0, 0};
    // c0 is below c1 here, so index 3 in texel 0 would be transparent in a DXT1 block. In DXT3 and
    // DXT5 it is one third blue and two thirds red.
    const std::vector<uint8_t> c = Dxt1Block(0x001F, 0xF800, 0b11);
    b3.insert(b3.end(), c.begin(), c.end());
    ASSERT_TRUE(DecodeDxt(D3DFMT_DXT3, b3.data(), b3.size(), 4, 4, out));
    EXPECT_EQ(out.vTexels[0] >> 24, 0xFFu);
    // The low nibble belongs to the first texel, and a nibble widens by 17: 0xF to 0xFF, 0x8 to
    // 0x88.
    EXPECT_EQ(out.vTexels[1] >> 24, 0x88u);
    EXPECT_EQ(out.vTexels[0] & 0xFFFFFF, 0xAA0055u); // index 3 of four colours, not transparent
    // DXT5: alpha 255 and 0 with eight steps; indices 0, 1, 2 and 7 in the first texels.
    std::vector<uint8_t> b5 = {255, 0};
    // Three bits per texel, texel 0 lowest, make 48 bits for the 16 texels, pushed low byte first
    // after the two alpha ends. The first end being the larger selects the eight-step table;
    // otherwise index 7 would mean a fixed 255.
    const uint64_t uBits = 0 | (1ull << 3) | (2ull << 6) | (7ull << 9);
    for (int i = 0; i < 6; ++i) {
        b5.push_back(static_cast<uint8_t>(uBits >> (8 * i)));
    }
    b5.insert(b5.end(), c.begin(), c.end());
    ASSERT_TRUE(DecodeDxt(D3DFMT_DXT5, b5.data(), b5.size(), 4, 4, out));
    EXPECT_EQ(out.vTexels[0] >> 24, 255u);
    EXPECT_EQ(out.vTexels[1] >> 24, 0u);
    EXPECT_EQ(out.vTexels[2] >> 24, 219u); // (6 x 255 + 0) / 7
    EXPECT_EQ(out.vTexels[3] >> 24, 36u);  // (1 x 255 + 6 x 0) / 7
    // Short data is refused.
    EXPECT_FALSE(DecodeDxt(D3DFMT_DXT5, b5.data(), b5.size() - 1, 4, 4, out));
    EXPECT_FALSE(DecodeDxt(D3DFMT_DXT1, b.data(), b.size(), 8, 4, out));
}

TEST_F(ImageTest, DxtFilesStayCompressedOrAreDecoded) {
    // 8 x 8 DXT1 with two levels (four blocks, then one).
    std::vector<uint8_t> vTop;
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> blk = Dxt1Block(0x001F, 0xF800, 0xFFFFFFFF); // all transparent
        vTop.insert(vTop.end(), blk.begin(), blk.end());
    }
    const std::vector<uint8_t> vLevel1 = Dxt1Block(0xF800, 0x001F, 0);
    const std::vector<uint8_t> v = gfxtest::MakeDdsBlocks(D3DFMT_DXT1, 8, 8, {vTop, vLevel1});
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(v.data(), static_cast<UINT>(v.size()), &info), D3D_OK);
    EXPECT_EQ(info.Format, D3DFMT_DXT1);
    EXPECT_EQ(info.MipLevels, 2u);

    Texture9* p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_FROM_FILE, D3DFMT_UNKNOWN, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Format, D3DFMT_DXT1);
    EXPECT_EQ(p->GetLevelCount(), 2u);
    const std::vector<uint8_t>* pBits = m_pNull->ImageBits(p->BackendHandle(), 0);
    ASSERT_NE(pBits, nullptr);
    EXPECT_EQ(*pBits, vTop); // the blocks as stored
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(p->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(lr.Pitch, 16); // two blocks across
    p->UnlockRect(0);
    p->Release();

    // Decoded when another format is asked for; the transparent texels stay transparent black.
    p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Texel(p, 0, 5, 5), 0u);
    p->Release();
    p = Load(v, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_X8R8G8B8, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Format, D3DFMT_X8R8G8B8);
    // X8R8G8B8 has no alpha, so the same transparent texel comes back with its top byte filled
    // with 0xFF instead of 0.
    EXPECT_EQ(Texel(p, 0, 5, 5), 0xFF000000u);
    p->Release();

    // A DDS claiming more levels than it holds loads the complete ones.
    std::vector<uint8_t> vShort = gfxtest::MakeDdsBlocks(D3DFMT_DXT1, 8, 8, {vTop});
    vShort[28] = 4;    // level count in the header
    vShort[8] |= 0x00; // (the mip count flag)
    // The header flags are a little-endian DWORD at byte 8, so DDSD_MIPMAPCOUNT, 0x20000, is bit
    // 0x02 of byte 10. It marks the count of 4 as valid, though the file has data for level 0
    // alone.
    vShort[10] |= 0x02;
    p = Load(vShort, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_UNKNOWN, D3DX_FILTER_NONE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Format, D3DFMT_DXT1);
    p->Release();
}

TEST_F(ImageTest, ScratchTexturesLoadButCannotBeBound) {
    const std::vector<uint8_t> v = gfxtest::MakeJpeg(gfxtest::Solid(16, 16, 0xFF808080), 90);
    // An explicit size is taken as given: 12 is not rounded up to 16, and the triangle filter
    // squeezes 16 rows into 12. The grey may be off by 3 because the source is a JPEG.
    Texture9* p = Load(v, 16, 12, 1, D3DFMT_A8R8G8B8, D3DX_FILTER_TRIANGLE, D3DX_FILTER_NONE, 0, D3DPOOL_SCRATCH);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Desc(p).Pool, D3DPOOL_SCRATCH);
    EXPECT_EQ(Desc(p).Width, 16u);
    EXPECT_EQ(Desc(p).Height, 12u);
    EXPECT_NEAR(static_cast<int>(Texel(p, 0, 8, 6) & 0xFF), 0x80, 3);
    EXPECT_EQ(p->BackendHandle(), 0u);
    EXPECT_EQ(m_pDevice->SetTexture(0, p), D3DERR_INVALIDCALL);
    p->Release();
}

TEST_F(ImageTest, CreateTextureAppliesD3dxDefaults) {
    Texture9* p = nullptr;
    ASSERT_EQ(D3DXCreateTexture(m_pDevice, 0, 100, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &p), D3D_OK);
    EXPECT_EQ(Desc(p).Width, 256u);
    EXPECT_EQ(Desc(p).Height, 128u);
    EXPECT_EQ(Desc(p).Format, D3DFMT_A8R8G8B8);
    // 256 halves to 1 in eight steps, which makes nine levels; the larger side counts. The width
    // of 0 became 256, the height of 100 rounded up to 128, and the level count of 0 asked for the
    // full chain.
    EXPECT_EQ(p->GetLevelCount(), 9u);
    p->Release();
    // R8G8B8 is not a texture format: the nearest is X8R8G8B8.
    ASSERT_EQ(D3DXCreateTexture(m_pDevice, 16, 16, 1, 0, D3DFMT_R8G8B8, D3DPOOL_MANAGED, &p), D3D_OK);
    EXPECT_EQ(Desc(p).Format, D3DFMT_X8R8G8B8);
    p->Release();
}

TEST_F(ImageTest, FilterTextureBoxFiltersEveryLowerLevel) {
    Texture9* p = nullptr;
    ASSERT_EQ(D3DXCreateTexture(m_pDevice, 4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &p), D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(p->LockRect(0, &lr, nullptr, 0), D3D_OK);
    for (int y = 0; y < 4; ++y) {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
        for (int x = 0; x < 4; ++x) {
            pRow[x] = x < 2 ? 0xFF000000 : 0xFF0000FC; // left black, right blue
        }
    }
    p->UnlockRect(0);
    // Level 1 averages blocks of 2 x 2 that are each of one colour, so it stays black on the left
    // and 0xFC on the right. Level 2 mixes the two: 0xFC / 2 = 0x7E, with no rounding to allow
    // for.
    ASSERT_EQ(D3DXFilterTexture(p, nullptr, 0, D3DX_DEFAULT), D3D_OK);
    EXPECT_EQ(Texel(p, 1, 0, 0), 0xFF000000u);
    EXPECT_EQ(Texel(p, 1, 1, 1), 0xFF0000FCu);
    EXPECT_EQ(Texel(p, 2, 0, 0), 0xFF00007Eu);
    EXPECT_EQ(D3DXFilterTexture(p, nullptr, 0, D3DX_FILTER_NONE), D3DERR_INVALIDCALL);
    p->Release();
}

TEST_F(ImageTest, UnsupportedFileFeaturesFailWithOneLogLine) {
    std::vector<uint8_t> vCube = gfxtest::MakeDdsArgb({gfxtest::Solid(4, 4, 0xFFFFFFFF)});
    // caps2 is the DWORD at byte 112, after 4 bytes of magic and 108 of header, so
    // DDSCAPS2_CUBEMAP, 0x200, is bit 0x02 of byte 113.
    vCube[113] |= 0x02; // caps2: cube map
    std::vector<uint8_t> vRle = gfxtest::MakeBmp(Sample(), 8);
    vRle[30] = 1; // BI_RLE8
    for (const std::vector<uint8_t>* pFile : {&vCube, &vRle}) {
        m_Log.Clear();
        HRESULT hr = D3D_OK;
        EXPECT_EQ(Load(*pFile, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_UNKNOWN, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                       D3DPOOL_MANAGED, &hr),
                  nullptr);
        EXPECT_EQ(hr, D3DERR_NOTAVAILABLE);
        // The second try of the same file must not add a line; clearing the log at the top of the
        // loop keeps the two files' counts apart.
        Load(*pFile, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_UNKNOWN, D3DX_FILTER_NONE);
        EXPECT_EQ(m_Log.Lines().size(), 1u);
    }
}

TEST_F(ImageTest, SaveSurfaceWritesABmpThatLoadsBack) {
    char szFolder[] = "/tmp/qel_gfx_XXXXXX";
    ASSERT_NE(mkdtemp(szFolder), nullptr);
    std::filesystem::create_directory(std::string(szFolder) + "/ScreenShot");
    const std::string strPath = std::string(szFolder) + "/ScreenShot\\Capture0000.bmp";

    Surface9* pSurface = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(3, 2, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pSurface, nullptr),
              D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pSurface->LockRect(&lr, nullptr, 0), D3D_OK);
    const uint32_t aTexels[6] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000};
    for (int y = 0; y < 2; ++y) {
        std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, aTexels + y * 3, 12);
    }
    pSurface->UnlockRect();
    ASSERT_EQ(D3DXSaveSurfaceToFileA(strPath.c_str(), D3DXIFF_BMP, pSurface, nullptr, nullptr), D3D_OK);
    // The refused PNG save uses the path of the BMP just written, and the load below reads that
    // file, so a refusal must leave the existing file as it is.
    EXPECT_EQ(D3DXSaveSurfaceToFileA(strPath.c_str(), D3DXIFF_PNG, pSurface, nullptr, nullptr), D3DERR_NOTAVAILABLE);
    pSurface->Release();

    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileA(strPath.c_str(), &info), D3D_OK);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_BMP);
    EXPECT_EQ(info.Format, D3DFMT_R8G8B8); // 24 bits: the surface has no alpha
    Texture9* p = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(m_pDevice, strPath.c_str(), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 0,
                                           D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                           nullptr, nullptr, &p),
              D3D_OK);
    for (int i = 0; i < 6; ++i) {
        // i counts row by row from the top, while a BMP usually stores its bottom row first; a
        // save or load that missed this would swap the two rows.
        EXPECT_EQ(Texel(p, 0, i % 3, i / 3), aTexels[i]) << i;
    }
    p->Release();
    EXPECT_NE(D3DXGetImageInfoFromFileA((std::string(szFolder) + "/missing.bmp").c_str(), &info), D3D_OK);
    std::filesystem::remove_all(szFolder);
}

TEST_F(ImageTest, LockPitchIsWidthTimesTexelSize) {
    struct PitchCase {
        D3DFORMAT eFormat;
        UINT uWidth;
        INT nPitch;
    };
    // Rows are not padded: five 2-byte texels give 10 and three 1-byte texels give 3. For DXT the
    // pitch is one row of blocks, rounded up: width 5 needs two blocks, 2 x 16 = 32 for DXT3,
    // against 2 x 8 = 16 for DXT1 at width 8.
    const PitchCase kCases[] = {
        {D3DFMT_A8R8G8B8, 5, 20}, {D3DFMT_X8R8G8B8, 3, 12}, {D3DFMT_R5G6B5, 5, 10},
        {D3DFMT_A4R4G4B4, 7, 14}, {D3DFMT_L8, 7, 7},        {D3DFMT_A8, 3, 3},
        {D3DFMT_DXT1, 8, 16},     {D3DFMT_DXT5, 8, 32},     {D3DFMT_DXT3, 5, 32},
    };
    for (const PitchCase& c : kCases) {
        Texture9* p = nullptr;
        ASSERT_EQ(m_pDevice->CreateTexture(c.uWidth, 8, 1, 0, c.eFormat, D3DPOOL_MANAGED, &p, nullptr), D3D_OK)
            << c.eFormat;
        D3DLOCKED_RECT lr{};
        ASSERT_EQ(p->LockRect(0, &lr, nullptr, 0), D3D_OK);
        EXPECT_EQ(lr.Pitch, c.nPitch) << "format " << c.eFormat;
        p->UnlockRect(0);
        p->Release();
    }
}

TEST_F(ImageTest, LockedTexelsReachTheBackEndOnUnlock) {
    Texture9* p = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &p, nullptr), D3D_OK);
    // Right and bottom are exclusive, so this is the 2 x 2 area from (2, 1) to (3, 2). The lock
    // points at its first texel, but the pitch stays that of the whole level, 32 bytes.
    const RECT rc{2, 1, 4, 3};
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(p->LockRect(0, &lr, &rc, 0), D3D_OK);
    // The refused lock gets the same lr that the writes below go through, so a refusal has to
    // leave the first lock's pointer and pitch in place.
    EXPECT_EQ(p->LockRect(0, &lr, &rc, 0), D3DERR_INVALIDCALL);                              // already locked
    static_cast<uint32_t*>(lr.pBits)[0] = 0x11223344;                                        // texel (2, 1)
    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + lr.Pitch)[1] = 0x55667788; // (3, 2)
    ASSERT_EQ(p->UnlockRect(0), D3D_OK);
    const std::vector<uint8_t>* pBits = m_pNull->ImageBits(p->BackendHandle(), 0);
    ASSERT_NE(pBits, nullptr);
    uint32_t a = 0, b = 0;
    std::memcpy(&a, pBits->data() + (1 * 8 + 2) * 4, 4);
    std::memcpy(&b, pBits->data() + (2 * 8 + 3) * 4, 4);
    EXPECT_EQ(a, 0x11223344u);
    EXPECT_EQ(b, 0x55667788u);
    const RECT rcOutside{6, 0, 9, 1};
    EXPECT_EQ(p->LockRect(0, &lr, &rcOutside, 0), D3DERR_INVALIDCALL);
    p->Release();
    // Default-pool textures that are not dynamic cannot be locked.
    ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &p, nullptr),
              D3D_OK);
    m_Log.Clear();
    EXPECT_EQ(p->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(p->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    // Both attempts are refused but share one log line; the Clear above drops whatever the earlier
    // part of the test logged.
    EXPECT_EQ(m_Log.Lines().size(), 1u);
    p->Release();
}

} // namespace
