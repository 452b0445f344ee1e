// The Synthesis page of the classic dolls: tier tabs, candidates, the four slots, the result, the odds,
// the pity count, the fee and the synthesis and chain buttons.
#include <algorithm>
#include <string>

#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/chain_synthesis.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_text.h"

namespace {

// Draws the page from the tier and slots in g_MercenarySynthesis and from the rule values and
// failure counts of the kept mercenary state. DrawDollSynthesisPage first brings the tier into
// 1..4, because the helpers use it as an index, and then draws the tabs, candidates, slots, result
// and odds. Slot 0 holds the main doll, which alone decides the result shown, and -1 marks an
// empty slot. A doll number is 10 x (tier - 1) + line, so the result is the main doll plus 10.
constexpr int32_t kFirstDollIcon = 3015;
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kInformation = 0xFF9CD8FF;
constexpr uint32_t kBoxFill = 0xFF25201A;
constexpr uint32_t kBoxBorder = 0xFF3A322A;
constexpr uint32_t kEmptyPip = 0xFF2E2822;
constexpr uint32_t kPipColours[6] = {0xFF2E2822, 0xFFB9BEC8, 0xFF60CD6E, 0xFF50A0FF, 0xFFBE6EFF, 0xFFFFC446};

std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// Reads the kept list's rule table without a range check, so callers keep k within it. With t in
// 1..4, the page uses entry t for the rate on the tab and above the arrow, 4 + t for the fee, 8 +
// t for the failure limit and 13 for the shiny chance.
int32_t Rule(int32_t k) {
    return g_MercenaryState.m_Message.m_anRules[k];
}

// Uses 0 percent, the plain version's stats, also when the doll named is a tier 5 result.
std::string AbilityText(int32_t nKind) {
    return FormatDollStatLine(GetDollTierStats(nKind, 0).m_anStats);
}

void DrawCandidates(int32_t t) {
    const int32_t* anSlots = g_MercenarySynthesis.m_anSlots;
    // Once no slot is empty, the candidates lose their click areas and are only shown.
    const bool bSlotEmpty = std::find(anSlots, anSlots + kSynthesisSlots, -1) != anSlots + kSynthesisSlots;
    // Counts the cards drawn rather than the lines, so kinds not owned leave no gaps: the fifth
    // owned kind has j 4 and starts the second row at y 202.
    int32_t j = 0;
    for (int32_t nLine = 0; nLine < 10; ++nLine) {
        const int32_t nKind = 10 * (t - 1) + nLine;
        if (GetDollCount(nKind) <= 0) {
            continue;
        }
        // What is left after the slots took their share: 3 owned with 2 in slots leaves 1. A kind
        // with none to spare stays listed, in the hint colour and without a click area.
        const int32_t nSpare = GetDollCount(nKind) - CountDollInSynthesisSlots(nKind);
        const float x = 20 + 48 * float(j % 4);
        const float y = 126 + 76 * float(j / 4);
        AddIcon(x + (48 - GetSquareIconWidth(42)) / 2, y, 42, kFirstDollIcon + nKind, nSpare <= 0);
        // Marks the kind that is in the main slot.
        if (anSlots[0] == nKind) {
            AddFramedRect(x + 1, y - 2, 46, 72, 0xFF4A3B24, 0xFFB08A4A);
        }
        const bool bNone = nSpare <= 0;
        AddFittedLabel(x - 2, y + 45, 52, GetDollName(nKind), bNone ? kMercenaryHintColour : GetDollTierColour(nKind),
                       kTextAlignCentre, 24);
        AddLabel(x, y + 59, 48, Listed(4399, nSpare), bNone ? kMercenaryHintColour : kValue, kTextAlignCentre, 8);
        if (nSpare > 0 && bSlotEmpty) {
            AddClickArea(x, y - 2, 48, 72, 15, nKind, 0);
        }
        ++j;
    }
    if (j == 0) {
        AddLabel(22, 132, 190, GetListedText(4390), kMercenaryHintColour, kTextAlignLeft, 30);
    }
}

void DrawResult(int32_t t) {
    const int32_t nMain = g_MercenarySynthesis.m_anSlots[0];
    AddFramedRect(590, 124, 82, 92, 0xFF1A1612, 0xFF4E7AA0);
    if (nMain < 0) {
        AddLabel(590, 160, 82, "?", kMercenaryHintColour, kTextAlignCentre, 2);
        return;
    }
    // Same line, one tier up: 23 becomes 33. With the main doll at tier 4 or below, this ends at
    // 49.
    const int32_t r = nMain + 10;
    AddIcon(590 + (82 - GetSquareIconWidth(56)) / 2, 130, 56, kFirstDollIcon + r, false);
    AddFittedLabel(586, 190, 90, GetDollName(r), GetDollTierColour(r), kTextAlignCentre, 24);
    // Keeps the index inside the six pip colours. For t 3 the result is tier 4, so four pips are
    // lit in colour 4.
    const int32_t nResultTier = std::min(t + 1, 5);
    for (int32_t n = 0; n < 5; ++n) {
        AddRect(600 + 13 * float(n), 206, 10, 6, n < t + 1 ? kPipColours[nResultTier] : kEmptyPip);
    }
}

void DrawOddsAndFee(int32_t t) {
    const int32_t nMain = g_MercenarySynthesis.m_anSlots[0];
    AddLabel(232, 226, 200, GetListedText(4616), kMercenaryHintColour, kTextAlignLeft, kMercenaryLabelBytes - 1);
    if (nMain < 0) {
        AddLabel(232, 243, 444, GetListedText(4481), kMercenaryHintColour, kTextAlignLeft, 50);
    } else {
        const std::string strMain = GetDollName(nMain) + ": " + AbilityText(nMain);
        const std::string strResult = GetDollName(nMain + 10) + ": " + AbilityText(nMain + 10);
        AddLabel(232, 243, 444, strMain, kValue, kTextAlignLeft, 70);
        AddLabel(232, 260, 444, strResult, kMercenarySuccessColour, kTextAlignLeft, 70);
    }
    // The failure counts start at index 0 for tier 1, unlike the rule table's groups, which are
    // reached by adding t itself.
    const int32_t nFailures = GetMercenaryState()->m_abyFailStreak[t - 1];
    const int32_t nLimit = Rule(8 + t);
    AddLabel(232, 288, 110, GetListedText(4617), kValue, kTextAlignLeft, kMercenaryLabelBytes - 1);
    // A limit below 1 draws an empty bar instead of dividing by zero, and the lines about
    // remaining failures are left out too.
    AddProgressBar(324, 293, 274, 8, nLimit < 1 ? 0.0f : float(nFailures) / float(nLimit), 0xFF3C8CC0);
    AddLabel(606, 288, 70, FormatMercenaryText("%d / %d", "%d / %d", nFailures, nLimit), kInformation, kTextAlignRight,
             16);
    if (nLimit > 0) {
        if (nFailures >= nLimit) {
            AddLabel(232, 306, 444, GetListedText(4482), kMercenarySuccessColour, kTextAlignLeft, 60);
        } else {
            // The failures still to go: 7 of 10 shows 3.
            AddLabel(232, 306, 444, Listed(4618, nLimit - nFailures), kMercenaryHintColour, kTextAlignLeft, 60);
        }
    }
    AddLabel(232, 330, 240, Listed(4409, FormatGroupedAmount(Rule(4 + t)).c_str()), kMercenaryTitleColour,
             kTextAlignLeft, 40);
    AddLabel(436, 330, 240, Listed(4619, FormatGroupedAmount(GetCarriedGold()).c_str()), kMercenaryHintColour,
             kTextAlignRight, 34);
    float y = 350;
    if (t == 4) {
        // In tenths of a percent: 25 is shown from 2 and 5. Only tier 4 leads to tier 5, the one
        // tier with shiny versions, so the line is missing elsewhere; where it is drawn, the text
        // below moves down by 18.
        const int32_t nChance = Rule(13);
        AddLabel(232, 350, 444, Listed(4413, nChance / 10, nChance % 10, GetShinyPercent()), kMercenaryTitleColour,
                 kTextAlignLeft, 90);
        y += 18;
    }
    AddWrappedText(232, y + 6, 314, GetListedText(4412), kLightHint, 46, 2, 15);
}

} // namespace

