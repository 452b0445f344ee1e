// The title plates: the plate pictures by name, the part widths, and the plate drawn layer by layer with
// its pulse, light sweep and sparks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "models/model_device.h"
#include "platform/base/clock.h"
#include "render/render_device.h"
#include "social/title_pictures.h"

namespace {

// Loads plate pictures by name on first use, keeps them in a static map, and draws a plate as
// stacked layers. DrawTitlePlate gets unscaled part widths from GetPlatePartWidths, which also
// triggers the single attempt to render the entry's text, then scales them to the requested
// rectangle. File and texture work goes through g_pFiles, and sprites go to g_pSpriteSink when one
// is set. Cached pictures live until ClearTitlePictures releases them.
constexpr float kTwoPi = 6.28318530718f;
// Tried in this order, and the first one that gives a texture wins, so a png hides a jpg of the
// same name.
constexpr const char* kExtensions[] = {"png", "jpg", "jpeg", "bmp", "tga"};

RankTitleFiles g_GameFiles;
// Not null at any time: SetRankTitleFiles puts g_GameFiles back when it is handed null.
RankTitleFiles* g_pFiles = &g_GameFiles;
TitleSpriteSink g_pSpriteSink = nullptr;

// A std::map keeps its elements in place when others are added, so pointers from GetLookPicture
// stay valid until the map is cleared.
std::map<std::string, LookPicture>& LookPictures() {
    static std::map<std::string, LookPicture> s_map;
    return s_map;
}

struct LayerPictures {
    LookPicture* apPart[3] = {}; // left, middle, right
};

// Fetches all three parts even after one fails, and succeeds only when none is missing. With
// plateStyle 2, no emblem and layer "glow" the names are look_s2_N_glow, look_s2_M_glow and
// look_s2_R_glow; an emblem turns the N into L.
bool LoadLookLayer(const TitleRecord& rRecord, const char* szLayer, LayerPictures* pOut) {
    const char* aszParts[3] = {rRecord.emblemLook != 0 ? "L" : "N", "M", "R"};
    bool bAll = true;
    for (int i = 0; i < 3; ++i) {
        char szName[48];
        std::snprintf(szName, sizeof(szName), "look_s%d_%s_%s", int(rRecord.plateStyle), aszParts[i], szLayer);
        pOut->apPart[i] = GetLookPicture(szName);
        bAll = bAll && pOut->apPart[i] != nullptr;
    }
    return bAll;
}

void DrawSpriteScaled(plat::IDirect3DTexture9* pTexture, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight,
                      float fX, float fY, float fScaleX, float fScaleY, uint32_t dwColour) {
    // Written as a negated comparison so that a NaN size is rejected as well.
    if (pTexture == nullptr || !(fSrcWidth > 0.0f) || !(fSrcHeight > 0.0f)) {
        return;
    }
    const plat::RECT source{plat::LONG(fSrcX), plat::LONG(fSrcY), plat::LONG(fSrcX + fSrcWidth),
                            plat::LONG(fSrcY + fSrcHeight)};
    if (g_pSpriteSink != nullptr) {
        g_pSpriteSink(pTexture, source, fX, fY, fScaleX, fScaleY, dwColour);
        return;
    }
    const plat::D3DXVECTOR2 scaling(fScaleX, fScaleY);
    const plat::D3DXVECTOR2 translation(fX, fY);
    g_pRenderDevice->m_pSprite->Draw(pTexture, &source, &scaling, nullptr, 0.0f, &translation, dwColour);
}

// The whole picture, its centre at (fCentreX, fCentreY).
void DrawCentred(const LookPicture& rPicture, float fCentreX, float fCentreY, float fScaleX, float fScaleY,
                 uint32_t dwColour) {
    DrawSpriteScaled(rPicture.texture, 0.0f, 0.0f, float(rPicture.width), float(rPicture.height),
                     fCentreX - float(rPicture.width) * fScaleX / 2.0f,
                     fCentreY - float(rPicture.height) * fScaleY / 2.0f, fScaleX, fScaleY, dwColour);
}

// fLeft and fMiddle are in plate units, where a plate is 40 high. fRatio turns those units into
// screen units, while the two scales apply to picture texels, which are twice as dense.
struct PlateFrame {
    float fX, fY, fLeft, fMiddle, fRatio, fScaleX, fScaleY;
};

// Sets the three parts side by side and stretches only the middle one. With fLeft 20, fMiddle 60,
// fRatio 1.5 and a middle picture 8 wide, the middle starts at fX + 30 with scale 11.25 and covers
// 90, so the right part starts at fX + 120.
void DrawTitlePlateLayer(const TitleRecord& rRecord, const char* szLayer, uint32_t dwColour, const PlateFrame& f) {
    LayerPictures layer;
    if (!LoadLookLayer(rRecord, szLayer, &layer)) {
        return;
    }
    const LookPicture& rLeft = *layer.apPart[0];
    const LookPicture& rMiddle = *layer.apPart[1];
    const LookPicture& rRight = *layer.apPart[2];
    DrawSpriteScaled(rLeft.texture, 0, 0, float(rLeft.width), float(rLeft.height), f.fX, f.fY, f.fScaleX, f.fScaleY,
                     dwColour);
    if (rMiddle.width > 0) {
        DrawSpriteScaled(rMiddle.texture, 0, 0, float(rMiddle.width), float(rMiddle.height), f.fX + f.fLeft * f.fRatio,
                         f.fY, f.fMiddle * f.fRatio / float(rMiddle.width), f.fScaleY, dwColour);
    }
    DrawSpriteScaled(rRight.texture, 0, 0, float(rRight.width), float(rRight.height),
                     f.fX + (f.fLeft + f.fMiddle) * f.fRatio, f.fY, f.fScaleX, f.fScaleY, dwColour);
}

} // namespace

