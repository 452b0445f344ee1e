// Painting of CreateWindowExW windows on the headless back end: WM_PAINT after everything queued, the
// class brush, parents before children, the composed picture, UpdateWindow, one present per round, a
// procedure that never validates, resizing, and drawing with the 2D layer through BeginPaint.
#include "platform/draw2d/gdiplus.h"
#include "platform/win/surface_test_support.h"

namespace {

using namespace plat;
using qel_test::Seen;
using qel_test::SurfaceWindows;
using qel_test::TheRecorder;

// Reads the whole picture anew on each call and picks one pixel by row: in a picture 60 wide, x 5
// and y 1 is entry 65. A failed read or a point outside gives 0, which has no alpha and so cannot
// pass for one of the opaque colours the tests expect.
uint32_t PixelAt(HWND hWnd, int x, int y) {
    std::vector<uint32_t> v;
    int w = 0;
    int h = 0;
    if (!ReadWindowPixels(hWnd, &v, &w, &h) || x < 0 || y < 0 || x >= w || y >= h) {
        return 0;
    }
    return v[static_cast<size_t>(y) * w + x];
}

// Fills its whole client area with one colour through the 2D layer on WM_PAINT.
void PaintWith(HWND hWnd, Gdiplus::ARGB uColour) {
    // The colour is captured by value because the handler runs long after this call has returned.
    TheRecorder().mOnMessage[hWnd] = [uColour](HWND h, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg != WM_PAINT) {
            return;
        }
        PAINTSTRUCT ps{};
        // BeginPaint also validates the window, so a handler that uses it is not asked again until
        // something new is invalidated.
        HDC hDC = BeginPaint(h, &ps);
        {
            // The inner block destroys the Graphics before EndPaint gives the device context back;
            // it must not outlive that context.
            Gdiplus::Graphics g(hDC);
            Gdiplus::SolidBrush brush{Gdiplus::Color(uColour)};
            RECT rc{};
            GetClientRect(h, &rc);
            g.FillRectangle(&brush, 0, 0, static_cast<INT>(rc.right), static_cast<INT>(rc.bottom));
        }
        EndPaint(h, &ps);
    };
}

TEST_F(SurfaceWindows, NewWindowIsErasedWithItsClassBrushAndPaintedOnce) {
    HWND hWnd = Top(0, 0, 40, 30);
    Pump();
    EXPECT_EQ(TheRecorder().Of(WM_ERASEBKGND).size(), 1u);
    EXPECT_EQ(TheRecorder().Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(PixelAt(hWnd, 0, 0), 0xFFF0F0F0u); // COLOR_BTNFACE
    // 39, 29 is the last pixel of a 40 x 30 window, so the two corners show that the brush reached
    // the whole area.
    EXPECT_EQ(PixelAt(hWnd, 39, 29), 0xFFF0F0F0u);
    TheRecorder().Clear();
    Pump();
    EXPECT_TRUE(TheRecorder().Of(WM_PAINT).empty()); // nothing is invalid any more
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(hWnd, &rc, false));
}

TEST_F(SurfaceWindows, PaintComesAfterEverythingQueued) {
    HWND hWnd = Top(0, 0, 40, 30);
    Pump();
    TheRecorder().Clear();
    // Invalidated before the message is posted, yet painted after it: the order follows the kind
    // of message, not the order of the calls.
    InvalidateRect(hWnd, nullptr, false);
    PostMessage(hWnd, WM_APP + 5, 0, 0);
    Pump();
    // With the erase flag false no WM_ERASEBKGND comes in between, so exactly two messages are
    // expected.
    ASSERT_EQ(TheRecorder().vSeen.size(), 2u);
    EXPECT_EQ(TheRecorder().vSeen[0].uMsg, WM_APP + 5);
    EXPECT_EQ(TheRecorder().vSeen[1].uMsg, WM_PAINT);
}

