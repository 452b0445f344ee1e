// The dialogs' values. The comments written above new keys name the ranges the settings reader
// accepts, which are wider than the lists offer.
#include "launcher/launcher_dialog_values.h"

#include "launcher/launcher_texts.h"

#include <algorithm>
#include <strings.h>

// Translates between stored settings and the positions of the dialogs' controls, in both
// directions. The Read functions turn settings into positions, the Build functions turn positions
// back into key and value texts, and WriteLauncherEntries hands those to the settings writer. Both
// directions use the same tables, so a position means the same value when shown and when saved.
// The order of a table is therefore the order of its list: inserting or moving an entry without
// changing the list would save a different value from the one the player picked.
const char* const kLauncherFontFaces[kLauncherFontFaceCount] = {
    "Microsoft JhengHei", "Microsoft YaHei", "PMingLiU", "SimSun", "Tahoma", "Arial"};
const int kLauncherFontSizes[kLauncherFontSizeCount] = {12, 13, 14, 15, 16, 17, 18, 20};

namespace {

// Codes in list order, not sorted: position 0 is code 5 and position 3 is code 2, the fallback
// used on both reading and saving.
constexpr int kResolutionCodes[] = {5, 4, 6, 2, 1};
constexpr const char* kLanguageValues[] = {"en", "zh-TW", "zh-CN"};
constexpr int kAntialiasValues[] = {0, 2, 4, 8};
constexpr int kAnisotropicValues[] = {0, 2, 4, 8, 16};
constexpr int kBackgroundFpsValues[] = {20, 30, 60};
constexpr int kMaxFpsValues[] = {0, 30, 60, 120, 144};

// The antialias and anisotropic members are list positions, not the values saved. In the third
// preset, position 2 stands for 4 in kAntialiasValues and position 4 for 16 in kAnisotropicValues.
constexpr GraphicsPreset kPresets[] = {
    {.nAntialias = 0, .bFxaa = false, .nAnisotropic = 0, .nBloom = 0, .nTerrainDetail = 0, .nSharpen = 0},
    {.nAntialias = 0, .bFxaa = true, .nAnisotropic = 2, .nBloom = 0, .nTerrainDetail = 1, .nSharpen = 0},
    {.nAntialias = 2, .bFxaa = true, .nAnisotropic = 4, .nBloom = 1, .nTerrainDetail = 1, .nSharpen = 20},
};

// The table's length comes from its type, so the bounds test follows when entries are added.
// nOutside also covers the -1 of a list with no selection.
template <size_t N> int ValueAt(const int (&aTable)[N], int nPosition, int nOutside) {
    return nPosition >= 0 && nPosition < static_cast<int>(N) ? aTable[nPosition] : nOutside;
}

// The position of the value, or -1.
int PositionOf(const int* pTable, int nCount, int nValue) {
    for (int i = 0; i < nCount; ++i) {
        if (pTable[i] == nValue) {
            return i;
        }
    }
    return -1;
}

int Slider(int nValue) {
    return std::clamp(nValue, 0, 100);
}

const char* OneOrZero(bool b) {
    return b ? "1" : "0";
}

} // namespace

bool WriteLauncherEntries(const std::vector<LauncherSettingEntry>& vEntries) {
    std::vector<UserSettingLine> vLines;
    vLines.reserve(vEntries.size());
    // The lines hold bare pointers into the entries' strings, so the loop must take each entry by
    // reference; pointers into a copy would dangle before WriteUserSettings reads them. An empty
    // comment is passed as null.
    for (const LauncherSettingEntry& rEntry : vEntries) {
        vLines.push_back(UserSettingLine{rEntry.strKey.c_str(), rEntry.strValue.c_str(),
                                         rEntry.strComment.empty() ? nullptr : rEntry.strComment.c_str()});
    }
    return WriteUserSettings(vLines.data(), static_cast<int>(vLines.size()));
}

// PositionOf answers -1 for an absent value, and the max turns that into the first position: an
// Antialias of 3 is shown as position 0.
int FindValueIndex(const int* pTable, int nCount, int nValue) {
    return std::max(PositionOf(pTable, nCount, nValue), 0);
}

// Code 8 becomes 5 and gives position 0, code 7 becomes 4 and gives position 1, and code 3 becomes
// 2 and gives position 3. Since a save writes only the table's codes, a stored 8 is written back
// as 5.
int ResolutionToListIndex(int nCode) {
    if (nCode == 3) {
        nCode = 2;
    } else if (nCode == 7) {
        nCode = 4;
    } else if (nCode == 8) {
        nCode = 5;
    }
    const int nPosition = PositionOf(kResolutionCodes, 5, nCode);
    return nPosition >= 0 ? nPosition : 3;
}

