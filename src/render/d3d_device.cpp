// D3DDevice: creation, presentation parameters, reset, toggle, release and the framework's error boxes.
#include "render/d3d_device.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "render/framework_window.h"
#include "rules/client_log.h"

using namespace plat;

// Set by the render device's owner; g_nAntialiasLevel is the application object's start-up value.
extern int g_nAntialiasLevel;

namespace {

// WS_POPUP | WS_VISIBLE | WS_SYSMENU: the style of a full-screen window.
constexpr uint32_t kFullscreenWindowStyle = 0x90080000u;

// The three 16-bit formats give 16 and every other format, D3DFMT_UNKNOWN included, gives 32, so
// the result can go straight into a DEVMODE.
uint32_t DisplayBitsOf(D3DFORMAT eFormat) {
    return eFormat == D3DFMT_R5G6B5 || eFormat == D3DFMT_X1R5G5B5 || eFormat == D3DFMT_A1R5G5B5 ? 16 : 32;
}

// One count for the whole process, not one per device. The application counts as active only at
// exactly 0.
int32_t g_nPauseCount = 0;
// Once this is set, ShowDeviceError opens no further box of any kind in this process, warnings
// included.
bool g_bFatalErrorShown = false;
AppActiveHook g_pfnAppActiveHook = nullptr;

constexpr const char* kReferenceRasterizerNote = "\n\nSwitching to the reference rasterizer,\na software device that "
                                                 "implements the entire\nDirect3D feature set, but runs very slowly.";
constexpr const char* kExitNote = "\n\nThis sample will now exit.";

} // namespace

// The previous hook is returned so that a caller can put it back later. Null is allowed and turns
// the notification off.
AppActiveHook SetAppActiveHook(AppActiveHook pfnHook) {
    AppActiveHook pfnPrevious = g_pfnAppActiveHook;
    g_pfnAppActiveHook = pfnHook;
    return pfnPrevious;
}

// Construction takes one pause, so the count stands at 1 until someone calls Pause(false). Nothing
// in Create itself lowers it.
D3DDevice::D3DDevice() {
    Pause(true);
}

// The device is not released here, so ReleaseDevice has to run earlier, while a derived object
// still exists: from this destructor its hooks would reach only the empty versions of this class.
// The enumeration holds the same m_pD3D pointer and is therefore destroyed before the final
// Release.
D3DDevice::~D3DDevice() {
    m_Enumeration.Destroy();
    if (m_pD3D != nullptr) {
        m_pD3D->Release();
        m_pD3D = nullptr;
    }
}

bool D3DDevice::WasFatalErrorShown() {
    return g_bFatalErrorShown;
}
void D3DDevice::ResetFatalErrorShown() {
    g_bFatalErrorShown = false;
}
int32_t D3DDevice::GetPauseCount() {
    return g_nPauseCount;
}

// Pauses nest. With the constructor's pause still held, a toggle goes from 1 to 2 and back to 1,
// and the hook is told false both times; only the call that brings the count to 0 reports true.
void D3DDevice::Pause(bool bPause) {
    g_nPauseCount += bPause ? 1 : -1;
    if (g_pfnAppActiveHook != nullptr) {
        g_pfnAppActiveHook(g_nPauseCount == 0);
    }
}

// Works from m_bWindowed, so callers set that flag before they call. The result is 0 in every
// case, also when there is no live window.
int32_t D3DDevice::FitWindowToMode() {
    // The windows of this platform have no menus, so only the style and the display mode change: a
    // full-screen device shows its window full screen on the settings' display mode, as Direct3D does.
    if (m_hWnd == nullptr || !IsWindow(m_hWnd)) {
        return 0;
    }
    if (m_bWindowed) {
        // This is the style Create read from the live window before anything here changed it.
        SetWindowStyle(m_hWnd, m_dwWindowStyle);
        SetWindowDisplayMode(m_hWnd, nullptr);
        return 0;
    }
    SetWindowStyle(m_hWnd, kFullscreenWindowStyle);
    const D3DDISPLAYMODE& rMode = m_Settings.m_Fullscreen.m_DisplayMode;
    DEVMODE mode;
    mode.dmPelsWidth = rMode.Width;
    mode.dmPelsHeight = rMode.Height;
    mode.dmBitsPerPel = DisplayBitsOf(rMode.Format);
    mode.dmDisplayFrequency = rMode.RefreshRate;
    // A refresh rate of 0 means none was chosen, so the frequency flag is left out and the rate is
    // not requested.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | (rMode.RefreshRate != 0 ? DM_DISPLAYFREQUENCY : 0);
    SetWindowDisplayMode(m_hWnd, &mode);
    return 0;
}

