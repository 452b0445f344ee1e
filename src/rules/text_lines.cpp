// Bounded line reading: cut long lines, never read their tails as separate lines.
#include "rules/text_lines.h"

#include <cstring>

bool ReadTextLine(FILE* pFile, char* szOut, size_t uCapacity, bool* pbCut) {
    if (pbCut != nullptr) {
        *pbCut = false;
    }
    if (pFile == nullptr || szOut == nullptr || uCapacity < 2) {
        return false;
    }
    // strlen stops at a NUL byte inside the line, so it cannot tell whether fgets filled the buffer. fgets
    // writes its terminator right after the last byte it took and nothing beyond, so a marker in the last
    // slot survives exactly when the buffer was not filled.
    szOut[uCapacity - 1] = 1;
    if (std::fgets(szOut, static_cast<int>(uCapacity), pFile) == nullptr) {
        szOut[0] = '\0';
        return false;
    }
    if (szOut[uCapacity - 1] == '\0' && szOut[uCapacity - 2] != '\n') {
        // The line may go on: skip to its end so its tail is not taken for a line of its own.
        bool bMore = false;
        int c = 0;
        while ((c = std::fgetc(pFile)) != EOF && c != '\n') {
            bMore = true;
        }
        if (pbCut != nullptr) {
            *pbCut = bMore;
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
