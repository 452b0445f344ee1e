// The slot machine pictures under "UI\SlotMachine\": entry 0 the background "bg", entries 1..6 the symbols
// "sym_0".."sym_5". The renderer draws entry e for the panel code -30100 - e with GetSlotMachinePicture
// (casino_pictures.h).
#pragma once
#include <cstddef>
#include <cstdint>

// The entry's file name without folder or extension; false (empty text) outside 0..6.
bool GetSlotMachinePictureName(int32_t nIndex, char* szOut, size_t uSize);
// True when entry 0..6 holds a texture after the call; loads it on first use and tries again on the next
// call after a failure.
bool LoadSlotMachinePicture(int32_t nIndex);
