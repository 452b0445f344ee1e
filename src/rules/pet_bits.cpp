// PetBits fields, pet stages and kinds, aptitude factors and the pet answers of the item abilities.
#include "rules/pet_bits.h"

#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_tables.h"

// Hands out the address of the switch itself. GetPetRarity reads it on every call, so a write
// through this pointer changes rarities, and the mount HP derived from them, at once.
int* GetPetRarityRuleFlag() {
    return &g_bPetRarityRule;
}

// Walks from the last byte down, so byte 0 ends up in the lowest eight bits: 01 02 00 00 00 00
// reads as 0x0201. A null pointer reads as 0, which the field readers and IsPetDataEmpty treat
// like blank data.
uint64_t ReadPetBits(const uint8_t* pBytes) {
    if (pBytes == nullptr) {
        return 0;
    }
    uint64_t uValue = 0;
    for (int i = kPetBitsBytes - 1; i >= 0; --i) {
        uValue = (uValue << 8) | pBytes[i];
    }
    return uValue;
}

PetBits MakePetBits(const uint8_t* pBytes) {
    return PetBits{ReadPetBits(pBytes)};
}

// Bit 0 is the lowest bit of byte 0, and a field may cross bytes: aptitude 1 takes bits 5..9, from
// bytes 0 and 1. An invalid position or width gives 0; the width limit of 32 keeps the result
// within the return type.
uint32_t GetPetBits(const uint8_t* pBytes, int nBit, int nWidth) {
    if (nBit < 0 || nBit >= 48 || nWidth <= 0 || nWidth > 32) {
        return 0;
    }
    return static_cast<uint32_t>((ReadPetBits(pBytes) >> nBit) & ((uint64_t{1} << nWidth) - 1));
}

bool IsPetDataEmpty(const uint8_t* pBytes) {
    return ReadPetBits(pBytes) == 0;
}

// The three egg fields use bits 0..14, which hold aptitude codes 0..2 once the item is a pet or
// mount. Nothing in the data tells the layouts apart, so the item's stage must be known first.
int GetEggFedCount(const uint8_t* pBytes) {
    return static_cast<int>(GetPetBits(pBytes, 0, 4));
}
int GetEggFeedsNeeded(const uint8_t* pBytes) {
    return static_cast<int>(GetPetBits(pBytes, 4, 4));
}
int GetEggStepsToFeed(const uint8_t* pBytes) {
    return static_cast<int>(GetPetBits(pBytes, 8, 7));
}

// Five codes of five bits fill bits 0..24, right below the level. An index outside 0..4 gives code
// 0, which GetPetAptitudePercent still turns into 60, not 0.
int GetPetAptitudeCode(const uint8_t* pBytes, int nAptitude) {
    if (nAptitude < 0 || nAptitude > 4) {
        return 0;
    }
    return static_cast<int>(GetPetBits(pBytes, 5 * nAptitude, 5));
}

int GetPetLevel(const uint8_t* pBytes) {
    return static_cast<int>(GetPetBits(pBytes, 25, 7));
}
int GetPetHpShare(const uint8_t* pBytes) {
    return static_cast<int>(GetPetBits(pBytes, 32, 5));
}
int GetPetAwakenCount(const uint8_t* pBytes) {
    return static_cast<int>(GetPetBits(pBytes, 37, 2));
}

// Codes 0..31 map to 60..153 percent. No code gives exactly 100: 13 gives 99 and 14 gives 102.
int AptitudeCodeToPercent(int nCode) {
    return 60 + 3 * nCode;
}

int GetPetAptitudePercent(const uint8_t* pBytes, int nAptitude) {
    return AptitudeCodeToPercent(GetPetAptitudeCode(pBytes, nAptitude));
}

// Only the first code of each group of three passes: 7580 and 7583 do, 7581 and 7582 do not.
bool IsExtraMountItem(int nItemCode) {
    return nItemCode >= kFirstExtraMountItem && nItemCode <= kLastExtraMountItem &&
           (nItemCode - kFirstExtraMountItem) % 3 == 0;
}

// 1 is an egg, 2 a young pet, 3 a mount and 0 anything else. Each range ends where the next
// begins, so the first codes must stay in ascending order.
int GetPetStageOfItem(int nItemCode) {
    if (nItemCode >= kFirstEggItem && nItemCode < kFirstYoungPetItem) {
        return 1;
    }
    if (nItemCode >= kFirstYoungPetItem && nItemCode < kFirstMountItem) {
        return 2;
    }
    if (nItemCode >= kFirstMountItem && nItemCode <= kLastMountItem) {
        return 3;
    }
    return IsExtraMountItem(nItemCode) ? 3 : 0;
}

