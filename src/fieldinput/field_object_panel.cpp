// The least of two field services that the zone rules call: the field-object panel (0 closes it) and the
// heights of the thunder area's gates (the flag is kept until the gates themselves are placed).
#include "field/field_scene.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

namespace {

constexpr int32_t kFieldObjectPanelId = 6400;

} // namespace

void KXFieldScene::ShowFieldObjectPanel(int32_t nShow, int32_t) {
    // Until the scene's start binds the panel, it is found by its id.
    SControl* pPanel = m_pFieldObjectPanel;
    if (pPanel == nullptr && m_pControlContainer != nullptr) {
        pPanel = m_pControlContainer->FindControl(kFieldObjectPanelId);
    }
    if (pPanel != nullptr) {
        pPanel->SetVisible(nShow != 0 ? 1 : 0);
    }
}

void KXFieldScene::SetGateHeights(int32_t bRaised) {
    m_nGateHeightsFlag = bRaised != 0 ? 1 : 0;
}
