// The prize machine window's open test and close, which the field scene's Escape chain asks for.
#include "casino/gacha_state.h"
#include "field/field_scene.h"
#include "ui/s_flat_window.h"

bool KXFieldScene::IsGachaWindowOpen() {
    return m_Gacha.window != nullptr && m_Gacha.window->IsVisible() != 0;
}

void KXFieldScene::CloseGachaWindow() {
    GachaWindowState& s = m_Gacha;
    if (s.window != nullptr) {
        s.window->SetVisible(0);
    }
    s.animating = false;
    s.playPending = 0;
}
