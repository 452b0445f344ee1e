// The launcher's drawing costs: one full launcher-like frame on the 2D layer (gradient, rounded panels
// and buttons, shadowed titles, a wrapped notice, the progress bar), measuring the wrapped notice, and
// repainting and presenting a settings-like dialog of 30 controls on the headless window back end.
#include "platform/draw2d/gdiplus.h"
#include "platform/win/controls.h"
#include "platform/win/window_paint.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace plat;
using namespace plat::Gdiplus;

// Twelve copies of a sentence pair with an unspaced CJK run between them, so wrapping has to deal
// with spaced words as well as characters that have no spaces.
std::u16string Notice() {
    std::u16string str;
    for (int i = 0; i < 12; ++i) {
        str += u"Server maintenance on Thursday from 06:00 to 10:00. "
               u"\u4f3a\u670d\u5668\u7dad\u8b77\u671f\u9593\u7121\u6cd5"
               u"\u767b\u5165\u3002 New events start after the update. ";
    }
    return str;
}

// AddArc takes the box of the whole ellipse, hence the diameter d. The arcs run clockwise from the
// top left, the path joins each to the next with a straight edge, and CloseFigure adds the left
// one. Width and height must be at least 2 * r, or the corners overlap; the 14 high progress track
// with radius 6 needs 12.
void AddRounded(GraphicsPath& path, REAL x, REAL y, REAL w, REAL h, REAL r) {
    const REAL d = 2 * r;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
}

