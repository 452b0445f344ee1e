// IsDialogMessageW's keyboard rules (Tab, arrows, Escape, Enter and the default push button) and the
// modal loop on the thread's one queue.
#include "platform/win/dialog.h"

#include "platform/win/controls.h"
#include "platform/win/keyboard.h"
#include "platform/win/window_extra.h"

namespace plat {
namespace {

// Routes a dialog's messages: while the dialog exists, RunModalLoop offers what it takes from the
// queue to IsDialogMessageW, which turns Tab, arrows, Escape and Enter into focus moves or
// WM_COMMAND and dispatches the rest itself. The focus control steers this with its WM_GETDLGCODE
// answer, asked for anew with each message. Focus moves use GetNextDlgTabItem, which walks the
// children in the order of ChildrenOf and stops at one that passes the test here. The focus may be
// null throughout, which means no special wishes and a walk from the start.
bool IsTabStop(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr && pState->bVisible && IsWindowEnabled(hWnd) && (pState->dwStyle & WS_TABSTOP) != 0;
}

// The dialog's child that holds the focus (or contains it), null when the focus is elsewhere.
HWND FocusInDialog(HWND hDlg) {
    HWND hFocus = FocusWindow();
    return hFocus != nullptr && IsChild(hDlg, hFocus) ? hFocus : nullptr;
}

LRESULT DialogCode(HWND hWnd, MSG* pMsg) {
    return hWnd != nullptr
               ? SendMessage(hWnd, WM_GETDLGCODE, pMsg != nullptr ? pMsg->wParam : 0, reinterpret_cast<LPARAM>(pMsg))
               : 0;
}

// The default push button: DM_GETDEFID's answer, else the child that calls itself the default.
int DefaultButtonId(HWND hDlg, HWND* phButton) {
    const LRESULT nDef = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    // The high word marks a real answer. A dialog that does not handle the message and returns 0
    // lacks the mark, and the children are asked instead.
    if (HIWORD(static_cast<uintptr_t>(nDef)) == DC_HASDEFID) {
        const int nId = LOWORD(static_cast<uintptr_t>(nDef));
        *phButton = GetDlgItem(hDlg, nId);
        return nId;
    }
    for (HWND hChild : ChildrenOf(hDlg)) {
        if ((DialogCode(hChild, nullptr) & DLGC_DEFPUSHBUTTON) != 0) {
            *phButton = hChild;
            return GetDlgCtrlID(hChild);
        }
    }
    *phButton = GetDlgItem(hDlg, IDOK);
    // The id is returned even when no child bears it, so Enter still reaches the dialog as IDOK,
    // with a null control.
    return IDOK;
}

void SendCommand(HWND hDlg, int nId, HWND hControl) {
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hControl));
}

} // namespace

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, bool bPrevious) {
    std::vector<HWND> vStops;
    for (HWND hChild : ChildrenOf(hDlg)) {
        // hCtl joins the list even when it is hidden, disabled or no tab stop, because its place
        // is needed to know where the walk starts.
        if (IsTabStop(hChild) || hChild == hCtl) {
            vStops.push_back(hChild);
        }
    }
    const int nCount = static_cast<int>(vStops.size());
    int nAt = -1;
    for (int i = 0; i < nCount; ++i) {
        if (vStops[i] == hCtl) {
            nAt = i;
        }
    }
    // The last step comes back to hCtl itself, so a dialog with a single tab stop returns that
    // one. The test below is repeated because hCtl may not be a stop.
    for (int nStep = 1; nStep <= nCount; ++nStep) {
        int i = 0;
        if (nAt < 0) {
            i = bPrevious ? nCount - nStep : nStep - 1;
        } else {
            // The remainder of a negative number is negative in C++, hence the added nCount: one
            // step back from 0 among 3 stops gives (-1 + 3) % 3 = 2.
            i = ((nAt + (bPrevious ? -nStep : nStep)) % nCount + nCount) % nCount;
        }
        if (IsTabStop(vStops[i])) {
            return vStops[i];
        }
    }
    return nullptr;
}

bool IsDialogMessageW(HWND hDlg, MSG* pMsg) {
    if (pMsg == nullptr || !IsWindow(hDlg) || (pMsg->hwnd != hDlg && !IsChild(hDlg, pMsg->hwnd))) {
        return false;
    }
    HWND hFocus = FocusInDialog(hDlg);
    const LRESULT nCode = DialogCode(hFocus, pMsg);
    const bool bWantsAll = (nCode & DLGC_WANTALLKEYS) != 0;
    if (pMsg->message == WM_KEYDOWN && !bWantsAll) {
        switch (static_cast<int>(pMsg->wParam)) {
        case VK_TAB:
            if ((nCode & DLGC_WANTTAB) == 0) {
                if (HWND hNext = GetNextDlgTabItem(hDlg, hFocus, GetKeyState(VK_SHIFT) < 0)) {
                    SetFocus(hNext);
                }
                // The key is used up even when there was no control to move to.
                return true;
            }
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((nCode & DLGC_WANTARROWS) == 0) {
                const bool bBack =
                    pMsg->wParam == static_cast<WPARAM>(VK_LEFT) || pMsg->wParam == static_cast<WPARAM>(VK_UP);
                if (HWND hNext = GetNextDlgTabItem(hDlg, hFocus, bBack)) {
                    SetFocus(hNext);
                }
                return true;
            }
            break;
        case VK_ESCAPE:
            SendCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
            return true;
        case VK_RETURN: {
            // hFocus cannot be null past the first test, since DialogCode answers 0 for a null
            // window.
            if ((nCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && IsWindowEnabled(hFocus)) {
                SendCommand(hDlg, GetDlgCtrlID(hFocus), hFocus);
                return true;
            }
            HWND hButton = nullptr;
            const int nId = DefaultButtonId(hDlg, &hButton);
            // A disabled default button is not pressed by Enter either.
            if (hButton == nullptr || IsWindowEnabled(hButton)) {
                SendCommand(hDlg, nId, hButton);
            }
            return true;
        }
        default:
            break;
        }
    }
    if (pMsg->message == WM_CHAR && !bWantsAll &&
        ((pMsg->wParam == u'\t' && (nCode & DLGC_WANTTAB) == 0) || pMsg->wParam == u'\r' || pMsg->wParam == 0x1B)) {
        return true; // the key did its work already
    }
    TranslateMessage(pMsg);
    // The message is dispatched here, so a caller that gets true must not dispatch it again.
    DispatchMessage(pMsg);
    return true;
}

// With a null pbDone the loop ends once the dialog's window is gone; otherwise the flag decides.
// It is read before each wait, so a dialog that is already done returns true without taking a
// message.
bool RunModalLoop(HWND hDlg, const bool* pbDone) {
    MSG msg{};
    while (pbDone == nullptr || !*pbDone) {
        const int nResult = GetMessage(&msg, nullptr, 0, 0);
        if (nResult == 0) {
            // The program is ending: the loop around this one must see the quit as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (nResult < 0) {
            return false;
        }
        // A handler may have destroyed the dialog before the flag was set; messages for other
        // windows must still be delivered then.
        if (!IsWindow(hDlg) || !IsDialogMessageW(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!IsWindow(hDlg) && pbDone == nullptr) {
            return true;
        }
    }
    return true;
}

} // namespace plat