int GetPetStage(const ItemSlot& rSlot) {
    return GetPetStageOfItem(rSlot.m_nItemCode);
}

// Kinds repeat every kPetKindCount codes across the egg, young and mount ranges; the stages of one
// animal share a kind only while the ranges start a multiple of 30 apart. Extra mounts follow as
// kinds 30..44, so 7583 is kind 31.
int GetPetKindIndex(int nItemCode) {
    if (nItemCode >= kFirstEggItem && nItemCode <= kLastMountItem) {
        return (nItemCode - kFirstEggItem) % kPetKindCount;
    }
    if (IsExtraMountItem(nItemCode)) {
        return kPetKindCount + (nItemCode - kFirstExtraMountItem) / 3;
    }
    return -1;
}

// nForm is the place within a group of three codes. For 7585 the offset is 5, so it matches form 2
// and yields entry 1; the last code, 7624, yields entry 14.
const ExtraMountEntry* FindExtraMountEntry(int nItemCode, int nForm) {
    if (nItemCode < kFirstExtraMountItem || nItemCode > kLastExtraMountItem) {
        return nullptr;
    }
    const int nOffset = nItemCode - kFirstExtraMountItem;
    if (nOffset % 3 != nForm) {
        return nullptr;
    }
    return &g_aExtraMounts[nOffset / 3];
}

const ExtraMountEntry* GetExtraMountEntry(int nItemCode) {
    return FindExtraMountEntry(nItemCode, 0);
}
const ExtraMountEntry* GetExtraMountEntryForm2(int nItemCode) {
    return FindExtraMountEntry(nItemCode, 2);
}

int GetPetRarity(int nKind) {
    if (nKind < 0) {
        return 0;
    }
    // This rarity is one past the end of g_aPetMaxHpByRarity, so it must not be used as an index
    // there; GetPetMaxHp branches on the kind first.
    if (nKind >= kPetKindCount) {
        return kExtraMountRarity;
    }
    return g_bPetRarityRule ? g_aPetKinds[nKind].m_nRarityRuleOn : g_aPetKinds[nKind].m_nRarity;
}

int GetPetTableStat(int nKind, int nAptitude, bool bBoosted) {
    if (nKind < 0 || nKind >= kPetKindCount || nAptitude < 0 || nAptitude > 3) {
        return 0;
    }
    const PetKindRow& rRow = g_aPetKinds[nKind];
    return bBoosted ? rRow.m_anBoostedStat[nAptitude] : rRow.m_anBaseStat[nAptitude];
}

int GetPetBaseStat(const ItemSlot& rSlot, int nAptitude) {
    const int nKind = GetPetKindIndex(rSlot.m_nItemCode);
    if (nKind < 0 || nAptitude < 0 || nAptitude > 3) {
        return 0;
    }
    if (nKind < kPetKindCount) {
        return GetPetTableStat(nKind, nAptitude, g_bPetBaseStatBoost != 0);
    }
    const ExtraMountEntry* pEntry = GetExtraMountEntry(rSlot.m_nItemCode);
    if (pEntry == nullptr) {
        return 0;
    }
    const int nValue = pEntry->m_anAptitudeBase[nAptitude];
    // Regular kinds have a boosted column, while extra mounts compute theirs. Adding 50 rounds to
    // the nearest whole: 33 becomes 4010 / 100 = 40.
    return g_bPetBaseStatBoost ? (nValue * 120 + 50) / 100 : nValue;
}

// The factor is in thousandths. Code 20 is 120 percent; with coefficient 500 and 2 awakenings it
// gives (100 + 1000) * 102 / 100 = 1122. Results under 100 are raised to 100.
int32_t GetAptitudeFactor(const uint8_t* pBytes, int nAptitude, int nCoefficient, int nAwakenings) {
    const int64_t nPercent = GetPetAptitudePercent(pBytes, nAptitude);
    int64_t nFactor = ((nPercent - 100) * 10 * nCoefficient / 1000 + 1000) * (nAwakenings + 100) / 100;
    if (nFactor < 100) {
        nFactor = 100;
    }
    return static_cast<int32_t>(nFactor);
}

int32_t GetPetAptitudeFactor(const ItemSlot& rSlot, int nAptitude) {
    const uint8_t* pBytes = GetPetData(rSlot);
    if (!g_bPetAptitudeRule) {
        // Zero coefficient and awakenings make the factor exactly 1000, so the callers' division
        // by 1000 leaves the base value unchanged.
        return GetAptitudeFactor(pBytes, nAptitude, 0, 0);
    }
    const int nAwakenings = GetPetStage(rSlot) == 3 ? GetPetAwakenCount(pBytes) : 0;
    return GetAptitudeFactor(pBytes, nAptitude, g_nPetAptitudeCoefficient, nAwakenings);
}

