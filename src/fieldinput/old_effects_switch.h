// The old-effects switch of the chat commands "effectold" and "effects": while on, a few newer effects
// (the running dust among them) are left out.
#pragma once
#include <cstdint>

extern int32_t g_bOldEffects;
