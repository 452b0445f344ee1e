// Least bodies of the scene's own control groups: none takes an id until its own work fills it.
#include "field/field_scene.h"
#include "ui/s_message_box.h"

bool KXFieldScene::OnChatControl(int32_t, int32_t, int32_t*) {
    return false;
}
bool KXFieldScene::OnTextEntryControl(int32_t, int32_t, int32_t*) {
    return false;
}
bool KXFieldScene::OnQuestWindowControl(int32_t, int32_t, int32_t*) {
    return false;
}
// Until the HUD's ids are built: only the confirm box's OK, which goes to the confirm routine by the box's
// request code.
bool KXFieldScene::OnHudButtonControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    if (m_pConfirmBox == nullptr || nControlId != m_pConfirmBox->GetControlId() || nValue != kMessageBoxAnswerOk) {
        return false;
    }
    *pResult = OnClick(m_pConfirmBox->GetRequestCode());
    return true;
}
bool KXFieldScene::OnPlayerMenuControl(int32_t, int32_t, int32_t*) {
    return false;
}
bool KXFieldScene::OnFieldWindowControl(int32_t, int32_t, int32_t*) {
    return false;
}
