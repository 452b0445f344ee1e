// The particle burst: billboards made at once around a point, moving by the burst's kind.
#include "effects/effect_particle.h"

#include <cmath>

#include "core/core_rand.h"
#include "effects/effect_billboard.h"

namespace {

// Builds a whole burst in the constructor: each billboard gets its life, size, motion, place and
// colour there, then joins the current effect group beside this node rather than under it. After
// that the node holds no pointer to them, so they run on their own lives while FrameUpdate only
// watches the node's age. Draw has nothing to show.
constexpr float kTwoPi = 6.28318530718f;
constexpr uint32_t kPastelColors[7] = {0xFFFFFFFF, 0xFFFFAAAA, 0xFFFFFFAA, 0xFFAAFFAA,
                                       0xFFAAAAFF, 0xFFAAFFFF, 0xFFFFAAFF};

// A random direction on a cone around the axis: turned about the vertical, then spun about the axis.
Vector3 ConeDirection(const ParticleBurstDesc& d) {
    const plat::D3DXVECTOR3 vAxis(d.directionX, d.directionY, d.directionZ);
    plat::D3DXMATRIX matTurn;
    // The turn is 0.7 to 0.999 radians, roughly 40 to 57 degrees for a level axis. An axis
    // pointing straight up or down is unchanged by it.
    plat::D3DXMatrixRotationY(&matTurn, float(CoreRand() % 300 + 700) * 0.001f);
    plat::D3DXVECTOR3 v;
    plat::D3DXVec3TransformCoord(&v, &vAxis, &matTurn);
    plat::D3DXMATRIX matSpin;
    plat::D3DXMatrixRotationAxis(&matSpin, &vAxis, float(CoreRand() % 365) / 365.0f * kTwoPi);
    plat::D3DXVECTOR3 w;
    plat::D3DXVec3TransformCoord(&w, &v, &matSpin);
    plat::D3DXVECTOR3 n;
    plat::D3DXVec3Normalize(&n, &w);
    return Vector3{n.x, n.y, n.z};
}

} // namespace

KXEffectParticle::KXEffectParticle(ParticleBurstDesc desc)
    : m_nStartTime(EffectNow()), m_nLifeTime(desc.lifetime), m_nKind(desc.kind) {
    m_vPosition = Vector3{desc.x, desc.height, desc.z};
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup == nullptr) {
        return;
    }
    for (int32_t i = 0; i < desc.count; ++i) {
        // Lives are staggered so the pieces go out one by one: three pieces of kind 0 get 2000,
        // 2300 and 2600 ms.
        const int32_t nLife = (desc.kind == 4 ? 1000 : 2000) + 300 * i;
        const float s = float(i % 2) * desc.sizeStep + 0.1f;
        auto* pBit = new KXEffectBillBoard(desc.texture, nLife, s, s, s, 0.0f, 1, 80);
        pBit->m_fMoveX = float(i % 3) * 0.05f + 0.1f;
        pBit->m_nBlendMode = desc.additive == 1 ? 1 : 0;
        switch (desc.kind) {
        case 0:
            pBit->m_nMotion = i % 2 == 0 ? 1 : 2;
            break;
        case 1:
            pBit->m_nMotion = i % 2 == 0 ? 2 : 3;
            break;
        case 2:
            pBit->m_nMotion = 1;
            pBit->m_fMoveY = -3.0f;
            break;
        case 3:
            pBit->m_nMotion = 1;
            pBit->m_fMoveY = 3.0f;
            break;
        case 4:
            pBit->m_nMotion = 2;
            pBit->m_fMoveY = 5.0f;
            break;
        case 5:
            pBit->m_nMotion = 13;
            pBit->m_nColorMode = 4;
            // Replaces the staggered life, so all cone pieces end together with the burst.
            pBit->m_nLifeTime = int32_t(desc.lifetime);
            pBit->m_vDirection = ConeDirection(desc);
            break;
        default:
            break;
        }
        const float dx = float(CoreRand() % 5 - 3);
        const float dy = float(CoreRand() % 5 - 3);
        const float dz = float(CoreRand() % 5 - 3);
        // Cone pieces start at the exact point. For the others, spread widens only the horizontal
        // scatter, not the height.
        const Vector3 p = desc.kind == 5 ? m_vPosition
                                         : Vector3{desc.x + dx * 0.3f * desc.spread, desc.height + dy * 0.1f,
                                                   desc.z + dz * 0.3f * desc.spread};
        pBit->m_vPosition = p;
        pBit->m_vBase = p;
        pBit->SetColor(desc.randomColour != 0 ? kPastelColors[CoreRand() % 7] : desc.colour);
        pGroup->AddChild(pBit);
    }
}

int KXEffectParticle::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    // The zero test also guards the division. The unsigned difference stays right when the clock
    // wraps.
    if (m_nLifeTime != 0 && double(uNow - m_nStartTime) / double(m_nLifeTime) > 1.0) {
        MarkEffectDead(this);
    }
    return 1;
}

int KXEffectParticle::Draw() {
    return 1;
}

int KXEffectParticle::UpdateVisibility() {
    m_fRadius = 5.0f;
    return KXEffect::UpdateVisibility();
}
