// The auto reconnect toggle: its build, look, click and the server's permission.
#include "field/field_auto_reconnect.h"

#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "casino/extra_picture_load.h"
#include "field/field_scene.h"
#include "render/ui_font.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"

// Builds and runs the button that switches auto reconnect on and off. A click goes through
// ToggleAutoReconnect, which changes the shared switch, tells the server and has the button
// redrawn; the server's permission arrives in OnReceiveAutoReconnectAllowed and can force the
// switch off. RefreshAutoReconnectButton draws from these globals, so they must be set before it
// is called. It remembers the state last shown in g_AutoReconnectButton and changes the look only
// when that differs.
uint8_t g_bAutoReconnectWanted = 0;
uint8_t g_bAutoReconnectDisallowed = 0;
int32_t g_bReconnecting = 0;
AutoReconnectButtonState g_AutoReconnectButton;

RbButton::~RbButton() = default;

namespace {

constexpr uint32_t kNoticeMs = 2000;
constexpr uint32_t kHoverBackground = 0xFF333333;

// Without a message panel the notice is dropped, and the caller carries on as usual.
void ShowNotice(KXFieldScene& rScene, const char* szText) {
    if (rScene.m_pMessagePanel == nullptr) {
        return;
    }
    rScene.m_pMessagePanel->ShowMessage(szText, kNoticeMs);
    rScene.m_pMessagePanel->Show(1, 1);
}

void SendState(uint8_t byOn) {
    uint8_t aby[kAutoReconnectStateSize] = {};
    SetMsgU16(aby, 0, kAutoReconnectStateSize);
    SetMsgType(aby, MSG_AutoReconnectState);
    // Without an object manager the message goes out with id 0.
    SetMsgId(aby, static_cast<uint16_t>(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SetMsgU32(aby, 12, byOn != 0 ? 1u : 0u);
    SendGameMessage(aby, kAutoReconnectStateSize);
}

} // namespace

void SetButtonColor(SButton* pButton, uint32_t dwColor) {
    if (pButton == nullptr) {
        return;
    }
    // The button keeps a base colour besides the one its sprite is drawn with, so both are set to
    // keep them in step.
    pButton->m_dwBaseColor = dwColor;
    pButton->m_Sprite.m_dwColor = dwColor;
}

bool IsSavedLoginComplete() {
    // A three-character password counts as incomplete, a four-character one passes. Neither text
    // is checked any further here.
    return g_szSavedAccount[0] != '\0' && g_SavedPassword.GetLength() >= kSavedLoginMinPassword;
}

void KXFieldScene::BuildAutoReconnectButton() {
    // Cleared before the early returns, so a failed build leaves no button for clicks or
    // refreshes. The state -1 matches neither on nor off, which makes the first refresh load a
    // look.
    g_AutoReconnectButton.m_pButton.Reset();
    g_AutoReconnectButton.m_nShownState = -1;
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControl* pPanel = m_pControlContainer->FindControl(kAutoReconnectPanelId);
    SControl* pReference = m_pControlContainer->FindControl(kAutoReconnectReferenceId);
    if (pPanel == nullptr || pReference == nullptr) {
        return;
    }
    float fSpacing = pReference->m_fWidth + 1.0f;
    if (SControl* pNeighbour = m_pControlContainer->FindControl(kAutoReconnectSpacingId)) {
        // Continues the row's own spacing: with the neighbour at x 100 and the reference at 140,
        // the step is 40 and the new button lands at 180.
        fSpacing = pReference->m_fX - pNeighbour->m_fX;
    }
    // A neighbour at the same place or further right gives no usable step, so the reference's
    // width plus one is used instead.
    if (fSpacing <= 0.0f) {
        fSpacing = pReference->m_fWidth + 1.0f;
    }
    auto* pButton = new RbButton(-2, 0.0f, 0.0f, 0.0f, 0.0f, kAutoReconnectOffColour, 1, " ");
    pButton->SetPosition(pReference->m_fX + fSpacing, pReference->m_fY);
    pButton->SetSize(pReference->m_fWidth, pReference->m_fHeight);
    pButton->SetControlId(kAutoReconnectButtonId);
    pButton->SetEventListener(m_pControlContainer.get());
    pButton->m_pHoverText = std::make_unique<SText>(-1, " ", 0xFFFFFFFF, pReference->m_fWidth - 10.0f, 0.0f, 260.0f,
                                                    float(g_nUIFontHeight), 0, kHoverBackground, 1, 0);
    pButton->m_pHoverText->SetVisible(0);
    pButton->m_pHoverText->SetOverlay(1);
    pPanel->AddChild(pButton);
    const float fRight = pButton->m_fX + pButton->m_fWidth;
    // The panel only ever grows: a 200 wide panel becomes 220 for a button ending at 220, and a
    // wider one keeps its size.
    if (pPanel->m_fWidth < fRight) {
        pPanel->SetSize(fRight, pPanel->m_fHeight);
    }
    g_AutoReconnectButton.m_pButton.Set(pButton);
    // Has to come after the reference is set, because the refresh finds the button through it.
    RefreshAutoReconnectButton();
}

void KXFieldScene::RefreshAutoReconnectButton() {
    RbButton* pButton = g_AutoReconnectButton.m_pButton.Get();
    if (pButton == nullptr) {
        return;
    }
    // Set before the early return below, since the server's permission can change while the on or
    // off state stays the same.
    pButton->SetVisible(g_bAutoReconnectDisallowed != 0 ? 0 : 1);
    const int32_t nState = g_bAutoReconnectOn != 0 ? 1 : 0;
    if (nState == g_AutoReconnectButton.m_nShownState) {
        return;
    }
    g_AutoReconnectButton.m_nShownState = nState;
    const int32_t nExtra = nState != 0 ? kAutoReconnectOnPicture : kAutoReconnectOffPicture;
    // With the picture loaded the button turns white, which clears a flat colour left from before.
    // If loading fails, the flat on or off colour alone shows the state.
    if (LoadExtraPicture(nExtra)) {
        pButton->SetPicture(kExtraPictureCodeBase - nExtra);
        SetButtonColor(pButton, 0xFFFFFFFF);
    } else {
        pButton->SetPicture(-2);
        SetButtonColor(pButton, nState != 0 ? kAutoReconnectOnColour : kAutoReconnectOffColour);
    }
    if (pButton->m_pHoverText != nullptr) {
        pButton->m_pHoverText->SetText(nState != 0 ? GetStringById(2942, "Auto reconnect: ON (click to turn off)")
                                                   : GetStringById(2943, "Auto reconnect: OFF (click to turn on)"),
                                       0);
    }
}

int32_t ToggleAutoReconnect(KXFieldScene& rScene, int32_t nControlId) {
    if (nControlId != kAutoReconnectButtonId || !g_AutoReconnectButton.m_pButton) {
        return 0;
    }
    // Returns 1 although nothing changes: the click belonged to this button and must not be
    // offered to other controls.
    if (g_bAutoReconnectDisallowed != 0) {
        return 1;
    }
    // Only switching on needs a complete saved login; switching off works without one.
    if (g_bAutoReconnectOn == 0 && !IsSavedLoginComplete()) {
        ShowNotice(rScene, GetStringById(1760, "Auto reconexao desativada!"));
        return 1;
    }
    const uint8_t byOn = g_bAutoReconnectOn != 0 ? 0 : 1;
    g_bAutoReconnectOn = byOn;
    g_bAutoReconnectWanted = byOn;
    // This copy holds the opposite of the switch and has to change together with it.
    g_AutoReconnect.m_bDisabledCopy = byOn != 0 ? 0 : 1;
    g_AutoReconnect.m_abEnabledCopies[0] = 0;
    // Switching off also ends the mark of a running reconnect.
    if (byOn == 0) {
        g_bReconnecting = 0;
    }
    SendState(byOn);
    ShowNotice(rScene, byOn != 0 ? GetStringById(1759, "Auto reconexao ativada!")
                                 : GetStringById(1760, "Auto reconexao desativada!"));
    rScene.RefreshAutoReconnectButton();
    return 1;
}

int32_t KXFieldScene::OnReceiveAutoReconnectAllowed(int32_t nValue) {
    g_bAutoReconnectDisallowed = nValue == 0 ? 1 : 0;
    // A refusal clears the switch, the player's choice and the running reconnect. A later
    // permission only shows the button again, so the player has to switch it on anew.
    if (nValue == 0) {
        g_bAutoReconnectOn = 0;
        g_bAutoReconnectWanted = 0;
        g_bReconnecting = 0;
    }
    RefreshAutoReconnectButton();
    return 1;
}
