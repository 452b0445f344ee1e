// EventTranslator: DirectInput start and release, the per-frame mouse poll with its button events, the
// window's mouse messages and the keyboard and character messages.
#include "core/event_translator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "trade/preview_camera.h"
#include "ui/cursor.h"

// Input arrives here on two paths. Window messages go straight to the object manager, with the key
// state and mouse flags remembered on the way. The DirectInput mouse is polled instead: PollMouse
// stores movement, wheel and buttons for the camera and raises button events at the cursor's
// position, using the flags of the last window mouse message. InitDirectInput has to succeed
// before polling gives anything, and ReleaseDirectInput undoes it.
int32_t g_nMouseInvert = 0;

namespace {

// An acquisition that keeps reporting a lost device is given up for this frame after this many tries.
constexpr int kMaxAcquireTries = 16;

// Negating the smallest int32 would overflow, so it becomes the largest one.
int32_t Negated(int32_t n) {
    return n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -n;
}

int32_t Clamped(int64_t n) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// DirectInput reports a held button in the high bit of its byte.
int32_t HeldValue(plat::BYTE byButton) {
    return (byButton & 0x80) != 0 ? kButtonHeld : 0;
}

} // namespace

EventTranslator::EventTranslator() {
    g_pEventTranslator = this;
}

EventTranslator::~EventTranslator() {
    ReleaseDirectInput();
    ReleaseIme();
    // Cleared only while it still points here, so destroying an older instance does not unpublish
    // a newer one.
    if (g_pEventTranslator == this) {
        g_pEventTranslator = nullptr;
    }
}

// After a false return, whatever was already created stays in the members, and ReleaseDirectInput
// frees it.
bool EventTranslator::InitDirectInput(plat::HWND hWnd) {
    m_hWnd = hWnd;
    void* pDirectInput = nullptr;
    if (plat::FAILED(plat::DirectInput8Create(nullptr, plat::DIRECTINPUT_VERSION, plat::IID_IDirectInput8A,
                                              &pDirectInput, nullptr))) {
        return false;
    }
    m_pDirectInput = static_cast<plat::IDirectInput8A*>(pDirectInput);
    if (plat::FAILED(m_pDirectInput->CreateDevice(plat::GUID_SysMouse, &m_pMouse, nullptr))) {
        return false;
    }
    if (plat::FAILED(m_pMouse->SetDataFormat(&plat::c_dfDIMouse2))) {
        return false;
    }
    // Data format and cooperative level have to be set before the device is acquired. Foreground
    // access is lost when another window comes to the front, which is why PollMouse acquires
    // again.
    if (plat::FAILED(m_pMouse->SetCooperativeLevel(hWnd, plat::DISCL_NONEXCLUSIVE | plat::DISCL_FOREGROUND))) {
        return false;
    }
    m_pMouse->Acquire();
    m_nMouseAcquired = 1;
    return true;
}

void EventTranslator::ReleaseDirectInput() {
    // The device is given up before it is released, and the DirectInput object goes last. Nulling
    // the pointers makes a second call harmless.
    if (m_pMouse != nullptr) {
        m_pMouse->Unacquire();
        m_nMouseAcquired = 0;
        m_pMouse->Release();
        m_pMouse = nullptr;
    }
    if (m_pDirectInput != nullptr) {
        m_pDirectInput->Release();
        m_pDirectInput = nullptr;
    }
}

int EventTranslator::PollMouse() {
    if (m_pMouse == nullptr) {
        return 1;
    }
    plat::DIMOUSESTATE2 state{};
    if (plat::FAILED(m_pMouse->GetDeviceState(sizeof(state), &state))) {
        // Behind another window, or just back in front: nothing else changes this frame.
        plat::HRESULT hr = m_pMouse->Acquire();
        for (int nTry = 1; hr == plat::DIERR_INPUTLOST && nTry < kMaxAcquireTries; ++nTry) {
            hr = m_pMouse->Acquire();
        }
        return 1;
    }
    // Inversion covers horizontal movement and the wheel, but neither the vertical movement nor
    // the raw wheel.
    m_nMouseX = g_nMouseInvert != 0 ? Negated(state.lX) : state.lX;
    m_nWheel = g_nMouseInvert != 0 ? Negated(state.lZ) : state.lZ;
    m_nRawWheel = state.lZ;
    m_nMouseY = state.lY;
    m_nLeftButton = HeldValue(state.rgbButtons[0]);
    m_nRightButton = HeldValue(state.rgbButtons[1]);
    m_nMiddleButton = HeldValue(state.rgbButtons[2]);

    // The down handler runs on every poll while the button is held, the up handler only on the
    // poll that first finds it released.
    if (m_nLeftButton != 0) {
        OnLeftButtonDown();
    } else if (m_nPrevLeftButton != 0) {
        OnLeftButtonUp();
    }
    if (m_nRightButton != 0) {
        OnRightButtonDown();
    } else if (m_nPrevRightButton != 0) {
        OnRightButtonUp();
    }
    // Moving the mouse with Alt held zooms.
    if (m_nAltHeld != 0 && m_nRightButton == 0 && GetSettings().m_nAltZoom != 0) {
        // Replaces the real wheel value: 10 counts of vertical movement become 30, which
        // UpdateCamera turns into 30 / 240 = 0.125 of distance. The product is formed in 64 bits
        // and then limited to int32.
        m_nWheel = m_nRawWheel = Clamped(3 * static_cast<int64_t>(m_nMouseY));
    }
    if (state.lZ != 0 && g_pCursor != nullptr) {
        const float fX = g_pCursor->m_fX;
        const float fY = g_pCursor->m_fY;
        // The inspect preview is asked only if the drop list preview did not take the wheel. Once
        // either takes it, both wheel values become 0 so that the camera does not zoom as well.
        if (OnDropListPreviewWheel(fX, fY, state.lZ) || OnInspectPreviewWheel(fX, fY, state.lZ)) {
            m_nWheel = m_nRawWheel = 0;
        }
    }
    // Has to stay behind the button tests above, which compare against the previous poll.
    m_nPrevLeftButton = m_nLeftButton;
    m_nPrevRightButton = m_nRightButton;
    m_nPrevMiddleButton = m_nMiddleButton;
    return 1;
}

