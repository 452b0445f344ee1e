// Windows on the headless back end: creation with WM_CREATE, showing, activation and minimising with
// their messages, the client area, the default procedure's close and system-menu rules, titles, and the
// key state that dispatched key messages leave for GetKeyState.
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "platform/win/window_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// Points at the running test's m_vSeen and owns nothing. The window procedure is a plain function
// and cannot reach the fixture in another way. Null between tests, which turns recording off.
std::vector<std::string>* g_pvSeen = nullptr;
// What RecordingProc answers to WM_CREATE. SetUp puts it back to 0, so that the -1 of one test
// does not refuse the windows of the next.
LRESULT g_lCreateResult = 0;

// Records each message as "number:wParam" in decimal, so WM_CREATE with wParam 0 reads "1:0". It
// sees sent and dispatched messages; one that only waits in the queue is not recorded. Recording
// comes first, so a refused WM_CREATE is noted as well.
LRESULT RecordingProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    if (g_pvSeen != nullptr) {
        g_pvSeen->push_back(std::to_string(uMsg) + ":" + std::to_string(wParam));
    }
    if (uMsg == WM_CREATE) {
        return g_lCreateResult;
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless));
        ResetMessageQueue();
        ResetKeyState();
        g_pvSeen = &m_vSeen;
        g_lCreateResult = 0;
        WindowClass windowClass;
        windowClass.szClassName = "TestClass";
        windowClass.pfnWndProc = RecordingProc;
        ASSERT_TRUE(RegisterClass(windowClass));
    }
    // g_pvSeen is cleared only after the shutdown, so messages sent while windows go away still
    // land in the live m_vSeen.
    void TearDown() override {
        ShutdownWindowBackend();
        UnregisterClass("TestClass");
        g_pvSeen = nullptr;
        ResetMessageQueue();
        ResetKeyState();
    }
    // Spells the class name in lower case although it was registered as "TestClass": class names
    // ignore letter case.
    HWND Make(uint32_t dwStyle = WS_CAPTION) { return CreateWindow("testclass", "T", dwStyle, 10, 20, 640, 480); }
    // The messages waiting in the queue for the window, taken.
    std::vector<uint32_t> Queued(HWND hWnd) {
        std::vector<uint32_t> v;
        // The returned numbers are easy to compare; the full messages stay here for checks of
        // wParam and lParam until the next call. Nothing is dispatched, so RecordingProc does not
        // see what this takes.
        m_vLastMessages.clear();
        MSG msg{};
        while (PeekMessage(&msg, hWnd, 0, 0, PM_REMOVE)) {
            v.push_back(msg.message);
            m_vLastMessages.push_back(msg);
        }
        return v;
    }
    // What reached the window procedure, as opposed to m_vLastMessages, which holds what was taken
    // from the queue.
    std::vector<std::string> m_vSeen;
    std::vector<MSG> m_vLastMessages;
};

TEST_F(WindowTest, CreationSendsWmCreateAndLeavesTheWindowHidden) {
    HWND hWnd = Make();
    ASSERT_NE(hWnd, nullptr);
    ASSERT_FALSE(m_vSeen.empty());
    EXPECT_EQ(m_vSeen[0], "1:0") << "WM_CREATE before CreateWindow returns";
    EXPECT_FALSE(IsWindowVisible(hWnd));
    RECT rc{};
    ASSERT_TRUE(GetClientRect(hWnd, &rc));
    // The size asked for is the size of the client area: WS_CAPTION takes nothing off it.
    EXPECT_EQ(rc.right, 640);
    EXPECT_EQ(rc.bottom, 480);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowTest, CreationFailsWhenWmCreateAnswersMinusOne) {
    g_lCreateResult = -1;
    EXPECT_EQ(Make(), nullptr);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10), nullptr);
}

TEST_F(WindowTest, AVisibleStyleShowsAndActivatesTheWindow) {
    HWND hWnd = Make(WS_CAPTION | WS_VISIBLE);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    EXPECT_EQ(GetForegroundWindow(), hWnd);
    EXPECT_EQ(GetFocus(), hWnd);
    // Foreground and focus have already changed when creation returns, while WM_ACTIVATE still
    // waits in the queue.
    EXPECT_EQ(Queued(hWnd), (std::vector<uint32_t>{WM_ACTIVATE}));
    EXPECT_EQ(m_vLastMessages[0].wParam, WA_ACTIVE);
    EXPECT_EQ(GetWindowStyle(hWnd) & WS_VISIBLE, WS_VISIBLE);
}

