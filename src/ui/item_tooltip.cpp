// SGridControl::OnHoverCell: the drop-target colour under a carried item, and the item tooltip for the
// item under a free cursor: its placement, the rebuild cache, the build order, the title line; the frame
// sizing and the line writers the other tooltip sections use.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "fieldtools/chat_link_tooltip.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip_internal.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

// Decides what hovering over a grid cell shows. With an item on the cursor, OnHoverCell computes a
// drop rectangle and its colour; with a free cursor it places the tooltip panel and fills it
// through a Build record passed from section to section. BindItemTooltipControls must have run
// first, because the text writers reach the controls through g_ItemTooltip and do nothing for a
// null entry. The last hovered item and its code are remembered so that an unchanged tooltip is
// not rebuilt on each hover.
ItemTooltipControls g_ItemTooltip;
int32_t g_nHoveredItemCode = -1;

SControl* BindItemTooltipControls(SControlContainer& rContainer) {
    g_ItemTooltip = ItemTooltipControls{};
    g_ItemTooltip.m_pTooltipPanel = rContainer.FindControl(kTooltipPanelId);
    g_ItemTooltip.m_pTooltipTitle = dynamic_cast<SText*>(rContainer.FindControl(kTooltipTitleId));
    for (int i = 0; i < kTooltipLineCount; ++i) {
        g_ItemTooltip.m_apTooltipLines[i] = dynamic_cast<SText*>(rContainer.FindControl(kTooltipLineIds[i]));
    }
    if (SControl* pPanel = g_ItemTooltip.m_pTooltipPanel) {
        pPanel->m_bTakesMouse = 0;
        pPanel->SetVisible(0);
    }
    return g_ItemTooltip.m_pTooltipPanel;
}

// Searches upward from the bottom, so blank lines between filled ones do not matter. The result is
// 0 both when only the first line has text and when no line has any.
int32_t GetLastTooltipLine() {
    for (int32_t i = kTooltipLineCount - 1; i >= 0; --i) {
        SText* pLine = g_ItemTooltip.m_apTooltipLines[i];
        if (pLine != nullptr && pLine->GetText() != nullptr && pLine->GetText()[0] != '\0') {
            return i;
        }
    }
    return 0;
}

void FitTooltipFrame() {
    SControl* pPanel = g_ItemTooltip.m_pTooltipPanel;
    SText* pLine = g_ItemTooltip.m_apTooltipLines[GetLastTooltipLine()];
    if (pPanel != nullptr && pLine != nullptr) {
        // The panel ends 25 units below the last filled line: a line at y 200 with height 14 gives
        // 239. Text must be in place before this runs, or the height follows the old content.
        pPanel->m_fHeight = pLine->m_fY + pLine->m_fHeight + 25.0f;
    }
}

