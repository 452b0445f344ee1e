// The SDL window back end: real windows (titles in UTF-8, icon from the resources, hidden until shown,
// full screen on the desktop's mode, resize, minimise, raise), cursors, the clipboard, display modes,
// and the pump that turns SDL events into window messages whenever the queue looks for messages.
#include "platform/win/window_sdl.h"

#include "platform/win/display.h"
#include "platform/win/queue_wait.h"
#include "platform/win/window_backend.h"
#include "platform/win/window_extra.h"
#include "platform/win/window_placement_sdl.h"
#include "platform/win/window_title.h"

#include <SDL.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

// How often a wait of the queue wakes to look at SDL's events (SDL has no descriptor for them).
constexpr long kPumpIntervalNs = 4 * 1000 * 1000;

// Plays three parts in one object: the back end the window functions call, a wait source of the
// message queue, and the sink for title changes. The SDL window of each WindowState sits in
// pNative, set when it is opened and cleared by Close. SDL events travel from Pump through
// PostSdlEventMessages into the queue, and the timer descriptor makes a sleeping queue wake often
// enough to call Pump.
class SdlWindowBackend final : public WindowBackend, public QueueWaitSource, public WindowTitleSink {
public:
    SdlWindowBackend() {
        // Non-blocking, so the read in Pump returns at once when the timer has not fired. If
        // creation fails, Pump still polls SDL but no longer wakes a wait.
        m_nTimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_nTimerFd >= 0) {
            itimerspec timing{};
            timing.it_interval.tv_nsec = kPumpIntervalNs;
            // The first expiry must be non-zero, because a zero it_value leaves the timer disarmed
            // whatever the interval. Both are 4 ms, about 250 wakes a second.
            timing.it_value.tv_nsec = kPumpIntervalNs;
            timerfd_settime(m_nTimerFd, 0, &timing, nullptr);
        }
        AddQueueWaitSource(this);
        SetWindowTitleSink(this);
    }

    ~SdlWindowBackend() override {
        // Both registrations are undone before the descriptor is closed, so neither the queue nor
        // the title code is left with a pointer to this object.
        SetWindowTitleSink(nullptr);
        RemoveQueueWaitSource(this);
        if (m_nTimerFd >= 0) {
            close(m_nTimerFd);
        }
        // Pairs with the SDL_InitSubSystem in CreateSdlWindowBackend.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Nothing of SDL stays behind once its windows are gone and no sound plays.
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            // SDL_Quit ends every subsystem, so calling it while audio is initialised would cut
            // the sound off.
            SDL_Quit();
        }
    }

    bool Open(WindowState& rState) override {
        if (rState.bSurface) {
            return OpenSurfaceWindow(rState);
        }
        // The window starts hidden and appears through Show, which gives the icon time to be set
        // first.
        uint32_t uFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI |
                          (AreWindowsForOpenGL() ? static_cast<uint32_t>(SDL_WINDOW_OPENGL) : 0u);
        int nX = rState.nX;
        int nY = rState.nY;
        SDL_Window* pWindow =
            SDL_CreateWindow(rState.strTitleUtf8.c_str(), nX, nY, rState.nWidth, rState.nHeight, uFlags);
        if (pWindow == nullptr) {
            // A display without OpenGL still gets a window (nothing can draw into it then).
            pWindow =
                SDL_CreateWindow(rState.strTitleUtf8.c_str(), nX, nY, rState.nWidth, rState.nHeight, SDL_WINDOW_HIDDEN);
        }
        if (pWindow == nullptr) {
            std::fprintf(stderr, "window: SDL_CreateWindow failed: %s\n", SDL_GetError());
            return false;
        }
        rState.pNative = pWindow;
        SetIcon(pWindow, rState.nIconId);
        // Text input in SDL is global, not per window, so the first window opened on either path
        // starts it for all.
        if (!m_bTextInputStarted) {
            SDL_StartTextInput();
            m_bTextInputStarted = true;
        }
        return true;
    }

    void Close(WindowState& rState) override {
        if (rState.pNative != nullptr) {
            SDL_DestroyWindow(static_cast<SDL_Window*>(rState.pNative));
            // Makes a second Close do nothing and lets GetSdlWindow answer null for the closed
            // window.
            rState.pNative = nullptr;
        }
    }

    void Show(WindowState& rState, int nCmdShow) override {
        auto* pWindow = static_cast<SDL_Window*>(rState.pNative);
        switch (nCmdShow) {
        case SW_HIDE:
            SDL_HideWindow(pWindow);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            // Windows are created hidden, so this one is shown before it is minimised; maximising
            // and restoring follow the same order.
            SDL_ShowWindow(pWindow);
            SDL_MinimizeWindow(pWindow);
            break;
        case SW_SHOWMAXIMIZED:
            SDL_ShowWindow(pWindow);
            SDL_MaximizeWindow(pWindow);
            break;
        case SW_RESTORE:
            SDL_ShowWindow(pWindow);
            SDL_RestoreWindow(pWindow);
            break;
        // Commands without a case of their own simply show the window.
        default:
            SDL_ShowWindow(pWindow);
            break;
        }
    }

    bool SetFullscreen(WindowState& rState, bool bFullscreen) override {
        // The desktop keeps its mode; the graphics back end scales the picture to it.
        if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(rState.pNative),
                                    bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            return false;
        }
        // The flag changes only after SDL agreed, so a refusal leaves the state as it was.
        rState.bFullscreen = bFullscreen;
        return true;
    }

    bool SetClientSize(WindowState& rState, int nWidth, int nHeight) override {
        SDL_SetWindowSize(static_cast<SDL_Window*>(rState.pNative), nWidth, nHeight);
        // Updates the state right away, so the caller sees the new size before SDL's own resize
        // event is pumped.
        NoteWindowResized(rState.hWnd, nWidth, nHeight);
        return true;
    }

    bool Raise(WindowState& rState) override {
        auto* pWindow = static_cast<SDL_Window*>(rState.pNative);
        SDL_RaiseWindow(pWindow);
        // Focus changes reach SDL as events, so they are pumped before the focus is asked for. The
        // window manager may refuse or delay the raise, and then the result is false.
        Pump();
        return SDL_GetKeyboardFocus() == pWindow;
    }

    void SetTitle(WindowState& rState) override {
        SDL_SetWindowTitle(static_cast<SDL_Window*>(rState.pNative), rState.strTitleUtf8.c_str());
    }

    // WindowTitleSink: every title set for one of our windows.
    void SetTitle(HWND hWnd, const std::string& strTitleUtf8) override {
        // Titles for handles without a state are ignored. Otherwise the text is stored first,
        // because the other SetTitle reads it from the state.
        if (WindowState* pState = FindWindowState(hWnd)) {
            pState->strTitleUtf8 = strTitleUtf8;
            SetTitle(*pState);
        }
    }

    void GetDesktopSize(int* pnWidth, int* pnHeight) override {
        SDL_DisplayMode mode{};
        // If SDL cannot tell the desktop mode, 1024 x 768 is reported, the same size
        // GetDesktopMode falls back on.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            *pnWidth = mode.w;
            *pnHeight = mode.h;
        } else {
            *pnWidth = 1024;
            *pnHeight = 768;
        }
    }

    void ShowCursor(CursorObject* pCursor) override {
        if (pCursor == nullptr) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        // The SDL cursor is made at its first showing and kept in pNative until ForgetCursor frees
        // it.
        if (pCursor->pNative == nullptr) {
            pCursor->pNative = MakeCursor(*pCursor);
        }
        // When no cursor could be made, the one set before stays and is made visible.
        if (pCursor->pNative != nullptr) {
            SDL_SetCursor(static_cast<SDL_Cursor*>(pCursor->pNative));
        }
        SDL_ShowCursor(SDL_ENABLE);
    }

    void ForgetCursor(CursorObject* pCursor) override {
        if (pCursor != nullptr && pCursor->pNative != nullptr) {
            SDL_FreeCursor(static_cast<SDL_Cursor*>(pCursor->pNative));
            // Cleared so that a later ShowCursor makes a new cursor instead of using the freed
            // one.
            pCursor->pNative = nullptr;
        }
    }

    bool SetClipboardUtf8(const std::string& strUtf8) override { return SDL_SetClipboardText(strUtf8.c_str()) == 0; }

    bool GetClipboardUtf8(std::string* pstrUtf8) override {
        if (SDL_HasClipboardText() != SDL_TRUE) {
            return false;
        }
        char* szText = SDL_GetClipboardText();
        if (szText == nullptr) {
            return false;
        }
        *pstrUtf8 = szText;
        // SDL hands over an allocated copy, which must go back through SDL_free once its text is
        // in the caller's string.
        SDL_free(szText);
        return true;
    }

    std::vector<DEVMODE> ListDisplayModes() override {
        std::vector<DEVMODE> vModes;
        const int nCount = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < nCount; ++i) {
            SDL_DisplayMode mode{};
            // Modes SDL cannot describe are left out of the list.
            if (SDL_GetDisplayMode(0, i, &mode) == 0) {
                vModes.push_back(ToDevMode(mode));
            }
        }
        // Callers get at least one mode, even on a display that lists none.
        if (vModes.empty()) {
            vModes.push_back(GetDesktopMode());
        }
        return vModes;
    }

    DEVMODE GetDesktopMode() override {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            return MakeDisplayMode(1024, 768, 32, 60);
        }
        return ToDevMode(mode);
    }

    // With the composition point at x 100 and an exclude rectangle of {80,200,300,220}, the area
    // is x 100, y 200, 200 wide and 20 high. The lower limit of 1 keeps the size positive when the
    // point lies at or beyond the right edge.
    void SetTextInputArea(WindowState&, const ImePlacement& rPlacement) override {
        // SDL places the candidates below the rectangle: the edit row, starting at the composition point.
        SDL_Rect rect{
            rPlacement.ptComposition.x, rPlacement.rcCandidateExclude.top,
            std::max(1, static_cast<int>(rPlacement.rcCandidateExclude.right - rPlacement.ptComposition.x)),
            std::max(1, static_cast<int>(rPlacement.rcCandidateExclude.bottom - rPlacement.rcCandidateExclude.top))};
        SDL_SetTextInputRect(&rect);
    }

    // Takes the display to a mode of its own, unlike SetFullscreen, which stays on the desktop's
    // mode.
    bool SetDisplayMode(WindowState& rState, const DEVMODE* pMode) override { return SdlSetDisplayMode(rState, pMode); }
    void SetPosition(WindowState& rState, int nX, int nY) override { SdlSetPosition(rState, nX, nY); }
    RECT GetWorkArea() override { return SdlGetWorkArea(); }
    bool PresentSurface(WindowState& rState, const uint32_t* pArgb, int nWidth, int nHeight) override {
        auto* pWindow = static_cast<SDL_Window*>(rState.pNative);
        // Asked for on each call, because SDL drops the window surface when the window is resized
        // and an older pointer would be stale.
        SDL_Surface* pSurface = pWindow != nullptr ? SDL_GetWindowSurface(pWindow) : nullptr;
        if (pSurface == nullptr) {
            std::fprintf(stderr, "window: no surface to show the picture: %s\n", SDL_GetError());
            return false;
        }
        // Frame and window may differ in size for a moment around a resize. An 800 x 600 frame on
        // a 640 x 480 surface copies its top-left 640 x 480 pixels, without scaling.
        const int nCopyWidth = std::min(nWidth, pSurface->w);
        const int nCopyHeight = std::min(nHeight, pSurface->h);
        if (SDL_MUSTLOCK(pSurface)) {
            SDL_LockSurface(pSurface);
        }
        // The source pitch stays the full frame row, nWidth * 4 bytes, even when fewer columns are
        // copied; otherwise the rows would shear.
        SDL_ConvertPixels(nCopyWidth, nCopyHeight, SDL_PIXELFORMAT_ARGB8888, pArgb, nWidth * 4,
                          pSurface->format->format, pSurface->pixels, pSurface->pitch);
        if (SDL_MUSTLOCK(pSurface)) {
            SDL_UnlockSurface(pSurface);
        }
        return SDL_UpdateWindowSurface(pWindow) == 0;
    }

    bool ReadPresented(WindowState& rState, std::vector<uint32_t>* pvArgb, int* pnWidth, int* pnHeight) override {
        auto* pWindow = static_cast<SDL_Window*>(rState.pNative);
        SDL_Surface* pSurface = pWindow != nullptr ? SDL_GetWindowSurface(pWindow) : nullptr;
        if (pSurface == nullptr) {
            return false;
        }
        // Sized from the window surface, which may differ from the last frame handed to
        // PresentSurface.
        pvArgb->assign(static_cast<size_t>(pSurface->w) * pSurface->h, 0);
        if (SDL_MUSTLOCK(pSurface)) {
            SDL_LockSurface(pSurface);
        }
        const int nResult =
            SDL_ConvertPixels(pSurface->w, pSurface->h, pSurface->format->format, pSurface->pixels, pSurface->pitch,
                              SDL_PIXELFORMAT_ARGB8888, pvArgb->data(), pSurface->w * 4);
        if (SDL_MUSTLOCK(pSurface)) {
            SDL_UnlockSurface(pSurface);
        }
        *pnWidth = pSurface->w;
        *pnHeight = pSurface->h;
        // Forces alpha to 255 whatever the window's pixel format stores there.
        for (uint32_t& u : *pvArgb) {
            u |= 0xFF000000u;
        }
        // The outputs have been written even on failure; ReadWindowPixels then replaces them with
        // its kept frame.
        return nResult == 0;
    }

    // Takes the position from the state, so nX and nY must be updated before the call.
    void Move(WindowState& rState) override {
        SDL_SetWindowPosition(static_cast<SDL_Window*>(rState.pNative), rState.nX, rState.nY);
    }

    void CaptureMouse(bool bCapture) override { SDL_CaptureMouse(bCapture ? SDL_TRUE : SDL_FALSE); }

    // A reading of (0, 0) with no button held counts as unknown: the result is false and the
    // caller's point stays untouched.
    bool GetPointerPosition(POINT* pPoint) override {
        int nX = 0;
        int nY = 0;
        // The global position is known only where the video driver tells it (not offscreen).
        if (SDL_GetGlobalMouseState(&nX, &nY) == 0 && nX == 0 && nY == 0) {
            return false;
        }
        *pPoint = POINT{nX, nY};
        return true;
    }

    // QueueWaitSource: SDL's events become window messages on every pump of the queue.
    void Pump() override {
        // Reading the count makes the descriptor unreadable again. Left unread, it would end every
        // later wait at once and keep the queue spinning.
        if (m_nTimerFd >= 0) {
            uint64_t uExpirations = 0;
            ssize_t nRead = read(m_nTimerFd, &uExpirations, sizeof(uExpirations));
            (void)nRead; // nothing to read means no expiration since the last pump
        }
        SDL_Event event;
        // Runs until SDL has no event left, so one pump may post many window messages.
        while (SDL_PollEvent(&event) == 1) {
            PostSdlEventMessages(event);
            // The text of this event type is allocated by SDL and belongs to the receiver. It is
            // freed after the messages were posted, since posting may still read it.
            if (event.type == SDL_TEXTEDITING_EXT) {
                SDL_free(event.editExt.text);
            }
        }
    }

    void AppendWaitFds(std::vector<QueueWaitFd>& vFds) override {
        // Without a timer nothing is added, and the queue's waits rely on their other sources.
        if (m_nTimerFd >= 0) {
            vFds.push_back(QueueWaitFd{m_nTimerFd, POLLIN});
        }
    }

