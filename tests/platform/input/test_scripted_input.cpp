// The scripted input source in-process: the step file's parser, and the window messages, mouse state and
// typed characters each step makes on a headless window at chosen clock values.
#include "platform/input/scripted_input.h"

#include "platform/input/dinput.h"
#include "platform/input/input_feed.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace plat;

// ---- parser ------------------------------------------------------------------------------------------

TEST(InputScriptParse, StepsTimesAndDesignSize) {
    // "at" sets a time and "+" adds to the time of the command before it, not to its release: text
    // after the click at 1000 comes at 1500, although the click's release is at 1100. One command
    // can make several steps, which are then sorted by time, so close (200 + 10) lands before the
    // right button's release (200 + 40). The text also covers a remark, an empty line, CRLF and
    // leading blanks.
    InputScript script;
    std::string strError;
    ASSERT_TRUE(ParseInputScript("# a login\n"
                                 "design 800 600\r\n"
                                 "\n"
                                 "at 1000 click 400 300\n"
                                 "  +500 text two  words \n"
                                 "+0 key Tab\n"
                                 "at 200 rclick 1 2 40\n"
                                 "+10 close\n",
                                 script, strError))
        << strError;
    EXPECT_EQ(script.nDesignWidth, 800);
    EXPECT_EQ(script.nDesignHeight, 600);
    struct Expected {
        uint32_t uAt;
        ScriptedStepKind eKind;
    };
    // Steps with equal times keep the order in which they were written, as with Text and KeyDown
    // at 1500. Without a hold time a click lasts 100 ms; a key lasts 30 ms.
    const std::vector<Expected> vExpected = {
        {200, ScriptedStepKind::Move},      {200, ScriptedStepKind::ButtonDown}, {210, ScriptedStepKind::Close},
        {240, ScriptedStepKind::ButtonUp},  {1000, ScriptedStepKind::Move},      {1000, ScriptedStepKind::ButtonDown},
        {1100, ScriptedStepKind::ButtonUp}, {1500, ScriptedStepKind::Text},      {1500, ScriptedStepKind::KeyDown},
        {1530, ScriptedStepKind::KeyUp},
    };
    ASSERT_EQ(script.vSteps.size(), vExpected.size());
    for (size_t i = 0; i < vExpected.size(); ++i) {
        EXPECT_EQ(script.vSteps[i].uAtMs, vExpected[i].uAt) << i;
        EXPECT_EQ(script.vSteps[i].eKind, vExpected[i].eKind) << i;
    }
    // Step 0 is the move of the right click, so a command's button is stored on its move as well.
    EXPECT_EQ(script.vSteps[0].eButton, MouseButton::Right);
    EXPECT_EQ(script.vSteps[4].nX, 400);
    EXPECT_EQ(script.vSteps[4].nY, 300);
    // One blank after the command is taken as the separator. Inner and trailing blanks belong to
    // the text.
    EXPECT_EQ(script.vSteps[7].strText, "two  words ");
    EXPECT_EQ(script.vSteps[8].nKey, VK_TAB);
}

// The hold is released at 100 + 1500 = 1600. The click begins at 300, since "+200" counts from the
// start of the hold, and ends at 400, so its three steps come between the hold's press and
// release. A hold also stores its length in uFramedHoldMs, which a click leaves at 0.
TEST(InputScriptParse, AHoldPressesAndReleasesTheLeftButtonAfterItsTime) {
    InputScript script;
    std::string strError;
    ASSERT_TRUE(ParseInputScript("at 100 hold 300 450 1500\n+200 click 1 2\n", script, strError)) << strError;
    ASSERT_EQ(script.vSteps.size(), 6u);
    EXPECT_EQ(script.vSteps[0].eKind, ScriptedStepKind::Move);
    EXPECT_EQ(script.vSteps[0].nX, 300);
    EXPECT_EQ(script.vSteps[0].nY, 450);
    EXPECT_EQ(script.vSteps[1].eKind, ScriptedStepKind::ButtonDown);
    EXPECT_EQ(script.vSteps[1].eButton, MouseButton::Left);
    // The later click sorts between, as after a click with the same hold time.
    EXPECT_EQ(script.vSteps[5].eKind, ScriptedStepKind::ButtonUp);
    EXPECT_EQ(script.vSteps[5].uAtMs, 1600u);
    EXPECT_EQ(script.vSteps[5].uFramedHoldMs, 1500u);
    EXPECT_EQ(script.vSteps[4].eKind, ScriptedStepKind::ButtonUp);
    EXPECT_EQ(script.vSteps[4].uFramedHoldMs, 0u) << "a click's release is not timed by the game's reads";
}

