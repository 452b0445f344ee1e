// The character window's details page: two tables of eight rows ("Basic" and "Combat") with their
// headers, row stripes and grid lines, laid out in code over the layout file's row controls.
#include <algorithm>

#include "field/field_layout_helpers.h"
#include "render/ui_font.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace {

// Lays out a page of two tables, one under the other, each with a header and eight rows.
// ComputeDetailsPageMetrics turns the page's size and the font size into columns, row steps and
// section tops. LayoutCharacterDetailsPage then moves the page, places the existing label and
// value controls by id, and adds header texts, lines and backgrounds as new children. The order of
// those additions decides what covers what.
constexpr float kDesignPageWidth = 227.0f;
constexpr float kDesignPageHeight = 398.0f;
constexpr float kHeaderHeight = 27.0f;
constexpr float kSectionGap = 8.0f;
constexpr float kTableHeight = 365.0f;
// Nine row steps per section (the header and eight rows), two sections.
constexpr int kRowStepsPerSection = kDetailsRows + 1;
constexpr int32_t kTextPicture = -2;
constexpr const char* kHeaderDefaults[kDetailsSections] = {"Basic", "Combat"};

float DesignScaleX() {
    return g_fDesignWidth > 0.0f ? GetRenderWidth() / g_fDesignWidth : 1.0f;
}

void Place(SControl* pControl, float fX, float fY, float fWidth, float fHeight) {
    pControl->SetPosition(fX, fY);
    pControl->SetSize(fWidth, fHeight);
}

// The lines lie inside the section: the bottom and right ones are pulled in by their own 1 pixel
// thickness. The column divider starts below the header, which spans both columns.
void AddSectionLines(SControl* pPage, const DetailsPageMetrics& m, float fTop) {
    const float fWidth = m.m_fRight - m.m_fLeft;
    const float r = m.m_fRowStep;
    for (int j = 1; j <= kDetailsRows; ++j) {
        AddColourRect(pPage, m.m_fLeft, fTop + float(j) * r, fWidth, 1.0f,
                      j == 1 ? kDetailsHeaderLineColour : kDetailsGridLineColour);
    }
    AddColourRect(pPage, m.m_fMiddle, fTop + r, 1.0f, float(kDetailsRows) * r, kDetailsGridLineColour);
    const float fSectionHeight = float(kRowStepsPerSection) * r;
    AddColourRect(pPage, m.m_fLeft, fTop, fWidth, 1.0f, kDetailsFrameColour);
    AddColourRect(pPage, m.m_fLeft, fTop + fSectionHeight - 1.0f, fWidth, 1.0f, kDetailsFrameColour);
    AddColourRect(pPage, m.m_fLeft, fTop, 1.0f, fSectionHeight, kDetailsFrameColour);
    AddColourRect(pPage, m.m_fRight - 1.0f, fTop, 1.0f, fSectionHeight, kDetailsFrameColour);
}

} // namespace

// For a page of 227 by 398 both scales are 1, and the row step is (365 - 27 - 8) / 18, about
// 18.33. The sections then start at 27 and 27 + 165 + 8 = 200, and the second ends at 365.
DetailsPageMetrics ComputeDetailsPageMetrics(float fPageWidth, float fPageHeight, int32_t nFontSize) {
    DetailsPageMetrics m;
    m.m_fScaleX = fPageWidth / kDesignPageWidth;
    m.m_fScaleY = fPageHeight / kDesignPageHeight;
    const float sx = m.m_fScaleX;
    const float sy = m.m_fScaleY;
    m.m_fLeft = 4.0f * sx;
    m.m_fMiddle = 112.0f * sx;
    m.m_fRight = 211.0f * sx;
    m.m_fRowStep = (kTableHeight * sy - kHeaderHeight * sy - kSectionGap * sy) / float(2 * kRowStepsPerSection);
    // Text height is the font plus 6 but never more than a row step, so rows cannot overlap. A
    // font of 12 gives 18 and an offset of 3; for a font of 20 the height is held at about 18.33
    // and the offset at 0 instead of going negative.
    m.m_fRowHeight = std::min(float(nFontSize + 6), m.m_fRowStep);
    m.m_fTextOffset = std::max(0.0f, (m.m_fRowHeight - float(nFontSize)) / 2.0f);
    for (int s = 0; s < kDetailsSections; ++s) {
        m.m_afSectionTop[s] =
            kHeaderHeight * sy + float(s) * (float(kRowStepsPerSection) * m.m_fRowStep + kSectionGap * sy);
    }
    return m;
}

