// BMP reading, PNG writing (the picture tests' writer) and reading (the game's decoder), and the comparison
// with an expected picture.
#include "e2e/picture_files.h"

#include "platform/gfx/image_codec.h"
#include "platform/gfx/image_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

// Reads four bytes with the lowest first. The caller must make sure that u + 3 lies inside v. The
// top byte is widened before its shift because a byte promotes to int, where bit 31 is the sign.
uint32_t U32(const std::vector<uint8_t>& v, size_t u) {
    return v[u] | (v[u + 1] << 8) | (v[u + 2] << 16) | (static_cast<uint32_t>(v[u + 3]) << 24);
}

// The bound is inclusive: with tolerance 3, a channel of 0x1E accepts 0x1B to 0x21. The shifts
// stop at 16, so alpha plays no part.
bool IsNear(uint32_t c, uint32_t uRgb, int nTolerance) {
    for (int nShift : {0, 8, 16}) {
        if (std::abs(int((c >> nShift) & 0xFF) - int((uRgb >> nShift) & 0xFF)) > nTolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

size_t CountNear(const Picture& picture, uint32_t uRgb, int nTolerance) {
    return CountNear(picture, uRgb, nTolerance, 0, 0, picture.uWidth, picture.uHeight);
}

size_t CountNear(const Picture& picture, uint32_t uRgb, int nTolerance, uint32_t uX, uint32_t uY, uint32_t uWidth,
                 uint32_t uHeight) {
    size_t uCount = 0;
    // The sums are 64-bit so that a large uX + uWidth cannot wrap before it is clipped. In a 1024
    // wide picture, uX 1000 with width 100 ends at 1024 and counts 24 columns; a start beyond the
    // edge counts none.
    const uint64_t uRight = std::min<uint64_t>(uint64_t(uX) + uWidth, picture.uWidth);
    const uint64_t uBottom = std::min<uint64_t>(uint64_t(uY) + uHeight, picture.uHeight);
    for (uint64_t y = uY; y < uBottom; ++y) {
        for (uint64_t x = uX; x < uRight; ++x) {
            uCount += IsNear(picture.At(uint32_t(x), uint32_t(y)), uRgb, nTolerance) ? 1 : 0;
        }
    }
    return uCount;
}

size_t CountNearDesign(const Picture& picture, uint32_t uRgb, int nTolerance, uint32_t uX, uint32_t uY, uint32_t uWidth,
                       uint32_t uHeight) {
    // Both edges are scaled and the size is their difference, so rectangles that touch in design
    // points still touch here. At 1280 wide, uX 10 with width 5 becomes 12 to 18, and a neighbour
    // starting at 15 starts at 18.
    const uint32_t uX0 = picture.uWidth * uX / 1024;
    const uint32_t uY0 = picture.uHeight * uY / 768;
    const uint32_t uX1 = picture.uWidth * (uX + uWidth) / 1024;
    const uint32_t uY1 = picture.uHeight * (uY + uHeight) / 768;
    return CountNear(picture, uRgb, nTolerance, uX0, uY0, uX1 - uX0, uY1 - uY0);
}

bool ReadBmp(const std::string& strPath, Picture& out) {
    std::ifstream in(strPath, std::ios::binary);
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 bytes are the file header and the basic info header together, so the fixed offsets read
    // below (up to 33) exist. A file that cannot be opened gives an empty vector and ends here
    // too.
    if (v.size() < 54 || v[0] != 'B' || v[1] != 'M') {
        return false;
    }
    const uint32_t uOffset = U32(v, 10);
    const auto nWidth = static_cast<int32_t>(U32(v, 18));
    const auto nHeight = static_cast<int32_t>(U32(v, 22));
    const uint16_t wBits = static_cast<uint16_t>(v[28] | (v[29] << 8));
    const uint32_t uCompression = U32(v, 30);
    if (nWidth <= 0 || nHeight == 0 || (wBits != 24 && wBits != 32) || (uCompression != 0 && uCompression != 3)) {
        return false;
    }
    const uint32_t uHeight = static_cast<uint32_t>(nHeight < 0 ? -nHeight : nHeight);
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    const size_t uStride = (static_cast<size_t>(nWidth) * (wBits / 8) + 3) / 4 * 4;
    if (uOffset + uStride * uHeight > v.size()) {
        return false;
    }
    // out is first written here, after the checks, so a refused file leaves the caller's picture
    // as it was.
    out.uWidth = static_cast<uint32_t>(nWidth);
    out.uHeight = uHeight;
    out.vArgb.assign(static_cast<size_t>(out.uWidth) * uHeight, 0);
    for (uint32_t y = 0; y < uHeight; ++y) {
        // A positive height means the bottom row is stored first: with 3 rows, y 0 reads stored
        // row 2. A negative height is already top-down.
        const uint32_t uRow = nHeight > 0 ? uHeight - 1 - y : y;
        const uint8_t* p = v.data() + uOffset + uStride * uRow;
        for (uint32_t x = 0; x < out.uWidth; ++x) {
            const uint8_t* px = p + x * (wBits / 8);
            // Pixels are stored blue, green, red. Alpha is set to opaque, and the fourth byte of a
            // 32-bit pixel is dropped.
            out.vArgb[static_cast<size_t>(y) * out.uWidth + x] = 0xFF000000u | (px[2] << 16) | (px[1] << 8) | px[0];
        }
    }
    return true;
}

bool WritePng(const std::string& strPath, const Picture& picture) {
    const std::vector<uint8_t> vBytes =
        gfxtest::MakePng(gfxtest::Picture{picture.uWidth, picture.uHeight, picture.vArgb}, false);
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(vBytes.data()), static_cast<std::streamsize>(vBytes.size()));
    // Writing zero bytes leaves the stream good, so an empty encoder result has to be tested
    // separately.
    return !vBytes.empty() && static_cast<bool>(out);
}

bool ReadPng(const std::string& strPath, Picture& out) {
    std::ifstream in(strPath, std::ios::binary);
    const std::vector<uint8_t> vBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plat::DecodedImage image;
    if (plat::DecodePng(vBytes.data(), vBytes.size(), false, image) != plat::S_OK || image.vLevels.empty()) {
        return false;
    }
    // Only the first level is taken.
    out.uWidth = image.vLevels[0].uWidth;
    out.uHeight = image.vLevels[0].uHeight;
    out.vArgb = image.vLevels[0].vTexels;
    return true;
}

namespace {

// The right and bottom edges are exclusive: uX 10 with width 5 covers columns 10 to 14.
bool Inside(const IgnoredRect& r, uint32_t x, uint32_t y) {
    return x >= r.uX && x < r.uX + r.uWidth && y >= r.uY && y < r.uY + r.uHeight;
}

// An empty string means a match; otherwise the text says what went wrong. An empty vOnly sets no
// restriction, and a pixel in both lists is ignored.
std::string Compare(const std::string& strExpectedPng, const Picture& actual, int nTolerance, uint32_t uOutliers,
                    const std::vector<IgnoredRect>& vIgnored, const std::vector<IgnoredRect>& vOnly) {
    // This comes before the expected picture is read, so a picture that does not exist yet can be
    // created. Only the exact value 1 switches it on.
    const char* szUpdate = std::getenv("QEL_UPDATE_EXPECTED");
    if (szUpdate != nullptr && std::strcmp(szUpdate, "1") == 0) {
        return WritePng(strExpectedPng, actual) ? std::string() : "cannot write " + strExpectedPng;
    }
    Picture expected;
    if (!ReadPng(strExpectedPng, expected)) {
        return "cannot read " + strExpectedPng;
    }
    // Just the stem is kept, so the file lands in the current working folder, and expected
    // pictures with the same stem in different folders share one name.
    const std::string strActual = std::filesystem::path(strExpectedPng).stem().string() + "_actual.png";
    // The loop below indexes both pictures with the actual one's coordinates, so the sizes must
    // agree first.
    if (expected.uWidth != actual.uWidth || expected.uHeight != actual.uHeight) {
        WritePng(strActual, actual);
        return "size differs; actual written to " + strActual;
    }
    uint32_t uDiffering = 0;
    for (uint32_t y = 0; y < actual.uHeight; ++y) {
        for (uint32_t x = 0; x < actual.uWidth; ++x) {
            bool bIgnored = false;
            for (const IgnoredRect& r : vIgnored) {
                bIgnored = bIgnored || Inside(r, x, y);
            }
            if (!vOnly.empty()) {
                bool bInside = false;
                for (const IgnoredRect& r : vOnly) {
                    bInside = bInside || Inside(r, x, y);
                }
                bIgnored = bIgnored || !bInside;
            }
            if (bIgnored) {
                continue;
            }
            const uint32_t a = actual.At(x, y);
            const uint32_t e = expected.At(x, y);
            for (int nShift : {0, 8, 16}) {
                if (std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((e >> nShift) & 0xFF)) >
                    nTolerance) {
                    ++uDiffering;
                    // One channel out of tolerance is enough; leaving here counts the pixel once
                    // even when all three differ.
                    break;
                }
            }
        }
    }
    // The allowance itself still passes: with uOutliers 5, five differing pixels match and six
    // fail.
    if (uDiffering > uOutliers) {
        WritePng(strActual, actual);
        return std::to_string(uDiffering) + " pixels differ; actual written to " + strActual;
    }
    return std::string();
}

} // namespace

std::string CompareWithExpected(const std::string& strExpectedPng, const Picture& actual, int nTolerance,
                                uint32_t uOutliers, const std::vector<IgnoredRect>& vIgnored) {
    return Compare(strExpectedPng, actual, nTolerance, uOutliers, vIgnored, {});
}

// With empty vRegions the whole picture is compared, since Compare then sees no restriction.
std::string CompareRegionsWithExpected(const std::string& strExpectedPng, const Picture& actual, int nTolerance,
                                       uint32_t uOutliers, const std::vector<IgnoredRect>& vRegions) {
    return Compare(strExpectedPng, actual, nTolerance, uOutliers, {}, vRegions);
}

} // namespace e2e
