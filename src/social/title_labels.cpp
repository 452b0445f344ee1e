// The title plate and label placement over a character.
#include "social/title_labels.h"

#include <cstring>

#include "packs/language.h"
#include "render/render_device.h"
#include "social/title_colour.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// The label font's height when a title names no font of its own.
constexpr int32_t kDefaultTitleFontHeight = 12;
constexpr float kPlateMargin = 6.0f;

float TitleTextWidth(const char* szText, size_t uLength) {
    const RenderDevice* pDevice = g_pRenderDevice;
    plat::SIZE size{};
    if (uLength != 0 && pDevice != nullptr && pDevice->m_hLabelDC != nullptr &&
        GetTextExtent(pDevice->m_hLabelDC, szText, int(uLength), &size) != 0) {
        return float(size.cx);
    }
    // Without a text surface the label font is taken as 6 pixels a byte.
    return float(uLength) * 6.0f;
}

} // namespace

int32_t TitleFontHeight(int32_t nFontHeight) {
    return nFontHeight > 0 ? nFontHeight : kDefaultTitleFontHeight;
}

void PlaceTitleLabels(SText* pLabel, SPanel* pPlate, const char* szTitle, int32_t nTitleId, int32_t nTitleStyle,
                      int32_t nFontFace, int32_t nFontHeight, float fX, float fY) {
    (void)nFontFace; // the label font has one face here
    if (pLabel == nullptr) {
        return;
    }
    char szText[kTitleLabelTextMax + 1] = {};
    if (szTitle != nullptr) {
        std::memcpy(szText, szTitle, strnlen(szTitle, kTitleLabelTextMax));
    }
    const float h = float(TitleFontHeight(nFontHeight));
    uint32_t dwGlow = 0;
    pLabel->SetTextColor(GetAnimatedTitleColour(uint32_t(nTitleId), nTitleStyle, &dwGlow));
    const float w = TitleTextWidth(szText, std::strlen(szText)) - 18.0f + 16.0f * g_fRenderScaleX;
    const float fLeft = fX - w / 2.0f;
    const float fTop = fY - (h + kPlateMargin);
    if (pPlate != nullptr) {
        pPlate->m_Sprite.m_dwColor = dwGlow != 0 ? dwGlow : kDefaultTitleGlow;
        pPlate->SetSize(w, h + kPlateMargin);
        pPlate->SetXY(fLeft, fTop);
    }
    pLabel->SetSize(w, 16.0f * g_fRenderScaleY);
    pLabel->SetXY(fLeft, fTop + 1.0f);
}