void BM_LauncherFrame(benchmark::State& state) {
    Bitmap frame(800, 450, PixelFormat32bppPARGB);
    const std::u16string strNotice = Notice();
    for (auto _ : state) {
        // Graphics, brushes, fonts and paths are made anew in every iteration, so their cost is
        // part of the frame; only the bitmap and the notice text are reused.
        Graphics g(&frame);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        LinearGradientBrush background(RectF(0, 0, 800, 450), Color(255, 38, 34, 30), Color(255, 12, 12, 16),
                                       LinearGradientModeVertical);
        g.FillRectangle(&background, 0, 0, 800, 450);
        StringFormat line(StringFormatFlagsNoWrap);
        line.SetTrimming(StringTrimmingEllipsisCharacter);
        Font title(u"Segoe UI", 22, FontStyleBold, UnitPixel);
        SolidBrush shadow(Color(200, 0, 0, 0));
        SolidBrush white(Color(255, 255, 255, 255));
        // The shadow lies one pixel right and down and is drawn first, so that the white title
        // covers it.
        g.DrawString(u"Q.E.L", -1, &title, RectF(21, 15, 680, 32), &line, &shadow);
        g.DrawString(u"Q.E.L", -1, &title, RectF(20, 14, 680, 32), &line, &white);
        Font body(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
        RectF measured;
        // The width of 376 forces the wrapping and the huge height leaves the text uncut, so
        // measured.Height is the full wrapped height, which sizes the drawing box below.
        g.MeasureString(strNotice.c_str(), -1, &body, RectF(0, 0, 376, 100000), nullptr, &measured);
        GraphicsPath panel;
        AddRounded(panel, 20, 56, 400, 322, 8);
        SolidBrush dark(Color(160, 0, 0, 0));
        g.FillPath(&dark, &panel);
        // The clip insets the panel by 12 on both sides (20 + 12 = 32, 400 - 24 = 376) and cuts
        // off text below y 368, however tall the notice is.
        g.SetClip(RectF(32, 90, 376, 278));
        g.DrawString(strNotice.c_str(), -1, &body, RectF(32, 90, 376, measured.Height + 20), nullptr, &white);
        // Without this the buttons, which start at x 580, would fall outside the clip and not be
        // drawn.
        g.ResetClip();
        for (int i = 0; i < 3; ++i) {
            GraphicsPath button;
            // Buttons stack upwards from the large one: y is 378, 330 and 282. The small ones are
            // 38 high, which leaves a gap of 10.
            const REAL y = 378.0f - 48.0f * i;
            AddRounded(button, 580, y, 200, i == 0 ? 52.0f : 38.0f, 6);
            // The gradient spans 52 for every button, so the 38 high ones show only its upper
            // part.
            LinearGradientBrush face(RectF(580, y, 200, 52), Color(255, 201, 149, 69), Color(255, 151, 99, 19),
                                     LinearGradientModeVertical);
            g.FillPath(&face, &button);
            Pen border(Color(220, 236, 184, 104), 1);
            g.DrawPath(&border, &button);
            StringFormat centred;
            centred.SetAlignment(StringAlignmentCenter);
            centred.SetLineAlignment(StringAlignmentCenter);
            Font caption(u"Segoe UI", i == 0 ? 20.0f : 15.0f, FontStyleBold, UnitPixel);
            g.DrawString(i == 0 ? u"START" : u"Settings", -1, &caption, RectF(580, y, 200, 38), &centred, &white);
        }
        GraphicsPath track;
        AddRounded(track, 20, 414, 540, 14, 6);
        SolidBrush trackBrush(Color(170, 0, 0, 0));
        g.FillPath(&trackBrush, &track);
        // Finishes pending drawing before the pixels are handed to DoNotOptimize.
        g.Flush();
        benchmark::DoNotOptimize(frame.GetBits());
    }
}
BENCHMARK(BM_LauncherFrame)->Unit(benchmark::kMillisecond);

void BM_MeasureWrappedNotice(benchmark::State& state) {
    // Measuring needs a Graphics but draws nothing, so one pixel is enough.
    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics g(&scratch);
    Font body(u"Segoe UI", 14, FontStyleRegular, UnitPixel);
    const std::u16string strNotice = Notice();
    for (auto _ : state) {
        RectF measured;
        g.MeasureString(strNotice.c_str(), -1, &body, RectF(0, 0, 376, 100000), nullptr, &measured);
        benchmark::DoNotOptimize(measured.Height);
    }
}
BENCHMARK(BM_MeasureWrappedNotice)->Unit(benchmark::kMicrosecond);

LRESULT DialogProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

void BM_DialogRepaint(benchmark::State& state) {
    // Set before the first window is created, since the dialog is to get a surface without a
    // display.
    AllowHeadlessSurfaceWindows(true);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DialogProc;
    wc.lpszClassName = u"BenchDialog";
    wc.hbrBackground = SysColorBrush(COLOR_BTNFACE);
    RegisterClassExW(&wc);
    // A negative height asks for a character height of 15 pixels, not a cell height.
    HFONT hFont = CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Segoe UI");
    HWND hDlg = CreateWindowExW(0, u"BenchDialog", u"Graphics", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 500, 634,
                                nullptr, nullptr, nullptr, nullptr);
    // Fifteen rows of a label and a control make the 30 controls; the kinds cycle through
    // trackbar, combo box and check box, five of each.
    for (int i = 0; i < 15; ++i) {
        const int y = 16 + 34 * i;
        HWND hLabel = CreateWindowExW(0, WC_STATICW, u"Anti-aliasing (MSAA)", WS_CHILD | WS_VISIBLE, 16, y + 4, 166, 22,
                                      hDlg, ControlIdAsMenu(-1), nullptr, nullptr);
        const char16_t* szClass = i % 3 == 0 ? TRACKBAR_CLASSW : i % 3 == 1 ? WC_COMBOBOXW : WC_BUTTONW;
        const uint32_t dwStyle = i % 3 == 0 ? TBS_NOTICKS : i % 3 == 1 ? CBS_DROPDOWNLIST : BS_AUTOCHECKBOX;
        // A combo box's height includes its dropped list, hence 300 where the others take 24.
        HWND hControl = CreateWindowExW(0, szClass, u"On", WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwStyle, 190, y, 290,
                                        i % 3 == 1 ? 300 : 24, hDlg, ControlIdAsMenu(300 + i), nullptr, nullptr);
        SendMessage(hLabel, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
        SendMessage(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
        // Only combo boxes have a use for these two messages. The entry must be added before index
        // 0 can be selected.
        SendMessage(hControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"4x"));
        SendMessage(hControl, CB_SETCURSEL, 0, 0);
    }
    MSG msg{};
    // Empties the queue without waiting. A paint message keeps coming until its window is
    // validated, so the loop ends once every window has painted.
    auto Pump = [&] {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    };
    // Handles the messages left from creating the windows, so that they are not timed.
    Pump();
    std::vector<HWND> vAll;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        vAll.push_back(h);
    }
    for (auto _ : state) {
        InvalidateRect(hDlg, nullptr, true);
        // Each child has its own update region, so it is invalidated by itself and not just
        // through the dialog.
        for (HWND h : vAll) {
            InvalidateRect(h, nullptr, true);
        }
        Pump();
    }
    // A plain total, not divided by the iterations; it is read while the window still exists.
    state.counters["presents"] = GetWindowPresentCount(hDlg);
    // The dialog goes first: its controls still use the font, and a class cannot be unregistered
    // while it has a window. The library may run this function several times, so each run must
    // leave the class name free.
    DestroyWindow(hDlg);
    DeleteObject(hFont);
    UnregisterClassW(u"BenchDialog", nullptr);
}
BENCHMARK(BM_DialogRepaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
