// Pieces a skill effect puts into the effect group and still holds: the group deletes them by their own
// lifetimes or with the scene, and the holder's checked reference clears itself then.
#pragma once
#include <cstdint>

#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_refs.h"
#include "world/kx_object.h"

using KXHeldBillBoard = Tracked<KXEffectBillBoard>;
using KXHeldBillBoard2 = Tracked<KXEffectBillBoard2>;

// The owner's plain (x, height + fLift, z); false when the link is no placed object.
inline bool GetOwnerPoint(const TreeNode* pOwner, float fLift, Vector3* pOut) {
    const auto* pObject = dynamic_cast<const KXObject*>(pOwner);
    if (pObject == nullptr) {
        return false;
    }
    *pOut = Vector3{pObject->m_afPosition[0], pObject->m_afPosition[1] + fLift, pObject->m_afPosition[2]};
    return true;
}

// A flight time: the distance truncated times the factor, 0 made 1, above 5000 made 5000.
inline uint32_t FlightDuration(float fDistance, uint32_t uFactor) {
    // A distance beyond any map (or not a number) is kept from overflowing the conversion.
    if (fDistance >= 1.0e6f) {
        return uFactor == 0 ? 1 : 5000;
    }
    const auto uUnits = fDistance > 0.0f ? uint32_t(fDistance) : 0u;
    uint32_t u = uUnits * uFactor;
    if (u == 0) {
        u = 1;
    }
    return u > 5000 ? 5000 : u;
}

// The heading of a flight: atan2 of the horizontal run, turned by a quarter.
float FlightYaw(const Vector3& vFrom, const Vector3& vTo);
