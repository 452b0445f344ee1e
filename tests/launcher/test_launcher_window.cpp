// The launcher window's state machine on the headless back end: the update result and the ready
// state, Start and its "Loading" phase, the ways of closing, the auto-start countdown and what stops
// it, double clicks, the hit test that moves the window, the close signal, and the end of the run.
#include "launcher_test_support.h"

#include "launcher/launcher_texts.h"
#include "platform/win/close_signal.h"
#include "platform/win/keyboard.h"
#include "platform/win/shell_open.h"
#include "platform/win/window_input.h"
#include "platform/win/window_paint.h"

#include <csignal>
#include <fstream>

namespace {

using launchertest::LauncherWorld;

class LauncherWindowTest : public LauncherWorld {};

TEST_F(LauncherWindowTest, OpensAt800By450CentredWithTheDefaultTitle) {
    m_script.nResult = 0;
    OpenReady();
    plat::RECT rc{};
    ASSERT_TRUE(plat::GetWindowRect(Window(), &rc));
    EXPECT_EQ(rc.right - rc.left, 800);
    EXPECT_EQ(rc.bottom - rc.top, 450);
    // With a width of 800 and a height of 450, a corner at (560, 295) puts the window's centre at
    // (960, 520), the middle of a 1920 by 1040 area that starts at (0, 0).
    EXPECT_EQ(rc.left, 560);
    EXPECT_EQ(rc.top, 295);
    EXPECT_EQ(plat::GetWindowTextString(Window()), u"Q.E.L");
    EXPECT_TRUE(plat::IsWindowVisible(Window()));
    EXPECT_EQ(State().strStatus, u"The game is up to date.");
    // The bar counts in thousandths, so 1000 is full even though this run downloaded nothing.
    EXPECT_EQ(State().nProgress, 1000);
}

struct ResultCase {
    const char* szName;
    int nResult;
    const char16_t* szStatus;
    int nProgress; // after a progress of 250 was posted
    bool bReady;
};

class LauncherResultTest : public LauncherWorld, public testing::WithParamInterface<ResultCase> {};

TEST_P(LauncherResultTest, ResultSetsStatusProgressAndReady) {
    const ResultCase& c = GetParam();
    m_script.nResult = c.nResult;
    // One byte of four moves the bar to 1 * 1000 / 4 = 250. A result that leaves the bar alone
    // therefore shows 250, and one that fills it shows 1000.
    m_script.fnDuring = [](UPD_Progress* pProgress) { pProgress->Bytes(1, 4); };
    ASSERT_TRUE(OpenLauncherWindow());
    ASSERT_TRUE(PumpUntil([] { return !IsLauncherWorkerRunning(); }));
    // The worker may post its last messages just before it ends, so the queue is emptied once more
    // before the state is checked.
    Pump();
    EXPECT_EQ(State().strStatus, c.szStatus);
    EXPECT_EQ(State().nProgress, c.nProgress);
    EXPECT_EQ(State().bReady, c.bReady);
}

// Only result 2 leaves the launcher not ready, since the program is about to restart. Result 3 is
// the one that does not fill the bar.
const ResultCase kResultCases[] = {
    {"nothing_to_do", 0, u"The game is up to date.", 1000, true},
    {"updated", 1, u"Update complete.", 1000, true},
    {"restarting", 2, u"QEL.exe was updated. The game restarts by itself...", 1000, false},
    // The bar stays where the last file stopped, and Start is still allowed.
    {"failed", 3, u"Some files could not be updated (see QEL_update.log). You can still start the game.", 250, true},
};

INSTANTIATE_TEST_SUITE_P(Results, LauncherResultTest, testing::ValuesIn(kResultCases),
                         [](const testing::TestParamInfo<ResultCase>& info) { return info.param.szName; });

TEST_F(LauncherWindowTest, TheWorkersTextsAndProgressReachTheWindow) {
    // The worker is held back because its result would replace the status and fill the bar before
    // the test could look at them.
    m_script.bHoldUntilReleased = true;
    m_script.fnDuring = [](UPD_Progress* pProgress) {
        // The file index counts from zero, so index 1 of 4 is shown as "2 / 4". The name is
        // reported before the bytes, and so the wait for 300 below also covers the text.
        pProgress->FileStarted(1, 4, "Mesh\\b.msh");
        pProgress->Bytes(3, 10);
    };
    ASSERT_TRUE(OpenLauncherWindow());
    ASSERT_TRUE(PumpUntil([&] { return State().nProgress == 300; }));
    EXPECT_EQ(State().strStatus, u"Downloading 2 / 4 : Mesh\\b.msh");
    EXPECT_FALSE(State().bReady);
    m_script.bReleased = true;
    ASSERT_TRUE(PumpUntil([&] { return State().bReady; }));
}

TEST_F(LauncherWindowTest, EnterAndStartDoNothingBeforeTheResult) {
    m_script.bHoldUntilReleased = true;
    ASSERT_TRUE(OpenLauncherWindow());
    Pump();
    // Both ways to start are tried while the worker is held: the key and a full click on the
    // button. Neither may set bStarting or end the loop. The same key then works once the result
    // is in.
    Send(plat::WM_KEYDOWN, plat::VK_RETURN);
    Click(Centre(State().aButtons[kLauncherStartButton]));
    EXPECT_FALSE(Pump());
    EXPECT_FALSE(State().bStarting);
    EXPECT_EQ(State().nResult, 0);
    m_script.bReleased = true;
    ASSERT_TRUE(PumpUntil([&] { return State().bReady; }));
    Send(plat::WM_KEYDOWN, plat::VK_RETURN);
    EXPECT_TRUE(State().bStarting);
    EXPECT_TRUE(Pump()) << "Start ends the launcher's loop";
}

TEST_F(LauncherWindowTest, AfterASelfUpdateStartIsRefusedAndTheWindowClosesSoon) {
    m_script.nResult = 2;
    ASSERT_TRUE(OpenLauncherWindow());
    // The wait is for the full bar, because bReady stays false after result 2 and waiting for it
    // would never succeed.
    ASSERT_TRUE(PumpUntil([&] { return State().nProgress == 1000; }));
    // Taken before the key arms the close timer, so a slow machine cannot shorten what is measured; the
    // timers count whole milliseconds, hence one of slack.
    const auto tStart = std::chrono::steady_clock::now();
    Send(plat::WM_KEYDOWN, plat::VK_RETURN);
    EXPECT_FALSE(State().bStarting);
    ASSERT_TRUE(PumpUntil([&] { return !plat::IsWindow(Window()); }, 3000)) << "timer 1 closes the window";
    EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(299));
    EXPECT_TRUE(m_bQuit);
    // The state outlives its window, so the result can still be read here. It has to be read
    // before FinishLauncherRun, which drops the state when the run ends with 0.
    EXPECT_EQ(State().nResult, 0);
    EXPECT_EQ(FinishLauncherRun(), 0);
}

