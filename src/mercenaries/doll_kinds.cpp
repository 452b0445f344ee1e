// Doll numbers, names, colours and counts, doll value texts, the doll card, and the synthesis slots.
#include "mercenaries/doll_kinds.h"

#include <algorithm>

#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"

// Translates doll numbers into counts, names, colours and texts, and keeps the synthesis slots
// consistent with what is owned. Plain dolls are 0..49 and shiny ones 140..149, and the lookups
// give a neutral result outside those ranges. The slots are shared state: clicks fill them,
// validation empties entries that no longer fit, and the slot boxes draw them. The material picker
// only reads the counts and writes to its caller's array, so a choice can be tried without
// touching the slots.
MercenarySynthesisSlots g_MercenarySynthesis;

namespace {

constexpr int32_t kFirstDollIcon = 3015;
// The count array holds the plain dolls at 0..49 and the shiny ones from 50 on, so doll 143 is
// found at entry 53.
constexpr int32_t kShinyCountEntry = 50;
constexpr uint32_t kSecondaryText = 0xFFA89F92;
// Code page 936's middle dot.
constexpr char kMiddleDot[] = "\xA1\xA4";

// Only tier 5 has shiny dolls, which is why the range starts at 140 and not at 100.
bool IsShinyNumber(int32_t n) {
    return n >= 140 && n < 150;
}

// Bytes of the character at p: two for a byte above 0x80 followed by a non-zero byte.
size_t CharacterBytes(const std::string& str, size_t u) {
    // The cast matters where char is signed, since a high byte would then compare as negative. A
    // lead byte at the very end counts as one byte, so a walk through the string never steps past
    // its size.
    return uint8_t(str[u]) > 0x80 && u + 1 < str.size() && str[u + 1] != '\0' ? 2 : 1;
}

// At most nMaxBytes bytes of whole characters from the start of str.
std::string CutWhole(const std::string& str, size_t uMaxBytes) {
    // Stops before a character that would cross the limit: twelve two-byte characters cut at 23
    // bytes keep eleven, or 22 bytes, instead of ending in half a character.
    size_t u = 0;
    while (u < str.size()) {
        const size_t n = CharacterBytes(str, u);
        if (u + n > uMaxBytes) {
            break;
        }
        u += n;
    }
    return str.substr(0, u);
}

std::string NamedPart(int32_t nId, const std::string& strValue) {
    return std::string(GetListedText(nId)) + " +" + strValue;
}

} // namespace

void ClearSynthesisSlots() {
    std::fill(std::begin(g_MercenarySynthesis.m_anSlots), std::end(g_MercenarySynthesis.m_anSlots), -1);
}

int32_t GetPlainDollNumber(int32_t nNumber) {
    return nNumber < kShinyDollOffset ? nNumber : nNumber - kShinyDollOffset;
}

int32_t GetDollTier(int32_t nNumber) {
    const int32_t n = nNumber >= kShinyDollOffset ? nNumber - kShinyDollOffset : nNumber;
    // 27 gives tier 3 and 143 gives tier 5. The 0 for other numbers also serves callers as the
    // mark of an invalid doll.
    return n >= 0 && n < kDollIndexCount ? n / 10 + 1 : 0;
}

int32_t GetDollCount(int32_t nNumber) {
    const MercenaryBlock* p = GetMercenaryState();
    // The upper bound keeps numbers such as 53 from reading the shiny counts stored behind the
    // plain ones.
    if (nNumber >= 0 && nNumber < kDollIndexCount) {
        return p->m_awDollCounts[nNumber];
    }
    if (IsShinyNumber(nNumber)) {
        return p->m_awDollCounts[kShinyCountEntry + nNumber - 140];
    }
    return 0;
}

bool IsShinySeen(int32_t nLine) {
    if (nLine < 0 || nLine >= kDollLineCount) {
        return false;
    }
    const MercenaryBlock* p = GetMercenaryState();
    return p->m_awDollCounts[kShinyCountEntry + nLine] > 0 ||
           (p->m_abyShinySeenBits[nLine >> 3] >> (nLine & 7) & 1) != 0;
}

