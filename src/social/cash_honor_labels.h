// The refresh of the HUD's cash and honour labels (the HUD lock's fallback routes are in hud_lock.h).
#pragma once
#include <cstdint>

#include "social/hud_lock.h"

void RefreshCashHonorLabels();
