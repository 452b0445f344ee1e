// The settings files: key rules, comments and signatures, the two key sets, GM.ini only from the pack,
// the user settings writer, Config.bin and the settings that override its words.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/pack_image.h"
#include "packs/settings.h"
#include "platform/base/cp936.h"
#include "rules/client_log.h"
#include "rules/string_table.h"

namespace {

using qeltest::ScopedGameFolder;

// A game folder of its own, zh-TW selected, a fresh pack index and default settings for every test.
class SettingsTest : public ::testing::Test {
protected:
    // Language index 1 is zh-TW. Dropping the index makes the first pack read look into this
    // test's own folder.
    void SetUp() override {
        g_nSelectedLanguage = 1;
        GetSettings() = ClientSettings{};
        DropPackIndex();
    }
    void TearDown() override {
        GetSettings() = ClientSettings{};
        DropPackIndex();
        g_nSelectedLanguage = m_nSavedLanguage;
    }
    static void WriteUserFile(const std::string& strText) { ScopedGameFolder::Write(kUserSettingsFileName, strText); }
    static std::string ReadUserFile() { return ScopedGameFolder::Read(kUserSettingsFileName); }
    static void ReadUser(const std::string& strText) {
        // Starts from defaults, so a field shows what this text alone has set and nothing from the
        // previous case.
        GetSettings() = ClientSettings{};
        WriteUserFile(strText);
        ReadUserSettingsFile();
    }
    static void ReadGm(const std::string& strText) {
        GetSettings() = ClientSettings{};
        WritePack(FindLanguage("zh-TW"), qelpacktest::MakePack({{"gm.ini", strText}}));
        // The new pack is seen only once the index loaded from the previous one is gone.
        DropPackIndex();
        ReadPackSettingsFile();
    }

    // Writes Lang/<code>.pak for a language index.
    static void WritePack(int nLanguage, const std::vector<uint8_t>& vImage) {
        ScopedGameFolder::Write(std::string("Lang/") + GetLanguageCode(nLanguage) + ".pak", vImage);
    }

