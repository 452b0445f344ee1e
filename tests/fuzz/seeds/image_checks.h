// Checks of a decoded image that hold for any input: a fuzz target traps when one fails.
#pragma once
#include "platform/gfx/image_codec.h"

namespace qelfuzz {

// A success reports a size within the decoders' limits, and (unless only the header was read) at least
// one level, each level with exactly its width times height texels and the first at the reported size.
void CheckDecodedImage(plat::HRESULT hr, const plat::DecodedImage& image, bool bHeaderOnly);

} // namespace qelfuzz
