// Dialog controls on headless windows: their messages, the notifications of user changes and none for
// values set by message, the drop-down list (choosing, cancelling, opening upward), the trackbar's
// scroll codes, the dialog keyboard rules (Tab, arrows, Space, Escape, Enter and the default button) and
// modal loops on the one queue that end on WM_QUIT and pass it on.
#include "platform/win/controls.h"
#include "platform/win/surface_test_support.h"

namespace {

using namespace plat;
using qel_test::Seen;
using qel_test::SurfaceWindows;
using qel_test::TheRecorder;

class Controls : public SurfaceWindows {
protected:
    void SetUp() override {
        SurfaceWindows::SetUp();
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        m_hFont =
            CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, u"Segoe UI");
        m_hDlg = CreateWindowExW(WS_EX_DLGMODALFRAME, u"QelTestWindow", u"Game settings",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 400, 300, 470, 458, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hDlg, nullptr);
    }
    void TearDown() override {
        SurfaceWindows::TearDown();
        DeleteObject(m_hFont);
    }
    HWND Make(const char16_t* szClass, const char16_t* szText, uint32_t dwStyle, int x, int y, int w, int h, int nId) {
        HWND hWnd = CreateWindowExW(0, szClass, szText, dwStyle | WS_CHILD | WS_VISIBLE, x, y, w, h, m_hDlg,
                                    ControlIdAsMenu(nId), nullptr, nullptr);
        if (hWnd != nullptr) {
            SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), 1);
        }
        return hWnd;
    }
    HWND Combo(int nId, int y, std::initializer_list<const char16_t*> items, int nSel) {
        HWND h = Make(WC_COMBOBOXW, u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 150, y, 290, 300, nId);
        for (const char16_t* sz : items) {
            SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        }
        SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(nSel), 0);
        return h;
    }
    // The WM_COMMAND notifications the dialog got, as (id, code).
    std::vector<std::pair<int, int>> Commands() const {
        std::vector<std::pair<int, int>> v;
        for (const Seen& s : TheRecorder().Of(WM_COMMAND)) {
            v.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
        }
        return v;
    }
    std::vector<std::pair<int, int>> Scrolls() const {
        std::vector<std::pair<int, int>> v;
        for (const Seen& s : TheRecorder().Of(WM_HSCROLL)) {
            v.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
        }
        return v;
    }
    // Dispatches queued messages the way a modal dialog loop does.
    void DialogPump() {
        MSG msg{};
        for (int i = 0; i < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (!IsDialogMessageW(m_hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    void Click(HWND hWnd, int x, int y) {
        POINT pt{x, y};
        ClientToScreen(hWnd, &pt);
        HWND hTop = GetAncestor(hWnd, GA_ROOT);
        ScreenToClient(hTop, &pt);
        SimulateMouseButton(hTop, pt.x, pt.y, MK_LBUTTON, true);
        SimulateMouseButton(hTop, pt.x, pt.y, MK_LBUTTON, false);
        DialogPump();
    }
    // The open list of a combo box (the popup window owned by the dialog), null when closed.
    HWND OpenList() {
        HWND hCapture = GetCapture();
        return hCapture != nullptr && GetParent(hCapture) == m_hDlg && GetAncestor(hCapture, GA_ROOT) == hCapture
                   ? hCapture
                   : nullptr;
    }
    void Key(int nKey) {
        SimulateKey(m_hDlg, nKey, true);
        SimulateKey(m_hDlg, nKey, false);
        DialogPump();
    }
    HFONT m_hFont = nullptr;
    HWND m_hDlg = nullptr;
};

TEST_F(Controls, StaticKeepsItsTextAndLetsClicksThrough) {
    HWND hLabel = Make(WC_STATICW, u"Language", 0, 16, 20, 126, 22, -1);
    ASSERT_NE(hLabel, nullptr);
    EXPECT_EQ(GetWindowTextString(hLabel), u"Language");
    SetWindowTextW(hLabel, u"\u8a9e\u8a00");
    EXPECT_EQ(GetWindowTextString(hLabel), u"\u8a9e\u8a00");
    DialogPump();
    TheRecorder().Clear();
    Click(hLabel, 5, 5);
    EXPECT_EQ(TheRecorder().Of(WM_LBUTTONDOWN).size(), 1u); // the dialog got it
    EXPECT_EQ(TheRecorder().Of(WM_LBUTTONDOWN)[0].hWnd, m_hDlg);
}

TEST_F(Controls, PushButtonClicksOnlyWhenReleasedInside) {
    HWND hSave = Make(WC_BUTTONW, u"Save", BS_DEFPUSHBUTTON | WS_TABSTOP, 244, 402, 100, 32, 114);
    DialogPump();
    TheRecorder().Clear();
    Click(hSave, 50, 16);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{114, BN_CLICKED}}));
    EXPECT_EQ(GetFocus(), hSave);
    TheRecorder().Clear();
    // Pressed on the button, released outside: nothing.
    POINT pt{50, 16};
    ClientToScreen(hSave, &pt);
    ScreenToClient(m_hDlg, &pt);
    SimulateMouseButton(m_hDlg, pt.x, pt.y, MK_LBUTTON, true);
    SimulateMouseMove(m_hDlg, 10, 10);
    SimulateMouseButton(m_hDlg, 10, 10, MK_LBUTTON, false);
    DialogPump();
    EXPECT_TRUE(Commands().empty());
    // Space pressed and released on the focused button clicks it; BM_CLICK does too.
    Key(VK_SPACE);
    SendMessage(hSave, BM_CLICK, 0, 0);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{114, BN_CLICKED}, {114, BN_CLICKED}}));
    // A disabled button takes no click.
    EnableWindow(hSave, false);
    TheRecorder().Clear();
    Click(hSave, 50, 16);
    SendMessage(hSave, BM_CLICK, 0, 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Controls, AutoCheckBoxTicksOnClickButNotOnSetCheck) {
    HWND hBox = Make(WC_BUTTONW, u"Windowed mode", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 84, 290, 24, 102);
    DialogPump();
    TheRecorder().Clear();
    SendMessage(hBox, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(hBox, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_TRUE(Commands().empty());
    Click(hBox, 6, 12);
    EXPECT_EQ(SendMessage(hBox, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{102, BN_CLICKED}}));
    Key(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 102), BST_CHECKED);
    CheckDlgButton(m_hDlg, 102, BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 102), BST_UNCHECKED);
    EXPECT_EQ(Commands().size(), 2u);
    // A plain check box leaves ticking to its dialog.
    HWND hPlain = Make(WC_BUTTONW, u"x", BS_CHECKBOX, 150, 120, 100, 24, 103);
    Click(hPlain, 6, 12);
    EXPECT_EQ(SendMessage(hPlain, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
}

TEST_F(Controls, ComboBoxItemsAndSelectionByMessage) {
    HWND h = Combo(100, 16, {u"English", u"\u7e41\u9ad4\u4e2d\u6587", u"\u7b80\u4f53\u4e2d\u6587"}, 1);
    ASSERT_NE(h, nullptr);
    DialogPump();
    TheRecorder().Clear();
    EXPECT_EQ(SendMessage(h, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(h, CB_GETLBTEXTLEN, 2, 0), 4);
    char16_t aText[16] = {};
    EXPECT_EQ(SendMessage(h, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(aText)), 7);
    EXPECT_EQ(std::u16string(aText), u"English");
    EXPECT_EQ(SendMessage(h, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(aText)), CB_ERR);
    EXPECT_EQ(SendMessage(h, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(h, CB_SETCURSEL, 7, 0), CB_ERR); // out of range clears the selection
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ENGLISH")), 0);
    EXPECT_EQ(SendMessage(h, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"Auto")), 0);
    EXPECT_EQ(SendMessage(h, CB_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE(Commands().empty()); // none of this is the user's doing
    // The field is one line high; the height asked for is for the open list.
    RECT rc{};
    GetClientRect(h, &rc);
    EXPECT_GT(rc.bottom, 15);
    EXPECT_LT(rc.bottom, 40);
}

TEST_F(Controls, ComboBoxListChoosesByClickAndCancelsByClickElsewhere) {
    HWND h = Combo(107, 254, {u"Low", u"Medium", u"High"}, 1);
    DialogPump();
    TheRecorder().Clear();
    Click(h, 20, 10);
    HWND hList = OpenList();
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0), 1);
    RECT rcField{}, rcList{};
    GetWindowRect(h, &rcField);
    GetWindowRect(hList, &rcList);
    EXPECT_EQ(rcList.top, rcField.bottom); // below the field
    EXPECT_EQ(rcList.left, rcField.left);
    EXPECT_EQ(rcList.right, rcField.right);
    const int nItem = static_cast<int>(SendMessage(h, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(rcList.bottom - rcList.top, 3 * nItem + 2);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{107, CBN_SETFOCUS}, {107, CBN_DROPDOWN}}));
    TheRecorder().Clear();
    Click(hList, 20, 1 + 2 * nItem + nItem / 2); // "High"
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_FALSE(IsWindow(hList));
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Commands(),
              (std::vector<std::pair<int, int>>{{107, CBN_SELENDOK}, {107, CBN_CLOSEUP}, {107, CBN_SELCHANGE}}));
    TheRecorder().Clear();
    Click(h, 20, 10);
    ASSERT_NE(OpenList(), nullptr);
    TheRecorder().Clear();
    Click(m_hDlg, 5, 5); // elsewhere: closed, unchanged, and the dialog does not get the press
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{107, CBN_SELENDCANCEL}, {107, CBN_CLOSEUP}}));
    EXPECT_TRUE(TheRecorder().Of(WM_LBUTTONDOWN).empty());
}

