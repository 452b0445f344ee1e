// Golden pictures of the dialog controls, drawn headless with the fonts pinned by the test fontconfig
// file: a settings-like dialog (labels, lists, a ticked box, a slider, push buttons with the default one
// and a disabled one, the focus on a list) and its open drop-down list. Compared with
// tests/fixtures/controls/*.png within a tolerance; run the test program with --update-expected to
// write them anew (and look at them before committing).
#include "platform/draw2d/pinned_fonts.h"
#include "platform/win/controls.h"
#include "platform/win/surface_test_support.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace plat;
using qel_test::SurfaceWindows;

// Looks for an exact match among the arguments gtest kept when it was initialised. With the switch
// given, MatchesGolden writes pictures and compares nothing, so in such a run only the
// single-pixel checks further down still test the drawing.
bool UpdateExpected() {
    for (const std::string& str : testing::internal::GetArgvs()) {
        if (str == "--update-expected") {
            return true;
        }
    }
    return false;
}

// Points into the source tree, not the build folder, so pictures written anew replace the very
// files that later runs read.
std::string FixturePath(const char* szName) {
    return std::string(QEL_SOURCE_DIR) + "/tests/fixtures/controls/" + szName + ".png";
}

// Expects w * h pixels in v, rows packed without gaps. RGB24 ignores the top byte of each pixel,
// so alpha is not stored.
bool WritePng(const std::string& strPath, const std::vector<uint32_t>& v, int w, int h) {
    cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    uint8_t* pBits = cairo_image_surface_get_data(p);
    // Copied row by row because cairo chooses the stride, which may be larger than w * 4.
    for (int y = 0; y < h; ++y) {
        std::memcpy(pBits + y * cairo_image_surface_get_stride(p), v.data() + static_cast<size_t>(y) * w,
                    static_cast<size_t>(w) * 4);
    }
    // Cairo must be told that its pixels were changed directly, before it reads them again for the
    // PNG.
    cairo_surface_mark_dirty(p);
    const bool bOk = cairo_surface_write_to_png(p, strPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(p);
    return bOk;
}

// Fills the outputs only on success; on failure they keep the caller's values.
bool ReadPng(const std::string& strPath, std::vector<uint32_t>* pv, int* pw, int* ph) {
    cairo_surface_t* p = cairo_image_surface_create_from_png(strPath.c_str());
    // Cairo reports a missing or broken file through the surface's status, not by a null pointer,
    // and the error surface may be destroyed like any other.
    if (cairo_surface_status(p) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(p);
        return false;
    }
    *pw = cairo_image_surface_get_width(p);
    *ph = cairo_image_surface_get_height(p);
    pv->resize(static_cast<size_t>(*pw) * *ph);
    const uint8_t* pBits = cairo_image_surface_get_data(p);
    // The top byte of an RGB24 pixel is undefined, so every pixel is made opaque on the way out.
    for (int y = 0; y < *ph; ++y) {
        const auto* pRow = reinterpret_cast<const uint32_t*>(pBits + y * cairo_image_surface_get_stride(p));
        for (int x = 0; x < *pw; ++x) {
            (*pv)[static_cast<size_t>(y) * *pw + x] = pRow[x] | 0xFF000000u;
        }
    }
    cairo_surface_destroy(p);
    return true;
}

// Every channel within nTolerance, except at most uOutliers pixels (glyph edges).
testing::AssertionResult MatchesGolden(HWND hWnd, const char* szName, int nTolerance, size_t uOutliers) {
    std::vector<uint32_t> v;
    int w = 0;
    int h = 0;
    if (!ReadWindowPixels(hWnd, &v, &w, &h)) {
        return testing::AssertionFailure() << "nothing presented";
    }
    const std::string strPath = FixturePath(szName);
    // Decided before the old picture is read, so a picture that does not exist yet can be created.
    if (UpdateExpected()) {
        return WritePng(strPath, v, w, h) ? testing::AssertionSuccess()
                                          : testing::AssertionFailure() << "cannot write " << strPath;
    }
    std::vector<uint32_t> vExpected;
    int we = 0;
    int he = 0;
    if (!ReadPng(strPath, &vExpected, &we, &he)) {
        return testing::AssertionFailure() << "no picture " << strPath << " (run with --update-expected)";
    }
    // Has to come before the loop, which uses one index for both buffers.
    if (we != w || he != h) {
        return testing::AssertionFailure() << "size " << w << "x" << h << ", expected " << we << "x" << he;
    }
    size_t uBad = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // The shifts pick blue, green and red; the top byte is not compared. With a tolerance of
        // 24 an expected 0x78 (120) accepts 96 to 144. The break counts a pixel once even when
        // several channels are off.
        for (int nShift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((v[i] >> nShift) & 0xFF) -
                         static_cast<int>((vExpected[i] >> nShift) & 0xFF)) > nTolerance) {
                ++uBad;
                break;
            }
        }
    }
    // The limit is inclusive: with uOutliers 400, 400 bad pixels pass and 401 fail.
    if (uBad > uOutliers) {
        WritePng(std::string(QEL_BINARY_DIR) + "/" + szName + "_actual.png", v, w, h);
        return testing::AssertionFailure() << uBad << " pixels differ (the picture is in the build folder)";
    }
    return testing::AssertionSuccess();
}

