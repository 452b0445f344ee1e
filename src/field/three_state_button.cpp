// SetThreeStateButton.
#include "field/three_state_button.h"

#include <cstdio>

#include "rules/string_table.h"
#include "ui/s_button.h"

namespace {

// State 0 and any number outside 1 and 2 take the default caption.
const char* StateCaption(int32_t nState) {
    switch (nState) {
    case 1:
        return GetStringById(2065, "");
    case 2:
        return g_aUIStrings[233];
    default:
        return g_aUIStrings[232];
    }
}

} // namespace

void SetThreeStateButton(SButton* pButton, int32_t nState) {
    if (pButton == nullptr) {
        return;
    }
    // Brought into range before use, because the picture number is computed from it: state 2 gives
    // picture 465, state 5 falls back to 463.
    if (nState < 0 || nState > 2) {
        nState = 0;
    }
    pButton->SetPicture(kThreeStateFirstPicture + nState);
    // The caption goes through the sprite's own text buffer, cut to its size, and the label is
    // then set from that buffer.
    if (pButton->m_pCaptionLabel != nullptr) {
        std::snprintf(pButton->m_Sprite.m_szText, sizeof(pButton->m_Sprite.m_szText), "%s", StateCaption(nState));
        pButton->m_pCaptionLabel->SetText(pButton->m_Sprite.m_szText, 0xffffffff, 0);
    }
}
