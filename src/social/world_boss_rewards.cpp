// The world boss reward list: rank groups that share their rewards, the Rewards tab, the row tooltip and
// the one-line summary of a reward cell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "casino/casino_format.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "render/ui_font.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/text_font.h"
#include "social/world_boss.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

// Keeps the last reward message and turns it into rank groups, text lines and controls.
// OnReceiveWorldBossRewards copies and checks the message, then BuildWorldBossRewardGroups splits
// the ranks into groups holding entry indexes into that copy, so the groups must be rebuilt
// whenever the message changes. BuildRewardTextLines makes the texts of a group, which the Rewards
// tab, the row tooltip and the ranking's reward cells each lay out in their own way. Widths go
// through the replaceable measurer, and labels come from a fixed pool handed out anew at each
// layout.
WorldBossRewardList g_WorldBossRewardList;

namespace {

constexpr uint32_t kGold = 0xFFF0C878, kGrey = 0xFFA89F92, kSure = 0xFF8CD46A, kChance = 0xFF9CC0FF, kOwn = 0xFF5CE1FF,
                   kOwnGroup = 0xFF3A2F20, kGroup = 0xFF25201A;
// The order of the pieces is fixed by the code: 0 to 2 belong to kinds 1 to 3, 3 to an item with
// its count, 4 to a kind 5 entry without a description.
constexpr const char* kRewardPieces = "Gold %s|Cash %s|Honor %s|%s x%d|Random item";
// Pieces 0 to 2 follow the three sums, and piece 3 takes the number of rewards that have no short
// form.
constexpr const char* kCompactPieces = "G %s|C %s|H %s|+%d";
constexpr const char* kCompactUnit = "%sM|1000000";

WorldBossMeasureFn g_pfnMeasure = &MeasureTextWidth;

// Entries lie one after another behind a 32-byte head: the amount of entry 2 is at 32 + 48 * 2 +
// 16 = 144. The index is not checked here and must be 0 to 47, as 48 entries fill the 2336 bytes
// exactly.
int32_t EntryField(int32_t nEntry, size_t uField) {
    return int32_t(
        GetMsgU32(g_WorldBossRewardList.message, wbreward::kEntries + wbreward::kEntrySize * size_t(nEntry) + uField));
}

int32_t EntryCount() {
    return int32_t(GetMsgU32(g_WorldBossRewardList.message, wbreward::kCount));
}

// Piece n of a text set, formatted with the default's piece as the reference.
template <typename... Args>
std::string FormatPiece(int nId, const char* szDefaults, int32_t nPiece, size_t uPieceMax, Args... args) {
    // uPieceMax caps the bytes taken from the table's text, with one more for the terminator: 63
    // gives a buffer limit of 64. The arguments must suit the placeholders of the default's piece
    // in type and order.
    char szCandidate[128], szDefault[128], szOut[256];
    GetTextPiece(GetStringById(nId, szDefaults), nPiece, szCandidate, std::min(sizeof(szCandidate), uPieceMax + 1));
    GetTextPiece(szDefaults, nPiece, szDefault, sizeof(szDefault));
    FormatDataText(szOut, sizeof(szOut), szCandidate, szDefault, args...);
    return szOut;
}

std::string Grouped(int64_t n) {
    char sz[64];
    FormatGroupedNumber(sz, sizeof(sz), n);
    return sz;
}

std::string ItemName(int32_t nCode) {
    char sz[65];
    CopyFixedText(sz, sizeof(sz), GetItemDef(nCode).m_szName, 64);
    return sz;
}

std::string CountedItem(int32_t nCode, int32_t nCount) {
    // A count below 2, also 0 or a negative one, gives the bare name, so a single item reads
    // without "x1".
    if (nCount < 2) {
        return ItemName(nCode);
    }
    return FormatPiece(3246, kRewardPieces, 3, 63, ItemName(nCode).c_str(), nCount);
}

bool HasItemCode(int32_t nCode) {
    return nCode >= 1 && nCode <= 9999;
}

} // namespace

WorldBossMeasureFn SetWorldBossMeasurer(WorldBossMeasureFn pfn) {
    // The old measurer is returned so that a caller can put it back afterwards; null selects
    // MeasureTextWidth.
    WorldBossMeasureFn pOld = g_pfnMeasure;
    g_pfnMeasure = pfn != nullptr ? pfn : &MeasureTextWidth;
    return pOld;
}

