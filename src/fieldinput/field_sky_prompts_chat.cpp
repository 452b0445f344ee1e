// Small chat-area operations of the field scene: a system line in the second chat list, the chat list's
// size steps and the buttons of the ten-by-ten picker panel.
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"

namespace {
constexpr int32_t kSystemChatListId = 65944;
constexpr int32_t kChatEditBoxId = 65671;
constexpr uint32_t kSystemLineColour = 0xFFFFAAAA;
constexpr uint32_t kSystemLineBackground = 0x77777777;
constexpr float kChatStepHeight = 125.0f;
constexpr float kChatBaseHeight = 60.0f;
constexpr int32_t kChatScrollMaximum = 1000;
} // namespace

void KXFieldScene::ShowSystemLine(const char* szText) {
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    if (auto* pList = dynamic_cast<SListBox*>(rControls.FindControl(kSystemChatListId))) {
        pList->AddItem(new SListBoxItem(szText != nullptr ? szText : "", kSystemLineColour, 0.0f, 0.0f, 300.0f, 16.0f,
                                        0, kSystemLineBackground, 1, 0));
    }
    if (auto* pEdit = dynamic_cast<SEditableText*>(rControls.FindControl(kChatEditBoxId))) {
        pEdit->SetInputText("");
    }
    rControls.SetFocus(nullptr);
}

void KXFieldScene::ResizeChatList() {
    const int32_t nStep = m_nChatSizeStep;
    if (m_pChatList != nullptr) {
        const float fHeight = (float(nStep) * kChatStepHeight + kChatBaseHeight) * g_fRenderScaleY;
        m_pChatList->SetSize(m_pChatList->m_fWidth, fHeight);
        if (SScrollBar* pBar = m_pChatList->m_pScrollBar) {
            pBar->SetSize(pBar->m_fWidth, fHeight);
            pBar->SetMaximum(kChatScrollMaximum);
        }
        m_pChatList->m_nVisibleRows = nStep * 10 + 5;
        if (SScrollBar* pBar = m_pChatList->m_pScrollBar) {
            pBar->ScrollDown();
        }
    }
    m_nLastChatTime = GetGameTimeNow();
}

void KXFieldScene::TogglePickerButton(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kPickerButtons || m_pPickerPanel == nullptr) {
        return;
    }
    SButton* pButton = m_apPickerButtons[nIndex];
    if (pButton == nullptr) {
        return;
    }
    // The selected state is the one drawn, cleared by the clear button and sent with the item use; the
    // pressed flag belongs to the mouse and is dropped when the click ends.
    pButton->SetSelected(pButton->m_bSelected != 0 ? 0 : 1);
    pButton->Refresh();
}
