// The Challenge page of the companion window: the three level cards, the mercenary cards to choose from,
// the attempts left today, the rules, the status of the choice and the start button.
#include <algorithm>
#include <string>

#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_challenge.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_text.h"

namespace {

// Draws one frame of the page from the shared challenge, settings and mercenary state and keeps
// nothing of its own between frames. The choice is settled first, so that the cards, the count and
// the status drawn after it agree on who is chosen. Clicks are not handled here: cards and button
// are only registered with the numbers 48, 49 and 50, the cards also with their index. The start
// button is ready only when no local obstacle is found and the last answer received belongs to the
// choice now shown.
constexpr uint32_t kChosenFill = 0xFF4A3B24;
constexpr uint32_t kChosenBorder = 0xFFB08A4A;
constexpr uint32_t kCardFill = 0xFF25201A;
constexpr uint32_t kCardBorder = 0xFF3A322A;
constexpr uint32_t kLevelTextColour = 0xFFBFB5A5;
constexpr uint32_t kAttemptsColour = 0xFFE0E0E0;
constexpr uint32_t kChosenMarkColour = 0xFFD8AA55;
constexpr int32_t kAnyBytes = kMercenaryLabelBytes - 1;

template <typename... Args> std::string Listed(int32_t nId, Args... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// A setting below 1 counts as 3, so the limit that is shown and tested is at least 1.
int32_t AttemptsPerDay() {
    const int32_t n = g_MercenarySettings.m_nChallengeAttemptsPerDay;
    return n < 1 ? 3 : n;
}

// Cards are 214 wide at a step of 222, so they start at 14, 236 and 458 with gaps of 8. The index
// also selects the level's record, fee and bonus bit and must stay within 0..2.
void DrawLevelCard(int32_t i, int32_t nCoins) {
    const ChallengeState& c = g_ChallengeState;
    const MercenarySettings& s = g_MercenarySettings;
    const bool bChosen = i == c.m_nChosenLevel;
    const float fX = 14.0f + 222.0f * float(i);
    const float fTextX = fX + 10.0f;
    AddBackFramedRect(fX, 68, 214, 108, bChosen ? kChosenFill : kCardFill, bChosen ? kChosenBorder : kCardBorder);
    AddLabel(fTextX, 74, 194, GetChallengeLevelName(i), bChosen ? kChallengeTitleColour : kChallengeTextColour,
             kTextAlignLeft, 24);
    const ChallengeLevelRecord& r = c.m_aLevels[i];
    // Without a valid record only this line is left out, since fee and experience come from the
    // settings. The rounding is done in 64 bits so that a limit near the int32 maximum cannot
    // overflow: 61 seconds give 120 / 60 = 2 minutes.
    if (r.m_bValid) {
        // A part of a minute counts as a whole one.
        const auto nMinutes = int32_t((int64_t(r.m_nTimeLimitSeconds) + 59) / 60);
        AddLabel(fTextX, 94, 200, Listed(4741, r.m_nWaves, r.m_nMonsters, nMinutes), kChallengeHintColour,
                 kTextAlignLeft, 30);
    }
    const int32_t nFee = s.m_anChallengeFee[i];
    AddLabel(fTextX, 112, 200, Listed(4742, nFee), nCoins < nFee ? kChallengeAlertColour : kChallengeTitleColour,
             kTextAlignLeft, 30);
    if (s.m_anChallengeExp[i] > 0) {
        // The formatted amount is a temporary that lives until the whole statement ends, so its
        // pointer stays valid during the call.
        AddLabel(fTextX, 130, 200, Listed(4743, FormatGroupedAmount(s.m_anChallengeExp[i]).c_str()),
                 kChallengeTimeColour, kTextAlignLeft, kAnyBytes);
    }
    // One bit per level, so level 2 tests the value 4. A bonus already taken wins over the offer,
    // and a percentage of 0 leaves the line empty.
    if ((s.m_nFirstClearTakenBits & (1 << i)) != 0) {
        AddLabel(fTextX, 148, 200, GetListedText(4745), kChallengeHintColour, kTextAlignLeft, kAnyBytes);
    } else if (s.m_nFirstClearBonusPercent > 0) {
        AddLabel(fTextX, 148, 200, Listed(4744, s.m_nFirstClearBonusPercent), kChallengeGoodColour, kTextAlignLeft,
                 kAnyBytes);
    }
    // Added even when the fee is too high: the level can still be picked, and the status line then
    // tells how many coins are lacking.
    AddClickArea(fX, 68, 214, 108, 48, i, 0);
}

void DrawMercenaryCard(int32_t j) {
    const bool bChosen = (g_ChallengeState.m_nChosenBits & (1 << j)) != 0;
    const bool bCanFight = CanFightInChallenge(j);
    const bool bHired = IsMercenaryHired(j);
    const float fX = 14.0f + 112.0f * float(j);
    const float fTextX = fX + 6.0f;
    AddBackFramedRect(fX, 206, 108, 54, bChosen ? kChosenFill : kCardFill, bChosen ? kChosenBorder : kCardBorder);
    AddFittedLabel(fTextX, 211, 98, GetMercenaryShortName(j), bCanFight ? kChallengeTextColour : kChallengeHintColour,
                   kTextAlignLeft, 40);
    if (bHired) {
        AddLabel(fTextX, 227, 98, Listed(4333, int32_t(GetMercenaryState()->m_aEntries[j].m_wLevel)), kLevelTextColour,
                 kTextAlignLeft, 12);
    }
    // Being hired is tested before the fallen time, so an unhired mercenary gets the text for that
    // whatever the count is. A count of 125 seconds is shown as 2 and 5.
    const int32_t nFallen = GetFallenSecondsLeft(j);
    if (!bHired) {
        AddLabel(fTextX, 243, 98, GetListedText(4331), kChallengeHintColour, kTextAlignLeft, kAnyBytes);
    } else if (nFallen == 0) {
        const bool bOut = IsMercenaryOut(j);
        AddLabel(fTextX, 243, 98, GetListedText(bOut ? 4329 : 4330), bOut ? kChallengeGoodColour : kChallengeTimeColour,
                 kTextAlignLeft, kAnyBytes);
    } else {
        AddLabel(fTextX, 243, 98, Listed(4332, nFallen / 60, nFallen % 60), kChallengeAlertColour, kTextAlignLeft,
                 kAnyBytes);
    }
    if (bChosen) {
        AddColourPanel(fX + 92.0f, 212, 9, 9, kChosenMarkColour);
    }
    // Who cannot fight gets no click area, in step with the picker, which drops such mercenaries
    // from the choice.
    if (bCanFight) {
        AddClickArea(fX, 206, 108, 54, 49, j, 0);
    }
}

// The status line of the choice: its text and colour, or ready (no text) when the server confirmed it.
bool GetStartStatus(int32_t nCoins, int32_t nUsed, std::string* pText, uint32_t* pColour) {
    // The first obstacle found wins, so the order of the tests is the priority of the messages. On
    // true the text is left untouched; on false it has been set.
    const ChallengeState& c = g_ChallengeState;
    *pColour = kChallengeAlertColour;
    if (IsInChallenge()) {
        *pText = GetListedText(4753);
    } else if (c.m_bStartPending) {
        *pText = GetListedText(4751);
        *pColour = kChallengeHintColour;
    } else if (c.m_nChosenBits == 0) {
        *pText = GetListedText(4752);
    } else if (nUsed >= AttemptsPerDay()) {
        *pText = Listed(4756, AttemptsPerDay());
    } else if (nCoins < g_MercenarySettings.m_anChallengeFee[c.m_nChosenLevel]) {
        *pText = Listed(4433, int32_t(int64_t(g_MercenarySettings.m_anChallengeFee[c.m_nChosenLevel]) - nCoins));
    } else if (c.m_bInfoReceived && c.m_nAnsweredKey == GetChallengeKey()) {
        // An answer counts only for the key it was given for, so a changed choice makes it stale
        // without clearing anything. Level 1 with bits 5 has the key 1 x 64 + 5 = 69; an answer
        // for 68 leaves the waiting text in place.
        if (c.m_nAnsweredCode == kMercenaryResultDone) {
            return true;
        }
        *pText = GetMercenaryResultText(c.m_nAnsweredCode, c.m_nAnsweredDetail);
    } else {
        *pText = GetListedText(4751);
        *pColour = kChallengeHintColour;
    }
    return false;
}

} // namespace

void DrawMercenaryChallengePage() {
    // Must come before anything reads the chosen bits, or a mercenary who has just fallen could
    // still be drawn and counted as chosen.
    PickDefaultChallengeMercenaries();
    const ChallengeState& c = g_ChallengeState;
    const MercenarySettings& s = g_MercenarySettings;
    const int32_t nCoins = GetMercenaryState()->m_nCoins;
    for (int32_t i = 0; i < kChallengeLevels; ++i) {
        DrawLevelCard(i, nCoins);
    }
    AddLabel(14, 186, 400, Listed(4746, CountBits(uint32_t(c.m_nChosenBits)), GetMaxChallengeMercenaries()),
             kChallengeTitleColour, kTextAlignLeft, 40);
    for (int32_t j = 0; j < kMercenaryCount; ++j) {
        DrawMercenaryCard(j);
    }
    // All levels draw on one daily allowance. The counts are added in 64 bits and clamped
    // afterwards, so extreme values cannot wrap: 1, 0 and 1 used out of 3 leave 1.
    int64_t nUsedWide = 0;
    for (int32_t nUsedAtLevel : s.m_anChallengeAttemptsUsed) {
        nUsedWide += nUsedAtLevel;
    }
    const auto nUsed = int32_t(std::clamp<int64_t>(nUsedWide, INT32_MIN, INT32_MAX));
    const int32_t nPerDay = AttemptsPerDay();
    // The remainder stops at 0, so 4 used out of 3 shows 0 and not -1.
    AddLabel(14, 268, 672,
             Listed(4747, int32_t(std::max<int64_t>(0, int64_t(nPerDay) - nUsed)), nPerDay, 1,
                    s.m_anChallengeAttemptsUsed[2]),
             kAttemptsColour, kTextAlignLeft, 90);
    AddWrappedText(14, 290, 672, GetListedText(4748), kLevelTextColour, 100, 2, 16);
    AddWrappedText(14, 326, 672, GetListedText(4749), kLevelTextColour, 100, 2, 16);
    std::string strStatus;
    uint32_t dwColour = 0;
    const bool bReady = GetStartStatus(nCoins, nUsed, &strStatus, &dwColour);
    if (!bReady) {
        AddLabel(14, 379, 470, strStatus, dwColour, kTextAlignLeft, 72);
    }
    // Drawn in every state, with readiness passed along, so the button keeps its place while the
    // status line explains the delay.
    AddActionButton(496, 370, 190, 34, GetListedText(4750), 50, 0, 0, bReady, bReady);
}
