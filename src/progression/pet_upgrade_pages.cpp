// The pet breeding window's pages that change an adult mount: Reroll, Boost, Inherit and Awaken.
#include <bit>
#include <cstdio>
#include <cstring>

#include "characters/kx_human_mount.h"
#include "characters/pet_grade.h"
#include "progression/pet_breeding_window.h"
#include "progression/pet_page_kit.h"
#include "progression/pet_rules.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

namespace {

// Draws four pages that share one pattern: read the mount through ViewPet, count the needed
// material in the bag, then place texts and buttons at fixed positions. The upgrade itself is not
// done here; a button carries an action id and an argument, such as an aptitude index or a bag
// slot, and is enabled by the rules in pet_rules. The lock mask and the chosen source come from
// GetPetBreedingState, while gold units and a waiting reroll come from GetPetStateWord.
constexpr float kPageX = 230.0f;
constexpr float kPageWidth = 396.0f;

// Hints have a limit of 120 bytes where Text stops at 82, so longer sentences belong here.
void Hint(float fY, const char* szText) {
    PlacePetText(kPageX, fY, kPageWidth, szText, kPetGrey, kTextAlignLeft, kPetHintBytes);
}

void Text(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour,
          int32_t nAlignment = kTextAlignLeft) {
    PlacePetText(fX, fY, fWidth, szText, dwColour, nAlignment, kPetTextBytes);
}

void Percent(float fX, float fY, int nPercent, uint32_t dwColour) {
    char sz[16];
    FormatPetText(sz, sizeof(sz), "%d%%", nPercent);
    Text(fX, fY, 50, sz, dwColour, kTextAlignRight);
}

// k must be 0..4: the name getter accepts other values, but the colour table is indexed without a
// check.
void AptitudeName(float fY, int k) {
    char sz[24];
    GetPetAptitudeName(k, sz, sizeof(sz));
    Text(kPageX, fY, 70, sz, PetAptitudeColours[k]);
}

void GradeName(float fX, float fY, float fWidth, int nPercent) {
    char sz[24];
    const int g = PetAptitudeGrade(nPercent);
    GetPetGradeName(g, sz, sizeof(sz));
    Text(fX, fY, fWidth, sz, GetPetGradeColour(g));
}

// Only the stones decide the colour. The gold is shown but not compared with what the character
// owns.
void CostLine(float fY, int nStones, int64_t nGold, int nHave) {
    char szGold[32];
    FormatGoldAmount(nGold, szGold, sizeof(szGold));
    char sz[128];
    FormatStringById(sz, sizeof(sz), 2398, "Cost: %d stones + %s gold    (have %d)", nStones, szGold, nHave);
    Text(kPageX, fY, kPageWidth, sz, nHave < nStones ? kPetRed : kPetWhite);
}

} // namespace

void DrawPetRerollPage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    // While a rolled result waits, the page shows old and new values side by side, disables the
    // locks and offers Keep and Drop.
    const bool bWaiting = (GetPetStateWord(kPetStateFlags) & kPetFlagRerollWaiting) != 0;
    const int nMask = GetPetBreedingState().m_nLockMask;
    // Only the five aptitude bits count: a mask with bits 1 and 3 set gives 2 locks, and so a cost
    // of 3 stones.
    const int nLocked = std::popcount(static_cast<uint32_t>(nMask & 0x1F));
    const int nStones = CountBagItem(kPetStoneItem);
    Hint(74, GetStringById(2379, "Lock up to 3 aptitudes, the others are rolled again."));
    for (int k = 0; k < 5; ++k) {
        const float y = 98.0f + 28.0f * float(k);
        const int p = GetPetAptitudePercent(v.pBits, k);
        AptitudeName(y + 4, k);
        Percent(300, y + 4, p, kPetWhite);
        int nShown = p;
        if (bWaiting) {
            // The waiting codes lie 4 bytes apart, one word for each aptitude, with the code in
            // the low five bits.
            const int q = AptitudeCodeToPercent(GetPetStateWord(kPetStateRerollCodes + 4 * size_t(k)) & 0x1F);
            Text(354, y + 4, 20, "->", kPetGrey, kTextAlignCentre);
            Percent(376, y + 4, q, q > p ? kPetGreen : (q < p ? kPetRed : kPetWhite));
            // The grade column follows the new value, so it shows what Keep would give.
            nShown = q;
        }
        GradeName(432, y + 4, 80, nShown);
        const bool bLocked = (nMask & (1 << k)) != 0;
        PlacePetActionButton(540, y, 80, 22, bLocked ? GetStringById(2396, "Locked") : GetStringById(2397, "Lock"),
                             kPetActLock, k, !bWaiting, bLocked);
    }
    CostLine(248, GetRerollStoneCost(nLocked), GetPetStateWord(kPetStateRerollGold), nStones);
    // Keep and Drop take the place of Reroll, so this page offers no second roll until the first
    // is answered.
    if (bWaiting) {
        PlacePetActionButton(230, 276, 120, 28, GetStringById(2465, "Keep"), kPetActKeep, 0, true, false);
        PlacePetActionButton(360, 276, 120, 28, GetStringById(2466, "Drop"), kPetActDrop, 0, true, false);
    } else {
        PlacePetActionButton(230, 276, 150, 28, GetStringById(2399, "Reroll"), kPetActReroll, 0,
                             nLocked <= kPetMaxLocks && nStones >= GetRerollStoneCost(nLocked), false);
    }
}

