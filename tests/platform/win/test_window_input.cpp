// Mouse and key routing of CreateWindowExW windows, fed through the Simulate* calls as a user would
// give input: the hit test's answer picks client or non-client messages, child windows get their own
// coordinates, HTCAPTION drags the window, the capture takes everything, leave tracking, disabled
// owners, double clicks by class, activation by a press, and keys for the focus window.
#include "platform/win/surface_test_support.h"

namespace {

using namespace plat;
using qel_test::Seen;
using qel_test::SurfaceWindows;
using qel_test::TheRecorder;

// One answer of the hit test and the press message it must lead to. The wParam differs by kind: a
// client press carries the key state MK_LBUTTON, a non-client one carries the hit code itself.
// bScreenCoordinates tells which pair the lParam must hold, 130, 240 on the screen or 30, 40 in
// the client area.
struct HitCase {
    const char* szName;
    LRESULT nHit;
    uint32_t uExpectMsg;
    WPARAM uExpectWParam;
    bool bScreenCoordinates;
};

// Joins the window fixture with the case parameter, so the parameterised body can call Top and
// Pump directly.
class HitRouting : public SurfaceWindows, public testing::WithParamInterface<HitCase> {};

TEST_P(HitRouting, PressBecomesClientOrNonClientMessage) {
    const HitCase& c = GetParam();
    HWND hWnd = Top(100, 200, 300, 200);
    TheRecorder().mHitTest[hWnd] = [&c](int, int) { return c.nHit; };
    Pump();
    // Creating and showing the window may leave messages of its own; they are dropped so that
    // vHits[0] belongs to the press.
    TheRecorder().Clear();
    SimulateMouseButton(hWnd, 30, 40, MK_LBUTTON, true);
    Pump();
    // The release also ends the window drag that the caption case starts, so no drag is left open.
    SimulateMouseButton(hWnd, 30, 40, MK_LBUTTON, false);
    Pump();
    const auto vHits = TheRecorder().Of(WM_NCHITTEST);
    ASSERT_FALSE(vHits.empty());
    // The press at client 30, 40 of a window at 100, 200 is asked about as 100 + 30 = 130 and 200
    // + 40 = 240.
    EXPECT_EQ(GET_X_LPARAM(vHits[0].lParam), 130); // the hit test gets screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(vHits[0].lParam), 240);
    const auto vDown = TheRecorder().Of(c.uExpectMsg);
    ASSERT_EQ(vDown.size(), 1u);
    EXPECT_EQ(vDown[0].wParam, c.uExpectWParam);
    EXPECT_EQ(GET_X_LPARAM(vDown[0].lParam), c.bScreenCoordinates ? 130 : 30);
    EXPECT_EQ(GET_Y_LPARAM(vDown[0].lParam), c.bScreenCoordinates ? 240 : 40);
    // One press gives one kind of message: a non-client press must not show up a second time as a
    // client press.
    if (c.uExpectMsg == WM_NCLBUTTONDOWN) {
        EXPECT_TRUE(TheRecorder().Of(WM_LBUTTONDOWN).empty());
    }
}

// gtest builds the test names from szName, so each name must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, HitRouting,
    testing::Values(HitCase{"Client", HTCLIENT, WM_LBUTTONDOWN, MK_LBUTTON, false},
                    HitCase{"Caption", HTCAPTION, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), true},
                    HitCase{"CloseBox", HTCLOSE, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCLOSE), true}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.szName); });

