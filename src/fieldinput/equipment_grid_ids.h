// The control id of the one-cell grid of an equipment slot 1..19; 0 for slot 0 (the face item has none)
// and for any slot outside 0..19.
#pragma once
#include <cstdint>

int32_t GetEquipmentGridId(int32_t nSlot);
