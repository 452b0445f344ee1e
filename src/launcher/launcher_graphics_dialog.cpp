// The launcher's graphics dialog over the settings dialog: fifteen rows, the presets that set the first
// six at once, and Save of fourteen keys each with its comment line.
#include "launcher/launcher_dialog_rows.h"
#include "launcher/launcher_dialog_values.h"
#include "launcher/launcher_settings_dialog.h"
#include "launcher/launcher_texts.h"

#include "packs/settings.h"
#include "platform/base/utf16.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"

namespace {

// Shows the modal graphics dialog, fills it from the current settings and writes the choices back
// on Save. ShowLauncherGraphicsDialog creates the window, publishes a state on its own stack
// through g_pGraphicsDialog, builds the rows and then blocks in the modal loop. Meanwhile
// LauncherGraphicsDialogProc keeps the preset list and the six controls it governs in step, saves
// through SaveLauncherGraphicsSettings and raises bDone when the window is destroyed. The controls
// themselves hold the edited values, so Save has to read them before the window goes.
constexpr const char16_t* kGraphicsClass = u"QELLauncherGraphics";
constexpr int kProgramIcon = 107;
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 634;

struct LauncherGraphicsDialogState {
    bool bDone = false;
    bool bSaved = false;
    plat::HWND hDialog = nullptr;
};

// Points at the local state of the running ShowLauncherGraphicsDialog and is null otherwise. It is
// set only after the window exists, so the window procedure gets null for messages sent during
// creation and has to test for it.
LauncherGraphicsDialogState* g_pGraphicsDialog = nullptr;
bool g_bGraphicsClassRegistered = false;

// Ties a slider to the label that shows its value; bSigned is passed on to GraphicsSliderLabel to
// choose how the number is written.
struct SliderRow {
    int nSlider;
    int nLabel;
    bool bSigned;
};
// The order must match anValues and anLabels in BuildGraphicsRows, which are read with the same
// index. WM_HSCROLL searches this table as well, so a slider left out of it would move without its
// label changing.
constexpr SliderRow kSliderRows[] = {{kGfxSharpen, kGfxSharpenLabel, false},
                                     {kGfxPostBrightness, kGfxPostBrightnessLabel, true},
                                     {kGfxContrast, kGfxContrastLabel, true},
                                     {kGfxSaturation, kGfxSaturationLabel, true}};

void BuildGraphicsRows(plat::HWND hDialog, plat::HFONT hFont, const GraphicsDialogValues& v) {
    DialogRowBuilder row;
    row.hDialog = hDialog;
    row.hFont = hFont;
    row.nControlX = 190;
    const std::u16string strOff = GetLauncherText(kLT_Off);
    auto step = [&] { row.nY += kDialogRowStep; };
    row.AddDialogLabel(37);
    // Entry 0 is the custom choice that SetPresetToCustom selects. As in the other lists here, the
    // position in the list is the value stored in GraphicsDialogValues, so reordering entries
    // changes what Save records.
    row.AddDialogCombo(kGfxPreset, {GetLauncherText(38), GetLauncherText(21), GetLauncherText(22), GetLauncherText(23)},
                       v.nPreset);
    step();
    row.AddDialogLabel(39);
    row.AddDialogCombo(kGfxAntialias, {strOff, u"2x", u"4x", u"8x"}, v.nAntialias);
    step();
    row.AddDialogLabel(40);
    row.AddDialogCheckBox(kGfxFxaa, 52, v.bFxaa);
    step();
    row.AddDialogLabel(41);
    row.AddDialogCombo(kGfxAnisotropic, {strOff, u"2x", u"4x", u"8x", u"16x"}, v.nAnisotropic);
    step();
    row.AddDialogLabel(42);
    row.AddDialogCombo(kGfxBloom, {strOff, GetLauncherText(43), GetLauncherText(44)}, v.nBloom);
    step();
    row.AddDialogLabel(45);
    row.AddDialogCombo(kGfxTerrain, {strOff, GetLauncherText(43), GetLauncherText(44)}, v.nTerrainDetail);
    step();
    const int anValues[] = {v.nSharpen, v.nPostBrightness, v.nContrast, v.nSaturation};
    const int anLabels[] = {46, 47, 48, 49};
    for (int i = 0; i < 4; ++i) {
        row.AddDialogLabel(anLabels[i]);
        row.AddDialogSlider(kSliderRows[i].nSlider, kSliderRows[i].nLabel, anValues[i]);
        // Comes after AddDialogSlider because the label text is taken from the position of the
        // slider just created.
        UpdateGraphicsSliderLabel(hDialog, kSliderRows[i].nSlider, kSliderRows[i].nLabel, kSliderRows[i].bSigned);
        step();
    }
    row.AddDialogLabel(50);
    row.AddDialogCheckBox(kGfxHiDPI, 52, v.bHiDPI);
    step();
    row.AddDialogLabel(53);
    row.AddDialogCombo(kGfxBackgroundFps, {u"20", u"30", u"60"}, v.nBackgroundFps);
    step();
    row.AddDialogLabel(54);
    row.AddDialogCombo(kGfxMaxFps, {GetLauncherText(55), u"30", u"60", u"120", u"144"}, v.nMaxFps);
    step();
    row.AddDialogLabel(56);
    row.AddDialogCheckBox(kGfxWingMotion, 52, v.bWingMotion);
    step();
    row.AddDialogLabel(57);
    row.AddDialogCombo(kGfxMobLevel, {strOff, GetLauncherText(58), GetLauncherText(59)}, v.nMobLevel);
    // No step follows the last row, so this is still that row's top. The hint starts 38 below it
    // and is 40 high, ending at 78; the buttons start at the row step plus 52.
    const int nLastRowY = row.nY;
    row.CreateDialogChild(plat::WC_STATICW, GetLauncherText(51), 0, 16, nLastRowY + 38, 468, 40, -1);
    const int nButtonsY = nLastRowY + kDialogRowStep + 52;
    row.CreateDialogChild(plat::WC_BUTTONW, GetLauncherText(28), plat::BS_DEFPUSHBUTTON | plat::WS_TABSTOP, 274,
                          nButtonsY, 100, 32, kGfxSave);
    // The right edge is 384 + 100 = 484, the same as the hint's 16 + 468, which leaves a margin of
    // 16 in the 500 wide client area.
    row.CreateDialogChild(plat::WC_BUTTONW, GetLauncherText(29), plat::BS_PUSHBUTTON | plat::WS_TABSTOP, 384, nButtonsY,
                          100, 32, kGfxCancel);
}

void SetPresetToCustom(plat::HWND hDialog) {
    plat::SendDlgItemMessageW(hDialog, kGfxPreset, plat::CB_SETCURSEL, 0, 0);
}

} // namespace

