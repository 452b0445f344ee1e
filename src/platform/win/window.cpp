// The window registry: classes, windows and their state, dispatch and sending, activation and the
// choice of the window back end.
#include "platform/win/window.h"

#include "platform/base/cp936.h"
#include "platform/win/keyboard.h"
#include "platform/win/window_backend.h"
#include "platform/win/window_extra.h"
#include "platform/win/window_title.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace plat {
namespace {

// What a registered class gives to new windows. CreateWindowRecord copies these values out, so
// replacing or removing a class leaves the windows already made with it as they were.
struct ClassRecord {
    uint32_t uStyle = 0;
    WNDPROC pfnWndProc = nullptr;
    int nIconId = 0;
};

// One live window. The registry holds each record through a unique_ptr, so a WindowState pointer
// stays good while other windows come and go, and ends when DestroyWindow drops its own record.
struct WindowRecord {
    WindowState state;
    WNDPROC pfnWndProc = nullptr;
};

// All state shared by the functions below. Nothing here takes a lock, which is why windows belong
// to the main thread.
struct Registry {
    std::map<std::string, ClassRecord> mClasses;
    // In creation order, parents and children mixed. Lookups are linear scans by handle.
    std::vector<std::unique_ptr<WindowRecord>> vWindows;
    // The last handle given out. It is raised by 0x10 before use, so the first window gets 0x10010
    // and a stale handle does not match a newer window.
    uintptr_t uNextHandle = 0x10000;
    HWND hForeground = nullptr;
    std::unique_ptr<WindowBackend> pBackend;
    WindowBackendKind eKind = WindowBackendKind::Headless;
    bool bForOpenGL = false;
    // Alt was pressed and nothing else since: its release opens the (absent) system menu.
    bool bAltAlone = false;
};

// Built on first use and never deleted, so it can still be reached while other static objects are
// destroyed at exit.
Registry& Windows() {
    static Registry* s_pRegistry = new Registry();
    return *s_pRegistry;
}

WindowRecord* FindRecord(HWND hWnd) {
    for (auto& pRecord : Windows().vWindows) {
        if (pRecord->state.hWnd == hWnd) {
            return pRecord.get();
        }
    }
    return nullptr;
}

// Makes class names case-insensitive: "MyWnd" and "MYWND" share the key "mywnd". Only A to Z
// change, whatever the locale. Null becomes the empty key, which RegisterClass refuses to store,
// so a lookup with it finds nothing.
std::string LowerName(const char* szName) {
    std::string str = szName != nullptr ? szName : "";
    for (char& c : str) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return str;
}

} // namespace

// Falls back to the headless back end on first use, so callers get a working reference even if
// SelectWindowBackend was not called. The reference ends when the back end is replaced.
WindowBackend& GetWindowBackend() {
    Registry& r = Windows();
    if (!r.pBackend) {
        r.pBackend = CreateHeadlessWindowBackend();
        r.eKind = WindowBackendKind::Headless;
    }
    return *r.pBackend;
}

// Choosing the kind already in use keeps the existing object. Open windows are not handed over to
// a new back end, so the choice belongs before the first window.
bool SelectWindowBackend(WindowBackendKind eKind) {
    Registry& r = Windows();
    if (r.pBackend && r.eKind == eKind) {
        return true;
    }
    std::unique_ptr<WindowBackend> pBackend =
        eKind == WindowBackendKind::Sdl ? CreateSdlWindowBackend() : CreateHeadlessWindowBackend();
    // The old back end is replaced only once the new one exists, so a failed start changes
    // nothing.
    if (!pBackend) {
        return false;
    }
    r.pBackend = std::move(pBackend);
    r.eKind = eKind;
    return true;
}

void SetWindowsForOpenGL(bool bOpenGL) {
    Windows().bForOpenGL = bOpenGL;
}

bool AreWindowsForOpenGL() {
    return Windows().bForOpenGL;
}

