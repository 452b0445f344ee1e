// CreateWindowExW and the calls around it: classes with brushes, owned and child windows, UTF-16 texts,
// family walks, positions, the work area, enabling, the keyboard focus, system colours, and
// DefWindowProc's share of this layer's messages.
#include "platform/win/window_ex.h"

#include "platform/win/window_extra.h"
#include "platform/win/window_input.h"
#include "platform/win/window_paint.h"
#include "platform/win/window_title.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace plat {
namespace {

// What a registered class needs beyond the WindowClass record. nBackground is a system colour
// index, or -1 when the class has no usable brush.
struct ClassExtra {
    int nBackground = -1;
};

// Keyed by the lower-cased UTF-8 class name. The map is allocated once and not deleted, so it
// still works while other static objects are being destroyed at exit.
std::map<std::string, ClassExtra>& ClassExtras() {
    static auto* s_pMap = new std::map<std::string, ClassExtra>();
    return *s_pMap;
}

ClassProvider g_pfnClassProvider = nullptr;
// May still hold the handle of a window that no longer exists. FocusWindow tests for that and
// clears it, so read the focus through that function when staleness matters.
HWND g_hFocus = nullptr;
bool g_bFocusMoving = false; // SetFocus activates another window: the focus goes straight to its target
// Source of WindowExtra::nZ. It is incremented before use, so the first window gets 1, and a
// larger value means nearer the top among siblings.
int g_nNextZ = 0;

// Changes A to Z only. The bytes of multi-byte UTF-8 letters pass through untouched, so class
// names that differ in the case of an accented letter remain different names.
std::string LowerAscii(std::string str) {
    for (char& c : str) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return str;
}

// True for the window itself as well as for its descendants. The walk uses GA_PARENT, which gives
// null at a top-level window, so an owned popup doesn't belong to its owner's family.
bool IsFamily(HWND hAncestor, HWND hWnd) {
    for (HWND h = hWnd; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
        if (h == hAncestor) {
            return true;
        }
    }
    return false;
}

// Every change of focus that notifies windows goes through here. Either handle may be null: a null
// hOld means nobody had the focus, a null hNew means nobody gets it.
void SendFocusChange(HWND hOld, HWND hNew) {
    if (hOld == hNew) {
        return;
    }
    // Set before any message goes out, so a WM_KILLFOCUS handler that asks for the focus already
    // sees the new window.
    g_hFocus = hNew;
    if (hOld != nullptr && IsWindow(hOld)) {
        SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNew), 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus again or destroyed hNew. Without this
    // second look, a window that no longer has the focus would be told that it has.
    if (hNew != nullptr && g_hFocus == hNew && IsWindow(hNew)) {
        // The top-level window remembers its last focused member, which may be the window itself.
        // NoteFocusOnActivation gives the focus back to it later.
        if (WindowExtra* pRoot = ExtraOf(RootOf(hNew))) {
            pRoot->hLastFocus = hNew;
        }
        SendMessage(hNew, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    }
}

} // namespace

// Works by code point: surrogate pairs are joined first, then each value is written as one to four
// bytes. An empty view gives an empty string.
std::string Utf16ToUtf8Text(std::u16string_view str) {
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        char32_t c = str[i];
        // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F 98 80; the extra ++i skips the
        // second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < str.size() && str[i + 1] >= 0xDC00 && str[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (str[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so the replacement
            // character (EF BF BD) is written and the text around it survives.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            strOut.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The lead byte carries the top bits, each following byte six more. U+00E9 becomes C3
            // A9: 0xE9 >> 6 is 3, and 0xE9 & 0x3F is 0x29.
            strOut.push_back(static_cast<char>(0xC0 | (c >> 6)));
            strOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            strOut.push_back(static_cast<char>(0xE0 | (c >> 12)));
            strOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            strOut.push_back(static_cast<char>(0xF0 | (c >> 18)));
            strOut.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return strOut;
}

void SetClassProvider(ClassProvider pfnProvider) {
    g_pfnClassProvider = pfnProvider;
}

// The drawing surface belongs to this record and is deleted with it. hFont is not deleted here:
// WM_SETFONT stores a handle the sender supplied, and children take over their parent's.
WindowExtra::~WindowExtra() {
    if (pSurface != nullptr) {
        DeleteObject(pSurface);
    }
}

// Null both for an unknown window and for one without a WindowExtra, so callers must test the
// result. The plain pointer doesn't keep the record alive.
WindowExtra* ExtraOf(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr ? pState->pExtra.get() : nullptr;
}

// Climbs the parents until it reaches a window that is not a child. An unknown handle, or a parent
// missing on the way up, gives null.
HWND RootOf(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    while (pState != nullptr && pState->bChild) {
        hWnd = pState->hParent;
        pState = FindWindowState(hWnd);
    }
    return pState != nullptr ? hWnd : nullptr;
}

// Asks whether the window can be seen, not just its own flag: it and every parent up to the
// top-level window must be visible and not minimised. A broken parent chain counts as hidden.
bool IsShown(HWND hWnd) {
    for (WindowState* pState = FindWindowState(hWnd); pState != nullptr;
         pState = pState->bChild ? FindWindowState(pState->hParent) : nullptr) {
        if (!pState->bVisible || pState->bMinimised) {
            return false;
        }
        if (!pState->bChild) {
            return true;
        }
    }
    return false;
}

// Direct children only, lowest nZ first. The result is a separate list of handles, so a caller may
// destroy or reorder windows while going through it.
std::vector<HWND> ChildrenOf(HWND hWnd) {
    std::vector<std::pair<int, HWND>> v;
    ForEachWindow([&](WindowState& r) {
        if (r.bChild && r.hParent == hWnd) {
            v.emplace_back(r.pExtra ? r.pExtra->nZ : 0, r.hWnd);
        }
    });
    // A stable sort keeps the order of ForEachWindow for equal nZ values, such as the 0 given to
    // children without a WindowExtra. Those lie below all numbered siblings, whose values start at
    // 1.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HWND> vOut;
    for (const auto& p : v) {
        vOut.push_back(p.second);
    }
    return vOut;
}

std::vector<HWND> OwnedBy(HWND hOwner) {
    std::vector<HWND> v;
    ForEachWindow([&](WindowState& r) {
        // The null test matters: without it, a null hOwner would match every top-level window that
        // has no owner.
        if (!r.bChild && r.hOwner == hOwner && hOwner != nullptr) {
            v.push_back(r.hWnd);
        }
    });
    return v;
}

// Adds up the offsets from the window to its top-level window, whose position is already in screen
// coordinates. A control at (10, 20) in a dialog at (300, 200) gives (310, 220); an unknown window
// gives (0, 0).
POINT ScreenOrigin(HWND hWnd) {
    POINT pt{0, 0};
    for (WindowState* pState = FindWindowState(hWnd); pState != nullptr;
         pState = pState->bChild ? FindWindowState(pState->hParent) : nullptr) {
        pt.x += pState->nX;
        pt.y += pState->nY;
        if (!pState->bChild) {
            break;
        }
    }
    return pt;
}

HICON LoadIconW(void*, LPCWSTR szName) {
    if (szName == nullptr || !IS_INTRESOURCE(szName)) {
        return nullptr;
    }
    const int nId = static_cast<int>(reinterpret_cast<uintptr_t>(szName));
    const uint8_t* pData = nullptr;
    size_t uSize = 0;
    // Only checks that the resource exists; the data is not used here. The id itself then becomes
    // the handle, which RegisterClassExW turns back into nIconId.
    if (!FindResourceData("ICON", nId, nullptr, &pData, &uSize)) {
        return nullptr;
    }
    return reinterpret_cast<HICON>(static_cast<uintptr_t>(nId));
}

HCURSOR LoadCursorW(void*, LPCWSTR) {
    // One shared arrow, as the system's cursors are shared: nobody destroys it.
    static HCURSOR s_hArrow = LoadCursorResource(IDC_ARROW);
    return s_hArrow;
}

ATOM RegisterClassExW(const WNDCLASSEXW* pClass) {
    if (pClass == nullptr || pClass->lpszClassName == nullptr || IS_INTRESOURCE(pClass->lpszClassName) ||
        pClass->lpfnWndProc == nullptr) {
        return 0;
    }
    const std::string strName = Utf16ToUtf8Text(pClass->lpszClassName);
    WindowClass windowClass;
    windowClass.szClassName = strName.c_str();
    windowClass.uStyle = pClass->style;
    windowClass.pfnWndProc = pClass->lpfnWndProc;
    windowClass.nIconId = pClass->hIcon != nullptr ? static_cast<int>(reinterpret_cast<uintptr_t>(pClass->hIcon)) : 0;
    if (!RegisterClass(windowClass)) {
        return 0;
    }
    ClassExtra extra;
    const auto uBrush = reinterpret_cast<uintptr_t>(pClass->hbrBackground);
    // A class brush is a system colour index plus one, so COLOR_BTNFACE (15) arrives as 16 and is
    // stored as 15. Null or a value above 64 leaves nBackground at -1.
    if (uBrush != 0 && uBrush <= 64) {
        extra.nBackground = static_cast<int>(uBrush) - 1;
    }
    // Registering a name again replaces its entry. Windows that already exist keep the background
    // they copied in CreateWindowExW.
    ClassExtras()[LowerAscii(strName)] = extra;
    // The first atom handed out is 0xC001. It serves as a success value only: CreateWindowExW and
    // UnregisterClassW refuse an atom in place of a name.
    static ATOM s_nNextAtom = 0xC000;
    return ++s_nNextAtom;
}

bool UnregisterClassW(LPCWSTR szClassName, void*) {
    if (szClassName == nullptr || IS_INTRESOURCE(szClassName)) {
        return false;
    }
    const std::string strName = Utf16ToUtf8Text(szClassName);
    ClassExtras().erase(LowerAscii(strName));
    return UnregisterClass(strName.c_str());
}

bool CanCreateSurfaceWindows() {
    return GetWindowBackend().CanOpenSurfaceWindows();
}

// Checks the request, fills a complete WindowState, then hands it to CreateWindowRecord. Nothing
// has been recorded for the window before that call, so the early returns have nothing to undo.
HWND CreateWindowExW(uint32_t dwExStyle, LPCWSTR szClassName, LPCWSTR szWindowName, uint32_t dwStyle, int nX, int nY,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, void* hInstance, void* lpParam) {
    if (szClassName == nullptr || IS_INTRESOURCE(szClassName)) {
        return nullptr;
    }
    const std::string strClass = Utf16ToUtf8Text(szClassName);
    const std::string strLower = LowerAscii(strClass);
    // Runs on every creation, for children too, and gets the lower-cased name. It must come before
    // the ClassExtras lookup and CreateWindowRecord, so that a class it registers now is found by
    // both.
    if (g_pfnClassProvider != nullptr) {
        g_pfnClassProvider(strLower);
    }
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    if (bChild && !IsWindow(hWndParent)) {
        return nullptr;
    }
    // Only top-level windows need this from the back end. A child draws into its parent's surface.
    if (!bChild && !CanCreateSurfaceWindows()) {
        return nullptr;
    }
    WindowState state;
    state.bSurface = true;
    state.bChild = bChild;
    state.hParent = bChild ? hWndParent : nullptr;
    // An owner is stored as a top-level window: a popup created with a button as hWndParent is
    // owned by the dialog around that button. If hWndParent no longer exists, the popup has no
    // owner.
    state.hOwner = bChild ? nullptr : (hWndParent != nullptr ? RootOf(hWndParent) : nullptr);
    state.dwStyle = dwStyle;
    state.dwExStyle = dwExStyle;
    const std::u16string strText = szWindowName != nullptr ? std::u16string(szWindowName) : std::u16string();
    state.strTitleUtf8 = Utf16ToUtf8Text(strText);
    // One default coordinate is enough to centre both. With a work area of 1920 by 1040 at (0, 0),
    // a 400 by 300 window goes to x = 760 and y = 370.
    if (!bChild && (nX == CW_USEDEFAULT || nY == CW_USEDEFAULT)) {
        const RECT rcWork = GetWindowBackend().GetWorkArea();
        nX = rcWork.left + (rcWork.right - rcWork.left - nWidth) / 2;
        nY = rcWork.top + (rcWork.bottom - rcWork.top - nHeight) / 2;
    }
    state.nX = nX;
    state.nY = nY;
    state.nWidth = nWidth;
    state.nHeight = nHeight;
    state.pExtra = std::make_shared<WindowExtra>();
    WindowExtra& rExtra = *state.pExtra;
    rExtra.bDisabled = (dwStyle & WS_DISABLED) != 0;
    // The hMenu argument is a control id only for a child; a top-level window gets 0.
    rExtra.nId = bChild ? static_cast<int>(reinterpret_cast<intptr_t>(hMenu)) : 0;
    rExtra.strText = strText;
    rExtra.nZ = ++g_nNextZ;
    auto itClass = ClassExtras().find(strLower);
    if (itClass != ClassExtras().end()) {
        rExtra.nBackground = itClass->second.nBackground;
    }
    if (bChild) {
        // A child starts with its parent's font, as dialog controls do once WM_SETFONT reaches them.
        if (WindowExtra* pParent = ExtraOf(hWndParent)) {
            rExtra.hFont = pParent->hFont;
        }
    }
    // Holds the position after centring, not CW_USEDEFAULT. It lives on this stack frame, so a
    // WM_CREATE handler may read it but must not keep the pointer.
    CREATESTRUCTW create{
        lpParam,      hInstance,   hMenu,    hWndParent, nHeight, nWidth, nY, nX, static_cast<int32_t>(dwStyle),
        szWindowName, szClassName, dwExStyle};
    // Text, id, font and background must be in state by now, because the window procedure can ask
    // for them while it handles WM_CREATE. state is moved from and must not be used afterwards.
    HWND hWnd = CreateWindowRecord(strClass.c_str(), std::move(state), reinterpret_cast<LPARAM>(&create));
    if (hWnd == nullptr) {
        std::fprintf(stderr, "window: cannot create a window of class \"%s\"\n", strClass.c_str());
        return nullptr;
    }
    InvalidateRect(hWnd, nullptr, true);
    return hWnd;
}

HWND GetParent(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return nullptr;
    }
    return pState->bChild ? pState->hParent : pState->hOwner;
}

