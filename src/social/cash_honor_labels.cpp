// The cash and honour labels' refresh.
#include "social/cash_honor_labels.h"

#include <cstdio>

#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

namespace {

// Sets the captions of the honour and cash labels and right-aligns the two amounts.
// RefreshCashHonorLabels finds the captions by control id in the current field scene; the amounts
// are refreshed even without such a scene, and a missing text is skipped.
KXFieldScene* CurrentFieldScene() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

namespace {

// The amount as "%d", its right edge at 71 - 2 design units whatever its width.
void PlaceCurrencyValueText(SText* pText, int32_t nValue) {
    if (pText == nullptr) {
        return;
    }
    char szValue[16] = {};
    std::snprintf(szValue, sizeof(szValue), "%d", nValue);
    pText->SetText(szValue, 0);
    // The measured width is subtracted unscaled. With a design width of 800 and a render width of
    // 1600, rx is 2, so the right edge is 142 - 4 = 138 and a text 40 wide starts at 98.
    const float rx = g_fDesignWidth > 0.0f ? GetRenderWidth() / g_fDesignWidth : 1.0f;
    pText->SetPosition(71.0f * rx - MeasureLabelText(szValue) - 2.0f * rx, pText->m_fY);
}

} // namespace

void RefreshCashHonorLabels() {
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene != nullptr && pScene->m_pControlContainer != nullptr) {
        if (auto* p = dynamic_cast<SText*>(pScene->m_pControlContainer->FindControl(kHonorLabelId))) {
            p->SetText(GetStringById(2219, "Honor"), 0);
        }
        if (auto* p = dynamic_cast<SText*>(pScene->m_pControlContainer->FindControl(kCashLabelId))) {
            p->SetText(GetStringById(2218, "Cash"), 0);
        }
    }
    PlaceCurrencyValueText(g_SortButtons.m_pHonorText.Get(), g_nHonorPoints);
    PlaceCurrencyValueText(g_SortButtons.m_pCashText.Get(), g_nCashPoints);
}