// Cuts the ranks at each place where an entry starts or ends and lists the entries that cover each
// stretch. Entry 0 for ranks 1 to 3 and entry 1 for 2 to 10 give the bounds 1, 2, 4, 11, and so
// the groups 1 with entry 0, 2 to 3 with both, and 4 to 10 with entry 1. The count must be in
// range before the call. Pointers to groups handed out earlier end here.
void BuildWorldBossRewardGroups() {
    std::vector<WorldBossRewardGroup>& v = g_WorldBossRewardList.groups;
    v.clear();
    const int32_t nCount = EntryCount();
    std::vector<int64_t> vBounds;
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t a = EntryField(i, wbreward::kFirst), b = EntryField(i, wbreward::kLast);
        if (a > 0 && b >= a) {
            vBounds.push_back(a);
            // The bound is the first rank after the entry; 64 bits are needed because a last rank
            // of INT32_MAX would overflow on adding 1.
            vBounds.push_back(int64_t(b) + 1);
        }
    }
    std::sort(vBounds.begin(), vBounds.end());
    vBounds.erase(std::unique(vBounds.begin(), vBounds.end()), vBounds.end());
    for (size_t k = 0; k + 1 < vBounds.size(); ++k) {
        const int64_t b = vBounds[k], c = vBounds[k + 1];
        std::vector<int32_t> vEntries;
        for (int32_t i = 0; i < nCount; ++i) {
            const int32_t a = EntryField(i, wbreward::kFirst), l = EntryField(i, wbreward::kLast);
            // No entry begins or ends inside a stretch, so one that reaches from its first rank b
            // to its last rank c - 1 covers it whole.
            if (a > 0 && a <= b && int64_t(l) >= c - 1) {
                vEntries.push_back(i);
            }
        }
        // A gap between entries makes no group, so FindRewardGroupForRank returns null for its
        // ranks.
        if (vEntries.empty()) {
            continue;
        }
        if (!v.empty() && v.back().entries == vEntries && int64_t(v.back().last) + 1 == b) {
            v.back().last = int32_t(c - 1);
        } else {
            v.push_back(WorldBossRewardGroup{int32_t(b), int32_t(c - 1), std::move(vEntries)});
        }
    }
    // Entries with a negative first rank are for the last hit and share one group with first -1.
    // It has to be added after the rank groups, since GetLastHitRewardGroup looks only at the end
    // of the list.
    WorldBossRewardGroup last{-1, -1, {}};
    for (int32_t i = 0; i < nCount; ++i) {
        if (EntryField(i, wbreward::kFirst) < 0) {
            last.entries.push_back(i);
        }
    }
    if (!last.entries.empty()) {
        v.push_back(std::move(last));
    }
}

const WorldBossRewardGroup* FindRewardGroupForRank(int32_t nRank) {
    for (const WorldBossRewardGroup& g : g_WorldBossRewardList.groups) {
        // The test for first above 0 passes over the last-hit group; it also means that a rank of
        // 0 or less finds nothing.
        if (g.first > 0 && g.first <= nRank && nRank <= g.last) {
            return &g;
        }
    }
    return nullptr;
}

const WorldBossRewardGroup* GetLastHitRewardGroup() {
    const std::vector<WorldBossRewardGroup>& v = g_WorldBossRewardList.groups;
    return !v.empty() && v.back().first < 0 ? &v.back() : nullptr;
}

bool IsLastHitPlayer(const char* szName) {
    const char* szLast = reinterpret_cast<const char*>(g_WorldBossRewardList.message + wbreward::kLastHitName);
    // Two empty names must not count as equal, or a message without a last hitter would reward a
    // nameless row. The comparison covers the field's 16 bytes, the last of which is set to 0 on
    // receipt.
    return szName != nullptr && szName[0] != '\0' && szLast[0] != '\0' && std::strncmp(szName, szLast, 16) == 0;
}

