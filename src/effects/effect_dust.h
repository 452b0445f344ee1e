// KXEffectDust: a small dust cloud of falling billboards (kind 0), or four rocks that fall from above and
// burst on landing, with a splash, a ripple and a water sound where they land in water (kind 1).
#pragma once
#include <cstdint>

#include "effects/effect.h"

class KXMesh;

class KXEffectDust : public KXEffect {
public:
    KXEffectDust(float fX, float fHeight, float fZ, float fSize, int32_t nKind);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    int32_t m_nKind = 0;
    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 500;
    // Cached by the mesh manager, not owned; looked up again before each draw.
    KXMesh* m_apRockMesh[4] = {};
    Vector3 m_avRock[4];
    uint8_t m_abLanded[4] = {};

private:
    void BurstRock(int nRock);
};

// The sound number a landing rock plays: 14 in water, 13 on land.
constexpr int32_t kDustWaterSound = 14;
constexpr int32_t kDustLandSound = 13;
