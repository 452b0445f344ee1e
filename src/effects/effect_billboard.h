// KXEffectBillBoard: one textured quad with a lifetime that can face the camera, grow, fade or pulse,
// play a row of texture frames, follow its owner, move along a fixed path and carry a ground shade.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect.h"
#include "effects/shade.h"

class KXEffectBillBoard : public KXEffect {
public:
    KXEffectBillBoard(int32_t nTexture, int32_t nLifeTime, float fSizeX, float fSizeY, float fSizeZ, float fGrowth,
                      int32_t nFrameCount, int32_t nFrameTime);
    // Ends the attached shade too.
    ~KXEffectBillBoard() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    virtual void SetColor(uint32_t dwArgb);
    virtual void SetLifeTime(int32_t nMs);
    // Replaces the shade with a new one (texture 7, additive) in the current scene's effect group.
    virtual void AttachShade(uint32_t dwArgb, int32_t nCells);

    KXShade* GetShade() const { return m_pShade.Get(); } // test seam

    EffectVertex m_aVertices[4];
    Vector3 m_vSize{};
    Vector3 m_vGrowth{};
    int32_t m_nLifeTime = 0;
    uint32_t m_nStartTime = 0;
    int32_t m_bLiftHalfHeight = 0;
    int32_t m_nColorMode = 1;
    int32_t m_bFaceCamera = 1;
    int32_t m_bAutoUpdate = 1;
    int32_t m_nTexture = 0;
    float m_fAngle = 0.0f;
    float m_fProgress = 0.0f;
    float m_fMinBrightness = 0.7f;
    int32_t m_nFrame = 0;
    int32_t m_nFrameCount = 0;
    int32_t m_nFrameTime = 0;
    int32_t m_nAlpha = 255;
    int32_t m_nRed = 255;
    int32_t m_nGreen = 255;
    int32_t m_nBlue = 255;
    float m_fMoveX = 1.0f;
    float m_fMoveY = 2.0f;
    float m_fMoveFreq = 6.0f;
    int32_t m_nMotion = 0;
    Vector3 m_vBase{};
    // The shade lives in the effect group; the reference clears itself when the shade is deleted.
    NodeRef<KXShade> m_pShade;
    int32_t m_nPulse = 0;
    Vector3 m_vDirection{};
    Vector3 m_vSpinAxis{};
    float m_fSpin = 0.0f;
    int32_t m_bUpdated = 0;

private:
    void SetCornerColors(uint32_t dwColor);
    void ApplyColorMode(uint32_t uNow);
    void ApplyMotion(uint32_t uNow, uint32_t uElapsed);
    void BuildWorldMatrix(uint32_t uNow);
};

// The owner's position as a following effect takes it: a riding character's mounted position.
// Time since a timed effect's start across the clock's wrap; a clock stepped back behind the start reads
// as the whole lifetime.
uint32_t ElapsedSinceStart(uint32_t uNow, uint32_t uStart, int32_t nLifeTime);
bool GetOwnerPosition(const TreeNode* pOwner, Vector3* pOut);
// Ends a shade its holder owns: deleted when it is in no tree, else marked dead so the tree deletes it.
void EndOwnedShade(KXShade* pShade);