namespace tooltip {

int Printf(char* szOut, size_t uSize, const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    const int n = std::vsnprintf(szOut, uSize, szFormat, args);
    va_end(args);
    return n;
}

SText* Line(int32_t nLine) {
    // An index outside the table gives null just as an unbound line does, so callers need only one
    // check.
    return nLine >= 0 && nLine < kTooltipLineCount ? g_ItemTooltip.m_apTooltipLines[nLine] : nullptr;
}

void SetLineText(int32_t nLine, const char* szText) {
    if (SText* p = Line(nLine)) {
        p->SetText(szText, 0);
    }
}

void SetLine(int32_t nLine, const char* szText, uint32_t dwColor) {
    if (SText* p = Line(nLine)) {
        p->SetText(szText, 0);
        p->SetTextColor(dwColor);
    }
}

void SetTitleText(const char* szText) {
    if (g_ItemTooltip.m_pTooltipTitle != nullptr) {
        g_ItemTooltip.m_pTooltipTitle->SetText(szText, 0);
    }
}

void SetTitle(const char* szText, uint32_t dwColor) {
    if (g_ItemTooltip.m_pTooltipTitle != nullptr) {
        g_ItemTooltip.m_pTooltipTitle->SetText(szText, 0);
        g_ItemTooltip.m_pTooltipTitle->SetTextColor(dwColor);
    }
}

const char* TitleText() {
    const char* sz = g_ItemTooltip.m_pTooltipTitle != nullptr ? g_ItemTooltip.m_pTooltipTitle->GetText() : nullptr;
    return sz != nullptr ? sz : "";
}

void Row(Build& b, const char* szText, uint32_t dwColor) {
    SetLine(b.nIndex < 12 ? b.nIndex : 12, szText, dwColor);
    ++b.nIndex;
}

int32_t ShopPriceRate() {
    return g_pObjectManager != nullptr ? g_pObjectManager->m_nShopValue : 0;
}

void AppendRate(char* szOut, size_t uSize, const char* szPrice, int32_t nRate) {
    // The price is copied first so that szOut and szPrice may be the same buffer; formatting a
    // buffer into itself is undefined. The copy keeps at most 127 characters.
    char szPriceCopy[128];
    Printf(szPriceCopy, sizeof(szPriceCopy), "%s", szPrice);
    Printf(szOut, uSize, "%s (%s:%d%%)", szPriceCopy, GetStringById(146, ""), nRate);
}

namespace {

constexpr int32_t kRefineBonusSteps[10] = {5, 5, 5, 5, 4, 4, 3, 3, 2, 1};
constexpr int32_t kNoTradeEffect = 200;

bool IsPaleBlueTitle(int32_t n) {
    return (n >= 400 && n <= 409) || n == 411 || (n >= 428 && n <= 435) || (n >= 680 && n <= 691);
}

// The mark can come from the item's definition or from the effects of this one item, so two items
// with the same code can differ.
bool IsNoTrade(const ItemSlot& rSlot, int32_t nCode) {
    for (const ItemDefEffect& r : GetItemDef(nCode).m_aEffects) {
        if (r.m_nCode == kNoTradeEffect) {
            return true;
        }
    }
    for (const ItemEffectPair& r : rSlot.m_aEffects) {
        if (r.m_byCode == kNoTradeEffect) {
            return true;
        }
    }
    return false;
}

// "%s %s" of the current title and a note, cut to nLimit characters.
void AppendToTitle(const char* szNote, size_t uLimit) {
    char szTitle[256];
    Printf(szTitle, sizeof(szTitle), "%s", TitleText());
    char szOut[256];
    // One extra byte is for the terminating NUL: a limit of 159 gives a size of 160. A limit
    // beyond the local buffer is cut to the buffer's size.
    Printf(szOut, uLimit + 1 < sizeof(szOut) ? uLimit + 1 : sizeof(szOut), "%s %s", szTitle, szNote);
    SetTitleText(szOut);
}

void SetNote(Build& b) {
    const FieldItemState& s = g_FieldItemState;
    const int32_t nSets = s.m_nItemSetCount < kItemSetCount ? s.m_nItemSetCount : kItemSetCount;
    if (b.nCode < 1 || nSets <= 0) {
        return;
    }
    for (int32_t i = 0; i < nSets; ++i) {
        const ItemSetRecord& r = s.m_aItemSets[i];
        // The member count is forced into the array's bounds before it drives the loops; a
        // negative count makes the set match nothing.
        const int32_t nMembers =
            r.m_nMemberCount < 0 ? 0 : (r.m_nMemberCount > kItemSetMembers ? kItemSetMembers : r.m_nMemberCount);
        bool bMember = false;
        for (int32_t m = 0; m < nMembers; ++m) {
            bMember = bMember || r.m_anMembers[m] == b.nCode;
        }
        if (!bMember) {
            continue;
        }
        int32_t nWorn = 0;
        if (g_pObjectManager != nullptr) {
            const CharacterRecord& rOwn = g_pObjectManager->m_OwnCharacter;
            // Counts equipment slots, not distinct members, so two worn copies of one member count
            // as 2. The break keeps a slot from counting twice, and the test against 0 keeps empty
            // member entries from matching empty slots.
            for (int32_t e = 1; e <= 15; ++e) {
                for (int32_t m = 0; m < nMembers; ++m) {
                    if (rOwn.m_aEquipment[e].m_nItemCode == r.m_anMembers[m] && r.m_anMembers[m] != 0) {
                        ++nWorn;
                        break;
                    }
                }
            }
        }
        // The server's name fills its 16 bytes without a NUL when it is that long.
        char szName[kItemSetNameBytes + 1];
        std::memcpy(szName, r.m_szName, kItemSetNameBytes);
        szName[kItemSetNameBytes] = '\0';
        char szNote[128];
        FormatStringById(szNote, sizeof(szNote), 2680, "[Set: %s %d/%d]", szName, nWorn, r.m_nMemberCount);
        AppendToTitle(szNote, 219);
        b.nSet = i;
        b.nSetWorn = nWorn;
        // Only the first set that contains the item is noted, so the order of the sets decides
        // when an item belongs to several.
        return;
    }
}

} // namespace

void BuildTitle(Build& b) {
    const ItemSlot& s = b.rSlot;
    const char* N = GetItemDef(b.nCode).m_szName;
    const int32_t R = GetItemRefineLevel(s);
    const int32_t E17 = GetItemAbility(s, kEffectSlotMask);
    const int32_t E87 = GetItemAbility(s, 87);
    // Ability values become letters from 1 upward: 1 gives 65, 'A', and 3 gives 'C'. Below 1 the
    // NUL stands for no letter.
    const char cLetter = E87 >= 1 ? char(64 + E87) : '\0';
    const uint32_t dwName = GetItemNameColor(&s);
    char sz[160];
    uint32_t dwColor = dwName;
    // The branches run from special to general and the first match fixes the title, so moving one
    // changes items that satisfy several. Abilities 56 and 57 come first and thereby bypass the
    // percentage and the letter.
    if (GetItemAbility(s, 56) != 0 || GetItemAbility(s, 57) != 0) {
        if (R >= 1 && E17 >= 1) {
            Printf(sz, sizeof(sz), "%s +%d", N, R);
        } else {
            Printf(sz, sizeof(sz), "%s", N);
        }
    } else if (IsPaleBlueTitle(b.nCode)) {
        Printf(sz, sizeof(sz), "%s", N);
        dwColor = kTipPaleBlue;
    } else if (b.nCode == 412 || b.nCode == 413 || b.nCode == 419 || b.nCode == 420 || b.nCode == 4141 ||
               (R >= 1 && E17 == 0)) {
        Printf(sz, sizeof(sz), "%s", N);
        dwColor = kTipPaleYellow;
    } else if (!HasFreeOrRefineSlot(s) && E17 != 0 && E17 != 0x4000) {
        char szBase[128];
        FormatStringById(szBase, sizeof(szBase), 48, "%s", N);
        if (cLetter != '\0') {
            Printf(sz, sizeof(sz), "%s [%c]", szBase, cLetter);
        } else {
            Printf(sz, sizeof(sz), "%s", szBase);
        }
    } else if (R >= 1 && E17 != 0) {
        // The step is looked up one past the refine level and stops at the last entry. With R = 4
        // the step is entry 5, which is 4, so tier 2 shows 2 * 4 = 8%; from R = 8 on, the step is
        // 1.
        const int32_t p = GetItemRefineTier(s) * kRefineBonusSteps[R + 1 < 9 ? R + 1 : 9];
        if (cLetter == '\0') {
            if (p >= 1) {
                Printf(sz, sizeof(sz), "%s +%d (+%d%%)", N, R, p);
            } else {
                Printf(sz, sizeof(sz), "%s +%d", N, R);
            }
        } else if (p >= 1) {
            Printf(sz, sizeof(sz), "%s + %d (+%d%%) [%c]", N, R, p, cLetter);
        } else {
            Printf(sz, sizeof(sz), "%s +%d [%c]", N, R, cLetter);
        }
    } else {
        if (cLetter != '\0') {
            Printf(sz, sizeof(sz), "%s [%c]", N, cLetter);
        } else {
            Printf(sz, sizeof(sz), "%s", N);
        }
        if (b.nCode == 753 || b.nCode == 769 || b.nCode == 1726) {
            dwColor = kTipPaleYellow;
        }
    }
    // Replaces the title built above entirely, including its refine suffix and colour, so it has
    // to follow the branches.
    if ((b.nCode >= 2390 && b.nCode <= 2419) || GetExtraMountEntryForm2(b.nCode) != nullptr) {
        FormatStringById(sz, sizeof(sz), 1918, "%s (clique direito)", N);
        dwColor = dwName;
    }
    // The title has to be in the control before the notes, because AppendToTitle reads the current
    // text back and extends it.
    SetTitle(sz, dwColor);
    if (b.nCode >= 1 && b.nCode <= 9999 && IsNoTrade(s, b.nCode)) {
        AppendToTitle(GetStringById(2630, "(No trade)"), 159);
    }
    if (IsChatLinkTooltip(&b.rGrid)) {
        SetChatLinkTooltipTitle(g_ItemTooltip.m_pTooltipTitle);
    }
    SetNote(b);
}

} // namespace tooltip