void DrawDollSynthesisPage() {
    MercenarySynthesisSlots& s = g_MercenarySynthesis;
    // The tier indexes the rule table and the failures: keep it to the tabs there are.
    s.m_nTier = std::clamp(s.m_nTier, 1, 4);
    const int32_t t = s.m_nTier;
    for (int32_t i = 1; i <= 4; ++i) {
        AddActionButton(14 + 118 * float(i - 1), 68, 112, 22, Listed(4609, i, i + 1, Rule(i)).c_str(), 14, i, 0, true,
                        i == t);
    }
    AddBackFramedRect(14, 98, 202, 348, kBoxFill, kBoxBorder);
    AddLabel(22, 104, 190, Listed(4610, t), kMercenaryTitleColour, kTextAlignLeft, 34);
    DrawCandidates(t);
    AddWrappedText(22, 360, 190, GetListedText(4611), kLightHint, 30, 3, 15);
    // One filled slot is enough for command 17, but the synthesis button, command 18, needs all
    // four and is highlighted once they are.
    const bool bAnyFilled = std::any_of(s.m_anSlots, s.m_anSlots + kSynthesisSlots, [](int32_t n) { return n >= 0; });
    const bool bAllFilled = std::all_of(s.m_anSlots, s.m_anSlots + kSynthesisSlots, [](int32_t n) { return n >= 0; });
    AddActionButton(22, 414, 120, 24, GetListedText(4620), 20, 0, 0, true, false);
    AddActionButton(148, 414, 60, 24, GetListedText(4411), 17, 0, 0, bAnyFilled, false);
    AddBackFramedRect(222, 98, 464, 348, kBoxFill, kBoxBorder);
    AddLabel(232, 104, 72, GetListedText(4612), kMercenaryTitleColour, kTextAlignLeft, 20);
    AddLabel(304, 104, 160, GetListedText(4613), kMercenaryTitleColour, kTextAlignLeft, 26);
    AddLabel(580, 104, 90, GetListedText(4614), kMercenaryTitleColour, kTextAlignCentre, 12);
    DrawSynthesisSlot(232, 126, 54, 72, 50, 0);
    AddLabel(286, 150, 18, "+", kMercenaryTitleColour, kTextAlignCentre, 2);
    for (int32_t m = 1; m <= 3; ++m) {
        // The three material slots are smaller than the main slot and stand 54 apart, at x 304,
        // 358 and 412.
        DrawSynthesisSlot(304 + 54 * float(m - 1), 130, 50, 66, 44, m);
    }
    AddLabel(474, 128, 84, Listed(4615, Rule(t)), kMercenarySuccessColour, kTextAlignCentre, 16);
    // An arrow made of panels: a shaft and four strips of height 26, 20, 14 and 6, all centred on
    // y 161. Moving one means moving all five.
    AddColourPanel(480, 157, 40, 8, 0xFFD8AA55);
    AddColourPanel(520, 148, 6, 26, 0xFFD8AA55);
    AddColourPanel(526, 151, 6, 20, 0xFFD8AA55);
    AddColourPanel(532, 154, 6, 14, 0xFFD8AA55);
    AddColourPanel(538, 158, 6, 6, 0xFFD8AA55);
    DrawResult(t);
    DrawOddsAndFee(t);
    AddActionButton(556, 398, 118, 36, GetListedText(4410), 18, 0, 0, bAllFilled, bAllFilled);
    // The chain button appears only when the cap allows at least one try. Unlike the single
    // synthesis, it asks for the main doll alone.
    if (GetChainTryCap() >= 1) {
        AddActionButton(556, 368, 118, 24, GetListedText(4632), 31, 0, 0, s.m_anSlots[0] >= 0, false);
    }
}
