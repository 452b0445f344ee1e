// The title plate panel and the title plate and picture sizes.
#include "social/title_plate_panel.h"

#include "social/title_pictures.h"

TitlePlatePanel* MakeTitlePlatePanel() {
    auto* pPanel = new TitlePlatePanel(-2, 0.0f, 0.0f, 16.0f, 16.0f, 0xd01d2430u, 4);
    pPanel->SetVisible(0);
    return pPanel;
}

bool GetTitlePlateSize(int32_t nKind, int32_t* pnWidth, int32_t* pnHeight) {
    (void)pnWidth;
    (void)pnHeight;
    // The plates come with the title windows; until then none is loaded.
    (void)nKind;
    return false;
}

bool GetTitlePictureSize(int32_t nKind, int32_t nScalePercent, int32_t* pnWidth, int32_t* pnHeight) {
    if (nKind < 1 || nKind >= kTitleCount) {
        return false;
    }
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    if (GetTitlePicture(nKind, &nWidth, &nHeight) == nullptr) {
        return false;
    }
    const int32_t nScale = nScalePercent < 1 ? 100 : nScalePercent;
    if (pnWidth != nullptr) {
        *pnWidth = nWidth * nScale / 100;
    }
    if (pnHeight != nullptr) {
        *pnHeight = nHeight * nScale / 100;
    }
    return true;
}