    ScopedGameFolder m_folder;
    // Initialised while the fixture is built, which is before SetUp changes the global.
    int m_nSavedLanguage = g_nSelectedLanguage;
};

struct IntCase {
    const char* szLine;
    // A pointer to member lets one table name both the line to read and the field it should land
    // in.
    int ClientSettings::*pField;
    int nExpected;
};

// Fields differ in how they show that nothing was set: MusicVolume, Quality and Window use -1,
// others 0. Some fields are inverted: PostFX=0 stores 1, while 1, an empty value or "abc" stores
// 0. WeaponFx stores the value plus one, so 0 becomes 1 and an invalid 7 becomes 0, the same as
// unset. MaxFPS keeps 0 and turns -3 into 0, but raises 20 to 30 and lowers 1000 to 240.
const IntCase kUserIntCases[] = {
    {"MusicVolume=", &ClientSettings::m_nMusicVolume, -1},
    {"MusicVolume=250", &ClientSettings::m_nMusicVolume, 100},
    {"MusicVolume=-5", &ClientSettings::m_nMusicVolume, 0},
    {"SoundVolume=40", &ClientSettings::m_nSoundVolume, 40},
    {"Brightness=101", &ClientSettings::m_nBrightness, 100},
    {"Quality=", &ClientSettings::m_nQuality, -1},
    {"Quality=5", &ClientSettings::m_nQuality, 2},
    {"PostFX=0", &ClientSettings::m_nPostFX, 1},
    {"PostFX=1", &ClientSettings::m_nPostFX, 0},
    {"PostFX=", &ClientSettings::m_nPostFX, 0},
    {"PostFX=abc", &ClientSettings::m_nPostFX, 0},
    {"MoveSendFix=0", &ClientSettings::m_nMoveSendFix, 1},
    {"TexDxt=0", &ClientSettings::m_nTexDxt, 1},
    {"  fullmipmap  =  0  ", &ClientSettings::m_nFullMipmap, 1},
    {"HiDPI=1", &ClientSettings::m_nHiDPI, 1},
    {"HiDPI=2", &ClientSettings::m_nHiDPI, 0},
    {"FXAA=1", &ClientSettings::m_nFXAA, 1},
    {"BackgroundFPS=3", &ClientSettings::m_nBackgroundFPS, 10},
    {"BackgroundFPS=", &ClientSettings::m_nBackgroundFPS, 0},
    {"BackgroundFPS=500", &ClientSettings::m_nBackgroundFPS, 144},
    {"MaxFPS=0", &ClientSettings::m_nMaxFPS, 0},
    {"MaxFPS=20", &ClientSettings::m_nMaxFPS, 30},
    {"MaxFPS=-3", &ClientSettings::m_nMaxFPS, 0},
    {"MaxFPS=1000", &ClientSettings::m_nMaxFPS, 240},
    {"Window=", &ClientSettings::m_nWindow, -1},
    {"Window=0", &ClientSettings::m_nWindow, 0},
    {"HUDStyle=2", &ClientSettings::m_nHUDStyle, 2},
    {"Resolution=abc", &ClientSettings::m_nResolution, 0},
    {"Resolution=12", &ClientSettings::m_nResolution, 12},
    {"FontWeight=700", &ClientSettings::m_nFontWeight, 700},
    {"Anisotropic=99", &ClientSettings::m_nAnisotropic, 16},
    {"Antialias=-1", &ClientSettings::m_nAntialias, 0},
    {"PostBrightness=-80", &ClientSettings::m_nPostBrightness, -50},
    {"Sharpen=55", &ClientSettings::m_nSharpen, 55},
    {"MobLevel=", &ClientSettings::m_nMobLevel, 0},
    {"MobLevel=0", &ClientSettings::m_nMobLevel, 1},
    {"MobLevel=5", &ClientSettings::m_nMobLevel, 3},
    {"MobLevel=-3", &ClientSettings::m_nMobLevel, 1},
    {"PatrolHome=9", &ClientSettings::m_nPatrolHome, 9},
    {"CritFx=1", &ClientSettings::m_nCritFx, 2},
    {"WeaponFx=0", &ClientSettings::m_nWeaponFx, 1},
    {"WeaponFx=1", &ClientSettings::m_nWeaponFx, 2},
    {"WeaponFx=7", &ClientSettings::m_nWeaponFx, 0},
    {"WeaponFx=", &ClientSettings::m_nWeaponFx, 0},
    {"PatrolReturnMs=100", &ClientSettings::m_nPatrolReturnMs, 500},
    {"ChaseGiveUpMs=99999", &ClientSettings::m_nChaseGiveUpMs, 10000},
    {"PatrolRange=", &ClientSettings::m_nPatrolRange, 0},
    {"PatrolRange=7", &ClientSettings::m_nPatrolRange, 7},
    {"AltZoom=1", &ClientSettings::m_nAltZoom, 1},
    {"MenuRow2=0", &ClientSettings::m_nMenuRow2, 1},
};

TEST_F(SettingsTest, UserKeysFollowTheirRules) {
    for (const IntCase& c : kUserIntCases) {
        ReadUser(std::string(c.szLine) + "\r\n");
        EXPECT_EQ(GetSettings().*c.pField, c.nExpected) << c.szLine;
    }
}

// LegendWeaponFix works by being empty: "LegendWeaponFix=" stores 1 and "=1" stores 0. For
// LoginDemo, "off" in any case becomes 4; typed numbers outside its range, such as 5, and longer
// ones such as 33 give -1, the same as an empty value.
const IntCase kGmIntCases[] = {
    {"LegendWeaponFix=", &ClientSettings::m_nLegendWeaponFix, 1},
    {"LegendWeaponFix=1", &ClientSettings::m_nLegendWeaponFix, 0},
    {"ConScale=0", &ClientSettings::m_nConScale, 1},
    {"ConScaleMax=-4", &ClientSettings::m_nConScaleMax, 0},
    {"SparBotScale=12", &ClientSettings::m_nSparBotScale, 12},
    {"ReconnectSec=900", &ClientSettings::m_nReconnectSec, 300},
    {"WeaponFxMax=-1", &ClientSettings::m_nWeaponFxMax, 0},
    {"OtherFx=1", &ClientSettings::m_nOtherFx, 1},
    {"NewMountGlow=0", &ClientSettings::m_nNewMountGlow, 1},
    {"LauncherAutoStart=30", &ClientSettings::m_nLauncherAutoStart, 30},
    {"LoginDemo=OFF", &ClientSettings::m_nLoginDemo, 4},
    {"LoginDemo=off", &ClientSettings::m_nLoginDemo, 4},
    {"LoginDemo=3", &ClientSettings::m_nLoginDemo, 3},
    {"LoginDemo=5", &ClientSettings::m_nLoginDemo, -1},
    {"LoginDemo=33", &ClientSettings::m_nLoginDemo, -1},
    {"LoginDemo=", &ClientSettings::m_nLoginDemo, -1},
};

TEST_F(SettingsTest, GmKeysFollowTheirRules) {
    for (const IntCase& c : kGmIntCases) {
        ReadGm(std::string(c.szLine) + "\n");
        EXPECT_EQ(GetSettings().*c.pField, c.nExpected) << c.szLine;
    }
    // The leading '#' is optional and hex digits may have either case. The digits are stored in
    // the order they are written.
    ReadGm("LauncherButtonColor=#FF8000\nLauncherTextColor=00ff10\n");
    EXPECT_EQ(GetSettings().m_dwLauncherButtonColor, 0xFF8000u);
    EXPECT_EQ(GetSettings().m_dwLauncherTextColor, 0x00FF10u);
}

TEST_F(SettingsTest, TextsAreCutAndShownTextsConvertedToCp936) {
    const std::string strFace = "微軟正黑體";
    ReadUser("Font=" + strFace + "\nLanguage=zh-TW-and-far-too-long\n");
    // The file holds UTF-8 but the field holds code page 936, so the expected text has to be
    // converted before it is compared.
    EXPECT_EQ(std::string(GetSettings().m_szFont), plat::Utf8ToCp936(strFace));
    EXPECT_STREQ(GetSettings().m_szLanguage, "zh-TW-and-far-t"); // 15 bytes

    // 40 double-byte characters (80 bytes) cut to 63 bytes never end in half a character.
    std::string strLong;
    for (int i = 0; i < 40; ++i) {
        strLong += "中";
    }
    ReadUser("Font=" + strLong + "\n");
    // The limit of 63 bytes is odd, so it would split the 32nd character; 31 whole characters, 62
    // bytes, are kept.
    EXPECT_EQ(std::string(GetSettings().m_szFont), plat::Utf8ToCp936(strLong).substr(0, 62));

    ReadUser("Font=" + std::string(100, 'A') + "\n");
    // Single-byte text has no such boundary and fills all 63 bytes.
    EXPECT_EQ(std::string(GetSettings().m_szFont), std::string(63, 'A'));

    // Launcher texts keep their UTF-8; shown texts arrive in code page 936.
    ReadGm("LauncherTitle=遊戲啟動\nWindowTitle=遊戲\nServerIP=10.0.0.1\nUpdateURL=http://u.example/\n");
    EXPECT_STREQ(GetSettings().m_szLauncherTitle, "遊戲啟動");
    EXPECT_EQ(std::string(GetSettings().m_szWindowTitle), plat::Utf8ToCp936("遊戲"));
    EXPECT_STREQ(GetSettings().m_szServerIP, "10.0.0.1");
    EXPECT_STREQ(GetSettings().m_szUpdateURL, "http://u.example/");
}

TEST_F(SettingsTest, LoginMusicTakesExactlyFourSlots) {
    // Slots are 0 to 3 and the key must end right after one digit. 7 is out of range, 12 must not
    // be taken as slot 1, and a key without a digit must not land in slot 0. The key's case does
    // not matter.
    ReadGm("LoginMusic7=a.mp3\nLoginMusic12=b.mp3\nloginmusic2=music\\c.mp3\nLOGINMUSIC0=d.mp3\nLoginMusic=e.mp3\n");
    EXPECT_STREQ(GetSettings().m_aszLoginMusic[0], "d.mp3");
    EXPECT_STREQ(GetSettings().m_aszLoginMusic[1], "");
    EXPECT_STREQ(GetSettings().m_aszLoginMusic[2], "music\\c.mp3");
    EXPECT_STREQ(GetSettings().m_aszLoginMusic[3], "");
}

TEST_F(SettingsTest, SignatureCommentsSectionsAndUnknownKeys) {
    ReadUser("\xEF\xBB\xBFWindow=1\r\n"
             ";Resolution=3\r\n"
             "#FontSize=14\r\n"
             "[Display]\r\n"
             "FontWeight\r\n"
             "NoSuchKey=5\r\n"
             "\xEF\xBB\xBFHUDStyle=2\r\n" // a signature only counts on the first line
             "Brightness=10\r\n"
             "Brightness=20\r\n" // later lines overwrite earlier ones
             "\r\n");
    const ClientSettings& rSettings = GetSettings();
    // Shows that the signature was removed; otherwise it would have become part of the key
    // "Window".
    EXPECT_EQ(rSettings.m_nWindow, 1);
    EXPECT_EQ(rSettings.m_nResolution, 0);
    EXPECT_EQ(rSettings.m_nFontSize, 0);
    // "FontWeight" stands without an '=', so it sets nothing.
    EXPECT_EQ(rSettings.m_nFontWeight, 0);
    // Still the unset value, because the signature bytes in the middle of the file turn the key
    // into an unknown one.
    EXPECT_EQ(rSettings.m_nHUDStyle, -1);
    EXPECT_EQ(rSettings.m_nBrightness, 20);
}

TEST_F(SettingsTest, EachFileKeepsToItsOwnKeys) {
    ReadUser("ServerIP=1.2.3.4\nLegendWeaponFix=\nWindow=1\n");
    EXPECT_STREQ(GetSettings().m_szServerIP, "");
    // In GM.ini an empty LegendWeaponFix would store 1, so the 0 shows that the user file does not
    // accept the key.
    EXPECT_EQ(GetSettings().m_nLegendWeaponFix, 0);
    EXPECT_EQ(GetSettings().m_nWindow, 1);

    ReadGm("Window=1\nFont=Arial\nServerIP=5.6.7.8\n");
    // -1 is the value of an unset Window, so the line was ignored and not read as 0.
    EXPECT_EQ(GetSettings().m_nWindow, -1);
    EXPECT_STREQ(GetSettings().m_szFont, "");
    EXPECT_STREQ(GetSettings().m_szServerIP, "5.6.7.8");
}

TEST_F(SettingsTest, GmIniIsReadOnlyFromTheSelectedLanguagesPack) {
    // Neither a loose file nor one in the language folder may stand in for the pack entry, unlike
    // files opened through OpenGameFile.
    ScopedGameFolder::Write("GM.ini", "ServerIP=plain\n");
    ScopedGameFolder::Write("Lang/zh-TW/GM.ini", "ServerIP=folder\n");
    ReadPackSettingsFile();
    EXPECT_STREQ(GetSettings().m_szServerIP, "");

    // zh-TW stays selected, so a pack for en must make no difference.
    WritePack(FindLanguage("en"), qelpacktest::MakePack({{"gm.ini", "ServerIP=en-pack\n"}}));
    DropPackIndex();
    ReadPackSettingsFile();
    EXPECT_STREQ(GetSettings().m_szServerIP, "") << "another language's pack";

    // The entry starts with a byte order mark and ends in CR LF; both must be gone from the value.
    WritePack(FindLanguage("zh-TW"), qelpacktest::MakePack({{"gm.ini", "\xEF\xBB\xBFServerIP=tw-pack\r\n"}}));
    DropPackIndex();
    ReadPackSettingsFile();
    EXPECT_STREQ(GetSettings().m_szServerIP, "tw-pack");
}

TEST_F(SettingsTest, LongLinesAreCutAndTheirTailsNeverRead) {
    // 511 bytes is the line; the tail of a longer line must not be taken for a line of its own.
    std::string strComment = "; " + std::string(600, 'x') + "Window=1";
    std::string strFont = "Font=" + std::string(700, 'F') + "Resolution=4";
    // The key and '=' take 9 bytes, the zeros 500 and "12" the last 2. A limit one byte lower
    // would read 1 instead of 12, and the leading zeros must not switch the number to octal.
    std::string strExact = "FontSize=" + std::string(511 - 9 - 2, '0') + "12"; // exactly 511 bytes
    ReadUser(strComment + "\n" + strFont + "\n" + strExact + "\nBrightness=33\n");
    // "Window=1" starts at byte 602 of a comment line. Reading the rest as a new line would set it
    // to 1.
    EXPECT_EQ(GetSettings().m_nWindow, -1);
    EXPECT_EQ(GetSettings().m_nResolution, 0);
    EXPECT_EQ(std::string(GetSettings().m_szFont), std::string(63, 'F'));
    EXPECT_EQ(GetSettings().m_nFontSize, 12);
    EXPECT_EQ(GetSettings().m_nBrightness, 33);

    // The same limit has to hold for text that comes out of a pack, which is read by another
    // function.
    ReadGm(std::string("; ") + std::string(600, 'y') + "ServerIP=evil\nUpdateURL=http://ok/\n");
    EXPECT_STREQ(GetSettings().m_szServerIP, "");
    EXPECT_STREQ(GetSettings().m_szUpdateURL, "http://ok/");
}

TEST_F(SettingsTest, NulAndOddBytesNeverOverrun) {
    // The explicit length of 22 keeps the NUL and what follows it; a plain literal would end after
    // "Window=1". The rest covers lines without a key, a 2005-byte line of almost nothing but '=',
    // and a signature cut off at the end of the file.
    std::string strText =
        std::string("Window=1\0Resolution=3\n", 22) + "=\n==\n= 5\nSound" + std::string(2000, '=') + "\n\xEF\xBB";
    ReadUser(strText);
    EXPECT_EQ(GetSettings().m_nWindow, 1);
    EXPECT_EQ(GetSettings().m_nResolution, 0);
    // There is no value to compare here; the call only has to get through the same bytes on the
    // pack side.
    ReadGm(strText);
}

TEST_F(SettingsTest, NulInsideALongLineLeavesItsTailUnread) {
    // "Font=a", a NUL, padding to the 511-byte line, then a key: the key is the long line's tail.
    std::string strLine = std::string("Font=a\0", 7);
    // The first 7 bytes and 504 blanks fill the line up to exactly 511. If the line were measured
    // up to its NUL it would look short, and "MaxFPS=60" would be taken for a line of its own.
    strLine += std::string(511 - strLine.size(), ' ') + "MaxFPS=60";
    ReadUser(strLine + "\nBrightness=33\n");
    EXPECT_STREQ(GetSettings().m_szFont, "a");
    EXPECT_EQ(GetSettings().m_nMaxFPS, 0);
    EXPECT_EQ(GetSettings().m_nBrightness, 33);
}

TEST_F(SettingsTest, WriteUserSettingsRoundTrip) {
    // A comment may be empty or null; neither writes a comment line.
    const UserSettingLine aLines[] = {
        {"FontSize", "16", ""},
        {"Window", "1", "window mode"},
        {"Font", "微軟正黑體", nullptr},
    };
    // No file exists yet, so the writer creates one, starting with its own heading line.
    ASSERT_TRUE(WriteUserSettings(aLines, 3));
    EXPECT_EQ(ReadUserFile(), "; 使用者設定（啟動畫面的「遊戲設定」會自動寫入）\r\n"
                              "FontSize=16\r\n"
                              "; window mode\r\n"
                              "Window=1\r\n"
                              "Font=微軟正黑體\r\n");
    ReadUserSettingsFile();
    EXPECT_EQ(GetSettings().m_nFontSize, 16);
    EXPECT_EQ(GetSettings().m_nWindow, 1);
    // The file keeps the font name in UTF-8 and only the reader converts it.
    EXPECT_EQ(std::string(GetSettings().m_szFont), plat::Utf8ToCp936("微軟正黑體"));

    // Writing again replaces in place and adds nothing.
    const UserSettingLine aAgain[] = {{"window", "0", "window mode"}};
    // The key is matched without regard to case and the line takes the new spelling. The comment
    // is written only when a key is added, so "; window mode" does not appear twice.
    ASSERT_TRUE(WriteUserSettings(aAgain, 1));
    EXPECT_EQ(ReadUserFile(), "; 使用者設定（啟動畫面的「遊戲設定」會自動寫入）\r\n"
                              "FontSize=16\r\n"
                              "; window mode\r\n"
                              "window=0\r\n"
                              "Font=微軟正黑體\r\n");
}

TEST_F(SettingsTest, WriteUserSettingsMatchesOnlyRealKeyLines) {
    // Only the indented "fontsize" line is the key: the commented one and the longer FontSizeX do
    // not match. Rewriting also drops the signature and the blank lines at the end, and turns all
    // line ends into CR LF. MaxFPS is missing, so it is appended together with its comment.
    WriteUserFile("\xEF\xBB\xBF[Display]\n; FontSize=12\n  fontsize \t= 12\nFontSizeX=3\n\n\n");
    const UserSettingLine aLines[] = {{"FontSize", "16", "size"}, {"MaxFPS", "60", "frame rate"}};
    ASSERT_TRUE(WriteUserSettings(aLines, 2));
    EXPECT_EQ(ReadUserFile(),
              "[Display]\r\n; FontSize=12\r\nFontSize=16\r\nFontSizeX=3\r\n; frame rate\r\nMaxFPS=60\r\n");

    // A commented-out key is not a setting. Both lines stay and a real one is added behind them.
    WriteUserFile("# MaxFPS=30\n;MaxFPS=30\n");
    const UserSettingLine aOne[] = {{"MaxFPS", "60", ""}};
    ASSERT_TRUE(WriteUserSettings(aOne, 1));
    EXPECT_EQ(ReadUserFile(), "# MaxFPS=30\r\n;MaxFPS=30\r\nMaxFPS=60\r\n");
}

TEST_F(SettingsTest, WriteUserSettingsChangesAKeyThatTheFileSetsTwice) {
    // The reader lets the last line win. Changing only the first Resolution would leave the 5 in
    // force, so the writer has to change both.
    WriteUserFile("Resolution=2\r\nWindow=1\r\n  resolution = 5\r\n");
    const UserSettingLine aLines[] = {{"Resolution", "3", "size"}};
    ASSERT_TRUE(WriteUserSettings(aLines, 1));
    EXPECT_EQ(ReadUserFile(), "Resolution=3\r\nWindow=1\r\nResolution=3\r\n");
    ReadUserSettingsFile();
    EXPECT_EQ(GetSettings().m_nResolution, 3);
}

// Every setting lives in the one file: a write that fails part-way (here a file-size limit, as a full disk
// would) leaves the old file as it was, and the next write goes through.
TEST_F(SettingsTest, AWriteThatFailsPartWayKeepsEveryOldSetting) {
    const std::string strOld = "Resolution=2\r\nWindow=1\r\nFontSize=12\r\n";
    WriteUserFile(strOld);
    const std::string strLong(16 * 1024, 'x');
    const UserSettingLine aLines[] = {{"Resolution", "3", "size"}, {"Note", strLong.c_str(), "a long one"}};
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, a write beyond the limit
    // returns an error that WriteUserSettings can act on.
    auto pfnPrevious = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // 4096 bytes are far less than the 16 KiB value, so the write has to fail. Only the soft limit
    // is lowered, because that can be raised again afterwards.
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool bWritten = WriteUserSettings(aLines, 2);
    // Limit and signal handler are restored before the checks, so those run under normal
    // conditions.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, pfnPrevious);
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ReadUserFile(), strOld);
    ReadUserSettingsFile();
    EXPECT_EQ(GetSettings().m_nResolution, 2);
    EXPECT_EQ(GetSettings().m_nFontSize, 12);
    // A count of 1 passes just the short Resolution line, which shows that the earlier failure
    // does not block a later write.
    ASSERT_TRUE(WriteUserSettings(aLines, 1));
    EXPECT_EQ(ReadUserFile(), "Resolution=3\r\nWindow=1\r\nFontSize=12\r\n");
    for (const auto& rEntry : std::filesystem::directory_iterator(".")) {
        // rfind with start 0 gives 0 exactly when the name begins with the settings file's name
        // plus ".new".
        EXPECT_NE(rEntry.path().filename().string().rfind(std::string(kUserSettingsFileName) + ".new", 0), 0u)
            << "a temporary is left";
    }
}

