// The blackjack table: its control ids, the card and hand texts and the dealer's count.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kBlackjackWindowId = 61520;
constexpr int32_t kBlackjackCurrencyFirstId = 61521; // .. 61523
constexpr int32_t kBlackjackStepFirstId = 61524;     // -10000, -1000, +1000, +10000, Min, Max
constexpr int32_t kBlackjackDealId = 61530;
constexpr int32_t kBlackjackHitId = 61531;
constexpr int32_t kBlackjackStandId = 61532;
constexpr int32_t kBlackjackDoubleId = 61533;
constexpr int32_t kBlackjackCloseId = 61534;
constexpr int32_t kBlackjackRankingId = 61535;
constexpr int32_t kBlackjackGameIndex = 4;

constexpr int32_t kBlackjackCardPictureBase = 200; // + card 0..51
constexpr int32_t kBlackjackCardBackPicture = 252;
constexpr uint32_t kBlackjackRevealMs = 300;
constexpr uint32_t kBlackjackRequestHoldMs = 3000;

// Card 0..51 as rank and suit ("10H", "AS"); any other value "?". At most 8 characters.
void FormatBlackjackCardName(char* szOut, size_t uSize, int32_t nCard);
// A soft total of 20 or less as "7/17", any other total as "%d".
void FormatBlackjackHandValue(char* szOut, size_t uSize, int32_t nTotal, int32_t bSoft);
// The count of the face-up cards among the first nCount: aces 11, then 10 off per ace while above 21.
int32_t CountBlackjackCards(const int32_t* pCards, int32_t nCount);
// The extra picture of a card: 200 + card, 252 face down, -1 for a value without a card.
int32_t GetBlackjackCardPicture(int32_t nCard);