void D3DDevice::PutWindowAtSavedBounds(bool bShow) {
    if (m_hWnd == nullptr || !IsWindow(m_hWnd)) {
        return;
    }
    PlaceWindowOnWorkArea(m_hWnd, m_rcWindowBounds);
    if (bShow && !IsWindowVisible(m_hWnd)) {
        ShowWindow(m_hWnd, SW_SHOW);
    }
}

// The hooks below do nothing and succeed; a derived class overrides those it needs. OnFirstInit
// runs in Create before there is a device, OnDeviceCreated after each device creation, and
// RestoreDeviceObjects after each creation or reset. InvalidateDeviceObjects and OnDeviceDestroyed
// undo the last two.
HRESULT D3DDevice::OnFirstInit() {
    return S_OK;
}
HRESULT D3DDevice::OnDeviceCreated() {
    return S_OK;
}
HRESULT D3DDevice::RestoreDeviceObjects() {
    return S_OK;
}
HRESULT D3DDevice::AdvanceFrame() {
    return S_OK;
}
HRESULT D3DDevice::Render() {
    return S_OK;
}
HRESULT D3DDevice::InvalidateDeviceObjects() {
    return S_OK;
}
HRESULT D3DDevice::OnDeviceDestroyed() {
    return S_OK;
}
HRESULT D3DDevice::OnFinalRelease() {
    return S_OK;
}

// The order matters: the enumeration fills the tree that ChooseInitialSettings picks from, and the
// window's style and bounds are saved before CreateDeviceForSettings alters the window. Each
// failure is shown as fatal and leaves m_pD3D null.
HRESULT D3DDevice::Create(HWND hWnd) {
    m_pD3D = Direct3DCreate9(31);
    if (m_pD3D == nullptr) {
        return ShowDeviceError(kD3DAppErrNoDirect3D, kDeviceErrorFatal);
    }
    // The enumeration gets the same pointer without a reference being added here, so each failure
    // path clears both copies after the Release.
    m_Enumeration.m_pD3D = m_pD3D;
    m_Enumeration.m_pfnConfirm = ConfirmVertexProcessing;
    HRESULT hr = m_Enumeration.Enumerate();
    if (FAILED(hr)) {
        m_pD3D->Release();
        m_pD3D = nullptr;
        m_Enumeration.m_pD3D = nullptr;
        return ShowDeviceError(hr, kDeviceErrorFatal);
    }
    // Handles set before Create are kept. The focus window falls back to the device window.
    if (m_hWnd == nullptr) {
        m_hWnd = hWnd;
    }
    if (m_hFocusWnd == nullptr) {
        m_hFocusWnd = m_hWnd;
    }
    // The client rectangle later gives the size of a windowed back buffer. The window bounds take
    // the same value only as a default for when there is no live window.
    m_rcClient = RECT{0, 0, LONG(m_uRenderWidth), LONG(m_uRenderHeight)};
    m_rcWindowBounds = m_rcClient;
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        m_dwWindowStyle = GetWindowStyle(m_hWnd);
        GetWindowScreenRect(m_hWnd, &m_rcWindowBounds);
        if (IsWindowFullscreen(m_hWnd)) {
            // A window made full screen before the device covers the display; its windowed place is
            // the render size in the middle of the work area.
            const RECT rcArea = GetDisplayWorkArea();
            // For a work area of 1920 by 1040 at the origin and a 1024 by 768 render size, left is
            // (1920 - 1024) / 2 = 448 and top is (1040 - 768) / 2 = 136, so the bounds become 448,
            // 136, 1472, 904.
            const LONG nLeft = rcArea.left + (rcArea.right - rcArea.left - LONG(m_uRenderWidth)) / 2;
            const LONG nTop = rcArea.top + (rcArea.bottom - rcArea.top - LONG(m_uRenderHeight)) / 2;
            m_rcWindowBounds = RECT{nLeft, nTop, nLeft + LONG(m_uRenderWidth), nTop + LONG(m_uRenderHeight)};
        }
    }
    // Only the Direct3D object is left to free here, because CreateDeviceForSettings releases its
    // own device before it returns an error.
    auto Fail = [&](HRESULT hrFailure) {
        m_pD3D->Release();
        m_pD3D = nullptr;
        m_Enumeration.m_pD3D = nullptr;
        return ShowDeviceError(hrFailure, kDeviceErrorFatal);
    };
    if (FAILED(hr = ChooseInitialSettings())) {
        return Fail(hr);
    }
    if (FAILED(hr = OnFirstInit())) {
        return Fail(hr);
    }
    if (FAILED(hr = CreateDeviceForSettings())) {
        return Fail(hr);
    }
    return S_OK;
}

