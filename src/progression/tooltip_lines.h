// The pet's lines in the item tooltip (the wing's are in progression/wing_stat_bonus.h).
#pragma once
#include <cstddef>
#include <cstdint>

class SceneInterface;
struct ItemSlot;

// Writes the pet lines of a pet or mount item from the index and returns the next index; the index
// unchanged for an item that is no pet or has empty pet data.
int32_t AppendPetTooltipLines(SceneInterface* pFieldScene, const ItemSlot& rSlot, int32_t nLineIndex);
