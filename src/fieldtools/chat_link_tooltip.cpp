// The least of the chat item-link preview: no grid builds it yet.
#include "fieldtools/chat_link_tooltip.h"

bool IsChatLinkTooltip(const SGridControl*) {
    return false;
}

void SetChatLinkTooltipTitle(SText*) {}

int32_t AppendChatLinkTooltipLines(SceneInterface*, int32_t nLineIndex) {
    return nLineIndex;
}
