#include "fieldtools/chat_link_flatten.h"

#include <cstring>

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
