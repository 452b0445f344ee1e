// The baccarat table's card names and points, the deal order, the total bet, the odds and spot names.
#include <cstdio>

#include "casino/baccarat.h"
#include "rules/string_table.h"

namespace {
// Indexed by card % 13, so the ace is 0 and the king 12. GetBaccaratCardPoints counts on the same
// order.
constexpr const char* kRankNames[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// Indexed by card / 13: cards 0..12 take S, 13..25 H, 26..38 D and 39..51 C.
constexpr const char kSuitLetters[] = "SHDC";

bool IsCard(int32_t nCard) {
    return nCard >= 0 && nCard <= 51;
}
} // namespace

BaccaratWindowState g_BaccaratWindowState;

void FormatBaccaratCardName(char* szOut, size_t uSize, int32_t nCard) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Nine bytes are 8 characters and the terminator, however large the caller's buffer is.
    const size_t uCap = uSize < 9 ? uSize : 9;
    if (!IsCard(nCard)) {
        std::snprintf(szOut, uCap, "?");
        return;
    }
    // Card 22 gives rank 22 % 13 = 9 and suit 22 / 13 = 1, so it reads "10H".
    std::snprintf(szOut, uCap, "%s%c", kRankNames[nCard % 13], kSuitLetters[nCard / 13]);
}

int32_t GetBaccaratCardPoints(int32_t nCard) {
    if (!IsCard(nCard)) {
        return 0;
    }
    const int32_t nRank = nCard % 13;
    // Ranks 0..8 are A..9: card 21 has rank 8 and counts 9, card 22 has rank 9 and counts 0.
    return nRank <= 8 ? nRank + 1 : 0;
}

// The first four cards alternate between Player and Banker, so card 3 is Banker position 1. Card 4
// is the Player's third card only when that side holds three; with two it falls through to the
// preset Banker position 2, as card 5 does, and so does an n out of range. Either output pointer
// may be null.
void GetBaccaratDealSlot(int32_t n, int32_t nPlayerCount, int32_t* pnSide, int32_t* pnPosition) {
    int32_t nSide = 1;
    int32_t nPosition = 2;
    if (n >= 0 && n <= 3) {
        nSide = n % 2;
        nPosition = n / 2;
    } else if (n == 4 && nPlayerCount == 3) {
        nSide = 0;
    }
    if (pnSide != nullptr) {
        *pnSide = nSide;
    }
    if (pnPosition != nullptr) {
        *pnPosition = nPosition;
    }
}

int32_t GetBaccaratCardCount(const BaccaratTable& t) {
    return t.playerCardCount + t.bankerCardCount;
}

int64_t GetBaccaratTotalBet(const BaccaratTable& t) {
    int64_t nTotal = 0;
    for (int32_t nBet : t.spotBets) {
        nTotal += nBet;
    }
    return nTotal;
}

void FormatBaccaratOdds(char* szOut, size_t uSize, int32_t nPay) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // 64-bit: the smallest pay must not wrap when 100 is taken off.
    const int64_t nValue = int64_t(nPay) - 100;
    const long long q = static_cast<long long>(nValue / 100);
    const long long r = static_cast<long long>(nValue % 100);
    // The stake makes up 100 of the pay: 195 leaves 95 and reads "0.95:1", while 900 leaves 800
    // with no remainder and reads "8:1".
    if (r != 0) {
        std::snprintf(szOut, uSize, "%lld.%02lld:1", q, r);
    } else {
        std::snprintf(szOut, uSize, "%lld:1", q);
    }
}

const char* GetBaccaratSpotName(int32_t nSpot) {
    switch (nSpot) {
    case 0:
        return GetStringById(2361, "Player");
    case 1:
        return GetStringById(2362, "Banker");
    case 2:
        return GetStringById(2363, "Tie");
    case 3:
        return GetStringById(2364, "P Pair");
    case 4:
        return GetStringById(2365, "B Pair");
    default:
        return "";
    }
}

int32_t GetBaccaratCardPicture(int32_t nCard) {
    // 200 + a value outside 0..51 would reach the card back, picture 299 or another game's pictures.
    return IsCard(nCard) ? kBaccaratCardPictureBase + nCard : -1;
}
