// The least of the weapon effects that skinned models drive: the weapon effect of a hand and the per-owner
// bone position records (the swing trail lives in effect_swswing.h).
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "effects/effect_swswing.h"
#include "models/vector3.h"
#include "platform/gfx/d3d9_types.h"

class SkinnedModel;
class KXObject;

constexpr int kFxBoneSlots = 64;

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
