// "COMBOBOX" as a drop-down list: a field showing the selected item and a list that opens in a popup
// window ("ComboLBox") below the field, or above it when the work area has no room below. While the
// list is open it holds the mouse capture and takes every key: a click on an item or Enter chooses,
// a click elsewhere or Escape closes it unchanged. With the list closed, the arrow keys, Home, End,
// Page Up/Down, a typed first letter and the wheel (over the focused box) change the selection. Each
// change by the user sends CBN_SELCHANGE; CB_SETCURSEL sends nothing.
#include "platform/win/control_common.h"
#include "platform/win/dialog.h"
#include "platform/win/keyboard.h"
#include "platform/win/window_input.h"

#include <algorithm>
#include <cwctype>

namespace plat::controls {
namespace {

// Runs the combo box as two window procedures that share one ComboState, kept on the field's
// window; the popup's own state is just a handle back to that field. ComboBoxProc holds the items
// and handles the keys, while ComboListProc paints the popup and turns captured mouse input into a
// new nHot or a call to CloseList. OpenList must call ListRect before it creates the popup,
// because that call also sets nRows, on which scrolling and hit testing rely. While the list is
// open, keys and pointer move nHot and leave nSel alone until CloseList is told to choose.
constexpr int kArrowWidth = 17;

// vItems and vData run in parallel, so an insert or erase must touch both at the same index. nSel
// and nHot are indexes into them, with -1 for none.
struct ComboState {
    std::vector<std::u16string> vItems;
    std::vector<LPARAM> vData;
    int nSel = -1;
    int nDroppedHeight = 200; // the height asked at creation: field and open list together
    HWND hList = nullptr;
    bool bDropped = false;
    int nHot = -1; // the item under the pointer or the arrow keys in the open list
    int nTop = 0;  // the first item the open list shows
    int nRows = 0; // rows the open list shows
    bool bHover = false;
    bool bPressedInList = false;
};

// Kept on the popup window. hCombo stays null until OpenList fills it in, so messages that arrive
// during CreateWindowExW find no combo and go to DefWindowProc.
struct ListState {
    HWND hCombo = nullptr;
};

// Popup size, painting and hit testing all take the row height from here; a row height of their
// own would make clicks land on the wrong item.
int ItemHeight(HWND hCombo) {
    return LineHeightOf(hCombo) + 3;
}

// Never below 20 pixels: a line height of 12 gives 20, one of 16 gives 22.
int FieldHeight(HWND hCombo) {
    return std::max(20, LineHeightOf(hCombo) + 6);
}

int Count(const ComboState& r) {
    return static_cast<int>(r.vItems.size());
}

// Shifts nTop just far enough to bring nHot into view. With 5 rows and nTop 0, nHot 7 gives nTop
// 3, so items 3 to 7 show. The final clamp stops the view from running past the last item and
// gives 0 when all items fit.
void KeepHotVisible(ComboState& r) {
    if (r.nHot < 0 || r.nRows <= 0) {
        return;
    }
    if (r.nHot < r.nTop) {
        r.nTop = r.nHot;
    } else if (r.nHot >= r.nTop + r.nRows) {
        r.nTop = r.nHot - r.nRows + 1;
    }
    r.nTop = std::clamp(r.nTop, 0, std::max(0, Count(r) - r.nRows));
}

void Redraw(HWND hCombo) {
    ComboState& r = StateOf<ComboState>(hCombo);
    InvalidateRect(hCombo, nullptr, false);
    if (r.hList != nullptr) {
        InvalidateRect(r.hList, nullptr, false);
    }
}

// A selection the user made (closed list): CBN_SELCHANGE when it changed.
void SelectByUser(HWND hCombo, int nIndex) {
    ComboState& r = StateOf<ComboState>(hCombo);
    if (Count(r) == 0) {
        return;
    }
    // Callers pass indexes beyond either end and rely on this clamp. Page Down from item 3 of 6
    // asks for 11 and lands on 5; Up on the first item asks for -1, becomes 0 and returns below
    // without a notification.
    nIndex = std::clamp(nIndex, 0, Count(r) - 1);
    if (nIndex == r.nSel) {
        return;
    }
    r.nSel = nIndex;
    Redraw(hCombo);
    // Sent after nSel is stored, so a parent that asks for CB_GETCURSEL in its handler gets the
    // new index.
    NotifyCommand(hCombo, CBN_SELCHANGE);
}

// Ends the drop-down and does nothing when it is already closed. The parent gets CBN_SELENDOK or
// CBN_SELENDCANCEL, then CBN_CLOSEUP, and last CBN_SELCHANGE if a choice differs from nSel.
void CloseList(HWND hCombo, bool bChoose) {
    ComboState& r = StateOf<ComboState>(hCombo);
    if (!r.bDropped) {
        return;
    }
    // The state is marked closed before the capture is released and the window destroyed. Either
    // step can bring WM_CAPTURECHANGED to the list, whose handler would otherwise call back in
    // here and close a second time as a cancel.
    r.bDropped = false;
    // Copied because the parent's handlers run before the choice is stored; one that reopens the
    // list would reset nHot.
    const int nChosen = r.nHot;
    HWND hList = r.hList;
    r.hList = nullptr;
    if (hList != nullptr) {
        if (GetCapture() == hList) {
            ReleaseCapture();
        }
        DestroyWindow(hList);
    }
    InvalidateRect(hCombo, nullptr, false);
    NotifyCommand(hCombo, bChoose ? CBN_SELENDOK : CBN_SELENDCANCEL);
    NotifyCommand(hCombo, CBN_CLOSEUP);
    // Count is read after the notifications, since a handler may have removed items and left
    // nChosen out of range. Enter with nothing highlighted leaves nChosen at -1 and changes
    // nothing.
    if (bChoose && nChosen >= 0 && nChosen < Count(r) && nChosen != r.nSel) {
        r.nSel = nChosen;
        InvalidateRect(hCombo, nullptr, false);
        NotifyCommand(hCombo, CBN_SELCHANGE);
    }
}

// The list's place on the screen: below the field when it fits in the work area, else above it when
// there is more room there (rows limited to the room).
RECT ListRect(HWND hCombo, ComboState& r) {
    RECT rcField{};
    GetWindowRect(hCombo, &rcField);
    RECT rcWork{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int nItem = ItemHeight(hCombo);
    const int nFieldHeight = rcField.bottom - rcField.top;
    // The 2 stands for the one-pixel edge above and below the rows. With a dropped height of 200,
    // a field of 22 and items of 19 this gives (200 - 22 - 2) / 19 = 9 rows.
    const int nMaxRows = std::max(1, (r.nDroppedHeight - nFieldHeight - 2) / nItem);
    // An empty list still gets one blank row, so the popup always has some height.
    int nRows = std::clamp(Count(r), 1, nMaxRows);
    const int nBelow = rcWork.bottom - rcField.bottom;
    const int nAbove = rcField.top - rcWork.top;
    // Both conditions must hold to open upward. Nine rows of 19 need 173 pixels: with 100 below
    // and 400 above the list goes up, but with 100 below and 80 above it stays below and is cut to
    // (100 - 2) / 19 = 5 rows.
    const bool bUp = nRows * nItem + 2 > nBelow && nAbove > nBelow;
    const int nRoom = std::max(nItem + 2, bUp ? nAbove : nBelow);
    nRows = std::max(1, std::min(nRows, (nRoom - 2) / nItem));
    // A side effect that painting, scrolling and hit testing depend on: the row count must match
    // the rectangle returned here.
    r.nRows = nRows;
    const int nHeight = nRows * nItem + 2;
    const int nTop = bUp ? rcField.top - nHeight : rcField.bottom;
    return RECT{rcField.left, nTop, rcField.right, nTop + nHeight};
}

void OpenList(HWND hCombo) {
    ComboState& r = StateOf<ComboState>(hCombo);
    if (r.bDropped || !IsEnabled(hCombo)) {
        return;
    }
    // Sent before the list is measured, so a parent that fills the items in its CBN_DROPDOWN
    // handler gets a popup sized for them.
    NotifyCommand(hCombo, CBN_DROPDOWN);
    const RECT rc = ListRect(hCombo, r);
    // WS_EX_NOACTIVATE, with SW_SHOWNA below, leaves the focus on the field. If the popup took it,
    // the field's WM_KILLFOCUS would close the list again, and the keys would no longer reach
    // ComboBoxProc.
    HWND hList = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, WC_COMBOLBOXW, u"",
                                 WS_POPUP | WS_BORDER, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                 RootOf(hCombo), nullptr, nullptr, nullptr);
    if (hList == nullptr) {
        return;
    }
    StateOf<ListState>(hList).hCombo = hCombo;
    r.hList = hList;
    r.bDropped = true;
    r.bPressedInList = false;
    // The highlight starts on the selection and the view scrolls to it: with 5 rows and item 12
    // selected, nTop goes from 0 to 8.
    r.nHot = r.nSel;
    r.nTop = 0;
    KeepHotVisible(r);
    ShowWindow(hList, SW_SHOWNA);
    // The capture brings presses outside the popup to ComboListProc, which is how a click
    // elsewhere gets to close the list.
    SetCapture(hList);
    InvalidateRect(hCombo, nullptr, false);
}

// Rows begin at y 1. With items 19 high and nTop 3, y 40 gives 3 + 39 / 19 = 5. The test for nY >=
// 1 is needed because integer division truncates toward zero, so y 0 would otherwise count as the
// first row. Returns -1 where no item is shown.
int ItemAt(HWND hCombo, const ComboState& r, int nY) {
    const int nIndex = r.nTop + (nY - 1) / ItemHeight(hCombo);
    return nY >= 1 && nIndex >= 0 && nIndex < Count(r) && nIndex < r.nTop + r.nRows ? nIndex : -1;
}

// The next item whose text begins with the character, after the current one, wrapping around.
int FindByFirstChar(const ComboState& r, char16_t c, int nFrom) {
    const int nCount = Count(r);
    for (int nStep = 1; nStep <= nCount; ++nStep) {
        // With 4 items and nFrom 3 the first step gives 0 and the last comes back to 3, so a lone
        // match finds itself again. An nFrom of -1 starts at item 0. An empty list never enters
        // the loop, which keeps the modulo from dividing by zero.
        const int i = ((nFrom + nStep) % nCount + nCount) % nCount;
        if (!r.vItems[i].empty() &&
            std::towlower(static_cast<wint_t>(r.vItems[i][0])) == std::towlower(static_cast<wint_t>(c))) {
            return i;
        }
    }
    return -1;
}

// Paints from back to front, so the order of the fills matters: parent colour, face, frame,
// highlight, text, arrow. The focus highlight is left out while the list is open, when the popup's
// highlighted row shows where the keys act.
void PaintField(HWND hWnd, ControlPaint& paint, const ComboState& r) {
    const bool bEnabled = IsEnabled(hWnd);
    const bool bFocus = HasFocus(hWnd);
    const auto w = static_cast<gp::REAL>(paint.Width());
    const auto h = static_cast<gp::REAL>(paint.Height());
    gp::SolidBrush background(ParentBackground(hWnd));
    paint->FillRectangle(&background, 0.0f, 0.0f, w, h);
    gp::SolidBrush face(!bEnabled  ? gp::Color(255, 204, 204, 204)
                        : r.bHover ? gp::Color(255, 229, 241, 251)
                                   : gp::Color(255, 225, 225, 225));
    paint->FillRectangle(&face, 1.0f, 1.0f, w - 2, h - 2);
    gp::Pen frame(!bEnabled                            ? gp::Color(255, 191, 191, 191)
                  : (r.bHover || r.bDropped || bFocus) ? gp::Color(255, 0, 120, 215)
                                                       : gp::Color(255, 173, 173, 173));
    paint->DrawRectangle(&frame, 0.5f, 0.5f, w - 1, h - 1);
    const gp::RectF rcText(4, 0, w - 4 - kArrowWidth, h);
    gp::Color text = SysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (bFocus && !r.bDropped && bEnabled) {
        gp::SolidBrush highlight(SysColor(COLOR_HIGHLIGHT));
        paint->FillRectangle(&highlight, 3.0f, 3.0f, w - 6 - kArrowWidth, h - 6);
        text = SysColor(COLOR_HIGHLIGHTTEXT);
    }
    if (r.nSel >= 0 && r.nSel < Count(r)) {
        DrawLine(paint.G(), hWnd, r.vItems[r.nSel], rcText, gp::StringAlignmentNear, text);
    }
    const gp::REAL cx = w - kArrowWidth / 2.0f - 1;
    const gp::REAL cy = h / 2;
    gp::Pen arrow(bEnabled ? gp::Color(255, 96, 96, 96) : gp::Color(255, 160, 160, 160), 1.0f);
    gp::GraphicsPath path;
    path.AddLine(cx - 4, cy - 2, cx, cy + 2);
    path.AddLine(cx, cy + 2, cx + 4, cy - 2);
    paint->DrawPath(&arrow, &path);
}

// Moves nHot without telling the parent; it hears of a choice when a key closes the list. The
// closing keys return early, since KeepHotVisible and Redraw below serve movement.
bool KeyWhileOpen(HWND hWnd, ComboState& r, WPARAM wKey) {
    const int nCount = Count(r);
    switch (static_cast<int>(wKey)) {
    case VK_UP:
    case VK_LEFT:
        // With nothing highlighted, Up counts from item 0 and so lands on 0, the same place Down
        // reaches from -1.
        r.nHot = std::max(0, (r.nHot < 0 ? 0 : r.nHot) - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        r.nHot = std::min(nCount - 1, r.nHot + 1);
        break;
    case VK_HOME:
        r.nHot = 0;
        break;
    case VK_END:
        r.nHot = nCount - 1;
        break;
    case VK_PRIOR:
        // A page is one row less than the list shows, so one row stays in sight: with 9 rows, Page
        // Down from item 2 goes to 10. The inner max keeps a one-row list moving by 1 instead of
        // 0.
        r.nHot = std::max(0, r.nHot - std::max(1, r.nRows - 1));
        break;
    case VK_NEXT:
        r.nHot = std::min(nCount - 1, r.nHot + std::max(1, r.nRows - 1));
        break;
    case VK_RETURN:
    case VK_F4:
        CloseList(hWnd, true);
        return true;
    case VK_ESCAPE:
        CloseList(hWnd, false);
        return true;
    // An open list claims all keys through WM_GETDLGCODE, so the move to the next control has to
    // be made here. The list closes first; otherwise the WM_KILLFOCUS caused by SetFocus would
    // close it as a cancel and lose the choice.
    case VK_TAB: {
        CloseList(hWnd, true);
        HWND hParent = GetAncestor(hWnd, GA_PARENT);
        if (HWND hNext = GetNextDlgTabItem(hParent, hWnd, GetKeyState(VK_SHIFT) < 0)) {
            SetFocus(hNext);
        }
        return true;
    }
    default:
        return false;
    }
    KeepHotVisible(r);
    Redraw(hWnd);
    return true;
}

// Each case works out a wished index and leaves the range to SelectByUser, which also ignores an
// empty list. Paging uses a fixed step of 8, as no popup is there to give a row count.
void KeyWhileClosed(HWND hWnd, ComboState& r, WPARAM wKey) {
    const int nCount = Count(r);
    switch (static_cast<int>(wKey)) {
    case VK_UP:
    case VK_LEFT:
        SelectByUser(hWnd, r.nSel < 0 ? 0 : r.nSel - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        SelectByUser(hWnd, r.nSel + 1);
        break;
    case VK_HOME:
        SelectByUser(hWnd, 0);
        break;
    case VK_END:
        SelectByUser(hWnd, nCount - 1);
        break;
    case VK_PRIOR:
        SelectByUser(hWnd, r.nSel - 8);
        break;
    case VK_NEXT:
        SelectByUser(hWnd, r.nSel + 8);
        break;
    case VK_F4:
        OpenList(hWnd);
        break;
    default:
        break;
    }
}

} // namespace

// Keys arrive here even while the list is open, because the focus stays on the field; the mouse
// then goes to ComboListProc through the capture.
LRESULT ComboBoxProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    ComboState& r = StateOf<ComboState>(hWnd);
    switch (uMsg) {
    case WM_CREATE: {
        const auto* pCreate = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (pCreate != nullptr) {
            // Has to come from the creation data: the resize below replaces the window's height
            // with the field's, and ListRect needs the full figure to limit the rows.
            r.nDroppedHeight = pCreate->cy;
            // The window is the field; the height asked for includes the open list.
            SetWindowPos(hWnd, nullptr, 0, 0, pCreate->cx, FieldHeight(hWnd), SWP_NOMOVE | SWP_NOZORDER);
        }
        return 0;
    }
    case WM_SETFONT: {
        // The default handling goes first because FieldHeight reads the font back through
        // WM_GETFONT; the other way round, the field would be sized for the old font.
        DefWindowProc(hWnd, uMsg, wParam, lParam);
        RECT rc{};
        GetClientRect(hWnd, &rc);
        SetWindowPos(hWnd, nullptr, 0, 0, rc.right, FieldHeight(hWnd), SWP_NOMOVE | SWP_NOZORDER);
        return 0;
    }
    case WM_PAINT: {
        ControlPaint paint(hWnd);
        if (paint.IsValid()) {
            PaintField(hWnd, paint, r);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hWnd);
        if (!r.bDropped) {
            OpenList(hWnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        // TrackMouseEvent delivers one WM_MOUSELEAVE per request, so it is asked for on the first
        // move after the pointer enters, and bHover keeps later moves from asking again.
        if (!r.bHover) {
            r.bHover = true;
            InvalidateRect(hWnd, nullptr, false);
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
            TrackMouseEvent(&track);
        }
        return 0;
    case WM_MOUSELEAVE:
        r.bHover = false;
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    case WM_MOUSEWHEEL:
        if (HasFocus(hWnd) && !r.bDropped && Count(r) > 0) {
            // A positive delta means wheel up, toward item 0: two notches up from item 5 ask for
            // 3. A partial notch divides to 0 and leaves an existing selection as it is.
            const int nNotches = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelNotchDelta;
            SelectByUser(hWnd, (r.nSel < 0 ? 0 : r.nSel) - nNotches);
            return 0;
        }
        if (r.bDropped) {
            return 0;
        }
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_KEYDOWN:
        if (r.bDropped) {
            KeyWhileOpen(hWnd, r, wParam);
        } else {
            KeyWhileClosed(hWnd, r, wParam);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Alt with Up or Down toggles the list, and closing it this way accepts the highlighted
        // item as Enter does. Other Alt keys must go on to DefWindowProc.
        if (wParam == static_cast<WPARAM>(VK_DOWN) || wParam == static_cast<WPARAM>(VK_UP)) {
            if (r.bDropped) {
                CloseList(hWnd, true);
            } else {
                OpenList(hWnd);
            }
            return 0;
        }
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_CHAR: {
        const auto c = static_cast<char16_t>(wParam);
        // Enter, Escape, Tab and Backspace also produce WM_CHAR with codes below 0x20; they are
        // dropped so they do not start a search.
        if (c < 0x20 || Count(r) == 0) {
            return 0;
        }
        // The search begins after the current item, so typing the same letter again steps through
        // the items that share it.
        const int nFound = FindByFirstChar(r, c, r.bDropped ? r.nHot : r.nSel);
        if (nFound >= 0 && r.bDropped) {
            r.nHot = nFound;
            KeepHotVisible(r);
            Redraw(hWnd);
        } else if (nFound >= 0) {
            SelectByUser(hWnd, nFound);
        }
        return 0;
    }
    case WM_GETDLGCODE:
        // With the list open, Enter, Escape and Tab must reach KeyWhileOpen, so all keys are
        // claimed. Closed, they are left to the dialog.
        return r.bDropped ? (DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS) : (DLGC_WANTARROWS | DLGC_WANTCHARS);
    case WM_SETFOCUS:
        InvalidateRect(hWnd, nullptr, false);
        NotifyCommand(hWnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels. Closing first means the parent sees CBN_CLOSEUP before
        // CBN_KILLFOCUS.
        CloseList(hWnd, false);
        InvalidateRect(hWnd, nullptr, false);
        NotifyCommand(hWnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (wParam == 0) {
            CloseList(hWnd, false);
        }
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    case WM_CANCELMODE:
        CloseList(hWnd, false);
        return 0;
    case WM_DESTROY:
        // Bypasses CloseList so that a combo being destroyed sends no closing notifications. The
        // fields are cleared first, so a WM_CAPTURECHANGED raised by DestroyWindow finds nothing
        // to close.
        if (r.hList != nullptr) {
            HWND hList = r.hList;
            r.hList = nullptr;
            r.bDropped = false;
            DestroyWindow(hList);
        }
        return 0;
    case WM_GETTEXT: {
        auto* szOut = reinterpret_cast<LPWSTR>(lParam);
        const int nMax = static_cast<int>(wParam);
        if (szOut == nullptr || nMax <= 0) {
            return 0;
        }
        const std::u16string str = r.nSel >= 0 ? r.vItems[r.nSel] : std::u16string();
        // One place is kept for the terminator: "Large" with room for 4 gives "Lar" and returns 3.
        const int nCopy = std::min<int>(static_cast<int>(str.size()), nMax - 1);
        std::copy(str.begin(), str.begin() + nCopy, szOut);
        szOut[nCopy] = 0;
        return nCopy;
    }
    case WM_GETTEXTLENGTH:
        return r.nSel >= 0 ? static_cast<LRESULT>(r.vItems[r.nSel].size()) : 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const auto* szText = reinterpret_cast<LPCWSTR>(lParam);
        int nAt = uMsg == CB_ADDSTRING ? Count(r) : static_cast<int>(static_cast<intptr_t>(wParam));
        // A negative index appends, and one equal to the count is valid too; anything larger is
        // refused.
        if (nAt < 0) {
            nAt = Count(r);
        }
        if (nAt > Count(r)) {
            return CB_ERR;
        }
        r.vItems.insert(r.vItems.begin() + nAt, szText != nullptr ? std::u16string(szText) : std::u16string());
        r.vData.insert(r.vData.begin() + nAt, 0);
        // Keeps the selection on the same item: with item 2 selected, an insert at 0, 1 or 2 moves
        // it to 3. With no selection the test fails, as nAt is at least 0.
        if (r.nSel >= nAt) {
            ++r.nSel;
        }
        Redraw(hWnd);
        return nAt;
    }
    case CB_DELETESTRING: {
        const int nAt = static_cast<int>(static_cast<intptr_t>(wParam));
        if (nAt < 0 || nAt >= Count(r)) {
            return CB_ERR;
        }
        r.vItems.erase(r.vItems.begin() + nAt);
        r.vData.erase(r.vData.begin() + nAt);
        // Deleting the selected item leaves no selection, and deleting an earlier one shifts it:
        // with 4 selected, removing item 1 gives 3. The parent is not notified in either case.
        if (r.nSel == nAt) {
            r.nSel = -1;
        } else if (r.nSel > nAt) {
            --r.nSel;
        }
        Redraw(hWnd);
        return Count(r);
    }
    case CB_RESETCONTENT:
        CloseList(hWnd, false);
        r.vItems.clear();
        r.vData.clear();
        r.nSel = -1;
        Redraw(hWnd);
        return CB_OKAY;
    case CB_GETCOUNT:
        return Count(r);
    case CB_GETCURSEL:
        return r.nSel;
    case CB_SETCURSEL: {
        const int nAt = static_cast<int>(static_cast<intptr_t>(wParam));
        // An index outside the list clears the selection, and says so.
        r.nSel = nAt >= 0 && nAt < Count(r) ? nAt : -1;
        // The highlight follows the new selection, so a later Enter confirms this index and not an
        // older one.
        if (r.bDropped) {
            r.nHot = r.nSel;
            KeepHotVisible(r);
        }
        Redraw(hWnd);
        return r.nSel >= 0 ? r.nSel : CB_ERR;
    }
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
        const int nAt = static_cast<int>(static_cast<intptr_t>(wParam));
        if (nAt < 0 || nAt >= Count(r)) {
            return CB_ERR;
        }
        const std::u16string& str = r.vItems[nAt];
        if (uMsg == CB_GETLBTEXT) {
            auto* szOut = reinterpret_cast<LPWSTR>(lParam);
            if (szOut == nullptr) {
                return CB_ERR;
            }
            // The message carries no buffer size, so the whole text and its terminator are
            // written. The caller must provide CB_GETLBTEXTLEN plus one characters.
            std::copy(str.begin(), str.end(), szOut);
            szOut[str.size()] = 0;
        }
        return static_cast<LRESULT>(str.size());
    }
    case CB_GETITEMDATA:
    case CB_SETITEMDATA: {
        const int nAt = static_cast<int>(static_cast<intptr_t>(wParam));
        if (nAt < 0 || nAt >= Count(r)) {
            return CB_ERR;
        }
        if (uMsg == CB_SETITEMDATA) {
            r.vData[nAt] = lParam;
            return CB_OKAY;
        }
        return r.vData[nAt];
    }
    case CB_FINDSTRINGEXACT: {
        const auto* szText = reinterpret_cast<LPCWSTR>(lParam);
        if (szText == nullptr || Count(r) == 0) {
            return CB_ERR;
        }
        const std::u16string strWanted(szText);
        const int nStart = static_cast<int>(static_cast<intptr_t>(wParam));
        // Starts after the index in wParam and tries that item last: with 3 items and a start of 1
        // the order is 2, 0, 1. A start of -1 begins at item 0. Case is ignored, but the lengths
        // must match.
        for (int nStep = 1; nStep <= Count(r); ++nStep) {
            const int i = ((nStart + nStep) % Count(r) + Count(r)) % Count(r);
            const std::u16string& str = r.vItems[i];
            if (str.size() == strWanted.size() &&
                std::equal(str.begin(), str.end(), strWanted.begin(), [](char16_t a, char16_t b) {
                    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
                })) {
                return i;
            }
        }
        return CB_ERR;
    }
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            OpenList(hWnd);
        } else {
            CloseList(hWnd, false);
        }
        return 1;
    case CB_GETDROPPEDSTATE:
        return r.bDropped ? 1 : 0;
    case CB_GETITEMHEIGHT:
        return ItemHeight(hWnd);
    case CB_GETDROPPEDCONTROLRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect == nullptr) {
            return CB_ERR;
        }
        if (r.hList != nullptr) {
            GetWindowRect(r.hList, pRect);
        } else {
            // ListRect writes nRows, so a mere query works on a copy and leaves the real state
            // untouched.
            ComboState copy = r;
            *pRect = ListRect(hWnd, copy);
        }
        return 1;
    }
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

LRESULT ComboListProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    HWND hCombo = StateOf<ListState>(hWnd).hCombo;
    if (hCombo == nullptr || !IsWindow(hCombo)) {
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
    ComboState& r = StateOf<ComboState>(hCombo);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    // Under capture the pointer may be outside the popup, even at negative coordinates, so this
    // tells a press on the list from one elsewhere. The wheel case does not use it, as its lParam
    // holds screen coordinates.
    const bool bInside = x >= 0 && y >= 0 && x < rc.right && y < rc.bottom;
    switch (uMsg) {
    case WM_PAINT: {
        ControlPaint paint(hWnd);
        if (!paint.IsValid()) {
            return 0;
        }
        const auto w = static_cast<gp::REAL>(paint.Width());
        const auto h = static_cast<gp::REAL>(paint.Height());
        gp::SolidBrush background(SysColor(COLOR_WINDOW));
        paint->FillRectangle(&background, 0.0f, 0.0f, w, h);
        const int nItem = ItemHeight(hCombo);
        const bool bScrolls = Count(r) > r.nRows;
        const gp::REAL fTextRight = w - (bScrolls ? 8.0f : 2.0f);
        for (int i = r.nTop; i < std::min(Count(r), r.nTop + r.nRows); ++i) {
            const gp::REAL fTop = static_cast<gp::REAL>(1 + (i - r.nTop) * nItem);
            gp::Color text = SysColor(COLOR_WINDOWTEXT);
            if (i == r.nHot) {
                gp::SolidBrush highlight(SysColor(COLOR_HIGHLIGHT));
                paint->FillRectangle(&highlight, 1.0f, fTop, fTextRight - 1, static_cast<gp::REAL>(nItem));
                text = SysColor(COLOR_HIGHLIGHTTEXT);
            }
            DrawLine(paint.G(), hCombo, r.vItems[i], gp::RectF(4, fTop, fTextRight - 6, static_cast<gp::REAL>(nItem)),
                     gp::StringAlignmentNear, text);
        }
        if (bScrolls) {
            // Where the shown rows lie in the whole list.
            const gp::REAL fTrack = h - 2;
            // The thumb's share of the track equals the share of rows shown, but at least 8
            // pixels: 9 of 36 items on a track of 172 give 43. At the last nTop, 27, the offset
            // below is the full 129 left over, so the thumb ends at the track's end.
            const gp::REAL fThumb = std::max(8.0f, fTrack * r.nRows / Count(r));
            const gp::REAL fAt = 1 + (fTrack - fThumb) * r.nTop / std::max(1, Count(r) - r.nRows);
            gp::SolidBrush thumb(gp::Color(255, 192, 192, 192));
            paint->FillRectangle(&thumb, w - 6, fAt, 4.0f, fThumb);
        }
        gp::Pen frame(gp::Color(255, 100, 100, 100), 1.0f);
        paint->DrawRectangle(&frame, 0.5f, 0.5f, w - 1, h - 1);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (bInside) {
            const int nAt = ItemAt(hCombo, r, y);
            if (nAt >= 0 && nAt != r.nHot) {
                r.nHot = nAt;
                InvalidateRect(hWnd, nullptr, false);
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        if (!bInside) {
            CloseList(hCombo, false); // a press anywhere else closes the list unchanged
        } else {
            r.bPressedInList = true;
        }
        return 0;
    case WM_LBUTTONUP:
        // The release of the press that opened the list, outside it, keeps it open.
        if (bInside && ItemAt(hCombo, r, y) >= 0) {
            // CloseList takes nHot as the choice, so it is set from the point of release first;
            // the last move may have left another row highlighted.
            r.nHot = ItemAt(hCombo, r, y);
            CloseList(hCombo, true);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        const int nNotches = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelNotchDelta;
        // Scrolls three rows a notch and leaves nHot alone, so the highlight may go out of view
        // until a key brings it back through KeepHotVisible.
        r.nTop = std::clamp(r.nTop - 3 * nNotches, 0, std::max(0, Count(r) - r.nRows));
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Without the capture the list would miss presses elsewhere, so losing it cancels. The
        // tests on r skip the message that CloseList itself causes.
        if (reinterpret_cast<HWND>(lParam) != hWnd && r.bDropped && r.hList == hWnd) {
            CloseList(hCombo, false);
        }
        return 0;
    case WM_CANCELMODE:
        CloseList(hCombo, false);
        return 0;
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

} // namespace plat::controls