TEST(InputScriptParse, WaitsEndTheirStretchAndTimesCountFromThem) {
    // A wait closes a stretch: steps are sorted by time inside it, but do not cross it. Thus "at 5
    // key a" moves ahead of the click at 1000, yet "at 20 close" stays behind the wait. After a
    // wait the base is 0 again: 20, then 20 + 10 = 30, then 30 + 500 = 530. A wait without a time
    // takes the current base, 5 for the first and 0 for the log wait.
    InputScript script;
    std::string strError;
    ASSERT_TRUE(ParseInputScript("at 1000 click 1 2\n"
                                 "at 5 key a\n"
                                 "wait shown 105   # the keypad\n"
                                 "at 20 close\n"
                                 "+10 move 3 4\n"
                                 "+500 wait scene 7 90000\n"
                                 "wait log  the reply came \n"
                                 "+40 wait enabled -2\n",
                                 script, strError))
        << strError;
    struct Expected {
        uint32_t uAt;
        ScriptedStepKind eKind;
    };
    // A click's release is still before the wait; a step after a wait never sorts before it.
    const std::vector<Expected> vExpected = {
        {5, ScriptedStepKind::KeyDown},       {35, ScriptedStepKind::KeyUp},       {1000, ScriptedStepKind::Move},
        {1000, ScriptedStepKind::ButtonDown}, {1100, ScriptedStepKind::ButtonUp},  {5, ScriptedStepKind::WaitShown},
        {20, ScriptedStepKind::Close},        {30, ScriptedStepKind::Move},        {530, ScriptedStepKind::WaitScene},
        {0, ScriptedStepKind::WaitLog},       {40, ScriptedStepKind::WaitEnabled},
    };
    ASSERT_EQ(script.vSteps.size(), vExpected.size());
    for (size_t i = 0; i < vExpected.size(); ++i) {
        EXPECT_EQ(script.vSteps[i].uAtMs, vExpected[i].uAt) << i;
        EXPECT_EQ(script.vSteps[i].eKind, vExpected[i].eKind) << i;
    }
    // The remark after the id is not read as a timeout, so the default applies. The line is still
    // kept whole in strWhat, without its time prefix, for use in a failure report.
    EXPECT_EQ(script.vSteps[5].nId, 105);
    EXPECT_EQ(script.vSteps[5].uTimeoutMs, kScriptedWaitTimeoutMs);
    EXPECT_EQ(script.vSteps[5].nLine, 3);
    EXPECT_EQ(script.vSteps[5].strWhat, "wait shown 105   # the keypad");
    EXPECT_EQ(script.vSteps[8].nId, 7);
    EXPECT_EQ(script.vSteps[8].uTimeoutMs, 90000u);
    EXPECT_EQ(script.vSteps[8].strWhat, "wait scene 7 90000");
    EXPECT_EQ(script.vSteps[9].strText, " the reply came ");
    // Control ids may be negative, while message types may not, as the error table shows.
    EXPECT_EQ(script.vSteps[10].nId, -2);
    EXPECT_TRUE(IsScriptedWait(ScriptedStepKind::WaitLog));
    EXPECT_FALSE(IsScriptedWait(ScriptedStepKind::Close));
}

struct KeyCase {
    const char* szName;
    int nKey;
};

class InputScriptKeys : public testing::TestWithParam<KeyCase> {};

// Names ignore case. A single digit names its key, so "7" is '7', while a longer number is a key
// code: "65" is 'A'.
const KeyCase kKeys[] = {
    {"a", 'A'},
    {"Z", 'Z'},
    {"7", '7'},
    {"f1", VK_F1},
    {"F12", VK_F12},
    {"enter", VK_RETURN},
    {"escape", VK_ESCAPE},
    {"backspace", VK_BACK},
    {"pagedown", VK_NEXT},
    {"ctrl", VK_CONTROL},
    {"0x2E", VK_DELETE},
    {"65", 'A'},
};

// Uses keydown because it makes exactly one step; key would add a release.
TEST_P(InputScriptKeys, NamesAndNumbers) {
    InputScript script;
    std::string strError;
    ASSERT_TRUE(ParseInputScript(std::string("at 0 keydown ") + GetParam().szName, script, strError)) << strError;
    ASSERT_EQ(script.vSteps.size(), 1u);
    EXPECT_EQ(script.vSteps[0].nKey, GetParam().nKey);
}

INSTANTIATE_TEST_SUITE_P(ScriptedInput, InputScriptKeys, testing::ValuesIn(kKeys));

struct BadCase {
    const char* szText;
    const char* szError; // a part of the reason
};

class InputScriptErrors : public testing::TestWithParam<BadCase> {};

