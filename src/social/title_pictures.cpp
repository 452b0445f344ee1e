// The title pictures: a still picture "%d" or the frames "%d_%d", loaded on demand and retried at most
// every 10 seconds while no file exists.
#include "social/title_pictures.h"

#include <cstdio>

#include "platform/base/clock.h"

TitlePictureEntry g_aTitlePictures[kTitleCount];

// The index is not checked here; callers must pass 0 to 63.
bool LoadTitlePicture(int32_t nIndex) {
    TitlePictureEntry& r = g_aTitlePictures[nIndex];
    if (r.frameCount > 0) {
        return true;
    }
    const uint32_t uNow = plat::GetTickCount();
    // The signed difference survives the tick counter's wrap: now 0xFFFFFFF0 against retryAt 5
    // gives -21, which is still waiting.
    if (r.retryAt != 0 && int32_t(uNow - r.retryAt) < 0) {
        return false;
    }
    // The low bit keeps the value from becoming 0, which means never tried. It is set before the
    // device test, so a missing device also waits out the 10 seconds.
    r.retryAt = (uNow + 10000u) | 1u;
    if (!TitleFiles().HasDevice()) {
        return false;
    }
    char szName[32];
    std::snprintf(szName, sizeof(szName), "%d", int(nIndex));
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    if (plat::IDirect3DTexture9* pStill = LoadRankTitleFile(szName, &nWidth, &nHeight)) {
        r.frames[0] = pStill;
        r.frameCount = 1;
    } else {
        for (int i = 0; i < kTitleFrameMax; ++i) {
            std::snprintf(szName, sizeof(szName), "%d_%d", int(nIndex), i);
            int32_t w = 0;
            int32_t h = 0;
            plat::IDirect3DTexture9* pFrame = LoadRankTitleFile(szName, &w, &h);
            // Frames end at the first gap: with files 0, 1 and 3 the count is 2.
            if (pFrame == nullptr) {
                break;
            }
            // Frame 0 gives the size reported for every frame.
            if (i == 0) {
                nWidth = w;
                nHeight = h;
            }
            r.frames[i] = pFrame;
            r.frameCount = i + 1;
        }
    }
    r.width = r.frameCount > 0 ? nWidth : 0;
    r.height = r.frameCount > 0 ? nHeight : 0;
    return r.frameCount > 0;
}

bool GetTitlePictureSize(int32_t nIndex, int32_t nFrameMs, int32_t* pnWidth, int32_t* pnHeight) {
    if (nIndex < 1 || nIndex >= kTitleCount) {
        return false;
    }
    TitlePictureEntry& r = g_aTitlePictures[nIndex];
    // The frame time is kept per title, not per label, so the latest caller sets the speed for
    // everyone showing this title.
    r.frameMs = nFrameMs < 1 ? 100 : nFrameMs;
    if (!LoadTitlePicture(nIndex)) {
        return false;
    }
    if (pnWidth != nullptr) {
        *pnWidth = r.width;
    }
    if (pnHeight != nullptr) {
        *pnHeight = r.height;
    }
    return true;
}

plat::IDirect3DTexture9* GetTitlePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight) {
    if (nIndex < 1 || nIndex >= kTitleCount || g_aTitlePictures[nIndex].frameCount <= 0) {
        return nullptr;
    }
    const TitlePictureEntry& r = g_aTitlePictures[nIndex];
    uint32_t uFrame = 0;
    if (r.frameCount > 1) {
        const uint32_t uFrameMs = r.frameMs > 0 ? uint32_t(r.frameMs) : 100u;
        // The frame follows from the tick count: with 3 frames of 120 ms, tick 500 gives 4 % 3 =
        // frame 1.
        uFrame = (plat::GetTickCount() / uFrameMs) % uint32_t(r.frameCount);
    }
    if (pnWidth != nullptr) {
        *pnWidth = r.width;
    }
    if (pnHeight != nullptr) {
        *pnHeight = r.height;
    }
    return r.frames[uFrame];
}