TEST_F(LauncherWindowTest, StartLeavesTheWindowOpenWithTheLoadingText) {
    OpenReady();
    Click(Centre(State().aButtons[kLauncherStartButton]));
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(State().bStarting);
    EXPECT_FALSE(State().bReady) << "the Start button is drawn disabled";
    EXPECT_EQ(State().strStatus, u"Loading the game...");
    // A return of 1 means the game should start, and in that case the window and its state are
    // left alive for the loading phase. CloseLauncherWindow has to end them later.
    EXPECT_EQ(FinishLauncherRun(), 1);
    EXPECT_TRUE(plat::IsWindow(Window()));
    // Keys, clicks and close requests are ignored while the game loads.
    Send(plat::WM_KEYDOWN, plat::VK_ESCAPE);
    Send(plat::WM_CLOSE);
    Click(Centre(State().aButtons[kLauncherCloseButton]));
    Pump();
    EXPECT_TRUE(plat::IsWindow(Window()));
    // The game's loop closes it; destroying it now posts no quit into the game's loop.
    m_bQuit = false;
    // The handle is copied first because the close clears g_pLauncher, and the check below still
    // needs to ask about the old window.
    const plat::HWND hWnd = Window();
    CloseLauncherWindow();
    EXPECT_FALSE(plat::IsWindow(hWnd));
    EXPECT_FALSE(Pump());
    EXPECT_EQ(g_pLauncher, nullptr);
}

struct CloseCase {
    const char* szName;
    // Receives the running fixture, so that a plain table row can send messages to its window and
    // look up its buttons.
    std::function<void(LauncherWorld&)> fnClose;
};

class LauncherCloseTest : public LauncherWorld, public testing::WithParamInterface<CloseCase> {};

