// The appearance rules of a character that need no character: the back-piece kinds and variant
// textures, the head costumes and the helmets that keep the face's look.
#pragma once
#include <cstdint>

// 1..4 by the back piece's texture number.
int BackPieceKind(int nTexture);
// The texture of variant nVariant (1..10) of a back-piece texture; variant 0 or an unknown texture keeps it.
int BackPieceVariantTexture(int nTexture, int nVariant);
// The base texture of a variant texture; any other number comes back unchanged.
int BackPieceBaseTexture(int nTexture);

// Helmets 3500..3502 and 3507..3512 show no helmet part of their own.
bool IsFaceHelmet(int nCode);

// What a head costume makes of the body: the model type of the skeleton it takes, the costume number of
// the model files, and whether the body becomes model class 4.
struct HeadCostume {
    int32_t m_nModelType = 0;
    int32_t m_nCostume = 0;
    bool m_bClass4 = false;
    // The costumes of the switch clear the meshes and textures of parts 0..5 (the others keep them).
    bool m_bClearParts = false;
    // The refine tier parts 0..5 take (their glow grades always become 0).
    int32_t m_nRefine = 0;
};
HeadCostume ResolveHeadCostume(int nCode);