TEST_F(SurfaceWindows, InvalidRectanglesUniteAndValidateOnlyWhenCovered) {
    HWND hWnd = Top(0, 0, 100, 100);
    Pump();
    const RECT a{10, 10, 20, 20};
    const RECT b{50, 5, 60, 15};
    InvalidateRect(hWnd, &a, false);
    InvalidateRect(hWnd, &b, false);
    RECT rc{};
    ASSERT_TRUE(GetUpdateRect(hWnd, &rc, false));
    // The update area is the box around both rectangles: left min(10, 50), top min(10, 5), right
    // max(60, 20), bottom max(15, 20).
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 5);
    EXPECT_EQ(rc.right, 60);
    EXPECT_EQ(rc.bottom, 20);
    const RECT part{10, 10, 20, 20};
    // This validates exactly the first rectangle, which does not cover the united box, so the
    // window must stay invalid.
    ValidateRect(hWnd, &part);
    EXPECT_TRUE(GetUpdateRect(hWnd, &rc, false));
    ValidateRect(hWnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hWnd, &rc, false));
    const RECT outside{200, 200, 300, 300};
    InvalidateRect(hWnd, &outside, false); // nothing of the window: nothing to paint
    EXPECT_FALSE(GetUpdateRect(hWnd, &rc, false));
}

