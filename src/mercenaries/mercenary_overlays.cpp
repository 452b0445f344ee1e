// The overlay screens of the companion window and the recycle limits behind the recycling screen.
#include "mercenaries/mercenary_overlays.h"

#include <algorithm>
#include <string>

#include "fieldtools/listed_texts.h"
#include "mercenaries/chain_synthesis.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_text.h"

namespace {

// Icons follow in doll order, so an icon id is this plus the plain doll number, without the shiny
// offset.
constexpr int32_t kFirstDollIcon = 3015;
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kBright = 0xFFF2EEE6;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kBarColour = 0xFF3C8CC0;
// The largest int32 stands for no limit, and the recycling screen then leaves out the line with
// the computer's remaining amount.
constexpr int32_t kNoPerComputerLimit = 2147483647;
constexpr int kShownLogEntries = 12;

std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

int32_t Rule(int32_t k) {
    // No range check is made here, so k must be a valid rule index. TierRule ensures it for tiers
    // by testing them first.
    return g_MercenaryState.m_Message.m_anRules[k];
}

int32_t TierRule(int32_t nBase, int32_t nTier) {
    // Tiers count from 1, so the base is the index just before the first value: base 4 with tier 2
    // reads rule 6. Tier 5 and an unset tier give 0.
    return nTier >= 1 && nTier <= 4 ? Rule(nBase + nTier) : 0;
}

void AddDollLine(float fX, float fY, float fWidth, int32_t nMain) {
    // The same line one tier higher is 10 numbers further on, so doll 3 is shown as leading to
    // doll 13.
    const std::string strText = GetDollName(nMain) + " > " + GetDollName(nMain + 10);
    AddLabel(fX, fY, fWidth, strText, GetDollTierColour(nMain), kTextAlignLeft, 60);
}

std::string LogEntryText(int32_t i, const ChainLogEntry& e, uint32_t& dwColour) {
    std::string str;
    // A negative result marks a try that produced no doll. It has to be tested first, because the
    // other branches use the result as a doll number.
    if (e.m_nResult < 0) {
        str = Listed(4647, i + 1);
        dwColour = kMercenaryHintColour;
    } else if ((e.m_byFlags & 2) != 0) {
        // The log holds the plain number with bit 2 for shiny, so 100 is added to get the shiny
        // doll's name. The tries are numbered from 1 for the player.
        str = Listed(4649, i + 1, GetDollName(e.m_nResult + 100).c_str());
        dwColour = kMercenaryTitleColour;
    } else {
        str = Listed(4648, i + 1, GetDollName(e.m_nResult).c_str(), GetDollTier(e.m_nResult));
        dwColour = kMercenarySuccessColour;
    }
    if ((e.m_byFlags & 1) != 0) {
        str += GetListedText(4650);
    }
    return str;
}

} // namespace

// Works out the figures for the doll chosen for recycling. With none chosen the default values
// come back. The result is a snapshot and is fetched anew on each draw, so changes in dolls, coins
// or settings show at once.
RecycleInfo GetRecycleInfo() {
    RecycleInfo r;
    const int32_t nDoll = g_MercenaryWindow.m_nRecycleDoll;
    if (nDoll < 0) {
        return r;
    }
    r.m_nDoll = nDoll;
    r.m_nPlainDoll = GetPlainDollNumber(nDoll);
    r.m_nTier = GetDollTier(nDoll);
    // The coin table starts at tier 1, hence the index of tier minus 1. A tier outside 1..5 is
    // worth 0.
    r.m_nCoinsPerDoll = r.m_nTier >= 1 && r.m_nTier <= 5 ? g_MercenarySettings.m_anRecycleCoins[r.m_nTier - 1] : 0;
    r.m_nOwned = GetDollCount(nDoll);
    const bool bShiny = nDoll > 99;
    r.m_byShiny = bShiny ? 1 : 0;
    // One copy is held back when this plain doll is the one that is out. The state stores that
    // doll as its number plus one, so doll 7 is compared as 8.
    r.m_nKeep = !bShiny && GetMercenaryState()->m_byDollOut == r.m_nPlainDoll + 1 ? 1 : 0;
    r.m_byKeep = uint8_t(r.m_nKeep);
    r.m_nCoinsNow = std::max(0, g_MercenarySettings.m_nRecycleGainNow);
    // A doll worth no coins gives 0 here, which avoids dividing by zero and makes it impossible to
    // recycle.
    const int32_t nPer = r.m_nCoinsPerDoll < 1 ? 0 : r.m_nCoinsNow / r.m_nCoinsPerDoll;
    // The smaller of spare copies and coin allowance wins. With 7 owned, 1 kept, 50 coins still
    // allowed and 12 per doll, it is min(6, 4) = 4. The lower bound of 0 covers a kept doll of
    // which none is owned, and shiny dolls always get 0.
    r.m_nMost = bShiny ? 0 : std::max(0, std::min(r.m_nOwned - r.m_nKeep, nPer));
    return r;
}

