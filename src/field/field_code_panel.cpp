// The code confirmation panel: the server's four-digit code drawn as digit pictures, and the typed answer.
#include "field/field_code_panel.h"

#include <cstdlib>
#include <cstring>

#include "core/game_send.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"

// Keeps the server's latest code message in one program-wide record, shows it as picture digits
// and sends the typed answer back under the same message type. A receipt checks the size, stores
// value, mode and code text, then calls the refresh, which works from that record alone. The panel
// must be bound first: with none bound the refresh returns at once, though the record is still
// updated. The confirm handler reads the edit field and does not use the stored code.
CodePanelState g_CodePanel;

size_t CutCodePageText(const char* szText, size_t uMaxBytes) {
    if (szText == nullptr) {
        return 0;
    }
    const size_t uLength = std::strlen(szText);
    size_t i = 0;
    while (i < uLength) {
        const auto by = static_cast<uint8_t>(szText[i]);
        // A lead byte with its trail byte is one character; a lead byte at the very end stands alone.
        const size_t uChar = by >= 0x81 && by <= 0xFE && i + 1 < uLength ? 2 : 1;
        // Tested before the step, so a pair that would straddle the limit is left out whole: with
        // a limit of 4, one ASCII byte and two pairs give 3.
        if (i + uChar > uMaxBytes) {
            break;
        }
        i += uChar;
    }
    return i;
}

int32_t ParseCodePanelNumber(const char* szCode) {
    char szCopy[kCodePanelDigits + 1] = {};
    if (szCode != nullptr) {
        std::memcpy(szCopy, szCode, strnlen(szCode, kCodePanelDigits));
    }
    const int32_t n = static_cast<int32_t>(std::strtol(szCopy, nullptr, 10));
    // A sign can make the number negative, so "-123" becomes 0, as does text without digits.
    return n >= 0 && n <= 9999 ? n : 0;
}

void KXFieldScene::BindCodePanelControls() {
    m_pCodePanel = m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kCodePanelId) : nullptr;
}

int32_t KXFieldScene::OnReceiveFieldFeature5269(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kFieldFeature5269MinSize)) {
        return 1;
    }
    g_CodePanel.m_nValue = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    g_CodePanel.m_nMode = static_cast<int32_t>(GetMsgU32(pMessage, 16));
    // The minimum size of 24 covers these four bytes at offsets 20 to 23; they need no NUL of
    // their own.
    std::memcpy(g_CodePanel.m_szCode, pMessage + 20, kCodePanelDigits);
    g_CodePanel.m_szCode[kCodePanelDigits] = '\0';
    RefreshCodePanel();
    return 1;
}

void KXFieldScene::RefreshCodePanel() {
    if (m_pCodePanel == nullptr) {
        return;
    }
    m_pCodePanel->SetVisible(1);
    const int32_t nCode = ParseCodePanelNumber(g_CodePanel.m_szCode);
    // 4071 gives 4, 0, 7, 1, and 42 is shown with leading zeros as 0, 0, 4, 2.
    const int32_t anDigits[kCodePanelDigits] = {nCode / 1000, nCode / 100 % 10, nCode / 10 % 10, nCode % 10};
    SControlContainer* pContainer = m_pControlContainer.get();
    for (int i = 0; i < kCodePanelDigits; ++i) {
        if (auto* pDigit = dynamic_cast<SPanel*>(pContainer->FindControl(kCodePanelFirstDigitId + i))) {
            pDigit->SetPicture(kCodePanelDigitPicture);
            pDigit->m_Sprite.m_nFrame = anDigits[i];
            pDigit->SetVisible(1);
        }
    }
    pContainer->SetFocus(nullptr);
    if (auto* pEdit = dynamic_cast<SEditableText*>(pContainer->FindControl(kCodePanelEditId))) {
        pEdit->SetInputText("");
        pEdit->SetTextColor(kCodePanelEditColour);
    }
    if (SControl* pInventory = pContainer->FindControl(kCodePanelInventoryWindowId)) {
        pInventory->m_bVisible = 0;
    }
    // Tested last, so the close mode still empties the edit field and hides the inventory before
    // the panel goes.
    if (g_CodePanel.m_nMode == kCodePanelCloseMode) {
        m_pCodePanel->SetVisible(0);
    }
}

void KXFieldScene::OnCodePanelControl(int32_t nControlId) {
    if (nControlId != kCodePanelConfirmId || m_pControlContainer == nullptr) {
        return;
    }
    auto* pEdit = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(kCodePanelEditId));
    if (pEdit == nullptr) {
        return;
    }
    MsgFieldFeature5269 msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_FieldFeature5269;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nValue = 0;
    msg.m_nMode = 1;
    const char* szText = pEdit->GetText();
    // At most 4 of the field's 5 bytes are written and the message starts zeroed, so the text
    // keeps its NUL.
    std::memcpy(msg.m_szText, szText, CutCodePageText(szText, kCodePanelTextBytes));
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}
