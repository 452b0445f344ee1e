// The extra pictures' paths, their lazy load and the slots filled from memory.
#include "casino/extra_picture_load.h"

#include <cstdio>

#include "casino/casino_pictures.h"
#include "models/model_device.h"
#include "render/render_device.h"

namespace {

// Fills picture slots either from image files on demand or with textures handed over from memory.
// LoadExtraPicture maps a slot number to a path, and LoadCasinoPictureFile tries that path with
// each extension through the current factory. All device and file access goes through g_pFactory,
// so replacing it redirects both loading and release. The slots themselves live in
// g_aExtraPictures, and a non-null texture marks a slot as filled.
ExtraPictureFactory g_GameFactory;
ExtraPictureFactory* g_pFactory = &g_GameFactory;

constexpr const char* kExtensions[] = {"png", "jpg", "jpeg", "bmp", "tga"};

} // namespace

bool ExtraPictureFactory::HasDevice() {
    return g_pRenderDevice != nullptr && ModelDevice() != nullptr;
}

plat::HRESULT ExtraPictureFactory::GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo) {
    return plat::D3DXGetImageInfoFromFileA(szPath, pInfo);
}

// The NONPOW2 sizes keep the image's own dimensions, so they match the width and height stored in
// the slot. One mip level is made, and the managed pool lets Direct3D restore the texture after a
// device reset.
plat::HRESULT ExtraPictureFactory::CreateTexture(const char* szPath, plat::IDirect3DTexture9** ppTexture) {
    return plat::D3DXCreateTextureFromFileExA(
        ModelDevice(), szPath, plat::D3DX_DEFAULT_NONPOW2, plat::D3DX_DEFAULT_NONPOW2, 1, 0, plat::D3DFMT_A8R8G8B8,
        plat::D3DPOOL_MANAGED, plat::D3DX_FILTER_LINEAR, plat::D3DX_FILTER_LINEAR, 0, nullptr, nullptr, ppTexture);
}

void ExtraPictureFactory::ReleaseTexture(plat::IDirect3DTexture9* pTexture) {
    pTexture->Release();
}

// Ownership stays with the caller: the factory must outlive its use here, and passing the returned
// pointer back restores the previous one.
ExtraPictureFactory* SetExtraPictureFactory(ExtraPictureFactory* pFactory) {
    ExtraPictureFactory* pOld = g_pFactory;
    g_pFactory = pFactory != nullptr ? pFactory : &g_GameFactory;
    return pOld;
}

bool GetExtraPicturePath(int32_t i, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return false;
    }
    szOut[0] = '\0';
    // Stays -1 for a number in none of the ranges, such as 6 or 253, and so ends in the failure
    // branch below.
    int n = -1;
    if (i >= 0 && i <= 5) {
        n = std::snprintf(szOut, uSize, "UI\\SicBo\\die_%d", i + 1);
    } else if (i == 100) {
        n = std::snprintf(szOut, uSize, "UI\\Roulette\\wheel");
    } else if (i == 101) {
        n = std::snprintf(szOut, uSize, "UI\\Roulette\\ball");
    } else if (i == 102) {
        n = std::snprintf(szOut, uSize, "UI\\Roulette\\chip");
    } else if (i >= 200 && i <= 251) {
        n = std::snprintf(szOut, uSize, "UI\\Blackjack\\card_%02d", i - 200);
    } else if (i == 252) {
        n = std::snprintf(szOut, uSize, "UI\\Blackjack\\card_back");
    } else if (i == 299) {
        n = std::snprintf(szOut, uSize, "UI\\WingSlot");
    } else if (i >= 300 && i <= 323) {
        // Four pictures per horse: 307 gives (7 / 4) + 1 = 2 and 7 % 4 = 3, so "horse_2_3", and
        // 323 gives "horse_6_3".
        n = std::snprintf(szOut, uSize, "UI\\HorseRace\\horse_%d_%d", (i - 300) / 4 + 1, (i - 300) % 4);
    } else if (i == 324) {
        n = std::snprintf(szOut, uSize, "UI\\ReconnectOn");
    } else if (i == 325) {
        n = std::snprintf(szOut, uSize, "UI\\ReconnectOff");
    } else if (i >= 400 && i <= 449) {
        n = std::snprintf(szOut, uSize, "UI\\Gacha\\capsule_%02d", i - 400);
    } else if (i >= 450 && i <= 499) {
        n = std::snprintf(szOut, uSize, "UI\\Gacha\\claw_%02d", i - 450);
    }
    // A path that does not fit is cleared, so a caller never gets a shortened name.
    if (n < 0 || size_t(n) >= uSize) {
        szOut[0] = '\0';
        return false;
    }
    return true;
}

bool LoadExtraPicture(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kExtraPictureCount) {
        return false;
    }
    CasinoPicture& rSlot = g_aExtraPictures[nIndex];
    // Checked before the path, so a slot filled from memory counts as loaded even if it has no
    // file name.
    if (rSlot.m_pTexture != nullptr) {
        return true;
    }
    char szPath[64];
    if (!GetExtraPicturePath(nIndex, szPath, sizeof(szPath))) {
        return false;
    }
    return LoadCasinoPictureFile(szPath, rSlot);
}

bool LoadCasinoPictureFile(const char* szPath, CasinoPicture& rSlot) {
    if (szPath == nullptr || !g_pFactory->HasDevice()) {
        return false;
    }
    for (const char* szExtension : kExtensions) {
        char szFile[128];
        std::snprintf(szFile, sizeof(szFile), "%s.%s", szPath, szExtension);
        plat::D3DXIMAGE_INFO info{};
        // A negative HRESULT means failure. A missing or unreadable file only moves on to the next
        // extension.
        if (g_pFactory->GetImageInfo(szFile, &info) < 0 || info.Width == 0 || info.Height == 0) {
            continue;
        }
        plat::IDirect3DTexture9* pTexture = nullptr;
        if (g_pFactory->CreateTexture(szFile, &pTexture) < 0 || pTexture == nullptr) {
            continue;
        }
        // Overwrites the slot without releasing an old texture, so pass an empty slot, as
        // LoadExtraPicture does.
        rSlot = CasinoPicture{pTexture, int32_t(info.Width), int32_t(info.Height)};
        return true;
    }
    return false;
}

void SetExtraPicture(int32_t nIndex, plat::IDirect3DTexture9* pTexture, int32_t nWidth, int32_t nHeight) {
    if (nIndex < 0 || nIndex >= kExtraPictureCount) {
        if (pTexture != nullptr) {
            g_pFactory->ReleaseTexture(pTexture);
        }
        return;
    }
    CasinoPicture& rSlot = g_aExtraPictures[nIndex];
    // Setting the same texture again must not release it, since the slot goes on using it; only
    // the size is updated then.
    if (rSlot.m_pTexture != nullptr && rSlot.m_pTexture != pTexture) {
        g_pFactory->ReleaseTexture(rSlot.m_pTexture);
    }
    rSlot.m_pTexture = pTexture;
    // A null texture empties the slot, so its size becomes 0 whatever was passed.
    rSlot.m_nWidth = pTexture != nullptr ? nWidth : 0;
    rSlot.m_nHeight = pTexture != nullptr ? nHeight : 0;
}
