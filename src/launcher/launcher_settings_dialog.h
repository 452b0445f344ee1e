// The launcher's two modal dialogs: the settings dialog (eleven entries of the user settings file) and
// the graphics dialog it opens (fourteen more). Each returns whether something was saved.
#pragma once
#include "platform/text/text_surface.h"
#include "platform/win/window_ex.h"

// True when Save succeeded here or in the graphics dialog opened from here.
bool ShowLauncherSettingsDialog(plat::HWND hOwner);
// Called by the settings dialog with itself as owner and its font (used, not deleted).
bool ShowLauncherGraphicsDialog(plat::HWND hOwner, plat::HFONT hFont);

// The dialog open on top: the graphics dialog, else the settings dialog, else null.
// test seam: tests look at what it holds
plat::HWND GetOpenLauncherDialog();
plat::HWND GetOpenGraphicsDialog();

plat::LRESULT LauncherSettingsDialogProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
plat::LRESULT LauncherGraphicsDialogProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
bool SaveLauncherSettings(plat::HWND hDialog);
bool SaveLauncherGraphicsSettings(plat::HWND hDialog);
void UpdateSettingsSliderLabel(plat::HWND hDialog, int nSliderId, int nLabelId);
void UpdateGraphicsSliderLabel(plat::HWND hDialog, int nSliderId, int nLabelId, bool bSigned);
void ApplyGraphicsPreset(plat::HWND hDialog, int nPreset);

// Control ids of the settings dialog.
enum LauncherSettingsControl : int {
    kSetLanguage = 100,
    kSetResolution = 101,
    kSetWindow = 102,
    kSetInterface = 103,
    kSetMusic = 104,
    kSetSound = 105,
    kSetBrightness = 106,
    kSetQuality = 107,
    kSetFontSize = 108,
    kSetFont = 109,
    kSetBold = 110,
    kSetMusicLabel = 111,
    kSetSoundLabel = 112,
    kSetBrightnessLabel = 113,
    kSetSave = 114,
    kSetCancel = 115,
    kSetGraphics = 116,
};

// Control ids of the graphics dialog.
enum LauncherGraphicsControl : int {
    kGfxPreset = 300,
    kGfxAntialias = 301,
    kGfxFxaa = 302,
    kGfxAnisotropic = 303,
    kGfxBloom = 304,
    kGfxTerrain = 305,
    kGfxSharpen = 306,
    kGfxPostBrightness = 307,
    kGfxContrast = 308,
    kGfxSaturation = 309,
    kGfxHiDPI = 310,
    kGfxSharpenLabel = 311,
    kGfxPostBrightnessLabel = 312,
    kGfxContrastLabel = 313,
    kGfxSaturationLabel = 314,
    kGfxSave = 315,
    kGfxCancel = 316,
    kGfxBackgroundFps = 317,
    kGfxMaxFps = 318,
    kGfxWingMotion = 319,
    kGfxMobLevel = 320,
};
