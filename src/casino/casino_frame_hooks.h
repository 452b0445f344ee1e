// The casino's per-frame calls that stand outside the field scene: the result banner and the music of the
// open table.
#pragma once
#include <cstdint>

// The casino result banner's per-frame update.
void UpdateCasinoResultBanner(uint32_t now);
// Plays the music of the open casino table (index -1..7, -1 none).
void UpdateCasinoMusic(int32_t nCasinoIndex);
