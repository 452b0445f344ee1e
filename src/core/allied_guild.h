// The allied guild of the own guild (the game state's second guild number; 0 none).
#pragma once
#include <cstdint>

extern uint16_t g_wAlliedGroupSign;
