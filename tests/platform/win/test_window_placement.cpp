// Window placement on the headless back end (a 1920 x 1080 desktop with a work area of 1920 x 1040):
// windowed places kept on the work area, full screen on a display mode and back, the windows that are
// full screen taking a new display mode while windowed ones keep theirs, and the style word.
#include "platform/win/display_modes.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

LRESULT PlainProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// Starts each test on the headless back end with its own window class. The display mode and the
// message queue are shared by the whole process, so they are put back after each test.
class Placement : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SelectWindowBackend(WindowBackendKind::Headless));
        WindowClass windowClass;
        windowClass.szClassName = "PlaceTest";
        windowClass.pfnWndProc = PlainProc;
        ASSERT_TRUE(RegisterClass(windowClass));
    }
    void TearDown() override {
        // The back end goes before the class its windows were made from. The null mode then undoes
        // any display mode a test has set, and what is left in the queue is dropped, so that
        // nothing reaches the next test.
        ShutdownWindowBackend();
        UnregisterClass("PlaceTest");
        ChangeDisplaySettings(nullptr, 0);
        ResetMessageQueue();
    }
    // Made without WS_VISIBLE, so the window is hidden until a test shows it; the style test
    // relies on that.
    static HWND Make() { return CreateWindow("PlaceTest", "P", WS_CAPTION, 10, 20, 640, 480); }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // If the call fails, the test is marked as failed and the zeroed rectangle goes back.
    static RECT Rect(HWND hWnd) {
        RECT rc{};
        EXPECT_TRUE(GetWindowScreenRect(hWnd, &rc));
        return rc;
    }
};

// The rectangle asked for and the one the window must end up with on the 1920 x 1040 work area.
struct PlaceCase {
    const char* szName;
    RECT rcWanted;
    RECT rcPlaced;
};

class PlaceOnWorkArea : public Placement, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceOnWorkArea, KeepsTheWindowOnTheArea) {
    const PlaceCase& c = GetParam();
    HWND hWnd = Make();
    ASSERT_TRUE(PlaceWindowOnWorkArea(hWnd, c.rcWanted));
    const RECT rc = Rect(hWnd);
    EXPECT_EQ(rc.left, c.rcPlaced.left) << c.szName;
    EXPECT_EQ(rc.top, c.rcPlaced.top) << c.szName;
    EXPECT_EQ(rc.right, c.rcPlaced.right) << c.szName;
    EXPECT_EQ(rc.bottom, c.rcPlaced.bottom) << c.szName;
    RECT rcClient{};
    ASSERT_TRUE(GetClientRect(hWnd, &rcClient));
    // Holds for the oversized case as well: the client area is 2000 wide although the work area
    // has only 1920.
    EXPECT_EQ(rcClient.right, c.rcWanted.right - c.rcWanted.left) << "the size is kept";
}

// A window is shifted, not shrunk. Over the right edge: 2300 - 1920 = 380 too far, so left goes
// from 1500 to 1120. Over the panel: 1400 - 1040 = 360 too low, so top goes from 800 to 440. One
// of 2000 x 1200 cannot fit at all and is put at 0, 0, which keeps its top left corner in view.
const PlaceCase kPlaceCases[] = {
    {"inside", {100, 200, 900, 800}, {100, 200, 900, 800}},
    {"over_the_right_edge", {1500, 100, 2300, 700}, {1120, 100, 1920, 700}},
    {"over_the_panel", {100, 800, 900, 1400}, {100, 440, 900, 1040}},
    {"above_and_left", {-40, -10, 760, 590}, {0, 0, 800, 600}},
    {"larger_than_the_area", {300, 300, 2300, 1500}, {0, 0, 2000, 1200}},
};

INSTANTIATE_TEST_SUITE_P(Places, PlaceOnWorkArea, testing::ValuesIn(kPlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.szName; });

TEST_F(Placement, RefusesUnknownWindowsEmptyRectanglesAndFullScreenWindows) {
    HWND hWnd = Make();
    EXPECT_FALSE(PlaceWindowOnWorkArea(nullptr, RECT{0, 0, 10, 10}));
    // Left and right are both 10, so the rectangle has no width and is refused, although its
    // height is valid.
    EXPECT_FALSE(PlaceWindowOnWorkArea(hWnd, RECT{10, 10, 10, 50}));
    EXPECT_FALSE(SetWindowDisplayMode(nullptr, nullptr));
    const DEVMODE empty{};
    EXPECT_FALSE(SetWindowDisplayMode(hWnd, &empty));
    // dmFields says which members count: here width and height, so the 32 bits per pixel are not
    // asked for. The window is made full screen only now, because the refusals above have to
    // happen while it is still windowed.
    const DEVMODE mode = DEVMODE{32, 1280, 1024, 60, DM_PELSWIDTH | DM_PELSHEIGHT};
    ASSERT_TRUE(SetWindowDisplayMode(hWnd, &mode));
    EXPECT_FALSE(PlaceWindowOnWorkArea(hWnd, RECT{0, 0, 100, 100})) << "a full-screen window is not placed";
    EXPECT_FALSE(SetWindowStyle(nullptr, WS_POPUP));
    RECT rc{};
    EXPECT_FALSE(GetWindowScreenRect(nullptr, &rc));
}