bool RankTitleFiles::HasDevice() {
    return g_pRenderDevice != nullptr && ModelDevice() != nullptr;
}

plat::HRESULT RankTitleFiles::GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo) {
    return plat::D3DXGetImageInfoFromFileA(szPath, pInfo);
}

plat::HRESULT RankTitleFiles::CreateTexture(const char* szPath, plat::IDirect3DTexture9** ppTexture) {
    // The NONPOW2 size keeps the file's own dimensions, so the width and height read by
    // GetImageInfo also fit the texture and can serve as source rectangles.
    return plat::D3DXCreateTextureFromFileExA(
        ModelDevice(), szPath, plat::D3DX_DEFAULT_NONPOW2, plat::D3DX_DEFAULT_NONPOW2, 1, 0, plat::D3DFMT_A8R8G8B8,
        plat::D3DPOOL_MANAGED, plat::D3DX_FILTER_LINEAR, plat::D3DX_FILTER_LINEAR, 0, nullptr, nullptr, ppTexture);
}

void RankTitleFiles::ReleaseTexture(plat::IDirect3DTexture9* pTexture) {
    if (pTexture != nullptr) {
        pTexture->Release();
    }
}

plat::HFONT RankTitleFiles::CreateTextFont(int nHeight, int nWeight, const char16_t* szFace) {
    // Antialiased quality gives grey edges, which RenderTitleText reads back as coverage.
    return plat::CreateFontW(nHeight, 0, 0, 0, nWeight, 0, 0, 0, plat::DEFAULT_CHARSET, plat::OUT_DEFAULT_PRECIS,
                             plat::CLIP_DEFAULT_PRECIS, plat::ANTIALIASED_QUALITY, 0, szFace);
}

void RankTitleFiles::DeleteTextFont(plat::HFONT hFont) {
    plat::DeleteObject(hFont);
}