// Raises no events and stores no movement. Once all three buttons are up it clears the previous
// states, so the next PollMouse does not report a release for a press that ended during the wait.
// A failed read also returns false.
bool EventTranslator::PollMouseButtons() {
    if (m_pMouse == nullptr) {
        return false;
    }
    plat::DIMOUSESTATE2 state{};
    if (plat::FAILED(m_pMouse->GetDeviceState(sizeof(state), &state))) {
        m_pMouse->Acquire();
        return false;
    }
    if ((state.rgbButtons[0] & 0x80) != 0 || (state.rgbButtons[1] & 0x80) != 0 || (state.rgbButtons[2] & 0x80) != 0) {
        return true;
    }
    m_nPrevLeftButton = m_nPrevRightButton = m_nPrevMiddleButton = 0;
    return false;
}

void EventTranslator::OnMouse(uint32_t uMessage, uint32_t uKeyFlags, int32_t nX, int32_t nY) {
    m_uMouseKeyFlags = uKeyFlags;
    if (g_pCursor != nullptr) {
        g_pCursor->SetPositionRaw(nX, nY);
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->DispatchMouse(uMessage, uKeyFlags, nX, nY);
    }
}

void EventTranslator::OnLeftButtonDown() {
    if (g_pCursor == nullptr || g_pRenderDevice == nullptr || g_pCurrentScene == nullptr) {
        return;
    }
    const float fX = g_pCursor->m_fX;
    const float fY = g_pCursor->m_fY;
    const float fWidth = float(g_pRenderDevice->m_uRenderWidth);
    const float fHeight = float(g_pRenderDevice->m_uRenderHeight);
    // The bounds are exclusive: a cursor at exactly 0 or at the full width or height raises
    // nothing.
    if (fX > 0.0f && fX < fWidth && fY > 0.0f && fY < fHeight) {
        g_pCurrentScene->OnMouseEvent(kPolledLeftButtonEvent, m_uMouseKeyFlags, static_cast<int32_t>(fX),
                                      static_cast<int32_t>(fY));
    }
}

void EventTranslator::OnLeftButtonUp() {}

void EventTranslator::OnRightButtonDown() {
    if (g_pCursor == nullptr || g_pRenderDevice == nullptr || g_pCurrentScene == nullptr) {
        return;
    }
    const float fX = g_pCursor->m_fX;
    const float fY = g_pCursor->m_fY;
    // Each value is converted to float before subtracting, so a margin larger than the picture
    // gives a negative limit that no position passes, not an unsigned wrap. With a width of 800
    // and a margin of 200, x = 599 counts and x = 600 does not.
    const float fWidth = float(g_pRenderDevice->m_uRenderWidth) - float(g_pRenderDevice->m_nViewRightMargin);
    const float fHeight = float(g_pRenderDevice->m_uRenderHeight) - float(g_pRenderDevice->m_uViewportOffsetY);
    if (fX > 0.0f && fX < fWidth && fY > 0.0f && fY < fHeight) {
        g_pCurrentScene->OnMouseEvent(kPolledRightButtonEvent, m_uMouseKeyFlags, static_cast<int32_t>(fX),
                                      static_cast<int32_t>(fY));
    }
}

void EventTranslator::OnRightButtonUp() {
    m_nRightPressConsumed = 0;
}

void EventTranslator::OnKeyDown(int32_t nKey) {
    // The range test protects the array index. Without an object manager the key is not marked, so
    // a press is recorded only if it is also dispatched.
    if (nKey < 0 || nKey >= kVirtualKeyCount || m_anKeyPressed[nKey] != 0 || g_pObjectManager == nullptr) {
        return;
    }
    m_anKeyPressed[nKey] = 1;
    g_pObjectManager->DispatchKeyDown(nKey);
}

void EventTranslator::OnKeyUp(int32_t nKey) {
    if (nKey < 0 || nKey >= kVirtualKeyCount || m_anKeyPressed[nKey] == 0 || g_pObjectManager == nullptr) {
        return;
    }
    m_anKeyPressed[nKey] = 0;
    g_pObjectManager->DispatchKeyUp(nKey);
}

void EventTranslator::OnChar(int32_t nChar, uint32_t uFlags) {
    if (g_pObjectManager != nullptr) {
        // The mask undoes sign extension: a byte that arrives as -80 is passed on as 176.
        g_pObjectManager->DispatchChar(nChar & 0xFF, uFlags);
    }
}
