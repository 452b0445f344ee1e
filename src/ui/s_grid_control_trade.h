// What the item click actions of the trade, shop and crafting windows share: notices, confirm boxes,
// the scene's controls by id and copies of items placed into another grid.
#pragma once
#include <cstdint>

#include "rules/item_slot.h"

class SControl;
class SGridControl;
class SGridControlItem;

constexpr uint32_t kGridItemNormalColor = 0xffffffff;
constexpr int32_t kItemNameTextBytes = 64;

namespace gridclick {

// Text nId (or its default) on the scene's message panel for uMs, with its sound.
void ShowNotice(int32_t nId, const char* szDefault, uint32_t uMs);
// The scene's confirm box asks with the request code and is shown.
void AskConfirm(const char* szText, int32_t nRequestCode, const char* szSecondLine);
// A control of the current scene's container, or null.
SControl* FindControl(int32_t nControlId);
SGridControl* FindGrid(int32_t nControlId);
bool IsFieldSceneCurrent();
// A new item owning a copy of the slot, placed at cell (0, 0) of the grid at (x, y); null when the grid
// refused it (then nothing is left behind).
SGridControlItem* PlaceCopy(SGridControl* pGrid, const ItemSlot& rSlot, float fX = 0.0f, float fY = 0.0f);
// The item definition's name of the slot, NUL-terminated within its 64 bytes.
void GetItemName(const ItemSlot& rSlot, char (&szName)[kItemNameTextBytes + 1]);
// The clock the windows stamp their requests with.
uint32_t Now();

} // namespace gridclick

// The click actions by the clicked grid's kind; each answers as SGridControl::OnItemClick does.
namespace gridclick {
int32_t OfferTradeItem(SGridControl& rGrid, int32_t nColumn, int32_t nRow);         // kind 7
int32_t PrepareListing(SGridControl& rGrid, int32_t nColumn, int32_t nRow);         // kind 10
int32_t AddThreeSlotMaterial(SGridControl& rGrid, int32_t nColumn, int32_t nRow);   // kind 15
int32_t TakeMaterial(SGridControl& rGrid, int32_t nColumn, int32_t nRow);           // kinds 12 and 14
int32_t ClickPlayerShopListing(SGridControl& rGrid, int32_t nColumn, int32_t nRow); // kinds 29 and 30
} // namespace gridclick
