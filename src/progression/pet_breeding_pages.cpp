// The pet breeding window's tabs, the empty page, the information column and the reading pages: Hatch
// (egg), Nurture (young pet), Overview and Aptitude (adult mount).
#include <cstdio>
#include <cstring>

#include "characters/kx_human_mount.h"
#include "characters/kx_human_tables.h"
#include "characters/pet_grade.h"
#include "progression/pet_breeding_window.h"
#include "progression/pet_page_kit.h"
#include "progression/pet_rules.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_text.h"

namespace {

// Draws the tabs, the left column and the reading pages of the pet window by placing texts, bars,
// panels and buttons at fixed coordinates. The stage steers the content: 1 is an egg, 2 a young
// pet and 3 an adult mount. Most functions decode the item through ViewPet, while counts,
// cooldowns and flags come from the bag and the pet state words. Buttons only carry an action code
// and an argument; no action is carried out here. Placing order matters, because something placed
// earlier lies above a panel placed later.
constexpr uint32_t kTabRuleTop = 0xFF4A3B28;
constexpr uint32_t kTabRuleBottom = 0xFF3A322A;
constexpr uint32_t kColumnFill = 0xFF25201A;
constexpr uint32_t kColumnBorder = 0xFF3A322A;
constexpr uint32_t kBarGreen = 0xFF5E9A3C;
constexpr uint32_t kBarHp = 0xFFB04A3C;
constexpr float kColumnX = 18.0f;
constexpr float kColumnWidth = 190.0f;
constexpr float kPageX = 230.0f;
constexpr float kPageWidth = 396.0f;

void ColumnText(float fY, const char* szText, uint32_t dwColour, int nMaxBytes = kPetTextBytes) {
    PlacePetText(kColumnX, fY, kColumnWidth, szText, dwColour, kTextAlignLeft, nMaxBytes);
}

void PageHint(float fY, int nId, const char* szDefault) {
    PlacePetText(kPageX, fY, kPageWidth, GetStringById(nId, szDefault), kPetGrey, kTextAlignLeft, kPetHintBytes);
}

// The two arrays run in parallel. A null name skips its line but keeps its row free: with fY 130
// the rows stay at 130, 148 and 166. Materials missing from the bag turn grey.
void DrawPetMaterialLines(float fX, float fY, const int (&anCounts)[3], const char* const (&aszNames)[3]) {
    for (int k = 0; k < 3; ++k) {
        if (aszNames[k] == nullptr) {
            continue;
        }
        char sz[96];
        FormatPetText(sz, sizeof(sz), "%s x%d", aszNames[k], anCounts[k]);
        PlacePetText(fX, fY + 18.0f * float(k), 190, sz, anCounts[k] > 0 ? kPetWhite : kPetGrey, kTextAlignLeft,
                     kPetTextBytes);
    }
}

// Shared by the nurture and overview pages. With fY 236 the lines sit at 236 and 254 and the
// buttons at 278 to 302, which leaves the space from 316 down to the calling page.
void DrawPetEssenceBlock(const ItemSlot& rItem, int nStage, float fY) {
    const PetView v = ViewPet(rItem);
    // Rarity 4 and above takes the high essence, so the name, the count and the buttons all follow
    // that item.
    const int nEssence = v.nRarity >= 4 ? kPetHighEssenceItem : kPetEssenceItem;
    const int n = CountBagItem(nEssence);
    char sz[128];
    FormatPetText(sz, sizeof(sz), "%s x%d", ItemName(nEssence), n);
    PlacePetText(kPageX, fY, kPageWidth, sz, n > 0 ? kPetWhite : kPetGrey, kTextAlignLeft, kPetTextBytes);
    // Young pets gain a level with certainty and need just a hint. For the other stage the chance
    // depends on rarity, level and the current streak, and the streak is also shown as its own
    // figure.
    if (nStage == 2) {
        PageHint(fY + 18, 2349, "Each essence raises a young pet by 1 level for sure.");
    } else {
        const int nStreak = GetPetStateWord(kPetStateStreak);
        FormatStringById(sz, sizeof(sz), 2623, "Success chance %d%% (streak bonus +%d%%)",
                         GetEssenceSuccessChance(v.nRarity, v.nLevel, nStreak), nStreak);
        PlacePetText(kPageX, fY + 18, kPageWidth, sz, kPetBlue, kTextAlignLeft, kPetTextBytes);
    }
    // One condition serves the three buttons, so a single essence also enables "Use 10" and "Use
    // all". A pet with HP share 0 is down and cannot be fed.
    const bool bEnabled = n >= 1 && v.nHpShare != 0;
    PlacePetActionButton(230, fY + 42, 90, 24, GetStringById(2860, "Use 1"), kPetActUse1, 0, bEnabled, false);
    PlacePetActionButton(326, fY + 42, 90, 24, GetStringById(2624, "Use 10"), kPetActUse10, 0, bEnabled, false);
    PlacePetActionButton(422, fY + 42, 110, 24, GetStringById(2625, "Use all (max 120)"), kPetActUseAll, 0, bEnabled,
                         false);
}

void AptitudesHeading() {
    PlacePetText(kPageX, 74, kPageWidth, GetStringById(2626, "Aptitudes"), kPetGold, kTextAlignLeft, kPetTextBytes);
}

} // namespace

