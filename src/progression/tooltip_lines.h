// The wing's and the pet's lines in the item tooltip.
#pragma once
#include <cstddef>
#include <cstdint>

class SceneInterface;
struct ItemSlot;

// Line n of the worn wing's block for that item code (line 0 the heading, text 2964 "Abilities of the
// wing"); false for another item code or past the block's end.
bool GetWingTooltipLine(int nItemCode, int n, char* szText, size_t uSize, uint32_t* pdwColor);
// Writes the pet lines of a pet or mount item from the index and returns the next index; the index
// unchanged for an item that is no pet or has empty pet data.
int32_t AppendPetTooltipLines(SceneInterface* pFieldScene, const ItemSlot& rSlot, int32_t nLineIndex);
