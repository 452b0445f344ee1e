// Valued doll records for the tests: a record of a tier with its looks, picks and rolls.
#pragma once
#include <cstdint>

#include "mercenaries/mercenary_state.h"

namespace valuedtest {

// A record of tier t with look line nLook at every tier, every tier's bonus on value nPick, the base rolls
// all nBaseRoll except value nPick's nPickBase, and every bonus roll nBonusRoll.
inline ValuedDollRecord Record(int nTier, int nLook = 0, int nPick = 0, int nPickBase = 0, int nBonusRoll = 0,
                               bool bShiny = false, uint8_t byPassives = 0, int nBaseRoll = 0) {
    ValuedDollRecord r{};
    r.m_byTier = uint8_t(nTier);
    r.m_byShiny = bShiny ? 1 : 0;
    for (uint8_t& by : r.m_abyLine) {
        by = uint8_t(nLook);
    }
    r.m_byPassives = byPassives;
    for (int i = 0; i < 4; ++i) {
        r.m_abyPick[i] = uint8_t(nPick);
        r.m_abyPickRoll[i] = uint8_t(nBonusRoll);
    }
    for (int i = 0; i < 6; ++i) {
        r.m_abyBaseRoll[i] = uint8_t(i == nPick ? nPickBase : nBaseRoll);
    }
    return r;
}

} // namespace valuedtest
