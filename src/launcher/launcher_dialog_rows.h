// The row builders the launcher's two dialogs share: a label on the left and a drop-down list, a slider
// with its value label, or a check box on the right, one row every 34 pixels.
#pragma once
#include "platform/text/text_surface.h"
#include "platform/win/window_ex.h"

#include <initializer_list>
#include <string>

constexpr int kDialogRowStep = 34;

struct DialogRowBuilder {
    plat::HWND hDialog = nullptr;
    plat::HFONT hFont = nullptr;
    int nLabelX = 16;
    int nControlX = 150;
    int nControlWidth = 290;
    int nY = 16;

    // A child with WS_CHILD | WS_VISIBLE added and the dialog's font.
    plat::HWND CreateDialogChild(const char16_t* szClass, const char16_t* szCaption, uint32_t dwStyle, int nX, int nY,
                                 int nWidth, int nHeight, int nId) const;
    void AddDialogLabel(int nTextId) const;
    // Items are launcher text ids (as texts) or literal texts.
    plat::HWND AddDialogCombo(int nId, std::initializer_list<std::u16string> items, int nSelection) const;
    // Range 0..100, page 10, the value kept in range; the value label's text is the caller's to fill.
    plat::HWND AddDialogSlider(int nId, int nLabelId, int nValue) const;
    plat::HWND AddDialogCheckBox(int nId, int nCaptionTextId, bool bTicked) const;
};

// The position of a slider, list or box of the dialog.
int GetDialogSliderPos(plat::HWND hDialog, int nId);
int GetDialogComboSel(plat::HWND hDialog, int nId);
bool IsDialogBoxTicked(plat::HWND hDialog, int nId);
// The window position that centres a window of that client size on the owner's window rectangle.
plat::POINT CentreOnOwner(plat::HWND hOwner, int nWidth, int nHeight);
// Registers the dialog's window class once (*pbRegistered remembers it) and creates the dialog window
// with that client size, centred on its owner; null when the window cannot be made.
plat::HWND CreateLauncherDialogWindow(plat::LPCWSTR szClass, plat::WNDPROC pfnProc, bool* pbRegistered,
                                      plat::LPCWSTR szTitle, int nClientWidth, int nClientHeight,
                                      plat::HWND hOwner, int nIcon);
