// The hunting panel: binding, the kept look of its two option buttons and the reset.
#include "field/field_hunt_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "field/field_scene.h"
#include "field/hunt_mode_globals.h"
#include "field/three_state_button.h"
#include "packs/settings.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_reconnect_panel.h"

HuntPanelSavedLook g_HuntPanelSavedLook;

// Copies at most uSize - 1 bytes and ends the text itself: a buffer of 8 keeps 7 characters. A
// missing button, label or text leaves an empty string, but a null or zero-sized buffer is not
// touched.
void GetButtonCaption(char* szOut, size_t uSize, SButton* pButton) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (pButton == nullptr || pButton->m_pCaptionLabel == nullptr) {
        return;
    }
    const char* szText = pButton->m_pCaptionLabel->GetText();
    if (szText == nullptr) {
        return;
    }
    const size_t uLength = std::min(std::strlen(szText), uSize - 1);
    std::memcpy(szOut, szText, uLength);
    szOut[uLength] = '\0';
}

void KXFieldScene::BindHuntPanelControls() {
    SControlContainer* pContainer = m_pControlContainer.get();
    // With no container each lookup gives null, and so does a cast to the wrong control type, so
    // any of the four members may be null after binding.
    auto find = [pContainer](int32_t nId) { return pContainer != nullptr ? pContainer->FindControl(nId) : nullptr; };
    m_pHuntOptionButtonA = dynamic_cast<SButton*>(find(kHuntOptionButtonAId));
    m_pHuntOptionButtonB = dynamic_cast<SButton*>(find(kHuntOptionButtonBId));
    m_pPotionPercentText = dynamic_cast<SText*>(find(kHuntPotionPercentTextId));
    m_pMountCarePercentText = dynamic_cast<SText*>(find(kHuntMountCarePercentTextId));
}

// Needs the bound buttons, so it runs after BindHuntPanelControls, and before anything alters
// their look, since ResetHuntPanel brings back what is stored here.
void KXFieldScene::SaveHuntPanelButtons() {
    HuntPanelSavedLook& r = g_HuntPanelSavedLook;
    // If either button is missing the look is marked as not saved, which also stops a reset from
    // using an earlier one.
    r.m_bSaved = m_pHuntOptionButtonA != nullptr && m_pHuntOptionButtonB != nullptr ? 1 : 0;
    if (r.m_bSaved == 0) {
        return;
    }
    SButton* apButtons[2] = {m_pHuntOptionButtonA, m_pHuntOptionButtonB};
    for (int i = 0; i < 2; ++i) {
        r.m_anPicture[i] = apButtons[i]->m_Sprite.m_nPicture;
        GetButtonCaption(r.m_aszCaption[i], sizeof(r.m_aszCaption[i]), apButtons[i]);
    }
}

// Puts the modes, percentages, target and patrol centre back first, then the panel's look, so that
// the texts at the end show the values just reset.
void KXFieldScene::ResetHuntPanel() {
    g_nAutoHuntMode = 0;
    g_nPatrolMode = 0;
    g_nPotionPercent = kHuntDefaultPercent;
    g_nMountCarePercent = kHuntDefaultPercent;
    m_pHuntTarget.Reset();
    m_nPatrolCenterX = 0;
    m_nPatrolCenterY = 0;
    std::memset(g_AutoReconnect.m_anSavedMacro, 0, sizeof(g_AutoReconnect.m_anSavedMacro));

    const HuntPanelSavedLook& r = g_HuntPanelSavedLook;
    // Without a saved look the buttons keep their present picture and caption.
    if (r.m_bSaved == 1) {
        SButton* apButtons[2] = {m_pHuntOptionButtonA, m_pHuntOptionButtonB};
        for (int i = 0; i < 2; ++i) {
            if (apButtons[i] == nullptr) {
                continue;
            }
            apButtons[i]->SetPicture(r.m_anPicture[i]);
            if (apButtons[i]->m_pCaptionLabel != nullptr) {
                SpriteDesc& rSprite = apButtons[i]->m_Sprite;
                // The caption goes into the sprite's own buffer first, cut to fit, and the label
                // is set from there, so the two hold the same text.
                std::snprintf(rSprite.m_szText, sizeof(rSprite.m_szText), "%s", r.m_aszCaption[i]);
                apButtons[i]->m_pCaptionLabel->SetText(rSprite.m_szText, 0xffffffff, 0);
            }
        }
    }
    // The switch stores 1 only when it was turned off.
    if (GetSettings().m_nAutoHuntFix == 0) {
        // Comes after the restore, so state 0 has the last word on button B.
        SetThreeStateButton(m_pHuntOptionButtonB, 0);
    }
    // Room for any 32-bit number: the longest, -2147483648, takes 12 bytes with its end mark.
    char szText[16];
    if (m_pPotionPercentText != nullptr) {
        std::snprintf(szText, sizeof(szText), "%d", g_nPotionPercent);
        m_pPotionPercentText->SetText(szText, 0);
    }
    if (m_pMountCarePercentText != nullptr) {
        std::snprintf(szText, sizeof(szText), "%d", g_nMountCarePercent);
        m_pMountCarePercentText->SetText(szText, 0);
    }
}
