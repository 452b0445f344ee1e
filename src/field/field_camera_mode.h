// The field scene's camera mode (KXFieldScene::m_nCameraMode, 0..2, cycled by a key): 1 makes the terrain
// pick answer its remembered point when the mouse ray misses the walk grid.
#pragma once
#include <cstdint>

extern int32_t g_nFieldCameraMode;
