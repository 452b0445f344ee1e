// SendGameMessage: the paced sender of the game features; g_nLastSentType.
#pragma once
#include "core/core_messages.h"

#include <cstdint>

// Sends on g_pMainSocket unless the message repeats a move within the move interval, or an attack within
// 1000 ms, of the previous paced message; such repeats are dropped silently. Null does nothing.
void SendGameMessage(uint8_t* pMessage, int nSize);

// The type of the last message SendGameMessage passed on.
extern uint16_t g_nLastSentType;