// Decodes the packed pet data once for a drawing pass. The order counts: rarity is derived from
// the kind, and level, HP share and awakenings from the data fetched first.
PetView ViewPet(const ItemSlot& rItem) {
    PetView v;
    v.pBits = GetPetData(rItem);
    v.nStage = GetPetStage(rItem);
    v.nKind = GetPetKindIndex(rItem.m_nItemCode);
    v.nRarity = GetPetRarity(v.nKind);
    v.nLevel = GetPetLevel(v.pBits);
    v.nHpShare = GetPetHpShare(v.pBits);
    v.nAwakenings = GetPetAwakenCount(v.pBits);
    return v;
}

const char* ItemName(int nItemCode) {
    return GetItemDef(nItemCode).m_szName;
}

// Draws five rows 26 units apart, so fY 94 gives 94, 120, 146, 172 and 198. The columns are
// measured from the right edge, while the bar takes up the width left over.
void DrawPetAptitudeRows(const ItemSlot& rItem, float fX, float fY, float fWidth, bool bWithCaps) {
    const PetView v = ViewPet(rItem);
    // The cap depends on the pet and not on the aptitude, so one value serves the five rows.
    // Stages other than 3 pass 0 awakenings. The result is a code that still has to be turned into
    // a percentage.
    const int nCap = GetPetAptitudeCapCode(v.nRarity, v.nStage == 3 ? v.nAwakenings : 0);
    for (int k = 0; k < 5; ++k) {
        const float fTop = fY + 26.0f * float(k);
        const int p = GetPetAptitudePercent(v.pBits, k);
        char szName[24];
        GetPetAptitudeName(k, szName, sizeof(szName));
        PlacePetText(fX, fTop + 3, 70, szName, PetAptitudeColours[k], kTextAlignLeft, kPetTextBytes);
        // The bar runs from 60% to 153%: 60 gives 0, 100 gives 40 / 93 or about 0.43, and 153
        // fills it. With a width of 396 it is 126 long with caps and ends at 198, 8 before the cap
        // text at 206. Without caps it is 196 long and ends at 268, 8 before the percentage at
        // 276.
        DrawPetBar(fX + 72, fTop + 6, bWithCaps ? fWidth - 270 : fWidth - 200, 10, float(p - 60) / 93.0f,
                   PetAptitudeColours[k]);
        char sz[32];
        FormatPetText(sz, sizeof(sz), "%d%%", p);
        PlacePetText(fX + fWidth - 120, fTop + 3, 50, sz, kPetWhite, kTextAlignRight, kPetTextBytes);
        const int g = PetAptitudeGrade(p);
        GetPetGradeName(g, szName, sizeof(szName));
        PlacePetText(fX + fWidth - 64, fTop + 3, 64, szName, GetPetGradeColour(g), kTextAlignLeft, kPetTextBytes);
        if (bWithCaps) {
            FormatStringById(sz, sizeof(sz), 2343, "cap %d%%", AptitudeCodeToPercent(nCap));
            PlacePetText(fX + fWidth - 190, fTop + 3, 66, sz, kPetGrey, kTextAlignRight, kPetTextBytes);
        }
    }
}