// The text is upper-cased in place, so the caller's buffer must be writable and stays changed;
// CreateDeviceForSettings passes the description stored with the adapter. Flags are only set on a
// match, and one without a match keeps its value.
void ApplyAdapterFlags(D3DDevice& rDevice, char* szDescription) {
    for (char* p = szDescription; *p != '\0'; ++p) {
        *p = char(std::toupper(static_cast<unsigned char>(*p)));
    }
    auto Has = [&](const char* szPart) { return std::strstr(szDescription, szPart) != nullptr; };
    if (Has("RADEON")) {
        rDevice.m_nGraphicsFamily = 2;
    }
    if (Has("NVIDIA")) {
        rDevice.m_nNvidiaAdapter = 1;
        // The older chips are looked for only within an NVIDIA description: "NVIDIA RIVA TNT2"
        // sets both flags, "NVIDIA GEFORCE2" only the first.
        if (Has("RIVA") || Has("TNT")) {
            rDevice.m_nOldNvidiaAdapter = 1;
        }
    }
    if (Has("SAVAGA")) {
        rDevice.m_nSavagaAdapter = 1;
    }
    if (Has("MATROX") && Has("G4")) {
        rDevice.m_nMatroxAdapter = 1;
    }
    if (Has("INTEL") || Has("810")) {
        rDevice.m_nIntegratedGraphics = 0;
    }
}

// GetBackBuffer adds a reference that must be given back at once, since Reset fails while a back
// buffer is still held. If the call fails, the earlier description stays.
void D3DDevice::ReadBackBufferDesc() {
    IDirect3DSurface9* pBackBuffer = nullptr;
    if (SUCCEEDED(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer)) && pBackBuffer != nullptr) {
        pBackBuffer->GetDesc(&m_BackBufferDesc);
        pBackBuffer->Release();
    }
}

