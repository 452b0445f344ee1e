// The item-link code's reading and writing.
#include "fieldtools/chat_link_code.h"

#include <cstdio>

int32_t ReadHexDigits(const char* pDigits, int32_t nDigits) {
    int32_t nValue = 0;
    for (int32_t i = 0; i < nDigits; ++i) {
        const char c = pDigits[i];
        int32_t nDigit;
        if (c >= '0' && c <= '9') {
            nDigit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            nDigit = c - 'A' + 10;
        } else {
            return -1;
        }
        nValue = nValue * 16 + nDigit;
    }
    return nValue;
}

bool ReadChatLinkCode(const char* pText, size_t uRemaining, int32_t* pnLinkId, int32_t* pnItemCode) {
    if (pText == nullptr || uRemaining < kChatLinkCodeBytes || pText[0] != kChatLinkCodeEscape ||
        pText[1] != kChatLinkCodeMark) {
        return false;
    }
    const int32_t nLinkId = ReadHexDigits(pText + 2, 6);
    const int32_t nItemCode = ReadHexDigits(pText + 8, 4);
    if (nLinkId <= 0 || nItemCode < 1 || nItemCode > kChatLinkMaxItemCode) {
        return false;
    }
    if (pnLinkId != nullptr) {
        *pnLinkId = nLinkId;
    }
    if (pnItemCode != nullptr) {
        *pnItemCode = nItemCode;
    }
    return true;
}

void WriteChatLinkCode(char* pOut, int32_t nLinkId, int32_t nItemCode) {
    char szCode[kChatLinkCodeBytes + 1];
    std::snprintf(szCode, sizeof(szCode), "%cL%06X%04X", kChatLinkCodeEscape,
                  static_cast<unsigned>(static_cast<uint32_t>(nLinkId) & kChatLinkIdMask),
                  static_cast<unsigned>(static_cast<uint16_t>(nItemCode)));
    for (size_t i = 0; i < kChatLinkCodeBytes; ++i) {
        pOut[i] = szCode[i];
    }
}
