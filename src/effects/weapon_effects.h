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

// The weapon glow of a hand (KXEffectWeaponFx), its per-frame binding and the bone tracking table.
#include "effects/fx3d_bones.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_tables.h"

// Writes a swing trail's picture and colour into the trail's look fields; a trail class without them
// (the least one) keeps its own look.
template <typename Trail> void WriteSwingTrailLook(Trail* pTrail, int32_t nPicture, uint32_t dwColor) {
    if constexpr (requires {
                      pTrail->m_nTextureOverride;
                      pTrail->m_dwTrailColor;
                  }) {
        pTrail->m_nTextureOverride = nPicture;
        pTrail->m_dwTrailColor = dwColor;
    } else {
        (void)pTrail;
        (void)nPicture;
        (void)dwColor;
    }
}
template <typename Trail> int32_t ReadSwingTrailPicture(const Trail* pTrail) {
    if constexpr (requires { pTrail->m_nTextureOverride; }) {
        return pTrail->m_nTextureOverride;
    } else {
        return -1;
    }
}
