// Display modes from the window back end; the mode asked for is remembered for the current settings
// and shown by the windows that are full screen.
#include "platform/win/display_modes.h"

#include "platform/win/window_backend.h"

#include <optional>

namespace plat {
namespace {

// Answers queries about display modes and remembers the one a program asked for.
// ChangeDisplaySettings picks the first back end mode that Matches accepts, stores it here and
// applies it to the full-screen windows, and EnumDisplaySettings reports it as the current one.
// While this is empty, the desktop's mode counts as current.
std::optional<DEVMODE> g_requestedMode;

// A field is compared only when its bit in dmFields is set, and a frequency of 0 fits any rate. A
// request for 800 by 600 with just the two size bits matches that size at any depth.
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
    // With three modes, 0 to 2 succeed and 3 returns false, which ends a caller's counting loop.
    if (iModeNum >= vModes.size()) {
        return false;
    }
    *pMode = vModes[iModeNum];
    return true;
}

int32_t ChangeDisplaySettings(const DEVMODE* pMode, uint32_t) {
    // Stays empty for a null pMode, which drops the earlier request and brings the desktop's mode
    // back.
    std::optional<DEVMODE> newMode;
    if (pMode != nullptr) {
        for (const DEVMODE& rMode : GetWindowBackend().ListDisplayModes()) {
            if (Matches(*pMode, rMode)) {
                newMode = rMode;
                break;
            }
        }
        if (!newMode) {
            return DISP_CHANGE_BADMODE;
        }
    }
    // An unknown mode has returned above, leaving the earlier request in force.
    g_requestedMode = newMode;
    // The display shows its mode through the full-screen windows (a windowed desktop keeps its own).
    const DEVMODE shown = newMode ? *newMode : GetWindowBackend().GetDesktopMode();
    struct Change {
        const DEVMODE* pMode;
        bool bAllTook;
    } change{&shown, true};
    ForEachWindowState(
        [](WindowState& rState, void* pArg) {
            auto* pChange = static_cast<Change*>(pArg);
            if (rState.bFullscreen && !GetWindowBackend().SetDisplayMode(rState, pChange->pMode)) {
                // The walk goes on, so one window's failure does not keep the others from
                // changing.
                pChange->bAllTook = false;
            }
        },
        &change);
    return change.bAllTook ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}

} // namespace plat