void GetRewardGroupLabel(const WorldBossRewardGroup& g, char* szOut, size_t uOutSize) {
    // The last-hit test has to come first: that group has first and last both -1 and would
    // otherwise be labelled as rank -1. Ranks 1 to 1 give "Rank 1", 4 to 10 give "Rank 4 - 10",
    // and 11 to 99999 give "Rank 11 and below" with the default texts.
    if (g.first < 0) {
        FormatDataText(szOut, uOutSize, GetStringById(3244, "Last hit"), "Last hit");
    } else if (g.first == g.last) {
        FormatDataText(szOut, uOutSize, GetStringById(3241, "Rank %d"), "Rank %d", g.first);
    } else if (g.last >= 99999) {
        FormatDataText(szOut, uOutSize, GetStringById(3243, "Rank %d and below"), "Rank %d and below", g.first);
    } else {
        FormatDataText(szOut, uOutSize, GetStringById(3242, "Rank %d - %d"), "Rank %d - %d", g.first, g.last);
    }
}

std::string FormatChancePercent(int32_t nChance) {
    // The sign is written once, before the whole part: a chance between -1 and -9 has a whole part of 0.
    char sz[32];
    // The chance is in tenths of a percent: 125 gives 12.5%, 1000 gives 100% and -5 gives -0.5%.
    // Negating in 64 bits also holds for INT32_MIN.
    const int64_t nMagnitude = nChance < 0 ? -int64_t(nChance) : int64_t(nChance);
    const char* szSign = nChance < 0 ? "-" : "";
    if (nMagnitude % 10 != 0) {
        std::snprintf(sz, sizeof(sz), "%s%lld.%d%%", szSign, static_cast<long long>(nMagnitude / 10),
                      int(nMagnitude % 10));
    } else {
        std::snprintf(sz, sizeof(sz), "%s%lld%%", szSign, static_cast<long long>(nMagnitude / 10));
    }
    return sz;
}

// Turns entries into texts, split into sure and by chance. Sure amounts of kinds 1 to 3 are summed
// and sure kind 4 items with the same code are added up, so 500 and 700 of kind 1 read as one line
// for 1200. The sure lines come as sums, then items in order of first appearance, then the rest.
// The sums are also returned as numbers for BuildCompactRewardLine.
RewardTextLines BuildRewardTextLines(const std::vector<int32_t>& vEntries) {
    RewardTextLines out;
    std::vector<std::pair<int32_t, int64_t>> vItems;
    std::vector<std::string> vSure;
    for (int32_t i : vEntries) {
        if (i < 0 || i >= kWorldBossRewardEntries) {
            continue;
        }
        const int32_t nKind = EntryField(i, wbreward::kKind), nCode = EntryField(i, wbreward::kItem);
        const int32_t nAmount = EntryField(i, wbreward::kAmount), nChance = EntryField(i, wbreward::kChance);
        // 1000 tenths of a percent is 100%, so from there on the reward is sure and its chance is
        // not written.
        const bool bSure = nChance >= 1000;
        if (bSure && nKind >= 1 && nKind <= 3) {
            out.sums[nKind - 1] += int64_t(nAmount);
            continue;
        }
        if (bSure && nKind == 4) {
            auto it = std::find_if(vItems.begin(), vItems.end(), [&](const auto& p) { return p.first == nCode; });
            if (it != vItems.end()) {
                it->second += nAmount;
            } else {
                vItems.emplace_back(nCode, nAmount);
            }
            continue;
        }
        // Reached by entries below 100% and by sure ones of other kinds. Those with a chance are
        // not added together, because each line carries its own percentage.
        std::string strText;
        if (nKind >= 1 && nKind <= 3) {
            strText = FormatPiece(3246, kRewardPieces, nKind - 1, 63, Grouped(nAmount).c_str());
        } else if (nKind == 5) {
            char szDescription[32];
            CopyFixedText(szDescription, sizeof(szDescription),
                          reinterpret_cast<const char*>(g_WorldBossRewardList.message + wbreward::kEntries +
                                                        wbreward::kEntrySize * size_t(i) + wbreward::kDescription),
                          24);
            // The entry's own text of up to 24 bytes wins; the general wording stands in when it
            // is empty.
            strText = szDescription[0] != '\0' ? szDescription : FormatPiece(3246, kRewardPieces, 4, 63);
        } else if (HasItemCode(nCode)) {
            strText = CountedItem(nCode, nAmount);
        }
        // An item code outside 1 to 9999 leaves the text empty, and the entry is left out instead
        // of showing a bare percentage.
        if (strText.empty()) {
            continue;
        }
        if (bSure) {
            vSure.push_back(strText);
        } else {
            out.chance.push_back(strText + " " + FormatChancePercent(nChance));
        }
    }
    for (int32_t c = 0; c < 3; ++c) {
        if (out.sums[c] > 0) {
            out.sure.push_back(FormatPiece(3246, kRewardPieces, c, 63, Grouped(out.sums[c]).c_str()));
        }
    }
    for (const auto& [nCode, nCount] : vItems) {
        if (HasItemCode(nCode)) {
            // The 64-bit total is held to the int32_t range, because the item text takes its count
            // as %d.
            const int32_t n = nCount > INT32_MAX ? INT32_MAX : nCount < INT32_MIN ? INT32_MIN : int32_t(nCount);
            out.sure.push_back(CountedItem(nCode, n));
        }
    }
    out.sure.insert(out.sure.end(), vSure.begin(), vSure.end());
    return out;
}

