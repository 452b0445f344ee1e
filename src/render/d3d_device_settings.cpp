// D3DDevice: choosing the windowed and full-screen configurations from the enumerated tree, and the
// numbered screenshots of the back buffer.
#include <cstdio>

#include "packs/game_file.h"
#include "platform/base/file.h"
#include "platform/gfx/d3dx9.h"
#include "render/d3d_device.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// The last number that fits the four digits of the file name. The search includes it, so 10000
// names are tried.
constexpr int kMaxScreenshotNumber = 9999;

// Fills one half of the settings from a chosen combination.
void StoreHalf(DeviceSettingsHalf& rHalf, AdapterEntry* pAdapter, DeviceTypeEntry* pDeviceType,
               FormatCombination* pCombination, const D3DDISPLAYMODE& rMode, bool bUsesDepthBuffer,
               uint32_t uPresentInterval) {
    rHalf.m_pAdapter = pAdapter;
    rHalf.m_pDeviceType = pDeviceType;
    rHalf.m_pCombination = pCombination;
    rHalf.m_DisplayMode = rMode;
    // Without a depth buffer, or with no format listed, the half keeps the depth format it had
    // before.
    if (bUsesDepthBuffer && pCombination->m_DepthStencilFormats.Count() > 0) {
        rHalf.m_eDepthStencilFormat = pCombination->m_DepthStencilFormats.ValueAt<D3DFORMAT>(0);
    }
    // The first entry of each list is the default choice. No count is checked here, so a
    // combination must come with at least one multisample type and one vertex processing kind.
    rHalf.m_eMultisampleType = pCombination->m_MultisampleTypes.ValueAt<D3DMULTISAMPLE_TYPE>(0);
    rHalf.m_uMultisampleQuality = 0;
    rHalf.m_eVertexProcessing = pCombination->m_VertexProcessingKinds.ValueAt<VertexProcessingKind>(0);
    rHalf.m_uPresentInterval = uPresentInterval;
}

// With both requirements false nothing is skipped. With both true every type is skipped, since
// none can be HAL and REF at once.
bool SkipsDeviceType(const DeviceTypeEntry* pType, bool bRequireHal, bool bRequireRef) {
    return (bRequireHal && pType->m_eDeviceType != D3DDEVTYPE_HAL) ||
           (bRequireRef && pType->m_eDeviceType != D3DDEVTYPE_REF);
}

} // namespace

// Each chooser sets m_bWindowed when it succeeds, so the order decides the start mode: the
// windowed choice runs last and wins if both succeed. Full screen is used only if no windowed
// configuration exists, and an error is returned only if both fail.
HRESULT D3DDevice::ChooseInitialSettings() {
    const bool bFullscreen = ChooseFullscreenSettings(false, false);
    const bool bWindowed = ChooseWindowedSettings(false, false);
    if (!bWindowed && bFullscreen) {
        m_Settings.m_bWindowed = false;
    }
    if (!bWindowed && !bFullscreen) {
        return kD3DAppErrNoCompatibleDevices;
    }
    return S_OK;
}

