// Least forms of the chat item links' state and its notice and label services.
#include "fieldtools/chat_link_state.h"

#include <cstring>

#include "characters/kx_human_item_msgs.h"
#include "field/field_scene.h"
#include "ui/s_message_box.h"

ChatLinkState& GetChatLinkState() {
    static ChatLinkState s_State;
    return s_State;
}

KXFieldScene* GetFieldScene() {
    return CurrentFieldScene();
}

void ShowChatLinkNotice(const char* szText) {
    KXFieldScene* pField = GetFieldScene();
    if (pField == nullptr || pField->m_pMessagePanel == nullptr) {
        return;
    }
    pField->m_pMessagePanel->ShowMessage(szText, 2000);
    pField->m_pMessagePanel->Show(1, 1);
}

void PruneChatLinkLabels(const char* szText) {
    ChatLinkState& s = GetChatLinkState();
    int32_t nKept = 0;
    for (int32_t i = 0; i < s.labelCount && i < 2; ++i) {
        if (szText != nullptr && std::strstr(szText, s.labels[i].label) != nullptr) {
            s.labels[nKept++] = s.labels[i];
        }
    }
    s.labelCount = nKept;
}
