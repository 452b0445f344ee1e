// The scene build's colour rectangles, absolute positions and scaling of control trees.
#include "field/field_layout_helpers.h"

#include "render/sprite_desc.h"
#include "ui/s_control.h"
#include "ui/s_panel.h"

namespace {

// Adds plain colour rectangles to a parent and moves or scales whole control trees. Control
// positions are relative to the parent, so scaling a tree means multiplying the position and size
// at every level, which ScaleControlChain does by recursion. ScaleAroundPoint handles the one
// control at the top, whose screen position matters, and leaves its descendants to that recursion.
constexpr int32_t kColourPicture = -2;

// A helper made for one parent: every rectangle it adds goes under that parent.
struct ColourRectAdder {
    SControl* m_pParent;
    SControl* operator()(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) const {
        auto* pRect = new SPanel(kColourPicture, 0.0f, 0.0f, 1.0f, 1.0f, dwColour, kSpriteKindStretched);
        pRect->SetPosition(fX, fY);
        pRect->SetSize(fWidth, fHeight);
        pRect->m_bTakesMouse = 0;
        m_pParent->AddChild(pRect);
        return pRect;
    }
};

void ScaleOne(SControl& rControl, float fFactor) {
    rControl.m_fX *= fFactor;
    rControl.m_fY *= fFactor;
    rControl.m_fWidth *= fFactor;
    rControl.m_fHeight *= fFactor;
}

// Tree nodes need not be controls, so this skips to the first one that is; null when there is
// none, which ends the recursion in ScaleControlChain.
SControl* FirstControlFrom(TreeNode* pNode) {
    for (; pNode != nullptr; pNode = pNode->GetNextSibling()) {
        if (auto* pControl = dynamic_cast<SControl*>(pNode)) {
            return pControl;
        }
    }
    return nullptr;
}

} // namespace

SControl* AddColourRect(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    if (pParent == nullptr) {
        return nullptr;
    }
    const ColourRectAdder add{pParent};
    return add(fX, fY, fWidth, fHeight, dwColour);
}

// Either output pointer may be null, and a null control gives 0, 0.
void GetAbsolutePosition(const SControl* pControl, float* pfX, float* pfY) {
    float fX = 0.0f;
    float fY = 0.0f;
    if (pControl != nullptr) {
        const Vector2 vAncestors = GetAncestorOffset(pControl);
        fX = pControl->m_fX + vAncestors.x;
        fY = pControl->m_fY + vAncestors.y;
    }
    if (pfX != nullptr) {
        *pfX = fX;
    }
    if (pfY != nullptr) {
        *pfY = fY;
    }
}

// Starts at the given control and goes on through its later siblings, so it must not be used to
// scale one control among others. Returns null when the chain holds no control.
SControl* ScaleControlChain(SControl* pFirst, float fFactor) {
    SControl* pLast = nullptr;
    for (TreeNode* pNode = pFirst; pNode != nullptr; pNode = pNode->GetNextSibling()) {
        auto* pControl = dynamic_cast<SControl*>(pNode);
        if (pControl == nullptr) {
            continue;
        }
        ScaleOne(*pControl, fFactor);
        ScaleControlChain(FirstControlFrom(pControl->GetFirstChild()), fFactor);
        pLast = pControl;
    }
    return pLast;
}

// Works on the absolute position and turns the result back into a parent-relative one. With the
// parent at 100, the control at 50, the centre at 200 and a factor of 2: (150 - 200) * 2 + 200 -
// 100 = 0, so a control 50 left of the centre ends 100 left of it. In a positional initialiser the
// factor comes between the two centre coordinates.
void ScaleAroundPoint::operator()(SControl* pControl, float fParentX, float fParentY) const {
    if (pControl == nullptr) {
        return;
    }
    pControl->m_fX = (fParentX + pControl->m_fX - m_fCentreX) * m_fFactor + m_fCentreX - fParentX;
    pControl->m_fY = (fParentY + pControl->m_fY - m_fCentreY) * m_fFactor + m_fCentreY - fParentY;
    pControl->m_fWidth *= m_fFactor;
    pControl->m_fHeight *= m_fFactor;
    ScaleControlChain(FirstControlFrom(pControl->GetFirstChild()), m_fFactor);
}
