// What the camera and its mouse control read of a scene besides its kind: the own character, the
// camera-input flag, the camera-control field and the ground and water queries. Kept beside the scene
// (keyed by it, dropped with it) until the scene base holds them.
#pragma once
#include <cstdint>

class KXHuman;
class KXScene;

constexpr float kNoTerrainHeight = -10000.0f;

// The ground of a scene as the camera asks it; the scene's tile loader provides it.
class SceneGround {
public:
    virtual ~SceneGround() = default;
    // KXScene::GetTerrainHeight: the height at a world point, kNoTerrainHeight outside every loaded tile.
    virtual float GetTerrainHeight(float fX, float fZ) = 0;
    // KXScene::GetWaterHeight: non-zero, with the surface height, when a sea area lies at the point below
    // the given height.
    virtual int32_t GetWaterHeight(float fX, float fZ, float fHeight, float* pfWaterHeight) = 0;
};

struct SceneViewFields {
    KXHuman* m_pMyHuman = nullptr;    // the field scene's own character; not owned
    int32_t m_nCameraInput = 0;       // non-zero lets the mouse orbit the camera
    int16_t m_nCameraControl = -1;    // the mouse drives the camera only while this is negative
    SceneGround* m_pGround = nullptr; // not owned
};

// The scene's fields, null when none were set (a scene then reads as the start values above).
const SceneViewFields* FindSceneViewFields(const KXScene* pScene);
// The scene's fields for writing, made with the start values on first use; they go with the scene.
// Null for a null scene.
SceneViewFields* EditSceneViewFields(KXScene* pScene);

// The values the camera reads, with the start values for scenes without fields.
KXHuman* GetSceneOwnCharacter(const KXScene* pScene);
float GetSceneTerrainHeight(const KXScene* pScene, float fX, float fZ);
int32_t GetSceneWaterHeight(const KXScene* pScene, float fX, float fZ, float fHeight, float* pfWaterHeight);
