// Sizes of texels, rows and levels of the image formats the layer stores.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"

namespace plat {

// Bytes per texel of an uncompressed format, bytes per 4 x 4 block of a DXT format, 0 otherwise.
uint32_t FormatUnitBytes(D3DFORMAT eFormat);
bool IsBlockCompressed(D3DFORMAT eFormat);
// Bytes of one row of texels (compressed: one row of blocks), rows (compressed: block rows), a level.
uint32_t FormatPitch(D3DFORMAT eFormat, uint32_t uWidth);
uint32_t FormatRows(D3DFORMAT eFormat, uint32_t uHeight);
uint64_t FormatLevelBytes(D3DFORMAT eFormat, uint32_t uWidth, uint32_t uHeight);
// The size of mip level n of a dimension (at least 1), and the length of a full chain.
inline uint32_t MipDimension(uint32_t uSize, uint32_t uLevel) {
    const uint32_t u = uLevel >= 32 ? 0 : uSize >> uLevel;
    return u == 0 ? 1 : u;
}
uint32_t FullMipChainLength(uint32_t uWidth, uint32_t uHeight);

} // namespace plat
