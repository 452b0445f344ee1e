// Read-only questions about the own character's worn wing, answered from the kept wing state.
#pragma once
#include <cstddef>
#include <cstdint>

// True when a wing state has been received and its info flag is not 0.
bool IsWingInfoReady();
// The points the worn wing adds to one effect code: its ability lines and its attribute slots; 0 while the
// wing data is not ready.
int GetWingStatBonus(int nEffectCode);
// Line n of the worn wing's block for that item code (line 0 the heading, text 2964 "Abilities of the
// wing"; then the ability lines in white and the used attribute slots in blue); false for another item
// code or past the block's end.
bool GetWingTooltipLine(int nItemCode, int n, char* szText, size_t uSize, uint32_t* pdwColor);
