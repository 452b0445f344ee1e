// The Mercenary page (the chosen mercenary's rows, buttons, hint and lower blocks) and the Skills page.
#include <algorithm>

#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_pages.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

namespace {

// Draws two pages of the companion window from current data on each call, keeping nothing in
// between: what is shown and what can be pressed is worked out from the mercenary block, the
// received settings and the window's chosen mercenary. Both page functions clamp that choice
// first, because the helpers below them use it as an array index without checking. Buttons and
// click areas carry an action number and two arguments instead of running game logic here. Many
// text and picture numbers are a base plus the mercenary or skill index, so those ranges must stay
// contiguous and in index order.
constexpr uint32_t kBody = 0xFFF2EEE6;
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kInformation = 0xFF9CD8FF;
constexpr uint32_t kRule = 0xFF3A322A;
constexpr uint32_t kCardFill = 0xFF25201A;
constexpr uint32_t kChosenFrame = 0xFFB08A4A;
constexpr int32_t kMaxSkillLevel = 5;

// The arguments must match the placeholders of text nId in number, order and type, since they go
// to the formatter unchanged.
std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// False until the settings have arrived, so option bits are not consulted before then.
bool HasOption(int32_t nBit) {
    return g_MercenarySettings.m_bReceived && (g_MercenarySettings.m_nOptionBits & nBit) != 0;
}

// The option changes only the wording: the cap comes from GetMercenaryLevelCap either way. An
// unhired mercenary returns before its entry is read.
std::string LevelValue(int32_t m, bool bHired) {
    if (!bHired) {
        return GetListedText(4344);
    }
    const int32_t nLevel = GetMercenaryState()->m_aEntries[m].m_wLevel;
    const int32_t nCap = GetMercenaryLevelCap();
    if (HasOption(kMercenaryOptionServerLevelCap)) {
        // Serves both as the fallback of the lookup and as the default format, so its two numbers
        // must stay in the order level, then cap.
        const char* szDefault = "%d / %d (limit: your current level, +400 for a ascendant)";
        return FormatMercenaryText(GetStringById(4881, szDefault), szDefault, nLevel, nCap);
    }
    return Listed(4345, nLevel, nCap);
}

// The status word of a skills-page card and its colour: out first, then fallen, contracted, no contract.
std::pair<std::string, uint32_t> CardStatus(int32_t i, bool bHired) {
    const int32_t nFallen = bHired ? GetFallenSecondsLeft(i) : 0;
    if (IsMercenaryOut(i)) {
        return {GetListedText(4329), kMercenarySuccessColour};
    }
    if (nFallen > 0) {
        // Splits the seconds left into minutes and seconds: 125 gives 2 and 5.
        return {Listed(4332, nFallen / 60, nFallen % 60), kMercenaryFailureColour};
    }
    if (bHired) {
        return {GetListedText(4330), kInformation};
    }
    return {GetListedText(4331), kMercenaryHintColour};
}

// Cards are 50 high and start 54 apart, so six of them would end at 90 + 5 * 54 + 50 = 410, just
// above the button the skills page puts at 416.
void DrawMercenaryCards(int32_t nChosen) {
    AddLabel(14, 68, 168, GetListedText(4535), kMercenaryHintColour, kTextAlignLeft, 26);
    for (int32_t i = 0; i < kMercenaryCount; ++i) {
        const float y = 90.0f + 54.0f * float(i);
        const bool bChosen = i == nChosen;
        const bool bHired = IsMercenaryHired(i);
        AddBackFramedRect(14, y, 168, 50, bChosen ? 0xFF4A3B24 : kCardFill, bChosen ? kChosenFrame : kRule);
        AddIcon(19, y + 6, 38, 3065 + i, !bHired);
        const float x = 25.0f + GetSquareIconWidth(38);
        // Ends the text at 179, three short of the card's right edge at 182, however wide the icon
        // turns out.
        const float fWidth = 179.0f - x;
        AddLabel(x, y + 4, fWidth, GetListedText(4536 + i), bHired ? kBody : kMercenaryHintColour, kTextAlignLeft, 20);
        auto [strStatus, dwColour] = CardStatus(i, bHired);
        if (bHired) {
            strStatus = Listed(4333, int32_t(GetMercenaryState()->m_aEntries[i].m_wLevel)) + " " + strStatus;
        }
        AddLabel(x, y + 19, fWidth, strStatus, dwColour, kTextAlignLeft, 24);
        const int32_t nPoints = GetMercenarySkillPoints(i);
        // The 20 is written into the format and does not follow kMaxSkillLevel.
        AddLabel(x, y + 34, fWidth, FormatMercenaryText("%d/20 %s", "%d/20 %s", nPoints, GetListedText(4534)),
                 nPoints != 0 ? kMercenaryTitleColour : kMercenaryHintColour, kTextAlignLeft, 24);
        AddClickArea(14, y, 168, 50, 1, i, 0);
    }
}

// When all three steps are zero the card shows a fixed text instead of a next-level preview.
bool SkillGrows(const MercenarySkillRecord& r) {
    return r.m_nFirstStep != 0 || r.m_nSecondStep != 0 || r.m_nCooldownStep != 0;
}

// L is the level already held, 0 for a skill not yet learned. The card previews level L + 1 and
// prices that same level, so the text and the button must keep using the same offset.
void DrawSkillCard(int32_t m, int32_t k, bool bHired, int32_t nCoins) {
    const float y = 90.0f + 86.0f * float(k);
    const int32_t L = GetMercenaryState()->m_aEntries[m].m_abySkillLevels[k];
    const MercenarySkillRecord& r = GetMercenarySkillRecord(m, k);
    AddBackFramedRect(190, y, 496, 82, kCardFill, kRule);
    // Four numbers are set aside per mercenary: skill 2 of mercenary 1 uses picture 3095 + 4 + 2 =
    // 3101. The name text below is found the same way.
    AddIcon(198, y + 12, 56, 3095 + 4 * m + k, L == 0);
    const float x1 = 198.0f + GetSquareIconWidth(56) + 8.0f;
    AddLabel(x1, y + 6, 112, GetListedText(4272 + 4 * m + k), L == 0 ? kMercenaryHintColour : kBody, kTextAlignLeft,
             20);
    if (r.m_byActive != 0) {
        AddLabel(x1, y + 22, 112, GetListedText(4358), kMercenarySuccessColour, kTextAlignLeft, 14);
    } else {
        AddLabel(x1, y + 22, 112, GetListedText(4359), kInformation, kTextAlignLeft, 14);
    }
    for (int32_t j = 0; j < kMaxSkillLevel; ++j) {
        AddRect(x1 + 13.0f * float(j), y + 41, 10, 7, j < L ? kChosenFrame : kMercenaryBarBackground);
    }
    // An unlearned skill shows its level 1 cooldown. The division drops the remainder, so 12500
    // gives 12, while anything under 1000 gives 0 and falls to the text without a number.
    const int32_t nCooldown = GetMercenarySkillCooldown(m, k, std::max(L, 1)) / 1000;
    AddLabel(x1, y + 54, 112,
             r.m_byActive != 0 && nCooldown > 0 ? Listed(4361, nCooldown) : std::string(GetListedText(4533)),
             kMercenaryHintColour, kTextAlignLeft, 24);
    const float x2 = x1 + 118.0f;
    // Stops the text column at 588, six short of the button at 594.
    const float w2 = 588.0f - x2;
    // Estimates how much text fits on a line at 6.6 units a character: a width of 208 gives 31.
    const auto nLineBytes = int32_t(w2 / 6.6f);
    if (L == 0) {
        AddLabel(x2, y + 6, w2, GetListedText(4526), kMercenaryHintColour, kTextAlignLeft, 40);
        const std::string str = std::string(GetListedText(4527)) + FormatMercenarySkillText(m, k, 1);
        AddWrappedText(x2, y + 24, w2, str.c_str(), kInformation, nLineBytes, 3, 15);
    } else {
        const std::string strNow = Listed(4524, L) + FormatMercenarySkillText(m, k, L);
        AddWrappedText(x2, y + 5, w2, strNow.c_str(), kMercenarySuccessColour, nLineBytes, 2, 15);
        if (L >= kMaxSkillLevel) {
            AddLabel(x2, y + 46, w2, GetListedText(4528), kMercenaryTitleColour, kTextAlignLeft, 40);
        } else if (SkillGrows(r)) {
            const std::string strNext = Listed(4525, L + 1) + FormatMercenarySkillText(m, k, L + 1);
            AddWrappedText(x2, y + 41, w2, strNext.c_str(), kInformation, nLineBytes, 3, 15);
        } else {
            AddLabel(x2, y + 46, w2, GetListedText(4532), 0xFFD8A860, kTextAlignLeft, 44);
        }
    }
    // At the top level there is no next price, so the button is drawn with both flags off and the
    // price code is skipped.
    if (L >= kMaxSkillLevel) {
        AddActionButton(594, y + 22, 84, 30, GetListedText(4356), 7, m, k, false, false);
        return;
    }
    // Widened before multiplying so that the product cannot overflow 32 bits. With a base of 1000
    // and L = 2, level 3 costs 3000.
    const int64_t nPrice = int64_t(r.m_nPriceBase) * (L + 1);
    const bool bAffordable = bHired && nCoins >= nPrice;
    const auto nShownPrice = int32_t(nPrice);
    // The temporary strings live until the end of this full expression, so the pointers stay valid
    // during the call; they must not be stored for later.
    AddActionButton(594, y + 22, 84, 30, L > 0 ? Listed(4529, nShownPrice).c_str() : Listed(4530, nShownPrice).c_str(),
                    7, m, k, bAffordable, L == 0 && bAffordable);
    // Shows the coins still missing: a price of 3000 with 1200 held gives 1800. An unhired
    // mercenary gets no such line, since coins are not what holds the purchase back.
    if (bHired && nCoins < nPrice) {
        AddLabel(594, y + 56, 84, Listed(4531, int32_t(nPrice - nCoins)), kMercenaryFailureColour, kTextAlignCentre,
                 20);
    }
}

} // namespace