TEST_P(LauncherCloseTest, EveryWayOfClosingEndsTheProgram) {
    OpenReady();
    const plat::HWND hWnd = Window();
    // The messages are sent, not posted, so the window has handled them when this returns. Pump
    // then only has to find the quit that the closing left in the queue.
    GetParam().fnClose(*this);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(plat::IsWindow(hWnd));
    EXPECT_EQ(FinishLauncherRun(), 0);
    EXPECT_EQ(g_pLauncher, nullptr);
}

const CloseCase kCloseCases[] = {
    {"escape", [](LauncherWorld& t) { plat::SendMessageW(t.Window(), plat::WM_KEYDOWN, plat::VK_ESCAPE, 0); }},
    {"close_message", [](LauncherWorld& t) { plat::SendMessageW(t.Window(), plat::WM_CLOSE, 0, 0); }},
    {"close_button",
     [](LauncherWorld& t) {
         const plat::RECT& rc = t.State().aButtons[kLauncherCloseButton];
         const plat::LPARAM l = plat::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
         // The press alone does nothing. A button acts on the release, and only when that falls on
         // the button that was pressed, so both messages are needed.
         plat::SendMessageW(t.Window(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, l);
         plat::SendMessageW(t.Window(), plat::WM_LBUTTONUP, 0, l);
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, LauncherCloseTest, testing::ValuesIn(kCloseCases),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.szName; });

TEST_F(LauncherWindowTest, APressReleasedOutsideItsButtonDoesNothing) {
    OpenReady();
    const plat::RECT& rcClose = State().aButtons[kLauncherCloseButton];
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Centre(rcClose));
    // The release is on another button. Neither may act: the close button lost the release and the
    // minimise button never had the press. The second try releases at (100, 200), where there is
    // no button at all.
    Send(plat::WM_LBUTTONUP, 0, Centre(State().aButtons[kLauncherMinimiseButton]));
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Centre(rcClose));
    Send(plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(100, 200));
    EXPECT_FALSE(Pump());
    EXPECT_TRUE(plat::IsWindow(Window()));
    EXPECT_FALSE(plat::IsIconic(Window()));
}

TEST_F(LauncherWindowTest, ADoubleClickOnAButtonActsOnce) {
    // The link button starts the desktop's opener: a script that counts its calls and their argument.
    const std::string strLog = m_folder.Path() + "/opened.txt";
    const std::string strOpener = m_folder.Path() + "/opener.sh";
    // The script appends its first argument and a line break to the log. Two calls would give two
    // lines, and an address split at its space would lose everything after "a".
    std::ofstream(strOpener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << strLog << "'\n";
    std::filesystem::permissions(strOpener, std::filesystem::perms::owner_all);
    plat::SetShellOpenProgram(strOpener.c_str());
    // The address holds a space and a semicolon on purpose: a shell would split it and run "touch
    // x". It is set before the window opens, because the link button is laid out from the settings
    // at that point.
    std::snprintf(GetSettings().m_szLauncherLinkURL, sizeof(GetSettings().m_szLauncherLinkURL),
                  "https://example.org/a b;touch x");
    OpenReady();
    const plat::LPARAM l = Centre(State().aButtons[kLauncherLinkButton]);
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, l);
    Send(plat::WM_LBUTTONUP, 0, l);
    // Windows replaces the second press of a double click with this message, so the real sequence
    // is down, up, double click, up. The link has to open on the first release and not again on
    // the second.
    Send(plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, l);
    Send(plat::WM_LBUTTONUP, 0, l);
    Pump();
    ASSERT_TRUE(PumpUntil([&] { return !qeltest::ScopedGameFolder::Read(strLog).empty(); }));
    // The log is already filled by the first call. The pause gives an unwanted second call time to
    // write its line too, or the check could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One call, the address as one argument, nothing run by a shell.
    EXPECT_EQ(qeltest::ScopedGameFolder::Read(strLog), "https://example.org/a b;touch x\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/x"));
    plat::SetShellOpenProgram(nullptr);
}

struct LinkCase {
    const char* szName;
    const char* szAddress;
    const char* szText;
    bool bButton;
    const char16_t* szCaption;
};

class LauncherLinkTest : public LauncherWorld, public testing::WithParamInterface<LinkCase> {};

