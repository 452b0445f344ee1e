// The Quests page (four daily quests with three reward tiers each) and the Shop page (five supplies and
// the way to the point shop).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_text.h"

namespace {

// Draws the daily quest list and the supply shop from the mercenary block, the quest steps and the
// bag. The quests page loads all steps into one table first, then uses it for both the rows and
// the totals line, so the two agree. The shop page works from a constant table, whose row index
// fixes the place on the grid and is also sent with the buy button. Clicks leave as action numbers
// with arguments; no coins, gold or claims change here.
constexpr uint32_t kBody = 0xFFF2EEE6;
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kInformation = 0xFF9CD8FF;
constexpr uint32_t kRule = 0xFF3A322A;
constexpr uint32_t kCardFill = 0xFF25201A;
constexpr uint32_t kBar = 0xFF5E9A3C;
constexpr uint32_t kClaimable = 0xFFD8AA55;

std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// A sum of the server's coin counts, kept wide and shown as the largest number the text can hold.
int32_t Shown(int64_t n) {
    // A plain cast could turn 3,000,000,000 into a negative number; the clamp gives 2147483647.
    return int32_t(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// A supply is priced in gold or in coins, and a nonzero nGold selects gold. nLimit is read only
// when nLimitSlot is not -1. nName is followed directly by the description, at nName + 1.
struct ShopRow {
    int32_t nItem;
    int32_t nPicture;
    int32_t nGold;
    int32_t nCoins;
    int32_t nLimit;
    // Index into m_abyBoughtToday, the purchases counted against nLimit.
    int32_t nLimitSlot; // -1 none
    int32_t nName;
};
// Reordering the rows changes the index each buy button sends, not just the layout. The page loop
// has the count of five written in.
constexpr ShopRow kShopRows[5] = {
    {7772, 3092, 30000, 0, 0, -1, 4375}, {7773, 3093, 100000, 0, 0, -1, 4377}, {7770, 3090, 0, 20, 10, 0, 4379},
    {7771, 3091, 0, 100, 3, 1, 4381},    {7774, 3094, 0, 200, 0, -1, 4383},
};

// Where the progress stands on the three tiers, 0..3.
float QuestProgressPosition(const MercenaryQuestStep (&aSteps)[kMercenaryQuestSteps], int32_t p) {
    // Each tier gets an equal share of the bar, whatever its target. With targets 10, 30 and 60, a
    // progress of 20 passes the first and is halfway to the second: 1 + 10 / 20 = 1.5.
    int32_t nPrev = 0;
    for (int32_t i = 0; i < kMercenaryQuestSteps; ++i) {
        const int32_t nTarget = aSteps[i].m_nAmount;
        // A target of zero ends the scan, so a quest with unset tiers does not count them as
        // passed.
        if (p < nTarget || nTarget == 0) {
            // Leaves a whole number when progress sits exactly on the previous target, and keeps
            // the divisor above zero.
            if (nPrev < nTarget && nPrev < p) {
                // The targets are the server's: the differences are taken wider than their type.
                return float(double(i) + (double(p) - double(nPrev)) / (double(nTarget) - double(nPrev)));
            }
            return float(i);
        }
        nPrev = nTarget;
    }
    return float(kMercenaryQuestSteps);
}

void DrawQuestRow(int32_t q, const MercenaryQuestStep (&aSteps)[kMercenaryQuestSteps]) {
    const MercenaryBlock& b = *GetMercenaryState();
    const float y = 90.0f + 84.0f * float(q);
    const int32_t p = b.m_awQuestProgress[q];
    // Limited to the three tiers drawn, even if the stored count is higher.
    const int32_t nClaimed = std::min<int32_t>(3, b.m_abyQuestClaimed[q]);
    // A claimed tier stays lit even if the progress now reads lower than its target.
    const int32_t nShown = std::max(GetQuestStepReached(aSteps, p), nClaimed);
    const char* szUnit = GetListedText(4546 + q);
    AddIcon(22, y + 14, 52, 3119 + q, false);
    AddBackFramedRect(14, y, 672, 80, kCardFill, kRule);
    const float x = 22.0f + GetSquareIconWidth(52) + 8.0f;
    AddLabel(x, y + 6, 190, GetListedText(4362 + q), kBody, kTextAlignLeft, 30);
    AddWrappedText(x, y + 24, 190, GetListedText(4366 + q), kMercenaryHintColour, 28, 2, 15);
    AddLabel(x, y + 58, 190, Listed(4545, p, szUnit), kMercenaryTitleColour, kTextAlignLeft, 34);
    // Position 1.5 of 3 fills half of the 276 width, ending at 400, midway between the first two
    // markers at 354 and 446.
    AddProgressBar(262, y + 42, 276, 5, QuestProgressPosition(aSteps, p) / 3.0f, kBar);
    int64_t nClaimableCoins = 0;
    for (int32_t t = 0; t < kMercenaryQuestSteps; ++t) {
        const float xt = 262.0f + float(t + 1) * 276.0f / 3.0f;
        const float ym = y + 44.0f;
        const bool bDone = t < nClaimed;
        // Reached but not yet claimed: with two tiers reached and one claimed, only the second
        // qualifies.
        const bool bClaimable = t < nShown && !bDone;
        AddFramedRect(xt - 9, ym - 8, 18, 18, bDone ? 0xFF2E4426 : 0xFF1E1A16,
                      bDone ? kBar : (bClaimable ? kClaimable : 0xFF4E4234));
        if (bDone) {
            AddColourPanel(xt - 5, ym - 3, 10, 7, kMercenarySuccessColour);
        } else if (bClaimable) {
            AddColourPanel(xt - 4, ym - 3, 8, 7, kClaimable);
            nClaimableCoins += aSteps[t].m_nCoins;
        }
        AddLabel(xt - 44, y + 6, 88, FormatMercenaryText("%d %s", "%d %s", aSteps[t].m_nAmount, szUnit),
                 t < nShown ? kBody : kMercenaryHintColour, kTextAlignCentre, 16);
        AddLabel(xt - 44, y + 22, 88, Listed(4550, aSteps[t].m_nCoins),
                 bDone ? kMercenarySuccessColour : (bClaimable ? kMercenaryTitleColour : kMercenaryHintColour),
                 kTextAlignCentre, 16);
        AddLabel(xt - 46, y + 56, 92, Listed(4551, FormatGroupedAmount(aSteps[t].m_nExp).c_str()), kMercenaryHintColour,
                 kTextAlignCentre, 22);
    }
    // One button covers all claimable tiers of the quest and shows their coins as a single sum,
    // which is why it sends the quest but no tier.
    if (nClaimableCoins >= 1) {
        AddActionButton(594, y + 22, 84, 36, Listed(4552, Shown(nClaimableCoins)).c_str(), 9, q, 0, true, true);
    } else {
        // The text tells a quest with tiers still to claim from one whose three tiers are all
        // claimed.
        AddActionButton(594, y + 22, 84, 36, GetListedText(nClaimed < 3 ? 4372 : 4553), 9, q, 0, false, false);
    }
}

void DrawShopRow(int32_t i, float x, float y, int32_t nCoins) {
    const ShopRow& r = kShopRows[i];
    AddIcon(x + 10, y + 12, 64, r.nPicture, false);
    AddBackFramedRect(x, y, 332, 102, kCardFill, kRule);
    const float xn = x + 20.0f + GetSquareIconWidth(64);
    // Ends the text eight short of the right edge of the 332 wide card.
    const float wn = x + 324.0f - xn;
    AddLabel(xn, y + 8, wn, GetListedText(r.nName), kBody, kTextAlignLeft, 36);
    AddWrappedText(xn, y + 28, wn, GetListedText(r.nName + 1), kMercenaryHintColour, 38, 2, 15);
    AddLabel(xn, y + 62, 70, Listed(4556, CountItemInBag(r.nItem)), kInformation, kTextAlignLeft, 14);
    bool bSoldOut = false;
    if (r.nLimitSlot >= 0) {
        // Floored at zero so that a count above the limit does not show a negative remainder:
        // limit 10 with 4 bought leaves 6, with 12 bought leaves 0.
        const int32_t nLeft = std::max(0, r.nLimit - int32_t(GetMercenaryState()->m_abyBoughtToday[r.nLimitSlot]));
        bSoldOut = nLeft == 0;
        // The width ends four units before the buy button at x + 240.
        AddLabel(xn + 66, y + 62, x + 236 - (xn + 66), Listed(4557, nLeft, r.nLimit),
                 bSoldOut ? kMercenaryFailureColour : kMercenarySuccessColour, kTextAlignLeft, 30);
    }
    const bool bGold = r.nGold != 0;
    AddLabel(xn, y + 80, 150, bGold ? Listed(4385, FormatGroupedAmount(r.nGold).c_str()) : Listed(4386, r.nCoins),
             kMercenaryTitleColour, kTextAlignLeft, 30);
    // Only limited rows can be sold out. The coin balance is tested for coin rows alone, since a
    // gold row has a coin price of 0.
    AddActionButton(x + 240, y + 66, 84, 28, GetListedText(bSoldOut ? 4558 : 4387), 10, i, 0,
                    !bSoldOut && (bGold || nCoins >= r.nCoins), false);
}

} // namespace

void DrawMercenaryQuestsPage() {
    AddLabel(14, 68, 80, GetListedText(4543), kMercenaryTitleColour, kTextAlignLeft, 14);
    AddLabel(104, 69, 560, GetListedText(4544), kMercenaryHintColour, kTextAlignLeft, 90);
    int64_t nDayCoins = 0;
    int64_t nDayExp = 0;
    // The first three quests and the fourth are totalled apart. Experience is summed for the first
    // three only, so the fourth quest's share is not in the line at the bottom.
    int64_t nBossCoins = 0;
    MercenaryQuestStep aSteps[kMercenaryQuestCount][kMercenaryQuestSteps];
    for (int32_t q = 0; q < kMercenaryQuestCount; ++q) {
        for (int32_t t = 0; t < kMercenaryQuestSteps; ++t) {
            aSteps[q][t] = GetQuestStep(q, t);
            (q < 3 ? nDayCoins : nBossCoins) += aSteps[q][t].m_nCoins;
            if (q < 3) {
                nDayExp += aSteps[q][t].m_nExp;
            }
        }
    }
    for (int32_t q = 0; q < kMercenaryQuestCount; ++q) {
        DrawQuestRow(q, aSteps[q]);
    }
    // The coin sums go through Shown because they are 64-bit while the format takes 32-bit
    // numbers; experience is turned into text first.
    AddLabel(14, 428, 660, Listed(4554, Shown(nDayCoins), FormatGroupedAmount(nDayExp).c_str(), Shown(nBossCoins)),
             kValue, kTextAlignLeft, 96);
}

void DrawMercenaryShopPage() {
    AddLabel(14, 68, 200, GetListedText(4555), kMercenaryTitleColour, kTextAlignLeft, 30);
    AddLabel(446, 68, 240, Listed(4385, FormatGroupedAmount(GetCarriedGold()).c_str()), kMercenaryTitleColour,
             kTextAlignRight, 40);
    const int32_t nCoins = GetMercenaryState()->m_nCoins;
    // Fills a grid of two columns and three rows: cell 3 lands at x = 354, y = 198. The first five
    // cells are supplies.
    for (int32_t i = 0; i < 6; ++i) {
        const float x = 14.0f + 340.0f * float(i % 2);
        const float y = 90.0f + 108.0f * float(i / 2);
        if (i < 5) {
            DrawShopRow(i, x, y, nCoins);
            continue;
        }
        AddBackFramedRect(x, y, 332, 102, 0xFF2A2418, 0xFF5A4624);
        AddLabel(x + 12, y + 10, 312, GetListedText(4559), kMercenaryTitleColour, kTextAlignLeft, 44);
        AddWrappedText(x + 12, y + 32, 312, GetListedText(4560), kLightHint, 44, 2, 17);
        // The last cell has no table row and no price; its button is always on and sends action
        // 25.
        AddActionButton(x + 12, y + 66, 150, 28, GetListedText(4561), 25, 0, 0, true, false);
    }
}
