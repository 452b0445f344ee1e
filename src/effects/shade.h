// KXShade: a textured decal laid over the ground (character shadows, glowing circles and marks): an
// n x n grid of 2-unit cells whose vertices follow the current terrain tile, with the texture centred on
// the decal's position.
#pragma once
#include <cstdint>
#include <memory>

#include "core/node_ref.h"
#include "effects/effect.h"

class KXShade : public KXEffect, public RefTarget {
public:
    KXShade(int32_t nCells, int32_t nTexture, float fScale);
    ~KXShade() override;

    // 0 without a mesh.
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;
    // Lays the decal centred on (x, z); 0 without a mesh.
    virtual int SetPosition(float fX, float fZ);
    virtual void DrawMesh();
    virtual void SetColor(uint32_t dwArgb);

    int32_t m_nTexture = 0;
    std::unique_ptr<EffectVertex[]> m_pVertices;
    std::unique_ptr<uint16_t[]> m_pIndices;
    int32_t m_nVertexCount = 0;
    int32_t m_nIndexCount = 0;
    int32_t m_nCells = 0;
    float m_fTextureAngle = 0.0f;
    uint32_t m_nStartTime = 0;
    uint32_t m_nLifeTime = 0;
    int32_t m_nAlpha = 0;
    int32_t m_nRed = 0;
    int32_t m_nGreen = 0;
    int32_t m_nBlue = 0;
    int32_t m_nFadeMode = 1;
    int32_t m_bFadeAlphaOnly = 0;
    float m_fScale = 0.0f;

private:
    void SetAllColors(uint32_t dwColor);
};

// The shade's ALPHAREF for the adapter: NVIDIA FF000000 at 32 bits, else F000; others 221 at 32 bits, else 13.
uint32_t ShadeAlphaRef(int32_t bNvidia, uint32_t uColorDepth);
