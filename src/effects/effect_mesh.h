// KXEffectMesh puts one cached static mesh into the world as an effect (pulse, flatten, turn, flare or a
// texture override); KXEffectMeshRotate carries a mesh around a centre or its owner, with an optional glow.
// Neither owns its mesh: the mesh manager caches meshes by number.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "effects/effect_refs.h"

class KXMesh;

class KXEffectMesh : public KXEffect {
public:
    KXEffectMesh(int32_t nMesh, uint32_t dwColor, float fYaw, int32_t nKind);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;
    void SetColor(uint32_t dwColor);

    int32_t m_nMesh = 0;
    uint32_t m_dwColor = 0;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    float m_fRoll = 1.5707964f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    int32_t m_nKind = 0;
    int32_t m_nTexture = -1;
    float m_fPhase = 0.0f;
    uint8_t m_bPulse = 0;
    uint8_t m_nScrollMode = 0;
    uint32_t m_nLifeTime = 0;
    uint32_t m_nStartTime = 0;
    uint32_t m_nPeriod = 1000;
    int32_t m_nAlpha = 0;
    int32_t m_nRed = 0;
    int32_t m_nGreen = 0;
    int32_t m_nBlue = 0;
};

class KXEffectMeshRotate : public KXEffect {
public:
    // pOwner is held in the node's link (m_pLink); the orbit follows it when set.
    KXEffectMeshRotate(float fX, float fHeight, float fZ, int32_t nKind, TreeNode* pOwner, int32_t bWithGlow,
                       int32_t bFixed);
    ~KXEffectMeshRotate() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void SetColor(uint32_t dwColor);
    // The glow billboard while it lives, else null.
    KXEffectBillBoard* GetGlow() const { return m_Glow.Get(); }

    KXEffectBillBoard* m_pBillBoard = nullptr;
    Vector3 m_vCenter{};
    uint32_t m_nStartTime = 0;
    uint32_t m_nPeriod = 1000;
    uint32_t m_nDuration = 0;
    int32_t m_bFixed = 0;
    int32_t m_bPulseScale = 0;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    int32_t m_nKind = 0;
    int32_t m_nMesh = -1;
    float m_fScale = 1.0f;
    int32_t m_nAlpha = 255;
    int32_t m_nRed = 255;
    int32_t m_nGreen = 255;
    int32_t m_nBlue = 255;

private:
    // The glow as the scene may have deleted it first (m_pBillBoard is refreshed from it).
    NodeRef<Tracked<KXEffectBillBoard>> m_Glow;
};

// The cached static mesh of that number when it has vertices to draw; null when it cannot be had.
KXMesh* GetEffectMesh(int32_t nMesh, int32_t bEffectTextures);
// Writes the colour into every vertex of a mesh whose vertices carry it (format 322), at the mesh's own
// vertex size; false (and nothing written) for other formats or a buffer that does not lock.
bool PaintMeshVertices(KXMesh* pMesh, uint32_t dwColor);
// Adds to the texture coordinates of every vertex of a format-322 mesh (the offsets accumulate).
bool ScrollMeshVertices(KXMesh* pMesh, float fDu, float fDv);