// A changed key must read back as written: the writer changes exactly the lines the reader takes for the
// key and keeps every other line, odd bytes included.
struct RewriteCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* szName;
    std::string strFile;
    std::string strWritten;
};

// Takes the folder, the reset and the helpers from SettingsTest and adds GetParam for the case at
// hand.
class SettingsRewriteTest : public SettingsTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(SettingsRewriteTest, TheChangedKeyReadsBackAndNoOtherLineChanges) {
    WriteUserFile(GetParam().strFile);
    const UserSettingLine aLines[] = {{"Resolution", "3", "size"}};
    ASSERT_TRUE(WriteUserSettings(aLines, 1));
    EXPECT_EQ(ReadUserFile(), GetParam().strWritten);
    // Without this reset, a 3 left in memory could hide a line that the reader does not accept.
    GetSettings() = ClientSettings{};
    ReadUserSettingsFile();
    EXPECT_EQ(GetSettings().m_nResolution, 3);
}

// Longer than the 511 bytes read from a line, so a key placed behind it is out of the reader's
// reach.
const std::string kLongBlanks(600, ' ');

// Texts with a NUL need their explicit lengths, since building a string from the bare literal
// would stop there. The first one has 14 + 15 = 29 bytes. The lone-CR line of "NulAndLoneCr" loses
// the NUL and "x" behind its value, because the whole line is replaced.
INSTANTIATE_TEST_SUITE_P(
    OddLines, SettingsRewriteTest,
    ::testing::Values(
        // A lone CR before the '=' is trimmed off the key by the reader: the second line sets the key too.
        RewriteCase{"LoneCrInTheKey", "Resolution=2\nResolution\r=5\n", "Resolution=3\r\nResolution=3\r\n"},
        RewriteCase{"BlanksAndCrInTheKey", "Window=1\n  resolution \t\r = 7\r\n", "Window=1\r\nResolution=3\r\n"},
        // The reader's text of a line ends at a NUL: a key after it is no key and the line stays as it was.
        RewriteCase{"NulBeforeTheEquals", std::string("Resolution=2\r\nResolution\0=5\r\n", 29),
                    std::string("Resolution=3\r\nResolution\0=5\r\n", 29)},
        RewriteCase{"NulAndLoneCr", std::string("\0\rResolution=1\nResolution\r=4\0x\n", 31),
                    std::string("\0\rResolution=1\r\nResolution=3\r\n", 30)},
        // The first byte order mark is dropped; a second one opens the first line the reader then reads.
        RewriteCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBFResolution=5\nWindow=1\n",
                    "Resolution=3\r\nWindow=1\r\n"},
        // A key past the 511 bytes of a line is never read, so it is kept and the key is added.
        RewriteCase{"KeyPastTheLineLimit", kLongBlanks + "Resolution=5\n",
                    kLongBlanks + "Resolution=5\r\n; size\r\nResolution=3\r\n"}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.szName); });

