// KXDust: an invisible ambience source that, once an interval, may raise dust clouds, falling rocks or a
// small particle burst around its position, with a sound.
#pragma once
#include <cstdint>

#include "world/kx_object.h"

constexpr int kDustCloudSound = 2;
constexpr int kDustBurstSound = 7;
constexpr uint32_t kDustIntervalMs = 10000;
constexpr uint32_t kDustBurstIntervalMs = 2500;

class KXDust : public KXObject {
public:
    // Kind 0 dust clouds, 1 falling rocks, 2 a particle burst.
    KXDust(float fSize, int32_t nKind);

    int FrameUpdate(uint32_t uTime) override;
    // Draws nothing.
    int Draw() override;

    int32_t m_nDustKind = 0;
    // Game time of the last spawning decision.
    uint32_t m_nLastDust = 0;
    float m_fDustSize = 1.0f;
};
