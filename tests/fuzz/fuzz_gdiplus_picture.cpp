// The 2D layer's picture loading on arbitrary bytes (the launcher's background comes from a pack or
// the language folder): a picture that loads has a sane size, reads back every corner, and draws
// scaled into a small target without touching memory outside either.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/image_seeds.h"
#include "platform/draw2d/gdiplus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    using namespace plat::Gdiplus;
    plat::IStream* pStream = plat::SHCreateMemStream(pData, static_cast<plat::UINT>(uSize));
    if (pStream == nullptr) {
        return 0;
    }
    Bitmap* pBitmap = Bitmap::FromStream(pStream);
    pStream->Release();
    if (pBitmap->GetLastStatus() == Ok) {
        const auto nWidth = static_cast<int>(pBitmap->GetWidth());
        const auto nHeight = static_cast<int>(pBitmap->GetHeight());
        if (nWidth <= 0 || nHeight <= 0 || nWidth > 16384 || nHeight > 16384) {
            __builtin_trap();
        }
        Color c;
        for (int y : {0, nHeight - 1}) {
            for (int x : {0, nWidth - 1}) {
                if (pBitmap->GetPixel(x, y, &c) != Ok) {
                    __builtin_trap();
                }
            }
        }
        Bitmap target(64, 36, PixelFormat32bppPARGB);
        Graphics g(&target);
        g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        g.DrawImage(pBitmap, 0, 0, 64, 36);
    } else if (pBitmap->GetWidth() != 0) {
        __builtin_trap(); // a failed picture has no pixels
    }
    delete pBitmap;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddJpegSeeds(sink);
    qelfuzz::AddPngSeeds(sink);
    qelfuzz::AddBmpSeeds(sink);
}
