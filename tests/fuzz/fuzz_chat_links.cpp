// A chat text as the chat messages deliver it, flattened for a chat bubble.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fieldtools/chat_link_flatten.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // The bubble's own buffer: at most 255 bytes of the text, always terminated.
    char szBuffer[256];
    const size_t uKeep = uSize < sizeof(szBuffer) - 1 ? uSize : sizeof(szBuffer) - 1;
    std::memcpy(szBuffer, pData, uKeep);
    szBuffer[uKeep] = '\0';
    const size_t uBefore = std::strlen(szBuffer);
    FlattenChatLinks(szBuffer, sizeof(szBuffer));
    const size_t uAfter = std::strlen(szBuffer);
    if (uAfter > uBefore || std::memcmp(szBuffer, pData, uAfter) != 0) {
        __builtin_trap(); // only a tail is ever cut
    }
    const char* pEsc = static_cast<const char*>(std::memchr(szBuffer, kChatLinkEscape, uAfter));
    const char* pLast = nullptr;
    for (; pEsc != nullptr; pEsc = static_cast<const char*>(std::memchr(pEsc + 1, kChatLinkEscape,
                                                                          uAfter - size_t(pEsc + 1 - szBuffer)))) {
        pLast = pEsc;
    }
    if (pLast != nullptr && uAfter - size_t(pLast - szBuffer) - 1 < kChatLinkMinBytes) {
        __builtin_trap(); // an unfinished link is never left behind
    }
    // A buffer without its terminator is ended inside it.
    std::vector<char> vRaw(pData, pData + uSize);
    if (!vRaw.empty()) {
        FlattenChatLinks(vRaw.data(), vRaw.size());
        if (vRaw.back() != '\0') {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const std::string strEsc(1, char(kChatLinkEscape));
    sink.AddText("plain", "hello there");
    sink.AddText("whole_link", "see " + strEsc + "123456789012 here");
    sink.AddText("cut_link", "see " + strEsc + "1234");
    sink.AddText("two_links", strEsc + "123456789012" + strEsc + "abcdefghijkl" + strEsc + "x");
    sink.AddText("long", std::string(300, 'a') + strEsc + "1");
}
