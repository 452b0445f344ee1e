// The blackjack table's card names, hand values and the dealer's count.
#include "casino/blackjack.h"

#include <cstdio>

namespace {
constexpr const char* kRankNames[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr const char kSuitLetters[] = "SHDC";
} // namespace

void FormatBlackjackCardName(char* szOut, size_t uSize, int32_t nCard) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    const size_t uCap = uSize < 9 ? uSize : 9;
    if (nCard < 0 || nCard > 51) {
        std::snprintf(szOut, uCap, "?");
        return;
    }
    std::snprintf(szOut, uCap, "%s%c", kRankNames[nCard % 13], kSuitLetters[nCard / 13]);
}

void FormatBlackjackHandValue(char* szOut, size_t uSize, int32_t nTotal, int32_t bSoft) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    if (bSoft != 0 && nTotal <= 20) {
        // 64-bit: a hostile total near the smallest value must not wrap.
        std::snprintf(szOut, uSize, "%lld/%d", static_cast<long long>(nTotal) - 10, nTotal);
    } else {
        std::snprintf(szOut, uSize, "%d", nTotal);
    }
}

int32_t CountBlackjackCards(const int32_t* pCards, int32_t nCount) {
    int32_t nTotal = 0;
    int32_t nAces = 0;
    for (int32_t i = 0; pCards != nullptr && i < nCount; ++i) {
        if (pCards[i] < 0) {
            continue;
        }
        const int32_t nRank = pCards[i] % 13;
        if (nRank == 0) {
            nTotal += 11;
            ++nAces;
        } else {
            nTotal += nRank <= 8 ? nRank + 1 : 10;
        }
    }
    while (nTotal > 21 && nAces > 0) {
        nTotal -= 10;
        --nAces;
    }
    return nTotal;
}

int32_t GetBlackjackCardPicture(int32_t nCard) {
    if (nCard < 0) {
        return kBlackjackCardBackPicture;
    }
    // 200 + a value above 51 would reach the card back or another game's picture.
    return nCard <= 51 ? kBlackjackCardPictureBase + nCard : -1;
}