// Global because the sinks are lambdas without captures and need a fixed place to leave the logged
// text.
std::string g_strLogged;

TEST_F(SettingsTest, ALineWithANulByteIsReadUpToItAndLogged) {
    g_strLogged.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { g_strLogged.append(pText, uLength); });
    // The 39 bytes include the NUL and "junk". The value before the NUL still counts, and the next
    // line is read as usual.
    ReadUser(std::string("Window=1\nResolution=4\0junk\nFontSize=12\n", 39));
    SetClientLogLineSink(nullptr);
    EXPECT_EQ(GetSettings().m_nWindow, 1);
    EXPECT_EQ(GetSettings().m_nResolution, 4);
    EXPECT_EQ(GetSettings().m_nFontSize, 12);
    // The sink appends, so an exact match also proves that one message was logged and no more.
    // Lines are counted from 1.
    EXPECT_EQ(g_strLogged, "settings: line 2 holds a NUL byte; only the bytes before it are read");

    g_strLogged.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { g_strLogged.append(pText, uLength); });
    // An overlong line without a NUL is cut without a message, and the line after it is still
    // read.
    ReadUser(std::string(600, 'x') + "\nWindow=0\n");
    SetClientLogLineSink(nullptr);
    EXPECT_EQ(GetSettings().m_nWindow, 0);
    EXPECT_EQ(g_strLogged, "");
}

