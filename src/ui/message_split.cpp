// The question split of the message box.
#include "ui/message_split.h"

#include "packs/language.h"

#include <cstring>

int FindQuestionSplit(const char* szText) {
    if (szText == nullptr || std::strlen(szText) < static_cast<size_t>(kQuestionSplitLength)) {
        return -1;
    }
    // The length test keeps the limit inside the text. A double-byte character at bytes 32 and 33
    // gives 32.
    const char* pSplit = PrevChar(szText, szText + kQuestionSplitLimit);
    return static_cast<int>(pSplit - szText);
}
