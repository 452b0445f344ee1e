// Texture format, level and compression choices of the picture loaders, and the texture creation from memory.
#include <cstring>
#include <new>

#include "packs/settings.h"
#include "platform/gfx/d3dx9.h"
#include "render/render_device.h"
#include "render/texture_lists.h"
#include "rules/client_log.h"

namespace {

// Block data starts at this offset; height, width and the format code are read from offsets 12, 16
// and 84 before it.
constexpr uint32_t kDdsHeaderSize = 128;

// -1 not asked yet, else 0 or 1.
int g_nDxtSupportAnswer = -1;

// Builds the little-endian value byte by byte, so the offset needs no alignment. The caller must
// make sure four bytes are there.
uint32_t ReadU32At(const uint8_t* p, uint32_t uOffset) {
    return uint32_t(p[uOffset]) | uint32_t(p[uOffset + 1]) << 8 | uint32_t(p[uOffset + 2]) << 16 |
           uint32_t(p[uOffset + 3]) << 24;
}

uint16_t ReadU16At(const uint8_t* p, uint32_t uOffset) {
    return uint16_t(p[uOffset] | p[uOffset + 1] << 8);
}

// A DXT1 image whose three-colour blocks use the transparent index cannot pass as an opaque picture.
bool HasTransparentDxt1Texels(const uint8_t* pImage, uint32_t uWidth, uint32_t uHeight) {
    // CanKeepDxt has already checked that both sides are multiples of 4 and that every top-level
    // block is present. A 256 x 256 image has 64 * 64 = 4096 blocks; smaller levels are not
    // scanned.
    uint32_t uBlocks = (uWidth / 4) * (uHeight / 4);
    for (uint32_t b = 0; b < uBlocks; ++b) {
        const uint32_t uBlock = kDdsHeaderSize + b * 8;
        // A first colour greater than the second selects four-colour mode, where index 3 is an
        // ordinary colour. Equal colours count as three-colour mode.
        if (ReadU16At(pImage, uBlock) > ReadU16At(pImage, uBlock + 2)) {
            continue;
        }
        uint32_t dwIndices = ReadU32At(pImage, uBlock + 4);
        for (int k = 0; k < 16; ++k) {
            // Each texel has two bits, the first texel in the lowest: k = 5 tests bits 10 and 11.
            if (((dwIndices >> (2 * k)) & 3u) == 3u) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool CanKeepDxt(const uint8_t* pImage, uint32_t uSize, char cLetter, uint32_t uMinPixels) {
    // The size test must precede the header reads below.
    if (GetSettings().m_nTexDxt == 1 || pImage == nullptr || uSize < kDdsHeaderSize) {
        return false;
    }
    bool bDxt1 = std::memcmp(pImage + 84, "DXT1", 4) == 0;
    bool bDxt3 = std::memcmp(pImage + 84, "DXT3", 4) == 0;
    if (!bDxt1 && !bDxt3) {
        return false;
    }
    uint32_t uHeight = ReadU32At(pImage, 12);
    uint32_t uWidth = ReadU32At(pImage, 16);
    // Whole blocks keep the divisions by 4 exact, and the limits bound the scan to 1024 * 1024
    // blocks.
    if (uWidth < 4 || uWidth > 4096 || uHeight < 4 || uHeight > 4096 || uWidth % 4 != 0 || uHeight % 4 != 0) {
        return false;
    }
    if (uint64_t(uWidth) * uHeight < uMinPixels) {
        return false;
    }
    // Just the top level is required here; CountDxtLevels checks the rest. At 256 x 256 that is
    // 128 + 4096 * 8 = 32896 bytes for DXT1 and 65664 for DXT3.
    uint64_t uNeeded = kDdsHeaderSize + uint64_t(uWidth / 4) * (uHeight / 4) * (bDxt1 ? 8 : 16);
    if (uSize < uNeeded) {
        return false;
    }
    // 'N' pictures are opaque, as their X formats in ChoosePictureFormat show, so DXT3 with its
    // explicit alpha is refused outright.
    if (cLetter == 'N') {
        if (bDxt3 || HasTransparentDxt1Texels(pImage, uWidth, uHeight)) {
            return false;
        }
    }
    return IsDxtSupported();
}

bool IsDxtSupported() {
    if (g_nDxtSupportAnswer < 0) {
        // Stored before asking, so a missing device or any failing call below counts as no
        // support, and that answer is kept until ResetDxtSupportAnswer.
        g_nDxtSupportAnswer = 0;
        plat::IDirect3DDevice9* pDevice = g_pRenderDevice != nullptr ? g_pRenderDevice->m_pDevice : nullptr;
        if (pDevice != nullptr) {
            plat::IDirect3D9* pD3D = nullptr;
            plat::D3DDEVICE_CREATION_PARAMETERS params{};
            plat::D3DDISPLAYMODE mode{};
            // GetDirect3D adds a reference, which the Release below gives back on both inner
            // paths.
            if (plat::SUCCEEDED(pDevice->GetDirect3D(&pD3D)) && pD3D != nullptr) {
                if (plat::SUCCEEDED(pDevice->GetCreationParameters(&params)) &&
                    plat::SUCCEEDED(pDevice->GetDisplayMode(0, &mode))) {
                    // Support depends on the adapter's current display format. Both codes must
                    // pass, because a single answer covers both.
                    bool bDxt1 =
                        plat::SUCCEEDED(pD3D->CheckDeviceFormat(params.AdapterOrdinal, params.DeviceType, mode.Format,
                                                                0, plat::D3DRTYPE_TEXTURE, plat::D3DFMT_DXT1));
                    bool bDxt3 =
                        bDxt1 &&
                        plat::SUCCEEDED(pD3D->CheckDeviceFormat(params.AdapterOrdinal, params.DeviceType, mode.Format,
                                                                0, plat::D3DRTYPE_TEXTURE, plat::D3DFMT_DXT3));
                    g_nDxtSupportAnswer = bDxt1 && bDxt3 ? 1 : 0;
                }
                pD3D->Release();
            }
        }
        WriteLogLine("TexDxt: card DXT1/DXT3 %d\r\n", g_nDxtSupportAnswer);
    }
    return g_nDxtSupportAnswer == 1;
}

// The cached answer belongs to the device that was asked; after this the next IsDxtSupported call
// asks again and logs again.
void ResetDxtSupportAnswer() {
    g_nDxtSupportAnswer = -1;
}

plat::D3DFORMAT ChoosePictureFormat(PictureKind eKind, char cLetter, TextureTable eTable, bool b16Bit,
                                    plat::D3DFORMAT eAdapterFormat) {
    // For this kind, D3DFMT_UNKNOWN makes D3DX take the format from the picture itself.
    if (eKind == PictureKind::Qet) {
        switch (cLetter) {
        case 'A':
            return b16Bit ? plat::D3DFMT_A4R4G4B4 : plat::D3DFMT_UNKNOWN;
        case 'a':
            return b16Bit ? plat::D3DFMT_A1R5G5B5 : plat::D3DFMT_UNKNOWN;
        default:
            return eAdapterFormat;
        }
    }
    switch (cLetter) {
    case 'A':
    case 'C':
        return b16Bit ? plat::D3DFMT_A4R4G4B4 : plat::D3DFMT_A8R8G8B8;
    case 'a':
        // In 16-bit mode interface pictures get four alpha bits, where other tables get one bit
        // that is either on or off.
        if (eTable == TextureTable::UI) {
            return b16Bit ? plat::D3DFMT_A4R4G4B4 : plat::D3DFMT_A8R8G8B8;
        }
        return b16Bit ? plat::D3DFMT_A1R5G5B5 : plat::D3DFMT_A8R8G8B8;
    case 'N':
        return b16Bit ? plat::D3DFMT_X1R5G5B5 : plat::D3DFMT_X8R8G8B8;
    default:
        return eAdapterFormat;
    }
}

bool IsMipmappedEntry(TextureTable eTable, int nDetail, int nIndex) {
    switch (eTable) {
    case TextureTable::UI:
        return false;
    case TextureTable::Effect:
        return nDetail >= 10;
    case TextureTable::Env:
        return nDetail >= 20;
    case TextureTable::Model:
        if (nDetail >= 50) {
            return true;
        }
        // Detail 40 to 49 starts at index 12. Detail 30 to 39 also stops at 399, so index 400 gets
        // mipmaps at 40 but not at 35.
        if (nDetail >= 40) {
            return nIndex > 11;
        }
        if (nDetail >= 30) {
            return nIndex >= 12 && nIndex <= 399;
        }
        return false;
    }
    return false;
}

plat::HRESULT CreateTextureFromMemory(plat::IDirect3DDevice9* pDevice, const void* pImage, uint32_t uSize,
                                      uint32_t uWidth, uint32_t uHeight, uint32_t uLevels, uint32_t dwUsage,
                                      plat::D3DFORMAT eFormat, plat::D3DPOOL ePool, uint32_t dwFilter,
                                      uint32_t dwMipFilter, plat::D3DCOLOR dwColorKey, plat::D3DXIMAGE_INFO* pInfo,
                                      plat::PALETTEENTRY* pPalette, plat::IDirect3DTexture9** ppTexture) {
    plat::HRESULT hr = plat::E_OUTOFMEMORY;
    try {
        hr = plat::D3DXCreateTextureFromFileInMemoryEx(pDevice, pImage, uSize, uWidth, uHeight, uLevels, dwUsage,
                                                       eFormat, ePool, dwFilter, dwMipFilter, dwColorKey, pInfo,
                                                       pPalette, ppTexture);
    } catch (const std::bad_alloc&) {
        // Turns an exception into a result code, so callers handle one kind of failure.
        hr = plat::E_OUTOFMEMORY;
    }
    // Covers both the returned code and the caught exception. Other failures, including a lack of
    // video memory, which has its own code, do not raise the flag.
    if (hr == plat::E_OUTOFMEMORY) {
        g_bTextureLowMemory = true;
    }
    return hr;
}