TEST_F(SurfaceWindows, ChildUnderThePointerGetsItsOwnCoordinates) {
    HWND hTop = Top(0, 0, 300, 200);
    HWND hChild = Child(hTop, 1, 50, 60, 100, 30);
    HWND hLabel = Child(hTop, 2, 200, 60, 50, 30);
    // The label covers 200..249 by 60..89, so the press at 210, 65 hits it first. HTTRANSPARENT
    // hands the hit on to the window beneath, here the parent.
    TheRecorder().mHitTest[hLabel] = [](int, int) { return HTTRANSPARENT; };
    Pump();
    TheRecorder().Clear();
    SimulateMouseButton(hTop, 55, 70, MK_LBUTTON, true);
    SimulateMouseButton(hTop, 55, 70, MK_LBUTTON, false);
    SimulateMouseButton(hTop, 210, 65, MK_LBUTTON, true); // through the label to the window
    SimulateMouseButton(hTop, 210, 65, MK_LBUTTON, false);
    Pump();
    const auto vDown = TheRecorder().Of(WM_LBUTTONDOWN);
    ASSERT_EQ(vDown.size(), 2u);
    // The child starts at 50, 60, so the press at 55, 70 of the top window reaches it as 5, 10.
    EXPECT_EQ(vDown[0].hWnd, hChild);
    EXPECT_EQ(GET_X_LPARAM(vDown[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(vDown[0].lParam), 10);
    EXPECT_EQ(vDown[1].hWnd, hTop);
    EXPECT_EQ(GET_X_LPARAM(vDown[1].lParam), 210);
}

TEST_F(SurfaceWindows, CaptionPressDragsTheWindowUntilRelease) {
    HWND hWnd = Top(100, 100, 300, 200);
    // The x passed in is a screen coordinate: with the window at 100, its left 100 pixels act as
    // caption. Client 10 is screen 110 and drags; after the move to 130, client 250 is screen 380
    // and counts as client area.
    TheRecorder().mHitTest[hWnd] = [](int x, int) { return x < 200 ? HTCAPTION : HTCLIENT; };
    Pump();
    SimulateMouseButton(hWnd, 10, 10, MK_LBUTTON, true);
    Pump();
    // The pointer moves 30 right and 20 down in screen terms; the window follows it.
    SimulateMouseMove(hWnd, 40, 30);
    Pump();
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    // Pressed at screen 110, 110 and moved to 140, 130: the difference of 30, 20 takes the window
    // from 100, 100 to 130, 120.
    EXPECT_EQ(rc.left, 130);
    EXPECT_EQ(rc.top, 120);
    // The window has moved with the pointer, so client 10, 10 is now screen 140, 130, the place of
    // the last move. The release therefore adds no movement of its own.
    SimulateMouseButton(hWnd, 10, 10, MK_LBUTTON, false);
    Pump();
    // With the button up, a further move must leave the window where it was dropped.
    SimulateMouseMove(hWnd, 50, 50);
    Pump();
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.left, 130);
    EXPECT_EQ(rc.top, 120);
    // A press in the client part moves nothing.
    SimulateMouseButton(hWnd, 250, 10, MK_LBUTTON, true);
    SimulateMouseMove(hWnd, 260, 40);
    SimulateMouseButton(hWnd, 260, 40, MK_LBUTTON, false);
    Pump();
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.left, 130);
}

