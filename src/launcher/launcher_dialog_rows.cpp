// Dialog rows built in code, as the dialogs have no resource of their own.
#include "launcher/launcher_dialog_rows.h"

#include "launcher/launcher_texts.h"
#include "platform/win/controls.h"

#include <algorithm>

// Creates the child controls of a dialog at the builder's current row, reads them back by id, and
// makes the dialog window itself. The Add methods go through CreateDialogChild, which gives each
// control the shared font, so hDialog and hFont must be set before the first row. The methods are
// const and none moves nY: whoever fills the dialog advances it between rows, otherwise the
// controls land on top of each other. The reading functions need only the dialog handle and the id
// the control was created with.
plat::HWND DialogRowBuilder::CreateDialogChild(const char16_t* szClass, const char16_t* szCaption, uint32_t dwStyle,
                                               int nX, int nY, int nWidth, int nHeight, int nId) const {
    plat::HWND hChild =
        plat::CreateWindowExW(0, szClass, szCaption, dwStyle | plat::WS_CHILD | plat::WS_VISIBLE, nX, nY, nWidth,
                              nHeight, hDialog, plat::ControlIdAsMenu(nId), nullptr, nullptr);
    if (hChild != nullptr) {
        plat::SendMessageW(hChild, plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(hFont), 1);
    }
    return hChild;
}

// The text sits 4 pixels lower than the control beside it and ends 8 pixels before it: with the
// default columns its width is 150 - 16 - 8 = 126.
void DialogRowBuilder::AddDialogLabel(int nTextId) const {
    CreateDialogChild(plat::WC_STATICW, GetLauncherText(nTextId), 0, nLabelX, nY + 4, nControlX - nLabelX - 8, 22, -1);
}

// The height of 300 covers the opened list, not just the closed box. SendMessageW returns only
// after the list has handled the string, so passing c_str() of the items is enough. The order of
// the items fixes the position that GetDialogComboSel later reports.
plat::HWND DialogRowBuilder::AddDialogCombo(int nId, std::initializer_list<std::u16string> items,
                                            int nSelection) const {
    plat::HWND hCombo =
        CreateDialogChild(plat::WC_COMBOBOXW, u"", plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL | plat::WS_TABSTOP,
                          nControlX, nY, nControlWidth, 300, nId);
    if (hCombo != nullptr) {
        for (const std::u16string& strItem : items) {
            plat::SendMessageW(hCombo, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(strItem.c_str()));
        }
        plat::SendMessageW(hCombo, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(nSelection), 0);
    }
    return hCombo;
}

// With the defaults the slider is 290 - 60 = 230 wide and ends at x 380; its value label runs from
// 388 to 440. The label starts empty and has its own id, through which its text can be set.
plat::HWND DialogRowBuilder::AddDialogSlider(int nId, int nLabelId, int nValue) const {
    plat::HWND hSlider = CreateDialogChild(plat::TRACKBAR_CLASSW, u"", plat::TBS_NOTICKS | plat::WS_TABSTOP, nControlX,
                                           nY, nControlWidth - 60, 28, nId);
    if (hSlider != nullptr) {
        plat::SendMessageW(hSlider, plat::TBM_SETRANGE, 1, plat::MAKELPARAM(0, 100));
        plat::SendMessageW(hSlider, plat::TBM_SETPAGESIZE, 0, 10);
        plat::SendMessageW(hSlider, plat::TBM_SETPOS, 1, std::clamp(nValue, 0, 100));
    }
    CreateDialogChild(plat::WC_STATICW, u"", 0, nControlX + nControlWidth - 52, nY + 4, 52, 22, nLabelId);
    return hSlider;
}

// BS_AUTOCHECKBOX lets the box flip its own tick on a click, so no handler is needed for that.
plat::HWND DialogRowBuilder::AddDialogCheckBox(int nId, int nCaptionTextId, bool bTicked) const {
    plat::HWND hBox =
        CreateDialogChild(plat::WC_BUTTONW, GetLauncherText(nCaptionTextId), plat::BS_AUTOCHECKBOX | plat::WS_TABSTOP,
                          nControlX, nY, nControlWidth, 24, nId);
    if (hBox != nullptr) {
        plat::SendMessageW(hBox, plat::BM_SETCHECK, bTicked ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    }
    return hBox;
}

int GetDialogSliderPos(plat::HWND hDialog, int nId) {
    return static_cast<int>(plat::SendDlgItemMessageW(hDialog, nId, plat::TBM_GETPOS, 0, 0));
}

// With nothing selected the list answers CB_ERR, which is -1, so callers must be ready for a
// negative position.
int GetDialogComboSel(plat::HWND hDialog, int nId) {
    return static_cast<int>(plat::SendDlgItemMessageW(hDialog, nId, plat::CB_GETCURSEL, 0, 0));
}

bool IsDialogBoxTicked(plat::HWND hDialog, int nId) {
    return plat::SendDlgItemMessageW(hDialog, nId, plat::BM_GETCHECK, 0, 0) ==
           static_cast<plat::LRESULT>(plat::BST_CHECKED);
}

// For an owner from x 100 to 900 and a width of 400, the result is (800 - 400) / 2 + 100 = 300.
// With no owner, or when its rectangle cannot be read, both coordinates are CW_USEDEFAULT.
plat::POINT CentreOnOwner(plat::HWND hOwner, int nWidth, int nHeight) {
    plat::RECT rc{};
    if (hOwner == nullptr || !plat::GetWindowRect(hOwner, &rc)) {
        return plat::POINT{plat::CW_USEDEFAULT, plat::CW_USEDEFAULT};
    }
    return plat::POINT{(rc.right - rc.left - nWidth) / 2 + rc.left, (rc.bottom - rc.top - nHeight) / 2 + rc.top};
}

// The flag must outlive the call and belong to this one class name. It turns true only when the
// registration succeeds, so after a failure the next call tries again.
plat::HWND CreateLauncherDialogWindow(plat::LPCWSTR szClass, plat::WNDPROC pfnProc, bool* pbRegistered,
                                      plat::LPCWSTR szTitle, int nClientWidth, int nClientHeight,
                                      plat::HWND hOwner, int nIcon) {
    if (!*pbRegistered) {
        plat::WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = pfnProc;
        windowClass.hCursor = plat::LoadCursorW(nullptr, nullptr);
        windowClass.hbrBackground = plat::SysColorBrush(plat::COLOR_BTNFACE);
        windowClass.hIcon = plat::LoadIconW(nullptr, plat::MAKEINTRESOURCEW(nIcon));
        windowClass.lpszClassName = szClass;
        *pbRegistered = plat::RegisterClassExW(&windowClass) != 0;
    }
    plat::RECT rc{0, 0, nClientWidth, nClientHeight};
    // Grows the client size by the caption and frame. The styles must agree with those given to
    // CreateWindowExW below, or the client area would not come out at the requested size.
    plat::AdjustWindowRectEx(&rc, plat::WS_CAPTION | plat::WS_SYSMENU, false, plat::WS_EX_DLGMODALFRAME);
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    const plat::POINT pt = CentreOnOwner(hOwner, nWidth, nHeight);
    return plat::CreateWindowExW(plat::WS_EX_DLGMODALFRAME, szClass, szTitle,
                                 plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU, pt.x, pt.y, nWidth, nHeight,
                                 hOwner, nullptr, nullptr, nullptr);
}
