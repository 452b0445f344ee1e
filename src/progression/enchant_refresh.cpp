// The enchant window's redraw from its state: the item block, the tabs, the table with its bars and
// sub-pages, the summary, the orbs, the message line and the two buttons; and the item preview.
#include <algorithm>

#include "casino/casino_format.h"
#include "progression/enchant_state.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kFailure = 0xffff8a7a;

// Converts design units to render pixels. If the render width is twice the design width, 14
// becomes 28. Width and height scale separately, so shapes can stretch.
float ScaleDesignX(float f) {
    return f * GetRenderWidth() / g_fDesignWidth;
}
float ScaleDesignY(float f) {
    return f * GetRenderHeight() / g_fDesignHeight;
}

// Controls may be missing: this, SetText and Place ignore null, which lets the refresh code run
// without testing each pointer.
void Show(SControl* p, bool bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

void SetText(SText* p, const std::string& str, uint32_t dwColour) {
    if (p != nullptr) {
        p->SetText(str.c_str(), 0);
        p->SetTextColor(dwColour);
    }
}

// A text id's text checked against its default's conversions.
template <typename... Args> std::string Format(int32_t nId, const char* szDefault, Args... args) {
    char sz[256];
    FormatDataText(sz, sizeof(sz), GetStringById(nId, szDefault), szDefault, args...);
    return sz;
}

std::string Part(int32_t nId, const char* szDefault, int32_t n) {
    char sz[128];
    GetListItem(GetStringById(nId, szDefault), n, sz, sizeof(sz));
    return sz;
}

void Place(SControl* p, float fX, float fY, float fWidth, float fHeight) {
    if (p != nullptr) {
        p->SetPosition(ScaleDesignX(fX), ScaleDesignY(fY));
        p->SetSize(ScaleDesignX(fWidth), ScaleDesignY(fHeight));
    }
}

// Needs both a chosen slot (0 or above) and an item code of at least 1.
bool HasItem() {
    return EnchantInfoField(kEnchantSlot) >= 0 && EnchantInfoField(kEnchantItemCode) >= 1;
}

// Shows either the item's details or the hint to pick a weapon, never both.
void RefreshItemBlock(EnchantState& s) {
    const bool bItem = HasItem();
    Show(s.m_pPreview, bItem);
    Show(s.m_pItemName, bItem);
    Show(s.m_pRefineRule, bItem);
    Show(s.m_pEffects, bItem);
    Show(s.m_pTakeOut, bItem);
    Show(s.m_pHint, !bItem);
    if (!bItem) {
        SetText(s.m_pHint, GetStringById(2841, "Click a weapon in your bag (take it off first if you wear it)"), kHint);
        return;
    }
    const int32_t nRefine = EnchantInfoField(kEnchantRefine);
    const int32_t nLimit = EnchantInfoField(kEnchantRefineLimit);
    const int32_t nKept = EnchantInfoField(kEnchantKeptRefine);
    char szName[128];
    FormatDataText(szName, sizeof(szName), nullptr, "%s +%d", GetItemDef(EnchantInfoField(kEnchantItemCode)).m_szName,
                   nRefine);
    SetText(s.m_pItemName, szName, kGold);
    // The limit is tested first because it rules the enchant out altogether. With a limit of 7 and
    // a kept refine of 5, +8 cannot be enchanted, +6 goes back to +5, and +5 stays.
    if (nRefine > nLimit) {
        SetText(s.m_pRefineRule, Format(2848, "Refine +%d is above +%d: cannot be enchanted", nRefine, nLimit),
                kFailure);
    } else if (nRefine > nKept) {
        SetText(s.m_pRefineRule, Format(2847, "Refine +%d: after the enchant it goes back to +%d", nRefine, nKept),
                kGold);
    } else {
        SetText(s.m_pRefineRule, Format(2846, "Refine +%d: the refine stays", nRefine), kSuccess);
    }
    int32_t anCodes[3];
    int32_t anValues[3];
    for (int32_t n = 0; n < 3; ++n) {
        anCodes[n] = EnchantInfoField(kEnchantEffectCodes + 4 * size_t(n));
        anValues[n] = EnchantInfoField(kEnchantEffectValues + 4 * size_t(n));
    }
    SetText(s.m_pEffects, Part(2849, "Now: |None", 0) + FormatEnchantEffectList(anCodes, anValues), kHint);
}

// Fills a fixed set of header, cell and bar controls from freshly built rows. Controls without a
// row are hidden, so nothing from a longer table remains on screen.
void RefreshTable(EnchantState& s) {
    std::vector<EnchantRow> vRows;
    std::string astrHeaders[4];
    BuildEnchantRows(vRows, astrHeaders);
    const EnchantRowLayout& l = GetEnchantRowLayout(s.m_bOutcomeView ? 3 : s.m_nPage);
    const auto nRows = int32_t(vRows.size());
    // Rounds up: one row more than a full page makes two pages. An empty table counts as one page,
    // which keeps the upper bound of the clamp below at 0; std::clamp needs a bound no lower than
    // its minimum.
    const int32_t nSubPages = nRows == 0 ? 1 : (nRows + kEnchantRowsPerPage - 1) / kEnchantRowsPerPage;
    // Written back to the state, so a sub-page left over from a longer table moves to the last one
    // that exists.
    s.m_nSubPage = std::clamp(s.m_nSubPage, 0, nSubPages - 1);
    for (int32_t j = 0; j < 4; ++j) {
        Place(s.m_apHeaders[j], l.afX[j], 132, l.afWidth[j], 16);
        SetText(s.m_apHeaders[j], astrHeaders[j], kGold);
        Show(s.m_apHeaders[j], nRows > 0);
    }
    for (int32_t k = 0; k < kEnchantRowsPerPage; ++k) {
        // Screen line k shows this row of the whole table. Past the end pRow is null and the line
        // is hidden.
        const int32_t i = s.m_nSubPage * kEnchantRowsPerPage + k;
        const EnchantRow* pRow = i < nRows ? &vRows[size_t(i)] : nullptr;
        const float fY = 152.0f + 20.0f * float(k);
        for (int32_t j = 0; j < 4; ++j) {
            SText* pCell = s.m_apCells[k][j];
            Show(pCell, pRow != nullptr);
            if (pRow != nullptr) {
                Place(pCell, l.afX[j], fY, l.afWidth[j], 16);
                SetText(pCell, pRow->m_astrCells[j], pRow->m_adwColours[j] != 0 ? pRow->m_adwColours[j] : kValue);
            }
        }
        // A bar needs a row, a bar value that isn't negative and a layout with room for bars; the
        // outcome view fails the last two.
        const bool bBar = pRow != nullptr && pRow->m_dBar >= 0 && l.fBarWidth > 0;
        Show(s.m_apBarBacks[k], bBar);
        Show(s.m_apBarFills[k], bBar);
        if (bBar) {
            Place(s.m_apBarBacks[k], l.fBarX, fY + 4, l.fBarWidth, 8);
            // With layout 0's width of 170, a value of 0.5 gives 85. The minimum of 1 unit keeps a
            // very small chance visible.
            Place(s.m_apBarFills[k], l.fBarX, fY + 4, std::max(1.0f, float(std::min(1.0, pRow->m_dBar)) * l.fBarWidth),
                  8);
        }
    }
    const bool bPaged = nSubPages >= 2;
    Show(s.m_pPrevious, bPaged);
    Show(s.m_pNext, bPaged);
    Show(s.m_pSubPageText, bPaged);
    if (bPaged) {
        SetText(s.m_pSubPageText, Format(2864, "Page %d / %d", s.m_nSubPage + 1, nSubPages), kHint);
    }
    // The three shares describe the odds as a whole, so they go with the overview page and not
    // with the other pages or the outcome view.
    const bool bSummary = !s.m_bOutcomeView && s.m_nPage == 0 && nRows > 0;
    Show(s.m_pSummary, bSummary);
    if (bSummary) {
        const char* szParts = "Two attributes|One attribute|None";
        char sz[256];
        FormatDataText(sz, sizeof(sz), nullptr, "%s %s    %s %s    %s %s", Part(2854, szParts, 0).c_str(),
                       FormatEnchantChance(s.m_dTwoChance).c_str(), Part(2854, szParts, 1).c_str(),
                       FormatEnchantChance(s.m_dOneChance).c_str(), Part(2854, szParts, 2).c_str(),
                       FormatEnchantChance(s.m_dNoneChance).c_str());
        SetText(s.m_pSummary, sz, kValue);
    }
}

} // namespace