// Each text breaks one rule, and the expected part tells which check must answer. Extra arguments
// are refused like missing ones. A command that takes no arguments, such as close, is reported as
// unknown when something follows it. Zero is refused for a hold, a frame count, a design width and
// a timeout.
const BadCase kBad[] = {
    {"click 1 2", "line 1: a step begins with"},
    {"at x click 1 2", "at needs a time"},
    {"at -5 click 1 2", "at needs a time"},
    {"+1e3 click 1 2", "a step begins with"},
    {"at 0", "needs a command"},
    {"at 0 click 1", "click needs X and Y"},
    {"at 0 click 1 2 3 4", "click needs X and Y"},
    {"at 0 click one 2", "click needs X and Y"},
    {"at 0 click 1 2 -3", "bad hold time"},
    {"at 0 move 1 2 3", "move needs X and Y"},
    {"at 0 hold 1 2", "hold needs X, Y and a hold time"},
    {"at 0 hold 1 2 0", "hold needs X, Y and a hold time"},
    {"at 0 hold 1 2 long", "hold needs X, Y and a hold time"},
    {"at 0 hold 1 2 3 4", "hold needs X, Y and a hold time"},
    {"at 0 key", "key needs one key name"},
    {"at 0 key f13", "key needs one key name"},
    {"at 0 key 300", "key needs one key name"},
    {"at 0 text", "text needs something"},
    {"at 0 text ", "text needs something"},
    {"at 0 jump 1 2", "unknown command jump"},
    {"at 0 close now", "unknown command close"},
    {"design 0 768", "design needs"},
    {"design 1024", "design needs"},
    {"# fine\nat 0 click 1 2\n+x key a", "line 3:"},
    {"wait", "wait needs scene, shown, enabled, hidden, message, frames or log, not nothing"},
    {"at 0 wait here 1", "wait needs scene, shown, enabled, hidden, message, frames or log, not here"},
    {"wait frames 0", "wait frames needs an id"},
    {"wait message", "wait message needs an id"},
    {"wait message 65536", "wait message needs an id"},
    {"wait message -1", "wait message needs an id"},
    {"wait scene", "wait scene needs an id"},
    {"wait shown x", "wait shown needs an id"},
    {"wait enabled 1 2 3", "wait enabled needs an id"},
    {"wait scene 1 0", "bad timeout 0"},
    {"wait scene 1 soon", "bad timeout soon"},
    {"wait log", "wait log needs a text"},
    {"wait log ", "wait log needs a text"},
};

TEST_P(InputScriptErrors, NamesTheLineAndLeavesTheScriptAlone) {
    InputScript script;
    script.nDesignWidth = 5;
    std::string strError;
    EXPECT_FALSE(ParseInputScript(GetParam().szText, script, strError));
    EXPECT_NE(strError.find(GetParam().szError), std::string::npos) << strError;
    EXPECT_EQ(script.nDesignWidth, 5);
    EXPECT_TRUE(script.vSteps.empty());
}

INSTANTIATE_TEST_SUITE_P(ScriptedInput, InputScriptErrors, testing::ValuesIn(kBad));

// ---- steps on a headless window --------------------------------------------------------------------

uint32_t g_uClock = 0;
// Given to StartScriptedInput in place of the real clock. Time then stands still until a test sets
// g_uClock, so a step can be checked at the millisecond before it is due and at the one when it
// is.
uint32_t FakeClock() {
    return g_uClock;
}

// The tests take messages from the queue without dispatching them, so this procedure plays no part
// in what they compare.
LRESULT PlainProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// Runs a script against a headless window and an acquired foreground mouse, both fed by the same
// steps. Backend, queue, input feed and key state outlive a test, so they are reset on both sides
// of it.
class ScriptedInputRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless));
        ResetMessageQueue();
        ResetInputFeed();
        ResetKeyState();
        WindowClass windowClass;
        windowClass.szClassName = "ScriptedInputTest";
        windowClass.pfnWndProc = PlainProc;
        ASSERT_TRUE(RegisterClass(windowClass));
        // Client area 800 x 600: design coordinates (1024 x 768) are scaled by 0.78125.
        m_hWnd = CreateWindow("ScriptedInputTest", "T", WS_CAPTION, 0, 0, 800, 600);
        ASSERT_NE(m_hWnd, nullptr);
        // Creating the window may leave messages in the queue. They are removed here so that a
        // test's first pump holds nothing but what the script made.
        Drain();

        void* pObject = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &pObject, nullptr), DI_OK);
        m_pInput = static_cast<DirectInput8*>(pObject);
        ASSERT_EQ(m_pInput->CreateDevice(GUID_SysMouse, &m_pMouse, nullptr), DI_OK);
        ASSERT_EQ(m_pMouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
        ASSERT_EQ(m_pMouse->SetCooperativeLevel(m_hWnd, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        ASSERT_EQ(m_pMouse->Acquire(), DI_OK);
        // Scripts start at this clock value, and At adds its argument to the same 5000. Change
        // both together.
        g_uClock = 5000;
    }
    // GoogleTest calls this even when an assertion in SetUp failed, hence the null checks. The
    // script is stopped first, while its window still exists, and the window goes before the
    // backend and its class.
    void TearDown() override {
        StopScriptedInput();
        if (m_pMouse != nullptr) {
            m_pMouse->Release();
        }
        if (m_pInput != nullptr) {
            m_pInput->Release();
        }
        DestroyWindow(m_hWnd);
        ShutdownWindowBackend();
        UnregisterClass("ScriptedInputTest");
        ResetMessageQueue();
        ResetInputFeed();
        ResetKeyState();
    }
    // Script time 0 is the clock value at this call, so call it before the first At. A failed
    // assertion here leaves this helper but not the test that called it.
    void Start(const char* szScript) {
        InputScript script;
        std::string strError;
        ASSERT_TRUE(ParseInputScript(szScript, script, strError)) << strError;
        StartScriptedInput(m_hWnd, std::move(script), &FakeClock);
    }
    // Pumps the queue at the script time and takes what it holds for the window.
    std::vector<MSG> At(uint32_t uScriptMs) {
        // Moving the clock posts nothing by itself: due steps show up when Drain pumps. The gaps
        // between At calls therefore act as the length of the game's frames, and several tests
        // rely on which pump first finds a step due.
        g_uClock = 5000 + uScriptMs;
        return Drain();
    }
    // Loops until the queue is empty, so steps that are due together come back from one call, in
    // order.
    std::vector<MSG> Drain() {
        std::vector<MSG> v;
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            v.push_back(msg);
        }
        return v;
    }
    static std::vector<uint32_t> Numbers(const std::vector<MSG>& v) {
        std::vector<uint32_t> vNumbers;
        for (const MSG& r : v) {
            vNumbers.push_back(r.message);
        }
        return vNumbers;
    }
    // More than a getter: a read takes the motion counts, and the script sees it as the game
    // reading the mouse once. Adding or removing a call changes when held releases and frame waits
    // go on.
    DIMOUSESTATE2 Mouse() {
        DIMOUSESTATE2 state{};
        EXPECT_EQ(m_pMouse->GetDeviceState(sizeof(state), &state), DI_OK);
        return state;
    }

    HWND m_hWnd = nullptr;
    DirectInput8* m_pInput = nullptr;
    DirectInputDevice8* m_pMouse = nullptr;
};