plat::IDirect3DTexture9* RankTitleFiles::CreateTextTexture(int32_t nWidth, int32_t nHeight) {
    plat::Device9* pDevice = ModelDevice();
    plat::IDirect3DTexture9* pTexture = nullptr;
    // The managed pool lets RenderTitleText lock the texture and write its texels directly.
    if (pDevice == nullptr ||
        pDevice->CreateTexture(plat::UINT(nWidth), plat::UINT(nHeight), 1, 0, plat::D3DFMT_A8R8G8B8,
                               plat::D3DPOOL_MANAGED, &pTexture, nullptr) < 0) {
        return nullptr;
    }
    return pTexture;
}

// Returns the previous object so a caller can restore it. The new one is borrowed and must outlive
// its use; textures already cached will be released through whichever object is current then.
RankTitleFiles* SetRankTitleFiles(RankTitleFiles* pFiles) {
    RankTitleFiles* pOld = g_pFiles;
    g_pFiles = pFiles != nullptr ? pFiles : &g_GameFiles;
    return pOld;
}

RankTitleFiles& TitleFiles() {
    return *g_pFiles;
}

TitleSpriteSink SetTitleSpriteSink(TitleSpriteSink pSink) {
    TitleSpriteSink pOld = g_pSpriteSink;
    g_pSpriteSink = pSink;
    return pOld;
}

// The caller owns the returned texture. Both sizes are zeroed first and filled in only after a
// texture exists, so a null result comes with 0 x 0.
plat::IDirect3DTexture9* LoadRankTitleFile(const char* szName, int32_t* pnWidth, int32_t* pnHeight) {
    if (pnWidth != nullptr) {
        *pnWidth = 0;
    }
    if (pnHeight != nullptr) {
        *pnHeight = 0;
    }
    if (szName == nullptr) {
        return nullptr;
    }
    for (const char* szExtension : kExtensions) {
        char szPath[128];
        const int n = std::snprintf(szPath, sizeof(szPath), "UI\\RankTitle\\%s.%s", szName, szExtension);
        // snprintf returns the length it needed, so a cut path is caught here instead of naming
        // another file. With ".png" a name of up to 110 characters fits.
        if (n < 0 || size_t(n) >= sizeof(szPath)) {
            return nullptr;
        }
        plat::D3DXIMAGE_INFO info{};
        if (g_pFiles->GetImageInfo(szPath, &info) < 0 || info.Width == 0 || info.Height == 0) {
            continue;
        }
        plat::IDirect3DTexture9* pTexture = nullptr;
        if (g_pFiles->CreateTexture(szPath, &pTexture) < 0 || pTexture == nullptr) {
            continue;
        }
        if (pnWidth != nullptr) {
            *pnWidth = int32_t(info.Width);
        }
        if (pnHeight != nullptr) {
            *pnHeight = int32_t(info.Height);
        }
        return pTexture;
    }
    return nullptr;
}

LookPicture* GetLookPicture(const char* szName) {
    LookPicture& r = LookPictures()[szName != nullptr ? szName : ""];
    // Without a device the attempt is not counted and a later call tries again. Once counted, a
    // missing file is remembered and the disk is not searched on every frame.
    if (r.tried == 0 && g_pFiles->HasDevice()) {
        r.tried = 1;
        r.texture = LoadRankTitleFile(szName, &r.width, &r.height);
    }
    return r.texture != nullptr ? &r : nullptr;
}

// Invalidates every pointer GetLookPicture has returned; the next request loads the picture again.
// Text textures belong to the title entries and are released by ResetTitleEntry.
void ClearTitlePictures() {
    for (auto& [strName, r] : LookPictures()) {
        g_pFiles->ReleaseTexture(r.texture);
    }
    LookPictures().clear();
    for (TitlePictureEntry& r : g_aTitlePictures) {
        for (int i = 0; i < r.frameCount; ++i) {
            g_pFiles->ReleaseTexture(r.frames[i]);
        }
        r = TitlePictureEntry{};
    }
}

