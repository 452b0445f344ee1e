// Electric bolts as chains of up to five beams whose joints jump every frame: KXEffectSpark strikes from a
// point to a point or an object (with ground shades and a crackle); KXEffectSpark2 runs along a bone of an
// object's skinned model. Neither draws itself: they steer beams that live beside them in the effect group.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_refs.h"
#include "effects/shade.h"

class KXObject;

constexpr int kSparkSegments = 5;
constexpr int32_t kSparkBeamTexture = 128;
constexpr int32_t kSparkSound = 178;

// The beam billboard is referable itself (arrows hold their trail beams the same way).
using SparkBeam = KXEffectBillBoard3;

class KXEffectSpark : public KXEffect {
public:
    // pTarget (held in the node's link) replaces the end point every frame while it exists.
    KXEffectSpark(float fX1, float fY1, float fZ1, KXObject* pTarget, float fX2, float fY2, float fZ2,
                  uint32_t dwBeamColor, uint32_t dwShadeColor, uint32_t uLifeTime, float fWidth, int32_t nCount,
                  float fFirstFraction);

    int FrameUpdate(uint32_t uTime) override;

    float m_fWidth = 0.0f;
    float m_fJitter = 1.0f;
    NodeRef<SparkBeam> m_apBeam[kSparkSegments];
    NodeRef<KXShade> m_apShade[kSparkSegments];
    uint32_t m_dwBeamColor = 0;
    uint32_t m_dwShadeColor = 0;
    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 0;
    Vector3 m_vStart{};
    Vector3 m_vEnd{};
    int32_t m_nCount = 0;
};

class KXEffectSpark2 : public KXEffect {
public:
    // pOwner (held in the node's link) carries the skinned model whose bone the bolt follows; dwColor2 is
    // not used.
    KXEffectSpark2(KXObject* pOwner, int32_t nBone, float fStartLength, float fEndLength, uint32_t dwColor,
                   uint32_t dwColor2, float fWidth);

    int FrameUpdate(uint32_t uTime) override;

    float m_fWidth = 0.0f;
    float m_fJitter = 1.0f;
    NodeRef<SparkBeam> m_apBeam[kSparkSegments];
    int32_t m_nBone = 0;
    uint32_t m_dwBeamColor = 0;
    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 900;
    Vector3 m_vBoneStart{};
    Vector3 m_vBoneEnd{};
};