// Offers 5, 10 and 20 as far as the cap allows, and the cap itself when it lies between them: 12
// gives 5, 10, 12, while 3 gives just 3. A cap of 10 is not listed twice, and a cap below 1 leaves
// no choice. The return value says how many entries are filled.
int32_t GetChainTryChoices(int32_t nCap, int32_t (&anChoices)[4]) {
    int32_t n = 0;
    for (const int32_t v : {5, 10, 20}) {
        if (v <= nCap) {
            anChoices[n++] = v;
        }
    }
    // Testing n == 0 first keeps the look at the previous choice from reading before the array.
    if (n < 3 && nCap >= 1 && nCap <= 63 && (n == 0 || anChoices[n - 1] < nCap)) {
        anChoices[n++] = nCap;
    }
    return n;
}

// The frame's left edge and width are fixed, and the overlays place their contents by absolute
// coordinates. Moving fY therefore moves only the frame, title and dividing line, not what the
// overlay draws inside.
void AddOverlayFrame(float fY, float fHeight, int32_t nTitleText) {
    AddBackFramedRect(110, fY, 480, fHeight, 0xFF25201A, 0xFFB08A4A);
    AddLabel(126, fY + 10, 448, GetListedText(nTitleText), kMercenaryTitleColour, kTextAlignLeft, 40);
    AddRect(122, fY + 32, 456, 1, 0xFF3A322A);
}

void DrawMercenaryOverlay() {
    MercenaryWindowState& w = g_MercenaryWindow;
    // The page each overlay belongs to, indexed by mode. Mode 0 means no overlay, and its entry is
    // never compared.
    static constexpr int32_t kModePages[5] = {-1, 5, 5, 4, 0};
    const int32_t nMode = w.m_nOverlayMode;
    // The range is tested before the table is indexed. A closed overlay, an unknown mode and a
    // change of page all end here, so a running chain cannot go on without its progress screen.
    if (nMode < 1 || nMode > 4 || kModePages[nMode] != w.m_nPage) {
        StopChainSynthesis(kChainStoppedByYou);
        w.m_nOverlayMode = 0;
        return;
    }
    switch (nMode) {
    case 1:
        DrawChainSynthesisSetup();
        break;
    case 2:
        DrawChainSynthesisProgress();
        break;
    case 3:
        DrawDollRecycleOverlay();
        break;
    default:
        DrawRenameOverlay();
        break;
    }
}

