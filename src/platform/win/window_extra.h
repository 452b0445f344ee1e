// Inside the window layer: what windows of window_ex.h keep beyond WindowState (enabling, id, text,
// font, class brush, surface and invalid rectangle, mouse tracking), the calls window.cpp and the back
// ends make into window_ex/paint/input, and the private message that carries raw mouse input to the
// moment it is taken from the queue.
#pragma once
#include "platform/text/text_surface.h"
#include "platform/win/window_backend.h"
#include "platform/win/window_ex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct WindowExtra {
    bool bDisabled = false;
    int nId = 0;
    uint32_t uClassStyle = 0;
    std::u16string strText;
    HFONT hFont = nullptr;
    int nBackground = -1;      // system colour index of the class brush; -1 none
    int nZ = 0;                // order among siblings: higher is above
    HWND hLastFocus = nullptr; // top-level windows: the focus to give back on activation
    // Painting.
    TextBitmap* pSurface = nullptr; // client size; deleted with DeleteObject
    bool bInvalid = false;
    bool bErase = false;
    bool bPaintTaken = false; // the WM_PAINT of this invalidation was handed out
    RECT rcInvalid{0, 0, 0, 0};
    bool bPresentPending = false;
    int nPresentCount = 0;
    std::vector<uint32_t> vPresented; // headless: the picture last presented
    int nPresentedWidth = 0;
    int nPresentedHeight = 0;
    // Input.
    bool bTrackLeave = false;
    bool bTrackNonClient = false;
    bool bSystemDrag = false; // the window manager moves the window on HTCAPTION (SDL hit test)
    // A control's own state (controls.h).
    std::shared_ptr<void> pControl;
    ~WindowExtra();
};

// The extra record of a window (null for windows of the old CreateWindow and unknown windows).
WindowExtra* ExtraOf(HWND hWnd);
// The top-level window of a window (itself for a top-level one).
HWND RootOf(HWND hWnd);
// A window and its ancestors are visible.
bool IsShown(HWND hWnd);
// Children of a window, lowest first.
std::vector<HWND> ChildrenOf(HWND hWnd);
// Top-level windows owned by hOwner.
std::vector<HWND> OwnedBy(HWND hOwner);
// The window's screen origin (of its client area).
POINT ScreenOrigin(HWND hWnd);

// Creates the record of a window whose state the caller filled (CreateWindowExW; the old CreateWindow
// too): the class's procedure and icon, the native window for top-level ones, WM_CREATE with
// lCreateParam, then the show of WS_VISIBLE. Null when the class is unknown or the back end refuses.
HWND CreateWindowRecord(const char* szClassName, WindowState state, LPARAM lCreateParam);

// Visits every window's state (main thread; the visitor must not create or destroy windows).
void ForEachWindow(const std::function<void(WindowState&)>& fnVisit);

// UTF-16 to UTF-8 for titles and class names (lone surrogates become U+FFFD).
std::string Utf16ToUtf8Text(std::u16string_view str);

// Registers a control class on the first use of its name (lower case); the controls library sets it.
using ClassProvider = void (*)(const std::string& strLowerName);
void SetClassProvider(ClassProvider pfnProvider);

// Fills the window's surface with its class brush; false when the class has none.
bool EraseWithClassBrush(HWND hWnd, HDC hDC);
// DefWindowProc's HTCAPTION press: the window follows the pointer until the button is released (unless
// the window manager moves it already). (nScreenX, nScreenY): where the press was.
void StartWindowDrag(HWND hTopLevel, int nScreenX, int nScreenY);
// The input state forgets a destroyed window.
void NoteInputWindowGone(HWND hWnd);
// Whether the headless back end makes surface windows (AllowHeadlessSurfaceWindows).
bool HeadlessSurfaceWindowsAllowed();
// The headless work area (SetHeadlessWorkArea), or false for the default.
bool HeadlessWorkArea(RECT* pArea);

// Called by window.cpp.
// The window was shown or hidden.
void NoteWindowShownChanged(HWND hWnd);
// Before WM_DESTROY: the owned windows are destroyed, the capture, focus and tracking let go.
void NoteWindowDestroying(HWND hWnd);
// After WM_DESTROY: the children are destroyed (after their parent's WM_DESTROY, as in Win32).
void DestroyChildWindows(HWND hWnd);
// After the record is gone.
void NoteWindowGone(HWND hWnd);
// The focus follows activation: the window's last focus comes back; a deactivated window's focus goes.
void NoteFocusOnActivation(HWND hWnd, bool bActive);
// DefWindowProc's share for the messages of this layer.
LRESULT DefWindowProcExtra(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
// The size of a window changed: its surface follows.
void NoteSurfaceResized(HWND hWnd);
// The window with the keyboard focus (null when none was set or it is gone).
HWND FocusWindow();

// Painting inside the layer.
// Presents the top-level window now (composed with its children).
void PresentWindow(HWND hTopLevel);
// Whether the window or a window inside it waits for WM_PAINT.
bool NeedsPaint(HWND hWnd);

// Raw mouse input: posted by the back ends and the Simulate* calls to the top-level window the pointer
// is over, routed when taken from the queue (window_input.cpp). wParam: the message (WM_MOUSEMOVE,
// button messages, WM_MOUSEWHEEL, or kRawMouseLeave) in bits 0-15, the MK_ flags in bits 16-31, the
// wheel delta (signed) in bits 32-47; lParam: client coordinates of that top-level window.
constexpr uint32_t kRawMouseInput = 0x03F1;
constexpr uint32_t kRawMouseLeave = 0xFFFF;
void PostRawMouseInput(HWND hTopLevel, uint32_t uMsg, uint32_t uKeyFlags, int nX, int nY, int nWheelDelta);
// The retrieval hook of the queue: rewrites raw input into the routed message and sends key messages
// to the focus window; false drops the message.
bool RouteRetrievedMessage(MSG* pMsg);
// The synthesised WM_PAINT of a window that needs painting (the queue's idle hook); false when none.
// Taken (bTake), it is not made again for the window until it is invalidated again, even when its
// procedure does not validate it; a top-level window whose painting is done is presented here.
bool NextPaintMessage(MSG* pMsg, HWND hFilter, bool bTake);
// SDL's hit test for a surface window: true when the point (client coordinates) is in the drag area;
// the point is kept for NoteSystemDragStarted.
bool IsDragArea(HWND hTopLevel, int nX, int nY);
// The window manager started moving the window after a press at the last drag-area point.
void NoteSystemDragStarted(HWND hTopLevel);
// The key target for input on a top-level window: null when the window is disabled.
HWND KeyTargetOf(HWND hTopLevel);

} // namespace plat