TEST_P(LauncherLinkTest, OnlyWebAddressesGetAButton) {
    std::snprintf(GetSettings().m_szLauncherLinkURL, 256, "%s", GetParam().szAddress);
    std::snprintf(GetSettings().m_szLauncherLinkText, 128, "%s", GetParam().szText);
    OpenReady();
    const plat::RECT& rc = State().aButtons[kLauncherLinkButton];
    // A button that is not offered has an empty rectangle, so its right edge is not beyond its
    // left one. The hit test at (680, 300), a point inside the button when it exists, must agree
    // and give -1.
    EXPECT_EQ(rc.right > rc.left, GetParam().bButton);
    EXPECT_EQ(HitTestLauncherButton(State(), 680, 300), GetParam().bButton ? kLauncherLinkButton : -1);
    if (GetParam().bButton) {
        EXPECT_EQ(State().strLinkText, GetParam().szCaption);
    }
}

const LinkCase kLinkCases[] = {
    {"https", "https://example.org/", "Forum", true, u"Forum"},
    {"http_upper_case", "HTTP://EXAMPLE.ORG/", "", true, u"Website"},
    {"no_scheme", "example.org", "Forum", false, u""},
    {"file_scheme", "file:///etc/passwd", "Forum", false, u""},
    {"javascript", "javascript:alert(1)", "Forum", false, u""},
    {"option_looking", "-e http://x", "Forum", false, u""},
    {"empty", "", "Forum", false, u""},
};

INSTANTIATE_TEST_SUITE_P(Addresses, LauncherLinkTest, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.szName; });

// ---- the countdown ----

TEST_F(LauncherWindowTest, CountdownOfFiveStartsTheGameOnTheFifthTick) {
    GetSettings().m_nLauncherAutoStart = 5;
    OpenReady();
    EXPECT_EQ(State().nCountdown, 5);
    // The ticks are sent by hand, so the test does not wait for seconds to pass. Four ticks take
    // the count from 5 to 1 without starting anything, and the fifth reaches 0 and starts the
    // game.
    for (int nLeft = 4; nLeft >= 1; --nLeft) {
        Send(plat::WM_TIMER, kLauncherCountdownTimer);
        EXPECT_EQ(State().nCountdown, nLeft);
        EXPECT_FALSE(State().bStarting);
    }
    Send(plat::WM_TIMER, kLauncherCountdownTimer);
    EXPECT_EQ(State().nCountdown, 0);
    EXPECT_TRUE(State().bStarting);
    EXPECT_TRUE(Pump());
    // A tick with nothing left does nothing.
    Send(plat::WM_TIMER, kLauncherCountdownTimer);
    EXPECT_EQ(State().nCountdown, 0);
}

TEST_F(LauncherWindowTest, TheCountdownRunsOnTheRealTimer) {
    GetSettings().m_nLauncherAutoStart = 1;
    OpenReady();
    ASSERT_TRUE(PumpUntil([&] { return State().bStarting; }, 3000));
    EXPECT_EQ(FinishLauncherRun(), 1);
}

struct AutoStartCase {
    const char* szName;
    int nSeconds;
    // Runs after the window opens but before the result arrives, the moment at which the launcher
    // decides whether to count down.
    std::function<void(plat::HWND)> fnBefore;
    int nCountdown;
};

class LauncherAutoStartTest : public LauncherWorld, public testing::WithParamInterface<AutoStartCase> {};

TEST_P(LauncherAutoStartTest, CountdownStartsOnlyWhenItMay) {
    GetSettings().m_nLauncherAutoStart = GetParam().nSeconds;
    // Holding the worker fixes the order: the window is minimised or disabled first and the result
    // comes second. Without it the countdown might already be running when fnBefore is called.
    m_script.bHoldUntilReleased = true;
    ASSERT_TRUE(OpenLauncherWindow());
    GetParam().fnBefore(Window());
    m_script.bReleased = true;
    ASSERT_TRUE(PumpUntil([&] { return State().bReady; }));
    EXPECT_EQ(State().nCountdown, GetParam().nCountdown);
}

