// The SDL window back end on SDL's offscreen video driver: a real (hidden) SDL window, and SDL events
// turned into window messages with the Win32 encodings: virtual keys and the key lParam bits, system
// keys, control characters, mouse buttons, double clicks, the wheel, activation, size and close.
#include "platform/input/input_feed.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "platform/win/window_sdl.h"
#include "platform/win/window_title.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace plat;

// Hands each message to the default procedure. The tests here check what lands in the queue, so
// the class needs no behaviour of its own.
LRESULT PlainProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it has to be set before the
        // back end is selected. The last argument, 1, replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!SelectWindowBackend(WindowBackendKind::Sdl)) {
            // The skip returns from SetUp and the test body is not run, but gtest still calls
            // TearDown, which therefore also has to work without a window or a registered class.
            GTEST_SKIP() << "SDL's offscreen video driver is not available";
        }
        WindowClass windowClass;
        windowClass.szClassName = "SdlTest";
        windowClass.pfnWndProc = PlainProc;
        windowClass.nIconId = 107;
        ASSERT_TRUE(RegisterClass(windowClass));
        m_hWnd = CreateWindow("SdlTest", "Q.E.L", WS_CAPTION, 0, 0, 320, 240);
        ASSERT_NE(m_hWnd, nullptr);
        m_pWindow = GetSdlWindow(m_hWnd);
        ASSERT_NE(m_pWindow, nullptr);
        // SDL events name their window by this number, not by pointer. The events built below
        // carry it so that the back end can find m_hWnd.
        m_uWindowId = SDL_GetWindowID(m_pWindow);
        ResetInputFeed();
        // Throws away what creating the window has queued, so that each test starts from an empty
        // queue.
        Drain();
    }
    // The tests leave m_hWnd to the back end's shutdown, which comes before its class is
    // unregistered. Queue, key state and input feed belong to no single window, so they are
    // cleared for the next test.
    void TearDown() override {
        ShutdownWindowBackend();
        UnregisterClass("SdlTest");
        ResetMessageQueue();
        ResetKeyState();
        ResetInputFeed();
    }
    void Drain() {
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // The messages one event posts (besides WM_SETCURSOR).
    std::vector<MSG> Translate(const SDL_Event& rEvent) {
        // Starts from an empty queue so that the result belongs to this event alone. The tests
        // compare exact counts, and a leftover message would shift v[0].
        ResetMessageQueue();
        PostSdlEventMessages(rEvent);
        std::vector<MSG> v;
        MSG msg{};
        // Only the queue's own messages: a PeekMessage would also pump SDL's real events.
        while (PeekQueued(&msg)) {
            if (msg.message != WM_SETCURSOR) {
                v.push_back(msg);
            }
        }
        return v;
    }
    bool PeekQueued(MSG* pMsg) {
        // The SDL pump adds nothing here: the offscreen driver makes no input events of its own.
        return PeekMessage(pMsg, nullptr, 0, 0, PM_REMOVE);
    }
    // Builds a keyboard event for the fixture's window. The pressed state follows from uType,
    // while scancode (position) and keysym (layout) are given separately because the translation
    // uses both. wMod is the modifier state that goes with the event: KMOD_LALT when Alt goes
    // down, 0 when it is released.
    SDL_Event Key(uint32_t uType, SDL_Scancode eScancode, SDL_Keycode nSym, uint16_t wMod, bool bRepeat) {
        SDL_Event event{};
        event.type = uType;
        event.key.windowID = m_uWindowId;
        event.key.state = uType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = bRepeat ? 1 : 0;
        event.key.keysym.scancode = eScancode;
        event.key.keysym.sym = nSym;
        event.key.keysym.mod = wMod;
        return event;
    }

    HWND m_hWnd = nullptr;
    SDL_Window* m_pWindow = nullptr;
    // SDL's window numbers start above 0, so 0 means that no window was made.
    uint32_t m_uWindowId = 0;
};

TEST_F(SdlWindowTest, TheWindowIsARealSdlWindowWithItsTitle) {
    EXPECT_STREQ(SDL_GetWindowTitle(m_pWindow), "Q.E.L");
    // The style passed in SetUp has no WS_VISIBLE, so the window starts hidden and the flag goes
    // only with the ShowWindow call below.
    EXPECT_NE(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_HIDDEN, 0u);
    SetWindowTitleUtf8(m_hWnd, "\xE4\xB8\xAD");
    EXPECT_STREQ(SDL_GetWindowTitle(m_pWindow), "\xE4\xB8\xAD") << "titles reach the SDL window";
    ShowWindow(m_hWnd, SW_SHOW);
    EXPECT_EQ(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_HIDDEN, 0u);
}