int32_t GetPetMaxHp(const ItemSlot& rSlot) {
    if (GetPetStage(rSlot) != 3) {
        return 0;
    }
    int64_t nBase = 0;
    const int nKind = GetPetKindIndex(rSlot.m_nItemCode);
    if (nKind >= kPetKindCount) {
        const ExtraMountEntry* pEntry = GetExtraMountEntry(rSlot.m_nItemCode);
        nBase = pEntry != nullptr ? pEntry->m_nBaseHp : 0;
    } else {
        nBase = g_aPetMaxHpByRarity[GetPetRarity(nKind)];
    }
    return static_cast<int32_t>(nBase * GetPetAptitudeFactor(rSlot, 4) / 1000);
}

// 31 is the largest value of the five-bit HP share, so it stands for full HP: share 15 of 620
// gives 300.
int64_t ScaleBy31(int64_t nA, int64_t nB) {
    return nA * nB / 31;
}

namespace {
// The return value says whether the code was answered, not whether the answer is above zero; blank
// data still answers 78 and 84 with 0.
bool AnswerEgg(const uint8_t* pBytes, int nCode, int32_t& rOut) {
    const bool bEmpty = IsPetDataEmpty(pBytes);
    if (nCode == 78) {
        const int nLeft = GetEggFeedsNeeded(pBytes) - GetEggFedCount(pBytes);
        rOut = bEmpty || nLeft < 0 ? 0 : nLeft;
        return true;
    }
    if (nCode == 84) {
        rOut = bEmpty ? 0 : GetEggStepsToFeed(pBytes);
        return true;
    }
    return false;
}

// The mount's stat answers, cut to 16 bits as the windows expect.
bool AnswerMountStat(const ItemSlot& rSlot, int nCode, int32_t& rOut) {
    const int64_t nLevel = GetPetLevel(GetPetData(rSlot));
    int64_t nValue = 0;
    switch (nCode) {
    case 2:
        // Each division truncates, so the order of the factors matters. Base 200 at level 30 with
        // factor 1100 gives 200 * 50 / 100 = 100, then 110.
        nValue = GetPetBaseStat(rSlot, 0) * (nLevel + 20) / 100 * GetPetAptitudeFactor(rSlot, 0) / 1000;
        break;
    case 60:
        nValue = GetPetBaseStat(rSlot, 1) * (nLevel + 15) / 100 * GetPetAptitudeFactor(rSlot, 1) / 1000;
        break;
    case 40:
        nValue = int64_t{GetPetBaseStat(rSlot, 2)} * GetPetAptitudeFactor(rSlot, 2) / 1000;
        break;
    case 54:
    case 49:
    case 50:
    case 51:
    case 52:
        nValue = int64_t{GetPetBaseStat(rSlot, 3)} * GetPetAptitudeFactor(rSlot, 3) / 1000;
        break;
    default:
        return false;
    }
    rOut = static_cast<int16_t>(nValue);
    return true;
}
} // namespace

bool GetPetItemAbility(const ItemSlot& rSlot, int nCode, int32_t& rOut) {
    const int nStage = GetPetStage(rSlot);
    if (nStage == 0) {
        return false;
    }
    const uint8_t* pBytes = GetPetData(rSlot);
    if (nStage == 1) {
        return AnswerEgg(pBytes, nCode, rOut);
    }
    const bool bEmpty = IsPetDataEmpty(pBytes);
    const int nHpShare = GetPetHpShare(pBytes);
    // These codes are answered before the HP test below, so a pet with no HP still reports its
    // level and its 0 HP.
    switch (nCode) {
    case 80:
        if (bEmpty || nHpShare == 0) {
            rOut = 0;
        } else if (nStage == 3) {
            rOut = static_cast<int32_t>(ScaleBy31(nHpShare, GetPetMaxHp(rSlot)));
        } else {
            // A young pet has no maximum HP here, so it answers in percent where a mount answers
            // in points: share 15 gives 48.
            rOut = nHpShare * 100 / 31;
        }
        return true;
    case 81:
        rOut = bEmpty ? 0 : GetPetLevel(pBytes);
        return true;
    case 79:
    case 82:
        rOut = 100;
        return true;
    case 83:
        rOut = 0;
        return true;
    default:
        break;
    }
    // Blank data or a zero HP share withholds the mount's stats. The result is then false with
    // rOut untouched, the same as for a code without a pet meaning.
    if (nStage != 3 || bEmpty || nHpShare == 0) {
        return false;
    }
    return AnswerMountStat(rSlot, nCode, rOut);
}
