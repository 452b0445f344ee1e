// RunLauncher and the launcher window: its message loop, window procedure, buttons, auto-start
// countdown and closing. The worker reports through the four private messages; after Start the window
// stays open behind the loading game until the game's main loop closes it.
#include "launcher/launcher.h"
#include "launcher/launcher_settings_dialog.h"
#include "launcher/launcher_state.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_worker.h"

#include "packs/settings.h"
#include "packs/updater.h"
#include "platform/win/close_signal.h"
#include "platform/win/keyboard.h"
#include "platform/win/shell_open.h"
#include "platform/win/window_input.h"
#include "platform/win/window_paint.h"
#include "rules/client_log.h"

#include <algorithm>

namespace {

// Runs the launcher as one window on the main thread, with all of its data in the single
// LauncherState. The window procedure turns mouse, keys, timers and the worker's posts into
// changes of that state and then asks for a repaint; drawing itself waits for WM_PAINT. The
// worker's result sets bReady, without which Start does nothing. Start ends the message loop but
// leaves the window open, while the other ways out destroy the window, and WM_DESTROY ends the
// loop. FinishLauncherRun then tells the two apart by nResult and bStarting.
constexpr const char16_t* kLauncherClass = u"QELLauncher";
constexpr int kProgramIcon = 107;

// Only marks the client area as out of date, so several changes in a row end in one WM_PAINT.
// Nothing is erased, because painting covers the whole area.
void Repaint(const LauncherState& rState) {
    if (rState.hWindow != nullptr) {
        plat::InvalidateRect(rState.hWindow, nullptr, false);
    }
}

// Texts the threads posted that will never be dispatched now: the window is going.
void PurgeLauncherMessages(plat::HWND hWnd) {
    // A null window would make PeekMessageW take messages of any window of this thread.
    if (hWnd == nullptr) {
        return;
    }
    plat::MSG msg{};
    // The range is inclusive, so private messages numbered between the two are removed as well;
    // only these two carry a text that has to be freed.
    while (plat::PeekMessageW(&msg, hWnd, WM_LAUNCHER_STATUS, WM_LAUNCHER_NOTICE, plat::PM_REMOVE)) {
        if (msg.message == WM_LAUNCHER_STATUS || msg.message == WM_LAUNCHER_NOTICE) {
            FreeLauncherText(msg.lParam);
        }
    }
}

// DestroyWindow runs the WM_DESTROY handler before it returns, and that posts the quit which ends
// the loop. FinishLauncherRun reads nResult afterwards.
void CloseWithResult(LauncherState& rState, int nResult) {
    rState.nResult = nResult;
    plat::DestroyWindow(rState.hWindow);
}

// Handles the worker's result. The pack is dealt with first, so the status texts and the
// auto-start seconds below come from the new settings. After kUpdateMustExit bReady stays false
// and only the close timer is set; with any other result, a failed update included, Start becomes
// usable.
void OnLauncherResult(LauncherState& rState, int nResult, bool bPackReplaced) {
    if (bPackReplaced) {
        // Picture, title, link, colours and the texts' language follow the new pack.
        ResetSettings();
        LoadLauncherBackground(rState);
        // The window size is derived from the picture, so this has to follow the load.
        FitLauncherWindow(rState);
    }
    if (nResult == kUpdateMustExit) {
        rState.strStatus = GetLauncherText(kLT_SelfUpdated);
        rState.nProgress = 1000;
        // Until the timer fires the window stays up with its new status, and Start is still
        // ignored.
        plat::SetTimer(rState.hWindow, kLauncherCloseTimer, kLauncherCloseDelayMs);
        Repaint(rState);
        return;
    }
    if (nResult == kUpdateFilesReplaced) {
        rState.strStatus = GetLauncherText(kLT_UpdateComplete);
    } else if (nResult == kUpdateFailed) {
        rState.strStatus = GetLauncherText(kLT_SomeFailed);
    } else {
        rState.strStatus = GetLauncherText(kLT_UpToDate);
    }
    // After a failure the bar stays where the download left it; otherwise 1000 per mille shows it
    // full.
    if (nResult != kUpdateFailed) {
        rState.nProgress = 1000;
    }
    rState.bReady = true;
    // Seconds outside 1..600 mean no countdown, so 0 or 601 leaves the start to the player. A
    // minimised window does not count down either.
    const int nSeconds = GetSettings().m_nLauncherAutoStart;
    // A modal dialog disables the window: no countdown behind it.
    if (nSeconds >= 1 && nSeconds <= 600 && rState.nCountdown == 0 && !plat::IsIconic(rState.hWindow) &&
        plat::IsWindowEnabled(rState.hWindow)) {
        rState.nCountdown = nSeconds;
        plat::SetTimer(rState.hWindow, kLauncherCountdownTimer, kLauncherCountdownTickMs);
    }
    Repaint(rState);
}

// Timers repeat until they are killed, so the close timer is stopped before the window goes.
// KillTimer does not take back a WM_TIMER already queued; the test for nCountdown > 0 ignores such
// a late tick after a cancel.
void OnLauncherTimer(LauncherState& rState, uintptr_t uId) {
    if (uId == kLauncherCloseTimer) {
        plat::KillTimer(rState.hWindow, kLauncherCloseTimer);
        CloseWithResult(rState, 0);
    } else if (uId == kLauncherCountdownTimer && rState.nCountdown > 0) {
        --rState.nCountdown;
        // From 3, two ticks show 2 and 1, and the third starts the game. The timer must be killed
        // here, since CancelAutoStart inside StartLauncherGame does nothing once the count is 0.
        if (rState.nCountdown == 0) {
            plat::KillTimer(rState.hWindow, kLauncherCountdownTimer);
            StartLauncherGame(rState);
        } else {
            Repaint(rState);
        }
    }
}

// The macros read each half of lParam as a signed 16-bit number. A point 10 pixels left of the
// origin stays -10 instead of becoming 65526, which matters for captured drags outside the window
// and for screens left of the main one.
plat::POINT PointOf(plat::LPARAM lParam) {
    return plat::POINT{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
}

int RunFallback() {
    // No launcher window: the updater's own window, and the game unless the program must end.
    return RunUpdaterWindow() ? 0 : 1;
}

} // namespace

LauncherState* g_pLauncher = nullptr;

plat::RECT GetLauncherWorkArea() {
    plat::RECT rc{};
    // An empty or reversed rectangle counts as a failure too, because the size and the centring
    // are worked out from it; the whole screen takes its place.
    if (!plat::SystemParametersInfoW(plat::SPI_GETWORKAREA, 0, &rc, 0) || rc.right <= rc.left || rc.bottom <= rc.top) {
        rc = {0, 0, plat::GetSystemMetrics(plat::SM_CXSCREEN), plat::GetSystemMetrics(plat::SM_CYSCREEN)};
    }
    return rc;
}

// Called once before the window exists, when it only prepares size, layout and picture, and again
// after the pack or the settings change, when it also resizes and centres the open window.
void FitLauncherWindow(LauncherState& rState) {
    const plat::RECT rcWork = GetLauncherWorkArea();
    const int nPictureWidth = rState.pBackground ? static_cast<int>(rState.pBackground->GetWidth()) : 0;
    const int nPictureHeight = rState.pBackground ? static_cast<int>(rState.pBackground->GetHeight()) : 0;
    const LauncherSize size = FitLauncherSize(nPictureWidth, nPictureHeight, rcWork);
    rState.nWidth = size.nWidth;
    rState.nHeight = size.nHeight;
    // LayoutLauncher is given nothing but the state, so the new size is stored first.
    LayoutLauncher(rState);
    // Dropped before the new one is made: if that fails, the pointer stays null and no picture of
    // the old size is left behind.
    rState.pScaledBackground.reset();
    if (rState.pBackground) {
        auto pScaled =
            std::make_unique<plat::Gdiplus::Bitmap>(size.nWidth, size.nHeight, plat::Gdiplus::PixelFormat32bppPARGB);
        if (pScaled->GetLastStatus() == plat::Gdiplus::Ok) {
            plat::Gdiplus::Graphics graphics(pScaled.get());
            graphics.SetInterpolationMode(plat::Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.DrawImage(rState.pBackground.get(), 0, 0, size.nWidth, size.nHeight);
            // Only ownership moves; the bitmap stays at its address, so the Graphics object still
            // points at a live bitmap until it ends with this block.
            rState.pScaledBackground = std::move(pScaled);
        }
    }
    if (rState.hWindow != nullptr) {
        const plat::POINT pt = CentreInWorkArea(size.nWidth, size.nHeight, rcWork);
        plat::SetWindowPos(rState.hWindow, nullptr, pt.x, pt.y, size.nWidth, size.nHeight, plat::SWP_NOZORDER);
    }
}

// The object is never deleted, so references to it stay valid after the window closes. A new run
// resets its contents and not its address.
LauncherState& GetLauncherState() {
    static LauncherState* s_pState = new LauncherState();
    return *s_pState;
}

// Does nothing without a running countdown, so any input handler may call it freely.
void CancelAutoStart(LauncherState& rState) {
    if (rState.nCountdown > 0) {
        rState.nCountdown = 0;
        plat::KillTimer(rState.hWindow, kLauncherCountdownTimer);
        Repaint(rState);
    }
}

// Enter, the Start button and the end of the countdown all come here. A call before the worker's
// result, or a second one, is ignored.
void StartLauncherGame(LauncherState& rState) {
    if (!rState.bReady || rState.bStarting) {
        return;
    }
    rState.nResult = 1;
    // Stops the timer as well, so no tick is left to reach this window while the game loads.
    CancelAutoStart(rState);
    rState.bStarting = true;
    rState.bReady = false;
    rState.strStatus = GetLauncherText(kLT_Loading);
    rState.nHover = -1;
    rState.nPressed = -1;
    Repaint(rState);
    // The new status is on screen before the game starts loading.
    plat::UpdateWindow(rState.hWindow);
    // Ends the launcher's loop without destroying the window; nResult 1 together with bStarting
    // tells FinishLauncherRun to leave it open.
    plat::PostQuitMessage(0);
}

void OnLauncherButton(LauncherState& rState, int nIndex) {
    if (rState.bStarting) {
        return;
    }
    // Start is left out because StartLauncherGame ends the countdown itself.
    if (nIndex != kLauncherStartButton) {
        CancelAutoStart(rState);
    }
    switch (nIndex) {
    case kLauncherStartButton:
        StartLauncherGame(rState);
        break;
    case kLauncherSettingsButton:
        // Returns only when the dialog is closed. After a save the settings are dropped and read
        // again, and picture, layout and size are rebuilt from them.
        if (ShowLauncherSettingsDialog(rState.hWindow)) {
            ResetSettings();
            LoadLauncherBackground(rState);
            FitLauncherWindow(rState);
            Repaint(rState);
        }
        break;
    case kLauncherLinkButton:
        // The address passed the http/https check when it was loaded; the opener gets it as one argument.
        if (!rState.strLinkAddress.empty()) {
            // The temporary UTF-8 string lives to the end of this statement, so its pointer is
            // good for the call only.
            plat::ShellOpen(WideToUtf8(rState.strLinkAddress).c_str());
        }
        break;
    case kLauncherCloseButton:
        CloseWithResult(rState, 0);
        break;
    case kLauncherMinimiseButton:
        plat::ShowWindow(rState.hWindow, plat::SW_MINIMIZE);
        break;
    default:
        break;
    }
}

// Messages already arrive while CreateWindowExW is running, before hWindow is stored, so the
// handlers use hWnd where they need the window itself. The state comes from g_pLauncher and is
// tested for null before use.
plat::LRESULT LauncherWindowProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
    LauncherState* pState = g_pLauncher;
    switch (uMsg) {
    case plat::WM_PAINT: {
        plat::PAINTSTRUCT paint{};
        // BeginPaint and EndPaint run even when nothing is drawn; without them the area would stay
        // invalid and WM_PAINT would keep coming.
        plat::HDC hDC = plat::BeginPaint(hWnd, &paint);
        if (pState != nullptr && hDC != nullptr) {
            PaintLauncher(*pState, hDC);
        }
        plat::EndPaint(hWnd, &paint);
        return 0;
    }
    case plat::WM_ERASEBKGND:
        // Reports the background as erased, since painting covers every pixel; a separate erase
        // would flicker.
        return 1;
    // The position comes in screen coordinates, the buttons are in client ones. Calling the empty
    // area a caption lets the system drag a window that has no title bar. Buttons and the notice
    // stay client area, so they get the ordinary mouse messages.
    case plat::WM_NCHITTEST: {
        plat::POINT pt = PointOf(lParam);
        plat::ScreenToClient(hWnd, &pt);
        if (pState != nullptr && HitTestLauncherButton(*pState, pt.x, pt.y) < 0 &&
            !RectContains(pState->rcNoticeHit, pt.x, pt.y)) {
            return plat::HTCAPTION;
        }
        return plat::HTCLIENT;
    }
    case plat::WM_NCLBUTTONDOWN:
        // A press on the empty area stops the countdown, as its text says, and then drags the window.
        if (pState != nullptr && static_cast<plat::LRESULT>(wParam) == plat::HTCAPTION) {
            CancelAutoStart(*pState);
        }
        return plat::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case plat::WM_MOUSEMOVE:
        if (pState != nullptr) {
            const plat::POINT pt = PointOf(lParam);
            const int nHover = HitTestLauncherButton(*pState, pt.x, pt.y);
            if (nHover != pState->nHover) {
                pState->nHover = nHover;
                Repaint(*pState);
            }
            // A leave request is used up once it fires, so it is renewed with each move. Without
            // it a button would stay highlighted after the pointer left, also when it only moves
            // onto the caption area.
            plat::TRACKMOUSEEVENT track{sizeof(plat::TRACKMOUSEEVENT), plat::TME_LEAVE, hWnd, 0};
            plat::TrackMouseEvent(&track);
        }
        return 0;
    case plat::WM_MOUSELEAVE:
        if (pState != nullptr && pState->nHover != -1) {
            pState->nHover = -1;
            Repaint(*pState);
        }
        return 0;
    case plat::WM_LBUTTONDOWN:
        if (pState != nullptr && !pState->bStarting) {
            const plat::POINT pt = PointOf(lParam);
            const int nHit = HitTestLauncherButton(*pState, pt.x, pt.y);
            // Pressing Start leaves the countdown running, and StartLauncherGame ends it on
            // release. A press anywhere else in the client area cancels it.
            if (nHit != kLauncherStartButton) {
                CancelAutoStart(*pState);
            }
            pState->nPressed = nHit;
            // With the capture the release arrives here even outside the window, so nPressed is
            // cleared in any case.
            plat::SetCapture(hWnd);
            Repaint(*pState);
        }
        return 0;
    case plat::WM_LBUTTONUP:
        plat::ReleaseCapture();
        if (pState != nullptr) {
            const plat::POINT pt = PointOf(lParam);
            const int nHit = HitTestLauncherButton(*pState, pt.x, pt.y);
            // Copied and cleared before the button acts, because the action may open a modal
            // dialog or destroy the window.
            const int nPressed = pState->nPressed;
            pState->nPressed = -1;
            Repaint(*pState);
            // Press and release must hit the same button: pressing Settings and letting go over
            // Close does nothing. The first test keeps two misses, -1 and -1, from counting as a
            // match.
            if (nHit >= 0 && nHit == nPressed) {
                OnLauncherButton(*pState, nHit);
            }
        }
        return 0;
    // One notch is 120 units and moves the notice by 120 / 3 = 40; a notch towards the user is
    // -120, so the scroll value grows by 40.
    case plat::WM_MOUSEWHEEL:
        if (pState != nullptr) {
            CancelAutoStart(*pState);
            // Towards the user scrolls down; painting keeps the value in range.
            pState->nNoticeScroll -= plat::GET_WHEEL_DELTA_WPARAM(wParam) / 3;
            Repaint(*pState);
        }
        return 0;
    case plat::WM_KEYDOWN:
        if (pState != nullptr && !pState->bStarting) {
            // Enter does not cancel the countdown, it starts at once if the update is done. Escape
            // closes with result 0, and any other key only stops the countdown.
            if (wParam == static_cast<plat::WPARAM>(plat::VK_RETURN)) {
                StartLauncherGame(*pState);
            } else if (wParam == static_cast<plat::WPARAM>(plat::VK_ESCAPE)) {
                CloseWithResult(*pState, 0);
            } else {
                CancelAutoStart(*pState);
            }
        }
        return 0;
    case plat::WM_TIMER:
        if (pState != nullptr) {
            OnLauncherTimer(*pState, wParam);
        }
        return 0;
    case plat::WM_CLOSE:
        // While the game loads a close request is swallowed: returning 0 without DefWindowProcW
        // keeps the window. Without a state there is nothing to record, so the window is simply
        // destroyed.
        if (pState != nullptr && !pState->bStarting) {
            CloseWithResult(*pState, 0);
        } else if (pState == nullptr) {
            plat::DestroyWindow(hWnd);
        }
        return 0;
    case plat::WM_DESTROY:
        // Nothing reaches this window any more; what is queued for it is freed now.
        if (pState == nullptr || hWnd == pState->hWindow) {
            SetLauncherPostWindow(nullptr);
        }
        // Posting is switched off first, so no new text can slip into the queue behind the purge.
        PurgeLauncherMessages(hWnd);
        // While the game loads, the launcher's loop has ended: a quit would end the game's loop.
        if (pState == nullptr || !pState->bStarting) {
            plat::PostQuitMessage(0);
        }
        return 0;
    case WM_LAUNCHER_STATUS:
    case WM_LAUNCHER_NOTICE:
        // The posted text belongs to this handler: it is copied into the state and then freed, and
        // freed also when there is no state to take it.
        if (pState != nullptr && lParam != 0) {
            (uMsg == WM_LAUNCHER_STATUS ? pState->strStatus : pState->strNotice) = *LauncherTextOf(lParam);
            Repaint(*pState);
        }
        FreeLauncherText(lParam);
        return 0;
    case WM_LAUNCHER_PROGRESS:
        if (pState != nullptr) {
            // Limited while still unsigned, so a huge value becomes 1000 and cannot turn negative
            // in the cast.
            pState->nProgress = static_cast<int>(std::min<plat::WPARAM>(wParam, 1000));
            Repaint(*pState);
        }
        return 0;
    case WM_LAUNCHER_RESULT:
        if (pState != nullptr) {
            OnLauncherResult(*pState, static_cast<int>(wParam), lParam == 1);
        }
        return 0;
    default:
        return plat::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

// The order matters: GDI+ before any bitmap is loaded, picture before size, size before the
// window, and the window before the worker that posts to it.
bool OpenLauncherWindow() {
    plat::Gdiplus::GdiplusStartupInput input;
    plat::ULONG_PTR uToken = 0;
    if (plat::Gdiplus::GdiplusStartup(&uToken, &input, nullptr) != plat::Gdiplus::Ok) {
        return false;
    }
    LauncherState& rState = GetLauncherState();
    // Clears what an earlier run left, the token included, so the new token is stored after it.
    rState = LauncherState{};
    rState.uGdiplusToken = uToken;
    // Set before the window is created, because the window procedure reads it from the first
    // message on.
    g_pLauncher = &rState;
    LoadLauncherBackground(rState);
    FitLauncherWindow(rState);

    plat::WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = plat::CS_DBLCLKS;
    windowClass.lpfnWndProc = LauncherWindowProc;
    windowClass.hCursor = plat::LoadCursorW(nullptr, nullptr);
    windowClass.hIcon = plat::LoadIconW(nullptr, plat::MAKEINTRESOURCEW(kProgramIcon));
    windowClass.lpszClassName = kLauncherClass;
    // The result shows below: if no class of this name is registered, no window can be created,
    // and that case is handled there.
    plat::RegisterClassExW(&windowClass);

    const plat::POINT ptAt = CentreInWorkArea(rState.nWidth, rState.nHeight, GetLauncherWorkArea());
    // A popup without a frame has a client area as large as the window, so nWidth and nHeight
    // serve the layout without any allowance for borders.
    rState.hWindow = plat::CreateWindowExW(plat::WS_EX_APPWINDOW, kLauncherClass, rState.strTitle.c_str(),
                                           plat::WS_POPUP | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX, ptAt.x, ptAt.y,
                                           rState.nWidth, rState.nHeight, nullptr, nullptr, nullptr, nullptr);
    if (rState.hWindow == nullptr) {
        // Copes with the null window and still shuts GDI+ down and clears g_pLauncher.
        CloseLauncherWindow();
        return false;
    }
    SetLauncherPostWindow(rState.hWindow);
    // A close request (SIGTERM) now closes the launcher as its close button would.
    plat::SetCloseSignalWindow(rState.hWindow);
    plat::ShowWindow(rState.hWindow, plat::SW_SHOW);
    plat::SetForegroundWindow(rState.hWindow);
    // Paints at once, as the message loop is not running yet.
    plat::UpdateWindow(rState.hWindow);

    // Without the worker no result message would ever come, so Start is enabled here; otherwise
    // the player could only close. This path starts no countdown.
    if (!StartLauncherWorker()) {
        WriteLogLine("Launcher: the update thread could not be started\r\n");
        rState.strStatus = GetLauncherText(kLT_NoServer);
        rState.bReady = true;
        Repaint(rState);
    }
    return true;
}

void RunLauncherMessageLoop() {
    plat::MSG msg{};
    // GetMessageW gives 0 for the quit message and -1 for an error; testing for > 0 ends the loop
    // on both.
    while (plat::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        plat::TranslateMessage(&msg);
        plat::DispatchMessageW(&msg);
    }
}

int FinishLauncherRun() {
    LauncherState& rState = GetLauncherState();
    // Close requests from now on wait for the game window, or for the program's end.
    plat::SetCloseSignalWindow(nullptr);
    if (rState.nResult != 1) {
        // Closed during the update: the download is cancelled and the worker ends before the program.
        RequestLauncherWorkerStop();
    }
    // A timeout is only logged, and the run goes on to its end. After Start no stop is requested:
    // the worker has reported or never ran, and just gets time to finish.
    if (!WaitForLauncherWorker(kLauncherWorkerWaitMs)) {
        WriteLogLine("Launcher: the update thread did not end in time\r\n");
    }
    // The window, the pictures and GDI+ stay in use here, so CloseLauncherWindow has to be called
    // later. If the window has gone meanwhile, everything is closed now and the result is still 1.
    if (rState.nResult == 1 && rState.bStarting && plat::IsWindow(rState.hWindow)) {
        return 1;
    }
    const int nResult = rState.nResult;
    CloseLauncherWindow();
    return nResult;
}

// Gives 1 when the game should go on and 0 when the program should end, also by way of the
// fallback.
int RunLauncher() {
    if (!OpenLauncherWindow()) {
        return RunFallback();
    }
    RunLauncherMessageLoop();
    return FinishLauncherRun();
}

// Serves a failed open, the end of a run and the later close behind the loading game. A second
// call returns at once, because g_pLauncher is null by then.
void CloseLauncherWindow() {
    LauncherState* pState = g_pLauncher;
    if (pState == nullptr) {
        return;
    }
    const plat::HWND hWnd = pState->hWindow;
    // No thread can post after this, so the purge below is the last word on the queue.
    SetLauncherPostWindow(nullptr);
    if (hWnd != nullptr && plat::IsWindow(hWnd)) {
        // g_pLauncher must still be set here: WM_DESTROY reads bStarting through it, and with a
        // null pointer it would post a quit that ends the game's loop.
        plat::DestroyWindow(hWnd);
    }
    PurgeLauncherMessages(hWnd);
    pState->hWindow = nullptr;
    g_pLauncher = nullptr;
    // GDI+ objects have to be deleted before GdiplusShutdown, so the pictures go first. Clearing
    // the token keeps the shutdown to one call per start.
    pState->pBackground.reset();
    pState->pScaledBackground.reset();
    if (pState->uGdiplusToken != 0) {
        plat::Gdiplus::GdiplusShutdown(pState->uGdiplusToken);
        pState->uGdiplusToken = 0;
    }
}
