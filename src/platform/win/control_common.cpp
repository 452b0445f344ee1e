// What the dialog controls share: class registration (on first use of a class name), colours, fonts,
// notifications, the focus rectangle and single-line text.
#include "platform/win/control_common.h"

#include <cstdio>

namespace plat {
namespace controls {
namespace {

// Registers the control classes on demand and supplies the helpers the control procedures are
// built on. A static initialiser hands ProvideClass to the window layer, and the first request for
// a name in kClasses registers the whole table. The drawing helpers fetch a window's font anew on
// each call, and ControlPaint holds BeginPaint and EndPaint around a Graphics. Notifications go
// out by SendMessage, so the parent's handler has finished when they return.
struct ControlClass {
    const char16_t* szName;
    const char* szLower;
    WNDPROC pfnProc;
    UINT uStyle;
};

// Buttons and the list take double clicks as presses; their classes do not ask for double clicks.
const ControlClass kClasses[] = {
    {u"STATIC", "static", StaticProc, 0},
    {u"BUTTON", "button", ButtonProc, 0},
    {u"COMBOBOX", "combobox", ComboBoxProc, 0},
    {u"ComboLBox", "combolbox", ComboListProc, 0},
    {u"msctls_trackbar32", "msctls_trackbar32", TrackbarProc, 0},
};

bool g_bRegistered = false;

void RegisterAll() {
    if (g_bRegistered) {
        return;
    }
    // Set before the loop, so a class that fails to register is reported once and not tried again.
    g_bRegistered = true;
    for (const ControlClass& c : kClasses) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = c.uStyle;
        wc.lpfnWndProc = c.pfnProc;
        wc.lpszClassName = c.szName;
        if (RegisterClassExW(&wc) == 0) {
            std::fprintf(stderr, "controls: cannot register the class of \"%s\"\n", c.szLower);
        }
    }
}

// The comparison is exact, so the name must come in lower case. One match registers every class,
// which means a request for the combo box also makes its popup's class ready. Other names are
// ignored.
void ProvideClass(const std::string& strLowerName) {
    for (const ControlClass& c : kClasses) {
        if (strLowerName == c.szLower) {
            RegisterAll();
            return;
        }
    }
}

// The controls' classes come on the first CreateWindowExW of one of their names.
[[maybe_unused]] const bool g_bProviderSet = (SetClassProvider(ProvideClass), true);

} // namespace

gp::Color SysColor(int nIndex, BYTE byAlpha) {
    const COLORREF cr = GetSysColor(nIndex);
    // A COLORREF keeps red in its lowest byte: 0x00D77800 gives red 0, green 120, blue 215.
    return gp::Color(byAlpha, static_cast<BYTE>(cr), static_cast<BYTE>(cr >> 8), static_cast<BYTE>(cr >> 16));
}

std::unique_ptr<gp::Font> FontOf(HWND hWnd) {
    return std::make_unique<gp::Font>(nullptr, reinterpret_cast<HFONT>(SendMessage(hWnd, WM_GETFONT, 0, 0)));
}

int LineHeightOf(HWND hWnd) {
    const std::unique_ptr<gp::Font> pFont = FontOf(hWnd);
    // Rounds up so that no part of a line is cut: 15.2 becomes 16, while 15.0 stays 15.
    return static_cast<int>(pFont->GetHeight(nullptr) + 0.999f);
}

gp::Color ParentBackground(HWND hWnd) {
    WindowExtra* pParent = ExtraOf(GetAncestor(hWnd, GA_PARENT));
    // A negative nBackground means that the parent has set no colour of its own.
    return SysColor(pParent != nullptr && pParent->nBackground >= 0 ? pParent->nBackground : COLOR_BTNFACE);
}

void NotifyCommand(HWND hWnd, uint16_t wCode) {
    HWND hParent = GetAncestor(hWnd, GA_PARENT);
    if (hParent != nullptr) {
        SendMessage(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), wCode), reinterpret_cast<LPARAM>(hWnd));
    }
}

