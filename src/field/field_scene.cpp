// KXFieldScene: scene id 30000, its start and the chat-mode and reconnect members.
#include "field/field_scene.h"

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "scenes/login_state.h"
#include "field/field_item_state.h"
#include "ui/grid_hooks.h"
#include "ui/item_tooltip.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"

KXFieldScene::KXFieldScene() {
    m_nSceneId = kSceneKindField;
}

KXFieldScene::~KXFieldScene() {
    // The tooltip's controls go with the container.
    g_ItemTooltip = ItemTooltipControls{};
}

int KXFieldScene::InitializeScene() {
    const uint32_t uNow = GetGameTimeNow();
    g_nFieldEnterTime = uNow;
    ResetFieldItemState();
    if (m_pControlContainer != nullptr) {
        m_pChatList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kFieldChatListId));
        m_pChatModeButton = m_pControlContainer->FindControl(kFieldChatModeButtonId);
        m_pChatFilterText = m_pControlContainer->FindControl(kFieldChatFilterTextId);
        m_pTooltipPanel = BindItemTooltipControls(*m_pControlContainer);
        g_GridWindowHooks.pfnFitTooltipFrame = FitTooltipFrame;
    }
    BindItemGrids();
    return KXScene::InitializeScene();
}

int KXFieldScene::OnControlEvent(int32_t nControlId, int32_t nValue) {
    // OK of the confirm box goes to the confirm routine by the box's request code.
    if (m_pConfirmBox != nullptr && nControlId == m_pConfirmBox->GetControlId() && nValue == kMessageBoxAnswerOk) {
        return OnClick(m_pConfirmBox->GetRequestCode());
    }
    return 0;
}

void KXFieldScene::SaveReconnectState() {
    if (g_pObjectManager != nullptr) {
        g_nReconnectServer = g_pObjectManager->m_anServerChoice[0];
        g_nReconnectChannel = g_pObjectManager->m_anServerChoice[1];
    }
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->KeepSettings(0);
    }
}

void KXFieldScene::SetWhisperMode(int32_t bOn) {
    m_bWhisperMode = bOn != 0 ? 1 : 0;
}

void KXFieldScene::SetCitizenChatMode(int32_t bOn) {
    m_bCitizenChatMode = bOn != 0 ? 1 : 0;
}

void KXFieldScene::SetGuildChatMode(int32_t bOn) {
    m_bGuildChatMode = bOn != 0 ? 1 : 0;
}

void KXFieldScene::SetKingdomChatMode(int32_t bOn) {
    m_bKingdomChatMode = bOn != 0 ? 1 : 0;
}
