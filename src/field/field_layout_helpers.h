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

// The details page's measures for a page of the given size (render pixels, before the page's own move)
// and UI font size; the design scale gx is the render width over the design width.
struct DetailsPageMetrics {
    float m_fScaleX = 1.0f; // sx: page width / 227
    float m_fScaleY = 1.0f; // sy: page height / 398
    float m_fLeft = 0.0f;   // x0
    float m_fMiddle = 0.0f; // xm
    float m_fRight = 0.0f;  // x1
    float m_fRowStep = 0.0f;
    float m_fRowHeight = 0.0f;
    float m_fTextOffset = 0.0f;
    // The top of each section's header; its rows start one row step lower.
    float m_afSectionTop[2] = {};
};
DetailsPageMetrics ComputeDetailsPageMetrics(float fPageWidth, float fPageHeight, int32_t nFontSize);

constexpr int32_t kDetailsPageId = 67658;
constexpr int kDetailsSections = 2;
constexpr int kDetailsRows = 8;
constexpr int32_t kDetailsLabelFirstIds[kDetailsSections] = {67750, 67759};
constexpr int32_t kDetailsValueFirstIds[kDetailsSections] = {67768, 67779};
constexpr int32_t kDetailsHiddenIds[4] = {67758, 67776, 67777, 67778};
constexpr int32_t kDetailsHeaderTexts[kDetailsSections] = {2940, 2941};
constexpr uint32_t kDetailsHeaderTextColour = 0xFFF0C878;
constexpr uint32_t kDetailsValueColour = 0xFFF2EEE6;
constexpr uint32_t kDetailsHeaderBackground = 0xFF28221B;
constexpr uint32_t kDetailsOddRowColour = 0xFF2A241D;
constexpr uint32_t kDetailsEvenRowColour = 0xFF25201A;
constexpr uint32_t kDetailsHeaderLineColour = 0xFF7A5E36;
constexpr uint32_t kDetailsGridLineColour = 0xFF3A322A;
constexpr uint32_t kDetailsFrameColour = 0xFF4A3B28;