// Needs m_pD3D and chosen settings. It adapts the window, builds the parameters, creates the
// device and runs the two creation hooks. A failure on a hardware device may lead to one more try
// with the reference device in a window. The final error is returned without a fatal box, which is
// left to Create or ToggleFullscreen.
HRESULT D3DDevice::CreateDeviceForSettings() {
    DeviceSettingsHalf& rCurrent = m_Settings.Current();
    ApplyAdapterFlags(*this, rCurrent.m_pAdapter->m_Identifier.Description);
    m_bWindowed = m_Settings.m_bWindowed;
    FitWindowToMode();
    BuildPresentParameters();
    // This is a warning only; creation goes on with the reduced reference device.
    if ((rCurrent.m_pDeviceType->m_Caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE) != 0) {
        ShowDeviceError(kD3DAppErrNullRefDevice, kDeviceErrorWarning);
    }
    const D3DDEVTYPE eDeviceType = m_Settings.GetDeviceType();
    DWORD dwBehavior = BehaviorFlagsOf(m_Settings.GetVertexProcessing());
    HRESULT hr = m_pD3D->CreateDevice(m_Settings.GetAdapterOrdinal(), eDeviceType, m_hFocusWnd, dwBehavior,
                                      &m_PresentParams, &m_pDevice);
    if (SUCCEEDED(hr)) {
        if (m_bWindowed) {
            PutWindowAtSavedBounds(false);
        }
        m_pDevice->GetDeviceCaps(&m_Caps);
        ReadBackBufferDesc();
        hr = OnDeviceCreated();
        if (FAILED(hr)) {
            // Called directly because m_bDeviceObjectsInited is still false, so ReleaseDevice
            // below will not call it a second time.
            OnDeviceDestroyed();
        } else {
            m_bDeviceObjectsInited = true;
            hr = RestoreDeviceObjects();
            if (FAILED(hr)) {
                // The restored flag is still false, so the partly restored objects are dropped
                // here. ReleaseDevice then calls OnDeviceDestroyed, as the inited flag is already
                // set.
                InvalidateDeviceObjects();
            } else {
                m_bDeviceObjectsRestored = true;
                return S_OK;
            }
        }
        ReleaseDevice();
    }
    // Missing media would fail on another device too, so those codes get no retry.
    // ChooseWindowedSettings must stay last in the condition because it overwrites the settings
    // when it succeeds.
    if (hr != kD3DAppErrMediaNotFound && hr != kWin32ErrFileNotFound && eDeviceType == D3DDEVTYPE_HAL &&
        ChooseWindowedSettings(false, true)) {
        // FitWindowToMode reads m_bWindowed, so the flag has to change before the call and not
        // only in the settings.
        m_bWindowed = true;
        m_Settings.m_bWindowed = true;
        FitWindowToMode();
        PutWindowAtSavedBounds(true);
        ShowDeviceError(hr, kDeviceErrorSwitchToRef);
        // The recursion ends after one step: the new settings name a reference device, so the
        // D3DDEVTYPE_HAL test above fails the next time.
        return CreateDeviceForSettings();
    }
    return hr;
}

