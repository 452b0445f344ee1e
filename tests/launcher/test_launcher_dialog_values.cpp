// The settings and graphics dialogs' values: the rows filled from the settings with their Config.bin
// fallbacks, the presets, the slider labels, and the entries Save writes, read back from the user
// settings file byte for byte.
#include "launcher/launcher_dialog_values.h"

#include "packs/language.h"
#include "platform/base/scoped_game_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each case a fresh record, so a case may change its copy without touching the next. The
// expected rows lean on what SetDefaultDisplayRecord puts in: word 0 holding 2 gives resolution
// row 3, and the untouched brightness gives 57.
DisplayRecord DefaultConfig() {
    DisplayRecord record;
    SetDefaultDisplayRecord(record);
    return record;
}

// One row of the table: fnSetUp changes the settings or the Config.bin record, fnRow picks the one
// value to look at, and nExpected is what the dialog must show. Flags are turned into int by their
// selector, so one struct serves lists, sliders and tick boxes alike.
struct SettingsRowCase {
    const char* szName;
    std::function<void(ClientSettings&, DisplayRecord&)> fnSetUp;
    std::function<int(const SettingsDialogValues&)> fnRow;
    int nExpected;
};

class SettingsRowTest : public testing::TestWithParam<SettingsRowCase> {};

// Both inputs start from their defaults and fnSetUp runs before the read, so a case names just
// what differs from a new player's state. The 1 passed as language is a filler: no selector in
// this table looks at nLanguage.
TEST_P(SettingsRowTest, RowShowsTheSettingOrItsFallback) {
    ClientSettings settings;
    DisplayRecord config = DefaultConfig();
    GetParam().fnSetUp(settings, config);
    EXPECT_EQ(GetParam().fnRow(ReadSettingsDialogValues(settings, config, 1)), GetParam().nExpected);
}

// Selectors for the table below. They capture nothing and are copied into fnRow; the two that read
// a flag cast it to int so that it can be compared with nExpected.
auto Resolution = [](const SettingsDialogValues& v) { return v.nResolution; };
auto Windowed = [](const SettingsDialogValues& v) { return static_cast<int>(v.bWindowed); };
auto Music = [](const SettingsDialogValues& v) { return v.nMusic; };
auto Sound = [](const SettingsDialogValues& v) { return v.nSound; };
auto Brightness = [](const SettingsDialogValues& v) { return v.nBrightness; };
auto FontSize = [](const SettingsDialogValues& v) { return v.nFontSize; };
auto Font = [](const SettingsDialogValues& v) { return v.nFont; };
auto Bold = [](const SettingsDialogValues& v) { return static_cast<int>(v.bBold); };

