// The launcher's settings dialog: eleven rows built in code, a modal loop on the thread's one queue,
// and Save through the user settings writer.
#include "launcher/launcher_settings_dialog.h"

#include "launcher/launcher_dialog_rows.h"
#include "launcher/launcher_dialog_values.h"
#include "launcher/launcher_texts.h"

#include "packs/language.h"
#include "packs/settings.h"
#include "platform/base/utf16.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"

namespace {

// Shows the modal settings dialog, from which the graphics dialog can be opened as a second modal
// level. ShowLauncherSettingsDialog creates the window and font, publishes its local state through
// g_pSettingsDialog, fills the rows and runs the loop until LauncherSettingsDialogProc sees
// WM_DESTROY. Edited values live only in the controls until SaveLauncherSettings reads them. The
// result tells the caller whether either dialog saved something.
constexpr const char16_t* kSettingsClass = u"QELLauncherSettings";
constexpr int kProgramIcon = 107;
constexpr int kClientWidth = 470;
constexpr int kClientHeight = 458;

// bGraphicsSaved is kept apart from bSaved because the graphics dialog writes its settings at
// once, whatever happens to this dialog later. The font belongs to ShowLauncherSettingsDialog and
// is only lent to the graphics dialog.
struct LauncherSettingsDialogState {
    bool bDone = false;
    bool bSaved = false;
    bool bGraphicsSaved = false;
    plat::HFONT hFont = nullptr;
    plat::HWND hDialog = nullptr;
};

// Valid only while ShowLauncherSettingsDialog runs. Messages that arrive during window creation
// find it null, as it is set afterwards.
LauncherSettingsDialogState* g_pSettingsDialog = nullptr;
bool g_bSettingsClassRegistered = false;

void BuildSettingsRows(plat::HWND hDialog, plat::HFONT hFont, const SettingsDialogValues& v) {
    DialogRowBuilder row;
    row.hDialog = hDialog;
    row.hFont = hFont;
    // Adds just the label on the current row; moving down is done by each row.nY step below. A
    // negative id would leave the row without a label.
    auto next = [&](int nLabel) {
        if (nLabel >= 0) {
            row.AddDialogLabel(nLabel);
        }
    };
    next(11);
    // As in every list here, the selected position is what SaveLauncherSettings reads, so the
    // order of the entries is part of the meaning of the saved value.
    row.AddDialogCombo(kSetLanguage, {u"English", u"繁體中文", u"简体中文"}, v.nLanguage);
    row.nY += kDialogRowStep;
    next(12);
    row.AddDialogCombo(kSetResolution, {u"1920 × 1080", u"1366 × 768", u"1280 × 720", u"1024 × 768", u"800 × 600"},
                       v.nResolution);
    row.nY += kDialogRowStep;
    next(13);
    row.AddDialogCheckBox(kSetWindow, 32, v.bWindowed);
    row.nY += kDialogRowStep;
    next(14);
    row.AddDialogCombo(kSetInterface, {GetLauncherText(15), GetLauncherText(16)}, v.nInterface);
    row.nY += kDialogRowStep;
    const struct {
        int nLabel;
        int nSlider;
        int nValueLabel;
        int nValue;
    } kSliders[] = {{17, kSetMusic, kSetMusicLabel, v.nMusic},
                    {18, kSetSound, kSetSoundLabel, v.nSound},
                    {19, kSetBrightness, kSetBrightnessLabel, v.nBrightness}};
    for (const auto& slider : kSliders) {
        next(slider.nLabel);
        row.AddDialogSlider(slider.nSlider, slider.nValueLabel, slider.nValue);
        // The slider has to exist with its value already set, since the label is written from its
        // current position.
        UpdateSettingsSliderLabel(hDialog, slider.nSlider, slider.nValueLabel);
        row.nY += kDialogRowStep;
    }
    next(20);
    row.AddDialogCombo(kSetQuality, {GetLauncherText(21), GetLauncherText(22), GetLauncherText(23)}, v.nQuality);
    row.nY += kDialogRowStep;
    next(24);
    row.AddDialogCombo(kSetFontSize, {GetLauncherText(26), u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"20"},
                       v.nFontSize);
    row.nY += kDialogRowStep;
    next(25);
    row.AddDialogCombo(
        kSetFont,
        {GetLauncherText(26), u"Microsoft JhengHei", u"Microsoft YaHei", u"PMingLiU", u"SimSun", u"Tahoma", u"Arial"},
        v.nFont);
    row.nY += kDialogRowStep;
    row.AddDialogCheckBox(kSetBold, 27, v.bBold);
    // Measured from the check box row, which is not followed by a step. The rightmost button ends
    // at 354 + 100 = 454, leaving 16 of the 470 wide client area, the same margin as on the left.
    const int nButtonsY = row.nY + 46;
    row.CreateDialogChild(plat::WC_BUTTONW, GetLauncherText(kLT_GraphicsButton), plat::BS_PUSHBUTTON | plat::WS_TABSTOP,
                          16, nButtonsY, 130, 32, kSetGraphics);
    row.CreateDialogChild(plat::WC_BUTTONW, GetLauncherText(28), plat::BS_DEFPUSHBUTTON | plat::WS_TABSTOP, 244,
                          nButtonsY, 100, 32, kSetSave);
    row.CreateDialogChild(plat::WC_BUTTONW, GetLauncherText(29), plat::BS_PUSHBUTTON | plat::WS_TABSTOP, 354, nButtonsY,
                          100, 32, kSetCancel);
}

void ShowCannotSave(plat::HWND hDialog, int nCaptionId) {
    plat::MessageBoxA(hDialog, plat::Utf16ToUtf8Lenient(GetLauncherText(kLT_CannotSave)).c_str(),
                      plat::Utf16ToUtf8Lenient(GetLauncherText(nCaptionId)).c_str(),
                      plat::kMB_OK | plat::kMB_ICONWARNING);
}

} // namespace

