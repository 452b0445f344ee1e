// KXEffectFireWork: the inert node the server's celebration notice creates. It shows nothing, and its
// children are neither updated nor drawn; it stays in the scene until the scene ends.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "effects/effect.h"

constexpr int kFireWorkParticles = 100;

class KXEffectFireWork : public TreeNode {
public:
    // Both values are ignored.
    KXEffectFireWork(const float* pfPosition, int32_t nNumber);
    ~KXEffectFireWork() override;

    // Both answer 0: nothing happens and the walks skip the children.
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    struct Particle {
        Vector3 m_avPoints[4]{};
        uint8_t m_abyExtra[4] = {};
    };
    EffectVertex m_aQuad[4];
    Particle m_aParticles[kFireWorkParticles];
    Vector3 m_avPoints[kFireWorkParticles]{};
};
