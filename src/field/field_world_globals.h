// Field-scene globals that the placed world objects write.
#pragma once
#include <cstdint>

// Game time of the last frame a house's spray sound point was near the player; the field scene stops the
// looping spray sound once it is 1000 ms old.
extern uint32_t g_dwHouseSoundTime;
