// The ten-by-ten picker's clear button and its five mode buttons (which do nothing).
#include "field/field_scene.h"
#include "ui/s_button.h"

void KXFieldScene::ClearPickerButtons() {
    if (m_pPickerPanel == nullptr) {
        return;
    }
    for (SButton* pButton : m_apPickerButtons) {
        if (pButton != nullptr) {
            pButton->m_bPressed = 0;
            pButton->Refresh();
        }
    }
}

void KXFieldScene::OnPickerModeButton(int32_t) {}
