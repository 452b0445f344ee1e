// Least forms until the chat link rows and the preview are built: no row is held back, no row is coloured,
// and the preview keeps only its open flag.
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_state_hooks.h"

void FlushPendingChatLinkText() {}
void ClearPendingChatLinkText() {}
void RefreshChatLinkLineColors(int32_t) {}
void ForgetChatLinkPreview() {
    HideChatLinkPreview();
}
void KeepChatLinkPreview() {}