bool GetPlatePartWidths(TitleEntry& rEntry, float* pfLeft, float* pfMiddle, float* pfRight) {
    LayerPictures glow;
    // Comes before the text, so the text's one attempt is not used up while the plate pictures
    // cannot be loaded.
    if (!LoadLookLayer(rEntry.record, "glow", &glow)) {
        return false;
    }
    if (rEntry.textTried == 0) {
        RenderTitleText(rEntry);
    }
    // The text is rendered at double size, hence the half. A texture 100 wide gives 56; without
    // text the 6 is raised to the minimum of 10.
    float fMiddle = rEntry.textTexture != nullptr ? float(rEntry.textWidth) / 2.0f + 6.0f : 6.0f;
    if (!(fMiddle > 10.0f)) {
        fMiddle = 10.0f;
    }
    *pfLeft = float(glow.apPart[0]->width) / 2.0f;
    *pfMiddle = fMiddle;
    *pfRight = float(glow.apPart[2]->width) / 2.0f;
    return true;
}

bool GetTitlePlateSize(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    if (nIndex < 1 || nIndex >= kTitleCount || g_aTitleTable[nIndex].loaded == 0) {
        return false;
    }
    float fLeft = 0.0f;
    float fMiddle = 0.0f;
    float fRight = 0.0f;
    if (!GetPlatePartWidths(g_aTitleTable[nIndex], &fLeft, &fMiddle, &fRight)) {
        return false;
    }
    // Adding 0.5 rounds to the nearest whole number: 12.5 + 56 + 13 is 81.5 and becomes 82.
    if (pnWidth != nullptr) {
        *pnWidth = int32_t(fLeft + fMiddle + fRight + 0.5f);
    }
    if (pnHeight != nullptr) {
        *pnHeight = 40;
    }
    return true;
}