bool IsDollSeenOrOwned(int32_t nNumber) {
    if (nNumber < kShinyDollOffset) {
        return IsDollSeen(nNumber) || GetDollCount(nNumber) > 0;
    }
    const int32_t nPlain = nNumber - kShinyDollOffset;
    // For shiny dolls the plain number minus 40 is the line; 100..139 exist in no list and are
    // never seen.
    return nPlain >= 40 && nPlain < 50 && IsShinySeen(nPlain - 40);
}

std::string GetDollName(int32_t nNumber) {
    // Tested first because the second generation reuses the plain numbers for its looks. Shiny
    // numbers pass on to the listed texts.
    if (g_MercenaryFlags.m_bSecondGeneration && nNumber >= 0 && nNumber < kShinyDollOffset) {
        return GetValuedLookName(nNumber);
    }
    if (nNumber >= 0 && nNumber < kDollIndexCount) {
        return GetListedText(4200 + nNumber);
    }
    if (IsShinyNumber(nNumber)) {
        // The shiny names follow directly after the fifty plain ones: 143 reads text 4253, just as
        // 49 reads 4249.
        return GetListedText(4110 + nNumber);
    }
    return {};
}

uint32_t GetDollTierColour(int32_t nNumber) {
    if (nNumber >= kShinyDollOffset) {
        return 0xFFF5C84A;
    }
    // Entry 0 is for numbers without a tier, so GetDollTier's 0 is a valid index.
    static constexpr uint32_t kTierColours[6] = {0xFFB0B0B0, 0xFFB8B8B8, 0xFF8CD46A,
                                                 0xFF6AB4FF, 0xFFF29A2E, 0xFFFF6A5A};
    return kTierColours[GetDollTier(nNumber)];
}

// Packs the non-zero parts at the front and leaves the strings behind the returned number as they
// were. {0, 0, 0, 3, 50, 0} fills two strings, with the 3 written as whole points and the 50 as
// hundredths of a percent.
int32_t FormatDollStatParts(const int32_t (&anValues)[6], std::string (&astrParts)[6]) {
    static constexpr int32_t kNames[6] = {4464, 4465, 4466, 4467, 4468, 4469};
    int32_t nCount = 0;
    for (int i = 0; i < 6; ++i) {
        if (anValues[i] == 0) {
            continue;
        }
        astrParts[nCount++] =
            NamedPart(kNames[i], i == 3 ? std::to_string(anValues[i]) : FormatHundredthsPercent(anValues[i]));
    }
    return nCount;
}

std::string FormatDollStatLine(const int32_t (&anValues)[6]) {
    int32_t anRest[6];
    std::copy(std::begin(anValues), std::end(anValues), anRest);
    std::string strLine;
    // Without the test for non-zero, a line of zeros would get a joined part instead of staying
    // empty.
    if (anValues[0] != 0 && anValues[0] == anValues[1] && anValues[1] == anValues[2]) {
        strLine = std::string(GetListedText(4464)) + "/" + GetListedText(4465) + "/" + GetListedText(4466) + " +" +
                  FormatHundredthsPercent(anValues[0]);
        // Zeroed in the copy so that the joined values are not listed a second time: {20, 20, 20,
        // 0, 0, 10} gives the joined part and then only the last value.
        anRest[0] = anRest[1] = anRest[2] = 0;
    }
    std::string astrParts[6];
    const int32_t nParts = FormatDollStatParts(anRest, astrParts);
    for (int32_t i = 0; i < nParts; ++i) {
        if (!strLine.empty()) {
            strLine += "  ";
        }
        strLine += astrParts[i];
    }
    return strLine;
}

void SplitDollCardName(const std::string& strName, std::string& strFirst, std::string& strSecond) {
    const std::string strCut = CutWhole(strName, 40);
    // Starting behind the first character keeps a leading dot from producing an empty first line.
    // Stepping by whole characters keeps the end of one character and the start of the next from
    // passing for a dot.
    size_t u = CharacterBytes(strCut, 0);
    for (; u < strCut.size(); u += CharacterBytes(strCut, u)) {
        if (strCut.compare(u, 2, kMiddleDot) == 0) {
            strFirst = CutWhole(strCut.substr(0, u), 23);
            // The dot is two bytes long and appears in neither half.
            strSecond = CutWhole(strCut.substr(u + 2), 22);
            return;
        }
    }
    strFirst = CutWhole(strCut, 22);
    strSecond.clear();
}

