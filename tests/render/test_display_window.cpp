// The framework's window as the presentation mode changes, and the display modes of a full-screen
// start: headless, the window's style, full-screen state, size and place after each toggle, kept on the
// work area; the display modes asked for through the window layer. Under an X server of its own (Xvfb),
// a real SDL window that goes full screen and back, its size read back from SDL's events and from the
// X server.
#include "render_fixture.h"

#include "platform/win/display_modes.h"
#include "platform/win/process.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

// SDL's X11 video keeps a D-Bus connection whose buffer it never frees: the platform layer's own leak
// suppressions (linked into every program) let it off.

namespace {

using namespace plat;
using qeltest::RenderTest;

LRESULT PlainProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

constexpr uint32_t kWindowedStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr uint32_t kFullscreenStyle = WS_POPUP | WS_SYSMENU; // WS_VISIBLE is the window's visibility

// Headless: a 1920 x 1080 desktop, a work area of 1920 x 1040 (a panel at the bottom).
class DisplayWindow : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless));
        WindowClass windowClass;
        windowClass.szClassName = "DisplayTest";
        windowClass.pfnWndProc = PlainProc;
        ASSERT_TRUE(RegisterClass(windowClass));
    }
    void TearDown() override {
        m_pDevice.reset();
        ShutdownWindowBackend();
        UnregisterClass("DisplayTest");
        SetHeadlessDisplayModes(nullptr, 0);
        ChangeDisplaySettings(nullptr, 0);
        ResetMessageQueue();
        RenderTest::TearDown();
    }
    HWND MakeWindow(int nX, int nY, uint32_t dwStyle = kWindowedStyle) {
        HWND hWnd = CreateWindow("DisplayTest", "Q.E.L", dwStyle | WS_VISIBLE, nX, nY, 800, 600);
        EXPECT_NE(hWnd, nullptr);
        return hWnd;
    }
    static RECT ScreenRect(HWND hWnd) {
        RECT rc{};
        EXPECT_TRUE(GetWindowScreenRect(hWnd, &rc));
        return rc;
    }
};

void ExpectRect(const RECT& rc, LONG nLeft, LONG nTop, LONG nWidth, LONG nHeight, const char* szWhen) {
    EXPECT_EQ(rc.left, nLeft) << szWhen;
    EXPECT_EQ(rc.top, nTop) << szWhen;
    EXPECT_EQ(rc.right - rc.left, nWidth) << szWhen;
    EXPECT_EQ(rc.bottom - rc.top, nHeight) << szWhen;
}

struct PlaceCase {
    const char* szName;
    int nX;
    int nY;
    LONG nPlacedX;
    LONG nPlacedY;
};

class WindowedPlace : public DisplayWindow, public testing::WithParamInterface<PlaceCase> {};

TEST_P(WindowedPlace, TogglingToFullScreenAndBackKeepsTheWindowOnTheWorkArea) {
    const PlaceCase& c = GetParam();
    HWND hWnd = MakeWindow(c.nX, c.nY);
    m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
    ASSERT_EQ(m_pDevice->Init(hWnd), 1) << Log();
    EXPECT_FALSE(IsWindowFullscreen(hWnd));
    EXPECT_EQ(GetWindowStyle(hWnd), kWindowedStyle | WS_VISIBLE);
    ExpectRect(ScreenRect(hWnd), c.nPlacedX, c.nPlacedY, 800, 600, "after creation");

    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    EXPECT_TRUE(IsWindowFullscreen(hWnd));
    EXPECT_EQ(GetWindowStyle(hWnd), kFullscreenStyle | WS_VISIBLE);
    // The settings' full-screen mode: the null adapter's desktop, 1024 x 768.
    const D3DDISPLAYMODE& rMode = m_pDevice->m_Settings.m_Fullscreen.m_DisplayMode;
    ASSERT_EQ(rMode.Width, 1024u);
    ExpectRect(ScreenRect(hWnd), 0, 0, 1024, 768, "full screen");
    RECT rcClient{};
    ASSERT_TRUE(GetClientRect(hWnd, &rcClient));
    EXPECT_EQ(rcClient.right, 1024);

    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    EXPECT_FALSE(IsWindowFullscreen(hWnd));
    EXPECT_EQ(GetWindowStyle(hWnd), kWindowedStyle | WS_VISIBLE);
    ExpectRect(ScreenRect(hWnd), c.nPlacedX, c.nPlacedY, 800, 600, "windowed again");
    EXPECT_TRUE(m_vBoxes.empty());
}

