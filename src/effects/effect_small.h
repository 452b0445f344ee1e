// The small effects with fixed looks: water drops from a ceiling spot (KXDrop), the level-up burst
// (KXEffectLevelUp), glowing rings around a character (KXEffectCharge) and the rising glow of a
// character that enters or starts something (KXEffectStart). The charge and start glows colour the
// shared meshes 704/705 and 703 by writing their vertices, so the last writer of a frame colours all.
#pragma once
#include <cstdint>

#include "effects/effect.h"
#include "models/vector2.h"

constexpr int32_t kStartEffectMesh = 703;
constexpr int32_t kChargeInnerMesh = 704;
constexpr int32_t kChargeOuterMesh = 705;
constexpr int kDropCount = 10;
// Played when a drop splashes within 4 units of the camera's focus object.
constexpr int32_t kDropSplashSound = 8;

class KXDrop : public KXEffect {
public:
    KXDrop(float fX, float fZ);
    ~KXDrop() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    Vector2 m_vOrigin{};
    uint32_t m_nLastTime = 0;
    float m_aSpeeds[kDropCount] = {};
    Vector3 m_aDrops[kDropCount]{};
    EffectVertex m_aVertices[4];

private:
    void PlaceDrop(int i);
    void Splash(const Vector3& vDrop);
    // The first update only records the time: there is no earlier frame to measure a fall from.
    bool m_bStarted = false;
};

class KXEffectLevelUp : public KXEffect {
public:
    KXEffectLevelUp(float fX, float fY, float fZ, int32_t nKind);
    ~KXEffectLevelUp() override;

    int FrameUpdate(uint32_t uTime) override;

    uint32_t m_nStartTime = 0;
    uint32_t m_nDuration = 1000;
    int32_t m_nKind = 0;
};

class KXEffectCharge : public KXEffect {
public:
    // The owner is held in the node's link (m_pLink), as the other owner-following effects hold theirs.
    KXEffectCharge(TreeNode* pOwner, int32_t nKind, uint32_t dwArgb);
    ~KXEffectCharge() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;
    virtual void SetColor(uint32_t dwArgb);

    uint32_t m_nStartTime = 0;
    uint32_t m_nPeriod = 1000;
    int32_t m_nAlpha = 0;
    int32_t m_nRed = 0;
    int32_t m_nGreen = 0;
    int32_t m_nBlue = 0;
    float m_fSpin = 0.0f;
    float m_fProgress = 0.0f;
    int32_t m_nKind = 0;
    int32_t m_nSeed = 0;
};

class KXEffectStart : public KXEffect {
public:
    KXEffectStart(float fX, float fY, float fZ, int32_t nKind, TreeNode* pOwner);
    ~KXEffectStart() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 3000;
    float m_fSpin = 0.0f;
    float m_fProgress = 0.0f;
    int32_t m_nKind = 0;
};

// The mesh texture a start glow of a kind draws with.
int32_t StartEffectTexture(int32_t nKind);
