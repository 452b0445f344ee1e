// The sections of the item tooltip's build share one build record and the line writers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/item_tooltip.h"

struct ItemSlot;
class SGridControl;
class SGridControlItem;

namespace tooltip {

// snprintf into a line buffer: a text that does not fit is cut, as every tooltip line may be.
int Printf(char* szOut, size_t uSize, const char* szFormat, ...) __attribute__((format(printf, 3, 4)));

struct Build {
    SGridControl& rGrid;
    SGridControlItem& rItem;
    const ItemSlot& rSlot;
    int32_t nCode = 0;
    uint32_t uNow = 0;
    // The running line index; writes land on min(index, 12).
    int32_t nIndex = 0;
    bool bWingLines = false;
    bool bPetLines = false;
    bool bChatLinkLines = false;
    uint8_t abyRequirements[6] = {};
    // The set that holds the item (-1 none) and the worn members of it.
    int32_t nSet = -1;
    int32_t nSetWorn = 0;
};

SText* Line(int32_t nLine);
void SetLine(int32_t nLine, const char* szText, uint32_t dwColor);
void SetLineText(int32_t nLine, const char* szText);
void SetTitle(const char* szText, uint32_t dwColor);
void SetTitleText(const char* szText);
const char* TitleText();
// A row at the running index (at most line 12), then the index advances.
void Row(Build& b, const char* szText, uint32_t dwColor);

// Title line and set note (item_tooltip.cpp).
void BuildTitle(Build& b);
// Ability, option and set lines (item_tooltip_rows.cpp).
void ApplyMasteryRowNames(int32_t nClassMask);
void BaseRows(Build& b);
void CriticalRows(Build& b);
void OptionRows(Build& b);
void RefineBonusRows(Build& b);
void Effect56And57Rows(Build& b);
void ItemKindRows(Build& b);
void SetBonusList(Build& b);
// Special items (item_tooltip_special.cpp): each answers whether it took the item.
bool MixHelp(Build& b);
bool RecipeHelp(Build& b);
bool PartySlotCard(Build& b);
bool SealedItem(Build& b);
void ItemHelp(Build& b);
void SkillLines(Build& b);
// false: the build stops with 0 (item 4147 in the shop grid).
bool SpecialFamily(Build& b);
void RequirementFlags(Build& b);
// Price line (item_tooltip_price.cpp).
void PriceLine(Build& b);

// The shop price rate in percent (m_nShopPriceRate).
int32_t ShopPriceRate();
// "%s (%s:%d%%)" of a price text, text 146 and the rate, in szOut.
void AppendRate(char* szOut, size_t uSize, const char* szPrice, int32_t nRate);

} // namespace tooltip
