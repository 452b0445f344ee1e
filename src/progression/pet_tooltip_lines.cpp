// The pet's lines of the item tooltip: stage, rarity and level, an egg's feeding, a pet's HP, grades,
// power and aptitudes, and a mount's awakenings, inheritances and abilities.
#include <cstdio>

#include "characters/kx_human_mount.h"
#include "characters/pet_grade.h"
#include "progression/pet_breeding_window.h"
#include "progression/pet_rules.h"
#include "progression/tooltip_lines.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/item_tooltip.h"
#include "ui/s_text.h"

namespace {

// Writes one pet item as coloured tooltip lines, with a layout that depends on its stage. An egg
// gets four lines and returns early; the other stages get a heading, HP, overall grade and five
// aptitudes, and stage 3 adds its mount lines. AppendPetTooltipLines keeps a local line counter
// that PetLineWriter advances by reference, then returns it so that the caller can continue below.
// Text is built in the shared buffer sz, so each line must be written before the next one is
// formatted.
constexpr int32_t kPetTooltipLines = 12;

// Writes the tooltip's lines from the caller's counter; past line 11 nothing is written or counted.
class PetLineWriter {
public:
    PetLineWriter(int32_t& rnLine, SceneInterface* pScene) : m_rnLine(rnLine), m_pScene(pScene) {}
    void Write(const char* szText, uint32_t dwColour) {
        if (m_rnLine < 0 || m_rnLine >= kPetTooltipLines) {
            return;
        }
        // A missing text control or scene skips only the drawing. The line is still counted, so
        // the returned index does not depend on what could be drawn.
        if (SText* p = g_ItemTooltip.m_apTooltipLines[m_rnLine]; p != nullptr && m_pScene != nullptr) {
            p->SetText(szText, 0);
            p->SetTextColor(dwColour);
        }
        ++m_rnLine;
    }

private:
    // Refers to the caller's counter, which must outlive the writer.
    int32_t& m_rnLine;
    SceneInterface* m_pScene;
};

// Every value other than 1 and 2 gets the adult word, so stage 0 has to be turned away before this
// is called.
const char* StageWord(int nStage) {
    switch (nStage) {
    case 1:
        return GetStringById(2890, "Egg");
    case 2:
        return GetStringById(2891, "Young pet");
    default:
        return GetStringById(2892, "Adult mount");
    }
}

} // namespace

int32_t AppendPetTooltipLines(SceneInterface* pFieldScene, const ItemSlot& rSlot, int32_t nLineIndex) {
    const int nStage = GetPetStage(rSlot);
    const uint8_t* b = GetPetData(rSlot);
    // An item without a stage or with empty pet data adds no line, and the caller's index comes
    // back unchanged.
    if (nStage == 0 || IsPetDataEmpty(b)) {
        return nLineIndex;
    }
    int32_t nLine = nLineIndex;
    PetLineWriter w(nLine, pFieldScene);
    // Rarity follows from the item code through its kind and is not read from the pet data.
    const int r = GetPetRarity(GetPetKindIndex(rSlot.m_nItemCode));
    char sz[96];
    if (nStage == 1) {
        const int nSteps = GetEggStepsToFeed(b);
        const int nCatalysts = GetEggCatalystCount(b);
        FormatPetText(sz, sizeof(sz), "R%d   %s", r, StageWord(1));
        w.Write(sz, kPetGold);
        FormatStringById(sz, sizeof(sz), 2329, "Fed %d / %d", GetEggFedCount(b), GetEggFeedsNeeded(b));
        w.Write(sz, kPetWhite);
        FormatStringById(sz, sizeof(sz), 2330, "Next feeding in %d steps", nSteps);
        w.Write(sz, nSteps > 0 ? kPetGrey : kPetGreen);
        // Each catalyst is worth 2 percent, the same step GetHatchCenterPercent uses: 3 catalysts
        // show "+6%".
        FormatStringById(sz, sizeof(sz), 2331, "Catalysts %d / 5 (+%d%%)", nCatalysts, 2 * nCatalysts);
        w.Write(sz, kPetBlue);
        return nLine;
    }
    const int nHpShare = GetPetHpShare(b);
    FormatPetText(sz, sizeof(sz), "R%d   %s   Lv %d", r, StageWord(nStage), GetPetLevel(b));
    w.Write(sz, kPetGold);
    // The HP share counts in 31sts. Stage 3 scales it to the mount's maximum and shows points; the
    // other stage shows a percentage, where a share of 15 gives 1500 / 31 = 48%.
    if (nStage == 3) {
        const int32_t nMaxHp = GetPetMaxHp(rSlot);
        FormatStringById(sz, sizeof(sz), 2334, "HP %d / %d", int(ScaleBy31(nHpShare, nMaxHp)), int(nMaxHp));
    } else {
        FormatPetText(sz, sizeof(sz), "HP %d%%", nHpShare * 100 / 31);
    }
    w.Write(sz, nHpShare == 0 ? kPetRed : kPetWhite);

    const int nGrade = PetOverallGrade(rSlot);
    char szName[24];
    // The two halves need buffers of their own because sz receives the joined line, and formatting
    // a buffer into itself is undefined.
    char szOverall[96];
    char szPower[24];
    GetPetGradeName(nGrade, szName, sizeof(szName));
    FormatStringById(szOverall, sizeof(szOverall), 2335, "Overall %s", szName);
    FormatStringById(szPower, sizeof(szPower), 2336, "Power %d", GetPetPower(rSlot));
    FormatPetText(sz, sizeof(sz), "%s   %s", szOverall, szPower);
    w.Write(sz, GetPetGradeColour(nGrade));
    for (int k = 0; k < 5; ++k) {
        const int p = GetPetAptitudePercent(b, k);
        const int g = PetAptitudeGrade(p);
        char szAptitude[24];
        GetPetAptitudeName(k, szAptitude, sizeof(szAptitude));
        // Reuses szName, which is fine only because the overall line has already been written.
        GetPetGradeName(g, szName, sizeof(szName));
        FormatPetText(sz, sizeof(sz), "%s  %d%%  %s", szAptitude, p, szName);
        w.Write(sz, GetPetGradeColour(g));
    }
    if (nStage == 3) {
        const int nAwakened = GetPetAwakenCount(b);
        char szAwakened[24];
        char szInherited[24];
        FormatStringById(szAwakened, sizeof(szAwakened), 2337, "Awakened %d / 3", nAwakened);
        FormatStringById(szInherited, sizeof(szInherited), 2338, "Inherited %d / 5", GetMountInheritCount(b));
        FormatPetText(sz, sizeof(sz), "%s   %s", szAwakened, szInherited);
        w.Write(sz, nAwakened >= 1 ? kPetGold : kPetGrey);
        // A mount with no HP left gets no abilities line.
        if (nHpShare != 0) {
            // The ability numbers must stay in the order of the words in the text: 2, 60, 40, 54
            // for Atk, Magic, Eva, Res.
            FormatStringById(sz, sizeof(sz), 2032, "Atk %d  Magic %d  Eva %d  Res %d", GetItemBaseAbility(rSlot, 2),
                             GetItemBaseAbility(rSlot, 60), GetItemBaseAbility(rSlot, 40),
                             GetItemBaseAbility(rSlot, 54));
            w.Write(sz, kPetWhite);
        }
    }
    return nLine;
}
