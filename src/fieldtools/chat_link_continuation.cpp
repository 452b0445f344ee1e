// FlagChatLinkContinuation and its mark. The mark is set even when no row is held back: the join reads it
// only while a row is held back and clears it as it holds one back, so such a mark never joins anything.
#include "fieldtools/chat_link_continuation.h"

namespace {

int32_t g_bChatLinkContinues = 0;

} // namespace

void FlagChatLinkContinuation() {
    g_bChatLinkContinues = 1;
}

int32_t TakeChatLinkContinuation() {
    const int32_t bContinues = g_bChatLinkContinues;
    g_bChatLinkContinues = 0;
    return bContinues;
}