// A file that cannot be written keeps its settings; the client log says once which file and why.
TEST_F(SettingsTest, WriteUserSettingsReportsAFileItCannotWrite) {
    struct Case {
        const char* szName;
        bool bFolder;
        const char* szLogged;
    };
    const std::string strName = kUserSettingsFileName;
    // Both cases use the same name, first as a file without write permission and then as a folder.
    // Each expected text is a format that takes the file name.
    for (const Case& c : {Case{"read-only", false, "Cannot write %s: the file is read-only\r\n"},
                          Case{"folder", true, "Cannot write %s: not a plain file\r\n"}}) {
        if (c.bFolder) {
            std::filesystem::create_directory(strName);
        } else {
            WriteUserFile("FontSize=12\r\n");
            ASSERT_EQ(chmod(kUserSettingsFileName, 0444), 0);
        }
        g_strLogged.clear();
        SetClientLogLineSink([](const char* pText, size_t uLength) { g_strLogged.append(pText, uLength); });
        const UserSettingLine aLines[] = {{"FontSize", "16", ""}};
        EXPECT_FALSE(WriteUserSettings(aLines, 1)) << c.szName;
        SetClientLogLineSink(nullptr);
        char szExpected[256];
        std::snprintf(szExpected, sizeof(szExpected), c.szLogged, kUserSettingsFileName);
        EXPECT_EQ(g_strLogged, szExpected) << c.szName;
        if (!c.bFolder) {
            // Write permission is given back before the file is checked for its old content and
            // removed.
            ASSERT_EQ(chmod(kUserSettingsFileName, 0644), 0);
            EXPECT_EQ(ReadUserFile(), "FontSize=12\r\n");
        }
        // Removes the file or the empty folder, so that the next case can create its own under the
        // same name.
        std::filesystem::remove(strName);
    }
}

