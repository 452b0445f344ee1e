// The machine identifier of the login request: the hardware address of the preferred physical network
// adapter of the system's adapter list.
#pragma once
#include <cstdint>

// On success clears the caller's 8 bytes and writes the 6-byte address into bytes 0..5. False, with the
// buffer untouched, when no adapter qualifies or the list cannot be read.
bool GetMachineAdapterId(uint8_t* pOut);