// The graphics dialog is asked first: while it is open it is the one taking input, and the
// settings dialog is its disabled owner. Null means that neither is open.
plat::HWND GetOpenLauncherDialog() {
    if (plat::HWND hGraphics = GetOpenGraphicsDialog()) {
        return hGraphics;
    }
    return g_pSettingsDialog != nullptr && plat::IsWindow(g_pSettingsDialog->hDialog) ? g_pSettingsDialog->hDialog
                                                                                      : nullptr;
}

// Passes the slider's id along with its position, so SettingsSliderLabel can word the text
// differently for each slider.
void UpdateSettingsSliderLabel(plat::HWND hDialog, int nSliderId, int nLabelId) {
    plat::SetDlgItemTextW(hDialog, nLabelId,
                          SettingsSliderLabel(nSliderId, GetDialogSliderPos(hDialog, nSliderId)).c_str());
}

// Reads all eleven rows from the live controls and returns whether the entries were written. It
// has to be called before the window is destroyed.
bool SaveLauncherSettings(plat::HWND hDialog) {
    SettingsDialogValues v;
    v.nLanguage = GetDialogComboSel(hDialog, kSetLanguage);
    v.nResolution = GetDialogComboSel(hDialog, kSetResolution);
    v.bWindowed = IsDialogBoxTicked(hDialog, kSetWindow);
    v.nInterface = GetDialogComboSel(hDialog, kSetInterface);
    v.nMusic = GetDialogSliderPos(hDialog, kSetMusic);
    v.nSound = GetDialogSliderPos(hDialog, kSetSound);
    v.nBrightness = GetDialogSliderPos(hDialog, kSetBrightness);
    v.nQuality = GetDialogComboSel(hDialog, kSetQuality);
    v.nFontSize = GetDialogComboSel(hDialog, kSetFontSize);
    v.nFont = GetDialogComboSel(hDialog, kSetFont);
    v.bBold = IsDialogBoxTicked(hDialog, kSetBold);
    return WriteLauncherEntries(BuildSettingsDialogEntries(v));
}

