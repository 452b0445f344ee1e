// The chat link preview's tooltip for a linked doll or mercenary: its title and its lines in place of the
// item's.
#include <string>

#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_state.h"
#include "fieldtools/chat_link_tooltip.h"
#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/mercenaries_services.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/item_tooltip.h"
#include "ui/s_text.h"

namespace {

// The open preview's snapshot as the tooltip reads it.
struct PreviewView {
    ItemSlot previewItem;
    int32_t previewKind;
    int32_t previewValue;
};
// Gathers the three preview values in one place so that the title and the lines read them the same
// way.
PreviewView ShownPreview() {
    return {GetChatLinkPreviewItem(), GetChatLinkPreviewKind(), GetChatLinkPreviewValue()};
}

// One more line is cleared than can be written: indices 0-12 are blanked and 0-11 filled, so the
// last cleared line stays blank.
constexpr int32_t kClearedLines = 13;
constexpr int32_t kLastWrittenLine = 11;
constexpr uint32_t kTitleGold = 0xFFFFDD66;
constexpr uint32_t kShinyPink = 0xFFFF99DD;
constexpr uint32_t kStatGreen = 0xFF99FF99;
constexpr uint32_t kOwnedGreen = 0xFFAAFFAA;
constexpr uint32_t kLevelWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF909090;
constexpr const char* kThreeBlanks = "   ";
constexpr const char* kTwoBlanks = "  ";

// A writing cursor over the global tooltip's text lines. Building one wipes the lines at once, so
// it must exist before the first line is added, and a second one would erase the work of the
// first.
class TooltipLines {
public:
    TooltipLines() {
        for (int32_t i = 0; i < kClearedLines; ++i) {
            if (SText* p = g_ItemTooltip.m_apTooltipLines[i]) {
                p->SetText("", 0);
            }
        }
    }
    void Add(const std::string& strText, uint32_t dwColor) {
        // Text beyond the last writable line is dropped silently. A missing text control still
        // uses up its index, so line numbers do not depend on which controls exist.
        if (m_nNext <= kLastWrittenLine) {
            if (SText* p = g_ItemTooltip.m_apTooltipLines[m_nNext]) {
                p->SetText(strText.c_str(), 0);
                p->SetTextColor(dwColor);
            }
            ++m_nNext;
        }
    }
    // Statistic parts three to a line, joined by two blanks.
    void AddJoined(const std::string* pParts, int nParts, uint32_t dwColor) {
        // Six parts give two lines and four give a line of three and a line of one; no parts add
        // no line.
        for (int i = 0; i < nParts; i += 3) {
            std::string strLine = pParts[i];
            for (int j = i + 1; j < nParts && j < i + 3; ++j) {
                strLine += kTwoBlanks + pParts[j];
            }
            Add(strLine, dwColor);
        }
    }
    int32_t Next() const { return m_nNext; }

private:
    int32_t m_nNext = 0;
};

// A data text used as a format, with its built-in default as the reference.
std::string FormatText(const char* szCandidate, const char* szDefault, int32_t n) {
    char sz[160];
    FormatDataText(sz, sizeof(sz), szCandidate, szDefault, n);
    return sz;
}
std::string FormatText(const char* szCandidate, const char* szDefault, const char* szArgument) {
    char sz[160];
    FormatDataText(sz, sizeof(sz), szCandidate, szDefault, szArgument);
    return sz;
}
std::string TierLine(int32_t nTier) {
    return FormatText(GetStringById(4402, "Tier %d"), "Tier %d", nTier);
}
std::string ShinyLine(int32_t nPercent) {
    return FormatText(GetStringById(4475, "Shiny: all values x%d%%"), "Shiny: all values x%d%%", nPercent);
}
std::string LevelText(int32_t nLevel) {
    return FormatText(GetStringById(4333, "Lv.%d"), "Lv.%d", nLevel);
}

// Valued doll: false when its number or line is refused (the tooltip then keeps its title only).
bool AddValuedDollLines(TooltipLines& rLines, const PreviewView& s) {
    // Decoding comes before the first line is added, so a refused doll leaves the tooltip lines
    // blank. Codes 7900-7949 become doll numbers 0-49.
    DollRecord record{};
    if (!DecodeDollRecord(s.previewItem.m_nItemCode - 7900, uint32_t(s.previewValue), GetPetData(s.previewItem),
                          &record)) {
        return false;
    }
    rLines.Add(TierLine(record.m_byTier), kTitleGold);
    const bool bShiny = IsShinyDoll(record);
    // A percent of 100 leaves the values as they are, so ordinary and shiny dolls share the loop
    // below.
    const int32_t nPercent = bShiny ? GetShinyDollPercent() : 100;
    if (bShiny) {
        rLines.Add(ShinyLine(nPercent), kShinyPink);
    }
    std::string astrParts[kDollStatistics];
    for (int i = 0; i < kDollStatistics; ++i) {
        astrParts[i] =
            FormatChatLinkText("%s +%s", GetListedText(4795 + i),
                               FormatHundredths(ScaleDollPercent(GetDollStat(record, i), nPercent, false)).c_str());
    }
    rLines.AddJoined(astrParts, kDollStatistics, kStatGreen);
    static constexpr struct {
        bool bHigh;
        int32_t nText;
        const char* szDefault;
    } kPassives[] = {{false, 4801, "Tier 4 passive (half): %s"}, {true, 4802, "Tier 5 passive: %s"}};
    // The low nibble is shown first as the tier 4 passive, then the high one as tier 5. An index
    // of -1 means no passive and adds no line; 0-9 select texts 4589-4598.
    for (const auto& rPassive : kPassives) {
        const int32_t nIndex = GetSlotNibbleIndex(record, rPassive.bHigh);
        if (nIndex >= 0) {
            rLines.Add(FormatText(GetListedText(rPassive.nText), rPassive.szDefault, GetListedText(4589 + nIndex)),
                       kTitleGold);
        }
    }
    return true;
}

// Plain doll: false for a number outside 0-49.
bool AddPlainDollLines(TooltipLines& rLines, uint32_t dwValue) {
    // The packed value holds the doll number in bits 0-6, the shiny flag in bit 7, the owned count
    // in bits 8-23 and the shiny percent in bits 24-31. 0x960003AD is doll 45, shiny, owned 3
    // times, at 150 percent.
    const int32_t nDoll = int32_t(dwValue & 0x7F);
    const bool bShiny = (dwValue >> 7 & 1) != 0;
    const int32_t nOwned = int32_t(dwValue >> 8 & 0xFFFF);
    const int32_t nPercent = int32_t(dwValue >> 24);
    if (nDoll >= kPlainDolls) {
        return false;
    }
    // Doll 45 is tier 5 with line text 4449: the tens give the tier, the units the line.
    rLines.Add(TierLine(nDoll / 10 + 1) + kThreeBlanks + GetStringById(4444 + nDoll % 10, "Line"), kTitleGold);
    if (bShiny) {
        rLines.Add(ShinyLine(nPercent), kShinyPink);
    }
    rLines.Add(FormatText(GetStringById(4587, "Owned x%d"), "Owned x%d", nOwned), kOwnedGreen);
    static constexpr const char* kNames[kDollStatistics] = {"HP", "Atk", "Def", "Crit", "Life steal", "Regen/5s"};
    const DollTierStats stats = GetDollTierStats(nDoll, bShiny ? nPercent : 0);
    std::string astrParts[kDollStatistics];
    int nParts = 0;
    for (int i = 0; i < kDollStatistics; ++i) {
        const int32_t v = stats.m_anStats[i];
        // Statistics the doll lacks are left out, and the parts are packed together so that the
        // lines have no gaps.
        if (v == 0) {
            continue;
        }
        const char* szName = GetStringById(4464 + i, kNames[i]);
        // Critical is a whole number; the others are hundredths of a percent, so 1575 is shown as
        // 15.75%.
        astrParts[nParts++] = i == kDollStatCritical
                                  ? FormatChatLinkText("%s +%d", szName, v)
                                  : FormatChatLinkText("%s +%s", szName, FormatHundredths(v).c_str());
    }
    rLines.AddJoined(astrParts, nParts, kStatGreen);
    return true;
}

void AddMercenaryLines(TooltipLines& rLines, uint32_t dwValue) {
    // Bits 0-2 hold the role, 3-4 the contract and 5-11 the level; 978 is role 2, contract 2,
    // level 30. The remainder folds roles 6 and 7 to 0 and 1, which keeps the text ids below in
    // range.
    const int32_t nRole = int32_t(dwValue & 7) % 6;
    const int32_t nContract = int32_t(dwValue >> 3 & 3);
    const int32_t nLevel = int32_t(dwValue >> 5 & 0x7F);
    rLines.Add(GetStringById(4266 + nRole, "Mercenary"), kTitleGold);
    std::string strLevel = LevelText(nLevel);
    if (nContract == 2) {
        strLevel += kThreeBlanks;
        strLevel += GetStringById(4341, "Permanent");
    }
    rLines.Add(strLevel, kLevelWhite);
    for (int k = 0; k < 4; ++k) {
        // The four skill levels follow from bit 12, three bits each, so the second starts at bit
        // 15.
        const int32_t nSkillLevel = int32_t(dwValue >> (12 + 3 * k) & 7);
        // Every role owns four consecutive texts: role 2 with k = 1 reads 4272 + 8 + 1 = 4281.
        const std::string strName = GetStringById(4272 + nRole * 4 + k, "Skill");
        if (nSkillLevel < 1) {
            rLines.Add(strName + "   -", kGrey);
        } else {
            rLines.Add(strName + kThreeBlanks + LevelText(nSkillLevel), kOwnedGreen);
        }
    }
}

} // namespace