float MeasureWorldBossText(const char* szText, int32_t nFace, int32_t nHeight) {
    return g_pfnMeasure(szText, nFace, nHeight);
}

float MeasureRewardText(const char* szText) {
    // Takes off the same 18 as the banner code does, so a caller can compare the result directly
    // with the room it has.
    return g_pfnMeasure(szText, 0, g_nUIFontHeight) - 18;
}

// Fills lines from left to right, joining texts with two spaces while the joined line has at most
// 80 bytes and fits fMaxWidth. A text is not split: one that is too wide by itself still gets a
// line of its own.
std::vector<std::string> WrapRewardLines(const std::vector<std::string>& vTexts, float fMaxWidth) {
    std::vector<std::string> vOut;
    std::string strLine;
    for (const std::string& s : vTexts) {
        if (strLine.empty()) {
            strLine = s;
            continue;
        }
        const std::string strCandidate = strLine + "  " + s;
        if (strCandidate.size() <= 80 && MeasureRewardText(strCandidate.c_str()) <= fMaxWidth) {
            strLine = strCandidate;
        } else {
            vOut.push_back(strLine);
            strLine = s;
        }
    }
    if (!strLine.empty()) {
        vOut.push_back(strLine);
    }
    return vOut;
}

void PlaceRewardLabel(float fX, float fY, const char* szText, uint32_t dwColour) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (st.labelCount >= kWorldBossRewardLabels) {
        return;
    }
    // The slot is counted even when its control is missing, so labelCount follows the calls and
    // not the controls. Positions are given in design units and scaled below.
    SText* p = st.labels[st.labelCount++];
    if (p == nullptr) {
        return;
    }
    p->SetPosition(ScaleDesignX(fX), ScaleDesignY(fY));
    SetWorldBossText(p, szText, dwColour);
    p->SetVisible(1);
}

