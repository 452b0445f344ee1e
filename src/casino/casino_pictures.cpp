// The casino's extra picture table and the one lookup of every casino picture table.
#include "casino/casino_pictures.h"

// Holds the extra picture table and looks pictures up by index, with one range and load check
// shared by tables of different lengths.
CasinoPicture g_aExtraPictures[kExtraPictureCount];

plat::IDirect3DTexture9* GetCasinoPicture(const CasinoPicture* pTable, int32_t nCount, int32_t nIndex, int32_t* pnWidth,
                                          int32_t* pnHeight) {
    // The range is tested before the entry is read; an entry without a texture counts as not
    // loaded.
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

plat::IDirect3DTexture9* GetExtraPicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    return GetCasinoPicture(g_aExtraPictures, kExtraPictureCount, nIndex, pnWidth, pnHeight);
}
