// SDL events to Win32 window messages: keys with virtual-key codes and the lParam bits, the system
// keys of Alt and F10, mouse buttons, double clicks and the wheel with key flags and client
// coordinates, and the window's activation, size and close; then the input feed gets the event.
#include "platform/input/input_sdl.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "platform/win/window_backend.h"
#include "platform/win/window_extra.h"
#include "platform/win/window_sdl.h"

#include <SDL.h>

namespace plat {
namespace {

// Ties a physical key position to a virtual key. bExtended ends up as the extended-key bit of the
// message's lParam, which is how a receiver tells apart two keys that share a code.
struct ScancodeKey {
    SDL_Scancode eScancode;
    int nKey;
    bool bExtended;
};

// SdlKeyToVirtualKey searches these rows last. Letters, top-row digits, F1 to F12 and keypad 1 to
// 9 are computed from scancode ranges and so have no row. Keypad 0 needs one because SDL numbers
// it after keypad 9. Return and keypad Enter both give VK_RETURN and differ in the extended flag,
// as do the left and right Ctrl and Alt keys; the two Shift rows yield the same result.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, false},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, false},
    {SDL_SCANCODE_TAB, VK_TAB, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, false},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, false},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, false},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, false},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, false},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, false},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, false},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
    {SDL_SCANCODE_INSERT, VK_INSERT, true},
    {SDL_SCANCODE_HOME, VK_HOME, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, true},
    {SDL_SCANCODE_END, VK_END, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, true},
    {SDL_SCANCODE_UP, VK_UP, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, false},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, false},
    {SDL_SCANCODE_APPLICATION, VK_APPS, true},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, false},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_LALT, VK_MENU, false},
    {SDL_SCANCODE_LGUI, VK_LWIN, true},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_RALT, VK_MENU, true},
    {SDL_SCANCODE_RGUI, VK_RWIN, true},
};

// Mouse buttons held, as the button events told them.
uint32_t g_uButtonFlags = 0;
// The last pointer position in client coordinates, for the wheel's screen position.
int g_nPointerX = 0;
// Motion and button events write this pair and the wheel reads it. There is one pair for all
// windows, not one per window.
int g_nPointerY = 0;

// Launcher and dialog windows: their mouse input is routed when taken from the queue.
bool IsSurfaceWindow(HWND hWnd) {
    // A handle without a state counts as an ordinary window, so its input takes the plain
    // PostMessage path.
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->bSurface;
}

// Goes from SDL's numeric id to the SDL window and from there to the handle. An id that SDL no
// longer knows gives null, and PostSdlEventMessages then posts nothing for the event.
HWND WindowOfId(uint32_t uWindowId) {
    SDL_Window* pWindow = SDL_GetWindowFromID(uWindowId);
    return pWindow != nullptr ? FindWindowByNative(pWindow) : nullptr;
}

// Combines the tracked buttons with SDL's modifier state at the time of the call. With the left
// button and Shift held the result is MK_LBUTTON | MK_SHIFT, 0x0001 | 0x0004 = 0x0005. PostButton
// has to update g_uButtonFlags before it calls this.
WPARAM MouseKeyFlags() {
    SDL_Keymod eMods = SDL_GetModState();
    uint32_t u = g_uButtonFlags;
    u |= (eMods & KMOD_SHIFT) != 0 ? MK_SHIFT : 0u;
    u |= (eMods & KMOD_CTRL) != 0 ? MK_CONTROL : 0u;
    return u;
}

