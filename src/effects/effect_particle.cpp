#include "effects/effect_particle.h"

// The least burst: the node keeps its record and lives out its lifetime; its billboards come with the
// particle kinds.
KXEffectParticle::KXEffectParticle(ParticleBurstDesc desc)
    : m_nStartTime(EffectNow()), m_nLifeTime(desc.lifetime), m_nKind(desc.kind) {
    m_vPosition = Vector3{desc.x, desc.height, desc.z};
}

int KXEffectParticle::FrameUpdate(uint32_t) {
    UpdateVisibility();
    if (m_nLifeTime != 0 &&
        static_cast<double>(EffectNow() - m_nStartTime) / static_cast<double>(m_nLifeTime) > 1.0) {
        MarkEffectDead(this);
    }
    return 1;
}

int KXEffectParticle::Draw() { return 1; }

int KXEffectParticle::UpdateVisibility() {
    m_fRadius = 5.0f;
    return KXEffect::UpdateVisibility();
}