// Picks the best full-screen combination, then a display mode for it. When nothing qualifies it
// returns false and leaves the settings untouched.
bool D3DDevice::ChooseFullscreenSettings(bool bRequireHal, bool bRequireRef) {
    AdapterEntry* pBestAdapter = nullptr;
    DeviceTypeEntry* pBestType = nullptr;
    FormatCombination* pBest = nullptr;
    D3DDISPLAYMODE bestDesktop{};
    for (uint32_t a = 0; a < m_Enumeration.AdapterCount(); ++a) {
        AdapterEntry* pAdapter = m_Enumeration.GetAdapter(a);
        D3DDISPLAYMODE desktop{};
        // Each adapter is judged against its own desktop mode, and the winner's mode is kept in
        // bestDesktop for the mode search below.
        m_pD3D->GetAdapterDisplayMode(pAdapter->m_uAdapterOrdinal, &desktop);
        for (uint32_t t = 0; t < pAdapter->m_DeviceTypes.Count(); ++t) {
            DeviceTypeEntry* pType = pAdapter->m_DeviceTypes.RefAt<DeviceTypeEntry>(t);
            if (SkipsDeviceType(pType, bRequireHal, bRequireRef)) {
                continue;
            }
            const bool bHal = pType->m_eDeviceType == D3DDEVTYPE_HAL;
            for (uint32_t c = 0; c < pType->m_Combinations.Count(); ++c) {
                FormatCombination* pCombination = pType->m_Combinations.RefAt<FormatCombination>(c);
                if (pCombination->m_bWindowed) {
                    continue;
                }
                const bool bMatchesDesktop = pCombination->m_eAdapterFormat == desktop.Format;
                const bool bMatchesBackBuffer = pCombination->m_eBackBufferFormat == pCombination->m_eAdapterFormat;
                // The first candidate is always taken. After that a HAL device replaces another
                // type, and a HAL combination in the desktop format replaces one in a different
                // format. A HAL combination whose adapter, desktop and back buffer formats all
                // agree cannot be improved on, so it ends the search.
                if (pBest == nullptr || (pBestType->m_eDeviceType != D3DDEVTYPE_HAL && bHal) ||
                    (bHal && pBest->m_eAdapterFormat != desktop.Format && bMatchesDesktop) ||
                    (bHal && bMatchesDesktop && bMatchesBackBuffer)) {
                    pBestAdapter = pAdapter;
                    pBestType = pType;
                    pBest = pCombination;
                    bestDesktop = desktop;
                    if (bHal && bMatchesDesktop && bMatchesBackBuffer) {
                        goto found;
                    }
                }
            }
        }
    }
found:
    if (pBest == nullptr) {
        return false;
    }
    // The render size with refresh rate 0 is the fallback if no listed mode is taken.
    // FitWindowToMode then leaves the frequency out of its request.
    D3DDISPLAYMODE mode{m_uRenderWidth, m_uRenderHeight, 0, m_uColorDepth == 32 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5};
    for (uint32_t m = 0; m < pBestAdapter->m_DisplayModes.Count(); ++m) {
        const D3DDISPLAYMODE& rMode = pBestAdapter->m_DisplayModes.ValueAt<D3DDISPLAYMODE>(m);
        if (rMode.Format != pBest->m_eAdapterFormat) {
            continue;
        }
        // An exact match with the desktop ends the search. Until then each mode as wide as the
        // desktop replaces the pick: for a 1280x1024 desktop at 75 Hz, a list of 1280x720 at 60,
        // 1280x1024 at 60 and 1280x1024 at 75 passes through all three and stops at the last.
        if (rMode.Width == bestDesktop.Width && rMode.Height == bestDesktop.Height &&
            rMode.RefreshRate == bestDesktop.RefreshRate) {
            mode = rMode;
            break;
        }
        if (rMode.Width == bestDesktop.Width && rMode.Height == bestDesktop.Height &&
            rMode.RefreshRate > mode.RefreshRate) {
            mode = rMode;
        } else if (rMode.Width == bestDesktop.Width) {
            mode = rMode;
        } else if (mode.Width == 0) {
            mode = rMode;
        }
    }
    m_Settings.m_bWindowed = false;
    StoreHalf(m_Settings.m_Fullscreen, pBestAdapter, pBestType, pBest, mode, m_Enumeration.m_bUsesDepthBuffer,
              D3DPRESENT_INTERVAL_DEFAULT);
    // Both choosers write this member, so it holds the format of whichever succeeded last.
    m_eAdapterFormat = pBest->m_eAdapterFormat;
    return true;
}

// Works like the full-screen search but needs no mode list, because a window uses the desktop's
// mode as it is. CreateDeviceForSettings calls it with bRequireRef to find a software fallback;
// false means that the settings are unchanged.
bool D3DDevice::ChooseWindowedSettings(bool bRequireHal, bool bRequireRef) {
    D3DDISPLAYMODE desktop{};
    m_pD3D->GetAdapterDisplayMode(0, &desktop);
    AdapterEntry* pBestAdapter = nullptr;
    DeviceTypeEntry* pBestType = nullptr;
    FormatCombination* pBest = nullptr;
    for (uint32_t a = 0; a < m_Enumeration.AdapterCount(); ++a) {
        AdapterEntry* pAdapter = m_Enumeration.GetAdapter(a);
        for (uint32_t t = 0; t < pAdapter->m_DeviceTypes.Count(); ++t) {
            DeviceTypeEntry* pType = pAdapter->m_DeviceTypes.RefAt<DeviceTypeEntry>(t);
            if (SkipsDeviceType(pType, bRequireHal, bRequireRef)) {
                continue;
            }
            const bool bHal = pType->m_eDeviceType == D3DDEVTYPE_HAL;
            for (uint32_t c = 0; c < pType->m_Combinations.Count(); ++c) {
                FormatCombination* pCombination = pType->m_Combinations.RefAt<FormatCombination>(c);
                // A windowed device cannot change the display format, so only combinations made
                // for the current desktop format qualify.
                if (!pCombination->m_bWindowed || pCombination->m_eAdapterFormat != desktop.Format) {
                    continue;
                }
                const bool bMatchesBackBuffer = pCombination->m_eBackBufferFormat == pCombination->m_eAdapterFormat;
                // A HAL device replaces another type, and a HAL combination that needs no format
                // conversion from back buffer to desktop ends the search.
                if (pBest == nullptr || (pBestType->m_eDeviceType != D3DDEVTYPE_HAL && bHal) ||
                    (bHal && bMatchesBackBuffer)) {
                    pBestAdapter = pAdapter;
                    pBestType = pType;
                    pBest = pCombination;
                    if (bHal && bMatchesBackBuffer) {
                        goto found;
                    }
                }
            }
        }
    }
found:
    if (pBest == nullptr) {
        return false;
    }
    m_Settings.m_bWindowed = true;
    m_DesktopMode = desktop;
    // The first listed interval is used, or the default one if the list is empty.
    const uint32_t uInterval = pBest->m_PresentIntervals.Count() > 0 ? pBest->m_PresentIntervals.ValueAt<uint32_t>(0)
                                                                     : D3DPRESENT_INTERVAL_DEFAULT;
    StoreHalf(m_Settings.m_Windowed, pBestAdapter, pBestType, pBest, desktop, m_Enumeration.m_bUsesDepthBuffer,
              uInterval);
    m_eAdapterFormat = pBest->m_eAdapterFormat;
    return true;
}

