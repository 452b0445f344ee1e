// The Jpeg decoder on arbitrary bytes: header only, then whole; what it decodes agrees with its header.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/image_checks.h"
#include "fuzz/seeds/image_seeds.h"
#include "platform/gfx/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    for (bool bHeaderOnly : {true, false}) {
        plat::DecodedImage image;
        const plat::HRESULT hr = plat::DecodeJpeg(pData, uSize, bHeaderOnly, image);
        qelfuzz::CheckDecodedImage(hr, image, bHeaderOnly);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddJpegSeeds(sink);
}