// Lays out the whole tab again from the kept messages. With bShow false no label or panel is
// taken, so the two loops at the end hide them all; with true they hide what this layout did not
// use.
void LayoutWorldBossRewardsTab(bool bShow) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    st.labelCount = 0;
    ShowWorldBossControl(st.yourRankTag, false);
    int32_t g = 0;
    if (bShow) {
        ShowWorldBossControl(st.noBossText, false);
        const int32_t nOwnRank = WorldBossField(wbrank::kOwnRank);
        // The player's own group is marked only with a received ranking, a state other than 0, a
        // rank above 0 and a non-empty reward text. The last-hit group needs all of this too,
        // besides the matching name.
        const bool bHighlight = g_WorldBossStatus.received && WorldBossField(wbrank::kState) != 0 && nOwnRank > 0 &&
                                g_WorldBossStatus.message[wbrank::kOwnReward] != 0;
        float y = 74;
        const float fStep = GetWorldBossRowHeight() - 4;
        const float fWrap = ScaleDesignX(364);
        const WorldBossRewardList& rList = g_WorldBossRewardList;
        if (!rList.received || rList.groups.empty()) {
            PlaceRewardLabel(14, 80, GetStringById(3251, "No reward list from the server."), kGrey);
        }
        const char* szOwnName = g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_szName : "";
        for (size_t k = 0; rList.received && k < rList.groups.size() && g < kWorldBossRewardGroupPanels; ++k) {
            const WorldBossRewardGroup& rGroup = rList.groups[k];
            const RewardTextLines lines = BuildRewardTextLines(rGroup.entries);
            const std::vector<std::string> vSure = WrapRewardLines(lines.sure, fWrap);
            const std::vector<std::string> vChance = WrapRewardLines(lines.chance, fWrap);
            const bool bMine = rGroup.first < 0 ? bHighlight && IsLastHitPlayer(szOwnName)
                                                : bHighlight && rGroup.first <= nOwnRank && nOwnRank <= rGroup.last;
            const int32_t nWrapped = int32_t(vSure.size() + vChance.size());
            // The own group gets at least two rows, since the "Your rank" tag stands in the second
            // row under the group's label.
            const int32_t nRows = std::max(nWrapped, bMine ? 2 : 1);
            const float h = float(nRows) * fStep + 8;
            // A group is drawn whole or not at all: it needs room above 566 and one label per
            // wrapped line plus one for its heading. The first that does not fit ends the list, so
            // no later, smaller group appears out of order.
            if (y + h > 566 || st.labelCount + nWrapped + 1 > kWorldBossRewardLabels) {
                break;
            }
            if (SPanel* p = st.groupBackgrounds[g]) {
                p->m_Sprite.m_dwColor = bMine ? kOwnGroup : kGroup;
                p->SetPosition(ScaleDesignX(14), ScaleDesignY(y));
                p->SetSize(ScaleDesignX(492), ScaleDesignY(h));
                p->SetVisible(1);
            }
            ++g;
            char szLabel[64];
            GetRewardGroupLabel(rGroup, szLabel, sizeof(szLabel));
            PlaceRewardLabel(22, y + 4, szLabel, kGold);
            if (bMine && st.yourRankTag != nullptr) {
                st.yourRankTag->SetPosition(ScaleDesignX(22), ScaleDesignY(y + 4 + fStep));
                SetWorldBossText(st.yourRankTag, GetStringById(3249, "Your rank"), kOwn);
                st.yourRankTag->SetVisible(1);
            }
            float fLineY = y + 4;
            for (const std::string& s : vSure) {
                PlaceRewardLabel(122, fLineY, s.c_str(), kSure);
                fLineY += fStep;
            }
            for (const std::string& s : vChance) {
                PlaceRewardLabel(122, fLineY, s.c_str(), kChance);
                fLineY += fStep;
            }
            y += h + 4;
        }
    }
    for (int32_t i = st.labelCount; i < kWorldBossRewardLabels; ++i) {
        ShowWorldBossControl(st.labels[i], false);
    }
    for (int32_t i = g; i < kWorldBossRewardGroupPanels; ++i) {
        ShowWorldBossControl(st.groupBackgrounds[i], false);
    }
}

// Shortens only exact multiples of the unit, so nothing is rounded: with the default set 3000000
// becomes 3M, while 2500000 is written in full.
std::string FormatCompactAmount(int64_t nAmount) {
    char szUnit[16], szPattern[32], szDefaultPattern[32];
    const char* szSet = GetStringById(3248, kCompactUnit);
    GetTextPiece(szSet, 1, szUnit, sizeof(szUnit));
    GetTextPiece(szSet, 0, szPattern, sizeof(szPattern));
    GetTextPiece(kCompactUnit, 0, szDefaultPattern, sizeof(szDefaultPattern));
    const int64_t nUnit = std::strtoll(szUnit, nullptr, 10);
    // A unit that is not a number reads as 0, and testing for more than 1 first keeps it out of
    // the remainder. A pattern without %s would lose the amount, so the full number is used then.
    if (nUnit > 1 && nAmount >= nUnit && nAmount % nUnit == 0 && std::strstr(szPattern, "%s") != nullptr) {
        char szOut[128];
        FormatDataText(szOut, sizeof(szOut), szPattern, szDefaultPattern, Grouped(nAmount / nUnit).c_str());
        return szOut;
    }
    return Grouped(nAmount);
}

