// Pictures for the end-to-end screenshots: the client's BMP screenshots read back, PNG files written and
// read, and the comparison with an expected picture under tests/fixtures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Picture {
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    std::vector<uint32_t> vArgb; // row by row from the top
    uint32_t At(uint32_t x, uint32_t y) const { return vArgb[static_cast<size_t>(y) * uWidth + x]; }
};

// An uncompressed 24- or 32-bit BMP (bottom-up or top-down); false for anything else.
bool ReadBmp(const std::string& strPath, Picture& out);
bool WritePng(const std::string& strPath, const Picture& picture);
bool ReadPng(const std::string& strPath, Picture& out);

// Pixels within nTolerance of an RGB colour on each channel: over the whole picture, or inside a rectangle
// of it (clipped to the picture).
size_t CountNear(const Picture& picture, uint32_t uRgb, int nTolerance);
size_t CountNear(const Picture& picture, uint32_t uRgb, int nTolerance, uint32_t uX, uint32_t uY, uint32_t uWidth,
                 uint32_t uHeight);
// The same for a rectangle given in design points (1024 x 768), scaled to the picture's size.
size_t CountNearDesign(const Picture& picture, uint32_t uRgb, int nTolerance, uint32_t uX, uint32_t uY, uint32_t uWidth,
                       uint32_t uHeight);

// A rectangle left out of the comparison (x, y, width, height).
struct IgnoredRect {
    uint32_t uX, uY, uWidth, uHeight;
};
// Every colour channel within nTolerance outside the ignored rectangles, except at most uOutliers pixels.
// With the environment variable QEL_UPDATE_EXPECTED=1 the picture is written as the expected one instead;
// on a mismatch the actual picture is written beside the test binary and the message says where.
std::string CompareWithExpected(const std::string& strExpectedPng, const Picture& actual, int nTolerance,
                                uint32_t uOutliers, const std::vector<IgnoredRect>& vIgnored);
// The same, over the given rectangles only (for pictures whose world moves from run to run).
std::string CompareRegionsWithExpected(const std::string& strExpectedPng, const Picture& actual, int nTolerance,
                                       uint32_t uOutliers, const std::vector<IgnoredRect>& vRegions);

} // namespace e2e
