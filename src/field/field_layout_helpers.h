// Layout helpers of the field scene build: controls laid out in code rather than from the layout file.
#pragma once
#include <cstdint>

class SControl;
class SControlContainer;

// The details page beside the character window's stat controls (control 67658); nothing without it.
void LayoutCharacterDetailsPage(SControlContainer* pContainer);
// A plain colour rectangle (sprite kind 4, no mouse input) added to the parent.
SControl* AddColourRect(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
// The control's position plus those of all its ancestors.
void GetAbsolutePosition(const SControl* pControl, float* pfX, float* pfY);
// Scales the control and each following sibling (and their children) by the factor; the last one handled.
SControl* ScaleControlChain(SControl* pFirst, float fFactor);
// Scales a control about a centre point (its children by the same factor).
struct ScaleAroundPoint {
    float m_fCentreX = 0.0f;
    float m_fFactor = 1.0f;
    float m_fCentreY = 0.0f;
    void operator()(SControl* pControl, float fParentX, float fParentY) const;
};
