// Decoding 512 x 512 pictures as the texture loaders do: PNG, JPEG and DXT5 DDS to ARGB texels, and the
// whole D3DX load of each into an A8R8G8B8 texture on the null back end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "image_files.h"
#include "platform/gfx/d3dx9.h"
#include "platform/gfx/device_null.h"
#include "platform/gfx/image_codec.h"

namespace {

using namespace plat;

// Smooth gradients with a little noise, like painted game pictures.
gfxtest::Picture Painting() {
    gfxtest::Picture p{512, 512, {}};
    uint32_t uSeed = 12345;
    for (uint32_t y = 0; y < 512; ++y) {
        for (uint32_t x = 0; x < 512; ++x) {
            // A linear congruential step whose 32-bit overflow is intended. The seed is fixed, so
            // the picture is the same on every run. The noise is taken from bits 24 to 27, since
            // the low bits of such a generator repeat after short periods.
            uSeed = uSeed * 1103515245u + 12345u;
            const uint32_t n = (uSeed >> 24) & 15;
            // Halving brings 0..511 down to 0..255, and the noise adds up to 15. At x = 100, y =
            // 40, n = 5 the texel is r 55, g 25, b 35. Near the far edges the sum can pass 255 and
            // wraps: 255 + 15 = 270 becomes 14. Blue has no noise and peaks at 1022 / 4 = 255.
            const uint32_t r = (x / 2 + n) & 0xFF, g = (y / 2 + n) & 0xFF, b = ((x + y) / 4) & 0xFF;
            p.vTexels.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
        }
    }
    return p;
}

std::vector<uint8_t> Dxt5File() {
    // DXT5 stores 4 x 4 texels in 16 bytes, so 512 x 512 needs 128 x 128 blocks, 262,144 bytes.
    // Any bit pattern is a valid block, so random bytes will do.
    std::vector<uint8_t> vBlocks(128 * 128 * 16);
    uint32_t uSeed = 777;
    for (uint8_t& b : vBlocks) {
        uSeed = uSeed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(uSeed >> 24);
    }
    return gfxtest::MakeDdsBlocks(D3DFMT_DXT5, 512, 512, {vBlocks});
}

// The three files are built once, on the first call, and live until the program ends, so the
// returned reference stays valid. Callers fetch their file before the timed loop, which keeps
// encoding out of the figures. Any kind other than 0 and 1 gives the DDS file.
const std::vector<uint8_t>& File(int nKind) {
    static const std::vector<uint8_t> vPng = gfxtest::MakePng(Painting(), false);
    static const std::vector<uint8_t> vJpeg = gfxtest::MakeJpeg(Painting(), 85);
    static const std::vector<uint8_t> vDds = Dxt5File();
    return nKind == 0 ? vPng : nKind == 1 ? vJpeg : vDds;
}

void BM_Decode(benchmark::State& state) {
    const std::vector<uint8_t>& v = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Created inside the loop, so allocating and freeing the texels counts as part of a
        // decode.
        DecodedImage image;
        benchmark::DoNotOptimize(DecodeImage(v.data(), v.size(), true, image));
        benchmark::DoNotOptimize(image.vLevels.data());
    }
    // Counts decoded texels at 4 bytes each, 1,048,576 per picture, not the size of the file, so
    // the three formats can be compared directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(512 * 512 * 4));
    state.SetLabel(state.range(0) == 0 ? "png" : state.range(0) == 1 ? "jpeg" : "dxt5");
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadTexture(benchmark::State& state) {
    SelectGfxBackend(GfxBackendKind::Null);
    Direct3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    Device9* pDevice = nullptr;
    if (pD3D == nullptr ||
        FAILED(pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &pDevice))) {
        state.SkipWithError("no device");
        SafeRelease(pD3D);
        return;
    }
    GetNullBackend(pDevice)->SetRecording(false);
    const std::vector<uint8_t>& v = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Texture9* pTexture = nullptr;
        // The size comes from the file, and 512 is already a power of two. With one level and no
        // filtering, neither scaling nor mip generation adds to the time.
        benchmark::DoNotOptimize(D3DXCreateTextureFromFileInMemoryEx(
            pDevice, v.data(), static_cast<UINT>(v.size()), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
            D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr, nullptr, &pTexture));
        // Released in the loop, so textures do not pile up over the iterations. The release is
        // therefore part of the measured time.
        SafeRelease(pTexture);
    }
    state.SetLabel(state.range(0) == 0 ? "png" : state.range(0) == 1 ? "jpeg" : "dxt5");
    SafeRelease(pDevice);
    SafeRelease(pD3D);
}
BENCHMARK(BM_LoadTexture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
