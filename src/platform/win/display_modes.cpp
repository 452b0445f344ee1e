// Display modes from the window back end; the mode asked for is remembered for the current settings.
#include "platform/win/display_modes.h"

#include "platform/win/window_backend.h"

#include <optional>

namespace plat {
namespace {

std::optional<DEVMODE> g_requestedMode;

bool Matches(const DEVMODE& rWanted, const DEVMODE& rMode) {
    return ((rWanted.dmFields & DM_PELSWIDTH) == 0 || rWanted.dmPelsWidth == rMode.dmPelsWidth) &&
           ((rWanted.dmFields & DM_PELSHEIGHT) == 0 || rWanted.dmPelsHeight == rMode.dmPelsHeight) &&
           ((rWanted.dmFields & DM_BITSPERPEL) == 0 || rWanted.dmBitsPerPel == rMode.dmBitsPerPel) &&
           ((rWanted.dmFields & DM_DISPLAYFREQUENCY) == 0 || rWanted.dmDisplayFrequency == 0 ||
            rWanted.dmDisplayFrequency == rMode.dmDisplayFrequency);
}

} // namespace

bool EnumDisplaySettings(uint32_t iModeNum, DEVMODE* pMode) {
    if (pMode == nullptr) {
        return false;
    }
    if (iModeNum == ENUM_REGISTRY_SETTINGS || (iModeNum == ENUM_CURRENT_SETTINGS && !g_requestedMode)) {
        *pMode = GetWindowBackend().GetDesktopMode();
        return true;
    }
    if (iModeNum == ENUM_CURRENT_SETTINGS) {
        *pMode = *g_requestedMode;
        return true;
    }
    std::vector<DEVMODE> vModes = GetWindowBackend().ListDisplayModes();
    if (iModeNum >= vModes.size()) {
        return false;
    }
    *pMode = vModes[iModeNum];
    return true;
}

int32_t ChangeDisplaySettings(const DEVMODE* pMode, uint32_t) {
    if (pMode == nullptr) {
        g_requestedMode.reset();
        return DISP_CHANGE_SUCCESSFUL;
    }
    for (const DEVMODE& rMode : GetWindowBackend().ListDisplayModes()) {
        if (Matches(*pMode, rMode)) {
            g_requestedMode = rMode;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    return DISP_CHANGE_BADMODE;
}

} // namespace plat
