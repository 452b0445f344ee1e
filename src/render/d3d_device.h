// D3DDevice: the Direct3D 9 application framework under the render device: creation from the enumerated
// settings, reset, windowed/full-screen toggle, release, the framework's error boxes and screenshots.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"
#include "render/device_enumeration.h"

// The framework's own result codes.
constexpr plat::HRESULT kD3DAppErrNoDirect3D = plat::MakeHresult(0x82000001u);
constexpr plat::HRESULT kD3DAppErrNoCompatibleDevices = plat::MakeHresult(0x82000003u);
constexpr plat::HRESULT kD3DAppErrNoWindowableDevices = plat::MakeHresult(0x82000004u);
constexpr plat::HRESULT kD3DAppErrNoHardwareDevice = plat::MakeHresult(0x82000005u);
constexpr plat::HRESULT kD3DAppErrHalNotCompatible = plat::MakeHresult(0x82000006u);
constexpr plat::HRESULT kD3DAppErrNoWindowedHal = plat::MakeHresult(0x82000007u);
constexpr plat::HRESULT kD3DAppErrNoDesktopHal = plat::MakeHresult(0x82000008u);
constexpr plat::HRESULT kD3DAppErrNoHalThisMode = plat::MakeHresult(0x82000009u);
constexpr plat::HRESULT kD3DAppErrNonZeroRefCount = plat::MakeHresult(0x8200000Au);
constexpr plat::HRESULT kD3DAppErrMediaNotFound = plat::MakeHresult(0x8200000Bu);
constexpr plat::HRESULT kD3DAppErrResetFailed = plat::MakeHresult(0x8200000Cu);
constexpr plat::HRESULT kD3DAppErrNullRefDevice = plat::MakeHresult(0x8200000Du);
constexpr plat::HRESULT kWin32ErrFileNotFound = plat::MakeHresult(0x80070002u);

// Kinds of ShowDeviceError.
constexpr int kDeviceErrorWarning = 0;
constexpr int kDeviceErrorFatal = 1;
constexpr int kDeviceErrorSwitchToRef = 2;

// The application object's active flag is written through this hook (installed by its construction).
using AppActiveHook = void (*)(bool bActive);
AppActiveHook SetAppActiveHook(AppActiveHook pfnHook);

class D3DDevice {
public:
    D3DDevice();
    D3DDevice(const D3DDevice&) = delete;
    D3DDevice& operator=(const D3DDevice&) = delete;

    // 0 on success, else the error code after it was shown.
    virtual plat::HRESULT Create(plat::HWND hWnd);
    virtual void Pause(bool bPause);
    virtual ~D3DDevice();
    virtual int32_t FitWindowToMode();
    virtual plat::HRESULT OnFirstInit();
    virtual plat::HRESULT OnDeviceCreated();
    virtual plat::HRESULT RestoreDeviceObjects();
    virtual plat::HRESULT AdvanceFrame();
    virtual plat::HRESULT Render();
    virtual plat::HRESULT InvalidateDeviceObjects();
    virtual plat::HRESULT OnDeviceDestroyed();
    virtual plat::HRESULT OnFinalRelease();

    plat::HRESULT CreateDeviceForSettings();
    plat::HRESULT ResetDevice();
    plat::HRESULT ToggleFullscreen();
    void ReleaseDevice();
    void BuildPresentParameters();
    plat::HRESULT ShowDeviceError(plat::HRESULT hrCode, int nKind);
    void CaptureScreen();
    plat::HRESULT SaveBackBuffer(const char* szPath);

    plat::HRESULT ChooseInitialSettings();
    bool ChooseFullscreenSettings(bool bRequireHal, bool bRequireRef);
    bool ChooseWindowedSettings(bool bRequireHal, bool bRequireRef);

    // Whether a fatal framework message was shown in this process (only the first one is).
    // test seam: tests look at what it holds
    static bool WasFatalErrorShown();
    // Forgets it (tests).
    // test seam: tests go back to the program's start state
    static void ResetFatalErrorShown();
    static int32_t GetPauseCount();

    DeviceEnumeration m_Enumeration;
    DeviceSettings m_Settings;
    int32_t m_nMatroxAdapter = 0;
    bool m_bWindowed = true;
    bool m_bDeviceLost = false;
    bool m_bDeviceObjectsInited = false;
    bool m_bDeviceObjectsRestored = false;
    uint32_t m_uRenderWidth = 0;
    uint32_t m_uRenderHeight = 0;
    uint32_t m_uColorDepth = 32;
    plat::D3DFORMAT m_eAdapterFormat = plat::D3DFMT_UNKNOWN;
    int32_t m_nGraphicsFamily = -1;
    int32_t m_nCompatibilityChoice = -1;
    plat::D3DPRESENT_PARAMETERS m_PresentParams{};
    plat::HWND m_hWnd = nullptr;
    plat::HWND m_hFocusWnd = nullptr;
    void* m_hSavedMenu = nullptr;
    plat::IDirect3D9* m_pD3D = nullptr;
    plat::IDirect3DDevice9* m_pDevice = nullptr;
    plat::D3DCAPS9 m_Caps{};
    plat::D3DSURFACE_DESC m_BackBufferDesc{};
    uint32_t m_dwWindowStyle = 0;
    plat::RECT m_rcWindowBounds{};
    plat::RECT m_rcClient{};
    int32_t m_nMultisampleType = 0;
    int32_t m_nSavagaAdapter = 0;
    int32_t m_nNvidiaAdapter = 0;
    int32_t m_nIntegratedGraphics = 0;
    int32_t m_nOldNvidiaAdapter = 0;
    // The adapter's display mode as last read (the desktop mode while windowed).
    plat::D3DDISPLAYMODE m_DesktopMode{};

private:
    void ReadBackBufferDesc();
    // The window back at the bounds saved by Create (SetWindowPos with them), kept on the work area;
    // bShow shows a hidden window.
    void PutWindowAtSavedBounds(bool bShow);
};

// The text of a framework error code, without the kind's appended lines.
const char* GetDeviceErrorText(plat::HRESULT hrCode);
// Tests the upper-cased adapter description for the vendor substrings and sets the device's flags.
void ApplyAdapterFlags(D3DDevice& rDevice, char* szDescription);
// "ScreenShot\Capture%04d.bmp" with the first number whose file does not exist (10000 when all do).
void FindFreeScreenshotPath(char* szOut, size_t uCapacity);
