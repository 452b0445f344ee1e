// The player menu's rules (see the header).
#include "fieldinput/player_menu_rules.h"

#include <algorithm>

#include "characters/kx_human.h"
#include "rules/character_record.h"

namespace {

// Works out what the player menu may offer from plain numbers, changing no state. The guild words
// and ranks taken from two characters feed the guild checks, where ranks 3 to 8 are officers and 9
// is the guild master; the mastery and cooldown functions stand alone.
bool IsOfficerRank(int32_t nRank) {
    return nRank >= 3 && nRank <= 8;
}

// The level-bound cap of the trees: 200 at evolution tier 2, else ((level + 1) x 3) / 2, at most 200.
int32_t TreeCap(int32_t nLevelCap, int32_t nTier) {
    return std::min(nTier == 2 ? 200 : nLevelCap, 200);
}

} // namespace

int32_t GuildWordOf(const KXHuman& rHuman) {
    // The unsigned cast keeps the word from going negative: a stored -1 reads as 65535.
    return uint16_t(rHuman.m_sGroupSign);
}

int32_t GuildRankOf(const KXHuman& rHuman) {
    return rHuman.m_sGroupSignKind;
}

bool CanOfferGuildPage(int32_t nOwnWord, int32_t nOwnRank, int32_t nTargetWord, int32_t nTargetRank) {
    // Rank 9 counts here, unlike in IsOfficerRank, so the guild master may use the page too.
    const bool bOfficer = nOwnRank >= 3 && nOwnRank <= 9;
    const bool bRecruitable = nTargetWord == 0 || (nTargetWord == nOwnWord && (nTargetRank == 0 || nTargetRank == 1));
    return bOfficer && bRecruitable && nTargetRank != 9;
}

bool CanOfferGuildSplit(int32_t nOwnWord, int32_t nOwnRank, int32_t nTargetWord, int32_t nTargetRank) {
    // Two characters without a guild both have word 0 and would match, hence the test for a
    // non-zero word.
    return nOwnRank == 9 && !IsOfficerRank(nTargetRank) && nOwnWord != 0 && nOwnWord == nTargetWord;
}

int32_t GuildSplitRefusal(int32_t nOwnWord, int32_t nTargetWord, int32_t nTargetRank, int32_t nGold,
                          int32_t nGoldNeeded) {
    // Tested before the comparison, since word 0 also differs from the own guild's and would get
    // notice 365.
    if (nTargetWord == 0) {
        return 367;
    }
    if (nTargetWord != nOwnWord) {
        return 365;
    }
    if (IsOfficerRank(nTargetRank)) {
        return 366;
    }
    return nGold < nGoldNeeded ? 155 : 0;
}

bool IsInNoTradeSquare(int32_t nX, int32_t nY) {
    return nX >= 2601 && nX <= 2651 && nY >= 1702 && nY <= 1749;
}

int32_t GetMasteryCap(int32_t nMastery, int32_t nClass, int32_t nLevel, int32_t nTier,
                      bool (*pfnHasSkill)(int nSkill)) {
    // Integer division rounds down: level 100 gives 303 / 2 = 151.
    const int32_t nLevelCap = ((nLevel + 1) * 3) / 2;
    auto has = [pfnHasSkill](int nSkill) { return pfnHasSkill != nullptr && pfnHasSkill(nSkill); };
    switch (nMastery) {
    case 0:
        // Below tier 2 this mastery skips TreeCap's limit of 200: level 150 gives 226.
        if (nTier != 2) {
            return nLevelCap;
        }
        if (nClass == 0 && has(205)) {
            return 280;
        }
        return nClass == 2 && has(233) ? 230 : 200;
    case 1:
        if (nClass == 3 && has(238)) {
            return 400;
        }
        // The higher cap is tested first, so a character with both skills 200 and 31 gets 320, not
        // 255.
        if (has(200)) {
            return 320;
        }
        return has(31) ? 255 : TreeCap(nLevelCap, nTier);
    case 2:
        if (has(204)) {
            return 320;
        }
        return has(39) ? 255 : TreeCap(nLevelCap, nTier);
    case 3:
        if (has(208)) {
            return 320;
        }
        return has(47) ? 255 : TreeCap(nLevelCap, nTier);
    default:
        return 0;
    }
}

int32_t GetMasteryValue(const CharacterRecord& rRecord, int32_t nMastery) {
    if (nMastery == 0) {
        return rRecord.m_wMasteryShown;
    }
    return nMastery >= 1 && nMastery <= 3 ? rRecord.m_awMastery[nMastery - 1] : 0;
}

int32_t GetPartyCastCooldown(int32_t nTableValue, int32_t nRefineLevel, bool bCooldownBonus) {
    int32_t n = nTableValue;
    // A value of 1 is not lowered here, but the bonus below can still bring it to 0, which the
    // final max lifts to 1. A value of 3 at refine level 9 with the bonus gives 1.
    if (nRefineLevel > 8 && n >= 2) {
        --n;
    }
    if (bCooldownBonus) {
        --n;
    }
    return std::max(n, 1);
}

bool IsPartyCastSkill(int32_t nSkill) {
    switch (nSkill) {
    case 13:
    case 25:
    case 27:
    case 42:
    case 43:
    case 44:
    case 45:
        return true;
    default:
        return false;
    }
}