void DrawPetBoostPage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    const int nBoosters = CountBagItem(kPetBoosterItem);
    const int nCap = GetPetAptitudeCapCode(v.nRarity, v.nAwakenings);
    char sz[128];
    FormatPetText(sz, sizeof(sz), "%s x%d", ItemName(kPetBoosterItem), nBoosters);
    Text(kPageX, 74, kPageWidth, sz, nBoosters > 0 ? kPetWhite : kPetGrey);
    for (int i = 0; i < 5; ++i) {
        const float y = 100.0f + 30.0f * float(i);
        const int p = GetPetAptitudePercent(v.pBits, i);
        // The cap is compared as a code and not as a percentage. Rarity 2 with one awakening has
        // cap 23, so code 22 can still be boosted and 23 cannot.
        const bool bAtCap = GetPetAptitudeCode(v.pBits, i) >= nCap;
        AptitudeName(y + 4, i);
        Percent(300, y + 4, p, kPetWhite);
        GradeName(360, y + 4, 80, p);
        if (bAtCap) {
            Text(450, y + 4, 80, GetStringById(2467, "At the cap"), kPetGrey);
        } else {
            // Both chances depend on the aptitude's present percentage, so rows of the same mount
            // can differ: 95% shows 30 and 3, 118% shows 8 and 6.
            FormatStringById(sz, sizeof(sz), 2468, "Success %d%%  Fall %d%%", GetBoostSuccessChance(p),
                             GetBoostFallChance(p));
            Text(450, y + 4, 100, sz, kPetBlue);
        }
        PlacePetActionButton(550, y, 70, 24, "+1", kPetActBoost, i, !bAtCap && nBoosters > 0, false);
    }
    Hint(262, GetStringById(2881, "The booster is used up either way: +1 step, no change, or -1 step."));
}

void DrawPetInheritPage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    const int n = GetMountInheritCount(v.pBits);
    const int nNeeded = GetInheritStoneCost(n);
    const int nHave = CountBagItem(kPetStoneItem);
    const int nSource = GetPetBreedingState().m_nInheritSource;
    Hint(74, GetStringById(2882, "Pick a mount of the same kind from the bag; it is used up."));
    const ItemSlot* pBag = GetOwnBagSlots();
    int nShown = 0;
    // The list ends after five matches, so further mounts of the kind are not offered. A null bag
    // skips the loop and leads to the empty-list text below.
    for (int j = 0; pBag != nullptr && j < kInventorySlots && nShown < 5; ++j) {
        const ItemSlot& rCandidate = pBag[j];
        if (rCandidate.m_nItemCode != rItem.m_nItemCode || IsPetDataEmpty(GetPetData(rCandidate))) {
            continue;
        }
        const uint8_t* b = GetPetData(rCandidate);
        // nShown advances only for a match, so skipped bag slots leave no gaps between the rows.
        const float y = 98.0f + 28.0f * float(nShown++);
        // A mount with an effect stays visible in red, but its Pick button is disabled.
        const bool bEffect = GetPetMountEffect(MakePetBits(b)) != 0;
        char sz[96];
        FormatPetText(sz, sizeof(sz), "Lv %d   %d/%d/%d/%d/%d", GetPetLevel(b), GetPetAptitudePercent(b, 0),
                      GetPetAptitudePercent(b, 1), GetPetAptitudePercent(b, 2), GetPetAptitudePercent(b, 3),
                      GetPetAptitudePercent(b, 4));
        Text(kPageX, y + 4, 290, sz, bEffect ? kPetRed : kPetWhite);
        // The argument is the bag slot j and not the row number. m_nInheritSource is compared with
        // the same index to mark the picked mount.
        PlacePetActionButton(540, y, 80, 22, GetStringById(2883, "Pick"), kPetActPick, j, !bEffect, j == nSource);
    }
    if (nShown == 0) {
        Text(kPageX, 104, kPageWidth, GetStringById(2884, "No mount of the same kind in the bag."), kPetGrey);
    }
    CostLine(250, nNeeded, GetInheritGoldCost(n, GetPetStateWord(kPetStateInheritGold)), nHave);
    // The chosen slot is checked again before its data is read, because the bag may no longer hold
    // the same kind there. The range tests must come before the indexing.
    if (pBag != nullptr && nSource >= 0 && nSource < kInventorySlots &&
        pBag[nSource].m_nItemCode == rItem.m_nItemCode) {
        const int nCap = GetPetAptitudeCapCode(v.nRarity, v.nAwakenings);
        const uint8_t* pSourceBits = GetPetData(pBag[nSource]);
        char szJoined[96] = {};
        for (int k = 0; k < 5; ++k) {
            // The preview is worked out in codes and turned into percentages only for display: 10
            // against 15 becomes code 12, if the cap allows it.
            const int nCode =
                GetInheritResultCode(GetPetAptitudeCode(v.pBits, k), GetPetAptitudeCode(pSourceBits, k), nCap);
            // Each pass appends at the present end and passes only the space left, so the joined
            // text cannot run past szJoined.
            const size_t uUsed = std::strlen(szJoined);
            FormatPetText(szJoined + uUsed, sizeof(szJoined) - uUsed, "%s%d%%", k == 0 ? "" : " / ",
                          AptitudeCodeToPercent(nCode));
        }
        char sz[128];
        FormatStringById(sz, sizeof(sz), 2885, "Result: %s", szJoined);
        Text(kPageX, 272, kPageWidth, sz, kPetGreen);
    }
    // The fifth inheritance is the last: a count of 4 still allows one, a count of 5 does not.
    PlacePetActionButton(230, 300, 150, 28, GetStringById(2886, "Inherit"), kPetActInherit, 0,
                         n <= 4 && nSource >= 0 && nHave >= nNeeded, false);
    if (n > 4) {
        Text(390, 306, 220, GetStringById(2467, "At the cap"), kPetGrey);
    }
}

