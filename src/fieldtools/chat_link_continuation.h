// FlagChatLinkContinuation: before the second row of a chat line they cut in two, the chat senders mark
// that the next row continues the held-back link row (the join reads and clears the mark).
#pragma once
#include <cstdint>

void FlagChatLinkContinuation();
// 1 when the next added row continues the held-back row; reading clears the mark.
int32_t TakeChatLinkContinuation();