// A name counts as free when it cannot be opened for reading. With Capture0000 and Capture0001
// present, the third try fails to open and Capture0002 is left in szOut.
void FindFreeScreenshotPath(char* szOut, size_t uCapacity) {
    int n = 0;
    for (; n <= kMaxScreenshotNumber; ++n) {
        std::snprintf(szOut, uCapacity, "ScreenShot\\Capture%04d.bmp", n);
        int nFd = OpenGameFileFd(szOut, kO_RDONLY | kO_BINARY, 0);
        if (nFd < 0) {
            return;
        }
        CloseFd(nFd);
    }
    // Here n is 10000. The 04 in the format is only a minimum width, so all five digits are
    // written.
    std::snprintf(szOut, uCapacity, "ScreenShot\\Capture%04d.bmp", n);
}

void D3DDevice::CaptureScreen() {
    // The longest name, with five digits, takes 28 bytes including its terminator.
    char szPath[64];
    FindFreeScreenshotPath(szPath, sizeof(szPath));
    // Saving cannot make the folder itself; a fresh installation may not have it yet.
    MakeDirectory("ScreenShot");
    // A failed capture is only logged, so it does not disturb the running program.
    if (FAILED(SaveBackBuffer(szPath))) {
        WriteLogLine("Can't capture screen\r\n");
    }
}

// Copies the back buffer into a system-memory surface and writes that as a BMP file. Every step
// runs only if hr is still a success, so the first error skips the rest and is the one returned.
HRESULT D3DDevice::SaveBackBuffer(const char* szPath) {
    if (m_pDevice == nullptr) {
        return E_FAIL;
    }
    IDirect3DSurface9* pBackBuffer = nullptr;
    HRESULT hr = m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer);
    if (FAILED(hr)) {
        return hr;
    }
    D3DSURFACE_DESC desc{};
    hr = pBackBuffer->GetDesc(&desc);
    IDirect3DSurface9* pSource = pBackBuffer;
    IDirect3DSurface9* pResolved = nullptr;
    IDirect3DSurface9* pSystem = nullptr;
    // GetRenderTargetData does not accept a multisampled source, so such a back buffer is first
    // resolved into a plain render target of the same size and format.
    if (SUCCEEDED(hr) && desc.MultiSampleType != D3DMULTISAMPLE_NONE) {
        hr = m_pDevice->CreateRenderTarget(desc.Width, desc.Height, desc.Format, D3DMULTISAMPLE_NONE, 0, FALSE,
                                           &pResolved, nullptr);
        if (SUCCEEDED(hr)) {
            hr = m_pDevice->StretchRect(pBackBuffer, nullptr, pResolved, nullptr, D3DTEXF_NONE);
            pSource = pResolved;
        }
    }
    if (SUCCEEDED(hr)) {
        // The copy needs a target in system memory with the same size and format as its source.
        hr = m_pDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &pSystem,
                                                    nullptr);
    }
    if (SUCCEEDED(hr)) {
        hr = m_pDevice->GetRenderTargetData(pSource, pSystem);
    }
    if (SUCCEEDED(hr)) {
        hr = D3DXSaveSurfaceToFileA(szPath, D3DXIFF_BMP, pSystem, nullptr, nullptr);
    }
    // Every path after a successful GetBackBuffer ends here, and surfaces that were not created
    // are still null. pSource is only an alias for one of the others and must not be released
    // itself.
    SafeRelease(pSystem);
    SafeRelease(pResolved);
    SafeRelease(pBackBuffer);
    return hr;
}
