// The aura panel of the Mercenary page: the chosen mercenary's aura and its effect at its level.
#include <algorithm>

#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_pages.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_state.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

namespace {

// Draws the aura's name, its effect at the mercenary's level and a line on its reach, once the
// settings have arrived and their aura option is on. The names come as one list split at the bars:
// part 0 is the label and parts 1 to 6 are the auras of mercenaries 0 to 5. Effects are worked out
// in tenths of a percent from a tier derived from the level, and turned into text only at the end.
constexpr const char* kAuraNames = "Aura|Defense Aura|Hunter Aura|Regen Aura|Banner Aura|Hawkeye Aura|Arcane Aura";
constexpr const char* kDefenseText = "Defense +%s%%";
constexpr const char* kAttackText = "Attack +%s%%";
constexpr const char* kRegenText = "Restores %s%% max HP every 5 s";
constexpr const char* kBannerText = "Attack and defense +%s%% each";

struct AuraRow {
    int32_t nBase;
    int32_t nStep;
};
// Values in tenths of a percent: step x tier + base.
constexpr AuraRow kAuraRows[5] = {{30, 10}, {20, 8}, {0, 0}, {20, 6}, {25, 9}};
// Used by the default case, so for mercenary 5 and any higher number. Row 2 of the table above is
// not read, as mercenary 2 has its own formula.
constexpr AuraRow kArcaneRow = {15, 5};

// The number goes in as ready text, so the format needs %s, and %% for the percent sign itself.
std::string Effect(int32_t nId, const char* szDefault, int32_t nTenths) {
    return FormatMercenaryText(GetStringById(nId, szDefault), szDefault, FormatTenths(nTenths).c_str());
}

} // namespace

// Gives 1 to 11: levels 0 to 9 are tier 1, level 10 is tier 2, level 37 is tier 4 and only level
// 100 reaches 11.
int32_t GetMercenaryAuraTier(int32_t nLevel) {
    return std::clamp(nLevel, 1, 100) / 10 + 1;
}

std::string GetMercenaryAuraEffectText(int32_t nMercenary) {
    const int32_t m = std::max(nMercenary, 0);
    // Numbers past the last mercenary count as level 0 instead of reading beyond the entries,
    // which gives tier 1.
    const int32_t nLevel = m < kMercenaryCount ? GetMercenaryState()->m_aEntries[m].m_wLevel : 0;
    const int32_t nTier = GetMercenaryAuraTier(nLevel);
    switch (m) {
    case 0:
        return Effect(4873, kDefenseText, kAuraRows[0].nStep * nTier + kAuraRows[0].nBase);
    case 1:
    case 4:
        // Mercenary 1 at level 37 is tier 4: 8 * 4 + 20 = 52 tenths, or 5.2 percent.
        return Effect(4874, kAttackText, kAuraRows[m].nStep * nTier + kAuraRows[m].nBase);
    case 2:
        // At tier 4 this is 2 * 4 + 5 = 13 tenths, or 1.3 percent.
        return Effect(4875, kRegenText, 2 * nTier + 5);
    case 3:
        return Effect(4876, kBannerText, kAuraRows[3].nStep * nTier + kAuraRows[3].nBase);
    default:
        // Two effects in one text: at tier 4 the attack part is 5 * 4 + 15 = 35 tenths and the
        // healing part 4 + 3 = 7 tenths.
        return Effect(4874, kAttackText, kArcaneRow.nStep * nTier + kArcaneRow.nBase) + ", " +
               Effect(4875, kRegenText, nTier + 3);
    }
}

void DrawMercenaryAuraPanel(int32_t nMercenary) {
    if (!g_MercenarySettings.m_bReceived || (g_MercenarySettings.m_nOptionBits & kMercenaryOptionAuraPanel) == 0) {
        return;
    }
    char szNames[128];
    CutTextAtCharacter(szNames, sizeof(szNames), GetStringById(4872, kAuraNames), 127);
    char szLabel[24];
    char szAura[24];
    GetMercenaryListPart(szNames, 0, szLabel, sizeof(szLabel));
    // The added 1 skips the label in part 0; the clamp keeps an odd number within the six names.
    GetMercenaryListPart(szNames, std::clamp(nMercenary, 0, 5) + 1, szAura, sizeof(szAura));
    AddLabel(14, 424, 206, std::string(szLabel) + ": " + szAura, 0xFFF0C878, kTextAlignLeft, 40);
    AddWrappedText(14, 442, 206, GetMercenaryAuraEffectText(nMercenary).c_str(), 0xFF8CD46A, 34, 3, 15);
    AddWrappedText(14, 489, 206, GetStringById(4877, "Applies to you and teammates within 12 cells while it is out."),
                   0xFFBFB5A5, 34, 2, 15);
}
