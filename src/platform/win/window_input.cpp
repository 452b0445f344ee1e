// Mouse and keyboard input of the windows of window_ex.h: raw input routed when it is taken from the
// queue (hit test, child windows, capture, disabled windows, activation, leave tracking, the drag of
// HTCAPTION), keys sent to the focus window, and the Simulate* feed of headless tests.
#include "platform/win/window_input.h"

#include "platform/win/keyboard.h"
#include "platform/win/window_extra.h"

namespace plat {
namespace {

// Turns raw mouse input into the message a window procedure expects, and does so when the message
// leaves the queue. PostRawMouseInput packs an event, RouteRetrievedMessage hands it to
// RouteMouse, and that settles in turn a running drag, the target (capture or hit test), disabled
// windows, activation and hover before it rewrites the MSG. The statics below hold capture,
// tracking, hover and drag for all windows together, so a destroyed window must pass through
// NoteInputWindowGone. Keys take a shorter path: they are posted to the top-level window and
// redirected to the focus on retrieval. The Simulate functions only post, so their effect shows
// once the queue is read.
HWND g_hCapture = nullptr;
// The one window waiting for a leave message; null when tracking is off. The flag below says which
// of its areas is tracked.
HWND g_hTrack = nullptr;
bool g_bTrackNonClient = false;
// Window and area the last routed mouse message fell on. TrackMouseEvent compares a request with
// these.
HWND g_hHover = nullptr;
bool g_bHoverClient = true;
// Screen position of the last raw message routed, not of the last one posted.
POINT g_ptCursor{0, 0};
// MK_ bits of the buttons the Simulate calls hold down, kept between calls so that later moves
// carry them.
uint32_t g_uSimulatedButtons = 0;

struct Drag {
    HWND hTopLevel = nullptr;
    POINT ptGrab{0, 0}; // the pointer's offset from the window's origin
};
Drag g_drag;
HWND g_hSystemDrag = nullptr; // the window manager moves this window: no drag of our own
POINT g_ptDragArea{0, 0};     // the last point SDL's hit test found in a drag area

// A window takes input only if it and each of its parents are enabled; null counts as disabled.
bool IsEnabledChain(HWND hWnd) {
    for (HWND h = hWnd; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
        if (!IsWindowEnabled(h)) {
            return false;
        }
    }
    return hWnd != nullptr;
}

// The deepest visible child under a point given in hWnd's client coordinates (hWnd itself when none).
HWND DeepestAt(HWND hWnd, int nX, int nY) {
    std::vector<HWND> vChildren = ChildrenOf(hWnd);
    // ChildrenOf gives the lowest first, so walking backwards finds the topmost child. Disabled
    // children are not skipped: they stop the mouse instead of letting it through to what lies
    // below.
    for (auto it = vChildren.rbegin(); it != vChildren.rend(); ++it) {
        WindowState* p = FindWindowState(*it);
        // Right and bottom edges are exclusive, so two children side by side never both claim a
        // point. A child's position is relative to its parent: with a child at (10, 20), the point
        // (15, 25) becomes (5, 5) in the recursion.
        if (p != nullptr && p->bVisible && nX >= p->nX && nX < p->nX + p->nWidth && nY >= p->nY &&
            nY < p->nY + p->nHeight) {
            return DeepestAt(*it, nX - p->nX, nY - p->nY);
        }
    }
    return hWnd;
}

// The window under the point and its hit code, asking WM_NCHITTEST from the deepest child outwards.
HWND HitTest(HWND hTop, int nX, int nY, LRESULT* pnHit) {
    HWND hWnd = DeepestAt(hTop, nX, nY);
    const POINT ptTop = ScreenOrigin(hTop);
    // WM_NCHITTEST takes screen coordinates, so the same value serves each window asked on the way
    // out.
    const LPARAM lScreen = MAKELPARAM(ptTop.x + nX, ptTop.y + nY);
    for (;;) {
        const LRESULT nHit = SendMessage(hWnd, WM_NCHITTEST, 0, lScreen);
        HWND hParent = GetAncestor(hWnd, GA_PARENT);
        // A top-level window has no parent to pass the point to, so its HTTRANSPARENT is returned
        // as the hit code and the loop ends.
        if (nHit == HTTRANSPARENT && hParent != nullptr) {
            hWnd = hParent;
            continue;
        }
        *pnHit = nHit;
        return hWnd;
    }
}

void UpdateHover(HWND hWnd, bool bClient) {
    // Tracking ends when the window changes or the pointer crosses to its other area. The flags
    // have opposite senses, so equal values mean a mismatch: client tracking (false) with the
    // pointer now off the client area (false). Clearing g_hTrack makes this a single message for
    // each request.
    if (g_hTrack != nullptr && (g_hTrack != hWnd || g_bTrackNonClient == bClient)) {
        PostMessage(g_hTrack, g_bTrackNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        g_hTrack = nullptr;
    }
    g_hHover = hWnd;
    g_bHoverClient = bClient;
}

uint32_t NonClientMessage(uint32_t uMsg) {
    switch (uMsg) {
    case WM_MOUSEMOVE:
        return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN:
        return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP:
        return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK:
        return WM_NCLBUTTONDBLCLK;
    default:
        // Right and middle buttons keep Win32's order: 0xA4..0xA9 follow the left button's three.
        return uMsg >= WM_RBUTTONDOWN && uMsg <= WM_MBUTTONDBLCLK ? uMsg - WM_RBUTTONDOWN + 0x00A4 : 0;
    }
}

bool IsButtonDown(uint32_t uMsg) {
    return uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN || uMsg == WM_MBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK ||
           uMsg == WM_RBUTTONDBLCLK || uMsg == WM_MBUTTONDBLCLK;
}

bool IsKeyMessage(uint32_t uMsg) {
    return uMsg == WM_KEYDOWN || uMsg == WM_KEYUP || uMsg == WM_CHAR || uMsg == WM_SYSKEYDOWN || uMsg == WM_SYSKEYUP ||
           uMsg == WM_SYSCHAR;
}

// A press on a disabled window brings the enabled window it waits for (its owned dialog) forward.
void BringOwnedForward(HWND hRoot) {
    for (HWND hOwned : OwnedBy(hRoot)) {
        if (IsWindowVisible(hOwned)) {
            if (IsWindowEnabled(hOwned)) {
                SetForegroundWindow(hOwned);
            } else {
                BringOwnedForward(hOwned);
            }
            return;
        }
    }
}

bool RouteMouse(MSG* pMsg) {
    const uint64_t u = static_cast<uint64_t>(pMsg->wParam);
    const uint32_t uMsg = static_cast<uint32_t>(u & 0xFFFF);
    const uint32_t uFlags = static_cast<uint32_t>((u >> 16) & 0xFFFF);
    // The cast to int16_t restores the sign: a delta of -120 travels as 0xFF88 and comes back as
    // -120.
    const int nDelta = static_cast<int16_t>((u >> 32) & 0xFFFF);
    const int nX = GET_X_LPARAM(pMsg->lParam);
    const int nY = GET_Y_LPARAM(pMsg->lParam);
    HWND hTop = pMsg->hwnd;
    // The window may have been destroyed while the message waited in the queue.
    if (!IsWindow(hTop)) {
        return false;
    }
    const POINT ptTop = ScreenOrigin(hTop);
    const POINT ptScreen{ptTop.x + nX, ptTop.y + nY};
    if (uMsg != kRawMouseLeave) {
        g_ptCursor = ptScreen;
    }
    // A leave is never delivered as such; UpdateHover posts the tracked window's leave message.
    // While the mouse is captured the pointer still belongs to the capturing window, so hover and
    // tracking stay as they are.
    if (uMsg == kRawMouseLeave) {
        if (g_hCapture == nullptr) {
            UpdateHover(nullptr, true);
        }
        return false;
    }
    if (g_drag.hTopLevel != nullptr) {
        // The drag lasts while moves arrive with the left button held. With a grab offset of (30,
        // 10), a pointer at screen (200, 90) puts the window's origin at (170, 80).
        if (uMsg == WM_MOUSEMOVE && (uFlags & MK_LBUTTON) != 0 && IsWindow(g_drag.hTopLevel)) {
            SetWindowPos(g_drag.hTopLevel, nullptr, ptScreen.x - g_drag.ptGrab.x, ptScreen.y - g_drag.ptGrab.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return false;
        }
        // Any other message ends the drag. A release or a move without the button is used up by
        // that; a new press or a wheel turn goes on to normal routing.
        g_drag.hTopLevel = nullptr;
        if (uMsg == WM_LBUTTONUP || uMsg == WM_MOUSEMOVE) {
            return false;
        }
    }
    HWND hTarget = nullptr;
    LRESULT nHit = HTCLIENT;
    // Capture comes before the hit test: WM_NCHITTEST is not sent and nHit stays HTCLIENT, so the
    // capturing window gets client messages even for points outside it.
    if (g_hCapture != nullptr && IsWindow(g_hCapture)) {
        hTarget = g_hCapture;
    } else if (uMsg == WM_MOUSEWHEEL) {
        hTarget = DeepestAt(hTop, nX, nY);
    } else {
        hTarget = HitTest(hTop, nX, nY, &nHit);
    }
    // This check comes before activation and hover, so input on a disabled window changes neither.
    if (!IsEnabledChain(hTarget)) {
        if (IsButtonDown(uMsg)) {
            BringOwnedForward(RootOf(hTarget));
        }
        return false;
    }
    HWND hRoot = RootOf(hTarget);
    WindowState* pRoot = FindWindowState(hRoot);
    // Activation comes before the press is handed out, so the procedure handles the click with its
    // window already in front. It concerns the top-level window, even when a child was hit.
    if (IsButtonDown(uMsg) && pRoot != nullptr && GetForegroundWindow() != hRoot &&
        (pRoot->dwExStyle & WS_EX_NOACTIVATE) == 0) {
        SetForegroundWindow(hRoot);
    }
    const bool bClient = nHit == HTCLIENT || g_hCapture != nullptr;
    UpdateHover(hTarget, bClient);
    pMsg->hwnd = hTarget;
    if (uMsg == WM_MOUSEWHEEL) {
        pMsg->message = WM_MOUSEWHEEL;
        // The wheel carries screen coordinates, unlike the client messages below, and shares
        // wParam between the key flags (low word) and the delta (high word).
        pMsg->wParam = MAKEWPARAM(static_cast<int>(uFlags), nDelta);
        pMsg->lParam = MAKELPARAM(ptScreen.x, ptScreen.y);
        return true;
    }
    if (!bClient) {
        pMsg->message = NonClientMessage(uMsg);
        // Non-client messages carry the hit code where client messages carry the MK_ flags, and
        // keep screen coordinates.
        pMsg->wParam = static_cast<WPARAM>(nHit);
        pMsg->lParam = MAKELPARAM(ptScreen.x, ptScreen.y);
        return pMsg->message != 0;
    }
    const POINT ptTarget = ScreenOrigin(hTarget);
    uint32_t uClientMsg = uMsg;
    WindowExtra* pExtra = ExtraOf(hTarget);
    // Each double-click message lies two above its press: WM_LBUTTONDBLCLK (0x0203) becomes
    // WM_LBUTTONDOWN (0x0201). A target without an extra record is treated as lacking CS_DBLCLKS.
    if ((uMsg == WM_LBUTTONDBLCLK || uMsg == WM_RBUTTONDBLCLK || uMsg == WM_MBUTTONDBLCLK) &&
        (pExtra == nullptr || (pExtra->uClassStyle & CS_DBLCLKS) == 0)) {
        uClientMsg = uMsg - 2; // the class asks for no double clicks: a plain press
    }
    pMsg->message = uClientMsg;
    pMsg->wParam = uFlags;
    // Converted by way of the screen, because the target may be a child, or a capturing window
    // other than the one the pointer is over.
    pMsg->lParam = MAKELPARAM(ptScreen.x - ptTarget.x, ptScreen.y - ptTarget.y);
    return true;
}

uint32_t ButtonMessage(uint32_t uButton, bool bDown) {
    switch (uButton) {
    case MK_RBUTTON:
        return bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MK_MBUTTON:
        return bDown ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

// The character a simulated key press types, as the input back end would post it; 0 for none.
char16_t CharOfKey(int nKey) {
    // Letters come out in lower case whatever the state of Shift; a test that needs another
    // character posts it with SimulateChar.
    if (nKey >= 'A' && nKey <= 'Z') {
        return static_cast<char16_t>(nKey - 'A' + 'a');
    }
    if ((nKey >= '0' && nKey <= '9') || nKey == VK_SPACE) {
        return static_cast<char16_t>(nKey);
    }
    switch (nKey) {
    case VK_TAB:
        return u'\t';
    case VK_RETURN:
        return u'\r';
    case VK_ESCAPE:
        return 0x1B;
    case VK_BACK:
        return 0x08;
    default:
        return 0;
    }
}

} // namespace

void PostRawMouseInput(HWND hTopLevel, uint32_t uMsg, uint32_t uKeyFlags, int nX, int nY, int nWheelDelta) {
    // RouteMouse unpacks this same layout. The delta goes through uint16_t first, since a negative
    // int widened directly would set the bits above 47 as well. WPARAM must be 64 bits wide to
    // hold it.
    const uint64_t u = (static_cast<uint64_t>(uMsg) & 0xFFFF) | ((static_cast<uint64_t>(uKeyFlags) & 0xFFFF) << 16) |
                       ((static_cast<uint64_t>(static_cast<uint16_t>(nWheelDelta))) << 32);
    PostMessage(hTopLevel, kRawMouseInput, static_cast<WPARAM>(u), MAKELPARAM(nX, nY));
}

bool RouteRetrievedMessage(MSG* pMsg) {
    if (pMsg->message == kRawMouseInput) {
        return RouteMouse(pMsg);
    }
    if (IsKeyMessage(pMsg->message)) {
        WindowState* pState = FindWindowState(pMsg->hwnd);
        HWND hFocus = FocusWindow();
        // Redirects only keys addressed to a top-level window of this layer whose own descendant
        // has the focus. Keys already sent to a child, or to a window under another root, keep
        // their target.
        if (pState != nullptr && pState->pExtra != nullptr && !pState->bChild && hFocus != nullptr &&
            hFocus != pMsg->hwnd && RootOf(hFocus) == pMsg->hwnd) {
            pMsg->hwnd = hFocus;
        }
    }
    return true;
}

// Returns the top-level window rather than the focus: RouteRetrievedMessage picks the focus later,
// so a focus change made by an earlier message still counts.
HWND KeyTargetOf(HWND hTopLevel) {
    WindowState* pState = FindWindowState(hTopLevel);
    if (pState == nullptr || (pState->pExtra != nullptr && pState->pExtra->bDisabled)) {
        return nullptr;
    }
    return hTopLevel;
}

bool IsDragArea(HWND hTopLevel, int nX, int nY) {
    // During a capture the press belongs to the capturing window, so no point may start a window
    // move.
    if (!IsWindowEnabled(hTopLevel) || g_hCapture != nullptr) {
        return false;
    }
    LRESULT nHit = HTCLIENT;
    HWND hWnd = HitTest(hTopLevel, nX, nY, &nHit);
    if (nHit != HTCAPTION || !IsEnabledChain(hWnd)) {
        return false;
    }
    g_ptDragArea = POINT{nX, nY};
    return true;
}

// Once the window manager takes over the press, the procedure would not hear of it; this posts the
// WM_NCLBUTTONDOWN instead. g_hSystemDrag is set first, so that when the message reaches
// StartWindowDrag no second drag begins.
void NoteSystemDragStarted(HWND hTopLevel) {
    if (!IsWindow(hTopLevel)) {
        return;
    }
    const int nX = g_ptDragArea.x;
    const int nY = g_ptDragArea.y;
    LRESULT nHit = HTCLIENT;
    HWND hWnd = HitTest(hTopLevel, nX, nY, &nHit);
    const POINT pt = ScreenOrigin(hTopLevel);
    g_hSystemDrag = hTopLevel;
    UpdateHover(hWnd, false);
    PostMessage(hWnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(pt.x + nX, pt.y + nY));
}

void StartWindowDrag(HWND hTopLevel, int nScreenX, int nScreenY) {
    if (hTopLevel == nullptr) {
        return;
    }
    if (g_hSystemDrag == hTopLevel) {
        // The mark serves for one press: it is used up here, and a later press can start a drag of
        // our own.
        g_hSystemDrag = nullptr; // the window manager moves it
        return;
    }
    const POINT pt = ScreenOrigin(hTopLevel);
    g_drag.hTopLevel = hTopLevel;
    // Fixed for the whole drag: a press at screen (130, 60) on a window at (100, 50) gives (30,
    // 10), and RouteMouse keeps that spot under the pointer.
    g_drag.ptGrab = POINT{nScreenX - pt.x, nScreenY - pt.y};
}

// Clears each reference to the window without sending it anything; a handle left here would go on
// steering input. The back end's capture is let go only if this window held it.
void NoteInputWindowGone(HWND hWnd) {
    if (g_hCapture == hWnd) {
        g_hCapture = nullptr;
        GetWindowBackend().CaptureMouse(false);
    }
    if (g_hTrack == hWnd) {
        g_hTrack = nullptr;
    }
    if (g_hHover == hWnd) {
        g_hHover = nullptr;
    }
    if (g_drag.hTopLevel == hWnd) {
        g_drag.hTopLevel = nullptr;
    }
    if (g_hSystemDrag == hWnd) {
        g_hSystemDrag = nullptr;
    }
}

HWND SetCapture(HWND hWnd) {
    HWND hOld = g_hCapture;
    // A null or dead handle does not release the capture; that is what ReleaseCapture is for.
    if (!IsWindow(hWnd) || hOld == hWnd) {
        return hOld;
    }
    // The new owner is recorded before the old one is told, so GetCapture called from the
    // WM_CAPTURECHANGED handler already names the new window.
    g_hCapture = hWnd;
    GetWindowBackend().CaptureMouse(true);
    if (hOld != nullptr && IsWindow(hOld)) {
        SendMessage(hOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    }
    return hOld;
}

bool ReleaseCapture() {
    HWND hOld = g_hCapture;
    // Cleared before the message is sent, so the handler finds no capture. Calling this without a
    // capture is harmless and also returns true.
    g_hCapture = nullptr;
    GetWindowBackend().CaptureMouse(false);
    if (hOld != nullptr && IsWindow(hOld)) {
        SendMessage(hOld, WM_CAPTURECHANGED, 0, 0);
    }
    return true;
}

HWND GetCapture() {
    if (g_hCapture != nullptr && !IsWindow(g_hCapture)) {
        g_hCapture = nullptr;
    }
    return g_hCapture;
}

bool TrackMouseEvent(TRACKMOUSEEVENT* pEvent) {
    if (pEvent == nullptr || pEvent->cbSize != sizeof(TRACKMOUSEEVENT)) {
        return false;
    }
    const bool bNonClient = (pEvent->dwFlags & TME_NONCLIENT) != 0;
    // A query comes before the window check: it fills in hwndTrack itself, so the caller need not
    // supply a valid one.
    if ((pEvent->dwFlags & TME_QUERY) != 0) {
        pEvent->dwFlags = g_hTrack != nullptr ? (TME_LEAVE | (g_bTrackNonClient ? TME_NONCLIENT : 0u)) : 0u;
        pEvent->hwndTrack = g_hTrack;
        return true;
    }
    if ((pEvent->dwFlags & TME_HOVER) != 0 || !IsWindow(pEvent->hwndTrack)) {
        return false;
    }
    if ((pEvent->dwFlags & TME_CANCEL) != 0) {
        // Cancelling takes effect only for the same window and the same area; otherwise it
        // succeeds and leaves the tracking alone.
        if (g_hTrack == pEvent->hwndTrack && g_bTrackNonClient == bNonClient) {
            g_hTrack = nullptr;
        }
        return true;
    }
    if ((pEvent->dwFlags & TME_LEAVE) == 0) {
        return true;
    }
    // Asked while the pointer is elsewhere already: the leave comes at once.
    if (g_hHover != pEvent->hwndTrack || g_bHoverClient == bNonClient) {
        PostMessage(pEvent->hwndTrack, bNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return true;
    }
    // There is one slot: a new request replaces that of another window, which then gets no leave
    // message.
    g_hTrack = pEvent->hwndTrack;
    g_bTrackNonClient = bNonClient;
    return true;
}

bool GetCursorPos(POINT* pPoint) {
    if (pPoint == nullptr) {
        return false;
    }
    // The back end's live position is preferred; the fallback lags behind input that is still
    // queued.
    if (!GetWindowBackend().GetPointerPosition(pPoint)) {
        *pPoint = g_ptCursor;
    }
    return true;
}

HWND WindowFromPoint(POINT ptScreen) {
    HWND hBest = nullptr;
    // Starts below zero so that a window with nZ of 0 can win. On equal nZ the first one visited
    // stays.
    int nBestZ = -1;
    ForEachWindow([&](WindowState& r) {
        if (r.bChild || r.pExtra == nullptr || !r.bVisible || r.bMinimised) {
            return;
        }
        if (ptScreen.x >= r.nX && ptScreen.x < r.nX + r.nWidth && ptScreen.y >= r.nY && ptScreen.y < r.nY + r.nHeight &&
            r.pExtra->nZ > nBestZ) {
            nBestZ = r.pExtra->nZ;
            hBest = r.hWnd;
        }
    });
    if (hBest == nullptr) {
        return nullptr;
    }
    const POINT pt = ScreenOrigin(hBest);
    return DeepestAt(hBest, ptScreen.x - pt.x, ptScreen.y - pt.y);
}

void SimulateMouseMove(HWND hTopLevel, int nX, int nY) {
    PostRawMouseInput(hTopLevel, WM_MOUSEMOVE, g_uSimulatedButtons, nX, nY, 0);
}

void SimulateMouseButton(HWND hTopLevel, int nX, int nY, uint32_t uButton, bool bDown) {
    // Updated before posting, so a press carries its own bit and a release does not: with the left
    // button (1) held, a right press (2) sends 3, and releasing the left then sends 2.
    g_uSimulatedButtons = bDown ? (g_uSimulatedButtons | uButton) : (g_uSimulatedButtons & ~uButton);
    PostRawMouseInput(hTopLevel, ButtonMessage(uButton, bDown), g_uSimulatedButtons, nX, nY, 0);
}

void SimulateMouseDoubleClick(HWND hTopLevel, int nX, int nY) {
    // The button stays held afterwards, as after a press, until SimulateMouseButton releases it.
    g_uSimulatedButtons |= MK_LBUTTON;
    PostRawMouseInput(hTopLevel, WM_LBUTTONDBLCLK, g_uSimulatedButtons, nX, nY, 0);
}

void SimulateMouseWheel(HWND hTopLevel, int nX, int nY, int nDelta) {
    PostRawMouseInput(hTopLevel, WM_MOUSEWHEEL, g_uSimulatedButtons, nX, nY, nDelta);
}

void SimulateMouseLeave(HWND hTopLevel) {
    PostRawMouseInput(hTopLevel, kRawMouseLeave, 0, 0, 0, 0);
}

void SimulateKey(HWND hTopLevel, int nVirtualKey, bool bDown) {
    HWND hTarget = KeyTargetOf(hTopLevel);
    if (hTarget == nullptr) {
        return;
    }
    // A press of a key already down is marked as a repeat; a release always reports the key as
    // down before.
    const bool bWasDown = (GetKeyState(nVirtualKey) & 0x8000) != 0;
    PostMessage(hTarget, bDown ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(nVirtualKey),
                MakeKeyLParam(0, false, false, bDown ? bWasDown : true, !bDown));
    // Only a press types a character, and WM_CHAR is queued behind its WM_KEYDOWN.
    const char16_t cChar = bDown ? CharOfKey(nVirtualKey) : 0;
    if (cChar != 0) {
        PostMessage(hTarget, WM_CHAR, cChar, 1);
    }
}

void SimulateChar(HWND hTopLevel, char16_t cChar) {
    if (HWND hTarget = KeyTargetOf(hTopLevel)) {
        PostMessage(hTarget, WM_CHAR, cChar, 1);
    }
}

} // namespace plat
