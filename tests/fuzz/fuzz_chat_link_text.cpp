// A received chat text with item-link codes, decoded into its display text and labels, and the same text
// as a chat bubble shows it within its 256-byte buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_flatten.h"
#include "fieldtools/chat_link_rows.h"
#include "fuzz/fuzz_target.h"
#include "packs/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // The text as a chat row carries it: up to its first NUL.
    const char* pText = reinterpret_cast<const char*>(pData);
    const std::string strIn = uSize == 0 ? std::string() : std::string(pText, strnlen(pText, uSize));
    std::vector<ChatLinkRef> vLinks;
    const std::string strOut = DecodeChatLinkText(strIn.c_str(), &vLinks);
    if (DecodeChatLinkText(strIn.c_str(), nullptr) != strOut) {
        __builtin_trap();
    }
    int32_t nEnd = 0;
    for (const ChatLinkRef& r : vLinks) {
        // Labels come in order, inside the display text, framed by their brackets.
        if (r.start < nEnd || r.length < 3 || size_t(r.start + r.length) > strOut.size() ||
            strOut[size_t(r.start)] != '[' || strOut[size_t(r.start + r.length - 1)] != ']' || r.linkId <= 0 ||
            r.itemCode < 1 || r.itemCode > 9999) {
            __builtin_trap();
        }
        nEnd = r.start + r.length;
    }
    // Every row cut stays inside the text and never leaves half a double-byte character.
    for (int32_t nPos = 0; nPos < int32_t(strOut.size());) {
        const int32_t n = CountFittingBytes(strOut, nPos, kChatLinkRowBytes);
        if (n <= 0 || n > kChatLinkRowBytes || nPos + n > int32_t(strOut.size())) {
            __builtin_trap();
        }
        nPos += n;
    }
    char szBubble[256];
    const size_t uKeep = strIn.size() < sizeof(szBubble) - 1 ? strIn.size() : sizeof(szBubble) - 1;
    std::memcpy(szBubble, strIn.data(), uKeep);
    szBubble[uKeep] = '\0';
    FlattenChatLinks(szBubble, sizeof(szBubble));
    if (strnlen(szBubble, sizeof(szBubble)) == sizeof(szBubble)) {
        __builtin_trap();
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
    sink.AddText("one_link", "look " + code(0x12AB, 100) + " here");
    sink.AddText("five_links", code(1, 1) + code(2, 2) + code(3, 3) + code(4, 4) + code(5, 5));
    sink.AddText("companion", code((1u << 21) | 7, 7705) + code((1u << 21) | 8, 437));
    sink.AddText("cut_code", "look " + code(9, 100).substr(0, 7));
    sink.AddText("lowercase", strEsc + "L0000ab0064");
    sink.AddText("double_byte", "\xB0\xA1" + code(3, 100) + "\xB0" + strEsc);
    sink.AddText("long", std::string(250, 'a') + code(3, 100) + std::string(60, 'b'));
}
