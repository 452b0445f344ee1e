// The Tui Tong Zi picture table: names, the load on first use and the renderer's getter.
#include "casino/tui_tong_zi_pictures.h"

#include <cstdio>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"

// Maps a picture number to a file name under the Tui Tong Zi folder and keeps one texture slot per
// picture. LoadTuiTongZiPicture fills a slot, and GetTuiTongZiPicture passes the same array to the
// shared casino getter.
CasinoPicture g_aTuiTongZiPictures[kTuiTongZiPictureCount];

bool GetTuiTongZiPictureName(int32_t nPicture, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return false;
    }
    szOut[0] = '\0';
    int n = -1;
    if (nPicture == 0) {
        n = std::snprintf(szOut, uSize, "bg");
    } else if (nPicture >= 1 && nPicture <= 10) {
        n = std::snprintf(szOut, uSize, "tile_%d", nPicture - 1);
    } else if (nPicture == 11) {
        n = std::snprintf(szOut, uSize, "tile_back");
    }
    // n is still -1 when no branch matched. snprintf returns the length it wanted, so "tile_9" (6
    // characters) needs uSize of at least 7; a cut name is emptied and never used as a path.
    if (n < 0 || size_t(n) >= uSize) {
        szOut[0] = '\0';
        return false;
    }
    return true;
}

bool LoadTuiTongZiPicture(int32_t nPicture) {
    if (nPicture < 0 || nPicture >= kTuiTongZiPictureCount) {
        return false;
    }
    CasinoPicture& rSlot = g_aTuiTongZiPictures[nPicture];
    // A filled slot ends the call, so the file is not read twice.
    if (rSlot.m_pTexture != nullptr) {
        return true;
    }
    char szName[16];
    if (!GetTuiTongZiPictureName(nPicture, szName, sizeof(szName))) {
        return false;
    }
    char szPath[64];
    std::snprintf(szPath, sizeof(szPath), "UI\\TuiTongZi\\%s", szName);
    return LoadCasinoPictureFile(szPath, rSlot);
}

plat::IDirect3DTexture9* GetTuiTongZiPicture(int32_t nPicture, int32_t* pnWidth, int32_t* pnHeight) {
    return GetCasinoPicture(g_aTuiTongZiPictures, kTuiTongZiPictureCount, nPicture, pnWidth, pnHeight);
}
