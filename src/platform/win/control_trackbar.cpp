// "msctls_trackbar32", horizontal: a channel and a thumb. Dragging the thumb sends TB_THUMBTRACK with
// each new position and TB_THUMBPOSITION at the release; a press on the channel pages towards it; Left
// and Up (and the wheel turned away from the user) go down by the line size, Right and Down up by it,
// Page Up and Page Down by the page size, Home and End to the ends. Every user change sends WM_HSCROLL
// to the parent, and TB_ENDTRACK follows at the key's or the button's release. TBM_SETPOS sends nothing.
#include "platform/win/control_common.h"
#include "platform/win/dialog.h"
#include "platform/win/keyboard.h"
#include "platform/win/window_input.h"

#include <algorithm>
#include <cmath>

namespace plat::controls {
namespace {

// Turns mouse, wheel, key and TBM_ messages into a position between nMin and nMax and draws it as
// the thumb. Messages enter through TrackbarProc and work on the window's one TrackbarState. User
// input goes through UserMove, which clamps, stores and notifies, while the TBM_ setters write the
// state directly and so stay silent. UserMove also sets bMoved, which a later EndTrack turns into
// one TB_ENDTRACK, so the move must come first. ThumbCentre and PositionAt map between positions
// and pixels in opposite directions and must keep using the same margin and channel length.
constexpr int kThumbWidth = 11;
// Integer division makes this 11 / 2 + 3 = 8 pixels, enough for the thumb's half width of 5.5 at
// both ends of the channel.
constexpr int kMargin = kThumbWidth / 2 + 3;

// The message handlers keep nMin <= nPos <= nMax, and nPage and nLine at 1 or more. std::clamp has
// undefined behaviour when its bounds are reversed, so new code that sets the range must keep that
// order.
struct TrackbarState {
    int nMin = 0;
    int nMax = 100;
    int nPos = 0;
    int nPage = 20;
    int nLine = 1;
    bool bDragging = false;
    int nGrab = 0; // the pointer's offset from the thumb's centre when the drag began
    bool bHover = false;
    bool bMoved = false; // the position changed since the last TB_ENDTRACK
};

// A client width of 216 gives 216 - 16 = 200. The floor of 1 keeps PositionAt from dividing by
// zero in a very narrow window.
int ChannelLength(HWND hWnd) {
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return std::max(1, static_cast<int>(rc.right) - 2 * kMargin);
}

// With a range of 0 to 100 and a channel of 200 pixels, position 25 lies at 8 + 25 * 200 / 100 =
// 58. An empty range divides by 1 instead of 0 and puts the thumb at the left margin.
int ThumbCentre(HWND hWnd, const TrackbarState& r) {
    const int nRange = std::max(1, r.nMax - r.nMin);
    return kMargin + static_cast<int>(std::lround(static_cast<double>(r.nPos - r.nMin) * ChannelLength(hWnd) / nRange));
}

// On the same 200-pixel channel x = 59 gives 51 * 100 / 200 = 25.5, which lround takes to 26. A
// pointer beyond either end of the channel yields nMin or nMax.
int PositionAt(HWND hWnd, const TrackbarState& r, int nX) {
    const int nRange = r.nMax - r.nMin;
    const double d = static_cast<double>(nX - kMargin) * nRange / ChannelLength(hWnd);
    return std::clamp(r.nMin + static_cast<int>(std::lround(d)), r.nMin, r.nMax);
}

// The user moved the thumb: keep the position in range, repaint, tell the parent.
void UserMove(HWND hWnd, int nPos, uint16_t wCode) {
    TrackbarState& r = StateOf<TrackbarState>(hWnd);
    nPos = std::clamp(nPos, r.nMin, r.nMax);
    if (nPos != r.nPos) {
        r.nPos = nPos;
        InvalidateRect(hWnd, nullptr, false);
    }
    // Set even when the clamp left the position where it was, so a key press at the end of the
    // range still notifies and still gets its TB_ENDTRACK.
    r.bMoved = true;
    const bool bCarriesPos = wCode == TB_THUMBTRACK || wCode == TB_THUMBPOSITION;
    // The position is stored before this call, so a parent that asks with TBM_GETPOS while
    // handling the notification gets the new value. For the line, page and end codes that is the
    // way to learn it, as they carry 0.
    NotifyScroll(hWnd, wCode, bCarriesPos ? r.nPos : 0);
}

void EndTrack(HWND hWnd) {
    TrackbarState& r = StateOf<TrackbarState>(hWnd);
    if (r.bMoved) {
        // Cleared before the parent is told, so a nested call from its handler does not send a
        // second TB_ENDTRACK.
        r.bMoved = false;
        NotifyScroll(hWnd, TB_ENDTRACK, 0);
    }
}

void Paint(HWND hWnd, ControlPaint& paint, const TrackbarState& r) {
    const bool bEnabled = IsEnabled(hWnd);
    const auto w = static_cast<gp::REAL>(paint.Width());
    const auto h = static_cast<gp::REAL>(paint.Height());
    gp::SolidBrush background(ParentBackground(hWnd));
    paint->FillRectangle(&background, 0.0f, 0.0f, w, h);
    // Dropping the fraction keeps the channel on whole pixels: a height of 25 gives 12, not 12.5.
    const gp::REAL cy = static_cast<gp::REAL>(static_cast<int>(h / 2));
    gp::SolidBrush channel(gp::Color(255, 231, 234, 234));
    paint->FillRectangle(&channel, static_cast<gp::REAL>(kMargin - 2), cy - 2, w - 2 * (kMargin - 2), 4.0f);
    gp::Pen channelFrame(gp::Color(255, 214, 214, 214), 1.0f);
    paint->DrawRectangle(&channelFrame, kMargin - 1.5f, cy - 1.5f, w - 2 * (kMargin - 2) - 1, 3.0f);
    const gp::REAL fCentre = static_cast<gp::REAL>(ThumbCentre(hWnd, r));
    const gp::REAL fThumbHeight = std::min(h - 4, 21.0f);
    gp::SolidBrush thumb(!bEnabled                   ? gp::Color(255, 204, 204, 204)
                         : (r.bDragging || r.bHover) ? gp::Color(255, 23, 23, 23)
                                                     : gp::Color(255, 0, 120, 215));
    paint->FillRectangle(&thumb, fCentre - kThumbWidth / 2.0f, cy - fThumbHeight / 2,
                         static_cast<gp::REAL>(kThumbWidth), fThumbHeight);
    if (HasFocus(hWnd)) {
        DrawFocusRect(paint.G(), gp::RectF(0, 0, w, h));
    }
}

} // namespace

LRESULT TrackbarProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    TrackbarState& r = StateOf<TrackbarState>(hWnd);
    switch (uMsg) {
    case WM_PAINT: {
        ControlPaint paint(hWnd);
        if (paint.IsValid()) {
            Paint(hWnd, paint, r);
        }
        return 0;
    }
    // Claims the background as erased, because Paint fills the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(hWnd);
        const int nX = GET_X_LPARAM(lParam);
        const int nCentre = ThumbCentre(hWnd, r);
        // Accepts 11 / 2 + 1 = 6 pixels on either side of the centre, so a thumb at 58 is caught
        // from 52 to 64.
        if (std::abs(nX - nCentre) <= kThumbWidth / 2 + 1) {
            r.bDragging = true;
            // Subtracted again on each drag move, so the thumb does not jump to the pointer: a
            // press at 61 on a thumb centred at 58 keeps an offset of 3.
            r.nGrab = nX - nCentre;
            SetCapture(hWnd);
            InvalidateRect(hWnd, nullptr, false);
        } else {
            UserMove(hWnd, nX < nCentre ? r.nPos - r.nPage : r.nPos + r.nPage, nX < nCentre ? TB_PAGEUP : TB_PAGEDOWN);
            // The capture brings the button's release here even when the pointer has left the
            // control, and that release sends TB_ENDTRACK.
            SetCapture(hWnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (r.bDragging) {
            const int nPos = PositionAt(hWnd, r, GET_X_LPARAM(lParam) - r.nGrab);
            // Neighbouring pixels can map to one position; the parent hears only of a new one.
            if (nPos != r.nPos) {
                UserMove(hWnd, nPos, TB_THUMBTRACK);
            }
        } else if (!r.bHover) {
            r.bHover = true;
            InvalidateRect(hWnd, nullptr, false);
            // A leave request is used up by one WM_MOUSELEAVE, so it is made again at the first
            // move after each leave, with bHover as the guard.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
            TrackMouseEvent(&track);
        }
        return 0;
    case WM_MOUSELEAVE:
        r.bHover = false;
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    case WM_LBUTTONUP: {
        const bool bWasDragging = r.bDragging;
        // Cleared before ReleaseCapture, which raises WM_CAPTURECHANGED: with the flag still set,
        // that case would send TB_ENDTRACK ahead of TB_THUMBPOSITION.
        r.bDragging = false;
        if (GetCapture() == hWnd) {
            ReleaseCapture();
        }
        if (bWasDragging) {
            UserMove(hWnd, r.nPos, TB_THUMBPOSITION);
            // UserMove saw an unchanged position and did not repaint, but the thumb must lose its
            // dragging colour.
            InvalidateRect(hWnd, nullptr, false);
        }
        EndTrack(hWnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hWnd && r.bDragging) {
            r.bDragging = false;
            InvalidateRect(hWnd, nullptr, false);
            EndTrack(hWnd);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        const int nNotches = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelNotchDelta;
        if (nNotches != 0) {
            // Several notches make one move and one notification: two notches away from the user
            // at position 50 with a line size of 1 lead to 48.
            UserMove(hWnd, r.nPos - nNotches * r.nLine, nNotches > 0 ? TB_LINEUP : TB_LINEDOWN);
            EndTrack(hWnd);
        }
        return 0;
    }
    case WM_KEYDOWN:
        switch (static_cast<int>(wParam)) {
        case VK_LEFT:
        case VK_UP:
            UserMove(hWnd, r.nPos - r.nLine, TB_LINEUP);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            UserMove(hWnd, r.nPos + r.nLine, TB_LINEDOWN);
            break;
        case VK_PRIOR:
            UserMove(hWnd, r.nPos - r.nPage, TB_PAGEUP);
            break;
        case VK_NEXT:
            UserMove(hWnd, r.nPos + r.nPage, TB_PAGEDOWN);
            break;
        case VK_HOME:
            UserMove(hWnd, r.nMin, TB_TOP);
            break;
        case VK_END:
            UserMove(hWnd, r.nMax, TB_BOTTOM);
            break;
        default:
            break;
        }
        return 0;
    case WM_KEYUP:
        EndTrack(hWnd);
        return 0;
    case WM_GETDLGCODE:
        // Makes IsDialogMessageW dispatch the arrow keys to this control instead of moving the
        // focus with them.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hWnd, nullptr, false);
        return 0;
    case TBM_GETPOS:
        return r.nPos;
    case TBM_GETRANGEMIN:
        return r.nMin;
    case TBM_GETRANGEMAX:
        return r.nMax;
    case TBM_SETPOS:
        r.nPos = std::clamp(static_cast<int>(lParam), r.nMin, r.nMax);
        if (wParam != 0) {
            InvalidateRect(hWnd, nullptr, false);
        }
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        if (uMsg == TBM_SETRANGE) {
            // The cast through int16_t restores the sign of a packed bound: a low word of 0xFFF6
            // becomes -10, not 65526.
            r.nMin = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            r.nMax = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
        } else if (uMsg == TBM_SETRANGEMIN) {
            r.nMin = static_cast<int>(lParam);
        } else {
            r.nMax = static_cast<int>(lParam);
        }
        // A single new bound can cross the other one: a minimum of 150 on the range 0 to 100
        // becomes 100 to 150, and the clamp below then lifts a position of 50 to 100.
        if (r.nMax < r.nMin) {
            std::swap(r.nMin, r.nMax);
        }
        r.nPos = std::clamp(r.nPos, r.nMin, r.nMax);
        if (wParam != 0) {
            InvalidateRect(hWnd, nullptr, false);
        }
        return 0;
    case TBM_SETPAGESIZE: {
        const int nOld = r.nPage;
        // A size of 0 or less becomes 1, so paging cannot stall or run backwards.
        r.nPage = std::max(1, static_cast<int>(lParam));
        return nOld;
    }
    case TBM_GETPAGESIZE:
        return r.nPage;
    case TBM_SETLINESIZE: {
        const int nOld = r.nLine;
        r.nLine = std::max(1, static_cast<int>(lParam));
        return nOld;
    }
    case TBM_GETLINESIZE:
        return r.nLine;
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

} // namespace plat::controls
