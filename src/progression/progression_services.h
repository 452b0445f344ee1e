// Services of character progression offered to the other subsystems.
#pragma once
#include "progression/wing_stat_bonus.h"
