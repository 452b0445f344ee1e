// The HUD lock's hook on a press on a bag item.
#pragma once
#include <cstdint>

// Hands the bag slot of the current page's cell, the grid kind and the control id to the field scene's
// grid-kind-32 handler, which always answers 0: the press goes on.
int32_t OnHudLockGridClick(int32_t nSceneId, int32_t nBagGridId, int32_t nColumn, int32_t nRow, int32_t nGridKind,
                           int32_t nGridId);

// The character-key chain's last row: 1 while the page is one the lock holds (30000, 30001, 30004),
// whatever the key.
bool OnHudLockKey(int32_t nPage, int32_t nChar, int32_t nEvent);
