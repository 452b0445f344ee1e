// The wing lookups the character's wing model is built from: the skeleton of a wing mesh and the glow
// entries of "mesh\WingGlow.txt".
#pragma once
#include <cstdint>

// The first model type 100..199 whose skeleton has a part file for the wing mesh index, or -1.
int32_t FindWingModelType(int32_t nWingMesh);
// The glow level and spark value of a glow code; false when the file has no entry.
bool LoadWingGlow(int32_t nGlowCode, int32_t* pnGlow, int32_t* pnSpark);
