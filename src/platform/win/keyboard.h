// Virtual-key codes (Win32 values), the key message encoding and GetKeyState: the keyboard as the
// game's window procedure reads it.
#pragma once
#include "platform/win/message_queue.h"

#include <cstddef>
#include <cstdint>

namespace plat {

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;
constexpr int VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int VK_OEM_1 = 0xBA;    // ';:'
constexpr int VK_OEM_PLUS = 0xBB; // '=+'
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD; // '-_'
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF; // '/?'
constexpr int VK_OEM_3 = 0xC0; // '`~'
constexpr int VK_OEM_4 = 0xDB; // '[{'
constexpr int VK_OEM_5 = 0xDC; // '\|'
constexpr int VK_OEM_6 = 0xDD; // ']}'
constexpr int VK_OEM_7 = 0xDE; // quote

// Key message lParam: repeat count (bits 0-15), scan code (16-23), extended key (24), Alt held (29),
// key was down before (30, the auto-repeat bit), key being released (31).
constexpr uint32_t kKeyExtendedBit = 1u << 24;
constexpr uint32_t kKeyContextBit = 1u << 29;
constexpr uint32_t kKeyPreviousStateBit = 1u << 30;
constexpr uint32_t kKeyTransitionBit = 1u << 31;
LPARAM MakeKeyLParam(uint8_t byScanCode, bool bExtended, bool bAltHeld, bool bWasDown, bool bReleased);

// Win32's GetKeyState: the high bit (0x8000, a negative result) while the key is down, bit 0 toggled
// by each press (Caps Lock and friends). VK_SHIFT, VK_CONTROL and VK_MENU answer for either side.
// The state is that of the key messages dispatched so far.
int16_t GetKeyState(int nVirtKey);
// Records a key as down or up (key messages at dispatch, the back ends, tests).
void SetKeyDown(int nVirtKey, bool bDown);
// Every key up and untoggled (a fresh start, tests).
void ResetKeyState();
// Applies a key message to the state (what DispatchMessage does with WM_KEYDOWN .. WM_SYSKEYUP).
void TrackKeyMessage(uint32_t uMsg, WPARAM wParam, LPARAM lParam);

// The name of the active keyboard layout ("%08X" of the language and layout, "00000409" for a plain
// US layout); buffer of at least 9 bytes. The input back end may name another.
bool GetKeyboardLayoutNameA(char* szName);
void SetKeyboardLayoutName(const char* szName);
// The description of the active input method, code page 936, at most uCapacity - 1 bytes; its length.
// Empty when the platform does not tell it (SDL does not).
int GetInputMethodDescription(char* szOut, size_t uCapacity);
void SetInputMethodDescription(const char* szCp936);

} // namespace plat