// Joins the rewards of the rank with those of the last hit before the texts are made, so equal
// kinds from both are added up. An empty result tells GetRewardCellText to fall back to the
// server's text.
std::string BuildCompactRewardLine(int32_t nRank, bool bLastHitter, float fMaxWidth) {
    std::vector<int32_t> vEntries;
    if (const WorldBossRewardGroup* g = FindRewardGroupForRank(nRank)) {
        vEntries = g->entries;
    }
    if (bLastHitter) {
        if (const WorldBossRewardGroup* g = GetLastHitRewardGroup()) {
            vEntries.insert(vEntries.end(), g->entries.begin(), g->entries.end());
        }
    }
    if (vEntries.empty()) {
        return "";
    }
    const RewardTextLines lines = BuildRewardTextLines(vEntries);
    std::vector<std::string> vParts;
    for (int32_t c = 0; c < 3; ++c) {
        if (lines.sums[c] > 0) {
            vParts.push_back(FormatPiece(3247, kCompactPieces, c, 31, FormatCompactAmount(lines.sums[c]).c_str()));
        }
    }
    // The sums above 0 are also lines of sure, so they are taken off again. Two sums, one item and
    // two chances give 3 - 2 + 2 = 3, shown as +3.
    const int32_t nRest = int32_t(lines.sure.size()) - int32_t(vParts.size()) + int32_t(lines.chance.size());
    const std::string strSuffix = nRest > 0 ? FormatPiece(3247, kCompactPieces, 3, 31, nRest) : "";
    // Tries all sums first and drops them from the right until the line fits. The suffix stays in
    // each attempt, and with no sums left it is returned without a width test.
    for (int32_t k = int32_t(vParts.size()); k >= 0; --k) {
        std::string strLine;
        for (int32_t i = 0; i < k; ++i) {
            strLine += (i > 0 ? "  " : "") + vParts[size_t(i)];
        }
        if (!strSuffix.empty()) {
            strLine += (k > 0 ? "  " : "") + strSuffix;
        }
        if (k == 0 || MeasureRewardText(strLine.c_str()) <= fMaxWidth) {
            return strLine;
        }
    }
    return "";
}

