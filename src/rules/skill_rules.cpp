// Skill values and mana costs, learned-skill tests, skill items, and the attack chance roll.
#include "rules/skill_rules.h"

#include <algorithm>
#include <iterator>

#include "rules/character_record.h"

// Answers skill questions from two sources, the global skill table and the character record passed
// in. Skill numbers carry their own structure: 0..95 hold 24 per class in three trees of eight,
// 96..103 use the top byte of the first learned mask, and 200..247 hold twelve per class in the
// second mask. Value and cost formulas compute in 64 bits and truncate at each division, so the
// order of operations is part of the result. BuildSpreadTable must run before RollAttackChances,
// which walks that table with the caller's counter.
const SkillDef& GetSkillDef(int nSkill) {
    static const SkillDef s_EmptySkill{};
    if (nSkill < 0 || nSkill >= kSkillDefCount) {
        return s_EmptySkill;
    }
    return g_aSkillDefs[nSkill];
}

namespace {
bool HasLearnedBit(const CharacterRecord& rRecord, int nBit) {
    return nBit >= 0 && nBit < 32 && ((rRecord.m_dwLearnedMask >> nBit) & 1u) != 0;
}

// The eighth skill of a tree multiplies the tree's skills by the class's percent.
int TreePassivePercent(int nClass, int nTree) {
    // Rows are classes 0..3, columns trees 0..2; the fallback of 100 leaves a value unchanged.
    static constexpr int kPercent[4][3] = {{115, 120, 115}, {110, 115, 115}, {110, 100, 100}, {110, 110, 120}};
    if (nClass < 0 || nClass > 3 || nTree < 0 || nTree > 2) {
        return 100;
    }
    return kPercent[nClass][nTree];
}

// Kind 0: fixed formulas by skill number.
int64_t FixedSkillValue(int nSkill, int64_t nMastery, int64_t nBonus) {
    // With mastery 30, skill 44 gives (10 + 15) * 5 = 125; skills 41 and 44 ignore nBonus.
    switch (nSkill) {
    case 11:
    case 45:
        return nMastery / 10 + nBonus;
    case 13:
        return 3 * nMastery + nBonus;
    case 41:
        return nMastery / 25 + 2;
    case 43:
        return nMastery / 3 + nBonus + 15;
    case 44:
        return (nMastery / 3 + 15) * 5;
    default:
        return 0;
    }
}
} // namespace

int32_t GetSkillValue(int nSkill, const CharacterRecord& rRecord, int nMultiplierMode, int nExtra, int nCharacterCode) {
    if (nSkill < 0 || nSkill >= kSkillDefCount) {
        return 0;
    }
    const SkillDef& rDef = g_aSkillDefs[nSkill];
    const int nKind = rDef.m_nKind;
    const int64_t B = rDef.m_nBaseValue;
    const int64_t G = rDef.m_nBonusValue;
    const int64_t L = std::clamp<int>(rRecord.m_nLevel, 0, kMaxCharacterLevel);
    const int64_t M = rRecord.m_awMastery[nSkill % 24 / 8];
    const int nClass = rRecord.m_nClass;
    const int64_t S1 = rRecord.m_anStat[0];
    const int64_t S2 = rRecord.m_anStat[1];
    const int64_t P = rRecord.m_wSkillPowerBonus;
    const int T = nSkill / 8;
    const int64_t x = nExtra;

    if (nKind == 0) {
        return static_cast<int32_t>(FixedSkillValue(nSkill, M, G));
    }
    if (nKind == 6) {
        int64_t v = 3 * M / 2 + B;
        // Skill 29 lies in the first tree (29 % 24 = 5), so that tree's eighth skill, bit 7,
        // raises it here.
        if (nSkill == 29 && HasLearnedBit(rRecord, 7)) {
            v = v * 120 / 100;
        }
        return static_cast<int32_t>(v);
    }
    if (nKind == 11) {
        return static_cast<int32_t>(B);
    }
    if (nKind < 1 || nKind > 5) {
        return static_cast<int32_t>(2 * P);
    }

    // Only the last digit counts: code 26 is advanced, 25 is not.
    const bool bAdvanced = nCharacterCode % 10 > 5;
    int64_t v = 0;
    if (nSkill == 97) {
        v = 15 * L + B;
    } else if (nClass == 0 && T == 1) {
        v = (bAdvanced ? L : L / 2) + 3 * x + 3 * S1 + M + B;
    } else if (nClass == 0) {
        v = S2 / 4 + x + (bAdvanced ? L : L / 2) + M + B + S2 / 40;
    } else if (nClass == 1 || nClass == 2) {
        v = bAdvanced ? S2 / 30 + S2 / 3 + L + B + 2 * M : S2 / 30 + S2 / 3 + L / 2 + M + B;
    } else if (nClass == 3) {
        v = nSkill == 79 ? int64_t{rRecord.m_nSkill79Value} : L / 2 + 3 * x + 3 * S1 + M + B;
    }

    if (nMultiplierMode == 1) {
        if (nKind == 2) {
            v = v * 90 / 100;
        } else if (nKind == 5) {
            v = v * 130 / 100;
        }
    } else if (nMultiplierMode == 2 && nKind == 3) {
        v = v * 120 / 100;
    }

    // Skill 79 leaves here without the power or tree percentages; skill 97 skips only the power
    // step. For the others, v = 100 becomes 125 in the first branch, or 175 in the second with P =
    // 10.
    if (nSkill != 97) {
        if (nSkill == 79) {
            return static_cast<int32_t>(v);
        }
        if ((nClass == 0 && T == 1) || nClass == 3) {
            v = 5 * v / 4;
        } else {
            v = ((4 * P + 100) * v / 100) * 5 / 4;
        }
    }

    const int nTree = T % 3;
    if (HasLearnedBit(rRecord, 8 * nTree + 7)) {
        v = v * TreePassivePercent(nClass, nTree) / 100;
    }
    return static_cast<int32_t>(v);
}

