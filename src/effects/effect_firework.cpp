// KXEffectFireWork: its lifetime.
#include "effects/effect_firework.h"

#include "core/game_clock.h"
#include "core/object_manager.h"

KXEffectFireWork::KXEffectFireWork(const float*, int32_t) : TreeNode(0) {}

KXEffectFireWork::~KXEffectFireWork() = default;

int KXEffectFireWork::FrameUpdate(uint32_t) {
    const uint32_t uNow = GetGameTimeNow();
    if (m_uStartTime == 0) {
        m_uStartTime = uNow != 0 ? uNow : 1;
        return 1;
    }
    if (uNow - m_uStartTime >= kFireWorkLifetimeMs && g_pObjectManager != nullptr) {
        g_pObjectManager->MarkDead(this);
        return 0;
    }
    return 1;
}
