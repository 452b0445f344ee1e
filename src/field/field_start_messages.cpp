// The field start's messages and the auto-reconnect state it settles: the kept "tab" text (820) when it
// belongs to this character, the auto-reconnect state (2463) when that is on; the language (1953) is sent
// last by the start itself.
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_auto_reconnect.h"
#include "field/field_scene.h"
#include "field/field_rules.h"
#include "field/field_start.h"
#include "field/three_state_button.h"
#include "scenes/login_state.h"
#include "ui/s_reconnect_panel.h"
#include "ui/ui_messages.h"

uint32_t g_nReconnectGraceEnd = 0;
int32_t g_nReconnectOutcome = 0;

namespace {

constexpr uint32_t kReconnectGraceMs = 30000;
// The kept text is at most 127 characters in its 128-byte field.
constexpr int kTabTextMax = 127;

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
}

} // namespace

void KXFieldScene::SendKeptTabText() {
    if (m_pMyHuman == nullptr) {
        return;
    }
    char szOwner[kTabOwnerNameBytes + 1] = {};
    std::memcpy(szOwner, g_szTabOwnerName, kTabOwnerNameBytes);
    char szText[kTabTextBytes + 1] = {};
    std::memcpy(szText, g_szTabText, kTabTextBytes);
    if (std::strcmp(szOwner, m_pMyHuman->m_szName) != 0 || std::strcmp(szText, " ") == 0) {
        return;
    }
    MsgChatCommand msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ChatCommand;
    msg.m_header.m_wId = OwnClientId();
    CopyFixedText(msg.m_szCommand, sizeof(msg.m_szCommand), "tab", kChatCommandWordMax);
    CopyFixedText(msg.m_szText, sizeof(msg.m_szText), szText, kTabTextMax);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

void KXFieldScene::StartFieldAutoReconnect(uint32_t now) {
    if (g_MacroCc.m_nMode != 0 && m_pHudButtonBar != nullptr && m_pReconnectPanelButton != nullptr) {
        m_pHudButtonBar->SetVisible(1);
        SetThreeStateButton(m_pReconnectOptionButton, g_nReconnectButtonState);
        if (g_nReconnectSavedX != 0 && g_nReconnectSavedY != 0) {
            m_nHuntAnchorX = g_nReconnectSavedX;
            m_nHuntAnchorY = g_nReconnectSavedY;
        }
        m_pHudButtonBar->SetVisible(1);
    }
    // A kept login is the account name and the password (more than three characters) the server select saved.
    if (g_bAutoReconnect == 0 && g_bAutoReconnectWanted != 0 && g_bAutoReconnectDisallowed == 0 &&
        IsSavedLoginComplete()) {
        g_bAutoReconnect = 1;
    }
    RefreshAutoReconnectButton();
    const bool bReconnected = g_bReconnecting != 0;
    g_nReconnectGraceEnd = bReconnected ? now + kReconnectGraceMs : 0;
    g_nFieldEnterTime = now != 0 ? now : 1;
    g_bReconnecting = 0;
    if (g_bAutoReconnect == 1) {
        g_nReconnectOutcome = bReconnected ? 1 : -1;
        if (m_pReconnectPanel != nullptr) {
            m_pReconnectPanel->Refresh(0);
            m_pReconnectPanel->SetVisible(0);
        }
        MsgAutoReconnectState msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_AutoReconnectState;
        msg.m_header.m_wId = OwnClientId();
        msg.m_dwAutoReconnect = 1;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
    }
}