// The capture set while the press is handled takes the moves and the release that were already queued.
TEST_F(SurfaceWindows, CaptureTakesInputQueuedBeforeItWasSet) {
    HWND hTop = Top(0, 0, 300, 200);
    HWND hButton = Child(hTop, 1, 10, 10, 50, 20);
    // The capture is taken inside the handler, so it starts only when the press is dispatched, not
    // when it is simulated.
    TheRecorder().mOnMessage[hButton] = [](HWND h, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg == WM_LBUTTONDOWN) {
            SetCapture(h);
        } else if (uMsg == WM_LBUTTONUP) {
            ReleaseCapture();
        }
    };
    Pump();
    TheRecorder().Clear();
    // All four inputs are queued before the one Pump. The press at 20, 20 falls on the button, the
    // other three at 250, 150 fall outside it, so their target has to be chosen when each is taken
    // from the queue. Choosing it while queueing would send the move and the release to the top
    // window.
    SimulateMouseButton(hTop, 20, 20, MK_LBUTTON, true);
    SimulateMouseMove(hTop, 250, 150);
    SimulateMouseButton(hTop, 250, 150, MK_LBUTTON, false);
    SimulateMouseButton(hTop, 250, 150, MK_LBUTTON, true);
    Pump();
    const auto vUp = TheRecorder().Of(WM_LBUTTONUP);
    ASSERT_EQ(vUp.size(), 1u);
    EXPECT_EQ(vUp[0].hWnd, hButton);
    // Captured input is still given in the button's own coordinates: 250 - 10 = 240, although the
    // button is only 50 wide.
    EXPECT_EQ(GET_X_LPARAM(vUp[0].lParam), 240); // outside: beyond the button's right edge
    const auto vMoves = TheRecorder().Of(WM_MOUSEMOVE);
    ASSERT_EQ(vMoves.size(), 1u);
    EXPECT_EQ(vMoves[0].hWnd, hButton);
    // The one notice comes from ReleaseCapture; taking a capture that no window held tells nobody.
    EXPECT_EQ(TheRecorder().Of(WM_CAPTURECHANGED).size(), 1u);
    // After the release the next press goes where the pointer is.
    const auto vDown = TheRecorder().Of(WM_LBUTTONDOWN);
    ASSERT_EQ(vDown.size(), 2u);
    EXPECT_EQ(vDown[1].hWnd, hTop);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SurfaceWindows, LeaveComesOnceWhenThePointerGoes) {
    HWND hTop = Top(0, 0, 300, 200);
    HWND hA = Child(hTop, 1, 0, 0, 100, 100);
    // The window sits at 0, 0, so screen and client values are the same here: y up to 150 is
    // client area, below that is caption.
    TheRecorder().mHitTest[hTop] = [](int, int y) { return y > 150 ? HTCAPTION : HTCLIENT; };
    // A leave request is used up by the leave it reports, so each part of the test that expects a
    // leave asks again through this helper.
    auto Track = [](HWND h) {
        TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, h, 0};
        return TrackMouseEvent(&t);
    };
    Pump();
    // The pointer has to be over the child before tracking is asked for; otherwise the leave would
    // be reported at once, as the later part of the test checks.
    SimulateMouseMove(hTop, 10, 10);
    Pump();
    ASSERT_TRUE(Track(hA));
    TheRecorder().Clear();
    SimulateMouseMove(hTop, 20, 20);  // still inside: nothing
    SimulateMouseMove(hTop, 150, 50); // onto the window behind
    // A second move on the window behind shows that the leave is not repeated.
    SimulateMouseMove(hTop, 160, 50);
    Pump();
    ASSERT_EQ(TheRecorder().Of(WM_MOUSELEAVE).size(), 1u);
    EXPECT_EQ(TheRecorder().Of(WM_MOUSELEAVE)[0].hWnd, hA);

    // The top window tracks its client area: moving into its drag area is leaving it.
    ASSERT_TRUE(Track(hTop));
    TheRecorder().Clear();
    // y = 170 is over 150, so the hit test answers HTCAPTION. The pointer is still on the window
    // but off its client area: the move arrives as WM_NCMOUSEMOVE and the tracking ends.
    SimulateMouseMove(hTop, 150, 170);
    Pump();
    ASSERT_EQ(TheRecorder().Of(WM_MOUSELEAVE).size(), 1u);
    EXPECT_EQ(TheRecorder().Of(WM_MOUSELEAVE)[0].hWnd, hTop);
    EXPECT_EQ(TheRecorder().Of(WM_NCMOUSEMOVE).size(), 1u);

    // Leaving the program's windows altogether.
    SimulateMouseMove(hTop, 150, 50);
    // The pointer must be back in the client area first, so that the next request has something to
    // leave.
    Pump();
    ASSERT_TRUE(Track(hTop));
    TheRecorder().Clear();
    SimulateMouseLeave(hTop);
    Pump();
    EXPECT_EQ(TheRecorder().Of(WM_MOUSELEAVE).size(), 1u);

    // Asked while the pointer is elsewhere, the leave comes at once; a cancelled one never.
    TheRecorder().Clear();
    // After SimulateMouseLeave the pointer is over no window, so the child is already left when it
    // asks.
    ASSERT_TRUE(Track(hA));
    Pump();
    EXPECT_EQ(TheRecorder().Of(WM_MOUSELEAVE).size(), 1u);
    SimulateMouseMove(hTop, 10, 10);
    Pump();
    ASSERT_TRUE(Track(hA));
    // TME_CANCEL together with TME_LEAVE withdraws the pending request of that window, so the move
    // off the child below reports nothing.
    TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_CANCEL, hA, 0};
    ASSERT_TRUE(TrackMouseEvent(&cancel));
    TheRecorder().Clear();
    SimulateMouseMove(hTop, 150, 50);
    Pump();
    EXPECT_TRUE(TheRecorder().Of(WM_MOUSELEAVE).empty());
}

