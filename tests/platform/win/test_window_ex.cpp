// Windows of CreateWindowExW on the headless back end: the headless refusal, creation records, owned
// and child windows and their destruction, family walks, UTF-16 texts, positions and the work area,
// enabling, the focus, and timers that end with their window.
#include "platform/win/surface_test_support.h"
#include "platform/win/window_title.h"

#include <chrono>
#include <thread>

namespace {

using namespace plat;
using qel_test::Seen;
using qel_test::SurfaceWindows;
using qel_test::TheRecorder;

TEST_F(SurfaceWindows, HeadlessRefusesTopLevelWindowsUnlessAllowed) {
    // Sets the switch explicitly both ways, so the test does not depend on the state the fixture
    // starts with.
    AllowHeadlessSurfaceWindows(false);
    EXPECT_FALSE(CanCreateSurfaceWindows());
    EXPECT_EQ(Top(0, 0, 100, 100), nullptr);
    AllowHeadlessSurfaceWindows(true);
    EXPECT_TRUE(CanCreateSurfaceWindows());
    HWND hTop = Top(0, 0, 100, 100);
    ASSERT_NE(hTop, nullptr);
    // Children need a live parent, and an unknown class makes nothing.
    EXPECT_EQ(Child(nullptr, 1, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

CREATESTRUCTW g_created{};
// A copy of the name, because the record holds only a pointer to the caller's text. Checks made
// after creation read this string instead.
std::u16string g_strCreatedName;
// Makes CreateProc refuse windows. It outlives a test, so whoever sets it must clear it again.
bool g_bRefuse = false;

// For WM_CREATE, lParam points to the creation record. It is copied out here, since the test reads
// it only after CreateWindowExW has returned. A null name is kept as an empty string, and -1
// cancels the creation.
LRESULT CreateProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_CREATE) {
        g_created = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        g_strCreatedName = g_created.lpszName != nullptr ? g_created.lpszName : u"";
        return g_bRefuse ? -1 : 0;
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

TEST_F(SurfaceWindows, CreateGetsItsRecordAndMayRefuse) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = CreateProc;
    wc.lpszClassName = u"QelCreateTest";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    int nParam = 7;
    g_bRefuse = false;
    HWND hWnd = CreateWindowExW(WS_EX_APPWINDOW, u"qelcreatetest", u"Title", WS_POPUP, 10, 20, 300, 200, nullptr,
                                nullptr, nullptr, &nParam);
    ASSERT_NE(hWnd, nullptr); // class names ignore letter case
    // The last argument of CreateWindowExW arrives as the same pointer, which is how a caller
    // hands its own data to the window procedure.
    EXPECT_EQ(g_created.lpCreateParams, &nParam);
    EXPECT_EQ(g_created.x, 10);
    EXPECT_EQ(g_created.y, 20);
    EXPECT_EQ(g_created.cx, 300);
    EXPECT_EQ(g_created.cy, 200);
    EXPECT_EQ(g_created.dwExStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(g_strCreatedName, u"Title");
    EXPECT_FALSE(IsWindowVisible(hWnd)); // no WS_VISIBLE
    g_bRefuse = true;
    // The class is known and the size is valid, so the null result comes from the -1 answered to
    // WM_CREATE.
    EXPECT_EQ(CreateWindowExW(0, u"QelCreateTest", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    g_bRefuse = false;
    UnregisterClassW(u"QelCreateTest", nullptr);
}

// Owned windows go first (their WM_DESTROY comes before the owner's); children follow their parent's.
TEST_F(SurfaceWindows, OwnedAndChildWindowsAreDestroyedWithTheirOwner) {
    // Builds two kinds of ties: hOwner has a child and owns hDialog, which has a child of its own
    // and in turn owns hList. Destroying hOwner must reach all five.
    HWND hOwner = Top(0, 0, 400, 300);
    HWND hChild = Child(hOwner, 10, 5, 5, 50, 20);
    HWND hDialog = Top(50, 50, 200, 150, hOwner);
    HWND hDialogChild = Child(hDialog, 20, 5, 5, 50, 20);
    HWND hList = Top(60, 80, 100, 100, hDialog);
    ASSERT_TRUE(hOwner && hChild && hDialog && hDialogChild && hList);
    EXPECT_EQ(GetWindow(hDialog, GW_OWNER), hOwner);
    EXPECT_EQ(GetWindow(hList, GW_OWNER), hDialog);
    // Forgets the messages of the creation, so that only the destruction is recorded.
    TheRecorder().Clear();
    ASSERT_TRUE(DestroyWindow(hOwner));
    std::vector<HWND> vOrder;
    for (const Seen& s : TheRecorder().Of(WM_DESTROY)) {
        vOrder.push_back(s.hWnd);
    }
    // The rule applies at each level: hOwner first destroys the owned hDialog, which first
    // destroys its own hList. So hList comes first, then hDialog and its child, and last hOwner
    // and its child.
    EXPECT_EQ(vOrder, (std::vector<HWND>{hList, hDialog, hDialogChild, hOwner, hChild}));
    for (HWND h : {hOwner, hChild, hDialog, hDialogChild, hList}) {
        EXPECT_FALSE(IsWindow(h));
    }
}

TEST_F(SurfaceWindows, FamilyWalks) {
    HWND hDlg = Top(100, 100, 300, 200);
    HWND hA = Child(hDlg, 101, 0, 0, 10, 10);
    HWND hB = Child(hDlg, 102, 20, 0, 10, 10);
    // A grandchild of hDlg, needed to tell the direct parent (hB) from the root (hDlg) and to test
    // searches below the first level.
    HWND hInner = Child(hB, 201, 1, 1, 5, 5);
    EXPECT_EQ(GetParent(hA), hDlg);
    EXPECT_EQ(GetParent(hDlg), nullptr);
    EXPECT_EQ(GetAncestor(hInner, GA_ROOT), hDlg);
    EXPECT_EQ(GetAncestor(hInner, GA_PARENT), hB);
    EXPECT_TRUE(IsChild(hDlg, hInner));
    EXPECT_FALSE(IsChild(hA, hB));
    // Siblings keep the order in which they were made: hA is the first child and hB follows it.
    // The walk ends with null after the last.
    EXPECT_EQ(GetWindow(hDlg, GW_CHILD), hA);
    EXPECT_EQ(GetWindow(hA, GW_HWNDNEXT), hB);
    EXPECT_EQ(GetWindow(hB, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(hB, GW_HWNDPREV), hA);
    EXPECT_EQ(GetDlgItem(hDlg, 102), hB);
    EXPECT_EQ(GetDlgItem(hDlg, 201), hInner); // found at any depth
    EXPECT_EQ(GetDlgItem(hDlg, 999), nullptr);
    EXPECT_EQ(GetDlgCtrlID(hInner), 201);
}

// One text to set, with its UTF-8 form as the window title. The text has to come back unchanged
// even where the title cannot show it as it is.
struct TextCase {
    const char* szName;
    std::u16string strText;
    const char* szTitleUtf8; // what the shown title becomes
};

class WindowTexts : public SurfaceWindows, public testing::WithParamInterface<TextCase> {};

TEST_P(WindowTexts, RoundTripAndShowAsTitle) {
    HWND hWnd = Top(0, 0, 100, 100);
    ASSERT_TRUE(SetWindowTextW(hWnd, GetParam().strText.c_str()));
    EXPECT_EQ(GetWindowTextString(hWnd), GetParam().strText);
    // The length counts UTF-16 units, not characters: the surrogate pair row is one character but
    // has length 2.
    EXPECT_EQ(GetWindowTextLengthW(hWnd), static_cast<int>(GetParam().strText.size()));
    EXPECT_EQ(GetWindowTitleUtf8(hWnd), GetParam().szTitleUtf8);
}

// A lone surrogate has no valid UTF-8 form. The stored text keeps it, while the title shows the
// replacement character instead.
INSTANTIATE_TEST_SUITE_P(Texts, WindowTexts,
                         testing::Values(TextCase{"Ascii", u"Q.E.L", "Q.E.L"},
                                         TextCase{"Traditional", u"\u904a\u6232\u8a2d\u5b9a",
                                                  "\xe9\x81\x8a\xe6\x88\xb2\xe8\xa8\xad\xe5\xae\x9a"},
                                         TextCase{"SurrogatePair", u"\U0001F600", "\xf0\x9f\x98\x80"},
                                         TextCase{"LoneSurrogate", std::u16string(1, char16_t(0xD800)), "\xef\xbf\xbd"},
                                         TextCase{"Empty", u"", ""}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.szName); });

TEST_F(SurfaceWindows, GetWindowTextCopiesWhatFits) {
    HWND hWnd = Top(0, 0, 100, 100);
    SetWindowTextW(hWnd, u"abcdef");
    // Filled with 'x' so that the terminating zero must have been written by the call. Of the four
    // places one goes to the terminator, which leaves three for "abc".
    char16_t aBuffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetWindowTextW(hWnd, aBuffer, 4), 3);
    EXPECT_EQ(std::u16string(aBuffer), u"abc");
    // A buffer length of 0 copies nothing and returns 0.
    EXPECT_EQ(GetWindowTextW(hWnd, aBuffer, 0), 0);
    EXPECT_TRUE(SetDlgItemTextW(hWnd, 0, u"x") == false); // no such child
}

TEST_F(SurfaceWindows, PositionsAreScreenForTopLevelAndParentForChildren) {
    HWND hTop = Top(100, 50, 400, 300);
    HWND hChild = Child(hTop, 1, 30, 40, 50, 20);
    RECT rc{};
    ASSERT_TRUE(GetWindowRect(hChild, &rc));
    // A child's position is relative to its parent: 100 + 30 gives 130 and 50 + 40 gives 90. With
    // its size of 50 x 20 it ends at 180 and 110.
    EXPECT_EQ(rc.left, 130);
    EXPECT_EQ(rc.top, 90);
    EXPECT_EQ(rc.right, 180);
    EXPECT_EQ(rc.bottom, 110);
    POINT pt{5, 6};
    ClientToScreen(hChild, &pt);
    // From the child's client area to the screen: 130 + 5 = 135 and 90 + 6 = 96. Going back
    // through hTop takes off 100 and 50, which leaves 35 and 46.
    EXPECT_EQ(pt.x, 135);
    EXPECT_EQ(pt.y, 96);
    ScreenToClient(hTop, &pt);
    EXPECT_EQ(pt.x, 35);
    EXPECT_EQ(pt.y, 46);

    // SWP_NOSIZE makes the call ignore the 0 x 0 size, so the width stays 400 and the right edge
    // lands at 410.
    ASSERT_TRUE(SetWindowPos(hTop, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    GetWindowRect(hTop, &rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 410);
    // The reverse case: SWP_NOMOVE makes it ignore 999, 999 and change the size alone.
    ASSERT_TRUE(SetWindowPos(hTop, nullptr, 999, 999, 500, 350, SWP_NOMOVE | SWP_NOZORDER));
    GetWindowRect(hTop, &rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right - rc.left, 500);
    EXPECT_EQ(rc.bottom - rc.top, 350);
    GetWindowRect(hChild, &rc);
    EXPECT_EQ(rc.left, 40); // children move with their parent
    ASSERT_TRUE(MoveWindow(hChild, 0, 0, 70, 25, true));
    RECT rcClient{};
    GetClientRect(hChild, &rcClient);
    EXPECT_EQ(rcClient.right, 70);
    EXPECT_EQ(rcClient.bottom, 25);
}

TEST_F(SurfaceWindows, WorkAreaAndDefaultPlacement) {
    RECT rc{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0));
    EXPECT_EQ(rc.right, 1920);
    EXPECT_EQ(rc.bottom, 1040); // the desktop less its panel
    // The work area has to be replaced before the window is made, because default placement
    // centres the window in it at creation.
    const RECT rcSmall{0, 0, 1366, 728};
    SetHeadlessWorkArea(&rcSmall);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0));
    EXPECT_EQ(rc.right, 1366);
    EXPECT_EQ(rc.bottom, 728);
    HWND hWnd = Top(CW_USEDEFAULT, CW_USEDEFAULT, 800, 450);
    GetWindowRect(hWnd, &rc);
    // Centred in the smaller area: (1366 - 800) / 2 = 283 and (728 - 450) / 2 = 139.
    EXPECT_EQ(rc.left, (1366 - 800) / 2);
    EXPECT_EQ(rc.top, (728 - 450) / 2);
    // An action that is not supported returns false.
    EXPECT_FALSE(SystemParametersInfoW(0x1234, 0, &rc, 0));
}

TEST_F(SurfaceWindows, EnableWindowTellsTheWindowAndTakesTheFocus) {
    HWND hDlg = Top(0, 0, 200, 100);
    HWND hEdit = Child(hDlg, 5, 0, 0, 50, 20, WS_TABSTOP);
    SetFocus(hEdit);
    ASSERT_EQ(GetFocus(), hEdit);
    TheRecorder().Clear();
    // The return value tells whether the window was disabled before, not whether the call worked,
    // hence false for the first call.
    EXPECT_FALSE(EnableWindow(hDlg, false)); // it was enabled
    EXPECT_FALSE(IsWindowEnabled(hDlg));
    ASSERT_EQ(TheRecorder().Of(WM_ENABLE).size(), 1u);
    EXPECT_EQ(TheRecorder().Of(WM_ENABLE)[0].wParam, 0u);
    // Disabling the dialog takes the focus from its child hEdit, although hEdit itself was not
    // disabled.
    EXPECT_EQ(TheRecorder().Of(WM_KILLFOCUS).size(), 1u);
    EXPECT_NE(GetFocus(), hEdit);
    EXPECT_TRUE(EnableWindow(hDlg, false)); // already disabled: no second message
    EXPECT_EQ(TheRecorder().Of(WM_ENABLE).size(), 1u);
    EXPECT_TRUE(EnableWindow(hDlg, true));
    EXPECT_TRUE(IsWindowEnabled(hDlg));
    SetFocus(hEdit);
    EXPECT_EQ(GetFocus(), hEdit);
    // A window made disabled says so.
    HWND hOff = Child(hDlg, 6, 0, 0, 10, 10, WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(hOff));
    // A disabled window cannot take the focus: the call returns null and the focus stays on hEdit.
    EXPECT_EQ(SetFocus(hOff), nullptr);
    EXPECT_EQ(GetFocus(), hEdit);
}

TEST_F(SurfaceWindows, FocusMovesWithMessagesAndComesBackOnActivation) {
    HWND hFirst = Top(0, 0, 200, 100);
    HWND hA = Child(hFirst, 1, 0, 0, 10, 10);
    HWND hSecond = Top(300, 0, 200, 100);
    HWND hB = Child(hSecond, 2, 0, 0, 10, 10);
    SetFocus(hA);
    TheRecorder().Clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(hB), hA);
    EXPECT_EQ(GetFocus(), hB);
    EXPECT_EQ(GetForegroundWindow(), hSecond); // focusing a window activates its top-level window
    const auto vKill = TheRecorder().Of(WM_KILLFOCUS);
    const auto vSet = TheRecorder().Of(WM_SETFOCUS);
    ASSERT_EQ(vKill.size(), 1u);
    ASSERT_EQ(vSet.size(), 1u);
    EXPECT_EQ(vKill[0].hWnd, hA);
    // Each of the two messages names the other side in wParam: WM_KILLFOCUS the window that gets
    // the focus, WM_SETFOCUS the one that lost it.
    EXPECT_EQ(vKill[0].wParam, reinterpret_cast<WPARAM>(hB));
    EXPECT_EQ(vSet[0].hWnd, hB);
    EXPECT_EQ(vSet[0].wParam, reinterpret_cast<WPARAM>(hA));
    SetForegroundWindow(hFirst);
    // Each top-level window remembers which of its children had the focus, and activating it gives
    // the focus back to that child.
    EXPECT_EQ(GetFocus(), hA);
    DestroyWindow(hA);
    EXPECT_EQ(GetFocus(), hFirst); // nothing focused: the active window answers
}

TEST_F(SurfaceWindows, TimersEndWithTheirWindow) {
    HWND hWnd = Top(0, 0, 100, 100);
    // With a window given, SetTimer keeps the caller's id and returns it.
    ASSERT_EQ(SetTimer(hWnd, 2, 1), 2u);
    DestroyWindow(hWnd);
    // Far longer than the 1 ms period, so a timer that outlived its window would be due by now.
    // Without the wait the empty queue would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(SurfaceWindows, SeveralTopLevelWindowsShareTheOneQueue) {
    HWND hLauncher = Top(0, 0, 100, 100);
    HWND hDialog = Top(10, 10, 50, 50, hLauncher);
    // Handles what creating the windows has queued, before the recorder is cleared and the
    // counting starts.
    Pump();
    TheRecorder().Clear();
    PostMessage(hLauncher, WM_APP + 1, 1, 0);
    PostMessage(hDialog, WM_APP + 1, 2, 0);
    ASSERT_EQ(SetTimer(hLauncher, 7, 1), 7u);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Pump();
    // Stops the timer before the checks, so that it cannot fire into later work.
    KillTimer(hLauncher, 7);
    const auto vApp = TheRecorder().Of(WM_APP + 1);
    // One Pump served both windows, and the messages arrive in the order in which they were
    // posted.
    ASSERT_EQ(vApp.size(), 2u);
    EXPECT_EQ(vApp[0].hWnd, hLauncher);
    EXPECT_EQ(vApp[1].hWnd, hDialog);
    const auto vTimer = TheRecorder().Of(WM_TIMER);
    // Only "at least one" is asked: how many ticks fit into the wait depends on the machine's
    // timing. The timer's id arrives in wParam.
    ASSERT_FALSE(vTimer.empty());
    EXPECT_EQ(vTimer[0].hWnd, hLauncher);
    EXPECT_EQ(vTimer[0].wParam, 7u);
}

} // namespace
