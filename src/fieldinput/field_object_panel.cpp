// The least of two field services that the zone rules call: the field-object panel (0 closes it) and the
// heights of the thunder area's gates (the flag is kept until the gates themselves are placed).
#include "field/field_scene.h"
#include "ui/s_control.h"

void KXFieldScene::ShowFieldObjectPanel(int32_t nShow, int32_t) {
    if (m_pFieldObjectPanel != nullptr) {
        m_pFieldObjectPanel->SetVisible(nShow != 0 ? 1 : 0);
    }
}

void KXFieldScene::SetGateHeights(int32_t bRaised) {
    m_nGateHeightsFlag = bRaised != 0 ? 1 : 0;
}