HWND GetAncestor(HWND hWnd, UINT uFlags) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return nullptr;
    }
    switch (uFlags) {
    case GA_PARENT:
        return pState->bChild ? pState->hParent : nullptr;
    case GA_ROOT:
        return RootOf(hWnd);
    // Climbs through owners as well as parents: for a button in a dialog owned by the main window,
    // GA_ROOT gives the dialog and this gives the main window.
    case GA_ROOTOWNER: {
        HWND hRoot = RootOf(hWnd);
        for (WindowState* p = FindWindowState(hRoot); p != nullptr && p->hOwner != nullptr;
             p = FindWindowState(p->hOwner)) {
            hRoot = p->hOwner;
        }
        return hRoot;
    }
    default:
        return nullptr;
    }
}

bool IsChild(HWND hWndParent, HWND hWnd) {
    return hWnd != hWndParent && hWndParent != nullptr && IsFamily(hWndParent, hWnd);
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return nullptr;
    }
    if (uCmd == GW_OWNER) {
        return pState->bChild ? nullptr : pState->hOwner;
    }
    if (uCmd == GW_CHILD) {
        std::vector<HWND> v = ChildrenOf(hWnd);
        return v.empty() ? nullptr : v.front();
    }
    if (!pState->bChild) {
        return nullptr;
    }
    std::vector<HWND> v = ChildrenOf(pState->hParent);
    // hWnd is itself a child of this parent, so the list holds at least that entry and the search
    // finds it. The front(), back() and iterator steps below rely on this.
    auto it = std::find(v.begin(), v.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        return v.front();
    case GW_HWNDLAST:
        return v.back();
    // Next means later in ChildrenOf order, which is the sibling just above; previous is the one
    // just below.
    case GW_HWNDNEXT:
        return it + 1 != v.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != v.begin() ? *(it - 1) : nullptr;
    default:
        return nullptr;
    }
}