// The tab buttons are lasting controls that get new captions on each draw, while the two rules are
// placed afresh.
void DrawPetTabs(int nStage) {
    PlacePetPanel(1, 30, 638, 1, kTabRuleTop);
    PetBreedingControls& c = GetPetBreedingControls();
    const int nPage = GetPetBreedingState().m_nCurrentPage;
    for (int i = 0; i < kPetTabCount; ++i) {
        SFlatButton* pTab = c.apTabs[i];
        if (pTab == nullptr) {
            continue;
        }
        char szCaption[48];
        if (nStage == 3) {
            // The tab index picks the field between the bars, so a translated text must keep the
            // six names in this order.
            GetListField(GetStringById(2834, "Overview|Aptitude|Reroll|Boost|Inherit|Awaken"), i, szCaption,
                         sizeof(szCaption));
        } else if (i == 0) {
            // Eggs and young pets have one tab, with a caption that depends on the stage; the
            // others are hidden.
            GetListField(GetStringById(2835, "Hatch|Nurture"), nStage == 1 ? 0 : 1, szCaption, sizeof(szCaption));
        } else {
            pTab->SetVisible(0);
            continue;
        }
        pTab->SetText(szCaption);
        pTab->SetSelected(i == nPage ? 1 : 0);
        // Needed because an earlier draw for an egg or a young pet may have hidden this tab.
        pTab->SetVisible(1);
    }
    PlacePetPanel(1, 62, 638, 1, kTabRuleBottom);
}

void DrawPetEmptyPage() {
    char szText[256];
    // Works on a copy, because the split below writes a terminator into the text.
    CopyPetText(szText, sizeof(szText),
                GetStringById(2838, "Put a pet egg, a young pet or an adult mount in the mount slot of the equipment "
                                    "window."),
                sizeof(szText) - 1);
    const char* szSecond = GetStringById(2839, "Eggs and pets come from monsters, world bosses and the claw machine.");
    const int nLength = int(std::strlen(szText));
    int nSplit = -1;
    if (nLength > 56) {
        const int m = nLength / 2;
        // Looks outwards from the middle for the nearest space, trying the left side first at
        // equal distance. The default text has 87 bytes, so m is 43; the space at 44 is found with
        // p 1 and gives lines of 44 and 42 bytes. As p stays below m, the indices run from 1 to 2
        // * m - 1 and stay inside the text.
        for (int p = 0; p < m && nSplit < 0; ++p) {
            if (szText[m - p] == ' ') {
                nSplit = m - p;
            } else if (szText[m + p] == ' ') {
                nSplit = m + p;
            }
        }
        // Neither half may be longer than 95 bytes. A text without a space, or one too long for
        // two such halves, stays on a single line.
        if (nSplit < 1 || nSplit > 95 || nLength - nSplit - 1 >= 96) {
            nSplit = -1;
        }
    }
    if (nSplit > 0) {
        szText[nSplit] = '\0';
        PlacePetText(20, 112, 600, szText, kPetGrey, kTextAlignCentre, kPetHintBytes);
        PlacePetText(20, 134, 600, szText + nSplit + 1, kPetGrey, kTextAlignCentre, kPetHintBytes);
        PlacePetText(20, 168, 600, szSecond, kPetGrey, kTextAlignCentre, kPetHintBytes);
    } else {
        PlacePetText(20, 120, 600, szText, kPetGrey, kTextAlignCentre, kPetHintBytes);
        PlacePetText(20, 150, 600, szSecond, kPetGrey, kTextAlignCentre, kPetHintBytes);
    }
}

