// What the character frame update and hover reach outside the character itself.
#pragma once
#include <cstdint>

#include "platform/gfx/d3dx9_math.h"

class KXHuman;
class KXScene;

// The own character's walk on to a clicked object on arrival.
void WalkToPendingClickTarget(KXHuman& rSelf, KXHuman* pTarget, uint32_t uNow);
// The height of a hop under way for a server id; 0 without one.
float GetHopOffset(int32_t nServerId);
// The skill of the own skill bar's selected entry, -1 when none.
int32_t GetSelectedOwnSkill();
// Whether a pick ray meets the character's hover shape (a flat square for the two ground meshes, the
// standing quad of a giant body, the slanted quad and four sides of its box).
bool HumanRayHit(const KXHuman& rHuman, const plat::D3DXVECTOR3& vOrigin, const plat::D3DXVECTOR3& vDirection);
// Where the hover test takes its pick ray (the render device's when null); answers the old source.
using PickRaySource = void (*)(plat::D3DXVECTOR3* pOrigin, plat::D3DXVECTOR3* pDirection);
// test seam: lets tests aim the pick ray
PickRaySource SetPickRaySource(PickRaySource pfnSource);