private:
    // Launcher and dialog windows: software surfaces (never OpenGL), borderless popups, drop-down lists
    // that take no activation, owned windows kept above their owner, and SDL's hit test for the drag area.
    bool OpenSurfaceWindow(WindowState& rState) {
        uint32_t uFlags = SDL_WINDOW_HIDDEN;
        // WS_CAPTION consists of two bits, so it is compared as a whole: a popup with just
        // WS_BORDER, one of the two, still counts as having no caption and becomes borderless.
        if ((rState.dwStyle & WS_POPUP) != 0 && (rState.dwStyle & WS_CAPTION) != WS_CAPTION) {
            uFlags |= SDL_WINDOW_BORDERLESS;
        }
        if ((rState.dwExStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0) {
            uFlags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
        }
        if ((rState.dwExStyle & WS_EX_TOPMOST) != 0) {
            uFlags |= SDL_WINDOW_ALWAYS_ON_TOP;
        }
        SDL_Window* pWindow =
            SDL_CreateWindow(rState.strTitleUtf8.c_str(), rState.nX, rState.nY, rState.nWidth, rState.nHeight, uFlags);
        if (pWindow == nullptr) {
            std::fprintf(stderr, "window: SDL_CreateWindow failed: %s\n", SDL_GetError());
            return false;
        }
        rState.pNative = pWindow;
        SetIcon(pWindow, rState.nIconId);
        if (rState.hOwner != nullptr) {
            // The owner must already have its SDL window; without one, the new window opens on its
            // own.
            if (SDL_Window* pOwner = GetSdlWindow(rState.hOwner)) {
                SDL_SetWindowModalFor(pWindow, pOwner);
            }
        }
        if (rState.pExtra != nullptr) {
            // Records whether SDL accepted the hit test. Where the video driver does not support
            // it, the flag is false and the system does not do the dragging.
            rState.pExtra->bSystemDrag = SDL_SetWindowHitTest(pWindow, HitTest, nullptr) == 0;
        }
        if (!m_bTextInputStarted) {
            SDL_StartTextInput();
            m_bTextInputStarted = true;
        }
        return true;
    }

    // SDL calls this with a point relative to the window. A window that no longer maps to a handle
    // is treated as having no drag area.
    static SDL_HitTestResult SDLCALL HitTest(SDL_Window* pWindow, const SDL_Point* pPoint, void*) {
        HWND hWnd = FindWindowByNative(pWindow);
        return hWnd != nullptr && IsDragArea(hWnd, pPoint->x, pPoint->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
    }

    static DEVMODE ToDevMode(const SDL_DisplayMode& rMode) {
        // Formats without alpha, such as XRGB8888, report 24 bits although a pixel takes 32, so 24
        // and above become 32. A 16-bit mode stays 16.
        uint32_t uBits = SDL_BITSPERPIXEL(rMode.format);
        return MakeDisplayMode(static_cast<uint32_t>(rMode.w), static_cast<uint32_t>(rMode.h), uBits >= 24 ? 32 : uBits,
                               static_cast<uint32_t>(rMode.refresh_rate));
    }

    // The surface borrows the pixel array instead of copying it, so rPixels must outlive it. Both
    // callers free the surface before their pixels go.
    static SDL_Surface* MakeSurface(BitmapPixels& rPixels) {
        return SDL_CreateRGBSurfaceWithFormatFrom(rPixels.vArgb.data(), rPixels.nWidth, rPixels.nHeight, 32,
                                                  rPixels.nWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    }

    static void SetIcon(SDL_Window* pWindow, int nIconId) {
        const uint8_t* pData = nullptr;
        size_t uSize = 0;
        BitmapPixels pixels;
        // The tests run in order: the data is decoded only if the resource was found. A missing or
        // unreadable icon leaves the window with its default one.
        if (nIconId == 0 || !FindResourceData("ICON", nIconId, nullptr, &pData, &uSize) ||
            !DecodeBmp(pData, uSize, &pixels)) {
            return;
        }
        if (SDL_Surface* pSurface = MakeSurface(pixels)) {
            SDL_SetWindowIcon(pWindow, pSurface);
            // SDL keeps its own copy of the icon, so the surface can go right away.
            SDL_FreeSurface(pSurface);
        }
    }

    static SDL_Cursor* MakeCursor(CursorObject& rCursor) {
        if (rCursor.bArrow) {
            return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        }
        SDL_Surface* pSurface = MakeSurface(rCursor.pixels);
        if (pSurface == nullptr) {
            return nullptr;
        }
        SDL_Cursor* pSdlCursor = SDL_CreateColorCursor(pSurface, rCursor.nHotX, rCursor.nHotY);
        // Freed whether or not the cursor was made; a failure reaches ShowCursor as null.
        SDL_FreeSurface(pSurface);
        return pSdlCursor;
    }

    // Stays -1 when there is no timer, which each use checks for.
    int m_nTimerFd = -1;
    bool m_bTextInputStarted = false;
};

} // namespace

// Returns null when video cannot start or offers only an unseen driver nobody asked for. Both
// hints are set before the video subsystem starts, since SDL reads the signal hint at that point.
std::unique_ptr<WindowBackend> CreateSdlWindowBackend() {
    // SIGTERM and SIGINT belong to the program (they become WM_CLOSE), not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Launcher windows show software pictures through the video driver's own framebuffer, not through a
    // renderer that would load an OpenGL driver for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window: SDL video cannot start: %s\n", SDL_GetError());
        return nullptr;
    }
    // Without a reachable desktop SDL falls back on drivers that show nothing; a window nobody can see
    // is only what a run asked for through SDL_VIDEODRIVER=offscreen or dummy.
    const char* szDriver = SDL_GetCurrentVideoDriver();
    const bool bNoScreen =
        szDriver == nullptr || std::strcmp(szDriver, "offscreen") == 0 || std::strcmp(szDriver, "dummy") == 0;
    if (bNoScreen && !IsWindowlessDriverRequested()) {
        std::fprintf(stderr, "window: no display (%s); SDL offered only its \"%s\" driver\n", DescribeDisplay().c_str(),
                     szDriver != nullptr ? szDriver : "");
        // Balances the successful start above; no back end exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    GuardDisplayConnection(szDriver);
    return std::make_unique<SdlWindowBackend>();
}

SDL_Window* GetSdlWindow(HWND hWnd) {
    // pNative holds an SDL_Window only under this back end, so the kind is checked before the
    // cast.
    if (SelectedWindowBackend() != WindowBackendKind::Sdl) {
        return nullptr;
    }
    WindowState* pState = FindWindowState(hWnd);
    return pState != nullptr ? static_cast<SDL_Window*>(pState->pNative) : nullptr;
}

} // namespace plat