void PostKey(HWND hWnd, const SDL_KeyboardEvent& rKey) {
    if (IsSurfaceWindow(hWnd)) {
        // A disabled window (the owner of an open dialog) takes no keys.
        hWnd = KeyTargetOf(hWnd);
        if (hWnd == nullptr) {
            return;
        }
    }
    bool bExtended = false;
    const int nKey = SdlKeyToVirtualKey(rKey.keysym.sym, rKey.keysym.scancode, &bExtended);
    // A key without a virtual key posts no message, but PostSdlEventMessages still hands its event
    // to the input feed.
    if (nKey == 0) {
        return;
    }
    const bool bDown = rKey.type == SDL_KEYDOWN;
    // The press of Alt itself counts as Alt held, whether or not the event's modifiers include it
    // yet. Its release gets no such help here; the separate VK_MENU test in bSystem keeps that
    // release a WM_SYSKEYUP.
    const bool bAlt = (rKey.keysym.mod & KMOD_ALT) != 0 || (nKey == VK_MENU && bDown);
    const bool bCtrl = (rKey.keysym.mod & KMOD_CTRL) != 0;
    // Alt (without Ctrl, which makes AltGr) and F10 make system keys, as on Windows.
    const bool bSystem = nKey == VK_F10 || (bAlt && !bCtrl) || (nKey == VK_MENU && !bCtrl);
    uint32_t uMsg = bDown ? (bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSystem ? WM_SYSKEYUP : WM_KEYUP);
    // The previous-state bit: clear on a first press, set on auto-repeat, and set on each release,
    // since a key must be down before it can go up.
    const bool bWasDown = bDown ? rKey.repeat != 0 : true;
    PostMessage(hWnd, uMsg, static_cast<WPARAM>(nKey), MakeKeyLParam(0, bExtended, bAlt, bWasDown, !bDown));
}

