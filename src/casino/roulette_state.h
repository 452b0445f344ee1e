// The roulette table's kept settings (the fields the rules window reads so far; the table's own window
// fills them from its state message).
#pragma once
#include <cstdint>

struct RouletteWindowState {
    int32_t enabled[3] = {};
    int32_t minPerSpot[3] = {};
    int32_t maxPerRound[3] = {};
    // Outside bets, dozens, numbers: hundredths of the stake, stake included.
    int32_t pays[3] = {};
    // The same three kinds in tenths of a percent.
    int32_t returns[3] = {};
    // Negative: no daily limit.
    int32_t roundsLeft = -1;
};