void DrawMercenaryPage() {
    // Keeps every array index and text number derived from m in range, even if the window holds a
    // stale or negative choice.
    const int32_t m = std::clamp(g_MercenaryWindow.m_nSelectedMercenary, 0, kMercenaryCount - 1);
    const MercenaryEntry& e = GetMercenaryState()->m_aEntries[m];
    const bool bHired = IsMercenaryHired(m);
    const bool bOut = FindMercenaryDeploySlot(m) >= 0;
    const bool bFallen = bHired && GetFallenSecondsLeft(m) > 0;
    DrawMercenaryList();
    // Uses the full 454 width unless renaming is on; then the name is held to 164, leaving the
    // rest of the line free.
    AddFittedLabel(232, 68, HasOption(kMercenaryOptionRenaming) ? 164 : 454, GetMercenaryDisplayName(m),
                   kMercenaryTitleColour, kTextAlignLeft, 40);
    StatRowWriter rows(232, 94, 454);
    const std::string strDash = GetListedText(4344);
    rows.AddRow(GetListedText(4334), GetListedText(4266 + m), kValue);
    rows.AddRow(GetListedText(4335), LevelValue(m, bHired).c_str(), kValue);
    rows.AddRow(GetListedText(4336), GetContractText(m).c_str(),
                e.m_byContract != 0 ? kMercenarySuccessColour : kMercenaryHintColour);
    // The 1 for an unhired mercenary is a placeholder: its row shows a dash and its bar is set to
    // 0.
    const int64_t nNeeded = bHired ? GetMercenaryExpNeeded(m, e.m_wLevel) : 1;
    // The needed amount is narrowed to 32 bits because the format reads it with %u.
    rows.AddRow(GetListedText(4337),
                bHired ? FormatMercenaryText("%u / %u", "%u / %u", e.m_dwExp, uint32_t(nNeeded)).c_str()
                       : strDash.c_str(),
                kValue);
    float y = rows.GetY();
    // The divisor is held to at least 1, so a needed amount of zero cannot divide by zero. 250 of
    // 1000 fills a quarter of the bar.
    AddProgressBar(232, y - 4, 454, 5, bHired ? float(double(e.m_dwExp) / double(std::max<int64_t>(nNeeded, 1))) : 0.0f,
                   0xFF5E9A3C);
    y += 6;
    StatRowWriter stats(232, y, 454);
    // Binding to an array of exactly three makes the compiler reject a change in the number of
    // stats, which the loop and the text numbers from 4338 rely on.
    const int32_t(&anStats)[3] = g_MercenaryState.m_Message.m_anStats[m];
    for (int32_t i = 0; i < 3; ++i) {
        stats.AddRow(GetListedText(4338 + i),
                     bHired ? FormatMercenaryText("%d", "%d", anStats[i]).c_str() : strDash.c_str(), kValue);
    }
    y = stats.GetY() + 8;
    // One button with two roles: action 3 while the mercenary is out, action 2 otherwise. A fallen
    // mercenary can still use the first role but not the second.
    AddActionButton(232, y, 110, 26, GetListedText(bOut ? 4347 : 4346), bOut ? 3 : 2, m, 0,
                    bHired && (bOut || !bFallen), bOut);
    AddActionButton(350, y, 100, 26, GetListedText(4348), 4, m, 0, bOut, false);
    AddActionButton(458, y, 100, 26, GetListedText(4349), 5, m, 0, bFallen, false);
    // The fourth button appears only for a fallen mercenary while gold services are open. It spans
    // 566 to 686, which fills the row to the column's right edge.
    if (AreGoldServicesOpen() && bFallen) {
        const char* szDefault = "Revive %d gold";
        AddActionButton(566, y, 120, 26,
                        FormatMercenaryText(GetStringById(4880, szDefault), szDefault, GetGoldRevivePrice(m)).c_str(),
                        102, m, 0, !IsGearActionBusy(), false);
    }
    y += 32;
    // Action 6 takes 0 or 1 first and the mercenary second, unlike the other buttons here, which
    // pass the mercenary first.
    AddActionButton(232, y, 130, 26, GetListedText(4350), 6, 0, m, bHired, false);
    AddActionButton(370, y, 130, 26, GetListedText(4351), 6, 1, m, bHired, false);
    AddActionButton(508, y, 110, 26, GetListedText(4854), 28, m, 0, bHired, false);
    y += 38;
    AddRect(232, y - 4, 454, 1, kRule);
    AddWrappedText(232, y, 454, GetListedText(bHired ? 4353 : 4352), kLightHint, 80, 2, 17);
    DrawMercenaryRenameRow(232, 454, m, bHired);
    // The hint above takes up to two lines of 17, so 42 leaves a gap of 8 below it.
    DrawMercenaryTacticRow(232, y + 42, 454, m, bHired);
    DrawMercenaryGearPanel(232, 454, m, bHired);
    DrawMercenaryAuraPanel(m);
}

void DrawMercenarySkillsPage() {
    const int32_t m = std::clamp(g_MercenaryWindow.m_nSelectedMercenary, 0, kMercenaryCount - 1);
    const bool bHired = IsMercenaryHired(m);
    DrawMercenaryCards(m);
    AddActionButton(14, 416, 168, 24, GetListedText(4383), 8, m, 0, bHired, false);
    AddLabel(190, 68, 200, GetListedText(4536 + m), kMercenaryTitleColour, kTextAlignLeft, 24);
    AddLabel(290, 68, 200, GetListedText(4266 + m), kMercenaryHintColour, kTextAlignLeft, 36);
    // Read once, so all skill cards judge their prices against the same balance.
    const int32_t nCoins = GetMercenaryState()->m_nCoins;
    for (int32_t k = 0; k < kMercenarySkillSlots; ++k) {
        DrawSkillCard(m, k, bHired, nCoins);
    }
    AddLabel(190, 434, 496, GetListedText(4542), kMercenaryHintColour, kTextAlignLeft, 80);
}
