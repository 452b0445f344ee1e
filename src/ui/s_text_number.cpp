// The number modes of SText: digit grouping with commas and the spread of the groups over four lines.
#include <cstring>

#include "ui/s_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text reads as a non-zero number the way a decimal conversion reads it: leading spaces
// skipped, then the first run of digits.
bool ReadsAsNonZero(const std::string& str) {
    size_t i = 0;
    while (i < str.size() && str[i] == ' ') {
        ++i;
    }
    for (; i < str.size() && IsDigit(str[i]); ++i) {
        if (str[i] != '0') {
            return true;
        }
    }
    return false;
}

} // namespace

bool GroupNumberText(std::string& strText) {
    if (strText.empty()) {
        return false;
    }
    size_t uSpaces = 0;
    std::string strDigits;
    for (char c : strText) {
        if (c == ' ') {
            ++uSpaces;
        } else if (IsDigit(c)) {
            strDigits += c;
        } else {
            return false;
        }
    }
    if (!ReadsAsNonZero(strText)) {
        return false;
    }
    const size_t uDigits = strDigits.size();
    const size_t uLength = uSpaces + uDigits + (uDigits - 1) / 3;
    // Digits beyond what a line holds once grouped are not grouped: the text stays as it is.
    if (uLength > size_t(kTextMaxLength)) {
        return false;
    }
    std::string strResult(uSpaces, ' ');
    for (size_t i = 0; i < uDigits; ++i) {
        if (i > 0 && (uDigits - i) % 3 == 0) {
            strResult += ',';
        }
        strResult += strDigits[i];
    }
    strText = strResult;
    return true;
}

void SplitNumberGroups(const char* szText, char aszLines[kTextLineCount][kTextMaxLength + 1]) {
    for (int nLine = 0; nLine < kTextLineCount; ++nLine) {
        std::memset(aszLines[nLine], 0, kTextMaxLength + 1);
    }
    int nCommas = 0;
    for (int k = 0; k < kTextMaxLength && szText[k] != '\0'; ++k) {
        if (szText[k] == ',') {
            ++nCommas;
        }
        const int nTarget = nCommas < kTextLineCount ? nCommas : kTextLineCount - 1;
        for (int nLine = 0; nLine < kTextLineCount; ++nLine) {
            aszLines[nLine][k] = nLine == nTarget ? szText[k] : ' ';
        }
    }
}
