// A chat text as the chat messages deliver it, flattened for a chat bubble in the bubble's own buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_flatten.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // The bubble's own buffer: at most 255 bytes of the text, always terminated.
    char szBuffer[256];
    const size_t uKeep = uSize < sizeof(szBuffer) - 1 ? uSize : sizeof(szBuffer) - 1;
    std::memcpy(szBuffer, pData, uKeep);
    szBuffer[uKeep] = '\0';
    FlattenChatLinks(szBuffer, sizeof(szBuffer));
    const size_t uAfter = strnlen(szBuffer, sizeof(szBuffer));
    if (uAfter == sizeof(szBuffer)) {
        __builtin_trap();
    }
    // An unfinished code (fewer than 12 bytes from its escape byte to the end) is cut at its escape byte: a
    // text whose one escape byte starts one keeps exactly what stood before it.
    const char* pEsc = static_cast<const char*>(std::memchr(pData, kChatLinkCodeEscape, uKeep));
    if (pEsc != nullptr && uKeep - size_t(pEsc - reinterpret_cast<const char*>(pData)) < kChatLinkCodeBytes &&
        std::memchr(pEsc + 1, kChatLinkCodeEscape, uKeep - size_t(pEsc + 1 - reinterpret_cast<const char*>(pData))) ==
            nullptr) {
        const size_t uBefore =
            strnlen(reinterpret_cast<const char*>(pData), size_t(pEsc - reinterpret_cast<const char*>(pData)));
        if (uAfter != uBefore || std::memcmp(szBuffer, pData, uBefore) != 0) {
            __builtin_trap();
        }
    }
    // A buffer without its terminator is ended inside it.
    std::vector<char> vRaw(pData, pData + uSize);
    if (!vRaw.empty()) {
        FlattenChatLinks(vRaw.data(), vRaw.size());
        if (strnlen(vRaw.data(), vRaw.size()) == vRaw.size()) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto code = [](unsigned nLinkId, unsigned nItemCode) {
        char sz[16];
        std::snprintf(sz, sizeof(sz), "%cL%06X%04X", 27, nLinkId & 0xFFFFFFu, nItemCode & 0xFFFFu);
        return std::string(sz);
    };
    const std::string strEsc(1, char(kChatLinkCodeEscape));
    sink.AddText("plain", "hello there");
    sink.AddText("whole_link", "see " + code(0x12, 100) + " here");
    sink.AddText("link_at_the_end", "see " + code(0x12, 100));
    sink.AddText("cut_link", "see " + strEsc + "L1234");
    sink.AddText("two_links", code(1, 1) + strEsc + "abcdefghijk" + strEsc + "x");
    sink.AddText("long", std::string(300, 'a') + strEsc + "1");
}
