// FlagChatLinkContinuation and its mark.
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
