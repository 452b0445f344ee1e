// The per-frame effects of a character: the footprint looks, the desert area where ground marks change and
// the world state that stops running dust; the effect steps themselves are KXHuman members.
#pragma once
#include <cstdint>

// The field's world state; 1 stops the running dust of every character.
extern int32_t g_nWorldState;

// The look of one footprint decal: texture, grid size and colour, before the ground and mount rules.
struct FootprintLook {
    int32_t nTexture;
    int32_t nCells;
    uint32_t dwColour;
};

// The footprint of a footstep kind (1..5; any other value as 1) for a character's scale and mount state,
// on a ground kind (9 colours it blue-red) and of a model type (39 always takes grid 4).
FootprintLook GetFootprintLook(int32_t nFootstepKind, bool bMounted, float fScale, int32_t nGroundKind,
                               int32_t nModelType);

// The footprint interval in ms: 1000 x scale / speed, squeezed into 230 or 340, 200 for footstep kind 3,
// doubled for model types 11 and 39. A speed of 0 or less counts as one step a second.
uint32_t GetFootprintInterval(float fScale, float fMoveSpeed, int32_t nFootstepKind, int32_t nModelType);

// The running dust interval in ms: 1000 / speed, with the same guard for a speed of 0 or less.
uint32_t GetDustInterval(float fMoveSpeed);

// True inside tiles 27..30 by 21..24 (world x 3456 to below 3968, z 2688 to below 3200).
bool IsInDesertTiles(float fX, float fZ);