void NotifyScroll(HWND hWnd, uint16_t wCode, int nPos) {
    HWND hParent = GetAncestor(hWnd, GA_PARENT);
    if (hParent != nullptr) {
        SendMessage(hParent, WM_HSCROLL, MAKEWPARAM(wCode, nPos), reinterpret_cast<LPARAM>(hWnd));
    }
}

void DrawFocusRect(gp::Graphics& g, const gp::RectF& rect) {
    gp::SolidBrush dot(gp::Color(255, 0, 0, 0));
    const int nLeft = static_cast<int>(rect.X);
    const int nTop = static_cast<int>(rect.Y);
    // The last pixel inside the rectangle: X 3 and width 10 give columns 3 to 12, with dots at 3,
    // 5, 7, 9 and 11.
    const int nRight = static_cast<int>(rect.X + rect.Width) - 1;
    const int nBottom = static_cast<int>(rect.Y + rect.Height) - 1;
    for (int x = nLeft; x <= nRight; x += 2) {
        g.FillRectangle(&dot, x, nTop, 1, 1);
        g.FillRectangle(&dot, x, nBottom, 1, 1);
    }
    for (int y = nTop; y <= nBottom; y += 2) {
        g.FillRectangle(&dot, nLeft, y, 1, 1);
        g.FillRectangle(&dot, nRight, y, 1, 1);
    }
}

void DrawLine(gp::Graphics& g, HWND hWnd, const std::u16string& str, const gp::RectF& rect, gp::StringAlignment eAlign,
              const gp::Color& color) {
    const std::unique_ptr<gp::Font> pFont = FontOf(hWnd);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    format.SetTrimming(gp::StringTrimmingEllipsisCharacter);
    format.SetAlignment(eAlign);
    format.SetLineAlignment(gp::StringAlignmentCenter);
    gp::SolidBrush brush(color);
    g.DrawString(str.c_str(), static_cast<INT>(str.size()), pFont.get(), rect, &format, &brush);
}

ControlPaint::ControlPaint(HWND hWnd) : m_hWnd(hWnd) {
    HDC hDC = BeginPaint(hWnd, &m_ps);
    // m_pGraphics stays null here, so a caller must test IsValid before it draws through the
    // object.
    if (hDC == nullptr) {
        return;
    }
    RECT rc{};
    GetClientRect(hWnd, &rc);
    m_nWidth = rc.right;
    m_nHeight = rc.bottom;
    m_pGraphics = std::make_unique<gp::Graphics>(hDC);
    m_pGraphics->SetSmoothingMode(gp::SmoothingModeAntiAlias);
    m_pGraphics->SetTextRenderingHint(gp::TextRenderingHintAntiAliasGridFit);
}

ControlPaint::~ControlPaint() {
    // The Graphics draws on the DC that EndPaint gives back, so it has to go first; left to member
    // destruction, it would outlive that DC.
    m_pGraphics.reset();
    if (m_ps.hdc != nullptr) {
        EndPaint(m_hWnd, &m_ps);
    }
}

// Walks up through the parents, so a control in a disabled dialog counts as disabled even when its
// own flag is set.
bool IsEnabled(HWND hWnd) {
    for (HWND h = hWnd; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
        if (!IsWindowEnabled(h)) {
            return false;
        }
    }
    return true;
}

bool HasFocus(HWND hWnd) {
    return FocusWindow() == hWnd;
}

uint32_t StyleOf(HWND hWnd) {
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr ? pState->dwStyle : 0;
}

} // namespace controls

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInit) {
    if (pInit == nullptr) {
        return false;
    }
    // Any name in the table would do, since one match registers all the classes; the contents of
    // pInit do not narrow the set.
    controls::ProvideClass("static");
    return true;
}

} // namespace plat
