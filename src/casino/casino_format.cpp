// The casino's shared formatters.
#include "casino/casino_format.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "rules/safe_format.h"
#include "rules/string_table.h"

namespace {

// Turns casino amounts, odds, times and list items into display text in a caller's buffer. A null
// buffer or a size of zero writes nothing. The larger formatters build on the smaller ones:
// payouts on FormatGroupedNumber, record times on FormatRecordTimeAt, game names on GetListItem.
// Captions come from the string table with English defaults, and no state is kept here between
// calls.
constexpr int kCurrencyTextIds[kCasinoCurrencyCount] = {2089, 2090, 2091};
// Runs parallel to the ids above, so a further currency needs an entry in both and a higher
// kCasinoCurrencyCount.
constexpr const char* kCurrencyDefaults[kCasinoCurrencyCount] = {"Gold", "Cash", "Honor"};

void CopyCut(char* szOut, size_t uSize, const char* szText) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    std::snprintf(szOut, uSize, "%s", szText != nullptr ? szText : "");
}

} // namespace

void FormatGroupedNumber(char* szOut, size_t uSize, int64_t nValue) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // The magnitude as unsigned: the smallest value has no positive counterpart.
    const uint64_t uMagnitude = nValue < 0 ? uint64_t(0) - uint64_t(nValue) : uint64_t(nValue);
    char szDigits[32];
    const int nDigits = std::snprintf(szDigits, sizeof(szDigits), "%llu", static_cast<unsigned long long>(uMagnitude));
    // The largest magnitude has 19 digits; with a sign and 6 commas that is 26 characters plus the
    // terminator, so the loop cannot overrun.
    char szGrouped[48];
    size_t n = 0;
    if (nValue < 0) {
        szGrouped[n++] = '-';
    }
    for (int p = 0; p < nDigits; ++p) {
        szGrouped[n++] = szDigits[p];
        // A comma follows when the digits still to come fill whole groups: 1234567 has 6 left
        // after the 1 and 3 left after the 4, giving 1,234,567. The last digit leaves 0, also a
        // multiple of 3, so it is excluded.
        if ((nDigits - p - 1) % 3 == 0 && p != nDigits - 1) {
            szGrouped[n++] = ',';
        }
    }
    szGrouped[n] = '\0';
    CopyCut(szOut, uSize, szGrouped);
}

const char* GetCurrencyText(int32_t nCurrency) {
    if (nCurrency < 0 || nCurrency >= kCasinoCurrencyCount) {
        return "";
    }
    return GetStringById(kCurrencyTextIds[nCurrency], kCurrencyDefaults[nCurrency]);
}

void GetCurrencyName(int32_t nCurrency, char* szOut, size_t uSize) {
    CopyCut(szOut, uSize, GetCurrencyText(nCurrency));
}

void FormatCasinoOdds(char* szOut, size_t uSize, int32_t nValue) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    if (nValue <= 0) {
        CopyCut(szOut, uSize, GetStringById(2427, "not offered"));
        return;
    }
    // Taking off 100 removes the returned stake and leaves the winnings per unit. So 250 leaves
    // 150 and prints 1.5:1, 295 leaves 195 and prints 1.95:1, and 200 prints 1:1.
    const int32_t n = nValue - 100;
    if (n % 10 != 0) {
        std::snprintf(szOut, uSize, "%d.%02d:1", n / 100, n % 100);
    } else if (n % 100 != 0) {
        std::snprintf(szOut, uSize, "%d.%d:1", n / 100, n % 100 / 10);
    } else {
        std::snprintf(szOut, uSize, "%d:1", n / 100);
    }
}

void FormatCasinoOddsValue(char* szOut, size_t uSize, int32_t nValue) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // The stake stays in here, unlike in FormatCasinoOdds: 195 prints 1.95.
    std::snprintf(szOut, uSize, "%d.%02d", nValue / 100, nValue % 100);
}

void FormatCasinoPayout(char* szOut, size_t uSize, const char* szPattern, int64_t nPaid, int64_t nNet) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    char szPaid[48];
    FormatGroupedNumber(szPaid, sizeof(szPaid), nPaid);
    char szNet[40];
    // Only a gain gets a plus sign, with the number written behind it and the size reduced by one
    // to match; zero prints as a bare 0.
    if (nNet > 0) {
        szNet[0] = '+';
        FormatGroupedNumber(szNet + 1, sizeof(szNet) - 1, nNet);
    } else {
        // A negative amount comes out of the grouping with its own "-".
        FormatGroupedNumber(szNet, sizeof(szNet), nNet);
    }
    // The pattern is a data text: one that does not take two texts falls back to the program's own.
    FormatDataText(szOut, uSize, szPattern, "Paid %s (net %s)", szPaid, szNet);
}

void FormatRecordTimeAt(uint32_t uTime, int64_t nNow, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    const std::time_t tThen = std::time_t(uTime);
    const std::time_t tNow = std::time_t(nNow);
    std::tm then{};
    std::tm now{};
    if (localtime_r(&tThen, &then) == nullptr || localtime_r(&tNow, &now) == nullptr) {
        CopyCut(szOut, uSize, "-");
        return;
    }
    // The day of the year repeats, so the year has to match as well, or a record exactly a year
    // old could pass for today's.
    if (then.tm_year == now.tm_year && then.tm_yday == now.tm_yday) {
        std::snprintf(szOut, uSize, "%02d:%02d", then.tm_hour, then.tm_min);
    } else {
        std::snprintf(szOut, uSize, "%02d/%02d %02d:%02d", then.tm_mon + 1, then.tm_mday, then.tm_hour, then.tm_min);
    }
}

void FormatRecordTime(uint32_t uTime, char* szOut, size_t uSize) {
    FormatRecordTimeAt(uTime, int64_t(std::time(nullptr)), szOut, uSize);
}

void GetListItem(const char* szList, int32_t n, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szList == nullptr) {
        return;
    }
    const char* p = szList;
    // Each step moves past one separator: item 1 of "a|b|c" starts after the first bar and ends
    // before the second. Running out of bars leaves the empty text set above.
    for (int32_t i = 0; i < n; ++i) {
        p = std::strchr(p, '|');
        if (p == nullptr) {
            return;
        }
        ++p;
    }
    const char* pEnd = std::strchr(p, '|');
    size_t uLength = pEnd != nullptr ? size_t(pEnd - p) : std::strlen(p);
    if (uLength > uSize - 1) {
        uLength = uSize - 1;
    }
    std::memcpy(szOut, p, uLength);
    szOut[uLength] = '\0';
}

// Takes the history index, not the game number the buttons use; GetCasinoHistoryIndex converts
// between them.
void GetCasinoGameName(int32_t nHistoryIndex, char* szOut, size_t uSize) {
    if (szOut != nullptr && uSize > 0) {
        szOut[0] = '\0';
    }
    if (nHistoryIndex > 7) {
        return;
    }
    GetListItem(GetStringById(2771, "Sic Bo|Roulette|Blackjack|Baccarat|Hi-Lo|Horse Race|Slots|Tui Tong Zi"),
                nHistoryIndex, szOut, uSize);
}