// Resolution, window mode, volumes and brightness are looked up in the user settings first and
// then in the display record. A value outside the accepted range, such as a negative volume,
// counts as not set.
SettingsDialogValues ReadSettingsDialogValues(const ClientSettings& rSettings, const DisplayRecord& rConfig,
                                              int nLanguage) {
    SettingsDialogValues values;
    values.nLanguage = nLanguage;
    // Code 2 stands when neither source has a usable code. The record is accepted only for 1 to 5,
    // the user setting for 1 to 8.
    int nCode = 2;
    if (rSettings.m_nResolution >= 1 && rSettings.m_nResolution <= 8) {
        nCode = rSettings.m_nResolution;
    } else if (rConfig.m_aWords[0] >= 1 && rConfig.m_aWords[0] <= 5) {
        nCode = rConfig.m_aWords[0];
    }
    values.nResolution = ResolutionToListIndex(nCode);
    int nWindow = 1;
    if (rSettings.m_nWindow >= 0) {
        nWindow = rSettings.m_nWindow;
    } else if (rConfig.m_aWords[8] >= 0) {
        nWindow = rConfig.m_aWords[8];
    }
    values.bWindowed = nWindow != 0;
    values.nInterface = rSettings.m_nHUDStyle == 2 ? 1 : 0;
    // With a music setting of -1 and 80 in the record, the slider shows 80. If both are negative,
    // the clamp makes it 0.
    values.nMusic = Slider(rSettings.m_nMusicVolume >= 0 ? rSettings.m_nMusicVolume : rConfig.m_aWords[3]);
    values.nSound = Slider(rSettings.m_nSoundVolume >= 0 ? rSettings.m_nSoundVolume : rConfig.m_aWords[2]);
    values.nBrightness = Slider(rSettings.m_nBrightness >= 0 ? rSettings.m_nBrightness : rConfig.m_aWords[5]);
    values.nQuality = rSettings.m_nQuality >= 0 ? rSettings.m_nQuality : 1;
    // Position 0 is "Auto", so table positions are shifted by one: size 14 is at index 2 and
    // becomes 3, while an unlisted size gives -1 + 1 = 0. BuildSettingsDialogEntries takes the one
    // off again.
    values.nFontSize = PositionOf(kLauncherFontSizes, kLauncherFontSizeCount, rSettings.m_nFontSize) + 1;
    values.nFont = 0;
    for (int i = 0; i < kLauncherFontFaceCount; ++i) {
        // Face names are compared without regard to case. A face that is not in the table leaves
        // the list at 0, "Auto".
        if (strcasecmp(rSettings.m_szFont, kLauncherFontFaces[i]) == 0) {
            values.nFont = i + 1;
            break;
        }
    }
    // A weight of 0 counts as bold, as does 600 or more. Saving keeps only the two states, 700 and
    // 400.
    values.bBold = rSettings.m_nFontWeight == 0 || rSettings.m_nFontWeight >= 600;
    return values;
}

std::vector<LauncherSettingEntry> BuildSettingsDialogEntries(const SettingsDialogValues& v) {
    // These two indexes are checked here because a list without a selection gives -1, which would
    // read outside kLanguageValues. Both fall back to position 1.
    const int nLanguage = v.nLanguage >= 0 && v.nLanguage <= 2 ? v.nLanguage : 1;
    const int nQuality = v.nQuality >= 0 && v.nQuality <= 2 ? v.nQuality : 1;
    std::string strFontSize;
    if (v.nFontSize >= 1 && v.nFontSize <= kLauncherFontSizeCount) {
        strFontSize = std::to_string(kLauncherFontSizes[v.nFontSize - 1]);
    }
    std::string strFont;
    if (v.nFont >= 1 && v.nFont <= kLauncherFontFaceCount) {
        strFont = kLauncherFontFaces[v.nFont - 1];
    }
    return {
        {"Language", kLanguageValues[nLanguage], ""},
        {"Resolution", std::to_string(ValueAt(kResolutionCodes, v.nResolution, 2)), ""},
        {"Window", OneOrZero(v.bWindowed), ""},
        {"HUDStyle", v.nInterface == 1 ? "2" : "1", "介面樣式：1=經典  2=新樣式（v139）"},
        {"MusicVolume", std::to_string(v.nMusic), "背景音樂 0~100（0=關閉）"},
        {"SoundVolume", std::to_string(v.nSound), "音效 0~100（0=關閉）"},
        {"Brightness", std::to_string(v.nBrightness), "亮度 0~100"},
        {"Quality", std::to_string(nQuality), "畫質：0=低 1=中 2=高"},
        {"FontSize", strFontSize, ""},
        {"Font", strFont, ""},
        {"FontWeight", v.bBold ? "700" : "400", ""},
    };
}

std::u16string SettingsSliderLabel(int nSliderId, int nPosition) {
    if (nPosition != 0 || nSliderId == 106) {
        return FormatLauncherText(u"%d", {nPosition});
    }
    return GetLauncherText(kLT_Off);
}

