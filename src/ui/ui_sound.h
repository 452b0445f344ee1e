// The interface's sound effects (button clicks) through the client core's sound manager.
#pragma once
#include <cstdint>

// Plays sound effect 1..511 when the sound manager exists; nothing otherwise.
void PlayUISound(int32_t nSoundId);
