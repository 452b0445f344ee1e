// SCheckBox: a panel with a checked and an unchecked look that flips on a left press over it and reports
// each flip to its listener as (control id, 0).
#pragma once
#include <cstdint>

#include "ui/s_panel.h"

constexpr int32_t kCheckBoxEventToggled = 0;
constexpr uint32_t kCheckBoxCheckedColor = 0xff000000;

class SCheckBox : public SPanel {
public:
    // x, y, width, height in design units; the colour is the unchecked look's.
    SCheckBox(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor);
    ~SCheckBox() override;

    // A left press inside the box flips it and returns 1; other events go to the panel.
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    // Checked: frame 1 in the checked colour; unchecked: frame 0 in the unchecked colour.
    void Refresh() override;

    int32_t m_bChecked = 0;
    int32_t m_bBoxHovered = 0;
    uint32_t m_dwCheckedColor = kCheckBoxCheckedColor;
    uint32_t m_dwUncheckedColor = 0;
};
