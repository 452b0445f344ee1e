// RenderDevice: the display mode of a full-screen start, through the display settings of the window
// layer (the windows that are full screen show the mode; see platform/win/display_modes.h).
#include "platform/win/display_modes.h"
#include "render/render_device.h"

using namespace plat;

void RenderDevice::ApplyDisplayMode() {
    // The desktop as the display reports it now (the GDI "DISPLAY" device's size, depth and rate).
    DEVMODE desktop;
    if (EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &desktop)) {
        m_uDesktopWidth = desktop.dmPelsWidth;
        m_uDesktopHeight = desktop.dmPelsHeight;
        m_uDesktopBits = desktop.dmBitsPerPel;
        m_uDesktopRefresh = desktop.dmDisplayFrequency;
    }
    if (!ChangeDisplayMode(m_uRenderWidth, m_uRenderHeight, m_uColorDepth, m_uDesktopRefresh)) {
        ChangeDisplayMode(m_uRenderWidth, m_uRenderHeight, m_uColorDepth, 0);
    }
}

void RenderDevice::RestoreDesktopMode() {
    ChangeDisplayMode(m_uDesktopWidth, m_uDesktopHeight, m_uDesktopBits, m_uDesktopRefresh);
}

bool RenderDevice::FindDesktopMode(DEVMODE* pMode) {
    DEVMODE desktop;
    if (!EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &desktop)) {
        return false;
    }
    DEVMODE mode;
    for (uint32_t i = 0; EnumDisplaySettings(i, &mode); ++i) {
        if (mode.dmPelsWidth == desktop.dmPelsWidth && mode.dmPelsHeight == desktop.dmPelsHeight &&
            mode.dmBitsPerPel == desktop.dmBitsPerPel) {
            *pMode = mode;
            return true;
        }
    }
    return false;
}

int32_t RenderDevice::ChangeDisplayMode(uint32_t uWidth, uint32_t uHeight, uint32_t uBits, uint32_t uRefresh) {
    DEVMODE mode;
    FindDesktopMode(&mode);
    mode.dmPelsWidth = uWidth;
    mode.dmPelsHeight = uHeight;
    mode.dmBitsPerPel = uBits;
    mode.dmFields |= DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    // A refresh rate of 0 asks for none in particular: the desktop's own rate is not kept, or the
    // second try of ApplyDisplayMode ("any refresh rate") would repeat the first.
    if (uRefresh != 0) {
        mode.dmDisplayFrequency = uRefresh;
        mode.dmFields |= DM_DISPLAYFREQUENCY;
    } else {
        mode.dmDisplayFrequency = 0;
        mode.dmFields &= ~DM_DISPLAYFREQUENCY;
    }
    const int32_t nResult = ChangeDisplaySettings(&mode, 0);
    return nResult == DISP_CHANGE_SUCCESSFUL || nResult == DISP_CHANGE_RESTART ? 1 : 0;
}
