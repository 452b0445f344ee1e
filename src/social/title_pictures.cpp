// Title pictures by index.
#include "social/title_pictures.h"

TitlePicture g_aTitlePictures[kTitleCount];

void DrawTitlePlate(int32_t, float, float, float, float) {}

plat::IDirect3DTexture9* GetTitlePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    if (nIndex < 1 || nIndex >= kTitleCount || g_aTitlePictures[nIndex].m_pTexture == nullptr) {
        return nullptr;
    }
    if (pnWidth != nullptr) {
        *pnWidth = g_aTitlePictures[nIndex].m_nWidth;
    }
    if (pnHeight != nullptr) {
        *pnHeight = g_aTitlePictures[nIndex].m_nHeight;
    }
    return g_aTitlePictures[nIndex].m_pTexture;
}
