// Display modes as EnumDisplaySettings and ChangeDisplaySettings report them: the modes of the main
// display, the desktop mode and the mode the program asked for.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

struct DEVMODE {
    uint32_t dmBitsPerPel = 0;
    uint32_t dmPelsWidth = 0;
    uint32_t dmPelsHeight = 0;
    uint32_t dmDisplayFrequency = 0;
    uint32_t dmFields = 0;
};
constexpr uint32_t DM_BITSPERPEL = 0x00040000;
constexpr uint32_t DM_PELSWIDTH = 0x00080000;
constexpr uint32_t DM_PELSHEIGHT = 0x00100000;
constexpr uint32_t DM_DISPLAYFREQUENCY = 0x00400000;

// Mode numbers of EnumDisplaySettings besides 0, 1, 2...
constexpr uint32_t ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
constexpr uint32_t ENUM_REGISTRY_SETTINGS = 0xFFFFFFFEu;

constexpr int32_t DISP_CHANGE_SUCCESSFUL = 0;
constexpr int32_t DISP_CHANGE_RESTART = 1;
constexpr int32_t DISP_CHANGE_FAILED = -1;
constexpr int32_t DISP_CHANGE_BADMODE = -2;

// Mode iModeNum of the main display (ENUM_CURRENT_SETTINGS: the mode in use; ENUM_REGISTRY_SETTINGS: the
// desktop's own). False past the last mode.
bool EnumDisplaySettings(uint32_t iModeNum, DEVMODE* pMode);
// Switches to a listed mode (the fields named in dmFields must match one; a frequency of 0 matches
// any); null goes back to the desktop mode. The windows that are full screen take the mode at once
// (DISP_CHANGE_FAILED when one cannot); a window that goes full screen later names its own mode.
int32_t ChangeDisplaySettings(const DEVMODE* pMode, uint32_t dwFlags);

// The modes the headless back end reports (tests); an empty list restores its common monitor.
void SetHeadlessDisplayModes(const DEVMODE* pModes, int nCount);

} // namespace plat
