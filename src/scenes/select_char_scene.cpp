// KXSelectCharScene: scene id 30001; every control event goes to the reconnect panel first.
#include "scenes/select_char_scene.h"

#include "ui/s_reconnect_panel.h"

KXSelectCharScene::KXSelectCharScene() {
    m_nSceneId = kSceneKindSelectChar;
}

KXSelectCharScene::~KXSelectCharScene() = default;

int KXSelectCharScene::OnControlEvent(int32_t nControlId, int32_t nValue) {
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->OnControlEvent(nControlId, nValue);
    }
    return 1;
}

TreeNode* KXSelectCharScene::GetSlotCharacter(int32_t nSlot) const {
    return nSlot >= 0 && nSlot < kSelectSceneSlots ? m_apSlotCharacters[nSlot] : nullptr;
}

SControl* KXSelectCharScene::GetSlotEntryControl(int32_t nIndex) const {
    return nIndex >= 0 && nIndex < kSelectSceneEntryControls ? m_apEntryControls[nIndex] : nullptr;
}
