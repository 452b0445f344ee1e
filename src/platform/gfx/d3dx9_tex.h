// D3DX texture and image stand-ins: texture creation, loading from files and memory (DDS with DXT1/3/5
// or uncompressed texels, BMP, TGA, PNG, JPEG) with D3DX's size, level, format, filter and colour-key
// rules, image information, mip filtering and saving a surface as BMP.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

namespace plat {

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;         // sizes: the file's, rounded up to powers of two
constexpr UINT D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu; // sizes: the file's own
constexpr UINT D3DX_FROM_FILE = 0xFFFFFFFDu;       // levels: as many as the file holds
constexpr D3DFORMAT D3DFMT_FROM_FILE = static_cast<D3DFORMAT>(0xFFFFFFFDu);

constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 4;
constexpr DWORD D3DX_FILTER_BOX = 5;
constexpr DWORD D3DX_FILTER_MIRROR_U = 1u << 16;
constexpr DWORD D3DX_FILTER_MIRROR_V = 2u << 16;
constexpr DWORD D3DX_FILTER_MIRROR_W = 4u << 16;
constexpr DWORD D3DX_FILTER_MIRROR = 7u << 16;
constexpr DWORD D3DX_FILTER_DITHER = 1u << 19;
constexpr DWORD D3DX_FILTER_DITHER_DIFFUSION = 2u << 19;
constexpr DWORD D3DX_FILTER_SRGB_IN = 1u << 21;
constexpr DWORD D3DX_FILTER_SRGB_OUT = 2u << 21;
constexpr DWORD D3DX_FILTER_SRGB = 3u << 21;

constexpr HRESULT D3DXERR_INVALIDDATA = MakeD3dError(2905);

enum D3DXIMAGE_FILEFORMAT : uint32_t {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
    D3DXIFF_PPM = 5,
    D3DXIFF_DIB = 6,
    D3DXIFF_HDR = 7,
    D3DXIFF_PFM = 8,
};

struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format; // the file's own texel format
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

// A texture with the checks D3DX applies: a size of 0 or D3DX_DEFAULT becomes 256, sizes are rounded
// up to powers of two, levels 0 or D3DX_DEFAULT mean the full chain, D3DFMT_UNKNOWN means A8R8G8B8.
HRESULT D3DXCreateTexture(Device9* pDevice, UINT uWidth, UINT uHeight, UINT uMipLevels, DWORD dwUsage,
                          D3DFORMAT eFormat, D3DPOOL ePool, Texture9** ppTexture);

HRESULT D3DXCreateTextureFromFileInMemoryEx(Device9* pDevice, const void* pSrcData, UINT uSrcDataSize, UINT uWidth,
                                            UINT uHeight, UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat,
                                            D3DPOOL ePool, DWORD dwFilter, DWORD dwMipFilter, D3DCOLOR dwColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY* pPalette, Texture9** ppTexture);
HRESULT D3DXCreateTextureFromFileInMemory(Device9* pDevice, const void* pSrcData, UINT uSrcDataSize,
                                          Texture9** ppTexture);
// File names are game paths (code page 936, backslashes, any letter case).
HRESULT D3DXCreateTextureFromFileExA(Device9* pDevice, const char* szSrcFile, UINT uWidth, UINT uHeight,
                                     UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                                     DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                     PALETTEENTRY* pPalette, Texture9** ppTexture);
HRESULT D3DXCreateTextureFromFileExW(Device9* pDevice, const char16_t* szSrcFile, UINT uWidth, UINT uHeight,
                                     UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                                     DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                     PALETTEENTRY* pPalette, Texture9** ppTexture);
HRESULT D3DXCreateTextureFromFileExW(Device9* pDevice, const wchar_t* szSrcFile, UINT uWidth, UINT uHeight,
                                     UINT uMipLevels, DWORD dwUsage, D3DFORMAT eFormat, D3DPOOL ePool, DWORD dwFilter,
                                     DWORD dwMipFilter, D3DCOLOR dwColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                     PALETTEENTRY* pPalette, Texture9** ppTexture);
HRESULT D3DXCreateTextureFromFileA(Device9* pDevice, const char* szSrcFile, Texture9** ppTexture);

HRESULT D3DXGetImageInfoFromFileInMemory(const void* pSrcData, UINT uSrcDataSize, D3DXIMAGE_INFO* pSrcInfo);
HRESULT D3DXGetImageInfoFromFileA(const char* szSrcFile, D3DXIMAGE_INFO* pSrcInfo);
HRESULT D3DXGetImageInfoFromFileW(const char16_t* szSrcFile, D3DXIMAGE_INFO* pSrcInfo);
HRESULT D3DXGetImageInfoFromFileW(const wchar_t* szSrcFile, D3DXIMAGE_INFO* pSrcInfo);

// Fills the levels below uSrcLevel from it (D3DX_DEFAULT: box filter).
HRESULT D3DXFilterTexture(BaseTexture9* pBaseTexture, const PALETTEENTRY* pPalette, UINT uSrcLevel, DWORD dwFilter);

// Writes a lockable surface (or its rectangle) to a file; BMP only (24-bit for formats without
// alpha, else 32-bit).
HRESULT D3DXSaveSurfaceToFileA(const char* szDestFile, D3DXIMAGE_FILEFORMAT eDestFormat, Surface9* pSrcSurface,
                               const PALETTEENTRY* pSrcPalette, const RECT* pSrcRect);

} // namespace plat