// One row of the key table: the SDL event to build (uType to bRepeat) and the window message
// expected from it (uMsg, nKey, uBits). szName becomes part of the test's name.
struct KeyCase {
    const char* szName;
    uint32_t uType;
    SDL_Scancode eScancode;
    SDL_Keycode nSym;
    uint16_t wMod;
    bool bRepeat;
    uint32_t uMsg;
    int nKey;
    uint32_t uBits; // the lParam bits 24 .. 31 expected set
};

// Uses WithParamInterface because SdlWindowTest already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class SdlKeys : public SdlWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeys, BecomeKeyMessagesWithTheirLParamBits) {
    const KeyCase& r = GetParam();
    std::vector<MSG> v = Translate(Key(r.uType, r.eScancode, r.nSym, r.wMod, r.bRepeat));
    // At least one, not exactly one: a key such as Return adds a WM_CHAR behind its key message.
    // The key message comes first, so v[0] is the one to check.
    ASSERT_GE(v.size(), 1u);
    EXPECT_EQ(v[0].message, r.uMsg);
    EXPECT_EQ(v[0].wParam, static_cast<WPARAM>(r.nKey));
    // The mask keeps bits 24 to 31 and leaves out the scan code in bits 16 to 23, which this table
    // does not check. A release of A expects previous state and transition, bits 30 and 31, so
    // 0xC0000000.
    EXPECT_EQ(static_cast<uint32_t>(v[0].lParam) & 0xFF000000u, r.uBits);
    EXPECT_EQ(static_cast<uint32_t>(v[0].lParam) & 0xFFFFu, 1u) << "repeat count 1";
}

constexpr uint32_t kExt = kKeyExtendedBit;
constexpr uint32_t kAlt = kKeyContextBit;
constexpr uint32_t kWas = kKeyPreviousStateBit;
constexpr uint32_t kUp = kKeyTransitionBit;

// F10 is a system key even without Alt, so its row has no context bit. Ctrl held together with Alt
// turns the message back into a plain WM_KEYDOWN, yet the context bit stays set. When Alt itself
// is released wMod is already 0, so only kWas and kUp remain. The names must be unique and
// alphanumeric, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlKeys,
    testing::Values(
        KeyCase{"Letter", SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, false, WM_KEYDOWN, 'A', 0},
        KeyCase{"Repeat", SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, true, WM_KEYDOWN, 'A', kWas},
        KeyCase{"Release", SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, 0, false, WM_KEYUP, 'A', kWas | kUp},
        KeyCase{"Digit", SDL_KEYDOWN, SDL_SCANCODE_7, SDLK_7, 0, false, WM_KEYDOWN, '7', 0},
        KeyCase{"F10IsASystemKey", SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10, 0, false, WM_SYSKEYDOWN, VK_F10, 0},
        KeyCase{"AltItself", SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, false, WM_SYSKEYDOWN, VK_MENU, kAlt},
        KeyCase{"AltRelease", SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, 0, false, WM_SYSKEYUP, VK_MENU, kWas | kUp},
        KeyCase{"AltLetter", SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, KMOD_LALT, false, WM_SYSKEYDOWN, 'X', kAlt},
        KeyCase{"AltGrLetterIsNoSystemKey", SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LCTRL, false,
                WM_KEYDOWN, 'X', kAlt},
        KeyCase{"RightCtrlIsExtended", SDL_KEYDOWN, SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, false, WM_KEYDOWN,
                VK_CONTROL, kExt},
        KeyCase{"KeypadEnter", SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, false, WM_KEYDOWN, VK_RETURN,
                kExt},
        KeyCase{"Pause", SDL_KEYDOWN, SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0, false, WM_KEYDOWN, VK_PAUSE, 0},
        KeyCase{"Equals", SDL_KEYDOWN, SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0, false, WM_KEYDOWN, VK_OEM_PLUS, 0},
        KeyCase{"Quote", SDL_KEYDOWN, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, false, WM_KEYDOWN, VK_OEM_7, 0}),
    [](const testing::TestParamInfo<KeyCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(SdlWindowTest, KeysThatTypeAControlCharacterAlsoPostItsWmChar) {
    std::vector<MSG> v = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, false));
    // Stops the test here if the count is wrong, since v[1] is read below. The order matters too:
    // the key message comes before its character, 13 for carriage return.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].message, WM_KEYDOWN);
    EXPECT_EQ(v[1].message, WM_CHAR);
    EXPECT_EQ(v[1].wParam, 13u);
}

TEST_F(SdlWindowTest, TypedTextArrivesAsCodePage936Bytes) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = m_uWindowId;
    // The text field is a fixed array inside the event, so the copy is bounded by its size.
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", "a\xE4\xB8\xAD");
    std::vector<MSG> v = Translate(event);
    // Four UTF-8 bytes go in and three messages come out: one for 'a' and two for the three-byte
    // character, which takes two bytes in code page 936. The lead byte 0xD6 must come before the
    // trail byte 0xD0.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(v[1].wParam, 0xD6u);
    EXPECT_EQ(v[2].wParam, 0xD0u);
    for (const MSG& r : v) {
        EXPECT_EQ(r.message, WM_CHAR);
        EXPECT_EQ(r.hwnd, m_hWnd);
    }
}

