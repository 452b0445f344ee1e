// Number-tab-text translation files and the monster name translations ("UI\MobName.txt").
#include "packs/translation_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "packs/game_file.h"
#include "packs/language.h"
#include "rules/string_table.h"
#include "rules/text_lines.h"

namespace {

int ParseLineNumber(const char* szText) {
    errno = 0;
    long n = std::strtol(szText, nullptr, 10);
    if (n > INT_MAX) {
        return INT_MAX;
    }
    if (n < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(n);
}

constexpr size_t kMobNameSize = 64;
constexpr int kMobNameBuffers = 8;

std::unique_ptr<std::map<std::string, std::string>> g_pMobNames;
char g_aMobNameBuffers[kMobNameBuffers][kMobNameSize];
int g_nNextMobNameBuffer = 0;

void LoadMobNames() {
    g_pMobNames = std::make_unique<std::map<std::string, std::string>>();
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "UI\\MobName.txt", "rt") != 0 || pFile == nullptr) {
        return;
    }
    char szLine[256];
    while (ReadTextLine(pFile, szLine, sizeof(szLine))) {
        char* pTab = std::strchr(szLine, '\t');
        if (pTab == nullptr) {
            continue;
        }
        *pTab = '\0';
        char* szTranslation = pTab + 1;
        StripLineEnd(szTranslation);
        if (szTranslation[0] == '\0') {
            continue;
        }
        (*g_pMobNames)[NormaliseMobName(szLine)] += szTranslation;
    }
    std::fclose(pFile);
}

} // namespace

void ReadIdTextLines(const char* szPath, const IdTextHandler& handler) {
    FILE* pFile = nullptr;
    if (szPath == nullptr || OpenGameFileS(&pFile, szPath, "rt") != 0 || pFile == nullptr) {
        return;
    }
    char szLine[512];
    while (ReadTextLine(pFile, szLine, sizeof(szLine))) {
        if (szLine[0] == '#' || szLine[0] == ';') {
            continue;
        }
        char* pTab = std::strchr(szLine, '\t');
        if (pTab == nullptr) {
            continue;
        }
        *pTab = '\0';
        char* szText = pTab + 1;
        StripLineEnd(szText);
        if (handler) {
            handler(ParseLineNumber(szLine), szText);
        }
    }
    std::fclose(pFile);
}

void LoadStringDefText() {
    ReadIdTextLines("UI\\strdef.txt", [](int nNumber, const char* szText) { SetStringTableEntry(nNumber, szText); });
}

std::string NormaliseMobName(const char* szName) {
    std::string strKey(szName != nullptr ? szName : "");
    for (size_t i = 0; i < strKey.size(); ++i) {
        if (IsLeadByte(static_cast<uint8_t>(strKey[i])) && i + 1 < strKey.size()) {
            ++i;
        } else if (strKey[i] == '_') {
            strKey[i] = ' ';
        }
    }
    // Trailing blanks, at signs and hyphens go, but never the second byte of a double-byte character.
    size_t uKeep = strKey.size();
    while (uKeep > 0 && (strKey[uKeep - 1] == ' ' || strKey[uKeep - 1] == '@' || strKey[uKeep - 1] == '-')) {
        const char* pStart = strKey.c_str();
        if (PrevChar(pStart, pStart + uKeep) != pStart + uKeep - 1) {
            break;
        }
        --uKeep;
    }
    strKey.resize(uKeep);
    return strKey;
}

const char* TranslateMobName(const char* szName) {
    if (szName == nullptr || szName[0] == '\0') {
        return szName;
    }
    if (g_pMobNames == nullptr) {
        LoadMobNames();
    }
    auto it = g_pMobNames->find(NormaliseMobName(szName));
    if (it == g_pMobNames->end()) {
        return szName;
    }
    char* szBuffer = g_aMobNameBuffers[g_nNextMobNameBuffer];
    g_nNextMobNameBuffer = (g_nNextMobNameBuffer + 1) % kMobNameBuffers;
    size_t n = it->second.size() < kMobNameSize - 1 ? it->second.size() : kMobNameSize - 1;
    std::memcpy(szBuffer, it->second.data(), n);
    szBuffer[n] = '\0';
    return szBuffer;
}
