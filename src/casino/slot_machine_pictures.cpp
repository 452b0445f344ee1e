// The slot machine picture table: names, the load on first use and the renderer's getter.
#include "casino/slot_machine_pictures.h"

#include <cstdio>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"

// Keeps one shared table of slot machine textures and fills it by index. The loader turns the
// index into a name and then a path, and skips entries that already hold a texture; the getter
// reads the same table.
CasinoPicture g_aSlotMachinePictures[kSlotMachinePictureCount];

bool GetSlotMachinePictureName(int32_t nIndex, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return false;
    }
    szOut[0] = '\0';
    int n = -1;
    if (nIndex == 0) {
        n = std::snprintf(szOut, uSize, "bg");
    } else if (nIndex >= 1 && nIndex <= 6) {
        n = std::snprintf(szOut, uSize, "sym_%d", nIndex - 1);
    }
    // A negative n means an index outside 0..6 or a failed format, and n at or above uSize means
    // the name was cut short. Both leave empty text. Index 3 gives "sym_2".
    if (n < 0 || size_t(n) >= uSize) {
        szOut[0] = '\0';
        return false;
    }
    return true;
}

bool LoadSlotMachinePicture(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kSlotMachinePictureCount) {
        return false;
    }
    CasinoPicture& rSlot = g_aSlotMachinePictures[nIndex];
    if (rSlot.m_pTexture != nullptr) {
        return true;
    }
    char szName[16];
    if (!GetSlotMachinePictureName(nIndex, szName, sizeof(szName))) {
        return false;
    }
    char szPath[64];
    std::snprintf(szPath, sizeof(szPath), "UI\\SlotMachine\\%s", szName);
    return LoadCasinoPictureFile(szPath, rSlot);
}

plat::IDirect3DTexture9* GetSlotMachinePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    return GetCasinoPicture(g_aSlotMachinePictures, kSlotMachinePictureCount, nIndex, pnWidth, pnHeight);
}
