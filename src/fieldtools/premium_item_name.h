// GetPremiumItemName: the shown name of a premium box, key or chest (its description entry by effect 203),
// the ItemDef name of any other item; and the description table of those three items.
#pragma once
#include <cstdint>

struct ItemSlot;
struct PremiumItemText;

// The result stays valid until the next call.
const char* GetPremiumItemName(const ItemSlot& rSlot);
// The 0-based icon number: the description entry's (an empty entry gives -1) or the item icon table's.
int32_t GetPremiumItemIcon(const ItemSlot& rSlot);
// The description table of items 5380, 5381 and 5382; null for any other code.
const PremiumItemText* GetPremiumItemTable(int nItemCode);
