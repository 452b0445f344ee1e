// D3DX textures from image files: size, level, format, filter and colour-key rules, image
// information, mip filtering, and saving a surface as BMP.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <sys/stat.h>

#include "platform/base/cp936.h"
#include "platform/base/path.h"
#include "platform/gfx/d3dx9_tex.h"
#include "platform/gfx/format_info.h"
#include "platform/gfx/gfx_caps.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx/image_codec.h"

namespace plat {
namespace {

// Turns encoded image bytes into filled textures. The file loaders resolve the path and read the
// bytes, then pass them to the in-memory loader, whose work is done by CreateFromMemory: decode,
// settle size, level count and format, create the texture, and fill it from the top level down.
// Between decoding and writing, pixels are held as 32-bit ARGB images and are packed into the
// texture's own format level by level; DXT blocks can bypass this and be copied as stored. Mip
// filtering and surface saving use the same ARGB form in the opposite direction, unpacking a
// locked surface first.
constexpr HRESULT kFileNotFound = MakeHresult(0x80070002u);
// No picture the game reads comes near this; a larger file is refused before anything is allocated.
constexpr uint64_t kMaxImageFileBytes = 256ull * 1024 * 1024;

// Smallest power of two not below v: 600 gives 1024, 512 stays 512 and 0 gives 1. The second test
// stops at the top bit, since one more shift would give 0 and the loop would not end.
uint32_t NextPow2(uint32_t v) {
    uint32_t r = 1;
    while (r < v && r < (1u << 31)) {
        r <<= 1;
    }
    return r;
}

// Asks the Direct3D object whether this device's adapter and type can hold a texture of the format
// under the current display format.
bool DeviceTextureFormat(Device9* pDevice, D3DFORMAT eFormat, DWORD dwUsage) {
    Direct3D9* pD3D = nullptr;
    if (FAILED(pDevice->GetDirect3D(&pD3D))) {
        return false;
    }
    D3DDEVICE_CREATION_PARAMETERS params{};
    D3DDISPLAYMODE mode{};
    pDevice->GetCreationParameters(&params);
    pDevice->GetDisplayMode(0, &mode);
    // The check needs a display format, so a mode that reports something else is treated as
    // X8R8G8B8.
    const D3DFORMAT eDisplay = IsDisplayFormat(mode.Format) ? mode.Format : D3DFMT_X8R8G8B8;
    // Of the usage flags, just the render-target and depth-stencil bits are passed on; the rest do
    // not influence the answer.
    const bool bOk = SUCCEEDED(pD3D->CheckDeviceFormat(params.AdapterOrdinal, params.DeviceType, eDisplay,
                                                       dwUsage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL),
                                                       D3DRTYPE_TEXTURE, eFormat));
    // GetDirect3D handed out a reference, which is given back here before returning.
    pD3D->Release();
    return bOk;
}

// The format D3DX would use for a wanted one: itself when the device (or the scratch pool) takes it,
// else the nearest the device has.
D3DFORMAT ChooseFormat(Device9* pDevice, D3DFORMAT eWanted, DWORD dwUsage, D3DPOOL ePool) {
    // Scratch textures are not bound by what the device supports, so for them the question is
    // whether this layer can convert the format or store its blocks.
    auto Accepts = [&](D3DFORMAT e) {
        if (ePool == D3DPOOL_SCRATCH) {
            return CanConvertFormat(e) || IsBlockCompressed(e);
        }
        return DeviceTextureFormat(pDevice, e, dwUsage);
    };
    // R8G8B8 is excluded even where Accepts would take it, so 24-bit pictures go on to the
    // X8R8G8B8 candidate below.
    if (eWanted != D3DFMT_R8G8B8 && Accepts(eWanted)) {
        return eWanted;
    }
    // Tried in order; slots left at D3DFMT_UNKNOWN are skipped by the loop below.
    D3DFORMAT aCandidates[3] = {D3DFMT_UNKNOWN, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN};
    switch (eWanted) {
    case D3DFMT_R8G8B8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_L8:
        aCandidates[0] = D3DFMT_X8R8G8B8;
        break;
    case D3DFMT_X4R4G4B4:
        aCandidates[0] = D3DFMT_X1R5G5B5;
        aCandidates[1] = D3DFMT_R5G6B5;
        break;
    case D3DFMT_X1R5G5B5:
        aCandidates[0] = D3DFMT_R5G6B5;
        break;
    // 16-bit formats with alpha widen to 32 bits rather than move to another 16-bit layout, so
    // neither colour nor alpha precision is lost.
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A1R5G5B5:
        aCandidates[0] = D3DFMT_A8R8G8B8;
        break;
    default:
        break;
    }
    for (D3DFORMAT e : aCandidates) {
        if (e != D3DFMT_UNKNOWN && Accepts(e)) {
            return e;
        }
    }
    const D3DFORMAT eLast = FormatHasAlpha(eWanted) ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    // The final A8R8G8B8 is returned without a test, so a device that refuses it as well reports
    // that through CreateTexture.
    return Accepts(eLast) ? eLast : D3DFMT_A8R8G8B8;
}

bool DeviceWantsPow2(Device9* pDevice) {
    D3DCAPS9 caps{};
    pDevice->GetDeviceCaps(&caps);
    return (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
}

// Pixels equal to the key (compared as A8R8G8B8) become transparent black.
void ApplyColorKey(ArgbImage& image, D3DCOLOR dwKey) {
    // A key of 0 means no colour keying. Transparent black therefore cannot be a key, but
    // replacing it with itself would change nothing.
    if (dwKey == 0) {
        return;
    }
    // All 32 bits must match, alpha included: the key 0xFFFF00FF hits opaque magenta but not
    // magenta with any other alpha.
    std::replace(image.vTexels.begin(), image.vTexels.end(), static_cast<uint32_t>(dwKey), 0u);
}

// Packs one ARGB image into one texture level. The image must already have the level's size; the
// format and the row pitch come from the texture.
HRESULT WriteLevel(Texture9* pTexture, UINT uLevel, const ArgbImage& image) {
    D3DSURFACE_DESC desc{};
    pTexture->GetLevelDesc(uLevel, &desc);
    D3DLOCKED_RECT lr{};
    HRESULT hr = pTexture->LockRect(uLevel, &lr, nullptr, 0);
    if (FAILED(hr)) {
        return hr;
    }
    // The result is kept rather than returned at once, so that the level is unlocked on failure
    // too.
    const bool bOk = PackTexels(image, desc.Format, static_cast<uint8_t*>(lr.pBits), static_cast<uint32_t>(lr.Pitch));
    pTexture->UnlockRect(uLevel);
    return bOk ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// Copies a stored DXT level without conversion. The level must have the format and size the blocks
// were made for, which bAsStored in CreateFromMemory establishes before this is called.
HRESULT WriteBlocks(Texture9* pTexture, UINT uLevel, const std::vector<uint8_t>& vBlocks) {
    D3DLOCKED_RECT lr{};
    HRESULT hr = pTexture->LockRect(uLevel, &lr, nullptr, 0);
    if (FAILED(hr)) {
        return hr;
    }
    std::memcpy(lr.pBits, vBlocks.data(), vBlocks.size());
    pTexture->UnlockRect(uLevel);
    return D3D_OK;
}

// Reads a file into vData. An empty file counts as success and leaves vData empty, so callers can
// tell it apart from one that cannot be read.
bool ReadWholeFile(const std::string& strNative, std::vector<uint8_t>& vData) {
    FILE* pFile = std::fopen(strNative.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    // A folder opens as well, and its end offset is no length: only a regular file's own length sizes
    // the buffer, and a file larger than memory allows is refused, not thrown out of the loader.
    struct stat st {};
    // The checks use the open handle, not the path, so they describe the same file that is read
    // next.
    bool bOk = fstat(fileno(pFile), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
               static_cast<uint64_t>(st.st_size) <= kMaxImageFileBytes;
    if (!bOk) {
        GfxLog("Picture file %s is not a readable regular file: refused", strNative.c_str());
    } else {
        vData.assign(static_cast<size_t>(st.st_size), 0);
        // A zero-length file needs no read; for others a short read counts as failure.
        bOk = vData.empty() || std::fread(vData.data(), 1, vData.size(), pFile) == vData.size();
    }
    std::fclose(pFile);
    return bOk;
}

// Converts a wide path to the code page 936 form that the narrow functions take. This overload
// collects UTF-16 units up to the terminator; a null pointer gives an empty string.
std::string WidePathToGame(const char16_t* sz) {
    std::u16string s;
    for (; sz != nullptr && *sz != 0; ++sz) {
        s.push_back(*sz);
    }
    return Utf16ToCp936(s);
}

std::string WidePathToGame(const wchar_t* sz) {
    std::u32string s;
    for (; sz != nullptr && *sz != 0; ++sz) {
        // Each wchar_t is taken as a whole code point, hence the UTF-32 conversion here instead of
        // the UTF-16 one.
        s.push_back(static_cast<char32_t>(*sz));
    }
    return Utf32ToCp936(s);
}

// Common path of the texture loads. pSrcInfo and ppTexture are written at the very end, so a
// failed load leaves them as the caller set them. Running out of memory surfaces as
// std::bad_alloc, which the calling function turns into an error code.
HRESULT CreateFromMemory(Device9* pDevice, const uint8_t* pData, size_t uSize, UINT uWidth, UINT uHeight,
                         UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                         DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo, Texture9** ppTexture) {
    DecodedImage image;
    // Passing false keeps DXT data as blocks, so it can be copied unchanged if the target allows;
    // otherwise it is expanded further down.
    HRESULT hr = DecodeImage(pData, uSize, false, image);
    if (FAILED(hr)) {
        return hr;
    }
    const D3DXIMAGE_INFO& info = image.info;
    const bool bPow2 = DeviceWantsPow2(pDevice);
    // Resolves one side. 0 and D3DX_DEFAULT take the file's size, rounded up if the device needs
    // powers of two (600 becomes 1024); the two file-size requests skip the rounding; any other
    // number is used as given.
    auto Side = [&](UINT uWanted, UINT uFile) -> UINT {
        if (uWanted == 0 || uWanted == D3DX_DEFAULT) {
            return bPow2 ? NextPow2(uFile) : uFile;
        }
        if (uWanted == D3DX_DEFAULT_NONPOW2 || uWanted == D3DX_FROM_FILE) {
            return uFile;
        }
        return uWanted;
    };
    UINT w = Side(uWidth, info.Width);
    UINT h = Side(uHeight, info.Height);
    D3DCAPS9 caps{};
    pDevice->GetDeviceCaps(&caps);
    if (ePool != D3DPOOL_SCRATCH) {
        // Both sides are halved together to keep the proportions: 4096 x 1024 under a limit of
        // 2048 becomes 2048 x 512. The floor of 1 keeps a narrow side from reaching 0.
        while (w > caps.MaxTextureWidth || h > caps.MaxTextureHeight) {
            w = std::max<UINT>(1, w / 2);
            h = std::max<UINT>(1, h / 2);
        }
    }
    const UINT uFull = FullMipChainLength(w, h);
    UINT uLevels = uMipLevels;
    if (uLevels == 0 || uLevels == D3DX_DEFAULT) {
        uLevels = uFull;
    } else if (uLevels == D3DX_FROM_FILE) {
        uLevels = std::min(info.MipLevels, uFull);
    }
    // Keeps the count between 1 and the full chain, so a file that reports 0 levels still gives a
    // usable texture.
    uLevels = std::min(std::max<UINT>(uLevels, 1), uFull);

    // Requests that leave the format open start from the file's own format, others from the given
    // one. In both cases ChooseFormat may replace it with one the device accepts.
    D3DFORMAT eTarget;
    if (eFormat == D3DFMT_UNKNOWN || eFormat == static_cast<D3DFORMAT>(D3DX_DEFAULT)) {
        eTarget = ChooseFormat(pDevice, info.Format, dwUsage, ePool);
    } else if (eFormat == D3DFMT_FROM_FILE) {
        eTarget = ChooseFormat(pDevice, info.Format, dwUsage, ePool);
    } else {
        eTarget = ChooseFormat(pDevice, eFormat, dwUsage, ePool);
    }
    // Blocks are copied as stored; this layer does not compress, so a DXT texture needs every level
    // from the file at the file's size and no colour key.
    if (IsBlockCompressed(eTarget)) {
        // A 256 x 256 DXT file requested at 128 x 128 fails the width test, for example, and is
        // then expanded to A8R8G8B8 and resampled.
        const bool bAsStored = eTarget == info.Format && w == info.Width && h == info.Height && dwColorKey == 0 &&
                               uLevels <= image.vBlockLevels.size();
        if (!bAsStored) {
            GfxLogOnce("gfx: D3DX texture load: compressing to DXT is not implemented; using A8R8G8B8");
            eTarget = D3DFMT_A8R8G8B8;
        }
    }
    Texture9* pTexture = nullptr;
    hr = pDevice->CreateTexture(w, h, uLevels, dwUsage, eTarget, ePool, &pTexture, nullptr);
    if (FAILED(hr)) {
        return hr;
    }
    if (IsBlockCompressed(eTarget)) {
        // The loop stops at the first failed level and leaves the error in hr for the cleanup
        // after both branches.
        for (UINT i = 0; i < uLevels && SUCCEEDED(hr); ++i) {
            hr = WriteBlocks(pTexture, i, image.vBlockLevels[i]);
        }
    } else {
        // The file held DXT blocks but the target is uncompressed. Each stored level is expanded
        // at its own size, so the file's own mip levels remain usable in the loop below.
        if (!image.vBlockLevels.empty() && image.vLevels.empty()) {
            for (size_t i = 0; i < image.vBlockLevels.size(); ++i) {
                ArgbImage level;
                DecodeDxt(info.Format, image.vBlockLevels[i].data(), image.vBlockLevels[i].size(),
                          MipDimension(info.Width, static_cast<uint32_t>(i)),
                          MipDimension(info.Height, static_cast<uint32_t>(i)), level);
                image.vLevels.push_back(std::move(level));
            }
        }
        // The filter kind sits in the low byte; the mask drops option flags such as mirroring and
        // dithering. By default the top level is scaled with the triangle filter and mip levels
        // are made with the box filter.
        const DWORD dwScale = dwFilter == D3DX_DEFAULT ? D3DX_FILTER_TRIANGLE : (dwFilter & 0xFF);
        const DWORD dwMip = dwMipFilter == D3DX_DEFAULT ? D3DX_FILTER_BOX : (dwMipFilter & 0xFF);
        // Holds the level written last, the source from which the next one is made.
        ArgbImage previous;
        for (UINT i = 0; i < uLevels && SUCCEEDED(hr); ++i) {
            const UINT lw = MipDimension(w, i), lh = MipDimension(h, i);
            ArgbImage level;
            // Equal size alone does not qualify a lower level: a 2 x 2 file loaded as 3 x 3 has a
            // 1 x 1 level 1 in both chains, yet it must come from the resized top level. So the
            // file's lower levels are used only when the top level was not resized.
            if (i < image.vLevels.size() && image.vLevels[i].uWidth == lw && image.vLevels[i].uHeight == lh &&
                (i == 0 || (w == info.Width && h == info.Height))) {
                level = image.vLevels[i]; // the file's own level
                ApplyColorKey(level, dwColorKey);
            } else if (i == 0) {
                ArgbImage source = image.vLevels[0];
                // The key is applied before scaling, because filtering would blend key pixels with
                // their neighbours into colours that no longer match it.
                ApplyColorKey(source, dwColorKey);
                level = ResampleImage(source, lw, lh, dwScale);
            } else if (dwMip == D3DX_FILTER_NONE) {
                // Leaves hr at success, so the texture is still returned.
                break; // lower levels stay as created
            } else {
                // The previous level already had the key applied, so it is not applied again here.
                level = ResampleImage(previous, lw, lh, dwMip);
            }
            hr = WriteLevel(pTexture, i, level);
            // Moved only after WriteLevel has read the image, since the move gives its pixels
            // away.
            previous = std::move(level);
        }
    }
    if (FAILED(hr)) {
        // Until ppTexture is set the new texture belongs to this function, so a failed fill must
        // release it here.
        pTexture->Release();
        return hr;
    }
    // Describes the picture in the file, not the texture: a 600 x 400 file is reported as such
    // even if the texture became 1024 x 512.
    if (pSrcInfo != nullptr) {
        *pSrcInfo = info;
    }
    *ppTexture = pTexture;
    return D3D_OK;
}

} // namespace

// Chooses the decoder by content, as DecodeImage does, but asks it for the header information
// alone. The two chains of signature tests must stay in step, or a file could be described as one
// type and loaded as another. pInfo is written only on success.
HRESULT ReadImageInfo(const uint8_t* pData, size_t uSize, D3DXIMAGE_INFO* pInfo) {
    DecodedImage image;
    HRESULT hr = D3DXERR_INVALIDDATA;
    // In each test the length comes first, so that a very short buffer is not read past its end.
    if (uSize >= 4 && std::memcmp(pData, "DDS ", 4) == 0) {
        hr = DecodeDds(pData, uSize, true, false, image);
    } else if (uSize >= 2 && pData[0] == 'B' && pData[1] == 'M') {
        hr = DecodeBmp(pData, uSize, true, image);
    } else if (uSize >= 8 && pData[0] == 0x89 && pData[1] == 'P') {
        hr = DecodePng(pData, uSize, true, image);
    } else if (uSize >= 2 && pData[0] == 0xFF && pData[1] == 0xD8) {
        hr = DecodeJpeg(pData, uSize, true, image);
    } else {
        hr = DecodeTga(pData, uSize, true, image);
    }
    if (SUCCEEDED(hr)) {
        *pInfo = image.info;
    }
    return hr;
}

// Decodes a whole picture, judged by its leading bytes and not by a file name. bDecodeBlocks
// matters to DDS data alone. TGA has to stay last: it is the fallback for whatever no signature
// claimed.
HRESULT DecodeImage(const uint8_t* pData, size_t uSize, bool bDecodeBlocks, DecodedImage& image) {
    if (pData == nullptr || uSize == 0) {
        return D3DXERR_INVALIDDATA;
    }
    if (uSize >= 4 && std::memcmp(pData, "DDS ", 4) == 0) {
        return DecodeDds(pData, uSize, false, bDecodeBlocks, image);
    }
    if (uSize >= 2 && pData[0] == 'B' && pData[1] == 'M') {
        return DecodeBmp(pData, uSize, false, image);
    }
    if (uSize >= 8 && pData[0] == 0x89 && pData[1] == 'P') {
        return DecodePng(pData, uSize, false, image);
    }
    if (uSize >= 2 && pData[0] == 0xFF && pData[1] == 0xD8) {
        return DecodeJpeg(pData, uSize, false, image);
    }
    return DecodeTga(pData, uSize, false, image); // TGA has no signature
}

HRESULT D3DXCreateTexture(Device9* pDevice, UINT uWidth, UINT uHeight, UINT uMipLevels, DWORD dwUsage,
                          D3DFORMAT eFormat, D3DPOOL ePool, Texture9** ppTexture) {
    if (pDevice == nullptr || ppTexture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppTexture = nullptr;
    // An unspecified side becomes 256, since there is no file to take a size from.
    UINT w = uWidth == 0 || uWidth == D3DX_DEFAULT ? 256 : uWidth;
    UINT h = uHeight == 0 || uHeight == D3DX_DEFAULT ? 256 : uHeight;
    if (DeviceWantsPow2(pDevice)) {
        w = NextPow2(w);
        h = NextPow2(h);
    }
    if (ePool != D3DPOOL_SCRATCH) {
        D3DCAPS9 caps{};
        pDevice->GetDeviceCaps(&caps);
        // Each side is limited on its own, unlike in the file loader: on a power-of-two device
        // with a limit of 2048, 3000 x 100 becomes 4096 x 128 and then 2048 x 128.
        w = std::min<UINT>(w, caps.MaxTextureWidth);
        h = std::min<UINT>(h, caps.MaxTextureHeight);
    }
    const UINT uFull = FullMipChainLength(w, h);
    // A request for more levels than the size allows is cut to the full chain.
    const UINT uLevels = uMipLevels == 0 || uMipLevels == D3DX_DEFAULT ? uFull : std::min(uMipLevels, uFull);
    const D3DFORMAT eWanted =
        eFormat == D3DFMT_UNKNOWN || eFormat == static_cast<D3DFORMAT>(D3DX_DEFAULT) ? D3DFMT_A8R8G8B8 : eFormat;
    const D3DFORMAT eTarget = ChooseFormat(pDevice, eWanted, dwUsage, ePool);
    try {
        return pDevice->CreateTexture(w, h, uLevels, dwUsage, eTarget, ePool, ppTexture, nullptr);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// The other texture loaders end up here. The output is cleared once the arguments pass, so a later
// failure leaves the caller with null, and memory exhaustion becomes E_OUTOFMEMORY instead of an
// exception.
HRESULT D3DXCreateTextureFromFileInMemoryEx(Device9* pDevice, const void* pSrcData, UINT uSrcDataSize, UINT uWidth,
                                            UINT uHeight, UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat,
                                            D3DPOOL ePool, DWORD dwFilter, DWORD dwMipFilter, D3DCOLOR dwColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY* pPalette, Texture9** ppTexture) {
    if (pDevice == nullptr || pSrcData == nullptr || uSrcDataSize == 0 || ppTexture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppTexture = nullptr;
    try {
        return CreateFromMemory(pDevice, static_cast<const uint8_t*>(pSrcData), uSrcDataSize, uWidth, uHeight,
                                uMipLevels, dwUsage, eFormat, ePool, dwFilter, dwMipFilter, dwColorKey, pSrcInfo,
                                ppTexture);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Loads with the defaults: the file's size (rounded up where powers of two are needed) and format,
// a full mip chain, the managed pool and no colour key.
HRESULT D3DXCreateTextureFromFileInMemory(Device9* pDevice, const void* pSrcData, UINT uSrcDataSize,
                                          Texture9** ppTexture) {
    return D3DXCreateTextureFromFileInMemoryEx(pDevice, pSrcData, uSrcDataSize, D3DX_DEFAULT, D3DX_DEFAULT,
                                               D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                               D3DX_DEFAULT, 0, nullptr, nullptr, ppTexture);
}

// The device pointer is tested only by the in-memory loader, after the file has been read, so a
// missing file is reported first even when the device is null.
HRESULT D3DXCreateTextureFromFileExA(Device9* pDevice, const char* szSrcFile, UINT uWidth, UINT uHeight,
                                     UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                                     DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                     PALETTEENTRY* pPalette, Texture9** ppTexture) {
    if (szSrcFile == nullptr || ppTexture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppTexture = nullptr;
    std::vector<uint8_t> vData;
    try {
        if (!ReadWholeFile(ResolvePath(szSrcFile), vData)) {
            // Covers each way the read can fail, including a folder or a file over the size limit,
            // not just a missing file.
            return kFileNotFound;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // Without this test the in-memory loader would answer D3DERR_INVALIDCALL for size 0, blaming
    // the arguments instead of the file.
    if (vData.empty()) {
        return D3DXERR_INVALIDDATA;
    }
    // The cast to UINT loses nothing, because ReadWholeFile refuses files above
    // kMaxImageFileBytes.
    return D3DXCreateTextureFromFileInMemoryEx(pDevice, vData.data(), static_cast<UINT>(vData.size()), uWidth, uHeight,
                                               uMipLevels, dwUsage, eFormat, ePool, dwFilter, dwMipFilter, dwColorKey,
                                               pSrcInfo, pPalette, ppTexture);
}

HRESULT D3DXCreateTextureFromFileExW(Device9* pDevice, const char16_t* szSrcFile, UINT uWidth, UINT uHeight,
                                     UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                                     DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                     PALETTEENTRY* pPalette, Texture9** ppTexture) {
    if (szSrcFile == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The temporary string lives until the whole call has returned, so the pointer from c_str()
    // stays valid throughout.
    return D3DXCreateTextureFromFileExA(pDevice, WidePathToGame(szSrcFile).c_str(), uWidth, uHeight, uMipLevels,
                                        dwUsage, eFormat, ePool, dwFilter, dwMipFilter, dwColorKey, pSrcInfo, pPalette,
                                        ppTexture);
}

// wchar_t and char16_t are distinct types, so callers using either kind of wide string need their
// own overload.
HRESULT D3DXCreateTextureFromFileExW(Device9* pDevice, const wchar_t* szSrcFile, UINT uWidth, UINT uHeight,
                                     UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                                     DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                     PALETTEENTRY* pPalette, Texture9** ppTexture) {
    if (szSrcFile == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    return D3DXCreateTextureFromFileExA(pDevice, WidePathToGame(szSrcFile).c_str(), uWidth, uHeight, uMipLevels,
                                        dwUsage, eFormat, ePool, dwFilter, dwMipFilter, dwColorKey, pSrcInfo, pPalette,
                                        ppTexture);
}

HRESULT D3DXCreateTextureFromFileA(Device9* pDevice, const char* szSrcFile, Texture9** ppTexture) {
    return D3DXCreateTextureFromFileExA(pDevice, szSrcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                        D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, ppTexture);
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void* pSrcData, UINT uSrcDataSize, D3DXIMAGE_INFO* pSrcInfo) {
    if (pSrcData == nullptr || uSrcDataSize == 0 || pSrcInfo == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    return ReadImageInfo(static_cast<const uint8_t*>(pSrcData), uSrcDataSize, pSrcInfo);
}

// Reads the whole file although only the header information is decoded, and reports unreadable and
// empty files with the same codes as the texture loader.
HRESULT D3DXGetImageInfoFromFileA(const char* szSrcFile, D3DXIMAGE_INFO* pSrcInfo) {
    if (szSrcFile == nullptr || pSrcInfo == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    std::vector<uint8_t> vData;
    if (!ReadWholeFile(ResolvePath(szSrcFile), vData)) {
        return kFileNotFound;
    }
    if (vData.empty()) {
        return D3DXERR_INVALIDDATA;
    }
    return ReadImageInfo(vData.data(), vData.size(), pSrcInfo);
}

HRESULT D3DXGetImageInfoFromFileW(const char16_t* szSrcFile, D3DXIMAGE_INFO* pSrcInfo) {
    // A null pSrcInfo is left to the narrow version, which rejects it before opening the file.
    return szSrcFile == nullptr ? D3DERR_INVALIDCALL
                                : D3DXGetImageInfoFromFileA(WidePathToGame(szSrcFile).c_str(), pSrcInfo);
}

HRESULT D3DXGetImageInfoFromFileW(const wchar_t* szSrcFile, D3DXIMAGE_INFO* pSrcInfo) {
    return szSrcFile == nullptr ? D3DERR_INVALIDCALL
                                : D3DXGetImageInfoFromFileA(WidePathToGame(szSrcFile).c_str(), pSrcInfo);
}

// Rebuilds the levels below uSrcLevel, leaving that level and those above it untouched.
HRESULT D3DXFilterTexture(BaseTexture9* pBaseTexture, const PALETTEENTRY* pPalette, UINT uSrcLevel, DWORD dwFilter) {
    // The cast gives null for other texture kinds as well as for a null argument, so both are
    // refused.
    Texture9* pTexture = dynamic_cast<Texture9*>(pBaseTexture);
    if (pTexture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (uSrcLevel == D3DX_DEFAULT) {
        uSrcLevel = 0;
    }
    const DWORD dwKind = dwFilter == D3DX_DEFAULT ? D3DX_FILTER_BOX : (dwFilter & 0xFF);
    // The range test relies on the filter kinds from POINT to BOX being consecutive; it rejects
    // D3DX_FILTER_NONE, which would leave nothing to do.
    if (dwKind < D3DX_FILTER_POINT || dwKind > D3DX_FILTER_BOX || uSrcLevel >= pTexture->GetLevelCount()) {
        return D3DERR_INVALIDCALL;
    }
    if (IsBlockCompressed(pTexture->Format())) {
        GfxLogOnce("gfx: D3DXFilterTexture on a DXT texture is not implemented");
        return D3DERR_NOTAVAILABLE;
    }
    try {
        D3DSURFACE_DESC desc{};
        pTexture->GetLevelDesc(uSrcLevel, &desc);
        D3DLOCKED_RECT lr{};
        HRESULT hr = pTexture->LockRect(uSrcLevel, &lr, nullptr, D3DLOCK_READONLY);
        if (FAILED(hr)) {
            return hr;
        }
        ArgbImage previous;
        const bool bOk = UnpackTexels(static_cast<const uint8_t*>(lr.pBits), static_cast<uint32_t>(lr.Pitch),
                                      desc.Format, desc.Width, desc.Height, previous);
        // The source is already copied into previous, so it is unlocked before any result is
        // examined.
        pTexture->UnlockRect(uSrcLevel);
        if (!bOk) {
            GfxLogOnce("gfx: D3DXFilterTexture: format %u not implemented", static_cast<unsigned>(desc.Format));
            return D3DERR_NOTAVAILABLE;
        }
        // Each level is made from the one just written: from 256, first 128, then 64 from that
        // 128. If the source is the last level, nothing is written and the call succeeds. A
        // failure midway leaves the levels already rewritten in place.
        for (UINT i = uSrcLevel + 1; i < pTexture->GetLevelCount(); ++i) {
            pTexture->GetLevelDesc(i, &desc);
            ArgbImage level = ResampleImage(previous, desc.Width, desc.Height, dwKind);
            hr = WriteLevel(pTexture, i, level);
            if (FAILED(hr)) {
                return hr;
            }
            previous = std::move(level);
        }
        return D3D_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT D3DXSaveSurfaceToFileA(const char* szDestFile, D3DXIMAGE_FILEFORMAT eDestFormat, Surface9* pSrcSurface,
                               const PALETTEENTRY* pSrcPalette, const RECT* pSrcRect) {
    if (szDestFile == nullptr || pSrcSurface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (eDestFormat != D3DXIFF_BMP) {
        GfxLogOnce("gfx: D3DXSaveSurfaceToFileA: file format %u not implemented (BMP is)",
                   static_cast<unsigned>(eDestFormat));
        return D3DERR_NOTAVAILABLE;
    }
    const D3DSURFACE_DESC desc = pSrcSurface->Desc();
    RECT rc{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    if (pSrcRect != nullptr) {
        rc = *pSrcRect;
        // Right and bottom are exclusive: on a 640 x 480 surface right = 640 is accepted and 641
        // refused. Empty or overhanging rectangles are refused, not clipped, which keeps the row
        // copy below inside the image.
        if (rc.left < 0 || rc.top < 0 || rc.left >= rc.right || rc.top >= rc.bottom ||
            rc.right > static_cast<LONG>(desc.Width) || rc.bottom > static_cast<LONG>(desc.Height)) {
            return D3DERR_INVALIDCALL;
        }
    }
    try {
        ArgbImage whole;
        D3DLOCKED_RECT lr{};
        const bool bTarget = (desc.Usage & D3DUSAGE_RENDERTARGET) != 0;
        // Render targets skip the lock. A surface whose lock fails also takes the readback path in
        // the else branch.
        if (!bTarget && SUCCEEDED(pSrcSurface->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
            const bool bOk = UnpackTexels(static_cast<const uint8_t*>(lr.pBits), static_cast<uint32_t>(lr.Pitch),
                                          desc.Format, desc.Width, desc.Height, whole);
            pSrcSurface->UnlockRect();
            if (!bOk) {
                return D3DERR_NOTAVAILABLE;
            }
        } else {
            // A render target: read it back from the device.
            HRESULT hr = pSrcSurface->SyncFromBackend();
            if (FAILED(hr) || !UnpackTexels(pSrcSurface->Bits().data(), pSrcSurface->Pitch(), desc.Format, desc.Width,
                                            desc.Height, whole)) {
                return FAILED(hr) ? hr : D3DERR_NOTAVAILABLE;
            }
        }
        ArgbImage part;
        part.uWidth = static_cast<uint32_t>(rc.right - rc.left);
        part.uHeight = static_cast<uint32_t>(rc.bottom - rc.top);
        part.vTexels.resize(static_cast<size_t>(part.uWidth) * part.uHeight);
        for (uint32_t y = 0; y < part.uHeight; ++y) {
            // Cuts the rectangle out row by row. For a corner at (10, 20) in a surface 64 wide,
            // the first row starts at texel 20 * 64 + 10 = 1290.
            std::memcpy(&part.vTexels[static_cast<size_t>(y) * part.uWidth],
                        &whole.vTexels[static_cast<size_t>(rc.top + y) * whole.uWidth + rc.left],
                        part.uWidth * sizeof(uint32_t));
        }
        const std::vector<uint8_t> vBmp = EncodeBmp(part, FormatHasAlpha(desc.Format));
        const std::string strNative = ResolvePath(szDestFile);
        FILE* pFile = std::fopen(strNative.c_str(), "wb");
        if (pFile == nullptr) {
            return E_FAIL;
        }
        const bool bWritten = std::fwrite(vBmp.data(), 1, vBmp.size(), pFile) == vBmp.size();
        // Closing flushes buffered data, so a full disk may show up only here; success needs both
        // the write and the close to work.
        const bool bClosed = std::fclose(pFile) == 0;
        // Opening for writing has created or emptied the file, so what the path cache knew is
        // outdated even if the write failed.
        InvalidatePathCache(strNative);
        return bWritten && bClosed ? D3D_OK : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace plat
