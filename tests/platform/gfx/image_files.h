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

} // namespace gfxtest
