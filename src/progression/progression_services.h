// Services of character progression offered to the other subsystems.
#pragma once
#include <cstdint>

#include "progression/wing_stat_bonus.h"

// The pet breeding window's controls (a pure id-range test).
bool IsPetBreedingControl(int32_t nControlId);
