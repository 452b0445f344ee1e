// The wing lookups the character's wing model is built from: the skeleton of a wing mesh and the glow
// entries of "mesh\WingGlow.txt".
#pragma once
#include <cstdint>

// The first model type 100..199 with loaded bones whose part file "<skeleton>01<index + 1>.msh" exists, or
// -1 (also for an index outside 0..198). The answer is kept per index.
int32_t FindWingModelType(int32_t nWingMesh);
// The glow step and spark rate (0..9) of a wing refine level (below 0 reads level 0, above 15 level 15);
// false when "mesh\WingGlow.txt" is not loaded. The file is looked at no more than once every 2000 ms.
bool LoadWingGlow(int32_t nLevel, int32_t* pnGlow, int32_t* pnSpark);
// Forgets the answers of FindWingModelType (the skeletons were reloaded).
// test seam: tests start without cached answers
void ResetWingModelTypes();