std::string GetRewardCellText(int32_t nRank, const char* szName, const char* pReward32, float fMaxWidth) {
    // The ranking row decides whether there is a reward: an empty text there gives an empty cell
    // even if the list has a group for the rank.
    if (pReward32 == nullptr || pReward32[0] == '\0' || nRank <= 0) {
        return "";
    }
    if (g_WorldBossRewardList.received && !g_WorldBossRewardList.groups.empty()) {
        std::string s = BuildCompactRewardLine(nRank, IsLastHitPlayer(szName), fMaxWidth);
        if (!s.empty()) {
            return s;
        }
    }
    // Without a usable list the text of the ranking message is shown, shortened by whole
    // characters until it fits.
    char sz[40];
    CopyFixedText(sz, sizeof(sz), pReward32, 32);
    std::string s = sz;
    while (!s.empty() && MeasureRewardText(s.c_str()) > fMaxWidth) {
        // The last character: two bytes when it is a lead byte with its second byte.
        size_t uLast = 0;
        // The walk has to start at the front, because a second byte can also be 0x81 or more and
        // cannot be told from a lead byte when seen from the end. For the bytes 41 B0 A1 it stops
        // with uLast 1, and both bytes of the last character go.
        for (size_t i = 0; i < s.size();) {
            uLast = i;
            i += uint8_t(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
        }
        s.erase(uLast);
    }
    return s;
}

namespace {

void AppendRewardTooltipLines(const std::vector<int32_t>& vEntries, float fWrap, const char* szSure,
                              const char* szChance, std::vector<std::pair<std::string, uint32_t>>& vLines) {
    const RewardTextLines lines = BuildRewardTextLines(vEntries);
    const std::vector<std::string> vSure = WrapRewardLines(lines.sure, fWrap);
    const std::vector<std::string> vChance = WrapRewardLines(lines.chance, fWrap);
    // A heading is added only if lines follow it, so a group with nothing but sure rewards shows
    // no chance heading.
    if (!vSure.empty()) {
        vLines.emplace_back(szSure, kGrey);
        for (const std::string& s : vSure) {
            vLines.emplace_back(s, kSure);
        }
    }
    if (!vChance.empty()) {
        vLines.emplace_back(szChance, kGrey);
        for (const std::string& s : vChance) {
            vLines.emplace_back(s, kChance);
        }
    }
}

} // namespace

// Collects coloured lines for the row and places the tooltip beside the mouse. A row of -1 or
// outside the ranking yields no lines, and that is how the tooltip gets hidden.
void ShowWorldBossRewardTooltip(int32_t nRow, float fMouseX, float fMouseY) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    std::vector<std::pair<std::string, uint32_t>> vLines;
    const int32_t nRows = WorldBossField(wbrank::kRowCount);
    if (nRow >= 0 && nRow < nRows && nRow < kWorldBossRows) {
        char szSure[16], szChance[16];
        const char* szSet = GetStringById(3245, "Sure|Chance");
        GetTextPiece(szSet, 0, szSure, sizeof(szSure));
        GetTextPiece(szSet, 1, szChance, sizeof(szChance));
        const float fWrap = ScaleDesignX(250);
        // Rows count from 0 and ranks from 1, so row 0 looks up rank 1.
        if (const WorldBossRewardGroup* g = FindRewardGroupForRank(nRow + 1)) {
            char sz[64];
            FormatDataText(sz, sizeof(sz), GetStringById(3241, "Rank %d"), "Rank %d", nRow + 1);
            vLines.emplace_back(sz, kGold);
            AppendRewardTooltipLines(g->entries, fWrap, szSure, szChance, vLines);
        }
        char szName[40];
        CopyFixedText(szName, sizeof(szName),
                      reinterpret_cast<const char*>(g_WorldBossStatus.message + wbrank::kRows +
                                                    wbrank::kRowSize * size_t(nRow) + wbrank::kRowName),
                      16);
        const WorldBossRewardGroup* pLast = GetLastHitRewardGroup();
        // The player with the last hit gets that group as a second block under the rank's; if the
        // rank has no group, it stands alone.
        if (pLast != nullptr && IsLastHitPlayer(szName)) {
            char sz[64];
            GetRewardGroupLabel(*pLast, sz, sizeof(sz));
            vLines.emplace_back(sz, kGold);
            AppendRewardTooltipLines(pLast->entries, fWrap, szSure, szChance, vLines);
        }
    }
    const bool bShown = !vLines.empty();
    ShowWorldBossControl(st.tooltipBack, bShown);
    ShowWorldBossControl(st.tooltipFrame, bShown);
    for (int32_t i = 0; i < kWorldBossTooltipLines; ++i) {
        ShowWorldBossControl(st.tooltipLines[i], bShown && size_t(i) < vLines.size());
    }
    if (!bShown || st.tooltipBack == nullptr || st.tooltipFrame == nullptr || st.window == nullptr) {
        return;
    }
    // Lines after the 18th are not shown, and the box height follows the number shown.
    const int32_t n = std::min<int32_t>(int32_t(vLines.size()), kWorldBossTooltipLines);
    const float fLine = ScaleDesignY(GetWorldBossRowHeight() - 6);
    const float W = ScaleDesignX(270), H = ScaleDesignY(10) + float(n) * fLine;
    const float fWindowX = st.window->m_fX, fWindowY = st.window->m_fY, fWindowH = st.window->m_fHeight;
    // Positions are relative to the window. The box goes left of the mouse and changes to the
    // right if it would start before 4: at scale 1, a mouse 300 into the window gives 300 - 270 -
    // 14 = 16 and stays, while 280 gives -4 and becomes 298.
    float x = fMouseX - fWindowX - W - ScaleDesignX(14);
    if (x < ScaleDesignX(4)) {
        x = fMouseX - fWindowX + ScaleDesignX(18);
    }
    float y = fMouseY - fWindowY + ScaleDesignY(12);
    if (y + H > fWindowH - ScaleDesignY(4)) {
        y = fWindowH - ScaleDesignY(4) - H;
    }
    // Tested after the lower edge, so a box too tall for the window keeps its top at 32 and runs
    // over at the bottom.
    if (y < ScaleDesignY(32)) {
        y = ScaleDesignY(32);
    }
    // The frame is one pixel larger on each side, so it shows as a thin border around the back
    // panel.
    st.tooltipFrame->SetPosition(x - 1, y - 1);
    st.tooltipFrame->SetSize(W + 2, H + 2);
    st.tooltipBack->SetPosition(x, y);
    st.tooltipBack->SetSize(W, H);
    for (int32_t i = 0; i < n; ++i) {
        SText* p = st.tooltipLines[i];
        if (p == nullptr) {
            continue;
        }
        p->SetPosition(x + ScaleDesignX(8), y + ScaleDesignY(5) + float(i) * fLine);
        SetWorldBossText(p, vLines[size_t(i)].first.c_str(), vLines[size_t(i)].second);
    }
}

