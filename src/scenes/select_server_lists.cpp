// KXSelectServerScene: the server panel and its two lists around the server and channel rows (built by
// ChannelListAndServerStatus), the channel row click that leads to the login panel, and the channel list
// refresh of the frame.
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "scenes/launcher_swap.h"
#include "scenes/login_state.h"
#include "scenes/select_server_scene.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"

namespace {

constexpr uint32_t kNoticeMs = 4000;

} // namespace

void KXSelectServerScene::FillServerList() {
    if (m_pControlContainer == nullptr) {
        return;
    }
    m_pServerPanel = m_pControlContainer->FindControl(kServerPanelId);
    m_pServerList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kServerListId));
    m_pChannelList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kChannelListId));
    if (m_pServerPanel != nullptr) {
        m_pServerPanel->SetVisible(1);
        const float fScaleY = g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;
        m_pServerPanel->SetPosition((GetRenderWidth() - m_pServerPanel->m_fWidth) * 0.5f,
                                    (GetRenderHeight() - m_pServerPanel->m_fHeight) * 0.5f + 75.0f * fScaleY);
    }
    if (m_pChannelList != nullptr) {
        m_pChannelList->SetVisible(0);
    }
    if (m_pServerList != nullptr) {
        m_ServerRows.FillServerList(m_pServerList);
    }
}

void KXSelectServerScene::OnServerRowClicked(int32_t nRow) {
    if (m_ServerRows.OnServerRowClicked(m_pChannelList, m_pMessagePanel, nRow) < 0) {
        return;
    }
    m_pChannelList->SetVisible(1);
    SwapLauncherFiles();
}

int KXSelectServerScene::OnChannelRowClicked(int32_t nValue) {
    // The list reports its selected row; the automatic login names the row without selecting it.
    if (m_pChannelList != nullptr && m_pChannelList->GetSelectedIndex() < 0 && nValue >= 0 &&
        nValue < m_pChannelList->GetItemCount()) {
        m_pChannelList->m_nSelectedIndex = nValue;
    }
    const ChannelListAndServerStatus::ChannelChoice choice = m_ServerRows.OnChannelRowClicked(m_pChannelList);
    if (choice.nNoticeText != 0) {
        ShowNotice(GetStringById(choice.nNoticeText, ""), kNoticeMs);
        return 1;
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_anServerChoice[0] = choice.nServer;
        g_pObjectManager->m_anServerChoice[1] = choice.nChannel;
    }
    ShowLoginPanel(GetGameTimeNow());
    return 1;
}

void KXSelectServerScene::RefreshChannelList() {
    if (g_bAutoReconnect != 0 || m_pServerPanel == nullptr || m_pServerPanel->IsVisible() == 0) {
        return;
    }
    m_ServerRows.RefreshChannelList(m_pChannelList, m_pMessagePanel);
}
