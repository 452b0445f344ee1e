// Signal-safe text building, file output and local time.
#include "platform/crash/safe_text.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

// Atomic because a handler may load it while another thread stores it. While it is zero,
// GetSafeLocalTime() gives UTC.
std::atomic<long> g_nUtcOffsetSeconds{0};

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t nDays, int* pnYear, int* pnMonth, int* pnDay) {
    // Shifts the count so that years begin in March, which puts the leap day last. Day 0 becomes
    // 719468: era 4, day of era 135080, year of era 369, day of year 306, month index 10, hence 1
    // January 1970.
    nDays += 719468;
    // Division truncates toward zero, so negative counts are biased first to round down; -1 gives
    // era -1 and day of era 146096.
    int64_t nEra = (nDays >= 0 ? nDays : nDays - 146096) / 146097;
    int64_t nDayOfEra = nDays - nEra * 146097;
    int64_t nYearOfEra = (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    int64_t nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    int64_t nMonthIndex = (5 * nDayOfYear + 2) / 153;
    *pnDay = static_cast<int>(nDayOfYear - (153 * nMonthIndex + 2) / 5 + 1);
    *pnMonth = static_cast<int>(nMonthIndex < 10 ? nMonthIndex + 3 : nMonthIndex - 9);
    *pnYear = static_cast<int>(nYearOfEra + nEra * 400 + (*pnMonth <= 2 ? 1 : 0));
}

} // namespace

// With a capacity of zero the buffer is never touched.
SafeText::SafeText(char* pBuffer, size_t uCapacity) : m_pBuffer(pBuffer), m_uCapacity(uCapacity) {
    if (m_uCapacity > 0) {
        m_pBuffer[0] = '\0';
    }
}

void SafeText::Clear() {
    m_uLength = 0;
    if (m_uCapacity > 0) {
        m_pBuffer[0] = '\0';
    }
}

// The other appending methods all write through here, so this one test bounds them. The text stays
// terminated after each character, and what does not fit is dropped: a capacity of 4 keeps three
// characters.
SafeText& SafeText::Char(char c) {
    if (m_uLength + 1 < m_uCapacity) {
        m_pBuffer[m_uLength++] = c;
        m_pBuffer[m_uLength] = '\0';
    }
    return *this;
}

SafeText& SafeText::Str(const char* sz) {
    if (sz != nullptr) {
        while (*sz != '\0') {
            Char(*sz++);
        }
    }
    return *this;
}

// Digits come out lowest first and are then emitted in reverse. The do loop makes zero print as
// "0", and nWidth is a minimum: 7 with width 3 and '0' gives "007".
SafeText& SafeText::UDec(uint64_t uValue, int nWidth, char cPad) {
    char aDigits[24];
    int n = 0;
    do {
        aDigits[n++] = static_cast<char>('0' + uValue % 10);
        uValue /= 10;
    } while (uValue != 0);
    for (int i = n; i < nWidth; ++i) {
        Char(cPad);
    }
    while (n > 0) {
        Char(aDigits[--n]);
    }
    return *this;
}

SafeText& SafeText::Dec(int64_t nValue, int nWidth, char cPad) {
    if (nValue >= 0) {
        return UDec(static_cast<uint64_t>(nValue), nWidth, cPad);
    }
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
    // signed type.
    uint64_t uMagnitude = 0 - static_cast<uint64_t>(nValue);
    char aDigits[24];
    int n = 0;
    do {
        aDigits[n++] = static_cast<char>('0' + uMagnitude % 10);
        uMagnitude /= 10;
    } while (uMagnitude != 0);
    // As printf: blanks go before the sign, zeros after it.
    int nPadding = nWidth - n - 1;
    // For -5 with width 4, nPadding is 4 - 1 - 1 = 2, giving "  -5" with blanks and "-005" with
    // zeros.
    if (cPad != '0') {
        for (int i = 0; i < nPadding; ++i) {
            Char(cPad);
        }
    }
    Char('-');
    if (cPad == '0') {
        for (int i = 0; i < nPadding; ++i) {
            Char('0');
        }
    }
    while (n > 0) {
        Char(aDigits[--n]);
    }
    return *this;
}

// Sixteen digits hold any 64-bit value, at four bits each. 0x2a with width 4 gives "002a".
SafeText& SafeText::Hex(uint64_t uValue, int nWidth, bool bUpper) {
    const char* szDigits = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    char aDigits[16];
    int n = 0;
    do {
        aDigits[n++] = szDigits[uValue & 15];
        uValue >>= 4;
    } while (uValue != 0);
    for (int i = n; i < nWidth; ++i) {
        Char('0');
    }
    while (n > 0) {
        Char(aDigits[--n]);
    }
    return *this;
}

SafeText& SafeText::Ptr(uint64_t uValue) {
    if (uValue == 0) {
        return Str("(nil)");
    }
    return Str("0x").Hex(uValue, 0, false);
}

size_t SafeStrLen(const char* sz) {
    size_t n = 0;
    while (sz != nullptr && sz[n] != '\0') {
        ++n;
    }
    return n;
}

// A null source gives an empty string; a long one is cut to leave room for the terminator.
void SafeStrCopy(char* szOut, size_t uCapacity, const char* szIn) {
    if (uCapacity == 0) {
        return;
    }
    size_t n = 0;
    while (szIn != nullptr && szIn[n] != '\0' && n + 1 < uCapacity) {
        szOut[n] = szIn[n];
        ++n;
    }
    szOut[n] = '\0';
}

int SafeOpenAppend(const char* szPath) {
    return open(szPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

int SafeCreateReplace(const char* szPath) {
    return open(szPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// A single write may take only part of the data, so the rest is offered again. A result of zero
// counts as failure, since retrying it could loop forever.
bool SafeWriteAll(int nFd, const void* pData, size_t uSize) {
    const char* p = static_cast<const char*>(pData);
    while (uSize > 0) {
        ssize_t n = write(nFd, p, uSize);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        uSize -= static_cast<size_t>(n);
    }
    return true;
}

// Takes a failed open's -1 as it is, so callers need not check first.
void SafeClose(int nFd) {
    if (nFd >= 0) {
        close(nFd);
    }
}

// Call this in normal context, before any fault: localtime_r may take locks and load time zone
// data, which a signal handler must not do. The offset stays as captured until the next call.
void CaptureLocalTimeOffset() {
    time_t tNow = time(nullptr);
    tm local{};
    if (localtime_r(&tNow, &local) != nullptr) {
        g_nUtcOffsetSeconds = local.tm_gmtoff;
    }
}

void GetSafeLocalTime(SafeCalendarTime* pTime) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    int64_t nSeconds = static_cast<int64_t>(ts.tv_sec) + g_nUtcOffsetSeconds.load();
    // Rounds down before 1970 too: second -1 is day -1 with 86399 seconds left, 23:59:59.
    int64_t nDays = nSeconds >= 0 ? nSeconds / 86400 : (nSeconds - 86399) / 86400;
    int64_t nOfDay = nSeconds - nDays * 86400;
    CivilFromDays(nDays, &pTime->nYear, &pTime->nMonth, &pTime->nDay);
    pTime->nHour = static_cast<int>(nOfDay / 3600);
    pTime->nMinute = static_cast<int>(nOfDay / 60 % 60);
    pTime->nSecond = static_cast<int>(nOfDay % 60);
}

// Unlike exit(), _exit runs no atexit handlers or static destructors and flushes no stdio buffers,
// so it can be called from a signal handler.
void ExitProcessNow(int nCode) {
    _exit(nCode);
}

} // namespace plat