void ShutdownWindowBackend() {
    Registry& r = Windows();
    // The windows must go first, because DestroyWindow closes each native window through the back
    // end that opened it. The last record is looked up afresh each time, since destroying one
    // window may also remove its children.
    while (!r.vWindows.empty()) {
        DestroyWindow(r.vWindows.back()->state.hWnd);
    }
    r.hForeground = nullptr;
    r.pBackend = CreateHeadlessWindowBackend();
    r.eKind = WindowBackendKind::Headless;
}

WindowBackendKind SelectedWindowBackend() {
    // Creates the default back end if there is none yet, so the kind returned describes a real
    // object.
    GetWindowBackend();
    return Windows().eKind;
}

// The visitor runs inside a loop over the live list, so it must not create or destroy windows.
void ForEachWindow(const std::function<void(WindowState&)>& fnVisit) {
    for (auto& pRecord : Windows().vWindows) {
        fnVisit(pRecord->state);
    }
}

WindowState* FindWindowState(HWND hWnd) {
    WindowRecord* pRecord = FindRecord(hWnd);
    return pRecord != nullptr ? &pRecord->state : nullptr;
}

// Null would match the first window whose pNative is unset, and children have no native window, so
// pass a real pointer.
HWND FindWindowByNative(void* pNative) {
    for (auto& pRecord : Windows().vWindows) {
        if (pRecord->state.pNative == pNative) {
            return pRecord->state.hWnd;
        }
    }
    return nullptr;
}

bool RegisterClass(const WindowClass& rClass) {
    if (rClass.szClassName == nullptr || rClass.szClassName[0] == '\0' || rClass.pfnWndProc == nullptr) {
        return false;
    }
    Windows().mClasses[LowerName(rClass.szClassName)] = ClassRecord{rClass.uStyle, rClass.pfnWndProc, rClass.nIconId};
    return true;
}

bool UnregisterClass(const char* szClassName) {
    return Windows().mClasses.erase(LowerName(szClassName)) > 0;
}

HWND CreateWindow(const char* szClassName, const char* szTitleCp936, uint32_t dwStyle, int nX, int nY, int nWidth,
                  int nHeight) {
    WindowState state;
    state.dwStyle = dwStyle;
    state.nX = nX;
    state.nY = nY;
    state.nWidth = nWidth;
    state.nHeight = nHeight;
    state.strTitleUtf8 = Cp936ToUtf8(szTitleCp936 != nullptr ? szTitleCp936 : "");
    return CreateWindowRecord(szClassName, std::move(state), 0);
}

