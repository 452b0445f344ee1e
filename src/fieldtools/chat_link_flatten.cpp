// A chat text for a chat bubble: unfinished codes cut, codes shown as their labels.
#include "fieldtools/chat_link_flatten.h"

#include <cstring>
#include <string>

#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_rows.h"

void FlattenChatLinks(char* szText, size_t uSize) {
    if (szText == nullptr || uSize == 0) {
        return;
    }
    szText[uSize - 1] = '\0';
    const size_t uLength = std::strlen(szText);
    const char* pLast = static_cast<const char*>(std::memchr(szText, kChatLinkEscape, uLength));
    if (pLast == nullptr) {
        return;
    }
    for (const char* p = pLast; p != nullptr;
         p = static_cast<const char*>(std::memchr(p + 1, kChatLinkEscape, uLength - size_t(p + 1 - szText)))) {
        pLast = p;
    }
    const size_t uAt = size_t(pLast - szText);
    if (uLength - uAt - 1 < kChatLinkMinBytes) {
        szText[uAt] = '\0';
    }
}

void StripChatLinkCodes(char* szText, size_t uSize) {
    if (szText == nullptr || uSize == 0) {
        return;
    }
    std::string strText(szText, strnlen(szText, uSize));
    if (strText.find(kChatLinkCodeEscape) == std::string::npos) {
        return;
    }
    if (EndsInUnfinishedChatLinkCode(strText)) {
        strText.resize(strText.rfind(kChatLinkCodeEscape));
    }
    const std::string strShown = DecodeChatLinkText(strText.c_str(), nullptr);
    const int32_t nKeep = CountFittingBytes(strShown, 0, int32_t(uSize - 1));
    std::memcpy(szText, strShown.data(), size_t(nKeep));
    szText[nKeep] = '\0';
}