void DrawChainSynthesisSetup() {
    const ChainSynthesisState& c = g_ChainSynthesis;
    AddOverlayFrame(70, 378, 4633);
    const int32_t t = g_MercenarySynthesis.m_nTier;
    // Slot 0 holds the main doll and is negative while empty; the icon, the doll line and the
    // material check all depend on it.
    const int32_t m = g_MercenarySynthesis.m_anSlots[0];
    // Held in 64 bits so that the fee for all planned tries further down is multiplied wide.
    const int64_t nFee = TierRule(4, t);
    const int64_t nGold = GetCarriedGold();
    if (m >= 0) {
        AddIcon(128, 112, 44, kFirstDollIcon + m, false);
        const float x = 128 + GetSquareIconWidth(44) + 10;
        AddDollLine(x, 114, 300, m);
        AddLabel(x, 132, 300, Listed(4615, TierRule(0, t)), kMercenarySuccessColour, kTextAlignLeft, 20);
    }
    AddLabel(390, 114, 184, Listed(4409, FormatGroupedAmount(nFee).c_str()), kMercenaryTitleColour, kTextAlignRight,
             36);
    AddLabel(390, 132, 184, Listed(4619, FormatGroupedAmount(nGold).c_str()), kMercenaryHintColour, kTextAlignRight,
             36);
    // Stop mode 0 has no try limit of its own. The buttons beside it send the same action with
    // mode 1 and the number of tries, and the highlight follows the stored mode and limit.
    AddActionButton(128, 168, 118, 24, GetListedText(4634), 32, 0, 0, true, c.m_nStopMode == 0);
    int32_t anChoices[4];
    const int32_t nChoices = GetChainTryChoices(GetChainTryCap(), anChoices);
    for (int32_t i = 0; i < nChoices; ++i) {
        const int32_t v = anChoices[i];
        AddActionButton(254 + 80 * float(i), 168, 74, 24, Listed(4635, v).c_str(), 32, 1, v, true,
                        c.m_nStopMode == 1 && c.m_nTryLimit == v);
    }
    AddActionButton(128, 200, 300, 22, GetListedText(4636), 33, 0, 0, true, c.m_bAllowLastCopy);
    const int32_t nPlanned = GetPlannedChainTries(c.m_nStopMode, c.m_nTryLimit, t);
    AddLabel(128, 236, 444, Listed(4637, nPlanned, FormatGroupedAmount(int64_t(nPlanned) * nFee).c_str()),
             kMercenaryTitleColour, kTextAlignLeft, 80);
    const std::string strFirst =
        c.m_nStopMode == 1 ? std::string(GetListedText(4639)) : Listed(4638, GetPlannedChainTries(0, 0, t));
    AddWrappedText(128, 258, 444, strFirst.c_str(), kLightHint, 62, 2, 15);
    AddWrappedText(128, 292, 444, GetListedText(4641), kLightHint, 62, 2, 15);
    AddWrappedText(128, 326, 444, GetListedText(4640), kLightHint, 62, 2, 15);
    int32_t anPicks[kSynthesisSlots];
    // Without a main doll the check is settled as 1 and no materials are looked for. Otherwise the
    // call serves only for its result code; the picks themselves are not used on this screen.
    const int32_t nCheck = m < 0 ? 1 : PickSynthesisMaterials(t, m, c.m_bAllowLastCopy, anPicks);
    // The carried gold is an unsigned 32-bit amount, compared wide.
    const bool bGoldShort = nGold < nFee;
    // Only one reason is shown, in the order main doll, materials, gold, so the player sees first
    // what must be settled first. The reasons double as listed text ids, and 0 means nothing
    // stands in the way.
    int32_t nReason = 0;
    if (nCheck == 1) {
        nReason = kChainStoppedNoMain;
    } else if (nCheck == 2 || nCheck == 3) {
        nReason = kChainStoppedMaterials;
    } else if (bGoldShort) {
        nReason = kChainStoppedGold;
    }
    if (nReason != 0) {
        AddLabel(128, 366, 444, GetListedText(nReason), kMercenaryFailureColour, kTextAlignLeft, 70);
    }
    AddActionButton(128, 406, 110, 28, GetListedText(4679), 36, 0, 0, true, false);
    const bool bReady = nCheck == 0 && !bGoldShort;
    AddActionButton(452, 406, 120, 28, GetListedText(4642), 34, 0, 0, bReady, bReady);
}