void DrawTitlePlate(int32_t nIndex, float fX, float fY, float fWidth, float fHeight) {
    // The render device is needed even with a sink, because the render states below are set on it.
    if (nIndex < 1 || nIndex >= kTitleCount || g_aTitleTable[nIndex].loaded == 0 || g_pRenderDevice == nullptr ||
        (g_pRenderDevice->m_pSprite == nullptr && g_pSpriteSink == nullptr)) {
        return;
    }
    TitleEntry& rEntry = g_aTitleTable[nIndex];
    const TitleRecord& rRecord = rEntry.record;
    PlateFrame f{};
    float fRight = 0.0f;
    if (!GetPlatePartWidths(rEntry, &f.fLeft, &f.fMiddle, &fRight)) {
        return;
    }
    f.fX = fX;
    f.fY = fY;
    // Parts of 30, 60 and 30 drawn 240 wide give a ratio of 2 and a horizontal texel scale of 1.
    f.fRatio = fWidth / (f.fLeft + f.fMiddle + fRight);
    f.fScaleX = f.fRatio / 2.0f;
    f.fScaleY = fHeight / 40.0f / 2.0f;
    const uint32_t dwTint = rRecord.plateTint & 0x00FFFFFFu;
    const uint32_t dwGlow = LerpColor(dwTint, 0x00FFFFFFu, 0.45f);
    // The wrap at ten minutes keeps t below 600, where a float still resolves single milliseconds.
    const float t = float(plat::GetTickCount() % 600000u) / 1000.0f;
    const float fPulse = std::sin(t * kTwoPi / 2.2f) * 0.5f + 0.5f;

    RenderDevice& rDevice = *g_pRenderDevice;
    rDevice.SetRenderMode(0);
    rDevice.SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    if (g_pSpriteSink == nullptr) {
        rDevice.m_pSprite->Begin();
    }
    // Layers go from back to front, so this order decides what covers what. The glow's opacity
    // swings between 0.45 and 0.90 every 2.2 seconds.
    DrawTitlePlateLayer(rRecord, "glow", SetColorAlpha(dwGlow, 0.45f * fPulse + 0.45f), f);
    DrawTitlePlateLayer(rRecord, "plate", SetColorAlpha(dwTint, 1.0f), f);
    char szName[48];
    std::snprintf(szName, sizeof(szName), "m%d", int(rRecord.middleLook));
    DrawTitlePlateLayer(rRecord, szName, 0xFFFFFFFFu, f);

    if (rRecord.emblemLook != 0) {
        std::snprintf(szName, sizeof(szName), "look_e%d_m%d", int(rRecord.emblemLook), int(rRecord.middleLook));
        if (const LookPicture* pEmblem = GetLookPicture(szName)) {
            DrawCentred(*pEmblem, fX + (f.fLeft - 17.26f) * f.fRatio, fY + 22.5f * f.fRatio, f.fScaleX, f.fScaleY,
                        0xFFFFFFFFu);
        }
    }
    // The sweep runs for 1.2 seconds out of every 3.2. At t = 3.8 the remainder is 0.6 and p is
    // 0.5, halfway across; from p = 1 on nothing is drawn until the next round.
    const float p = std::fmod(t, 3.2f) / 1.2f;
    if (p < 1.0f) {
        if (const LookPicture* pSweep = GetLookPicture("look_sweep")) {
            const float fHalf = float(pSweep->width) / 2.0f;
            // b is the band's left edge in plate units, moving from half a band before the middle
            // part to that part's right end. c and d clip it to the middle part. With fLeft 30,
            // fMiddle 60 and a picture 40 wide, p = 0 gives b = 20, c = 30 and d = 40, so texels
            // 20 to 40 are drawn.
            const float b = f.fLeft - fHalf / 2.0f + (fHalf / 2.0f + f.fMiddle) * p;
            const float c = std::max(b, f.fLeft);
            const float d = std::min(b + fHalf, f.fLeft + f.fMiddle);
            if (c < d) {
                DrawSpriteScaled(pSweep->texture, float(int32_t((c - b) * 2.0f)), 0.0f, float(int32_t((d - c) * 2.0f)),
                                 float(pSweep->height), fX + c * f.fRatio, fY + 11.0f * f.fRatio, f.fScaleX, f.fScaleY,
                                 0xB3FFFFFFu);
            }
        }
    }
    if (rEntry.textTexture != nullptr) {
        DrawSpriteScaled(rEntry.textTexture, 0.0f, 0.0f, float(rEntry.textWidth), float(rEntry.textHeight),
                         fX + (f.fLeft + f.fMiddle / 2.0f) * f.fRatio - float(rEntry.textWidth) * f.fScaleX / 2.0f,
                         fY + 22.5f * f.fRatio - float(rEntry.textHeight) * f.fScaleY / 2.0f, f.fScaleX, f.fScaleY,
                         0xFFFFFFFFu);
    }
    if (const LookPicture* pSpark = GetLookPicture("look_spark")) {
        static constexpr float kSparks[5][2] = {
            {0.12f, 0.20f}, {0.50f, 0.10f}, {0.88f, 0.22f}, {0.30f, 0.92f}, {0.72f, 0.88f}};
        const uint32_t dwSpark = LerpColor(dwGlow, 0x00FFFFFFu, 0.5f);
        for (int k = 0; k < 5; ++k) {
            // Each spark runs 0.37 of a cycle ahead of the one before, so they do not flash
            // together. s sets both size and opacity, and values up to 0.2 are skipped.
            const float s = std::sin((t / 1.6f + float(k) * 0.37f) * kTwoPi);
            if (s > 0.2f) {
                DrawCentred(*pSpark, fX + kSparks[k][0] * fWidth, fY + kSparks[k][1] * fHeight, f.fScaleX * s,
                            f.fScaleY * s, SetColorAlpha(dwSpark, s));
            }
        }
    }
    // Must mirror the condition around Begin, since a sink gets its sprites without a batch being
    // opened.
    if (g_pSpriteSink == nullptr) {
        rDevice.m_pSprite->End();
    }
    rDevice.SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 0);
}
