// The elemental-scroll macro's per-frame step (one macro step every 3000 ms while a scroll macro is on).
#pragma once
#include <cstdint>

void UpdateScrollMacro(uint32_t now);
