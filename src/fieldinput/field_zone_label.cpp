// The zone label: shown (with the time it was shown) or hidden, and the 15-minute countdown it shows while
// the player stays in the timed zone.
#include <cstdio>

#include "field/field_scene.h"
#include "ui/s_editable_text.h"
#include "ui/s_text.h"

namespace {
constexpr uint32_t kZoneTimerSeconds = 900;
constexpr int kZoneTimerBytes = 32;
} // namespace

void KXFieldScene::ShowZoneLabel(int32_t bShow) {
    m_dwZoneLabelShownAt = bShow == 1 ? GetUITickCount() : 0;
    if (m_pZoneLabel != nullptr) {
        m_pZoneLabel->SetVisible(bShow == 1 ? 1 : 0);
    }
}

void KXFieldScene::ShowMinuteTimer() {
    if (m_dwZoneLabelShownAt == 0 || m_pZoneLabel == nullptr) {
        return;
    }
    // The count stops at "[00:00]" once the 900 seconds have passed.
    const uint32_t uElapsed = (GetUITickCount() - m_dwZoneLabelShownAt) / 1000;
    const int32_t nLeft = uElapsed < kZoneTimerSeconds ? int32_t(kZoneTimerSeconds - uElapsed) : 0;
    char szText[kZoneTimerBytes] = {};
    std::snprintf(szText, sizeof(szText), "[%02d:%02d]", nLeft / 60, nLeft % 60);
    m_pZoneLabel->SetText(szText, 0);
    if (m_pZoneLabel->IsVisible() == 0) {
        m_pZoneLabel->SetVisible(1);
    }
}