TEST_F(SettingsTest, ConfigBinGivesFifteenWordsOrTheBuiltInValues) {
    const int16_t aBuiltIn[kDisplayWordCount] = {2, 2, 0, 0, -1, 57, 2, 1, 1, 1, 0, 0, 0, 1};
    DisplayRecord record{};
    // A missing file returns false but still fills the record with the built-in words, so a caller
    // can use it either way.
    EXPECT_FALSE(ReadConfigBin(record)) << "missing";
    EXPECT_EQ(0, std::memcmp(record.m_aWords, aBuiltIn, sizeof(aBuiltIn)));

    plat::ByteWriter writer;
    for (int i = 0; i < kConfigBinWordCount; ++i) {
        // Each word holds 100 plus its position, so a value tells which file word it came from.
        writer.WriteI16(static_cast<int16_t>(100 + i));
    }
    std::vector<uint8_t> vWords = writer.Take();
    // One byte short of 15 two-byte words. The file is then refused as a whole, and no word of it
    // reaches the record.
    ScopedGameFolder::Write("Config.bin", std::vector<uint8_t>(vWords.begin(), vWords.end() - 1));
    EXPECT_FALSE(ReadConfigBin(record)) << "29 bytes";
    EXPECT_EQ(0, std::memcmp(record.m_aWords, aBuiltIn, sizeof(aBuiltIn)));

    ScopedGameFolder::Write("Config.bin", vWords);
    ASSERT_TRUE(ReadConfigBin(record));
    for (int i = 0; i < kDisplayWordCount; ++i) {
        // Record word i is file word i + 1: word 0 must be 101, so the first word of the file,
        // 100, is not part of the record.
        EXPECT_EQ(record.m_aWords[i], 101 + i);
    }
}

