// The chain's small keys: switches and toggles that other parts of the scene already offer, the potion
// keys, the help window key and the keys that stand for a click on a HUD control.
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "fieldinput/field_chat_line.h"
#include "fieldinput/field_window_family.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"

namespace {

constexpr int32_t kHelpSound = 51;
// The highest lamp count the hunt step key reaches before it starts again at 1.
constexpr int32_t kHuntStepLamps = 10;
constexpr int32_t kQuickMenuControlId = 299;
constexpr int32_t kHudMenuButtonId = 65793;
constexpr int32_t kZPanelId = 65644;
constexpr int32_t kZControlWithPanel = 65647;
constexpr int32_t kZControlWithoutPanel = 65646;

// Expects cLower to be a lower-case ASCII letter and derives the capital from it: 'y' gives 121 -
// 97 + 65 = 89, which is 'Y'.
bool IsEither(int32_t nChar, char cLower) {
    return nChar == cLower || nChar == cLower - 'a' + 'A';
}

} // namespace

bool KXFieldScene::OnCameraModeKey(int32_t nChar, int32_t) {
    if (nChar != '\t') {
        return false;
    }
    CycleCameraMode();
    return true;
}

bool KXFieldScene::OnAutoHuntKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'y')) {
        return false;
    }
    ToggleAutoHunt();
    return true;
}

bool KXFieldScene::OnHuntStepKey(int32_t nChar, int32_t) {
    if (nChar != '-' && nChar != '_') {
        return false;
    }
    // Without auto hunt the lamps stay as they are, but the key still counts as taken and goes no
    // further.
    if (m_bAutoHunt != 0) {
        const int32_t nNext = m_nStepLampCount + 1;
        // The count wraps to 1 and not to 0: after 9 comes 10, and after 10 the next value 11 is
        // over the limit and becomes 1.
        SetStepLights(nNext > kHuntStepLamps ? 1 : nNext);
    }
    return true;
}

bool KXFieldScene::OnOption921Key(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'k')) {
        return false;
    }
    ToggleOption921();
    return true;
}

// In the hold area the answer is false, so the character goes on to the later rows of the chain.
bool KXFieldScene::OnOption307Key(int32_t nChar, int32_t) {
    // In the hold area the frame update forces this option; the key leaves it alone.
    if (!IsEither(nChar, 'n') || g_bInHoldArea == 1) {
        return false;
    }
    ToggleOption307();
    return true;
}

bool KXFieldScene::OnStatusDetailKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'r')) {
        return false;
    }
    ToggleStatusDetail();
    return true;
}

// The key is taken only when FeedMount reports success; otherwise the rows after it are still
// offered the character.
bool KXFieldScene::OnMountFoodKey(int32_t nChar, int32_t) {
    return IsEither(nChar, 'v') && FeedMount();
}

// A call that uses no potion returns 0 and leaves the character to the rest of the chain.
bool KXFieldScene::OnHpPotionKey(int32_t nChar, int32_t) {
    return IsEither(nChar, 'q') && UseFirstHpPotion() != 0;
}

bool KXFieldScene::OnMpPotionKey(int32_t nChar, int32_t) {
    return IsEither(nChar, 'w') && UseFirstMpPotion() != 0;
}

bool KXFieldScene::OnEmptyEKey(int32_t nChar, int32_t) {
    // Taken so that 'e' never reaches the windows after it.
    return IsEither(nChar, 'e');
}

bool KXFieldScene::OnZKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'z')) {
        return false;
    }
    // The control depends on whether the panel is shown. That panel has the same id as the first
    // skill-bar row, so the key follows which row is on screen.
    OnControlEvent(windowfamily::IsShown(*this, kZPanelId) ? kZControlWithPanel : kZControlWithoutPanel, 0);
    return true;
}

bool KXFieldScene::OnOpenMenu65793Key(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'x')) {
        return false;
    }
    // Goes through the scene's control event, so key and control share one path.
    OnControlEvent(kHudMenuButtonId, 0);
    return true;
}

bool KXFieldScene::OnOpenMenu299Key(int32_t nChar, int32_t) {
    if (nChar != '\'' && nChar != '"') {
        return false;
    }
    OnControlEvent(kQuickMenuControlId, 0);
    return true;
}

// Flips the help window and keeps its button in step. If the window does not exist, the key is
// still taken, but no sound plays.
bool KXFieldScene::OnWindow864Key(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'h')) {
        return false;
    }
    SControl* pWindow =
        m_pControlContainer != nullptr ? m_pControlContainer->FindControl(chatline::kHelpWindowId) : nullptr;
    if (pWindow == nullptr) {
        return true;
    }
    const int32_t bShown = pWindow->IsVisible() != 0 ? 0 : 1;
    pWindow->SetVisible(bShown);
    // The container needs no second null test, because the window was found through it. The cast
    // gives null for a missing control or one of another type, and then only the window changes.
    if (auto* pButton = dynamic_cast<SButton*>(m_pControlContainer->FindControl(chatline::kHelpButtonId))) {
        pButton->m_bPressed = bShown;
    }
    PlaySoundById(kHelpSound, 0, 0);
    return true;
}
