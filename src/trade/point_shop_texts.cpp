// The point shop's text rules, shared by its category page, detail panel and home page.
#include "trade/point_shop_texts.h"

#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"

namespace {

void CopyBytes(char* szOut, size_t uSize, const char* pFrom, size_t uLength) {
    if (uSize == 0) {
        return;
    }
    if (uLength > uSize - 1) {
        uLength = uSize - 1;
    }
    std::memcpy(szOut, pFrom, uLength);
    szOut[uLength] = 0;
}

bool IsLeadByte(const char* szName, size_t uAt, size_t uLength) {
    return static_cast<uint8_t>(szName[uAt]) >= 0x81 && uAt + 1 < uLength;
}

// Whole characters from uFrom that fit in nWidth bytes; returns where the line stops.
size_t TakeLine(const char* szName, size_t uLength, size_t uFrom, size_t uWidth) {
    size_t u = uFrom;
    while (u < uLength) {
        const size_t uChar = IsLeadByte(szName, u, uLength) ? 2 : 1;
        if (u + uChar - uFrom > uWidth) {
            break;
        }
        u += uChar;
    }
    return u;
}

// Where the last character of the line starts, found by walking the line from its own start: the
// line begins on a character boundary, so this never leaves half of a two-byte character behind.
size_t LastCharacterStart(const char* szLine, size_t uLength) {
    size_t uLast = 0;
    for (size_t u = 0; u < uLength;) {
        uLast = u;
        u += IsLeadByte(szLine, u, uLength) ? 2 : 1;
    }
    return uLast;
}

} // namespace

void FormatPointAmount(char* szOut, size_t uSize, int64_t nAmount) {
    char szDigits[40];
    FormatGroupedNumber(szDigits, sizeof(szDigits), nAmount);
    std::snprintf(szOut, uSize, "\xA1\xF4 %s", szDigits);
}

void FormatSaleEndTime(char* szOut, size_t uSize, int32_t nValue) {
    if (uSize == 0) {
        return;
    }
    if (nValue <= 0) {
        szOut[0] = 0;
        return;
    }
    std::snprintf(szOut, uSize, "%d/%02d %02d:%02d", nValue / 1000000, (nValue / 10000) % 100, (nValue / 100) % 100,
                  nValue % 100);
}

void GetBracketNumber(const char* szName, char* szOut, size_t uSize) {
    if (uSize == 0) {
        return;
    }
    szOut[0] = 0;
    const char* pOpen = szName != nullptr ? std::strrchr(szName, '(') : nullptr;
    if (pOpen == nullptr) {
        return;
    }
    const char* pClose = std::strchr(pOpen, ')');
    if (pClose == nullptr) {
        return;
    }
    const ptrdiff_t n = pClose - pOpen;
    if (n > 1 && n <= 10 && pOpen[1] >= '0' && pOpen[1] <= '9') {
        CopyBytes(szOut, uSize, pOpen + 1, size_t(n - 1));
    }
}

void SplitItemName(const char* szName, int32_t nWidth, char* szLine1, char* szLine2, size_t uSize) {
    if (uSize == 0) {
        return;
    }
    szLine1[0] = 0;
    szLine2[0] = 0;
    if (szName == nullptr || nWidth <= 0) {
        return;
    }
    size_t uWidth = size_t(nWidth);
    // Room for the two dots after line 2.
    if (uWidth + 3 > uSize) {
        uWidth = uSize > 3 ? uSize - 3 : 0;
    }
    const size_t uLength = std::strlen(szName);
    const char* pOpen = std::strrchr(szName, '(');
    if (pOpen != nullptr) {
        const size_t uOpen = size_t(pOpen - szName);
        if (uLength > uWidth && uOpen >= 1 && uOpen <= uWidth && uLength - uOpen <= uWidth) {
            CopyBytes(szLine1, uSize, szName, uOpen);
            CopyBytes(szLine2, uSize, pOpen, uLength - uOpen);
            return;
        }
    }
    const size_t uEnd1 = TakeLine(szName, uLength, 0, uWidth);
    const size_t uEnd2 = TakeLine(szName, uLength, uEnd1, uWidth);
    CopyBytes(szLine1, uSize, szName, uEnd1);
    size_t uLine2 = uEnd2 - uEnd1;
    CopyBytes(szLine2, uSize, szName + uEnd1, uLine2);
    if (uEnd2 < uLength && uLine2 >= 2) {
        while (uLine2 > 0 && uLine2 + 2 > uWidth) {
            uLine2 = LastCharacterStart(szLine2, uLine2);
        }
        std::memcpy(szLine2 + uLine2, "..", 3);
    }
}

int64_t GetPointShopDiscount(int32_t nPrice, int32_t nSalePrice) {
    if (nPrice <= 0) {
        return 0;
    }
    return 100 - (int64_t(nSalePrice) * 100 + nPrice - 1) / nPrice;
}
