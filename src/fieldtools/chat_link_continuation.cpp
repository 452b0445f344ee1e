// FlagChatLinkContinuation and its mark. The mark is set even when no row is held back: the join clears it
// with every chat row before it holds one back, so a mark without a held-back row never joins anything.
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
