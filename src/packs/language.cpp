#include "packs/language.h"

#include <strings.h>


namespace {
struct LanguageEntry {
    const char* szCode;
    const char* szFontFace;
};
constexpr LanguageEntry kLanguages[kLanguageCount] = {
    {"en", "Tahoma"},
    {"zh-TW", "Microsoft JhengHei"},
    {"zh-CN", "Microsoft YaHei"},
};

int ClampedIndex(int nIndex) { return (nIndex >= 0 && nIndex < kLanguageCount) ? nIndex : 1; }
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

const char* GetSelectedLanguageCode() { return kLanguages[ClampedIndex(g_nSelectedLanguage)].szCode; }

const char* GetLanguageFontFace() { return kLanguages[ClampedIndex(g_nSelectedLanguage)].szFontFace; }
