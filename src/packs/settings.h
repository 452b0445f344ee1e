// The program-wide settings record, its two files ("使用者設定.ini" and the pack's "GM.ini"),
// the user settings writer and the "Config.bin" display record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

// A field at its default (0, -1 or empty) means nothing was set: the reader keeps its built-in behaviour.
// Text fields are NUL-terminated CP936 (text936 keys) or kept as written (the other text keys).
// Many switches store 1 when the feature is switched OFF (the "off" rule).
struct ClientSettings {
    char m_szLanguage[16] = {};        // Language (user)
    char m_szServerIP[64] = {};        // ServerIP (GM)
    int m_nResolution = 0;             // Resolution (user), only 1..8 reach the display record
    int m_nWindow = -1;                // Window (user): 0 full screen, 1 window; unset -1
    int m_nFontSize = 0;               // FontSize (user)
    int m_nFontWeight = 0;             // FontWeight (user), used when above 0
    char m_szFont[64] = {};            // Font (user), CP936
    char m_szWindowTitle[128] = {};    // WindowTitle (GM), CP936
    char m_szLoginWelcome[64] = {};    // LoginWelcome (GM), CP936
    char m_szLoginServerName[64] = {}; // LoginServerName (GM), CP936
    char m_szUpdateURL[256] = {};      // UpdateURL (GM); empty switches the updater off
    char m_szGuildMarkURL[256] = {};   // GuildMarkURL (GM)
    int m_nHUDStyle = -1;              // HUDStyle (user); unset -1
    int m_nMusicVolume = -1;           // MusicVolume (user) 0..100; unset -1
    int m_nSoundVolume = -1;           // SoundVolume (user) 0..100; unset -1
    int m_nBrightness = -1;            // Brightness (user) 0..100; unset -1
    int m_nQuality = -1;               // Quality (user) 0..2; unset -1
    char m_szLauncherTitle[256] = {};  // LauncherTitle (GM), UTF-8 kept
    char m_szLauncherLinkText[128] = {};
    char m_szLauncherLinkURL[256] = {};
    uint32_t m_dwLauncherButtonColor = 0; // LauncherButtonColor (GM), "#" optional, hexadecimal
    uint32_t m_dwLauncherTextColor = 0;
    int m_nLauncherAutoStart = 0;      // seconds 1..600, other values: no automatic start
    int m_nLoginDemo = -1;             // "off" 4, "0".."4" that digit, else -1
    char m_aszLoginMusic[4][128] = {}; // LoginMusic0 .. LoginMusic3 (GM)
    // The 44 ints, in the order of their keys.
    int m_nLegendWeaponFix = 0; // GM zero-off
    int m_nConScale = 0;        // GM zero-off
    int m_nConScaleMax = 0;     // GM, negatives 0
    int m_nSparBotScale = 0;    // GM, negatives 0
    int m_nReconnectSec = 0;    // GM 0..300 (0 means 5)
    int m_nAnisotropic = 0;     // 0..16
    int m_nFullMipmap = 0;      // off: 1 gives textures 4 mipmap levels
    int m_nAntialias = 0;       // 0..8
    int m_nHiDPI = 0;           // on
    int m_nPostFX = 0;          // off
    int m_nPostBrightness = 0;  // -50..50
    int m_nContrast = 0;        // -50..50
    int m_nSaturation = 0;      // -50..50
    int m_nSharpen = 0;         // 0..100
    int m_nFXAA = 0;            // on
    int m_nBloom = 0;           // 0..2
    int m_nTerrainDetail = 0;   // 0..2
    int m_nSkillFx = 0;         // off
    int m_nWeaponFx = 0;        // 0 built-in choice, 1 off, 2 always
    int m_nWeaponFxMax = 0;     // GM, negatives 0
    int m_nOtherFx = 0;         // GM on: other players' effects off
    int m_nNewMountGlow = 0;    // GM off
    int m_nBackgroundFPS = 0;   // unset 0, else 10..144
    int m_nMaxFPS = 0;          // 0, else 30..240
    int m_nWingMotion = 0;      // off
    int m_nMobLevel = 0;        // step m=2 (stored value - 1 is the level; 0 unset)
    int m_nAutoHuntFix = 0;     // off
    int m_nPatrolHome = 0;      // step m=8
    int m_nPatrolReturnMs = 0;  // unset 0, else 500..10000
    int m_nChaseGiveUpMs = 0;   // unset 0, else 1000..10000
    int m_nPatrolRange = 0;     // unset 0, else 4..20
    int m_nPatrolRecenter = 0;  // off
    int m_nChatAutoClear = 0;   // on
    int m_nAltZoom = 0;         // on
    int m_nWorldBossBanner = 0; // off
    int m_nMoveSendFix = 0;     // off: 1 makes the move pacing a fixed 1000 ms
    int m_nCritFx = 0;          // step m=2
    int m_nCashShopOld = 0;     // on
    int m_nShopPreview = 0;     // off
    int m_nDropListModel = 0;   // off
    int m_nTexDxt = 0;          // off: 1 switches compressed textures off
    int m_nBumpMap = 0;         // off
    int m_nWorldBossMusic = 0;  // off
    int m_nMenuRow2 = 0;        // off
    // UpdatePublicKey (GM): base64 of the DER SubjectPublicKeyInfo of the operator's 2048-bit RSA key
    // that signs "update.txt"; empty (the default) makes the updater refuse every list.
    char m_szUpdatePublicKey[512] = {};
};

enum class SettingsFileKind { User, GM };

// One line for WriteUserSettings: key=value, with an optional comment written above a new key.
struct UserSettingLine {
    const char* szKey;
    const char* szValue;
    const char* szComment;
};

// The start-up display choices: words 1..14 of "Config.bin" (word 0 of the file is skipped).
struct DisplayRecord {
    int16_t m_aWords[14];
};
constexpr int kDisplayWordCount = 14;
constexpr int kConfigBinWordCount = 15;

// The user settings file name (UTF-8 on this platform's file interface).
constexpr const char* kUserSettingsFileName = "使用者設定.ini";

ClientSettings& GetSettings();
// Held by ResetSettings while it rewrites the record and the language; a thread other than the main
// one copies what it needs under it instead of reading the record directly.
std::mutex& GetSettingsMutex();
// Restores the defaults, re-reads the user file, re-selects its language, drops the pack index, reads GM.ini.
void ResetSettings();
void ParseSettingsFile(FILE* pFile, SettingsFileKind eKind);
void ReadUserSettingsFile();
// "GM.ini" only from the language pack; a loose GM.ini is never read.
void ReadPackSettingsFile();
bool WriteUserSettings(const UserSettingLine* pLines, int nCount);
// True when the user file's reader takes this line (without its line end; bFirstLine for the file's first)
// as setting szKey: the writer changes exactly the lines the reader would read.
bool SettingsLineSetsKey(const std::string& strLine, bool bFirstLine, const char* szKey);
// True when "Config.bin" gave 15 words; otherwise the record keeps its built-in values.
bool ReadConfigBin(DisplayRecord& rRecord);
void SetDefaultDisplayRecord(DisplayRecord& rRecord);
void ApplySettingsToDisplay(DisplayRecord& rRecord);
void ApplyLoginTextOverrides();
void SpacesToUnderscores(char* szText);
void TrimLine(char* szText);