// The list fits below the field unless the field is near the work area's bottom.
TEST_F(Controls, ComboBoxListOpensUpwardWhenThereIsNoRoomBelow) {
    const RECT rcWork{0, 0, 1366, 728};
    SetHeadlessWorkArea(&rcWork);
    SetWindowPos(m_hDlg, nullptr, 400, 728 - 458, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND h = Combo(
        109, 400, {u"Auto", u"Microsoft JhengHei", u"Microsoft YaHei", u"PMingLiU", u"SimSun", u"Tahoma", u"Arial"}, 0);
    DialogPump();
    Click(h, 20, 10);
    HWND hList = OpenList();
    ASSERT_NE(hList, nullptr);
    RECT rcField{}, rcList{};
    GetWindowRect(h, &rcField);
    GetWindowRect(hList, &rcList);
    EXPECT_EQ(rcList.bottom, rcField.top);
    EXPECT_GE(rcList.top, rcWork.top);
    const int nItem = static_cast<int>(SendMessage(h, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(rcList.bottom - rcList.top, 7 * nItem + 2);
    // Choosing from the list above works the same way.
    Click(hList, 20, 1 + nItem / 2);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 0);
    SendMessage(h, CB_SHOWDROPDOWN, 1, 0);
    Key(VK_END);
    Key(VK_RETURN);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 6);
}

TEST_F(Controls, ComboBoxKeysWithTheListClosedAndOpen) {
    HWND h = Combo(101, 50, {u"1920", u"1366", u"1280", u"1024", u"800"}, 3);
    HWND hSave = Make(WC_BUTTONW, u"Save", BS_DEFPUSHBUTTON | WS_TABSTOP, 244, 402, 100, 32, 114);
    (void)hSave;
    SetFocus(h);
    DialogPump();
    TheRecorder().Clear();
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 4);
    Key(VK_DOWN); // already at the end: no change, no notification
    Key(VK_HOME);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 0);
    SimulateChar(m_hDlg, u'8'); // the first letter finds an item
    DialogPump();
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(Commands(),
              (std::vector<std::pair<int, int>>{{101, CBN_SELCHANGE}, {101, CBN_SELCHANGE}, {101, CBN_SELCHANGE}}));
    // With the list open the keys move the highlight only; Escape closes it unchanged and is not the
    // dialog's Cancel; Enter chooses and is not its default button.
    TheRecorder().Clear();
    Key(VK_F4);
    ASSERT_NE(OpenList(), nullptr);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 4);
    Key(VK_ESCAPE);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 4);
    Key(VK_F4);
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 3);
    for (const auto& c : Commands()) {
        EXPECT_NE(c.first, IDCANCEL);
        EXPECT_NE(c.first, 114);
    }
}

