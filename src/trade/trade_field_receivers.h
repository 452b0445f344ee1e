// The player-shop panel's two flags that messages 14706 and 14707 set, and the panel's refresh.
#pragma once
#include <cstdint>

class KXFieldScene;

// [0] from 14706, [1] from 14707 (the 32-bit values at +12).
extern int32_t g_anPlayerShopPanelFlags[2];
// Texts and buttons of the panel from its two flags; nothing while the panel's window is hidden.
void RefreshPlayerShopPanel(KXFieldScene* pScene);