// Mastery raises the cost by half a percent per point before the reduction: base 20, mastery 50
// and reduction 10 give 125 * 20 / 100 = 25, then 25 * 90 / 100 = 22.
int32_t GetSkillManaCost(int nSkill, int nReductionPercent, int nMastery) {
    const int64_t nBase = GetSkillDef(nSkill).m_nManaCostBase;
    const int64_t nCost = (int64_t{nMastery} / 2 + 100) * nBase / 100 * (100 - int64_t{nReductionPercent}) / 100;
    return static_cast<int32_t>(nCost);
}

// Numbers outside 0..95 belong to no class here and pass. Skill 50 needs class 2 and learned bit
// 2.
bool CanUseClassSkillOf(const CharacterRecord& rRecord, int nSkill) {
    if (nSkill < 0 || nSkill > 95) {
        return true;
    }
    return nSkill / 24 == rRecord.m_nClass && HasLearnedBit(rRecord, nSkill % 24);
}

// Unlike CanUseClassSkillOf, this does not compare the class for 0..95, and unknown numbers give
// false.
bool HasLearnedSkillOf(const CharacterRecord& rRecord, int nSkill) {
    if (nSkill >= 0 && nSkill <= 95) {
        return HasLearnedBit(rRecord, nSkill % 24);
    }
    if (nSkill >= 96 && nSkill <= 103) {
        return HasLearnedBit(rRecord, nSkill - 72);
    }
    if (nSkill >= 200 && nSkill <= 247) {
        if ((nSkill - 200) / 12 != rRecord.m_nClass) {
            return false;
        }
        return ((rRecord.m_dwLearnedMask2 >> ((nSkill - 200) % 12)) & 1u) != 0;
    }
    return false;
}

bool IsCharacterSkill(int nSkill) {
    return nSkill >= 0 && nSkill <= 103;
}

bool IsSkillItemCode(int nItemCode) {
    return (nItemCode >= 5000 && nItemCode <= 5104) || (nItemCode >= 5400 && nItemCode <= 5447);
}

// Item 5012 gives skill 12 and 5403 gives 203; a number below 5000 is taken as a skill already.
int SkillItemToSkillId(int nItemCode) {
    if (nItemCode > 5399) {
        return nItemCode - 5200;
    }
    if (nItemCode < 5000) {
        return nItemCode;
    }
    return nItemCode - 5000;
}

bool IsUnbindableSkill(int nItemCode) {
    int nSkill = nItemCode;
    if (nItemCode >= 5400) {
        nSkill = nItemCode - 5200;
    } else if (nItemCode >= 5000) {
        nSkill = nItemCode - 5000;
    }
    if (nSkill < 0 || nSkill >= kSkillDefCount) {
        return false;
    }
    return g_aSkillDefs[nSkill].m_nNoSkillBar == 1;
}

// Only every fourth number from 203 has an entry: 211 gives index 2, hence 19.
int GetSpecialSkillIndex(int nSkill) {
    static constexpr int kShown[12] = {7, 12, 19, 27, 33, 40, 48, 53, 43, 72, 86, 88};
    if (nSkill >= 203 && nSkill <= 247 && (nSkill - 203) % 4 == 0) {
        return kShown[(nSkill - 203) / 4];
    }
    return -1;
}

// Fills slots at ever finer steps, cycling through four value ranges so that neighbouring slots
// differ widely: slot 256 gets 999, slot 768 gets 1. Zero marks an unfilled slot, so slot 0, given
// 0 on the first pass, is filled again on the second with 512.
void BuildSpreadTable() {
    std::fill(std::begin(g_aSpreadTable), std::end(g_aSpreadTable), 0);
    int nPhase = 0;
    int nCount = 0;
    for (int nStep = 512; nStep >= 1; nStep /= 2) {
        for (int i = 0; i < kSpreadTableSize; i += nStep) {
            if (g_aSpreadTable[i] != 0) {
                continue;
            }
            int nValue = 0;
            switch (nPhase) {
            case 0:
                nValue = nCount;
                break;
            case 1:
                nValue = 512 - nCount;
                break;
            case 2:
                nValue = nCount + 512;
                break;
            default:
                nValue = 1024 - nCount;
                break;
            }
            g_aSpreadTable[i] = nValue >= 1000 ? 999 : nValue;
            if (++nPhase > 3) {
                nPhase = 0;
                ++nCount;
            }
        }
    }
    g_aSpreadTable[0] = 512;
}

// One table value decides both bits, from opposite ends: chance1 128 sets bit 0 for v below 300,
// chance2 50 sets bit 1 for v above 800. The counter is reduced before indexing, so any incoming
// value works.
int RollAttackChances(const CharacterRecord& rRecord, uint16_t* pnCounter, uint8_t* pbyOut) {
    if (pbyOut != nullptr) {
        *pbyOut = 0;
    }
    if (pnCounter == nullptr) {
        return 0;
    }
    *pnCounter = static_cast<uint16_t>(*pnCounter % kSpreadTableSize);
    const int v = g_aSpreadTable[*pnCounter];
    uint8_t byFlags = 0;
    if (v < (rRecord.m_byAttackChance1 / 16 - 5) * 100) {
        byFlags |= 1;
    }
    if (1000 - v < rRecord.m_byAttackChance2 * 4) {
        byFlags |= 2;
    }
    if (pbyOut != nullptr) {
        *pbyOut = byFlags;
    }
    *pnCounter = static_cast<uint16_t>(*pnCounter + 1);
    return 1;
}
