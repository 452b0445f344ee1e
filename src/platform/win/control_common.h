// Inside the dialog controls: their shared state access, colours, the font of a control as a 2D-layer
// font, painting through a Graphics on the control's surface, and notifications to the parent.
#pragma once
#include "platform/draw2d/gdiplus.h"
#include "platform/win/controls.h"
#include "platform/win/window_extra.h"
#include "platform/win/window_paint.h"

#include <memory>
#include <string>

namespace plat::controls {

namespace gp = plat::Gdiplus;

// The control's state record, made on first use.
template <typename T> T& StateOf(HWND hWnd) {
    WindowExtra* pExtra = ExtraOf(hWnd);
    static T s_none; // unknown windows get a throw-away record
    if (pExtra == nullptr) {
        s_none = T();
        return s_none;
    }
    if (!pExtra->pControl) {
        pExtra->pControl = std::make_shared<T>();
    }
    return *static_cast<T*>(pExtra->pControl.get());
}

// 0xAARRGGBB of a system colour.
gp::Color SysColor(int nIndex, BYTE byAlpha = 255);
// The font set with WM_SETFONT (or the default dialog font).
std::unique_ptr<gp::Font> FontOf(HWND hWnd);
// The control's line height with its font, in pixels.
int LineHeightOf(HWND hWnd);
// The parent's background (the dialog's class brush), BTNFACE when it has none.
gp::Color ParentBackground(HWND hWnd);

// WM_COMMAND (id, code) or WM_HSCROLL to the parent, sent at once.
void NotifyCommand(HWND hWnd, uint16_t wCode);
void NotifyScroll(HWND hWnd, uint16_t wCode, int nPos);

// A dotted focus rectangle one pixel wide inside the rectangle (GDI's DrawFocusRect look).
void DrawFocusRect(gp::Graphics& g, const gp::RectF& rect);
// A single line of text, vertically centred; bEllipsis trims it to the rectangle.
void DrawLine(gp::Graphics& g, HWND hWnd, const std::u16string& str, const gp::RectF& rect, gp::StringAlignment eAlign,
              const gp::Color& color);

// Painting of a control: BeginPaint, a Graphics on its surface, EndPaint.
class ControlPaint {
public:
    explicit ControlPaint(HWND hWnd);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;
    gp::Graphics* operator->() { return m_pGraphics.get(); }
    gp::Graphics& G() { return *m_pGraphics; }
    bool IsValid() const { return m_pGraphics != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
    std::unique_ptr<gp::Graphics> m_pGraphics;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

bool IsEnabled(HWND hWnd);
bool HasFocus(HWND hWnd);
uint32_t StyleOf(HWND hWnd);

// Window procedures of the classes.
LRESULT StaticProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
LRESULT TrackbarProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);

} // namespace plat::controls
