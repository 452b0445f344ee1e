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
    // A text that fills the buffer is ended at its last byte.
    szText[uSize - 1] = '\0';
    std::string strText(szText);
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
