// GetListedText: the companion-window texts 4200..4854 with their built-in defaults.
#pragma once
#include <cstdint>

// The text table's non-empty entry for the id, else the built-in default; "" for an id without one.
const char* GetListedText(int32_t nId);
