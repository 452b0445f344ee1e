// Dialog keyboard rules and modal loops for windows of window_ex.h with control children.
//
// IsDialogMessageW takes every message for the dialog or one of its children (and dispatches it), after
// applying the keyboard rules:
// - Tab / Shift+Tab move the focus to the next / previous visible, enabled WS_TABSTOP child, wrapping
//   around (unless the focus control asks for tabs with WM_GETDLGCODE).
// - The arrow keys go to a control that asks for them (DLGC_WANTARROWS: lists, sliders); elsewhere they
//   move the focus like Tab (Right and Down forward, Left and Up back).
// - Space goes to the focus control (a button presses on the key's press and clicks on its release).
// - Escape sends WM_COMMAND (IDCANCEL, BN_CLICKED) to the dialog.
// - Enter clicks the focus push button; otherwise it sends WM_COMMAND for the dialog's default push
//   button (DM_GETDEFID, else the child with BS_DEFPUSHBUTTON), or IDOK when there is none.
// - A control that asks for every key (DLGC_WANTALLKEYS: an open drop-down list) gets them all.
// WM_CHAR of Tab, Enter and Escape is swallowed. Messages for other windows are not taken (false).
#pragma once
#include "platform/win/window_ex.h"

namespace plat {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// WM_GETDLGCODE's answers (Win32 values).
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The default push button's id: DM_GETDEFID answers MAKELRESULT(id, DC_HASDEFID) when it has one.
constexpr uint32_t DM_GETDEFID = WM_USER + 0;
constexpr uint32_t DM_SETDEFID = WM_USER + 1;
constexpr uint16_t DC_HASDEFID = 0x534B;

bool IsDialogMessageW(HWND hDlg, MSG* pMsg);

// The next (or previous) visible, enabled WS_TABSTOP child after hCtl (null: from the start), wrapping
// around; null when the dialog has none.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, bool bPrevious);

// A modal loop on the thread's one queue: takes messages until *pbDone is true (the dialog's
// WM_DESTROY sets it) or WM_QUIT arrives, which it posts again (with its exit code) so the loop
// around it ends too; messages that IsDialogMessageW does not take are dispatched. Other windows keep
// getting their messages, timers and paints meanwhile. Returns false when WM_QUIT ended it.
bool RunModalLoop(HWND hDlg, const bool* pbDone);

} // namespace plat