TEST_F(SurfaceWindows, ParentsPaintFirstAndChildrenAreComposedOverThem) {
    HWND hTop = Top(0, 0, 60, 40);
    HWND hChild = Child(hTop, 1, 10, 10, 20, 10);
    HWND hHidden = Child(hTop, 2, 40, 10, 10, 10);
    // Covers 55..74 by 35..54 of a 60 x 40 parent, so only its first 5 x 5 pixels can be seen.
    HWND hPastEdge = Child(hTop, 3, 55, 35, 20, 20);
    // Hidden before the first Pump, so its green must not be in the first picture.
    ShowWindow(hHidden, SW_HIDE);
    PaintWith(hTop, 0xFF0000FF);
    PaintWith(hChild, 0xFFFF0000);
    PaintWith(hHidden, 0xFF00FF00);
    PaintWith(hPastEdge, 0xFFFFFF00);
    Pump();
    const auto vPaints = TheRecorder().Of(WM_PAINT);
    // At least the top window and its two visible children paint; the exact number is left open.
    ASSERT_GE(vPaints.size(), 3u);
    EXPECT_EQ(vPaints[0].hWnd, hTop);
    EXPECT_EQ(PixelAt(hTop, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(hTop, 10, 10), 0xFFFF0000u);
    // The child covers 10..29 by 10..19: 29, 19 is its last pixel and 30, 20 is just past it,
    // where the parent shows again.
    EXPECT_EQ(PixelAt(hTop, 29, 19), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(hTop, 30, 20), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(hTop, 45, 15), 0xFF0000FFu); // hidden children are not shown
    EXPECT_EQ(PixelAt(hTop, 59, 39), 0xFFFFFF00u); // a child past the edge is clipped, not dropped
    ShowWindow(hHidden, SW_SHOW);
    Pump();
    EXPECT_EQ(PixelAt(hTop, 45, 15), 0xFF00FF00u);
}

TEST_F(SurfaceWindows, OneRoundOfPaintingPresentsOnce) {
    HWND hTop = Top(0, 0, 60, 40);
    for (int i = 0; i < 5; ++i) {
        Child(hTop, 10 + i, i * 10, 0, 10, 10);
    }
    Pump();
    // Six windows paint in this round, but the count belongs to the top window and goes up once.
    EXPECT_EQ(GetWindowPresentCount(hTop), 1);
    // Two children made invalid before the same Pump share one present, so the count goes from 1
    // to 2 and not to 3.
    InvalidateRect(GetDlgItem(hTop, 12), nullptr, false);
    InvalidateRect(GetDlgItem(hTop, 13), nullptr, false);
    Pump();
    EXPECT_EQ(GetWindowPresentCount(hTop), 2);
}

TEST_F(SurfaceWindows, UpdateWindowPaintsAtOnce) {
    HWND hTop = Top(0, 0, 30, 30);
    HWND hChild = Child(hTop, 1, 0, 0, 10, 10);
    PaintWith(hTop, 0xFF123456);
    // There is no Pump before UpdateWindow, so any WM_PAINT recorded after this comes from the
    // call itself.
    TheRecorder().Clear();
    ASSERT_TRUE(UpdateWindow(hTop));
    // Without taking any message: the window and its child were painted and shown.
    ASSERT_EQ(TheRecorder().Of(WM_PAINT).size(), 2u);
    EXPECT_EQ(TheRecorder().Of(WM_PAINT)[1].hWnd, hChild);
    // 20, 20 is outside the child's 10 x 10 corner and so shows the parent's own colour.
    EXPECT_EQ(PixelAt(hTop, 20, 20), 0xFF123456u);
    EXPECT_EQ(GetWindowPresentCount(hTop), 1);
    TheRecorder().Clear();
    // Nothing is invalid any more, so a second call sends no WM_PAINT.
    UpdateWindow(hTop);
    EXPECT_TRUE(TheRecorder().Of(WM_PAINT).empty());
}

// A plain window procedure has nowhere else to keep a count. The test sets it to zero first, so a
// repeated run in the same process starts afresh.
int g_nIgnoredPaints = 0;
LRESULT IgnoringProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_PAINT) {
        ++g_nIgnoredPaints;
        return 0; // no BeginPaint: the window stays invalid
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// A procedure that never validates would make Win32 send WM_PAINT forever; here it gets one per
// invalidation and the loop goes on.
TEST_F(SurfaceWindows, PaintThatIsNeverValidatedComesOncePerInvalidation) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = IgnoringProc;
    wc.lpszClassName = u"QelIgnoresPaint";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    g_nIgnoredPaints = 0;
    HWND hWnd = CreateWindowExW(0, u"QelIgnoresPaint", u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The second Pump finds the window still invalid; if that alone were enough to ask for
    // painting, the count would go past 1.
    Pump();
    Pump();
    EXPECT_EQ(g_nIgnoredPaints, 1);
    // The window was never validated, so this adds no new area, but the call itself earns one more
    // WM_PAINT.
    InvalidateRect(hWnd, nullptr, false);
    Pump();
    EXPECT_EQ(g_nIgnoredPaints, 2);
    UnregisterClassW(u"QelIgnoresPaint", nullptr);
}

TEST_F(SurfaceWindows, SurfaceFollowsTheWindowSize) {
    HWND hWnd = Top(0, 0, 20, 10);
    PaintWith(hWnd, 0xFF00FF00);
    Pump();
    // SWP_NOMOVE and SWP_NOZORDER make the zero position and the null window count for nothing;
    // only the size changes.
    SetWindowPos(hWnd, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    std::vector<uint32_t> v;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(ReadWindowPixels(hWnd, &v, &w, &h));
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 40);
    // The last entry is pixel 49, 39, outside the old 20 x 10 surface, so it is green only if the
    // window was painted again at the new size.
    EXPECT_EQ(v.back(), 0xFF00FF00u);
}

TEST_F(SurfaceWindows, DrawingOutsidePaintShowsOnRelease) {
    HWND hWnd = Top(0, 0, 20, 10);
    Pump();
    // Counted from here because the first painting has already presented.
    const int nBefore = GetWindowPresentCount(hWnd);
    HDC hDC = GetDC(hWnd);
    ASSERT_NE(hDC, nullptr);
    {
        Gdiplus::Graphics g(hDC);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 1, 2, 3));
        g.FillRectangle(&brush, 0, 0, 5, 5);
    }
    ReleaseDC(hWnd, hDC);
    // There is no Pump in between: ReleaseDC itself must present the drawing.
    EXPECT_EQ(GetWindowPresentCount(hWnd), nBefore + 1);
    // 4, 4 is the last pixel of the 5 x 5 square, and the colour 255, 1, 2, 3 reads as alpha, red,
    // green, blue.
    EXPECT_EQ(PixelAt(hWnd, 4, 4), 0xFF010203u);
}

TEST_F(SurfaceWindows, OldStyleWindowsHaveNoSurface) {
    WindowClass windowClass;
    windowClass.szClassName = "QelOldStyle";
    windowClass.pfnWndProc = [](HWND h, uint32_t u, WPARAM w, LPARAM l) { return DefWindowProc(h, u, w, l); };
    ASSERT_TRUE(RegisterClass(windowClass));
    HWND hGame = CreateWindow("QelOldStyle", "game", WS_CAPTION, 0, 0, 64, 64);
    ASSERT_NE(hGame, nullptr);
    PAINTSTRUCT ps{};
    EXPECT_EQ(BeginPaint(hGame, &ps), nullptr);
    // Invalidating is accepted for such a window but leads to no WM_PAINT. The filter below takes
    // only that message, so others in the queue cannot disturb the check.
    EXPECT_TRUE(InvalidateRect(hGame, nullptr, true));
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, hGame, WM_PAINT, WM_PAINT, PM_REMOVE));
    UnregisterClass("QelOldStyle");
}

} // namespace
