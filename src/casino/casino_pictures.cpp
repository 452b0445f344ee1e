// The casino's picture tables by index.
#include "casino/casino_pictures.h"

CasinoPicture g_aExtraPictures[kExtraPictureCount];
CasinoPicture g_aSlotMachinePictures[kSlotMachinePictureCount];
CasinoPicture g_aTuiTongZiPictures[kTuiTongZiPictureCount];

namespace {

plat::IDirect3DTexture9* PictureOf(const CasinoPicture* pTable, int32_t nCount, int32_t nIndex, int32_t* pnWidth,
                                   int32_t* pnHeight) {
    if (nIndex < 0 || nIndex >= nCount || pTable[nIndex].m_pTexture == nullptr) {
        return nullptr;
    }
    if (pnWidth != nullptr) {
        *pnWidth = pTable[nIndex].m_nWidth;
    }
    if (pnHeight != nullptr) {
        *pnHeight = pTable[nIndex].m_nHeight;
    }
    return pTable[nIndex].m_pTexture;
}

} // namespace

plat::IDirect3DTexture9* GetExtraPicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    return PictureOf(g_aExtraPictures, kExtraPictureCount, nIndex, pnWidth, pnHeight);
}

plat::IDirect3DTexture9* GetSlotMachinePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    return PictureOf(g_aSlotMachinePictures, kSlotMachinePictureCount, nIndex, pnWidth, pnHeight);
}

plat::IDirect3DTexture9* GetTuiTongZiPicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    return PictureOf(g_aTuiTongZiPictures, kTuiTongZiPictureCount, nIndex, pnWidth, pnHeight);
}
