// The baccarat and Hi-Lo tables' sample files (their numbered texts in "UI\strdef.txt"; the card pictures
// are the blackjack table's) and their sample server messages, for the tests, the fuzz seeds and the
// golden images.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// 3956: every currency open (minimums 100, 10, 1 per spot; maximums 50000, 5000, 500 per round), pays
// 200, 195, 900, 1200, 1200, returns 98.8, 98.9, 85.6, 89.6, 89.6 %, 8 decks and the rounds left.
Bytes BuildBaccaratStateMessage(int32_t nRoundsLeft);
// 3958: the player's 7S 8H and a third 2S (7), the banker's KS 6H (6), the player wins: stake 1000 on the
// Player spot, paid 2000.
Bytes BuildBaccaratThirdCardMessage();
// 3958 with the result code given (an error) and the rounds left.
Bytes BuildBaccaratErrorMessage(int32_t nCode, int32_t nRoundsLeft);
// 3959: every currency open (the same limits as baccarat), step edge 30, 10 steps, payout limit and rounds.
Bytes BuildHiLoStateMessage(int32_t nPayoutLimit, int32_t nRoundsLeft);
// 3961: a hand in play (state 1) with the cards given, step and multipliers; outcome, paid and net.
struct HiLoSampleHand {
    int32_t result = 0;
    int32_t state = 1;
    int32_t currency = 0;
    int32_t stake = 1000;
    int32_t step = 0;
    int32_t multiplier = 10000;
    std::vector<int32_t> cards;
    int32_t higher = 0;
    int32_t lower = 0;
    int32_t outcome = 0;
    int32_t paid = 0;
    int32_t net = 0;
    int32_t roundsLeft = -1;
    int32_t autoCollectSeconds = 20;
    uint32_t timedOut = 0;
};
Bytes BuildHiLoResultMessage(const HiLoSampleHand& hand);

// Writes the tables' texts (each only where no other writer filled the entry).
bool WriteCardTableFiles(const std::filesystem::path& folder);

} // namespace sampledata
