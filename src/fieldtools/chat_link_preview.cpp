// Least forms until the chat link preview is built: no preview is ever open.
#include "fieldtools/chat_link_preview.h"

int32_t CloseChatLinkPreview() {
    return 0;
}

void CloseChatLinkPreviewWhenHidden() {}
