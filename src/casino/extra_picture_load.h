// The extra pictures' files: the path of each slot, the on-demand load and slots filled from memory.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_tex.h"

struct CasinoPicture;

// The picture code of extra picture 0; picture i is this minus i.
constexpr int32_t kExtraPictureCodeBase = -30310;

// How the pictures are read; the game's D3DX unless a test puts another in place.
class ExtraPictureFactory {
public:
    virtual ~ExtraPictureFactory() = default;
    virtual bool HasDevice();
    virtual plat::HRESULT GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo);
    virtual plat::HRESULT CreateTexture(const char* szPath, plat::IDirect3DTexture9** ppTexture);
    virtual void ReleaseTexture(plat::IDirect3DTexture9* pTexture);
};
// Puts a factory in place (null: the game's own) and returns the one it replaces.
// test seam: tests put their own in place
ExtraPictureFactory* SetExtraPictureFactory(ExtraPictureFactory* pFactory);

// Fills the slot from the first of "<path>.png", ".jpg", ".jpeg", ".bmp", ".tga" that the factory reads with
// a size above 0 (kept as the image's size); false, the slot untouched, when none does or without a device.
bool LoadCasinoPictureFile(const char* szPath, CasinoPicture& rSlot);
// The slot's file path without extension (at most outSize - 1 characters); false for a slot without a file.
bool GetExtraPicturePath(int32_t nIndex, char* szOut, size_t uSize);
// True when slot 0..599 holds a picture after the call; loads it on first use (png, jpg, jpeg, bmp, tga).
bool LoadExtraPicture(int32_t nIndex);
// Puts a texture into slot 0..599, which takes it over (a different one there is released); outside the
// table the texture is released at once.
void SetExtraPicture(int32_t nIndex, plat::IDirect3DTexture9* pTexture, int32_t nWidth, int32_t nHeight);