namespace {

void DrawPetInfoColumnLines(const ItemSlot& rItem, int nStage) {
    const PetView v = ViewPet(rItem);
    ColumnText(76, ItemName(rItem.m_nItemCode), kPetGold, 40);
    static constexpr struct {
        int nId;
        const char* szDefault;
    } kStageWords[3] = {{2890, "Egg"}, {2891, "Young pet"}, {2892, "Adult mount"}};
    // A stage outside 1 to 3 falls back to the first word instead of reading past the table.
    const int nWord = nStage >= 1 && nStage <= 3 ? nStage - 1 : 0;
    char sz[128];
    FormatPetText(sz, sizeof(sz), "R%d   %s", v.nRarity,
                  GetStringById(kStageWords[nWord].nId, kStageWords[nWord].szDefault));
    ColumnText(96, sz, kPetGrey);
    if (nStage == 1) {
        const int nFed = GetEggFedCount(v.pBits);
        const int nNeeded = GetEggFeedsNeeded(v.pBits);
        const int nSteps = GetEggStepsToFeed(v.pBits);
        const int nCatalysts = GetEggCatalystCount(v.pBits);
        FormatStringById(sz, sizeof(sz), 2329, "Fed %d / %d", nFed, nNeeded);
        ColumnText(122, sz, kPetWhite);
        // The divisor is at least 1, so a needed count of 0 cannot divide by zero. Two feedings
        // out of five fill 0.4 of the bar.
        DrawPetBar(18, 142, 188, 8, float(nFed) / float(nNeeded > 1 ? nNeeded : 1), kBarGreen);
        FormatStringById(sz, sizeof(sz), 2330, "Next feeding in %d steps", nSteps);
        // Green at 0 steps means feeding is possible now, the same condition the Feed button on
        // the hatch page uses.
        ColumnText(158, sz, nSteps > 0 ? kPetGrey : kPetGreen);
        // Each catalyst adds 2 points, so 3 of them show +6%.
        FormatStringById(sz, sizeof(sz), 2331, "Catalysts %d / 5 (+%d%%)", nCatalysts, 2 * nCatalysts);
        ColumnText(178, sz, kPetBlue);
        FormatStringById(sz, sizeof(sz), 2332, "Hatch center %d%%", GetHatchCenterPercent(v.nRarity, nCatalysts));
        ColumnText(198, sz, kPetWhite);
        // An egg has no level, HP or grade lines, so the rest of the column is skipped.
        return;
    }
    // Adults share one level cap; a young pet's cap depends on its kind.
    const int nCap = nStage == 3 ? kMountLevelCap : GetYoungPetLevelCap(v.nKind);
    FormatStringById(sz, sizeof(sz), 2333, "Level %d / %d", v.nLevel, nCap);
    ColumnText(118, sz, kPetWhite);
    DrawPetBar(18, 136, 188, 8, float(v.nLevel) / float(nCap > 1 ? nCap : 1), kBarGreen);
    const bool bDown = v.nHpShare == 0;
    if (nStage == 3) {
        const int32_t nMaxHp = GetPetMaxHp(rItem);
        // HP is stored as a share from 0 to 31. An adult's share is scaled to its real maximum,
        // while a young pet shows a percentage: a share of 16 gives 1600 / 31, cut to 51%.
        FormatStringById(sz, sizeof(sz), 2334, "HP %d / %d", int(ScaleBy31(v.nHpShare, nMaxHp)), int(nMaxHp));
    } else {
        FormatPetText(sz, sizeof(sz), "HP %d%%", v.nHpShare * 100 / 31);
    }
    ColumnText(152, sz, bDown ? kPetRed : kPetWhite);
    DrawPetBar(18, 170, 188, 8, bDown ? 0.0f : float(v.nHpShare) / 31.0f, kBarHp);
    const int nGrade = PetOverallGrade(rItem);
    char szGrade[24];
    GetPetGradeName(nGrade, szGrade, sizeof(szGrade));
    FormatStringById(sz, sizeof(sz), 2335, "Overall %s", szGrade);
    ColumnText(192, sz, GetPetGradeColour(nGrade));
    FormatStringById(sz, sizeof(sz), 2336, "Power %d", GetPetPower(rItem));
    ColumnText(212, sz, kPetWhite);
    if (nStage == 3) {
        FormatStringById(sz, sizeof(sz), 2337, "Awakened %d / 3", v.nAwakenings);
        ColumnText(232, sz, v.nAwakenings >= 1 ? kPetGold : kPetGrey);
        FormatStringById(sz, sizeof(sz), 2338, "Inherited %d / 5", GetMountInheritCount(v.pBits));
        ColumnText(252, sz, kPetGrey);
    }
    if (bDown) {
        if (nStage == 3) {
            char szGold[32];
            // Widened before multiplying, because level times the gold rate can pass the 32-bit
            // range: 100 times 30,000,000 is already 3,000,000,000.
            FormatGoldAmount(int64_t(v.nLevel) * GetPetStateWord(kPetStateStandUpGold), szGold, sizeof(szGold));
            FormatStringById(sz, sizeof(sz), 2339, "Down! Stand it up at the mount merchant (%s gold).", szGold);
            ColumnText(280, sz, kPetRed, 90);
        } else {
            // A young pet recovers by itself, so it shows the remaining seconds where an adult
            // shows a price.
            FormatStringById(sz, sizeof(sz), 2342, "Down. Back in %d s.", GetPetStateWord(kPetStateYoungDownSeconds));
            ColumnText(280, sz, kPetRed);
        }
    }
}

} // namespace