TEST_F(SettingsTest, SettingsOverrideTheDisplayWordsTheyHold) {
    struct Case {
        const char* szUser;
        int nWord;
        int nExpected;
    };
    // Values that are out of range or empty leave the built-in word: Resolution=9 and 0 keep 2 in
    // word 0, and an empty Brightness keeps 57 in word 5. Window=0 must count as a real value and
    // replace the 1 in word 8.
    const Case aCases[] = {
        {"Resolution=3", 0, 3},   {"Resolution=9", 0, 2},    {"Resolution=0", 0, 2}, {"Window=0", 8, 0},
        {"Window=2", 8, 1},       {"SoundVolume=40", 2, 40}, {"SoundVolume=", 2, 0}, {"MusicVolume=30", 3, 30},
        {"Brightness=70", 5, 70}, {"Brightness=", 5, 57},
    };
    for (const Case& c : aCases) {
        ReadUser(std::string(c.szUser) + "\n");
        DisplayRecord record{};
        // There is no Config.bin in this test, so the record starts from the built-in words and
        // the result is of no interest.
        ReadConfigBin(record);
        ApplySettingsToDisplay(record);
        EXPECT_EQ(record.m_aWords[c.nWord], c.nExpected) << c.szUser;
    }
}

TEST_F(SettingsTest, ResetSettingsRereadsAndFollowsTheLanguage) {
    WritePack(FindLanguage("en"), qelpacktest::MakePack({{"gm.ini", "ServerIP=en-host\n"}}));
    WritePack(FindLanguage("zh-TW"), qelpacktest::MakePack({{"gm.ini", "ServerIP=tw-host\n"}}));
    // No drop is needed here: SetUp did it, and nothing has been read since.
    ReadPackSettingsFile();
    EXPECT_STREQ(GetSettings().m_szServerIP, "tw-host");
    // Changed in memory only, to show that ResetSettings starts again from defaults.
    GetSettings().m_nMaxFPS = 99;

    WriteUserFile("Language=en\n");
    ResetSettings();
    EXPECT_EQ(g_nSelectedLanguage, 0);
    // The language in the user file has to take effect before GM.ini is read, or the host would
    // still be the one from zh-TW's pack.
    EXPECT_STREQ(GetSettings().m_szServerIP, "en-host");
    EXPECT_EQ(GetSettings().m_nMaxFPS, 0);
    EXPECT_STREQ(GetSettings().m_szLanguage, "en");

    WriteUserFile("Language=jp\n");
    ResetSettings();
    EXPECT_EQ(g_nSelectedLanguage, 0) << "an unknown code keeps the choice";
}

