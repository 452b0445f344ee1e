// The effect names of "UI\EffectString.txt" and "UI\EffectSubString.txt": whitespace-separated words.
#include <cctype>
#include <cstring>

#include "rules/data_file_io.h"
#include "rules/data_files.h"

namespace {

// Reads the next word of at most uCapacity - 1 bytes; a longer word goes on as the next one.
bool ReadWord(FILE* pFile, char* szOut, size_t uCapacity) {
    int c = 0;
    do {
        c = std::fgetc(pFile);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) {
        return false;
    }
    size_t n = 0;
    while (c != EOF && !std::isspace(c)) {
        szOut[n++] = static_cast<char>(c);
        if (n == uCapacity - 1) {
            break;
        }
        c = std::fgetc(pFile);
    }
    szOut[n] = 0;
    return true;
}

void ReadWords(const char* szPath, char (*aEntries)[kEffectStringSize], int nFirst, int nCount) {
    StreamPtr pFile = OpenDataFile(szPath, "rt");
    if (!pFile) {
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        if (!ReadWord(pFile.get(), aEntries[nFirst + i], kEffectStringSize)) {
            break;
        }
    }
}

} // namespace

void LoadEffectStrings() {
    std::memset(g_aEffectStrings, 0, sizeof(g_aEffectStrings));
    std::memset(g_aEffectSubStrings, 0, sizeof(g_aEffectSubStrings));
    ReadWords(kEffectStringFile, g_aEffectStrings, 1, kEffectStringCount - 1);
    ReadWords(kEffectSubStringFile, g_aEffectSubStrings, 0, kEffectSubStringCount);
}
