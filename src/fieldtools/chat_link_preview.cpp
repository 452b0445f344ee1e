// Least forms until the chat link preview is built: no preview is ever open.
#include "fieldtools/chat_link_preview.h"

int32_t CloseChatLinkPreview() {
    return 0;
}

void CloseChatLinkPreviewWhenHidden() {}

// Least form until the chat links are hit-tested: no message is taken.
int32_t OnChatLinkMouse(uint32_t, int32_t, int32_t) {
    return 0;
}