TEST_F(ScriptedInputRun, ClickAtItsTimeInClientCoordinates) {
    // The first point scales to 512 * 0.78125 = 400 and 384 * 0.78125 = 300. The hold of 150 ms
    // puts the release at 1150, and the second click starts at 1000 + 400. Each click counts as
    // three pending steps: move, press and release.
    Start("at 1000 click 512 384 150\n+400 click 1024 0\n");
    EXPECT_TRUE(At(999).empty());
    EXPECT_EQ(GetScriptedInputPending(), 6u);

    std::vector<MSG> v = At(1000);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    EXPECT_EQ(v[1].hwnd, m_hWnd);
    EXPECT_EQ(GET_X_LPARAM(v[1].lParam), 400);
    EXPECT_EQ(GET_Y_LPARAM(v[1].lParam), 300);
    EXPECT_EQ(v[2].wParam, MK_LBUTTON);
    EXPECT_EQ(v[2].lParam, v[1].lParam);
    // The polled mouse sees the button held until the release.
    EXPECT_EQ(Mouse().rgbButtons[0], 0x80);
    EXPECT_TRUE(At(1149).empty());
    EXPECT_EQ(Mouse().rgbButtons[0], 0x80);

    v = At(1150);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_LBUTTONUP}));
    // wParam holds the buttons still down after the event, so it is 0 for the release and
    // MK_LBUTTON for the press.
    EXPECT_EQ(v[0].wParam, 0u);
    EXPECT_EQ(Mouse().rgbButtons[0], 0);

    // The second click moves 400 right and 300 up: the polled mouse gets the counts of that move.
    v = At(1400);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    EXPECT_EQ(GET_X_LPARAM(v[1].lParam), 800);
    EXPECT_EQ(GET_Y_LPARAM(v[1].lParam), 0);
    DIMOUSESTATE2 state = Mouse();
    // The counts are in client pixels, not design units: 800 - 400 and 0 - 300. The reads above
    // have already taken those of the first move.
    EXPECT_EQ(state.lX, 400);
    EXPECT_EQ(state.lY, -300);
    At(1500);
    EXPECT_EQ(GetScriptedInputPending(), 0u);
}

TEST_F(ScriptedInputRun, StepsThatFellDueTogetherComeInOrder) {
    // The written times are press 10, key 20, close 30, key release 50 and button release 110. One
    // late pump must deliver them in that order, not command by command. No mouse read has been
    // made, so the button's release is not held back.
    Start("at 10 rclick 0 0\n+10 key a\n+10 close\n");
    const std::vector<MSG> v = At(100000);
    EXPECT_EQ(Numbers(v), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_KEYDOWN, WM_CLOSE,
                                                 WM_KEYUP, WM_RBUTTONUP}));
}

TEST_F(ScriptedInputRun, TypedTextAndControlKeysBecomeCharacters) {
    // Text makes characters without key messages, while Tab and Enter make a key press followed by
    // their character, 9 and 13. Enter goes down at 210 and up at 240, after Shift is released at
    // 220, which gives the order checked at the end.
    Start("at 0 text ab1\n+100 key tab\n+100 keydown shift\n+10 key enter\n+10 keyup shift\n");
    std::vector<MSG> v = At(0);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_CHAR, WM_CHAR, WM_CHAR}));
    EXPECT_EQ(v[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(v[2].wParam, static_cast<WPARAM>('1'));

    v = At(100);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR}));
    EXPECT_EQ(v[0].wParam, static_cast<WPARAM>(VK_TAB));
    // A press has the transition bit clear. A release has it set, along with the bit saying that
    // the key was down before.
    EXPECT_EQ(static_cast<uint32_t>(v[0].lParam) & kKeyTransitionBit, 0u);
    EXPECT_EQ(v[1].wParam, 9u);
    v = At(130);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_KEYUP}));
    EXPECT_NE(static_cast<uint32_t>(v[0].lParam) & kKeyTransitionBit, 0u);
    EXPECT_NE(static_cast<uint32_t>(v[0].lParam) & kKeyPreviousStateBit, 0u);

    v = At(240);
    ASSERT_EQ(Numbers(v), (std::vector<uint32_t>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}));
    EXPECT_EQ(v[0].wParam, static_cast<WPARAM>(VK_SHIFT));
    EXPECT_EQ(v[1].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(v[2].wParam, 13u);
    EXPECT_EQ(v[3].wParam, static_cast<WPARAM>(VK_SHIFT));
    EXPECT_EQ(v[4].wParam, static_cast<WPARAM>(VK_RETURN));
}

