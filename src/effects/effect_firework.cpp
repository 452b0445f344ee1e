// KXEffectFireWork: an inert node.
#include "effects/effect_firework.h"

// Ignores its constructor arguments and returns 0 from both update and draw, changing no state.
KXEffectFireWork::KXEffectFireWork(const float*, int32_t) : TreeNode(0) {}

KXEffectFireWork::~KXEffectFireWork() = default;

int KXEffectFireWork::FrameUpdate(uint32_t) {
    return 0;
}

int KXEffectFireWork::Draw() {
    return 0;
}
