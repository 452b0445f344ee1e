// The DirectInput 8 mouse as the game asks it: the DirectInput object, the system mouse device with
// the eight-button data format, foreground cooperation, acquisition and the polled 20-byte state.
//
// Units are DirectInput's: lX and lY are the raw relative counts fed since the previous read (nothing
// here scales or accelerates them), lZ is the wheel in steps of 120 per notch (positive away from the
// player), rgbButtons[i] is 0x80 while button i is held (0 left, 1 right, 2 middle, 3 and 4 the side
// buttons). The counts come from the window layer through input_feed.h.
//
// Foreground rule (DISCL_FOREGROUND): a device can be acquired only while its window is in the
// foreground; when the window goes to the background the device loses its acquisition, the next read
// fails with DIERR_INPUTLOST and later ones with DIERR_NOTACQUIRED, Acquire fails with
// DIERR_OTHERAPPHASPRIO until the window is back in front, and what moved meanwhile is dropped. A caller
// that keeps the last state it read therefore keeps its button values while the window is behind.
#pragma once
#include <cstdint>

#include "platform/gfx/win32_basics.h"

namespace plat {

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

constexpr HRESULT DI_OK = S_OK;
constexpr HRESULT DI_NOEFFECT = S_FALSE;
constexpr HRESULT DIERR_OTHERAPPHASPRIO = MakeHresult(0x80070005u);
constexpr HRESULT DIERR_NOTACQUIRED = MakeHresult(0x8007000Cu);
constexpr HRESULT DIERR_NOTINITIALIZED = MakeHresult(0x80070015u);
constexpr HRESULT DIERR_INPUTLOST = MakeHresult(0x8007001Eu);
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_DEVICENOTREG = MakeHresult(0x80040154u);
constexpr HRESULT DIERR_ACQUIRED = MakeHresult(0x800700AAu);
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = MakeHresult(0x8007047Eu);

constexpr DWORD DISCL_EXCLUSIVE = 0x00000001;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x00000002;
constexpr DWORD DISCL_FOREGROUND = 0x00000004;
constexpr DWORD DISCL_BACKGROUND = 0x00000008;

// One wheel notch in lZ units.
constexpr LONG WHEEL_DELTA = 120;
constexpr int kMouseButtonCount = 8;

// The state of the eight-button mouse data format (c_dfDIMouse2).
struct DIMOUSESTATE2 {
    LONG lX;
    LONG lY;
    LONG lZ;
    BYTE rgbButtons[kMouseButtonCount];
};
static_assert(sizeof(DIMOUSESTATE2) == 20);

// Data formats are compared by identity; only the eight-button mouse format exists here.
struct DIDATAFORMAT {
    DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIMouse2;

extern const GUID GUID_SysMouse;
extern const GUID IID_IDirectInput8A;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

class DirectInputDevice8 {
public:
    DirectInputDevice8(const DirectInputDevice8&) = delete;
    DirectInputDevice8& operator=(const DirectInputDevice8&) = delete;
    ULONG AddRef();
    ULONG Release();

    HRESULT SetDataFormat(const DIDATAFORMAT* pFormat);
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwFlags);
    // DI_OK, DI_NOEFFECT when already acquired, DIERR_OTHERAPPHASPRIO while the window is behind.
    HRESULT Acquire();
    HRESULT Unacquire();
    // The state since the previous read; DIERR_INPUTLOST or DIERR_NOTACQUIRED without acquisition.
    HRESULT GetDeviceState(DWORD dwSize, void* pData);

    // Front-end internals (the feed adds to every live device).
    void AddMotion(LONG lX, LONG lY, LONG lZ);
    void SetButton(int nButton, bool bDown);
    void OnFocusLost();

private:
    friend class DirectInput8;
    DirectInputDevice8();
    ~DirectInputDevice8();
    ULONG m_uRefs = 1;
    bool m_bFormatSet = false;
    bool m_bCooperationSet = false;
    bool m_bForegroundOnly = true;
    bool m_bAcquired = false;
    bool m_bLost = false;
    LONG m_lX = 0;
    LONG m_lY = 0;
    LONG m_lZ = 0;
    BYTE m_abyButtons[kMouseButtonCount] = {};
};

class DirectInput8 {
public:
    DirectInput8(const DirectInput8&) = delete;
    DirectInput8& operator=(const DirectInput8&) = delete;
    ULONG AddRef();
    ULONG Release();
    // Only the system mouse exists; other GUIDs answer DIERR_DEVICENOTREG.
    HRESULT CreateDevice(const GUID& rGuid, DirectInputDevice8** ppDevice, void* pUnkOuter);

private:
    friend HRESULT DirectInput8Create(HINSTANCE, DWORD, const GUID&, void**, void*);
    DirectInput8() = default;
    ~DirectInput8() = default;
    ULONG m_uRefs = 1;
};

// The DirectInput object with one reference in *ppOut (a DirectInput8*); version 0x0800 and
// IID_IDirectInput8A only.
HRESULT DirectInput8Create(HINSTANCE hInstance, DWORD dwVersion, const GUID& rInterface, void** ppOut, void* pUnkOuter);

using IDirectInput8A = DirectInput8;
using IDirectInputDevice8A = DirectInputDevice8;
using LPDIRECTINPUT8A = DirectInput8*;
using LPDIRECTINPUTDEVICE8A = DirectInputDevice8*;

} // namespace plat
