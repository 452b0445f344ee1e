// Mercenary names, hire and out tests, level rules, doll line counts, and the rename and tactic rows.
#include "mercenaries/mercenary_names.h"

#include <algorithm>
#include <cstdint>

#include "core/object_manager.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"

// Links drawing and hovering: DrawMercenaryTacticRow stores the boxes and sets m_bDrawn,
// FindHoveredTactic tests a point against them, and m_nHovered comes back into the next draw to
// choose the description.
MercenaryTacticHover g_MercenaryTacticHover;

namespace {

constexpr uint32_t kSecondaryText = 0xFFA89F92;
constexpr uint32_t kWarning = 0xFFFF8A7A;

// The custom name of m: at most 12 bytes of whole characters, stopped at its NUL inside the 13 bytes.
std::string CustomName(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return {};
    }
    const char* p = GetMercenaryState()->m_aszNames[nMercenary];
    constexpr int kMaxBytes = kMercenaryCustomNameBytes - 1;
    int n = 0;
    while (n < kMaxBytes && p[n] != '\0') {
        // A byte above 0x80 starts a two-byte character if a second byte follows. The cast is
        // needed because char may be signed, and the index test keeps the look at the next byte
        // inside the field.
        const bool bDouble = uint8_t(p[n]) > 0x80 && n + 1 < kMercenaryCustomNameBytes && p[n + 1] != '\0';
        const int nStep = bDouble ? 2 : 1;
        // A two-byte character that would cross the limit is dropped whole. After 11 single bytes
        // it would end at 13, past 12, so the name stays 11 bytes long.
        if (n + nStep > kMaxBytes) {
            break;
        }
        n += nStep;
    }
    return std::string(p, size_t(n));
}

// The default texts of the mercenaries lie in a row, so mercenary 2 with first id 4260 falls back
// to text 4262. A number out of range gives an empty string, as CustomName does for it too.
std::string NameOr(int32_t nMercenary, int32_t nFirstDefault) {
    std::string str = CustomName(nMercenary);
    if (!str.empty()) {
        return str;
    }
    return nMercenary >= 0 && nMercenary < kMercenaryCount ? GetListedText(nFirstDefault + nMercenary) : "";
}

// Points into the shared state rather than at a copy. It is null outside the valid numbers, which
// callers must test.
const MercenaryEntry* Entry(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return nullptr;
    }
    return &GetMercenaryState()->m_aEntries[nMercenary];
}

std::string ListedFormatted(int32_t nId, int32_t nFirst, int32_t nSecond) {
    char sz[256];
    // The buffer's size is passed along, and the return value copies the text out before the
    // buffer goes out of scope.
    FormatListedText(sz, sizeof(sz), nId, nFirst, nSecond);
    return sz;
}

} // namespace

std::string GetMercenaryDisplayName(int32_t nMercenary) {
    return NameOr(nMercenary, 4260);
}

std::string GetMercenaryShortName(int32_t nMercenary) {
    return NameOr(nMercenary, 4536);
}

bool IsMercenaryHired(int32_t nMercenary) {
    const MercenaryEntry* p = Entry(nMercenary);
    return p != nullptr && p->m_byContract != 0 && p->m_wLevel != 0;
}

bool IsMercenaryOut(int32_t nMercenary) {
    // Out means holding a deploy slot; hire state and level are not looked at here.
    return FindMercenaryDeploySlot(nMercenary) >= 0;
}

int32_t GetMercenaryLevelCap() {
    const MercenarySettings& r = g_MercenarySettings;
    if (r.m_bReceived && (r.m_nOptionBits & kMercenaryOptionServerLevelCap) != 0 && r.m_nServerLevelCap > 0) {
        return r.m_nServerLevelCap;
    }
    const int32_t nOwnLevel = g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_nLevel + 1 : 1;
    // A stored level of 29 counts as 30 and allows 25. Low levels, and a missing object manager,
    // would fall below 1 and are raised to it.
    return std::clamp(nOwnLevel - 5, 1, 100);
}

int64_t GetMercenaryExpNeeded(int32_t nMercenary, int32_t nLevel) {
    // A level of at least 1 keeps nSteps at 2 or more, so the division in the overflow test never
    // has a zero divisor.
    const int64_t nL = std::max(nLevel, 1);
    if (nMercenary >= 0 && nMercenary < kMercenaryCount && g_MercenarySettings.m_bReceived &&
        g_MercenarySettings.m_anExpFactor[nMercenary] > 0) {
        // A level and a factor from the server can pass 64 bits together; past the cap the cap holds.
        constexpr int64_t kCap = 2000000000;
        const int64_t nFactorLevel = int64_t(g_MercenarySettings.m_anExpFactor[nMercenary]) * nL;
        const int64_t nSteps = 3 * nL - 1;
        // Tested by division, because the product itself could already overflow.
        if (nFactorLevel > INT64_MAX / nSteps) {
            return kCap;
        }
        // Factor 1000 at level 10 gives 10000 * 29 / 1000 = 290. Factor 1 at level 1 would round
        // down to 0 and is raised to 1.
        return std::clamp<int64_t>(nFactorLevel * nSteps / 1000, 1, kCap);
    }
    return nL * 2000;
}

int32_t CountDollLine(int32_t nLine) {
    if (nLine < 0 || nLine >= kDollLineCount) {
        return 0;
    }
    int32_t nCount = 0;
    for (int t = 0; t < 5; ++t) {
        nCount += GetMercenaryState()->m_awDollCounts[nLine + 10 * t];
    }
    return nCount;
}