using namespace tooltip;

namespace {

// Matches exactly one of these bits; a combined mask such as 6 is refused.
bool IsSlotMask2To32(int32_t m) {
    return m == 2 || m == 4 || m == 8 || m == 16 || m == 32;
}

uint32_t DropColourFor(SGridControl& rGrid, SGridControlItem& rCarried, int32_t nColumn, int32_t nRow) {
    // CanDropItem has the first word. What follows covers drops it refuses, mainly using the
    // carried item on the item under the cursor, where green marks an accepted target.
    if (rGrid.CanDropItem(&rCarried, 1) != 0) {
        return kDropColorAllowedBlue;
    }
    if (rGrid.m_nGridKind == 1) {
        return kDropColorAllowedBlue;
    }
    if (rGrid.m_nGridKind == 5) {
        return kDropColorRefused;
    }
    SGridControlItem* pTarget = rGrid.PickItemAt(nColumn, nRow);
    if (pTarget == nullptr || pTarget->GetItem() == nullptr || rCarried.GetItem() == nullptr) {
        return kDropColorRefused;
    }
    const ItemSlot& rTarget = *pTarget->GetItem();
    const int32_t A = GetItemAbility(*rCarried.GetItem(), 38);
    const int32_t T = GetItemAbility(rTarget, 38);
    const int32_t L = GetItemRefineLevel(rTarget);
    const ItemDef& rDef = GetItemDef(pTarget->GetItemCode());
    const int32_t W = rDef.m_nAppearance;
    const int32_t C = rDef.m_nItemClass;
    const int32_t S = SGridControl::GetSourceKind(rGrid.m_nSlotMask, rGrid.m_nGridKind);
    const int32_t M = int32_t(rGrid.m_nSlotMask);
    // Several uses below need a target whose ability 38 is 0 in a grid whose source kind is 0.
    const bool bBare = T == 0 && S == 0;
    const bool bWeaponKind = W >= 5 && W <= 8 && (M == 64 || (M == 128 && C == 51));
    const bool bHandRule = IsSlotMask2To32(M) || (M == 128 && GetItemAbility(rTarget, 21) <= 0);
    auto fnPick = [](bool bGreen) { return bGreen ? kDropColorAllowedGreen : kDropColorRefused; };
    if (((A >= 4 && A <= 6) || (A >= 90 && A <= 94) || A == 9 || A == 15 || A == 16 || A == 179) && bBare) {
        return kDropColorAllowedGreen;
    }
    if (A >= 180 && A <= 183 && bBare) {
        // A class 51 target qualifies from refine level 10; at level 9 it passes only through the
        // appearance rule in bWeaponKind.
        return fnPick((L >= 10 && (IsSlotMask2To32(M) || C == 51)) || bWeaponKind);
    }
    if (A == 186 && bBare) {
        return fnPick(bHandRule);
    }
    if (A >= 235 && A <= 238 && bBare) {
        return fnPick((L >= 11 && (M == 4 || M == 8 || M == 16 || M == 32 || C == 51)) || bWeaponKind);
    }
    if (A == 241) {
        return fnPick(T == 16);
    }
    if (A == 239 || A == 240) {
        return fnPick(bHandRule);
    }
    if (A == 190 && rGrid.m_nGridKind == 0) {
        // Snaps the drop rectangle to the target's own cells, replacing the carried item's
        // footprint that OnHoverCell stored before the call. This happens even if the colour turns
        // out refused.
        rGrid.m_nDropColumn = pTarget->m_nColumn;
        rGrid.m_nDropRow = pTarget->m_nRow;
        rGrid.m_nDropColumns = pTarget->m_nCellColumns;
        rGrid.m_nDropRows = pTarget->m_nCellRows;
        if (IsSlotMask2To32(GetItemAbility(rTarget, kEffectSlotMask))) {
            // The carried codes cycle through five grades: 4016 gives 1, 4020 gives 5 and 4021
            // gives 1 again. The target's ability 87 must equal the grade and its refine level
            // must be below 10.
            const int32_t k = (rCarried.GetItemCode() - 4016) % 5 + 1;
            if (GetItemAbility(rTarget, 87) == k && L < 10) {
                return kDropColorAllowedBlue;
            }
        }
        return kDropColorRefused;
    }
    return kDropColorRefused;
}

// Tells whether a drop rectangle is cut at the grid's edges, which holds for the four bag pages
// and the current cargo page. Unset hooks are skipped.
bool IsClippedGrid(const SGridControl* pGrid) {
    const GridWindowHooks& h = g_GridWindowHooks;
    for (int32_t p = 0; p < 4; ++p) {
        if (h.pfnGetBagGrid != nullptr && h.pfnGetBagGrid(p) == pGrid) {
            return true;
        }
    }
    return h.pfnGetCurrentCargoGrid != nullptr && h.pfnGetCurrentCargoGrid() == pGrid;
}

void HideTooltip() {
    if (g_ItemTooltip.m_pTooltipPanel != nullptr) {
        g_ItemTooltip.m_pTooltipPanel->SetVisible(0);
    }
}

int32_t GeneralBuild(Build& b) {
    // Recorded before the early exits, so an item whose build stops with 0 also counts as the last
    // one built.
    g_pHoveredGridItem = &b.rItem;
    g_nHoveredItemCode = b.nCode;
    BuildTitle(b);
    ApplyMasteryRowNames(GetItemAbility(b.rSlot, kEffectClassMask));
    // The sections write only the lines they need, so text of the previous item would remain in
    // the others without this.
    for (int32_t i = 0; i < kTooltipLineCount; ++i) {
        SetLineText(i, "");
    }
    if (b.nCode >= 10000) {
        return 0;
    }
    ItemHelp(b);
    if (IsSkillItemCode(b.nCode)) {
        SkillLines(b);
    } else {
        if (!SpecialFamily(b)) {
            return 0;
        }
        RequirementFlags(b);
        // Wing, pet and chat-link tooltips bring their own lines in place of the base rows; the
        // flags come from the sections run before this point.
        if (!b.bWingLines && !b.bPetLines && !b.bChatLinkLines) {
            BaseRows(b);
        }
        CriticalRows(b);
        if (!b.bWingLines) {
            OptionRows(b);
        }
        RefineBonusRows(b);
    }
    Effect56And57Rows(b);
    ItemKindRows(b);
    SetBonusList(b);
    if (Line(kTooltipPriceLine) != nullptr) {
        PriceLine(b);
    }
    return 1;
}

} // namespace

