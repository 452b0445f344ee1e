// The least of the link code's reading and the label texts, until the item-link module comes with its own.
#include "fieldtools/chat_link_code.h"

#include <cstring>

#include "rules/item_defs.h"
#include "rules/string_table.h"

namespace {

constexpr int32_t kCompanionLinkBit = 1 << 21;
constexpr uint32_t kTierColors[5] = {0xFFFFFFFF, 0xFFAAFFAA, 0xFFAAAAFF, 0xFFDD99FF, 0xFFFFDD66};

} // namespace

int32_t ReadHexDigits(const char* pDigits, int32_t nCount) {
    if (pDigits == nullptr) {
        return -1;
    }
    int32_t nValue = 0;
    for (int32_t i = 0; i < nCount; ++i) {
        const char c = pDigits[i];
        int32_t nDigit = 0;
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

bool ReadChatLinkCode(const char* pCode, size_t uRemaining, int32_t* pnLinkId, int32_t* pnItemCode) {
    if (pCode == nullptr || uRemaining < kChatLinkCodeBytes || pCode[0] != kChatLinkEsc || pCode[1] != 'L') {
        return false;
    }
    const int32_t nLinkId = ReadHexDigits(pCode + 2, 6);
    const int32_t nItemCode = ReadHexDigits(pCode + 8, 4);
    if (nLinkId <= 0 || nItemCode < 1 || nItemCode > 9999) {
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

bool IsCompanionLinkId(int32_t nLinkId) {
    return (nLinkId & kCompanionLinkBit) != 0;
}

std::string MakeItemLinkLabel(int32_t nItemCode) {
    std::string strName = GetItemDef(nItemCode).m_szName;
    for (char& c : strName) {
        if (c == '_') {
            c = ' ';
        }
    }
    if (strName.empty()) {
        strName = "?";
    }
    return "[" + strName + "]";
}

std::string MakeChatLinkLabel(int32_t nLinkId, int32_t nItemCode) {
    if (IsCompanionLinkId(nLinkId)) {
        int32_t bSecondSet = 0;
        int32_t bMercenary = 0;
        const int32_t nIndex = GetDollLinkIndex(nItemCode, &bSecondSet, &bMercenary);
        if (nIndex >= 0) {
            return "[" + GetDollLinkTitle(nIndex, bSecondSet, bMercenary) + "]";
        }
    }
    return MakeItemLinkLabel(nItemCode);
}

int32_t GetDollLinkIndex(int32_t nItemCode, int32_t* pbSecondSet, int32_t* pbMercenary) {
    int32_t bSecondSet = 0;
    int32_t bMercenary = 0;
    int32_t nIndex = -1;
    if (nItemCode >= 7700 && nItemCode <= 7749) {
        nIndex = nItemCode - 7700;
    } else if (nItemCode >= 7900 && nItemCode <= 7949) {
        nIndex = nItemCode - 7800;
    } else if (nItemCode >= 7870 && nItemCode <= 7879) {
        nIndex = nItemCode - 7830;
        bSecondSet = 1;
    } else if (nItemCode >= 436 && nItemCode <= 441) {
        nIndex = nItemCode - 436;
        bMercenary = 1;
    }
    if (pbSecondSet != nullptr) {
        *pbSecondSet = bSecondSet;
    }
    if (pbMercenary != nullptr) {
        *pbMercenary = bMercenary;
    }
    return nIndex;
}

std::string GetDollLinkTitle(int32_t nIndex, int32_t bSecondSet, int32_t bMercenary) {
    if (bMercenary != 0) {
        return GetStringById(nIndex + 4260, "Mercenary");
    }
    if (nIndex < 100) {
        return GetStringById(nIndex + (bSecondSet != 0 ? 4210 : 4200), "Doll");
    }
    // The valued dolls' titles are listed texts, which this least form does not read.
    return "Doll";
}

uint32_t GetDollLinkTitleColor(int32_t nIndex, int32_t bSecondSet, int32_t bMercenary) {
    if (bMercenary != 0) {
        return 0xFF99DDFF;
    }
    if (nIndex < 0) {
        return kTierColors[0];
    }
    if (nIndex >= 100) {
        return kTierColors[((nIndex - 100) / 10) % 5];
    }
    if (bSecondSet != 0) {
        return 0xFFFF99DD;
    }
    return kTierColors[(nIndex / 10) % 5];
}
