// KXEffect: the base of the visual effects (a scene-graph node with a world transform, a blend mode, a
// radius and a position), EffectVertex, the effect draw states and the helpers the effect classes share.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector3.h"
#include "platform/gfx/d3dx9_math.h"

// Corner of an effect quad: position, ARGB colour, u, v (XYZ | DIFFUSE | TEX1).
struct EffectVertex {
    Vector3 m_vPosition{};
    uint32_t m_dwColor = 0;
    float m_fU = 0.0f;
    float m_fV = 0.0f;
};
static_assert(sizeof(EffectVertex) == 24);
constexpr uint32_t kEffectVertexFVF = 0x142;

class KXEffect : public TreeNode {
public:
    KXEffect();
    ~KXEffect() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    // 1 when the effect is to be drawn; also stored in m_bInView. Only the field scene looks at m_bEnabled.
    virtual int UpdateVisibility();

    int32_t m_bEnabled = 1;
    int32_t m_bInView = 1;
    plat::D3DXMATRIX m_matWorld{};
    // 0 alpha blending, 1 additive.
    int32_t m_nBlendMode = 0;
    float m_fRadius = 1.0f;
    Vector3 m_vPosition{};
};

// The game clock in ms as the effects read it.
uint32_t EffectNow();
// Length of a - b.
float Vector3Distance(const Vector3& a, const Vector3& b);
// Whether the effect texture table has a file for the number.
bool HasEffectTextureFile(int32_t nTexture);
// False when the node carries a cell key (id other than -1) that is none of the first four active cells.
bool IsInFirstActiveCells(int32_t nId);
// Marks the node dead through the object manager (or just its flag when there is none).
void MarkEffectDead(TreeNode* pNode);
// The current scene's effect group, or null.
TreeNode* CurrentEffectGroup();

// The effect draw states on entry (additive: destination blend one) and the exit states all effects leave.
void EnterEffectDrawStates(bool bAdditive);
void LeaveEffectDrawStates();
// Sets the stage-0 colour operation.
void SetEffectColorOp(int32_t nOp);
// An ARGB colour with its channels clamped to 0..255.
uint32_t PackArgb(int32_t nAlpha, int32_t nRed, int32_t nGreen, int32_t nBlue);
