// Image files in memory (DDS, BMP, TGA, PNG, JPEG) decoded to 32-bit ARGB levels, or, for DXT data,
// kept as blocks; plus the texel packing, DXT decoding and resampling filters of the D3DX loader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/d3dx9_tex.h"

namespace plat {

// One level of 0xAARRGGBB texels, rows top-down.
struct ArgbImage {
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    std::vector<uint32_t> vTexels;
};

struct DecodedImage {
    D3DXIMAGE_INFO info{}; // what D3DXGetImageInfo reports
    // DXT files: the complete levels' blocks as stored; vLevels then holds the decoded texels only
    // when the decoder was asked for them.
    std::vector<std::vector<uint8_t>> vBlockLevels;
    std::vector<ArgbImage> vLevels; // decoded levels (at least level 0 unless blocks only)
};

// Reads the header only. S_OK, or D3DXERR_INVALIDDATA for anything not a complete, supported image.
HRESULT ReadImageInfo(const uint8_t* pData, size_t uSize, D3DXIMAGE_INFO* pInfo);

// Decodes a whole file. bDecodeBlocks: also decode DXT levels to texels. Truncated or malformed data
// gives D3DXERR_INVALIDDATA; features of a format this layer leaves out give D3DERR_NOTAVAILABLE
// with one log line.
HRESULT DecodeImage(const uint8_t* pData, size_t uSize, bool bDecodeBlocks, DecodedImage& image);

// Per format.
HRESULT DecodeDds(const uint8_t* pData, size_t uSize, bool bHeaderOnly, bool bDecodeBlocks, DecodedImage& image);
HRESULT DecodeBmp(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image);
HRESULT DecodeTga(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image);
HRESULT DecodePng(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image);
HRESULT DecodeJpeg(const uint8_t* pData, size_t uSize, bool bHeaderOnly, DecodedImage& image);

// Largest image side and texel count the decoders accept.
constexpr uint32_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImageTexels = 64ull * 1024 * 1024;

// DXT blocks of one level (w x h texels) to texels; false when the data is short.
bool DecodeDxt(D3DFORMAT eFormat, const uint8_t* pBlocks, size_t uBytes, uint32_t uWidth, uint32_t uHeight,
               ArgbImage& out);

// Texel conversion between 0xAARRGGBB and a stored format (rows of FormatPitch bytes). False for a
// format the converter does not know.
bool CanConvertFormat(D3DFORMAT eFormat);
bool PackTexels(const ArgbImage& src, D3DFORMAT eFormat, uint8_t* pDest, uint32_t uPitch);
bool UnpackTexels(const uint8_t* pSrc, uint32_t uPitch, D3DFORMAT eFormat, uint32_t uWidth, uint32_t uHeight,
                  ArgbImage& out);
bool FormatHasAlpha(D3DFORMAT eFormat);

// Resampling with a D3DX filter (the low byte of the filter flags: POINT, LINEAR, TRIANGLE, BOX; NONE
// copies to the top left and pads with transparent black).
ArgbImage ResampleImage(const ArgbImage& src, uint32_t uWidth, uint32_t uHeight, DWORD dwFilter);

// Writes 24-bit (no alpha) or 32-bit BMP bytes of a texel image.
std::vector<uint8_t> EncodeBmp(const ArgbImage& image, bool bAlpha);
// Baseline JPEG bytes (RGB, quality 1..100) of a texel image; empty for an empty or oversized image.
std::vector<uint8_t> EncodeJpeg(const ArgbImage& image, int nQuality);

} // namespace plat