TEST_F(SurfaceWindows, DisabledOwnerGetsNoInputAndBringsItsDialogForward) {
    HWND hLauncher = Top(0, 0, 400, 300);
    // The last argument makes the launcher the owner of the dialog, which is what links the two
    // when the launcher is disabled.
    HWND hDialog = Top(50, 50, 200, 150, hLauncher);
    EnableWindow(hLauncher, false);
    SetForegroundWindow(hLauncher);
    Pump();
    TheRecorder().Clear();
    // Client 10, 10 lies outside the dialog's 50..249 by 50..199, so the press is aimed at the
    // disabled launcher itself and not at the window above it.
    SimulateMouseButton(hLauncher, 10, 10, MK_LBUTTON, true);
    SimulateMouseButton(hLauncher, 10, 10, MK_LBUTTON, false);
    SimulateMouseWheel(hLauncher, 10, 10, 120);
    SimulateKey(hLauncher, VK_RETURN, true);
    Pump();
    // Only messages for the launcher fail the test; whether the dialog gets any of this input is
    // left open.
    for (const Seen& s : TheRecorder().vSeen) {
        EXPECT_FALSE(s.hWnd == hLauncher && (s.uMsg == WM_LBUTTONDOWN || s.uMsg == WM_LBUTTONUP ||
                                             s.uMsg == WM_MOUSEWHEEL || s.uMsg == WM_KEYDOWN || s.uMsg == WM_CHAR))
            << std::hex << s.uMsg;
    }
    EXPECT_EQ(GetForegroundWindow(), hDialog);
    // Messages posted by the program still arrive.
    PostMessage(hLauncher, WM_APP + 2, 0, 0);
    Pump();
    // Disabling a window stops user input only, so a posted message must still arrive.
    EXPECT_EQ(TheRecorder().Of(WM_APP + 2).size(), 1u);
}

TEST_F(SurfaceWindows, DoubleClicksOnlyForClassesThatAskForThem) {
    HWND hWants = Top(0, 0, 100, 100);
    // On Win32 a class asks for double clicks with the CS_DBLCLKS style. Without it the second
    // press comes as a plain WM_LBUTTONDOWN, so the bare window must count 2 downs and 0 doubles,
    // the other one 1 and 1.
    HWND hBare = Top(200, 0, 100, 100, nullptr, WS_POPUP, 0, u"QelTestBare");
    Pump();
    TheRecorder().Clear();
    for (HWND h : {hWants, hBare}) {
        SimulateMouseButton(h, 5, 5, MK_LBUTTON, true);
        SimulateMouseButton(h, 5, 5, MK_LBUTTON, false);
        // Stands in for the second press of the pair, so it is followed by a release and not by
        // another press.
        SimulateMouseDoubleClick(h, 5, 5);
        SimulateMouseButton(h, 5, 5, MK_LBUTTON, false);
    }
    Pump();
    int nWantsDouble = 0, nWantsDown = 0, nBareDouble = 0, nBareDown = 0;
    for (const Seen& s : TheRecorder().vSeen) {
        // Each comparison adds 0 or 1, which sorts the recorded messages by window and kind in one
        // pass.
        nWantsDouble += s.hWnd == hWants && s.uMsg == WM_LBUTTONDBLCLK;
        nWantsDown += s.hWnd == hWants && s.uMsg == WM_LBUTTONDOWN;
        nBareDouble += s.hWnd == hBare && s.uMsg == WM_LBUTTONDBLCLK;
        nBareDown += s.hWnd == hBare && s.uMsg == WM_LBUTTONDOWN;
    }
    EXPECT_EQ(nWantsDouble, 1);
    EXPECT_EQ(nWantsDown, 1);
    EXPECT_EQ(nBareDouble, 0);
    EXPECT_EQ(nBareDown, 2);
}

