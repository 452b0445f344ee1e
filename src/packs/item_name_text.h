// The item name translations of "ItemName.txt", read over the item table after the packed names.
#pragma once

// Each line "number<TAB>text" with a number 0..9999 and a non-empty text names that item (cut to 63 bytes).
void LoadItemNameText();