void DrawChainSynthesisProgress() {
    const ChainSynthesisState& c = g_ChainSynthesis;
    AddOverlayFrame(70, 378, 4633);
    // While running, the try under way is counted too: after 3 finished tries the heading shows 4.
    // With a limit it is held at that limit.
    const int32_t nShown = c.m_bRunning ? c.m_nTries + 1 : c.m_nTries;
    const std::string strGold = FormatGroupedAmount(c.m_nGoldSpent);
    const std::string strHead = c.m_nStopMode == 1 ? Listed(4645, std::min(nShown, c.m_nTryLimit), c.m_nTryLimit,
                                                            c.m_nSuccesses, strGold.c_str())
                                                   : Listed(4646, nShown, c.m_nSuccesses, strGold.c_str());
    AddLabel(128, 112, 444, strHead, kValue, kTextAlignLeft, 80);
    float fRatio = 0.0f;
    if (c.m_nStopMode == 1) {
        // The bar counts finished tries only, so it trails the heading by one while running. The
        // lower bound of 1 prevents a division by zero.
        fRatio = float(c.m_nTries) / float(std::max(1, c.m_nTryLimit));
    } else {
        // Without a try limit there is no total to measure against, so the bar stays empty until
        // the chain ends and is then full.
        fRatio = c.m_bRunning ? 0.0f : 1.0f;
    }
    AddProgressBar(128, 134, 444, 6, fRatio, kBarColour);
    // The count is forced into the log's capacity because it bounds the index into the array
    // below.
    const int32_t nCount = std::clamp(c.m_nLogCount, 0, kChainLogCapacity);
    // Only the newest entries are shown: with 20 logged, drawing starts at index 8 and a +8 tells
    // how many are hidden. The entries keep their true numbers, since the index and not the row is
    // passed on.
    const int32_t nFirst = std::max(0, nCount - kShownLogEntries);
    for (int32_t i = nFirst; i < nCount; ++i) {
        uint32_t dwColour = 0;
        const std::string str = LogEntryText(i, c.m_aLog[i], dwColour);
        AddLabel(134, 152 + 17 * float(i - nFirst), 432, str, dwColour, kTextAlignLeft, 70);
    }
    if (nFirst > 0) {
        AddLabel(470, 152, 100, "+" + std::to_string(nFirst), kMercenaryHintColour, kTextAlignRight, 8);
    }
    if (!c.m_bRunning) {
        // A chain that ended without a stored reason is shown as having used up its tries. The
        // reason is also the id of the text.
        const int32_t nReason = c.m_nStopReason != 0 ? c.m_nStopReason : kChainStoppedAllTries;
        // These three endings get the success colour; any other stop is shown in the title colour.
        const bool bGood =
            nReason == kChainStoppedWorked || nReason == kChainStoppedTier5 || nReason == kChainStoppedShiny;
        AddLabel(128, 366, 444, GetListedText(nReason), bGood ? kMercenarySuccessColour : kMercenaryTitleColour,
                 kTextAlignLeft, 70);
        AddLabel(128, 384, 444, Listed(4651, c.m_nTries, c.m_nSuccesses, strGold.c_str()), kValue, kTextAlignLeft, 80);
        AddActionButton(452, 406, 120, 30, GetListedText(4644), 36, 0, 0, true, true);
    } else {
        AddActionButton(452, 406, 120, 30, GetListedText(4643), 35, 0, 0, true, true);
    }
}