GraphicsDialogValues ReadGraphicsDialogValues(const ClientSettings& rSettings) {
    GraphicsDialogValues values;
    values.nPreset = 0;
    values.nAntialias = FindValueIndex(kAntialiasValues, 4, rSettings.m_nAntialias);
    values.bFxaa = rSettings.m_nFXAA != 0;
    values.nAnisotropic = FindValueIndex(kAnisotropicValues, 5, rSettings.m_nAnisotropic);
    values.nBloom = rSettings.m_nBloom;
    values.nTerrainDetail = rSettings.m_nTerrainDetail;
    values.nSharpen = Slider(rSettings.m_nSharpen);
    // These three settings run from -50 to 50 and are moved up by 50 to fit a slider: -20 shows as
    // 30, and the save takes the 50 off again. A setting of 70 would be 120 and is held at 100, so
    // it is saved as 50.
    values.nPostBrightness = Slider(rSettings.m_nPostBrightness + 50);
    values.nContrast = Slider(rSettings.m_nContrast + 50);
    values.nSaturation = Slider(rSettings.m_nSaturation + 50);
    values.bHiDPI = rSettings.m_nHiDPI != 0;
    // Zero or less is treated as 30, position 1. A positive rate that is not in the table, such as
    // 25, lands on position 0, which is 20.
    values.nBackgroundFps =
        FindValueIndex(kBackgroundFpsValues, 3, rSettings.m_nBackgroundFPS > 0 ? rSettings.m_nBackgroundFPS : 30);
    values.nMaxFps = FindValueIndex(kMaxFpsValues, 5, rSettings.m_nMaxFPS);
    values.bWingMotion = rSettings.m_nWingMotion == 0;
    // The setting is one higher than the list position, with 0 kept for "not set": 1 gives
    // position 0, 3 gives position 2, and 0 also gives position 2.
    values.nMobLevel = rSettings.m_nMobLevel != 0 ? rSettings.m_nMobLevel - 1 : 2;
    return values;
}

// The pointer leads into the constant table above, so it stays valid and is not the caller's to
// free. Position 0, "Custom", has no preset and gives null.
const GraphicsPreset* FindGraphicsPreset(int nPreset) {
    return nPreset >= 1 && nPreset <= 3 ? &kPresets[nPreset - 1] : nullptr;
}

// Bloom and terrain detail have no table: the list position is itself the saved value, so a -1 is
// only raised to 0. The other lists go through their tables or a range check, each with its own
// fallback.
std::vector<LauncherSettingEntry> BuildGraphicsDialogEntries(const GraphicsDialogValues& v) {
    const int nMobLevel = v.nMobLevel >= 0 && v.nMobLevel <= 2 ? v.nMobLevel : 2;
    return {
        {"Antialias", std::to_string(ValueAt(kAntialiasValues, v.nAntialias, 0)),
         "抗鋸齒 MSAA：0=關 2/4/8=倍數（v340）"},
        {"FXAA", OneOrZero(v.bFxaa), "邊緣平滑 FXAA：1=開 0=關（v340）"},
        {"Anisotropic", std::to_string(ValueAt(kAnisotropicValues, v.nAnisotropic, 0)),
         "貼圖過濾：0=關 2/4/8/16（v340）"},
        {"Bloom", std::to_string(std::max(v.nBloom, 0)), "光暈：0=關 1=弱 2=強（v340）"},
        {"TerrainDetail", std::to_string(std::max(v.nTerrainDetail, 0)), "地面細紋：0=關 1=弱 2=強（v340）"},
        {"Sharpen", std::to_string(v.nSharpen), "銳化 0~100（v340）"},
        {"PostBrightness", std::to_string(v.nPostBrightness - 50), "畫面亮度 -50~50，0=不變（v340）"},
        {"Contrast", std::to_string(v.nContrast - 50), "對比 -50~50，0=不變（v340）"},
        {"Saturation", std::to_string(v.nSaturation - 50), "飽和度 -50~50，0=不變（v340）"},
        {"HiDPI", OneOrZero(v.bHiDPI), "高解析螢幕清晰模式：1=開 0=關（v340）"},
        {"BackgroundFPS", std::to_string(ValueAt(kBackgroundFpsValues, v.nBackgroundFps, 30)),
         "背景視窗 FPS 10~144（v407）"},
        {"MaxFPS", std::to_string(ValueAt(kMaxFpsValues, v.nMaxFps, 0)), "FPS 上限 30~240，0=跟螢幕同步（v407）"},
        {"WingMotion", OneOrZero(v.bWingMotion), "戰鬥翅膀動作：1=開 0=關（v413）"},
        {"MobLevel", std::to_string(nMobLevel), "怪物等級：0=不顯示 1=只在目標血條 2=目標血條與名稱（v415）"},
    };
}

// The signed form undoes the shift made on reading, so position 30 is formatted as -20. It is
// tested first, so a signed slider at position 0 shows -50 and not the "Off" text.
std::u16string GraphicsSliderLabel(int nPosition, bool bSigned) {
    if (bSigned) {
        return FormatLauncherText(u"%+d", {nPosition - 50});
    }
    if (nPosition != 0) {
        return FormatLauncherText(u"%d", {nPosition});
    }
    return GetLauncherText(kLT_Off);
}
