// The HUD lock's fallback hooks (what the lock does not take goes on to the field scene's panels) and the
// refresh of the HUD's cash and honour labels.
#pragma once
#include <cstdint>

// The field scene's last control route: with page code 30000 the point-shop list panel, then the code
// panel; 1 when taken, 0 for anything else or another page code.
int32_t OnHudLockControl(int32_t nPageCode, int32_t nControlId, int32_t nValue);
// The field scene's default message route: with page code 30000 the point-shop list's 945 and 2801, the
// drop list's 3253 and the HUD lock's 3888; 1 when taken, 0 for anything else or another page code.
int32_t OnReceiveHudLockStatus(int32_t nPageCode, const uint8_t* pMessage);
void RefreshCashHonorLabels();