// Puts a stand-alone copy of the item's code and effects into the preview grid.
// RefreshEnchantWindow shows or hides that grid but doesn't fill it, so a changed item needs this
// call too.
void RefreshEnchantItemPreview() {
    EnchantState& s = GetEnchantState();
    if (s.m_pPreview == nullptr) {
        return;
    }
    // Cleared before the item test, so the old picture also goes when no item is left.
    s.m_pPreview->Clear();
    if (EnchantInfoField(kEnchantSlot) >= 0 && EnchantInfoField(kEnchantItemCode) > 0) {
        // Zeroed first, so the fields not set below don't carry stray values into the preview.
        ItemSlot slot{};
        slot.m_nItemCode = int16_t(EnchantInfoField(kEnchantItemCode));
        for (int32_t n = 0; n < 3; ++n) {
            slot.m_aEffects[n].m_byCode = uint8_t(EnchantInfoField(kEnchantEffectCodes + 4 * size_t(n)));
            slot.m_aEffects[n].m_byValue = uint8_t(EnchantInfoField(kEnchantEffectValues + 4 * size_t(n)));
        }
        s.m_pPreview->AddItem(&slot, 0, 0);
    }
}

void RefreshEnchantWindow() {
    EnchantState& s = GetEnchantState();
    // Lets callers refresh after any state change without checking whether the window exists.
    if (s.Window() == nullptr) {
        return;
    }
    SetText(s.m_pTitle, GetStringById(2840, "Enchanter - Weapon enchant"), kGold);
    RefreshItemBlock(s);
    for (int32_t i = 0; i < 3; ++i) {
        Show(s.m_apTabs[i], !s.m_bOutcomeView);
        if (s.m_apTabs[i] != nullptr) {
            // The tab index is the page number that BuildEnchantRows and the layouts use.
            s.m_apTabs[i]->SetSelected(s.m_nPage == i ? 1 : 0);
        }
    }
    RefreshTable(s);

    SetText(s.m_pMaterials, GetStringById(2855, "Materials: 1 of each enchant orb"), kGold);
    bool bShort = false;
    for (int32_t i = 0; i < kEnchantBallKinds; ++i) {
        const int32_t nCount = EnchantInfoField(kEnchantBalls + 4 * size_t(i));
        // One kind below 1 is enough to set this. The loop still runs on, because each kind's
        // count has to be drawn.
        bShort = bShort || nCount < 1;
        SetText(s.m_apBalls[i], Format(2856, "Ball %d  %d/1", i + 1, nCount), nCount >= 1 ? kSuccess : kFailure);
    }
    std::string strMessage = GetEnchantResultText(s.m_nResultCode);
    // The result of the last attempt takes precedence. The shortage is mentioned when there is no
    // such text and an item is in place, as orbs don't matter before that.
    if (strMessage.empty() && HasItem() && bShort) {
        strMessage = GetStringById(2857, "Not enough enchant orbs");
    }
    SetText(s.m_pMessage, strMessage, kFailure);

    if (s.m_pEnchant != nullptr) {
        s.m_pEnchant->SetText(s.m_bOutcomeView ? GetStringById(2863, "Enchant again") : GetStringById(2844, "Enchant"));
        // In the outcome view the button reads "Enchant again" and stays enabled whatever the
        // orbs; elsewhere CanEnchantNow decides.
        s.m_pEnchant->SetEnabled(s.m_bOutcomeView || CanEnchantNow() ? 1 : 0);
    }
    // The label follows the view, so it has to be set on each refresh, not once when the window is
    // made.
    if (s.m_pCancel != nullptr) {
        s.m_pCancel->SetText(s.m_bOutcomeView ? GetStringById(2866, "Back") : GetStringById(2845, "Cancel"));
    }
}