TEST_F(WindowTest, MinimisingDeactivatesAndRestoringGivesTheFocusBack) {
    HWND hWnd = Make();
    ShowWindow(hWnd, SW_SHOW);
    // Drops the activation message of the first showing, so that the list below holds only what
    // minimising posts.
    Queued(hWnd);
    ShowWindow(hWnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hWnd));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    // Filled with ones so that the 0 below can only come from GetClientRect writing to it.
    RECT rc{1, 1, 1, 1};
    GetClientRect(hWnd, &rc);
    EXPECT_EQ(rc.right, 0) << "a minimised window has no client area";
    EXPECT_EQ(Queued(hWnd), (std::vector<uint32_t>{WM_ACTIVATE, WM_SIZE}));
    EXPECT_EQ(m_vLastMessages[0].wParam, WA_INACTIVE);
    EXPECT_EQ(m_vLastMessages[1].wParam, SIZE_MINIMIZED);
    ShowWindow(hWnd, SW_RESTORE);
    EXPECT_FALSE(IsIconic(hWnd));
    EXPECT_EQ(GetForegroundWindow(), hWnd);
    // Stands for the user switching to another window: the foreground is lost without the window
    // being minimised.
    SimulateWindowActivation(hWnd, false);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowTest, DefaultProcessingClosesAndAnswersTheSystemMenu) {
    HWND hWnd = Make();
    // Alt+F4 asks for SC_CLOSE, which posts WM_CLOSE; WM_CLOSE itself destroys the window.
    SendMessage(hWnd, WM_SYSKEYDOWN, VK_F4, MakeKeyLParam(0, false, true, false, false));
    // The close request is posted, not carried out: the window still exists here and goes only
    // when WM_CLOSE is processed below.
    EXPECT_EQ(Queued(hWnd), (std::vector<uint32_t>{WM_CLOSE}));
    DefWindowProc(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hWnd));
    // WM_DESTROY has the number 2, so its record is "2:0".
    EXPECT_EQ(m_vSeen.back(), "2:0") << "WM_DESTROY last";
}

TEST_F(WindowTest, ALoneAltReleaseAsksForTheSystemMenu) {
    HWND hWnd = Make();
    auto Dispatch = [&](uint32_t uMsg, int nKey, bool bUp) {
        // The context bit is set for WM_SYSKEYDOWN only. bUp fills both the previous-state and the
        // transition bit, as a released key was down before.
        MSG msg{hWnd, uMsg, static_cast<WPARAM>(nKey), MakeKeyLParam(0, false, uMsg == WM_SYSKEYDOWN, bUp, bUp), 0};
        DispatchMessage(&msg);
    };
    Dispatch(WM_SYSKEYDOWN, VK_MENU, false);
    Dispatch(WM_SYSKEYUP, VK_MENU, true);
    const std::string strKeyMenu = std::to_string(WM_SYSCOMMAND) + ":" + std::to_string(SC_KEYMENU);
    EXPECT_EQ(std::count(m_vSeen.begin(), m_vSeen.end(), strKeyMenu), 1);
    // Alt used with another key is no menu request.
    Dispatch(WM_SYSKEYDOWN, VK_MENU, false);
    Dispatch(WM_SYSKEYDOWN, 'X', false);
    Dispatch(WM_SYSKEYUP, VK_MENU, true);
    // The count stays at 1: X pressed between Alt's press and release cancels the request.
    EXPECT_EQ(std::count(m_vSeen.begin(), m_vSeen.end(), strKeyMenu), 1);
}

// One key message to dispatch and one question afterwards. nKey and nAsked may differ, as a
// general key such as VK_CONTROL also sets its left or right variant.
struct KeyStateCase {
    uint32_t uMsg;
    int nKey;
    bool bExtended;
    int nAsked;
    bool bDown;
};

class KeyStateAfterDispatch : public WindowTest, public testing::WithParamInterface<KeyStateCase> {};