TEST_F(SurfaceWindows, ControlsLookAsTheirGoldenPictures) {
    // Registers the window classes first; the slider's class comes from ICC_BAR_CLASSES.
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    HFONT hFont =
        CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, u"Segoe UI");
    HWND hDlg = CreateWindowExW(WS_EX_DLGMODALFRAME, u"QelTestWindow", u"Game settings",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 470, 250, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hDlg, nullptr);
    // Gives each child the shared font by handle, so hFont has to outlive the controls.
    auto Make = [&](const char16_t* szClass, const char16_t* szText, uint32_t dwStyle, int x, int y, int w, int h,
                    int nId) {
        HWND hWnd = CreateWindowExW(0, szClass, szText, dwStyle | WS_CHILD | WS_VISIBLE, x, y, w, h, hDlg,
                                    ControlIdAsMenu(nId), nullptr, nullptr);
        SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 1);
        return hWnd;
    };
    Make(WC_STATICW, u"Language", 0, 16, 20, 126, 22, -1);
    // The height of 300 is room for the open list; the closed field leaves the Quality row, 34
    // pixels lower, uncovered.
    HWND hLanguage = Make(WC_COMBOBOXW, u"", CBS_DROPDOWNLIST | WS_TABSTOP, 150, 16, 290, 300, 100);
    for (const char16_t* sz : {u"English", u"\u7e41\u9ad4\u4e2d\u6587", u"\u7b80\u4f53\u4e2d\u6587"}) {
        SendMessage(hLanguage, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    // Item 1 puts Chinese glyphs into the closed field, so the picture covers them as well as
    // Latin text.
    SendMessage(hLanguage, CB_SETCURSEL, 1, 0);
    Make(WC_STATICW, u"Quality", 0, 16, 54, 126, 22, -1);
    HWND hQuality = Make(WC_COMBOBOXW, u"", CBS_DROPDOWNLIST | WS_TABSTOP, 150, 50, 290, 300, 107);
    for (const char16_t* sz : {u"Low", u"Medium", u"High"}) {
        SendMessage(hQuality, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    SendMessage(hQuality, CB_SETCURSEL, 2, 0);
    Make(WC_STATICW, u"Window", 0, 16, 88, 126, 22, -1);
    HWND hBox = Make(WC_BUTTONW, u"Windowed mode", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 84, 290, 24, 102);
    SendMessage(hBox, BM_SETCHECK, BST_CHECKED, 0);
    Make(WC_STATICW, u"Music", 0, 16, 122, 126, 22, -1);
    HWND hSlider = Make(TRACKBAR_CLASSW, u"", TBS_NOTICKS | WS_TABSTOP, 150, 118, 230, 28, 104);
    // MAKELPARAM packs the minimum into the low word and the maximum into the high word. The range
    // goes first because a position is held within it.
    SendMessage(hSlider, TBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessage(hSlider, TBM_SETPOS, 1, 70);
    Make(WC_STATICW, u"70", 0, 388, 122, 52, 22, 111);
    Make(WC_STATICW, u"Used when you press START. Choose Low on slow computers.", 0, 16, 152, 300, 40, -1);
    Make(WC_BUTTONW, u"Graphics...", WS_TABSTOP | WS_DISABLED, 16, 202, 130, 32, 116);
    Make(WC_BUTTONW, u"Save", BS_DEFPUSHBUTTON | WS_TABSTOP, 244, 202, 100, 32, 114);
    Make(WC_BUTTONW, u"Cancel", WS_TABSTOP, 354, 202, 100, 32, 115);
    // Focus changes how the list is drawn, so it is set before the picture is taken.
    SetFocus(hLanguage);
    Pump();
    EXPECT_TRUE(MatchesGolden(hDlg, "settings_dialog", 24, 400));
    // Pixels known without the picture: the dialog's face, the default button's two-pixel frame, the
    // disabled button's face and the focused list's highlight.
    std::vector<uint32_t> v;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(ReadWindowPixels(hDlg, &v, &w, &h));
    // Captures v and w by reference, so it reads whatever picture was loaded last. Child positions
    // serve directly as picture coordinates here.
    auto At = [&](int x, int y) { return v[static_cast<size_t>(y) * w + x]; };
    EXPECT_EQ(At(2, 2), 0xFFF0F0F0u);
    // Save starts at x 244 and spans y 202 to 233, so row 218 crosses its left edge halfway down:
    // 244 and 245 are frame, 246 is face.
    EXPECT_EQ(At(244, 218), 0xFF0078D7u);
    EXPECT_EQ(At(245, 218), 0xFF0078D7u);
    EXPECT_EQ(At(246, 218), 0xFFE1E1E1u);
    // Four pixels right of and three below the corner of the Graphics button at (16, 202), past
    // its frame and clear of its text.
    EXPECT_EQ(At(20, 205), 0xFFCCCCCCu);
    EXPECT_EQ(At(154, 20), 0xFF0078D7u);

    SendMessage(hQuality, CB_SHOWDROPDOWN, 1, 0);
    Pump();
    // The open list holds the mouse capture, which is how the test gets its handle.
    HWND hList = GetCapture();
    ASSERT_NE(hList, nullptr);
    EXPECT_TRUE(MatchesGolden(hList, "open_list", 24, 100));
    ASSERT_TRUE(ReadWindowPixels(hList, &v, &w, &h));
    const int nItem = static_cast<int>(SendMessage(hQuality, CB_GETITEMHEIGHT, 0, 0));
    // Three rows plus a one-pixel frame at top and bottom.
    EXPECT_EQ(h, 3 * nItem + 2);
    EXPECT_EQ(v[static_cast<size_t>(1 + 2 * nItem + 1) * w + 2], 0xFF0078D7u); // "High", the selection
    EXPECT_EQ(v[static_cast<size_t>(1 + nItem / 2) * w + 2], 0xFFFFFFFFu);
    EXPECT_EQ(v[0], 0xFF646464u); // the frame
    // The dialog goes before the font, which its controls use until they are destroyed.
    DestroyWindow(hDlg);
    DeleteObject(hFont);
}

} // namespace