TEST_F(Placement, FullScreenCoversTheDisplayAtTheModeAndWindowedAgainCanBePlaced) {
    HWND hWnd = Make();
    const DEVMODE mode = DEVMODE{32, 1280, 1024, 60, DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL};
    ASSERT_TRUE(SetWindowDisplayMode(hWnd, &mode));
    EXPECT_TRUE(IsWindowFullscreen(hWnd));
    // The screen rectangle follows the chosen mode, not the 1920 x 1080 of the desktop.
    const RECT rcFull = Rect(hWnd);
    EXPECT_EQ(rcFull.left, 0);
    EXPECT_EQ(rcFull.top, 0);
    EXPECT_EQ(rcFull.right, 1280);
    EXPECT_EQ(rcFull.bottom, 1024);
    // A null mode means windowed again. This has to come before the placing, which is refused for
    // a full-screen window.
    ASSERT_TRUE(SetWindowDisplayMode(hWnd, nullptr));
    EXPECT_FALSE(IsWindowFullscreen(hWnd));
    ASSERT_TRUE(PlaceWindowOnWorkArea(hWnd, RECT{10, 20, 650, 500}));
    const RECT rc = Rect(hWnd);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 650);
}

TEST_F(Placement, ANewDisplayModeReachesTheFullScreenWindowsOnly) {
    HWND hFull = Make();
    HWND hWindowed = Make();
    const DEVMODE start = DEVMODE{32, 1920, 1080, 60, DM_PELSWIDTH | DM_PELSHEIGHT};
    ASSERT_TRUE(SetWindowDisplayMode(hFull, &start));
    DEVMODE wanted;
    wanted.dmPelsWidth = 1024;
    wanted.dmPelsHeight = 768;
    wanted.dmBitsPerPel = 32;
    wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    // No call names hFull here; the change of the display alone must resize it.
    ASSERT_EQ(ChangeDisplaySettings(&wanted, 0), DISP_CHANGE_SUCCESSFUL);
    RECT rc{};
    ASSERT_TRUE(GetClientRect(hFull, &rc));
    EXPECT_EQ(rc.right, 1024);
    EXPECT_EQ(rc.bottom, 768);
    ASSERT_TRUE(GetClientRect(hWindowed, &rc));
    EXPECT_EQ(rc.right, 640) << "a window keeps its size";
    // Back to the desktop's mode.
    ASSERT_EQ(ChangeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    // 1920 is the width of both the desktop and the mode hFull began with, so this shows the
    // return from 1024 but not which of the two it came from.
    ASSERT_TRUE(GetClientRect(hFull, &rc));
    EXPECT_EQ(rc.right, 1920);
    // A mode the display does not list changes nothing.
    wanted.dmPelsWidth = 1000;
    // Only the width has changed, to 1000 with the height still 768. The refusal must leave the
    // full-screen window at 1920.
    EXPECT_EQ(ChangeDisplaySettings(&wanted, 0), DISP_CHANGE_BADMODE);
    ASSERT_TRUE(GetClientRect(hFull, &rc));
    EXPECT_EQ(rc.right, 1920);
}

TEST_F(Placement, TheStyleWordIsKeptApartFromVisibility) {
    HWND hWnd = Make();
    // WS_VISIBLE in the given style is ignored: it neither shows the window nor is stored, and the
    // next line reads the style back without it.
    ASSERT_TRUE(SetWindowStyle(hWnd, WS_POPUP | WS_VISIBLE | WS_SYSMENU));
    EXPECT_EQ(GetWindowStyle(hWnd), WS_POPUP | WS_SYSMENU) << "still hidden";
    ShowWindow(hWnd, SW_SHOW);
    EXPECT_EQ(GetWindowStyle(hWnd), WS_POPUP | WS_SYSMENU | WS_VISIBLE);
    // The other way round, a style without WS_VISIBLE does not hide a shown window; the bit read
    // back follows ShowWindow alone.
    ASSERT_TRUE(SetWindowStyle(hWnd, WS_CAPTION));
    EXPECT_EQ(GetWindowStyle(hWnd), WS_CAPTION | WS_VISIBLE);
}

TEST_F(Placement, TheHeadlessWorkAreaIsTheDesktopLessItsPanel) {
    // No window is needed for this. The panel takes 40 rows off the bottom: 1080 - 40 = 1040.
    const RECT rc = GetDisplayWorkArea();
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 1920);
    EXPECT_EQ(rc.bottom, 1040);
}

} // namespace