// The shared path for top-level and child windows. The caller fills in size, style and parentage;
// the handle, icon and procedure are set here. An unknown class or a size that is not positive
// gives null before anything is made.
HWND CreateWindowRecord(const char* szClassName, WindowState state, LPARAM lCreateParam) {
    Registry& r = Windows();
    auto itClass = r.mClasses.find(LowerName(szClassName));
    if (itClass == r.mClasses.end() || state.nWidth <= 0 || state.nHeight <= 0) {
        return nullptr;
    }
    const uint32_t dwStyle = state.dwStyle;
    auto pRecord = std::make_unique<WindowRecord>();
    pRecord->pfnWndProc = itClass->second.pfnWndProc;
    pRecord->state = std::move(state);
    WindowState& rState = pRecord->state;
    r.uNextHandle += 0x10;
    rState.hWnd = reinterpret_cast<HWND>(r.uNextHandle);
    // Visibility is kept in bVisible alone, and GetWindowStyle adds the bit back. The local
    // dwStyle still has the caller's bit for the ShowWindow step at the end.
    rState.dwStyle = dwStyle & ~WS_VISIBLE;
    rState.nIconId = itClass->second.nIconId;
    if (rState.pExtra) {
        rState.pExtra->uClassStyle = itClass->second.uStyle;
    }
    // Child windows have no native window: they draw inside their top-level window.
    if (!rState.bChild && !GetWindowBackend().Open(rState)) {
        return nullptr;
    }
    HWND hWnd = rState.hWnd;
    // Must come before WM_CREATE: SendMessage finds the procedure through this list, and the
    // procedure may already use its handle.
    r.vWindows.push_back(std::move(pRecord));
    if (!FindWindowState(hWnd)->bChild) {
        SetWindowTitleUtf8(hWnd, FindWindowState(hWnd)->strTitleUtf8.c_str());
    }
    if (SendMessage(hWnd, WM_CREATE, 0, lCreateParam) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE, hence the second check.
    if ((dwStyle & WS_VISIBLE) != 0 && IsWindow(hWnd)) {
        ShowWindow(hWnd, SW_SHOW);
    }
    return hWnd;
}

// WM_DESTROY goes out while the handle still works and the children still exist. The children go
// next, and then the window's own record.
bool DestroyWindow(HWND hWnd) {
    Registry& r = Windows();
    if (FindRecord(hWnd) == nullptr) {
        return false;
    }
    NoteWindowDestroying(hWnd);
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    DestroyChildWindows(hWnd);
    // Searched only now, because the procedure and the child destruction can change the list and
    // invalidate any earlier iterator.
    auto it = std::find_if(r.vWindows.begin(), r.vWindows.end(),
                           [&](const std::unique_ptr<WindowRecord>& p) { return p->state.hWnd == hWnd; });
    if (it == r.vWindows.end()) {
        return true; // the procedure destroyed it itself
    }
    // Taken out of the list but kept alive to the end of the function, so Close still has a state
    // to work on while lookups by handle already fail.
    std::unique_ptr<WindowRecord> pRecord = std::move(*it);
    r.vWindows.erase(it);
    if (!pRecord->state.bChild) {
        GetWindowBackend().Close(pRecord->state);
    }
    if (r.hForeground == hWnd) {
        r.hForeground = nullptr;
    }
    KillWindowTimers(hWnd);
    NoteWindowGone(hWnd);
    return true;
}

bool IsWindow(HWND hWnd) {
    return FindRecord(hWnd) != nullptr;
}

bool ShowWindow(HWND hWnd, int nCmdShow) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return false;
    }
    // Read before the flag changes, since the result is the earlier visibility. Any command but
    // SW_HIDE counts as visible, even minimising.
    const bool bWasVisible = pState->bVisible;
    pState->bVisible = nCmdShow != SW_HIDE;
    if (pState->bChild) {
        NoteWindowShownChanged(hWnd);
        return bWasVisible;
    }
    if (nCmdShow == SW_SHOWMAXIMIZED) {
        pState->bMaximised = true;
    } else if (nCmdShow == SW_RESTORE) {
        pState->bMaximised = false;
    }
    GetWindowBackend().Show(*pState, nCmdShow);
    NoteWindowShownChanged(hWnd);
    // Runs after the back end's Show. If the minimised flag already has this value,
    // NoteWindowMinimised does nothing, so WM_SIZE is not posted twice. SW_SHOW and SW_HIDE leave
    // the flag alone.
    if (nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE) {
        NoteWindowMinimised(hWnd, true);
    } else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_SHOWNORMAL) {
        NoteWindowMinimised(hWnd, false);
    }
    return bWasVisible;
}

bool IsWindowVisible(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->bVisible;
}

bool IsIconic(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->bMinimised;
}

bool IsZoomed(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->bMaximised;
}

bool AdjustWindowRect(RECT* pRect, uint32_t, bool) {
    return pRect != nullptr;
}

bool GetClientRect(HWND hWnd, RECT* pRect) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || pRect == nullptr) {
        return false;
    }
    // A minimised window has no client area, as on Windows.
    *pRect = pState->bMinimised ? RECT{0, 0, 0, 0} : RECT{0, 0, pState->nWidth, pState->nHeight};
    return true;
}

