// FlagChatLinkContinuation: before the second row of a cut chat line is added, marks that the next added
// row continues a pending chat-link text (the chat-link joining reads and clears the mark).
#pragma once
#include <cstdint>

void FlagChatLinkContinuation();
// 1 when the next added row continues the pending text; reading clears the mark.
int32_t TakeChatLinkContinuation();
