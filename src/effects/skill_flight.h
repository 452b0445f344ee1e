// The flying skill effects: the spinning blade that flies through its target (KXSkillDoubleSwing), the ice
// spear that leaves an ice blade where it lands (KXSkillIceSpear) and the magic bolt of six kinds that ends
// in a burst or a fire explosion (KXSkillMagicArrow).
#pragma once
#include <cstdint>
#include <memory>

#include "core/node_ref.h"
#include "effects/skill_effect.h"
#include "effects/skill_held.h"

class KXEffectMesh;
class KXShade;

// The clock of the last trail of any magic bolt: all bolts together lay one trail per 30 ms.
extern uint32_t g_dwLastMagicArrowTrailTime;

class KXSkillDoubleSwing : public KXSkillEffect {
public:
    explicit KXSkillDoubleSwing(SkillFlight flight);
    // Kind 4 leaves a fire at the end point; the glows and the shade end with the blade.
    ~KXSkillDoubleSwing() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    KXShade* GetShade() const { return m_pShade.Get(); }                // test seam
    KXHeldBillBoard* GetGlow(int n) const { return m_apGlow[n].Get(); } // test seam

    Vector3 m_vFrom{};
    Vector3 m_vTo{};
    int32_t m_nMesh = 702;
    float m_fYaw = 0.0f;
    float m_fSpin = 0.0f;
    NodeRef<KXShade> m_pShade;
    NodeRef<KXHeldBillBoard> m_apGlow[3];
};

class KXSkillIceSpear : public KXSkillEffect {
public:
    explicit KXSkillIceSpear(SkillFlight flight);
    // Unless effects are reduced, an ice blade 1 below where the spear was.
    ~KXSkillIceSpear() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    Vector3 m_vFrom{};
    Vector3 m_vTo{};
    float m_fYaw = 0.0f;
    // Drawn and moved by the spear only; in no group.
    std::unique_ptr<KXShade> m_pShade;
};

class KXSkillMagicArrow : public KXSkillEffect {
public:
    explicit KXSkillMagicArrow(SkillFlight flight);
    // Unless effects are reduced, the impact of the kind at the end point.
    ~KXSkillMagicArrow() override;

    // 0 every frame without the mesh effect (the bolt never ends then) or while not visible.
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    Vector3 m_vFrom{};
    Vector3 m_vTo{};
    // Both owned by the bolt and in no group; the shade only for kinds 0 to 2.
    std::unique_ptr<KXShade> m_pShade;
    std::unique_ptr<KXEffectMesh> m_pMesh;
    float m_fYaw = 0.0f;
    uint32_t m_dwMeshColor = 0;
    uint32_t m_dwTrailColor = 0;
};
