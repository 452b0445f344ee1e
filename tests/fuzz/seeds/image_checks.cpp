/*
 * Traps when a decode that reports success returns an image that contradicts itself; failed
 * decodes pass unchecked.
 */
#include "fuzz/seeds/image_checks.h"

namespace qelfuzz {

void CheckDecodedImage(plat::HRESULT hr, const plat::DecodedImage& image, bool bHeaderOnly) {
    if (plat::FAILED(hr)) {
        return;
    }
    const plat::D3DXIMAGE_INFO& info = image.info;
    if (info.Width == 0 || info.Height == 0 || info.Width > plat::kMaxImageSide || info.Height > plat::kMaxImageSide) {
        __builtin_trap();
    }
    if (bHeaderOnly) {
        return;
    }
    if (image.vLevels.empty() && image.vBlockLevels.empty()) {
        __builtin_trap();
    }
    for (const plat::ArgbImage& level : image.vLevels) {
        // The cast makes the product 64-bit on a 64-bit platform, so large sides cannot wrap it.
        if (level.vTexels.size() != static_cast<size_t>(level.uWidth) * level.uHeight) {
            __builtin_trap();
        }
    }
    // Images with only block levels skip this comparison.
    if (!image.vLevels.empty() &&
        (image.vLevels[0].uWidth != info.Width || image.vLevels[0].uHeight != info.Height)) {
        __builtin_trap();
    }
}

} // namespace qelfuzz
