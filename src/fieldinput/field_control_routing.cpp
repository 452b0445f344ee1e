// The field scene's control events: which window or action takes an event, decided from the id alone.
#include "field/field_auto_reconnect.h"
#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "ui/s_message_box.h"

namespace {
constexpr int32_t kChatInputId = 65671;
}

int KXFieldScene::OnControlEvent(int32_t nControlId, int32_t nValue) {
    // OK of the confirm box goes to the confirm routine by the box's request code.
    if (m_pConfirmBox != nullptr && nControlId == m_pConfirmBox->GetControlId() && nValue == kMessageBoxAnswerOk) {
        return OnClick(m_pConfirmBox->GetRequestCode());
    }
    if (ToggleAutoReconnect(*this, nControlId) != 0 || RequestItemSort(*this, nControlId) != 0) {
        return 1;
    }
    OnListaGrupoControl(nControlId, nValue);
    if (nControlId == kChatInputId && nValue == 8) {
        return 1;
    }
    int32_t nResult = 0;
    if (OnChatControl(nControlId, nValue, &nResult) || OnTextEntryControl(nControlId, nValue, &nResult) ||
        OnQuestWindowControl(nControlId, nValue, &nResult) || OnHudButtonControl(nControlId, nValue, &nResult) ||
        OnPlayerMenuControl(nControlId, nValue, &nResult) || OnFieldWindowControl(nControlId, nValue, &nResult)) {
        return nResult;
    }
    return 0;
}