void DrawPetAwakenPage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    const int a = v.nAwakenings;
    const int nNext = a + 1;
    const int nStones = CountBagItem(kPetAwakenStoneItem);
    // A copy is needed because the line split below writes a NUL into the text.
    char szHint[128];
    CopyPetText(szHint, sizeof(szHint),
                GetStringById(2887, "A level 120 mount can awaken 3 times: +1 aptitude cap step, +1% to all "
                                    "abilities."),
                127);
    const int nLength = int(std::strlen(szHint));
    int nSplit = -1;
    // A text over 62 bytes is split at the last space between bytes 21 and 62. The built-in
    // English text has 81 bytes and breaks at index 59, after "step,". Without a space in that
    // range it stays on one line.
    if (nLength > 62) {
        for (int i = 62; i >= 21 && nSplit < 0; --i) {
            if (szHint[i] == ' ') {
                nSplit = i;
            }
        }
    }
    if (nSplit > 0) {
        szHint[nSplit] = '\0';
        PlacePetText(kPageX, 68, kPageWidth, szHint, kPetGrey, kTextAlignLeft, kPetHintBytes);
        // The + 1 skips the space that became the first line's terminator.
        PlacePetText(kPageX, 86, kPageWidth, szHint + nSplit + 1, kPetGrey, kTextAlignLeft, kPetHintBytes);
    } else {
        PlacePetText(kPageX, 68, kPageWidth, szHint, kPetGrey, kTextAlignLeft, kPetHintBytes);
    }
    char sz[128];
    FormatStringById(sz, sizeof(sz), 2337, "Awakened %d / 3", a);
    Text(kPageX, 110, 300, sz, a > 0 ? kPetGold : kPetWhite);
    // After the third awakening there is no next attempt, so chance, cost and failure hint are
    // left out.
    if (a < kPetMaxAwakenings) {
        FormatStringById(sz, sizeof(sz), 2880, "Success %d%%", GetAwakenSuccessChance(a));
        Text(kPageX, 134, kPageWidth, sz, kPetBlue);
        // Stones and gold grow together: the second awakening, with a = 1, costs 2 stones and 2
        // gold units.
        CostLine(158, GetAwakenStoneCost(a), GetAwakenGoldCost(a, GetPetStateWord(kPetStateAwakenGold)), nStones);
        Hint(182, GetStringById(2888, "A failure uses the stones and half of the gold."));
    }
    // nNext equals GetAwakenStoneCost(a), so the button and the cost line ask for the same number
    // of stones. Change both together.
    PlacePetActionButton(230, 214, 150, 28, GetStringById(2889, "Awaken"), kPetActAwaken, 0,
                         a <= 2 && v.nLevel >= kMountLevelCap && nStones >= nNext, false);
    if (v.nLevel < kMountLevelCap) {
        Text(390, 220, 230, GetPetResultText(12), kPetRed);
    }
}