// The accepted range is 1 to 600 seconds. A value outside it turns the countdown off and is not
// moved to the nearest limit: 601 gives 0, not 600.
const AutoStartCase kAutoStartCases[] = {
    {"five", 5, [](plat::HWND) {}, 5},
    {"zero", 0, [](plat::HWND) {}, 0},
    {"six_hundred", 600, [](plat::HWND) {}, 600},
    {"six_hundred_and_one", 601, [](plat::HWND) {}, 0},
    {"negative", -3, [](plat::HWND) {}, 0},
    {"minimised", 5, [](plat::HWND h) { plat::ShowWindow(h, plat::SW_MINIMIZE); }, 0},
    // A modal dialog disables the launcher.
    {"disabled", 5, [](plat::HWND h) { plat::EnableWindow(h, false); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LauncherAutoStartTest, testing::ValuesIn(kAutoStartCases),
                         [](const testing::TestParamInfo<AutoStartCase>& info) { return info.param.szName; });

struct CancelCase {
    const char* szName;
    std::function<void(LauncherWorld&)> fnInput;
    bool bCancels;
};

class LauncherCancelTest : public LauncherWorld, public testing::WithParamInterface<CancelCase> {};

TEST_P(LauncherCancelTest, PressesOtherThanStartStopTheCountdown) {
    GetSettings().m_nLauncherAutoStart = 5;
    OpenReady();
    ASSERT_EQ(State().nCountdown, 5);
    GetParam().fnInput(*this);
    Pump();
    EXPECT_EQ(State().nCountdown, GetParam().bCancels ? 0 : 5);
    // Stopping the countdown must not start the game by accident, and a press on Start that is
    // released elsewhere must not either.
    EXPECT_FALSE(State().bStarting);
}

// Non-client messages and the hit test carry screen coordinates, while the client mouse messages
// carry client ones. The points in the tables are client points, so they are converted here for
// the first kind.
plat::LPARAM ScreenPointOf(plat::HWND hWnd, int nX, int nY) {
    plat::POINT pt{nX, nY};
    plat::ClientToScreen(hWnd, &pt);
    return plat::MAKELPARAM(pt.x, pt.y);
}

// The high word of the wheel's WPARAM is the distance, and 120 is one notch. Moving the mouse does
// not count as a press. A press on Start leaves the countdown alone, even when it is released at
// (5, 5), outside the button.
const CancelCase kCancelCases[] = {
    {"any_key", [](LauncherWorld& t) { t.Send(plat::WM_KEYDOWN, 'A'); }, true},
    {"wheel", [](LauncherWorld& t) { t.Send(plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, -120), 0); }, true},
    {"press_on_the_client_area", [](LauncherWorld& t) { t.Send(plat::WM_LBUTTONDOWN, 1, plat::MAKELPARAM(50, 100)); },
     true},
    // The empty area drags the window, and the press there stops the countdown as its text says.
    {"press_on_the_drag_area",
     [](LauncherWorld& t) {
         t.Send(plat::WM_NCLBUTTONDOWN, static_cast<plat::WPARAM>(plat::HTCAPTION), ScreenPointOf(t.Window(), 300, 30));
     },
     true},
    {"minimise_button",
     [](LauncherWorld& t) { t.Click(LauncherWorld::Centre(t.State().aButtons[kLauncherMinimiseButton])); }, true},
    {"press_on_start_released_outside",
     [](LauncherWorld& t) {
         t.Send(plat::WM_LBUTTONDOWN, 1, LauncherWorld::Centre(t.State().aButtons[kLauncherStartButton]));
         t.Send(plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(5, 5));
     },
     false},
    {"mouse_move", [](LauncherWorld& t) { t.Send(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(300, 300)); }, false},
};

INSTANTIATE_TEST_SUITE_P(Inputs, LauncherCancelTest, testing::ValuesIn(kCancelCases),
                         [](const testing::TestParamInfo<CancelCase>& info) { return info.param.szName; });

TEST_F(LauncherWindowTest, AUsersPressOnTheEmptyAreaStopsTheCountdownAndAPressOnStartDoesNot) {
    GetSettings().m_nLauncherAutoStart = 5;
    OpenReady();
    // Through the window layer's own routing: hit test, then the non-client press that drags.
    plat::SimulateMouseButton(Window(), 300, 200, plat::MK_LBUTTON, true);
    plat::SimulateMouseButton(Window(), 300, 200, plat::MK_LBUTTON, false);
    Pump();
    EXPECT_EQ(State().nCountdown, 0);
    EXPECT_FALSE(State().bStarting);

    // A stopped countdown does not begin again, so the second half needs a new launcher. The first
    // one's threads are joined before that, so they cannot overlap with the new run.
    CloseLauncherWindow();
    JoinLauncherThreads();
    OpenReady();
    ASSERT_EQ(State().nCountdown, 5);
    const plat::RECT& rc = State().aButtons[kLauncherStartButton];
    plat::SimulateMouseButton(Window(), rc.left + 5, rc.top + 5, plat::MK_LBUTTON, true);
    Pump();
    // Checked between press and release: the press on Start keeps the count at 5, and only the
    // release starts the game.
    EXPECT_EQ(State().nCountdown, 5);
    plat::SimulateMouseButton(Window(), rc.left + 5, rc.top + 5, plat::MK_LBUTTON, false);
    Pump();
    EXPECT_TRUE(State().bStarting);
}

TEST_F(LauncherWindowTest, TheStatusLineShowsTheCountdown) {
    GetSettings().m_nLauncherAutoStart = 3;
    OpenReady();
    // Painting appends the countdown text to the status.
    EXPECT_EQ(State().strStatus + FormatLauncherText(GetLauncherText(kLT_Countdown), {State().nCountdown}),
              u"The game is up to date.  (starting in 3 s - click to cancel)");
}

// ---- the hit test, hover and the wheel ----

struct NcHitCase {
    const char* szName;
    int nX;
    int nY;
    plat::LRESULT nHit;
};

class LauncherNcHitTest : public LauncherWorld, public testing::WithParamInterface<NcHitCase> {};

TEST_P(LauncherNcHitTest, ButtonsAndTheNoticeAreClientTheRestMovesTheWindow) {
    OpenReady();
    // The string is made with new and handed over through the message. The window procedure takes
    // ownership, so the test must not delete it.
    Send(WM_LAUNCHER_NOTICE, 0, reinterpret_cast<plat::LPARAM>(new std::u16string(u"Maintenance tonight.")));
    plat::UpdateWindow(Window()); // painting places the notice panel
    EXPECT_EQ(Send(plat::WM_NCHITTEST, 0, ScreenPointOf(Window(), GetParam().nX, GetParam().nY)), GetParam().nHit);
}

// HTCAPTION makes the system treat the point as a title bar, so dragging there moves the window,
// while HTCLIENT leaves the press to the launcher. Of the texts only the notice panel is client
// area, since it scrolls; the status line still drags.
const NcHitCase kNcHitCases[] = {
    {"title_area", 300, 30, plat::HTCAPTION}, {"below_the_notice", 100, 370, plat::HTCAPTION},
    {"start", 600, 400, plat::HTCLIENT},      {"close", 775, 25, plat::HTCLIENT},
    {"notice_panel", 40, 70, plat::HTCLIENT}, {"status_line", 100, 395, plat::HTCAPTION},
};

INSTANTIATE_TEST_SUITE_P(Points, LauncherNcHitTest, testing::ValuesIn(kNcHitCases),
                         [](const testing::TestParamInfo<NcHitCase>& info) { return info.param.szName; });

TEST_F(LauncherWindowTest, WithoutANoticeItsAreaMovesTheWindow) {
    OpenReady();
    plat::UpdateWindow(Window());
    // The same point gives HTCLIENT when a notice is shown. With no notice the panel must leave no
    // rectangle behind, or this part of the window could not be dragged.
    EXPECT_EQ(Send(plat::WM_NCHITTEST, 0, ScreenPointOf(Window(), 40, 70)), plat::HTCAPTION);
}

TEST_F(LauncherWindowTest, HoverFollowsTheMouseAndLeaving) {
    OpenReady();
    Send(plat::WM_MOUSEMOVE, 0, Centre(State().aButtons[kLauncherSettingsButton]));
    // nHover holds the index of the button under the mouse, and -1 stands for none. The leave
    // message is needed because no move arrives once the mouse is outside, and the last button
    // would stay lit.
    EXPECT_EQ(State().nHover, kLauncherSettingsButton);
    Send(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(10, 10));
    EXPECT_EQ(State().nHover, -1);
    Send(plat::WM_MOUSEMOVE, 0, Centre(State().aButtons[kLauncherCloseButton]));
    Send(plat::WM_MOUSELEAVE);
    EXPECT_EQ(State().nHover, -1);
}

TEST_F(LauncherWindowTest, AShortNoticeHasNoScrollRange) {
    OpenReady();
    Send(WM_LAUNCHER_NOTICE, 0, reinterpret_cast<plat::LPARAM>(new std::u16string(u"One line.")));
    // The wheel only adds to the offset, and painting limits it to the real range, as the text
    // height is measured there. Between the two the offset may be too large: 40 here, then 0,
    // because one line fits the panel.
    Send(plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, -120), 0);
    EXPECT_EQ(State().nNoticeScroll, 40) << "one notch towards the user is 40 pixels down";
    plat::UpdateWindow(Window());
    EXPECT_EQ(State().nNoticeScroll, 0);
}