TEST_F(Controls, TrackbarSetByMessageSaysNothing) {
    HWND h = Make(TRACKBAR_CLASSW, u"", TBS_NOTICKS | WS_TABSTOP, 150, 152, 230, 28, 104);
    ASSERT_NE(h, nullptr);
    DialogPump();
    TheRecorder().Clear();
    SendMessage(h, TBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessage(h, TBM_SETPAGESIZE, 0, 10);
    SendMessage(h, TBM_SETPOS, 1, 150);
    EXPECT_EQ(SendMessage(h, TBM_GETPOS, 0, 0), 100); // kept in range
    SendMessage(h, TBM_SETPOS, 1, -5);
    EXPECT_EQ(SendMessage(h, TBM_GETPOS, 0, 0), 0);
    SendMessage(h, TBM_SETRANGEMAX, 1, 50);
    EXPECT_EQ(SendMessage(h, TBM_GETRANGEMAX, 0, 0), 50);
    EXPECT_EQ(SendMessage(h, TBM_GETPAGESIZE, 0, 0), 10);
    EXPECT_TRUE(Scrolls().empty());
}

struct TrackKeyCase {
    const char* szName;
    int nKey;
    int nStart;
    int nExpectPos;
    uint16_t wExpectCode;
};

class TrackbarKeys : public Controls, public testing::WithParamInterface<TrackKeyCase> {};

TEST_P(TrackbarKeys, MoveAndTellTheParent) {
    const TrackKeyCase& c = GetParam();
    HWND h = Make(TRACKBAR_CLASSW, u"", TBS_NOTICKS | WS_TABSTOP, 150, 152, 230, 28, 105);
    SendMessage(h, TBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessage(h, TBM_SETPAGESIZE, 0, 10);
    SendMessage(h, TBM_SETPOS, 1, c.nStart);
    SetFocus(h);
    DialogPump();
    TheRecorder().Clear();
    Key(c.nKey);
    EXPECT_EQ(SendMessage(h, TBM_GETPOS, 0, 0), c.nExpectPos);
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<int, int>>{{c.wExpectCode, 0}, {TB_ENDTRACK, 0}}));
    EXPECT_EQ(GetFocus(), h); // arrows belong to the slider, not to the dialog's focus moves
    ASSERT_FALSE(TheRecorder().Of(WM_HSCROLL).empty());
    EXPECT_EQ(TheRecorder().Of(WM_HSCROLL)[0].lParam, reinterpret_cast<LPARAM>(h));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TrackbarKeys,
    testing::Values(TrackKeyCase{"Right", VK_RIGHT, 50, 51, TB_LINEDOWN},
                    TrackKeyCase{"Left", VK_LEFT, 50, 49, TB_LINEUP}, TrackKeyCase{"Up", VK_UP, 50, 49, TB_LINEUP},
                    TrackKeyCase{"LeftAtMin", VK_LEFT, 0, 0, TB_LINEUP},
                    TrackKeyCase{"PageUp", VK_PRIOR, 50, 40, TB_PAGEUP},
                    TrackKeyCase{"PageDown", VK_NEXT, 95, 100, TB_PAGEDOWN},
                    TrackKeyCase{"Home", VK_HOME, 50, 0, TB_TOP}, TrackKeyCase{"End", VK_END, 50, 100, TB_BOTTOM}),
    [](const testing::TestParamInfo<TrackKeyCase>& info) { return std::string(info.param.szName); });