// The IsWindow test covers the time between the window's destruction and the moment
// ShowLauncherGraphicsDialog clears the pointer. GetOpenLauncherDialog relies on null here to fall
// back to the settings dialog.
plat::HWND GetOpenGraphicsDialog() {
    return g_pGraphicsDialog != nullptr && plat::IsWindow(g_pGraphicsDialog->hDialog) ? g_pGraphicsDialog->hDialog
                                                                                      : nullptr;
}

void UpdateGraphicsSliderLabel(plat::HWND hDialog, int nSliderId, int nLabelId, bool bSigned) {
    plat::SetDlgItemTextW(hDialog, nLabelId,
                          GraphicsSliderLabel(GetDialogSliderPos(hDialog, nSliderId), bSigned).c_str());
}

// Copies a preset into the six controls it governs, without saving anything. A choice for which
// FindGraphicsPreset returns null leaves them all as they are.
void ApplyGraphicsPreset(plat::HWND hDialog, int nPreset) {
    const GraphicsPreset* pPreset = FindGraphicsPreset(nPreset);
    if (pPreset == nullptr) {
        return;
    }
    // Set by message, these raise no notification, so the preset list keeps the chosen preset.
    plat::SendDlgItemMessageW(hDialog, kGfxAntialias, plat::CB_SETCURSEL,
                              static_cast<plat::WPARAM>(pPreset->nAntialias), 0);
    plat::SendDlgItemMessageW(hDialog, kGfxFxaa, plat::BM_SETCHECK,
                              pPreset->bFxaa ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    plat::SendDlgItemMessageW(hDialog, kGfxAnisotropic, plat::CB_SETCURSEL,
                              static_cast<plat::WPARAM>(pPreset->nAnisotropic), 0);
    plat::SendDlgItemMessageW(hDialog, kGfxBloom, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(pPreset->nBloom), 0);
    plat::SendDlgItemMessageW(hDialog, kGfxTerrain, plat::CB_SETCURSEL,
                              static_cast<plat::WPARAM>(pPreset->nTerrainDetail), 0);
    plat::SendDlgItemMessageW(hDialog, kGfxSharpen, plat::TBM_SETPOS, 1, pPreset->nSharpen);
    // Setting a trackbar by TBM_SETPOS sends no WM_HSCROLL, so the label has to be refreshed here.
    UpdateGraphicsSliderLabel(hDialog, kGfxSharpen, kGfxSharpenLabel, false);
}

// Gathers all fifteen rows from the live controls and returns whether the entries could be
// written. Nothing is cached between edits, so hDialog must still have its children.
bool SaveLauncherGraphicsSettings(plat::HWND hDialog) {
    GraphicsDialogValues v;
    v.nPreset = GetDialogComboSel(hDialog, kGfxPreset);
    v.nAntialias = GetDialogComboSel(hDialog, kGfxAntialias);
    v.bFxaa = IsDialogBoxTicked(hDialog, kGfxFxaa);
    v.nAnisotropic = GetDialogComboSel(hDialog, kGfxAnisotropic);
    v.nBloom = GetDialogComboSel(hDialog, kGfxBloom);
    v.nTerrainDetail = GetDialogComboSel(hDialog, kGfxTerrain);
    v.nSharpen = GetDialogSliderPos(hDialog, kGfxSharpen);
    v.nPostBrightness = GetDialogSliderPos(hDialog, kGfxPostBrightness);
    v.nContrast = GetDialogSliderPos(hDialog, kGfxContrast);
    v.nSaturation = GetDialogSliderPos(hDialog, kGfxSaturation);
    v.bHiDPI = IsDialogBoxTicked(hDialog, kGfxHiDPI);
    v.nBackgroundFps = GetDialogComboSel(hDialog, kGfxBackgroundFps);
    v.nMaxFps = GetDialogComboSel(hDialog, kGfxMaxFps);
    v.bWingMotion = IsDialogBoxTicked(hDialog, kGfxWingMotion);
    v.nMobLevel = GetDialogComboSel(hDialog, kGfxMobLevel);
    return WriteLauncherEntries(BuildGraphicsDialogEntries(v));
}

plat::LRESULT LauncherGraphicsDialogProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
    LauncherGraphicsDialogState* pState = g_pGraphicsDialog;
    switch (uMsg) {
    case plat::WM_COMMAND: {
        const int nId = plat::LOWORD(wParam);
        const uint16_t wCode = plat::HIWORD(wParam);
        if (nId == kGfxPreset && wCode == plat::CBN_SELCHANGE) {
            ApplyGraphicsPreset(hWnd, GetDialogComboSel(hWnd, kGfxPreset));
        } else if (((nId == kGfxAntialias || nId == kGfxAnisotropic || nId == kGfxBloom || nId == kGfxTerrain) &&
                    wCode == plat::CBN_SELCHANGE) ||
                   nId == kGfxFxaa) {
            // Changing a control that belongs to the preset by hand means the named preset no
            // longer describes the dialog. The lists are checked for a selection change, while the
            // check box is matched by its id alone.
            SetPresetToCustom(hWnd);
        } else if (nId == kGfxSave) {
            if (!SaveLauncherGraphicsSettings(hWnd)) {
                // The dialog stays open after a failed write, so the choices are kept and Save can
                // be tried again.
                plat::MessageBoxA(hWnd, plat::Utf16ToUtf8Lenient(GetLauncherText(kLT_CannotSave)).c_str(),
                                  plat::Utf16ToUtf8Lenient(GetLauncherText(kLT_GraphicsTitle)).c_str(),
                                  plat::kMB_OK | plat::kMB_ICONWARNING);
            } else {
                if (pState != nullptr) {
                    pState->bSaved = true;
                }
                // DestroyWindow sends WM_DESTROY before it returns, and that sets bDone and ends
                // the modal loop.
                plat::DestroyWindow(hWnd);
            }
        } else if (nId == kGfxCancel || nId == plat::IDCANCEL) {
            plat::DestroyWindow(hWnd);
        }
        return 0;
    }
    case plat::WM_HSCROLL: {
        // For a trackbar, lParam holds the control's window handle, from which the id is
        // recovered.
        const int nId = plat::GetDlgCtrlID(reinterpret_cast<plat::HWND>(lParam));
        for (const SliderRow& slider : kSliderRows) {
            if (slider.nSlider == nId) {
                UpdateGraphicsSliderLabel(hWnd, slider.nSlider, slider.nLabel, slider.bSigned);
            }
        }
        // Sharpening is the only slider a preset sets; brightness, contrast and saturation can
        // move without disturbing the preset choice.
        if (nId == kGfxSharpen) {
            SetPresetToCustom(hWnd);
        }
        return 0;
    }
    case plat::WM_CLOSE:
        plat::DestroyWindow(hWnd);
        return 0;
    case plat::WM_DESTROY:
        if (pState != nullptr) {
            pState->bDone = true;
        }
        return 0;
    default:
        return plat::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

// Returns true only after a successful Save. Cancel, closing and a window that could not be
// created all give false, so the caller cannot tell them apart.
bool ShowLauncherGraphicsDialog(plat::HWND hOwner, plat::HFONT hFont) {
    plat::HWND hDialog = CreateLauncherDialogWindow(kGraphicsClass, LauncherGraphicsDialogProc, &g_bGraphicsClassRegistered,
                                                    GetLauncherText(kLT_GraphicsTitle), kClientWidth, kClientHeight,
                                                    hOwner, kProgramIcon);
    if (hDialog == nullptr) {
        return false;
    }
    // May live on the stack because this function does not return before the modal loop has ended
    // and the window is gone.
    LauncherGraphicsDialogState state;
    state.hDialog = hDialog;
    g_pGraphicsDialog = &state;
    BuildGraphicsRows(hDialog, hFont, ReadGraphicsDialogValues(GetSettings()));
    if (hOwner != nullptr) {
        plat::EnableWindow(hOwner, false);
    }
    plat::ShowWindow(hDialog, plat::SW_SHOW);
    plat::RunModalLoop(hDialog, &state.bDone);
    // If the loop ended with the window still open, it is destroyed while g_pGraphicsDialog is
    // valid, so WM_DESTROY still finds its state.
    if (plat::IsWindow(hDialog)) {
        plat::DestroyWindow(hDialog);
    }
    if (hOwner != nullptr) {
        // The owner must accept input again before it is brought to the front; a disabled window
        // could not be used there.
        plat::EnableWindow(hOwner, true);
        plat::SetForegroundWindow(hOwner);
    }
    g_pGraphicsDialog = nullptr;
    return state.bSaved;
}
