// Small field rules shared by the field core and the field start.
#pragma once
#include <cstdint>

// Whether an item is food for a mount.
bool IsFoodForMount(uint16_t wMountCode, uint16_t wFoodCode);