TEST_F(SdlWindowTest, MouseButtonsDoubleClicksAndTheWheel) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = m_uWindowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = 30;
    // A negative coordinate checks that the lParam halves are signed. Read as unsigned, -4 would
    // come back as 65532.
    event.button.y = -4;
    std::vector<MSG> v = Translate(event);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(v[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(v[0].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(v[0].lParam), -4);
    // The same event is reused with only the click count changed. The second click gives
    // WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in addition to a button of another kind.
    event.button.clicks = 2;
    v = Translate(event);
    EXPECT_EQ(v.at(0).message, WM_LBUTTONDBLCLK);
    event.type = SDL_MOUSEBUTTONUP;
    // The click count is still 2 here, but a release has no double-click form and gives
    // WM_LBUTTONUP.
    v = Translate(event);
    EXPECT_EQ(v.at(0).message, WM_LBUTTONUP);
    EXPECT_EQ(v[0].wParam & MK_LBUTTON, 0u) << "the flags after the release";
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_MIDDLE;
    event.button.clicks = 1;
    EXPECT_EQ(Translate(event).at(0).message, WM_MBUTTONDOWN);
    event.button.button = SDL_BUTTON_RIGHT;
    EXPECT_EQ(Translate(event).at(0).message, WM_RBUTTONDOWN);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = m_uWindowId;
    // Each wheel step counts 120, so -2 becomes -240.
    wheel.wheel.y = -2;
    v = Translate(wheel);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(v[0].wParam), -240);
    // With the flipped direction SDL reports the opposite sign, so the translation turns it back:
    // the same -2 now gives 240.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Translate(wheel).at(0).wParam), 240);
}

TEST_F(SdlWindowTest, MotionBecomesAMoveInClientCoordinates) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = m_uWindowId;
    event.motion.x = 111;
    event.motion.y = 222;
    std::vector<MSG> v = Translate(event);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, WM_MOUSEMOVE);
    // x sits in the low half and y in the high half: 111 and 222 make 0x00DE006F.
    EXPECT_EQ(v[0].lParam, MAKELPARAM(111, 222));
}

TEST_F(SdlWindowTest, WindowEventsActivateResizeAndClose) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_uWindowId;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    std::vector<MSG> v = Translate(event);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, WM_ACTIVATE);
    EXPECT_EQ(v[0].wParam, WA_ACTIVE);
    // Translate takes messages out of the queue without dispatching them. The foreground window,
    // the client size and the minimised state checked in this test must therefore change while the
    // event is translated, not when its message is handled.
    EXPECT_EQ(GetForegroundWindow(), m_hWnd);
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 640;
    event.window.data2 = 400;
    v = Translate(event);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, WM_SIZE);
    RECT rc{};
    GetClientRect(m_hWnd, &rc);
    EXPECT_EQ(rc.right, 640);
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Translate(event);
    EXPECT_TRUE(IsIconic(m_hWnd));
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    // WM_CLOSE is only queued. As nothing dispatches it, the window survives and the focus event
    // below still finds it.
    v = Translate(event);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, WM_CLOSE);
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(Translate(event).at(0).wParam, WA_INACTIVE);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

// One row for the key mapping: a layout symbol and a key position, with the virtual key the pair
// must give.
struct MapCase {
    SDL_Keycode nSym;
    SDL_Scancode eScancode;
    int nKey;
};

// The mapping is a plain function, so these tests need neither the window fixture nor a running
// back end.
class SdlKeyMap : public testing::TestWithParam<MapCase> {};

TEST_P(SdlKeyMap, LettersFollowTheLayoutAndTheRestThePosition) {
    // The third argument is a pointer that may be null.
    EXPECT_EQ(SdlKeyToVirtualKey(GetParam().nSym, GetParam().eScancode, nullptr), GetParam().nKey);
}

// A Latin letter wins over its position, so SDLK_q on the A position gives 'Q'; a symbol without a
// virtual key falls back to the position. Keypad 0 has its own row because SDL's scancodes place
// it after keypad 9, so an offset counted from keypad 1 would miss it. A result of 0 means no
// virtual key.
INSTANTIATE_TEST_SUITE_P(Table, SdlKeyMap,
                         testing::Values(MapCase{SDLK_q, SDL_SCANCODE_A, 'Q'}, // a French layout's A key
                                         MapCase{0x0444, SDL_SCANCODE_A, 'A'}, // a Cyrillic letter: position
                                         MapCase{SDLK_1, SDL_SCANCODE_1, '1'},
                                         MapCase{SDLK_F12, SDL_SCANCODE_F12, VK_F12},
                                         MapCase{SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
                                         MapCase{SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
                                         MapCase{SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
                                         MapCase{SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
                                         MapCase{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0}));

} // namespace