TEST_P(KeyStateAfterDispatch, FollowsTheDispatchedKeyMessages) {
    HWND hWnd = Make();
    const KeyStateCase& r = GetParam();
    const bool bUp = r.uMsg == WM_KEYUP || r.uMsg == WM_SYSKEYUP;
    MSG msg{hWnd, r.uMsg, static_cast<WPARAM>(r.nKey), MakeKeyLParam(0, r.bExtended, false, bUp, bUp), 0};
    DispatchMessage(&msg);
    // GetKeyState reports a pressed key in the top bit of a signed 16-bit value, so "down" means
    // negative.
    EXPECT_EQ(GetKeyState(r.nAsked) < 0, r.bDown);
}

// The extended bit picks the side: VK_CONTROL with it makes VK_RCONTROL down and leaves
// VK_LCONTROL up.
INSTANTIATE_TEST_SUITE_P(Table, KeyStateAfterDispatch,
                         testing::Values(KeyStateCase{WM_KEYDOWN, VK_CONTROL, false, VK_CONTROL, true},
                                         KeyStateCase{WM_KEYDOWN, VK_CONTROL, true, VK_RCONTROL, true},
                                         KeyStateCase{WM_KEYDOWN, VK_CONTROL, true, VK_LCONTROL, false},
                                         KeyStateCase{WM_KEYDOWN, VK_SHIFT, false, VK_SHIFT, true},
                                         KeyStateCase{WM_SYSKEYDOWN, VK_MENU, false, VK_MENU, true},
                                         KeyStateCase{WM_SYSKEYDOWN, VK_MENU, true, VK_RMENU, true},
                                         KeyStateCase{WM_KEYDOWN, 'A', false, 'A', true},
                                         KeyStateCase{WM_KEYUP, 'A', false, 'A', false}));

TEST_F(WindowTest, SentKeyMessagesLeaveTheKeyStateAlone) {
    HWND hWnd = Make();
    SendMessage(hWnd, WM_KEYDOWN, VK_LMENU, 0);
    // Only dispatching updates the key state. SendMessage goes straight to the window procedure,
    // so Alt still counts as up.
    EXPECT_GE(GetKeyState(VK_MENU), 0);
}

// Bit 0 is the toggle. It starts at 0 after ResetKeyState and changes on presses only: press 1,
// release 1, press 0.
TEST_F(WindowTest, TogglesFlipOnEachPress) {
    SetKeyDown(VK_CAPITAL, true);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    SetKeyDown(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    SetKeyDown(VK_CAPITAL, true);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(WindowTest, TheTitleIsCodePage936Text) {
    HWND hWnd = CreateWindow("TestClass", "\xD6\xD0\xCE\xC4", 0, 0, 0, 100, 100);
    EXPECT_EQ(GetWindowTitleUtf8(hWnd), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(WindowTest, FullScreenAndClientSizeChanges) {
    HWND hWnd = Make();
    EXPECT_FALSE(IsWindowFullscreen(hWnd));
    EXPECT_TRUE(SetWindowFullscreen(hWnd, true));
    EXPECT_TRUE(IsWindowFullscreen(hWnd));
    ASSERT_TRUE(SetClientSize(hWnd, 800, 600));
    RECT rc{};
    GetClientRect(hWnd, &rc);
    EXPECT_EQ(rc.right, 800);
    // A single WM_SIZE, from SetClientSize: the switch to full screen before it has queued
    // nothing.
    EXPECT_EQ(Queued(hWnd), (std::vector<uint32_t>{WM_SIZE}));
    EXPECT_EQ(m_vLastMessages[0].lParam, MAKELPARAM(800, 600));
    // A zero width is refused.
    EXPECT_FALSE(SetClientSize(hWnd, 0, 600));
}

TEST_F(WindowTest, MouseMessageHalvesAreSigned) {
    const LPARAM lParam = MAKELPARAM(-3, 70000);
    EXPECT_EQ(GET_X_LPARAM(lParam), -3);
    // Each half keeps 16 bits: 70000 - 65536 leaves 4464, while -3 is stored as 0xFFFD and read
    // back as -3.
    EXPECT_EQ(GET_Y_LPARAM(lParam), static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(MAKEWPARAM(0, -120)), -120);
}

} // namespace
