// The Sic Bo bets: the buttons' bets, the pay and return entries, odds, names and error texts.
#include "casino/sic_bo.h"

#include <cstdio>

#include "rules/safe_format.h"
#include "rules/string_table.h"

// Translates between the table's 29 bet buttons, bets held as a kind and a value, the indexes into
// the pay and return tables, and the texts shown for them. The window and round code usually
// starts from a button number, gets its bet here, and passes that bet on to find its pay or build
// its label. Nothing here keeps state, so the functions can be called in any order.
bool GetSicBoButtonBet(int32_t nButton, int32_t* pnKind, int32_t* pnValue) {
    int32_t nKind = 0;
    int32_t nValue = 0;
    if (nButton < 0 || nButton >= kSicBoBetButtons) {
        return false;
    }
    if (nButton <= 2) {
        static constexpr int32_t kFirstRow[3] = {kSicBoSmall, kSicBoAnyTriple, kSicBoBig};
        nKind = kFirstRow[nButton];
    } else if (nButton <= 8) {
        nKind = kSicBoSingle;
        // Buttons 3 to 8 are the numbers 1 to 6; button 5 gives 3. The triples below follow the
        // same pattern from button 9.
        nValue = nButton - 2;
    } else if (nButton <= 14) {
        nKind = kSicBoTriple;
        nValue = nButton - 8;
    } else {
        nKind = kSicBoTotal;
        // Buttons 15 to 28 are the totals 4 to 17, so button 15 gives 4 and button 28 gives 17.
        nValue = nButton - 11;
    }
    if (pnKind != nullptr) {
        *pnKind = nKind;
    }
    if (pnValue != nullptr) {
        *pnValue = nValue;
    }
    return true;
}

int32_t GetSicBoPayIndex(int32_t nKind, int32_t nValue) {
    switch (nKind) {
    case kSicBoBig:
    case kSicBoSmall:
        return 0;
    case kSicBoSingle:
        // The first of three entries for a single; RefreshSicBoWindow reads 1 to 3, which is why
        // triples start at 4.
        return 1;
    case kSicBoTriple:
        return 4;
    case kSicBoAnyTriple:
        return 5;
    case kSicBoTotal:
        // Totals follow the six entries above: total 4 is entry 6, total 17 is entry 19.
        return nValue >= 4 && nValue <= 17 ? nValue + 2 : -1;
    default:
        return -1;
    }
}

int32_t GetSicBoReturnIndex(int32_t nKind, int32_t nValue) {
    switch (nKind) {
    case kSicBoBig:
    case kSicBoSmall:
        return 0;
    case kSicBoSingle:
        return 1;
    case kSicBoTriple:
        return 2;
    case kSicBoAnyTriple:
        return 3;
    case kSicBoTotal:
        // Singles take one entry here, so the other kinds end at 3 and a total is its own index.
        return nValue >= 4 && nValue <= 17 ? nValue : -1;
    default:
        return -1;
    }
}

void FormatSicBoOdds(char* szOut, size_t uSize, int32_t nPay) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Takes the stake off in 64 bits, so the lowest input cannot overflow. A pay of 200 gives
    // "1:1"; 250 leaves 150 and gives "1.5:1"; a second decimal is cut, not rounded.
    const int64_t v = int64_t(nPay) - 100;
    if (v % 100 == 0) {
        std::snprintf(szOut, uSize, "%lld:1", static_cast<long long>(v / 100));
    } else {
        std::snprintf(szOut, uSize, "%lld.%lld:1", static_cast<long long>(v / 100),
                      static_cast<long long>((v % 100) / 10));
    }
}

void GetSicBoBetLabel(char* szOut, size_t uSize, int32_t nKind, int32_t nValue) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    switch (nKind) {
    case kSicBoBig:
        std::snprintf(szOut, uSize, "%s", GetStringById(2252, "Big 11-17"));
        break;
    case kSicBoSmall:
        std::snprintf(szOut, uSize, "%s", GetStringById(2253, "Small 4-10"));
        break;
    case kSicBoAnyTriple:
        std::snprintf(szOut, uSize, "%s", GetStringById(2254, "Any Triple"));
        break;
    case kSicBoSingle:
        std::snprintf(szOut, uSize, "%s %d", GetStringById(2255, "Single"), nValue);
        break;
    case kSicBoTriple:
        std::snprintf(szOut, uSize, "%s %d%d%d", GetStringById(2256, "Triple"), nValue, nValue, nValue);
        break;
    case kSicBoTotal:
        std::snprintf(szOut, uSize, "%s %d", GetStringById(2257, "Total"), nValue);
        break;
    default:
        break;
    }
}

const char* GetSicBoErrorText(int32_t nCode) {
    switch (nCode) {
    case 2:
        return GetStringById(2132, "This currency is not available");
    case 3:
        return GetStringById(2133, "Bet out of range");
    case 4:
        return GetStringById(2134, "Not enough funds");
    case 5:
        return GetStringById(2263, "Please wait for the dice");
    case 6:
        return GetStringById(2262, "Go back to the table and try again");
    case 7:
        return GetStringById(2137, "Balance would exceed the limit");
    case 8:
        return GetStringById(2264, "No rounds left today");
    case 9:
        return GetStringById(2266, "This bet is not offered");
    // Also takes code 1 and codes without a text of their own.
    default:
        return GetStringById(2261, "The Sic Bo table is not open right now");
    }
}
