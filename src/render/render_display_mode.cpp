// RenderDevice: the display mode of a full-screen start. The desktop mode is read from the adapter; the
// display itself changes when the device presents full screen, so a mode change here checks that the
// adapter offers the mode and remembers it.
#include "render/render_device.h"

using namespace plat;

namespace {

uint32_t BitsOf(D3DFORMAT eFormat) {
    switch (eFormat) {
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        return 16;
    default:
        return 32;
    }
}

// Calls fn for every display mode of the default adapter until it returns true; false without adapter.
template <class Fn> bool ForEachAdapterMode(Fn fn) {
    IDirect3D9* pD3D = Direct3DCreate9(31);
    if (pD3D == nullptr) {
        return false;
    }
    bool bFound = false;
    for (D3DFORMAT eFormat : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}) {
        const UINT uCount = pD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, eFormat);
        for (UINT i = 0; i < uCount && !bFound; ++i) {
            D3DDISPLAYMODE mode{};
            if (SUCCEEDED(pD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, eFormat, i, &mode))) {
                bFound = fn(mode);
            }
        }
    }
    pD3D->Release();
    return bFound;
}

} // namespace

void RenderDevice::ApplyDisplayMode() {
    IDirect3D9* pD3D = Direct3DCreate9(31);
    if (pD3D != nullptr) {
        D3DDISPLAYMODE desktop{};
        if (SUCCEEDED(pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop))) {
            m_uDesktopWidth = desktop.Width;
            m_uDesktopHeight = desktop.Height;
            m_uDesktopBits = BitsOf(desktop.Format);
            m_uDesktopRefresh = desktop.RefreshRate;
        }
        pD3D->Release();
    }
    if (!ChangeDisplayMode(m_uRenderWidth, m_uRenderHeight, m_uColorDepth, m_uDesktopRefresh)) {
        ChangeDisplayMode(m_uRenderWidth, m_uRenderHeight, m_uColorDepth, 0);
    }
}

void RenderDevice::RestoreDesktopMode() {
    ChangeDisplayMode(m_uDesktopWidth, m_uDesktopHeight, m_uDesktopBits, m_uDesktopRefresh);
}

int32_t RenderDevice::ChangeDisplayMode(uint32_t uWidth, uint32_t uHeight, uint32_t uBits, uint32_t uRefresh) {
    return ForEachAdapterMode([&](const D3DDISPLAYMODE& rMode) {
        return rMode.Width == uWidth && rMode.Height == uHeight && BitsOf(rMode.Format) == uBits &&
               (uRefresh == 0 || rMode.RefreshRate == uRefresh);
    })
               ? 1
               : 0;
}