// The resolution rows do not follow the setting's codes: codes 2 and 3 share row 3, code 7 and
// Config.bin's code 4 share row 1, 8 is row 0 and 1 is row 4. A volume of 0 is a real setting and
// hides Config.bin, while a resolution of 0 means unset. Font size row 0 is automatic and row 1 is
// 12, so 16 lands on row 5; a size that is not listed, such as 19, falls to row 0.
const SettingsRowCase kSettingsRowCases[] = {
    // Resolution 0 and the built-in Config.bin word (2): "1024 x 768".
    {"resolution_unset", [](ClientSettings&, DisplayRecord&) {}, Resolution, 3},
    {"resolution_code_7_shows_1366", [](ClientSettings& s, DisplayRecord&) { s.m_nResolution = 7; }, Resolution, 1},
    {"resolution_code_3_shows_1024", [](ClientSettings& s, DisplayRecord&) { s.m_nResolution = 3; }, Resolution, 3},
    {"resolution_code_8_shows_1920", [](ClientSettings& s, DisplayRecord&) { s.m_nResolution = 8; }, Resolution, 0},
    {"resolution_from_config", [](ClientSettings&, DisplayRecord& c) { c.m_aWords[0] = 4; }, Resolution, 1},
    // Config.bin only gives codes 1..5.
    {"resolution_config_code_6_ignored", [](ClientSettings&, DisplayRecord& c) { c.m_aWords[0] = 6; }, Resolution, 3},
    {"resolution_config_out_of_range", [](ClientSettings&, DisplayRecord& c) { c.m_aWords[0] = 6 + 3; }, Resolution, 3},
    {"resolution_setting_beats_config",
     [](ClientSettings& s, DisplayRecord& c) {
         // Both codes lie in the range Config.bin may give, so this case is about which source
         // wins and not about a rejected fallback.
         s.m_nResolution = 1;
         c.m_aWords[0] = 5;
     },
     Resolution, 4},
    {"window_unset_config_off",
     [](ClientSettings& s, DisplayRecord& c) {
         // For the window mode -1 means unset, since 0 is a real choice. Word 8 then decides, and
         // its 0 means full screen.
         s.m_nWindow = -1;
         c.m_aWords[8] = 0;
     },
     Windowed, 0},
    {"window_unset_config_unset",
     [](ClientSettings& s, DisplayRecord& c) {
         // With -1 on both sides nobody has chosen, and the dialog falls back to windowed.
         s.m_nWindow = -1;
         c.m_aWords[8] = -1;
     },
     Windowed, 1},
    {"window_setting_beats_config",
     [](ClientSettings& s, DisplayRecord& c) {
         // A setting of 0 must not be mistaken for unset: were it skipped, word 8's 1 would tick
         // the box.
         s.m_nWindow = 0;
         c.m_aWords[8] = 1;
     },
     Windowed, 0},
    {"music_from_config", [](ClientSettings&, DisplayRecord& c) { c.m_aWords[3] = 44; }, Music, 44},
    {"music_setting", [](ClientSettings& s, DisplayRecord&) { s.m_nMusicVolume = 0; }, Music, 0},
    {"sound_from_config", [](ClientSettings&, DisplayRecord& c) { c.m_aWords[2] = 70; }, Sound, 70},
    {"brightness_from_config_default", [](ClientSettings&, DisplayRecord&) {}, Brightness, 57},
    {"config_volume_above_the_slider", [](ClientSettings&, DisplayRecord& c) { c.m_aWords[3] = 300; }, Music, 100},
    {"font_size_16", [](ClientSettings& s, DisplayRecord&) { s.m_nFontSize = 16; }, FontSize, 5},
    {"font_size_not_listed", [](ClientSettings& s, DisplayRecord&) { s.m_nFontSize = 19; }, FontSize, 0},
    {"font_size_12_is_not_auto", [](ClientSettings& s, DisplayRecord&) { s.m_nFontSize = 12; }, FontSize, 1},
    {"font_case_ignored", [](ClientSettings& s, DisplayRecord&) { std::snprintf(s.m_szFont, 64, "tAHOMA"); }, Font, 5},
    {"font_not_listed", [](ClientSettings& s, DisplayRecord&) { std::snprintf(s.m_szFont, 64, "Comic"); }, Font, 0},
    {"bold_when_weight_unset", [](ClientSettings& s, DisplayRecord&) { s.m_nFontWeight = 0; }, Bold, 1},
    {"not_bold_at_400", [](ClientSettings& s, DisplayRecord&) { s.m_nFontWeight = 400; }, Bold, 0},
    {"bold_from_600", [](ClientSettings& s, DisplayRecord&) { s.m_nFontWeight = 600; }, Bold, 1},
    {"not_bold_at_599", [](ClientSettings& s, DisplayRecord&) { s.m_nFontWeight = 599; }, Bold, 0},
};

// The szName of a case becomes part of the test's name, so within a table it must be unique and
// made of letters, digits and underscores; GoogleTest refuses anything else when it registers the
// tests.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsRowTest, testing::ValuesIn(kSettingsRowCases),
                         [](const testing::TestParamInfo<SettingsRowCase>& info) { return info.param.szName; });

// Covers the rows that have no Config.bin fallback in these tests. HUDStyle counts from 1 while
// the list counts from 0, so style 2 is row 1. Quality -1 is unset and shows row 1, and the
// language argument comes back unchanged.
TEST(SettingsDialogValues, OtherRows) {
    ClientSettings settings;
    settings.m_nHUDStyle = 2;
    settings.m_nQuality = -1;
    SettingsDialogValues v = ReadSettingsDialogValues(settings, DefaultConfig(), 2);
    EXPECT_EQ(v.nLanguage, 2);
    EXPECT_EQ(v.nInterface, 1);
    EXPECT_EQ(v.nQuality, 1);
    // The second round holds the low ends: style 1 becomes row 0, and quality 0 has to stay 0
    // instead of being taken for unset and shown as row 1.
    settings.m_nHUDStyle = 1;
    settings.m_nQuality = 0;
    v = ReadSettingsDialogValues(settings, DefaultConfig(), 0);
    EXPECT_EQ(v.nInterface, 0);
    EXPECT_EQ(v.nQuality, 0);
}

