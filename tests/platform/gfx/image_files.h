// Small image files written by the tests themselves: BMP, TGA and DDS bytes by hand, PNG and JPEG through
// libpng and libjpeg. Texels are 0xAARRGGBB, rows top-down.
#pragma once
#include <cstdint>
#include <vector>

namespace gfxtest {

struct Picture {
    uint32_t uWidth;
    uint32_t uHeight;
    std::vector<uint32_t> vTexels;
    uint32_t At(uint32_t x, uint32_t y) const { return vTexels[y * uWidth + x]; }
};

// A picture whose texels differ from each other: red from x, green from y, blue 0x20, opaque.
Picture Gradient(uint32_t uWidth, uint32_t uHeight);
Picture Solid(uint32_t uWidth, uint32_t uHeight, uint32_t uColor);

std::vector<uint8_t> MakeBmp(const Picture& p, uint32_t uBits); // 8 (palette of the picture's colours), 24, 32
std::vector<uint8_t> MakeTga(const Picture& p, uint32_t uBits, bool bRle, bool bTopDown); // 16, 24, 32
std::vector<uint8_t> MakePng(const Picture& p, bool bAlpha);
std::vector<uint8_t> MakeJpeg(const Picture& p, int nQuality);
// A DDS of uncompressed A8R8G8B8 levels, or of DXT blocks given per level.
std::vector<uint8_t> MakeDdsArgb(const std::vector<Picture>& vLevels);
std::vector<uint8_t> MakeDdsBlocks(uint32_t uFourCc, uint32_t uWidth, uint32_t uHeight,
                                   const std::vector<std::vector<uint8_t>>& vLevels);

// Files whose header announces a 16384 x 4096 picture over a few hundred bytes of data, which no
// decoder may believe before the data could fill it. The true-colour Targa is 273 bytes of 32-bit runs;
// the colour-mapped one 8-bit runs over a two-entry map.
std::vector<uint8_t> MakeOverclaimingRleTga(bool bColorMapped);
std::vector<uint8_t> MakeOverclaimingPng();
std::vector<uint8_t> MakeOverclaimingJpeg();
std::vector<uint8_t> MakeOverclaimingBmp();
std::vector<uint8_t> MakeOverclaimingDds();
constexpr uint32_t kOverclaimedWidth = 16384;
constexpr uint32_t kOverclaimedHeight = 4096;

} // namespace gfxtest
