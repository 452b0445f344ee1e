// SkeletonFrame: one node of a skinned model's frame tree (a bone or the root), with the matrix pass that
// publishes the model's anchor points into its owner and the drawing pass that grips weapons and draws
// the meshes; and the fixed table of the extra-mount model types.
#pragma once
#include <cstdint>

#include "platform/gfx/d3dx9.h"

class CMesh;
class SkinnedModel;

class SkeletonFrame {
public:
    explicit SkeletonFrame(int32_t nId);
    // Deletes only the frame's own mesh; the model deletes the frames.
    ~SkeletonFrame();
    SkeletonFrame(const SkeletonFrame&) = delete;
    SkeletonFrame& operator=(const SkeletonFrame&) = delete;

    // The first child stays first; later children follow it, the most recent nearest.
    void AddChild(SkeletonFrame* pChild);
    // Pre-order: this frame, its first child's subtree with the siblings, then its own siblings.
    SkeletonFrame* FindById(int32_t nId);
    int32_t ReleaseMeshes();
    void BindMeshBones(SkeletonFrame* pRoot);
    void UpdateMatrices(const plat::D3DXMATRIX& rParent);
    int32_t DrawMeshes();

    int32_t m_nId = 0;
    int32_t m_nParentId = 0;
    plat::D3DXMATRIX m_matLocal;
    plat::D3DXMATRIX m_matCombined;
    SkeletonFrame* m_pNextSibling = nullptr;
    SkeletonFrame* m_pFirstChild = nullptr;
    CMesh* m_pMesh = nullptr; // owned
    SkinnedModel* m_pModel = nullptr;

private:
    void ApplyAnchorRules();
    void DrawOwnMesh();
};

// One row per extra-mount model type.
struct ExtraMountModel {
    int32_t m_nModelType;
    int32_t m_nSaddleFrame; // its combined matrix becomes the attachment matrix
    float m_fTilt;          // radians, for the fixed display orientation
    uint8_t m_bCameraFlag;  // read by the camera
    uint8_t m_bCharacterFlag;
};
extern const ExtraMountModel g_aExtraMountModels[10];
