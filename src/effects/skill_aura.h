// The pulsing auras drawn from shared effect meshes: KXSkillMagicShield, the shell a character keeps for
// its whole life and flashes for a second on each Restart, and KXSkillTownPortal, the column of light that
// rises for a second where a character arrives or leaves.
#pragma once
#include <cstdint>

#include "effects/skill_effect.h"

class KXHuman;

class KXSkillMagicShield : public KXSkillEffect {
public:
    // Kinds 0 to 4; created inactive.
    KXSkillMagicShield(KXHuman* pOwner, int32_t nKind);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;
    virtual void SetColor(uint32_t dwArgb);
    // Starts a flash now (the argument is not used); a flash under way starts over.
    void Restart(uint32_t uTime);

    int32_t m_nAlpha = 255;
    int32_t m_nRed = 255;
    int32_t m_nGreen = 255;
    int32_t m_nBlue = 255;
    float m_fSizeFactor = 1.0f;
    int32_t m_bActive = 0;
    float m_fSpin = 0.0f;
    float m_fHeightOffset = 0.0f;
};

// The portal colours by kind 0 to 3.
extern const uint32_t g_aTownPortalColors[4];

class KXSkillTownPortal : public KXSkillEffect {
public:
    KXSkillTownPortal(float fX, float fY, float fZ, int32_t nKind);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;
    void SetColor(uint32_t dwArgb);

    float m_fHeightScale = 0.0f;
    uint32_t m_dwColor = 0;
    int32_t m_nAlpha = 0;
    int32_t m_nRed = 0;
    int32_t m_nGreen = 0;
    int32_t m_nBlue = 0;
};
