// The weapon effects that skinned models drive: the weapon glow of a hand with its binding and its trail
// look, and the per-owner bone position records (the swing trail lives in effect_swswing.h).
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "effects/effect_swswing.h"
#include "models/vector3.h"
#include "platform/gfx/d3d9_types.h"

class SkinnedModel;
class KXObject;

// The weapon glow of a hand (KXEffectWeaponFx), its per-frame binding and the bone tracking table.
#include "effects/fx3d_bones.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_tables.h"

// The trail look a weapon effect binds: its picture and colour.
inline void WriteSwingTrailLook(KXEffectSWSwing* pTrail, int32_t nPicture, uint32_t dwColor) {
    pTrail->m_nTextureOverride = nPicture;
    pTrail->m_dwTrailColor = dwColor;
}
inline int32_t ReadSwingTrailPicture(const KXEffectSWSwing* pTrail) {
    return pTrail->m_nTextureOverride;
}
