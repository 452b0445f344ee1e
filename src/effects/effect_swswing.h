// KXEffectSWSwing: the weapon effect of a character's hand: the ribbon that sweeps behind the blade during
// a swing (rebuilt from the key orientations the skinned model records), the glows and sparkles the
// character's equipment switches on, sparks along the blade for high grades, and the spinning aura rings.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "effects/effect_refs.h"

class SkinnedModel;

constexpr int kSwingSampleCount = 48;
constexpr int kSwingChainCount = 48;
constexpr int kSwingRibbonVertices = 32;
constexpr int32_t kSwingRibbonTexture = 221;

class KXEffectSWSwing : public KXEffect {
public:
    KXEffectSWSwing();
    // Clears the owner model's slot that still names this trail, and ends the hand glow.
    ~KXEffectSWSwing() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    virtual void SetColor(uint32_t dwArgb);

    // The blade-length multiplier of an owner motion: 1.0 for the swing motions, 1.3 for motion 33, else 0.
    static float BladeMultiplier(int32_t nMotion);

    uint32_t m_nSwingStart = 0;
    SkinnedModel* m_pModel = nullptr;
    NodeRef<Tracked<KXEffectBillBoard>> m_pHandGlow;
    EffectVertex m_aVertices[kSwingRibbonVertices];
    plat::D3DXMATRIX m_aRootMatrix[kSwingSampleCount];
    int32_t m_aChainBones[kSwingChainCount] = {};
    int32_t m_nChainLength = 0;
    plat::D3DXMATRIX m_aKeyMatrix[kSwingSampleCount];
    plat::D3DXMATRIX m_matRoot{};
    plat::D3DXMATRIX m_matHand{};
    int32_t m_nKeyCount = 15;
    int32_t m_nMotion = 0;
    int32_t m_bTrailActive = 0;
    float m_fBladeLength = 0.0f;
    float m_fSparkleLength = 0.0f;
    uint8_t m_bTipGlow = 0;
    uint8_t m_bSparkle = 0;
    int32_t m_bHandGlow = 0;
    uint8_t m_bEmbers = 0;
    uint8_t m_bMotes = 0;
    uint8_t m_bFlare = 0;
    uint8_t m_nGrade = 0;
    uint8_t m_nAuraMode = 0;
    int32_t m_nGlowMode = 0;
    int32_t m_nBone = 0;
    int32_t m_nTexture = kSwingRibbonTexture;
    int32_t m_bPaused = 0;
    int32_t m_nRed = 255;
    int32_t m_nGreen = 255;
    int32_t m_nBlue = 255;
    uint32_t m_nLastSpawn = 0;
    uint32_t m_nLastSpark = 0;
    int32_t m_nTextureOverride = 0;
    uint32_t m_dwTrailColor = 0;
    // Set by the weapon effect's binding when the trail shows a changed part.
    int32_t m_bPartChanged = 0;

private:
    void RunEmitters(uint32_t uNow);
    void RebuildRibbon(uint32_t t, int32_t k);
    void MakeSpark(uint32_t uNow);
    void DrawAuraRings(uint32_t uNow);
    Vector3 BladePoint(float fZ) const;
};
