// The item slot messages of the field scene (373, 369, 890, 886): the places, their slots' record copies
// and grid cells.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/grid_messages.h" // MSG_MoveItem, MSG_ItemRequest890

struct ItemSlot;
class SGridControl;
class SControlContainer;

constexpr uint16_t MSG_InventorySlotUpdate = 373;
constexpr uint16_t MSG_ItemGoldUpdate = 369;

constexpr size_t kInventorySlotUpdateMinSize = 20;
constexpr size_t kItemGoldUpdateMinSize = 28;
constexpr size_t kItemRequest890MinSize = 18;
constexpr size_t kMoveItemMinSize = 16;

// Where one slot of a place lives: its record copy and its grid cell (no grid: null).
struct ItemSlotPlace {
    ItemSlot* pRecord = nullptr;
    SGridControl* pGrid = nullptr;
    int32_t nColumn = 0;
    int32_t nRow = 0;
    bool bByOrigin = false; // bag items are taken by their top-left cell, the others by any covered cell
};

// The record copy and grid of (place, slot); false (nothing found) for a slot that IsValidItemSlot refuses.
bool FindItemSlotPlace(SControlContainer* pControls, int32_t nPlace, int32_t nSlot, ItemSlotPlace& rOut);