// Looks a key up by its exact spelling and returns the first match. The settings and graphics save
// tests both use it to pick one entry out of the whole list that a Build function returns.
std::string Value(const std::vector<LauncherSettingEntry>& vEntries, const std::string& strKey) {
    for (const LauncherSettingEntry& e : vEntries) {
        if (e.strKey == strKey) {
            return e.strValue;
        }
    }
    // A marker instead of an empty string, because an empty value is a legal result: FontSize and
    // Font are saved empty for the automatic choice, and a missing key must not pass for that.
    return "<missing>";
}

// The counterpart of SettingsRowCase for the way back: fnSetUp moves one control, and szKey and
// szValue give the entry that must come out of it.
struct SettingsSaveCase {
    const char* szName;
    std::function<void(SettingsDialogValues&)> fnSetUp;
    const char* szKey;
    const char* szValue;
};

class SettingsSaveTest : public testing::TestWithParam<SettingsSaveCase> {};

// Starts from the struct's own defaults and changes a single control. The other entries are built
// as well but not looked at here; the file tests further down check them together.
TEST_P(SettingsSaveTest, ControlBecomesItsValue) {
    SettingsDialogValues values;
    GetParam().fnSetUp(values);
    EXPECT_EQ(Value(BuildSettingsDialogEntries(values), GetParam().szKey), GetParam().szValue);
}

// A row of -1 is what a list reports when nothing is selected, and each list has its own fallback
// for it: language zh-TW, resolution code 2, quality 1, font size empty. The numbers written are
// codes and not rows: resolution row 1 writes 4 and row 2 writes 6, interface row 0 writes 1, and
// font size row 8 writes 20.
const SettingsSaveCase kSettingsSaveCases[] = {
    {"language_en", [](SettingsDialogValues& v) { v.nLanguage = 0; }, "Language", "en"},
    {"language_cn", [](SettingsDialogValues& v) { v.nLanguage = 2; }, "Language", "zh-CN"},
    {"language_none_counts_as_tw", [](SettingsDialogValues& v) { v.nLanguage = -1; }, "Language", "zh-TW"},
    {"resolution_1366_writes_4", [](SettingsDialogValues& v) { v.nResolution = 1; }, "Resolution", "4"},
    {"resolution_1280_writes_6", [](SettingsDialogValues& v) { v.nResolution = 2; }, "Resolution", "6"},
    {"resolution_none_writes_2", [](SettingsDialogValues& v) { v.nResolution = -1; }, "Resolution", "2"},
    {"window_off", [](SettingsDialogValues& v) { v.bWindowed = false; }, "Window", "0"},
    {"new_interface", [](SettingsDialogValues& v) { v.nInterface = 1; }, "HUDStyle", "2"},
    {"classic_interface", [](SettingsDialogValues& v) { v.nInterface = 0; }, "HUDStyle", "1"},
    {"music", [](SettingsDialogValues& v) { v.nMusic = 35; }, "MusicVolume", "35"},
    {"quality_none_counts_as_medium", [](SettingsDialogValues& v) { v.nQuality = -1; }, "Quality", "1"},
    {"quality_high", [](SettingsDialogValues& v) { v.nQuality = 2; }, "Quality", "2"},
    {"font_size_auto_is_empty", [](SettingsDialogValues& v) { v.nFontSize = 0; }, "FontSize", ""},
    {"font_size_none_is_empty", [](SettingsDialogValues& v) { v.nFontSize = -1; }, "FontSize", ""},
    {"font_size_last", [](SettingsDialogValues& v) { v.nFontSize = 8; }, "FontSize", "20"},
    {"font_auto_is_empty", [](SettingsDialogValues& v) { v.nFont = 0; }, "Font", ""},
    {"font_tahoma", [](SettingsDialogValues& v) { v.nFont = 5; }, "Font", "Tahoma"},
    {"bold", [](SettingsDialogValues& v) { v.bBold = true; }, "FontWeight", "700"},
    {"regular", [](SettingsDialogValues& v) { v.bBold = false; }, "FontWeight", "400"},
};

INSTANTIATE_TEST_SUITE_P(Values, SettingsSaveTest, testing::ValuesIn(kSettingsSaveCases),
                         [](const testing::TestParamInfo<SettingsSaveCase>& info) { return info.param.szName; });

// Full round trip without touching a control: weight 0 reads as bold, and bold saves as 700.
// Saving therefore turns an unset weight into an explicit one.
TEST(SettingsDialogValues, FontWeightZeroShowsBoldAndSavesSevenHundred) {
    ClientSettings settings;
    settings.m_nFontWeight = 0;
    EXPECT_EQ(Value(BuildSettingsDialogEntries(ReadSettingsDialogValues(settings, DefaultConfig(), 1)), "FontWeight"),
              "700");
}

