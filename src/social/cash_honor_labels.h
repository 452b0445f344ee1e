// The HUD lock's fallback hooks (what the lock does not take goes on to the field scene's panels) and the
// refresh of the HUD's cash and honour labels.
#pragma once
#include <cstdint>

// A control event of the current field scene: the point-shop list panel, then the code panel; 1 when taken.
int32_t OnHudLockControl(int32_t nControlId);
// A server message of the current field scene: the point-shop list's 945 and 2801; 1 when taken.
int32_t OnReceiveHudLockStatus(const uint8_t* pMessage);
void RefreshCashHonorLabels();
