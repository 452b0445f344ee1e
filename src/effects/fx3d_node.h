// KXEffectFx3D: plays one text-defined effect definition in the world (its clock in the definition's time
// base, following its owner, sounds), rebuilds every layer's quads each frame and draws them additively
// from the seven atlases; Fx3DRandom, the generator that scatters blades and particles.
#pragma once
#include <cstdint>
#include <vector>

#include "effects/effect.h"
#include "effects/fx3d_def.h"

class KXObject;

constexpr uint32_t kFx3DLoopWrapMs = 3000000;

class Fx3DRandom {
public:
    void Seed(int32_t nValue) { m_uState = uint32_t(nValue) & 0x7FFFFFFFu; }
    float Next() {
        m_uState = (m_uState * 1103515245u + 12345u) & 0x7FFFFFFFu;
        return float(m_uState >> 8) / 8388608.0f;
    }
    uint32_t State() const { return m_uState; } // test seam

private:
    uint32_t m_uState = 0;
};

class KXEffectFx3D : public KXEffect {
public:
    KXEffectFx3D(int nDefIndex, int nOwnerId, float x, float y, float z, float fEffectScale, uint32_t uPlayTime);
    ~KXEffectFx3D() override;

    // The node's own definition, else the table record (an index outside the table gives an empty one).
    const Fx3Def& GetDefinition() const;
    void SetDefinition(Fx3DefPtr pDef) { m_pDef = std::move(pDef); }
    void Finish() { m_bStop = true; }
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void MeasureExtent(float* pfRadius, float* pfHeight);
    // The object of the scene's object group that carries nValue, as FindObjectByValue finds it. The answer
    // is kept in the node's link, which ~KXObject clears for the effect group's nodes, and a kept object that
    // is still a live member of the group with that value is answered without a walk of the group.
    KXObject* FindOwnerByValue(int32_t nValue);

    void BuildLayer(const Fx3Layer& rLayer, float fScale);
    void AddQuad(const Vector3 aCorners[4], float ua, float va, float ub, float vb, float fAlpha,
                 const Fx3Layer& rLayer, float fScale, bool bGround);
    // Builds every layer into the lists (Draw steps 5 to 7) with the camera axes already set.
    void BuildAllLayers(const Fx3Def& rDef);
    // test seam: tests look at what it holds
    size_t VertexCount() const;
    // Steps taken by the last build; the build stops once it reaches kFx3DMaxNodeWork or fills the vertex cap.
    uint32_t BuildWork() const { return m_uBuildWork; } // test seam

    Fx3DefPtr m_pDef;
    bool m_bLoop = false;
    bool m_bLoopParticles = false;
    bool m_bStop = false;
    int32_t m_nDefId = 0;
    int32_t m_nOwnerId = 0;
    uint32_t m_dwStartTime = 0;
    float m_fTime = 0.0f;
    float m_fEffectScale = 1.0f;
    uint32_t m_nPlayTime = 0;
    Vector3 m_vCamRight{};
    Vector3 m_vCamUp{};
    Vector3 m_vBoneOffset{};
    KXObject* m_pOwnerObject = nullptr;
    std::vector<EffectVertex> m_aVertexLists[14];
    bool m_bLocalSpace = false;
    bool m_bGroundDepthTest = false;
    bool m_bParticleWrap = true;
    plat::D3DXMATRIX m_matAttach{};
    int32_t m_nColorSet = 0;
    Vector3 m_vLocalDown{0.0f, -1.0f, 0.0f};
    float m_fAlphaScale = 1.0f;
    float m_fSwingAngle = 0.0f;
    Vector3 m_vStreakDirection{1.0f, 0.0f, 0.0f};
    float m_fTrailLength = 0.0f;
    Vector3 m_vCamForward{0.0f, 0.0f, 1.0f};
    uint32_t m_dwShowTime = 0;
    bool m_bPreview = false;
    bool m_bFinished = false;
    uint8_t m_nSoundBits = 0;

private:
    void SetCameraAxes();
    void BuildCross(const Fx3Layer& rLayer, float fScale, float A);
    void BuildBeam(const Fx3Layer& rLayer, float fScale, float A, float S, float G, float h0, float h1,
                   const Vector3& Rf);
    void BuildHelix(const Fx3Layer& rLayer, float fScale, float A, float S, float G);
    void BuildPart(const Fx3Layer& rLayer, float fScale, float A, const Vector3& Rf);
    void BuildStreak(const Fx3Layer& rLayer, float fScale, float A, float G, float h0, float h1);
    void ClearLists();
    // Counts one step of the build; false once the build has spent its work or filled its vertex cap.
    bool TakeBuildStep();
    bool BuildSpent() const {
        return m_uBuiltVertices > size_t(kFx3DMaxNodeVertices) || m_uBuildWork > uint32_t(kFx3DMaxNodeWork);
    }
    size_t m_uBuiltVertices = 0;
    uint32_t m_uBuildWork = 0;
};

// Pending camera shake that the next node update fires.
extern uint32_t g_dwFx3DShakeTime;
extern int32_t g_nFx3DShakeLevel;

// Atlas columns of a cell: slot, index within the atlas, grid of the slot.
int GetFx3DCellAtlas(int nCell);
int GetFx3DCellIndex(int nCell);
int GetFx3DAtlasGrid(int nSlot);
float GetFx3DLayerFade(const Fx3Layer& rLayer, float u);
float GetFx3DLayerHeight(const Fx3Layer& rLayer, float u);
Vector3 GetFx3DOrbitOffset(const Fx3Layer& rLayer, float fSeconds);
float EaseOutCubic(float x);
// The integer part of a layer value, NaN as the fallback and clamped to the range.
int Fx3DIntParam(const Fx3Layer& rLayer, int nIndex, float fDefault, int nLow, int nHigh);