TEST_F(Controls, TrackbarThumbDragAndChannelPage) {
    HWND h = Make(TRACKBAR_CLASSW, u"", TBS_NOTICKS, 150, 152, 230, 28, 106);
    SendMessage(h, TBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessage(h, TBM_SETPAGESIZE, 0, 10);
    SendMessage(h, TBM_SETPOS, 1, 0);
    DialogPump();
    TheRecorder().Clear();
    // The thumb at position 0 sits at the channel's start (8 px in); drag it to the middle and back a bit.
    POINT pt{8, 14};
    ClientToScreen(h, &pt);
    ScreenToClient(m_hDlg, &pt);
    SimulateMouseButton(m_hDlg, pt.x, pt.y, MK_LBUTTON, true);
    SimulateMouseMove(m_hDlg, pt.x + 107, pt.y);
    SimulateMouseMove(m_hDlg, pt.x + 400, pt.y); // far outside: the end
    SimulateMouseButton(m_hDlg, pt.x + 400, pt.y, MK_LBUTTON, false);
    DialogPump();
    const auto v = Scrolls();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].first, TB_THUMBTRACK);
    EXPECT_EQ(v[0].second, 50);
    EXPECT_EQ(v[1], (std::pair<int, int>{TB_THUMBTRACK, 100}));
    EXPECT_EQ(v[2], (std::pair<int, int>{TB_THUMBPOSITION, 100}));
    EXPECT_EQ(v[3], (std::pair<int, int>{TB_ENDTRACK, 0}));
    TheRecorder().Clear();
    Click(h, 20, 14); // on the channel left of the thumb
    EXPECT_EQ(SendMessage(h, TBM_GETPOS, 0, 0), 90);
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<int, int>>{{TB_PAGEUP, 0}, {TB_ENDTRACK, 0}}));
}

