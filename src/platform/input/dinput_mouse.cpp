// The DirectInput mouse stand-in: the DirectInput object, the system mouse devices and the mouse part of
// the feed, which adds the window layer's counts to every live device.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/input/dinput.h"
#include "platform/input/input_feed.h"
#include "platform/input/input_internal.h"

namespace plat {

// SetDataFormat accepts this object by its address, so another DIDATAFORMAT that also holds 20 is
// refused.
const DIDATAFORMAT c_dfDIMouse2{sizeof(DIMOUSESTATE2)};
const GUID GUID_SysMouse{0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID IID_IDirectInput8A{0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};

namespace {

// One instance serves the whole process, and its mutex also guards the counts and acquisition
// flags that the feed changes inside each device. vDevices holds plain pointers without
// references: a device enters in its constructor and leaves in its destructor. bForeground starts
// true so that a device can be acquired before any focus report arrives.
struct MouseFeedState {
    std::recursive_mutex mutex;
    std::vector<DirectInputDevice8*> vDevices;
    bool bForeground = true;
    BYTE abyButtons[kMouseButtonCount] = {};
};

// The state is built on the first call, so a device or feed call made during static initialization
// still finds a constructed mutex and list.
MouseFeedState& Feed() {
    static MouseFeedState s_state;
    return s_state;
}

// Compares contents, not addresses, so a caller's own copy of a GUID matches too.
bool SameGuid(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Counts add up without overflowing, whatever the window layer sends.
LONG SaturatingAdd(LONG a, int64_t b) {
    // The sum is formed in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of
    // wrapping to a large negative count.
    const int64_t n = static_cast<int64_t>(a) + b;
    return static_cast<LONG>(
        std::clamp<int64_t>(n, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

} // namespace

// ---- Device ----------------------------------------------------------------------------------------

DirectInputDevice8::DirectInputDevice8() {
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    // The feed reports only changes, so a device created while a button is down has to copy the
    // current buttons or it would show that button as up until its next press.
    std::memcpy(m_abyButtons, rFeed.abyButtons, sizeof(m_abyButtons));
    rFeed.vDevices.push_back(this);
}

// Takes the pointer out of the feed's list before the memory goes away; the lock keeps this from
// happening in the middle of another thread's feed loop.
DirectInputDevice8::~DirectInputDevice8() {
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    rFeed.vDevices.erase(std::remove(rFeed.vDevices.begin(), rFeed.vDevices.end(), this), rFeed.vDevices.end());
}

ULONG DirectInputDevice8::AddRef() {
    return ++m_uRefs;
}

ULONG DirectInputDevice8::Release() {
    // The count is kept in a local because m_uRefs no longer exists after delete this.
    const ULONG uRefs = --m_uRefs;
    if (uRefs == 0) {
        delete this;
    }
    return uRefs;
}

HRESULT DirectInputDevice8::SetDataFormat(const DIDATAFORMAT* pFormat) {
    if (pFormat != &c_dfDIMouse2) {
        return DIERR_INVALIDPARAM;
    }
    // An acquired device refuses even the same format again; Unacquire has to come first.
    if (m_bAcquired) {
        return DIERR_ACQUIRED;
    }
    m_bFormatSet = true;
    return DI_OK;
}

HRESULT DirectInputDevice8::SetCooperativeLevel(HWND hWnd, DWORD dwFlags) {
    const DWORD dwShare = dwFlags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD dwWhen = dwFlags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Exactly one flag of each pair is required: 5 (exclusive, foreground) passes, while 4 (no
    // sharing flag) and 13 (foreground and background together) fail.
    if ((dwShare != DISCL_EXCLUSIVE && dwShare != DISCL_NONEXCLUSIVE) ||
        (dwWhen != DISCL_FOREGROUND && dwWhen != DISCL_BACKGROUND)) {
        return DIERR_INVALIDPARAM;
    }
    if (m_bAcquired) {
        return DIERR_ACQUIRED;
    }
    // Of the flags, only the foreground or background choice changes how Acquire and OnFocusLost
    // behave.
    m_bForegroundOnly = dwWhen == DISCL_FOREGROUND;
    m_bCooperationSet = true;
    return DI_OK;
}

HRESULT DirectInputDevice8::Acquire() {
    if (!m_bFormatSet) {
        return DIERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(Feed().mutex);
    // Tested before m_bAcquired, so a foreground device gets the priority error, not DI_NOEFFECT,
    // whenever the window is behind.
    if (m_bForegroundOnly && !Feed().bForeground) {
        return DIERR_OTHERAPPHASPRIO;
    }
    if (m_bAcquired) {
        return DI_NOEFFECT;
    }
    m_bAcquired = true;
    // Acquiring again before the next read cancels the pending DIERR_INPUTLOST, so the caller then
    // sees no loss at all.
    m_bLost = false;
    // Unacquire leaves unread counts in place, so they are cleared here to keep old motion out of
    // the first read. Buttons are kept because they are followed without acquisition.
    m_lX = m_lY = m_lZ = 0;
    return DI_OK;
}

// Does not set m_bLost, so a read after a deliberate release gives DIERR_NOTACQUIRED. A loss
// already pending stays pending.
HRESULT DirectInputDevice8::Unacquire() {
    std::lock_guard<std::recursive_mutex> lock(Feed().mutex);
    if (!m_bAcquired) {
        return DI_NOEFFECT;
    }
    m_bAcquired = false;
    return DI_OK;
}

namespace {
// Atomic because GetMouseStateReads reads it without taking the feed mutex.
std::atomic<uint32_t> g_uMouseStateReads{0};
} // namespace

uint32_t GetMouseStateReads() {
    return g_uMouseStateReads.load();
}

HRESULT DirectInputDevice8::GetDeviceState(DWORD dwSize, void* pData) {
    if (pData == nullptr || dwSize != sizeof(DIMOUSESTATE2) || !m_bFormatSet) {
        return DIERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(Feed().mutex);
    // Has to come before the acquisition test: a lost device is also unacquired, and the loss is
    // reported once before reads turn to DIERR_NOTACQUIRED.
    if (m_bLost) {
        m_bLost = false;
        return DIERR_INPUTLOST;
    }
    if (!m_bAcquired) {
        return DIERR_NOTACQUIRED;
    }
    DIMOUSESTATE2 state{};
    state.lX = m_lX;
    state.lY = m_lY;
    state.lZ = m_lZ;
    std::memcpy(state.rgbButtons, m_abyButtons, sizeof(state.rgbButtons));
    std::memcpy(pData, &state, sizeof(state));
    // A read consumes the motion: feeding 3 and then 4 gives lX 7, and the next read gives 0.
    // Buttons stay, since they are levels and not counts.
    m_lX = m_lY = m_lZ = 0;
    g_uMouseStateReads.fetch_add(1);
    return DI_OK;
}

// Takes no lock itself; the feed functions call it with the feed mutex held.
void DirectInputDevice8::AddMotion(LONG lX, LONG lY, LONG lZ) {
    if (!m_bAcquired) {
        return;
    }
    m_lX = SaturatingAdd(m_lX, lX);
    m_lY = SaturatingAdd(m_lY, lY);
    m_lZ = SaturatingAdd(m_lZ, lZ);
}

// Works without acquisition, unlike AddMotion, so a release that happens while the window is
// behind is not missed.
void DirectInputDevice8::SetButton(int nButton, bool bDown) {
    if (nButton >= 0 && nButton < kMouseButtonCount) {
        m_abyButtons[nButton] = bDown ? 0x80 : 0;
    }
}

// A background device stays acquired, but its unread counts are dropped as well.
void DirectInputDevice8::OnFocusLost() {
    if (m_bForegroundOnly && m_bAcquired) {
        m_bAcquired = false;
        m_bLost = true;
    }
    m_lX = m_lY = m_lZ = 0;
}

// ---- DirectInput object ----------------------------------------------------------------------------

ULONG DirectInput8::AddRef() {
    return ++m_uRefs;
}

ULONG DirectInput8::Release() {
    const ULONG uRefs = --m_uRefs;
    if (uRefs == 0) {
        delete this;
    }
    return uRefs;
}

HRESULT DirectInput8::CreateDevice(const GUID& rGuid, DirectInputDevice8** ppDevice, void* pUnkOuter) {
    // Once this test has passed, the output is nulled before the GUID is examined, so a refused
    // GUID leaves the caller with null.
    if (ppDevice == nullptr || pUnkOuter != nullptr) {
        return DIERR_INVALIDPARAM;
    }
    *ppDevice = nullptr;
    if (!SameGuid(rGuid, GUID_SysMouse)) {
        return DIERR_DEVICENOTREG;
    }
    *ppDevice = new DirectInputDevice8();
    return DI_OK;
}

HRESULT DirectInput8Create(HINSTANCE hInstance, DWORD dwVersion, const GUID& rInterface, void** ppOut,
                           void* pUnkOuter) {
    if (ppOut == nullptr || pUnkOuter != nullptr) {
        return DIERR_INVALIDPARAM;
    }
    *ppOut = nullptr;
    if (dwVersion != DIRECTINPUT_VERSION) {
        return DIERR_OLDDIRECTINPUTVERSION;
    }
    if (!SameGuid(rInterface, IID_IDirectInput8A)) {
        return E_NOINTERFACE;
    }
    *ppOut = new DirectInput8();
    return DI_OK;
}

// ---- Mouse feed ------------------------------------------------------------------------------------

void FeedMouseMotion(int32_t nDeltaX, int32_t nDeltaY) {
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    for (DirectInputDevice8* pDevice : rFeed.vDevices) {
        pDevice->AddMotion(nDeltaX, nDeltaY, 0);
    }
}

void FeedMouseWheel(int32_t nNotches) {
    // Multiplied in 64 bits, since 20000000 notches give 2400000000, which is beyond a LONG and is
    // clamped to 2147483647.
    const int64_t nSteps = static_cast<int64_t>(nNotches) * WHEEL_DELTA;
    const LONG lZ = static_cast<LONG>(
        std::clamp<int64_t>(nSteps, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    for (DirectInputDevice8* pDevice : rFeed.vDevices) {
        pDevice->AddMotion(0, 0, lZ);
    }
}

void FeedMouseButton(MouseButton eButton, bool bDown) {
    const int nButton = static_cast<int>(eButton);
    // An enum class value can be any int through a cast, so the range is checked before it indexes
    // the shared array.
    if (nButton < 0 || nButton >= kMouseButtonCount) {
        return;
    }
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    // This shared copy is what the constructor gives to devices created later; the loop updates
    // those that exist now.
    rFeed.abyButtons[nButton] = bDown ? 0x80 : 0;
    for (DirectInputDevice8* pDevice : rFeed.vDevices) {
        pDevice->SetButton(nButton, bDown);
    }
}

void FeedWindowFocus(HWND hWnd, bool bForeground) {
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    // Only the change from front to back takes acquisition away; repeated background reports do
    // nothing more. Coming back to the front acquires nothing, so the caller has to call Acquire
    // again.
    if (rFeed.bForeground && !bForeground) {
        for (DirectInputDevice8* pDevice : rFeed.vDevices) {
            pDevice->OnFocusLost();
        }
    }
    rFeed.bForeground = bForeground;
}

bool IsInputWindowForeground() {
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    return rFeed.bForeground;
}

// Devices stay in the list because their holders still own them. The buttons are cleared in the
// shared copy and in each device, as these are separate arrays.
void ResetMouseFeed() {
    MouseFeedState& rFeed = Feed();
    std::lock_guard<std::recursive_mutex> lock(rFeed.mutex);
    g_uMouseStateReads.store(0);
    rFeed.bForeground = true;
    std::memset(rFeed.abyButtons, 0, sizeof(rFeed.abyButtons));
    for (DirectInputDevice8* pDevice : rFeed.vDevices) {
        for (int i = 0; i < kMouseButtonCount; ++i) {
            pDevice->SetButton(i, false);
        }
    }
}

} // namespace plat
