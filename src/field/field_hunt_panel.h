// The hunting panel's reset: the kept first look of its two option buttons, the caption reader, and the
// panel's control ids in the field layout.
#pragma once
#include <cstddef>
#include <cstdint>

class SButton;

constexpr int32_t kHuntOptionButtonAId = 66818;
constexpr int32_t kHuntOptionButtonBId = 66821;
constexpr int32_t kHuntPotionPercentTextId = 66824;
constexpr int32_t kHuntMountCarePercentTextId = 66823;
constexpr int kHuntCaptionBytes = 128;
constexpr int32_t kHuntDefaultPercent = 30;

// Written once per scene build; program-wide.
struct HuntPanelSavedLook {
    int32_t m_bSaved = 0;
    int32_t m_anPicture[2] = {};
    char m_aszCaption[2][kHuntCaptionBytes] = {};
};
extern HuntPanelSavedLook g_HuntPanelSavedLook;

// The text of the button's caption label into szOut (at most uSize - 1 characters); empty when the button,
// its label or the label's text is missing.
void GetButtonCaption(char* szOut, size_t uSize, SButton* pButton);