TEST_F(ScriptedInputRun, DesignSizeOfTheScriptScalesItsPoints) {
    // The window is twice the design size given here, so 200, 150 becomes 400, 300. With the
    // default of 1024 x 768 the point would land elsewhere.
    Start("design 400 300\nat 0 move 200 150\n");
    const std::vector<MSG> v = At(0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(GET_X_LPARAM(v[1].lParam), 400);
    EXPECT_EQ(GET_Y_LPARAM(v[1].lParam), 300);
}

// Nothing else is in the queue, so GetMessage has to wake by itself when the step falls due after
// 30 ms. If it slept until a message arrived, this test would hang.
TEST_F(ScriptedInputRun, AWaitingGetMessageWakesForTheNextStep) {
    InputScript script;
    std::string strError;
    ASSERT_TRUE(ParseInputScript("at 30 close\n", script, strError));
    StartScriptedInput(m_hWnd, std::move(script)); // the real clock
    MSG msg{};
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_CLOSE);
}

TEST_F(ScriptedInputRun, AReleaseWaitsForTheGameToReadThePress) {
    Mouse(); // the game polls the mouse once a frame
    // The release is due at 100 and first held back by the pump at 500. Once the press has been
    // read it goes out at 510, 10 ms later, and the key moves by those 10 ms from 200 to 210.
    // Counted from 100 instead, the delay would put the key at 610 and it would be missing from
    // the last pump.
    Start("at 0 click 10 10\n+200 key a\n");
    EXPECT_EQ(Numbers(At(0)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    // A frame slower than the hold: nothing after the press comes before the game has seen it.
    EXPECT_TRUE(At(500).empty());
    EXPECT_EQ(Mouse().rgbButtons[0], 0x80);
    EXPECT_EQ(Numbers(At(510)), (std::vector<uint32_t>{WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(Mouse().rgbButtons[0], 0);
}

// The first click is at the point where the move already put the pointer. Its move goes out at
// 300, but the press waits for a mouse read and comes at 360. That delay of 60 ms carries on: the
// release moves from 400 to 460 and the second click from 600 to 660.
TEST_F(ScriptedInputRun, APressWhereAMoveLeftThePointerWaitsForAFrameThatSawIt) {
    Mouse();
    Start("at 0 move 10 10\n+300 click 10 10\n+300 click 50 50\n");
    EXPECT_EQ(Numbers(At(0)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE}));
    Mouse(); // one frame, which may have taken the move after its picking
    EXPECT_EQ(Numbers(At(300)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_TRUE(At(350).empty());
    Mouse();
    EXPECT_EQ(Numbers(At(360)), (std::vector<uint32_t>{WM_LBUTTONDOWN}));
    Mouse();
    EXPECT_EQ(Numbers(At(460)), (std::vector<uint32_t>{WM_LBUTTONUP}));
    // A click that moves the pointer itself presses at once.
    EXPECT_EQ(Numbers(At(660)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
}

TEST_F(ScriptedInputRun, AFramesWaitCountsTheGamesMouseReadsFromItsStart) {
    Mouse();
    // The wait is written without a time but cannot begin before the key's release at 30. The read
    // made between the pumps at 0 and 30 is therefore too early, and the two after it are the ones
    // that count.
    Start("at 0 key a\nwait frames 2\n+0 key 0x2c\n");
    EXPECT_EQ(Numbers(At(0)), (std::vector<uint32_t>{WM_KEYDOWN}));
    Mouse(); // a read before the wait began does not count
    EXPECT_EQ(Numbers(At(30)), (std::vector<uint32_t>{WM_KEYUP}));
    Mouse();
    EXPECT_TRUE(At(40).empty());
    Mouse();
    EXPECT_EQ(Numbers(At(50)), (std::vector<uint32_t>{WM_KEYDOWN}));
}

TEST_F(ScriptedInputRun, StepsAfterAHeldReleaseKeepTheirDistanceFromIt) {
    Mouse();
    // The written times are release 100 and second click 300. The release is held from the pump at
    // 100 to the one at 1100, and all later steps shift by that 1000 ms.
    Start("at 0 click 50 50\n+300 click 60 60\n");
    EXPECT_EQ(Numbers(At(0)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    EXPECT_TRUE(At(100).empty()) << "the game has not read the press";
    Mouse();
    EXPECT_EQ(Numbers(At(1100)), (std::vector<uint32_t>{WM_LBUTTONUP}));
    // Held 1000 ms: the second click comes 1000 ms after its time, 200 ms after the release as written.
    EXPECT_TRUE(At(1299).empty());
    EXPECT_EQ(Numbers(At(1300)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
}

// The game reads the press late (a slow frame) and then only now and then: the release waits for the hold
// time from the pump that saw the press read, then for one more read, and the later steps keep their distance.
TEST_F(ScriptedInputRun, AHoldReleasesAfterAReadThatCameItsTimeAfterThePressWasRead) {
    Mouse();
    // As written, the release is at 1000 and the key at 1100. The pump at 400 is the first to see
    // the press read, so the hold runs until 400 + 1000 = 1400.
    Start("at 0 hold 10 10 1000\n+1100 key a\n");
    EXPECT_EQ(Numbers(At(0)), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    EXPECT_TRUE(At(300).empty());
    Mouse(); // the frame that first reads the press, seen by the pump at 400
    EXPECT_TRUE(At(400).empty());
    Mouse();
    EXPECT_TRUE(At(1000).empty()) << "the hold counts from the read of the press, not from the press";
    Mouse();
    EXPECT_TRUE(At(1399).empty());
    // This read falls after the pump at 1399 and before the one at 1400 that finds the time up, so
    // it does not count as the extra frame.
    EXPECT_EQ(Mouse().rgbButtons[0], 0x80);
    EXPECT_TRUE(At(1400).empty()) << "the hold time is up: one more frame must come";
    EXPECT_TRUE(At(1600).empty());
    Mouse(); // a frame after the hold time
    EXPECT_EQ(Numbers(At(1610)), (std::vector<uint32_t>{WM_LBUTTONUP}));
    EXPECT_EQ(Mouse().rgbButtons[0], 0);
    // Held 610 ms past its time: the key comes that much after its own.
    EXPECT_TRUE(At(1709).empty());
    EXPECT_EQ(Numbers(At(1710)), (std::vector<uint32_t>{WM_KEYDOWN}));
}

// No call to Mouse is made here. Without any reads to follow, the script falls back on the written
// time, or a program that does not poll the mouse would have its button held for longer than
// asked.
TEST_F(ScriptedInputRun, AHoldInAProgramThatNeverReadsTheMouseReleasesAtItsTime) {
    Start("at 0 hold 10 10 500\n");
    At(0);
    EXPECT_TRUE(At(499).empty());
    EXPECT_EQ(Numbers(At(500)), (std::vector<uint32_t>{WM_LBUTTONUP}));
}

// The read before the script marks the program as one that polls, and then no more reads come. The
// release is held from 100 and given up on after 10000 ms, at 10100, so a stalled reader cannot
// block the script for good.
TEST_F(ScriptedInputRun, AReleaseNeverReadIsPostedAfterTenSeconds) {
    Mouse();
    Start("at 0 click 10 10\n");
    At(0);
    EXPECT_TRUE(At(100).empty());
    EXPECT_TRUE(At(10099).empty());
    EXPECT_EQ(Numbers(At(10100)), (std::vector<uint32_t>{WM_LBUTTONUP}));
}

// Stopping drops the steps not yet posted, and the pending count falls to 0 at once.
TEST_F(ScriptedInputRun, StoppedScriptPostsNothing) {
    Start("at 10 click 1 1\n");
    StopScriptedInput();
    EXPECT_TRUE(At(1000).empty());
    EXPECT_EQ(GetScriptedInputPending(), 0u);
}

// ---- waits -------------------------------------------------------------------------------------------

// The game's side of the waits, set by each test.
int32_t g_nProbeScene = -1;
std::map<int32_t, uint32_t> g_mapProbeControls;
std::vector<std::string> g_vProbeFailures;

int32_t ProbeScene() {
    return g_nProbeScene;
}
// An id without an entry gives 0, neither shown nor enabled. A control that does not exist
// therefore satisfies "wait hidden".
uint32_t ProbeControl(int32_t nId) {
    const auto it = g_mapProbeControls.find(nId);
    return it == g_mapProbeControls.end() ? 0 : it->second;
}
// Records the report so that a test can go on after a failed wait and inspect it.
void ProbeFailed(const char* szReport) {
    g_vProbeFailures.emplace_back(szReport);
}

// Adds the game's answers to the waits. The probe holds plain function pointers, so a test changes
// what they return through the globals above, which SetUp resets.
class ScriptedInputWaits : public ScriptedInputRun {
protected:
    void SetUp() override {
        ScriptedInputRun::SetUp();
        g_nProbeScene = -1;
        g_mapProbeControls.clear();
        g_vProbeFailures.clear();
        m_probe.pCurrentScene = &ProbeScene;
        m_probe.pControlState = &ProbeControl;
        m_probe.pWaitFailed = &ProbeFailed;
        SetScriptedInputProbe(&m_probe);
    }
    void TearDown() override {
        // The probe was registered by address and is a member of this fixture, so it must be
        // withdrawn before the fixture is destroyed.
        SetScriptedInputProbe(nullptr);
        ScriptedInputRun::TearDown();
    }
    ScriptedInputProbe m_probe;
};

TEST_F(ScriptedInputWaits, StepsAfterAWaitCountFromTheMomentItWasMet) {
    // The pump at 5000 delivers the key's release and begins the wait. Scene 5 does not meet it,
    // which leaves two steps pending: the wait and the close. It is met at the pump at 9100, so
    // the close comes at 9100 + 50, however long the wait took.
    Start("at 100 key a\nwait scene 7\n+50 close\n");
    EXPECT_EQ(Numbers(At(100)), (std::vector<uint32_t>{WM_KEYDOWN}));
    EXPECT_EQ(Numbers(At(5000)), (std::vector<uint32_t>{WM_KEYUP}));
    g_nProbeScene = 5;
    EXPECT_TRUE(At(9000).empty());
    EXPECT_EQ(GetScriptedInputPending(), 2u);
    g_nProbeScene = 7;
    EXPECT_TRUE(At(9100).empty()); // met now: the close is 50 ms later
    EXPECT_TRUE(At(9149).empty());
    EXPECT_EQ(Numbers(At(9150)), (std::vector<uint32_t>{WM_CLOSE}));
    EXPECT_TRUE(g_vProbeFailures.empty());
}

struct ControlWaitCase {
    const char* szWait;
    uint32_t uState; // what the probe says of control 12
    bool bMet;
};

class ScriptedInputControlWaits : public ScriptedInputWaits, public testing::WithParamInterface<ControlWaitCase> {};

// Shown looks at the shown bit alone, enabled needs both bits, and hidden is the opposite of shown
// whatever the enabled bit says. The row with 13 asks about a control the probe has no entry for.
const ControlWaitCase kControlWaits[] = {
    {"wait shown 12", 0, false},
    {"wait shown 12", kScriptedControlShown, true},
    {"wait shown 12", kScriptedControlShown | kScriptedControlEnabled, true},
    {"wait enabled 12", kScriptedControlShown, false},
    {"wait enabled 12", kScriptedControlEnabled, false}, // enabled but hidden takes no click
    {"wait enabled 12", kScriptedControlShown | kScriptedControlEnabled, true},
    {"wait shown 13", kScriptedControlShown, false},
    {"wait hidden 12", kScriptedControlShown | kScriptedControlEnabled, false},
    {"wait hidden 12", kScriptedControlEnabled, true},
    {"wait hidden 12", 0, true},
};

TEST_P(ScriptedInputControlWaits, MetOnlyInTheState) {
    g_mapProbeControls[12] = GetParam().uState;
    Start((std::string(GetParam().szWait) + "\n+0 close\n").c_str());
    // The close has no delay after the wait, so any message in this pump means the wait was met.
    // An unmet wait is still far from its timeout and must not report a failure.
    EXPECT_EQ(!At(10).empty(), GetParam().bMet);
    EXPECT_TRUE(g_vProbeFailures.empty());
}

INSTANTIATE_TEST_SUITE_P(ScriptedInput, ScriptedInputControlWaits, testing::ValuesIn(kControlWaits));

TEST_F(ScriptedInputWaits, NotMetInTimeEndsTheScriptNamingTheStep) {
    // The wait begins at 10 with its own limit of 2000 ms, so 2009 is still in time and 2010 is
    // not. The report names the line in the file and repeats the step as written.
    Start("at 0 move 1 1\n+10 wait shown 40 2000\n+0 close\n");
    At(0);
    EXPECT_TRUE(At(10).empty());
    EXPECT_TRUE(At(2009).empty());
    EXPECT_TRUE(g_vProbeFailures.empty());
    EXPECT_TRUE(At(2010).empty());
    ASSERT_EQ(g_vProbeFailures.size(), 1u);
    EXPECT_EQ(g_vProbeFailures[0], "Scripted input: line 2 (wait shown 40 2000) not met in 2000 ms");
    // Nothing after the failed wait runs, even when its state comes later.
    g_mapProbeControls[40] = kScriptedControlShown;
    EXPECT_TRUE(At(5000).empty());
    EXPECT_EQ(GetScriptedInputPending(), 0u);
    EXPECT_EQ(g_vProbeFailures.size(), 1u);
}

TEST_F(ScriptedInputWaits, WithoutAProbeASceneWaitIsNeverMet) {
    // Scene -1 is what ProbeScene would answer here, so this shows that a missing probe is not
    // treated as one reporting -1. The pump at 50 stays below the limit of 100 ms.
    SetScriptedInputProbe(nullptr);
    Start("wait scene -1 100\n+0 close\n");
    EXPECT_TRUE(At(50).empty());
    EXPECT_EQ(GetScriptedInputPending(), 2u);
    // The failure itself would end the process, so the script is stopped before.
    StopScriptedInput();
}

TEST_F(ScriptedInputWaits, LogWaitsTakeLinesInTheirOrder) {
    // Lines noted before the script starts are not kept for it. A log wait matches its text
    // anywhere in a line, as with the dated line below.
    NoteScriptedInputLogLine("login reply 1 (before the script)");
    Start("wait log login reply\n+0 key a\nwait log login reply\n+0 close\n");
    EXPECT_TRUE(At(0).empty());
    // A line from another thread counts as one from the pumping thread.
    std::thread([] { NoteScriptedInputLogLine("03/01 - login reply 1"); }).join();
    NoteScriptedInputLogLine("something else");
    EXPECT_EQ(Numbers(At(10)), (std::vector<uint32_t>{WM_KEYDOWN}));
    // The second wait needs a line after the one the first used up.
    EXPECT_EQ(Numbers(At(100)), (std::vector<uint32_t>{WM_KEYUP}));
    NoteScriptedInputLogLine("login reply 2");
    EXPECT_EQ(Numbers(At(110)), (std::vector<uint32_t>{WM_CLOSE}));
}

TEST_F(ScriptedInputWaits, MessageWaitsTakeHandledMessagesInTheirOrder) {
    NoteScriptedInputMessage(945); // before the script
    // The optional second number is the timeout, not another type. Both waits ask for the same
    // type, so each must use up a message of its own.
    Start("wait message 945\n+0 key a\nwait message 945 5000\n+0 close\n");
    EXPECT_TRUE(At(0).empty());
    NoteScriptedInputMessage(944);
    EXPECT_TRUE(At(5).empty()) << "another type";
    // The refusal is announced before the message it belongs to is noted, and it covers that one
    // alone: the next 945 counts again.
    RefuseScriptedInputMessage();
    NoteScriptedInputMessage(945);
    EXPECT_TRUE(At(7).empty()) << "a form refused for its size";
    NoteScriptedInputMessage(945);
    NoteScriptedInputMessage(945);
    EXPECT_EQ(Numbers(At(10)), (std::vector<uint32_t>{WM_KEYDOWN}));
    // The second wait takes the second 945; a third would need a third.
    EXPECT_EQ(Numbers(At(100)), (std::vector<uint32_t>{WM_KEYUP, WM_CLOSE}));
}

TEST_F(ScriptedInputWaits, LogLinesBeforeTheWaitCount) {
    // The line arrives after the script's start but long before its wait begins at 1000. It must
    // be remembered, or a reply quicker than the script would leave the wait unmet until its
    // timeout.
    Start("at 0 key a\n+1000 wait log channel list\n+0 close\n");
    At(0);
    NoteScriptedInputLogLine("channel list: 3 rows");
    EXPECT_EQ(Numbers(At(30)), (std::vector<uint32_t>{WM_KEYUP}));
    EXPECT_EQ(Numbers(At(1000)), (std::vector<uint32_t>{WM_CLOSE}));
}

TEST_F(ScriptedInputWaits, AWaitingGetMessageWakesToAskAgain) {
    InputScript script;
    std::string strError;
    ASSERT_TRUE(ParseInputScript("wait scene 3\n+0 close\n", script, strError));
    StartScriptedInput(m_hWnd, std::move(script)); // the real clock
    // Changing the scene posts no message, so GetMessage has to ask the probe again by itself
    // while the queue is empty.
    g_nProbeScene = 3;
    MSG msg{};
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_CLOSE);
}

class ScriptedInputEnvironment : public ScriptedInputRun {
protected:
    // The variable belongs to the whole process, so it is cleared here to keep later tests from
    // picking up this script. Removing a file that was not created does no harm.
    void TearDown() override {
        unsetenv(kScriptedInputVariable);
        std::remove(m_strPath.c_str());
        ScriptedInputRun::TearDown();
    }
    std::string m_strPath = testing::TempDir() + "qel_scripted_input.txt";
};

TEST_F(ScriptedInputEnvironment, FileNamedByTheVariable) {
    std::string strReport = "unchanged";
    unsetenv(kScriptedInputVariable);
    // With no variable set, starting succeeds, does nothing and leaves the report alone. Callers
    // can tell this from a started script by the report.
    EXPECT_TRUE(StartScriptedInputFromEnvironment(m_hWnd, &strReport));
    EXPECT_EQ(strReport, "unchanged");
    EXPECT_EQ(GetScriptedInputPending(), 0u);

    setenv(kScriptedInputVariable, (m_strPath + ".missing").c_str(), 1);
    EXPECT_FALSE(StartScriptedInputFromEnvironment(m_hWnd, &strReport));
    EXPECT_NE(strReport.find("cannot read"), std::string::npos);

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read. Its first line is valid, yet nothing may be pending after the error in the
    // second.
    std::ofstream(m_strPath) << "at 0 click 1 1\nat 5 bogus\n";
    setenv(kScriptedInputVariable, m_strPath.c_str(), 1);
    EXPECT_FALSE(StartScriptedInputFromEnvironment(m_hWnd, &strReport));
    EXPECT_NE(strReport.find("line 2: unknown command bogus"), std::string::npos) << strReport;
    EXPECT_EQ(GetScriptedInputPending(), 0u);

    // Opening the file again replaces the bad script. The one click left counts as three steps:
    // move, press and release.
    std::ofstream(m_strPath) << "at 0 click 1 1\n";
    EXPECT_TRUE(StartScriptedInputFromEnvironment(m_hWnd, &strReport));
    EXPECT_NE(strReport.find("3 steps from"), std::string::npos) << strReport;
    EXPECT_EQ(GetScriptedInputPending(), 3u);
}

} // namespace
