// Small shared rules and text functions.
#include "rules/small_rules.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "packs/language.h"
#include "platform/base/clock.h"
#include "platform/net/http.h"

namespace {
// The name checks count any byte with the top bit set as the start of a double-byte character.
bool HasTopBit(char c) {
    return (static_cast<uint8_t>(c) & 0x80) != 0;
}

// Plain ASCII ranges keep the result independent of the C locale.
bool IsNameLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

// The length limits count bytes, not characters, so two double-byte characters already reach the
// minimum of 4.
bool IsValidCharacterName(const char* szText) {
    if (szText == nullptr) {
        return false;
    }
    size_t uLength = std::strlen(szText);
    if (uLength < 4 || uLength > 15) {
        return false;
    }
    for (size_t i = 0; i < uLength; ++i) {
        if (HasTopBit(szText[i])) {
            if (szText[i + 1] == '\0') {
                return false; // a lone lead byte at the end
            }
            // The second byte is skipped unchecked, since it may equal an ASCII character that the
            // letter test would refuse.
            ++i;
        } else if (!IsNameLetter(szText[i])) {
            return false;
        }
    }
    return true;
}

// Sets no length limit, and an empty text passes.
bool IsValidNameText(const char* szText, bool bBlanksAllowed) {
    if (szText == nullptr) {
        return false;
    }
    if (!bBlanksAllowed) {
        for (const char* p = szText; *p != '\0'; ++p) {
            // A CP936 second byte can have the value of '_', so pairs are stepped over whole.
            if (HasTopBit(*p) && p[1] != '\0') {
                ++p;
            } else if (*p == ' ' || *p == '_') {
                return false;
            }
        }
    }
    // This check applies even when bBlanksAllowed is true.
    for (const char* p = szText; p[0] != '\0' && p[1] != '\0'; ++p) {
        if (static_cast<uint8_t>(p[0]) == 0xA1 && static_cast<uint8_t>(p[1]) == 0xA1) {
            return false; // the full-width blank
        }
    }
    return true;
}

// Hands back the caller's own pointer, so ownership and lifetime stay with the caller.
const char* FilterText(const char* szText) {
    return szText;
}

void UnderscoresToSpaces(char* szText) {
    if (szText == nullptr) {
        return;
    }
    for (char* p = szText; *p != '\0'; ++p) {
        if (IsLeadByte(static_cast<uint8_t>(*p)) && p[1] != '\0') {
            ++p;
        } else if (*p == '_') {
            *p = ' ';
        }
    }
}

// Walks from the start because a byte alone does not tell whether it begins or ends a character.
// For 'A' followed by a double-byte character, position 2 gives 0, while 1 and 3 give 1. Positions
// past the end give 1.
int IsCharBoundary(const char* szText, int nPosition) {
    if (szText == nullptr || nPosition <= 0) {
        return 1;
    }
    const char* pTarget = szText + nPosition;
    const char* p = szText;
    while (*p != '\0' && p < pTarget) {
        const char* pNext = NextChar(p);
        if (pNext > pTarget) {
            return 0; // the position is the second byte of the character at p
        }
        p = pNext;
    }
    return 1;
}

// Gives 0 only when a lead byte stands exactly at the position. In the same example, position 1
// gives 0 and position 2, which the walk jumps over, gives 1.
int CanCutTextAt(const char* szText, int nPosition) {
    if (szText == nullptr || nPosition < 0) {
        return 1;
    }
    const char* pTarget = szText + nPosition;
    const char* p = szText;
    while (*p != '\0' && p <= pTarget) {
        const char* pNext = NextChar(p);
        if (p == pTarget) {
            // A lead byte whose second byte is missing (the text's last byte) is still a lead byte.
            return IsLeadByte(static_cast<uint8_t>(*p)) ? 0 : 1;
        }
        p = pNext;
    }
    return 1;
}

// The array's size is unknown here, so the caller must keep nBit / 8 inside it. Bit 10 is bit 2 of
// byte 1.
void SetBitInArray(uint8_t* pBytes, int nBit) {
    if (pBytes == nullptr || nBit < 0) {
        return;
    }
    pBytes[nBit / 8] = static_cast<uint8_t>(pBytes[nBit / 8] | (1u << (nBit % 8)));
}

int GetDayNumber() {
    // The Unix epoch began on a Thursday, so subtracting 3 makes multiples of seven fall on
    // Sundays, counted in UTC.
    return static_cast<int>(std::time(nullptr) / 86400) - 3;
}

int GetEventHourStateAt(int nHour, int nMinute) {
    if (g_bEventScheduleKnown) {
        // The offset turns local time into server time: 23:30 with offset 60 gives 1470 % 1440 =
        // 30, hour 0.
        int m = (nHour * 60 + nMinute + g_nEventMinuteOffset) % 1440;
        // The remainder keeps its sign in C++: 0:10 with offset -30 gives -20, which becomes 1420,
        // hour 23.
        if (m < 0) {
            m += 1440;
        }
        return (g_nEventHourMask & (1 << (m / 60))) != 0 ? 1 : -1;
    }
    if (nHour == 12 || nHour == 19 || nHour == 23) {
        return 2;
    }
    if (nHour == 11 || nHour == 18 || nHour == 22) {
        return 1;
    }
    return -1;
}

int GetEventHourState() {
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    return GetEventHourStateAt(now.wHour, now.wMinute);
}

// With a period of 900, 450 gives step 4, and 900 or more gives 9. The product is 64-bit so a
// large value cannot overflow.
int ScaleToNineSteps(int nValue) {
    if (nValue <= 0) {
        return 0;
    }
    int64_t nPeriod = g_nEventPeriod > 0 ? g_nEventPeriod : 900;
    int64_t nSteps = static_cast<int64_t>(nValue) * 9 / nPeriod;
    return nSteps > 9 ? 9 : static_cast<int>(nSteps);
}

int FetchUrlToBuffer(const char* szUrl, char* pBuffer, int nSize) {
    if (pBuffer == nullptr || nSize <= 0) {
        return 0;
    }
    // Terminated first, so the early return below also leaves an empty text.
    pBuffer[0] = '\0';
    plat::HttpRequest request;
    request.szUrl = szUrl;
    request.szUserAgent = "MS";
    request.dwConnectTimeoutMs = 3000;
    request.dwReceiveTimeoutMs = 3000;
    // Connect, send and receive each may take 3000 ms: the whole fetch never takes longer than their sum.
    request.dwTotalTimeoutMs = 9000;
    request.uMaxBytes = static_cast<size_t>(nSize - 1);
    plat::HttpResponse response = plat::HttpGet(request);
    if (response.eResult == plat::HttpResult::BadRequest || response.eResult == plat::HttpResult::OpenFailed) {
        return 0;
    }
    size_t uCount = 0;
    // A body that does not fit is dropped whole rather than cut, and the call still returns 1.
    if (response.eResult == plat::HttpResult::Ok && response.vBody.size() <= static_cast<size_t>(nSize - 1)) {
        uCount = response.vBody.size();
        if (uCount > 0) {
            std::memcpy(pBuffer, response.vBody.data(), uCount);
        }
    }
    pBuffer[uCount] = '\0';
    return 1;
}

bool CheckSystemFiles() {
    return true;
}
void EmptyHook() {}