bool IsChatLinkTooltip(const SGridControl* pGrid) {
    // Kinds up to 2 keep the normal item tooltip. The null test stops a null grid from matching a
    // preview that has no grid.
    return IsChatLinkPreviewOpen() && GetChatLinkPreviewKind() > 2 && pGrid != nullptr &&
           pGrid == GetChatLinkPreviewGrid();
}

// The title is left as it was when the item code has no companion index.
void SetChatLinkTooltipTitle(SText* pTitle) {
    const PreviewView s = ShownPreview();
    bool bSecondSet = false;
    bool bMercenary = false;
    const int32_t nIndex = GetDollLinkIndex(s.previewItem.m_nItemCode, &bSecondSet, &bMercenary);
    if (pTitle == nullptr || nIndex < 0) {
        return;
    }
    pTitle->SetText(GetDollLinkTitle(nIndex, bSecondSet, bMercenary), 0);
    pTitle->SetTextColor(GetDollLinkTitleColor(nIndex, bSecondSet, bMercenary));
}

int32_t AppendChatLinkTooltipLines(SceneInterface*, int32_t) {
    const PreviewView s = ShownPreview();
    TooltipLines lines;
    // The kind does not tell valued dolls from plain ones; the item code does, and it decides how
    // the value's bits are read.
    const bool bValued = s.previewItem.m_nItemCode >= 7900 && s.previewItem.m_nItemCode <= 7949;
    if (s.previewKind == kLinkSourceDoll) {
        const bool bShown = bValued ? AddValuedDollLines(lines, s) : AddPlainDollLines(lines, uint32_t(s.previewValue));
        if (!bShown) {
            // The lines are already blank here, so 0 leaves the title alone, without the snapshot
            // note.
            return 0;
        }
    } else {
        AddMercenaryLines(lines, uint32_t(s.previewValue));
    }
    lines.Add(GetStringById(4691, "(Snapshot taken when it was linked)"), kGrey);
    return lines.Next();
}
