// The chat item links' module state and the services around it that the companion links use.
// Least forms until the chat item links are built: only the fields those callers read.
#pragma once
#include <cstdint>

#include "rules/item_slot.h"

class KXFieldScene;
class SGridControl;

// A link label now in the chat input.
struct ChatLinkLabel {
    char label[72]; // NUL-terminated, cut at 71 characters
    int32_t linkId;
};

struct ChatLinkState {
    uint8_t linksEnabled = 0;
    ChatLinkLabel labels[2] = {};
    int32_t labelCount = 0;
    int32_t lastCreateTime = 0; // game time of the last create request, 0 none
    // The open preview.
    uint8_t previewOpen = 0;
    int32_t previewLinkId = 0;
    ItemSlot previewItem{};
    int32_t previewKind = 0;
    int32_t previewValue = 0;
    SGridControl* previewGrid = nullptr; // the one-cell grid the preview's tooltip is built through
};

// The one instance, zero at start.
ChatLinkState& GetChatLinkState();
// The current scene when it is the field scene, else null.
KXFieldScene* GetFieldScene();
// A notice in the field scene's message panel, with its sound.
void ShowChatLinkNotice(const char* szText);
// Keeps only the labels whose text still occurs in the text.
void PruneChatLinkLabels(const char* szText);
