// The sky state the enter-world data sets (0 follows the clock); the field scene's sky reads it.
#pragma once
#include <cstdint>

extern int32_t g_nSkyState;
