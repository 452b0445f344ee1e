// D3DX texture creation from a file in memory on the null device: the first byte picks the size, level,
// format, pool, filter and colour-key choices, the rest is the file (any of the five formats).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/image_seeds.h"
#include "fuzz/seeds/null_device.h"
#include "platform/gfx/d3dx9.h"

using namespace plat;

namespace {

struct LoadChoice {
    UINT uSize;
    UINT uLevels;
    D3DFORMAT eFormat;
    D3DPOOL ePool;
    DWORD dwFilter;
    D3DCOLOR dwKey;
};

constexpr UINT kSizes[4] = {D3DX_DEFAULT, D3DX_DEFAULT_NONPOW2, 7, 1};
constexpr UINT kLevels[4] = {1, D3DX_DEFAULT, D3DX_FROM_FILE, 3};
constexpr D3DFORMAT kFormats[4] = {D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_DXT1};

LoadChoice Choose(uint8_t by) {
    return LoadChoice{kSizes[by & 3],
                      kLevels[(by >> 2) & 3],
                      kFormats[(by >> 4) & 3],
                      (by & 0x40) != 0 ? D3DPOOL_SCRATCH : D3DPOOL_MANAGED,
                      (by & 0x80) != 0 ? DWORD{D3DX_FILTER_POINT} : DWORD{D3DX_DEFAULT},
                      (by & 0x01) != 0 ? 0xFF000000u : 0u};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::InputCursor input(pData, uSize);
    const LoadChoice choice = Choose(input.TakeByte());
    D3DXIMAGE_INFO header{};
    const HRESULT hrHeader =
        D3DXGetImageInfoFromFileInMemory(input.Data(), static_cast<UINT>(input.Size()), &header);
    D3DXIMAGE_INFO info{};
    Texture9* pTexture = nullptr;
    const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
        qelfuzz::NullDevice(), input.Data(), static_cast<UINT>(input.Size()), choice.uSize, choice.uSize,
        choice.uLevels, 0, choice.eFormat, choice.ePool, choice.dwFilter, choice.dwFilter, choice.dwKey, &info,
        nullptr, &pTexture);
    if (SUCCEEDED(hr) != (pTexture != nullptr)) {
        __builtin_trap(); // a texture exactly when it succeeds
    }
    if (pTexture != nullptr) {
        if (FAILED(hrHeader) || info.Width != header.Width || info.Height != header.Height) {
            __builtin_trap(); // what loads has a header, the same one
        }
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT lr{};
        for (UINT u = 0; u < pTexture->GetLevelCount(); ++u) {
            if (SUCCEEDED(pTexture->GetLevelDesc(u, &desc)) && SUCCEEDED(pTexture->LockRect(u, &lr, nullptr, 0))) {
                pTexture->UnlockRect(u);
            }
        }
        pTexture->Release();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // Each file with two choice bytes: defaults, and point-filtered 7 x 7 into R5G6B5 with a key.
    struct Prefixed final : qelfuzz::SeedSink {
        explicit Prefixed(qelfuzz::SeedSink& rOut) : m_rOut(rOut) {}
        void Add(std::string_view strName, const std::vector<uint8_t>& vBytes) override {
            for (uint8_t by : {uint8_t{0x00}, uint8_t{0xA6}}) {
                std::vector<uint8_t> v{by};
                v.insert(v.end(), vBytes.begin(), vBytes.end());
                m_rOut.Add(std::string(strName) + (by == 0 ? "" : ".options"), v);
            }
        }
        qelfuzz::SeedSink& m_rOut;
    } prefixed(sink);
    qelfuzz::AddBmpSeeds(prefixed);
    qelfuzz::AddTgaSeeds(prefixed);
    qelfuzz::AddDdsSeeds(prefixed);
    qelfuzz::AddPngSeeds(prefixed);
    qelfuzz::AddJpegSeeds(prefixed);
}