// The dialog keeps just the row, not the code it came from. Code 7 shows row 1, and row 1 always
// writes 4, so a save by a user who changed nothing still replaces 7 with 4.
TEST(SettingsDialogValues, ResolutionCodeSevenIsWrittenBackAsFour) {
    ClientSettings settings;
    settings.m_nResolution = 7;
    EXPECT_EQ(Value(BuildSettingsDialogEntries(ReadSettingsDialogValues(settings, DefaultConfig(), 1)), "Resolution"),
              "4");
}

// nSlider is the control's number in the settings dialog, because the label for the same position
// depends on which slider asks for it.
struct SliderLabelCase {
    const char* szName;
    int nSlider;
    int nPosition;
    const char16_t* szLabel;
};

class SettingsSliderLabelTest : public testing::TestWithParam<SliderLabelCase> {};

// "Off" is a translated text, so the result depends on the global language. It is set to 0, the
// English texts, for the length of the test.
TEST_P(SettingsSliderLabelTest, NumberOrOff) {
    const int nSaved = g_nSelectedLanguage;
    g_nSelectedLanguage = 0;
    // EXPECT and not ASSERT: an ASSERT that failed would leave the function before the next line,
    // and the following tests would run with the wrong language.
    EXPECT_EQ(SettingsSliderLabel(GetParam().nSlider, GetParam().nPosition), GetParam().szLabel);
    g_nSelectedLanguage = nSaved;
}

// Position 0 reads "Off" on the volume sliders 104 and 105 but stays the number 0 on the
// brightness slider 106, where the lowest position does not switch anything off.
const SliderLabelCase kSliderLabelCases[] = {
    {"music_off", 104, 0, u"Off"},   {"sound_off", 105, 0, u"Off"}, {"brightness_zero_is_a_number", 106, 0, u"0"},
    {"music_value", 104, 73, u"73"}, {"full", 105, 100, u"100"},
};

INSTANTIATE_TEST_SUITE_P(Labels, SettingsSliderLabelTest, testing::ValuesIn(kSliderLabelCases),
                         [](const testing::TestParamInfo<SliderLabelCase>& info) { return info.param.szName; });

// ---- graphics dialog ----

struct GraphicsRowCase {
    // Has no DisplayRecord, unlike the settings rows: ReadGraphicsDialogValues takes the settings
    // alone, so an unset value gets a fixed fallback instead of one from Config.bin.
    const char* szName;
    std::function<void(ClientSettings&)> fnSetUp;
    std::function<int(const GraphicsDialogValues&)> fnRow;
    int nExpected;
};

class GraphicsRowTest : public testing::TestWithParam<GraphicsRowCase> {};

// As with the settings rows, everything except what fnSetUp changes keeps the default of
// ClientSettings.
TEST_P(GraphicsRowTest, RowShowsTheSetting) {
    ClientSettings settings;
    GetParam().fnSetUp(settings);
    EXPECT_EQ(GetParam().fnRow(ReadGraphicsDialogValues(settings)), GetParam().nExpected);
}

// Selectors for the graphics table, with the same int result for lists, sliders and the wing
// motion flag.
auto Preset = [](const GraphicsDialogValues& v) { return v.nPreset; };
auto Antialias = [](const GraphicsDialogValues& v) { return v.nAntialias; };
auto Anisotropic = [](const GraphicsDialogValues& v) { return v.nAnisotropic; };
auto BackgroundFps = [](const GraphicsDialogValues& v) { return v.nBackgroundFps; };
auto MaxFps = [](const GraphicsDialogValues& v) { return v.nMaxFps; };
auto MobLevel = [](const GraphicsDialogValues& v) { return v.nMobLevel; };
auto Contrast = [](const GraphicsDialogValues& v) { return v.nContrast; };
auto WingMotion = [](const GraphicsDialogValues& v) { return static_cast<int>(v.bWingMotion); };

