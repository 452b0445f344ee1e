// Bounded line reading: cut long lines, never read their tails as separate lines.
#include "rules/text_lines.h"

#include <cstring>

bool ReadTextLine(FILE* pFile, char* szOut, size_t uCapacity) {
    if (pFile == nullptr || szOut == nullptr || uCapacity < 2) {
        return false;
    }
    if (std::fgets(szOut, static_cast<int>(uCapacity), pFile) == nullptr) {
        szOut[0] = '\0';
        return false;
    }
    size_t uLength = std::strlen(szOut);
    if (uLength > 0 && szOut[uLength - 1] != '\n' && uLength == uCapacity - 1) {
        // The line goes on: skip to its end so its tail is not taken for a line of its own.
        int c = 0;
        while ((c = std::fgetc(pFile)) != EOF && c != '\n') {
        }
    }
    return true;
}

void StripLineEnd(char* szText) {
    if (szText == nullptr) {
        return;
    }
    size_t n = std::strlen(szText);
    while (n > 0 && (szText[n - 1] == '\r' || szText[n - 1] == '\n')) {
        szText[--n] = '\0';
    }
}