void UpdateWorldBossRowHover() {
    WorldBossWindowState& st = g_WorldBossWindowState;
    int32_t nHovered = -1;
    const float fMouseX = g_pCursor != nullptr ? g_pCursor->GetPosition().x : 0;
    const float fMouseY = g_pCursor != nullptr ? g_pCursor->GetPosition().y : 0;
    if (st.currentTab == 0 && g_WorldBossRewardList.received && g_WorldBossStatus.received &&
        WorldBossField(wbrank::kState) != 0 && st.window != nullptr) {
        // The count comes from the message and is cut to the 20 rows that have controls; a
        // negative one skips the loop.
        const int32_t nRows = std::min(WorldBossField(wbrank::kRowCount), kWorldBossRows);
        const float wx = st.window->m_fX, wy = st.window->m_fY;
        for (int32_t i = 0; i < nRows; ++i) {
            SText* pCell = st.cells[i][4];
            SPanel* pBack = st.rowBackgrounds[i];
            const uint8_t* pReward =
                g_WorldBossStatus.message + wbrank::kRows + wbrank::kRowSize * size_t(i) + wbrank::kRowReward;
            if (pCell == nullptr || pBack == nullptr || pCell->IsVisible() == 0 || pReward[0] == 0) {
                continue;
            }
            // The area runs from the left of the reward cell to the right end of the row's
            // background, over the row's full height. Left and top belong to it, right and bottom
            // do not, so a point on the border of two touching rows hits one.
            if (wx + pCell->m_fX <= fMouseX && fMouseX < wx + pBack->m_fX + pBack->m_fWidth &&
                wy + pBack->m_fY <= fMouseY && fMouseY < wy + pBack->m_fY + pBack->m_fHeight) {
                nHovered = i;
                break;
            }
        }
    }
    const bool bMoved = fMouseX != st.lastMouseX || fMouseY != st.lastMouseY;
    // Returns early when no row is hovered as before, or when the mouse rests on the same row,
    // which avoids building the texts again. hoveredRow starts at -2, a value the search cannot
    // give, so the first call gets through and hides the tooltip if needed.
    if (nHovered == st.hoveredRow && (nHovered < 0 || !bMoved)) {
        return;
    }
    st.lastMouseX = fMouseX;
    st.lastMouseY = fMouseY;
    st.hoveredRow = nHovered;
    ShowWorldBossRewardTooltip(nHovered, fMouseX, fMouseY);
}

int32_t KXFieldScene::OnReceiveWorldBossRewards(const uint8_t* pMessage) {
    // Without a window the message is dropped, not kept for later.
    if (g_WorldBossWindowState.window == nullptr || pMessage == nullptr) {
        return 1;
    }
    WorldBossRewardList& r = g_WorldBossRewardList;
    // Copies the fixed 2336 bytes, so the caller must pass a message of at least that size.
    std::memcpy(r.message, pMessage, sizeof(r.message));
    const int32_t nCount = EntryCount();
    // This check has to come before the groups are built, because their loops trust the count as
    // an index limit. A bad count becomes 0, which leaves a received list without groups.
    if (nCount < 0 || nCount > kWorldBossRewardEntries) {
        SetMsgU32(r.message, wbreward::kCount, 0);
    }
    // Byte 31 is the last of the name field at 16, so the name ends there even if the sender
    // filled all 16 bytes.
    r.message[31] = 0;
    r.received = true;
    BuildWorldBossRewardGroups();
    // Comes last, so that the refresh already finds the new groups.
    if (IsWorldBossWindowVisible()) {
        RefreshWorldBossRanking();
    }
    return 1;
}