void DrawDollCard(int32_t nNumber, float fX, float fY, bool bSelected) {
    const bool bShiny = nNumber >= kShinyDollOffset;
    const int32_t nPlain = GetPlainDollNumber(nNumber);
    const int32_t nCount = GetDollCount(nNumber);
    const bool bSeen = IsDollSeenOrOwned(nNumber);
    const float fIconWidth = GetSquareIconWidth(54.0f);
    const float fIconX = (72.0f - fIconWidth) / 2.0f + fX;
    if (nCount > 0 || bSeen) {
        AddIcon(fIconX, fY + 6.0f, 54.0f, kFirstDollIcon + nPlain, nCount <= 0);
    } else {
        AddColourPanel(fIconX, fY + 6.0f, fIconWidth, 54.0f, 0xFF14110E);
        AddLabel(fX, fY + 24.0f, 72.0f, "?", kSecondaryText, 1, 4);
    }
    const uint32_t dwBorder = bSelected ? 0xFFB08A4A : bShiny ? 0xFF8A6A2A : 0xFF3A322A;
    AddBackFramedRect(fX, fY, 72.0f, 112.0f, bSelected ? 0xFF4A3B24 : 0xFF25201A, dwBorder);
    std::string strFirst;
    std::string strSecond;
    SplitDollCardName(bSeen ? GetDollName(nNumber) : std::string(GetListedText(4418)), strFirst, strSecond);
    const uint32_t dwName = bSeen ? GetDollTierColour(nNumber) : kSecondaryText;
    AddFittedLabel(fX - 2.0f, fY + 67.0f, 76.0f, strFirst, dwName, 1, 24);
    if (!strSecond.empty()) {
        AddFittedLabel(fX - 2.0f, fY + 82.0f, 76.0f, strSecond, dwName, 1, 24);
    }
    if (nCount > 0) {
        char sz[64];
        FormatListedText(sz, sizeof(sz), 4399, nCount);
        AddLabel(fX, fY + 97.0f, 72.0f, sz, 0xFFE0E0E0, 1, 16);
    }
    const MercenaryBlock* pBlock = GetMercenaryState();
    // The doll that is out is stored as its plain number plus one, leaving 0 for none. Number 44
    // means doll 43 or 143, and the shiny flag decides which card gets the mark.
    if (pBlock->m_byDollOut == nPlain + 1 && (pBlock->m_byDollOutShiny != 0) == bShiny) {
        AddLabel(fX + 3.0f, fY + 5.0f, 30.0f, GetListedText(4581), 0xFF8CD46A, 0, 8);
    }
    if (bShiny) {
        AddLabel(fX + 58.0f, fY + 5.0f, 10.0f, "*", 0xFFF0C878, 1, 2);
    }
    AddClickArea(fX, fY, 72.0f, 112.0f, 19, nNumber, 0);
}

int32_t CountDollInSynthesisSlots(int32_t nNumber) {
    return int32_t(
        std::count(std::begin(g_MercenarySynthesis.m_anSlots), std::end(g_MercenarySynthesis.m_anSlots), nNumber));
}

// Copies already in slots are taken off the owned count, so a doll with two copies is refused the
// third time. Shiny dolls are refused as well, and with all slots full nothing changes. The tier
// is not checked here; ValidateSynthesisSlots does that.
void AddSynthesisDoll(int32_t nNumber) {
    if (nNumber < 0 || nNumber >= kDollIndexCount || GetDollCount(nNumber) - CountDollInSynthesisSlots(nNumber) <= 0) {
        return;
    }
    for (int32_t& nSlot : g_MercenarySynthesis.m_anSlots) {
        if (nSlot == -1) {
            nSlot = nNumber;
            return;
        }
    }
}

// Until a state has been received there are no counts to judge by, so the slots are left alone.
void ValidateSynthesisSlots() {
    if (!g_MercenaryState.m_bReceived) {
        return;
    }
    int32_t anUses[kDollIndexCount] = {};
    for (int32_t& nSlot : g_MercenarySynthesis.m_anSlots) {
        if (nSlot == -1) {
            continue;
        }
        // The range test has to come first, since the slot's number then indexes anUses. Uses are
        // counted in slot order, so with two copies in slots {7, 7, 7, -1} the third is emptied
        // and the main doll stays.
        if (nSlot < 0 || nSlot >= kDollIndexCount || GetDollTier(nSlot) != g_MercenarySynthesis.m_nTier ||
            anUses[nSlot] + 1 > GetDollCount(nSlot)) {
            nSlot = -1;
            continue;
        }
        ++anUses[nSlot];
    }
}

