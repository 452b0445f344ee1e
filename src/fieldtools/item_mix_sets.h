// The item sets the item-mix rules name: S (the equipment a crafting category refines) and P (its
// partners).
#pragma once
#include <cstdint>

bool IsMixSetS(int32_t nCode);
bool IsMixSetP(int32_t nCode);