TEST_F(LauncherWindowTest, ALongNoticeScrollsWithinItsRange) {
    OpenReady();
    std::u16string strLong;
    for (int i = 0; i < 60; ++i) {
        strLong += u"Line of the notice text.\n";
    }
    Send(WM_LAUNCHER_NOTICE, 0, reinterpret_cast<plat::LPARAM>(new std::u16string(strLong)));
    plat::UpdateWindow(Window());
    ASSERT_GT(State().nNoticeTextHeight, 300);
    Send(plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, -120), 0);
    plat::UpdateWindow(Window());
    EXPECT_EQ(State().nNoticeScroll, 40);
    // Three notches up from 40 would give 40 - 120 = -80, and painting brings that back to 0.
    Send(plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, 120 * 3), 0);
    plat::UpdateWindow(Window());
    EXPECT_EQ(State().nNoticeScroll, 0);
    // A hundred notches down ask for 4000 pixels, far past the end. The distance of -12000 still
    // fits the signed 16 bits of the high word.
    Send(plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, -120 * 100), 0);
    plat::UpdateWindow(Window());
    // The text gets 44 pixels less than the panel's full height. At the largest offset the last
    // line therefore ends at the bottom of that space, with no blank area after it.
    const int nBody = (State().rcNoticeHit.bottom - State().rcNoticeHit.top) - 44;
    EXPECT_EQ(State().nNoticeScroll, State().nNoticeTextHeight - nBody);
}

