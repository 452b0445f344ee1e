// Inside the window layer: the state of one window and the interface of the back ends that show
// windows (SDL) or only pretend to (headless). Back ends report what the user did through the
// Note* calls, which keep the state and post the messages a Win32 window would get.
#pragma once
#include "platform/win/display_modes.h"
#include "platform/win/ime_placement.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

struct WindowExtra;

struct WindowState {
    HWND hWnd = nullptr;
    uint32_t dwStyle = 0;
    int nIconId = 0;
    int nX = 0;
    int nY = 0;
    int nWidth = 0;
    int nHeight = 0;
    bool bVisible = false;
    bool bMinimised = false;
    bool bMaximised = false;
    bool bFullscreen = false;
    std::string strTitleUtf8;
    void* pNative = nullptr; // the back end's own window object
    // Windows of CreateWindowExW (window_ex.h): a 2D surface instead of OpenGL, routed input, children
    // (no native window: drawn inside their top-level window) and owners.
    bool bSurface = false;
    bool bChild = false;
    HWND hParent = nullptr; // a child's parent
    HWND hOwner = nullptr;  // a top-level window's owner
    uint32_t dwExStyle = 0;
    std::shared_ptr<WindowExtra> pExtra;
};

// A loaded cursor: the arrow, or a picture with its hot spot; pNative is the back end's own cursor.
struct CursorObject {
    bool bArrow = false;
    BitmapPixels pixels;
    int nHotX = 0;
    int nHotY = 0;
    void* pNative = nullptr;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    // Makes the native window for the state (hidden unless bVisible); false when it cannot.
    virtual bool Open(WindowState& rState) = 0;
    virtual void Close(WindowState& rState) = 0;
    // Applies a ShowWindow command; the state already holds the new flags.
    virtual void Show(WindowState& rState, int nCmdShow) = 0;
    virtual bool SetFullscreen(WindowState& rState, bool bFullscreen) = 0;
    virtual bool SetClientSize(WindowState& rState, int nWidth, int nHeight) = 0;
    // Asks the window manager for the input focus; true when the back end grants it at once.
    virtual bool Raise(WindowState& rState) = 0;
    virtual void SetTitle(WindowState& rState) = 0;
    virtual void GetDesktopSize(int* pnWidth, int* pnHeight) = 0;
    // Shows the cursor over the program's windows; null hides the pointer.
    virtual void ShowCursor(CursorObject* pCursor) = 0;
    // Frees what ShowCursor made for the cursor (called before the cursor is deleted).
    virtual void ForgetCursor(CursorObject* pCursor) = 0;
    virtual bool SetClipboardUtf8(const std::string& strUtf8) = 0;
    virtual bool GetClipboardUtf8(std::string* pstrUtf8) = 0;
    // The modes of the main display, and its desktop mode.
    virtual std::vector<DEVMODE> ListDisplayModes() = 0;
    virtual DEVMODE GetDesktopMode() = 0;
    // Where the input method's windows should appear over the window.
    virtual void SetTextInputArea(WindowState& rState, const ImePlacement& rPlacement) = 0;

    // Surface windows (window_paint.h). Shows the picture (rows top-down, 0xAARRGGBB, alpha ignored).
    virtual bool PresentSurface(WindowState&, const uint32_t* pArgb, int nWidth, int nHeight) {
        (void)pArgb;
        (void)nWidth;
        (void)nHeight;
        return true;
    }
    // Reads back what the window shows; false when the back end keeps nothing of its own.
    virtual bool ReadPresented(WindowState&, std::vector<uint32_t>* pvArgb, int* pnWidth, int* pnHeight) {
        (void)pvArgb;
        (void)pnWidth;
        (void)pnHeight;
        return false;
    }
    // Places a top-level window on the screen; the state already holds the new position.
    virtual void Move(WindowState&) {}
    // The main display's work area.
    virtual RECT GetWorkArea() {
        int nWidth = 0;
        int nHeight = 0;
        GetDesktopSize(&nWidth, &nHeight);
        return RECT{0, 0, nWidth, nHeight};
    }
    // Whether top-level surface windows can be made at all.
    virtual bool CanOpenSurfaceWindows() { return true; }
    // The pointer stays with the program's windows while a button is held outside them.
    virtual void CaptureMouse(bool) {}
    // The global pointer position, when the back end knows it.
    virtual bool GetPointerPosition(POINT*) { return false; }
};

// A display mode record with every field set.
DEVMODE MakeDisplayMode(uint32_t uWidth, uint32_t uHeight, uint32_t uBits, uint32_t uFrequency);

std::unique_ptr<WindowBackend> CreateHeadlessWindowBackend();
// Null when SDL's video cannot start.
std::unique_ptr<WindowBackend> CreateSdlWindowBackend();

WindowBackend& GetWindowBackend();
// Finds a window's state (null for unknown windows); main thread only.
WindowState* FindWindowState(HWND hWnd);
// The window whose native object is pNative.
HWND FindWindowByNative(void* pNative);

// What the user did, as the back end saw it: each keeps the state and posts the window's messages.
void NoteWindowActivated(HWND hWnd, bool bActive);
void NoteWindowMinimised(HWND hWnd, bool bMinimised);
void NoteWindowResized(HWND hWnd, int nWidth, int nHeight);
void NoteWindowMoved(HWND hWnd, int nX, int nY);
void NoteWindowShown(HWND hWnd, bool bVisible);

} // namespace plat