// Looks at all direct children before going deeper, so a control directly in the dialog wins over
// one with the same id inside a nested child.
HWND GetDlgItem(HWND hDlg, int nId) {
    for (HWND hChild : ChildrenOf(hDlg)) {
        if (WindowExtra* p = ExtraOf(hChild); p != nullptr && p->nId == nId) {
            return hChild;
        }
    }
    for (HWND hChild : ChildrenOf(hDlg)) {
        if (HWND hFound = GetDlgItem(hChild, nId)) {
            return hFound;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    WindowExtra* p = ExtraOf(hWnd);
    return p != nullptr ? p->nId : 0;
}

bool SetWindowTextW(HWND hWnd, LPCWSTR szText) {
    if (!IsWindow(hWnd)) {
        return false;
    }
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(szText != nullptr ? szText : u"")) != 0;
}

int GetWindowTextW(HWND hWnd, LPWSTR szText, int nMaxCount) {
    if (szText == nullptr || nMaxCount <= 0) {
        return 0;
    }
    // Terminated before the message goes out, so the caller has a valid empty string even if the
    // window procedure writes nothing.
    szText[0] = 0;
    return static_cast<int>(
        SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(szText)));
}

int GetWindowTextLengthW(HWND hWnd) {
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

std::u16string GetWindowTextString(HWND hWnd) {
    const int nLength = GetWindowTextLengthW(hWnd);
    // One unit more than the text, for the terminating zero. For "OK" the buffer has 3 units, 2
    // are reported as copied, and the resize below drops the zero and anything the procedure
    // didn't fill.
    std::u16string str(static_cast<size_t>(nLength) + 1, u'\0');
    const int nCopied = GetWindowTextW(hWnd, str.data(), nLength + 1);
    str.resize(static_cast<size_t>(std::max(0, nCopied)));
    return str;
}

bool SetDlgItemTextW(HWND hDlg, int nId, LPCWSTR szText) {
    return SetWindowTextW(GetDlgItem(hDlg, nId), szText);
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nId, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    HWND hItem = GetDlgItem(hDlg, nId);
    return hItem != nullptr ? SendMessage(hItem, uMsg, wParam, lParam) : 0;
}

// Applies position, size, stacking and visibility in that order. A position or size equal to the
// current one causes no message or repaint.
bool SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int nX, int nY, int nWidth, int nHeight, UINT uFlags) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return false;
    }
    if ((uFlags & SWP_NOMOVE) == 0 && (pState->nX != nX || pState->nY != nY)) {
        pState->nX = nX;
        pState->nY = nY;
        if (pState->bChild) {
            // The whole top-level window is repainted, because the child shares its surface and
            // the place it left must be drawn again too.
            InvalidateRect(RootOf(hWnd), nullptr, false);
        } else {
            GetWindowBackend().Move(*pState);
        }
        // Posted, so the handler runs later from the message loop and not inside this call.
        PostMessage(hWnd, WM_MOVE, 0, MAKELPARAM(nX, nY));
    }
    // A width or height of zero or less leaves the old size in place; it does not shrink the
    // window to nothing.
    if ((uFlags & SWP_NOSIZE) == 0 && nWidth > 0 && nHeight > 0 &&
        (pState->nWidth != nWidth || pState->nHeight != nHeight)) {
        if (pState->bChild) {
            NoteWindowResized(hWnd, nWidth, nHeight);
        } else {
            SetClientSize(hWnd, nWidth, nHeight);
        }
        if ((uFlags & SWP_NOREDRAW) == 0) {
            InvalidateRect(hWnd, nullptr, true);
        }
    }
    // Raising a child to the top is the only stacking change made here. It takes a fresh nZ above
    // all others; other hWndInsertAfter values and top-level windows are left as they are.
    if ((uFlags & SWP_NOZORDER) == 0 && pState->bChild && hWndInsertAfter == HWND_TOP()) {
        if (WindowExtra* p = ExtraOf(hWnd)) {
            p->nZ = ++g_nNextZ;
            InvalidateRect(RootOf(hWnd), nullptr, false);
        }
    }
    if ((uFlags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
    } else if ((uFlags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(hWnd, SW_HIDE);
    }
    return true;
}

bool MoveWindow(HWND hWnd, int nX, int nY, int nWidth, int nHeight, bool bRepaint) {
    // SWP_NOZORDER is needed because the null passed for hWndInsertAfter equals HWND_TOP();
    // without it every move would also raise a child above its siblings.
    return SetWindowPos(hWnd, nullptr, nX, nY, nWidth, nHeight, SWP_NOZORDER | (bRepaint ? 0u : SWP_NOREDRAW));
}

bool GetWindowRect(HWND hWnd, RECT* pRect) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || pRect == nullptr) {
        return false;
    }
    // Right and bottom lie just past the last pixel: a 100 by 30 control at (310, 220) gives (310,
    // 220, 410, 250).
    const POINT pt = ScreenOrigin(hWnd);
    *pRect = RECT{pt.x, pt.y, pt.x + pState->nWidth, pt.y + pState->nHeight};
    return true;
}

