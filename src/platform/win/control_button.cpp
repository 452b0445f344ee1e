// "BUTTON": push buttons (BS_DEFPUSHBUTTON is the dialog's default and has a stronger frame) and check
// boxes (BS_AUTOCHECKBOX ticks itself). A click is a press and a release inside the button, or Space
// pressed and released while it has the focus, or BM_CLICK; it sends BN_CLICKED. BM_SETCHECK sends
// nothing.
#include "platform/win/control_common.h"
#include "platform/win/dialog.h"
#include "platform/win/keyboard.h"
#include "platform/win/window_input.h"

namespace plat::controls {
namespace {

struct ButtonState {
    WPARAM uCheck = BST_UNCHECKED;
    bool bPressed = false;  // drawn pushed
    bool bTracking = false; // the left button went down on it
    bool bSpace = false;    // Space went down on it
    bool bHover = false;
};

bool IsCheckBox(HWND hWnd) {
    const uint32_t dwType = StyleOf(hWnd) & BS_TYPEMASK;
    return dwType == BS_CHECKBOX || dwType == BS_AUTOCHECKBOX;
}

bool IsDefault(HWND hWnd) {
    return (StyleOf(hWnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool Inside(HWND hWnd, LPARAM lParam) {
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= 0 && y >= 0 && x < rc.right && y < rc.bottom;
}

void Click(HWND hWnd) {
    ButtonState& r = StateOf<ButtonState>(hWnd);
    if ((StyleOf(hWnd) & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
        r.uCheck = r.uCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        InvalidateRect(hWnd, nullptr, false);
    }
    NotifyCommand(hWnd, BN_CLICKED);
}

void SetPressed(HWND hWnd, bool bPressed) {
    ButtonState& r = StateOf<ButtonState>(hWnd);
    if (r.bPressed != bPressed) {
        r.bPressed = bPressed;
        InvalidateRect(hWnd, nullptr, false);
    }
}

void PaintPushButton(HWND hWnd, ControlPaint& paint, const ButtonState& r) {
    const bool bEnabled = IsEnabled(hWnd);
    const bool bFocus = HasFocus(hWnd);
    const auto w = static_cast<gp::REAL>(paint.Width());
    const auto h = static_cast<gp::REAL>(paint.Height());
    gp::SolidBrush background(ParentBackground(hWnd));
    paint->FillRectangle(&background, 0.0f, 0.0f, w, h);
    gp::Color face(255, 225, 225, 225);
    gp::Color frame(255, 173, 173, 173);
    if (!bEnabled) {
        face = gp::Color(255, 204, 204, 204);
        frame = gp::Color(255, 191, 191, 191);
    } else if (r.bPressed) {
        face = gp::Color(255, 204, 228, 247);
        frame = gp::Color(255, 0, 84, 153);
    } else if (r.bHover) {
        face = gp::Color(255, 229, 241, 251);
        frame = gp::Color(255, 0, 120, 215);
    } else if (IsDefault(hWnd) || bFocus) {
        frame = gp::Color(255, 0, 120, 215);
    }
    gp::SolidBrush faceBrush(face);
    paint->FillRectangle(&faceBrush, 1.0f, 1.0f, w - 2, h - 2);
    // The default button's frame is two pixels wide.
    const gp::REAL fFrame = IsDefault(hWnd) && bEnabled ? 2.0f : 1.0f;
    gp::Pen pen(frame, fFrame);
    paint->DrawRectangle(&pen, fFrame / 2, fFrame / 2, w - fFrame, h - fFrame);
    const std::u16string strText = GetWindowTextString(hWnd);
    DrawLine(paint.G(), hWnd, strText, gp::RectF(4, 0, w - 8, h), gp::StringAlignmentCenter,
             SysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (bFocus) {
        DrawFocusRect(paint.G(), gp::RectF(3, 3, w - 6, h - 6));
    }
}

void PaintCheckBox(HWND hWnd, ControlPaint& paint, const ButtonState& r) {
    const bool bEnabled = IsEnabled(hWnd);
    const auto w = static_cast<gp::REAL>(paint.Width());
    const auto h = static_cast<gp::REAL>(paint.Height());
    gp::SolidBrush background(ParentBackground(hWnd));
    paint->FillRectangle(&background, 0.0f, 0.0f, w, h);
    constexpr gp::REAL kBox = 13.0f;
    const gp::REAL fTop = static_cast<gp::REAL>(static_cast<int>((h - kBox) / 2));
    gp::SolidBrush boxFace(bEnabled ? (r.bPressed ? gp::Color(255, 204, 228, 247) : gp::Color(255, 255, 255, 255))
                                    : gp::Color(255, 230, 230, 230));
    paint->FillRectangle(&boxFace, 0.0f, fTop, kBox, kBox);
    gp::Pen frame(bEnabled ? (r.bHover ? gp::Color(255, 0, 120, 215) : gp::Color(255, 51, 51, 51))
                           : gp::Color(255, 188, 188, 188),
                  1.0f);
    paint->DrawRectangle(&frame, 0.5f, fTop + 0.5f, kBox - 1, kBox - 1);
    if (r.uCheck == BST_CHECKED) {
        gp::Pen tick(bEnabled ? gp::Color(255, 51, 51, 51) : gp::Color(255, 160, 160, 160), 2.0f);
        gp::GraphicsPath path;
        path.AddLine(3.0f, fTop + 6.5f, 5.5f, fTop + 9.5f);
        path.AddLine(5.5f, fTop + 9.5f, 10.0f, fTop + 3.5f);
        paint->DrawPath(&tick, &path);
    } else if (r.uCheck == BST_INDETERMINATE) {
        gp::SolidBrush mark(gp::Color(255, 51, 51, 51));
        paint->FillRectangle(&mark, 3.0f, fTop + 3, kBox - 6, kBox - 6);
    }
    const std::u16string strText = GetWindowTextString(hWnd);
    const gp::RectF rcText(kBox + 4, 0, w - kBox - 4, h);
    DrawLine(paint.G(), hWnd, strText, rcText, gp::StringAlignmentNear,
             SysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (HasFocus(hWnd) && !strText.empty()) {
        gp::RectF rcBox;
        const std::unique_ptr<gp::Font> pFont = FontOf(hWnd);
        gp::StringFormat format(gp::StringFormatFlagsNoWrap);
        paint->MeasureString(strText.c_str(), static_cast<INT>(strText.size()), pFont.get(), rcText, &format, &rcBox);
        const gp::REAL fLine = pFont->GetHeight(nullptr);
        DrawFocusRect(paint.G(), gp::RectF(kBox + 2, static_cast<gp::REAL>(static_cast<int>((h - fLine) / 2)) - 1,
                                           std::min(rcBox.Width + 4, w - kBox - 2), fLine + 2));
    }
}

} // namespace

LRESULT ButtonProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    ButtonState& r = StateOf<ButtonState>(hWnd);
    switch (uMsg) {
    case WM_PAINT: {
        ControlPaint paint(hWnd);
        if (paint.IsValid()) {
            if (IsCheckBox(hWnd)) {
                PaintCheckBox(hWnd, paint, r);
            } else {
                PaintPushButton(hWnd, paint, r);
            }
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hWnd);
        SetCapture(hWnd);
        r.bTracking = true;
        SetPressed(hWnd, true);
        return 0;
    case WM_MOUSEMOVE: {
        const bool bInside = Inside(hWnd, lParam);
        if (r.bTracking) {
            SetPressed(hWnd, bInside);
        }
        if (bInside != r.bHover) {
            r.bHover = bInside;
            InvalidateRect(hWnd, nullptr, false);
            if (bInside) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
                TrackMouseEvent(&track);
            }
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (r.bHover) {
            r.bHover = false;
            InvalidateRect(hWnd, nullptr, false);
        }
        return 0;
    case WM_LBUTTONUP: {
        const bool bWasTracking = r.bTracking;
        r.bTracking = false;
        if (GetCapture() == hWnd) {
            ReleaseCapture();
        }
        SetPressed(hWnd, false);
        if (bWasTracking && Inside(hWnd, lParam)) {
            Click(hWnd);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        if (reinterpret_cast<HWND>(lParam) != hWnd) {
            r.bTracking = false;
            SetPressed(hWnd, false);
        }
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == static_cast<WPARAM>(VK_SPACE) && (lParam & kKeyPreviousStateBit) == 0) {
            r.bSpace = true;
            SetPressed(hWnd, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == static_cast<WPARAM>(VK_SPACE) && r.bSpace) {
            r.bSpace = false;
            SetPressed(hWnd, false);
            Click(hWnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (uMsg == WM_KILLFOCUS) {
            r.bSpace = false;
            SetPressed(hWnd, r.bTracking);
        }
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    case WM_SETTEXT: {
        const LRESULT nResult = DefWindowProc(hWnd, uMsg, wParam, lParam);
        InvalidateRect(hWnd, nullptr, false);
        return nResult;
    }
    case WM_GETDLGCODE:
        if (IsCheckBox(hWnd)) {
            return DLGC_BUTTON;
        }
        return DLGC_BUTTON | (IsDefault(hWnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK:
        return static_cast<LRESULT>(r.uCheck);
    case BM_SETCHECK:
        if (IsCheckBox(hWnd) && r.uCheck != wParam) {
            r.uCheck = wParam <= BST_INDETERMINATE ? wParam : BST_CHECKED;
            InvalidateRect(hWnd, nullptr, false);
        }
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(r.uCheck) | (r.bPressed ? BST_PUSHED : 0) | (HasFocus(hWnd) ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPressed(hWnd, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        if (WindowState* pState = FindWindowState(hWnd)) {
            pState->dwStyle = (pState->dwStyle & ~BS_TYPEMASK) | (static_cast<uint32_t>(wParam) & BS_TYPEMASK);
        }
        if (LOWORD(static_cast<uintptr_t>(lParam)) != 0) {
            InvalidateRect(hWnd, nullptr, false);
        }
        return 0;
    case BM_CLICK:
        if (IsEnabled(hWnd)) {
            Click(hWnd);
        }
        return 0;
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

} // namespace plat::controls

namespace plat {

bool CheckDlgButton(HWND hDlg, int nId, UINT uCheck) {
    HWND hButton = GetDlgItem(hDlg, nId);
    if (hButton == nullptr) {
        return false;
    }
    SendMessage(hButton, BM_SETCHECK, uCheck, 0);
    return true;
}

UINT IsDlgButtonChecked(HWND hDlg, int nId) {
    return static_cast<UINT>(SendDlgItemMessageW(hDlg, nId, BM_GETCHECK, 0, 0));
}

} // namespace plat
