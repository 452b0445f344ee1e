// KXEffectFireWork: the firework effect of the server's celebration notice. It runs on its own once added
// under a node and asks to be deleted when its show is over.
#pragma once
#include <cstdint>

#include "core/tree_node.h"

// How long one firework stays in the scene.
constexpr uint32_t kFireWorkLifetimeMs = 4000;

class KXEffectFireWork : public TreeNode {
public:
    // Both values are ignored: every firework picks its own place in the sky.
    KXEffectFireWork(const float* pfPosition, int32_t nNumber);
    ~KXEffectFireWork() override;

    // Starts its show on the first frame; marks itself dead after kFireWorkLifetimeMs of game time.
    int FrameUpdate(uint32_t uTime) override;

    uint32_t m_uStartTime = 0; // game clock of the first frame, 0 before it
};
