// The Sic Bo table's kept settings (the fields the rules window reads so far; the table's own window
// fills them from its state message).
#pragma once
#include <cstdint>

struct SicBoWindowState {
    int32_t enabled[3] = {};
    int32_t minBet[3] = {};
    int32_t maxBet[3] = {};
    // Hundredths of the stake, stake included, by pay index (totals 4..17 at 6..19).
    int32_t pays[20] = {};
    // Tenths of a percent, by return index.
    int32_t returns[18] = {};
    int32_t tripleLoses = 0;
    // Negative: no daily limit.
    int32_t roundsLeft = -1;
};