TEST_F(SurfaceWindows, PressActivatesItsWindowButNotANoActivateOne) {
    HWND hFirst = Top(0, 0, 100, 100);
    HWND hSecond = Top(200, 0, 100, 100);
    HWND hList = Top(400, 0, 100, 100, hSecond, WS_POPUP, WS_EX_NOACTIVATE);
    // The second window is put in front first, so that the press on the first one has something to
    // change.
    SetForegroundWindow(hSecond);
    SimulateMouseButton(hFirst, 5, 5, MK_LBUTTON, true);
    SimulateMouseButton(hFirst, 5, 5, MK_LBUTTON, false);
    Pump();
    EXPECT_EQ(GetForegroundWindow(), hFirst);
    // hFirst is in front by now, so activating either the list or its owner hSecond would show up
    // in the check.
    SimulateMouseButton(hList, 5, 5, MK_LBUTTON, true);
    SimulateMouseButton(hList, 5, 5, MK_LBUTTON, false);
    Pump();
    EXPECT_EQ(GetForegroundWindow(), hFirst);
}

TEST_F(SurfaceWindows, WheelGoesUnderThePointerAndUpToTheParent) {
    HWND hTop = Top(10, 10, 300, 200);
    HWND hChild = Child(hTop, 1, 0, 0, 100, 100);
    Pump();
    TheRecorder().Clear();
    // Two notches of 120 at once, turned towards the user. The delta is the signed high word of
    // wParam, so -240 must come back with its sign.
    SimulateMouseWheel(hTop, 20, 30, -240);
    Pump();
    const auto vWheel = TheRecorder().Of(WM_MOUSEWHEEL);
    // Exactly two: the top window has no parent, so the wheel goes no further.
    ASSERT_EQ(vWheel.size(), 2u); // the child, then its parent through DefWindowProc
    EXPECT_EQ(vWheel[0].hWnd, hChild);
    EXPECT_EQ(vWheel[1].hWnd, hTop);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(vWheel[0].wParam), -240);
    // Unlike the button messages, the wheel keeps screen coordinates for the child too: 10 + 20 =
    // 30 and 10 + 30 = 40.
    EXPECT_EQ(GET_X_LPARAM(vWheel[0].lParam), 30); // screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(vWheel[0].lParam), 40);
}

TEST_F(SurfaceWindows, KeysGoToTheFocusWindow) {
    HWND hDlg = Top(0, 0, 300, 200);
    HWND hA = Child(hDlg, 1, 0, 0, 10, 10);
    HWND hB = Child(hDlg, 2, 20, 0, 10, 10);
    SetFocus(hA);
    // B takes the focus when it gets the first key: the second key, queued before that, goes to B.
    TheRecorder().mOnMessage[hA] = [hB](HWND, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg == WM_KEYDOWN) {
            SetFocus(hB);
        }
    };
    Pump();
    TheRecorder().Clear();
    // Both keys are aimed at the top window and queued together. The focus at the time each one is
    // taken decides who gets it, so the first goes to hA and the second to hB.
    SimulateKey(hDlg, 'A', true);
    SimulateKey(hDlg, 'B', true);
    Pump();
    const auto vKeys = TheRecorder().Of(WM_KEYDOWN);
    ASSERT_EQ(vKeys.size(), 2u);
    EXPECT_EQ(vKeys[0].hWnd, hA);
    EXPECT_EQ(vKeys[1].hWnd, hB);
    const auto vChars = TheRecorder().Of(WM_CHAR);
    ASSERT_EQ(vChars.size(), 2u);
    // The key code is that of the capital letter, but without Shift the character is the small
    // one.
    EXPECT_EQ(vChars[0].wParam, static_cast<WPARAM>(u'a'));
}

TEST_F(SurfaceWindows, CursorPositionIsTheLastPointerPlace) {
    HWND hTop = Top(100, 50, 300, 200);
    HWND hChild = Child(hTop, 1, 10, 10, 50, 50);
    SimulateMouseMove(hTop, 20, 30);
    Pump();
    POINT pt{};
    ASSERT_TRUE(GetCursorPos(&pt));
    // The position is kept in screen terms: 100 + 20 = 120 and 50 + 30 = 80.
    EXPECT_EQ(pt.x, 120);
    EXPECT_EQ(pt.y, 80);
    // The child covers 110..159 by 60..109 on the screen, so it wins over its parent at 120, 80.
    // The point 390, 240 is still inside the parent's 100..399 by 50..249 but off the child.
    EXPECT_EQ(WindowFromPoint(POINT{120, 80}), hChild);
    EXPECT_EQ(WindowFromPoint(POINT{390, 240}), hTop);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);
}

} // namespace
