// Read-only questions about the own character's worn wing, answered from the server's wing state.
#pragma once

// True when the worn wing's data has been received and a wing is worn.
bool IsWingInfoReady();
// The points the worn wing adds to one effect code; 0 while the wing data is not ready.
int GetWingStatBonus(int nEffectCode);