bool ClientToScreen(HWND hWnd, POINT* pPoint) {
    if (!IsWindow(hWnd) || pPoint == nullptr) {
        return false;
    }
    const POINT pt = ScreenOrigin(hWnd);
    pPoint->x += pt.x;
    pPoint->y += pt.y;
    return true;
}

bool ScreenToClient(HWND hWnd, POINT* pPoint) {
    if (!IsWindow(hWnd) || pPoint == nullptr) {
        return false;
    }
    const POINT pt = ScreenOrigin(hWnd);
    pPoint->x -= pt.x;
    pPoint->y -= pt.y;
    return true;
}

bool AdjustWindowRectEx(RECT* pRect, uint32_t, bool, uint32_t) {
    return pRect != nullptr;
}

bool SystemParametersInfoW(UINT uAction, UINT, void* pvParam, UINT) {
    if (uAction != SPI_GETWORKAREA || pvParam == nullptr) {
        return false;
    }
    *static_cast<RECT*>(pvParam) = GetWindowBackend().GetWorkArea();
    return true;
}

bool EnableWindow(HWND hWnd, bool bEnable) {
    WindowExtra* pExtra = ExtraOf(hWnd);
    if (pExtra == nullptr) {
        return false;
    }
    const bool bWasDisabled = pExtra->bDisabled;
    // The state already matches, so no WM_ENABLE and no repaint. Enabling an enabled window
    // returns false here, since it was not disabled before.
    if (bWasDisabled == !bEnable) {
        return bWasDisabled;
    }
    // Set before the messages below, so a handler that calls SetFocus on this window during them
    // is refused.
    pExtra->bDisabled = !bEnable;
    if (!bEnable) {
        // A disabled window holds neither the focus nor the capture (WM_CANCELMODE lets go of what it
        // was doing with the mouse).
        HWND hCapture = GetCapture();
        // Covers a capture inside this window and one held by a popup whose chain of owners ends
        // at it.
        if (hCapture != nullptr && (IsFamily(hWnd, hCapture) || GetAncestor(hCapture, GA_ROOTOWNER) == hWnd)) {
            SendMessage(hCapture, WM_CANCELMODE, 0, 0);
            // Asked again because the WM_CANCELMODE handler may have released the capture or
            // passed it on; only the same holder is forced to let go.
            if (GetCapture() == hCapture) {
                ReleaseCapture();
            }
        }
        if (g_hFocus != nullptr && IsFamily(hWnd, g_hFocus)) {
            SendFocusChange(g_hFocus, nullptr);
        }
    }
    SendMessage(hWnd, WM_ENABLE, bEnable ? 1 : 0, 0);
    InvalidateRect(hWnd, nullptr, true);
    return bWasDisabled;
}

