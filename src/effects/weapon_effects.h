// The least of the weapon effects that skinned models drive: the weapon trail node with its sample paths,
// the weapon effect of a hand, and the per-owner bone position records.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector3.h"
#include "platform/gfx/d3d9_types.h"

class SkinnedModel;
class KXObject;

constexpr int kSwingSampleCount = 48;
constexpr int kSwingChainCount = 48;
constexpr int kFxBoneSlots = 64;

class KXEffectSWSwing : public TreeNode {
public:
    KXEffectSWSwing();
    // Clears the owner model's slot that still names this trail.
    ~KXEffectSWSwing() override;

    SkinnedModel* m_pOwnerModel = nullptr;
    plat::D3DMATRIX m_matWorld{};
    plat::D3DMATRIX m_matHand{};
    plat::D3DMATRIX m_matRoot{};
    int32_t m_nBoneId = 0;
    uint32_t m_dwColorValue = 0;
    plat::D3DMATRIX m_aSamples[kSwingSampleCount] = {};
    int32_t m_nSampleCount = 0;
    int32_t m_anFrameChain[kSwingChainCount] = {};
    int32_t m_nFrameChainCount = 0;
    // Set by the weapon effect's binding when the trail shows a changed part.
    int32_t m_bPartChanged = 0;
};

class KXEffectWeaponFx : public TreeNode {
public:
    KXEffectWeaponFx();
    ~KXEffectWeaponFx() override;

    SkinnedModel* m_pOwnerModel = nullptr;
    plat::D3DMATRIX m_matHand{};
    int32_t m_nBindCount = 0;
};

// Hands the matrix to the model's weapon effect of that hand; rebinds it when the trail shows a changed part.
void UpdateWeaponFx(SkinnedModel* pModel, int32_t nHand, const plat::D3DMATRIX& rHand);

struct Fx3DBoneRecord {
    uint32_t m_dwTime = 0;
    Vector3 m_aPositions[kFxBoneSlots];
    uint8_t m_abValid[kFxBoneSlots] = {};
};
// Stores a bone's world position in the owner's tracking record (made on first use).
void StoreFx3DBonePosition(const KXObject* pOwner, int32_t nBoneId, float x, float y, float z);
// The owner's record, or null; and dropping it when the owner goes.
const Fx3DBoneRecord* FindFx3DBoneRecord(const KXObject* pOwner);
void ForgetFx3DBoneRecord(const KXObject* pOwner);

