// Window placement over the window back ends, and the back ends' common placement for a window that
// has no display behind it (the headless one): the state is all there is.
#include "platform/win/window_placement.h"

#include "platform/win/window_backend.h"

#include <algorithm>

namespace plat {

namespace {

constexpr int kHeadlessPanelHeight = 40;

} // namespace

bool WindowBackend::SetDisplayMode(WindowState& rState, const DEVMODE* pMode) {
    // Full screen covers the display from its corner; back in a window it stays where it was until it
    // is placed.
    rState.bFullscreen = pMode != nullptr;
    if (pMode != nullptr) {
        NoteWindowMoved(rState.hWnd, 0, 0);
        NoteWindowResized(rState.hWnd, static_cast<int>(pMode->dmPelsWidth), static_cast<int>(pMode->dmPelsHeight));
    }
    return true;
}

void WindowBackend::SetPosition(WindowState& rState, int nX, int nY) {
    NoteWindowMoved(rState.hWnd, nX, nY);
}

RECT WindowBackend::GetWorkArea() {
    int nWidth = 0;
    int nHeight = 0;
    GetDesktopSize(&nWidth, &nHeight);
    return RECT{0, 0, nWidth, std::max(1, nHeight - kHeadlessPanelHeight)};
}

bool SetWindowDisplayMode(HWND hWnd, const DEVMODE* pMode) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || (pMode != nullptr && (pMode->dmPelsWidth == 0 || pMode->dmPelsHeight == 0))) {
        return false;
    }
    return GetWindowBackend().SetDisplayMode(*pState, pMode);
}

bool PlaceWindowOnWorkArea(HWND hWnd, const RECT& rcScreen) {
    WindowState* pState = FindWindowState(hWnd);
    const int nWidth = rcScreen.right - rcScreen.left;
    const int nHeight = rcScreen.bottom - rcScreen.top;
    if (pState == nullptr || pState->bFullscreen || nWidth <= 0 || nHeight <= 0) {
        return false;
    }
    WindowBackend& rBackend = GetWindowBackend();
    const RECT rcArea = rBackend.GetWorkArea();
    // Pushed back from the right and bottom edges first, so a window too large for the area keeps its
    // top-left corner on it.
    int nX = std::max<int>(rcArea.left, std::min<int>(rcScreen.left, rcArea.right - nWidth));
    int nY = std::max<int>(rcArea.top, std::min<int>(rcScreen.top, rcArea.bottom - nHeight));
    if (!rBackend.SetClientSize(*pState, nWidth, nHeight)) {
        return false;
    }
    rBackend.SetPosition(*pState, nX, nY);
    return true;
}

bool GetWindowScreenRect(HWND hWnd, RECT* pRect) {
    const WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr || pRect == nullptr) {
        return false;
    }
    *pRect = RECT{pState->nX, pState->nY, pState->nX + pState->nWidth, pState->nY + pState->nHeight};
    return true;
}

RECT GetDisplayWorkArea() {
    return GetWindowBackend().GetWorkArea();
}

bool SetWindowStyle(HWND hWnd, uint32_t dwStyle) {
    WindowState* pState = FindWindowState(hWnd);
    if (pState == nullptr) {
        return false;
    }
    pState->dwStyle = dwStyle & ~(WS_VISIBLE | WS_MINIMIZE);
    return true;
}

} // namespace plat
