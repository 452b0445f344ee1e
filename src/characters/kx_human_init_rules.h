// The fixed tables of a character's initialisation: which bodies share the face part, carry the body flag
// or a cloak, the ground shadow of a model type, the cloak picture of a full-body suit, the wing glow and
// sparks of a wing item and the footstep kind.
#pragma once
#include <cstdint>

struct ItemDef;

// The costume code of the full-body suit.
constexpr int32_t kFullSuitCostume = 100;
constexpr int32_t kCloakModelType = 85;
// Frame time of the body, cloak and wing models.
constexpr int32_t kCharacterFrameMs = 40;

// Model types whose helmet part takes the face part.
bool HeadTakesFacePart(int32_t nModelType);
// Model classes built with the body flag.
bool IsBodyFlagClass(int32_t nModelClass);
// Model types that wear a team cloak and wings: 0, 1, 2, 3 and 8.
bool IsCapedModelType(int32_t nModelType);
// Cloak picture variant of the full-body suit for a cloak item.
int32_t SuitCloakTexture(int32_t nCloakItem);

struct ShadeLook {
    int32_t nCells; // 0: no shadow
    int32_t nTexture;
};
ShadeLook ShadeLookOfModelType(int32_t nModelType, bool bMounted, int32_t nHelmetMesh);

struct WingLook {
    uint8_t nGlowLevel;
    uint8_t nSparkRate;
    uint8_t nSparkColour;
    int32_t nSparkCode;
};
WingLook WingLookOfItem(const ItemDef& rWing, int32_t nGlowCode);

// The footstep kind of a model type; nCurrent for types the table does not list.
int32_t FootstepKindOf(int32_t nKind, int32_t nFirstMountMesh, int32_t nCurrent);
