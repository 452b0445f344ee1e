// SCheckBox: the two looks and the flip on a left press.
#include "ui/s_check_box.h"

// A left press over the box flips the state, then Refresh updates the look before the listener is
// told, so the listener already finds the new state.
SCheckBox::SCheckBox(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, dwColor, 4), m_dwUncheckedColor(dwColor) {
    m_nKind = kControlKindCheckBox;
}

SCheckBox::~SCheckBox() = default;

void SCheckBox::Refresh() {
    if (m_bChecked != 0) {
        m_Sprite.m_nFrame = 1;
        m_Sprite.m_dwColor = m_dwCheckedColor;
    } else {
        m_Sprite.m_nFrame = 0;
        m_Sprite.m_dwColor = m_dwUncheckedColor;
    }
}

int SCheckBox::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0) {
        return 0;
    }
    // Kept apart from m_bHovered. Moves update it and end here, so the panel's handler does not
    // get them.
    m_bBoxHovered = IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, m_fHeight);
    if (uMessage == kMouseMove) {
        return 0;
    }
    if (uMessage == kMouseLeftDown && m_bBoxHovered != 0) {
        // Flips correctly only while the value is 0 or 1.
        m_bChecked = 1 - m_bChecked;
        m_bFocused = 1;
        Refresh();
        ReportEvent(kCheckBoxEventToggled);
        return 1;
    }
    return SPanel::OnMouseEvent(uMessage, uButtons, nX, nY);
}
