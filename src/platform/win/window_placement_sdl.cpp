// Full screen on SDL is exclusive: the display takes the closest mode it offers to the one asked for
// while the window shows, and gets its desktop mode back when the window leaves full screen or goes.
#include "platform/win/window_placement_sdl.h"

#include <SDL.h>
#include <cstdio>

namespace plat {

namespace {

// The size SDL gives the window now, into the state (its events follow later with the same).
void TakeWindowSize(WindowState& rState, SDL_Window* pWindow) {
    int nWidth = 0;
    int nHeight = 0;
    SDL_GetWindowSize(pWindow, &nWidth, &nHeight);
    NoteWindowResized(rState.hWnd, nWidth, nHeight);
}

} // namespace

bool SdlSetDisplayMode(WindowState& rState, const DEVMODE* pMode) {
    auto* pWindow = static_cast<SDL_Window*>(rState.pNative);
    if (pWindow == nullptr) {
        return false;
    }
    if (pMode == nullptr) {
        if (SDL_SetWindowFullscreen(pWindow, 0) != 0) {
            std::fprintf(stderr, "window: leaving full screen failed: %s\n", SDL_GetError());
            return false;
        }
        rState.bFullscreen = false;
        TakeWindowSize(rState, pWindow);
        return true;
    }
    const int nDisplay = SDL_GetWindowDisplayIndex(pWindow) >= 0 ? SDL_GetWindowDisplayIndex(pWindow) : 0;
    SDL_DisplayMode wanted{};
    wanted.w = static_cast<int>(pMode->dmPelsWidth);
    wanted.h = static_cast<int>(pMode->dmPelsHeight);
    wanted.refresh_rate =
        (pMode->dmFields & DM_DISPLAYFREQUENCY) != 0 ? static_cast<int>(pMode->dmDisplayFrequency) : 0;
    SDL_DisplayMode closest{};
    if (SDL_GetClosestDisplayMode(nDisplay, &wanted, &closest) == nullptr) {
        std::fprintf(stderr, "window: no display mode near %d x %d: %s\n", wanted.w, wanted.h, SDL_GetError());
        return false;
    }
    if (SDL_SetWindowDisplayMode(pWindow, &closest) != 0 ||
        SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN) != 0) {
        std::fprintf(stderr, "window: full screen at %d x %d failed: %s\n", closest.w, closest.h, SDL_GetError());
        return false;
    }
    rState.bFullscreen = true;
    NoteWindowResized(rState.hWnd, closest.w, closest.h);
    return true;
}

void SdlSetPosition(WindowState& rState, int nX, int nY) {
    if (auto* pWindow = static_cast<SDL_Window*>(rState.pNative)) {
        SDL_SetWindowPosition(pWindow, nX, nY);
    }
    NoteWindowMoved(rState.hWnd, nX, nY);
}

RECT SdlGetWorkArea() {
    SDL_Rect rect{};
    if (SDL_GetDisplayUsableBounds(0, &rect) != 0 || rect.w <= 0 || rect.h <= 0) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            return RECT{0, 0, 1024, 768};
        }
        return RECT{0, 0, mode.w, mode.h};
    }
    return RECT{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

} // namespace plat