int32_t GetRenameSecondsLeft() {
    const uint32_t dwElapsed = (GetGameClockMs() - g_MercenarySettings.m_dwReceiptMs) / 1000u;
    // Zero or less means that renaming is open again. The subtraction is done in signed 64 bits so
    // that it can go below zero: a cooldown of 60 with 90 seconds elapsed gives -30.
    return int32_t(int64_t(g_MercenarySettings.m_nRenameCooldownSeconds) - int64_t(dwElapsed));
}

int32_t FindHoveredTactic(float fX, float fY) {
    if (!g_MercenaryTacticHover.m_bDrawn) {
        return -1;
    }
    for (int i = 0; i < 3; ++i) {
        const MercenaryTacticHover::Rect& r = g_MercenaryTacticHover.m_aRects[i];
        // The right and bottom edges are outside the box, and a point in the gap between two boxes
        // matches none.
        if (fX >= r.m_fX && fX < r.m_fX + r.m_fWidth && fY >= r.m_fY && fY < r.m_fY + r.m_fHeight) {
            return i;
        }
    }
    return -1;
}

void DrawMercenaryRenameRow(float fX, float fWidth, int32_t nMercenary, bool bHired) {
    if (!g_MercenarySettings.m_bReceived || (g_MercenarySettings.m_nOptionBits & kMercenaryOptionRenaming) == 0) {
        return;
    }
    const int32_t nLeft = GetRenameSecondsLeft();
    const int32_t nPrice = g_MercenarySettings.m_nRenamePrice;
    if (nLeft > 0) {
        // The time left is split into hours and minutes: 7384 seconds give 2 and 123 % 60 = 3. The
        // price takes this place once the wait is over.
        AddLabel(fX + fWidth - 284.0f, 71.0f, 136.0f, ListedFormatted(4688, nLeft / 3600, nLeft / 60 % 60), kWarning, 2,
                 40);
    } else {
        AddLabel(fX + fWidth - 284.0f, 71.0f, 136.0f, ListedFormatted(4687, nPrice, 0), kSecondaryText, 2, 40);
    }
    const bool bRename = bHired && nLeft <= 0 && GetMercenaryState()->m_nCoins >= nPrice;
    AddActionButton(fX + fWidth - 144.0f, 66.0f, 70.0f, 22.0f, GetListedText(4684), 42, nMercenary, 0, bRename, false);
    // Going back to the default name needs only a hired mercenary with a custom name; neither the
    // cooldown nor the coins count here.
    const bool bDefault = bHired && !CustomName(nMercenary).empty();
    AddActionButton(fX + fWidth - 70.0f, 66.0f, 70.0f, 22.0f, GetListedText(4685), 43, nMercenary, 0, bDefault, false);
}

void DrawMercenaryTacticRow(float fX, float fY, float fWidth, int32_t nMercenary, bool bHired) {
    if (!g_MercenarySettings.m_bReceived || (g_MercenarySettings.m_nOptionBits & kMercenaryOptionTactic) == 0) {
        return;
    }
    const MercenaryEntry* pEntry = Entry(nMercenary);
    // The two low bits can hold 3, which is no option of this row, so it is shown as option 2.
    const int32_t nTactic = pEntry != nullptr ? std::min(pEntry->m_byTactic & 3, 2) : 0;
    AddLabel(fX, fY + 9.0f, 60.0f, GetListedText(4707), kSecondaryText, 0, 10);
    for (int i = 0; i < 3; ++i) {
        const float fBox = fX + 62.0f + 130.0f * float(i);
        const bool bSelected = nTactic == i;
        const float fIcon = GetSquareIconWidth(26.0f);
        AddIcon(fBox + 5.0f, fY + 3.0f, 26.0f, 3123 + i, !bHired);
        const uint32_t dwName = !bHired ? kSecondaryText : bSelected ? 0xFFF0C878 : 0xFFF2EEE6;
        AddLabel(fBox + 7.0f + fIcon, fY + 8.0f, 126.0f - fIcon - 12.0f, GetListedText(4708 + i), dwName, 0, 12);
        if (bSelected) {
            AddLabel(fBox + 82.0f, fY + 9.0f, 40.0f, GetListedText(4787), 0xFF9CD8FF, 2, 10);
        }
        AddBackFramedRect(fBox, fY, 126.0f, 32.0f, bSelected ? 0xFF4A3B24 : 0xFF25201A,
                          bSelected ? 0xFFB08A4A : 0xFF3A322A);
        // Only a hired mercenary gets click areas. The hover boxes are stored either way, so the
        // descriptions can still be read for one not hired.
        if (bHired) {
            AddClickArea(fBox, fY, 126.0f, 32.0f, 46, nMercenary, i);
        }
        g_MercenaryTacticHover.m_aRects[i] = {fBox, fY, 126.0f, 32.0f, 0};
    }
    // Set only after all three boxes are filled, so that FindHoveredTactic does not test half a
    // row.
    g_MercenaryTacticHover.m_bDrawn = true;
    const int32_t nHovered = g_MercenaryTacticHover.m_nHovered;
    // A hovered option is described with its name; otherwise the text of the current tactic is
    // shown.
    if (nHovered >= 0 && nHovered <= 2) {
        char sz[256];
        FormatListedText(sz, sizeof(sz), 4786, GetListedText(4708 + nHovered), GetListedText(4711 + nHovered));
        AddWrappedText(fX, fY + 36.0f, fWidth, sz, 0xFFE0E0E0, 60, 2, 15.0f);
    } else {
        AddWrappedText(fX, fY + 36.0f, fWidth, GetListedText(4711 + nTactic), 0xFFBFB5A5, 60, 2, 15.0f);
    }
}
