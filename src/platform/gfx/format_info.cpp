// Sizes of texels, rows and levels of the image formats the layer stores.
#include "platform/gfx/format_info.h"

namespace plat {

// Computes storage sizes from one per-format unit: bytes per texel, or bytes per 4 x 4 block for
// DXT. FormatPitch and FormatRows convert texel dimensions to those units, and FormatLevelBytes
// multiplies their results. A format absent from the switch has unit 0, so its pitch and level
// size are 0 as well; callers can use that to detect it.
uint32_t FormatUnitBytes(D3DFORMAT eFormat) {
    switch (eFormat) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_A2R10G10B10:
    case D3DFMT_A2B10G10R10:
    case D3DFMT_G16R16:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D24FS8:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_R32F:
    case D3DFMT_G16R16F:
    case D3DFMT_X8L8V8U8:
    case D3DFMT_Q8W8V8U8:
    case D3DFMT_V16U16:
        return 4;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_A8L8:
    case D3DFMT_L16:
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D15S1:
    case D3DFMT_V8U8:
    case D3DFMT_R16F:
    case D3DFMT_L6V5U5:
        return 2;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_L8:
    case D3DFMT_A4L4:
    case D3DFMT_P8:
        return 1;
    case D3DFMT_A16B16G16R16:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_G32R32F:
    case D3DFMT_Q16W16V16U16:
        return 8;
    case D3DFMT_A32B32G32R32F:
        return 16;
    case D3DFMT_DXT1:
        return 8;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
        return 16;
    default:
        return 0;
    }
}

bool IsBlockCompressed(D3DFORMAT eFormat) {
    return eFormat == D3DFMT_DXT1 || eFormat == D3DFMT_DXT2 || eFormat == D3DFMT_DXT3 || eFormat == D3DFMT_DXT4 ||
           eFormat == D3DFMT_DXT5;
}

// Partial blocks take a whole block: a DXT1 row 5 texels wide needs (5 + 3) / 4 = 2 blocks, or 16
// bytes. The result is tightly packed, with no row alignment added.
uint32_t FormatPitch(D3DFORMAT eFormat, uint32_t uWidth) {
    if (IsBlockCompressed(eFormat)) {
        return ((uWidth + 3) / 4) * FormatUnitBytes(eFormat);
    }
    return uWidth * FormatUnitBytes(eFormat);
}

uint32_t FormatRows(D3DFORMAT eFormat, uint32_t uHeight) {
    return IsBlockCompressed(eFormat) ? (uHeight + 3) / 4 : uHeight;
}

uint64_t FormatLevelBytes(D3DFORMAT eFormat, uint32_t uWidth, uint32_t uHeight) {
    // The cast comes before the multiplication so the product is 64-bit. A 16384 x 16384 level of
    // 16-byte texels is 262144 * 16384 = 2^32 bytes, which would wrap to 0 in 32 bits.
    return static_cast<uint64_t>(FormatPitch(eFormat, uWidth)) * FormatRows(eFormat, uHeight);
}

// Halves the larger side until it reaches 1, rounding down: 5 x 3 goes 5, 2, 1 and gives 3 levels.
// A size of 0 still gives 1.
uint32_t FullMipChainLength(uint32_t uWidth, uint32_t uHeight) {
    uint32_t uLevels = 1;
    uint32_t uMax = uWidth > uHeight ? uWidth : uHeight;
    while (uMax > 1) {
        uMax >>= 1;
        ++uLevels;
    }
    return uLevels;
}

} // namespace plat
