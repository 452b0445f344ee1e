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
    // fgets cannot say how many bytes it stored when one of them is a NUL, so the bytes are counted here.
    size_t uTaken = 0;
    int c = 0;
    while (uTaken < uCapacity - 1 && (c = std::fgetc(pFile)) != EOF) {
        szOut[uTaken++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    szOut[uTaken] = '\0';
    if (uTaken == 0) {
        return false;
    }
    if (uTaken == uCapacity - 1 && szOut[uTaken - 1] != '\n') {
        // The line may go on: skip to its end so its tail is not taken for a line of its own.
        bool bMore = false;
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