// Only passes the request on. The stored size is not written here; NoteWindowResized records a new
// size and posts WM_SIZE.
bool SetClientSize(HWND hWnd, int nWidth, int nHeight) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || nWidth <= 0 || nHeight <= 0) {
        return false;
    }
    return GetWindowBackend().SetClientSize(*pState, nWidth, nHeight);
}

bool SetWindowFullscreen(HWND hWnd, bool bFullscreen) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return false;
    }
    return GetWindowBackend().SetFullscreen(*pState, bFullscreen);
}

bool IsWindowFullscreen(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->bFullscreen;
}

// Builds the visible and minimised bits from the current flags, as the stored style does not
// follow later changes.
uint32_t GetWindowStyle(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return 0;
    }
    return pState->dwStyle | (pState->bVisible ? WS_VISIBLE : 0) | (pState->bMinimised ? WS_MINIMIZE : 0);
}

int GetSystemMetrics(int nIndex) {
    int nWidth = 0;
    int nHeight = 0;
    GetWindowBackend().GetDesktopSize(&nWidth, &nHeight);
    return nIndex == SM_CXSCREEN ? nWidth : nIndex == SM_CYSCREEN ? nHeight : 0;
}

HWND GetForegroundWindow() {
    return Windows().hForeground;
}

// True means the window exists, not that it is now in front. When Raise does not grant the focus
// at once, hForeground stays as it is until NoteWindowActivated is called.
bool SetForegroundWindow(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return false;
    }
    if (GetWindowBackend().Raise(*pState)) {
        NoteWindowActivated(hWnd, true);
    }
    return true;
}

HWND GetFocus() {
    HWND hFocus = FocusWindow();
    return hFocus != nullptr ? hFocus : Windows().hForeground;
}

// A direct call that returns after the procedure has finished. The procedure may destroy its own
// window, so the record must not be touched after the call.
LRESULT SendMessage(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    WindowRecord* pRecord = FindRecord(hWnd);
    if (pRecord == nullptr || pRecord->pfnWndProc == nullptr) {
        return 0;
    }
    return pRecord->pfnWndProc(hWnd, uMsg, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* pMsg) {
    if (pMsg == nullptr) {
        return 0;
    }
    // Done before the procedure runs, so it sees the key state as of this message, and before the
    // window check, so key messages without a window count too.
    TrackKeyMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    Registry& r = Windows();
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        // A fresh Alt press sets the flag, and its auto-repeats keep it. Any other key clears it,
        // and further Alt repeats cannot set it again because their previous-state bit is on. So
        // Alt, Tab, Alt repeat ends as false.
        r.bAltAlone = (pMsg->wParam == static_cast<WPARAM>(VK_MENU)) &&
                      (r.bAltAlone || (static_cast<uint32_t>(pMsg->lParam) & kKeyPreviousStateBit) == 0);
    }
    if (pMsg->hwnd == nullptr) {
        return 0;
    }
    return SendMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

bool TranslateMessage(const MSG*) {
    return false;
}

LRESULT DefWindowProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    Registry& r = Windows();
    switch (uMsg) {
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before comparing: 0xF063 still counts as SC_CLOSE,
        // 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            // Posted rather than sent, so the window is not destroyed inside the call that is
            // still handling this command.
            PostMessage(hWnd, WM_CLOSE, 0, 0);
        } else if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(hWnd, SW_MINIMIZE);
        } else if ((wParam & 0xFFF0) == SC_RESTORE) {
            ShowWindow(hWnd, SW_RESTORE);
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == static_cast<WPARAM>(VK_F4) && (static_cast<uint32_t>(lParam) & kKeyContextBit) != 0) {
            // Sent through the window's own procedure, which can refuse the close here or later at
            // WM_CLOSE.
            SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSKEYUP:
        if ((wParam == static_cast<WPARAM>(VK_MENU) || wParam == static_cast<WPARAM>(VK_F10)) && r.bAltAlone) {
            // Cleared before sending, so one press of Alt asks for the menu once.
            r.bAltAlone = false;
            SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    default:
        return DefWindowProcExtra(hWnd, uMsg, wParam, lParam);
    }
}

