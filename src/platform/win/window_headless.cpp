// The headless window back end: windows exist only as state and a message queue. Showing a window
// activates it and minimising deactivates it, as a window manager would, so the game runs its
// normal path without a display.
#include "platform/win/window_backend.h"
#include "platform/win/window_extra.h"

namespace plat {
namespace {

// Supplies a window back end that needs no display: opening and raising do nothing but succeed,
// while showing and resizing report straight back through the NoteWindow calls. Three overrides
// shape its answers: whether surface windows are allowed, the work area and the list of display
// modes. They live in this file's statics rather than in the back end object, so they can be set
// before it is created and hold for each object made here.
constexpr int kHeadlessDesktopWidth = 1920;
constexpr int kHeadlessDesktopHeight = 1080;
constexpr int kHeadlessPanelHeight = 40;
bool g_bSurfaceWindowsAllowed = false;
bool g_bWorkAreaSet = false;
RECT g_rcWorkArea{};
constexpr uint32_t kHeadlessModes[][2] = {{800, 600},   {1024, 768}, {1280, 720},
                                          {1280, 1024}, {1366, 768}, {1920, 1080}};

// A set list replaces kHeadlessModes in ListDisplayModes; an empty one means no override. As a
// function-local static it is built on first use, whatever the order of static initialisation.
std::vector<DEVMODE>& TestModes() {
    static std::vector<DEVMODE> s_vModes;
    return s_vModes;
}

class HeadlessWindowBackend final : public WindowBackend {
public:
    bool Open(WindowState&) override { return true; }
    void Close(WindowState&) override {}

    void Show(WindowState& rState, int nCmdShow) override {
        if (nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE) {
            return;
        }
        // Hiding counts as losing activation too; any other command that gets here, a restore for
        // example, activates the window.
        const bool bDeactivates = nCmdShow == SW_HIDE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE;
        NoteWindowActivated(rState.hWnd, !bDeactivates);
    }

    bool SetFullscreen(WindowState& rState, bool bFullscreen) override {
        rState.bFullscreen = bFullscreen;
        return true;
    }

    bool SetClientSize(WindowState& rState, int nWidth, int nHeight) override {
        // Nothing outside will report the new size, so it is announced here, before the call
        // returns.
        NoteWindowResized(rState.hWnd, nWidth, nHeight);
        return true;
    }

    bool Raise(WindowState&) override { return true; }
    void SetTitle(WindowState&) override {}

    bool SetClipboardUtf8(const std::string& strUtf8) override {
        m_strClipboard = strUtf8;
        m_bClipboardHasText = true;
        return true;
    }
    bool GetClipboardUtf8(std::string* pstrUtf8) override {
        *pstrUtf8 = m_strClipboard;
        // A stored empty string still counts as text: the flag, not the length, tells it from a
        // clipboard never set.
        return m_bClipboardHasText;
    }

    // The modes a common monitor offers, its own mode last.
    std::vector<DEVMODE> ListDisplayModes() override {
        if (!TestModes().empty()) {
            return TestModes();
        }
        std::vector<DEVMODE> vModes;
        for (const auto& r : kHeadlessModes) {
            vModes.push_back(MakeDisplayMode(r[0], r[1], 32, 60));
        }
        return vModes;
    }
    DEVMODE GetDesktopMode() override { return MakeDisplayMode(kHeadlessDesktopWidth, kHeadlessDesktopHeight, 32, 60); }

    void SetTextInputArea(WindowState&, const ImePlacement&) override {}
    void ShowCursor(CursorObject*) override {}
    void ForgetCursor(CursorObject*) override {}

    void GetDesktopSize(int* pnWidth, int* pnHeight) override {
        *pnWidth = kHeadlessDesktopWidth;
        *pnHeight = kHeadlessDesktopHeight;
    }

    // Without a display no launcher window can be shown, so programs take their fallback; tests allow them.
    bool CanOpenSurfaceWindows() override { return HeadlessSurfaceWindowsAllowed(); }

    RECT GetWorkArea() override {
        RECT rc{};
        if (HeadlessWorkArea(&rc)) {
            return rc;
        }
        // Without an override the panel takes the bottom of the desktop: 1080 - 40 leaves a height
        // of 1040.
        return RECT{0, 0, kHeadlessDesktopWidth, kHeadlessDesktopHeight - kHeadlessPanelHeight};
    }

private:
    std::string m_strClipboard;
    bool m_bClipboardHasText = false;
};

} // namespace

void AllowHeadlessSurfaceWindows(bool bAllow) {
    g_bSurfaceWindowsAllowed = bAllow;
}

bool HeadlessSurfaceWindowsAllowed() {
    return g_bSurfaceWindowsAllowed;
}

void SetHeadlessWorkArea(const RECT* pArea) {
    // Null returns to the default area. The rectangle is copied, so the caller's need not outlive
    // the call.
    g_bWorkAreaSet = pArea != nullptr;
    if (pArea != nullptr) {
        g_rcWorkArea = *pArea;
    }
}

bool HeadlessWorkArea(RECT* pArea) {
    // Without an override pArea is left untouched.
    if (g_bWorkAreaSet) {
        *pArea = g_rcWorkArea;
    }
    return g_bWorkAreaSet;
}

void SetHeadlessDisplayModes(const DEVMODE* pModes, int nCount) {
    // Null or a count of zero or less makes an empty range, which clears the override and brings
    // back the built-in modes.
    TestModes().assign(pModes, pModes + (pModes != nullptr && nCount > 0 ? nCount : 0));
}

DEVMODE MakeDisplayMode(uint32_t uWidth, uint32_t uHeight, uint32_t uBits, uint32_t uFrequency) {
    DEVMODE mode;
    mode.dmPelsWidth = uWidth;
    mode.dmPelsHeight = uHeight;
    mode.dmBitsPerPel = uBits;
    mode.dmDisplayFrequency = uFrequency;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    return mode;
}

std::unique_ptr<WindowBackend> CreateHeadlessWindowBackend() {
    return std::make_unique<HeadlessWindowBackend>();
}

} // namespace plat