bool IsWindowEnabled(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return false;
    }
    // Looks at the window's own flag only, not at its parents'. A window without a WindowExtra
    // counts as enabled.
    return pState->pExtra == nullptr || !pState->pExtra->bDisabled;
}

HWND FocusWindow() {
    if (g_hFocus != nullptr && !IsWindow(g_hFocus)) {
        g_hFocus = nullptr;
    }
    return g_hFocus;
}

HWND SetFocus(HWND hWnd) {
    // Read before the activation below can change it, since this is the value to return.
    HWND hOld = FocusWindow();
    if (hWnd == nullptr) {
        SendFocusChange(hOld, nullptr);
        return hOld;
    }
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || !IsWindowEnabled(hWnd)) {
        return nullptr;
    }
    HWND hRoot = RootOf(hWnd);
    if (GetForegroundWindow() != hRoot) {
        g_bFocusMoving = true;
        SetForegroundWindow(hRoot);
        g_bFocusMoving = false;
    }
    // The focus is read again, because message handlers may have moved or cleared it during
    // activation.
    SendFocusChange(FocusWindow(), hWnd);
    return hOld;
}

// Expects a top-level window. Losing activation takes the focus away but leaves hLastFocus alone,
// so the next activation can restore it.
void NoteFocusOnActivation(HWND hWnd, bool bActive) {
    if (g_bFocusMoving) {
        return;
    }
    WindowExtra* pExtra = ExtraOf(hWnd);
    if (bActive) {
        HWND hBack = pExtra != nullptr ? pExtra->hLastFocus : nullptr;
        // The remembered window may have been destroyed or disabled, or may no longer belong to
        // this top-level window. In those cases nobody gets the focus.
        if (hBack != nullptr && (!IsWindow(hBack) || !IsWindowEnabled(hBack) || RootOf(hBack) != hWnd)) {
            hBack = nullptr;
        }
        SendFocusChange(FocusWindow(), hBack);
    } else if (g_hFocus != nullptr && RootOf(g_hFocus) == hWnd) {
        SendFocusChange(g_hFocus, nullptr);
    }
}

