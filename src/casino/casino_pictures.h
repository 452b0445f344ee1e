// The extra pictures of the casino and mini-games as the interface drawing reaches them: extra pictures
// 0 to 599, slot-machine symbols 0 to 6 and Tui Tong Zi tiles 0 to 11.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

constexpr int kExtraPictureCount = 600;
constexpr int kSlotMachinePictureCount = 7;
constexpr int kTuiTongZiPictureCount = 12;

struct CasinoPicture {
    plat::IDirect3DTexture9* m_pTexture = nullptr; // the extra pictures own theirs
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

// Empty until the casino windows load their pictures; each table lives with its window
// (extra_picture_load, slot_machine_pictures, tui_tong_zi_pictures).
extern CasinoPicture g_aExtraPictures[kExtraPictureCount];
extern CasinoPicture g_aSlotMachinePictures[kSlotMachinePictureCount];
extern CasinoPicture g_aTuiTongZiPictures[kTuiTongZiPictureCount];

// Entry nIndex of a table of nCount with its size; null (sizes untouched) outside the table or unloaded.
plat::IDirect3DTexture9* GetCasinoPicture(const CasinoPicture* pTable, int32_t nCount, int32_t nIndex, int32_t* pnWidth,
                                          int32_t* pnHeight);

// The loaded picture with its size, or null when the index is outside the table or nothing is loaded.
plat::IDirect3DTexture9* GetExtraPicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight);
plat::IDirect3DTexture9* GetSlotMachinePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight);
plat::IDirect3DTexture9* GetTuiTongZiPicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight);
