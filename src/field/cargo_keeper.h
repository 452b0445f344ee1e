// g_nCargoKeeperId: the id of the character whose cargo window was opened last; every item move names it.
#pragma once
#include <cstdint>

// 16 bits: the field of the move request that carries it is 16 bits wide.
extern uint16_t g_nCargoKeeperId;
