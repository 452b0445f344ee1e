// Dialog controls drawn with the 2D layer inside their dialog's surface, shaped as the Win32 ones:
// "STATIC" texts (word-wrapped), "BUTTON" push buttons (one the default) and auto check boxes,
// "COMBOBOX" drop-down lists (the list is a popup window below the box, above it when the work area
// has no room below) and "msctls_trackbar32" sliders. Their messages and notifications have Win32's
// numbers and meanings: setting a value by message (CB_SETCURSEL, BM_SETCHECK, TBM_SETPOS) raises no
// notification; the user's changes send WM_COMMAND (BN_CLICKED, CBN_SELCHANGE, ...) or WM_HSCROLL to
// the parent. Fonts come with WM_SETFONT (a text-layer font; its face is mapped like every face).
// The classes exist from the first InitCommonControlsEx or CreateWindowExW of one of them.
#pragma once
#include "platform/win/window_ex.h"

namespace plat {

constexpr const char16_t* WC_STATICW = u"STATIC";
constexpr const char16_t* WC_BUTTONW = u"BUTTON";
constexpr const char16_t* WC_COMBOBOXW = u"COMBOBOX";
constexpr const char16_t* TRACKBAR_CLASSW = u"msctls_trackbar32";
// The drop-down list's popup window class.
constexpr const char16_t* WC_COMBOLBOXW = u"ComboLBox";

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_BAR_CLASSES = 0x00000004;
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
constexpr DWORD ICC_STANDARD_CLASSES = 0x00004000;
// Registers the control classes (every class whatever the flags); false for a null record.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInit);

// Static control styles. The text wraps at word boundaries unless SS_LEFTNOWORDWRAP; SS_ENDELLIPSIS
// keeps one line shortened with "…".
constexpr uint32_t SS_LEFT = 0x00000000;
constexpr uint32_t SS_CENTER = 0x00000001;
constexpr uint32_t SS_RIGHT = 0x00000002;
constexpr uint32_t SS_LEFTNOWORDWRAP = 0x0000000C;
constexpr uint32_t SS_TYPEMASK = 0x0000001F;
constexpr uint32_t SS_NOPREFIX = 0x00000080;
constexpr uint32_t SS_NOTIFY = 0x00000100;
constexpr uint32_t SS_CENTERIMAGE = 0x00000200;
constexpr uint32_t SS_ENDELLIPSIS = 0x00004000;

// Button styles, messages, states and notifications.
constexpr uint32_t BS_PUSHBUTTON = 0x00000000;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x00000001;
constexpr uint32_t BS_CHECKBOX = 0x00000002;
constexpr uint32_t BS_AUTOCHECKBOX = 0x00000003;
constexpr uint32_t BS_TYPEMASK = 0x0000000F;
constexpr uint32_t BM_GETCHECK = 0x00F0;
constexpr uint32_t BM_SETCHECK = 0x00F1;
constexpr uint32_t BM_GETSTATE = 0x00F2;
constexpr uint32_t BM_SETSTATE = 0x00F3;
constexpr uint32_t BM_SETSTYLE = 0x00F4;
constexpr uint32_t BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0x0000;
constexpr WPARAM BST_CHECKED = 0x0001;
constexpr WPARAM BST_INDETERMINATE = 0x0002;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;
constexpr uint16_t BN_CLICKED = 0;
// Check boxes by dialog and id.
bool CheckDlgButton(HWND hDlg, int nId, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nId);

// Combo box styles, messages and notifications. Only the drop-down list (CBS_DROPDOWNLIST) is offered;
// the other kinds behave as one.
constexpr uint32_t CBS_SIMPLE = 0x0001;
constexpr uint32_t CBS_DROPDOWN = 0x0002;
constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
constexpr uint32_t CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr uint32_t CB_ADDSTRING = 0x0143;
constexpr uint32_t CB_DELETESTRING = 0x0144;
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;
constexpr uint32_t CB_GETLBTEXT = 0x0148;
constexpr uint32_t CB_GETLBTEXTLEN = 0x0149;
constexpr uint32_t CB_INSERTSTRING = 0x014A;
constexpr uint32_t CB_RESETCONTENT = 0x014B;
constexpr uint32_t CB_SETCURSEL = 0x014E;
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr uint32_t CB_GETITEMDATA = 0x0150;
constexpr uint32_t CB_SETITEMDATA = 0x0151;
constexpr uint32_t CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr uint32_t CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;
constexpr uint16_t CBN_SELCHANGE = 1;
constexpr uint16_t CBN_DBLCLK = 2;
constexpr uint16_t CBN_SETFOCUS = 3;
constexpr uint16_t CBN_KILLFOCUS = 4;
constexpr uint16_t CBN_DROPDOWN = 7;
constexpr uint16_t CBN_CLOSEUP = 8;
constexpr uint16_t CBN_SELENDOK = 9;
constexpr uint16_t CBN_SELENDCANCEL = 10;

// Trackbar styles, messages and WM_HSCROLL codes (low word of wParam; the high word is the position for
// TB_THUMBTRACK and TB_THUMBPOSITION; lParam is the trackbar). Horizontal trackbars only.
constexpr uint32_t TBS_AUTOTICKS = 0x0001;
constexpr uint32_t TBS_VERT = 0x0002;
constexpr uint32_t TBS_HORZ = 0x0000;
constexpr uint32_t TBS_BOTH = 0x0008;
constexpr uint32_t TBS_NOTICKS = 0x0010;
constexpr uint32_t TBM_GETPOS = WM_USER;
constexpr uint32_t TBM_GETRANGEMIN = WM_USER + 1;
constexpr uint32_t TBM_GETRANGEMAX = WM_USER + 2;
constexpr uint32_t TBM_SETPOS = WM_USER + 5;       // wParam: redraw; lParam: position (kept in range)
constexpr uint32_t TBM_SETRANGE = WM_USER + 6;     // wParam: redraw; lParam: MAKELPARAM(min, max)
constexpr uint32_t TBM_SETRANGEMIN = WM_USER + 7;  // wParam: redraw; lParam: min
constexpr uint32_t TBM_SETRANGEMAX = WM_USER + 8;  // wParam: redraw; lParam: max
constexpr uint32_t TBM_SETPAGESIZE = WM_USER + 21; // lParam: page size; returns the old one
constexpr uint32_t TBM_GETPAGESIZE = WM_USER + 22;
constexpr uint32_t TBM_SETLINESIZE = WM_USER + 23;
constexpr uint32_t TBM_GETLINESIZE = WM_USER + 24;
constexpr uint16_t TB_LINEUP = 0;
constexpr uint16_t TB_LINEDOWN = 1;
constexpr uint16_t TB_PAGEUP = 2;
constexpr uint16_t TB_PAGEDOWN = 3;
constexpr uint16_t TB_THUMBPOSITION = 4;
constexpr uint16_t TB_THUMBTRACK = 5;
constexpr uint16_t TB_TOP = 6;
constexpr uint16_t TB_BOTTOM = 7;
constexpr uint16_t TB_ENDTRACK = 8;

} // namespace plat