plat::LRESULT LauncherSettingsDialogProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
    LauncherSettingsDialogState* pState = g_pSettingsDialog;
    switch (uMsg) {
    case plat::WM_COMMAND:
        switch (plat::LOWORD(wParam)) {
        case kSetSave:
            if (!SaveLauncherSettings(hWnd)) {
                // The window is left open, so a failed write loses none of the choices.
                ShowCannotSave(hWnd, kLT_SettingsTitle);
            } else {
                if (pState != nullptr) {
                    pState->bSaved = true;
                }
                plat::DestroyWindow(hWnd);
            }
            return 0;
        case kSetCancel:
        case plat::IDCANCEL:
            plat::DestroyWindow(hWnd);
            return 0;
        case kSetGraphics:
            // Blocks in a nested modal loop until the graphics dialog closes. pState stays valid
            // meanwhile, because ShowLauncherSettingsDialog cannot return before this call does.
            // With a null font the graphics rows are built without one.
            if (ShowLauncherGraphicsDialog(hWnd, pState != nullptr ? pState->hFont : nullptr) && pState != nullptr) {
                pState->bGraphicsSaved = true;
            }
            return 0;
        default:
            return 0;
        }
    case plat::WM_HSCROLL: {
        const int nId = plat::GetDlgCtrlID(reinterpret_cast<plat::HWND>(lParam));
        // Relies on the ids from kSetMusic to kSetBrightness being consecutive and on the value
        // labels following in the same order. The slider one above kSetMusic gets the label one
        // above kSetMusicLabel; a new id in between would break the pairing.
        if (nId >= kSetMusic && nId <= kSetBrightness) {
            UpdateSettingsSliderLabel(hWnd, nId, nId - kSetMusic + kSetMusicLabel);
        }
        return 0;
    }
    case plat::WM_CLOSE:
        plat::DestroyWindow(hWnd);
        return 0;
    case plat::WM_DESTROY:
        if (pState != nullptr) {
            // Ends the modal loop however the window was closed, whether by Save, Cancel or the
            // title bar.
            pState->bDone = true;
        }
        return 0;
    default:
        return plat::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

bool ShowLauncherSettingsDialog(plat::HWND hOwner) {
    // The trackbar class comes with ICC_BAR_CLASSES and must be registered before
    // BuildSettingsRows creates the sliders.
    plat::INITCOMMONCONTROLSEX init{sizeof(plat::INITCOMMONCONTROLSEX),
                                    plat::ICC_STANDARD_CLASSES | plat::ICC_BAR_CLASSES};
    plat::InitCommonControlsEx(&init);
    plat::HWND hDialog = CreateLauncherDialogWindow(kSettingsClass, LauncherSettingsDialogProc, &g_bSettingsClassRegistered,
                                                    GetLauncherText(kLT_SettingsTitle), kClientWidth, kClientHeight,
                                                    hOwner, kProgramIcon);
    if (hDialog == nullptr) {
        return false;
    }
    LauncherSettingsDialogState state;
    state.hDialog = hDialog;
    g_pSettingsDialog = &state;
    // Created before the rows, which are given the font as they are built. The negative height
    // asks for characters 15 pixels high, without the internal leading.
    state.hFont =
        plat::CreateFontW(-15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, plat::CLEARTYPE_QUALITY, 0, GetLauncherFontFace());
    DisplayRecord config;
    ReadConfigBin(config);
    BuildSettingsRows(hDialog, state.hFont, ReadSettingsDialogValues(GetSettings(), config, g_nSelectedLanguage));

    if (hOwner != nullptr) {
        plat::EnableWindow(hOwner, false);
    }
    plat::ShowWindow(hDialog, plat::SW_SHOW);
    plat::RunModalLoop(hDialog, &state.bDone);
    if (plat::IsWindow(hDialog)) {
        // The loop ended on a quit: the dialog goes with it.
        plat::DestroyWindow(hDialog);
    }
    if (hOwner != nullptr) {
        plat::EnableWindow(hOwner, true);
        plat::SetForegroundWindow(hOwner);
    }
    // Deleted only now because the controls of both dialogs draw with it, and giving a font to a
    // control does not hand over ownership.
    if (state.hFont != nullptr) {
        plat::DeleteObject(state.hFont);
    }
    g_pSettingsDialog = nullptr;
    // True as well when the graphics settings were saved and this dialog was then cancelled, since
    // those are already written.
    return state.bSaved || state.bGraphicsSaved;
}