// Rebuilds the whole structure from the settings, the client rectangle and the antialias level. It
// must run before CreateDevice or Reset whenever one of these has changed.
void D3DDevice::BuildPresentParameters() {
    m_PresentParams = D3DPRESENT_PARAMETERS{};
    m_PresentParams.Windowed = m_Settings.m_bWindowed ? TRUE : FALSE;
    m_PresentParams.BackBufferCount = 1;
    // Direct3D 9 accepts multisampling only with the discard swap effect.
    m_PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_PresentParams.hDeviceWindow = m_hWnd;
    m_PresentParams.EnableAutoDepthStencil = m_Enumeration.m_bUsesDepthBuffer ? TRUE : FALSE;
    const int nLevel = g_nAntialiasLevel;
    if (m_Enumeration.m_bUsesDepthBuffer) {
        m_PresentParams.Flags = nLevel == 0 ? D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL : 0;
        m_PresentParams.AutoDepthStencilFormat = m_Settings.GetDepthStencilFormat();
    }
    const FormatCombination* pCombination = m_Settings.Current().m_pCombination;
    m_PresentParams.BackBufferFormat = pCombination->m_eBackBufferFormat;
    if (m_Settings.m_bWindowed) {
        m_PresentParams.BackBufferWidth = UINT(m_rcClient.right - m_rcClient.left);
        m_PresentParams.BackBufferHeight = UINT(m_rcClient.bottom - m_rcClient.top);
        // Direct3D requires a refresh rate of 0 for a windowed device.
        m_PresentParams.FullScreen_RefreshRateInHz = 0;
        m_PresentParams.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    } else {
        m_PresentParams.BackBufferWidth = m_Settings.DisplayMode().Width;
        m_PresentParams.BackBufferHeight = m_Settings.DisplayMode().Height;
        m_PresentParams.FullScreen_RefreshRateInHz = m_Settings.m_Fullscreen.m_DisplayMode.RefreshRate;
        m_PresentParams.PresentationInterval = m_Settings.GetPresentInterval();
    }
    // A multisampled back buffer cannot be lockable, so the flag is set only without antialiasing.
    // It is OR-ed in to keep the depth-stencil flag assigned above.
    if (nLevel == 0) {
        m_PresentParams.Flags |= D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    }
    m_nMultisampleType = 0;
    // Level n tries the types 2 to n + 1, and a later success replaces an earlier one. With level
    // 3 the types are 2, 3 and 4; if 2 and 4 pass, 4 is used, as a failure does not end the
    // search. If none passes, the type and quality already in the settings are used.
    for (int i = 1; i <= nLevel; ++i) {
        D3DMULTISAMPLE_TYPE eType = D3DMULTISAMPLE_TYPE(i + 1);
        DWORD dwQuality = 0;
        if (SUCCEEDED(m_pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, m_PresentParams.BackBufferFormat,
                                                         m_PresentParams.Windowed, eType, nullptr)) &&
            SUCCEEDED(m_pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, m_PresentParams.AutoDepthStencilFormat,
                                                         m_PresentParams.Windowed, eType, &dwQuality))) {
            m_nMultisampleType = int32_t(eType);
            m_Settings.SetMultisampleType(eType);
            // Direct3D reports the number of quality levels, while valid values start at 0: a
            // count of 4 gives quality 3.
            m_Settings.SetMultisampleQuality(dwQuality > 0 ? dwQuality - 1 : 0);
        }
    }
    m_PresentParams.MultiSampleType = m_Settings.GetMultisampleType();
    m_PresentParams.MultiSampleQuality = m_Settings.GetMultisampleQuality();
}

// The caller prepares m_PresentParams first. Objects are invalidated before Reset because it fails
// while default-pool resources exist. On failure the device is kept, but its objects are not
// restored.
HRESULT D3DDevice::ResetDevice() {
    if (m_bDeviceObjectsRestored) {
        m_bDeviceObjectsRestored = false;
        InvalidateDeviceObjects();
    }
    HRESULT hr = m_pDevice->Reset(&m_PresentParams);
    if (FAILED(hr)) {
        return hr;
    }
    ReadBackBufferDesc();
    hr = RestoreDeviceObjects();
    if (FAILED(hr)) {
        // The restored flag is still false here, so no later release would clean up what was
        // partly restored.
        InvalidateDeviceObjects();
        return hr;
    }
    m_bDeviceObjectsRestored = true;
    return S_OK;
}

// Resets the device where possible and recreates it only if the other configuration names a
// different adapter or device type, which Reset cannot change.
HRESULT D3DDevice::ToggleFullscreen() {
    // Both values have to be read before the flip below, to be compared with those of the new
    // mode.
    const uint32_t uOldAdapter = m_Settings.GetAdapterOrdinal();
    const D3DDEVTYPE eOldType = m_Settings.GetDeviceType();
    Pause(true);
    m_bWindowed = !m_bWindowed;
    m_Settings.m_bWindowed = m_bWindowed;
    FitWindowToMode();
    HRESULT hr = S_OK;
    if (m_Settings.GetAdapterOrdinal() == uOldAdapter && m_Settings.GetDeviceType() == eOldType) {
        BuildPresentParameters();
        hr = ResetDevice();
    } else {
        ReleaseDevice();
        hr = CreateDeviceForSettings();
    }
    if (FAILED(hr)) {
        // Running out of video memory keeps its own message; every other error is shown as a
        // failed reset.
        if (hr != D3DERR_OUTOFVIDEOMEMORY) {
            hr = kD3DAppErrResetFailed;
        }
        // The window leaves full screen before the error box opens.
        if (!m_bWindowed) {
            m_bWindowed = true;
            m_Settings.m_bWindowed = true;
            FitWindowToMode();
            PutWindowAtSavedBounds(true);
        }
        return ShowDeviceError(hr, kDeviceErrorFatal);
    }
    // The flag is read again because CreateDeviceForSettings may itself have fallen back to a
    // window.
    if (m_bWindowed) {
        PutWindowAtSavedBounds(true);
    }
    // Balances the Pause(true) at the start. The failure path returns earlier, with its pause
    // still counted.
    Pause(false);
    return S_OK;
}

