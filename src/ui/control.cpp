// SControl: position, size, kind, id and the visible flag.
#include "ui/control.h"

SControl::SControl(float fX, float fY, float fWidth, float fHeight)
    : TreeNode(0), m_fX(fX), m_fY(fY), m_fWidth(fWidth), m_fHeight(fHeight) {}

SControl::~SControl() = default;

void SControl::SetVisible(int nVisible) {
    m_nVisible = nVisible;
}

int SControl::IsVisible() const {
    return m_nVisible;
}

int SControl::GetControlId() const {
    return m_nControlId;
}
