// The language table, the start-up language choice and the command line it reads.
#include "packs/language.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "packs/game_file.h"
#include "packs/settings.h"
#include "packs/updater_internal.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "rules/text_lines.h"

namespace {
struct LanguageEntry {
    const char* szCode;
    const char* szFontFace;
};
// The position in this table is the language's index: g_nSelectedLanguage holds it and
// BuildLanguagePacks counts through it, so reordering rows changes what a stored index means.
constexpr LanguageEntry kLanguages[kLanguageCount] = {
    {"en", "Tahoma"},
    {"zh-TW", "Microsoft JhengHei"},
    {"zh-CN", "Microsoft YaHei"},
};

// An index outside the table falls back to 1, zh-TW, so the getters below can index kLanguages
// without a check of their own.
int ClampedIndex(int nIndex) {
    return (nIndex >= 0 && nIndex < kLanguageCount) ? nIndex : 1;
}
} // namespace

int FindLanguage(const char* szCode) {
    if (szCode == nullptr) {
        return -1;
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        if (strcasecmp(szCode, kLanguages[i].szCode) == 0) {
            return i;
        }
    }
    // Short and script-based aliases are tried once the table has no match; like the table's codes
    // they compare without regard to case, so "ZH-Hant" gives 1.
    if (strcasecmp(szCode, "tw") == 0 || strcasecmp(szCode, "zh-hant") == 0) {
        return 1;
    }
    if (strcasecmp(szCode, "cn") == 0 || strcasecmp(szCode, "zh-hans") == 0) {
        return 2;
    }
    return -1;
}

const char* GetLanguageCode(int nIndex) {
    if (nIndex < 0 || nIndex >= kLanguageCount) {
        nIndex = ClampedIndex(g_nSelectedLanguage);
    }
    return kLanguages[nIndex].szCode;
}

const char* GetSelectedLanguageCode() {
    return kLanguages[ClampedIndex(g_nSelectedLanguage)].szCode;
}

const char* GetLanguageFontFace() {
    return kLanguages[ClampedIndex(g_nSelectedLanguage)].szFontFace;
}

// ---- Start-up language choice ----

namespace {
std::string g_strCommandLine;
std::string g_strCommandArguments;
std::string g_strProgramFilePath;

// " lang = <code>" with any run of white space (none included) around the words; the code is up to
// 31 letters and hyphens.
bool ParseLangLine(const char* szLine, char* szCode) {
    // A blank in the format matches any run of white space, even none, so "lang=en" and "  lang =
    // en" both give "en", while "language=en" stops at the "u" and stores nothing. An empty line
    // makes sscanf return EOF, hence the test for exactly 1. szCode must hold 32 bytes.
    return std::sscanf(szLine, " lang = %31[A-Za-z-]", szCode) == 1;
}

// An unknown code leaves both the current selection and *pbSelected as they were, so a mistyped
// code never undoes an earlier choice.
void SelectIfKnown(const char* szCode, bool* pbSelected = nullptr) {
    int nLanguage = FindLanguage(szCode);
    if (nLanguage >= 0) {
        g_nSelectedLanguage = nLanguage;
        if (pbSelected != nullptr) {
            *pbSelected = true;
        }
    }
}

void DeleteOldProgramFile() {
    if (g_strProgramFilePath.empty()) {
        return;
    }
    std::string strOld = g_strProgramFilePath + ".old";
    // Tries up to 15 times with 100 ms between attempts, about 1.5 seconds at worst, and ends at
    // once when the file is absent or gone.
    for (int nTry = 0; nTry < 15 && plat::FileExists(strOld.c_str()); ++nTry) {
        if (plat::DeleteFile(strOld.c_str())) {
            break;
        }
        plat::Sleep(100);
    }
}
} // namespace

void SetCommandLineText(const char* szCommandLine, const char* szArguments) {
    g_strCommandLine = szCommandLine != nullptr ? szCommandLine : "";
    g_strCommandArguments = szArguments != nullptr ? szArguments : StripProgramName(g_strCommandLine.c_str());
    // For arguments made only of blanks the search returns npos, and erase(0, npos) then empties
    // the whole string.
    g_strCommandArguments.erase(0, g_strCommandArguments.find_first_not_of(" \t"));
}
const char* GetCommandLineText() {
    return g_strCommandLine.c_str();
}
const char* GetCommandLineArguments() {
    return g_strCommandArguments.c_str();
}
bool CommandLineHasOption(const char* szOption) {
    return szOption != nullptr && *szOption != '\0' && std::strstr(g_strCommandArguments.c_str(), szOption) != nullptr;
}
void SetProgramFilePath(const char* szPath) {
    g_strProgramFilePath = szPath != nullptr ? szPath : "";
}
const char* GetProgramFilePath() {
    return g_strProgramFilePath.c_str();
}

void SelectLanguage() {
    ReadUserSettingsFile();
    DeleteLeftoverTempFiles();
    DeleteOldProgramFile();

    // Becomes true only for a setting that FindLanguage knows; an empty or unknown one lets
    // lang.ini decide.
    bool bSelected = false;
    const char* szSetting = GetSettings().m_szLanguage;
    if (szSetting[0] != '\0') {
        SelectIfKnown(szSetting, &bSelected);
    }
    if (!bSelected) {
        // A plain file beside the packs, not a game file: no pack or language folder can hold it.
        FILE* pFile = plat::OpenStream("Lang\\lang.ini", "rt");
        if (pFile != nullptr) {
            char szLine[128];
            // Reading goes on after a match, so the last line with a known code wins.
            while (ReadTextLine(pFile, szLine, sizeof(szLine))) {
                char szCode[32] = {};
                if (ParseLangLine(szLine, szCode)) {
                    SelectIfKnown(szCode);
                }
            }
            std::fclose(pFile);
        }
    }
    // Looked up last, so it overrides both the setting and lang.ini. Only the first "-lang:"
    // counts, and the code starts 6 characters after its beginning.
    const char* pOption = std::strstr(g_strCommandArguments.c_str(), "-lang:");
    if (pOption != nullptr) {
        char szCode[32] = {};
        if (std::sscanf(pOption + 6, "%31[A-Za-z-]", szCode) == 1) {
            SelectIfKnown(szCode);
        }
    }
    // The pack index belongs to one language; make sure GM.ini comes from the chosen one.
    DropPackIndex();
    ReadPackSettingsFile();
}