// Undoes creation in reverse order. Each flag is cleared before its hook runs, so the hook cannot
// run twice for the same objects, and a second call finds a null device and returns.
void D3DDevice::ReleaseDevice() {
    if (m_pDevice == nullptr) {
        return;
    }
    if (m_bDeviceObjectsRestored) {
        m_bDeviceObjectsRestored = false;
        InvalidateDeviceObjects();
    }
    if (m_bDeviceObjectsInited) {
        m_bDeviceObjectsInited = false;
        OnDeviceDestroyed();
    }
    m_pDevice->Release();
    m_pDevice = nullptr;
}

const char* GetDeviceErrorText(HRESULT hrCode) {
    // HRESULT is signed and these codes have the top bit set, so the cast lets them match the
    // unsigned case labels.
    switch (uint32_t(hrCode)) {
    case 0x82000001u:
        return "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
               "correctly installed on your\nsystem.  Also make sure that this program\nwas compiled with header "
               "files that match\nthe installed DirectX DLLs.";
    case 0x82000003u:
        return "Could not find any compatible Direct3D\ndevices.";
    case 0x82000004u:
        return "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease change your "
               "desktop settings to a\n16- or 32-bit display mode and re-run this\nsample.";
    case 0x82000005u:
        return "No hardware-accelerated Direct3D devices\nwere found.";
    case 0x82000006u:
        return "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator.";
    case 0x82000007u:
        return "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while the app is running "
               "to see a\nlist of available devices and modes.";
    case 0x82000008u:
        return "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
               "settings.\nPress F2 while the app is running to see a\nlist of available devices and modes.";
    case 0x82000009u:
        return "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator "
               "with the current desktop display\nsettings.\nPress F2 while the app is running to see a\nlist of "
               "available devices and modes.";
    case 0x8200000Au:
        return "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
    case 0x8200000Bu:
    case 0x80070002u:
        return "Could not load required media.";
    case 0x8200000Cu:
        return "Could not reset the Direct3D device.";
    case 0x8200000Du:
        return "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but your\ncomputer "
               "only has a reduced-functionality reference device\ninstalled.  Install the DirectX SDK to get the "
               "full\nreference device.\n";
    case 0x8876017Cu:
        return "Not enough video memory.";
    case 0x8007000Eu:
        return "Not enough memory.";
    default:
        return "Generic application error. Enable\ndebug output for detailed information.";
    }
}

// Returns hrCode unchanged, so callers can show an error and return it in one statement.
HRESULT D3DDevice::ShowDeviceError(HRESULT hrCode, int nKind) {
    if (g_bFatalErrorShown) {
        return hrCode;
    }
    std::string strText = GetDeviceErrorText(hrCode);
    if (nKind == kDeviceErrorFatal) {
        // Set before the box opens, so an error raised while it is up shows no second box.
        g_bFatalErrorShown = true;
        strText += kExitNote;
        MessageBoxA(nullptr, strText.c_str(), "Error", kMB_ICONERROR);
        if (m_hWnd != nullptr) {
            // The close is posted, so the caller still gets its error code back first.
            PostCloseToWindow(m_hWnd);
        }
        return hrCode;
    }
    if (nKind == kDeviceErrorSwitchToRef) {
        strText += kReferenceRasterizerNote;
    }
    MessageBoxA(nullptr, strText.c_str(), "Error", kMB_ICONWARNING);
    return hrCode;
}