uint32_t timeBeginPeriod(uint32_t) {
    return TIMERR_NOERROR;
}

uint32_t timeEndPeriod(uint32_t) {
    return TIMERR_NOERROR;
}

// Keeps hForeground and the WM_ACTIVATE messages in step. Repeated reports change nothing, so it
// does no harm if both SetForegroundWindow and the back end announce the same activation.
void NoteWindowActivated(HWND hWnd, bool bActive) {
    Registry& r = Windows();
    WindowRecord* pRecord = FindRecord(hWnd);
    // Child windows and windows that never take activation (drop-down lists) leave it where it is.
    if (pRecord == nullptr || pRecord->state.bChild || (pRecord->state.dwExStyle & WS_EX_NOACTIVATE) != 0) {
        return;
    }
    if (bActive) {
        if (r.hForeground == hWnd) {
            return;
        }
        HWND hOld = r.hForeground;
        r.hForeground = hWnd;
        if (hOld != nullptr) {
            // The window losing activation is told first. Each message names the other window in
            // lParam, which is null if there was none.
            PostMessage(hOld, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
        }
        PostMessage(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(hOld));
        NoteFocusOnActivation(hWnd, true);
    } else if (r.hForeground == hWnd) {
        r.hForeground = nullptr;
        // Keys held while the focus goes are released without messages, as the system does.
        ResetKeyState();
        PostMessage(hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
        NoteFocusOnActivation(hWnd, false);
    }
}

void NoteWindowMinimised(HWND hWnd, bool bMinimised) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || pState->bMinimised == bMinimised) {
        return;
    }
    pState->bMinimised = bMinimised;
    // The stored size is kept while minimised, so restoring can report it again; the minimised
    // message itself carries 0.
    PostMessage(hWnd, WM_SIZE, bMinimised ? SIZE_MINIMIZED : SIZE_RESTORED,
                bMinimised ? 0 : MAKELPARAM(pState->nWidth, pState->nHeight));
}

void NoteWindowResized(HWND hWnd, int nWidth, int nHeight) {
    WindowState* pState = FindWindowState(hWnd);
    // An unchanged size posts nothing. A change to 800 by 600 stores both numbers first, then
    // posts WM_SIZE with lParam 0x02580320, height in the upper half.
    if (pState == nullptr || nWidth <= 0 || nHeight <= 0 || (pState->nWidth == nWidth && pState->nHeight == nHeight)) {
        return;
    }
    pState->nWidth = nWidth;
    pState->nHeight = nHeight;
    PostMessage(hWnd, WM_SIZE, pState->bMaximised ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(nWidth, nHeight));
    NoteSurfaceResized(hWnd);
}

// Records the position only; no message is posted.
void NoteWindowMoved(HWND hWnd, int nX, int nY) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return;
    }
    pState->nX = nX;
    pState->nY = nY;
}

void NoteWindowShown(HWND hWnd, bool bVisible) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState != nullptr) {
        pState->bVisible = bVisible;
    }
}

void SimulateWindowActivation(HWND hWnd, bool bActive) {
    NoteWindowActivated(hWnd, bActive);
}

// Follows the order of a user's action: the window loses activation before it is minimised, and
// gets it back only after it is restored.
void SimulateWindowMinimised(HWND hWnd, bool bMinimised) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return;
    }
    if (bMinimised) {
        NoteWindowActivated(hWnd, false);
    }
    NoteWindowMinimised(hWnd, bMinimised);
    if (!bMinimised) {
        NoteWindowActivated(hWnd, true);
    }
}

} // namespace plat
