// PlainScene: the scene base with nothing of its own, for tests that need a current scene: it takes no
// control events and answers the ground queries from a test ground when one is set.
#pragma once
#include <cstdint>

#include "scenes/scene.h"

// The ground a test scene answers the ground queries from.
class SceneGround {
public:
    virtual ~SceneGround() = default;
    virtual float GetTerrainHeight(float fX, float fZ) = 0;
    virtual int32_t GetWaterHeight(float fX, float fZ, float fHeight, float* pfWaterHeight) = 0;
};

class PlainScene : public KXScene {
public:
    explicit PlainScene(int32_t nSceneId = 0) { m_nSceneId = nSceneId; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
    float GetTerrainHeight(float fX, float fZ) override {
        return m_pGround != nullptr ? m_pGround->GetTerrainHeight(fX, fZ) : KXScene::GetTerrainHeight(fX, fZ);
    }
    int32_t GetWaterHeight(float fX, float fZ, float fHeight, float* pfWaterHeight) override {
        return m_pGround != nullptr ? m_pGround->GetWaterHeight(fX, fZ, fHeight, pfWaterHeight)
                                    : KXScene::GetWaterHeight(fX, fZ, fHeight, pfWaterHeight);
    }

    SceneGround* m_pGround = nullptr; // not owned
};