COLORREF GetSysColor(int nIndex) {
    switch (nIndex) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_3DDKSHADOW:
        return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
        return RGB(227, 227, 227);
    default:
        return RGB(0, 0, 0);
    }
}

void NoteWindowDestroying(HWND hWnd) {
    // Owned windows go first, while their owner's record can still be found. Each DestroyWindow
    // may change the window list, which is why OwnedBy hands over a copy.
    for (HWND hOwned : OwnedBy(hWnd)) {
        DestroyWindow(hOwned);
    }
    if (GetCapture() == hWnd) {
        ReleaseCapture();
    }
    if (g_hFocus == hWnd) {
        // Cleared directly, without the WM_KILLFOCUS that SendFocusChange would send.
        g_hFocus = nullptr;
    }
}

void DestroyChildWindows(HWND hWnd) {
    for (HWND hChild : ChildrenOf(hWnd)) {
        DestroyWindow(hChild);
    }
}

void NoteWindowGone(HWND hWnd) {
    if (g_hFocus == hWnd) {
        g_hFocus = nullptr;
    }
    NoteInputWindowGone(hWnd);
}

LRESULT DefWindowProcExtra(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    WindowState* pState = FindWindowState(hWnd);
    WindowExtra* pExtra = pState != nullptr ? pState->pExtra.get() : nullptr;
    switch (uMsg) {
    case WM_SETTEXT: {
        if (pState == nullptr) {
            return 0;
        }
        const auto* szText = reinterpret_cast<LPCWSTR>(lParam);
        // Copied before strText is assigned, so lParam may even point into the window's own stored
        // text.
        const std::u16string strText = szText != nullptr ? std::u16string(szText) : std::u16string();
        if (pExtra != nullptr) {
            pExtra->strText = strText;
        }
        if (!pState->bChild) {
            SetWindowTitleUtf8(hWnd, Utf16ToUtf8Text(strText).c_str());
        }
        return 1;
    }
    case WM_GETTEXT: {
        auto* szOut = reinterpret_cast<LPWSTR>(lParam);
        const int nMax = static_cast<int>(wParam);
        if (szOut == nullptr || nMax <= 0) {
            return 0;
        }
        const std::u16string strText = pExtra != nullptr ? pExtra->strText : std::u16string();
        // Leaves room for the zero. "Cancel" with nMax = 4 copies 3 units, writes the zero at
        // index 3 and returns 3.
        const int nCopy = std::min<int>(static_cast<int>(strText.size()), nMax - 1);
        std::copy(strText.begin(), strText.begin() + nCopy, szOut);
        szOut[nCopy] = 0;
        return nCopy;
    }
    case WM_GETTEXTLENGTH:
        return pExtra != nullptr ? static_cast<LRESULT>(pExtra->strText.size()) : 0;
    case WM_SETFONT:
        if (pExtra != nullptr) {
            pExtra->hFont = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the sender's redraw flag; with 0 the new font shows at the
            // next repaint.
            if (LOWORD(static_cast<uintptr_t>(lParam)) != 0) {
                InvalidateRect(hWnd, nullptr, true);
            }
        }
        return 0;
    case WM_GETFONT:
        return pExtra != nullptr ? reinterpret_cast<LRESULT>(pExtra->hFont) : 0;
    case WM_ERASEBKGND:
        return EraseWithClassBrush(hWnd, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // BeginPaint and EndPaint without drawing settle the pending update. If painting can't
        // start, ValidateRect does it instead; otherwise the window would keep asking for
        // WM_PAINT.
        if (BeginPaint(hWnd, &ps) != nullptr) {
            EndPaint(hWnd, &ps);
        } else {
            ValidateRect(hWnd, nullptr);
        }
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_NCLBUTTONDOWN:
        // A window procedure that reports HTCAPTION for part of its area makes it a drag handle.
        // The drag moves the top-level window, even when a child got the message.
        if (wParam == static_cast<WPARAM>(HTCAPTION)) {
            StartWindowDrag(RootOf(hWnd), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        }
        return 0;
    case WM_MOUSEWHEEL:
        // A child that does not scroll passes the wheel to its parent.
        if (pState != nullptr && pState->bChild) {
            // Goes through SendMessage, so each parent's own procedure gets its chance; the climb
            // ends at the top-level window.
            return SendMessage(pState->hParent, uMsg, wParam, lParam);
        }
        return 0;
    case WM_CANCELMODE:
        // Lets go only of its own capture, so a WM_CANCELMODE sent to one window can't end
        // another's drag.
        if (GetCapture() == hWnd) {
            ReleaseCapture();
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace plat