// ---- messages after the end, closing twice ----

TEST_F(LauncherWindowTest, CloseLauncherWindowTwiceFreesWhatWasQueued) {
    m_script.bHoldUntilReleased = true;
    ASSERT_TRUE(OpenLauncherWindow());
    const plat::HWND hWnd = Window();
    // No messages are pumped between these posts and the close, so both strings are still in the
    // queue when the window goes. The close has to take them out and free them, since no window
    // procedure will receive them any more.
    PostLauncherText(WM_LAUNCHER_STATUS, u"queued status");
    PostLauncherText(WM_LAUNCHER_NOTICE, u"queued notice");
    CloseLauncherWindow();
    plat::MSG msg{};
    // The filter covers the launcher's messages from status to notice, and PM_NOREMOVE only looks.
    // A hit would mean that a string was left behind.
    EXPECT_FALSE(plat::PeekMessageW(&msg, hWnd, WM_LAUNCHER_STATUS, WM_LAUNCHER_NOTICE, plat::PM_NOREMOVE));
    EXPECT_EQ(GetLauncherPostWindow(), nullptr);
    // Nothing can be posted after the purge.
    PostLauncherText(WM_LAUNCHER_STATUS, u"late");
    EXPECT_FALSE(plat::PeekMessageW(&msg, hWnd, WM_LAUNCHER_STATUS, WM_LAUNCHER_NOTICE, plat::PM_NOREMOVE));
    CloseLauncherWindow();
    EXPECT_EQ(g_pLauncher, nullptr);
}

TEST_F(LauncherWindowTest, ATextArrivingWithoutTheStateIsFreed) {
    m_script.bHoldUntilReleased = true;
    ASSERT_TRUE(OpenLauncherWindow());
    LauncherState* pState = g_pLauncher;
    // Hides the state while the window still exists, as if a message came in after the state was
    // gone. The pointer is put back below, so the checks can read the state and the normal close
    // can free it.
    g_pLauncher = nullptr;
    Send(WM_LAUNCHER_STATUS, 0, reinterpret_cast<plat::LPARAM>(new std::u16string(u"orphan")));
    Send(WM_LAUNCHER_RESULT, 1, 0);
    g_pLauncher = pState;
    EXPECT_NE(State().strStatus, u"orphan");
    EXPECT_FALSE(State().bReady);
}

TEST_F(LauncherWindowTest, CloseLauncherWindowWithoutALauncherDoesNothing) {
    EXPECT_EQ(g_pLauncher, nullptr);
    CloseLauncherWindow();
    EXPECT_EQ(g_pLauncher, nullptr);
}

TEST_F(LauncherWindowTest, APackReplacedReloadsTheSettingsBeforeTheText) {
    qeltest::ScopedGameFolder::Write(kUserSettingsFileName, "Language=zh-CN\r\n");
    m_script.nResult = 1;
    // Marks a language pack as replaced by the update. The settings must then be read again before
    // the result's text is chosen: the file written above selects simplified Chinese, and the
    // other order would show "Update complete." in the old language.
    m_script.bPack = true;
    OpenReady();
    EXPECT_EQ(g_nSelectedLanguage, 2);
    EXPECT_EQ(State().strStatus, u"更新完成。");
}