// Two settings are held in memory one above their file value so that 0 can mean unset: m_nMobLevel
// 1 is the file's 0, and m_nWingMotion 1 is the file's 0, which is off. Signed sliders are shifted
// by 50, so contrast -50 sits at position 0 and contrast 0 at 50. For the background rate an unset
// 0 shows row 1 (30), but an unlisted 45 shows row 0 (20).
const GraphicsRowCase kGraphicsRowCases[] = {
    {"preset_always_custom",
     [](ClientSettings& s) {
         // These three values agree with preset 3 (4x, FXAA on, 16x), yet the list still opens on
         // row 0: a preset is something the user applies, and it is not worked out from the
         // settings.
         s.m_nAntialias = 4;
         s.m_nFXAA = 1;
         s.m_nAnisotropic = 16;
     },
     Preset, 0},
    {"antialias_4x", [](ClientSettings& s) { s.m_nAntialias = 4; }, Antialias, 2},
    {"antialias_not_listed", [](ClientSettings& s) { s.m_nAntialias = 6; }, Antialias, 0},
    {"anisotropic_16x", [](ClientSettings& s) { s.m_nAnisotropic = 16; }, Anisotropic, 4},
    {"background_fps_45_shows_20", [](ClientSettings& s) { s.m_nBackgroundFPS = 45; }, BackgroundFps, 0},
    {"background_fps_unset_shows_30", [](ClientSettings& s) { s.m_nBackgroundFPS = 0; }, BackgroundFps, 1},
    {"background_fps_60", [](ClientSettings& s) { s.m_nBackgroundFPS = 60; }, BackgroundFps, 2},
    {"max_fps_75_matches_the_screen", [](ClientSettings& s) { s.m_nMaxFPS = 75; }, MaxFps, 0},
    {"max_fps_144", [](ClientSettings& s) { s.m_nMaxFPS = 144; }, MaxFps, 4},
    {"mob_level_unset_shows_bar_and_name", [](ClientSettings& s) { s.m_nMobLevel = 0; }, MobLevel, 2},
    {"mob_level_file_0", [](ClientSettings& s) { s.m_nMobLevel = 1; }, MobLevel, 0},
    {"mob_level_file_1", [](ClientSettings& s) { s.m_nMobLevel = 2; }, MobLevel, 1},
    {"contrast_minus_50_is_slider_0", [](ClientSettings& s) { s.m_nContrast = -50; }, Contrast, 0},
    {"contrast_0_is_slider_50", [](ClientSettings& s) { s.m_nContrast = 0; }, Contrast, 50},
    {"wing_motion_off_in_the_file", [](ClientSettings& s) { s.m_nWingMotion = 1; }, WingMotion, 0},
    {"wing_motion_default_on", [](ClientSettings&) {}, WingMotion, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, GraphicsRowTest, testing::ValuesIn(kGraphicsRowCases),
                         [](const testing::TestParamInfo<GraphicsRowCase>& info) { return info.param.szName; });

// A preset stores list rows and a slider position, not the values that go into the file: antialias
// row 2 is later saved as 4, and anisotropic row 4 as 16. The comparison is therefore with rows
// throughout.
TEST(GraphicsPresets, HighSetsTheSixControls) {
    const GraphicsPreset* pHigh = FindGraphicsPreset(3);
    // The pointer is used right below, so a null has to end the test here.
    ASSERT_NE(pHigh, nullptr);
    EXPECT_EQ(pHigh->nAntialias, 2); // "4x"
    EXPECT_TRUE(pHigh->bFxaa);
    EXPECT_EQ(pHigh->nAnisotropic, 4);   // "16x"
    EXPECT_EQ(pHigh->nBloom, 1);         // Weak
    EXPECT_EQ(pHigh->nTerrainDetail, 1); // Weak
    EXPECT_EQ(pHigh->nSharpen, 20);
    const GraphicsPreset* pLow = FindGraphicsPreset(1);
    ASSERT_NE(pLow, nullptr);
    EXPECT_FALSE(pLow->bFxaa);
    EXPECT_EQ(pLow->nAnisotropic, 0);
    const GraphicsPreset* pMedium = FindGraphicsPreset(2);
    ASSERT_NE(pMedium, nullptr);
    EXPECT_TRUE(pMedium->bFxaa);
    EXPECT_EQ(pMedium->nAnisotropic, 2);
    EXPECT_EQ(pMedium->nTerrainDetail, 1);
    // 0 is the custom entry, -1 a list without a selection, and 4 the first number past the
    // presets. None has values to apply, so the lookup gives null and its result needs a check
    // before use.
    for (int n : {0, -1, 4}) {
        EXPECT_EQ(FindGraphicsPreset(n), nullptr) << n;
    }
}

// The graphics counterpart of SettingsSaveCase: one control set, one key of the result looked up.
struct GraphicsSaveCase {
    const char* szName;
    std::function<void(GraphicsDialogValues&)> fnSetUp;
    const char* szKey;
    const char* szValue;
};

class GraphicsSaveTest : public testing::TestWithParam<GraphicsSaveCase> {};

// Uses the same Value lookup as the settings cases, so a key that is left out shows up as
// "<missing>" and not as an empty match.
TEST_P(GraphicsSaveTest, ControlBecomesItsValue) {
    GraphicsDialogValues values;
    GetParam().fnSetUp(values);
    EXPECT_EQ(Value(BuildGraphicsDialogEntries(values), GetParam().szKey), GetParam().szValue);
}

// What is written is the file's value, without the shift used in memory: mob level row 1 writes 1
// although ClientSettings holds 2 for it, and wing motion on writes 1 although 1 in memory means
// off. Signed sliders lose 50 on the way out, so 0 writes -50, 50 writes 0 and 100 writes 50. Rows
// outside a list take that list's fallback: anisotropic 5 writes 0, and mob level 3 writes 2.
const GraphicsSaveCase kGraphicsSaveCases[] = {
    {"antialias_8x", [](GraphicsDialogValues& v) { v.nAntialias = 3; }, "Antialias", "8"},
    {"antialias_none", [](GraphicsDialogValues& v) { v.nAntialias = -1; }, "Antialias", "0"},
    {"anisotropic_16x", [](GraphicsDialogValues& v) { v.nAnisotropic = 4; }, "Anisotropic", "16"},
    {"anisotropic_outside", [](GraphicsDialogValues& v) { v.nAnisotropic = 5; }, "Anisotropic", "0"},
    {"bloom_none_is_0", [](GraphicsDialogValues& v) { v.nBloom = -1; }, "Bloom", "0"},
    {"terrain_strong", [](GraphicsDialogValues& v) { v.nTerrainDetail = 2; }, "TerrainDetail", "2"},
    {"sharpen_off", [](GraphicsDialogValues& v) { v.nSharpen = 0; }, "Sharpen", "0"},
    {"brightness_minus_50", [](GraphicsDialogValues& v) { v.nPostBrightness = 0; }, "PostBrightness", "-50"},
    {"contrast_plus_50", [](GraphicsDialogValues& v) { v.nContrast = 100; }, "Contrast", "50"},
    {"saturation_unchanged", [](GraphicsDialogValues& v) { v.nSaturation = 50; }, "Saturation", "0"},
    {"background_fps_20", [](GraphicsDialogValues& v) { v.nBackgroundFps = 0; }, "BackgroundFPS", "20"},
    {"background_fps_none_is_30", [](GraphicsDialogValues& v) { v.nBackgroundFps = -1; }, "BackgroundFPS", "30"},
    {"max_fps_screen", [](GraphicsDialogValues& v) { v.nMaxFps = 0; }, "MaxFPS", "0"},
    {"max_fps_120", [](GraphicsDialogValues& v) { v.nMaxFps = 3; }, "MaxFPS", "120"},
    {"max_fps_outside", [](GraphicsDialogValues& v) { v.nMaxFps = 9; }, "MaxFPS", "0"},
    {"wing_motion_on", [](GraphicsDialogValues& v) { v.bWingMotion = true; }, "WingMotion", "1"},
    {"mob_level_none_is_2", [](GraphicsDialogValues& v) { v.nMobLevel = -1; }, "MobLevel", "2"},
    {"mob_level_above_is_2", [](GraphicsDialogValues& v) { v.nMobLevel = 3; }, "MobLevel", "2"},
    {"mob_level_target_only", [](GraphicsDialogValues& v) { v.nMobLevel = 1; }, "MobLevel", "1"},
};

INSTANTIATE_TEST_SUITE_P(Values, GraphicsSaveTest, testing::ValuesIn(kGraphicsSaveCases),
                         [](const testing::TestParamInfo<GraphicsSaveCase>& info) { return info.param.szName; });

// Reading and then saving replaces rates that the lists cannot show. 75 matches no row and becomes
// row 0, which writes 0; 45 also becomes row 0, but in its own list that row writes 20.
TEST(GraphicsDialogValues, MaxFpsSeventyFiveSavesZeroAndBackgroundFortyFiveSavesTwenty) {
    ClientSettings settings;
    settings.m_nMaxFPS = 75;
    settings.m_nBackgroundFPS = 45;
    // Both keys are read from one list, as a single press of Save would produce them.
    const std::vector<LauncherSettingEntry> vEntries = BuildGraphicsDialogEntries(ReadGraphicsDialogValues(settings));
    EXPECT_EQ(Value(vEntries, "MaxFPS"), "0");
    EXPECT_EQ(Value(vEntries, "BackgroundFPS"), "20");
}

// nPosition is where the slider stands, not the value saved. bSigned marks the sliders whose
// middle, 50, stands for no change.
struct GraphicsLabelCase {
    const char* szName;
    int nPosition;
    bool bSigned;
    const char16_t* szLabel;
};

class GraphicsSliderLabelTest : public testing::TestWithParam<GraphicsLabelCase> {};

// The same care with the global language as in the settings labels: "Off" needs the English texts,
// and the old language goes back even when the comparison fails.
TEST_P(GraphicsSliderLabelTest, SignedOrOff) {
    const int nSaved = g_nSelectedLanguage;
    g_nSelectedLanguage = 0;
    EXPECT_EQ(GraphicsSliderLabel(GetParam().nPosition, GetParam().bSigned), GetParam().szLabel);
    g_nSelectedLanguage = nSaved;
}

// The same position reads differently by kind: 0 is "Off" on a plain slider and "-50" on a signed
// one. On a signed slider 50 - 50 gives 0, which keeps its plus sign, so the middle shows "+0".
const GraphicsLabelCase kGraphicsLabelCases[] = {
    {"sharpen_off", 0, false, u"Off"},
    {"sharpen_20", 20, false, u"20"},
    {"signed_zero_shows_plus_0", 50, true, u"+0"},
    {"signed_minimum", 0, true, u"-50"},
    {"signed_maximum", 100, true, u"+50"},
};

INSTANTIATE_TEST_SUITE_P(Labels, GraphicsSliderLabelTest, testing::ValuesIn(kGraphicsLabelCases),
                         [](const testing::TestParamInfo<GraphicsLabelCase>& info) { return info.param.szName; });

// ---- the file ----

TEST(LauncherSettingsFile, FirstSaveWritesTheHeaderCommentsAndEveryKey) {
    // Has to exist before anything is written. The test depends on starting without a settings
    // file, since the header line at the top of the expected text belongs to a new file.
    qeltest::ScopedGameFolder folder;
    // The fields are rows and positions, and the expected text shows their translation: resolution
    // row 1 becomes 4, interface row 1 becomes 2, font size row 3 becomes 14, and font row 0
    // becomes an empty value.
    SettingsDialogValues values;
    values.nLanguage = 0;
    values.nResolution = 1;
    values.bWindowed = true;
    values.nInterface = 1;
    values.nMusic = 40;
    values.nSound = 0;
    values.nBrightness = 57;
    values.nQuality = 2;
    values.nFontSize = 3;
    values.nFont = 0;
    values.bBold = false;
    // Reading the file back means nothing after a failed write, so the test stops here in that
    // case.
    ASSERT_TRUE(WriteLauncherEntries(BuildSettingsDialogEntries(values)));
    // The writer keeps no signature.
    EXPECT_EQ(qeltest::ScopedGameFolder::Read(kUserSettingsFileName),
              "; 使用者設定（啟動畫面的「遊戲設定」會自動寫入）\r\n"
              "Language=en\r\n"
              "Resolution=4\r\n"
              "Window=1\r\n"
              "; 介面樣式：1=經典  2=新樣式（v139）\r\n"
              "HUDStyle=2\r\n"
              "; 背景音樂 0~100（0=關閉）\r\n"
              "MusicVolume=40\r\n"
              "; 音效 0~100（0=關閉）\r\n"
              "SoundVolume=0\r\n"
              "; 亮度 0~100\r\n"
              "Brightness=57\r\n"
              "; 畫質：0=低 1=中 2=高\r\n"
              "Quality=2\r\n"
              "FontSize=14\r\n"
              "Font=\r\n"
              "FontWeight=400\r\n");
}

TEST(LauncherSettingsFile, GraphicsSaveKeepsOtherLinesAndCommentsOnlyNewKeys) {
    qeltest::ScopedGameFolder folder;
    // Each line tries one rule of the writer. The byte order mark is dropped; the indented
    // lower-case key with spaces is still recognised as Sharpen; the commented Bloom does not
    // count as a key; a lone line feed becomes CR LF; and the blank lines at the end go away.
    qeltest::ScopedGameFolder::Write(kUserSettingsFileName, "\xEF\xBB\xBF# mine\r\n"
                                                            "  sharpen = 5\r\n"
                                                            "; Bloom=2\n"
                                                            "Language=en\r\n"
                                                            "\r\n\r\n");
    GraphicsDialogValues values;
    const GraphicsPreset* pHigh = FindGraphicsPreset(3);
    // Copies the six controls of the preset and leaves the rest at the struct's defaults. Those
    // defaults appear in the expected text too (BackgroundFPS=30, MaxFPS=0, WingMotion=1,
    // MobLevel=2), so changing one of them means changing this test.
    values.nAntialias = pHigh->nAntialias;
    values.bFxaa = pHigh->bFxaa;
    values.nAnisotropic = pHigh->nAnisotropic;
    values.nBloom = pHigh->nBloom;
    values.nTerrainDetail = pHigh->nTerrainDetail;
    values.nSharpen = pHigh->nSharpen;
    ASSERT_TRUE(WriteLauncherEntries(BuildGraphicsDialogEntries(values)));
    // Sharpen is rewritten where it stood and gets no explanation line, because the key was
    // already there. The missing keys follow the last kept line in the order of the entries, each
    // with its comment, and the header of a new file is not added.
    EXPECT_EQ(qeltest::ScopedGameFolder::Read(kUserSettingsFileName),
              "# mine\r\n"
              "Sharpen=20\r\n"
              "; Bloom=2\r\n"
              "Language=en\r\n"
              "; 抗鋸齒 MSAA：0=關 2/4/8=倍數（v340）\r\nAntialias=4\r\n"
              "; 邊緣平滑 FXAA：1=開 0=關（v340）\r\nFXAA=1\r\n"
              "; 貼圖過濾：0=關 2/4/8/16（v340）\r\nAnisotropic=16\r\n"
              "; 光暈：0=關 1=弱 2=強（v340）\r\nBloom=1\r\n"
              "; 地面細紋：0=關 1=弱 2=強（v340）\r\nTerrainDetail=1\r\n"
              "; 畫面亮度 -50~50，0=不變（v340）\r\nPostBrightness=0\r\n"
              "; 對比 -50~50，0=不變（v340）\r\nContrast=0\r\n"
              "; 飽和度 -50~50，0=不變（v340）\r\nSaturation=0\r\n"
              "; 高解析螢幕清晰模式：1=開 0=關（v340）\r\nHiDPI=0\r\n"
              "; 背景視窗 FPS 10~144（v407）\r\nBackgroundFPS=30\r\n"
              "; FPS 上限 30~240，0=跟螢幕同步（v407）\r\nMaxFPS=0\r\n"
              "; 戰鬥翅膀動作：1=開 0=關（v413）\r\nWingMotion=1\r\n"
              "; 怪物等級：0=不顯示 1=只在目標血條 2=目標血條與名稱（v415）\r\nMobLevel=2\r\n");
}

TEST(LauncherSettingsFile, ASecondSaveReplacesInPlace) {
    qeltest::ScopedGameFolder folder;
    SettingsDialogValues values;
    ASSERT_TRUE(WriteLauncherEntries(BuildSettingsDialogEntries(values)));
    // Kept as the base for the second comparison, so the test checks that a second save changes
    // one line and neither repeats the comments nor moves a key.
    const std::string strFirst = qeltest::ScopedGameFolder::Read(kUserSettingsFileName);
    values.nMusic = 90;
    ASSERT_TRUE(WriteLauncherEntries(BuildSettingsDialogEntries(values)));
    std::string strExpected = strFirst;
    const std::string strOld = "MusicVolume=0\r\n";
    // Relies on nMusic being 0 by default. With another default, find would return npos and
    // replace would throw std::out_of_range instead of reporting a mismatch.
    strExpected.replace(strExpected.find(strOld), strOld.size(), "MusicVolume=90\r\n");
    EXPECT_EQ(qeltest::ScopedGameFolder::Read(kUserSettingsFileName), strExpected);
}

TEST(LauncherSettingsFile, AFileThatCannotBeWrittenFails) {
    qeltest::ScopedGameFolder folder;
    // A folder in the file's place cannot be opened for writing, whoever runs the test.
    std::filesystem::create_directory(kUserSettingsFileName);
    // The failure has to come back as false, since the dialog uses that answer to warn and stay
    // open. The check after it makes sure the writer did not remove the folder to make room for
    // its file.
    EXPECT_FALSE(WriteLauncherEntries(BuildSettingsDialogEntries(SettingsDialogValues{})));
    EXPECT_TRUE(std::filesystem::is_directory(kUserSettingsFileName));
}

} // namespace
