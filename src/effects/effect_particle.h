// KXEffectParticle: a burst of billboards around a point; the node itself only waits out its lifetime.
#pragma once
#include <cstdint>

#include "effects/effect.h"

// Taken by value by the burst's constructor; the field order is the one creators fill in.
struct ParticleBurstDesc {
    float x = 0.0f;
    float height = 0.0f;
    float z = 0.0f;
    int32_t kind = 0;
    int32_t count = 0;
    float sizeStep = 0.0f;
    uint32_t colour = 0;
    int32_t randomColour = 0;
    int32_t texture = 0;
    float spread = 0.0f;
    int32_t additive = 0;
    float directionX = 0.0f;
    float directionY = 0.0f;
    float directionZ = 0.0f;
    // ms; 0 keeps the node until it is removed.
    uint32_t lifetime = 0;
};

class KXEffectParticle : public KXEffect {
public:
    explicit KXEffectParticle(ParticleBurstDesc desc);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 0;
    int32_t m_nKind = 0;
};
