// The billboard variants: KXEffectBillBoard2 (a flat quad on the ground turning about the vertical axis),
// KXEffectBillBoard3 (a beam of two crossed quads between two points) and KXEffectBillBoard4 (a quad in
// screen coordinates sized in the interface's design units).
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect.h"
#include "models/vector2.h"
#include "render/render_device.h"

// Declares three quad effects that share one life: a creator constructs one with its texture, size
// and lifetime, may adjust the public fields, and hands it to the effect tree, which drives it
// through the FrameUpdate and Draw overrides. Start time and lifetime sit in the object itself, so
// its age can be worked out from the clock. SetColor takes one packed ARGB value, while the
// classes keep four separate channels. The quads differ in the space they live in: the ground, a
// line between two points, or the screen.
class KXEffectBillBoard2 : public KXEffect {
public:
    KXEffectBillBoard2(int32_t nTexture, int32_t nLifeTime, float fSizeX, float fSizeY, float fSizeZ, float fGrowth,
                       int32_t nSpinPeriod);
    ~KXEffectBillBoard2() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    virtual void SetColor(uint32_t dwArgb);
    virtual void SetLifeTime(int32_t nMs);

    EffectVertex m_aVertices[4];
    Vector3 m_vSize{};
    float m_fGrowth = 0.0f;
    int32_t m_nLifeTime = 0;
    uint32_t m_nStartTime = 0;
    int32_t m_nSpinPeriod = 0;
    int32_t m_nTexture = 0;
    float m_fSpin = 0.0f;
    int32_t m_nColorMode = 1;
    float m_fHeightOffset = 0.0f;
    float m_fProgress = 0.0f;
    int32_t m_nAlpha = 255;
    int32_t m_nRed = 255;
    int32_t m_nGreen = 255;
    int32_t m_nBlue = 255;
};

// A RefTarget: an arrow steers its trail beam through a checked reference.
class KXEffectBillBoard3 : public KXEffect, public RefTarget {
public:
    KXEffectBillBoard3(float fStartX, float fStartY, float fStartZ, float fEndX, float fEndY, float fEndZ,
                       int32_t nTexture, uint32_t dwArgb, uint32_t uLifeTime, float fWidth, float fHalfWidth);
    ~KXEffectBillBoard3() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    virtual void SetColor(uint32_t dwArgb);
    void SetEnds(float fStartX, float fStartY, float fStartZ, float fEndX, float fEndY, float fEndZ);
    void SetShrinkStart(uint32_t uTime);

    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 0;
    // One vertex set for each of the two crossed quads. A change to the ends, the width or the
    // colour has to reach both sets, or the two planes no longer form one beam.
    EffectVertex m_aVertices[4];
    EffectVertex m_aVertices2[4];
    float m_fWidth = 0.0f;
    float m_fHalfWidth = 0.0f;
    int32_t m_nTexture = 0;
    // The channels start at 0 here and at 255 in the two sibling classes, whose constructors take
    // no colour; the beam is given its colour as dwArgb on construction.
    int32_t m_nAlpha = 0;
    int32_t m_nRed = 0;
    int32_t m_nGreen = 0;
    int32_t m_nBlue = 0;
    int32_t m_bFade = 0;
    uint32_t m_nShrinkStart = 0;

private:
    void SetAllColors(uint32_t dwColor);
};

// Direct3D vertex format bits: 0x004 for an already transformed position, 0x040 for a diffuse
// colour and 0x100 for one set of texture coordinates. ScreenVertex has to keep its fields in that
// order.
constexpr uint32_t kScreenVertexFVF = 0x144;

class KXEffectBillBoard4 : public KXEffect {
public:
    KXEffectBillBoard4(int32_t nTexture, int32_t nLifeTime, float fHalfWidth, float fHalfHeight, float fGrowth,
                       int32_t nFrameCount, int32_t nFrameTime);
    ~KXEffectBillBoard4() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    virtual void SetColor(uint32_t dwArgb);
    // Both in design units (1024 x 768), scaled to the render size.
    void SetDrift(float fDx, float fDy);
    void SetScreenPosition(int32_t nX, int32_t nY);

    ScreenVertex m_aVertices[4];
    Vector2 m_vScreenSize{};
    int32_t m_nLifeTime = 0;
    uint32_t m_nStartTime = 0;
    int32_t m_nColorMode = 1;
    Vector2 m_vGrowth{};
    int32_t m_nTexture = 0;
    float m_fProgress = 0.0f;
    int32_t m_nFrame = 0;
    int32_t m_nFrameCount = 0;
    int32_t m_nFrameTime = 0;
    Vector2 m_vDrift{};
    int32_t m_nAlpha = 255;
    int32_t m_nRed = 255;
    int32_t m_nGreen = 255;
    int32_t m_nBlue = 255;
    int32_t m_ptScreen[2] = {0, 0};

private:
    void SetCornerColors(uint32_t dwColor);
};