// The settings dialog's shape: list, box, slider, three buttons, labels between them.
class DialogKeys : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        Make(WC_STATICW, u"Language", 0, 16, 20, 126, 22, -1);
        m_hList = Combo(100, 16, {u"English", u"B"}, 0);
        m_hBox = Make(WC_BUTTONW, u"Windowed", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 84, 290, 24, 102);
        m_hOff = Make(WC_BUTTONW, u"Off", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 150, 100, 290, 24, 103);
        m_hSlider = Make(TRACKBAR_CLASSW, u"", TBS_NOTICKS | WS_TABSTOP, 150, 152, 230, 28, 104);
        m_hGraphics = Make(WC_BUTTONW, u"Graphics...", WS_TABSTOP, 16, 402, 130, 32, 116);
        m_hSave = Make(WC_BUTTONW, u"Save", BS_DEFPUSHBUTTON | WS_TABSTOP, 244, 402, 100, 32, 114);
        m_hCancel = Make(WC_BUTTONW, u"Cancel", WS_TABSTOP, 354, 402, 100, 32, 115);
        DialogPump();
        TheRecorder().Clear();
    }
    HWND m_hList = nullptr, m_hBox = nullptr, m_hOff = nullptr, m_hSlider = nullptr, m_hGraphics = nullptr,
         m_hSave = nullptr, m_hCancel = nullptr;
};

TEST_F(DialogKeys, TabWalksTheTabStopsAndWraps) {
    std::vector<HWND> vForward;
    for (int i = 0; i < 7; ++i) {
        Key(VK_TAB);
        vForward.push_back(GetFocus());
    }
    // The disabled box and the label are skipped; after the last stop comes the first again.
    EXPECT_EQ(vForward, (std::vector<HWND>{m_hList, m_hBox, m_hSlider, m_hGraphics, m_hSave, m_hCancel, m_hList}));
    SetKeyDown(VK_SHIFT, true);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), m_hCancel);
    SetKeyDown(VK_SHIFT, false);
    // The Tab's character is swallowed: no control sees it.
    EXPECT_TRUE(TheRecorder().Of(WM_CHAR).empty());
}

TEST_F(DialogKeys, ArrowsMoveBetweenButtonsButBelongToListsAndSliders) {
    SetFocus(m_hBox);
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), m_hSlider);
    Key(VK_RIGHT); // the slider keeps its arrows
    EXPECT_EQ(GetFocus(), m_hSlider);
    EXPECT_EQ(SendMessage(m_hSlider, TBM_GETPOS, 0, 0), 1);
    SetFocus(m_hSave);
    Key(VK_LEFT);
    EXPECT_EQ(GetFocus(), m_hGraphics);
}

