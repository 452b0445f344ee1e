// Least forms until the chat link preview is built: the open state and the shown item are kept, nothing
// is drawn yet.
#include "fieldtools/chat_link_preview.h"

#include "rules/item_slot.h"

namespace {

struct ChatLinkPreviewState {
    uint8_t previewOpen = 0;
    int32_t previewLinkId = 0;
    ItemSlot previewItem{};
};
ChatLinkPreviewState g_Preview;

} // namespace

void OpenChatLinkPreview(int32_t nLinkId, const ItemSlot& rItem) {
    g_Preview.previewOpen = 1;
    g_Preview.previewLinkId = nLinkId;
    g_Preview.previewItem = rItem;
}

void HideChatLinkPreview() {
    g_Preview.previewOpen = 0;
}

int32_t CloseChatLinkPreview() {
    if (g_Preview.previewOpen == 0) {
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
