// Ambient creatures: butterflies about a point or a character, fish swimming to and fro, things riding
// the sea surface with a ring under them, and the stream of glowing puffs of a fire attack. The placed
// creatures' motion is a closed form of the game clock and the anchor that SetPosition records.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_refs.h"
#include "models/skinned_model.h"
#include "models/vector3.h"
#include "world/kx_object.h"

class KXHuman;

constexpr int kButterflySound = 5;
constexpr int kFireEffectSound = 77;
constexpr uint32_t kFireEffectMaxDurationMs = 2500;
constexpr int32_t kFireEffectPuffs = 20;

class KXButterFly : public KXObject {
public:
    // follow may be null; a followed character's butterflies stay out of the cell test.
    KXButterFly(int32_t nTypeCode, int32_t nKind, KXHuman* pFollow);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    void InvalidateDeviceObjects() override;
    int32_t InitObject() override;
    void SetPosition(float fX, float fHeight, float fZ) override;
    virtual void SetMotion(int32_t nMotion);

    ModelPart m_aParts[kModelPartCount] = {};
    uint8_t m_aTint[16] = {};
    int32_t m_nPattern = 0;
    int32_t m_nKind = 0;
    float m_fSpeed = 1.0f;
    float m_fOrbitRadius = 0.2f;
    Vector3 m_vAnchor{};
    uint32_t m_dwAnchorTime = 0;

private:
    SkinnedModel* MakeModel();
};

class KXFish : public KXObject {
public:
    KXFish(int32_t nTypeCode, int32_t nKind);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    void InvalidateDeviceObjects() override;
    int32_t InitObject() override;
    void SetPosition(float fX, float fHeight, float fZ) override;
    virtual void SetMotion(int32_t nMotion);

    int32_t m_nKind = 0;
    ModelPart m_aParts[kModelPartCount] = {};
    uint8_t m_aTint[16] = {};
    int32_t m_nPattern = 0;
    float m_fSpeed = 0.7f;
    float m_fOrbitRadius = 3.0f;
    Vector3 m_vAnchor{};
    uint32_t m_dwAnchorTime = 0;
};

// Type code 3 a bobbing model, 5 a flat glowing quad; both with a ripple under them.
class KXFloat : public KXObject {
public:
    explicit KXFloat(int32_t nTypeCode);
    // Deletes the quad and the ripple unless the scene already did.
    ~KXFloat() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    void InvalidateDeviceObjects() override;
    int32_t InitObject() override;
    void SetPosition(float fX, float fHeight, float fZ) override;

    ModelPart m_aParts[kModelPartCount] = {};
    uint8_t m_aTint[16] = {};
    // Both live in the effect group; the references clear when the scene deletes them first.
    NodeRef<Tracked<KXEffectBillBoard2>> m_pQuad;
    NodeRef<Tracked<KXEffectBillBoard2>> m_apRipples[2];
};

// Up to twenty puffs blown from a point toward the target over about a second a unit.
class KXFireEffect : public TreeNode {
public:
    // Without a target nothing is set and the node does nothing.
    KXFireEffect(float fX, float fY, float fZ, KXObject* pTarget, int32_t nTextureBase);
    ~KXFireEffect() override;

    int FrameUpdate(uint32_t uTime) override;

    Vector3 m_vStart{};
    Vector3 m_vEnd{};
    Vector3 m_vDirection{};
    uint32_t m_dwStartTime = 0;
    uint32_t m_nDuration = 0;
    int32_t m_nPuffCount = 0;
    int32_t m_nTextureBase = 0;
    float m_fLength = 0.0f;
};

// The fire effect's duration for a length: 1000 ms a unit less 10, kept within 1..2500.
uint32_t FireEffectDuration(float fLength);