// For one call per built page: a second call would shift the page again from its moved position
// and add another set of header texts, lines and backgrounds.
void LayoutCharacterDetailsPage(SControlContainer* pContainer) {
    SControl* pPage = pContainer != nullptr ? pContainer->FindControl(kDetailsPageId) : nullptr;
    if (pPage == nullptr) {
        return;
    }
    // Must come before the page is moved and resized below, because the metrics are fractions of
    // the page's original size.
    const DetailsPageMetrics m = ComputeDetailsPageMetrics(pPage->m_fWidth, pPage->m_fHeight, g_nUIFontHeight);
    const float sx = m.m_fScaleX;
    const float sy = m.m_fScaleY;
    pPage->SetPosition(pPage->m_fX + 6.0f * sx, pPage->m_fY + 29.0f * sy);
    pPage->SetSize(215.0f * sx, pPage->m_fHeight - 29.0f * sy);

    // These ids fall between the blocks used below: 67758 follows the first section's eight labels
    // (67750 to 67757), and 67776 to 67778 follow its eight values (67768 to 67775).
    for (int32_t nId : kDetailsHiddenIds) {
        if (SControl* p = pContainer->FindControl(nId)) {
            p->SetVisible(0);
        }
    }

    const float gx = DesignScaleX();
    // The shift of 8 follows the screen's design scale, while the margins follow the page's own
    // scale. With both at 1, labels start at 4 - 8 + 6 = 2 and values at 112 - 8 + 10 = 114.
    const float fLabelX = m.m_fLeft - 8.0f * gx + 6.0f * sx;
    const float fValueX = m.m_fMiddle - 8.0f * gx + 10.0f * sx;
    const float fLabelWidth = m.m_fMiddle - m.m_fLeft;
    const float fValueWidth = m.m_fRight - m.m_fMiddle;
    const float h = m.m_fRowHeight;
    const float t = m.m_fTextOffset;
    for (int s = 0; s < kDetailsSections; ++s) {
        const float fTop = m.m_afSectionTop[s];
        auto* pHeader = new SText(kTextPicture, GetStringById(kDetailsHeaderTexts[s], kHeaderDefaults[s]),
                                  kDetailsHeaderTextColour, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
        Place(pHeader, fLabelX, fTop + t, fLabelWidth, h);
        pPage->AddChild(pHeader);
        pHeader->m_bTakesMouse = 0;
        for (int k = 0; k < kDetailsRows; ++k) {
            // Row 0 starts one step below the section's top, since the header takes the first
            // step.
            const float y = fTop + float(k + 1) * m.m_fRowStep;
            // A control missing from the layout is passed over and leaves its row's place empty;
            // the other rows do not move up.
            if (SControl* pLabel = pContainer->FindControl(kDetailsLabelFirstIds[s] + k)) {
                Place(pLabel, fLabelX, y + t, fLabelWidth, h);
            }
            if (SControl* pValue = pContainer->FindControl(kDetailsValueFirstIds[s] + k)) {
                Place(pValue, fValueX, y + t, fValueWidth, h);
                // Values that are not text controls are still placed, but keep their own alignment
                // and colour.
                if (auto* pText = dynamic_cast<SText*>(pValue)) {
                    pText->m_nAlignment = 0;
                    pText->SetTextColor(kDetailsValueColour);
                }
            }
        }
    }
    // Added last, they come first among the page's children and so lie under the texts.
    for (int s = 0; s < kDetailsSections; ++s) {
        // Because later additions lie lower, the lines go in before the backgrounds; with the
        // loops swapped, the header fill and row stripes would cover them.
        AddSectionLines(pPage, m, m.m_afSectionTop[s]);
    }
    for (int s = 0; s < kDetailsSections; ++s) {
        AddColourRect(pPage, m.m_fLeft, m.m_afSectionTop[s], m.m_fRight - m.m_fLeft, h, kDetailsHeaderBackground);
    }
    for (int s = 0; s < kDetailsSections; ++s) {
        for (int k = 0; k < kDetailsRows; ++k) {
            // Stripes are a full row step high, so they meet without gaps whatever the font size.
            // Both sections start with the even colour, as k counts from 0 in each.
            AddColourRect(pPage, m.m_fLeft, m.m_afSectionTop[s] + float(k + 1) * m.m_fRowStep, m.m_fRight - m.m_fLeft,
                          m.m_fRowStep, k % 2 == 1 ? kDetailsOddRowColour : kDetailsEvenRowColour);
        }
    }
}