TEST_F(SettingsTest, LoginTextsReplaceInterfaceWords) {
    ReadGm("LoginWelcome=Hello brave world\nLoginServerName=Server One\n");
    ApplyLoginTextOverrides();
    // Blanks are replaced by underscores on the way into the string table.
    EXPECT_STREQ(g_aUIStrings[496], "Hello_brave_world");
    EXPECT_STREQ(g_aUIStrings[497], "Server_One");

    // B0 A1 is one double-byte character and must pass unchanged. The single lead byte at the end
    // has no second byte, so the terminator must not be taken for one, or the loop would run past
    // the text.
    char szText[] = "\xB0\xA1 a \xB0";
    SpacesToUnderscores(szText);
    EXPECT_STREQ(szText, "\xB0\xA1_a_\xB0");
}

TEST_F(SettingsTest, TrimLineStripsBothEnds) {
    struct Case {
        const char* szIn;
        const char* szOut;
    };
    for (const Case& c : {Case{" \tkey = v \t\r\n", "key = v"}, Case{"", ""}, Case{"\r\n", ""}, Case{"x", "x"}}) {
        std::string str = c.szIn;
        // TrimLine works in place, so it needs a writable copy; the range does not include the
        // terminator, which is added next.
        std::vector<char> v(str.begin(), str.end());
        v.push_back('\0');
        // Only the two ends are trimmed: the blanks around '=' stay, and a line of nothing but CR
        // LF becomes empty.
        TrimLine(v.data());
        EXPECT_STREQ(v.data(), c.szOut);
    }
}

} // namespace
