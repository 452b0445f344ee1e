// What the launcher's two settings dialogs show and save, apart from their windows: the control
// values read from the settings (with the Config.bin fallbacks), the graphics presets, the slider
// labels, and the user settings entries their Save writes.
#pragma once
#include "packs/settings.h"

#include <string>
#include <vector>

// One key of the user settings file as a dialog saves it; the comment goes above a key the file
// does not hold yet.
struct LauncherSettingEntry {
    std::string strKey;
    std::string strValue;
    std::string strComment;
};
// WriteUserSettings with these entries in order; false when the file could not be written.
bool WriteLauncherEntries(const std::vector<LauncherSettingEntry>& vEntries);

// The position of a value in a table of count values, 0 when absent.
int FindValueIndex(const int* pTable, int nCount, int nValue);
// Resolution codes 3, 7 and 8 fold to 2, 4 and 5; positions 0..4 hold 5, 4, 6, 2, 1; any other code is
// position 3 ("1024 x 768").
int ResolutionToListIndex(int nCode);

// The settings dialog's controls: list positions, box states and slider positions (0..100).
struct SettingsDialogValues {
    int nLanguage = 1;   // list 100
    int nResolution = 3; // list 101
    bool bWindowed = true;
    int nInterface = 0; // list 103
    int nMusic = 0;
    int nSound = 0;
    int nBrightness = 0;
    int nQuality = 1;  // list 107
    int nFontSize = 0; // list 108, 0 "Auto"
    int nFont = 0;     // list 109, 0 "Auto"
    bool bBold = true;
};
SettingsDialogValues ReadSettingsDialogValues(const ClientSettings& rSettings, const DisplayRecord& rConfig,
                                              int nLanguage);
// The eleven entries in their order (Language, Resolution, Window, HUDStyle, MusicVolume, SoundVolume,
// Brightness, Quality, FontSize, Font, FontWeight).
std::vector<LauncherSettingEntry> BuildSettingsDialogEntries(const SettingsDialogValues& rValues);
// Slider 104 (music), 105 (sound) or 106 (brightness): the number, or "Off" at 0 except for brightness.
std::u16string SettingsSliderLabel(int nSliderId, int nPosition);

// The face names of the font list after "Auto".
constexpr int kLauncherFontFaceCount = 6;
extern const char* const kLauncherFontFaces[kLauncherFontFaceCount];
constexpr int kLauncherFontSizeCount = 8;
extern const int kLauncherFontSizes[kLauncherFontSizeCount];

// The graphics dialog's controls.
struct GraphicsDialogValues {
    int nPreset = 0; // list 300, "Custom" whenever the dialog opens
    int nAntialias = 0;
    bool bFxaa = false;
    int nAnisotropic = 0;
    int nBloom = 0;
    int nTerrainDetail = 0;
    int nSharpen = 0;         // slider 306
    int nPostBrightness = 50; // sliders 307..309: the setting + 50
    int nContrast = 50;
    int nSaturation = 50;
    bool bHiDPI = false;
    int nBackgroundFps = 1; // list 317: 20, 30, 60
    int nMaxFps = 0;        // list 318: screen, 30, 60, 120, 144
    bool bWingMotion = true;
    int nMobLevel = 2; // list 320
};
GraphicsDialogValues ReadGraphicsDialogValues(const ClientSettings& rSettings);

// What a preset (list 300 position 1 Low, 2 Medium, 3 High) sets: list positions, box and slider.
struct GraphicsPreset {
    int nAntialias;
    bool bFxaa;
    int nAnisotropic;
    int nBloom;
    int nTerrainDetail;
    int nSharpen;
};
// Null for any position but 1..3.
const GraphicsPreset* FindGraphicsPreset(int nPreset);
// The fourteen entries in their order, with their comment lines.
std::vector<LauncherSettingEntry> BuildGraphicsDialogEntries(const GraphicsDialogValues& rValues);
// Signed sliders show position - 50 with its sign; the sharpen slider shows "Off" at 0.
std::u16string GraphicsSliderLabel(int nPosition, bool bSigned);
