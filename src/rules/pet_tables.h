// The fixed pet kind table (kinds 0..29) and the maximum HP by rarity; the extra mounts are in pet_bits.h.
#pragma once
#include <cstdint>

#include "rules/pet_bits.h"

struct PetKindRow {
    int8_t m_nRarity;        // with the rarity rule off
    int8_t m_nRarityRuleOn;  // with the rarity rule on
    int16_t m_anBaseStat[4]; // aptitudes 0..3, normal column
    int16_t m_anBoostedStat[4];
};

constexpr int kPetRarityCount = 7;
constexpr int kExtraMountRarity = 7;

extern const PetKindRow g_aPetKinds[kPetKindCount];
extern const int32_t g_aPetMaxHpByRarity[kPetRarityCount];
