// The key state table behind GetKeyState, kept from the key messages as they are dispatched.
#include "platform/win/keyboard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>

namespace plat {
namespace {

// Keeps one down flag and one toggle flag for each of 256 virtual keys, and separately the layout
// name and input-method description. Key messages pass through TrackKeyMessage, which picks the
// sided code for modifiers, into SetKeyDown; GetKeyState reads the result. The two strings are
// guarded by g_layoutMutex, while the key table takes no lock.
struct KeyTable {
    std::array<bool, 256> abDown{};
    std::array<bool, 256> abToggled{};
};

KeyTable& Keys() {
    static KeyTable s_keys;
    return s_keys;
}

std::mutex g_layoutMutex;
std::string g_strLayoutName = "00000409";
std::string g_strImeDescription;

bool IsDown(int nVirtKey) {
    return nVirtKey >= 0 && nVirtKey < 256 && Keys().abDown[static_cast<size_t>(nVirtKey)];
}

} // namespace

LPARAM MakeKeyLParam(uint8_t byScanCode, bool bExtended, bool bAltHeld, bool bWasDown, bool bReleased) {
    // The repeat count is fixed at 1: a first press of scan code 0x1E without flags gives
    // 0x001E0001.
    uint32_t u = 1u | (static_cast<uint32_t>(byScanCode) << 16);
    u |= bExtended ? kKeyExtendedBit : 0u;
    u |= bAltHeld ? kKeyContextBit : 0u;
    u |= bWasDown ? kKeyPreviousStateBit : 0u;
    u |= bReleased ? kKeyTransitionBit : 0u;
    // Passing through int32_t keeps bit 31 as the sign, so a release yields a negative value even
    // where LPARAM is wider than 32 bits.
    return static_cast<LPARAM>(static_cast<int32_t>(u));
}

int16_t GetKeyState(int nVirtKey) {
    bool bDown = IsDown(nVirtKey);
    switch (nVirtKey) {
    case VK_SHIFT:
        // TrackKeyMessage stores modifiers under their sided codes, so the generic entry alone
        // would miss them.
        bDown = bDown || IsDown(VK_LSHIFT) || IsDown(VK_RSHIFT);
        break;
    case VK_CONTROL:
        bDown = bDown || IsDown(VK_LCONTROL) || IsDown(VK_RCONTROL);
        break;
    case VK_MENU:
        bDown = bDown || IsDown(VK_LMENU) || IsDown(VK_RMENU);
        break;
    default:
        break;
    }
    bool bToggled = nVirtKey >= 0 && nVirtKey < 256 && Keys().abToggled[static_cast<size_t>(nVirtKey)];
    // The narrowing makes a held key negative: 0x8000 becomes -32768, and 0x8001, held and
    // toggled, -32767.
    return static_cast<int16_t>((bDown ? 0x8000 : 0) | (bToggled ? 1 : 0));
}

void SetKeyDown(int nVirtKey, bool bDown) {
    if (nVirtKey < 0 || nVirtKey >= 256) {
        return;
    }
    KeyTable& rKeys = Keys();
    auto u = static_cast<size_t>(nVirtKey);
    // Only the change from up to down flips the toggle, so auto-repeat while a key is held leaves
    // it alone.
    if (bDown && !rKeys.abDown[u]) {
        rKeys.abToggled[u] = !rKeys.abToggled[u];
    }
    rKeys.abDown[u] = bDown;
}

void ResetKeyState() {
    Keys() = KeyTable{};
}

void TrackKeyMessage(uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_KEYDOWN && uMsg != WM_KEYUP && uMsg != WM_SYSKEYDOWN && uMsg != WM_SYSKEYUP) {
        return;
    }
    const bool bDown = uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN;
    const int nKey = static_cast<int>(wParam & 0xFF);
    const bool bExtended = (static_cast<uint32_t>(lParam) & kKeyExtendedBit) != 0;
    // The generic modifier codes carry their side in the extended bit (right Ctrl and right Alt).
    switch (nKey) {
    case VK_SHIFT:
        SetKeyDown(VK_LSHIFT, bDown);
        break;
    case VK_CONTROL:
        SetKeyDown(bExtended ? VK_RCONTROL : VK_LCONTROL, bDown);
        break;
    case VK_MENU:
        SetKeyDown(bExtended ? VK_RMENU : VK_LMENU, bDown);
        break;
    default:
        SetKeyDown(nKey, bDown);
        break;
    }
}

bool GetKeyboardLayoutNameA(char* szName) {
    if (szName == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    // The copy has no length check against the buffer; it is 9 bytes because the stored name is
    // kept at exactly 8 characters.
    std::memcpy(szName, g_strLayoutName.c_str(), g_strLayoutName.size() + 1);
    return true;
}

void SetKeyboardLayoutName(const char* szName) {
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    std::string str = szName != nullptr ? szName : "";
    g_strLayoutName = str.size() == 8 ? str : std::string("00000409");
}

int GetInputMethodDescription(char* szOut, size_t uCapacity) {
    if (szOut == nullptr || uCapacity == 0) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    // One byte is reserved for the terminator, so a capacity of 1 gives an empty string and length
    // 0.
    const size_t uLength = std::min(g_strImeDescription.size(), uCapacity - 1);
    std::memcpy(szOut, g_strImeDescription.data(), uLength);
    szOut[uLength] = '\0';
    return static_cast<int>(uLength);
}

void SetInputMethodDescription(const char* szCp936) {
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    g_strImeDescription = szCp936 != nullptr ? szCp936 : "";
}

} // namespace plat
