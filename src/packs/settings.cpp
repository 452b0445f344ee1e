// The settings record and its two readers: the user settings file and the pack's "GM.ini".
#include "packs/settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "packs/game_file.h"
#include "packs/language.h"
#include "rules/client_log.h"
#include "rules/text_lines.h"

namespace {

ClientSettings g_settings;

constexpr size_t kLineCapacity = 512; // lines of up to 511 bytes

enum class Rule {
    Text,       // copied, cut to the field
    Text936,    // UTF-8 converted to code page 936, cut to the field
    Int,        // decimal, no range check
    IntUnsetM1, // decimal; empty stores -1
    Clamp,      // clamped into lo..hi
    ClampUnsetM1,
    ClampUnset0, // empty stores 0, else clamped into lo..hi
    NonNegative, // negatives 0
    On,          // 1 when the number is 1
    Off,         // 1 when the value is a number and it is 0
    ZeroOff,     // 1 when the number is 0, empty included
    Step,        // empty 0, else clamped into 0..hi, plus one
    MaxFps,      // 0 when empty or not above 0, else lo..hi
    WeaponFx,    // empty 0; 0 gives 1, 1 gives 2, else 0
    Colour,      // optional '#', then hexadecimal
    LoginDemo,   // "off" 4, one digit 0..4 that digit, else -1
};

struct KeyRule {
    const char* szKey;
    SettingsFileKind eKind;
    Rule eRule;
    size_t uOffset; // of the field in ClientSettings
    size_t uSize;   // of a text field
    int nLow;
    int nHigh;
};

constexpr SettingsFileKind U = SettingsFileKind::User;
constexpr SettingsFileKind G = SettingsFileKind::GM;
#define FIELD(member) offsetof(ClientSettings, member), sizeof(ClientSettings::member)

const KeyRule kKeyRules[] = {
    {"Language", U, Rule::Text, FIELD(m_szLanguage), 0, 0},
    {"ServerIP", G, Rule::Text, FIELD(m_szServerIP), 0, 0},
    {"Resolution", U, Rule::Int, FIELD(m_nResolution), 0, 0},
    {"Window", U, Rule::IntUnsetM1, FIELD(m_nWindow), 0, 0},
    {"FontSize", U, Rule::Int, FIELD(m_nFontSize), 0, 0},
    {"FontWeight", U, Rule::Int, FIELD(m_nFontWeight), 0, 0},
    {"Font", U, Rule::Text936, FIELD(m_szFont), 0, 0},
    {"WindowTitle", G, Rule::Text936, FIELD(m_szWindowTitle), 0, 0},
    {"LoginWelcome", G, Rule::Text936, FIELD(m_szLoginWelcome), 0, 0},
    {"LoginServerName", G, Rule::Text936, FIELD(m_szLoginServerName), 0, 0},
    {"UpdateURL", G, Rule::Text, FIELD(m_szUpdateURL), 0, 0},
    {"GuildMarkURL", G, Rule::Text, FIELD(m_szGuildMarkURL), 0, 0},
    {"HUDStyle", U, Rule::IntUnsetM1, FIELD(m_nHUDStyle), 0, 0},
    {"MusicVolume", U, Rule::ClampUnsetM1, FIELD(m_nMusicVolume), 0, 100},
    {"SoundVolume", U, Rule::ClampUnsetM1, FIELD(m_nSoundVolume), 0, 100},
    {"Brightness", U, Rule::ClampUnsetM1, FIELD(m_nBrightness), 0, 100},
    {"Quality", U, Rule::ClampUnsetM1, FIELD(m_nQuality), 0, 2},
    {"LauncherTitle", G, Rule::Text, FIELD(m_szLauncherTitle), 0, 0},
    {"LauncherLinkText", G, Rule::Text, FIELD(m_szLauncherLinkText), 0, 0},
    {"LauncherLinkURL", G, Rule::Text, FIELD(m_szLauncherLinkURL), 0, 0},
    {"LauncherButtonColor", G, Rule::Colour, FIELD(m_dwLauncherButtonColor), 0, 0},
    {"LauncherTextColor", G, Rule::Colour, FIELD(m_dwLauncherTextColor), 0, 0},
    {"LauncherAutoStart", G, Rule::Int, FIELD(m_nLauncherAutoStart), 0, 0},
    {"LoginDemo", G, Rule::LoginDemo, FIELD(m_nLoginDemo), 0, 0},
    {"LegendWeaponFix", G, Rule::ZeroOff, FIELD(m_nLegendWeaponFix), 0, 0},
    {"ConScale", G, Rule::ZeroOff, FIELD(m_nConScale), 0, 0},
    {"ConScaleMax", G, Rule::NonNegative, FIELD(m_nConScaleMax), 0, 0},
    {"SparBotScale", G, Rule::NonNegative, FIELD(m_nSparBotScale), 0, 0},
    {"ReconnectSec", G, Rule::Clamp, FIELD(m_nReconnectSec), 0, 300},
    {"Anisotropic", U, Rule::Clamp, FIELD(m_nAnisotropic), 0, 16},
    {"FullMipmap", U, Rule::Off, FIELD(m_nFullMipmap), 0, 0},
    {"Antialias", U, Rule::Clamp, FIELD(m_nAntialias), 0, 8},
    {"HiDPI", U, Rule::On, FIELD(m_nHiDPI), 0, 0},
    {"PostFX", U, Rule::Off, FIELD(m_nPostFX), 0, 0},
    {"PostBrightness", U, Rule::Clamp, FIELD(m_nPostBrightness), -50, 50},
    {"Contrast", U, Rule::Clamp, FIELD(m_nContrast), -50, 50},
    {"Saturation", U, Rule::Clamp, FIELD(m_nSaturation), -50, 50},
    {"Sharpen", U, Rule::Clamp, FIELD(m_nSharpen), 0, 100},
    {"FXAA", U, Rule::On, FIELD(m_nFXAA), 0, 0},
    {"Bloom", U, Rule::Clamp, FIELD(m_nBloom), 0, 2},
    {"TerrainDetail", U, Rule::Clamp, FIELD(m_nTerrainDetail), 0, 2},
    {"SkillFx", U, Rule::Off, FIELD(m_nSkillFx), 0, 0},
    {"WeaponFx", U, Rule::WeaponFx, FIELD(m_nWeaponFx), 0, 0},
    {"WeaponFxMax", G, Rule::NonNegative, FIELD(m_nWeaponFxMax), 0, 0},
    {"OtherFx", G, Rule::On, FIELD(m_nOtherFx), 0, 0},
    {"NewMountGlow", G, Rule::Off, FIELD(m_nNewMountGlow), 0, 0},
    {"BackgroundFPS", U, Rule::ClampUnset0, FIELD(m_nBackgroundFPS), 10, 144},
    {"MaxFPS", U, Rule::MaxFps, FIELD(m_nMaxFPS), 30, 240},
    {"WingMotion", U, Rule::Off, FIELD(m_nWingMotion), 0, 0},
    {"MobLevel", U, Rule::Step, FIELD(m_nMobLevel), 0, 2},
    {"AutoHuntFix", U, Rule::Off, FIELD(m_nAutoHuntFix), 0, 0},
    {"PatrolHome", U, Rule::Step, FIELD(m_nPatrolHome), 0, 8},
    {"PatrolReturnMs", U, Rule::ClampUnset0, FIELD(m_nPatrolReturnMs), 500, 10000},
    {"ChaseGiveUpMs", U, Rule::ClampUnset0, FIELD(m_nChaseGiveUpMs), 1000, 10000},
    {"PatrolRange", U, Rule::ClampUnset0, FIELD(m_nPatrolRange), 4, 20},
    {"PatrolRecenter", U, Rule::Off, FIELD(m_nPatrolRecenter), 0, 0},
    {"ChatAutoClear", U, Rule::On, FIELD(m_nChatAutoClear), 0, 0},
    {"AltZoom", U, Rule::On, FIELD(m_nAltZoom), 0, 0},
    {"WorldBossBanner", U, Rule::Off, FIELD(m_nWorldBossBanner), 0, 0},
    {"MoveSendFix", U, Rule::Off, FIELD(m_nMoveSendFix), 0, 0},
    {"CritFx", U, Rule::Step, FIELD(m_nCritFx), 0, 2},
    {"CashShopOld", U, Rule::On, FIELD(m_nCashShopOld), 0, 0},
    {"ShopPreview", U, Rule::Off, FIELD(m_nShopPreview), 0, 0},
    {"DropListModel", U, Rule::Off, FIELD(m_nDropListModel), 0, 0},
    {"TexDxt", U, Rule::Off, FIELD(m_nTexDxt), 0, 0},
    {"BumpMap", U, Rule::Off, FIELD(m_nBumpMap), 0, 0},
    {"WorldBossMusic", U, Rule::Off, FIELD(m_nWorldBossMusic), 0, 0},
    {"MenuRow2", U, Rule::Off, FIELD(m_nMenuRow2), 0, 0},
    // the updater's signature key
    {"UpdatePublicKey", G, Rule::Text, FIELD(m_szUpdatePublicKey), 0, 0},
};
#undef FIELD

// Decimal value as the C run time's atoi reads it (saturated to int); bIsNumber when a digit was read.
int ParseNumber(const char* szValue, bool* pbIsNumber = nullptr) {
    errno = 0;
    char* pEnd = nullptr;
    long n = std::strtol(szValue, &pEnd, 10);
    if (pbIsNumber != nullptr) {
        *pbIsNumber = pEnd != szValue;
    }
    if (n > INT_MAX) {
        return INT_MAX;
    }
    if (n < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(n);
}

int Clamp(int n, int nLow, int nHigh) {
    return n < nLow ? nLow : (n > nHigh ? nHigh : n);
}

// Cuts CP936 text to at most uMax bytes without leaving half a double-byte character.
void CutCp936(char* szText, size_t uMax) {
    size_t i = 0;
    while (szText[i] != '\0' && i < uMax) {
        size_t uStep = (IsLeadByte(static_cast<uint8_t>(szText[i])) && szText[i + 1] != '\0') ? 2 : 1;
        if (i + uStep > uMax) {
            break;
        }
        i += uStep;
    }
    szText[i] = '\0';
}

void StoreText(char* szField, size_t uSize, const char* szValue) {
    size_t n = std::strlen(szValue);
    if (n > uSize - 1) {
        n = uSize - 1;
    }
    std::memcpy(szField, szValue, n);
    szField[n] = '\0';
}

void ApplyRule(const KeyRule& rRule, const char* szValue) {
    uint8_t* pBase = reinterpret_cast<uint8_t*>(&g_settings) + rRule.uOffset;
    int* pInt = reinterpret_cast<int*>(pBase);
    const bool bEmpty = szValue[0] == '\0';
    bool bIsNumber = false;
    const int n = ParseNumber(szValue, &bIsNumber);
    switch (rRule.eRule) {
    case Rule::Text:
        StoreText(reinterpret_cast<char*>(pBase), rRule.uSize, szValue);
        break;
    case Rule::Text936: {
        char szConverted[kLineCapacity * 2];
        Utf8ToCp936(szValue, szConverted, sizeof(szConverted));
        CutCp936(szConverted, rRule.uSize - 1);
        StoreText(reinterpret_cast<char*>(pBase), rRule.uSize, szConverted);
        break;
    }
    case Rule::Int:
        *pInt = n;
        break;
    case Rule::IntUnsetM1:
        *pInt = bEmpty ? -1 : n;
        break;
    case Rule::Clamp:
        *pInt = Clamp(n, rRule.nLow, rRule.nHigh);
        break;
    case Rule::ClampUnsetM1:
        *pInt = bEmpty ? -1 : Clamp(n, rRule.nLow, rRule.nHigh);
        break;
    case Rule::ClampUnset0:
        *pInt = bEmpty ? 0 : Clamp(n, rRule.nLow, rRule.nHigh);
        break;
    case Rule::NonNegative:
        *pInt = n < 0 ? 0 : n;
        break;
    case Rule::On:
        *pInt = n == 1 ? 1 : 0;
        break;
    case Rule::Off:
        *pInt = (!bEmpty && bIsNumber && n == 0) ? 1 : 0;
        break;
    case Rule::ZeroOff:
        *pInt = n == 0 ? 1 : 0;
        break;
    case Rule::Step:
        *pInt = bEmpty ? 0 : Clamp(n, 0, rRule.nHigh) + 1;
        break;
    case Rule::MaxFps:
        *pInt = (bEmpty || n <= 0) ? 0 : Clamp(n, rRule.nLow, rRule.nHigh);
        break;
    case Rule::WeaponFx:
        *pInt = (bEmpty || !bIsNumber) ? 0 : (n == 0 ? 1 : (n == 1 ? 2 : 0));
        break;
    case Rule::Colour: {
        const char* p = szValue[0] == '#' ? szValue + 1 : szValue;
        *reinterpret_cast<uint32_t*>(pBase) = static_cast<uint32_t>(std::strtoul(p, nullptr, 16));
        break;
    }
    case Rule::LoginDemo:
        if (strcasecmp(szValue, "off") == 0) {
            *pInt = 4;
        } else if (szValue[0] >= '0' && szValue[0] <= '4' && szValue[1] == '\0') {
            *pInt = szValue[0] - '0';
        } else {
            *pInt = -1;
        }
        break;
    }
}

// "LoginMusic" and one digit 0..3, compared without case; -1 for any other key.
int LoginMusicSlot(const char* szKey) {
    if (strncasecmp(szKey, "LoginMusic", 10) == 0 && szKey[10] >= '0' && szKey[10] <= '3' && szKey[11] == '\0') {
        return szKey[10] - '0';
    }
    return -1;
}

// Splits a line as read (at most the line limit, ending at its first NUL) into its trimmed key and value;
// false for a blank, comment or section line and for a line without '='. A byte order mark opens only the
// first line.
bool SplitSettingsLine(char* szLine, bool bFirstLine, char** ppKey, char** ppValue) {
    if (bFirstLine && static_cast<uint8_t>(szLine[0]) == 0xEF && static_cast<uint8_t>(szLine[1]) == 0xBB &&
        static_cast<uint8_t>(szLine[2]) == 0xBF) {
        std::memmove(szLine, szLine + 3, std::strlen(szLine + 3) + 1);
    }
    TrimLine(szLine);
    if (szLine[0] == '\0' || szLine[0] == ';' || szLine[0] == '#' || szLine[0] == '[') {
        return false;
    }
    char* pEquals = std::strchr(szLine, '=');
    if (pEquals == nullptr) {
        return false;
    }
    *pEquals = '\0';
    *ppKey = szLine;
    *ppValue = pEquals + 1;
    TrimLine(*ppKey);
    TrimLine(*ppValue);
    return true;
}

void ParseSettingsLine(char* szLine, bool bFirstLine, SettingsFileKind eKind) {
    char* szKey = nullptr;
    char* szValue = nullptr;
    if (!SplitSettingsLine(szLine, bFirstLine, &szKey, &szValue)) {
        return;
    }
    if (eKind == SettingsFileKind::GM) {
        int nSlot = LoginMusicSlot(szKey);
        if (nSlot >= 0) {
            StoreText(g_settings.m_aszLoginMusic[nSlot], sizeof(g_settings.m_aszLoginMusic[nSlot]), szValue);
            return;
        }
    }
    for (const KeyRule& rRule : kKeyRules) {
        if (rRule.eKind == eKind && strcasecmp(szKey, rRule.szKey) == 0) {
            ApplyRule(rRule, szValue);
            return;
        }
    }
}

} // namespace

ClientSettings& GetSettings() {
    return g_settings;
}

void TrimLine(char* szText) {
    if (szText == nullptr) {
        return;
    }
    size_t n = std::strlen(szText);
    while (n > 0 && (szText[n - 1] == '\r' || szText[n - 1] == '\n' || szText[n - 1] == ' ' || szText[n - 1] == '\t')) {
        szText[--n] = '\0';
    }
    size_t uStart = 0;
    while (szText[uStart] == ' ' || szText[uStart] == '\t') {
        ++uStart;
    }
    if (uStart > 0) {
        std::memmove(szText, szText + uStart, n - uStart + 1);
    }
}

void ParseSettingsFile(FILE* pFile, SettingsFileKind eKind) {
    char szLine[kLineCapacity];
    bool bFirst = true;
    int nLine = 0;
    long nAt = std::ftell(pFile);
    while (ReadTextLine(pFile, szLine, sizeof(szLine))) {
        ++nLine;
        // A NUL byte ends the text of its line: what follows it on that line is not read.
        const long nNext = std::ftell(pFile);
        if (nAt >= 0 && nNext > nAt &&
            std::strlen(szLine) < std::min<size_t>(size_t(nNext - nAt), sizeof(szLine) - 1)) {
            WriteLogLine("settings: line %d holds a NUL byte; only the bytes before it are read", nLine);
        }
        nAt = nNext;
        ParseSettingsLine(szLine, bFirst, eKind);
        bFirst = false;
    }
}

// The same over bytes in memory (the pack entry), with the same line limit.
static void ParseSettingsBytes(const std::vector<uint8_t>& vBytes, SettingsFileKind eKind) {
    char szLine[kLineCapacity];
    size_t uPos = 0;
    bool bFirst = true;
    int nLine = 0;
    while (uPos < vBytes.size()) {
        size_t uEnd = uPos;
        while (uEnd < vBytes.size() && vBytes[uEnd] != '\n') {
            ++uEnd;
        }
        size_t uLength = uEnd - uPos;
        if (uLength > kLineCapacity - 1) {
            uLength = kLineCapacity - 1; // the rest of a long line is dropped, not read as a line
        }
        std::memcpy(szLine, vBytes.data() + uPos, uLength);
        szLine[uLength] = '\0';
        ++nLine;
        // A NUL inside the line ends it, as it would for a line read from a stream.
        if (std::memchr(szLine, '\0', uLength) != nullptr) {
            WriteLogLine("settings: line %d of GM.ini holds a NUL byte; only the bytes before it are read", nLine);
        }
        ParseSettingsLine(szLine, bFirst, eKind);
        bFirst = false;
        uPos = uEnd + 1;
    }
}

bool SettingsLineSetsKey(const std::string& strLine, bool bFirstLine, const char* szKey) {
    // The line as the reader meets it once written back with its CR LF: at most the line limit, up to a NUL.
    const std::string strWritten = strLine + "\r\n";
    char szLine[kLineCapacity];
    const size_t uLength = std::min(strWritten.size(), kLineCapacity - 1);
    std::memcpy(szLine, strWritten.data(), uLength);
    szLine[uLength] = '\0';
    char* szLineKey = nullptr;
    char* szValue = nullptr;
    return szKey != nullptr && SplitSettingsLine(szLine, bFirstLine, &szLineKey, &szValue) &&
           strcasecmp(szLineKey, szKey) == 0;
}

void ReadUserSettingsFile() {
    // The name is Unicode: on this system the file name on disk is its UTF-8 form.
    FILE* pFile = std::fopen(kUserSettingsFileName, "rb");
    if (pFile == nullptr) {
        return;
    }
    ParseSettingsFile(pFile, SettingsFileKind::User);
    std::fclose(pFile);
}

void ReadPackSettingsFile() {
    std::vector<uint8_t> vBytes;
    if (ReadPackEntry("GM.ini", vBytes)) {
        ParseSettingsBytes(vBytes, SettingsFileKind::GM);
    }
}

std::mutex& GetSettingsMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

void ResetSettings() {
    std::lock_guard<std::mutex> lock(GetSettingsMutex());
    g_settings = ClientSettings{};
    ReadUserSettingsFile();
    if (g_settings.m_szLanguage[0] != '\0') {
        int nLanguage = FindLanguage(g_settings.m_szLanguage);
        if (nLanguage >= 0) {
            g_nSelectedLanguage = nLanguage;
        }
    }
    DropPackIndex();
    ReadPackSettingsFile();
}
