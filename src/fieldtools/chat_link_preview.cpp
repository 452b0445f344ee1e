// Least forms until the chat link preview is built: the open state and the shown item are kept, nothing
// is drawn yet.
#include "fieldtools/chat_link_preview.h"

#include "fieldtools/chat_link_state.h"
#include "rules/item_slot.h"

void OpenChatLinkPreview(int32_t nLinkId, const ItemSlot& rItem) {
    ChatLinkState& s = GetChatLinkState();
    s.previewOpen = 1;
    s.previewLinkId = nLinkId;
    s.previewItem = rItem;
}

void HideChatLinkPreview() {
    GetChatLinkState().previewOpen = 0;
}

int32_t CloseChatLinkPreview() {
    if (GetChatLinkState().previewOpen == 0) {
        return 0;
    }
    HideChatLinkPreview();
    return 1;
}

void CloseChatLinkPreviewWhenHidden() {}

// Least form until the chat links are hit-tested: no message is taken.
int32_t OnChatLinkMouse(uint32_t, int32_t, int32_t) {
    return 0;
}