void DrawDollRecycleOverlay() {
    MercenaryWindowState& w = g_MercenaryWindow;
    AddOverlayFrame(70, 330, 4664);
    // With no doll chosen only the frame and its title are drawn.
    if (w.m_nRecycleDoll < 0) {
        return;
    }
    const RecycleInfo r = GetRecycleInfo();
    // Drawing also corrects the stored amount, so it follows a maximum that has dropped since the
    // last draw. When nothing can be recycled the stored amount is still 1, and the shown number
    // is set to 0 separately below.
    w.m_nRecycleAmount = std::max(1, std::min(w.m_nRecycleAmount, r.m_nMost));
    AddIcon(128, 112, 56, kFirstDollIcon + r.m_nPlainDoll, false);
    const float x = 128 + GetSquareIconWidth(56) + 12;
    AddLabel(x, 114, 300, GetDollName(r.m_nDoll), GetDollTierColour(r.m_nDoll), kTextAlignLeft, 40);
    AddLabel(x, 134, 340, Listed(4665, r.m_nTier, r.m_nCoinsPerDoll), kMercenaryHintColour, kTextAlignLeft,
             kMercenaryLabelBytes - 1);
    AddLabel(x, 152, 300, Listed(4587, r.m_nOwned), kValue, kTextAlignLeft, kMercenaryLabelBytes - 1);
    const int32_t n = r.m_nMost >= 1 ? w.m_nRecycleAmount : 0;
    const int64_t nTotal = int64_t(n) * r.m_nCoinsPerDoll;
    AddLabel(128, 190, 90, GetListedText(4666), kMercenaryHintColour, kTextAlignLeft, kMercenaryLabelBytes - 1);
    // Both step buttons send the same action with -1 or 1. They can be used only while the step
    // stays within 1 and the maximum.
    AddActionButton(222, 186, 30, 24, "-", 38, -1, 0, r.m_nMost >= 1 && w.m_nRecycleAmount >= 2, false);
    AddLabel(256, 190, 44, std::to_string(n), kBright, kTextAlignCentre, 12);
    AddActionButton(304, 186, 30, 24, "+", 38, 1, 0, r.m_nMost > 0 && w.m_nRecycleAmount < r.m_nMost, false);
    AddActionButton(342, 186, 60, 24, GetListedText(4667), 39, 0, 0, r.m_nMost >= 2, false);
    const MercenarySettings& s = g_MercenarySettings;
    AddLabel(128, 224, 444, Listed(4668, int32_t(nTotal)), kMercenaryTitleColour, kTextAlignLeft,
             kMercenaryLabelBytes - 1);
    AddLabel(128, 246, 444, Listed(4669, s.m_nRecycleToday, s.m_nRecycleDailyCap), kMercenaryHintColour, kTextAlignLeft,
             kMercenaryLabelBytes - 1);
    if (s.m_nRecycleComputerLeft != kNoPerComputerLimit) {
        AddLabel(128, 264, 444, Listed(4670, std::max(0, s.m_nRecycleComputerLeft)), kMercenaryHintColour,
                 kTextAlignLeft, kMercenaryLabelBytes - 1);
    }
    AddLabel(128, 282, 444, Listed(4671, r.m_nCoinsNow), r.m_nCoinsNow < 1 ? kMercenaryFailureColour : kValue,
             kTextAlignLeft, kMercenaryLabelBytes - 1);
    // Tier 5 dolls need a confirmation first. Once it is given, the warning turns to the failure
    // colour and the main button changes its text.
    const bool bArmed = r.m_nTier == 5 && w.m_bTier5Confirmed;
    float y = 310;
    if (r.m_byShiny != 0) {
        AddLabel(128, y, 444, GetListedText(4674), kMercenaryFailureColour, kTextAlignLeft, 70);
    } else if (r.m_nMost > 0) {
        // Added in 64 bits, and reaching the cap exactly counts as well: 950 coins plus 60 against
        // a cap of 1000 brings the notice. It moves the tier 5 line down by 18, so both can be
        // read.
        if (int64_t(GetMercenaryState()->m_nCoins) + nTotal >= s.m_nCoinCap) {
            AddLabel(128, y, 444, Listed(4673, s.m_nCoinCap), kMercenaryTitleColour, kTextAlignLeft, 70);
            y += 18;
        }
        if (r.m_nTier == 5) {
            AddLabel(128, y, 444, GetListedText(4676), bArmed ? kMercenaryFailureColour : kMercenaryTitleColour,
                     kTextAlignLeft, 70);
        }
    } else {
        // Explains why nothing can be recycled. An allowance smaller than one doll's worth is
        // named first, then the copy held back for the doll that is out, and text 4680 covers the
        // rest.
        const int32_t nText = r.m_nCoinsNow < r.m_nCoinsPerDoll ? 4672 : r.m_nKeep != 0 ? 4675 : 4680;
        AddLabel(128, y, 444, GetListedText(nText), kMercenaryFailureColour, kTextAlignLeft, 70);
    }
    AddActionButton(128, 358, 110, 28, GetListedText(4679), 41, 0, 0, true, false);
    AddActionButton(422, 358, 150, 28, GetListedText(bArmed ? 4678 : 4677), 40, 0, 0, r.m_nMost >= 1, r.m_nMost >= 1);
}

// Asks for confirmation of a rename by showing the current name, the new one held in the window
// state and the price. Nothing is changed here; the two buttons only carry their action numbers.
void DrawRenameOverlay() {
    const MercenaryWindowState& w = g_MercenaryWindow;
    AddOverlayFrame(70, 200, 4684);
    const int32_t nPrice = g_MercenarySettings.m_nRenamePrice;
    const std::string strName = GetMercenaryDisplayName(w.m_nRenameMercenary);
    const std::string strText = Listed(4700, strName.c_str(), w.m_szNewName, nPrice);
    AddWrappedText(128, 120, 444, strText.c_str(), kValue, 62, 3, 18);
    const int32_t nCoins = GetMercenaryState()->m_nCoins;
    AddLabel(128, 182, 444, Listed(4619, FormatGroupedAmount(nCoins).c_str()), kMercenaryHintColour, kTextAlignLeft,
             40);
    AddActionButton(128, 226, 110, 28, GetListedText(4679), 45, 0, 0, true, false);
    // The confirm button is open while the coins cover the price, and exactly enough is
    // sufficient.
    AddActionButton(452, 226, 120, 28, GetListedText(4684), 44, 0, 0, nCoins >= nPrice, true);
}