const PlaceCase kPlaceCases[] = {
    {"centred_on_the_screen", 560, 240, 560, 240},
    {"past_the_right_and_bottom_edges", 1500, 900, 1120, 440},
    {"past_the_left_and_top_edges", -300, -50, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Places, WindowedPlace, testing::ValuesIn(kPlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.szName; });

TEST_F(DisplayWindow, AFullScreenStartGoesFullScreenAndItsWindowedPlaceIsTheMiddleOfTheWorkArea) {
    // As the application makes it: a popup made full screen before the device exists.
    HWND hWnd = MakeWindow(560, 240, WS_POPUP);
    ASSERT_TRUE(SetWindowFullscreen(hWnd, true));
    m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 1);
    ASSERT_EQ(m_pDevice->Init(hWnd), 1) << Log();
    EXPECT_FALSE(m_pDevice->m_bWindowed);
    EXPECT_TRUE(IsWindowFullscreen(hWnd));
    ExpectRect(ScreenRect(hWnd), 0, 0, 1024, 768, "full screen");
    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    EXPECT_FALSE(IsWindowFullscreen(hWnd));
    EXPECT_EQ(GetWindowStyle(hWnd), WS_POPUP | WS_VISIBLE) << "the style the window had at creation";
    ExpectRect(ScreenRect(hWnd), (1920 - 800) / 2, (1040 - 600) / 2, 800, 600, "windowed");
}

TEST_F(DisplayWindow, AHiddenWindowIsPlacedButNotShownByTheDeviceCreation) {
    HWND hWnd = CreateWindow("DisplayTest", "Q.E.L", kWindowedStyle, 100, 100, 800, 600);
    ASSERT_NE(hWnd, nullptr);
    m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
    ASSERT_EQ(m_pDevice->Init(hWnd), 1) << Log();
    EXPECT_FALSE(IsWindowVisible(hWnd));
    ExpectRect(ScreenRect(hWnd), 100, 100, 800, 600, "placed");
    // Back from full screen the window is shown (SWP_SHOWWINDOW).
    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    EXPECT_TRUE(IsWindowVisible(hWnd));
}

// ---- Display modes ----

const DEVMODE kListedModes[] = {
    DEVMODE{32, 800, 600, 60, 0},   DEVMODE{32, 1024, 768, 75, 0},  DEVMODE{16, 1024, 768, 60, 0},
    DEVMODE{32, 1920, 1080, 60, 0}, DEVMODE{32, 1280, 1024, 60, 0},
};

struct ModeCase {
    uint32_t uWidth;
    uint32_t uHeight;
    uint32_t uBits;
    uint32_t uRefresh;
    int32_t nResult;
    uint32_t uShownRefresh; // the mode in force after a change that worked
};

class ChangeModes : public DisplayWindow, public testing::WithParamInterface<ModeCase> {};

TEST_P(ChangeModes, OnlyListedModesAndFullScreenWindowsTakeThem) {
    const ModeCase& c = GetParam();
    SetHeadlessDisplayModes(kListedModes, int(std::size(kListedModes)));
    HWND hWnd = MakeWindow(0, 0, WS_POPUP);
    ASSERT_TRUE(SetWindowDisplayMode(hWnd, &kListedModes[4]));
    RenderDevice device(800, 600, 32, 1);
    EXPECT_EQ(device.ChangeDisplayMode(c.uWidth, c.uHeight, c.uBits, c.uRefresh), c.nResult)
        << c.uWidth << " x " << c.uHeight << " x " << c.uBits << " @ " << c.uRefresh;
    DEVMODE current;
    ASSERT_TRUE(EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &current));
    RECT rc{};
    ASSERT_TRUE(GetClientRect(hWnd, &rc));
    if (c.nResult == 1) {
        EXPECT_EQ(current.dmPelsWidth, c.uWidth);
        EXPECT_EQ(current.dmBitsPerPel, c.uBits);
        EXPECT_EQ(current.dmDisplayFrequency, c.uShownRefresh);
        EXPECT_EQ(rc.right, LONG(c.uWidth)) << "the full-screen window shows the new mode";
        EXPECT_EQ(rc.bottom, LONG(c.uHeight));
    } else {
        EXPECT_EQ(current.dmPelsWidth, 1920u) << "the desktop's mode stays";
        EXPECT_EQ(rc.right, 1280) << "the window keeps its mode";
    }
}