// Takes materials from the main doll's tier, the largest surplus first. Say the main doll 0 has 3
// copies, doll 1 has 2, doll 2 has 1 and none is out: the first pass picks 0 and 1, the second
// picks 0 again as a last copy. The result is 3, or 0 if last copies are allowed. With result 3
// anOut is complete; with 2 it holds those found and -1 behind them.
int32_t PickSynthesisMaterials(int32_t nTier, int32_t nMain, bool bAllowLastCopy, int32_t (&anOut)[kSynthesisSlots]) {
    anOut[0] = nMain;
    anOut[1] = anOut[2] = anOut[3] = -1;
    if (nMain < 0 || nMain >= kDollIndexCount || GetDollTier(nMain) != nTier || GetDollCount(nMain) < 1) {
        return 1;
    }
    const MercenaryBlock* pBlock = GetMercenaryState();
    // The plain doll that is out, or -1. One copy of it is held back in both passes.
    const int32_t nReserved = pBlock->m_byDollOut != 0 && pBlock->m_byDollOutShiny == 0 ? pBlock->m_byDollOut - 1 : -1;
    const int32_t nFirst = (nTier - 1) * 10;
    int32_t anSpare[10];
    for (int i = 0; i < 10; ++i) {
        // The main doll gives up one copy before the materials are counted.
        anSpare[i] = GetDollCount(nFirst + i) - (nFirst + i == nMain ? 1 : 0);
    }
    int nChosen = 0;
    bool bTookLastCopy = false;
    for (int nPass = 1; nPass <= 2 && nChosen < 3; ++nPass) {
        while (nChosen < 3) {
            int nBest = -1;
            int32_t nBestFree = 0;
            for (int i = 0; i < 10; ++i) {
                // The condition covers both comparisons: the first pass keeps one copy of every
                // doll, the second only of the doll that is out.
                const int32_t nKeep = nPass == 1 || nFirst + i == nReserved ? 1 : 0;
                const int32_t nFree = anSpare[i] - nKeep;
                // The strict comparison gives a tie to the lower number, so equal counts lead to
                // the same picks each time.
                if (nFree >= 1 && nFree > nBestFree) {
                    nBest = i;
                    nBestFree = nFree;
                }
            }
            if (nBest < 0) {
                break;
            }
            --anSpare[nBest];
            anOut[++nChosen] = nFirst + nBest;
            // The first pass ends only when no doll has a copy beyond the kept one, so a pick in
            // the second uses up that doll's last.
            bTookLastCopy = bTookLastCopy || nPass == 2;
        }
    }
    if (nChosen < 3) {
        return 2;
    }
    return bTookLastCopy && !bAllowLastCopy ? 3 : 0;
}

void DrawSynthesisSlot(float fX, float fY, float fWidth, float fHeight, float fIconHeight, int32_t nSlot) {
    if (nSlot < 0 || nSlot >= kSynthesisSlots) {
        return;
    }
    AddFramedRect(fX, fY, fWidth, fHeight, 0xFF1A1612, nSlot == 0 ? 0xFFF0C878 : 0xFF3A322A);
    const int32_t nNumber = g_MercenarySynthesis.m_anSlots[nSlot];
    if (nNumber < 0) {
        // An empty slot returns before the click area is added, so only filled slots can be
        // clicked.
        AddLabel(fX, fY + fHeight / 2.0f - 7.0f, fWidth, GetListedText(4624), kSecondaryText, 1, 16);
        return;
    }
    const float fIconWidth = GetSquareIconWidth(fIconHeight);
    AddIcon(fX + (fWidth - fIconWidth) / 2.0f, fY + 4.0f, fIconHeight, kFirstDollIcon + GetPlainDollNumber(nNumber),
            false);
    AddFittedLabel(fX - 4.0f, fY + fIconHeight + 7.0f, fWidth + 8.0f, CutWhole(GetDollName(nNumber), 23),
                   GetDollTierColour(nNumber), 1, 24);
    AddLabel(fX + fWidth - 11.0f, fY + 1.0f, 10.0f, "x", 0xFFFF8A7A, 1, 2);
    AddClickArea(fX, fY, fWidth, fHeight, 16, nSlot, 0);
}