void DrawPetInfoColumn(const ItemSlot& rItem, int nStage) {
    DrawPetInfoColumnLines(rItem, nStage);
    // A panel placed later lies below one placed earlier: the frame goes after its bars, or it would hide
    // them.
    DrawPetFrame(10, 70, 204, 280, kColumnFill, kColumnBorder);
}

void DrawPetHatchPage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    PageHint(74, 2344, "Feed the egg with hatching feed. After each feeding it needs some time.");
    PageHint(94, 2345, "Catalysts raise every aptitude of the hatchling (+2% each, up to 5).");
    // The indices must match the names below and the button conditions: 0 is feed, 1 catalyst and
    // 2 accelerator.
    const int anCounts[3] = {CountBagItem(kPetFeedItem), CountBagItem(kPetCatalystItem),
                             CountBagItem(kPetAcceleratorItem)};
    const char* const aszNames[3] = {ItemName(kPetFeedItem), ItemName(kPetCatalystItem), ItemName(kPetAcceleratorItem)};
    DrawPetMaterialLines(230, 130, anCounts, aszNames);
    // Needs feed in the bag and a finished wait, so the button goes off again after a feeding
    // until the step count is back at 0.
    PlacePetActionButton(230, 190, 110, 26, GetStringById(2346, "Feed"), kPetActFeed, 0,
                         anCounts[0] > 0 && GetEggStepsToFeed(v.pBits) == 0, false);
    // With 4 catalysts a fifth can still be added; at 5 the button is off.
    PlacePetActionButton(346, 190, 110, 26, GetStringById(2347, "Add catalyst"), kPetActCatalyst, 0,
                         anCounts[1] > 0 && GetEggCatalystCount(v.pBits) <= 4, false);
    // Depends on the bag count alone, whatever waiting time is left.
    PlacePetActionButton(462, 190, 130, 26, GetStringById(2348, "Use accelerator"), kPetActAccelerator, 0,
                         anCounts[2] > 0, false);
}

