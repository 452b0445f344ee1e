// The Hi-Lo table's card names, multipliers and collect amount.
#include <cstdio>

#include "casino/hi_lo.h"

namespace {
// Helpers without side effects that turn cards, multipliers and stakes into text or amounts for
// the table's play and window code, beside the one record both of them work on.
constexpr const char* kRankNames[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr const char kSuitLetters[] = "SHDC";

bool IsCard(int32_t nCard) {
    return nCard >= 0 && nCard <= 51;
}
} // namespace

HiLoWindowState g_HiLoWindowState;

void FormatHiLoCardName(char* szOut, size_t uSize, int32_t nCard) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Eight characters and the terminator.
    const size_t uCap = uSize < 9 ? uSize : 9;
    if (!IsCard(nCard)) {
        std::snprintf(szOut, uCap, "?");
        return;
    }
    // Card 22 has rank index 9 and suit index 1, so it reads 10H.
    std::snprintf(szOut, uCap, "%s%c", kRankNames[nCard % 13], kSuitLetters[nCard / 13]);
}

void FormatHiLoMultiplier(char* szOut, size_t uSize, int32_t nValue) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    std::snprintf(szOut, uSize, "%d.%02d", nValue / 10000, (nValue % 10000) / 100);
}

int64_t GetHiLoCollectAmount(const HiLoTable& t) {
    // The division drops the fraction: a stake of 500 at multiplier 12345 gives 617.
    const int64_t nAmount = int64_t(t.stake) * int64_t(t.multiplier) / 10000;
    return t.payoutLimit > 0 && t.payoutLimit < nAmount ? int64_t(t.payoutLimit) : nAmount;
}

int32_t GetHiLoCardPicture(int32_t nCard) {
    // 200 + a value outside 0..51 would reach the card back, picture 299 or another game's pictures.
    return IsCard(nCard) ? kHiLoCardPictureBase + nCard : -1;
}
