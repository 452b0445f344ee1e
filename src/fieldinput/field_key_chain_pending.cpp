// The least of the key chain's help window key, which the chat line's "/help" word uses: the window of
// control 864 shown or hidden, the HUD help button pressed with it.
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_line.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"

namespace {
constexpr int kHelpSound = 51;
}

bool KXFieldScene::OnWindow864Key(int32_t, int32_t) {
    SControl* pWindow =
        m_pControlContainer != nullptr ? m_pControlContainer->FindControl(chatline::kHelpWindowId) : nullptr;
    if (pWindow == nullptr) {
        return true;
    }
    const int32_t bShown = pWindow->IsVisible() != 0 ? 0 : 1;
    pWindow->SetVisible(bShown);
    if (auto* pButton = dynamic_cast<SButton*>(m_pControlContainer->FindControl(chatline::kHelpButtonId))) {
        pButton->m_bPressed = bShown;
    }
    PlaySoundById(kHelpSound, 0, 0);
    return true;
}
