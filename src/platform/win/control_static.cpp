// "STATIC": a text on the dialog's background, wrapped at words (SS_LEFT, SS_CENTER, SS_RIGHT), on one
// clipped line (SS_LEFTNOWORDWRAP) or one line shortened with "…" (SS_ENDELLIPSIS); grey when disabled.
#include "platform/win/control_common.h"
#include "platform/win/dialog.h"
#include "platform/win/window_input.h"

namespace plat::controls {

// Draws a label afresh at each WM_PAINT from the window's current text, style, font and enabled
// state, and keeps no state of its own. Changes of text or enabled state therefore need no more
// than an invalidation. The remaining cases tell the system how the label takes part in hit
// testing and dialog navigation.
LRESULT StaticProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_PAINT: {
        ControlPaint paint(hWnd);
        if (!paint.IsValid()) {
            return 0;
        }
        gp::SolidBrush background(ParentBackground(hWnd));
        paint->FillRectangle(&background, 0, 0, paint.Width(), paint.Height());
        const std::u16string strText = GetWindowTextString(hWnd);
        const uint32_t dwStyle = StyleOf(hWnd);
        // The alignment types are alternatives within one masked field, so they are compared as
        // whole values. SS_ENDELLIPSIS, SS_CENTERIMAGE and SS_NOTIFY are separate bits and are
        // tested on the full style.
        const uint32_t dwType = dwStyle & SS_TYPEMASK;
        const std::unique_ptr<gp::Font> pFont = FontOf(hWnd);
        gp::StringFormat format(
            dwType == SS_LEFTNOWORDWRAP || (dwStyle & SS_ENDELLIPSIS) != 0 ? gp::StringFormatFlagsNoWrap : 0);
        format.SetTrimming((dwStyle & SS_ENDELLIPSIS) != 0 ? gp::StringTrimmingEllipsisCharacter
                                                           : gp::StringTrimmingNone);
        format.SetAlignment(dwType == SS_CENTER  ? gp::StringAlignmentCenter
                            : dwType == SS_RIGHT ? gp::StringAlignmentFar
                                                 : gp::StringAlignmentNear);
        // Centres the text vertically; without this style it starts at the top edge.
        if ((dwStyle & SS_CENTERIMAGE) != 0) {
            format.SetLineAlignment(gp::StringAlignmentCenter);
        }
        gp::SolidBrush text(SysColor(IsEnabled(hWnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        paint->DrawString(strText.c_str(), static_cast<INT>(strText.size()), pFont.get(),
                          gp::RectF(0, 0, static_cast<gp::REAL>(paint.Width()), static_cast<gp::REAL>(paint.Height())),
                          &format, &text);
        return 0;
    }
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area, so a separate erase would just add flicker.
        return 1;
    case WM_SETTEXT: {
        // The default handling stores the text, so it must run before the repaint reads it back.
        const LRESULT nResult = DefWindowProc(hWnd, uMsg, wParam, lParam);
        InvalidateRect(hWnd, nullptr, true);
        return nResult;
    }
    case WM_ENABLE:
        InvalidateRect(hWnd, nullptr, true);
        return 0;
    case WM_NCHITTEST:
        // Labels let the pointer through to the dialog unless they ask to be told of clicks.
        return (StyleOf(hWnd) & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

} // namespace plat::controls