TEST_F(DialogKeys, EscapeIsCancelAndEnterTheDefaultButton) {
    SetFocus(m_hBox);
    Key(VK_ESCAPE);
    Key(VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}, {114, BN_CLICKED}}));
    // On another push button Enter presses that one.
    TheRecorder().Clear();
    SetFocus(m_hGraphics);
    Key(VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{116, BN_CLICKED}}));
    // A disabled default button is not pressed.
    TheRecorder().Clear();
    SetFocus(m_hBox);
    EnableWindow(m_hSave, false);
    Key(VK_RETURN);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(TheRecorder().Of(WM_CHAR).empty());
}

TEST_F(DialogKeys, SpaceTogglesTheFocusedBox) {
    SetFocus(m_hBox);
    Key(VK_SPACE);
    EXPECT_EQ(SendMessage(m_hBox, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{102, BN_CLICKED}}));
}

TEST_F(DialogKeys, MessagesOfOtherWindowsAreNotTaken) {
    HWND hOther = Top(0, 0, 50, 50);
    MSG msg{hOther, WM_KEYDOWN, static_cast<WPARAM>(VK_ESCAPE), 0, 0};
    EXPECT_FALSE(IsDialogMessageW(m_hDlg, &msg));
    MSG mine{m_hSave, WM_APP, 0, 0, 0};
    EXPECT_TRUE(IsDialogMessageW(m_hDlg, &mine));
    EXPECT_EQ(GetNextDlgTabItem(hOther, nullptr, false), nullptr);
}

// A dialog that ends when its window is destroyed, as the launcher's dialogs do.
struct ModalDialog {
    HWND hWnd = nullptr;
    bool bDone = false;
};

TEST_F(Controls, ModalLoopRunsOtherWindowsAndEndsWithItsWindow) {
    HWND hLauncher = Top(0, 0, 200, 100);
    ModalDialog dialog;
    dialog.hWnd = m_hDlg;
    TheRecorder().mOnMessage[m_hDlg] = [&dialog](HWND, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg == WM_DESTROY) {
            dialog.bDone = true;
        }
    };
    int nLauncherTicks = 0;
    TheRecorder().mOnMessage[hLauncher] = [&nLauncherTicks, &dialog](HWND h, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg == WM_TIMER && ++nLauncherTicks == 3) {
            KillTimer(h, 1);
            DestroyWindow(dialog.hWnd);
        }
    };
    SetTimer(hLauncher, 1, 1);
    PostMessage(hLauncher, WM_APP + 3, 2, 1);
    EnableWindow(hLauncher, false);
    EXPECT_TRUE(RunModalLoop(m_hDlg, &dialog.bDone));
    EnableWindow(hLauncher, true);
    EXPECT_EQ(nLauncherTicks, 3);
    EXPECT_EQ(TheRecorder().Of(WM_APP + 3).size(), 1u);
    EXPECT_FALSE(IsWindow(m_hDlg));
}

// WM_QUIT ends every loop: the inner one posts it again, so the outer one and the program end too.
TEST_F(Controls, NestedModalLoopsEndOnQuitAndPassItOn) {
    HWND hInner = Top(100, 100, 200, 100, m_hDlg);
    bool bOuterDone = false;
    bool bInnerDone = false;
    bool bInnerResult = true;
    bool bOuterResult = true;
    TheRecorder().mOnMessage[m_hDlg] = [&](HWND, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg == WM_APP + 9) {
            bInnerResult = RunModalLoop(hInner, &bInnerDone);
        }
    };
    TheRecorder().mOnMessage[hInner] = [](HWND, uint32_t uMsg, WPARAM, LPARAM) {
        if (uMsg == WM_APP + 10) {
            PostQuitMessage(3);
        }
    };
    PostMessage(m_hDlg, WM_APP + 9, 0, 0);
    PostMessage(hInner, WM_APP + 10, 0, 0);
    bOuterResult = RunModalLoop(m_hDlg, &bOuterDone);
    EXPECT_FALSE(bInnerResult);
    EXPECT_FALSE(bOuterResult);
    // The quit is still there for the program's own loop, with its exit code.
    MSG msg{};
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 3u);
}

} // namespace