const ModeCase kModeCases[] = {
    {800, 600, 32, 0, 1, 60},   {800, 600, 32, 60, 1, 60}, {1024, 768, 16, 60, 1, 60}, {1024, 768, 32, 0, 1, 75},
    {1024, 768, 32, 75, 1, 75}, {1024, 768, 32, 60, 0, 0}, {801, 600, 32, 0, 0, 0},    {1024, 768, 24, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Modes, ChangeModes, testing::ValuesIn(kModeCases));

TEST_F(DisplayWindow, AFullScreenStartTriesTheDesktopRateThenAnyAndRestoresTheDesktop) {
    SetHeadlessDisplayModes(kListedModes, int(std::size(kListedModes)));
    // 1024 x 768 x 32 is listed at 75 Hz only, the desktop runs at 60.
    RenderDevice device(1024, 768, 32, 1);
    device.ApplyDisplayMode();
    EXPECT_EQ(device.m_uDesktopWidth, 1920u);
    EXPECT_EQ(device.m_uDesktopHeight, 1080u);
    EXPECT_EQ(device.m_uDesktopBits, 32u);
    EXPECT_EQ(device.m_uDesktopRefresh, 60u);
    DEVMODE current;
    ASSERT_TRUE(EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &current));
    EXPECT_EQ(current.dmPelsWidth, 1024u);
    EXPECT_EQ(current.dmDisplayFrequency, 75u) << "the second try takes any refresh rate";
    device.RestoreDesktopMode();
    ASSERT_TRUE(EnumDisplaySettings(ENUM_CURRENT_SETTINGS, &current));
    EXPECT_EQ(current.dmPelsWidth, 1920u);
    EXPECT_EQ(current.dmDisplayFrequency, 60u);
}

// ---- A real window under Xvfb ----

