// The title label's layout and form.
#include "social/title_labels.h"

#include "render/render_device.h"
#include "social/text_font.h"
#include "social/title_pictures.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

void LayoutTitleLabel(SText* pText, SPanel* pBacking, const char* szText, uint32_t dwColour, int32_t nKind,
                      int32_t nFace, int32_t nHeight, float fX, float fY) {
    if (pText == nullptr) {
        return;
    }
    // The font comes first because the height it returns sets the height of the backing.
    const int32_t h = SetTextFont(pText, nFace, nHeight);
    uint32_t dwBacking = 0;
    pText->SetTextColor(AnimateTitleColor(dwColour, nKind, &dwBacking));
    pText->m_byBackground = 0;
    // The fixed padding of 18 is replaced by one that follows the interface scale. At scale 1 a
    // measured 78 gives 76, so with fX = 400 the left edge is 362; with h = 15 and fY = 300 the
    // top is 279.
    const float w = MeasureTextWidth(szText != nullptr ? szText : "", nFace, nHeight) - 18.0f + 16.0f * g_fUIScaleX;
    const float bh = float(h) + 6.0f;
    const float fLeft = fX - w / 2.0f;
    const float fTop = fY - bh;
    if (pBacking != nullptr) {
        pBacking->m_Sprite.m_dwColor = dwBacking != 0 ? dwBacking : kDefaultTitleGlow;
        pBacking->SetSize(w, bh);
        pBacking->SetXY(fLeft, fTop);
    }
    pText->SetSize(w, 16.0f * g_fUIScaleY);
    pText->SetXY(fLeft, fTop + 1.0f);
}

void UpdateTitleLabel(SText* pText, SPanel* pBacking, SPanel* pPicture, const TitleLabel* pLabel, float fX, float fY,
                      bool bVisible) {
    // An empty text hides the plate and the picture too, not just the text form.
    const bool bShow = bVisible && pLabel != nullptr && pLabel->text[0] != 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    const bool bPlate = bShow && GetTitlePlateSize(pLabel->titleIndex, &nWidth, &nHeight);
    // A plate ends the test early, so no picture file is looked for. Otherwise frameTime 12 asks
    // for frames of 120 ms.
    const bool bGraphic =
        bShow &&
        (bPlate || (pLabel->frameTime != 0 &&
                    GetTitlePictureSize(pLabel->titleIndex, int32_t(pLabel->frameTime) * 10, &nWidth, &nHeight)));
    const bool bText = bShow && !bGraphic;
    // The shared bottom edge of all three forms.
    const float fLine = fY + 16.0f * g_fUIScaleX;
    if (pText != nullptr) {
        pText->SetVisible(bText ? 1 : 0);
    }
    if (pBacking != nullptr) {
        pBacking->SetVisible(bText ? 1 : 0);
    }
    if (bText && pText != nullptr) {
        char szText[sizeof(pLabel->text)] = {};
        // The copy stops at 27 characters, so szText stays terminated even if all 28 bytes of the
        // label are used.
        for (size_t i = 0; i + 1 < sizeof(szText) && pLabel->text[i] != 0; ++i) {
            szText[i] = pLabel->text[i];
        }
        pText->SetText(szText, 1);
        LayoutTitleLabel(pText, pBacking, szText, pLabel->colour, pLabel->colourKind, pLabel->fontFace,
                         pLabel->fontHeight, fX, fLine);
    }
    if (pPicture != nullptr) {
        pPicture->SetVisible(bGraphic ? 1 : 0);
        if (bGraphic) {
            // Both sides use the horizontal scale, which keeps the picture's proportions.
            const float w = float(nWidth) * g_fUIScaleX;
            const float h = float(nHeight) * g_fUIScaleX;
            // The negative picture number carries both form and title: title 5 is -31005 as a
            // plate and -30205 as a title picture.
            pPicture->SetPicture(bPlate ? -31000 - pLabel->titleIndex : -30200 - pLabel->titleIndex);
            pPicture->SetSize(w, h);
            pPicture->SetXY(fX - w / 2.0f, fLine - h);
        }
    }
}