// Returns 2 when there is no tooltip to show or the cursor is not free, 0 when the pointer is
// outside while a panel is bound, and otherwise 1 or the result of GeneralBuild.
int32_t SGridControl::OnHoverCell(int32_t nColumn, int32_t nRow, int32_t bInside) {
    const int32_t nMode = g_pCursor != nullptr ? g_pCursor->GetMode() : kCursorModeFree;
    if (nMode != kCursorModeFree) {
        // The cursor can carry other kinds of control; the cast yields null for those, and the
        // grid's drop state stays untouched.
        auto* pCarried =
            g_pCursor->m_pCarried != nullptr ? dynamic_cast<SGridControlItem*>(g_pCursor->m_pCarried) : nullptr;
        if (nMode != kCursorModeCarrying || pCarried == nullptr) {
            return 2;
        }
        HideTooltip();
        m_nDropColumn = nColumn;
        m_nDropRow = nRow;
        m_nDropColumns = pCarried->m_nCellColumns;
        m_nDropRows = pCarried->m_nCellRows;
        if (m_nDropColumns < 0 || m_nDropColumns > 16 || m_nDropRows < 0 || m_nDropRows > 16) {
            return 2;
        }
        if (IsClippedGrid(this)) {
            // In a grid 5 columns wide, a 2-wide item held over column 4 would reach 6, so its
            // rectangle is cut to 1 column. The rows follow the same rule.
            if (nColumn + m_nDropColumns > m_nColumns) {
                m_nDropColumns = m_nColumns - nColumn;
            }
            if (nRow + m_nDropRows > m_nRows) {
                m_nDropRows = m_nRows - nRow;
            }
        }
        m_nDropColor = DropColourFor(*this, *pCarried, nColumn, nRow);
        // Comes after the colour rules so that a cell outside the grid loses its colour whatever
        // they answered.
        if (nColumn < 0 || nColumn >= m_nColumns || nRow < 0 || nRow >= m_nRows) {
            m_nDropColor = 0;
        }
        return 2;
    }
    m_nDropColor = 0;
    m_nDropColumn = m_nDropRow = m_nDropColumns = m_nDropRows = 0;
    SControl* pPanel = g_ItemTooltip.m_pTooltipPanel;
    // Leaves the panel's visibility as it is, since hiding starts further down.
    if (bInside == 0 && pPanel != nullptr) {
        return 0;
    }
    SGridControlItem* pItem = PickItemAt(nColumn, nRow);
    if (pPanel == nullptr) {
        return 2;
    }
    pPanel->SetVisible(0);
    if (SText* pPrice = Line(kTooltipPriceLine)) {
        // The price line may still carry the previous item's colour, and the cached path below
        // does not write the line again.
        pPrice->SetTextColor(kTipWhite);
    }
    if (pItem == nullptr || pItem->GetItem() == nullptr) {
        return 2;
    }
    const int32_t nCode = pItem->GetItemCode();
    if (nCode == 4998 || nCode == 4999) {
        // These two codes answer 1 although the panel has just been hidden.
        return 1;
    }
    const float fCursorX = g_pCursor != nullptr ? g_pCursor->m_fX : 0.0f;
    const float fCursorY = g_pCursor != nullptr ? g_pCursor->m_fY : 0.0f;
    const float fW = pPanel->m_fWidth;
    const float fH = pPanel->m_fHeight;
    const float fScreenW = GetRenderWidth();
    const int32_t nScreenH = int32_t(GetRenderHeight());
    // Centres the panel on the cursor unless its right half would reach the screen edge. On a 1024
    // wide screen a panel of 200 sits at 400 for cursor x 500 and at 824 for x 1000.
    const float fX = fCursorX + fW / 2 >= fScreenW ? fScreenW - fW : fCursorX - fW / 2;
    // The panel goes above the cursor in the lower part of the screen and below it otherwise. At
    // height 768 the switch is at 384 - 30 = 354; with scale 1, cursor y 400 and panel height 200,
    // it lands at 190.
    const float fY = fCursorY >= float((nScreenH >> 1) - 30) ? fCursorY - fH - 10.0f * g_fRenderScaleY
                                                             : fCursorY + 30.0f * g_fRenderScaleY;
    pPanel->SetPosition(fX, fY);
    pPanel->SetVisible(1);
    const uint32_t uNow = GetGridClock();

    Build b{*this, *pItem, *pItem->GetItem()};
    b.nCode = nCode;
    b.uNow = uNow;
    // Both pointer and code must match, as an item object can come to hold another code. The
    // item's destructor clears the pointer, so a new item at a reused address does not pass for
    // the old one.
    if (pItem == g_pHoveredGridItem && nCode == g_nHoveredItemCode && !g_bPartySlotsChanged) {
        const bool bCountdown = nCode >= 3324 && nCode <= 3326;
        // Countdown items are rebuilt once their last tick is a second old: with a tick at 4200
        // the text stays at time 5000 and is renewed at 5200. The signed 64-bit values keep the
        // subtraction from wrapping while the clock is below 1000.
        if (!bCountdown || int64_t(g_FieldItemState.m_nTooltipTickTime) > int64_t(uNow) - 1000) {
            return 1;
        }
        return GeneralBuild(b);
    }
    // The special builders are tried in order and the first that accepts the item ends the build;
    // GeneralBuild runs only when all four decline.
    if (MixHelp(b) || RecipeHelp(b) || PartySlotCard(b) || SealedItem(b)) {
        return 1;
    }
    return GeneralBuild(b);
}