// Picks the message set for the button, updates the shared button and pointer state, then posts.
// An even click count turns a press into a double click, so four quick presses give down, double,
// down, double; releases ignore the count.
void PostButton(HWND hWnd, const SDL_MouseButtonEvent& rButton) {
    struct ButtonMessages {
        uint32_t uFlag;
        uint32_t uDown;
        uint32_t uUp;
        uint32_t uDouble;
    };
    ButtonMessages messages{};
    switch (rButton.button) {
    case SDL_BUTTON_LEFT:
        messages = {MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        break;
    case SDL_BUTTON_RIGHT:
        messages = {MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
        break;
    case SDL_BUTTON_MIDDLE:
        messages = {MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
        break;
    // Other buttons, such as the side buttons, leave before the flags and the pointer position are
    // touched.
    default:
        return;
    }
    const bool bDown = rButton.type == SDL_MOUSEBUTTONDOWN;
    // Done before MouseKeyFlags is called, so a press message includes its own button and a
    // release message no longer does, as in Win32. With right held (0x0002), pressing left gives
    // 0x0003 and releasing it gives 0x0002 again.
    g_uButtonFlags = bDown ? (g_uButtonFlags | messages.uFlag) : (g_uButtonFlags & ~messages.uFlag);
    g_nPointerX = rButton.x;
    g_nPointerY = rButton.y;
    // The class asks for double clicks: every second click of a run comes as one.
    uint32_t uMsg = !bDown ? messages.uUp : (rButton.clicks % 2 == 0 ? messages.uDouble : messages.uDown);
    // Surface windows get the raw record in place of the posted message, never both; otherwise one
    // click would count twice.
    if (IsSurfaceWindow(hWnd)) {
        PostRawMouseInput(hWnd, uMsg, static_cast<uint32_t>(MouseKeyFlags()), rButton.x, rButton.y, 0);
        return;
    }
    // MAKELPARAM keeps 16 bits of each coordinate. A drag that leaves the window on the left can
    // give x = -5, stored as 0xFFFB, so the receiver has to read the halves as signed values.
    PostMessage(hWnd, uMsg, MouseKeyFlags(), MAKELPARAM(rButton.x, rButton.y));
}

// Mostly passes state changes to the Note functions, which keep the window record in step with
// what the window manager did. Event kinds without a case post nothing.
void PostWindowEvent(HWND hWnd, const SDL_WindowEvent& rWindow) {
    switch (rWindow.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        NoteWindowActivated(hWnd, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        NoteWindowActivated(hWnd, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        NoteWindowMinimised(hWnd, true);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // The flag is set before NoteWindowMinimised runs, so code reached from there already sees
        // the new state. A missing state skips the flag but not the call.
        if (WindowState* pState = FindWindowState(hWnd)) {
            pState->bMaximised = true;
        }
        NoteWindowMinimised(hWnd, false);
        break;
    // SDL sends this when a window returns to its normal size and position, so both the maximised
    // and the minimised state are cleared.
    case SDL_WINDOWEVENT_RESTORED:
        if (WindowState* pState = FindWindowState(hWnd)) {
            pState->bMaximised = false;
        }
        NoteWindowMinimised(hWnd, false);
        break;
    // data1 and data2 are the new width and height. SDL sends this event for size changes made by
    // the program as well as by the user. The RESIZED event that can follow it has no case here,
    // so one change is not noted twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        NoteWindowResized(hWnd, rWindow.data1, rWindow.data2);
        break;
    case SDL_WINDOWEVENT_MOVED:
        NoteWindowMoved(hWnd, rWindow.data1, rWindow.data2);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        NoteWindowShown(hWnd, true);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        NoteWindowShown(hWnd, false);
        break;
    // Posts a request and destroys nothing here; the window's own message handling decides what
    // closing means.
    case SDL_WINDOWEVENT_CLOSE:
        PostMessage(hWnd, WM_CLOSE, 0, 0);
        break;
    // Told to surface windows alone, as a raw record with no position. Ordinary windows get no
    // message when the pointer leaves.
    case SDL_WINDOWEVENT_LEAVE:
        if (IsSurfaceWindow(hWnd)) {
            PostRawMouseInput(hWnd, kRawMouseLeave, 0, 0, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_HIT_TEST:
        // The window manager moves the window: the press in its drag area is told as Win32 tells it.
        NoteSystemDragStarted(hWnd);
        break;
    default:
        break;
    }
}

// The window an event belongs to: its own window id, or the window with the keyboard focus.
HWND TargetWindow(const SDL_Event& rEvent) {
    // SDL_Event is a union, so the type decides which member may be read. A new event type with
    // its own window id needs a case here, or it goes to the foreground window.
    switch (rEvent.type) {
    case SDL_WINDOWEVENT:
        return WindowOfId(rEvent.window.windowID);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return WindowOfId(rEvent.key.windowID);
    case SDL_MOUSEMOTION:
        return WindowOfId(rEvent.motion.windowID);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return WindowOfId(rEvent.button.windowID);
    case SDL_MOUSEWHEEL:
        return WindowOfId(rEvent.wheel.windowID);
    // The text events post no window message. They are resolved here so that FeedSdlInputEvent
    // receives the window they were typed into.
    case SDL_TEXTEDITING:
        return WindowOfId(rEvent.edit.windowID);
    case SDL_TEXTEDITING_EXT:
        return WindowOfId(rEvent.editExt.windowID);
    case SDL_TEXTINPUT:
        return WindowOfId(rEvent.text.windowID);
    // Events without a case end here, among them SDL_KEYMAPCHANGED, which carries no window id.
    default:
        return GetForegroundWindow();
    }
}

} // namespace

// Tries the layout's symbol first and the key's position after that, so the order of the branches
// matters. The result is 0 when nothing matches.
int SdlKeyToVirtualKey(int32_t nSdlKeycode, int nSdlScancode, bool* pbExtended) {
    bool bExtended = false;
    int nKey = 0;
    // SDL's letter keycodes are lower-case ASCII and the virtual keys are upper-case ASCII. On a
    // French layout the key at the Q position reports 'a', so 97 - 97 + 65 gives 'A'.
    if (nSdlKeycode >= 'a' && nSdlKeycode <= 'z') {
        nKey = nSdlKeycode - 'a' + 'A';
    } else if (nSdlKeycode >= '0' && nSdlKeycode <= '9' && nSdlScancode >= SDL_SCANCODE_1 &&
               nSdlScancode <= SDL_SCANCODE_0) {
        // The scancode range limits this to the top row; digit characters and digit virtual keys
        // have the same values.
        nKey = nSdlKeycode;
    } else if (nSdlScancode >= SDL_SCANCODE_A && nSdlScancode <= SDL_SCANCODE_Z) {
        // Reached when the layout gives no Latin letter, as on a Cyrillic one. The key at the C
        // position is 2 past A and becomes 'C', so letter shortcuts keep working.
        nKey = 'A' + (nSdlScancode - SDL_SCANCODE_A);
    } else if (nSdlScancode >= SDL_SCANCODE_1 && nSdlScancode <= SDL_SCANCODE_9) {
        // For layouts whose unshifted top row gives symbols, such as '&' on the French 1 key. SDL
        // numbers 0 after 9, hence the separate test for it below.
        nKey = '1' + (nSdlScancode - SDL_SCANCODE_1);
    } else if (nSdlScancode == SDL_SCANCODE_0) {
        nKey = '0';
    } else if (nSdlScancode >= SDL_SCANCODE_F1 && nSdlScancode <= SDL_SCANCODE_F12) {
        // F5 lies 4 past F1 and gives VK_F1 + 4, which is VK_F5. F13 and above match neither this
        // range nor the table and return 0.
        nKey = VK_F1 + (nSdlScancode - SDL_SCANCODE_F1);
    } else if (nSdlScancode >= SDL_SCANCODE_KP_1 && nSdlScancode <= SDL_SCANCODE_KP_9) {
        // Keypad 7 lies 6 past keypad 1: VK_NUMPAD0 + 1 + 6 is VK_NUMPAD7. Num Lock plays no part
        // in the choice.
        nKey = VK_NUMPAD0 + 1 + (nSdlScancode - SDL_SCANCODE_KP_1);
    } else {
        for (const ScancodeKey& r : kScancodeKeys) {
            if (r.eScancode == nSdlScancode) {
                nKey = r.nKey;
                bExtended = r.bExtended;
                break;
            }
        }
    }
    // Callers that don't need the flag may pass null. Otherwise it is written even when the key is
    // unknown, and is then false.
    if (pbExtended != nullptr) {
        *pbExtended = bExtended;
    }
    return nKey;
}

void PostSdlEventMessages(const SDL_Event& rEvent) {
    HWND hWnd = TargetWindow(rEvent);
    if (hWnd != nullptr) {
        switch (rEvent.type) {
        case SDL_WINDOWEVENT:
            PostWindowEvent(hWnd, rEvent.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            PostKey(hWnd, rEvent.key);
            break;
        case SDL_MOUSEMOTION:
            // Stored before the two window kinds part ways, so a later wheel event finds the
            // position for either kind.
            g_nPointerX = rEvent.motion.x;
            g_nPointerY = rEvent.motion.y;
            if (IsSurfaceWindow(hWnd)) {
                PostRawMouseInput(hWnd, WM_MOUSEMOVE, static_cast<uint32_t>(MouseKeyFlags()), rEvent.motion.x,
                                  rEvent.motion.y, 0);
                break;
            }
            // Posted ahead of the move so that the window picks its cursor first, the order Win32
            // uses. The low word 1 is the hit-test code for the client area and the high word
            // names the mouse message behind it.
            PostMessage(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(1, WM_MOUSEMOVE));
            PostMessage(hWnd, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(rEvent.motion.x, rEvent.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            PostButton(hWnd, rEvent.button);
            break;
        case SDL_MOUSEWHEEL: {
            // With natural scrolling SDL marks the direction as flipped, and negating y undoes
            // that: a flipped y of 2 becomes -2 notches. Purely horizontal scrolling leaves 0 and
            // posts nothing.
            int nNotches = rEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -rEvent.wheel.y : rEvent.wheel.y;
            WindowState* pState = FindWindowState(hWnd);
            // Win32 gives the wheel position in screen coordinates, unlike the other mouse
            // messages. A pointer at (10, 20) in a window at (300, 200) gives (310, 220). The
            // surface path below passes client coordinates instead.
            int nScreenX = g_nPointerX + (pState != nullptr ? pState->nX : 0);
            int nScreenY = g_nPointerY + (pState != nullptr ? pState->nY : 0);
            if (nNotches != 0 && IsSurfaceWindow(hWnd)) {
                PostRawMouseInput(hWnd, WM_MOUSEWHEEL, static_cast<uint32_t>(MouseKeyFlags()), g_nPointerX, g_nPointerY,
                                  nNotches * kWheelNotchDelta);
            } else if (nNotches != 0) {
                PostMessage(hWnd, WM_MOUSEWHEEL,
                            MAKEWPARAM(static_cast<int>(MouseKeyFlags()), nNotches * kWheelNotchDelta),
                            MAKELPARAM(nScreenX, nScreenY));
            }
            break;
        }
        case SDL_KEYMAPCHANGED:
            PostMessage(hWnd, WM_INPUTLANGCHANGE, 0, 0);
            break;
        default:
            break;
        }
    }
    // Runs for each event, also when no window was found or no message was posted, so hWnd can be
    // null here.
    FeedSdlInputEvent(hWnd, rEvent);
}

} // namespace plat