void DrawPetNurturePage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    AptitudesHeading();
    DrawPetAptitudeRows(rItem, kPageX, 94, kPageWidth, true);
    DrawPetEssenceBlock(rItem, 2, 236);
    const bool bOut = (GetPetStateWord(kPetStateFlags) & kPetFlagYoungOut) != 0;
    // One button works both ways: the argument is 0 to call the pet back and 1 to let it out, and
    // the caption follows the same flag. It is off while the pet is down.
    PlacePetActionButton(230, 316, 150, 26, bOut ? GetStringById(2627, "Call back") : GetStringById(2628, "Let out"),
                         kPetActLetOut, bOut ? 0 : 1, v.nHpShare != 0, false);
    PageHint(350, 2629, "A young pet levels up by killing monsters and may gain aptitude steps.");
}

void DrawPetOverviewPage(const ItemSlot& rItem) {
    const PetView v = ViewPet(rItem);
    AptitudesHeading();
    // Drawn without caps here, which gives the bars more room; the aptitude page shows the caps.
    DrawPetAptitudeRows(rItem, kPageX, 94, kPageWidth, false);
    DrawPetEssenceBlock(rItem, 3, 236);
    PlacePetText(230, 316, 100, GetStringById(2374, "Recovery potions"), kPetGold, kTextAlignLeft, kPetTextBytes);
    const int nCooldown = GetPetStateWord(kPetStatePotionCooldown);
    for (int i = 0; i < 3; ++i) {
        const int nCount = CountBagItem(kPetPotionItems[i]);
        char szCaption[48];
        FormatPetText(szCaption, sizeof(szCaption), "%d%%  x%d", kPetPotionPercents[i], nCount);
        // The three buttons share one action and pass the potion's item code as the argument. They
        // start at 340, 436 and 532, and the last ends at 622, inside the page edge at 626. A
        // potion does not work on a pet that is down, nor during the cooldown.
        PlacePetActionButton(340.0f + 96.0f * float(i), 312, 90, 24, szCaption, kPetActPotion, kPetPotionItems[i],
                             nCount > 0 && v.nHpShare != 0 && nCooldown <= 0, false);
    }
    if (nCooldown > 0) {
        char sz[64];
        FormatStringById(sz, sizeof(sz), 2375, "Cooldown %d s", nCooldown);
        PlacePetText(340, 342, 200, sz, kPetGrey, kTextAlignLeft, kPetTextBytes);
    }
}

void DrawPetAptitudePage(const ItemSlot& rItem) {
    AptitudesHeading();
    DrawPetAptitudeRows(rItem, kPageX, 94, kPageWidth, true);
    // Counted in tenths of a percent: 1234 is printed as 123.4%.
    const int t = PetAptitudeTotal(rItem);
    const int nGrade = PetOverallGrade(rItem);
    char szGrade[24];
    GetPetGradeName(nGrade, szGrade, sizeof(szGrade));
    char sz[160];
    FormatStringById(sz, sizeof(sz), 2376, "Average %d.%d%%   Overall %s", t / 10, t % 10, szGrade);
    PlacePetText(kPageX, 240, kPageWidth, sz, kPetWhite, kTextAlignLeft, kPetTextBytes);
    const int c = g_nPetAptitudeCoefficient;
    // The coefficient is in thousandths and is shown with one decimal, cut and not rounded: 1250
    // reads 1.2. The doubled percent signs in the text print as single ones.
    FormatStringById(sz, sizeof(sz), 2377, "Ability = base x (1 + (aptitude - 100%%) x %d.%d)", c / 1000,
                     (c % 1000) / 100);
    PlacePetText(kPageX, 262, kPageWidth, sz, kPetGrey, kTextAlignLeft, kPetHintBytes);
    PageHint(282, 2378, "The cap grows by one step (+3%) with every awakening; at most 153%.");
}