// An X server of its own on a free display number, ended with the object.
class XvfbServer {
public:
    XvfbServer() {
        for (int nTry = 0; nTry < 20 && m_nPid < 0; ++nTry) {
            const int nDisplay = 200 + (getpid() + nTry * 37) % 700;
            const std::string strSocket = "/tmp/.X11-unix/X" + std::to_string(nDisplay);
            if (std::filesystem::exists(strSocket)) {
                continue;
            }
            ProcessStart start;
            start.strProgram = "/usr/bin/Xvfb";
            start.vArgs = {":" + std::to_string(nDisplay), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
            start.bHidden = true;
            const int nPid = StartProcess(start);
            for (int i = 0; i < 100 && nPid > 0 && !std::filesystem::exists(strSocket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (nPid > 0 && std::filesystem::exists(strSocket)) {
                m_nPid = nPid;
                m_strDisplay = ":" + std::to_string(nDisplay);
            } else if (nPid > 0) {
                kill(nPid, SIGTERM);
                int nExit = 0;
                WaitProcess(nPid, 5000, &nExit);
            }
        }
    }
    ~XvfbServer() {
        if (m_nPid > 0) {
            kill(m_nPid, SIGTERM);
            int nExit = 0;
            WaitProcess(m_nPid, 10000, &nExit);
        }
    }
    const std::string& Display() const { return m_strDisplay; }
    bool Running() const { return m_nPid > 0; }

private:
    int m_nPid = -1;
    std::string m_strDisplay;
};

// "Absolute upper-left X", "Width" and so on of the window of that title, as the X server has it.
std::map<std::string, long> XWindowGeometry(const std::string& strDisplay, const std::string& strTitle,
                                            const std::string& strFolder) {
    const std::string strOut = strFolder + "/xwininfo.txt";
    const std::string strCommand =
        "/usr/bin/xwininfo -display " + strDisplay + " -name '" + strTitle + "' > " + strOut + " 2>&1";
    std::map<std::string, long> map;
    if (std::system(strCommand.c_str()) != 0) {
        return map;
    }
    std::ifstream in(strOut);
    for (std::string strLine; std::getline(in, strLine);) {
        const size_t uColon = strLine.find(':');
        if (uColon == std::string::npos) {
            continue;
        }
        size_t uStart = strLine.find_first_not_of(' ');
        try {
            map[strLine.substr(uStart, uColon - uStart)] = std::stol(strLine.substr(uColon + 1));
        } catch (...) {
        }
    }
    return map;
}

class XvfbDisplayWindow : public DisplayWindow {
protected:
    void SetUp() override {
        DisplayWindow::SetUp();
        if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0) {
            GTEST_SKIP() << "Xvfb and xwininfo are needed (scripts/deps.sh installs them)";
        }
        m_pXvfb = std::make_unique<XvfbServer>();
        ASSERT_TRUE(m_pXvfb->Running()) << "Xvfb did not start";
        const char* szOld = std::getenv("DISPLAY");
        m_strOldDisplay = szOld != nullptr ? szOld : "";
        const char* szDriver = std::getenv("SDL_VIDEODRIVER");
        m_strOldDriver = szDriver != nullptr ? szDriver : "";
        setenv("DISPLAY", m_pXvfb->Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Sdl)) << "SDL cannot open " << m_pXvfb->Display();
    }
    void TearDown() override {
        m_pDevice.reset();
        ShutdownWindowBackend();
        m_strOldDisplay.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", m_strOldDisplay.c_str(), 1);
        m_strOldDriver.empty() ? unsetenv("SDL_VIDEODRIVER") : setenv("SDL_VIDEODRIVER", m_strOldDriver.c_str(), 1);
        m_pXvfb.reset();
        DisplayWindow::TearDown();
    }
    // Pumps the window's events until its client area has the size, at most 5 s.
    static bool WaitForClientSize(HWND hWnd, LONG nWidth, LONG nHeight) {
        for (int i = 0; i < 250; ++i) {
            MSG msg{};
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessage(&msg);
            }
            RECT rc{};
            if (GetClientRect(hWnd, &rc) && rc.right == nWidth && rc.bottom == nHeight) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void ExpectXGeometry(HWND hWnd, long nX, long nY, long nWidth, long nHeight, const char* szWhen) {
        std::map<std::string, long> map;
        for (int i = 0; i < 50; ++i) {
            map = XWindowGeometry(m_pXvfb->Display(), "Q.E.L display test", m_folder.Path());
            if (map["Width"] == nWidth && map["Height"] == nHeight && map["Absolute upper-left X"] == nX &&
                map["Absolute upper-left Y"] == nY) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            WaitForClientSize(hWnd, nWidth, nHeight);
        }
        EXPECT_EQ(map["Width"], nWidth) << szWhen;
        EXPECT_EQ(map["Height"], nHeight) << szWhen;
        EXPECT_EQ(map["Absolute upper-left X"], nX) << szWhen;
        EXPECT_EQ(map["Absolute upper-left Y"], nY) << szWhen;
    }

    std::unique_ptr<XvfbServer> m_pXvfb;
    std::string m_strOldDisplay;
    std::string m_strOldDriver;
};

TEST_F(XvfbDisplayWindow, TheWindowGoesFullScreenOnTheDisplayAndBackToItsPlace) {
    HWND hWnd = CreateWindow("DisplayTest", "Q.E.L display test", kWindowedStyle | WS_VISIBLE, 240, 212, 800, 600);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(WaitForClientSize(hWnd, 800, 600));
    m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
    ASSERT_EQ(m_pDevice->Init(hWnd), 1) << Log();
    ExpectXGeometry(hWnd, 240, 212, 800, 600, "windowed after creation");

    // The settings' mode (1024 x 768) is not one Xvfb has: the closest it offers is its screen. SDL
    // reports the window at that size; the X window itself is resized by a window manager, which a bare
    // Xvfb does not run.
    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    EXPECT_TRUE(IsWindowFullscreen(hWnd));
    EXPECT_TRUE(WaitForClientSize(hWnd, 1280, 1024));
    // The display's one mode can be chosen; others are refused and the window keeps its size.
    EXPECT_EQ(m_pDevice->ChangeDisplayMode(1280, 1024, 32, 0), 1);
    EXPECT_EQ(m_pDevice->ChangeDisplayMode(800, 600, 32, 0), 0);
    EXPECT_TRUE(WaitForClientSize(hWnd, 1280, 1024));

    ASSERT_EQ(m_pDevice->ToggleFullscreen(), S_OK);
    EXPECT_FALSE(IsWindowFullscreen(hWnd));
    EXPECT_TRUE(WaitForClientSize(hWnd, 800, 600));
    ExpectXGeometry(hWnd, 240, 212, 800, 600, "windowed again");
    EXPECT_TRUE(m_vBoxes.empty());
}

} // namespace
