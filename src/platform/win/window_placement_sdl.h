// The SDL back end's window placement: full screen on a real display mode, position, work area.
#pragma once
#include "platform/win/window_backend.h"

namespace plat {

bool SdlSetDisplayMode(WindowState& rState, const DEVMODE* pMode);
void SdlSetPosition(WindowState& rState, int nX, int nY);
RECT SdlGetWorkArea();

} // namespace plat
