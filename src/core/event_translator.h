// EventTranslator: turns the window's keyboard, character and mouse messages into scene-graph events,
// polls the DirectInput mouse once per frame (held buttons become 513/516 events of the current scene,
// movement and wheel drive the camera) and owns the window's input method context.
#pragma once
#include <cstdint>

#include "platform/input/dinput.h"
#include "platform/input/ime_context.h"

constexpr int kVirtualKeyCount = 256;
// The polled button value while held.
constexpr int32_t kButtonHeld = 128;

// Polled button events raised for the current scene node.
constexpr uint32_t kPolledLeftButtonEvent = 513;
constexpr uint32_t kPolledRightButtonEvent = 516;

// Set by the application at start-up: mirrors horizontal mouse movement and the wheel.
extern int32_t g_nMouseInvert;

class EventTranslator {
public:
    // Every field 0 or null; publishes the instance as g_pEventTranslator.
    EventTranslator();
    // Releases DirectInput and the input context, then g_pEventTranslator becomes null.
    virtual ~EventTranslator();
    EventTranslator(const EventTranslator&) = delete;
    EventTranslator& operator=(const EventTranslator&) = delete;

    // DirectInput with the system mouse (eight buttons, non-exclusive foreground); false at the first
    // failing step.
    bool InitDirectInput(plat::HWND hWnd);
    void ReleaseDirectInput();
    // One mouse poll: movement, wheel, buttons and their events. Always 1.
    int PollMouse();
    // While waiting for the buttons to be released: true while any of the first three is held.
    bool PollMouseButtons();
    // Mouse orbit, tilt and zoom of the camera, or the running timed motion. Always 1.
    int UpdateCamera();

    // Window mouse messages 512, 514, 517 with render-pixel coordinates.
    void OnMouse(uint32_t uMessage, uint32_t uKeyFlags, int32_t nX, int32_t nY);
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    // Auto-repeats reach the scenes once per press; a release without a press reaches nothing.
    void OnKeyDown(int32_t nKey);
    void OnKeyUp(int32_t nKey);
    // One byte per call; double-byte characters come as two calls.
    void OnChar(int32_t nChar, uint32_t uFlags);

    // The window's own input context (always 1) and its release, which gives the window back the
    // context it had before.
    int InitIme();
    void ReleaseIme();
    bool IsImeOpen();
    bool IsImeNativeMode();
    // Only while the input method is open: native or Katakana conversion becomes alphanumeric.
    void SetImeAlphanumeric();
    // Native conversion, keeping the sentence mode; the open state is left as it is.
    void SetImeNative();
    // The window procedure's composition hook (end of a composition, compositions without a result).
    void OnImeComposition(uintptr_t wParam, intptr_t lParam);

    plat::IDirectInput8A* m_pDirectInput = nullptr;
    plat::IDirectInputDevice8A* m_pMouse = nullptr;
    int32_t m_nMouseX = 0;
    int32_t m_nMouseY = 0;
    int32_t m_nWheel = 0;
    int32_t m_nRawWheel = 0;
    int32_t m_nLeftButton = 0;
    int32_t m_nRightButton = 0;
    int32_t m_nMiddleButton = 0;
    int32_t m_nPrevLeftButton = 0;
    int32_t m_nPrevRightButton = 0;
    int32_t m_nPrevMiddleButton = 0;
    int32_t m_anKeyPressed[kVirtualKeyCount] = {};
    int32_t m_nAltHeld = 0;
    int32_t m_nCtrlHeld = 0;
    int32_t m_nShiftHeld = 0;
    // Set by features that act on a right press; cleared by the right-button release.
    int32_t m_nRightPressConsumed = 0;
    plat::HWND m_hWnd = nullptr;
    int32_t m_nMouseAcquired = 0;
    uint32_t m_uMouseKeyFlags = 0;
    plat::HIMC m_hPrevImeContext = nullptr;
    bool m_bImeContextOwned = false;
    // The conversion mode last asked for (0 alphanumeric, 1 native), whether or not a context took it.
    int32_t m_nImeMode = 0;
};

extern EventTranslator* g_pEventTranslator;
