// The move pacing chosen by the server (MSG_MovePacing) and the move repeat interval it gives.
#pragma once
#include <cstdint>

// The last MSG_MovePacing value (100..900), 0 until one arrived.
extern int32_t g_nMovePacingValue;

// The value plus 20 ms when it is 1..979, else 1000 ms.
uint32_t GetMoveRepeatInterval();