// ---- the close signal ----

TEST_F(LauncherWindowTest, ACloseRequestClosesTheLauncherWhileItShows) {
    // Has to come before raise, because the default action of SIGTERM would end the whole test
    // program.
    ASSERT_TRUE(plat::InstallCloseSignal(nullptr));
    OpenReady();
    raise(SIGTERM);
    // The signal does not close the window on the spot. The request goes through the message loop,
    // so the test has to pump until the window is gone.
    ASSERT_TRUE(PumpUntil([&] { return !plat::IsWindow(Window()); }));
    EXPECT_TRUE(m_bQuit);
    EXPECT_EQ(FinishLauncherRun(), 0);
    plat::RemoveCloseSignal();
}

TEST_F(LauncherWindowTest, AfterStartACloseRequestWaitsForTheGameWindow) {
    ASSERT_TRUE(plat::InstallCloseSignal(nullptr));
    OpenReady();
    Send(plat::WM_KEYDOWN, plat::VK_RETURN);
    Pump();
    // From here on the launcher ignores close requests, so the signal that follows must be kept
    // for later and neither lost nor acted on.
    ASSERT_EQ(FinishLauncherRun(), 1);
    raise(SIGTERM);
    Pump();
    EXPECT_TRUE(plat::IsWindow(Window()));
    // The game's window gets the request once it exists.
    plat::WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // The default procedure answers WM_CLOSE by destroying the window, so a destroyed window
    // proves that the request arrived.
    windowClass.lpfnWndProc = plat::DefWindowProcW;
    windowClass.lpszClassName = u"QELTestGame";
    plat::RegisterClassExW(&windowClass);
    plat::HWND hGame = plat::CreateWindowExW(0, u"QELTestGame", u"game", plat::WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                             nullptr, nullptr);
    ASSERT_NE(hGame, nullptr);
    // Naming the new target passes on the request kept since the signal. The launcher's own window
    // must survive it, as it is closed separately.
    plat::SetCloseSignalWindow(hGame);
    Pump();
    EXPECT_FALSE(plat::IsWindow(hGame)) << "the kept request closed the game window";
    EXPECT_TRUE(plat::IsWindow(Window()));
    plat::RemoveCloseSignal();
}

// ---- the whole run ----

TEST_F(LauncherWindowTest, RunLauncherReturnsZeroWhenClosedAndOneOnStart) {
    // RunLauncher runs its own message loop and returns only at the end, so the test cannot send
    // keys meanwhile. The scripted worker posts the key from inside the run instead.
    m_script.fnDuring = [](UPD_Progress*) { PostToLauncher(plat::WM_KEYDOWN, plat::VK_ESCAPE, 0); };
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(g_pLauncher, nullptr);

    m_script.fnDuring = nullptr;
    // Nobody presses Start in this run, so the countdown of one second does it. Running again in
    // the same test also shows that the first run left nothing that blocks a second one.
    GetSettings().m_nLauncherAutoStart = 1;
    EXPECT_EQ(RunLauncher(), 1);
    ASSERT_NE(g_pLauncher, nullptr);
    EXPECT_TRUE(plat::IsWindow(Window()));
    // After a return of 1 the window belongs to the caller, who has to close it.
    CloseLauncherWindow();
}

TEST_F(LauncherWindowTest, ClosingDuringTheUpdateStopsTheWorkerBeforeReturning) {
    // Nothing in this test releases the worker, so the close itself must make it stop. If
    // RunLauncher only waited for the worker, it would not return in time.
    m_script.bHoldUntilReleased = true;
    m_script.fnDuring = [](UPD_Progress*) { PostToLauncher(plat::WM_CLOSE, 0, 0); };
    const auto tStart = std::chrono::steady_clock::now();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(4));
    EXPECT_FALSE(IsLauncherWorkerRunning());
}

TEST_F(LauncherWindowTest, WithoutSurfaceWindowsTheUpdaterWindowRunsAndTheGameGoesOn) {
    // The launcher's window cannot be created now. That must not keep the player out of the game:
    // the run falls back to the plain updater window and still returns 1, with no launcher state
    // left behind.
    plat::AllowHeadlessSurfaceWindows(false);
    EXPECT_EQ(RunLauncher(), 1);
    EXPECT_EQ(g_pLauncher, nullptr);
    EXPECT_EQ(m_script.nRuns, 0) << "the updater window ran its own update instead";
}

} // namespace
