// The title plates and title pictures as the interface drawing reaches them (titles 1 to 63).
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

constexpr int kTitleCount = 64;

struct TitlePicture {
    plat::IDirect3DTexture9* m_pTexture = nullptr; // borrowed
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

// The pictures of titles 1..63 (entry 0 unused); empty until the title windows load them.
extern TitlePicture g_aTitlePictures[kTitleCount];

// Draws the plate of title 1 to 63 into the rectangle; other indexes draw nothing. No plate is drawn
// until the title windows provide their plates.
void DrawTitlePlate(int32_t nIndex, float fX, float fY, float fWidth, float fHeight);
// The picture of title 1 to 63 with its size, or null.
plat::IDirect3DTexture9* GetTitlePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight);
